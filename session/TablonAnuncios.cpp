#include "session/TablonAnuncios.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbvisual.h"
#include "framework/forms/EditorAnuncios.h"
#include "framework/forms/FormImageLists.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/CardView.h"
#include "platform/widgets/PaintBox.h"
#include "session/TituloPanel.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using dataset::MemTable;
using widgets::CardRow;
using namespace Qt::Literals::StringLiterals;

TablonAnuncios::TablonAnuncios(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"pnTablon"_s);
    tbtnNuevoAnuncio = new QToolButton(this);
    tbtnNuevoAnuncio->setObjectName(u"tbtnNuevoAnuncio"_s);
    tbtnNuevoAnuncio->setText(u"Nuevo"_s);
    tbtnRefrescarAnuncios = new QToolButton(this);
    tbtnRefrescarAnuncios->setObjectName(u"tbtnRefrescarAnuncios"_s);
    tbtnRefrescarAnuncios->setText(u"Refrescar"_s);
    grdcAnuncios = new widgets::CardView(this);
    grdcAnuncios->setObjectName(u"grdcAnunciosCardView"_s);
    grdcAnuncios->installEventFilter(this);
    connect(grdcAnuncios->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value > 0 && value == grdcAnuncios->verticalScrollBar()->maximum())
            AlFinal();
    });
    grdcAnuncios->setRows({
        {u"grdcAnunciosV_ASUNTO"_s, u"V_ASUNTO"_s, QString(), CardRow::Kind::Category, true, false, false, 0,
         [this](int position) { return FijadoDurante(position) > 0 ? imlstBase().value(2).pixmap(16, 16) : QPixmap(); }},
        {u"grdcAnunciosD_FECHA_HORA"_s, u"D_FECHA_HORA"_s, u"Fecha/Hora"_s},
        {u"grdcAnunciosV_USU"_s, u"V_USU"_s, u"Usuario"_s},
        {u"grdcAnunciosTexto"_s, QString(), u"Texto Anuncio"_s, CardRow::Kind::Category},
        {u"grdcAnunciosV_ANUNCIO"_s, u"V_ANUNCIO"_s, QString(), CardRow::Kind::Field, true, false},
        {u"grdcAnunciosI_DIAS_FIJO"_s, u"I_DIAS_FIJO"_s, u"Dias Fijo"_s, CardRow::Kind::Field, false},
    });

    auto* barra = new QHBoxLayout;
    barra->addWidget(tbtnNuevoAnuncio);
    barra->addWidget(tbtnRefrescarAnuncios);
    barra->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CreaTituloPanel(this, u"pbTablon"_s, u"Tablón de anuncios"_s, 1));
    layout->addLayout(barra);
    layout->addWidget(grdcAnuncios);
    connect(tbtnNuevoAnuncio, &QToolButton::clicked, this, [this] { TfFormBase::EjecutaComando([this] { tbtnNuevoAnuncioClick(); }); });
    connect(tbtnRefrescarAnuncios, &QToolButton::clicked, this,
            [this] { TfFormBase::EjecutaComando([this] { tbtnRefrescarAnunciosClick(); }); });
}

MemTable& TablonAnuncios::Tabla() const
{
    return fcdmConsultas->tbTablonAnun;
}

void TablonAnuncios::Abre()
{
    // Without an announcement editor a new announcement has nowhere to go.
    tbtnNuevoAnuncio->setEnabled(core::registered<EditorAnuncios*>() != nullptr);
    MemTable& tabla = Tabla();
    tabla.close();
    tabla.setParam(u"V_COD_AGE"_s, core::Variant(SesionActiva.CodAgencia));
    tabla.open();
    if (grdcAnuncios->table() != &tabla) {
        grdcAnuncios->setTable(&tabla);
        ConfiguraVistaTarjetas(*grdcAnuncios);
    }
}

int TablonAnuncios::FijadoDurante(int position) const
{
    const MemTable& tabla = Tabla();
    const int campo = tabla.isActive() ? tabla.fieldIndex(u"I_DIAS_FIJO"_s) : -1;
    return campo >= 0 && position >= 0 && position < tabla.recordCount() ? tabla.valueAt(position, campo).toInt() : 0;
}

void TablonAnuncios::tbtnRefrescarAnunciosClick()
{
    if (!tbtnRefrescarAnuncios->isVisible() || !tbtnRefrescarAnuncios->isEnabled())
        return;
    RefrescaTabla(Tabla());
}

void TablonAnuncios::tbtnNuevoAnuncioClick()
{
    if (!tbtnNuevoAnuncio->isVisible() || !tbtnNuevoAnuncio->isEnabled())
        return;
    EditorAnuncios* editor = core::registered<EditorAnuncios*>();
    if (!editor)
        return;
    MemTable& anuncios = fcdmMantenimientos->tbAnuncios;
    if (!anuncios.isActive())
        anuncios.open();
    anuncios.append();
    QWidget* ventana = window();
    const QString nomMenu = u"bbtnAnuncios"_s;
    const QObject* entrada = ventana->findChild<QObject*>(nomMenu);
    editor->EditaNuevo(ventana, anuncios, nomMenu, entrada ? entrada->property("text").toString() : QString());
}

void TablonAnuncios::AlFinal()
{
    MemTable& tabla = Tabla();
    if (tabla.isActive() && !tabla.isEmpty())
        TfFormBase::EjecutaComando([&tabla] { tabla.last(); });
}

bool TablonAnuncios::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdcAnuncios && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const MemTable& tabla = Tabla();
        const bool ultima = tabla.isActive() && tabla.recNo() == tabla.recordCount();
        if (key == Qt::Key_End || ((key == Qt::Key_Down || key == Qt::Key_PageDown) && ultima)) {
            AlFinal();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
