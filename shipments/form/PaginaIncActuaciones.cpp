/*
 * Lists the actions of an incident and lets the user add one, open one or mark one as read. Adding
 * and opening put m_actuaciones into insert or edit and then show a modal dialog on that same
 * table, while the read mark goes straight to the server and is copied into the row afterwards.
 * ReglaActuaciones sets the buttons from the shipment, the session, the incidents table and the
 * current action. PasoPerfil works apart from it, on visibility rather than on the enabled state.
 */
#include "shipments/form/PaginaIncActuaciones.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/VentanaAbierta.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/PaintBox.h"
#include "service/IMantenimientosService.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/routines/TextosErrorEnvio.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace envios {

namespace {

// Every read of a current row in the button rules goes through this test first, because a closed
// or empty table has no row to read.
bool actuacionesConFilas(const MemTable& t)
{
    return t.isActive() && !t.isEmpty();
}

// A field of the current row as text; empty for an empty or closed table or a missing field.
QString actuacionesValor(const MemTable& t, const QString& campo)
{
    return actuacionesConFilas(t) && t.hasField(campo) ? t.value(campo).toString() : QString();
}

} // namespace

PaginaIncActuaciones::PaginaIncActuaciones(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre)
    : PaginaFormularioEnvio(nombreSistema(Nombre), u"Actuaciones"_s, contexto, padre),
      m_actuaciones(contexto.modelo.Mantenimientos().tbEnvIncActuaciones)
{
    m_barra = ConBarra(nombreSistema(Barra), {{nombreSistema(Nueva), u"Nuevo"_s},
                                              {nombreSistema(Editar), u"Ver detalle"_s},
                                              {nombreSistema(Leida), u"Marcar como leída"_s}});
}

void PaginaIncActuaciones::Crea(ComandosFormulario& comandos)
{
    layout()->addWidget(CajaTitulo(this, nombreSistema(Titulo), u"Actuaciones"_s));
    layout()->addWidget(NuevaRejilla(this, nombreSistema(Rejilla), m_actuaciones,
                                     u"D_FEC_HORA_ALTA:Fecha;V_COD_TIPO_ACTU:Actuación;V_DES_TIPO_ACTU:Descripción;B_LEIDA:Leída;"
                                     "T_OBS:Observaciones;CV_COD_ALTA:Cód. alta"_s));
    static_cast<QBoxLayout*>(layout())->setStretch(layout()->count() - 1, 1);

    comandos.registra(Boton(nombreSistema(Nueva)), [this] { NuevaActuacion(); });
    comandos.registra(Boton(nombreSistema(Editar)), [this] { EditaActuacion(); });
    comandos.registra(Boton(nombreSistema(Leida)), [this] { MarcaLeida(); });
    // Leida is not in this list because it opens no dialog.
    for (const char16_t* b : {Nueva, Editar})
        comandos.abreVentana(nombreSistema(b), nombreSistema(Dialogo));
}

QStringList PaginaIncActuaciones::BotonesReglas() const
{
    return {nombreSistema(Nueva), nombreSistema(Editar), nombreSistema(Leida)};
}

void PaginaIncActuaciones::HabilitaBotones()
{
    ReglaActuaciones(true);
}

void PaginaIncActuaciones::PasoPerfil(const OpcionPerfil& opcion)
{
    // All is hidden first, so a profile without the option ends with nothing visible. With
    // MeterActu true, Nueva, Editar and the toolbar come back and Leida stays hidden; with false,
    // all remain hidden.
    for (const QString& b : BotonesReglas())
        setVisibleBoton(b, false);
    m_barra->setVisible(false);
    if (const std::optional<bool> meter = opcion(u"MeterActu"_s)) {
        setVisibleBoton(nombreSistema(Nueva), *meter);
        setVisibleBoton(nombreSistema(Editar), *meter);
        m_barra->setVisible(*meter);
    }
}

bool PaginaIncActuaciones::leible() const
{
    const QString& agencia = SesionActiva.CodAgencia;
    // With no current action both texts come back empty, and so match no branch code that has any
    // text.
    return envio().Editable()
           && (actuacionesValor(m_actuaciones, u"V_COD_AGE"_s) == agencia || actuacionesValor(m_actuaciones, u"V_COD_AGE_CARGO"_s) == agencia);
}

void PaginaIncActuaciones::ReglaActuaciones(bool leida)
{
    setHabilitado(nombreSistema(Nueva), false);
    setHabilitado(nombreSistema(Editar), false);
    // With leida false the read button keeps whatever state it had, both here and at the end.
    if (leida)
        setHabilitado(nombreSistema(Leida), false);
    if (!envio().Cargado())
        return;
    setHabilitado(nombreSistema(Editar), actuacionesConFilas(m_actuaciones));
    HabilitaNuevaActuacion();
    if (leida)
        setHabilitado(nombreSistema(Leida), leible());
}

void PaginaIncActuaciones::HabilitaNuevaActuacion()
{
    // The permission is asked again on each run and stored before it is used, so PermiteActuacion
    // returns the answer of the latest run.
    m_permiteActuacion = PuedeMeterActuacion();
    const MemTable& inc = mantenimientos().tbEnvIncidencias;
    // The row test must stay ahead of the B_RESUELTA read, which needs a current incident.
    setHabilitado(nombreSistema(Nueva),
                  envio().Editable() && actuacionesConFilas(inc) && m_permiteActuacion && !inc.value(u"B_RESUELTA"_s).toBool());
}

bool PaginaIncActuaciones::PuedeMeterActuacion() const
{
    if (SesionActiva.TipoUsuario == u"3" || envio().CargoPropio())
        return true;
    // Destination wins when the login is both origin and destination: if the action types hold
    // only "O", the last line looks for "D" and the answer is false.
    const bool destino = envio().DestinoPropio();
    if (!destino && !envio().OrigenPropio())
        return false;
    const MemTable& tipos = consultas().tbConsTipoActu;
    // A closed table or a missing column counts as no permission, so origin and destination
    // branches are refused until the action types are loaded.
    const auto hay = [&tipos](const QString& permiso) {
        return tipos.isActive() && tipos.hasField(u"V_PERM_MET_ACTU"_s)
               && tipos.find(u"V_PERM_MET_ACTU"_s, {core::Variant(permiso)}).has_value();
    };
    if (hay(u"A"_s))
        return true;
    return hay(destino ? u"D"_s : u"O"_s);
}

void PaginaIncActuaciones::ActuacionesAfterScroll()
{
    // Only the read button is set here, because it depends on the branch fields of the current
    // action; the others keep their state as the user scrolls between rows.
    setHabilitado(nombreSistema(Leida), actuacionesConFilas(m_actuaciones) && leible());
}

void PaginaIncActuaciones::abreActuacion(bool insercion, bool sinIncidencia)
{
    AbreModalRegistrada(nombreSistema(Dialogo), m_contexto.ventana, [&](const VentanaAbierta& v) {
        if (!insercion) {
            v.form().setNomMenu(QString());
            v.form().setCaptionMenu(QString());
        }
        v.asigna(props::DataSource, &m_actuaciones);
        v.asigna(props::Modo, insercion ? TModoDatos::moInsercion : TModoDatos::moEdicion);
        v.asigna(props::CambioRegistroVisible, !insercion);
        // The property is assigned only when true; in the ordinary cases the dialog keeps its own
        // value.
        if (sinIncidencia)
            v.asigna(props::GenerarActuacionSinIncidencia, true);
    });
    // The dialog's result is not looked at: a row still in insert or edit on return is taken as
    // not saved and dropped.
    if (m_actuaciones.state() == MemTable::State::Insert || m_actuaciones.state() == MemTable::State::Edit)
        m_actuaciones.cancel();
}

void PaginaIncActuaciones::NuevaActuacion()
{
    // A new action needs a current incident; NuevaActuacionSinIncidencia is the way in without
    // one.
    if (!preparaComando() || !TablaConFila(mantenimientos().tbEnvIncidencias))
        return;
    m_actuaciones.append();
    abreActuacion(true, false);
}

void PaginaIncActuaciones::EditaActuacion()
{
    if (!preparaComando() || !TablaConFila(m_actuaciones))
        return;
    m_actuaciones.edit();
    abreActuacion(false, false);
}

void PaginaIncActuaciones::MarcaLeida()
{
    MemTable& act = m_actuaciones;
    // An action already marked returns here, so its reader and time are not overwritten by a
    // second call.
    if (!preparaComando() || !TablaConFila(act) || act.value(u"B_LEIDA"_s).toBool())
        return;
    // Both are filled in by the service call: codError is 0 on success, and leida is then stored
    // as the reading time.
    int codError = 0;
    core::Variant leida;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->LeeActuacionEnvio(
        act.value(u"V_COD_AGE_CARGO"_s).toString(), act.value(u"V_COD_AGE_ORI"_s).toString(), act.value(u"V_ALBARAN"_s).toString(),
        act.value(u"I_ID_ENV_INC"_s).toInt(), act.value(u"I_ID"_s).toInt(), codError, leida);
    if (codError != 0) {
        MuestraMensaje(u"Información"_s, TextoErrorLecturaActuacion(codError), MB_ICONINFORMATION, MB_OK);
        return;
    }
    // Reached only once the server has accepted the mark. The write is not logged as a change, so
    // a later save of the table does not send it again. Fields and values pair up by position.
    EscribeSinRegistrar(act, {u"B_LEIDA"_s, u"V_COD_USU_LEIDA"_s, u"D_FEC_HORA_LEIDA"_s},
                        {core::Variant(true), core::Variant(SesionActiva.CodUsuario), leida});
}

bool PaginaIncActuaciones::NuevaActuacionSinIncidencia()
{
    const MemTable& envios = mantenimientos().tbEnvios;
    if (!preparaComando() || !mantenimientos().tbEnvIncidencias.isActive())
        return false;
    MemTable& act = m_actuaciones;
    // A filter left from a focused incident would leave out the row added below, whose incident
    // number is -1.
    act.setFiltered(false);
    act.setFilter(QString());
    act.append();
    // The shipment key is copied by hand from tbEnvios, as there is no incident row to take it
    // from.
    act.setValue(u"V_COD_AGE_CARGO"_s, envios.value(u"V_COD_AGE_CARGO"_s));
    act.setValue(u"V_COD_AGE_ORI"_s, envios.value(u"V_COD_AGE_ORI"_s));
    act.setValue(u"V_ALBARAN"_s, envios.value(u"V_ALBARAN"_s));
    act.setValue(u"I_ID_ENV_INC"_s, -1);
    act.setValue(u"I_ID"_s, -1);
    abreActuacion(true, true);
    // True says that the command went ahead, not that the action was saved: abreActuacion returns
    // nothing and may have cancelled the row.
    return true;
}

} // namespace envios
