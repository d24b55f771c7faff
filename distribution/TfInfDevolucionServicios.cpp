#include "distribution/TfInfDevolucionServicios.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "distribution/TfImprEtiquetas.h"
#include "framework/base/appSonidos.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"
#include "framework/forms/CampoLectura.h"
#include "framework/forms/FiltrosJSON.h"
#include "framework/forms/appReports.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "service/IConsultasService.h"
#include "service/IMantenimientosService.h"
#include "shipments/routines/CodigosEnvio.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ColumnaDevolucion {
    const char* campo;
    const char* titulo;
};

constexpr ColumnaDevolucion kColumnasDevolucion[] = {
    {"V_COD_AGE_CARGO", "Agencia cargo"},
    {"V_COD_AGE_ORI", "Agencia origen"},
    {"V_ALBARAN", "Albarán"},
    {"V_COD_TIPO_EST", "Código estado"},
    {"V_DES_TIPO_EST", "Descripción estado"},
    {"V_COD_TIPO_ACTU", "Código tipo actuación"},
    {"V_DES_TIPO_ACTU", "Tipo actuación"},
    {"V_REF", "Referencia"},
    {"V_REF_2", "Referencia 2"},
    {"V_REF_3", "Referencia 3"},
    {"D_FEC_ESTACIONAMIENTO", "Fecha estacionamiento"},
    {"V_COD_AGE_DES", "Cód. agencia destino"},
    {"V_NOM_AGE_DES", "Nom. agencia destino"},
    {"V_COD_CLI", "Código cliente"},
    {"V_NOM_CLI", "Cliente"},
    {"V_NOM_DES", "Destinatario"},
    {"V_DIR_DES", "Dirección destinatario"},
    {"V_CP_DES", "Código postal destinatario"},
    {"V_POB_DES", "Población destinatario"},
    {"D_FEC_ESTADO_PARA_DEVOLVER", "Fecha/hora estado"},
};

} // namespace

TfInfDevolucionServicios::TfInfDevolucionServicios(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfDevolucionServicios"_s);
    setWindowTitle(u"Informe de devolución de servicios"_s);

    auto* fila = new QHBoxLayout(pnFiltro());
    // The date range travels in the filter but is not shown.
    auto* fechas = new QWidget(pnFiltro());
    fechas->setObjectName(u"tsRangoFechas"_s);
    auto* rf = new QHBoxLayout(fechas);
    cbbFechas = new QComboBox(fechas);
    cbbFechas->setObjectName(u"cbbFechas"_s);
    cbbFechas->addItems({u"Concertada"_s, u"Documentación"_s, u"Alta últ. estado"_s, u"Alta últ. incidencia"_s, u"Alta últ. actuación"_s, QString()});
    cbbFechas->setCurrentIndex(0);
    cdeDesde = new widgets::DateEdit(fechas);
    cdeDesde->setObjectName(u"cdeDesde"_s);
    cdeHasta = new widgets::DateEdit(fechas);
    cdeHasta->setObjectName(u"cdeHasta"_s);
    rf->addWidget(cbbFechas);
    rf->addWidget(cdeDesde);
    rf->addWidget(cdeHasta);
    fechas->hide();
    fila->addWidget(fechas);

    pnEnvio = new QFrame(pnFiltro());
    pnEnvio->setObjectName(u"pnEnvio"_s);
    auto* rejilla = new QGridLayout(pnEnvio);
    meEnvio = new QLineEdit(pnEnvio);
    meEnvio->setObjectName(u"meEnvio"_s);
    bImprimir = new QPushButton(u"Imprimir etiqueta con nuevos datos de entrega"_s, pnEnvio);
    bImprimir->setObjectName(u"bImprimir"_s);
    connect(bImprimir, &QPushButton::clicked, this,
            [this] { EjecutaComando([this] { ImprimeEtiquetasEnvio(m_reimprimeCargo, m_reimprimeAlbaran, NomMenu(), CaptionMenu(), u"R"_s); }); });
    const auto etiqueta = [this](const QString& nombre, bool negrita) {
        auto* l = new QLabel(pnEnvio);
        l->setObjectName(nombre);
        QFont f = l->font();
        f.setBold(negrita);
        l->setFont(f);
        return l;
    };
    lbEnvioLeido = etiqueta(u"lbEnvioLeido"_s, false);
    lbDevolucion = etiqueta(u"lbDevolucion"_s, true);
    lbMensaje = etiqueta(u"lbMensaje"_s, true);
    lbMensajeError = etiqueta(u"lbMensajeError"_s, false);
    rejilla->addWidget(meEnvio, 0, 0);
    rejilla->addWidget(bImprimir, 0, 1);
    rejilla->addWidget(lbEnvioLeido, 1, 0, 1, 2);
    rejilla->addWidget(lbDevolucion, 2, 0, 1, 2);
    rejilla->addWidget(lbMensaje, 3, 0, 1, 2);
    rejilla->addWidget(lbMensajeError, 4, 0, 1, 2);
    fila->addWidget(pnEnvio, 1);

    auto* campo = new CampoLectura(*this, *meEnvio, u"[0-9A-Za-z]{0,28}"_s);
    // The return plays, clears and refocuses by itself.
    campo->setLectura([this]() -> std::optional<int> {
        meEnvioEnter();
        return std::nullopt;
    });

    m_tabla = &fcdmConsultas->tbInfDevolucionServicios;
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(m_tabla);
    for (const ColumnaDevolucion& c : kColumnasDevolucion) {
        const QString nombre = QString::fromUtf8(c.campo);
        vista->addColumn(u"grdInfBase"_s + nombre, nombre, QString::fromUtf8(c.titulo));
    }
    vista->setFooterSummary(vista->columnByField(u"V_ALBARAN"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
}

bool TfInfDevolucionServicios::escritura() const
{
    return DerechoPerfil() == u"LE";
}

void TfInfDevolucionServicios::FormShow()
{
    TfInfBase::FormShow();
    limpiaPanel();
    const QDate hoy = QDate::currentDate();
    if (!cdeDesde->date())
        cdeDesde->setDate(core::DateTime::fromDate(hoy));
    if (!cdeHasta->date())
        cdeHasta->setDate(core::DateTime::fromDate(hoy.addDays(1)));
    meEnvio->setEnabled(escritura());
    EjecutaComando([this] { bbtnAplicarFiltroClick(); });
}

void TfInfDevolucionServicios::limpiaPanel()
{
    for (QLabel* l : {lbEnvioLeido, lbDevolucion, lbMensaje, lbMensajeError})
        l->clear();
    bImprimir->hide();
    m_reimprimeCargo.clear();
    m_reimprimeAlbaran.clear();
    pnEnvio->setStyleSheet(QString());
}

void TfInfDevolucionServicios::aplicaPanel(const TPanelLectura& panel)
{
    lbEnvioLeido->setText(panel.EnvioLeido);
    lbDevolucion->setText(panel.Tipo);
    lbMensaje->setText(panel.Mensaje);
    lbMensajeError->setText(panel.MensajeError);
    bImprimir->setVisible(panel.MuestraImprimir);
    QString fondo;
    if (panel.Fondo == TPanelLectura::Color::Rojo)
        fondo = u"#ff0000"_s;
    else if (panel.Fondo == TPanelLectura::Color::Verde)
        fondo = u"#c0dcc0"_s;
    pnEnvio->setStyleSheet(fondo.isEmpty() ? QString() : u"QFrame#pnEnvio { background-color: "_s + fondo + u"; }"_s);
}

void TfInfDevolucionServicios::bbtnAplicarFiltroClick()
{
    meEnvio->setEnabled(false);
    const auto habilita = qScopeGuard([this] { meEnvio->setEnabled(escritura()); });
    TfInfBase::bbtnAplicarFiltroClick();
    if (!cdeDesde->date() || !cdeHasta->date()) {
        MuestraMensaje(rsgInformacion, u"Debe indicar un rango de fechas"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    std::optional<core::JsonValue> json = JSONFiltros();
    if (!json)
        MontaJSON(pnFiltro(), json, true);
    const QString texto = QString::fromLatin1(json->toJson());
    grdInfBase()->beginUpdate();
    const auto repinta = qScopeGuard([this] { grdInfBase()->endUpdate(); });
    if (m_tabla->isActive())
        m_tabla->close();
    std::optional<QByteArray> flujo;
    m_seleccion.clear();
    fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
    fClientDataModule->ServicioConsultas()->InfDevolucionServicios(texto, flujo, m_seleccion);
    try {
        CargaTablaDeStream(*m_tabla, flujo.value_or(QByteArray()));
    } catch (const core::Exception& e) {
        if (m_tabla->isActive())
            m_tabla->close();
        MuestraMensaje(QString(), e.message(), 0, MB_OK);
    }
}

void TfInfDevolucionServicios::meEnvioEnter()
{
    if (!m_tabla->isActive())
        return;
    limpiaPanel();
    TCodigoBulto bulto;
    if (!DescomponeCodigoBulto(meEnvio->text(), bulto)) {
        ReproduceSonidoError();
        return;
    }
    meEnvio->clear();
    TResultadoDevolucion r;
    int idNoAdm = 0;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->GeneraDevolucionServicio(
        bulto.AgeCargo, QString(), bulto.Albaran, bulto.Bulto, m_seleccion, r.CodError, r.CodErrorEnv, idNoAdm, r.CodErrorTraz, r.AgeCargo,
        r.AgeOri, r.Albaran, r.Estacionar, r.FechaEstacionar);
    const TPanelLectura panel = PanelDevolucion(r, bulto.AgeCargo, bulto.Albaran);
    aplicaPanel(panel);
    if (panel.Suena == TPanelLectura::Sonido::Error)
        ReproduceSonidoError();
    if (!panel.CajaInformacion.isEmpty())
        MuestraMensaje(rsgInformacion, panel.CajaInformacion, MB_ICONINFORMATION, MB_OK);
    if (panel.Recuerda) {
        m_reimprimeCargo = r.AgeCargo;
        m_reimprimeAlbaran = r.Albaran;
    }
    if (panel.ImprimeYa)
        ImprimeEtiquetasEnvio(m_reimprimeCargo, m_reimprimeAlbaran, NomMenu(), CaptionMenu(), u"R"_s);
    if (panel.Refresca)
        bbtnAplicarFiltroClick();
    meEnvio->setFocus(Qt::OtherFocusReason);
}

void TfInfDevolucionServicios::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    const QString clave = u"InfDevServicios"_s;
    CargaInforme(clave, 0, false);
    ImprimeInforme(clave, grdInfBase(), 0, false, true, true, true);
}
