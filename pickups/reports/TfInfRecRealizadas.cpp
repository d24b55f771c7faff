#include "pickups/reports/TfInfRecRealizadas.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "service/IConsultasService.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using widgets::ColumnTag::Entero;
using widgets::ColumnTag::FechaHora;
using widgets::ColumnTag::Real;

namespace {

const QString kIrRecogidaRecRealizadas = u"[F11] Ir a recogida asociada"_s;
const QString kIrEnvioRecRealizadas = u"[F9] Ir a envío asociado"_s;
const QString kMarcarRecRealizadas = u"[Espacio] Marcar/Desmarcar"_s;

// The grid's columns in their order: field, caption, tag.
struct ColumnaRecRealizadas {
    const char* campo;
    const char* titulo;
    int tag;
};
const ColumnaRecRealizadas kColumnasRecRealizadas[] = {
    {"V_COD", "Código", 0},
    {"V_COD_ENV", "Envío relacionado", 0},
    {"V_COD_REP", "Cód. repart.", 0},
    {"V_NOM_REP", "Nombre repart.", 0},
    {"D_FEC_REC", "Fecha recogida", FechaHora},
    {"V_REF", "Referencia", 0},
    {"V_REF_2", "Referencia 2", 0},
    {"V_REF_3", "Referencia 3", 0},
    {"V_NOM_ORI", "Remitente", 0},
    {"V_TIPO_VIA_ORI", "Vía remitente", 0},
    {"V_DIR_ORI", "Dirección remitente", 0},
    {"V_NUM_ORI", "Núm. remitente", 0},
    {"V_PISO_ORI", "Piso remitente", 0},
    {"V_POB_ORI", "Población remitente", 0},
    {"V_CP_ORI", "CP remitente", 0},
    {"V_TLF_ORI", "Teléfono remitente", 0},
    {"V_NOM_DES", "Destinatario", 0},
    {"V_TIPO_VIA_DES", "Vía destinatario", 0},
    {"V_DIR_DES", "Dirección destinatario", 0},
    {"V_NUM_DES", "Núm. destinatario", 0},
    {"V_PISO_DES", "Piso destinatario", 0},
    {"V_POB_DES", "Población destinatario", 0},
    {"V_CP_DES", "CP destinatario", 0},
    {"V_TLF_DES", "Teléfono destinatario", 0},
    {"I_BUL", "Bultos", Entero},
    {"F_PESO", "Peso", Real},
};

} // namespace

TfInfRecRealizadas::TfInfRecRealizadas(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfRecRealizadas"_s);
    setWindowTitle(u"Informe de recogidas realizadas"_s);
    creaFiltros();
    creaRejilla();
    barmngOtros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                                 {{u"bbtnIrEnvio"_s, u"Ir a envío"_s}, {u"bbtnIrRecogida"_s, u"Ir a recogida"_s}});
    connect(barmngOtros, &widgets::BarManager::triggered, this, [this](const QString& name) {
        if (name == u"bbtnIrEnvio")
            accion(u"acIrEnvio"_s)->trigger();
        else if (name == u"bbtnIrRecogida")
            accion(u"acIrRecogida"_s)->trigger();
    });
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
    connect(accion(u"acIrRecogida"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrRecogidaExecute(); }); });
}

TfInfRecRealizadas::~TfInfRecRealizadas() = default;

void TfInfRecRealizadas::creaFiltros()
{
    auto* layout = new QHBoxLayout(pnFiltro());
    pcFiltro = new QTabWidget(pnFiltro());
    pcFiltro->setObjectName(u"pcFiltro"_s);
    layout->addWidget(pcFiltro, 1);

    auto* fechas = new QWidget(pcFiltro);
    fechas->setObjectName(u"tsRangoFechas"_s);
    auto* rejilla = new QGridLayout(fechas);
    cdeDesde = new widgets::DateEdit(fechas);
    cdeDesde->setObjectName(u"cdeDesde"_s);
    cdeHasta = new widgets::DateEdit(fechas);
    cdeHasta->setObjectName(u"cdeHasta"_s);
    cbbFechas = new QComboBox(fechas);
    cbbFechas->setObjectName(u"cbbFechas"_s);
    cbbFechas->addItems({u"Solicitud"_s, u"Recogida"_s, u"Servicio"_s});
    cbbFechas->setCurrentIndex(int(TipoFecha::Recogida));
    const auto etiqueta = [fechas](const QString& texto, QWidget* control) {
        auto* l = new QLabel(texto, fechas);
        l->setBuddy(control);
        return l;
    };
    rejilla->addWidget(etiqueta(u"Desde"_s, cdeDesde), 0, 0);
    rejilla->addWidget(cdeDesde, 0, 1);
    rejilla->addWidget(etiqueta(u"Hasta"_s, cdeHasta), 1, 0);
    rejilla->addWidget(cdeHasta, 1, 1);
    rejilla->addWidget(etiqueta(u" Buscar por fecha de "_s, cbbFechas), 2, 0);
    rejilla->addWidget(cbbFechas, 2, 1);
    rejilla->setColumnStretch(2, 1);
    pcFiltro->addTab(fechas, u"Rango de fechas"_s);

    auto* repartidor = new QWidget(pcFiltro);
    repartidor->setObjectName(u"tsRepartidor"_s);
    auto* rl = new QHBoxLayout(repartidor);
    CodRep = CreaListaConTodos(repartidor, QString(), u"chlbCodRep"_s, u"chbCodRep"_s, u"Todos"_s);
    CodRep.grupo->setFlat(true);
    rl->addWidget(CodRep.grupo);
    pcFiltro->addTab(repartidor, u"&Repartidor"_s);
}

void TfInfRecRealizadas::creaRejilla()
{
    m_tabla = &fcdmConsultas->tbInfRecRealizadas;
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(m_tabla);
    for (const ColumnaRecRealizadas& c : kColumnasRecRealizadas)
        vista->addColumn(u"grdInfBase"_s + QString::fromUtf8(c.campo), QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.tag);
    vista->setFooterSummary(vista->columnByField(u"V_COD"_s), widgets::SummaryKind::Count, u"Total: 0 recogida/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de recogidas: 0"_s);
    for (const QString& suma : {u"I_BUL"_s, u"F_PESO"_s}) {
        vista->setFooterSummary(vista->columnByField(suma), widgets::SummaryKind::Sum);
        vista->addGroupSummary(vista->columnByField(suma), widgets::SummaryKind::Sum);
    }
    // A double click or Enter on a row opens its pickup.
    vista->setCellDoubleClickHandler([this] { accion(u"acIrRecogida"_s)->trigger(); });
    connect(vista, &widgets::GridTableView::focusedRowChanged, this, [this] { actualizaIrEnvio(); });
}

// --- create step ---

void TfInfRecRealizadas::FormCreate()
{
    TfInfBase::FormCreate();
    cargaRepartidores();
    actualizaIrEnvio();
}

void TfInfRecRealizadas::cargaRepartidores()
{
    dataset::MemTable& repartidores = fcdmConsultas->tbConsRepartidores;
    if (repartidores.param(u"V_COD_AGE"_s).value_or(core::Variant()).toString() != SesionActiva.CodAgencia) {
        repartidores.close();
        repartidores.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    }
    CargaListaConTodos(repartidores, CodRep);
    GuardaListaChequeo(*CodRep.lista, QString(), DirectorioUsuario(u"ini"_s));
}

void TfInfRecRealizadas::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    RegistraPropiedades(cbbFechas, {u"currentIndex"_s});
    RegistraPropiedades(CodRep.todos, {u"checked"_s});
}

void TfInfRecRealizadas::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString ir = kIrRecogidaRecRealizadas + u", "_s + kIrEnvioRecRealizadas + u", "_s;
    const QString fin = rsgTeclasInfBase.text();
    setAyudaTeclado(cbbFechas, ir + kMarcarRecRealizadas + u", "_s + fin);
    setAyudaTeclado(CodRep.todos, ir + kMarcarRecRealizadas + u", "_s + fin);
    setAyudaTeclado(CodRep.lista, ir + kMarcarRecRealizadas + u", "_s + rsgTeclasCerrar.text());
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta})
        setAyudaTeclado(fecha, ir + u"[F3] Buscar fecha, "_s + fin);
    setAyudaTeclado(grInfBase(), kIrEnvioRecRealizadas + u", "_s + kIrRecogidaRecRealizadas + u", "_s + rsgTeclasBusqueda.text());
}

// --- show step ---

void TfInfRecRealizadas::FormShow()
{
    TfInfBase::FormShow();
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta}) {
        if (!fecha->date())
            fecha->setDate(hoy);
    }
    actualizaIrEnvio();
}

// --- commands ---

void TfInfRecRealizadas::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta}) {
        if (!fecha->date()) {
            MuestraMensaje(rsgInformacion, u"Debe indicar un rango de fechas"_s, MB_ICONINFORMATION, MB_OK);
            fecha->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (CodRep.lista->checkedCodes().isEmpty()) {
        MuestraMensaje(rsgInformacion, u"Debe indicar al menos un repartidor"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    const QString texto = TextoJSONFiltros();

    // The grid repaints again however the call ends.
    grdInfBase()->beginUpdate();
    const auto repinta = qScopeGuard([this] { grdInfBase()->endUpdate(); });
    m_tabla->close();
    std::optional<QByteArray> flujo;
    m_jsonEnviado = texto;
    fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
    fClientDataModule->ServicioConsultas()->InfRecRealizadas(texto, flujo);
    try {
        CargaTablaDeStream(*m_tabla, flujo.value_or(QByteArray()));
    } catch (const core::Exception& e) {
        if (m_tabla->isActive())
            m_tabla->close();
        MuestraMensaje(QString(), e.message(), 0, MB_OK);
    }
}

void TfInfRecRealizadas::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    const QString indice = m_tabla->indexFieldNames();
    m_tabla->setIndexFieldNames(u"V_COD_REP"_s);
    const auto restaura = qScopeGuard([this, indice] { m_tabla->setIndexFieldNames(indice); });
    const QString clave = u"InfRecRealizada"_s;
    CargaInforme(clave, 0, false);
    const auto texto = [](const widgets::DateEdit* fecha) {
        return fecha->date() ? fecha->date()->date().toString(u"dd/MM/yyyy"_s) : QString();
    };
    AsignaTextoInforme(u"mMemoDesde"_s, texto(cdeDesde));
    AsignaTextoInforme(u"mMemoHasta"_s, texto(cdeHasta));
    AsignaTextoInforme(u"mMemoFecha"_s, cbbFechas->currentText());
    // The grid's own sort, when it has one, orders the print over the courier index.
    ImprimeInforme(clave, grdInfBase(), 0, false, true, true, !grdInfBase()->sortedColumns().isEmpty());
}

void TfInfRecRealizadas::acIrRecogidaExecute()
{
    if (!m_tabla->isActive() || m_tabla->recordCount() == 0)
        return;
    AbreRecogidas(m_tabla->value(u"V_COD"_s).toString(), moaRecRecogida, u"tsRecogida"_s, 0);
}

void TfInfRecRealizadas::acIrEnvioExecute()
{
    if (!m_tabla->isActive() || m_tabla->recordCount() == 0)
        return;
    // The 22 characters of a shipment: charge branch, origin branch, delivery note.
    const QString envio = m_tabla->value(u"V_COD_ENV"_s).toString().trimmed();
    if (envio.size() != 22)
        return;
    AbreEnvio(envio.left(6), envio.mid(6, 6), envio.mid(12), TModoApertura::moaEnvio, u"tsEnvio"_s);
}

// "Ir a envío" only on a row with its shipment.
void TfInfRecRealizadas::actualizaIrEnvio()
{
    const bool conEnvio = m_tabla->isActive() && m_tabla->recordCount() > 0
                          && m_tabla->value(u"V_COD_ENV"_s).toString().trimmed().size() == 22;
    accion(u"acIrEnvio"_s)->setEnabled(conEnvio);
    barmngOtros->action(u"bbtnIrEnvio"_s)->setEnabled(conEnvio);
}
