/*
 * Declares the last layer of a chain of virtual methods: the skeleton template states the
 * contract, TableMethodsServer wraps it, and the final class here overrides the contract's calls.
 * The class declares no data member and no constructor of its own; it inherits the base
 * constructors, so what it is built with is decided in TableMethodsServer. Control comes in
 * through a virtual call and goes on to the class named above each group. Results go back by two
 * routes: non-const reference parameters in the older style, or one generated reply value in the
 * methods that take a contract request. Since these are overrides, a signature can change only
 * together with the skeleton's.
 */
#pragma once

#include "server/Session.h"
#include "server/TableMethodsServer.h"
#include "service/MantenimientosServiceSkeleton.h"

namespace server {

// MantenimientosService of the stand-in: the table operations and fetches, the images of records,
// Logout, the change of the session's database or branch, the advanced-administrator check, the
// server's clock, the counters, the alerts check and the next working day; each road's methods
// are answered by its class in server/pickups/, server/shipments/ or server/distribution/, to
// which the service forwards in one line.
class MantenimientosService final : public TableMethodsServer<MantenimientosServiceSkeleton> {
public:
    using TableMethodsServer::TableMethodsServer;

    // DevolucionServicios (server/shipments/DevolucionServicios.h) answers the following.
    void GeneraDevolucionServicio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                  const QString& strBulto, const QString& strSQL, int& intCodErrorOut, int& intCodErrorEnvOut,
                                  int& intIdNoAdmOut, int& intCodErrorTrazOut, QString& strCodAgeCargoOut, QString& strCodAgeOriOut,
                                  QString& strAlbaranOut, bool& boEstacionarOut, QString& strEstacionarOut) override;
    // Two separate codes come back, one for the operation itself and one named for the trace, so a
    // caller that looks only at intCodErrorOut misses the second result. Both are plain int
    // references: the answering code has to assign them on each path, or the caller keeps whatever
    // number was there before.
    void ComunicaIncRepDiaSig(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                              const QString& strBulto, const QString& strCodPuntoLect, int& intCodErrorOut,
                              int& intCodErrorTrazaOut) override;
    // RutasDistribucion (server/distribution/RutasDistribucion.h) answers the following.
    void GrabaRutasDistribucion(const QString& strCodAge, const QString& strCod, const QString& strDes, const QString& strDes2,
                                const QString& strCodGruposRutDis, const QString& strAplicable,
                                const std::optional<RutasDisCPStructArray>& arrCP, const std::optional<RutasDisCPStructArray>& arrCPBorr,
                                const std::optional<remoting::StringArray>& arrTipoServ,
                                const std::optional<remoting::StringArray>& arrTipoServBorr,
                                const std::optional<RepPredeterminadoStructArray>& arrRepartidores,
                                const std::optional<remoting::StringArray>& arrRepartidoresBorr, bool boInsert, bool boSobrescribir,
                                bool boAsignacionAutomatica, int& intCodErrorOut,
                                std::optional<RutasDisCPStructArray>& arrRutasDisCpError) override;
    // DescargaComprobantes and DescargaComprobantesPorPartes (server/invoicing/) answer the following.
    void DescargaComprobantes(core::DateTime dtFechaIni, core::DateTime dtFechaFin, QString& strRutaComprobantesServ,
                              QString& strNomZIPServ, qint64& intTamannoZIPServ,
                              std::optional<remoting::StringArray>& arrFicherosTempServ, bool& boHayComprobantes) override;
    // Works on what DescargaComprobantes handed out: path, ZIP name and list of temporary files
    // come back in as arguments, so the progress of the download is held by the caller and not by
    // this signature. The caller also says which part is the last one, through boUltimaFraccion.
    // The position is a qint64 while the part size is an int: a position of 3000000000 fits the
    // first but would overflow a 32-bit int, so the two types must not be evened out.
    void DescargaComprobantesPorPartes(const QString& strRutaComprobantesServ, const QString& strNomZIPServ, bool boUltimaFraccion,
                                       int intTamannoFraccion, qint64 intPositionZIP,
                                       const std::optional<remoting::StringArray>& arrFicherosTempServ,
                                       std::optional<QByteArray>& bFraccion, bool& boCorrecto) override;
    // Ends the caller's session.
    void Logout(const QString& strNomEquipo, const QString& strIPLocal) override;

    // One call fills two results, the table as bytes and the array of image identifiers beside it.
    // Both are optional, so a result that is absent can be told from one that is present but
    // empty, and a reader has to test each before using it. The filter arrives as text in
    // strWhere, together with the logical name of the table it applies to.
    void TablaImagenes(const QString& strLogicalName, const QString& strWhere, std::optional<QByteArray>& bConsulta,
                       std::optional<ImagenesGuidArray>& arrImagenesGuid) override;
    // Besides the bool result, the call hands back an identifier and a creation time for the
    // stored image. BorraImg and a later TransfImg ask for values of these same kinds, so a caller
    // should replace the ones it holds with strGuidImgNew and dtFecHoraAltaNew after a transfer.
    // The previous file type and creation time travel in as the two "Old" arguments, next to the
    // new type.
    bool TransfImg(const QString& strGuidImg, const QString& strGuid, const QString& strNomFic, const QString& strTipoFic,
                   const QString& strObs, const QString& strTipoFicOld, core::DateTime dtFecHoraAltaOld, const QString& strNomTabla,
                   const std::optional<QByteArray>& bImg, QString& strGuidImgNew, core::DateTime& dtFecHoraAltaNew) override;
    // The identifier alone is not enough here: file type, creation time and table name are asked
    // for as well, so the caller must have kept them from the fetch or the transfer. There is no
    // return value and no output argument, hence nothing in the signature tells whether an image
    // was there to delete.
    void BorraImg(const QString& strGuidImg, const QString& strTipoFic, core::DateTime dtFecHoraAlta, const QString& strNomTabla) override;
    // True for an administrator (user type "3").
    void UsuAdminAvanzado(bool& bAdminAvanzadoOut) override;
    // The server's clock.
    core::DateTime FechaHoraActual() override;
    // The next value of the named counter (server/Contadores.h).
    void ProxContador(const QString& strNom, qint64& intValor) override;
    // The counters the test set (Control "alerts"), those of switches that are off 0.
    void CompruebaAlertas(const QString& strCodAge, const QString& strCodCli, const QString& strCodCliDep, const QString& strTipoUsuario,
                          bool boCompruebaEnvActu, bool boCompruebaRecActu, bool boCompruebaRec, bool boCompruebaServEsp,
                          bool boCompruebaEnvNoEnt, bool boCompruebaEnvCli, bool boCompruebaSolAC, bool boCompruebaEnvGarantiasNoti,
                          bool boCompruebaRecSinValidar, bool boCompruebaPartSegPenDoc, bool boCompruebaEnvPenRec, int& intEnvActuSinLeer,
                          int& intRecActuSinLeer, int& intRecSinLeer, int& intServEspSinLeer, int& intEnvNoEnt, int& intEnvCli,
                          int& intSolACSolicitadasDes, int& intSolACEnGestionDes, int& intSolACFinalizadasDes,
                          int& intSolACSolicitadasCargo, int& intSolACEnGestionCargo, int& intSolACFinalizadasCargo,
                          int& intEnvGarantiasNotiSinLeer, int& intRecSinValidar, int& intPartSegPenDoc, int& intEnvPenRec,
                          int& intCodError) override;
    // The session goes on in that database; noted in the call log as "strNomBD;strServer".
    void CambiaBDHistorico(const QString& strNomBD, const QString& strServer) override;
    // The branch user's session goes on for that branch: another than the user's own only for a
    // user of several branches. Noted as "strCodAge;strCodCR".
    void CambiaAgenciaMultidel(const QString& strCodAge, const QString& strCodCR) override;
    // LecturaSolicitudesAC (server/requests/LecturaSolicitudesAC.h) answers these two.
    void MarcaLeidaEnvModificacion(std::optional<EnvModificacionesMarcarLeidaStructArray>& arrEnviosModificaciones) override;
    // The array type is the one of the modifications, shared with MarcaLeidaEnvModificacion. The
    // compiler therefore cannot tell a list of cancellations from a list of modifications, and a
    // change to that struct touches both calls. The array is taken by non-const reference, so the
    // entries sent in can come back changed.
    void MarcaLeidaEnvAnulacion(std::optional<EnvModificacionesMarcarLeidaStructArray>& arrEnviosAnulaciones) override;
    // SolicitudesEnvio (server/shipments/SolicitudesEnvio.h) answers the following.
    void MarcaRealizadaEnvModificacion(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, int intId,
                                       bool boMarcaRealizada, core::Variant& vFechaHoraPendiente, core::Variant& vFechaHoraRealizada,
                                       QString& strEstado, QString& strCodUsuGestor, QString& strNomUsuGestor,
                                       core::Variant& vCodUsuPendiente, core::Variant& vNomUsuPendiente, core::Variant& vCodUsuRealizada,
                                       core::Variant& vNomUsuRealizada, core::Variant& vCodUsuAlta, core::Variant& vNomUsuAlta,
                                       core::Variant& vFechaHoraAlta, core::Variant& vCodUsuLeida, core::Variant& vNomUsuLeida,
                                       core::Variant& vFechaHoraLeida) override;
    // Takes the same parameters in the same order as MarcaRealizadaEnvModificacion, so the two can
    // share their handling but are also easy to mix up when forwarding. The three shipment strings
    // and intId together name the request. Everything after boMarcaRealizada is output.
    void MarcaRealizadaEnvAnulacion(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, int intId,
                                    bool boMarcaRealizada, core::Variant& vFechaHoraPendiente, core::Variant& vFechaHoraRealizada,
                                    QString& strEstado, QString& strCodUsuGestor, QString& strNomUsuGestor, core::Variant& vCodUsuPendiente,
                                    core::Variant& vNomUsuPendiente, core::Variant& vCodUsuRealizada, core::Variant& vNomUsuRealizada,
                                    core::Variant& vCodUsuAlta, core::Variant& vNomUsuAlta, core::Variant& vFechaHoraAlta,
                                    core::Variant& vCodUsuLeida, core::Variant& vNomUsuLeida, core::Variant& vFechaHoraLeida) override;
    // Has the list of the two calls above with three more outputs at the end, the user code, user
    // name and time of the follow-up. A forwarding line copied from those calls has to be extended
    // by these three.
    void MarcaRealizadaEnvIntervencion(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, int intId,
                                       bool boMarcaRealizada, core::Variant& vFechaHoraPendiente, core::Variant& vFechaHoraRealizada,
                                       QString& strEstado, QString& strCodUsuGestor, QString& strNomUsuGestor,
                                       core::Variant& vCodUsuPendiente, core::Variant& vNomUsuPendiente, core::Variant& vCodUsuRealizada,
                                       core::Variant& vNomUsuRealizada, core::Variant& vCodUsuAlta, core::Variant& vNomUsuAlta,
                                       core::Variant& vFechaHoraAlta, core::Variant& vCodUsuLeida, core::Variant& vNomUsuLeida,
                                       core::Variant& vFechaHoraLeida, core::Variant& vCodUsuSeguimiento,
                                       core::Variant& vNomUsuSeguimiento, core::Variant& vFechaHoraSeguimiento) override;
    // The follow-up user's code and name are QString references here, while
    // MarcaRealizadaEnvIntervencion returns the same-named pair as Variants. A non-const reference
    // does not convert, so a variable declared for one call cannot be passed to the other. The
    // order differs too: here the follow-up time is the first output, there it is the last.
    void PonerEnSeguimientoEnvIntervencion(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                           int intId, core::Variant& vFechaHoraSeguimiento, QString& strEstado,
                                           QString& strCodUsuGestor, QString& strNomUsuGestor, QString& strCodUsuSeguimiento,
                                           QString& strNomUsuSeguimiento) override;
    // RecogidaIntervenciones (server/pickups/RecogidaIntervenciones.h) answers the following.
    void GrabaIntervencionRecogida(const QString& strCodRec, int intId, const QString& strCodTipoMotivo, const QString& strObs,
                                   const QString& strGestionesOtras, const std::optional<remoting::StringArray>& arrRecIntervTipoGestion,
                                   const std::optional<remoting::StringArray>& arrBorrRecIntervTipoGestion, int& intIdOut,
                                   QString& strDesTipoMotivoOut, QString& strEstadoOut, QString& strCodUsuAltaOut,
                                   QString& strNomUsuAltaOut, core::Variant& vFechaHoraAltaOut, core::Variant& vCodTipoMotivoOriginalOut,
                                   core::Variant& vDesTipoMotivoOriginalOut, core::Variant& vCodUsuModifMotivoOut,
                                   core::Variant& vNomUsuModifMotivoOut, core::Variant& vFechaHoraModifMotivoOut) override;
    // The pickup counterpart of MarcaRealizadaEnvIntervencion: one pickup code stands in place of
    // the three shipment strings, and from intId on the parameters have the same types in the same
    // order. Keep the two lists in step when either contract method changes.
    void MarcaRealizadaRecIntervencion(const QString& strCodRec, int intId, bool boMarcaRealizada, core::Variant& vFechaHoraPendiente,
                                       core::Variant& vFechaHoraRealizada, QString& strEstado, QString& strCodUsuGestor,
                                       QString& strNomUsuGestor, core::Variant& vCodUsuPendiente, core::Variant& vNomUsuPendiente,
                                       core::Variant& vCodUsuRealizada, core::Variant& vNomUsuRealizada, core::Variant& vCodUsuAlta,
                                       core::Variant& vNomUsuAlta, core::Variant& vFechaHoraAlta, core::Variant& vCodUsuLeida,
                                       core::Variant& vNomUsuLeida, core::Variant& vFechaHoraLeida, core::Variant& vCodUsuSeguimiento,
                                       core::Variant& vNomUsuSeguimiento, core::Variant& vFechaHoraSeguimiento) override;
    // From intId on, the parameters match PonerEnSeguimientoEnvIntervencion in type and order;
    // only the key in front differs, a single pickup code instead of three shipment strings.
    void PonerEnSeguimientoRecIntervencion(const QString& strCodRec, int intId, core::Variant& vFechaHoraSeguimiento, QString& strEstado,
                                           QString& strCodUsuGestor, QString& strNomUsuGestor, QString& strCodUsuSeguimiento,
                                           QString& strNomUsuSeguimiento) override;
    // ModificacionEnvio (server/shipments/ModificacionEnvio.h) answers the following.
    void PermisoModificarEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, bool boBorrar,
                               bool boCompruebaPermisoEnvioLiq, int& intCodErrorOut) override;
    // The image is optional, so an absent image and an image of zero bytes are two different
    // inputs. The code of the user who saves is passed by the caller; GrabaImgComprobanteRec, the
    // pickup counterpart, has no such argument.
    void GrabaImgComprobante(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                             const std::optional<QByteArray>& bComprobante, const QString& strCodUsuGraba, int& intCodErrorOut) override;
    // The changes go in as one list and come back as one error code and two counts, not as a
    // result per entry. With an error, the signature gives no way to tell which entry of the list
    // it belongs to.
    void ModificaEnvBultos(const std::optional<EnvBultosModStructArray>& arrEnvBulMod, int& intCodError, int& intDoc,
                           int& intPaq) override;
    // DocumentosEnvio (server/shipments/DocumentosEnvio.h) answers the following.
    void GrabaEnvDoc(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                     const std::optional<EnvDocStructArray>& arrEnvDocBorr, std::optional<EnvDocStructArray>& arrEnvDoc,
                     int& intCodErrorOut) override;
    // Only the first piece is marked, and neither a position nor a last-piece flag is passed. The
    // server thus cannot tell from the arguments where a later piece belongs, so the pieces of a
    // file must be sent in order: a file in three pieces goes as true, false, false in
    // boPrimeraFraccion. DescargaComprobantesPorPartes works the other way round, with an explicit
    // position and a mark on the last part.
    bool TransfiereFraccionDocumento(const QString& strNomFichero, const QString& strRutaBaseFichero,
                                     const std::optional<QByteArray>& bFraccion, bool boPrimeraFraccion,
                                     const QString& strDirectorioDocumento) override;
    // The document is found by its identifier and directory, without the shipment's three strings
    // that GrabaEnvDoc takes. Two signals come back, the bool result and the optional bytes; test
    // both, since reading an empty optional through its dereference operator is undefined
    // behaviour.
    bool DescargaEnvDoc(const QString& strGuidDoc, const QString& strDirectorioDoc, std::optional<QByteArray>& bFic) override;
    // Takes the same array type that GrabaEnvDoc uses for its deletions and its documents, so a
    // caller can reuse the entries it built for that call. The list is const and nothing is
    // returned, so the caller learns of no entry's outcome here.
    void BorraEnvDocNoTransferidos(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                   const std::optional<EnvDocStructArray>& arrEnvDocBorr) override;
    // EnviosSinConexion (server/shipments/EnviosSinConexion.h) answers the following.
    void GrabaEnviosSC(const std::optional<QByteArray>& bEnvios, const QString& strId) override;
    // ActuacionesEnvio (server/shipments/ActuacionesEnvio.h) answers the following.
    void GrabaActuacionEnvioMasiva(const QString& xmlEnvios, const QString& strCodTipoActu, const QString& strDesTipoActu,
                                   const QString& strObs, core::DateTime dtFecHoraConcertada, bool boDiaSiguiente,
                                   int& iEnvNoAfectados, int& iEnvAfectados) override;
    // The next day after the date's day that is no Saturday or Sunday (the stand-in keeps no
    // holidays); the shipment is not read.
    void SiguienteDiaHabil(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, core::DateTime dFecha,
                           core::DateTime& dSiguienteDiaHabil) override;
    // EstadosEnvio (server/shipments/EstadosEnvio.h) answers the following.
    void AddEstadoEnvBDHist(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                            const QString& strCodTipoEst, int& intCodError) override;
    // The parameters fall into groups led by a flag: boAddSegDir goes with the five SegDir
    // Variants, and boNuevaDireccionDestino with the Des strings. The follow-up address has its
    // own error code and identifier at the end, apart from intCodErrorOut, so one part can be
    // reported separately from the other. Long runs of neighbours share one type, which means that
    // two swapped strings or Variants still compile; check the forwarding line name by name
    // against this list.
    void GrabaActuacionEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                             const core::Variant& vIdIncidencia, bool boAddInci, const QString& strCodAge,
                             const QString& strCodTipoActu, const QString& strDesTipoActu, const QString& strObs, bool boIncluirEmail,
                             bool boGenActSinInci, bool boAddSegDir, const core::Variant& vDirSegDir,
                             const core::Variant& vTipoViaSegDir, const core::Variant& vNumSegDir, const core::Variant& vPisoSegDir,
                             const core::Variant& vCPSegDir, bool boNuevaDireccionDestino, bool boNuevoHorarioConcertado,
                             const QString& strCPDes, const QString& strPobDes, const QString& strDirDes, const QString& strTipoViaDes,
                             const QString& strNumDes, const QString& strPisoDes, const QString& strNomDes,
                             const QString& strTelefonoDes, const QString& strPersonaContactoDes, const core::Variant& vHoraIni,
                             const core::Variant& vHoraFin, core::DateTime dtFecHoraConcert, int& intCodErrorOut,
                             core::Variant& vIdOut, core::Variant& vCodTipoActuOut, core::Variant& vDesTipoActuOut,
                             core::Variant& vCodAgeActOut, core::Variant& vNomAgeActOut, core::Variant& vFecHoraAltaOut,
                             core::Variant& vIdIncOut, core::Variant& vCodTipoIncOut, core::Variant& vDesTipoIncOut,
                             bool& boResueltaOut, int& intCodErrorSegDirOut, core::Variant& vIdSegDirOut) override;
    // IncidenciasEnvio (server/incidents/IncidenciasEnvio.h) answers the following.
    void ResuelveIncidenciaEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, int intId,
                                 bool boAddEstado, const QString& strNuevoEstado, bool boCambiaFecEntr, const core::Variant& vNuevaFecEntr,
                                 bool boCheckBorrarRep, bool boMarcaActLeida, int& intCodErrorOut, core::Variant& vFecHoraCierreOut,
                                 int& intCodErrorEstOut, int& intCodInfoEstOut, int& intCodErrorCamFecEntrOut) override;
    // Hands back the time of reading, not the contents of the entry. The incident's identifier
    // comes before the entry's own, and both are int, so swapping them compiles and addresses
    // another record.
    void LeeActuacionEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, int intIdIncidencia,
                           int intId, int& intCodErrorOut, core::Variant& vFecHoraLeidaOut) override;
    // Input and output are separate arrays of the same type: the list sent stays const, and the
    // answer is built in arrEnvIncidenciasOut. The output is optional, so it may hold no array at
    // all, which is not the same as an array without entries.
    void MarcaActuacionesSolucionadasEnvio(const std::optional<EnvIncidenciasMarcaActuStructArray>& arrEnvIncidencias,
                                           std::optional<EnvIncidenciasMarcaActuStructArray>& arrEnvIncidenciasOut) override;
    // Three groups of results come back from one call: the new incident, an action with its type
    // and branch, and the closing of incidents already open. The last has its own time and its own
    // code, intCodErrorResIncOut, so intCodErrorOut alone does not describe the outcome of a call
    // made with boResIncAbiertas set.
    void GrabaIncidenciaEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                              const QString& strCodTipoInc, const QString& strObs, const core::Variant& vHoraIncMan,
                              const QString& strCodAgeAct, bool boResIncAbiertas, core::DateTime dtFecHoraConcert, int& intCodErrorOut,
                              core::Variant& vIdOut, core::Variant& vCodTipoIncOut, core::Variant& vDesTipoIncOut,
                              core::Variant& vFecHoraAltaOut, bool& boResueltaOut, core::Variant& vIdActuOut,
                              core::Variant& vCodTipoActuOut, core::Variant& vDesTipoActuOut, core::Variant& vCodAgeActOut,
                              core::Variant& vNomAgeActOut, core::Variant& vFecHoraResIncAbiertasOut, int& intCodErrorResIncOut) override;
    // DevolucionServicios (server/shipments/DevolucionServicios.h) answers the following.
    void EnviaEtiquetaDevolucion(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                 const QString& strDesDirEmails, int& intCodErrorOut) override;
    // The right to change arrives as an argument in boPermCambiar, so this call depends on a value
    // the caller obtained beforehand. The matching save, GrabaImgComprobante, is answered by a
    // different class, ModificacionEnvio; a change in how the image is kept concerns both.
    void BorraImgComprobante(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, bool boPermCambiar,
                             int& intCodErrorOut) override;
    // Three numbers come back with different roles: an error, an information code and an error for
    // the date. Information is kept apart from errors, so a value in intCodInfoOut should not be
    // handled as a failure. The new delivery date is a const Variant and not a DateTime, unlike
    // the dates passed by value elsewhere in the class.
    void GrabaEnvEstados(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, const QString& strCodTipoEst,
                         bool boPantResInci, bool boProcManual, const QString& strCodAgeDes, const core::Variant& vNuevaFechaEntr,
                         int& intCodErrorOut, int& intCodInfoOut, int& intCodErrorFechaOut) override;

    // ComprobantesRecogida (server/pickups/ComprobantesRecogida.h) answers the following.
    std::optional<QByteArray> ConsPODRecogida(const QString& strGuidRec, bool& boExistePOD, bool& boPermCambiar) override;
    // The pickup is named by strGuidRec, as in ConsPODRecogida, and not by the strCodRec that the
    // pickup's incident and action calls use. Both are QString, so passing the wrong one compiles.
    void GrabaImgComprobanteRec(const QString& strGuidRec, const std::optional<QByteArray>& bComprobante, int& intCodErrorOut) override;
    // ConsPODRecogida hands out a flag with the same name as boPermCambiar, so the fetch comes
    // before the deletion and its answer is passed on here.
    void BorraImgComprobanteRec(const QString& strGuidRec, bool boPermCambiar, int& intCodErrorOut) override;
    // RecogidaEstados (server/pickups/RecogidaEstados.h) answers the following.
    void GeneraEstadoRecogida(const std::optional<remoting::StringArray>& arrCod, const QString& strEst, const QString& strUsuario,
                              const QString& strRep, std::optional<IntegerArray>& arrErr) override;
    // ValidaEnvios (server/shipments/ValidaEnvios.h) answers the following.
    void ValidaEnvios(const std::optional<remoting::StringArray>& arrEnvios) override;
    // BorradoEnviosAnul (server/shipments/BorradoEnviosAnul.h) answers the following.
    void BorraEnviosAnul(const std::optional<EnviosAnulStructArray>& arrEnviosAnul) override;
    // RecogidaInformes (server/pickups/RecogidaInformes.h) answers the following.
    void ValidaRecogidas(const std::optional<remoting::StringArray>& arrRecogidas) override;
    // One date applies to the whole list of couriers. The call returns nothing, neither a code nor
    // a count, so a caller that needs the outcome has to read the pickups again.
    void CierreRecogidasManual(const std::optional<remoting::StringArray>& arrRepartidores, core::DateTime dtFecha) override;
    // RecogidaEventosImp (server/pickups/RecogidaEventosImp.h) answers the following.
    void GrabaRecSeguimientoImp(const std::optional<QByteArray>& bRecogidas, int& intRegImp, int& intRegNoImp,
                                std::optional<RecogidasNoImpStructArray>& arrRecogidasNoImp) override;
    // The importer's user, branch and user type are arguments here, whereas GrabaRecogidasImp
    // takes the importer's codes from the session. The rows arrive as one block of bytes; the
    // reply splits into two counts and an array with the rows that were not imported, which is
    // optional and must be tested before it is walked.
    void GrabaRecIncidenciasImp(const std::optional<QByteArray>& bRecIncidencias, const QString& strCodUsuImp, const QString& strCodAgeImp,
                                const QString& strTipoUsuario, int& intRegImp, int& intRegNoImp,
                                std::optional<RecIncidenciasNoImpStructArray>& arrRecIncidenciasNoImp) override;
    // Same shape as GrabaRecIncidenciasImp, but the refused rows have an array type of their own,
    // so code that shows refusals cannot be shared between the two without a template or a
    // conversion.
    void GrabaRecEstadosImp(const std::optional<QByteArray>& bRecEstados, const QString& strCodUsuImp, const QString& strCodAgeImp,
                            const QString& strTipoUsuario, int& intRegImp, int& intRegNoImp,
                            std::optional<RecEstadosNoImpStructArray>& arrRecEstadosNoImp) override;
    // RecogidaActuaciones (server/pickups/RecogidaActuaciones.h) answers the following.
    void GrabaActuacionRecogida(const QString& strCodRec, const core::Variant& vIdIncidencia, bool boAddInci, const QString& strCodAge,
                                const QString& strCodTipoActu, const QString& strDesTipoActu, const QString& strObs, bool boIncluirEmail,
                                bool boGenActSinInci, bool boAddSegDir, const core::Variant& vDirSegDir, const core::Variant& vTipoViaSegDir,
                                const core::Variant& vNumSegDir, const core::Variant& vPisoSegDir, const core::Variant& vCPSegDir,
                                core::DateTime sdHoraRecIni, core::DateTime sdHoraRecFin, core::DateTime sdHoraRecIniTarde,
                                core::DateTime sdHoraRecFinTarde, bool boNuevaDireccionOrigen, const QString& strCPOri,
                                const QString& strPobOri, const QString& strDirOri, const QString& strTipoViaOri, const QString& strNumOri,
                                const QString& strPisoOri, const QString& strNomOri, const QString& strTelefonoOri,
                                core::DateTime dtFecHoraConcert, int& intCodErrorOut, core::Variant& vIdOut, core::Variant& vCodTipoActuOut,
                                core::Variant& vDesTipoActuOut, core::Variant& vCodAgeActOut, core::Variant& vNomAgeActOut,
                                core::Variant& vFecHoraAltaOut, core::Variant& vIdIncOut, core::Variant& vCodTipoIncOut,
                                core::Variant& vDesTipoIncOut, bool& boActualizaPODOut, int& iCodErrorPODOut, int& iCodErrorEstPODOut,
                                int& intCodErrorSegDirOut, core::Variant& vIdSegDirOut, core::Variant& vHoraRecIniOut,
                                core::Variant& vHoraRecFinOut, core::Variant& vHoraRecIniTardeOut, core::Variant& vHoraRecFinTardeOut,
                                bool& boModHorarioOut, bool& boModHorarioOriOut) override;
    // The order of the two identifiers is the same as in LeeActuacionEnvio, incident first and
    // entry second, with one pickup code in place of the three shipment strings.
    void LeeActuacionRecogida(const QString& strCodRec, int intIdIncidencia, int intId, int& intCodErrorOut,
                              core::Variant& vFecHoraLeidaOut) override;
    // The count of pickups not affected comes before the count of those affected, the same order
    // as in GrabaActuacionEnvioMasiva. Both are int references, so reversing them compiles and
    // reports the opposite result. The pickups are passed as XML text in a string, not as an array
    // as in most of the list calls nearby.
    void GrabaActuacionRecogidaMasiva(const QString& xmlRecogidas, const QString& strCodTipoActu, const QString& strDesTipoActu,
                                      const QString& strObs, core::DateTime dtFecHoraConcertada, bool boDiaSiguiente, int& iRecNoAfectados,
                                      int& iRecAfectados) override;
    // RecogidaIncidencias (server/pickups/RecogidaIncidencias.h) answers the following.
    void GrabaIncidenciaRecogida(const QString& strCodRec, const QString& strCodTipoInc, const QString& strObs,
                                 const core::Variant& vHoraIncMan, const QString& vNomPOD, const QString& vDNIPOD,
                                 const QString& strCodAgeAct, bool boResIncAbiertas, core::DateTime dtFecHoraConcert,
                                 int& intCodErrorOut, core::Variant& vIdOut, core::Variant& vCodTipoIncOut,
                                 core::Variant& vDesTipoIncOut, core::Variant& vFecHoraAltaOut, bool& boResueltaOut,
                                 core::Variant& vIdActuOut, core::Variant& vCodTipoActuOut, core::Variant& vDesTipoActuOut,
                                 core::Variant& vCodAgeActOut, core::Variant& vNomAgeActOut, int& intCodErrorPODOut,
                                 bool& boActualizaPODOut, int& intCodErrorEstPODOut, core::Variant& vFecHoraResIncAbiertasOut) override;
    // Closing the incident, adding a state and changing the date are reported through three
    // separate codes, so the first can be read without assuming the others.
    // ResuelveIncidenciaEnvio has one output more, an information code between the state's error
    // and the date's error; that position has no match here. The date in vNuevaFecRec belongs to
    // the flag boCambiaFecRec before it.
    void ResuelveIncidenciaRecogida(const QString& strCodRec, int intId, bool boAddEstado, const QString& strNuevoEstado,
                                    bool boCambiaFecRec, const core::Variant& vNuevaFecRec, bool boBorraRep, bool boMarcaActLeida,
                                    int& intCodErrorOut, core::Variant& vFecHoraCierreOut, int& intCodErrorEstOut,
                                    int& intCodErrorCamFecRecOut) override;
    // Built like MarcaActuacionesSolucionadasEnvio, a const list in and a separate optional list
    // out, with the pickup's own struct, so entries of one cannot be passed to the other.
    void MarcaActuacionesSolucionadasRecogida(const std::optional<RecIncidenciasMarcaActuStructArray>& arrRecIncidencias,
                                              std::optional<RecIncidenciasMarcaActuStructArray>& arrRecIncidenciasOut) override;
    // A pickup with its notices, references and destinations, sent as four table streams
    // (server/PickupSave.h), its request and reply the contract's generated values. Noted as
    // "reserved;table;destinations;deleted ids".
    using TableMethodsServer::GrabaRecogida;
    // A declaration in a derived class hides the inherited functions of the same name, whatever
    // their parameters. The using-declaration above keeps the base's overloads of GrabaRecogida
    // callable on this class; without it only this form would be found by name. The request is
    // const and the whole result is returned by value, so no output argument can be left
    // unassigned.
    contract::GrabaRecogidaRespuesta GrabaRecogida(const contract::GrabaRecogidaPeticion& peticion) override;

    // The rows of a pickup import with the window's defaults (server/PickupImport.h); the
    // importer's codes are the session's; its request and reply the generated values. Noted as
    // "rows;imported;refused".
    using TableMethodsServer::GrabaRecogidasImp;
    // Needs its using-declaration for the same reason as GrabaRecogida, to keep inherited
    // overloads visible. In the noted text the first number is the total sent: ten rows of which
    // three are refused read as "10;7;3". Keep the order of the three fields, since whoever
    // compares the log depends on it.
    contract::GrabaRecogidasImpRespuesta GrabaRecogidasImp(const contract::GrabaRecogidasImpPeticion& peticion) override;

    // Rampas (server/distribution/Rampas.h) answers the following.
    void GrabaRampas(const QString& strAgencia, const QString& strCod, const QString& strOperativa, const QString& strDes,
                     const std::optional<RampasAgenciasStructArray>& arrRA, const std::optional<RampasAgenciasStructArray>& arrRABorr,
                     const std::optional<remoting::StringArray>& arrRRD, const std::optional<remoting::StringArray>& arrRRDBorr,
                     bool boInsert, int& intCodErrorOut) override;
    // Asks for an operation only, with no branch argument, while GrabaRampas saves for a given
    // branch. The result is an optional array with no error code beside it.
    void ExpRampas(const QString& strOperativa, std::optional<ExpRampasStructArray>& arrRampas) override;
    // RepartidoresLiquidados (server/distribution/RepartidoresLiquidados.h) answers the following.
    void CalculaRepIngresos(const QString& strCodAge, core::DateTime dFecha, const std::optional<remoting::StringArray>& arrRep,
                            std::optional<RepReembolsosStructArray>& arrRepImportes) override;
    // One date, one flag and one bank identifier apply to all couriers in the list, and one code
    // answers for them together. boLiquida is an argument, so setting and clearing the mark go
    // through the same call. The bank identifier is a plain int and cannot be left out, whatever
    // value the flag has.
    void MarcaRepartidorLiquidado(const std::optional<remoting::StringArray>& arrRepartidores, core::DateTime dtFecha, bool boLiquida,
                                  const QString& strCodUsuIng, int intIdBancoIng, int& intCodErrorOut) override;
    // The couriers' invoicing (server/settlements/FacturasRep.h, FacturasRepNumReg.h, FiltroFactRep.h).
    void FacturasRep(const QString& strIdSesion, bool boTodosRep, const QString& strXMLRep, bool boTodosProve, const QString& strXMLProve,
                     core::DateTime dtFechaIni, core::DateTime dtFechaFin) override;
    // Takes the selection of FacturasRep without its session identifier and answers with three
    // counts and a flag, while FacturasRep itself has no output arguments. The selection must be
    // passed alike to both if the counts are to describe the invoicing that follows.
    void FacturasRepNumReg(bool boTodosRec, const QString& strXMLRep, bool boTodosProve, const QString& strXMLProve, core::DateTime dtFechaIni,
                           core::DateTime dtFechaFin, int& intNumEnvOut, int& intNumRecOut, int& intNumRmeOut, bool& boRepLiqOut) override;
    // Couriers and suppliers are given as string arrays here, not as the XML text of FacturasRep
    // and FacturasRepNumReg, so a selection has to be converted between the calls. Each list has
    // an "all" flag in front of it. intLiquidados is an int and not a bool, which leaves room for
    // more than two choices; do not narrow it.
    void FiltroFactRep(core::DateTime dtFecIni, core::DateTime dtFecFin, bool boTodosRep, const std::optional<remoting::StringArray>& arrRepartidores,
                       bool boTodosProve, const std::optional<remoting::StringArray>& arrProveedores, int intLiquidados,
                       std::optional<QByteArray>& bFactRep) override;
    // The courier settlement's classes of server/settlements/ answer the following.
    contract::GrabaCargoExtraRepRespuesta GrabaCargoExtraRep(const contract::GrabaCargoExtraRepPeticion& peticion) override;
    // Request and reply are generated types, so a new field changes the contract's structs and
    // leaves this signature as it is. The same holds for the other three settlement calls of this
    // group.
    contract::LiqRepMarcarLiquidadosRespuesta LiqRepMarcarLiquidados(const contract::LiqRepMarcarLiquidadosPeticion& peticion) override;
    // BorraLiqRepValidada below is the call that removes a validated settlement, each with its own
    // request type, so the two requests cannot be mixed up at compile time.
    contract::ValidaLiqRepRespuesta ValidaLiqRep(const contract::ValidaLiqRepPeticion& peticion) override;
    // Like the rest of the group it reports only through the returned value; a caller that drops
    // the reply loses the outcome.
    contract::BorraLiqRepValidadaRespuesta BorraLiqRepValidada(const contract::BorraLiqRepValidadaPeticion& peticion) override;
    // The applying classes of the customer-service requests (server/requests/) answer the following.
    void GrabaModificacionesEnvios(std::optional<EnvModificacionesAplicarStructArray>& arrEnvModificaciones) override;
    // Works on a whole list, whereas MarcaRealizadaEnvModificacion handles one request through
    // single arguments. The array is non-const, so it serves as request and reply at once, and a
    // caller that needs its original entries must copy them first.
    void MarcaRealizadasEnvModificaciones(std::optional<EnvModificacionesMarcarRealizadaStructArray>& arrEnvModificaciones) override;
    // Uses a third struct for modifications, different from those of the two calls above, and
    // takes the list as const. Nothing comes back per entry, in contrast to
    // GrabaModificacionesEnvios, whose array can be changed by the call.
    void ModificaEnviosAC(const std::optional<EnvModificacionesStructArray>& arrEnvModificaciones) override;
    // The cancellations' version of GrabaModificacionesEnvios, with the same in-and-out array but
    // its own entry type.
    void GrabaAnulacionesEnvios(std::optional<EnvAnulacionesAplicarStructArray>& arrEnvAnulaciones) override;
    // Has a struct of its own for cancellations, unlike MarcaLeidaEnvAnulacion, which reuses the
    // one of the modifications.
    void MarcaRealizadasEnvAnulaciones(std::optional<EnvAnulacionesMarcarRealizadaStructArray>& arrEnvAnulaciones) override;
    // Shares its array type with BorraEnviosAnul, answered by BorradoEnviosAnul. The same list is
    // accepted by either call, so only the method name separates cancelling from deleting; take
    // care when forwarding.
    void AnulaEnviosAC(const std::optional<EnviosAnulStructArray>& arrEnvAnulaciones) override;
    // ComunicacionesEnvio (server/incidents/ComunicacionesEnvio.h) answers the following.
    void ComunicaEstPenLleg(const std::optional<EnviosStructArray>& arrEnvios,
                            std::optional<EnviosErrorStructArray>& arrEnviosErrorOut) override;
    // Takes the same shipment array as ComunicaEstPenLleg but has no array of errors, so shipments
    // that could not be handled are not named to the caller.
    void ComunicaPenEmision(const std::optional<EnviosStructArray>& arrEnvios) override;
    // ExclusionesBultos (server/traceability/ExclusionesBultos.h) answers the following.
    void ExcluyeSobrasEnvios(const std::optional<EnviosStructArray>& arrSobrasEnv, bool boExcluirSobras) override;
    // Same parameter types as ExcluyeSobrasEnvios, a list and a flag, so the compiler does not
    // notice surplus and missing items being exchanged. The flag applies to the whole list;
    // entries that need different values have to go in separate calls.
    void ExcluyeFaltasEnvios(const std::optional<EnviosStructArray>& arrFaltasEnv, bool boExcluirFaltas) override;
};

} // namespace server
