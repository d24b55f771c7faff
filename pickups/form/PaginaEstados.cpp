/*
 * Shows a pickup's states and records new ones. A new state goes through a chain in
 * tbtnNuevoEstadoClick: choice from a filtered list, extra data, a question about incidents, then
 * saving; stopping at an earlier link records nothing. Afterwards the states are fetched again and
 * the charges table is closed. Two loaders serve the page, one for the states and one for the
 * incidents that the question needs.
 */
#include "pickups/form/PaginaEstados.h"

#include "data/LookupOperations.h"
#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ColumnasAlta.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/RejillasFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/form/EstadosRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace recogidas {

namespace {

const QString rsResuelveIncidenciasRec =
    u"Va a realizar un cambio de estado en el que se marcarán como resueltas las incidencias que no lo están.\n¿Desea continuar?"_s;

} // namespace

PaginaEstados::PaginaEstados(ContextoPagina<RecogidaMostrada>& contexto, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"&Estados"_s, contexto, padre)
{
    ConBarra(nombreSistema(Barra), {{nombreSistema(Nuevo), u"Nuevo"_s}, {nombreSistema(Refrescar), u"Refrescar"_s}});
    // A bare object that serves as a second loader key: the page itself is already the key of the
    // states' loader, and this one lets the incidents be requested separately. The page owns it as
    // its parent.
    m_incidencias = new QObject(this);
}

void PaginaEstados::Crea(ComandosFormulario& comandos)
{
    auto* capa = static_cast<QBoxLayout*>(layout());
    capa->insertWidget(0, CajaTitulo(this, nombreSistema(Titulo), u"Estados"_s, 19));
    widgets::Grid* rejilla = RejillaFuente(this, nombreSistema(Rejilla), FuenteRecogida::Estados,
                                           u"I_ID:Id;D_FEC_HORA_ALTA:Fecha/Hora;V_COD_TIPO_EST:Cód. Estado;LV_DES_TIPO_EST:Descripción;CV_COD_ALTA:Alta"_s,
                                           true);
    capa->addWidget(rejilla, 1);
    // The callback keeps a reference to comandos, which must therefore outlive m_familia.
    m_familia = new RejillasFormulario({[&comandos](const QString& boton) { comandos.pulsa(boton); }}, this);
    for (const widgets::GridLevel* nivel : rejilla->levels())
        if (auto* vista = qobject_cast<widgets::GridTableView*>(nivel->view())) {
            // The id orders equal times and stays out of view: latest first.
            if (widgets::GridColumn* id = vista->columnByField(u"I_ID"_s))
                id->setVisible(false);
            OrdenaEstadosPorId(*vista);
            if (widgets::GridColumn* fecha = vista->columnByField(u"D_FEC_HORA_ALTA"_s))
                vista->setSortOrder(fecha, dataset::GridView::SortOrder::Descending);
            DibujaColumnaAlta(*vista, TextoAlta::Caja, false);
            m_familia->AnadeFamilia({vista, {}, {}, nombreSistema(Nuevo)});
        }
    comandos.registra(Boton(nombreSistema(Nuevo)), [this] { tbtnNuevoEstadoClick(); });
    comandos.registra(Boton(nombreSistema(Refrescar)), [this] { RefrescaEstados(); });
    RegistraCargador({{FuenteRecogida::Estados, std::nullopt}});
    // The tables are looked up when the loader asks for them, not now, so they match the mode in
    // force by then. The actions are listed after the incidents and under them as master; without
    // an incidents table the list is empty.
    const auto entradas = [this] {
        QList<TMaestroDetalle> lista;
        if (MemTable* incidencias = recogida().Tabla(FuenteRecogida::Incidencias)) {
            lista.append({incidencias, nullptr, {}});
            if (MemTable* actuaciones = recogida().Tabla(FuenteRecogida::IncActuaciones))
                lista.append({actuaciones, incidencias, {}});
        }
        return lista;
    };
    m_contexto.cargador->Registra(m_incidencias, {entradas, {}, {}, {}});
}

void PaginaEstados::Muestra()
{
    CargaSiCerrada();
}

void PaginaEstados::PasoPerfil(const OpcionPerfil& opcion)
{
    // The tab appears only when the option has a value and it is true, and even then the profile
    // gets no Nuevo button.
    setVisibleEnPaginas(opcion(nombreSistema(Perfil)).value_or(false));
    setVisibleBoton(nombreSistema(Nuevo), false);
}

void PaginaEstados::CompruebaPermisos(bool)
{
    HabilitaNuevoEstado();
}

void PaginaEstados::HabilitaBotones()
{
    HabilitaNuevoEstado();
}

void PaginaEstados::RefrescaEstados()
{
    m_contexto.cargador->Carga(this);
}

void PaginaEstados::HabilitaNuevoEstado()
{
    const RecogidaMostrada& r = recogida();
    // Example: a user of the origin branch with the writing right gets Nuevo while the last state
    // is not final and loses it once it is. An administrator skips both the branch test and the
    // final-state test, but still needs a loaded pickup and the writing right.
    bool nuevo = r.Cargado() && r.PermisoEscritura() && (Administrador() || r.Propia(u"V_COD_AGE_ORI"_s));
    if (nuevo && !Administrador() && UltimoEstadoFinal())
        nuevo = false;
    decide(Nuevo, nuevo);
}

bool PaginaEstados::UltimoEstadoFinal() const
{
    const MemTable* estados = recogida().Tabla(FuenteRecogida::Estados);
    // The B_ULT test covers a table without that field, where the last state can't be told and the
    // answer is false.
    if (!estados || !estados->isActive() || estados->isEmpty() || !estados->hasField(u"B_ULT"_s))
        return false;
    const std::optional<int> fila = estados->find(u"B_ULT"_s, {core::Variant(true)});
    if (!fila)
        return false;
    // find counts rows from 1 and valueAt from 0, hence the subtraction: a match in the first row
    // gives 1 and is read at row 0.
    const core::Variant tipo = estados->valueAt(*fila - 1, estados->fieldIndex(u"V_COD_TIPO_EST"_s));
    const MemTable& tipos = consultas().tbConsTipoEstados;
    // The search asks for code and B_FINAL together, so a type that is unknown and one that isn't
    // final both give false, as does a closed table of types.
    return tipos.isActive() && tipos.find(u"V_COD;B_FINAL"_s, {tipo, core::Variant(true)}).has_value();
}

QString PaginaEstados::FiltroEstados()
{
    // The parentheses matter because "and" binds tighter than "or": without them, inactive types
    // marked "R" would be listed too.
    return u"B_ACTIVO <> 0 and (V_APLICABLE = "_s + querytext::quoted(u"A"_s) + u" or V_APLICABLE = "_s + querytext::quoted(u"R"_s)
           + u")"_s;
}

bool PaginaEstados::ConfirmaIncidencias(const QString& estado)
{
    const MemTable& tipos = consultas().tbConsTipoEstados;
    // A state whose type doesn't resolve incidents needs no question, and leaving here also avoids
    // loading the incidents.
    if (!tipos.isActive() || !tipos.find(u"V_COD;B_RES_INCI"_s, {core::Variant(estado), core::Variant(true)}))
        return true;
    MemTable* incidencias = recogida().Tabla(FuenteRecogida::Incidencias);
    MemTable* actuaciones = recogida().Tabla(FuenteRecogida::IncActuaciones);
    if (!incidencias || !actuaciones)
        return true;
    // The incidents are fetched only at this point, and only if one of the two tables is closed.
    if (!incidencias->isActive() || !actuaciones->isActive())
        m_contexto.cargador->Carga(m_incidencias);
    const MemTable& tiposInc = consultas().tbConsTipoInc;
    bool abierta = false;
    if (incidencias->isActive() && tiposInc.isActive()) {
        const int resuelta = incidencias->fieldIndex(u"B_RESUELTA"_s);
        const int tipo = incidencias->fieldIndex(u"V_COD_TIPO_INC"_s);
        // The scan stops at the first incident that is open and of a B_RES_AUTO type. With a
        // resolved one, an open one of another type and an open one of such a type, it ends at i =
        // 2 with abierta true.
        for (int i = 0; i < incidencias->recordCount() && !abierta; ++i)
            abierta = !incidencias->valueAt(i, resuelta).toBool()
                      && tiposInc.find(u"V_COD;B_RES_AUTO"_s, {incidencias->valueAt(i, tipo), core::Variant(true)}).has_value();
    }
    if (!abierta)
        return true;
    if (MuestraMensaje(rsgConfirmacion, rsResuelveIncidenciasRec, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return false;
    // Fetched again by their tab once the server has resolved them.
    incidencias->close();
    actuaciones->close();
    return true;
}

void PaginaEstados::tbtnNuevoEstadoClick()
{
    const RecogidaMostrada& r = recogida();
    if (!ComandosFormulario::PreparaComando(m_contexto.focoComandos, r.Recogidas()))
        return;
    // A local edit that is never shown here; it only receives the V_COD picked in the list.
    QLineEdit elegido;
    if (!SeleccionaRegistroEdits(FabricaFormularioLista(nombreSistema(Lista)), {u"V_COD"_s}, {&elegido}, m_contexto.ventana.NomMenu(),
                                 m_contexto.ventana.CaptionMenu(), u"V_DES"_s, FiltroEstados(), true))
        return;
    const QString estado = elegido.text();
    QStringList finalizados;
    // Variables without a value are left out, so an empty code never counts as a finishing state.
    for (const QString& v : {u"EstFinalizada"_s, u"EstReaRep"_s, u"EstRealizado"_s})
        if (const QString codigo = r.VariableGeneral(v); !codigo.isEmpty())
            finalizados.append(codigo);
    const std::optional<EstadosRecogida::DatosEstado> datos = EstadosRecogida::Datos(m_contexto, finalizados.contains(estado));
    // Either a cancelled data step or a "no" to the question leaves before the state is saved.
    if (!datos || !ConfirmaIncidencias(estado))
        return;
    // Any result other than 0 ends the command, with no table refreshed or closed.
    if (EstadosRecogida::GrabaEstado(r, estado, *datos) != 0)
        return;
    if (datos->tralvo)
        m_contexto.comandos->pulsa(u"tbtnRefrescarRecogida"_s);
    RefrescaEstados();
    // A state may add charges: their tab fetches them again.
    if (MemTable* cargos = r.Tabla(FuenteRecogida::Cargos))
        cargos->close();
}

} // namespace recogidas
