/*
 * Shows a modal report of how an HTTP channel is configured and which of its servers are enabled,
 * and lets a press on a bar widget open it. AbreAlPulsar hangs an event filter on the bar; at each
 * press the filter asks a function for the channel and runs the window on it. Showing the window
 * and pressing its refresh button both end in Refrescar, which reads everything from the channel
 * again. The window keeps a bare pointer, so the channel must outlive it.
 */
#include "session/TfInfComunicaciones.h"

#include "base/gorbTextos.h"
#include "framework/forms/FormStatusBar.h"
#include "platform/remoting/HttpChannel.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <QtGui/QMouseEvent>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Event filter that is a child of the bar it watches, so it is destroyed with the bar and nobody
// has to delete it. The function it holds must be callable; it may return null, which gives a
// window with captions only.
class PulsacionBarra : public QObject {
public:
    PulsacionBarra(QWidget* barra, std::function<remoting::HttpChannel*()> canal) : QObject(barra), m_canal(std::move(canal))
    {
        barra->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            // The bar's top-level window becomes the parent, so the modal report sits over the
            // whole form and not just over the bar.
            auto* parent = qobject_cast<QWidget*>(watched)->window();
            const std::unique_ptr<TfInfComunicaciones> ventana(TfFormBase::Nuevo<TfInfComunicaciones>(m_canal(), parent));
            ventana->exec();
            // The press is consumed here and does not reach the bar or a filter installed earlier,
            // so registering a bar twice still opens one window per press.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<remoting::HttpChannel*()> m_canal;
};

} // namespace

void TfInfComunicaciones::AbreAlPulsar(QWidget* barra, std::function<remoting::HttpChannel*()> canal)
{
    // With a null bar nothing is installed. The new filter is not leaked: its constructor makes
    // the bar its parent.
    if (barra)
        new PulsacionBarra(barra, std::move(canal));
}

TfInfComunicaciones::TfInfComunicaciones(remoting::HttpChannel* canal, QWidget* parent) : TfFormBase(parent), m_canal(canal)
{
    setObjectName(u"fInfComunicaciones"_s);
    setWindowTitle(u"Informe de estado de comunicaciones"_s);
    auto* contenido = new QWidget(this);
    auto* layout = new QVBoxLayout(contenido);
    auto* grupo = new QGroupBox(u" Configuración del canal  "_s, contenido);
    auto* form = new QFormLayout(grupo);
    // Creates one value label, stores it in the member passed by reference and adds its row. The
    // labels stay blank until Refrescar fills them.
    const auto valor = [&](QLabel*& label, const char* name, const QString& caption) {
        label = new QLabel(grupo);
        label->setObjectName(QString::fromLatin1(name));
        form->addRow(caption, label);
    };
    valor(lbBalanceo, "lbBalanceo", u"Balanceo de carga:"_s);
    valor(lbTolera, "lbTolera", u"Tolerancia a fallos:"_s);
    valor(lbAutocomp, "lbAutocomp", u"Autocomprobación:"_s);
    valor(lbFrecuencia, "lbFrecuencia", u"Frecuencia comprobación (seg.):"_s);
    valor(lbCanalActivo, "lbCanalActivo", u"Canal activo:"_s);
    layout->addWidget(grupo);
    lvServers = new QTreeWidget(contenido);
    lvServers->setObjectName(u"lvServers"_s);
    lvServers->setRootIsDecorated(false);
    lvServers->setHeaderLabels({QString(), u"Canal"_s, u"Host"_s, u"Puerto"_s, u"Estado"_s});
    layout->addWidget(lvServers, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    bRefresca = new QPushButton(u"&Refrescar"_s, contenido);
    bRefresca->setObjectName(u"bRefresca"_s);
    bCerrar = new QPushButton(u"Cerrar"_s, contenido);
    bCerrar->setObjectName(u"bCerrar"_s);
    botones->addWidget(bRefresca);
    botones->addWidget(bCerrar);
    layout->addLayout(botones);
    setContenido(contenido);
    resize(520, 380);
    connect(bRefresca, &QPushButton::clicked, this, [this] { EjecutaComando([this] { Refrescar(); }); });
    connect(bCerrar, &QPushButton::clicked, this, &QDialog::close);
    fInfComunicaciones = this;
}

TfInfComunicaciones::~TfInfComunicaciones()
{
    // Only the window currently registered clears the global pointer; destroying an older one must
    // not unregister a newer one.
    if (fInfComunicaciones == this)
        fInfComunicaciones = nullptr;
}

void TfInfComunicaciones::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(lvServers, u"[Esc] Cerrar"_s);
    setAyudaTeclado(bRefresca, u"[Intro] Aceptar, [Esc] Cancelar"_s);
    setAyudaTeclado(bCerrar, u"[Intro, Esc] Cancelar, [F12] Aceptar"_s);
}

void TfInfComunicaciones::CompruebaPermisos()
{
    // Every user may see the communications state.
}

void TfInfComunicaciones::FormShow()
{
    TfFormBase::FormShow();
    sbBase()->setVisible(false);
    Refrescar();
}

void TfInfComunicaciones::Refrescar()
{
    // Emptied before the null check, so a refresh never duplicates rows and a window without a
    // channel shows an empty list.
    lvServers->clear();
    if (!m_canal)
        return;
    const remoting::HttpChannel::DispatchOptions opciones = m_canal->dispatchOptions();
    lbBalanceo->setText(TextoSiNo(opciones.testFlag(remoting::HttpChannel::DispatchOption::LoadBalanced)));
    lbTolera->setText(TextoSiNo(opciones.testFlag(remoting::HttpChannel::DispatchOption::FaultTolerant)));
    lbAutocomp->setText(TextoSiNo(m_canal->probeServers()));
    // Milliseconds become whole seconds, rounded and not truncated: 1500 gives 1.5 and shows 2,
    // while 400 shows 0.
    lbFrecuencia->setText(QString::number(qRound(m_canal->probeFrequencyMs() / 1000.0)));
    lbCanalActivo->setText(m_canal->encryptionApplied() ? u"HTTP ENCRYPT"_s : u"HTTP"_s);
    const QIcon activo = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon inactivo = style()->standardIcon(QStyle::SP_DialogCancelButton);
    for (const remoting::ServerLocator& l : m_canal->serverLocators()) {
        // Passing the tree to the constructor appends the row and hands its ownership to the tree,
        // which is why clear() is enough to free it.
        auto* fila = new QTreeWidgetItem(lvServers, {QString(), u"HTTP"_s, l.host, QString(), l.enabled ? u"Activo"_s : u"No Activo"_s});
        fila->setIcon(0, l.enabled ? activo : inactivo);
    }
}
