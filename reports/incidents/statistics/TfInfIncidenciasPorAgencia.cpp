#include "reports/incidents/statistics/TfInfIncidenciasPorAgencia.h"

#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/GraficoEstadistica.h"
#include "framework/forms/PaginaAgenciasEst.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/incidents/statistics/ModeloIncidenciasPorAgencia.h"
#include "reports/incidents/statistics/PaginasIncidenciasPorAgencia.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

struct ColumnaIncPorAge {
    const char* campo;
    const char* titulo;
    int tag;
};

constexpr ColumnaIncPorAge kColumnasIncPorAge[] = {
    {"V_COD_AGE_DES", "Código", 0},
    {"LV_NOM_AGE", "Nombre", 0},
    {"I_TOTAL_ENV", "Total envíos", widgets::ColumnTag::Entero},
    {"I_TOTAL_ENV_INC", "Total incidencias", widgets::ColumnTag::Entero},
    {"CF_PORC_INCIDENCIAS", "Porcentaje de incidencias", widgets::ColumnTag::Porcentaje},
};

const QString kInformeIncPorAge = u"InfInciPorAge"_s;
const QString kTeclasIncPorAge = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarIncPorAge = u"[Espacio] Marcar/Desmarcar"_s;
// The incident and action types of shipments.
const QString kFiltroTiposIncPorAge = u"B_ACTIVA <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s;

} // namespace

TfInfIncidenciasPorAgencia::TfInfIncidenciasPorAgencia(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfIncidenciasPorAgencia"_s);
    setWindowTitle(u"Estadística de incidencias"_s);
    m_modelo = new ModeloIncidenciasPorAgencia(fcdmConsultas->tbEstInciPorAge, this);
    creaFiltros();
    creaRejilla();
    m_grafico = new GraficoEstadistica(*grInfBase(), *grdInfBase(), *pnRejillas(), *pnFiltro(), u"V_COD_AGE_DES"_s,
                                       {u"I_TOTAL_ENV"_s, u"I_TOTAL_ENV_INC"_s, u"CF_PORC_INCIDENCIAS"_s});
    m_barra = m_grafico->CreaBarra(*this, u"barmngGrafico"_s, [this] { bbtnVerGraficoClick(); });
}

void TfInfIncidenciasPorAgencia::creaFiltros()
{
    auto* fila = new QHBoxLayout(pnFiltro());
    pcFiltros = new QTabWidget(pnFiltro());
    pcFiltros->setObjectName(u"pcFiltros"_s);
    m_fechas = new PaginaFechasIncPorAge(pcFiltros);
    m_destino = new PaginaDestinoIncPorAge(pcFiltros);
    m_incidencias = new PaginaEstadosIncPorAge(PaginaEstadosIncPorAge::Incidencias(), pcFiltros);
    m_actuaciones = new PaginaEstadosIncPorAge(PaginaEstadosIncPorAge::Actuaciones(), pcFiltros);
    m_tipos = new PaginaTiposEnvioIncPorAge(pcFiltros);
    m_porcentaje = new PaginaPorcentajeIncPorAge(pcFiltros);
    for (PaginaFormulario* p : std::initializer_list<PaginaFormulario*>{m_fechas, m_destino, m_incidencias, m_actuaciones, m_tipos, m_porcentaje})
        p->AnadeA(*pcFiltros);
    fila->addWidget(pcFiltros, 1);
}

void TfInfIncidenciasPorAgencia::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Tabla());
    for (const ColumnaIncPorAge& c : kColumnasIncPorAge) {
        const QString campo = QString::fromUtf8(c.campo);
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo), c.tag);
    }
    vista->setFooterSummary(vista->columnByField(u"V_COD_AGE_DES"_s), widgets::SummaryKind::Count, u"Total: 0 agencia/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de agencias: 0"_s);
    for (const QString& campo : {u"I_TOTAL_ENV"_s, u"I_TOTAL_ENV_INC"_s}) {
        widgets::GridColumn* columna = vista->columnByField(campo);
        vista->setFooterSummary(columna, widgets::SummaryKind::Sum);
        vista->addGroupSummary(columna, widgets::SummaryKind::Sum);
    }
}

void TfInfIncidenciasPorAgencia::FormCreate()
{
    TfInfBase::FormCreate();
    m_destino->Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s, FiltroAgenciasActivasUsuario(SesionActiva.TipoUsuario, SesionActiva.CodCentroRegional));
    m_incidencias->Carga(fcdmConsultas->tbConsTipoInc, u"V_DES"_s, kFiltroTiposIncPorAge);
    m_actuaciones->Carga(fcdmConsultas->tbConsTipoActu, u"V_DES"_s, kFiltroTiposIncPorAge);
    // The lists as their boxes were kept, then the codes the profile kept checked again.
    for (PaginaListaConTodos<>* p : std::initializer_list<PaginaListaConTodos<>*>{m_destino, m_incidencias, m_actuaciones}) {
        MarcaListaChequeo(*p->chlbLista(), p->chbTodas()->isChecked());
        GuardaListaChequeo(*p->chlbLista(), QString(), DirectorioUsuario(u"ini"_s));
    }
}

void TfInfIncidenciasPorAgencia::FormShow()
{
    TfInfBase::FormShow();
    m_fechas->PasoMostrar();
    pcFiltros->setCurrentWidget(m_fechas);
    m_grafico->Oculta();
}

void TfInfIncidenciasPorAgencia::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    RegistraPropiedades(m_porcentaje->cePorcentaje, {u"text"_s});
    // Each choice by a name of its own, so that the profile tells them apart.
    for (widgets::RadioGroup* g : {m_fechas->rgBusqFecha, m_incidencias->rgNumero, m_actuaciones->rgNumero})
        for (int i = 0; i < g->itemCount(); ++i) {
            g->button(i)->setObjectName(g->objectName() + QString::number(i));
            RegistraPropiedades(g->button(i), {u"checked"_s});
        }
    for (QCheckBox* c : {m_actuaciones->chbTodas(), m_destino->chbTodas(), m_incidencias->chbTodas(), m_actuaciones->chbPrimero,
                         m_tipos->chbLocal, m_tipos->chbNac, m_tipos->chbReg, m_incidencias->chbPrimero, m_actuaciones->chbSegundo,
                         m_incidencias->chbSegundo})
        RegistraPropiedades(c, {u"checked"_s});
}

void TfInfIncidenciasPorAgencia::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString marcar = kMarcarIncPorAge + u", "_s + kTeclasIncPorAge;
    QList<const QObject*> casillas = {m_fechas->rgBusqFecha, m_destino->chbTodas(), m_incidencias->chbTodas(), m_actuaciones->chbTodas(),
                                      m_tipos->chbLocal, m_tipos->chbReg, m_tipos->chbNac};
    for (PaginaEstadosIncPorAge* p : {m_incidencias, m_actuaciones}) {
        casillas += {p->chbPrimero, p->chbSegundo, p->rgNumero};
        for (int i = 0; i < p->rgNumero->itemCount(); ++i)
            casillas += p->rgNumero->button(i);
    }
    for (int i = 0; i < m_fechas->rgBusqFecha->itemCount(); ++i)
        casillas += m_fechas->rgBusqFecha->button(i);
    for (const QObject* c : casillas)
        setAyudaTeclado(c, marcar);
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kTeclasIncPorAge);
    for (PaginaListaConTodos<>* p : std::initializer_list<PaginaListaConTodos<>*>{m_destino, m_incidencias, m_actuaciones})
        setAyudaTeclado(p->chlbLista(), kMarcarIncPorAge + u", [Esc] Cerrar"_s);
    setAyudaTeclado(m_porcentaje->cePorcentaje, kTeclasIncPorAge);
}

void TfInfIncidenciasPorAgencia::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    m_grafico->Oculta();
    dataset::MemTable& tabla = m_modelo->Tabla();
    tabla.disableControls();
    // The table's controls come back on every way out, a failing fetch included.
    const std::unique_ptr<dataset::MemTable, void (*)(dataset::MemTable*)> habilita(&tabla, [](dataset::MemTable* t) { t->enableControls(); });
    FiltroIncidenciasPorAgencia& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    filtro.ageDes = m_destino->Seleccion();
    filtro.tiposInc = m_incidencias->Seleccion();
    filtro.resueltas = m_incidencias->Primero();
    filtro.sinResolver = m_incidencias->Segundo();
    filtro.unaIncidencia = m_incidencias->SoloUna();
    filtro.tiposActu = m_actuaciones->Seleccion();
    filtro.leidas = m_actuaciones->Primero();
    filtro.sinLeer = m_actuaciones->Segundo();
    filtro.unaActuacion = m_actuaciones->SoloUna();
    m_tipos->Lee(filtro);
    filtro.porcentaje = m_porcentaje->Porcentaje();
    const ConsultaIncidenciasPorAgencia consulta = m_modelo->Consulta();
    if (!consulta.valida()) {
        for (const FilterMessage& m : consulta.mensajes)
            showFilterMessage(m);
        return;
    }
    m_modelo->Aplica(consulta, {TituloFechaIncidenciasPorAgencia(filtro.fecha), m_fechas->TextoDesde(), m_fechas->TextoHasta()});
}

void TfInfIncidenciasPorAgencia::bbtnVerGraficoClick()
{
    m_grafico->Muestra();
}

void TfInfIncidenciasPorAgencia::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    const dataset::MemTable& tabla = m_modelo->Tabla();
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    if (m_grafico->Mostrado()) {
        m_grafico->Imprime(this);
        return;
    }
    const ModeloIncidenciasPorAgencia::Textos& textos = m_modelo->TextosInforme();
    CargaInforme(kInformeIncPorAge, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, textos.desde);
    AsignaTextoInforme(u"mMemoHasta"_s, textos.hasta);
    AsignaTextoInforme(u"mMemoFecha"_s, textos.fecha);
    ImprimeInforme(kInformeIncPorAge, grdInfBase(), 0, false, true, true, true);
}
