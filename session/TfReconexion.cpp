#include "session/TfReconexion.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "session/CierreAplicacion.h"
#include "session/DialogButtons.h"
#include "session/DialogosStrs.h"

#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfReconexion::TfReconexion(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fReconexion"_s);
    setWindowTitle(u"Sin conexión"_s);
    resize(460, 260);

    auto* contenido = new QWidget(this);
    auto* column = new QVBoxLayout(contenido);
    auto* texto = new QLabel(rsEsperandoServidores.text(), contenido);
    texto->setObjectName(u"lbEsperando"_s);
    column->addWidget(texto);
    lvServers = new QTreeWidget(contenido);
    lvServers->setObjectName(u"lvServers"_s);
    lvServers->setRootIsDecorated(false);
    lvServers->setHeaderLabels({QString(), u"Canal"_s, u"Host"_s, u"Estado"_s});
    // The state column as wide as its image, and the focus on the whole row: no empty cell that
    // looks like an edit.
    lvServers->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lvServers->setAllColumnsShowFocus(true);
    column->addWidget(lvServers, 1);
    auto* botones = new QHBoxLayout;
    bCerrarAplicacion = addDialogButtons(*botones, contenido, {{u"bCerrarAplicacion"_s, u"Cerrar aplicación"_s}})[0];
    column->addLayout(botones);
    setContenido(contenido);
    connect(bCerrarAplicacion, &QPushButton::clicked, this, &TfReconexion::reject);

    tiReconecta = new QTimer(this);
    tiReconecta->setObjectName(u"tiReconecta"_s);
    tiReconecta->setInterval(10000);
    connect(tiReconecta, &QTimer::timeout, this, &TfReconexion::tiReconectaTimer);
    tiReconecta->start();

    remoting::HttpChannel& canal = *fClientDataModule->canalHTTP;
    m_probarServidores = canal.probeServers();
    canal.setProbeServers(false);
    fReconexion = this;
}

TfReconexion::~TfReconexion()
{
    if (fClientDataModule)
        fClientDataModule->canalHTTP->setProbeServers(m_probarServidores);
    if (fReconexion == this)
        fReconexion = nullptr;
}

void TfReconexion::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(bCerrarAplicacion, rsTeclasCerrarAplicacion.text());
}

void TfReconexion::FormShow()
{
    TfFormBase::FormShow();
    MuestraServidores();
}

void TfReconexion::MuestraServidores()
{
    lvServers->clear();
    bool activo = false;
    for (const remoting::ServerLocator& locator : fClientDataModule->canalHTTP->serverLocators()) {
        auto* row = new QTreeWidgetItem(lvServers);
        const QStyle::StandardPixmap image = locator.enabled ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton;
        row->setIcon(0, style()->standardIcon(image));
        row->setText(1, u"HTTP"_s);
        row->setText(2, locator.host);
        row->setText(3, locator.enabled ? rsServidorActivo.text() : rsServidorNoActivo.text());
        activo = activo || locator.enabled;
    }
    if (activo)
        QMetaObject::invokeMethod(this, [this] { done(QDialog::Accepted); }, Qt::QueuedConnection);
}

void TfReconexion::tiReconectaTimer()
{
    tiReconecta->stop();
    EjecutaComando([this] {
        ReiniciaCanalPrincipal();
        MuestraServidores();
    });
    tiReconecta->start();
}

void TfReconexion::reject()
{
    ConfirmaCierreAplicacion(*this);
}

void TfReconexion::changeEvent(QEvent* event)
{
    TfFormBase::changeEvent(event);
    MinimizaAplicacion(*this, event);
}
