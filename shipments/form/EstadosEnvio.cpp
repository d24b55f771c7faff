/*
 * Adds a state by hand to the shown shipment, from the permission check to the redisplay.
 * tbtnNuevoEstadoClick drives the sequence: it builds the filter for the pick list, then, when the
 * active database is "ACTUAL", lets two questions stop the operation before the server is called,
 * and last reloads the states or the shipment. The helpers read the tables shared through
 * fcdmMantenimientos and fcdmConsultas, so they work on whatever shipment is current there at the
 * moment of the call. The server answers through output codes, where zero stands for no error.
 */
#include "shipments/form/EstadosEnvio.h"

#include "data/DataModuleHandlers.h"
#include "data/LookupOperations.h"
#include "data/QueryFragment.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/appStrs.h"
#include "framework/base/gorbStrs.h"
#include "framework/base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/FormulariosLista.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/TextEdit.h"
#include "service/IMantenimientosService.h"
#include "shipments/form/AccionesEnvio.h"
#include "shipments/form/CargasPestanasEnvio.h"
#include "shipments/routines/ErroresEnvio.h"
#include "shipments/routines/ProcedimientosEnvio.h"
#include "shipments/routines/TextosErrorEnvio.h"
#include "shipments/windows/TfCambiaFechaRepEnv.h"
#include "shipments/form/TfEnvios.h"

#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

const QString rsSinPermisoEstado = u"El usuario no tiene permisos para insertar un estado de forma manual a este envío"_s;
const QString rsResuelveIncidencias =
    u"Va a realizar un cambio de estado en el que se marcarán como resueltas las incidencias que no lo están.\n¿Desea continuar?"_s;

// The information code of a state that has an associated shipment already.
constexpr int InfoEnvioAsociado = 6;

// An unset variable gives an empty string. Callers test for that before comparing, so that no
// state code can match a variable nobody has configured.
QString variable(const QString& nombre)
{
    const core::Variant v = datamodule::generalVariable(fcdmConsultas->tbConsVarGen, nombre);
    return v.isEmpty() ? QString() : v.toString();
}

// Any database name other than "ACTUAL" is treated as historical, which changes both the server
// call and the steps around it.
bool actual()
{
    return SesionActiva.BaseDatosActiva == u"ACTUAL";
}

// The field of a lookup table's row by V_COD; false when the table is closed or lacks it.
bool marca(const MemTable& tabla, const QString& codigo, const QString& campo)
{
    if (!tabla.isActive() || !tabla.hasField(campo) || !tabla.hasField(u"V_COD"_s))
        return false;
    return tabla.lookup(u"V_COD"_s, {core::Variant(codigo)}, campo).toBool();
}

QString campo(const QString& nombre)
{
    return fcdmMantenimientos->tbEnvios.value(nombre).toString();
}

} // namespace

// The form is kept by reference, so it has to outlive this object.
EstadosEnvio::EstadosEnvio(TfEnvios& form) : m_form(form) {}

void EstadosEnvio::RegistraComandos()
{
    // The lambda captures this, so the object must stay alive for as long as the form can run the
    // command.
    m_form.Comandos().registra(m_form.Boton(u"tbtnNuevoEstado"_s), [this] { tbtnNuevoEstadoClick(); });
}

QString EstadosEnvio::FiltroEstados(const QString& tipoUsuario, const QStringList& soloEstos)
{
    // The parentheses keep the or between the two V_APLICABLE values from weakening the B_ACTIVO
    // condition and whatever is appended afterwards.
    QString filtro = u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E') "_s;
    if (tipoUsuario != u"3")
        filtro += u" and B_AUTOMATICO = 0 "_s;
    // The codes are joined with or inside one pair of parentheses, for the same reason as above.
    // With codes 01 and 02 the added text is: and (V_COD = 01 or V_COD = 02), with each code
    // quoted. An empty list adds nothing, because empty parentheses would not be a valid
    // condition.
    if (!soloEstos.isEmpty()) {
        QStringList codigos;
        for (const QString& c : soloEstos)
            codigos.append(u"V_COD = "_s + querytext::quoted(c));
        filtro += u" and ("_s + codigos.join(u" or "_s) + u")"_s;
    }
    return filtro;
}

// Looks at every row by index, so the result does not depend on how the table happens to be
// sorted.
QString EstadosEnvio::ultimoEstado() const
{
    MemTable& estados = fcdmMantenimientos->tbEnvEstados;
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
        // The flag hay makes the first row count even when its date is empty. The strict
        // comparison then replaces it only by a later one: with 10:00, 12:00 and 12:00, the second
        // row gives the type.
        if (!hay || ultima < fecha) {
            hay = true;
            ultima = fecha;
            tipo = estados.valueAt(i, columnaTipo).toString();
        }
    }
    return tipo;
}

QString EstadosEnvio::FiltroEstadosEnvio() const
{
    QStringList soloEstos;
    const QString penEmision = variable(u"EstPenEmision"_s);
    if (SesionActiva.TipoUsuario == u"1" && campo(u"V_COD_AGE_DES"_s) == SesionActiva.CodAgencia
        && campo(u"V_COD_AGE_CARGO"_s) != SesionActiva.CodAgencia && !penEmision.isEmpty() && ultimoEstado() == penEmision) {
        MemTable& lista = fcdmConsultas->tbConsVarGenEstAgeDesPenEmision;
        // With this table closed or without rows soloEstos stays empty, and FiltroEstados then
        // applies only its general conditions.
        if (lista.isActive() && lista.hasField(u"V_COD_TIPO_EST"_s)) {
            const int columna = lista.fieldIndex(u"V_COD_TIPO_EST"_s);
            for (int i = 0; i < lista.recordCount(); ++i)
                soloEstos.append(lista.valueAt(i, columna).toString());
        }
    }
    return FiltroEstados(SesionActiva.TipoUsuario, soloEstos);
}

bool EstadosEnvio::confirmaIncidencias(const QString& estado)
{
    // A state type without B_RES_INCI resolves nothing, so the incidents are not even loaded for
    // it.
    if (!marca(fcdmConsultas->tbConsTipoEstados, estado, u"B_RES_INCI"_s))
        return true;
    MemTable& incidencias = fcdmMantenimientos->tbEnvIncidencias;
    // The question depends on the incident rows, so a closed table is loaded first. If it is still
    // closed afterwards, nothing is asked and the operation goes on.
    if (!incidencias.isActive())
        m_form.CargasPestanas().CargaIncidenciasEnvio();
    bool pregunta = false;
    if (incidencias.isActive()) {
        const int resuelta = incidencias.fieldIndex(u"B_RESUELTA"_s);
        const int tipo = incidencias.fieldIndex(u"V_COD_TIPO_INC"_s);
        // One unresolved incident whose type carries B_RES_AUTO is enough for the question, so the
        // scan stops at the first.
        for (int i = 0; i < incidencias.recordCount() && !pregunta; ++i)
            pregunta = !incidencias.valueAt(i, resuelta).toBool()
                       && marca(fcdmConsultas->tbConsTipoInc, incidencias.valueAt(i, tipo).toString(), u"B_RES_AUTO"_s);
    }
    if (!pregunta)
        return true;
    if (MuestraMensaje(rsgConfirmacion, rsResuelveIncidencias, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return false;
    // Going on changes the incidents on the server, which would leave the rows held here out of
    // date. A closed table is loaded again by the check above the next time.
    incidencias.close();
    fcdmMantenimientos->tbEnvIncActuaciones.close();
    return true;
}

bool EstadosEnvio::pideFecha(const QString& estado, core::Variant& fecha)
{
    // Both conditions are needed for the dialog: the chosen state is the one EstPenNuevoRep names,
    // and the shipment's service type has B_CAMBIO_FEC_ENTR_ENV. Otherwise fecha stays empty and
    // the save goes on without it.
    const QString penNuevoRep = variable(u"EstPenNuevoRep"_s);
    if (penNuevoRep.isEmpty() || penNuevoRep != estado
        || !marca(fcdmConsultas->tbConsTipoServ, campo(u"V_COD_TIPO_SERV"_s), u"B_CAMBIO_FEC_ENTR_ENV"_s))
        return true;
    const std::unique_ptr<TfCambiaFechaRepEnv> dialogo(TfFormBase::Nuevo<TfCambiaFechaRepEnv>());
    dialogo->setNomMenu(m_form.NomMenu());
    dialogo->setCaptionMenu(m_form.CaptionMenu());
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
        // The refresh is pressed before control returns, so code that reads the shipment's row
        // later does so after it.
        m_form.Comandos().pulsa(u"tbtnRefrescarEnvio"_s);
        fecha = dialogo->NuevaFecEntr();
    }
    // A cancelled dialog leaves fecha empty, and an accepted one may bring a blank date. Both give
    // false, and the caller then records no state.
    return !fecha.isEmpty() && !fecha.toString().trimmed().isEmpty();
}

void EstadosEnvio::tbtnNuevoEstadoClick()
{
    MemTable& envios = fcdmMantenimientos->tbEnvios;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, envios))
        return;
    // Checked before the list opens, so that nobody picks a state only to be refused.
    if (!PuedeInsertarEstado(envios)) {
        MuestraMensaje(rsgInformacion, rsSinPermisoEstado, MB_ICONINFORMATION, MB_OK);
        return;
    }
    // This line edit is never shown. It only receives the V_COD of the picked row.
    QLineEdit elegido;
    if (!SeleccionaRegistroEdits(FabricaFormularioLista(u"TfManConsTipoEstados"_s), {u"V_COD"_s}, {&elegido}, m_form.NomMenu(),
                                 m_form.CaptionMenu(), u"V_DES"_s, FiltroEstadosEnvio(), true))
        return;
    const QString estado = elegido.text();
    const QString cargo = campo(u"V_COD_AGE_CARGO"_s);
    const QString ori = campo(u"V_COD_AGE_ORI"_s);
    const QString albaran = campo(u"V_ALBARAN"_s);
    int errorEstado = 0;
    int info = 0;
    // Both branches report through errorEstado, so the test after them serves the two. In the
    // historical branch info keeps its 0.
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
        // The three key values were read before the questions, while V_COD_AGE_DES is read only
        // now, after the refresh that pideFecha may have pressed.
        fClientDataModule->ServicioMantenimientos()->GrabaEnvEstados(cargo, ori, albaran, estado, false, true, campo(u"V_COD_AGE_DES"_s),
                                                                     fecha, errorEstado, info, errorFecha);
        // The two codes are independent. A date error is only shown, whereas a state error also
        // ends the method below, before anything is reloaded.
        if (errorEstado != 0)
            MuestraErrorEstado(QString::number(errorEstado));
        if (errorFecha != 0)
            MuestraMensaje(rsgInformacion, TextoErrorEdicionEnvio(errorFecha), MB_ICONINFORMATION, MB_OK);
    }
    if (errorEstado != 0)
        return;
    const QString anulado = variable(u"EstAnulado"_s);
    // For the state that EstAnulado names, the whole shipment is shown again from the key in the
    // form's edits, not just its states, and the offers of an associated shipment or service are
    // skipped.
    if (!anulado.isEmpty() && anulado == estado) {
        m_form.MuestraEnvio({m_form.meCodAgeCargo->text().trimmed(), m_form.meCodAgeOri->text().trimmed(), m_form.meAlbaran->text().trimmed()},
                            false);
        if (m_form.meCodAgeCargo->isEnabled())
            m_form.meCodAgeCargo->setFocus();
        return;
    }
    m_form.CargasPestanas().CargaEstadosEnvio();
    if (!actual())
        return;
    // Code 6 leads to the shipment that already exists. Any other value, 0 included, is handed on
    // unchanged to OfreceServicioAsociado.
    if (info == InfoEnvioAsociado)
        m_form.Acciones().MuestraEnvioAsociado();
    else
        m_form.Acciones().OfreceServicioAsociado(info);
}
