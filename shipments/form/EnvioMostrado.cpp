/*
 * Answers what the form asks about its shown shipment: key, own branches, last state and right to
 * modify. The answers are worked out at each call from the current rows of the data modules and
 * from SesionActiva, so they follow the tables without being refreshed. What the object does store
 * are the modes, the rights, the delivered states and a copy of the shipment saved last. Changes
 * of mode, editing or cancellation are announced with modoCambiado.
 */
#include "shipments/form/EnvioMostrado.h"

#include "data/FiltrosVisibilidad.h"

#include "data/BranchLookups.h"
#include "data/DataModuleHandlers.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "shipments/routines/CargasEnvio.h"

using namespace Qt::StringLiterals;

EnvioMostrado::EnvioMostrado(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, QObject* padre)
    : RegistroMostrado(mantenimientos, consultas, padre)
{
}

dataset::MemTable& EnvioMostrado::TablaRegistro() const
{
    return m_mantenimientos.tbEnvios;
}

bool EnvioMostrado::Cargado() const
{
    const dataset::MemTable& envios = m_mantenimientos.tbEnvios;
    return envios.isActive() && !envios.isEmpty();
}

TClaveEnvio EnvioMostrado::Clave() const
{
    // Checked first so that a closed or empty table gives an empty key without its fields being
    // read.
    if (!Cargado())
        return {};
    const dataset::MemTable& envios = m_mantenimientos.tbEnvios;
    return {envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_COD_AGE_ORI"_s).toString(),
            envios.value(u"V_ALBARAN"_s).toString()};
}

QString EnvioMostrado::UltimoEstado() const
{
    dataset::MemTable& estados = m_mantenimientos.tbEnvEstados;
    // The field is checked before the search because B_ULT is what locate looks for; without it
    // the result is the same as having no last state.
    if (!estados.isActive() || estados.isEmpty() || !estados.hasField(u"B_ULT"_s) || !estados.locate(u"B_ULT"_s, core::Variant(true)))
        return {};
    return estados.value(u"V_COD_TIPO_EST"_s).toString();
}

bool EnvioMostrado::CargoPropio() const
{
    // Cargado() comes first, so that without a shipment an empty code cannot match an empty
    // session branch.
    return Cargado() && Valor(u"V_COD_AGE_CARGO"_s) == SesionActiva.CodAgencia;
}

bool EnvioMostrado::OrigenPropio() const
{
    return Cargado() && Valor(u"V_COD_AGE_ORI"_s) == SesionActiva.CodAgencia;
}

bool EnvioMostrado::DestinoPropio() const
{
    return Cargado() && Valor(u"V_COD_AGE_DES"_s) == SesionActiva.CodAgencia;
}

bool EnvioMostrado::EstadoFinalBloqueante() const
{
    dataset::MemTable& estados = m_mantenimientos.tbEnvEstados;
    if (!estados.isActive() || estados.isEmpty() || !estados.hasField(u"B_ULT"_s) || !estados.locate(u"B_ULT"_s, core::Variant(true)))
        return false;
    const QString tipo = estados.value(u"V_COD_TIPO_EST"_s).toString();
    // A delivered state does not block even if its type is marked final. The list must have been
    // filled beforehand, by LeeEstadosEntregado or its setter; while it is empty, a final
    // delivered state would count as blocking.
    if (m_estadosEntregado.contains(tipo))
        return false;
    const dataset::MemTable& tipos = m_consultas.tbConsTipoEstados;
    // Needs a single row with both this code and B_FINAL true. With the types table closed the
    // answer is false, so nothing is blocked.
    return tipos.isActive() && tipos.find(u"V_COD;B_FINAL"_s, {core::Variant(tipo), core::Variant(true)}).has_value();
}

void EnvioMostrado::setModoApertura(TModoApertura modo)
{
    // Setting the same mode again sends no signal, so listeners run once per real change and a
    // listener that sets the mode back to its current value cannot loop.
    if (m_modoApertura == modo)
        return;
    m_modoApertura = modo;
    Q_EMIT modoCambiado();
}

void EnvioMostrado::setModoDatos(TModoDatos modo)
{
    if (m_modoDatos == modo)
        return;
    m_modoDatos = modo;
    Q_EMIT modoCambiado();
}

void EnvioMostrado::setEditando(bool editando)
{
    if (m_editando == editando)
        return;
    m_editando = editando;
    Q_EMIT modoCambiado();
}

void EnvioMostrado::setPermisos(bool edicion, bool seguimiento, bool mantAux)
{
    // No modoCambiado is sent here, unlike in the mode setters, so a caller that changes rights on
    // a visible form has to bring the controls up to date itself.
    m_permisoEdicion = edicion;
    m_permisoSeguimiento = seguimiento;
    m_permisoMantAux = mantAux;
}

void EnvioMostrado::setAnulado(bool anulado)
{
    if (m_anulado == anulado)
        return;
    m_anulado = anulado;
    Q_EMIT modoCambiado();
}

void EnvioMostrado::setDestinosMultiples(bool multiples)
{
    // Changes silently as well. RecuerdaGuardado uses this flag to choose where the destination
    // branch is read from.
    m_destinosMultiples = multiples;
}

void EnvioMostrado::LeeEstadosEntregado()
{
    m_estadosEntregado = {VariableGeneral(u"EstEntregado"_s), VariableGeneral(u"EstEntrRep"_s), VariableGeneral(u"EstEntrRepPar"_s)};
}

void EnvioMostrado::AsignaParametros(dataset::MemTable& tabla) const
{
    const dataset::MemTable& envios = m_mantenimientos.tbEnvios;
    const TClaveEnvio clave{envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_COD_AGE_ORI"_s).toString(),
                            envios.value(u"V_ALBARAN"_s).toString()};
    TfcdmMantenimientos& m = m_mantenimientos;
    // Tables are recognised by address, so the argument must be the data module's own object. A
    // table not named here gets the plain shipment key, which is enough for a new tab unless its
    // parameters differ. The key is read from the current row, so a shipment should be loaded.
    if (&tabla == &m.tbCargosEnvio)
        CargasEnvio::AsignaParamCargosEnvio(clave, tabla);
    else if (&tabla == &m.tbMensajesEnvio)
        CargasEnvio::AsignaParamMensajesEnvio(clave, tabla);
    else if (&tabla == &m.tbEnvGarantias || &tabla == &m.tbEnvGarantiasDoc)
        CargasEnvio::AsignaParamGarantias(clave, tabla);
    else
        CargasEnvio::AsignaParamClaveEnvio(clave, tabla);
}

QString EnvioMostrado::AgenciaUsuarioAlta() const
{
    if (!Cargado())
        return {};
    const dataset::MemTable& envios = m_mantenimientos.tbEnvios;
    const QString usuario = envios.value(u"V_COD_USU_ALTA"_s).toString();
    // Without a creating user the branch stored in the shipment is used. With one, that user's
    // branch is looked up, and the result is empty if the users table is closed or lacks the
    // fields; the stored branch is not tried then.
    if (usuario.isEmpty())
        return envios.value(u"V_COD_AGE_ALTA"_s).toString();
    const dataset::MemTable& usuarios = m_consultas.tbConsUsuarios;
    if (!usuarios.isActive() || !usuarios.hasField(u"V_COD_AGE"_s) || !usuarios.hasField(u"V_COD"_s))
        return {};
    return usuarios.lookup(u"V_COD"_s, {core::Variant(usuario)}, u"V_COD_AGE"_s).toString();
}

bool EnvioMostrado::CentroRegionalPropio() const
{
    const dataset::MemTable& envios = m_mantenimientos.tbEnvios;
    for (const QString& campo : {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_COD_AGE_DES"_s}) {
        const QString centro = CodigoCentroRegional(m_consultas.tbConsAgencias, envios.value(campo).toString());
        // An empty centre is skipped, since otherwise a branch without a centre would match a
        // session that has none either.
        if (!centro.isEmpty() && centro == SesionActiva.CodCentroRegional)
            return true;
    }
    return false;
}

bool EnvioMostrado::PuedeModificar(const QString& mensaje, bool muestra) const
{
    // Starts from refusal: without a shipment, or with a login that is not customer, department or
    // branch, it stays false.
    bool puede = false;
    if (Cargado()) {
        const bool propio = AgenciaUsuarioAlta() == SesionActiva.CodAgencia || Valor(u"V_COD_AGE_ORI"_s) == SesionActiva.CodAgencia;
        if (SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department)
            puede = propio;
        else if (SesionActiva.TipoLogin == LoginKind::Branch) {
            const QString& tipo = SesionActiva.TipoUsuario;
            // The user types are not cumulative. A user of type 2 whose branch is the shipment's
            // origin is still refused when none of the three branches belongs to the session's
            // regional centre, because propio counts for type 1 only.
            puede = (tipo == u"1" && propio) || (tipo == u"2" && CentroRegionalPropio()) || tipo == u"3";
        }
    }
    if (!puede && muestra)
        MuestraMensaje(rsgInformacion.text(), mensaje, MB_ICONINFORMATION, MB_OK);
    return puede;
}

void EnvioMostrado::RecuerdaGuardado()
{
    RecuerdaGuardado(VariableGeneral(u"EstAltaEnv"_s));
}

void EnvioMostrado::RecuerdaGuardado(const QString& estadoAlta)
{
    const dataset::MemTable& envios = m_mantenimientos.tbEnvios;
    // Filled as a fresh local and assigned whole at the end, so no field of the previously saved
    // shipment can remain. It is a copy: later changes to the row do not reach it.
    TEnvioGuardado g;
    g.Guardado = true;
    g.CodAgeCargo = envios.value(u"V_COD_AGE_CARGO"_s).toString();
    g.CodAgeOri = envios.value(u"V_COD_AGE_ORI"_s).toString();
    g.Albaran = envios.value(u"V_ALBARAN"_s).toString();
    g.PobOri = envios.value(u"V_POB_ORI"_s).toString();
    g.FechaTransito = envios.value(u"D_FECHA"_s).toDateTime();
    g.FechaEntrega = envios.value(u"D_FEC_ENTR"_s).toDateTime();
    g.PobDes = envios.value(u"V_POB_DES"_s).toString();
    g.Estado = estadoAlta;
    const dataset::MemTable& destinos = m_mantenimientos.tbEnvDestinos;
    // With several destinations the branch comes from the row tbEnvDestinos is on at that moment.
    // If that table is closed or empty, or there is one destination, the shipment's own
    // V_COD_AGE_DES is taken.
    g.CodAgeDes = m_destinosMultiples && destinos.isActive() && !destinos.isEmpty() ? destinos.value(u"V_COD_AGE"_s).toString()
                                                                                   : envios.value(u"V_COD_AGE_DES"_s).toString();
    m_guardado = g;
}

QString EnvioMostrado::FiltroTiposServicioCliente() const
{
    // The leading :: is needed because this method hides the free function of the same name.
    return ::FiltroTiposServicioCliente(m_consultas.tbConsVarGenTipoServCliFin, m_mantenimientos.tbCliTipoServ);
}
