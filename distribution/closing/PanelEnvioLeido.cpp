#include "distribution/closing/PanelEnvioLeido.h"

#include "distribution/closing/LecturasCierre.h"
#include "distribution/prints/TfImprEtiquetas.h"
#include "base/appSonidos.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/CampoLectura.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/DateEdit.h"

#include <QtCore/QDate>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The panel's colours: parked, back on the route or returned.
const QString kRojoPanelLeido = u"#ff0000"_s;
const QString kVerdePanelLeido = u"#c0dcc0"_s;

} // namespace

PanelEnvioLeido::PanelEnvioLeido(TfFormBase& ventana, QWidget* padre, const QString& nombreTipo, std::function<void()> lectura,
                                 const QString& transito)
    : QFrame(padre), m_ventana(ventana), m_transito(transito)
{
    setObjectName(u"pnEnvio"_s);
    setAutoFillBackground(true);
    auto* rejilla = new QGridLayout(this);
    meEnvio = new QLineEdit(this);
    meEnvio->setObjectName(u"meEnvio"_s);
    bImprimir = new QPushButton(u"Imprimir etiqueta con nuevos datos de entrega"_s, this);
    bImprimir->setObjectName(u"bImprimir"_s);
    const auto etiqueta = [this](const QString& nombre, bool negrita) {
        auto* l = new QLabel(this);
        l->setObjectName(nombre);
        QFont f = l->font();
        f.setBold(negrita);
        l->setFont(f);
        return l;
    };
    lbEnvioLeido = etiqueta(u"lbEnvioLeido"_s, false);
    lbTipo = etiqueta(nombreTipo, true);
    lbMensaje = etiqueta(u"lbMensaje"_s, true);
    lbMensajeError = etiqueta(u"lbMensajeError"_s, false);
    rejilla->addWidget(meEnvio, 0, 0);
    rejilla->addWidget(bImprimir, 0, 1);
    rejilla->addWidget(lbEnvioLeido, 1, 0, 1, 2);
    rejilla->addWidget(lbTipo, 2, 0, 1, 2);
    rejilla->addWidget(lbMensaje, 3, 0, 1, 2);
    rejilla->addWidget(lbMensajeError, 4, 0, 1, 2);

    auto* campo = new CampoLectura(ventana, *meEnvio, u"[0-9A-Za-z]{0,28}"_s);
    campo->setLectura([lectura = std::move(lectura)]() -> std::optional<int> {
        lectura();
        return std::nullopt;
    });
    connect(bImprimir, &QPushButton::clicked, this, [this] { m_ventana.EjecutaComando([this] { imprime(); }); });
}

void PanelEnvioLeido::limpia()
{
    for (QLabel* l : {lbEnvioLeido, lbTipo, lbMensaje, lbMensajeError})
        l->clear();
    bImprimir->hide();
    m_ageCargo.clear();
    m_albaran.clear();
    setStyleSheet(QString());
}

std::optional<TCodigoBulto> PanelEnvioLeido::leeBulto()
{
    limpia();
    TCodigoBulto bulto;
    if (!DescomponeCodigoBulto(meEnvio->text(), bulto)) {
        ReproduceSonidoError();
        return std::nullopt;
    }
    return bulto;
}

void PanelEnvioLeido::aplica(const TPanelLectura& panel)
{
    lbEnvioLeido->setText(panel.EnvioLeido);
    lbTipo->setText(panel.Tipo);
    lbMensaje->setText(panel.Mensaje);
    lbMensajeError->setText(panel.MensajeError);
    bImprimir->setVisible(panel.MuestraImprimir);
    QString fondo;
    if (panel.Fondo == TPanelLectura::Color::Rojo)
        fondo = kRojoPanelLeido;
    else if (panel.Fondo == TPanelLectura::Color::Verde)
        fondo = kVerdePanelLeido;
    setStyleSheet(fondo.isEmpty() ? QString() : u"QFrame#pnEnvio { background-color: "_s + fondo + u"; }"_s);
}

void PanelEnvioLeido::muestraCierre(const TPanelLectura& panel, const TCodigoBulto& bulto, const std::function<void()>& refresca)
{
    aplica(panel);
    if (panel.Suena == TPanelLectura::Sonido::Error)
        ReproduceSonidoError();
    else if (panel.Suena == TPanelLectura::Sonido::Ok)
        ReproduceSonidoOk();
    if (!panel.Caja.isEmpty())
        MuestraMensaje(rsgError, panel.Caja, MB_ICONERROR, MB_OK);
    if (panel.Recuerda)
        recuerda(bulto.AgeCargo, bulto.Albaran);
    if (panel.Refresca)
        refresca();
    meEnvio->clear();
}

void PanelEnvioLeido::recuerda(const QString& ageCargo, const QString& albaran)
{
    m_ageCargo = ageCargo;
    m_albaran = albaran;
}

void PanelEnvioLeido::imprime()
{
    ImprimeEtiquetasEnvio(m_ageCargo, m_albaran, m_ventana.NomMenu(), m_ventana.CaptionMenu(), m_transito);
}

RangoFechasOculto RangoFechasOculto::Crea(QWidget* padre)
{
    RangoFechasOculto r;
    r.pagina = new QWidget(padre);
    r.pagina->setObjectName(u"tsRangoFechas"_s);
    auto* fila = new QHBoxLayout(r.pagina);
    r.cbbFechas = new QComboBox(r.pagina);
    r.cbbFechas->setObjectName(u"cbbFechas"_s);
    r.cbbFechas->addItems(
        {u"Concertada"_s, u"Documentación"_s, u"Alta últ. estado"_s, u"Alta últ. incidencia"_s, u"Alta últ. actuación"_s, QString()});
    r.cbbFechas->setCurrentIndex(0);
    r.cdeDesde = new widgets::DateEdit(r.pagina);
    r.cdeDesde->setObjectName(u"cdeDesde"_s);
    r.cdeHasta = new widgets::DateEdit(r.pagina);
    r.cdeHasta->setObjectName(u"cdeHasta"_s);
    fila->addWidget(r.cbbFechas);
    fila->addWidget(r.cdeDesde);
    fila->addWidget(r.cdeHasta);
    r.pagina->hide();
    return r;
}

void RangoFechasOculto::rellenaVacias() const
{
    const QDate hoy = QDate::currentDate();
    if (!cdeDesde->date())
        cdeDesde->setDate(core::DateTime::fromDate(hoy));
    if (!cdeHasta->date())
        cdeHasta->setDate(core::DateTime::fromDate(hoy.addDays(1)));
}

bool RangoFechasOculto::completo() const
{
    return cdeDesde->date() && cdeHasta->date();
}
