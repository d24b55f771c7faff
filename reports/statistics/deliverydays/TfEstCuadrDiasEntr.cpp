/*
 * Shows shipments in a pivot with the days to delivery across and one of five row dimensions down,
 * each dimension backed by a report table of its own. The constructor lays out the pivot fields
 * and the tabs, and FormCreate fills the branch and service-type lists. Applying the filter reads
 * the tabs into a new filter, builds the query text from it, binds the pivot to the table of the
 * chosen dimension and reopens that table with the text. The bound table is kept in m_tabla, and
 * the pivot's row field changes its source column along with it.
 */
#include "reports/statistics/deliverydays/TfEstCuadrDiasEntr.h"

#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/PivotField.h"
#include "platform/widgets/PivotGrid.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/statistics/deliverydays/PaginasInfEstDiasEntrega.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using widgets::PivotField;

namespace {

const QString kTeclasCuadrDiasEntr = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarCuadrDiasEntr = u"[Espacio] Marcar/Desmarcar"_s;
const QString kFiltroAgenciasCuadrDiasEntr = u"B_ACTIVA = 'True'"_s;

} // namespace

TfEstCuadrDiasEntr::TfEstCuadrDiasEntr(QWidget* parent) : TfEstBase(parent)
{
    setObjectName(u"fEstCuadrDiasEntr"_s);
    setWindowTitle(u"Cuadrante estadístico de envíos por días de entrega"_s);

    widgets::PivotGrid* pivot = pgrdbEstBase();
    // D_FEC_ENTR is only the starting column: each run that finds its table points this field at
    // the column of the chosen row dimension.
    pgrdbEstBaseV_FILAS = pivot->addField(u"pgrdbEstBaseV_FILAS"_s, u"D_FEC_ENTR"_s, u"Filas"_s, PivotField::Area::Row, 0);
    pgrdbEstBaseI_DIAS_ENTR = pivot->addField(u"pgrdbEstBaseI_DIAS_ENTR"_s, u"I_DIAS_ENTR"_s, u"Dias entrega"_s, PivotField::Area::Column, 0);
    pgrdbEstBaseI_BUL = pivot->addField(u"pgrdbEstBaseI_BUL"_s, u"I_BUL"_s, u"Bultos"_s, PivotField::Area::Data, 0);
    pgrdbEstBaseI_ENVIOS = pivot->addField(u"pgrdbEstBaseI_ENVIOS"_s, u"I_ENVIOS"_s, u"Envíos"_s, PivotField::Area::Data, 1);
    // Reads the same column as the shipment count but shows it as a share of its row: where 3 of a
    // row's 12 shipments fall under one number of days, the count shows 3 and this field 25 %.
    // That is why it is left out of the whole-number format below.
    pgrdbEstBaseF_PORC = pivot->addField(u"pgrdbEstBaseF_PORC"_s, u"I_ENVIOS"_s, u"Porcentaje"_s, PivotField::Area::Data, 2);
    pgrdbEstBaseF_PORC->setVariation(widgets::PivotCube::Variation::PercentOfRow);
    for (PivotField* f : {pgrdbEstBaseI_BUL, pgrdbEstBaseI_ENVIOS})
        f->setDisplayFormat(u",0"_s);

    pnFiltro()->setFixedHeight(190);
    auto* fila = new QHBoxLayout(pnFiltro());
    fila->setContentsMargins(2, 2, 2, 2);
    auto* pcRangoFechas = new QTabWidget(pnFiltro());
    pcRangoFechas->setObjectName(u"pcRangoFechas"_s);
    m_fechas = new PaginaFechasDiasEntrega(pcRangoFechas);
    m_fechas->AnadeA(*pcRangoFechas);
    pcRangoAgencias = new QTabWidget(pnFiltro());
    pcRangoAgencias->setObjectName(u"pcRangoAgencias"_s);
    m_datos = new PaginaDatosCuadrDiasEntr(pcRangoAgencias);
    m_cargo = new PaginaCargoDiasEntrega(pcRangoAgencias);
    m_origen = new PaginaListaDiasEntrega(NombresOrigenDiasEntrega(), DisposicionDiasEntrega(), pcRangoAgencias);
    m_destino = new PaginaListaDiasEntrega(NombresDestinoDiasEntrega(), DisposicionDiasEntrega(), pcRangoAgencias);
    m_tipoServ = new PaginaListaDiasEntrega(NombresTipoServDiasEntrega(), DisposicionDiasEntrega(), pcRangoAgencias);
    for (PaginaFormulario* p : std::initializer_list<PaginaFormulario*>{m_datos, m_cargo, m_origen, m_destino, m_tipoServ})
        p->AnadeA(*pcRangoAgencias);
    fila->addWidget(pcRangoFechas);
    fila->addWidget(pcRangoAgencias, 1);
    // Connected once all the tabs exist, since the handler reaches into the charge tab.
    connect(m_datos->rgFilas, &widgets::RadioGroup::itemIndexChanged, this, [this] { rgFilasPropertiesChange(); });
}

void TfEstCuadrDiasEntr::FormCreate()
{
    TfEstBase::FormCreate();
    m_cargo->Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s, kFiltroAgenciasCuadrDiasEntr);
    // Origin and destination take their branches from the charge list, so that one has to be
    // loaded first.
    m_origen->CopiaDe(*m_cargo);
    m_destino->CopiaDe(*m_cargo);
    m_tipoServ->Carga(fcdmConsultas->tbConsTipoServ, u"V_DES"_s);
    // Comes after the loads, so that the ticks are set on lists already filled. The cast gives the
    // braces one element type, m_cargo being of a derived class.
    for (PaginaListaConTodos<>* p : {static_cast<PaginaListaConTodos<>*>(m_cargo), m_origen, m_destino, m_tipoServ})
        MarcaListaChequeo(*p->chlbLista(), p->chbTodas()->isChecked());
    // The first choice was made before the signal was connected, so the handler is called by hand
    // once.
    rgFilasPropertiesChange();
}

void TfEstCuadrDiasEntr::FormShow()
{
    TfEstBase::FormShow();
    m_fechas->PasoMostrar();
    pcRangoAgencias->setCurrentWidget(m_datos);
    OcultaGrafico();
}

// Changes only whether the charge box and list can be used. Their ticks stay, Filtro() still reads
// them, and they are back as they were when another row dimension is chosen. The customer range on
// the same tab is not touched.
void TfEstCuadrDiasEntr::rgFilasPropertiesChange()
{
    const bool cargo = m_datos->Filas() != FilasDiasEntr::ClientesAgeUsuario;
    m_cargo->chbTodas()->setEnabled(cargo);
    m_cargo->chlbLista()->setEnabled(cargo);
}

void TfEstCuadrDiasEntr::CargaAyudasTeclado()
{
    TfEstBase::CargaAyudasTeclado();
    const QString marcar = kMarcarCuadrDiasEntr + u", "_s + kTeclasCuadrDiasEntr;
    const TipoEnvioDiasEntrega& tipos = m_datos->Tipos();
    for (const QObject* c : std::initializer_list<const QObject*>{
             m_fechas->rgBusqFecha, m_datos->rgFilas, m_cargo->chbTodas(), m_cargo->chbCli, m_origen->chbTodas(), m_destino->chbTodas(),
             m_tipoServ->chbTodas(), tipos.chbLocal, tipos.chbReg, tipos.chbNac, m_datos->chbBultos, m_datos->chbEnvios, m_datos->chbPorc})
        setAyudaTeclado(c, marcar);
    // The buttons are widgets of their own, so each gets the text besides the group that holds it.
    for (widgets::RadioGroup* g : {m_fechas->rgBusqFecha, m_datos->rgFilas})
        for (int i = 0; i < g->itemCount(); ++i)
            setAyudaTeclado(g->button(i), marcar);
    for (QWidget* c : std::initializer_list<QWidget*>{m_fechas->cdeDesde, m_fechas->cdeHasta, m_cargo->edCliDesde, m_cargo->edCliHasta})
        setAyudaTeclado(c, u"[F3] Buscar fecha, "_s + kTeclasCuadrDiasEntr);
    for (PaginaListaConTodos<>* p : {static_cast<PaginaListaConTodos<>*>(m_cargo), m_origen, m_destino, m_tipoServ})
        setAyudaTeclado(p->chlbLista(), kMarcarCuadrDiasEntr + u", [Esc] Cerrar"_s);
}

// Starts from a new struct each time, so nothing is carried over from an earlier run. The
// session's visibility and branch are read at the call as well, and so follow the session rather
// than the moment the window was opened.
FiltroEstCuadrDiasEntr TfEstCuadrDiasEntr::Filtro() const
{
    FiltroEstCuadrDiasEntr filtro;
    m_fechas->Lee(filtro);
    m_datos->Lee(filtro);
    m_cargo->Lee(filtro);
    filtro.ageOri = m_origen->Seleccion();
    filtro.ageDes = m_destino->Seleccion();
    filtro.tipoServ = m_tipoServ->Seleccion();
    filtro.visibilidad = FiltroVisibilidadEnvios(u"E"_s);
    filtro.agenciaUsuario = SesionActiva.CodAgencia;
    return filtro;
}

void TfEstCuadrDiasEntr::bbtnAplicarFiltroClick()
{
    TfEstBase::bbtnAplicarFiltroClick();
    OcultaGrafico();
    // Moves the focus on before the tabs are read, so that the control being edited gets its
    // focus-out and can finish its entry; F5 alone would leave the cursor in it. Focus outside
    // this window is left where it is.
    if (QWidget* activo = QApplication::focusWidget(); activo && isAncestorOf(activo))
        SeleccionaSiguiente(activo, true, true);
    const FiltroEstCuadrDiasEntr filtro = Filtro();
    const ConsultaCuadrDiasEntr consulta = ConsultaEstCuadrDiasEntr(filtro);
    // Joins the table's name from the row dimension: origin branches give
    // "tbEstCuadrDiasEntrAgeOri". The delivery date leaves the switch and takes the last return,
    // which also covers a value with no case.
    dataset::MemTable* tabla = fcdmConsultas->findTable(u"tb"_s + [&] {
        switch (filtro.filas) {
        case FilasDiasEntr::AgenciasCargo: return u"EstCuadrDiasEntrAgeCar"_s;
        case FilasDiasEntr::AgenciasOrigen: return u"EstCuadrDiasEntrAgeOri"_s;
        case FilasDiasEntr::AgenciasDestino: return u"EstCuadrDiasEntrAgeDes"_s;
        case FilasDiasEntr::ClientesAgeUsuario: return u"EstCuadrDiasEntrCli"_s;
        case FilasDiasEntr::FechaEntrega: break;
        }
        return u"EstCuadrDiasEntrFec"_s;
    }());
    // Leaves before beginUpdate, so there is no update to end and the pivot keeps its table.
    if (!tabla)
        return;
    widgets::PivotGrid* pivot = pgrdbEstBase();
    pivot->beginUpdate();
    // The pivot is drawn again from the table it is bound to, whatever the checks and the fetch did.
    const std::unique_ptr<widgets::PivotGrid, void (*)(widgets::PivotGrid*)> redibuja(pivot, [](widgets::PivotGrid* p) { p->endUpdate(); });
    // Table and row column change together and before the checks, so a refused run still leaves
    // the pivot on the table of the chosen dimension, with whatever rows that table already holds.
    m_tabla = tabla;
    pivot->setTable(tabla);
    pgrdbEstBaseV_FILAS->setFieldName(consulta.filas.columna);
    // With nothing to show ticked, the run stops before the visibilities are set; going on would
    // hide all three data fields at once.
    if (!filtro.bultos && !filtro.envios && !filtro.porcentaje) {
        for (const FilterMessage& m : consulta.mensajes)
            showFilterMessage(m);
        return;
    }
    pgrdbEstBaseI_BUL->setVisible(filtro.bultos);
    pgrdbEstBaseI_ENVIOS->setVisible(filtro.envios);
    pgrdbEstBaseF_PORC->setVisible(filtro.porcentaje);
    // A filter refused for another reason gets here with its data fields already shown or hidden
    // as ticked; only the fetch is left out.
    if (!consulta.valida()) {
        for (const FilterMessage& m : consulta.mensajes)
            showFilterMessage(m);
        return;
    }
    // The text is set between close and open, so that the rows are fetched with the new filter.
    tabla->close();
    tabla->setParam(u"AddSQL"_s, consulta.addSql);
    tabla->open();
}
