/*
 * Receives the client's remote calls and passes nearly all of them on, argument by argument, to
 * helpers that work on the shared m_context. Many helpers are temporaries built for a single call,
 * so no helper object carries state from one call to the next; what lasts lives in m_context,
 * above all the session. Two methods change that session themselves: they take a copy, check the
 * request, alter the copy and open it again. Results travel back in reference parameters or, for
 * the newer request structs, in the returned struct. No exception is caught here, so whatever a
 * helper throws leaves through these methods.
 */
#include "server/MantenimientosService.h"

#include "server/requests/LecturaSolicitudesAC.h"

#include "platform/remoting/ServiceDispatcher.h"
#include "server/Contadores.h"
#include "server/ImageTables.h"
#include "server/Logins.h"
#include "server/PickupImport.h"
#include "server/PickupSave.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/WorkingDays.h"
#include "server/distribution/Rampas.h"
#include "server/distribution/RepartidoresLiquidados.h"
#include "server/distribution/RutasDistribucion.h"
#include "server/pickups/ComprobantesRecogida.h"
#include "server/invoicing/DescargaComprobantes.h"
#include "server/invoicing/DescargaComprobantesPorPartes.h"
#include "server/pickups/RecogidaActuaciones.h"
#include "server/pickups/RecogidaEstados.h"
#include "server/pickups/RecogidaEventosImp.h"
#include "server/pickups/RecogidaIncidencias.h"
#include "server/pickups/RecogidaInformes.h"
#include "server/pickups/RecogidaIntervenciones.h"
#include "server/shipments/ActuacionesEnvio.h"
#include "server/shipments/BorradoEnviosAnul.h"
#include "server/shipments/DevolucionServicios.h"
#include "server/shipments/DocumentosEnvio.h"
#include "server/shipments/EnviosSinConexion.h"
#include "server/shipments/EstadosEnvio.h"
#include "server/incidents/IncidenciasEnvio.h"
#include "server/incidents/ComunicacionesEnvio.h"
#include "server/traceability/ExclusionesBultos.h"
#include "server/shipments/ModificacionEnvio.h"
#include "server/shipments/SolicitudesEnvio.h"
#include "server/shipments/ValidaEnvios.h"
#include "server/settlements/FacturasRep.h"
#include "server/settlements/FacturasRepNumReg.h"
#include "server/settlements/FiltroFactRep.h"
#include "server/settlements/BorraLiqRepValidada.h"
#include "server/settlements/GrabaCargoExtraRep.h"
#include "server/requests/AnulacionEnviosAC.h"
#include "server/requests/FinalizacionSolicitudesEnvios.h"
#include "server/requests/ModificacionEnviosAC.h"
#include "server/requests/ResolucionSolicitudesEnvios.h"
#include "server/settlements/LiqRepMarcarLiquidados.h"
#include "server/settlements/ValidaLiqRep.h"
#include "service/IntegerArray.h"
#include "service/LoginCodes.h"
#include "service/RecDestinosOutStructArray.h"

namespace server {

// Both string arguments are ignored. The session to close is found by the client id the dispatcher
// holds for the running call, so what the client sends has no influence on which session ends.
void MantenimientosService::Logout(const QString&, const QString&)
{
    m_context.sessions.close(remoting::ServiceDispatcher::currentClientId());
}

void MantenimientosService::TablaImagenes(const QString& strLogicalName, const QString& strWhere, std::optional<QByteArray>& bConsulta,
                                          std::optional<ImagenesGuidArray>& arrImagenesGuid)
{
    // Written before the lookup, so the request is in the log even when the lookup throws. Name
    // and condition are joined by a semicolon: "T1" and "A=1" give "T1;A=1".
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(), strLogicalName + u';' + strWhere);
    ImageTables::tablaImagenes(m_context, strLogicalName, strWhere, bConsulta, arrImagenesGuid);
}

// The unnamed string and the unnamed date are accepted to keep the remote signature and then
// dropped. The new image's id and its date come back through the last two references, and the
// helper's bool is returned as it is.
bool MantenimientosService::TransfImg(const QString& strGuidImg, const QString& strGuid, const QString& strNomFic, const QString& strTipoFic,
                                      const QString& strObs, const QString&, core::DateTime, const QString& strNomTabla,
                                      const std::optional<QByteArray>& bImg, QString& strGuidImgNew, core::DateTime& dtFecHoraAltaNew)
{
    return ImageTables::transfImg(m_context, strGuidImg, strGuid, strNomFic, strTipoFic, strObs, strNomTabla, bImg, strGuidImgNew,
                                  dtFecHoraAltaNew);
}

// As in TransfImg, the unnamed string and date play no part; the image id and the table name alone
// tell the helper what to delete. There is no result to examine, so a failure can show itself here
// only as an exception.
void MantenimientosService::BorraImg(const QString& strGuidImg, const QString&, core::DateTime, const QString& strNomTabla)
{
    ImageTables::borraImg(m_context, strGuidImg, strNomTabla);
}

void MantenimientosService::UsuAdminAvanzado(bool& bAdminAvanzadoOut)
{
    // The type is read from the session, not from the login record, and CambiaAgenciaMultidel
    // rewrites it. An administrator who is acting for another branch therefore gets false here,
    // and true again after changing back to the own branch.
    bAdminAvanzadoOut = m_context.currentSession().tipoUsuario == contract::UserType::Admin;
}

// The time is taken from the server's clock when the call runs, so clients whose own clocks differ
// can all work from one source.
core::DateTime MantenimientosService::FechaHoraActual()
{
    return core::DateTime::now();
}

void MantenimientosService::ProxContador(const QString& strNom, qint64& intValor)
{
    const Session session = m_context.currentSession();
    // The counter's name is logged before the number is taken, so a call that fails in Contadores
    // still leaves its detail. The client id comes from the session copy here, where TablaImagenes
    // asks the dispatcher for it.
    m_context.log.addDetail(session.clientId, strNom);
    intValor = Contadores::proximo(m_context, strNom);
}

// The four leading strings are ignored. Eleven switches go in and sixteen counters come out, so
// the two lists do not match one to one: the single switch boCompruebaSolAC stands beside six
// intSolAC counters.
void MantenimientosService::CompruebaAlertas(const QString&, const QString&, const QString&, const QString&, bool boCompruebaEnvActu,
                                             bool boCompruebaRecActu, bool boCompruebaRec, bool boCompruebaServEsp, bool boCompruebaEnvNoEnt,
                                             bool boCompruebaEnvCli, bool boCompruebaSolAC, bool boCompruebaEnvGarantiasNoti,
                                             bool boCompruebaRecSinValidar, bool boCompruebaPartSegPenDoc, bool boCompruebaEnvPenRec,
                                             int& intEnvActuSinLeer, int& intRecActuSinLeer, int& intRecSinLeer, int& intServEspSinLeer,
                                             int& intEnvNoEnt, int& intEnvCli, int& intSolACSolicitadasDes, int& intSolACEnGestionDes,
                                             int& intSolACFinalizadasDes, int& intSolACSolicitadasCargo, int& intSolACEnGestionCargo,
                                             int& intSolACFinalizadasCargo, int& intEnvGarantiasNotiSinLeer, int& intRecSinValidar,
                                             int& intPartSegPenDoc, int& intEnvPenRec, int& intCodError)
{
    // The switches are matched by position alone. All are bool, so two exchanged entries would
    // still compile and would silently ask for the wrong alerts; keep the order of the parameter
    // list.
    const std::array<int, Alerts::Count> c = m_context.alerts.counters(
        {boCompruebaEnvActu, boCompruebaRecActu, boCompruebaRec, boCompruebaServEsp, boCompruebaEnvNoEnt, boCompruebaEnvCli,
         boCompruebaSolAC, boCompruebaEnvGarantiasNoti, boCompruebaRecSinValidar, boCompruebaPartSegPenDoc, boCompruebaEnvPenRec});
    // Ties each position of the counter array to its output parameter: c[0] goes to
    // intEnvActuSinLeer, c[6] to intSolACSolicitadasDes, c[12] to intEnvGarantiasNotiSinLeer and
    // c[15] to intEnvPenRec. The order must stay that of Alerts. The table has sixteen entries and
    // the loop runs to Alerts::Count, so a new counter needs a new entry here, or the loop would
    // run past the end.
    int* const out[] = {&intEnvActuSinLeer,        &intRecActuSinLeer,      &intRecSinLeer,           &intServEspSinLeer,
                        &intEnvNoEnt,              &intEnvCli,              &intSolACSolicitadasDes,  &intSolACEnGestionDes,
                        &intSolACFinalizadasDes,   &intSolACSolicitadasCargo, &intSolACEnGestionCargo, &intSolACFinalizadasCargo,
                        &intEnvGarantiasNotiSinLeer, &intRecSinValidar,     &intPartSegPenDoc,        &intEnvPenRec};
    for (int i = 0; i < Alerts::Count; ++i)
        *out[i] = c[i];
    // The error code is not part of the counter array and has to be asked for separately. It is
    // read after counters() has run, so that it can speak for this round of counting.
    intCodError = m_context.alerts.error();
}

// Points the session at another database by name. The change is made on a copy and takes effect
// only in the last step, so a refusal at either check leaves the stored session as it was.
void MantenimientosService::CambiaBDHistorico(const QString& strNomBD, const QString& strServer)
{
    Session session = m_context.currentSession();
    // Logged ahead of the checks so that refused requests are recorded too. This is the only use
    // of strServer: it reaches the log but has no effect on the session.
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(), strNomBD + u';' + strServer);
    // An empty name is turned down before the right is looked at, so a caller without the right
    // who also sends no name gets this error and not the one about rights.
    if (strNomBD.isEmpty())
        throw ServerError(QStringLiteral("No database to change to"));
    // The session itself decides whether it may do this. The refusal carries noRightText as a
    // second argument, which the error for an empty name does not have.
    if (!session.opensHistory())
        throw ServerError(QStringLiteral("The session may not change its database"), noRightText);
    session.baseDatos = strNomBD;
    // Hands the altered copy back to the session store. Without this step the new name would
    // vanish with the local variable and later calls would go on using the old database.
    m_context.sessions.open(session);
}

// Lets a branch user act for another branch. The client names both the branch and its regional
// centre, and the centre must agree with what the server finds. For a user of several branches
// whose own is "001", asking for "002" with centre "C1" succeeds if "002" is known under "C1"; the
// session then holds "002", "C1" and the type of a plain branch user.
void MantenimientosService::CambiaAgenciaMultidel(const QString& strCodAge, const QString& strCodCR)
{
    Session session = m_context.currentSession();
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(), strCodAge + u';' + strCodCR);
    // Branch users are keyed by their code alone, hence the two empty arguments. A customer's or
    // department's session skips the lookup and gets no login, which leads to the refusal below.
    const std::optional<LoginRecord> login =
        session.kind == LoginKind::User ? m_context.logins.find(LoginKind::User, {}, {}, session.codUsuario) : std::nullopt;
    // Folds several cases into one empty result: the session is not a branch user's, the login is
    // no longer found, or the login may not act for this branch. An empty centre is a different
    // matter, since a known branch without a centre yields an empty string, which counts as found.
    const std::optional<QString> centre = login ? m_context.logins.actingCentre(*login, strCodAge) : std::nullopt;
    // The branch code is still unverified client text at this point, so at most its first six
    // characters go into the message: "12345678" appears as "123456", while a shorter code appears
    // whole.
    if (!centre)
        throw ServerError(QStringLiteral("The session may not act for the branch %1").arg(strCodAge.left(6)), noRightText);
    // A branch that has no regional centre passes only when the client also sends an empty centre.
    // Here the branch code has already been accepted and is shown in full; only the client's
    // centre is cut to six characters. Giving both values to one arg call keeps a "%2" inside the
    // first value from being replaced by the second.
    if (*centre != strCodCR)
        throw ServerError(QStringLiteral("The branch %1 is not of the regional centre %2").arg(strCodAge, strCodCR.left(6)));
    // Branch, centre and user type have to change together. A session with the new branch but the
    // old type would keep the rights of the user's own type while working for another branch.
    session.codAgencia = strCodAge;
    session.codCentroRegional = strCodCR;
    // Derived from the login record and not from the type now in the session, which an earlier
    // change may have lowered. That is what makes the way back work: an administrator of "001"
    // gets "1" for "002" and the administrator's type again for "001". The login holds a value
    // here, because a centre exists only when it does.
    session.tipoUsuario = Logins::actingType(*login, strCodAge);
    // Only now does the change reach the session store, after all checks have passed; a throw
    // further up leaves branch, centre and type untouched.
    m_context.sessions.open(session);
}


} // namespace server

namespace server {

// The three strings are ignored, so the answer depends on the date alone and is the same whatever
// the client sends in them.
void MantenimientosService::SiguienteDiaHabil(const QString&, const QString&, const QString&, core::DateTime dFecha,
                                              core::DateTime& dSiguienteDiaHabil)
{
    // Only the calendar date enters the calculation and the result is built from a date again, so
    // the time of day is not carried over: 09:00 and 18:30 of the same day give the same answer.
    dSiguienteDiaHabil = core::DateTime::fromDate(SiguienteDiaLaborable(dFecha.date()));
}

} // namespace server

namespace server {




// Everything the call needs is in the request struct and everything it reports is in the returned
// one. A new field therefore needs a change to the structs and to PickupSave, but none to this
// method.
contract::GrabaRecogidaRespuesta MantenimientosService::GrabaRecogida(const contract::GrabaRecogidaPeticion& peticion)
{
    return PickupSave::run(m_context, peticion);
}

// Served by PickupImport and not by PickupSave, with request and response types of its own.
// Someone changing how a pickup is saved has to look at both classes.
contract::GrabaRecogidasImpRespuesta MantenimientosService::GrabaRecogidasImp(const contract::GrabaRecogidasImpPeticion& peticion)
{
    return PickupImport::run(m_context, peticion);
}

// The arguments are matched by position in a very long list with runs of the same type: four
// pickup hours, five Variants of the follow-up address, eight strings of the new origin address.
// Two neighbours exchanged within such a run would compile without a warning, so declaration,
// definition and the forwarded call must be changed in step.
void MantenimientosService::GrabaActuacionRecogida(const QString& strCodRec, const core::Variant& vIdIncidencia, bool boAddInci,
                                                   const QString& strCodAge, const QString& strCodTipoActu,
                                                   const QString& strDesTipoActu, const QString& strObs, bool boIncluirEmail,
                                                   bool boGenActSinInci, bool boAddSegDir, const core::Variant& vDirSegDir,
                                                   const core::Variant& vTipoViaSegDir, const core::Variant& vNumSegDir,
                                                   const core::Variant& vPisoSegDir, const core::Variant& vCPSegDir,
                                                   core::DateTime sdHoraRecIni, core::DateTime sdHoraRecFin,
                                                   core::DateTime sdHoraRecIniTarde, core::DateTime sdHoraRecFinTarde,
                                                   bool boNuevaDireccionOrigen, const QString& strCPOri, const QString& strPobOri,
                                                   const QString& strDirOri, const QString& strTipoViaOri, const QString& strNumOri,
                                                   const QString& strPisoOri, const QString& strNomOri, const QString& strTelefonoOri,
                                                   core::DateTime dtFecHoraConcert, int& intCodErrorOut, core::Variant& vIdOut,
                                                   core::Variant& vCodTipoActuOut, core::Variant& vDesTipoActuOut,
                                                   core::Variant& vCodAgeActOut, core::Variant& vNomAgeActOut,
                                                   core::Variant& vFecHoraAltaOut, core::Variant& vIdIncOut,
                                                   core::Variant& vCodTipoIncOut, core::Variant& vDesTipoIncOut,
                                                   bool& boActualizaPODOut, int& iCodErrorPODOut, int& iCodErrorEstPODOut,
                                                   int& intCodErrorSegDirOut, core::Variant& vIdSegDirOut,
                                                   core::Variant& vHoraRecIniOut, core::Variant& vHoraRecFinOut,
                                                   core::Variant& vHoraRecIniTardeOut, core::Variant& vHoraRecFinTardeOut,
                                                   bool& boModHorarioOut, bool& boModHorarioOriOut)
{
    // The switches boAddInci, boAddSegDir and boNuevaDireccionOrigen do not filter anything here.
    // The values that go with them are forwarded whether the switch is set or not, and the helper
    // gets both. The list ends in two adjacent bools, boModHorarioOut and boModHorarioOriOut,
    // which are easily exchanged.
    RecogidaActuaciones(m_context).GrabaActuacionRecogida(strCodRec, vIdIncidencia, boAddInci, strCodAge, strCodTipoActu,
                                                          strDesTipoActu, strObs, boIncluirEmail, boGenActSinInci, boAddSegDir,
                                                          vDirSegDir, vTipoViaSegDir, vNumSegDir, vPisoSegDir, vCPSegDir, sdHoraRecIni,
                                                          sdHoraRecFin, sdHoraRecIniTarde, sdHoraRecFinTarde, boNuevaDireccionOrigen,
                                                          strCPOri, strPobOri, strDirOri, strTipoViaOri, strNumOri, strPisoOri,
                                                          strNomOri, strTelefonoOri, dtFecHoraConcert, intCodErrorOut, vIdOut,
                                                          vCodTipoActuOut, vDesTipoActuOut, vCodAgeActOut, vNomAgeActOut,
                                                          vFecHoraAltaOut, vIdIncOut, vCodTipoIncOut, vDesTipoIncOut,
                                                          boActualizaPODOut, iCodErrorPODOut, iCodErrorEstPODOut, intCodErrorSegDirOut,
                                                          vIdSegDirOut, vHoraRecIniOut, vHoraRecFinOut, vHoraRecIniTardeOut,
                                                          vHoraRecFinTardeOut, boModHorarioOut, boModHorarioOriOut);
}

// An action is addressed by three values: the pickup code, the incident id and the action id. The
// two ids are adjacent ints, so passing them the wrong way round compiles and would address
// another row.
void MantenimientosService::LeeActuacionRecogida(const QString& strCodRec, int intIdIncidencia, int intId, int& intCodErrorOut,
                                                 core::Variant& vFecHoraLeidaOut)
{
    RecogidaActuaciones(m_context).LeeActuacionRecogida(strCodRec, intIdIncidencia, intId, intCodErrorOut, vFecHoraLeidaOut);
}

// The pickups arrive as XML text in one string, which is handed on unparsed. Of the two counters
// the one for pickups not affected comes first; the import methods further down put their success
// count first.
void MantenimientosService::GrabaActuacionRecogidaMasiva(const QString& xmlRecogidas, const QString& strCodTipoActu,
                                                         const QString& strDesTipoActu, const QString& strObs,
                                                         core::DateTime dtFecHoraConcertada, bool boDiaSiguiente, int& iRecNoAfectados,
                                                         int& iRecAfectados)
{
    RecogidaActuaciones(m_context).GrabaActuacionRecogidaMasiva(xmlRecogidas, strCodTipoActu, strDesTipoActu, strObs,
                                                                dtFecHoraConcertada, boDiaSiguiente, iRecNoAfectados, iRecAfectados);
}

// vNomPOD and vDNIPOD are plain strings, although the prefix v marks a core::Variant elsewhere in
// this list. Three separate codes come back, intCodErrorOut, intCodErrorPODOut and
// intCodErrorEstPODOut, so a caller that looks at the first alone can miss what the other two
// report.
void MantenimientosService::GrabaIncidenciaRecogida(const QString& strCodRec, const QString& strCodTipoInc, const QString& strObs,
                                                    const core::Variant& vHoraIncMan, const QString& vNomPOD, const QString& vDNIPOD,
                                                    const QString& strCodAgeAct, bool boResIncAbiertas,
                                                    core::DateTime dtFecHoraConcert, int& intCodErrorOut, core::Variant& vIdOut,
                                                    core::Variant& vCodTipoIncOut, core::Variant& vDesTipoIncOut,
                                                    core::Variant& vFecHoraAltaOut, bool& boResueltaOut, core::Variant& vIdActuOut,
                                                    core::Variant& vCodTipoActuOut, core::Variant& vDesTipoActuOut,
                                                    core::Variant& vCodAgeActOut, core::Variant& vNomAgeActOut, int& intCodErrorPODOut,
                                                    bool& boActualizaPODOut, int& intCodErrorEstPODOut,
                                                    core::Variant& vFecHoraResIncAbiertasOut)
{
    RecogidaIncidencias(m_context).GrabaIncidenciaRecogida(strCodRec, strCodTipoInc, strObs, vHoraIncMan, vNomPOD, vDNIPOD,
                                                           strCodAgeAct, boResIncAbiertas, dtFecHoraConcert, intCodErrorOut, vIdOut,
                                                           vCodTipoIncOut, vDesTipoIncOut, vFecHoraAltaOut, boResueltaOut, vIdActuOut,
                                                           vCodTipoActuOut, vDesTipoActuOut, vCodAgeActOut, vNomAgeActOut,
                                                           intCodErrorPODOut, boActualizaPODOut, intCodErrorEstPODOut,
                                                           vFecHoraResIncAbiertasOut);
}

// Two switches come with a value each: boAddEstado with strNuevoEstado and boCambiaFecRec with
// vNuevaFecRec. Both values are forwarded even when their switch is off. There is one code for the
// call as a whole, one for the state and one for the change of date, so the parts can be reported
// separately.
void MantenimientosService::ResuelveIncidenciaRecogida(const QString& strCodRec, int intId, bool boAddEstado,
                                                       const QString& strNuevoEstado, bool boCambiaFecRec,
                                                       const core::Variant& vNuevaFecRec, bool boBorraRep, bool boMarcaActLeida,
                                                       int& intCodErrorOut, core::Variant& vFecHoraCierreOut, int& intCodErrorEstOut,
                                                       int& intCodErrorCamFecRecOut)
{
    RecogidaIncidencias(m_context).ResuelveIncidenciaRecogida(strCodRec, intId, boAddEstado, strNuevoEstado, boCambiaFecRec,
                                                              vNuevaFecRec, boBorraRep, boMarcaActLeida, intCodErrorOut,
                                                              vFecHoraCierreOut, intCodErrorEstOut, intCodErrorCamFecRecOut);
}

// Input and output are two arrays of the same struct type, and the input is const, so what the
// helper has to report can be found only in the second array. Being optional, each can also be
// absent, which is not the same as present with no elements.
void MantenimientosService::MarcaActuacionesSolucionadasRecogida(
                                                                 const std::optional<RecIncidenciasMarcaActuStructArray>& arrRecIncidencias,
                                                                 std::optional<RecIncidenciasMarcaActuStructArray>& arrRecIncidenciasOut)
{
    RecogidaIncidencias(m_context).MarcaActuacionesSolucionadasRecogida(arrRecIncidencias, arrRecIncidenciasOut);
}

// Two string lists of the same type stand side by side, the second marked Borr in its name;
// exchanged, they would still compile. The id goes in by value and the resulting one comes back in
// intIdOut, so a caller should go on with that and not with the id it sent.
void MantenimientosService::GrabaIntervencionRecogida(const QString& strCodRec, int intId, const QString& strCodTipoMotivo,
                                                      const QString& strObs, const QString& strGestionesOtras,
                                                      const std::optional<remoting::StringArray>& arrRecIntervTipoGestion,
                                                      const std::optional<remoting::StringArray>& arrBorrRecIntervTipoGestion,
                                                      int& intIdOut, QString& strDesTipoMotivoOut, QString& strEstadoOut,
                                                      QString& strCodUsuAltaOut, QString& strNomUsuAltaOut,
                                                      core::Variant& vFechaHoraAltaOut, core::Variant& vCodTipoMotivoOriginalOut,
                                                      core::Variant& vDesTipoMotivoOriginalOut, core::Variant& vCodUsuModifMotivoOut,
                                                      core::Variant& vNomUsuModifMotivoOut, core::Variant& vFechaHoraModifMotivoOut)
{
    RecogidaIntervenciones(m_context).GrabaIntervencionRecogida(strCodRec, intId, strCodTipoMotivo, strObs, strGestionesOtras,
                                                                arrRecIntervTipoGestion, arrBorrRecIntervTipoGestion, intIdOut,
                                                                strDesTipoMotivoOut, strEstadoOut, strCodUsuAltaOut, strNomUsuAltaOut,
                                                                vFechaHoraAltaOut, vCodTipoMotivoOriginalOut,
                                                                vDesTipoMotivoOriginalOut, vCodUsuModifMotivoOut,
                                                                vNomUsuModifMotivoOut, vFechaHoraModifMotivoOut);
}

// The references after boMarcaRealizada lack the suffix Out but are not const: the helper can
// overwrite all of them, whatever the caller had put in. State and manager are strings, while the
// remaining users and times are Variants.
void MantenimientosService::MarcaRealizadaRecIntervencion(const QString& strCodRec, int intId, bool boMarcaRealizada,
                                                          core::Variant& vFechaHoraPendiente, core::Variant& vFechaHoraRealizada,
                                                          QString& strEstado, QString& strCodUsuGestor, QString& strNomUsuGestor,
                                                          core::Variant& vCodUsuPendiente, core::Variant& vNomUsuPendiente,
                                                          core::Variant& vCodUsuRealizada, core::Variant& vNomUsuRealizada,
                                                          core::Variant& vCodUsuAlta, core::Variant& vNomUsuAlta,
                                                          core::Variant& vFechaHoraAlta, core::Variant& vCodUsuLeida,
                                                          core::Variant& vNomUsuLeida, core::Variant& vFechaHoraLeida,
                                                          core::Variant& vCodUsuSeguimiento, core::Variant& vNomUsuSeguimiento,
                                                          core::Variant& vFechaHoraSeguimiento)
{
    RecogidaIntervenciones(m_context).MarcaRealizadaRecIntervencion(strCodRec, intId, boMarcaRealizada, vFechaHoraPendiente,
                                                                    vFechaHoraRealizada, strEstado, strCodUsuGestor, strNomUsuGestor,
                                                                    vCodUsuPendiente, vNomUsuPendiente, vCodUsuRealizada,
                                                                    vNomUsuRealizada, vCodUsuAlta, vNomUsuAlta, vFechaHoraAlta,
                                                                    vCodUsuLeida, vNomUsuLeida, vFechaHoraLeida, vCodUsuSeguimiento,
                                                                    vNomUsuSeguimiento, vFechaHoraSeguimiento);
}

// The follow-up user and name are strings here, whereas MarcaRealizadaRecIntervencion returns the
// pair as Variants. The time also comes first here and last there, so an argument list cannot be
// copied from one method to the other.
void MantenimientosService::PonerEnSeguimientoRecIntervencion(const QString& strCodRec, int intId,
                                                              core::Variant& vFechaHoraSeguimiento, QString& strEstado,
                                                              QString& strCodUsuGestor, QString& strNomUsuGestor,
                                                              QString& strCodUsuSeguimiento, QString& strNomUsuSeguimiento)
{
    RecogidaIntervenciones(m_context).PonerEnSeguimientoRecIntervencion(strCodRec, intId, vFechaHoraSeguimiento, strEstado,
                                                                        strCodUsuGestor, strNomUsuGestor, strCodUsuSeguimiento,
                                                                        strNomUsuSeguimiento);
}

// One state, one user and one strRep apply to the whole array of codes. Errors come back as an
// array of integers rather than a single code, so a caller has to go through arrErr to learn the
// outcome.
void MantenimientosService::GeneraEstadoRecogida(const std::optional<remoting::StringArray>& arrCod, const QString& strEst,
                                                 const QString& strUsuario, const QString& strRep, std::optional<IntegerArray>& arrErr)
{
    RecogidaEstados(m_context).GeneraEstadoRecogida(arrCod, strEst, strUsuario, strRep, arrErr);
}

// The rows to import come packed in one byte array, which is not opened here. The outcome has
// three parts: the count of imported rows, the count of rejected ones and an array describing the
// rejected.
void MantenimientosService::GrabaRecSeguimientoImp(const std::optional<QByteArray>& bRecogidas, int& intRegImp, int& intRegNoImp,
                                                   std::optional<RecogidasNoImpStructArray>& arrRecogidasNoImp)
{
    RecogidaEventosImp(m_context).GrabaRecSeguimientoImp(bRecogidas, intRegImp, intRegNoImp, arrRecogidasNoImp);
}

// Unlike GrabaRecSeguimientoImp, this import is told the user, the branch and the user type as
// arguments. They are three adjacent strings, so their order matters and the compiler cannot check
// it.
void MantenimientosService::GrabaRecIncidenciasImp(const std::optional<QByteArray>& bRecIncidencias, const QString& strCodUsuImp,
                                                   const QString& strCodAgeImp, const QString& strTipoUsuario, int& intRegImp,
                                                   int& intRegNoImp,
                                                   std::optional<RecIncidenciasNoImpStructArray>& arrRecIncidenciasNoImp)
{
    RecogidaEventosImp(m_context).GrabaRecIncidenciasImp(bRecIncidencias, strCodUsuImp, strCodAgeImp, strTipoUsuario, intRegImp,
                                                         intRegNoImp, arrRecIncidenciasNoImp);
}

// Takes the same arguments as GrabaRecIncidenciasImp in the same order, but the rejected rows have
// a struct type of their own, so the two result arrays cannot be mixed up.
void MantenimientosService::GrabaRecEstadosImp(const std::optional<QByteArray>& bRecEstados, const QString& strCodUsuImp,
                                               const QString& strCodAgeImp, const QString& strTipoUsuario, int& intRegImp,
                                               int& intRegNoImp, std::optional<RecEstadosNoImpStructArray>& arrRecEstadosNoImp)
{
    RecogidaEventosImp(m_context).GrabaRecEstadosImp(bRecEstados, strCodUsuImp, strCodAgeImp, strTipoUsuario, intRegImp, intRegNoImp,
                                                     arrRecEstadosNoImp);
}

// The image is the return value and may be absent; boExistePOD reports existence separately.
// boPermCambiar is an output here and an input of BorraImgComprobanteRec, so its direction turns
// round between the two methods.
std::optional<QByteArray> MantenimientosService::ConsPODRecogida(const QString& strGuidRec, bool& boExistePOD, bool& boPermCambiar)
{
    return ComprobantesRecogida(m_context).ConsPODRecogida(strGuidRec, boExistePOD, boPermCambiar);
}

// The method returns nothing, so a problem that is not thrown can be seen only in intCodErrorOut,
// and the caller has to check it. The image is optional and is passed on even when absent.
void MantenimientosService::GrabaImgComprobanteRec(const QString& strGuidRec, const std::optional<QByteArray>& bComprobante,
                                                   int& intCodErrorOut)
{
    ComprobantesRecogida(m_context).GrabaImgComprobanteRec(strGuidRec, bComprobante, intCodErrorOut);
}

// boPermCambiar is given by the caller here, not worked out in this method, and goes to the helper
// together with the pickup's id.
void MantenimientosService::BorraImgComprobanteRec(const QString& strGuidRec, bool boPermCambiar, int& intCodErrorOut)
{
    ComprobantesRecogida(m_context).BorraImgComprobanteRec(strGuidRec, boPermCambiar, intCodErrorOut);
}

void MantenimientosService::ValidaEnvios(const std::optional<remoting::StringArray>& arrEnvios)
{
    // The qualification is needed. Inside this method the bare name ValidaEnvios finds the method
    // itself, not the class of that name, and the expression would not compile. The same holds for
    // FacturasRep, FacturasRepNumReg, FiltroFactRep and the two DescargaComprobantes classes
    // below.
    server::ValidaEnvios(m_context).Valida(arrEnvios);
}

// Takes the same struct array as AnulaEnviosAC at the end of this file but goes to a different
// helper class, so the compiler will not notice if a caller picks the wrong one of the two.
void MantenimientosService::BorraEnviosAnul(const std::optional<EnviosAnulStructArray>& arrEnviosAnul)
{
    BorradoEnviosAnul(m_context).BorraEnviosAnul(arrEnviosAnul);
}

// Has no output parameter and no return value. The array is const too, so there is no place to
// report which pickup failed except an exception.
void MantenimientosService::ValidaRecogidas(const std::optional<remoting::StringArray>& arrRecogidas)
{
    RecogidaInformes(m_context).ValidaRecogidas(arrRecogidas);
}

// One date applies to all the couriers in the array; closing different days takes a call for each
// day.
void MantenimientosService::CierreRecogidasManual(const std::optional<remoting::StringArray>& arrRepartidores, core::DateTime dtFecha)
{
    RecogidaInformes(m_context).CierreRecogidasManual(arrRepartidores, dtFecha);
}

// Three lists are each given as a pair, one to store and one marked Borr to remove. In the first
// two pairs both halves have the same type and could be exchanged unnoticed; in the courier pair
// the types differ. The three closing switches are adjacent bools. Rejected postal codes come back
// in arrRutasDisCpError, in the same struct type as the arrCP sent.
void MantenimientosService::GrabaRutasDistribucion(const QString& strCodAge, const QString& strCod, const QString& strDes,
                                                   const QString& strDes2, const QString& strCodGruposRutDis,
                                                   const QString& strAplicable, const std::optional<RutasDisCPStructArray>& arrCP,
                                                   const std::optional<RutasDisCPStructArray>& arrCPBorr,
                                                   const std::optional<remoting::StringArray>& arrTipoServ,
                                                   const std::optional<remoting::StringArray>& arrTipoServBorr,
                                                   const std::optional<RepPredeterminadoStructArray>& arrRepartidores,
                                                   const std::optional<remoting::StringArray>& arrRepartidoresBorr, bool boInsert,
                                                   bool boSobrescribir, bool boAsignacionAutomatica, int& intCodErrorOut,
                                                   std::optional<RutasDisCPStructArray>& arrRutasDisCpError)
{
    RutasDistribucion(m_context).GrabaRutasDistribucion(strCodAge, strCod, strDes, strDes2, strCodGruposRutDis, strAplicable, arrCP,
                                                        arrCPBorr, arrTipoServ, arrTipoServBorr, arrRepartidores, arrRepartidoresBorr,
                                                        boInsert, boSobrescribir, boAsignacionAutomatica, intCodErrorOut,
                                                        arrRutasDisCpError);
}

// Follows the pair scheme of GrabaRutasDistribucion, each list next to its Borr counterpart of the
// same type, but reports through a single code and has no array of rejected entries.
void MantenimientosService::GrabaRampas(const QString& strAgencia, const QString& strCod, const QString& strOperativa,
                                        const QString& strDes, const std::optional<RampasAgenciasStructArray>& arrRA,
                                        const std::optional<RampasAgenciasStructArray>& arrRABorr,
                                        const std::optional<remoting::StringArray>& arrRRD,
                                        const std::optional<remoting::StringArray>& arrRRDBorr, bool boInsert, int& intCodErrorOut)
{
    Rampas(m_context).GrabaRampas(strAgencia, strCod, strOperativa, strDes, arrRA, arrRABorr, arrRRD, arrRRDBorr, boInsert,
                                  intCodErrorOut);
}

// No branch is passed, unlike GrabaRampas. If the result is to depend on the caller's branch, the
// helper can learn it only from m_context.
void MantenimientosService::ExpRampas(const QString& strOperativa, std::optional<ExpRampasStructArray>& arrRampas)
{
    Rampas(m_context).ExpRampas(strOperativa, arrRampas);
}

// The branch is an explicit argument here, while MarcaRepartidorLiquidado, served by the same
// helper class, is given none. The amounts come back in an array of their own and the courier list
// stays unchanged.
void MantenimientosService::CalculaRepIngresos(const QString& strCodAge, core::DateTime dFecha,
                                               const std::optional<remoting::StringArray>& arrRep,
                                               std::optional<RepReembolsosStructArray>& arrRepImportes)
{
    RepartidoresLiquidados(m_context).CalculaRepIngresos(strCodAge, dFecha, arrRep, arrRepImportes);
}

// boLiquida is forwarded as it stands, so one method takes calls for both of its values. One date,
// one user and one bank id apply to all the couriers in the array.
void MantenimientosService::MarcaRepartidorLiquidado(const std::optional<remoting::StringArray>& arrRepartidores,
                                                     core::DateTime dtFecha, bool boLiquida, const QString& strCodUsuIng,
                                                     int intIdBancoIng, int& intCodErrorOut)
{
    RepartidoresLiquidados(m_context).MarcaRepartidorLiquidado(arrRepartidores, dtFecha, boLiquida, strCodUsuIng, intIdBancoIng,
                                                               intCodErrorOut);
}

// Couriers and suppliers are each selected by a switch for all plus an XML list, and the list is
// passed on even when its switch is set. Nothing comes back through the signature; the caller's
// strIdSesion is the only identifier handed to the helper along with the selection.
void MantenimientosService::FacturasRep(const QString& strIdSesion, bool boTodosRep, const QString& strXMLRep, bool boTodosProve,
                                        const QString& strXMLProve, core::DateTime dtFechaIni, core::DateTime dtFechaFin)
{
    server::FacturasRep(m_context).run(strIdSesion, boTodosRep, strXMLRep, boTodosProve, strXMLProve, dtFechaIni, dtFechaFin);
}

// Takes the selection of FacturasRep without the session id. Its first switch is called boTodosRec
// but stands where FacturasRep has boTodosRep, just before the XML list of couriers; the arguments
// are matched by position, so the name has no effect.
void MantenimientosService::FacturasRepNumReg(bool boTodosRec, const QString& strXMLRep, bool boTodosProve, const QString& strXMLProve,
                                              core::DateTime dtFechaIni, core::DateTime dtFechaFin, int& intNumEnvOut, int& intNumRecOut,
                                              int& intNumRmeOut, bool& boRepLiqOut)
{
    server::FacturasRepNumReg(m_context).run(boTodosRec, strXMLRep, boTodosProve, strXMLProve, dtFechaIni, dtFechaFin, intNumEnvOut,
                                             intNumRecOut, intNumRmeOut, boRepLiqOut);
}

// Similar selection to FacturasRep in another form: the dates come first and the lists are string
// arrays instead of XML. intLiquidados is an int and not a switch, so it can take more than two
// values.
void MantenimientosService::FiltroFactRep(core::DateTime dtFecIni, core::DateTime dtFecFin, bool boTodosRep,
                                          const std::optional<remoting::StringArray>& arrRepartidores, bool boTodosProve,
                                          const std::optional<remoting::StringArray>& arrProveedores, int intLiquidados,
                                          std::optional<QByteArray>& bFactRep)
{
    server::FiltroFactRep(m_context).run(dtFecIni, dtFecFin, boTodosRep, arrRepartidores, boTodosProve, arrProveedores, intLiquidados, bFactRep);
}

// The shipment key goes in as three strings and comes back in three others, so the returned
// shipment need not be the one sent. Among the four integers that come back, intIdNoAdmOut is an
// id that sits between error codes; a caller that treats them all as codes would misread it.
void MantenimientosService::GeneraDevolucionServicio(const QString& strCodAgeCargo, const QString& strCodAgeOri,
                                                     const QString& strAlbaran, const QString& strBulto, const QString& strSQL,
                                                     int& intCodErrorOut, int& intCodErrorEnvOut, int& intIdNoAdmOut,
                                                     int& intCodErrorTrazOut, QString& strCodAgeCargoOut, QString& strCodAgeOriOut,
                                                     QString& strAlbaranOut, bool& boEstacionarOut, QString& strEstacionarOut)
{
    DevolucionServicios(m_context).GeneraDevolucionServicio(strCodAgeCargo, strCodAgeOri, strAlbaran, strBulto, strSQL, intCodErrorOut,
                                                            intCodErrorEnvOut, intIdNoAdmOut, intCodErrorTrazOut, strCodAgeCargoOut,
                                                            strCodAgeOriOut, strAlbaranOut, boEstacionarOut, strEstacionarOut);
}

// Besides the shipment key it needs the parcel and the reading point. Two codes come back, and
// intCodErrorOut alone does not tell what intCodErrorTrazaOut holds.
void MantenimientosService::ComunicaIncRepDiaSig(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                                 const QString& strBulto, const QString& strCodPuntoLect, int& intCodErrorOut,
                                                 int& intCodErrorTrazaOut)
{
    DevolucionServicios(m_context).ComunicaIncRepDiaSig(strCodAgeCargo, strCodAgeOri, strAlbaran, strBulto, strCodPuntoLect,
                                                        intCodErrorOut, intCodErrorTrazaOut);
}

// The array is both input and output: it is not const, so the helper can write its results into
// the elements the caller sent. A caller that still needs the original values must keep a copy.
void MantenimientosService::MarcaLeidaEnvModificacion(std::optional<EnvModificacionesMarcarLeidaStructArray>& arrEnviosModificaciones)
{
    LecturaSolicitudesAC(m_context).MarcaLeidaEnvModificacion(arrEnviosModificaciones);
}

// Uses the same struct type as MarcaLeidaEnvModificacion. The array does not show whether it holds
// changes or cancellations; only the choice of method decides that.
void MantenimientosService::MarcaLeidaEnvAnulacion(std::optional<EnvModificacionesMarcarLeidaStructArray>& arrEnviosAnulaciones)
{
    LecturaSolicitudesAC(m_context).MarcaLeidaEnvAnulacion(arrEnviosAnulaciones);
}

// A request is addressed by the three parts of the shipment key plus intId. The long row of
// references is filled by the helper, and as most of them are adjacent Variants, their order has
// to match that of SolicitudesEnvio exactly.
void MantenimientosService::MarcaRealizadaEnvModificacion(const QString& strCodAgeCargo, const QString& strCodAgeOri,
                                                          const QString& strAlbaran, int intId, bool boMarcaRealizada,
                                                          core::Variant& vFechaHoraPendiente, core::Variant& vFechaHoraRealizada,
                                                          QString& strEstado, QString& strCodUsuGestor, QString& strNomUsuGestor,
                                                          core::Variant& vCodUsuPendiente, core::Variant& vNomUsuPendiente,
                                                          core::Variant& vCodUsuRealizada, core::Variant& vNomUsuRealizada,
                                                          core::Variant& vCodUsuAlta, core::Variant& vNomUsuAlta,
                                                          core::Variant& vFechaHoraAlta, core::Variant& vCodUsuLeida,
                                                          core::Variant& vNomUsuLeida, core::Variant& vFechaHoraLeida)
{
    SolicitudesEnvio(m_context).MarcaRealizadaEnvModificacion(strCodAgeCargo, strCodAgeOri, strAlbaran, intId, boMarcaRealizada,
                                                              vFechaHoraPendiente, vFechaHoraRealizada, strEstado, strCodUsuGestor,
                                                              strNomUsuGestor, vCodUsuPendiente, vNomUsuPendiente, vCodUsuRealizada,
                                                              vNomUsuRealizada, vCodUsuAlta, vNomUsuAlta, vFechaHoraAlta, vCodUsuLeida,
                                                              vNomUsuLeida, vFechaHoraLeida);
}

// Has the same parameter list as MarcaRealizadaEnvModificacion, type for type. A forwarded call
// copied from there and left with the old method name would compile and act on the other kind of
// request.
void MantenimientosService::MarcaRealizadaEnvAnulacion(const QString& strCodAgeCargo, const QString& strCodAgeOri,
                                                       const QString& strAlbaran, int intId, bool boMarcaRealizada,
                                                       core::Variant& vFechaHoraPendiente, core::Variant& vFechaHoraRealizada,
                                                       QString& strEstado, QString& strCodUsuGestor, QString& strNomUsuGestor,
                                                       core::Variant& vCodUsuPendiente, core::Variant& vNomUsuPendiente,
                                                       core::Variant& vCodUsuRealizada, core::Variant& vNomUsuRealizada,
                                                       core::Variant& vCodUsuAlta, core::Variant& vNomUsuAlta,
                                                       core::Variant& vFechaHoraAlta, core::Variant& vCodUsuLeida,
                                                       core::Variant& vNomUsuLeida, core::Variant& vFechaHoraLeida)
{
    SolicitudesEnvio(m_context).MarcaRealizadaEnvAnulacion(strCodAgeCargo, strCodAgeOri, strAlbaran, intId, boMarcaRealizada,
                                                           vFechaHoraPendiente, vFechaHoraRealizada, strEstado, strCodUsuGestor,
                                                           strNomUsuGestor, vCodUsuPendiente, vNomUsuPendiente, vCodUsuRealizada,
                                                           vNomUsuRealizada, vCodUsuAlta, vNomUsuAlta, vFechaHoraAlta, vCodUsuLeida,
                                                           vNomUsuLeida, vFechaHoraLeida);
}

// Adds the follow-up user, name and time at the end of the list shared by the two methods above.
// MarcaRealizadaRecIntervencion returns the same set for pickups but takes one code where this
// takes the three parts of the shipment key.
void MantenimientosService::MarcaRealizadaEnvIntervencion(const QString& strCodAgeCargo, const QString& strCodAgeOri,
                                                          const QString& strAlbaran, int intId, bool boMarcaRealizada,
                                                          core::Variant& vFechaHoraPendiente, core::Variant& vFechaHoraRealizada,
                                                          QString& strEstado, QString& strCodUsuGestor, QString& strNomUsuGestor,
                                                          core::Variant& vCodUsuPendiente, core::Variant& vNomUsuPendiente,
                                                          core::Variant& vCodUsuRealizada, core::Variant& vNomUsuRealizada,
                                                          core::Variant& vCodUsuAlta, core::Variant& vNomUsuAlta,
                                                          core::Variant& vFechaHoraAlta, core::Variant& vCodUsuLeida,
                                                          core::Variant& vNomUsuLeida, core::Variant& vFechaHoraLeida,
                                                          core::Variant& vCodUsuSeguimiento, core::Variant& vNomUsuSeguimiento,
                                                          core::Variant& vFechaHoraSeguimiento)
{
    SolicitudesEnvio(m_context).MarcaRealizadaEnvIntervencion(strCodAgeCargo, strCodAgeOri, strAlbaran, intId, boMarcaRealizada,
                                                              vFechaHoraPendiente, vFechaHoraRealizada, strEstado, strCodUsuGestor,
                                                              strNomUsuGestor, vCodUsuPendiente, vNomUsuPendiente, vCodUsuRealizada,
                                                              vNomUsuRealizada, vCodUsuAlta, vNomUsuAlta, vFechaHoraAlta, vCodUsuLeida,
                                                              vNomUsuLeida, vFechaHoraLeida, vCodUsuSeguimiento, vNomUsuSeguimiento,
                                                              vFechaHoraSeguimiento);
}

// As with pickups, the follow-up user and name are strings here and Variants in
// MarcaRealizadaEnvIntervencion; the time is a Variant in both.
void MantenimientosService::PonerEnSeguimientoEnvIntervencion(const QString& strCodAgeCargo, const QString& strCodAgeOri,
                                                              const QString& strAlbaran, int intId,
                                                              core::Variant& vFechaHoraSeguimiento, QString& strEstado,
                                                              QString& strCodUsuGestor, QString& strNomUsuGestor,
                                                              QString& strCodUsuSeguimiento, QString& strNomUsuSeguimiento)
{
    SolicitudesEnvio(m_context).PonerEnSeguimientoEnvIntervencion(strCodAgeCargo, strCodAgeOri, strAlbaran, intId,
                                                                  vFechaHoraSeguimiento, strEstado, strCodUsuGestor, strNomUsuGestor,
                                                                  strCodUsuSeguimiento, strNomUsuSeguimiento);
}

// The answer is a code in intCodErrorOut and not a bool, so a caller can tell different grounds
// for refusal apart. boBorrar and boCompruebaPermisoEnvioLiq are adjacent bools whose order must
// be kept.
void MantenimientosService::PermisoModificarEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri,
                                                  const QString& strAlbaran, bool boBorrar, bool boCompruebaPermisoEnvioLiq,
                                                  int& intCodErrorOut)
{
    ModificacionEnvio(m_context).PermisoModificarEnvio(strCodAgeCargo, strCodAgeOri, strAlbaran, boBorrar, boCompruebaPermisoEnvioLiq,
                                                       intCodErrorOut);
}

// The user who stores the image is an argument here, whereas GrabaImgComprobanteRec, its
// counterpart for pickups, has no such parameter.
void MantenimientosService::GrabaImgComprobante(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                                const std::optional<QByteArray>& bComprobante, const QString& strCodUsuGraba,
                                                int& intCodErrorOut)
{
    ModificacionEnvio(m_context).GrabaImgComprobante(strCodAgeCargo, strCodAgeOri, strAlbaran, bComprobante, strCodUsuGraba,
                                                     intCodErrorOut);
}

// There is no shipment key in the list, so whatever identifies the parcels has to be in the array
// elements. One code covers the whole array, followed by the two numbers intDoc and intPaq.
void MantenimientosService::ModificaEnvBultos(const std::optional<EnvBultosModStructArray>& arrEnvBulMod, int& intCodError,
                                              int& intDoc, int& intPaq)
{
    ModificacionEnvio(m_context).ModificaEnvBultos(arrEnvBulMod, intCodError, intDoc, intPaq);
}

// Matches BorraImgComprobanteRec, with the three-part shipment key in place of the pickup's id.
// Here too boPermCambiar is the caller's value, handed on unchanged.
void MantenimientosService::BorraImgComprobante(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                                bool boPermCambiar, int& intCodErrorOut)
{
    ModificacionEnvio(m_context).BorraImgComprobante(strCodAgeCargo, strCodAgeOri, strAlbaran, boPermCambiar, intCodErrorOut);
}

// The Borr list comes first here, the reverse of GrabaRutasDistribucion. It is const, while
// arrEnvDoc can be altered by the helper, so the caller should read the documents back from
// arrEnvDoc after the call.
void MantenimientosService::GrabaEnvDoc(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                        const std::optional<EnvDocStructArray>& arrEnvDocBorr,
                                        std::optional<EnvDocStructArray>& arrEnvDoc, int& intCodErrorOut)
{
    DocumentosEnvio(m_context).GrabaEnvDoc(strCodAgeCargo, strCodAgeOri, strAlbaran, arrEnvDocBorr, arrEnvDoc, intCodErrorOut);
}

// A document arrives in several calls, one fraction each. The helper object is new every time, so
// name, base path and directory must be sent again with each fraction. The call carries no
// position, only the mark for the first fraction, so the client has to send the fractions in
// order, one after another.
bool MantenimientosService::TransfiereFraccionDocumento(const QString& strNomFichero, const QString& strRutaBaseFichero,
                                                        const std::optional<QByteArray>& bFraccion, bool boPrimeraFraccion,
                                                        const QString& strDirectorioDocumento)
{
    return DocumentosEnvio(m_context).TransfiereFraccionDocumento(strNomFichero, strRutaBaseFichero, bFraccion, boPrimeraFraccion,
                                                                  strDirectorioDocumento);
}

// The opposite direction to TransfiereFraccionDocumento, but in one piece: the whole file is
// returned in a single array and so has to fit in memory. The bool tells the outcome and the array
// may be absent.
bool MantenimientosService::DescargaEnvDoc(const QString& strGuidDoc, const QString& strDirectorioDoc, std::optional<QByteArray>& bFic)
{
    return DocumentosEnvio(m_context).DescargaEnvDoc(strGuidDoc, strDirectorioDoc, bFic);
}

// Takes the same document struct as GrabaEnvDoc but returns neither a code nor a changed array, so
// the caller gets no account of which documents were removed.
void MantenimientosService::BorraEnvDocNoTransferidos(const QString& strCodAgeCargo, const QString& strCodAgeOri,
                                                      const QString& strAlbaran, const std::optional<EnvDocStructArray>& arrEnvDocBorr)
{
    DocumentosEnvio(m_context).BorraEnvDocNoTransferidos(strCodAgeCargo, strCodAgeOri, strAlbaran, arrEnvDocBorr);
}

// The shipments come packed in one byte array with an id beside it. Neither is inspected here, and
// nothing is returned, not even a count of the stored shipments.
void MantenimientosService::GrabaEnviosSC(const std::optional<QByteArray>& bEnvios, const QString& strId)
{
    EnviosSinConexion(m_context).GrabaEnviosSC(bEnvios, strId);
}

// Same arguments in the same order as GrabaActuacionRecogidaMasiva, including the counter of those
// not affected ahead of the affected. A change to one of these signatures usually has to be
// weighed for the other.
void MantenimientosService::GrabaActuacionEnvioMasiva(const QString& xmlEnvios, const QString& strCodTipoActu,
                                                      const QString& strDesTipoActu, const QString& strObs,
                                                      core::DateTime dtFecHoraConcertada, bool boDiaSiguiente, int& iEnvNoAfectados,
                                                      int& iEnvAfectados)
{
    ActuacionesEnvio(m_context).GrabaActuacionEnvioMasiva(xmlEnvios, strCodTipoActu, strDesTipoActu, strObs, dtFecHoraConcertada,
                                                          boDiaSiguiente, iEnvNoAfectados, iEnvAfectados);
}

// Close to GrabaActuacionRecogida but not interchangeable with it: the address is the
// destination's, the agreed hours are two Variants with a switch of their own instead of four
// times, and the POD codes are missing. The key takes three strings, which moves all later
// arguments by two places.
void MantenimientosService::GrabaActuacionEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                                const core::Variant& vIdIncidencia, bool boAddInci, const QString& strCodAge,
                                                const QString& strCodTipoActu, const QString& strDesTipoActu, const QString& strObs,
                                                bool boIncluirEmail, bool boGenActSinInci, bool boAddSegDir,
                                                const core::Variant& vDirSegDir, const core::Variant& vTipoViaSegDir,
                                                const core::Variant& vNumSegDir, const core::Variant& vPisoSegDir,
                                                const core::Variant& vCPSegDir, bool boNuevaDireccionDestino,
                                                bool boNuevoHorarioConcertado, const QString& strCPDes, const QString& strPobDes,
                                                const QString& strDirDes, const QString& strTipoViaDes, const QString& strNumDes,
                                                const QString& strPisoDes, const QString& strNomDes, const QString& strTelefonoDes,
                                                const QString& strPersonaContactoDes, const core::Variant& vHoraIni,
                                                const core::Variant& vHoraFin, core::DateTime dtFecHoraConcert, int& intCodErrorOut,
                                                core::Variant& vIdOut, core::Variant& vCodTipoActuOut, core::Variant& vDesTipoActuOut,
                                                core::Variant& vCodAgeActOut, core::Variant& vNomAgeActOut,
                                                core::Variant& vFecHoraAltaOut, core::Variant& vIdIncOut,
                                                core::Variant& vCodTipoIncOut, core::Variant& vDesTipoIncOut, bool& boResueltaOut,
                                                int& intCodErrorSegDirOut, core::Variant& vIdSegDirOut)
{
    ActuacionesEnvio(m_context).GrabaActuacionEnvio(strCodAgeCargo, strCodAgeOri, strAlbaran, vIdIncidencia, boAddInci, strCodAge,
                                                    strCodTipoActu, strDesTipoActu, strObs, boIncluirEmail, boGenActSinInci,
                                                    boAddSegDir, vDirSegDir, vTipoViaSegDir, vNumSegDir, vPisoSegDir, vCPSegDir,
                                                    boNuevaDireccionDestino, boNuevoHorarioConcertado, strCPDes, strPobDes, strDirDes,
                                                    strTipoViaDes, strNumDes, strPisoDes, strNomDes, strTelefonoDes,
                                                    strPersonaContactoDes, vHoraIni, vHoraFin, dtFecHoraConcert, intCodErrorOut,
                                                    vIdOut, vCodTipoActuOut, vDesTipoActuOut, vCodAgeActOut, vNomAgeActOut,
                                                    vFecHoraAltaOut, vIdIncOut, vCodTipoIncOut, vDesTipoIncOut, boResueltaOut,
                                                    intCodErrorSegDirOut, vIdSegDirOut);
}

// Adds intCodInfoEstOut to what the pickup version returns: information about the state, apart
// from the error about the state. The two are adjacent ints, so keep their order when the list is
// changed.
void MantenimientosService::ResuelveIncidenciaEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri,
                                                    const QString& strAlbaran, int intId, bool boAddEstado,
                                                    const QString& strNuevoEstado, bool boCambiaFecEntr,
                                                    const core::Variant& vNuevaFecEntr, bool boCheckBorrarRep, bool boMarcaActLeida,
                                                    int& intCodErrorOut, core::Variant& vFecHoraCierreOut, int& intCodErrorEstOut,
                                                    int& intCodInfoEstOut, int& intCodErrorCamFecEntrOut)
{
    IncidenciasEnvio(m_context).ResuelveIncidenciaEnvio(strCodAgeCargo, strCodAgeOri, strAlbaran, intId, boAddEstado, strNuevoEstado,
                                                        boCambiaFecEntr, vNuevaFecEntr, boCheckBorrarRep, boMarcaActLeida,
                                                        intCodErrorOut, vFecHoraCierreOut, intCodErrorEstOut, intCodInfoEstOut,
                                                        intCodErrorCamFecEntrOut);
}

// Served by IncidenciasEnvio and not by ActuacionesEnvio, although for pickups the matching method
// belongs to RecogidaActuaciones. The incident id comes before the action id, both as plain ints.
void MantenimientosService::LeeActuacionEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                              int intIdIncidencia, int intId, int& intCodErrorOut, core::Variant& vFecHoraLeidaOut)
{
    IncidenciasEnvio(m_context).LeeActuacionEnvio(strCodAgeCargo, strCodAgeOri, strAlbaran, intIdIncidencia, intId, intCodErrorOut,
                                                  vFecHoraLeidaOut);
}

// As for pickups, the result is a second array of the same struct and the input stays unchanged.
// Each element has to identify its shipment itself, because no key is passed beside the array.
void MantenimientosService::MarcaActuacionesSolucionadasEnvio(
                                                              const std::optional<EnvIncidenciasMarcaActuStructArray>& arrEnvIncidencias,
                                                              std::optional<EnvIncidenciasMarcaActuStructArray>& arrEnvIncidenciasOut)
{
    IncidenciasEnvio(m_context).MarcaActuacionesSolucionadasEnvio(arrEnvIncidencias, arrEnvIncidenciasOut);
}

// Where the pickup version ends with codes about the POD, this one ends with the time at which
// open incidents were resolved and a code for that step. boResIncAbiertas is the switch that
// belongs to these two.
void MantenimientosService::GrabaIncidenciaEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                                 const QString& strCodTipoInc, const QString& strObs, const core::Variant& vHoraIncMan,
                                                 const QString& strCodAgeAct, bool boResIncAbiertas, core::DateTime dtFecHoraConcert,
                                                 int& intCodErrorOut, core::Variant& vIdOut, core::Variant& vCodTipoIncOut,
                                                 core::Variant& vDesTipoIncOut, core::Variant& vFecHoraAltaOut, bool& boResueltaOut,
                                                 core::Variant& vIdActuOut, core::Variant& vCodTipoActuOut,
                                                 core::Variant& vDesTipoActuOut, core::Variant& vCodAgeActOut,
                                                 core::Variant& vNomAgeActOut, core::Variant& vFecHoraResIncAbiertasOut,
                                                 int& intCodErrorResIncOut)
{
    IncidenciasEnvio(m_context).GrabaIncidenciaEnvio(strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoInc, strObs, vHoraIncMan,
                                                     strCodAgeAct, boResIncAbiertas, dtFecHoraConcert, intCodErrorOut, vIdOut,
                                                     vCodTipoIncOut, vDesTipoIncOut, vFecHoraAltaOut, boResueltaOut, vIdActuOut,
                                                     vCodTipoActuOut, vDesTipoActuOut, vCodAgeActOut, vNomAgeActOut,
                                                     vFecHoraResIncAbiertasOut, intCodErrorResIncOut);
}

// This method does not touch the session's database; changing that is the work of
// CambiaBDHistorico. The only reply is one code.
void MantenimientosService::AddEstadoEnvBDHist(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                               const QString& strCodTipoEst, int& intCodError)
{
    EstadosEnvio(m_context).AddEstadoEnvBDHist(strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoEst, intCodError);
}

// Reports on three channels: an error, an information code and an error about the new delivery
// date. boPantResInci and boProcManual are adjacent bools matched by position only.
void MantenimientosService::GrabaEnvEstados(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                            const QString& strCodTipoEst, bool boPantResInci, bool boProcManual,
                                            const QString& strCodAgeDes, const core::Variant& vNuevaFechaEntr, int& intCodErrorOut,
                                            int& intCodInfoOut, int& intCodErrorFechaOut)
{
    EstadosEnvio(m_context).GrabaEnvEstados(strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoEst, boPantResInci, boProcManual,
                                            strCodAgeDes, vNuevaFechaEntr, intCodErrorOut, intCodInfoOut, intCodErrorFechaOut);
}

// The recipients come as one string, which is not split or checked here. It shares its helper
// class with GeneraDevolucionServicio, but the two calls are independent and pass nothing to each
// other.
void MantenimientosService::EnviaEtiquetaDevolucion(const QString& strCodAgeCargo, const QString& strCodAgeOri,
                                                    const QString& strAlbaran, const QString& strDesDirEmails, int& intCodErrorOut)
{
    DevolucionServicios(m_context).EnviaEtiquetaDevolucion(strCodAgeCargo, strCodAgeOri, strAlbaran, strDesDirEmails, intCodErrorOut);
}

// First half of a download in two stages. It returns the server path, the ZIP's name and size and
// the list of temporary files, which the client must keep, since DescargaComprobantesPorPartes
// asks for all of these but the size. boHayComprobantes says whether there is anything to fetch.
void MantenimientosService::DescargaComprobantes(core::DateTime dtFechaIni, core::DateTime dtFechaFin, QString& strRutaComprobantesServ,
                                                 QString& strNomZIPServ, qint64& intTamannoZIPServ,
                                                 std::optional<remoting::StringArray>& arrFicherosTempServ, bool& boHayComprobantes)
{
    server::DescargaComprobantes(m_context).run(dtFechaIni, dtFechaFin, strRutaComprobantesServ, strNomZIPServ, intTamannoZIPServ,
                                                arrFicherosTempServ, boHayComprobantes);
}

// Second half, called once for each fraction. Each call brings its own position and repeats path,
// name and temporary files, because no helper object survives between calls. The position is 64
// bits wide, so it can go beyond 2147483647, while the size of one fraction is an int.
// boUltimaFraccion marks the closing call, and boCorrecto should be looked at before the bytes are
// used.
void MantenimientosService::DescargaComprobantesPorPartes(const QString& strRutaComprobantesServ, const QString& strNomZIPServ,
                                                          bool boUltimaFraccion, int intTamannoFraccion, qint64 intPositionZIP,
                                                          const std::optional<remoting::StringArray>& arrFicherosTempServ,
                                                          std::optional<QByteArray>& bFraccion, bool& boCorrecto)
{
    server::DescargaComprobantesPorPartes(m_context).run(strRutaComprobantesServ, strNomZIPServ, boUltimaFraccion, intTamannoFraccion,
                                                         intPositionZIP, arrFicherosTempServ, bFraccion, boCorrecto);
}

contract::GrabaCargoExtraRepRespuesta MantenimientosService::GrabaCargoExtraRep(const contract::GrabaCargoExtraRepPeticion& peticion)
{
    // Class and method share a name here as well, but run is reached through the class name before
    // "::", where lookup passes over functions. The four methods of this shape build no helper
    // object and give m_context to a static run.
    return server::GrabaCargoExtraRep::run(m_context, peticion);
}

// Request and response structs carry the whole exchange, so there is no separate error code;
// anything the caller should check is in the returned struct.
contract::LiqRepMarcarLiquidadosRespuesta MantenimientosService::LiqRepMarcarLiquidados(const contract::LiqRepMarcarLiquidadosPeticion& peticion)
{
    return server::LiqRepMarcarLiquidados::run(m_context, peticion);
}

// Nothing is checked here before or after the call. The request reaches ValidaLiqRep as it came,
// and its response is returned unaltered.
contract::ValidaLiqRepRespuesta MantenimientosService::ValidaLiqRep(const contract::ValidaLiqRepPeticion& peticion)
{
    return server::ValidaLiqRep::run(m_context, peticion);
}

// Deleting has its own request type and class, apart from ValidaLiqRep, so the two can change
// their fields without affecting each other.
contract::BorraLiqRepValidadaRespuesta MantenimientosService::BorraLiqRepValidada(const contract::BorraLiqRepValidadaPeticion& peticion)
{
    return server::BorraLiqRepValidada::run(m_context, peticion);
}

// The shipments sent are const, and those with errors come back in a separate array of another
// struct type. A caller looks there for failures, because there is no overall code.
void MantenimientosService::ComunicaEstPenLleg(const std::optional<EnviosStructArray>& arrEnvios,
                                               std::optional<EnviosErrorStructArray>& arrEnviosErrorOut)
{
    ComunicacionesEnvio(m_context).ComunicaEstPenLleg(arrEnvios, arrEnviosErrorOut);
}

// Takes the same shipment struct as ComunicaEstPenLleg but has no array for errors, so failures of
// single shipments cannot be reported through this signature.
void MantenimientosService::ComunicaPenEmision(const std::optional<EnviosStructArray>& arrEnvios)
{
    ComunicacionesEnvio(m_context).ComunicaPenEmision(arrEnvios);
}

// Works in place: the array sent is the array returned. GrabaAnulacionesEnvios does the same for
// cancellations in the same helper class, with a struct of its own.
void MantenimientosService::GrabaModificacionesEnvios(std::optional<EnvModificacionesAplicarStructArray>& arrEnvModificaciones)
{
    ResolucionSolicitudesEnvios(m_context).GrabaModificacionesEnvios(arrEnvModificaciones);
}

// Handled by a different class from GrabaModificacionesEnvios, and with a different struct, so the
// array returned by that call cannot be passed straight to this one.
void MantenimientosService::MarcaRealizadasEnvModificaciones(std::optional<EnvModificacionesMarcarRealizadaStructArray>& arrEnvModificaciones)
{
    FinalizacionSolicitudesEnvios(m_context).MarcaRealizadasEnvModificaciones(arrEnvModificaciones);
}

// The array is const and nothing is returned, in contrast to the two methods above that write into
// theirs; the client has to read the data again to see the effect.
void MantenimientosService::ModificaEnviosAC(const std::optional<EnvModificacionesStructArray>& arrEnvModificaciones)
{
    ModificacionEnviosAC(m_context).ModificaEnviosAC(arrEnvModificaciones);
}

// The struct for cancellations differs from the one for changes, so here, unlike in the MarcaLeida
// pair, the compiler rejects an array handed to the wrong method.
void MantenimientosService::GrabaAnulacionesEnvios(std::optional<EnvAnulacionesAplicarStructArray>& arrEnvAnulaciones)
{
    ResolucionSolicitudesEnvios(m_context).GrabaAnulacionesEnvios(arrEnvAnulaciones);
}

// Counterpart of MarcaRealizadasEnvModificaciones in the same helper class. The caller's array can
// be altered by the call and should be read again afterwards.
void MantenimientosService::MarcaRealizadasEnvAnulaciones(std::optional<EnvAnulacionesMarcarRealizadaStructArray>& arrEnvAnulaciones)
{
    FinalizacionSolicitudesEnvios(m_context).MarcaRealizadasEnvAnulaciones(arrEnvAnulaciones);
}

// Shares its input type with BorraEnviosAnul but leads to AnulacionEnviosAC. The input is const
// and there is no reply, so only an exception tells of a failure.
void MantenimientosService::AnulaEnviosAC(const std::optional<EnviosAnulStructArray>& arrEnvAnulaciones)
{
    AnulacionEnviosAC(m_context).AnulaEnviosAC(arrEnvAnulaciones);
}

// The switch is forwarded with the array, so calls with true and with false both come through
// here, and one value applies to all the shipments of a call.
void MantenimientosService::ExcluyeSobrasEnvios(const std::optional<EnviosStructArray>& arrSobrasEnv, bool boExcluirSobras)
{
    ExclusionesBultos(m_context).ExcluyeSobrasEnvios(arrSobrasEnv, boExcluirSobras);
}

// Same parameter types as ExcluyeSobrasEnvios. Surplus and shortage are told apart by the method
// alone, so an array passed to the wrong one would be accepted without complaint.
void MantenimientosService::ExcluyeFaltasEnvios(const std::optional<EnviosStructArray>& arrFaltasEnv, bool boExcluirFaltas)
{
    ExclusionesBultos(m_context).ExcluyeFaltasEnvios(arrFaltasEnv, boExcluirFaltas);
}

} // namespace server
