/*
 * Handles one action ("actuación") recorded against the shipment held in the shared tbEnvios
 * table, either tied to an incident or generated without one. The chosen action type steers
 * everything: FiltroTiposActuacion limits which types are offered, AplicaTipoActuacion sets the
 * agreed date, and FormCloseQuery asks for a new address or time slot when the type needs it. That
 * data waits in members, guarded by m_nuevaDireccion and m_nuevoHorario, until GrabaRegistro sends
 * it to the server in a single call. Once the server accepts, the results are copied into the
 * local tables without being left as pending changes, so the open shipment form shows them too.
 */
#include "shipments/form/TfEnviosAct.h"

#include "data/AppComCanales.h"
#include "data/DataModuleHandlers.h"
#include "data/QueryFragment.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/DireccionesFormulario.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "service/IConsultasService.h"
#include "service/IMantenimientosService.h"
#include "shipments/routines/TextosErrorEnvio.h"
#include "shipments/form/TfEdNuevaDireccionDestino.h"
#include "shipments/form/TfEdNuevoHorarioConcertado.h"
#include "shipments/form/TfEnvios.h"
#include "shipments/form/PaginaEstados.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

MemTable& envioAct()
{
    return fcdmMantenimientos->tbEnvios;
}

QString campoEnvioAct(const QString& campo)
{
    return envioAct().value(campo).toString();
}

// Opens the table only when it is closed and hands the same table back, so the call can sit inside
// an expression.
MemTable& abiertaAct(MemTable& t)
{
    if (!t.isActive())
        t.open();
    return t;
}

} // namespace

TfEnviosAct::TfEnviosAct(QWidget* parent)
    : TfActBase({u"fEnviosAct"_s, u"Agencia"_s, u"V_COD_AGE_DES"_s, {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_COD_AGE_DES"_s}},
                parent)
{
    CompletaControles();
    fEnviosAct = this;
}

TfEnviosAct::~TfEnviosAct()
{
    // Another window may have taken the global pointer since this one was built, so it is cleared
    // only while it still points here.
    if (fEnviosAct == this)
        fEnviosAct = nullptr;
}

QString TfEnviosAct::CampoRegistro(const QString& campo) const
{
    return campoEnvioAct(campo);
}

MemTable* TfEnviosAct::TablaIncidencias() const
{
    return &fcdmMantenimientos->tbEnvIncidencias;
}

// --- show ---

void TfEnviosAct::FormShow()
{
    TfActBase::FormShow();
    // Emptied first because showing the form again would otherwise append the three states a
    // second time.
    m_estadosEntregado.clear();
    for (const QString& nombre : {u"EstEntregado"_s, u"EstEntrRep"_s, u"EstEntrRepPar"_s}) {
        const core::Variant v = datamodule::generalVariable(abiertaAct(fcdmConsultas->tbConsVarGen), nombre);
        // A variable that is not defined is kept as an empty string. It can never match a
        // shipment's state, because GrabaRegistro rejects an empty state before it searches this
        // list.
        m_estadosEntregado.append(v.isUnassigned() ? QString() : v.toString());
    }
    if (QAction* a = botonBarra(u"bbtnAniadirSegDir"_s))
        a->setVisible(false);
}

bool TfEnviosAct::NuevoRegistro()
{
    const bool r = TfActBase::NuevoRegistro();
    // The rights are worked out again after the base has tried to start the new record, whatever
    // its result, and that result is what the caller gets.
    CompruebaPermisos();
    return r;
}

// --- type ---

QString TfEnviosAct::FiltroTiposActuacion()
{
    const QString agencia = SesionActiva.CodAgencia;
    const auto q = [](const QString& v) { return querytext::quoted(v); };
    QString restriccion;
    // User type 3 and the charging agency get no agency restriction. For the others the
    // destination is tested before the origin, so an agency that is both gets the destination's
    // rule: types with V_PERM_MET_ACTU A or D, not A or O. An agency that is none of the three
    // gets no restriction here either.
    if (SesionActiva.TipoUsuario != u"3" && agencia != campoEnvioAct(u"V_COD_AGE_CARGO"_s)) {
        if (agencia == campoEnvioAct(u"V_COD_AGE_DES"_s)) {
            restriccion = u" and (V_PERM_MET_ACTU = "_s + q(u"A"_s) + u" or V_PERM_MET_ACTU = "_s + q(u"D"_s) + u")"_s;
            if (m_generarSinIncidencia)
                restriccion += u" and (B_PERMITIDO_AGE_DES_ORI = "_s + q(u"True"_s) + u")"_s;
        } else if (agencia == campoEnvioAct(u"V_COD_AGE_ORI"_s)) {
            restriccion = u" and (V_PERM_MET_ACTU = "_s + q(u"A"_s) + u" or V_PERM_MET_ACTU = "_s + q(u"O"_s) + u")"_s;
        }
    }
    // An action on an existing incident may not use types that change the incident state. Without
    // an incident those types stay available, so the shipment's states are loaded now if they are
    // not open: GrabaRegistro reads them to decide whether to ask for confirmation. The load needs
    // the shipment form, hence the check on fEnvios.
    if (!m_generarSinIncidencia)
        restriccion += u" and B_CAMBIA_EST_INC = 0"_s;
    else if (!fcdmMantenimientos->tbEnvEstados.isActive() && fEnvios)
        fEnvios->Estados().CargaEstadosEnvio();
    return u"B_ACTIVA <> 0 and (V_APLICABLE = "_s + q(u"A"_s) + u" or V_APLICABLE = "_s + q(u"E"_s) + u") and B_SEL_MANUAL = 'True' "_s
           + restriccion;
}

// Asks the server for the next working day at the destination's agency, town, postcode and
// province, counted from now. The service is created on the channel before it is used, and only
// the date part of the answer is stored.
void TfEnviosAct::ProponeSiguienteDiaHabil()
{
    core::DateTime dia;
    fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
    fClientDataModule->ServicioConsultas()->DevuelveSiguienteDiaHabil(
        core::DateTime::now(), campoEnvioAct(u"V_COD_AGE_DES"_s), campoEnvioAct(u"V_POB_DES"_s), campoEnvioAct(u"V_CP_DES"_s),
        campoEnvioAct(u"V_COD_PRO_DES"_s), false, dia);
    tabla()->setValue(u"D_FEC_HORA_CONCERTADA"_s, core::DateTime::fromDate(dia.date()));
}

void TfEnviosAct::AplicaTipoActuacion(bool porLista)
{
    MemTable& tipos = fcdmConsultas->tbConsTipoActu;
    const QString codigo = tabla()->value(u"V_COD_TIPO_ACTU"_s).toString();
    // locate also moves the types table to the matching row, and the tipos.value reads below
    // depend on that position; they are reached only when hay is true.
    const bool hay = !codigo.isEmpty() && tipos.isActive() && tipos.locate(u"V_COD"_s, core::Variant(codigo));
    const auto fecha = [this](bool habilitada) {
        lbFecHoraConcertada->setEnabled(habilitada);
        cdbdeFecHoraConcertada->setEnabled(habilitada);
    };
    // The order of the cases matters. A type flagged for the next day gets the proposed date with
    // the field locked, even if it also has V_DATOS_REQ_ENV = F. No type, or one without F, locks
    // the field and clears the date. A type with F gets an editable proposal only when porLista is
    // true; otherwise the date and the field's state stay as they were.
    if (hay && tipos.value(u"B_REQ_FECHA_DIA_SIGUIENTE"_s).toBool()) {
        ProponeSiguienteDiaHabil();
        fecha(false);
    } else if (!hay || tipos.value(u"V_DATOS_REQ_ENV"_s).toString() != u"F") {
        fecha(false);
        tabla()->setValue(u"D_FEC_HORA_CONCERTADA"_s, core::Variant::null());
    } else if (porLista) {
        ProponeSiguienteDiaHabil();
        fecha(true);
    }
    // Focus goes back to the type's description only if that control can take it.
    if (cdbeDesTipoActu->isVisible() && cdbeDesTipoActu->isEnabled())
        cdbeDesTipoActu->setFocus(Qt::OtherFocusReason);
}

// --- accepting ---

bool TfEnviosAct::FormCloseQuery(bool aceptar)
{
    // The extra questions belong to a real acceptance only; a cancel, or a disabled accept button,
    // goes straight to the base.
    if (!aceptar || !bAcepta()->isEnabled())
        return TfActBase::FormCloseQuery(aceptar);
    // Both flags start from false on each acceptance, so an address or slot given in an earlier
    // attempt does not count if the type was changed since.
    m_nuevaDireccion = false;
    m_nuevoHorario = false;
    MemTable& tipos = abiertaAct(fcdmConsultas->tbConsTipoActu);
    const QString codigo = tabla()->value(u"V_COD_TIPO_ACTU"_s).toString();
    // A code that is not found gives an empty text, so neither dialog opens. D asks for an address
    // and H for a time slot; declining either stops the acceptance before the base is consulted.
    const QString datos = tipos.locate(u"V_COD"_s, core::Variant(codigo)) ? tipos.value(u"V_DATOS_REQ_ENV"_s).toString() : QString();
    if (datos == u"D" && !PideNuevaDireccion())
        return false;
    if (datos == u"H" && !PideNuevoHorario())
        return false;
    return TfActBase::FormCloseQuery(true);
}

bool TfEnviosAct::PideNuevaDireccion()
{
    auto dialogo = std::unique_ptr<TfEdNuevaDireccionDestino>(TfFormBase::Nuevo<TfEdNuevaDireccionDestino>(this));
    PasaDireccion(u"_DES"_s, {&dialogo->CPDes, &dialogo->PobDes, &dialogo->DirDes, &dialogo->TipoViaDes, &dialogo->NumDes, &dialogo->PisoDes});
    dialogo->PersonaContactoDes = campoEnvioAct(u"V_PERS_CONTACTO"_s);
    dialogo->TelefonoDes = campoEnvioAct(u"V_TLF_DES"_s);
    // The PUDO option is offered to the dialog only when the shipment's F_REEMBOLSO is zero or
    // less.
    dialogo->PUDO = envioAct().value(u"F_REEMBOLSO"_s).toDouble() <= 0;
    dialogo->DestinatarioPUDO.clear();
    const QString nombre = campoEnvioAct(u"V_NOM_DES"_s);
    if (!AceptaDialogo(*dialogo))
        return false;
    if (fEnvios)
        fEnvios->Direcciones().PreparaCallejero();
    // The members are filled only after this check of the address against the destination agency
    // passes, so a rejected address leaves m_nuevaDireccion false.
    if (!DireccionEnAgencia(dialogo->CPDes, dialogo->PobDes, dialogo->DirDes, dialogo->NumDes, u"V_COD_AGE_DES"_s, u"destino"_s))
        return false;
    m_cp = dialogo->CPDes;
    m_pob = dialogo->PobDes;
    m_dir = dialogo->DirDes;
    m_tipoVia = dialogo->TipoViaDes;
    m_num = dialogo->NumDes;
    m_piso = dialogo->PisoDes;
    m_telefono = dialogo->TelefonoDes;
    m_contacto = dialogo->PersonaContactoDes;
    m_destinatarioPUDO = dialogo->DestinatarioPUDO;
    m_nomDes = nombre;
    // With a PUDO recipient the names shift: if the shipment is for "Ana" and the dialog returns
    // "Shop", m_nomDes becomes "Shop" and m_contacto becomes "Ana", replacing the contact typed in
    // the dialog.
    if (!m_destinatarioPUDO.isEmpty()) {
        m_contacto = nombre;
        m_nomDes = m_destinatarioPUDO;
    }
    m_nuevaDireccion = true;
    return true;
}

bool TfEnviosAct::PideNuevoHorario()
{
    auto dialogo = std::unique_ptr<TfEdNuevoHorarioConcertado>(TfFormBase::Nuevo<TfEdNuevoHorarioConcertado>(this));
    if (!AceptaDialogo(*dialogo))
        return false;
    m_horaIni = dialogo->HoraInicio();
    m_horaFin = dialogo->HoraFin();
    m_nuevoHorario = true;
    return true;
}

// --- saving ---

bool TfEnviosAct::CambiaEstadoIncidencia()
{
    // The relation table is closed and opened again so that the search runs on a fresh load.
    MemTable& relacion = fcdmConsultas->tbConsVarGenTipoActuTipoInci;
    if (relacion.isActive())
        relacion.close();
    relacion.open();
    const core::Variant tipo = tabla()->value(u"V_COD_TIPO_ACTU"_s);
    // A type with no row in the relation counts as changing the state; only a row with
    // B_CAMBIA_EST_INC false gives false.
    return !relacion.locate(u"V_COD_TIPO_ACTU"_s, tipo) || relacion.value(u"B_CAMBIA_EST_INC"_s).toBool();
}

bool TfEnviosAct::GrabaRegistro()
{
    // Only an insertion is sent to the server; in other modes there is nothing to save and the
    // result is success.
    if (Modo() != TModoDatos::moInsercion)
        return true;
    MemTable* t = tabla();
    MemTable& incidencias = fcdmMantenimientos->tbEnvIncidencias;
    MemTable& estados = fcdmMantenimientos->tbEnvEstados;
    const bool cambiaEstado = CambiaEstadoIncidencia();
    const QString estado = estados.isActive() && !estados.isEmpty() ? estados.value(u"V_COD_TIPO_EST"_s).toString() : QString();
    // The question appears only when the type changes the state and the shipment's current state
    // is one of the delivered ones read in FormShow.
    if (cambiaEstado && !estado.isEmpty() && m_estadosEntregado.contains(estado)
        && MuestraMensaje(rsgConfirmacion, u"Se cambiará el estado a incidencia ¿Desea continuar?"_s, MB_ICONQUESTION, MB_YESNO)
               != IDYES) {
        // Nothing reaches the server: the appended row goes as a cancelled insertion.
        t->cancel();
        return true;
    }
    const QString obs = FijaObservaciones();

    const core::Variant idIncidencia =
        m_generarSinIncidencia ? core::Variant::null() : core::Variant(incidencias.value(u"I_ID"_s).toString());
    const core::Variant concertada = t->value(u"D_FEC_HORA_CONCERTADA"_s);
    int codigo = 0;
    core::Variant vId, vCodTipoActu, vDesTipoActu, vCodAgeAct, vNomAgeAct, vFecHoraAlta, vIdInc, vCodTipoInc, vDesTipoInc, vIdSegDir;
    bool resuelta = false;
    int codigoSegDir = 0;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    // The address and slot members can still hold values from an earlier attempt, so each one is
    // sent blank unless its flag is set. The arguments from codigo onwards receive the server's
    // answer: the result code, the ids and the data of the incident.
    fClientDataModule->ServicioMantenimientos()->GrabaActuacionEnvio(
        campoEnvioAct(u"V_COD_AGE_CARGO"_s), campoEnvioAct(u"V_COD_AGE_ORI"_s), campoEnvioAct(u"V_ALBARAN"_s), idIncidencia, m_anadirIncidencia,
        t->value(u"V_COD_AGE"_s).toString(), t->value(u"V_COD_TIPO_ACTU"_s).toString(), t->value(u"V_DES_TIPO_ACTU"_s).toString(), obs,
        t->value(u"B_INCL_EMAIL_CLI"_s).toBool(), m_generarSinIncidencia, false, core::Variant(), core::Variant(), core::Variant(),
        core::Variant(), core::Variant(), m_nuevaDireccion, m_nuevoHorario, m_nuevaDireccion ? m_cp : QString(),
        m_nuevaDireccion ? m_pob : QString(), m_nuevaDireccion ? m_dir : QString(), m_nuevaDireccion ? m_tipoVia : QString(),
        m_nuevaDireccion ? m_num : QString(), m_nuevaDireccion ? m_piso : QString(), m_nuevaDireccion ? m_nomDes : QString(),
        m_nuevaDireccion ? m_telefono : QString(), m_nuevaDireccion ? m_contacto : QString(),
        m_nuevoHorario ? m_horaIni : core::Variant(), m_nuevoHorario ? m_horaFin : core::Variant(),
        concertada.isEmpty() ? core::DateTime() : concertada.toDateTime(), codigo, vId, vCodTipoActu, vDesTipoActu, vCodAgeAct,
        vNomAgeAct, vFecHoraAlta, vIdInc, vCodTipoInc, vDesTipoInc, resuelta, codigoSegDir, vIdSegDir);

    // Code 5 also enters here although it is reported as an error further down: the incident is
    // added to the local table, and clearing m_anadirIncidencia keeps a second attempt from asking
    // for another one.
    if (m_generarSinIncidencia && m_anadirIncidencia && (codigo == 0 || codigo == 5)) {
        m_anadirIncidencia = false;
        QStringList campos = {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"I_ID"_s, u"V_COD_TIPO_INC"_s,
                              u"D_FEC_HORA_ALTA"_s};
        QList<core::Variant> valores = {envioAct().value(u"V_COD_AGE_CARGO"_s), envioAct().value(u"V_COD_AGE_ORI"_s),
                                        envioAct().value(u"V_ALBARAN"_s), vIdInc, vCodTipoInc, vFecHoraAlta};
        // An incident that comes back already resolved is closed by the current user at the same
        // moment it was created.
        if (resuelta) {
            campos += {u"B_RESUELTA"_s, u"V_COD_USU_RES"_s, u"D_FEC_HORA_CIERRE"_s};
            valores += {true, SesionActiva.CodUsuario, vFecHoraAlta};
        }
        AnadeSinRegistrar(incidencias, campos, valores);
        // This is a separate step because the text is read from LV_DES_TIPO_INC of the row just
        // added, which must exist first.
        EscribeSinRegistrar(incidencias, {u"T_OBS"_s}, {incidencias.value(u"LV_DES_TIPO_INC"_s)});
        incidencias.clearChanges();
        if (cambiaEstado && estados.isActive())
            RefrescaTabla(estados);
    }
    // On any code other than 0 the record returns to editing, so the user can correct it and
    // accept again.
    if (codigo != 0) {
        MuestraMensaje(rsgInformacion, TextoErrorActuacion(codigo), MB_ICONINFORMATION, MB_OK);
        t->edit();
        return false;
    }
    // The server's ids and creation time are written into the row, and its changes are then
    // cleared so that it is not left pending.
    EscribeSinRegistrar(*t, {u"I_ID_ENV_INC"_s, u"I_ID"_s, u"D_FEC_HORA_ALTA"_s}, {vIdInc, vId, vFecHoraAlta});
    t->clearChanges();
    if (m_nuevaDireccion || m_nuevoHorario) {
        QStringList campos;
        QList<core::Variant> valores;
        if (m_nuevaDireccion) {
            for (const QString& c : {u"V_CP_DES"_s, u"V_POB_DES"_s, u"V_DIR_DES"_s, u"V_TIPO_VIA_DES"_s, u"V_NUM_DES"_s, u"V_PISO_DES"_s}) {
                // The values in force before the change go to the _ORIGINAL fields. They are read
                // here, before the write at the end replaces them.
                campos.append(c + u"_ORIGINAL"_s);
                valores.append(envioAct().value(c));
            }
            campos += {u"V_CP_DES"_s, u"V_POB_DES"_s, u"V_DIR_DES"_s, u"V_TIPO_VIA_DES"_s, u"V_NUM_DES"_s, u"V_PISO_DES"_s, u"V_TLF_DES"_s,
                       u"V_PERS_CONTACTO"_s};
            valores += {m_cp, m_pob, m_dir, m_tipoVia, m_num, m_piso, m_telefono, m_contacto};
            // The recipient's name changes only for a PUDO delivery; otherwise the shipment keeps
            // its own.
            if (!m_destinatarioPUDO.isEmpty()) {
                campos.append(u"V_NOM_DES"_s);
                valores.append(m_destinatarioPUDO);
            }
        }
        if (m_nuevoHorario) {
            // Only the hour and minute are kept, on the fixed date 1900-01-01: a choice of
            // 09:30:45 is stored as 1900-01-01 09:30.
            const auto hora = [](const core::Variant& v) {
                const QTime t = v.toDateTime().time();
                return core::Variant(core::DateTime::fromQDateTime(QDateTime(QDate(1900, 1, 1), QTime(t.hour(), t.minute()))));
            };
            campos += {u"SD_HORA_ENV_INI_ORIGINAL"_s, u"SD_HORA_ENV_FIN_ORIGINAL"_s, u"SD_HORA_ENV_INI"_s, u"SD_HORA_ENV_FIN"_s};
            valores += {envioAct().value(u"SD_HORA_ENV_INI"_s), envioAct().value(u"SD_HORA_ENV_FIN"_s), hora(m_horaIni), hora(m_horaFin)};
        }
        // Address and slot changes are written together, in one pass, to the shipment's row.
        EscribeSinRegistrar(envioAct(), campos, valores);
    }
    return true;
}
