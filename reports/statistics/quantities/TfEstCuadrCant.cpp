/*
 * Runs the quantities pivot window: it lays out the filter tabs, turns their state into a query
 * and shows the result. On applying, Filtro() gathers the settings, ConsultaCuadrante() picks a
 * report table and its SQL fragment, enlazaPivot() points the grid and its three fields at that
 * table, and the table is then reopened with the fragment as "AddSQL". The tables belong to
 * fcdmConsultas and are only borrowed here. m_tabla and m_consulta record the last query that
 * reached the binding step, even when its fetch then fails.
 */
#include "reports/statistics/quantities/TfEstCuadrCant.h"

#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/PivotField.h"
#include "platform/widgets/PivotGrid.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/statistics/quantities/PaginasEstCuadrCant.h"
#include "reports/statistics/quantities/TablasEstCuadrCant.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using widgets::PivotField;

namespace {

QTabWidget* controlPaginas(QWidget* padre, const QString& nombre)
{
    auto* paginas = new QTabWidget(padre);
    paginas->setObjectName(nombre);
    return paginas;
}

} // namespace

TfEstCuadrCant::TfEstCuadrCant(QWidget* parent) : TfEstBase(parent)
{
    setObjectName(u"fEstCuadrCant"_s);
    setWindowTitle(u"Estadísticas de envíos por tipo de servicio y agencia de cargo"_s);

    widgets::PivotGrid* pivot = pgrdbEstBase();
    // The column names given to the three fields are start values only; enlazaPivot() replaces
    // them with the chosen ones for each query.
    m_filas = pivot->addField(u"pgrdbEstBaseV_FILAS"_s, u"V_COD_AGE_CARGO"_s, u"Filas"_s, PivotField::Area::Row, 0);
    m_columnas = pivot->addField(u"pgrdbEstBaseV_COLUMNAS"_s, u"V_COD_TIPO_SERV"_s, u"Columnas"_s, PivotField::Area::Column, 0);
    m_columnas->setWidth(47);
    m_resultado = pivot->addField(u"pgrdbEstBaseI_RESULT"_s, u"I_ENVIOS"_s, QString(), PivotField::Area::Data, 0);
    m_resultado->setDisplayFormat(u",0"_s);

    pnFiltro()->setFixedHeight(144);
    auto* fila = new QHBoxLayout(pnFiltro());
    fila->setContentsMargins(2, 2, 2, 2);
    QTabWidget* pcRangoFechas = controlPaginas(pnFiltro(), u"pcRangoFechas"_s);
    m_fechas = new PaginaFechasCuadrante(pcRangoFechas);
    m_fechas->AnadeA(*pcRangoFechas);
    QTabWidget* pcRangoAgencias = controlPaginas(pnFiltro(), u"pcRangoAgencias"_s);
    m_datos = new PaginaDatosCuadrante(pcRangoAgencias);
    m_tiposServicio = new PaginaTipoServCuadrante(pcRangoAgencias);
    m_datos->AnadeA(*pcRangoAgencias);
    m_tiposServicio->AnadeA(*pcRangoAgencias);
    QTabWidget* pcDatos = controlPaginas(pnFiltro(), u"pcDatos"_s);
    m_tiposEnvio = new PaginaTipoEnvioCuadrante(pcDatos);
    m_tiposEnvio->AnadeA(*pcDatos);
    fila->addWidget(pcRangoFechas);
    // The stretch of 1 gives the spare width to the middle tabs, which hold the three radio groups
    // and the service type list.
    fila->addWidget(pcRangoAgencias, 1);
    fila->addWidget(pcDatos);
}

void TfEstCuadrCant::FormCreate()
{
    TfEstBase::FormCreate();
    m_tiposServicio->Carga();
}

void TfEstCuadrCant::FormShow()
{
    TfEstBase::FormShow();
    m_fechas->PasoMostrar();
}

void TfEstCuadrCant::CargaAyudasTeclado()
{
    TfEstBase::CargaAyudasTeclado();
    const QString f5 = rsgTeclasInfBase.text();
    const QString marcar = rsTeclasMarcar.text();
    const QString irEnvio = rsTeclasIrEnvioAsociado.text();
    const auto une = [](const QStringList& partes) { return partes.join(u", "_s); };
    setAyudaTeclado(m_fechas->cbbFechas, f5);
    for (QWidget* fecha : {static_cast<QWidget*>(m_fechas->cdeDesde), static_cast<QWidget*>(m_fechas->cdeHasta)})
        setAyudaTeclado(fecha, une({rsTeclasFecha.text(), f5}));
    for (QWidget* grupo : {m_datos->rgFilas, m_datos->rgColumnas, m_datos->rgDatos})
        setAyudaTeclado(grupo, une({marcar, f5}));
    setAyudaTeclado(m_tiposServicio->chbTodas(), une({irEnvio, marcar, f5}));
    setAyudaTeclado(m_tiposServicio->chlbLista(), une({irEnvio, marcar, rsTeclaEscCerrar.text()}));
    for (QWidget* caja : {m_tiposEnvio->chbLocal, m_tiposEnvio->chbReg, m_tiposEnvio->chbNac})
        setAyudaTeclado(caja, une({marcar, f5}));
}

FiltroEstCuadrCant TfEstCuadrCant::Filtro() const
{
    // A new filter for each call, so no setting lingers from an earlier one. Its values are
    // unchecked until ConsultaCuadrante() sees them.
    FiltroEstCuadrCant filtro;
    m_fechas->Lee(filtro);
    m_datos->Lee(filtro);
    m_tiposServicio->Lee(filtro);
    m_tiposEnvio->Lee(filtro);
    filtro.visibilidad = FiltroVisibilidadEnvios(QString());
    return filtro;
}

void TfEstCuadrCant::bbtnAplicarFiltroClick()
{
    TfEstBase::bbtnAplicarFiltroClick();
    // Focus moves on before Filtro() reads the tabs, so that an editor which takes over its typed
    // text on losing focus has done so by then. Focus outside this window is left alone.
    if (QWidget* activo = QApplication::focusWidget(); activo && isAncestorOf(activo))
        SeleccionaSiguiente(activo, true, true);
    const FiltroEstCuadrCant filtro = Filtro();
    const ConsultaEstCuadrCant consulta = ConsultaCuadrante(filtro);
    // A null table means that a check failed. Leaving here, before enlazaPivot(), keeps the
    // pivot's binding, m_tabla and m_consulta as the previous query left them.
    if (!consulta.tabla) {
        consulta.consulta.showMessages();
        return;
    }
    dataset::MemTable* tabla = fcdmConsultas->findTable(QString::fromUtf16(consulta.tabla->componente));
    if (!tabla)
        return;
    const QString texto = consulta.consulta.text();
    // Paired with the endUpdate() in the deleter below, which runs on every way out, an exception
    // from open() included. That unique_ptr does not own the grid: its deleter ends the update and
    // destroys nothing.
    pgrdbEstBase()->beginUpdate();
    // The pivot is drawn again from the table it is bound to, whatever the fetch did.
    const std::unique_ptr<widgets::PivotGrid, void (*)(widgets::PivotGrid*)> redibuja(pgrdbEstBase(),
                                                                                    [](widgets::PivotGrid* p) { p->endUpdate(); });
    enlazaPivot(*tabla, filtro);
    m_consulta = texto;
    tabla->close();
    // The fragment is set between close() and open() so that the reopening fetches with it; a
    // table still open from an earlier query would otherwise keep its old rows.
    tabla->setParam(u"AddSQL"_s, texto);
    tabla->open();
}

void TfEstCuadrCant::enlazaPivot(dataset::MemTable& tabla, const FiltroEstCuadrCant& filtro)
{
    m_tabla = &tabla;
    pgrdbEstBase()->setTable(&tabla);
    m_resultado->setFieldName(ColumnaCantidad(filtro.datos));
    // One data field serves all three quantities, so tag and format are both set each time. After
    // kilograms (Real, no format), a change to parcels must bring back tag 0 and ",0".
    m_resultado->setTag(filtro.datos == FiltroEstCuadrCant::Kilogramos ? widgets::ColumnTag::Real : 0);
    m_resultado->setDisplayFormat(filtro.datos == FiltroEstCuadrCant::Kilogramos ? QString() : u",0"_s);
    m_columnas->setFieldName(ColumnaDimension(filtro.columnas));
    m_filas->setFieldName(ColumnaDimension(filtro.filas));
}
