/*
 * Keeps the states tab of a shipment in step with the shipment shown and records new states from
 * it. Loading goes through the shared loader, keyed by the page, and its registered callback sets
 * the button again and notifies the form. A click on the new-state button runs one chain:
 * permission, choice from the filtered list, incident question, date, server call, reload. A
 * refusal at any of these steps returns before anything is sent to the server. The state table
 * belongs to the maintenance module and is held by reference, so its rows are shared with whatever
 * else uses that module.
 */
#include "shipments/form/PaginaEstados.h"

#include "data/DataModuleHandlers.h"
#include "data/LookupOperations.h"
#include "data/QueryFragment.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/FormulariosLista.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "service/IMantenimientosService.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/routines/ErroresEnvio.h"
#include "shipments/routines/ProcedimientosEnvio.h"
#include "shipments/routines/TextosErrorEnvio.h"
#include "shipments/windows/TfCambiaFechaRepEnv.h"

#include <QtGui/QAction>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace envios {

namespace {

const QString rsSinPermisoEstado = u"El usuario no tiene permisos para insertar un estado de forma manual a este envío"_s;
const QString rsResuelveIncidencias =
    u"Va a realizar un cambio de estado en el que se marcarán como resueltas las incidencias que no lo están.\n¿Desea continuar?"_s;

// The information code of a state that has an associated shipment already.
constexpr int InfoEnvioAsociado = 6;

QString nombreEstados(const char16_t* n)
{
    return QString::fromUtf16(n);
}

// False is treated as the historical case: the click handler then uses another service call, asks
// neither question nor date, and stops after reloading the states.
bool actual()
{
    return SesionActiva.BaseDatosActiva == u"ACTUAL";
}

bool administrador()
{
    return SesionActiva.TipoUsuario == u"3";
}

// The field of a lookup table's row by V_COD; false when the table is closed or lacks it.
bool marca(const MemTable& tabla, const QString& codigo, const QString& campo)
{
    // Both columns are tested before the lookup, so a table that lacks either one counts as an
    // unset flag.
    if (!tabla.isActive() || !tabla.hasField(campo) || !tabla.hasField(u"V_COD"_s))
        return false;
    return tabla.lookup(u"V_COD"_s, {core::Variant(codigo)}, campo).toBool();
}

} // namespace

PaginaEstados::PaginaEstados(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioEnvio(nombreEstados(Nombre), u"Est&ados"_s, contexto, padre),
      m_propio(std::move(propio)),
      m_estados(contexto.modelo.Mantenimientos().tbEnvEstados)
{
    // The bar has to exist before Crea, which looks its buttons up by these same names to attach
    // the commands.
    ConBarra(nombreEstados(Barra), {{nombreEstados(Nuevo), u"Nuevo"_s}, {nombreEstados(Refrescar), u"Refrescar"_s}});
}

void PaginaEstados::Crea(ComandosFormulario& comandos)
{
    layout()->addWidget(CajaTitulo(this, nombreEstados(Titulo), u"Estados"_s));
    // Each entry of the column text is a field name and its caption, parted by a colon, with
    // semicolons between entries.
    widgets::Grid* rejilla = NuevaRejilla(this, nombreEstados(Rejilla), m_estados,
                                          u"I_ID:Id;D_FEC_HORA_ALTA:Fecha y hora;V_COD_TIPO_EST:Estado;LV_DES_TIPO_EST:Descripción;"
                                          "CV_COD_ALTA:Cód. alta;V_NOM_ALTA:Nombre alta;V_DES_TIPO_INC:Incidencia"_s);
    m_rejilla = rejilla;
    static_cast<QBoxLayout*>(layout())->addWidget(rejilla, 1);
    // The id orders equal times (the grids' painters sort by it) and stays out of view.
    rejilla->findChild<widgets::GridTableView*>(nombreEstados(Vista))->columnByField(u"I_ID"_s)->setVisible(false);

    comandos.registra(Boton(nombreEstados(Nuevo)), [this] { tbtnNuevoEstadoClick(); });
    comandos.registra(Boton(nombreEstados(Refrescar)), [this] { CargaEstadosEnvio(); });

    // The page pointer is the key of this registration; Muestra and CargaEstadosEnvio pass the
    // same pointer to reach it. The table stands alone, without a master. The button is set before
    // the form is told, so the form's callback finds it already matching the loaded states.
    m_contexto.cargador->Registra(this, {[this] { return QList<TMaestroDetalle>{{&m_estados, nullptr, {}}}; },
                                        {},
                                        [this] {
                                            HabilitaNuevoEstado();
                                            if (m_propio.estadosCargados)
                                                m_propio.estadosCargados();
                                        },
                                        {}});
}

void PaginaEstados::Muestra()
{
    // Showing the tab again keeps rows that are already open; CargaEstadosEnvio is the way to
    // force a new fetch.
    m_contexto.cargador->CargaSiCerrada(this);
}

QStringList PaginaEstados::BotonesReglas() const
{
    return {nombreEstados(Nuevo), nombreEstados(Refrescar)};
}

void PaginaEstados::PasoMostrar(bool sesionConPerfil)
{
    // Without a profile the tab's visibility is left as it was, not turned off.
    if (sesionConPerfil)
        setVisibleEnPaginas(true);
}

void PaginaEstados::PasoPerfil(const OpcionPerfil& opcion)
{
    // A profile without this option hides the tab. The new-state button is hidden whatever the
    // option says, and no other method here shows it again, even when it gets enabled.
    setVisibleEnPaginas(opcion(u"PesEstados"_s).value_or(false));
    setVisibleBoton(nombreEstados(Nuevo), false);
}

void PaginaEstados::CompruebaPermisos(bool)
{
    // The follow-up right: the profile entry's "LE", or in a historical database its own row's.
    setHabilitado(nombreEstados(Nuevo), envio().PermisoSeguimiento() && !envio().Anulado());
}

// The refresh button follows the argument, but the new-state button asks the shipment itself, so
// the model must already hold the new cancelled mode when this is called.
void PaginaEstados::MarcaAnulado(bool anulado)
{
    setHabilitado(nombreEstados(Refrescar), !anulado);
    HabilitaNuevoEstado();
}

void PaginaEstados::CargaEstadosEnvio()
{
    m_contexto.cargador->Carga(this);
}

// Writes the same enabled flag as CompruebaPermisos but from other conditions, so whichever ran
// last decides. The result depends on the loaded rows, which is why it also runs after each load.
void PaginaEstados::HabilitaNuevoEstado()
{
    bool nuevo = envio().Cargado() && !envio().Anulado() && (administrador() || envio().DestinoPropio());
    // An administrator skips the final-state test. For example, the destination agency with a last
    // state marked final gets a disabled button, while an administrator on the same shipment keeps
    // it.
    if (nuevo && !administrador() && UltimoEstadoFinal())
        nuevo = false;
    setHabilitado(nombreEstados(Nuevo), nuevo);
}

bool PaginaEstados::UltimoEstadoFinal() const
{
    if (!m_estados.isActive() || m_estados.isEmpty() || !m_estados.hasField(u"B_ULT"_s))
        return false;
    // The last state is the row flagged B_ULT, not the one with the latest time as in
    // ultimoEstado. The search returns a position and leaves the table's current row alone.
    const std::optional<int> fila = m_estados.find(u"B_ULT"_s, {core::Variant(true)});
    if (!fila)
        return false;
    // The found position counts from 1 and valueAt counts from 0: a match in the first row gives 1
    // and is read at index 0.
    const core::Variant tipo = m_estados.valueAt(*fila - 1, m_estados.fieldIndex(u"V_COD_TIPO_EST"_s));
    const MemTable& tipos = consultas().tbConsTipoEstados;
    // Code and final flag are searched together, so a hit means that this very type is final. A
    // closed type table gives false, which does not block the button.
    return tipos.isActive() && tipos.find(u"V_COD;B_FINAL"_s, {tipo, core::Variant(true)}).has_value();
}

QString PaginaEstados::variable(const QString& nombre) const
{
    // A missing variable gives an empty text. Callers test for that before comparing, so an unset
    // variable cannot match an empty state code.
    const core::Variant v = datamodule::generalVariable(consultas().tbConsVarGen, nombre);
    return v.isEmpty() ? QString() : v.toString();
}

QString PaginaEstados::FiltroEstados(const QString& tipoUsuario, const QStringList& soloEstos)
{
    QString filtro = u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E') "_s;
    if (tipoUsuario != u"3")
        filtro += u" and B_AUTOMATICO = 0 "_s;
    // The codes are joined with "or" inside their own parentheses, so they narrow the earlier
    // conditions instead of widening them. Codes A and B add: and (V_COD = 'A' or V_COD = 'B').
    if (!soloEstos.isEmpty()) {
        QStringList codigos;
        for (const QString& c : soloEstos)
            codigos.append(u"V_COD = "_s + querytext::quoted(c));
        filtro += u" and ("_s + codigos.join(u" or "_s) + u")"_s;
    }
    return filtro;
}

QString PaginaEstados::ultimoEstado() const
{
    const MemTable& estados = m_estados;
    if (!estados.isActive() || estados.isEmpty())
        return {};
    const int columnaFecha = estados.fieldIndex(u"D_FEC_HORA_ALTA"_s);
    const int columnaTipo = estados.fieldIndex(u"V_COD_TIPO_EST"_s);
    QString tipo;
    core::DateTime ultima;
    bool hay = false;
    for (int i = 0; i < estados.recordCount(); ++i) {
        const core::Variant f = estados.valueAt(i, columnaFecha);
        const core::DateTime fecha = f.isEmpty() ? core::DateTime() : f.toDateTime();
        // The first row is taken whatever its date, so a table with rows yields that row's type at
        // least. The strict comparison keeps the earlier row on a tie: with X at 10:00, Y at 12:00
        // and Z at 12:00, the result is Y.
        if (!hay || ultima < fecha) {
            hay = true;
            ultima = fecha;
            tipo = estados.valueAt(i, columnaTipo).toString();
        }
    }
    return tipo;
}

QString PaginaEstados::FiltroEstadosEnvio() const
{
    const auto campo = [this](const QString& nombre) { return envio().Valor(nombre); };
    QStringList soloEstos;
    const QString penEmision = variable(u"EstPenEmision"_s);
    // The short list applies only to a user of type "1" whose agency is the destination but not
    // the charge agency, while the latest state equals the configured one. In every other case
    // soloEstos stays empty and FiltroEstados adds no restriction by code.
    if (SesionActiva.TipoUsuario == u"1" && campo(u"V_COD_AGE_DES"_s) == SesionActiva.CodAgencia
        && campo(u"V_COD_AGE_CARGO"_s) != SesionActiva.CodAgencia && !penEmision.isEmpty() && ultimoEstado() == penEmision) {
        MemTable& lista = consultas().tbConsVarGenEstAgeDesPenEmision;
        if (lista.isActive() && lista.hasField(u"V_COD_TIPO_EST"_s)) {
            const int columna = lista.fieldIndex(u"V_COD_TIPO_EST"_s);
            for (int i = 0; i < lista.recordCount(); ++i)
                soloEstos.append(lista.valueAt(i, columna).toString());
        }
    }
    return FiltroEstados(SesionActiva.TipoUsuario, soloEstos);
}

bool PaginaEstados::confirmaIncidencias(const QString& estado)
{
    // A state type that does not resolve incidents needs no question, so the incidents are not
    // even fetched.
    if (!marca(consultas().tbConsTipoEstados, estado, u"B_RES_INCI"_s))
        return true;
    MemTable& incidencias = mantenimientos().tbEnvIncidencias;
    // The incidents may not have been opened yet. If they are still closed after this attempt, the
    // loop is skipped and no question is asked.
    if (!incidencias.isActive() && m_propio.cargaIncidencias)
        m_propio.cargaIncidencias();
    bool pregunta = false;
    if (incidencias.isActive()) {
        const int resuelta = incidencias.fieldIndex(u"B_RESUELTA"_s);
        const int tipo = incidencias.fieldIndex(u"V_COD_TIPO_INC"_s);
        // One incident that is unresolved and of an automatically resolved type is enough, so the
        // loop stops at the first. With a resolved one, then an open one of such a type, it ends
        // after the second row.
        for (int i = 0; i < incidencias.recordCount() && !pregunta; ++i)
            pregunta = !incidencias.valueAt(i, resuelta).toBool()
                       && marca(consultas().tbConsTipoInc, incidencias.valueAt(i, tipo).toString(), u"B_RES_AUTO"_s);
    }
    if (!pregunta)
        return true;
    if (MuestraMensaje(rsgConfirmacion, rsResuelveIncidencias, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return false;
    // The rows held here would still show the incidents as open, so both tables are closed and
    // must be fetched again. This happens before the server call, so they stay closed even if that
    // call reports an error.
    incidencias.close();
    mantenimientos().tbEnvIncActuaciones.close();
    return true;
}

bool PaginaEstados::pideFecha(const QString& estado, core::Variant& fecha)
{
    const auto campo = [this](const QString& nombre) { return envio().Valor(nombre); };
    const QString penNuevoRep = variable(u"EstPenNuevoRep"_s);
    // Returning true here leaves fecha empty, and the caller sends it on as it is. The date is
    // asked for only when the chosen state is the configured one and the service type allows the
    // change.
    if (penNuevoRep.isEmpty() || penNuevoRep != estado
        || !marca(consultas().tbConsTipoServ, campo(u"V_COD_TIPO_SERV"_s), u"B_CAMBIO_FEC_ENTR_ENV"_s))
        return true;
    const std::unique_ptr<TfCambiaFechaRepEnv> dialogo(TfFormBase::Nuevo<TfCambiaFechaRepEnv>());
    dialogo->setNomMenu(m_contexto.ventana.NomMenu());
    dialogo->setCaptionMenu(m_contexto.ventana.CaptionMenu());
    dialogo->setModoAsignacion(TModoAsignacion::moaSimple);
    dialogo->setEsModal(true);
    dialogo->setBorraRep(false);
    dialogo->setGrabaDatosServidor(true);
    dialogo->setCodAgeCargoSimple(campo(u"V_COD_AGE_CARGO"_s));
    dialogo->setCodAgeOriSimple(campo(u"V_COD_AGE_ORI"_s));
    dialogo->setAlbaranSimple(campo(u"V_ALBARAN"_s));
    dialogo->setCodAgeDesSimple(campo(u"V_COD_AGE_DES"_s));
    dialogo->setDiaHoy(false);
    if (dialogo->exec() == QDialog::Accepted) {
        // The shipment is refreshed as soon as the dialog is accepted, before the state itself is
        // recorded.
        if (m_propio.refrescaEnvio)
            m_propio.refrescaEnvio();
        fecha = dialogo->NuevaFecEntr();
    }
    // A cancelled dialog leaves fecha empty, so the result is false and the caller gives up the
    // new state. Text made only of blanks counts as no date too.
    return !fecha.isEmpty() && !fecha.toString().trimmed().isEmpty();
}

void PaginaEstados::tbtnNuevoEstadoClick()
{
    MemTable& envios = mantenimientos().tbEnvios;
    if (!preparaComando())
        return;
    if (!PuedeInsertarEstado(envios)) {
        MuestraMensaje(rsgInformacion, rsSinPermisoEstado, MB_ICONINFORMATION, MB_OK);
        return;
    }
    const auto campo = [this](const QString& nombre) { return envio().Valor(nombre); };
    QLineEdit elegido;
    if (!SeleccionaRegistroEdits(FabricaFormularioLista(nombreEstados(Lista)), {u"V_COD"_s}, {&elegido}, m_contexto.ventana.NomMenu(),
                                 m_contexto.ventana.CaptionMenu(), u"V_DES"_s, FiltroEstadosEnvio(), true))
        return;
    const QString estado = elegido.text();
    // The key is taken before pideFecha, which may refresh the shown shipment, so the state goes
    // to the shipment the user picked it for.
    const QString cargo = campo(u"V_COD_AGE_CARGO"_s);
    const QString ori = campo(u"V_COD_AGE_ORI"_s);
    const QString albaran = campo(u"V_ALBARAN"_s);
    int errorEstado = 0;
    int info = 0;
    if (!actual()) {
        fClientDataModule->ServicioMantenimientos()->AddEstadoEnvBDHist(cargo, ori, albaran, estado, errorEstado);
        if (errorEstado != 0)
            MuestraErrorEstado(QString::number(errorEstado));
    } else {
        if (!confirmaIncidencias(estado))
            return;
        core::Variant fecha;
        if (!pideFecha(estado, fecha))
            return;
        int errorFecha = 0;
        fClientDataModule->ServicioMantenimientos()->GrabaEnvEstados(cargo, ori, albaran, estado, false, true, campo(u"V_COD_AGE_DES"_s),
                                                                     fecha, errorEstado, info, errorFecha);
        if (errorEstado != 0)
            MuestraErrorEstado(QString::number(errorEstado));
        if (errorFecha != 0)
            MuestraMensaje(rsgInformacion, TextoErrorEdicionEnvio(errorFecha), MB_ICONINFORMATION, MB_OK);
    }
    // Only a state error stops here. After a date error alone the message has been shown, and the
    // states are still loaded again.
    if (errorEstado != 0)
        return;
    const QString anulado = variable(u"EstAnulado"_s);
    // A cancelling state changes more than the list of states, so the whole shipment is shown
    // again and the associated service is not offered.
    if (!anulado.isEmpty() && anulado == estado) {
        if (m_propio.muestraEnvioTecleado)
            m_propio.muestraEnvioTecleado();
        return;
    }
    CargaEstadosEnvio();
    if (!actual())
        return;
    // A value of 6 shows the associated shipment; any other, 0 included, is passed on to the
    // offer, which has to deal with it.
    if (info == InfoEnvioAsociado) {
        if (m_propio.muestraEnvioAsociado)
            m_propio.muestraEnvioAsociado();
    } else if (m_propio.ofreceServicioAsociado) {
        m_propio.ofreceServicioAsociado(info);
    }
}

} // namespace envios
