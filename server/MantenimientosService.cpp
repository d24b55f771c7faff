#include "server/MantenimientosService.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "server/Contadores.h"
#include "server/DataAbstractOperations.h"
#include "server/EntradasActuacion.h"
#include "server/ImageTables.h"
#include "server/PickupImport.h"
#include "server/PickupSave.h"
#include "service/IntegerArray.h"
#include "service/RecDestinosOutStructArray.h"
#include "server/ServerContext.h"
#include "service/EnvBultosModStructArray.h"
#include "service/EnvDocStructArray.h"
#include "service/EnvIncidenciasMarcaActuStructArray.h"
#include "service/ImagenesGuidArray.h"
#include "server/Logins.h"
#include "server/ServerError.h"
#include "server/SolicitudesAC.h"
#include "service/LoginCodes.h"
#include "server/TableCatalog.h"
#include "server/TableRights.h"
#include "server/WorkingDays.h"
#include "server/SqliteStatement.h"
#include "server/pickups/RecogidaActuaciones.h"
#include "server/pickups/RecogidaIncidencias.h"
#include "server/pickups/RecogidaIntervenciones.h"
#include "server/pickups/RecogidaEstados.h"
#include "server/pickups/RecogidaEventosImp.h"
#include "server/pickups/ComprobantesRecogida.h"
#include "server/pickups/RecogidaInformes.h"
#include "server/distribution/RutasDistribucion.h"
#include "server/distribution/Rampas.h"
#include "server/distribution/RepartidoresLiquidados.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <tuple>

namespace server {

void MantenimientosService::Logout(const QString&, const QString&)
{
    m_context.sessions.close(remoting::ServiceDispatcher::currentClientId());
}

void MantenimientosService::TablaImagenes(const QString& strLogicalName, const QString& strWhere, std::optional<QByteArray>& bConsulta,
                                          std::optional<ImagenesGuidArray>& arrImagenesGuid)
{
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(), strLogicalName + u';' + strWhere);
    ImageTables::tablaImagenes(m_context, strLogicalName, strWhere, bConsulta, arrImagenesGuid);
}

bool MantenimientosService::TransfImg(const QString& strGuidImg, const QString& strGuid, const QString& strNomFic, const QString& strTipoFic,
                                      const QString& strObs, const QString&, core::DateTime, const QString& strNomTabla,
                                      const std::optional<QByteArray>& bImg, QString& strGuidImgNew, core::DateTime& dtFecHoraAltaNew)
{
    return ImageTables::transfImg(m_context, strGuidImg, strGuid, strNomFic, strTipoFic, strObs, strNomTabla, bImg, strGuidImgNew,
                                  dtFecHoraAltaNew);
}

void MantenimientosService::BorraImg(const QString& strGuidImg, const QString&, core::DateTime, const QString& strNomTabla)
{
    ImageTables::borraImg(m_context, strGuidImg, strNomTabla);
}

void MantenimientosService::UsuAdminAvanzado(bool& bAdminAvanzadoOut)
{
    bAdminAvanzadoOut = m_context.currentSession().tipoUsuario == contract::UserType::Admin;
}

core::DateTime MantenimientosService::FechaHoraActual()
{
    return core::DateTime::now();
}

void MantenimientosService::ProxContador(const QString& strNom, qint64& intValor)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, strNom);
    intValor = Contadores::proximo(m_context, strNom);
}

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
    const std::array<int, Alerts::Count> c = m_context.alerts.counters(
        {boCompruebaEnvActu, boCompruebaRecActu, boCompruebaRec, boCompruebaServEsp, boCompruebaEnvNoEnt, boCompruebaEnvCli,
         boCompruebaSolAC, boCompruebaEnvGarantiasNoti, boCompruebaRecSinValidar, boCompruebaPartSegPenDoc, boCompruebaEnvPenRec});
    int* const out[] = {&intEnvActuSinLeer,        &intRecActuSinLeer,      &intRecSinLeer,           &intServEspSinLeer,
                        &intEnvNoEnt,              &intEnvCli,              &intSolACSolicitadasDes,  &intSolACEnGestionDes,
                        &intSolACFinalizadasDes,   &intSolACSolicitadasCargo, &intSolACEnGestionCargo, &intSolACFinalizadasCargo,
                        &intEnvGarantiasNotiSinLeer, &intRecSinValidar,     &intPartSegPenDoc,        &intEnvPenRec};
    for (int i = 0; i < Alerts::Count; ++i)
        *out[i] = c[i];
    intCodError = m_context.alerts.error();
}

void MantenimientosService::CambiaBDHistorico(const QString& strNomBD, const QString& strServer)
{
    Session session = m_context.currentSession();
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(), strNomBD + u';' + strServer);
    if (strNomBD.isEmpty())
        throw ServerError(QStringLiteral("No database to change to"));
    session.baseDatos = strNomBD;
    m_context.sessions.open(session);
}

void MantenimientosService::CambiaAgenciaMultidel(const QString& strCodAge, const QString& strCodCR)
{
    Session session = m_context.currentSession();
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(), strCodAge + u';' + strCodCR);
    const std::optional<LoginRecord> login =
        session.kind == LoginKind::User ? m_context.logins.find(LoginKind::User, {}, {}, session.codUsuario) : std::nullopt;
    if (!login || (strCodAge != login->codAge && !login->multiDel))
        throw ServerError(QStringLiteral("The session may not act for the branch %1").arg(strCodAge));
    session.codAgencia = strCodAge;
    session.codCentroRegional = strCodCR;
    m_context.sessions.open(session);
}

namespace {

// Marks the request finished and sets the outputs every finish method shares from the row as
// stored; the row for the outputs of its own.
SolicitudesAC::FilaSolicitud finalizaSolicitud(ServerContext& context, const char* tabla, const QString& cargo, const QString& ori,
                                               const QString& albaran, int id, bool marca, core::Variant& fechaHoraPendiente,
                                               core::Variant& fechaHoraRealizada, QString& estado, QString& codUsuGestor,
                                               QString& nomUsuGestor, core::Variant& codUsuPendiente, core::Variant& nomUsuPendiente,
                                               core::Variant& codUsuRealizada, core::Variant& nomUsuRealizada, core::Variant& codUsuAlta,
                                               core::Variant& nomUsuAlta, core::Variant& fechaHoraAlta, core::Variant& codUsuLeida,
                                               core::Variant& nomUsuLeida, core::Variant& fechaHoraLeida)
{
    const SolicitudesAC::FilaSolicitud f =
        SolicitudesAC::marcaRealizada(context, {QString::fromLatin1(tabla), cargo, ori, albaran, id}, marca);
    fechaHoraPendiente = f.value(QStringLiteral("D_FEC_HORA_PENDIENTE"));
    fechaHoraRealizada = f.value(QStringLiteral("D_FEC_HORA_REALIZADA"));
    estado = f.value(QStringLiteral("V_ESTADO")).toString();
    codUsuGestor = f.value(QStringLiteral("V_COD_USU_GESTOR")).toString();
    nomUsuGestor = f.value(QStringLiteral("V_NOM_USU_GESTOR")).toString();
    codUsuPendiente = f.value(QStringLiteral("V_COD_USU_PENDIENTE"));
    nomUsuPendiente = f.value(QStringLiteral("V_NOM_USU_PENDIENTE"));
    codUsuRealizada = f.value(QStringLiteral("V_COD_USU_REALIZADA"));
    nomUsuRealizada = f.value(QStringLiteral("V_NOM_USU_REALIZADA"));
    codUsuAlta = f.value(QStringLiteral("V_COD_USU_ALTA"));
    nomUsuAlta = f.value(QStringLiteral("V_NOM_USU_ALTA"));
    fechaHoraAlta = f.value(QStringLiteral("D_FEC_HORA_ALTA"));
    codUsuLeida = f.value(QStringLiteral("V_COD_USU_LEIDA"));
    nomUsuLeida = f.value(QStringLiteral("V_NOM_USU_LEIDA"));
    fechaHoraLeida = f.value(QStringLiteral("D_FEC_HORA_LEIDA"));
    return f;
}

} // namespace

void MantenimientosService::MarcaRealizadaEnvModificacion(
    const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, int intId, bool boMarcaRealizada,
    core::Variant& vFechaHoraPendiente, core::Variant& vFechaHoraRealizada, QString& strEstado, QString& strCodUsuGestor,
    QString& strNomUsuGestor, core::Variant& vCodUsuPendiente, core::Variant& vNomUsuPendiente, core::Variant& vCodUsuRealizada,
    core::Variant& vNomUsuRealizada, core::Variant& vCodUsuAlta, core::Variant& vNomUsuAlta, core::Variant& vFechaHoraAlta,
    core::Variant& vCodUsuLeida, core::Variant& vNomUsuLeida, core::Variant& vFechaHoraLeida)
{
    finalizaSolicitud(m_context, "ENV_MODIFICACIONES", strCodAgeCargo, strCodAgeOri, strAlbaran, intId, boMarcaRealizada,
                      vFechaHoraPendiente, vFechaHoraRealizada, strEstado, strCodUsuGestor, strNomUsuGestor, vCodUsuPendiente,
                      vNomUsuPendiente, vCodUsuRealizada, vNomUsuRealizada, vCodUsuAlta, vNomUsuAlta, vFechaHoraAlta, vCodUsuLeida,
                      vNomUsuLeida, vFechaHoraLeida);
}

void MantenimientosService::MarcaRealizadaEnvAnulacion(
    const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, int intId, bool boMarcaRealizada,
    core::Variant& vFechaHoraPendiente, core::Variant& vFechaHoraRealizada, QString& strEstado, QString& strCodUsuGestor,
    QString& strNomUsuGestor, core::Variant& vCodUsuPendiente, core::Variant& vNomUsuPendiente, core::Variant& vCodUsuRealizada,
    core::Variant& vNomUsuRealizada, core::Variant& vCodUsuAlta, core::Variant& vNomUsuAlta, core::Variant& vFechaHoraAlta,
    core::Variant& vCodUsuLeida, core::Variant& vNomUsuLeida, core::Variant& vFechaHoraLeida)
{
    finalizaSolicitud(m_context, "ENV_ANULACIONES", strCodAgeCargo, strCodAgeOri, strAlbaran, intId, boMarcaRealizada,
                      vFechaHoraPendiente, vFechaHoraRealizada, strEstado, strCodUsuGestor, strNomUsuGestor, vCodUsuPendiente,
                      vNomUsuPendiente, vCodUsuRealizada, vNomUsuRealizada, vCodUsuAlta, vNomUsuAlta, vFechaHoraAlta, vCodUsuLeida,
                      vNomUsuLeida, vFechaHoraLeida);
}

void MantenimientosService::MarcaRealizadaEnvIntervencion(
    const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, int intId, bool boMarcaRealizada,
    core::Variant& vFechaHoraPendiente, core::Variant& vFechaHoraRealizada, QString& strEstado, QString& strCodUsuGestor,
    QString& strNomUsuGestor, core::Variant& vCodUsuPendiente, core::Variant& vNomUsuPendiente, core::Variant& vCodUsuRealizada,
    core::Variant& vNomUsuRealizada, core::Variant& vCodUsuAlta, core::Variant& vNomUsuAlta, core::Variant& vFechaHoraAlta,
    core::Variant& vCodUsuLeida, core::Variant& vNomUsuLeida, core::Variant& vFechaHoraLeida, core::Variant& vCodUsuSeguimiento,
    core::Variant& vNomUsuSeguimiento, core::Variant& vFechaHoraSeguimiento)
{
    const SolicitudesAC::FilaSolicitud fila =
        finalizaSolicitud(m_context, "ENV_INTERVENCIONES", strCodAgeCargo, strCodAgeOri, strAlbaran, intId, boMarcaRealizada,
                          vFechaHoraPendiente, vFechaHoraRealizada, strEstado, strCodUsuGestor, strNomUsuGestor, vCodUsuPendiente,
                          vNomUsuPendiente, vCodUsuRealizada, vNomUsuRealizada, vCodUsuAlta, vNomUsuAlta, vFechaHoraAlta, vCodUsuLeida,
                          vNomUsuLeida, vFechaHoraLeida);
    vCodUsuSeguimiento = fila.value(QStringLiteral("V_COD_USU_SEGUIMIENTO"));
    vNomUsuSeguimiento = fila.value(QStringLiteral("V_NOM_USU_SEGUIMIENTO"));
    vFechaHoraSeguimiento = fila.value(QStringLiteral("D_FEC_HORA_SEGUIMIENTO"));
}

void MantenimientosService::PonerEnSeguimientoEnvIntervencion(const QString& strCodAgeCargo, const QString& strCodAgeOri,
                                                              const QString& strAlbaran, int intId, core::Variant& vFechaHoraSeguimiento,
                                                              QString& strEstado, QString& strCodUsuGestor, QString& strNomUsuGestor,
                                                              QString& strCodUsuSeguimiento, QString& strNomUsuSeguimiento)
{
    const SolicitudesAC::FilaSolicitud fila = SolicitudesAC::poneEnSeguimiento(
        m_context, {QStringLiteral("ENV_INTERVENCIONES"), strCodAgeCargo, strCodAgeOri, strAlbaran, intId});
    vFechaHoraSeguimiento = fila.value(QStringLiteral("D_FEC_HORA_SEGUIMIENTO"));
    strEstado = fila.value(QStringLiteral("V_ESTADO")).toString();
    strCodUsuGestor = fila.value(QStringLiteral("V_COD_USU_GESTOR")).toString();
    strNomUsuGestor = fila.value(QStringLiteral("V_NOM_USU_GESTOR")).toString();
    strCodUsuSeguimiento = fila.value(QStringLiteral("V_COD_USU_SEGUIMIENTO")).toString();
    strNomUsuSeguimiento = fila.value(QStringLiteral("V_NOM_USU_SEGUIMIENTO")).toString();
}

} // namespace server

namespace server {

namespace {

// The rows of the table with the shipment's key that the session may read.
// The delta's fields: the table's columns of those names.
QList<dataset::Field> camposDelta(const TableDef& def, const QStringList& campos)
{
    QList<dataset::Field> out;
    for (const QString& nombre : campos) {
        const ColumnDef& c = def.columns[def.columnIndex(nombre)];
        out.append(dataset::Field(c.name, c.type, c.size));
    }
    return out;
}

std::unique_ptr<dataset::MemTable> filasEnvio(ServerContext& context, const QString& tabla, const QString& cargo, const QString& ori,
                                             const QString& albaran)
{
    FetchRequest request;
    request.table = tabla;
    request.params = {{QStringLiteral("V_COD_AGE_CARGO"), cargo}, {QStringLiteral("V_COD_AGE_ORI"), ori}, {QStringLiteral("V_ALBARAN"), albaran}};
    return context.tables.fetch(request);
}

// The shipment's row when the session may change it (delete, with borrar), else none.
std::unique_ptr<dataset::MemTable> envioModificable(ServerContext& context, const QString& cargo, const QString& ori, const QString& albaran,
                                                    bool borrar)
{
    const TableDef& envios = context.db.catalog().table(QStringLiteral("ENVIOS"));
    std::unique_ptr<dataset::MemTable> envio = filasEnvio(context, envios.name, cargo, ori, albaran);
    if (!context.db.rights().allows(envios, borrar ? TableRights::Delete : TableRights::Update) || envio->isEmpty())
        return nullptr;
    return envio;
}

} // namespace

void MantenimientosService::PermisoModificarEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                                  bool boBorrar, bool boCompruebaPermisoEnvioLiq, int& intCodErrorOut)
{
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(),
                            QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, boBorrar ? QStringLiteral("1") : QStringLiteral("0"),
                                        boCompruebaPermisoEnvioLiq ? QStringLiteral("1") : QStringLiteral("0")}
                                .join(u';'));
    const std::unique_ptr<dataset::MemTable> envio = envioModificable(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, boBorrar);
    if (!envio) {
        intCodErrorOut = 1;
        return;
    }
    intCodErrorOut = 0;
    if (!boBorrar)
        return;
    // A shipment without a date is not out of the range.
    const core::Variant fecha = envio->value(QStringLiteral("D_FECHA"));
    if (!fecha.isEmpty() && fecha.toDateTime().date().daysTo(QDate::currentDate()) > m_context.settings.daysToDelete) {
        intCodErrorOut = 2;
        return;
    }
    if (boCompruebaPermisoEnvioLiq && !filasEnvio(m_context, QStringLiteral("LIQ_CLI"), strCodAgeCargo, strCodAgeOri, strAlbaran)->isEmpty())
        intCodErrorOut = 3;
}

void MantenimientosService::GrabaImgComprobante(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                                const std::optional<QByteArray>& bComprobante, const QString& strCodUsuGraba,
                                                int& intCodErrorOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, strCodUsuGraba,
                                                          QString::number(bComprobante ? bComprobante->size() : 0)}
                                                  .join(u';'));
    if (!envioModificable(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, false)) {
        intCodErrorOut = 1;
        return;
    }
    if (!bComprobante || bComprobante->isEmpty()) {
        intCodErrorOut = 2;
        return;
    }
    const QString tabla = QStringLiteral("ENV_DIG_IMAGEN");
    const TableDef& def = m_context.db.catalog().table(tabla);
    const QStringList campos = {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                QStringLiteral("V_COD_USU_GRABA"), QStringLiteral("D_FEC_HORA_GRABA"), QStringLiteral("IM_COMPROBANTE")};
    dataset::Delta delta;
    delta.tableName = def.name;
    delta.fields = camposDelta(def, campos);
    dataset::DeltaChange change;
    change.id = 1;
    change.newValues = {strCodAgeCargo, strCodAgeOri, strAlbaran, session.codUsuario, core::DateTime::now(), core::Variant(*bComprobante)};
    if (filasEnvio(m_context, tabla, strCodAgeCargo, strCodAgeOri, strAlbaran)->isEmpty()) {
        change.type = dataset::ChangeType::Insert;
    } else {
        change.type = dataset::ChangeType::Update;
        change.oldValues = {strCodAgeCargo, strCodAgeOri, strAlbaran, core::Variant::null(), core::Variant::null(), core::Variant::null()};
    }
    delta.changes = {std::move(change)};
    const dataset::ChangeResult result = m_context.tables.apply(delta).value(0);
    if (result.status != dataset::ChangeStatus::Resolved)
        throw ServerError(result.message);
    intCodErrorOut = 0;
}

namespace {

const QStringList clavesBulto{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                              QStringLiteral("V_BUL")};

// A change of the delta: the named columns with their old and new values (none for a deletion).
dataset::DeltaChange cambioFila(dataset::Delta& delta, const TableDef& def, dataset::ChangeType tipo,
                                const QList<std::pair<QString, core::Variant>>& viejos, const QList<core::Variant>& nuevos)
{
    if (delta.fields.isEmpty())
        for (const auto& [nombre, valor] : viejos) {
            const ColumnDef& c = def.columns[def.columnIndex(nombre)];
            delta.fields.append(dataset::Field(c.name, c.type, c.size));
        }
    dataset::DeltaChange change;
    change.id = delta.changes.size() + 1;
    change.type = tipo;
    for (const auto& [nombre, valor] : viejos)
        change.oldValues.append(valor);
    if (tipo != dataset::ChangeType::Delete)
        change.newValues = nuevos;
    return change;
}

void aplica(ServerContext& context, const dataset::Delta& delta)
{
    for (const dataset::ChangeResult& r : context.tables.apply(delta))
        if (r.status != dataset::ChangeStatus::Resolved)
            throw ServerError(r.message);
}

} // namespace

void MantenimientosService::ModificaEnvBultos(const std::optional<EnvBultosModStructArray>& arrEnvBulMod, int& intCodError, int& intDoc,
                                              int& intPaq)
{
    intCodError = 0;
    intDoc = 0;
    intPaq = 0;
    if (!arrEnvBulMod || arrEnvBulMod->Count() == 0)
        throw ServerError(QStringLiteral("No parcel changes"));
    const EnvBultosModStruct& primero = *arrEnvBulMod->ItemAt(0);
    QStringList nota;
    int borrados = 0;
    for (int i = 0; i < arrEnvBulMod->Count(); ++i) {
        const EnvBultosModStruct& b = *arrEnvBulMod->ItemAt(i);
        if (b.strCodAgeCargo != primero.strCodAgeCargo || b.strCodAgeOri != primero.strCodAgeOri || b.strAlbaran != primero.strAlbaran)
            throw ServerError(QStringLiteral("The parcel changes are of several shipments"));
        nota.append(QStringList{b.strBul, b.strRef, b.strObs, b.boElimBul ? QStringLiteral("1") : QStringLiteral("0")}.join(u';'));
        borrados += b.boElimBul ? 1 : 0;
    }
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(), nota.join(u'|'));

    const TableDef& envios = m_context.db.catalog().table(QStringLiteral("ENVIOS"));
    const TableDef& bultos = m_context.db.catalog().table(QStringLiteral("ENV_BULTOS"));
    const TableRights& rights = m_context.db.rights();
    const std::unique_ptr<dataset::MemTable> envio =
        filasEnvio(m_context, envios.name, primero.strCodAgeCargo, primero.strCodAgeOri, primero.strAlbaran);
    if (envio->isEmpty() || !rights.allows(envios, TableRights::Update) || !rights.allows(bultos, TableRights::Update)
        || (borrados > 0 && !rights.allows(bultos, TableRights::Delete))) {
        intCodError = 1;
        return;
    }
    const core::Variant fecha = envio->value(QStringLiteral("D_FECHA"));
    if (borrados > 0 && !fecha.isEmpty() && fecha.toDateTime().date().daysTo(QDate::currentDate()) > m_context.settings.daysToDelete) {
        intCodError = 2;
        return;
    }

    const std::unique_ptr<dataset::MemTable> actuales =
        filasEnvio(m_context, bultos.name, primero.strCodAgeCargo, primero.strCodAgeOri, primero.strAlbaran);
    dataset::Delta cambios;
    cambios.tableName = bultos.name;
    for (int i = 0; i < arrEnvBulMod->Count(); ++i) {
        const EnvBultosModStruct& b = *arrEnvBulMod->ItemAt(i);
        const QList<core::Variant> clave{b.strCodAgeCargo, b.strCodAgeOri, b.strAlbaran, b.strBul};
        if (!actuales->locate(clavesBulto.join(u';'), clave))
            throw ServerError(QStringLiteral("The parcel %1 of shipment %2 %3 %4 does not exist")
                                  .arg(b.strBul, b.strCodAgeCargo, b.strCodAgeOri, b.strAlbaran));
        QList<std::pair<QString, core::Variant>> viejos;
        for (int k = 0; k < clavesBulto.size(); ++k)
            viejos.append({clavesBulto[k], clave[k]});
        viejos.append({QStringLiteral("V_REF"), actuales->value(QStringLiteral("V_REF"))});
        viejos.append({QStringLiteral("V_OBS"), actuales->value(QStringLiteral("V_OBS"))});
        cambios.changes.append(cambioFila(cambios, bultos, b.boElimBul ? dataset::ChangeType::Delete : dataset::ChangeType::Update, viejos,
                                          clave + QList<core::Variant>{b.strRef, b.strObs}));
    }

    const int doc = envio->value(QStringLiteral("I_DOC")).toInt();
    const int paq = envio->value(QStringLiteral("I_PAQ")).toInt();
    intPaq = std::max(0, paq - borrados);
    intDoc = std::max(0, doc - std::max(0, borrados - paq));
    dataset::Delta cuenta;
    cuenta.tableName = envios.name;
    QList<std::pair<QString, core::Variant>> viejos;
    QList<core::Variant> nuevos;
    for (const QString& c : {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN")}) {
        viejos.append({c, envio->value(c)});
        nuevos.append(envio->value(c));
    }
    for (const auto& [c, v] : {std::pair{QStringLiteral("I_DOC"), intDoc}, std::pair{QStringLiteral("I_PAQ"), intPaq},
                               std::pair{QStringLiteral("I_BUL"), intDoc + intPaq}}) {
        viejos.append({c, envio->value(c)});
        nuevos.append(v);
    }
    cuenta.changes.append(cambioFila(cuenta, envios, dataset::ChangeType::Update, viejos, nuevos));

    Database::Savepoint transaccion(m_context.db);
    aplica(m_context, cambios);
    aplica(m_context, cuenta);
    transaccion.commit();
}

namespace {

const QString tablaDocumentos = QStringLiteral("ENV_DOC");
const QStringList camposDocumento{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                  QStringLiteral("I_ID"),           QStringLiteral("V_COD_USU_ALTA"), QStringLiteral("D_FEC_HORA_ALTA"),
                                  QStringLiteral("V_NOM_FIC"),      QStringLiteral("U_GUID_DOC"),     QStringLiteral("I_ID_ENV_DES")};

QList<EnvDocStruct> documentos(const std::optional<EnvDocStructArray>& array)
{
    QList<EnvDocStruct> out;
    for (int i = 0; array && i < array->Count(); ++i)
        out.append(*array->ItemAt(i));
    return out;
}

// The row's GUID without braces.
QString guidDocumento(const dataset::MemTable& fila)
{
    return fila.value(QStringLiteral("U_GUID_DOC")).toString().remove(u'{').remove(u'}');
}

// The ENV_DOC row of the GUID that the session may read, none when there is none.
std::unique_ptr<dataset::MemTable> filaDocumento(ServerContext& context, const QString& guid)
{
    FetchRequest request;
    request.table = tablaDocumentos;
    request.params = {{QStringLiteral("U_GUID_DOC"), QStringLiteral("{%1}").arg(guid.toUpper())}};
    std::unique_ptr<dataset::MemTable> fila = context.tables.fetch(request);
    return fila->isEmpty() ? nullptr : std::move(fila);
}

dataset::Delta deltaDocumentos(const TableDef& def)
{
    dataset::Delta delta;
    delta.tableName = def.name;
    for (const QString& nombre : camposDocumento) {
        const ColumnDef& c = def.columns[def.columnIndex(nombre)];
        delta.fields.append(dataset::Field(c.name, c.type, c.size));
    }
    return delta;
}

// The deletions of those of the documents that the shipment holds go into the delta; answers the
// paths of their files.
QStringList borraDocumentos(ServerContext& context, dataset::Delta& delta, const QString& cargo, const QString& ori,
                            const QString& albaran, const QList<EnvDocStruct>& borrados)
{
    QStringList ficheros;
    const std::unique_ptr<dataset::MemTable> actuales = filasEnvio(context, tablaDocumentos, cargo, ori, albaran);
    for (const EnvDocStruct& d : borrados) {
        // A document the server no longer holds has nothing left to remove.
        if (!actuales->locate(QStringLiteral("I_ID"), d.intId))
            continue;
        dataset::DeltaChange change;
        change.id = delta.changes.size() + 1;
        change.type = dataset::ChangeType::Delete;
        for (const QString& nombre : camposDocumento)
            change.oldValues.append(actuales->value(nombre));
        delta.changes.append(std::move(change));
        if (const std::optional<QString> fichero = context.files.path(QStringLiteral("ENVDOC"), d.strDirDocServ, guidDocumento(*actuales)))
            ficheros.append(*fichero);
    }
    return ficheros;
}

} // namespace

void MantenimientosService::GrabaEnvDoc(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                        const std::optional<EnvDocStructArray>& arrEnvDocBorr, std::optional<EnvDocStructArray>& arrEnvDoc,
                                        int& intCodErrorOut)
{
    const Session session = m_context.currentSession();
    const QList<EnvDocStruct> borrados = documentos(arrEnvDocBorr);
    QList<EnvDocStruct> nuevos = documentos(arrEnvDoc);
    QStringList ids, guids;
    for (const EnvDocStruct& d : borrados)
        ids.append(QString::number(d.intId));
    for (const EnvDocStruct& d : nuevos)
        guids.append(d.strGuidDoc);
    m_context.log.addDetail(session.clientId, QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, ids.join(u','), guids.join(u',')}.join(u';'));
    if (const int rechazo = m_context.faults.takeRefusedEnvDoc(); rechazo != 0) {
        intCodErrorOut = rechazo;
        return;
    }

    const TableDef& def = m_context.db.catalog().table(tablaDocumentos);
    const TableRights& rights = m_context.db.rights();
    if (!envioModificable(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, false)
        || (!nuevos.isEmpty() && !rights.allows(def, TableRights::Insert))
        || (!borrados.isEmpty() && !rights.allows(def, TableRights::Delete))) {
        intCodErrorOut = 1;
        return;
    }
    if (std::any_of(nuevos.cbegin(), nuevos.cend(), [](const EnvDocStruct& d) { return !DocumentFiles::isGuid(d.strGuidDoc); })) {
        intCodErrorOut = 2;
        return;
    }

    Database::Savepoint transaccion(m_context.db);
    // A document's GUID names its file: one that any row holds already, of whatever shipment, is
    // refused, so a file belongs to the shipment whose row first named it (a unique index keeps it).
    QSet<QString> vistos;
    for (const EnvDocStruct& d : std::as_const(nuevos)) {
        const QString guid = QStringLiteral("{%1}").arg(d.strGuidDoc.toUpper());
        SqliteStatement existe(m_context.db.writer(), QStringLiteral("SELECT 1 FROM \"ENV_DOC\" WHERE U_GUID_DOC = ?1"));
        existe.bind(1, guid);
        if (existe.step() || vistos.contains(guid)) {
            intCodErrorOut = 2;
            return;
        }
        vistos.insert(guid);
    }

    dataset::Delta cambios = deltaDocumentos(def);
    const QStringList ficheros = borraDocumentos(m_context, cambios, strCodAgeCargo, strCodAgeOri, strAlbaran, borrados);
    const core::DateTime ahora = core::DateTime::now();
    QList<qint64> altas;
    for (const EnvDocStruct& d : std::as_const(nuevos)) {
        dataset::DeltaChange change;
        change.id = cambios.changes.size() + 1;
        change.type = dataset::ChangeType::Insert;
        change.newValues = {strCodAgeCargo, strCodAgeOri, strAlbaran, core::Variant::null(), session.codUsuario, core::Variant(ahora), d.strNomFic,
                            QStringLiteral("{%1}").arg(d.strGuidDoc.toUpper()), d.intIdEnvDes};
        altas.append(change.id);
        cambios.changes.append(std::move(change));
    }

    const QList<dataset::ChangeResult> resultados = m_context.tables.apply(cambios);
    for (const dataset::ChangeResult& r : resultados)
        if (r.status != dataset::ChangeStatus::Resolved)
            throw ServerError(r.message);
    transaccion.commit();

    EnvDocStructArray respuesta;
    for (int i = 0; i < nuevos.size(); ++i) {
        EnvDocStruct& d = nuevos[i];
        for (const dataset::ChangeResult& r : resultados)
            if (r.changeId == altas[i])
                for (const dataset::FieldValue& v : r.serverValues)
                    if (v.fieldName.compare(u"I_ID", Qt::CaseInsensitive) == 0)
                        d.intIdOut = v.value.toInt();
        d.dtFecHoraAltaOut = ahora;
        respuesta.AddNew() = d;
    }
    arrEnvDoc = std::move(respuesta);
    for (const QString& fichero : std::as_const(ficheros))
        m_context.files.remove(fichero);
    intCodErrorOut = 0;
}

bool MantenimientosService::TransfiereFraccionDocumento(const QString& strNomFichero, const QString& strRutaBaseFichero,
                                                        const std::optional<QByteArray>& bFraccion, bool boPrimeraFraccion,
                                                        const QString& strDirectorioDocumento)
{
    const QByteArray bytes = bFraccion.value_or(QByteArray());
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(),
                            QStringList{strNomFichero, strRutaBaseFichero, strDirectorioDocumento,
                                        boPrimeraFraccion ? QStringLiteral("1") : QStringLiteral("0"), QString::number(bytes.size())}
                                .join(u';'));
    if (m_context.faults.takeRefusedPiece())
        return false;
    const std::optional<QString> fichero = m_context.files.path(strRutaBaseFichero, strDirectorioDocumento, strNomFichero);
    if (!fichero)
        return false;
    // Only a session that may write the documents of the row's shipment writes its file.
    const TableDef& documentos = m_context.db.catalog().table(tablaDocumentos);
    const TableRights& rights = m_context.db.rights();
    if (!rights.allows(documentos, TableRights::Insert) && !rights.allows(documentos, TableRights::Update))
        return false;
    const std::unique_ptr<dataset::MemTable> fila = filaDocumento(m_context, strNomFichero);
    if (!fila
        || !envioModificable(m_context, fila->value(QStringLiteral("V_COD_AGE_CARGO")).toString(),
                             fila->value(QStringLiteral("V_COD_AGE_ORI")).toString(), fila->value(QStringLiteral("V_ALBARAN")).toString(), false))
        return false;
    return m_context.files.writePiece(*fichero, bytes, boPrimeraFraccion);
}

bool MantenimientosService::DescargaEnvDoc(const QString& strGuidDoc, const QString& strDirectorioDoc, std::optional<QByteArray>& bFic)
{
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(), strGuidDoc + u';' + strDirectorioDoc);
    const std::optional<QString> fichero = m_context.files.path(QStringLiteral("ENVDOC"), strDirectorioDoc, strGuidDoc);
    if (!fichero || !filaDocumento(m_context, strGuidDoc))
        return false;
    bFic = m_context.files.read(*fichero);
    return bFic.has_value();
}

void MantenimientosService::BorraEnvDocNoTransferidos(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                                      const std::optional<EnvDocStructArray>& arrEnvDocBorr)
{
    const QList<EnvDocStruct> fallidos = documentos(arrEnvDocBorr);
    QStringList ids;
    for (const EnvDocStruct& d : fallidos)
        ids.append(QString::number(d.intId));
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(),
                            QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, ids.join(u',')}.join(u';'));
    const TableDef& def = m_context.db.catalog().table(tablaDocumentos);
    if (!envioModificable(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, false) || !m_context.db.rights().allows(def, TableRights::Delete))
        throw ServerError(QStringLiteral("No right to change the documents of shipment %1 %2 %3").arg(strCodAgeCargo, strCodAgeOri, strAlbaran));
    dataset::Delta cambios = deltaDocumentos(def);
    const QStringList ficheros = borraDocumentos(m_context, cambios, strCodAgeCargo, strCodAgeOri, strAlbaran, fallidos);
    Database::Savepoint transaccion(m_context.db);
    aplica(m_context, cambios);
    transaccion.commit();
    for (const QString& fichero : std::as_const(ficheros))
        m_context.files.remove(fichero);
}

} // namespace server

namespace server {

namespace {

// The progress of a process of the caller's session, keyed by its client id without braces and
// kept for its login, so that another session of the same login can read it.
void anotaProgreso(ServerContext& context, const QString& sesion, int proceso, int mensaje, int progreso)
{
    static const QString texto = QStringLiteral("INSERT OR REPLACE INTO srv_progreso VALUES (?1, ?2, ?3, ?4, velda_session('user'),"
                                                " velda_session('customer'), velda_session('department'))");
    const Database::WriteStatement anota = context.db.prepareWrite(texto);
    anota.statement->bind(1, sesion);
    anota.statement->bind(2, proceso);
    anota.statement->bind(3, mensaje);
    anota.statement->bind(4, progreso);
    anota.statement->step();
}

void terminaProgreso(ServerContext& context, const QString& sesion, int proceso)
{
    static const QString texto = QStringLiteral("DELETE FROM srv_progreso WHERE id_sesion = ?1 AND id_proceso = ?2");
    const Database::WriteStatement borra = context.db.prepareWrite(texto);
    borra.statement->bind(1, sesion);
    borra.statement->bind(2, proceso);
    borra.statement->step();
}

} // namespace

namespace {

// The shipment save's procedure, whose checks and columns the offline upload shares.
const QString grabaEnvio = QStringLiteral("PA_GRABA_ENVIO");
const QString fuenteEnvios = QStringLiteral("tbEnvios.");

// The inputs of the shipment save, in its order, null but for the session's own saving party and
// a new shipment's flags.
QList<core::Variant> entradasAlta(const Procedures::Declaration& guardado, const Session& session)
{
    QList<core::Variant> entradas(guardado.inputs.size(), core::Variant::null());
    const auto pon = [&](const char* nombre, const core::Variant& valor) {
        const int k = guardado.inputIndex(nombre);
        if (k >= 0)
            entradas[k] = valor;
    };
    const bool usuario = !session.codUsuario.isEmpty();
    pon("vCodUsuGraba", session.codUsuario);
    pon("vCodCliGraba", session.codCliente);
    pon("vCodCliDepGraba", session.codDepartamento);
    pon("vCodAgeGraba", usuario ? QString() : session.codAgencia);
    pon("bInsert", true);
    pon("bProvisional", false);
    return entradas;
}

} // namespace

void MantenimientosService::GrabaEnviosSC(const std::optional<QByteArray>& bEnvios, const QString& strId)
{
    constexpr int procesoEnviosLocales = 3;
    dataset::MemTable filas;
    if (bEnvios && !bEnvios->isEmpty()) {
        const dataset::TableStream stream(*bEnvios);
        if (!stream.names().isEmpty())
            stream.load(filas, stream.names().first());
    }
    const Session session = m_context.currentSession();
    const TableDef& envios = m_context.db.catalog().table(QStringLiteral("ENVIOS"));
    const Procedures::Declaration* guardado = m_context.procedures.find(grabaEnvio);
    if (!guardado)
        throw ServerError(QStringLiteral("The shipment procedure is missing"));
    // The columns the shipment save takes from the client, each with its input; the creator, the
    // validation and the server's columns are the server's, as the save writes them.
    const QStringList servidor{QStringLiteral("I_BUL"), QStringLiteral("V_TIPO_ENV"), QStringLiteral("B_VALIDADO"),
                               QStringLiteral("D_FEC_HORA_ALTA"), QStringLiteral("V_COD_USU_ALTA"), QStringLiteral("V_COD_AGE_ALTA"),
                               QStringLiteral("V_COD_CLI_ALTA"), QStringLiteral("V_COD_CLI_DEP_ALTA")};
    dataset::Delta plantilla;
    plantilla.tableName = envios.name;
    QList<std::pair<int, int>> columnas; // the row's field and its input
    for (const Procedures::Parameter& p : guardado->inputs) {
        if (!p.source.startsWith(fuenteEnvios))
            continue;
        const int f = filas.isActive() ? filas.fieldIndex(p.source.mid(fuenteEnvios.size())) : -1;
        const int c = envios.columnIndex(p.source.mid(fuenteEnvios.size()));
        if (f < 0 || c < 0 || !filas.field(f).isStored() || servidor.contains(envios.columns[c].name, Qt::CaseInsensitive))
            continue;
        plantilla.fields.append(dataset::Field(envios.columns[c].name, envios.columns[c].type, envios.columns[c].size));
        columnas.append({f, guardado->inputIndex(p.name.toUtf8())});
    }
    for (const QString& nombre : servidor) {
        const ColumnDef& c = envios.columns[envios.columnIndex(nombre)];
        plantilla.fields.append(dataset::Field(c.name, c.type, c.size));
    }
    const auto texto = [](const QString& valor) { return valor.isEmpty() ? core::Variant::null() : core::Variant(valor); };
    const bool usuario = !session.codUsuario.isEmpty();
    const QList<core::Variant> alta = entradasAlta(*guardado, session);
    const int pais = guardado->inputIndex("vCodPais");
    const int documentos = guardado->inputIndex("iDoc");
    const int paquetes = guardado->inputIndex("iPaq");
    const auto entrada = [](const QList<core::Variant>& entradas, int k) { return k < 0 ? core::Variant::null() : entradas[k]; };

    // The inputs of every row: each row sets the same ones, and the validation takes a shared copy.
    QList<core::Variant> entradas = alta;

    // A refused row is kept for the client among the shipments not imported of its kind of session,
    // with its code: the procedure's, 12 a note another shipment holds, 3 a row the rights refuse.
    const TableDef& noImp = m_context.db.catalog().table(usuario ? QStringLiteral("ENVIOS_NO_IMP") : QStringLiteral("ENVIOS_NO_IMP_CLI_DEP"));
    dataset::Delta plantillaNoImp;
    plantillaNoImp.tableName = noImp.name;
    QList<int> camposNoImp; // the row's field of each of the record's columns
    for (int f = 0; filas.isActive() && f < filas.fields().size(); ++f) {
        const int c = noImp.columnIndex(filas.field(f).name());
        if (!filas.field(f).isStored() || c < 0 || noImp.columns[c].name == u"I_ID")
            continue;
        plantillaNoImp.fields.append(dataset::Field(noImp.columns[c].name, noImp.columns[c].type, noImp.columns[c].size));
        camposNoImp.append(f);
    }
    for (const char* nombre : {"I_COD_ERROR", "V_COD_USU_IMP", "V_COD_AGE_IMP", "V_COD_CLI_IMP", "V_COD_CLI_DEP_IMP"}) {
        const ColumnDef& c = noImp.columns[noImp.columnIndex(QString::fromLatin1(nombre))];
        plantillaNoImp.fields.append(dataset::Field(c.name, c.type, c.size));
    }
    const int campoCargo = filas.isActive() ? filas.fieldIndex(QStringLiteral("V_COD_AGE_CARGO")) : -1;
    const int campoOri = filas.isActive() ? filas.fieldIndex(QStringLiteral("V_COD_AGE_ORI")) : -1;
    const int campoAlbaran = filas.isActive() ? filas.fieldIndex(QStringLiteral("V_ALBARAN")) : -1;
    const auto clave = [&](int r, int f) { return f < 0 ? QString() : filas.valueAt(r, f).toString(); };
    // The same shipment stored by an earlier send of the file is no refusal.
    const auto yaGuardado = [&](int r) {
        const Database::KeptWrite mismo = m_context.db.keptWrite(
            QStringLiteral("SELECT 1 FROM \"ENVIOS\" WHERE V_COD_AGE_CARGO = ?1 AND V_COD_AGE_ORI = ?2 AND V_ALBARAN = ?3"));
        mismo->bind(1, clave(r, campoCargo));
        mismo->bind(2, clave(r, campoOri));
        mismo->bind(3, clave(r, campoAlbaran));
        return mismo->step();
    };
    const auto rechaza = [&](dataset::Delta& delta, int r, int codigo) {
        dataset::DeltaChange change;
        change.id = delta.changes.size() + 1;
        change.type = dataset::ChangeType::Insert;
        for (int f : std::as_const(camposNoImp))
            change.newValues.append(filas.valueAt(r, f));
        change.newValues << codigo << texto(session.codUsuario) << texto(session.codAgencia) << texto(session.codCliente)
                         << texto(session.codDepartamento);
        delta.changes.append(std::move(change));
    };

    const int total = filas.isActive() ? filas.recordCount() : 0;
    int grabados = 0;
    const QString sesion = QUuid::fromString(session.clientId).toString(QUuid::WithoutBraces).toUpper();
    anotaProgreso(m_context, sesion, procesoEnviosLocales, 0, 0);
    try {
        // The progress is noted at each percent of the rows; the transaction commits at a percent
        // once it has held the database for tramoVisible, so that a poll sees a long upload's
        // progress and the other sessions' saves take their turn, and a short upload commits once.
        constexpr auto tramoVisible = std::chrono::milliseconds(50);
        const int porTramo = std::max(1, total / 100);
        std::optional<Database::Savepoint> tramo;
        std::chrono::steady_clock::time_point desde;
        for (int inicio = 0; inicio < total; inicio += porTramo) {
            const int fin = std::min(total, inicio + porTramo);
            if (!tramo) {
                tramo.emplace(m_context.db);
                desde = std::chrono::steady_clock::now();
            }
            // The rows of a percent are stored at one instant, in one delta whose changes fail
            // alone: a refused or repeated shipment is left out.
            const core::DateTime instante = core::DateTime::now();
            dataset::Delta delta = plantilla;
            delta.changes.reserve(fin - inicio);
            dataset::Delta rechazados = plantillaNoImp;
            QList<int> filaDe; // the file's row of each change
            for (int r = inicio; r < fin; ++r) {
                // Each row is checked as the shipment save checks its inputs: a refused one is left out.
                dataset::DeltaChange change;
                change.id = r + 1;
                change.type = dataset::ChangeType::Insert;
                change.newValues.reserve(plantilla.fields.size());
                for (const auto& [f, k] : std::as_const(columnas)) {
                    const core::Variant valor = filas.valueAt(r, f);
                    entradas[k] = valor;
                    change.newValues.append(valor);
                }
                const QString codPais = entrada(entradas, pais).toString().trimmed();
                const int bultos = entrada(entradas, documentos).toInt() + entrada(entradas, paquetes).toInt();
                const Procedures::Verdict veredicto = m_context.procedures.validate(*guardado, m_context.db, entradas);
                if (!veredicto.refusal.isEmpty() || veredicto.code != 0) {
                    if (!yaGuardado(r))
                        rechaza(rechazados, r, veredicto.code != 0 ? int(veredicto.code) : -1);
                    continue;
                }
                change.newValues << bultos
                                 << QString(codPais.isEmpty() || codPais == u"ES" ? QStringLiteral("N") : QStringLiteral("I")) << false
                                 << instante << texto(session.codUsuario) << (usuario ? core::Variant::null() : texto(session.codAgencia))
                                 << texto(session.codCliente) << texto(session.codDepartamento);
                delta.changes.append(std::move(change));
                filaDe.append(r);
            }
            const QList<dataset::ChangeResult> resultados = m_context.tables.apply(delta, TableAccess::Refusal::EachAlone);
            for (int k = 0; k < resultados.size(); ++k) {
                if (resultados[k].status == dataset::ChangeStatus::Resolved) {
                    ++grabados;
                    continue;
                }
                const int r = filaDe[k];
                if (yaGuardado(r))
                    continue;
                const Database::KeptWrite nota =
                    m_context.db.keptWrite(QStringLiteral("SELECT 1 FROM srv_albaranes WHERE cargo = ?1 AND albaran = ?2"));
                nota->bind(1, clave(r, campoCargo));
                nota->bind(2, clave(r, campoAlbaran));
                rechaza(rechazados, r, nota->step() ? 12 : 3);
            }
            if (!rechazados.changes.isEmpty())
                m_context.tables.apply(rechazados, TableAccess::Refusal::EachAlone);
            anotaProgreso(m_context, sesion, procesoEnviosLocales, 0, int(qint64(fin) * 100 / total));
            if (fin == total || std::chrono::steady_clock::now() - desde >= tramoVisible) {
                tramo->commit();
                tramo.reset();
            }
        }
    } catch (const std::exception&) {
        terminaProgreso(m_context, sesion, procesoEnviosLocales);
        throw;
    }
    terminaProgreso(m_context, sesion, procesoEnviosLocales);
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(),
                            QStringList{strId, QString::number(total), QString::number(grabados)}.join(u';'));
}

namespace {

struct EnvioListado {
    QString cargo, ori, albaran;
};

// The shipments of the XML list, in order.
QList<EnvioListado> enviosXml(const QString& xml)
{
    QList<EnvioListado> out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"Envio") {
            EnvioListado e;
            while (r.readNextStartElement()) {
                const QString campo = r.name().toString();
                const QString valor = r.readElementText();
                if (campo == u"V_COD_AGE_CARGO")
                    e.cargo = valor;
                else if (campo == u"V_COD_AGE_ORI")
                    e.ori = valor;
                else if (campo == u"V_ALBARAN")
                    e.albaran = valor;
            }
            out.append(e);
        }
    }
    if (r.hasError())
        throw ServerError(QStringLiteral("The shipment list is not well-formed XML: %1").arg(r.errorString()));
    return out;
}

// The highest integer of the column among the rows, 0 for none.
int mayorEntero(dataset::MemTable& filas, const QString& columna)
{
    int out = 0;
    for (filas.first(); !filas.eof(); filas.next())
        out = std::max(out, filas.value(columna).toInt());
    return out;
}

} // namespace

void MantenimientosService::GrabaActuacionEnvioMasiva(const QString& xmlEnvios, const QString& strCodTipoActu,
                                                      const QString& strDesTipoActu, const QString& strObs,
                                                      core::DateTime dtFecHoraConcertada, bool boDiaSiguiente, int& iEnvNoAfectados,
                                                      int& iEnvAfectados)
{
    iEnvNoAfectados = 0;
    iEnvAfectados = 0;
    const QList<EnvioListado> envios = enviosXml(xmlEnvios);
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, QStringList{QString::number(envios.size()), strCodTipoActu, strObs,
                                                          boDiaSiguiente ? QStringLiteral("1") : QStringLiteral("0")}
                                                  .join(u';'));
    const TableDef& actuaciones = m_context.db.catalog().table(QStringLiteral("ENV_INC_ACTUACIONES"));
    FetchRequest tipo;
    tipo.table = QStringLiteral("CONS_TIPO_ACTU");
    tipo.params = {{QStringLiteral("V_COD"), strCodTipoActu}};
    const bool tipoConocido = !strCodTipoActu.trimmed().isEmpty() && !m_context.tables.fetch(tipo)->isEmpty();
    if (!tipoConocido || !m_context.db.rights().allows(actuaciones, TableRights::Insert)) {
        iEnvNoAfectados = int(envios.size());
        return;
    }
    core::Variant concertada = core::Variant::null();
    if (boDiaSiguiente)
        concertada = core::DateTime::today().days() + 1;
    else if (dtFecHoraConcertada.days() != 0)
        concertada = dtFecHoraConcertada;
    const core::Variant ahora = core::DateTime::now();
    const QStringList campos = {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                QStringLiteral("I_ID_ENV_INC"), QStringLiteral("I_ID"), QStringLiteral("V_COD_TIPO_ACTU"),
                                QStringLiteral("V_DES_TIPO_ACTU"), QStringLiteral("T_OBS"), QStringLiteral("D_FEC_HORA_CONCERTADA"),
                                QStringLiteral("V_COD_USU_ALTA"), QStringLiteral("V_COD_AGE_ALTA"), QStringLiteral("D_FEC_HORA_ALTA")};
    dataset::Delta delta;
    delta.tableName = actuaciones.name;
    delta.fields = camposDelta(actuaciones, campos);
    // The next action id of each shipment listed before in the list.
    QHash<QString, int> siguientes;
    for (const EnvioListado& e : envios) {
        const std::unique_ptr<dataset::MemTable> incidencias =
            filasEnvio(m_context, QStringLiteral("ENV_INCIDENCIAS"), e.cargo, e.ori, e.albaran);
        if (filasEnvio(m_context, QStringLiteral("ENVIOS"), e.cargo, e.ori, e.albaran)->isEmpty() || incidencias->isEmpty()) {
            ++iEnvNoAfectados;
            continue;
        }
        const int incidencia = mayorEntero(*incidencias, QStringLiteral("I_ID"));
        const std::unique_ptr<dataset::MemTable> previas = filasEnvio(m_context, actuaciones.name, e.cargo, e.ori, e.albaran);
        const QString clave = QStringList{e.cargo, e.ori, e.albaran}.join(QChar(0));
        const int siguiente = std::max(mayorEntero(*previas, QStringLiteral("I_ID")) + 1, siguientes.value(clave));
        siguientes.insert(clave, siguiente + 1);
        dataset::DeltaChange change;
        change.id = delta.changes.size() + 1;
        change.type = dataset::ChangeType::Insert;
        change.newValues = {e.cargo, e.ori, e.albaran, incidencia, siguiente, strCodTipoActu, strDesTipoActu, strObs, concertada,
                            session.codUsuario, session.codAgencia, ahora};
        delta.changes.append(change);
        ++iEnvAfectados;
    }
    // Written in bounded steps, so that the other sessions' writes take their turns between them.
    Database::Steps pasos(m_context.db);
    constexpr qsizetype porDelta = 64;
    for (qsizetype inicio = 0; inicio < delta.changes.size(); inicio += porDelta) {
        pasos.next();
        dataset::Delta pieza;
        pieza.tableName = delta.tableName;
        pieza.fields = delta.fields;
        pieza.changes = delta.changes.mid(inicio, porDelta);
        aplica(m_context, pieza);
    }
    pasos.commit();
}

} // namespace server

namespace server {

void MantenimientosService::SiguienteDiaHabil(const QString&, const QString&, const QString&, core::DateTime dFecha,
                                              core::DateTime& dSiguienteDiaHabil)
{
    dSiguienteDiaHabil = core::DateTime::fromDate(SiguienteDiaLaborable(dFecha.date()));
}

namespace {

// Runs a stored procedure of the catalogue with the named inputs; its outputs by name.
QHash<QString, core::Variant> ejecuta(ServerContext& context, const QString& nombre,
                                      const QList<std::pair<QString, core::Variant>>& valores)
{
    return context.procedures.run(nombre, context.db, valores);
}

// Records a state of the shipment as the session's user; the procedure's error and information codes.
std::pair<int, int> grabaEstado(ServerContext& context, const QString& cargo, const QString& ori, const QString& albaran,
                                const QString& estado, bool pantallaResolucion, bool manual)
{
    const Session session = context.currentSession();
    const bool usuario = !session.codUsuario.isEmpty();
    const QHash<QString, core::Variant> salida = ejecuta(context, QStringLiteral("PA_GRABA_ESTADO_ENVIO"),
                                                         {
                                                             {QStringLiteral("vAgeCar"), cargo},
                                                             {QStringLiteral("vAgeOri"), ori},
                                                             {QStringLiteral("vAlbaran"), albaran},
                                                             {QStringLiteral("vCodEst"), estado},
                                                             {QStringLiteral("vCodUsuGraba"), session.codUsuario},
                                                             {QStringLiteral("vCodCliGraba"), session.codCliente},
                                                             {QStringLiteral("vCodCliDepGraba"), session.codDepartamento},
                                                             {QStringLiteral("vCodRepGraba"), QString()},
                                                             {QStringLiteral("vCodAgeGraba"), usuario ? QString() : session.codAgencia},
                                                             {QStringLiteral("dFechaHora"), core::Variant::null()},
                                                             {QStringLiteral("bImpDig"), false},
                                                             {QStringLiteral("bPantResInci"), pantallaResolucion},
                                                             {QStringLiteral("bProcManual"), manual},
                                                             {QStringLiteral("bIncCambioEstado"), false},
                                                         });
    return {salida.value(QStringLiteral("iCodError"), -1).toInt(), salida.value(QStringLiteral("iCodInfo"), 0).toInt()};
}

} // namespace

void MantenimientosService::AddEstadoEnvBDHist(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                               const QString& strCodTipoEst, int& intCodError)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId,
                            QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoEst, session.baseDatos}.join(u';'));
    intCodError = grabaEstado(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoEst, false, true).first;
}

} // namespace server

namespace server {

namespace {

const QStringList clavesIncidencia{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                   QStringLiteral("I_ID")};
const QStringList clavesActuacion{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                  QStringLiteral("I_ID_ENV_INC"), QStringLiteral("I_ID")};

// The update of the focused row of filas: its key columns kept, the named columns set.
dataset::Delta actualizaFila(const TableDef& def, const dataset::MemTable& filas, const QStringList& claves,
                             const QList<std::pair<QString, core::Variant>>& cambios)
{
    dataset::Delta delta;
    delta.tableName = def.name;
    QList<std::pair<QString, core::Variant>> viejos;
    QList<core::Variant> nuevos;
    for (const QString& c : claves) {
        viejos.append({c, filas.value(c)});
        nuevos.append(filas.value(c));
    }
    for (const auto& [c, v] : cambios) {
        viejos.append({c, filas.value(c)});
        nuevos.append(v);
    }
    delta.changes.append(cambioFila(delta, def, dataset::ChangeType::Update, viejos, nuevos));
    return delta;
}

} // namespace

void MantenimientosService::ResuelveIncidenciaEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                                    int intId, bool boAddEstado, const QString& strNuevoEstado, bool boCambiaFecEntr,
                                                    const core::Variant& vNuevaFecEntr, bool boCheckBorrarRep, bool boMarcaActLeida,
                                                    int& intCodErrorOut, core::Variant& vFecHoraCierreOut, int& intCodErrorEstOut,
                                                    int& intCodInfoEstOut, int& intCodErrorCamFecEntrOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId,
                            QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, QString::number(intId),
                                        boAddEstado ? QStringLiteral("1") : QStringLiteral("0"), strNuevoEstado,
                                        boCambiaFecEntr ? QStringLiteral("1") : QStringLiteral("0"), vNuevaFecEntr.toString(),
                                        boCheckBorrarRep ? QStringLiteral("1") : QStringLiteral("0"),
                                        boMarcaActLeida ? QStringLiteral("1") : QStringLiteral("0")}
                                .join(u';'));
    intCodErrorOut = 0;
    vFecHoraCierreOut = core::Variant::null();
    intCodErrorEstOut = 0;
    intCodInfoEstOut = 0;
    intCodErrorCamFecEntrOut = 0;
    const TableDef& incidencias = m_context.db.catalog().table(QStringLiteral("ENV_INCIDENCIAS"));
    const TableDef& actuaciones = m_context.db.catalog().table(QStringLiteral("ENV_INC_ACTUACIONES"));
    const std::unique_ptr<dataset::MemTable> filas = filasEnvio(m_context, incidencias.name, strCodAgeCargo, strCodAgeOri, strAlbaran);
    if (!m_context.db.rights().allows(incidencias, TableRights::Update)
        || !filas->locate(clavesIncidencia.join(u';'), {strCodAgeCargo, strCodAgeOri, strAlbaran, intId})
        || filas->value(QStringLiteral("B_RESUELTA")).toBool()) {
        intCodErrorOut = 1;
        return;
    }
    const core::Variant ahora = core::DateTime::now();
    Database::Savepoint transaccion(m_context.db);
    aplica(m_context, actualizaFila(incidencias, *filas, clavesIncidencia,
                                    {{QStringLiteral("B_RESUELTA"), true},
                                     {QStringLiteral("V_COD_USU_RES"), session.codUsuario},
                                     {QStringLiteral("D_FEC_HORA_CIERRE"), ahora}}));
    vFecHoraCierreOut = ahora;
    if (boAddEstado)
        std::tie(intCodErrorEstOut, intCodInfoEstOut) =
            grabaEstado(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, strNuevoEstado, true, false);
    if (boCambiaFecEntr) {
        const std::unique_ptr<dataset::MemTable> envio = filasEnvio(m_context, QStringLiteral("ENVIOS"), strCodAgeCargo, strCodAgeOri, strAlbaran);
        intCodErrorCamFecEntrOut = ejecuta(m_context, QStringLiteral("PA_CAMBIA_FEC_ENTR_ENVIO"),
                                           {{QStringLiteral("dFecEntr"), vNuevaFecEntr},
                                            {QStringLiteral("vCodAgeCar"), strCodAgeCargo},
                                            {QStringLiteral("vCodAgeOri"), strCodAgeOri},
                                            {QStringLiteral("vAlbaran"), strAlbaran},
                                            {QStringLiteral("vCodAgeDes"), envio->isEmpty() ? core::Variant::null() : envio->value(QStringLiteral("V_COD_AGE_DES"))},
                                            {QStringLiteral("bBorraCodRep"), boCheckBorrarRep},
                                            {QStringLiteral("bBuscaPorCargoAlbaran"), false},
                                            {QStringLiteral("bIncidencia"), true},
                                            {QStringLiteral("bEstPendNuevoRep"), boAddEstado},
                                            {QStringLiteral("bModoConsultaErrores"), false}})
                                       .value(QStringLiteral("iCodError"), -1)
                                       .toInt();
    }
    transaccion.commit();
    if (!boMarcaActLeida)
        return;
    // The incident stays resolved when its actions cannot be marked read: without the right, or
    // when one is addressed to a branch other than the session's (an administrator marks any).
    const std::unique_ptr<dataset::MemTable> acts = filasEnvio(m_context, actuaciones.name, strCodAgeCargo, strCodAgeOri, strAlbaran);
    const bool administrador = session.kind == LoginKind::User && session.tipoUsuario == contract::UserType::Admin;
    bool ajenas = false;
    dataset::Delta lecturas;
    lecturas.tableName = actuaciones.name;
    for (acts->first(); !acts->eof(); acts->next()) {
        if (acts->value(QStringLiteral("I_ID_ENV_INC")).toInt() != intId || acts->value(QStringLiteral("B_LEIDA")).toBool())
            continue;
        ajenas = ajenas
                 || (!administrador && acts->value(QStringLiteral("V_COD_AGE")).toString() != session.codAgencia
                     && acts->value(QStringLiteral("V_COD_AGE_CARGO")).toString() != session.codAgencia);
        const dataset::Delta una = actualizaFila(actuaciones, *acts, clavesActuacion,
                                                 {{QStringLiteral("B_LEIDA"), true},
                                                  {QStringLiteral("V_COD_USU_LEIDA"), session.codUsuario},
                                                  {QStringLiteral("D_FEC_HORA_LEIDA"), ahora}});
        lecturas.fields = una.fields;
        dataset::DeltaChange c = una.changes.first();
        c.id = lecturas.changes.size() + 1;
        lecturas.changes.append(c);
    }
    if (lecturas.changes.isEmpty())
        return;
    if (ajenas || !m_context.db.rights().allows(actuaciones, TableRights::Update)) {
        intCodErrorOut = 2;
        return;
    }
    Database::Savepoint marcado(m_context.db);
    aplica(m_context, lecturas);
    marcado.commit();
}

void MantenimientosService::LeeActuacionEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                              int intIdIncidencia, int intId, int& intCodErrorOut, core::Variant& vFecHoraLeidaOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, QString::number(intIdIncidencia),
                                                          QString::number(intId)}
                                                  .join(u';'));
    vFecHoraLeidaOut = core::Variant::null();
    const TableDef& actuaciones = m_context.db.catalog().table(QStringLiteral("ENV_INC_ACTUACIONES"));
    const std::unique_ptr<dataset::MemTable> acts = filasEnvio(m_context, actuaciones.name, strCodAgeCargo, strCodAgeOri, strAlbaran);
    if (!m_context.db.rights().allows(actuaciones, TableRights::Update)
        || !acts->locate(clavesActuacion.join(u';'), {strCodAgeCargo, strCodAgeOri, strAlbaran, intIdIncidencia, intId})) {
        intCodErrorOut = 1;
        return;
    }
    const core::Variant ahora = core::DateTime::now();
    Database::Savepoint transaccion(m_context.db);
    aplica(m_context, actualizaFila(actuaciones, *acts, clavesActuacion,
                                    {{QStringLiteral("B_LEIDA"), true},
                                     {QStringLiteral("V_COD_USU_LEIDA"), session.codUsuario},
                                     {QStringLiteral("D_FEC_HORA_LEIDA"), ahora}}));
    transaccion.commit();
    intCodErrorOut = 0;
    vFecHoraLeidaOut = ahora;
}

void MantenimientosService::MarcaActuacionesSolucionadasEnvio(const std::optional<EnvIncidenciasMarcaActuStructArray>& arrEnvIncidencias,
                                                              std::optional<EnvIncidenciasMarcaActuStructArray>& arrEnvIncidenciasOut)
{
    const Session session = m_context.currentSession();
    arrEnvIncidenciasOut = EnvIncidenciasMarcaActuStructArray();
    const int total = arrEnvIncidencias ? arrEnvIncidencias->Count() : 0;
    m_context.log.addDetail(session.clientId, QString::number(total));
    const TableDef& actuaciones = m_context.db.catalog().table(QStringLiteral("ENV_INC_ACTUACIONES"));
    const bool puede = m_context.db.rights().allows(actuaciones, TableRights::Update);
    const core::Variant ahora = core::DateTime::now();
    for (int i = 0; i < total; ++i) {
        const EnvIncidenciasMarcaActuStruct& inc = *arrEnvIncidencias->ItemAt(i);
        const std::unique_ptr<dataset::MemTable> envio =
            filasEnvio(m_context, QStringLiteral("ENVIOS"), inc.strCodAgeCargo, inc.strCodAgeOri, inc.strAlbaran);
        int codigo = !puede || envio->isEmpty() ? 1 : 0;
        if (codigo == 0) {
            const std::unique_ptr<dataset::MemTable> acts =
                filasEnvio(m_context, actuaciones.name, inc.strCodAgeCargo, inc.strCodAgeOri, inc.strAlbaran);
            Database::Savepoint transaccion(m_context.db);
            for (acts->first(); !acts->eof(); acts->next())
                if (acts->value(QStringLiteral("I_ID_ENV_INC")).toInt() == inc.intIdInci && !acts->value(QStringLiteral("B_SOLUCIONADO")).toBool())
                    aplica(m_context, actualizaFila(actuaciones, *acts, clavesActuacion,
                                                    {{QStringLiteral("B_SOLUCIONADO"), true},
                                                     {QStringLiteral("V_COD_USU_SOL"), session.codUsuario},
                                                     {QStringLiteral("D_FEC_HORA_SOL"), ahora}}));
            transaccion.commit();
        }
        if (codigo != 0) {
            EnvIncidenciasMarcaActuStruct& rechazada = arrEnvIncidenciasOut->AddNew();
            rechazada = inc;
            rechazada.intCodError = codigo;
        }
    }
}

void MantenimientosService::GrabaIncidenciaEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                                 const QString& strCodTipoInc, const QString& strObs, const core::Variant& vHoraIncMan,
                                                 const QString& strCodAgeAct, bool boResIncAbiertas, core::DateTime,
                                                 int& intCodErrorOut, core::Variant& vIdOut, core::Variant& vCodTipoIncOut,
                                                 core::Variant& vDesTipoIncOut, core::Variant& vFecHoraAltaOut, bool& boResueltaOut,
                                                 core::Variant& vIdActuOut, core::Variant& vCodTipoActuOut, core::Variant& vDesTipoActuOut,
                                                 core::Variant& vCodAgeActOut, core::Variant& vNomAgeActOut,
                                                 core::Variant& vFecHoraResIncAbiertasOut, int& intCodErrorResIncOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoInc, strObs, strCodAgeAct,
                                                          boResIncAbiertas ? QStringLiteral("1") : QStringLiteral("0")}
                                                  .join(u';'));
    intCodErrorOut = 0;
    intCodErrorResIncOut = 0;
    boResueltaOut = false;
    for (core::Variant* v : {&vIdOut, &vCodTipoIncOut, &vDesTipoIncOut, &vFecHoraAltaOut, &vIdActuOut, &vCodTipoActuOut, &vDesTipoActuOut,
                             &vCodAgeActOut, &vNomAgeActOut, &vFecHoraResIncAbiertasOut})
        *v = core::Variant::null();
    const TableDef& incidencias = m_context.db.catalog().table(QStringLiteral("ENV_INCIDENCIAS"));
    if (filasEnvio(m_context, QStringLiteral("ENVIOS"), strCodAgeCargo, strCodAgeOri, strAlbaran)->isEmpty()
        || !m_context.db.rights().allows(incidencias, TableRights::Insert)) {
        intCodErrorOut = 1;
        return;
    }
    FetchRequest tipo;
    tipo.table = QStringLiteral("CONS_TIPO_INC");
    tipo.params = {{QStringLiteral("V_COD"), strCodTipoInc}};
    const std::unique_ptr<dataset::MemTable> tipos = m_context.tables.fetch(tipo);
    // An unknown type and one marked inactive are refused alike.
    if (strCodTipoInc.trimmed().isEmpty() || !tipos->locate(QStringLiteral("V_COD"), strCodTipoInc)
        || (!tipos->value(QStringLiteral("B_ACTIVA")).isEmpty() && !tipos->value(QStringLiteral("B_ACTIVA")).toBool())) {
        intCodErrorOut = 9;
        return;
    }
    const std::unique_ptr<dataset::MemTable> previas = filasEnvio(m_context, incidencias.name, strCodAgeCargo, strCodAgeOri, strAlbaran);
    const int id = mayorEntero(*previas, QStringLiteral("I_ID")) + 1;
    const core::Variant ahora = core::DateTime::now();
    const bool usuario = !session.codUsuario.isEmpty();
    Database::Savepoint transaccion(m_context.db);
    if (boResIncAbiertas) {
        for (previas->first(); !previas->eof(); previas->next())
            if (!previas->value(QStringLiteral("B_RESUELTA")).toBool())
                aplica(m_context, actualizaFila(incidencias, *previas, clavesIncidencia,
                                                {{QStringLiteral("B_RESUELTA"), true},
                                                 {QStringLiteral("V_COD_USU_RES"), session.codUsuario},
                                                 {QStringLiteral("D_FEC_HORA_CIERRE"), ahora}}));
        vFecHoraResIncAbiertasOut = ahora;
    }
    const QStringList campos = {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                QStringLiteral("I_ID"), QStringLiteral("V_COD_TIPO_INC"), QStringLiteral("T_OBS"),
                                QStringLiteral("B_RESUELTA"), QStringLiteral("D_FEC_HORA_ALTA"), QStringLiteral("V_COD_USU_ALTA"),
                                QStringLiteral("V_COD_AGE_ALTA"), QStringLiteral("V_COD_CLI_ALTA"), QStringLiteral("V_COD_CLI_DEP_ALTA"),
                                QStringLiteral("SD_HORA_INC")};
    dataset::Delta alta;
    alta.tableName = incidencias.name;
    alta.fields = camposDelta(incidencias, campos);
    dataset::DeltaChange change;
    change.id = 1;
    change.type = dataset::ChangeType::Insert;
    change.newValues = {strCodAgeCargo, strCodAgeOri, strAlbaran, id, strCodTipoInc, strObs, false, ahora,
                        usuario ? core::Variant(session.codUsuario) : core::Variant::null(),
                        usuario ? core::Variant::null() : core::Variant(session.codAgencia),
                        session.codCliente.isEmpty() ? core::Variant::null() : core::Variant(session.codCliente),
                        session.codDepartamento.isEmpty() ? core::Variant::null() : core::Variant(session.codDepartamento), vHoraIncMan};
    alta.changes.append(change);
    aplica(m_context, alta);
    transaccion.commit();
    vIdOut = id;
    vCodTipoIncOut = strCodTipoInc;
    vDesTipoIncOut = tipos->value(QStringLiteral("V_DES"));
    vFecHoraAltaOut = ahora;
    vCodAgeActOut = strCodAgeAct;
    FetchRequest agencia;
    agencia.table = QStringLiteral("AGENCIAS");
    agencia.params = {{QStringLiteral("V_COD"), strCodAgeAct}};
    const std::unique_ptr<dataset::MemTable> agencias = m_context.tables.fetch(agencia);
    if (agencias->locate(QStringLiteral("V_COD"), strCodAgeAct))
        vNomAgeActOut = agencias->value(QStringLiteral("V_NOM"));
}

} // namespace server

namespace server {

namespace {

// The first row of the table whose column holds the value, when the session may read one.
std::unique_ptr<dataset::MemTable> filaPorCodigo(ServerContext& context, const QString& tabla, const QString& columna,
                                                 const QString& valor)
{
    return context.tables.fetchWhere(tabla, columna, valor, 1);
}

dataset::Delta deltaAlta(const TableDef& def, const QStringList& campos, const QList<core::Variant>& valores)
{
    dataset::Delta delta;
    delta.tableName = def.name;
    delta.fields = camposDelta(def, campos);
    dataset::DeltaChange change;
    change.id = 1;
    change.type = dataset::ChangeType::Insert;
    change.newValues = valores;
    delta.changes = {std::move(change)};
    return delta;
}

} // namespace

void MantenimientosService::GrabaActuacionEnvio(
    const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, const core::Variant& vIdIncidencia,
    bool boAddInci, const QString& strCodAge, const QString& strCodTipoActu, const QString& strDesTipoActu, const QString& strObs,
    bool boIncluirEmail, bool boGenActSinInci, bool boAddSegDir, const core::Variant& vDirSegDir, const core::Variant& vTipoViaSegDir,
    const core::Variant& vNumSegDir, const core::Variant& vPisoSegDir, const core::Variant& vCPSegDir, bool boNuevaDireccionDestino,
    bool boNuevoHorarioConcertado, const QString& strCPDes, const QString& strPobDes, const QString& strDirDes,
    const QString& strTipoViaDes, const QString& strNumDes, const QString& strPisoDes, const QString& strNomDes,
    const QString& strTelefonoDes, const QString& strPersonaContactoDes, const core::Variant& vHoraIni, const core::Variant& vHoraFin,
    core::DateTime dtFecHoraConcert, int& intCodErrorOut, core::Variant& vIdOut, core::Variant& vCodTipoActuOut,
    core::Variant& vDesTipoActuOut, core::Variant& vCodAgeActOut, core::Variant& vNomAgeActOut, core::Variant& vFecHoraAltaOut,
    core::Variant& vIdIncOut, core::Variant& vCodTipoIncOut, core::Variant& vDesTipoIncOut, bool& boResueltaOut,
    int& intCodErrorSegDirOut, core::Variant& vIdSegDirOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(
        session.clientId,
        DataAbstractOperations::callText(
            QStringLiteral("GrabaActuacionEnvio"),
            DataAbstractOperations::Parameters{{QStringLiteral("strCodAgeCargo"), strCodAgeCargo},
                                               {QStringLiteral("strCodAgeOri"), strCodAgeOri},
                                               {QStringLiteral("strAlbaran"), strAlbaran}}
                + EntradasActuacion(vIdIncidencia, boAddInci, strCodAge, strCodTipoActu, strDesTipoActu, strObs, boIncluirEmail,
                                    boGenActSinInci, boAddSegDir, vDirSegDir, vTipoViaSegDir, vNumSegDir, vPisoSegDir, vCPSegDir)
                + DataAbstractOperations::Parameters{
             {QStringLiteral("boNuevaDireccionDestino"), boNuevaDireccionDestino},
             {QStringLiteral("boNuevoHorarioConcertado"), boNuevoHorarioConcertado}, {QStringLiteral("strCPDes"), strCPDes},
             {QStringLiteral("strPobDes"), strPobDes}, {QStringLiteral("strDirDes"), strDirDes},
             {QStringLiteral("strTipoViaDes"), strTipoViaDes}, {QStringLiteral("strNumDes"), strNumDes},
             {QStringLiteral("strPisoDes"), strPisoDes}, {QStringLiteral("strNomDes"), strNomDes},
             {QStringLiteral("strTelefonoDes"), strTelefonoDes}, {QStringLiteral("strPersonaContactoDes"), strPersonaContactoDes},
             {QStringLiteral("vHoraIni"), vHoraIni}, {QStringLiteral("vHoraFin"), vHoraFin},
             {QStringLiteral("dtFecHoraConcert"), dtFecHoraConcert}}));
    vIdOut = vCodTipoActuOut = vDesTipoActuOut = vCodAgeActOut = vNomAgeActOut = vFecHoraAltaOut = core::Variant::null();
    vIdIncOut = vCodTipoIncOut = vDesTipoIncOut = vIdSegDirOut = core::Variant::null();
    boResueltaOut = false;
    intCodErrorSegDirOut = 0;
    const TableDef& incidencias = m_context.db.catalog().table(QStringLiteral("ENV_INCIDENCIAS"));
    const TableDef& actuaciones = m_context.db.catalog().table(QStringLiteral("ENV_INC_ACTUACIONES"));
    if (filasEnvio(m_context, QStringLiteral("ENVIOS"), strCodAgeCargo, strCodAgeOri, strAlbaran)->isEmpty()
        || !m_context.db.rights().allows(actuaciones, TableRights::Insert)
        || (boAddInci && !m_context.db.rights().allows(incidencias, TableRights::Insert))) {
        intCodErrorOut = 6;
        return;
    }
    const std::unique_ptr<dataset::MemTable> tipo =
        filaPorCodigo(m_context, QStringLiteral("CONS_TIPO_ACTU"), QStringLiteral("V_COD"), strCodTipoActu);
    if (strCodTipoActu.trimmed().isEmpty() || tipo->isEmpty() || !tipo->value(QStringLiteral("B_ACTIVA")).toBool()) {
        intCodErrorOut = 2;
        return;
    }
    const std::unique_ptr<dataset::MemTable> agencia =
        filaPorCodigo(m_context, QStringLiteral("CONS_AGENCIAS"), QStringLiteral("V_COD"), strCodAge);
    if (strCodAge.trimmed().isEmpty() || agencia->isEmpty() || !agencia->value(QStringLiteral("B_ACTIVA")).toBool()) {
        intCodErrorOut = 3;
        return;
    }
    if (tipo->value(QStringLiteral("B_REQ_OBS")).toBool() && strObs.trimmed().isEmpty()) {
        intCodErrorOut = 8;
        return;
    }
    const bool pideFecha = tipo->value(QStringLiteral("V_DATOS_REQ_ENV")).toString() == u"F"
                           || tipo->value(QStringLiteral("B_REQ_FECHA_DIA_SIGUIENTE")).toBool();
    if ((pideFecha || dtFecHoraConcert.days() != 0) && dtFecHoraConcert.date() <= QDate::currentDate()) {
        intCodErrorOut = 13;
        return;
    }
    const std::unique_ptr<dataset::MemTable> previas = filasEnvio(m_context, incidencias.name, strCodAgeCargo, strCodAgeOri, strAlbaran);
    int incidencia = 0;
    QString tipoIncidencia;
    if (boGenActSinInci && boAddInci) {
        for (previas->first(); !previas->eof(); previas->next())
            if (!previas->value(QStringLiteral("B_RESUELTA")).toBool()) {
                intCodErrorOut = 11;
                return;
            }
        const std::unique_ptr<dataset::MemTable> relacion = filaPorCodigo(
            m_context, QStringLiteral("CONS_VAR_GEN_TIPO_ACTU_TIPO_INCI"), QStringLiteral("V_COD_TIPO_ACTU"), strCodTipoActu);
        tipoIncidencia = relacion->isEmpty() ? QString() : relacion->value(QStringLiteral("V_COD_TIPO_INC")).toString();
        if (tipoIncidencia.isEmpty()) {
            intCodErrorOut = 4;
            return;
        }
    } else if (boGenActSinInci) {
        // A retry after the incident was created: the shipment's latest incident.
        incidencia = mayorEntero(*previas, QStringLiteral("I_ID"));
    } else {
        for (previas->first(); !previas->eof() && incidencia == 0; previas->next())
            if (!vIdIncidencia.isEmpty() && previas->value(QStringLiteral("I_ID")).toInt() == vIdIncidencia.toInt())
                incidencia = vIdIncidencia.toInt();
    }
    if (tipoIncidencia.isEmpty() && incidencia == 0) {
        intCodErrorOut = 1;
        return;
    }
    const core::Variant ahora = core::DateTime::now();
    if (!tipoIncidencia.isEmpty()) {
        incidencia = mayorEntero(*previas, QStringLiteral("I_ID")) + 1;
        aplica(m_context, deltaAlta(incidencias,
                                    {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                     QStringLiteral("I_ID"), QStringLiteral("V_COD_TIPO_INC"), QStringLiteral("B_RESUELTA"),
                                     QStringLiteral("D_FEC_HORA_ALTA"), QStringLiteral("V_COD_USU_ALTA"),
                                     QStringLiteral("V_COD_AGE_ALTA")},
                                    {strCodAgeCargo, strCodAgeOri, strAlbaran, incidencia, tipoIncidencia, false, ahora,
                                     session.codUsuario, session.codAgencia}));
        vCodTipoIncOut = tipoIncidencia;
    }
    vIdIncOut = incidencia;
    vFecHoraAltaOut = ahora;
    const std::unique_ptr<dataset::MemTable> hechas = filasEnvio(m_context, actuaciones.name, strCodAgeCargo, strCodAgeOri, strAlbaran);
    const int id = mayorEntero(*hechas, QStringLiteral("I_ID")) + 1;
    try {
        aplica(m_context,
               deltaAlta(actuaciones,
                         {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                          QStringLiteral("I_ID_ENV_INC"), QStringLiteral("I_ID"), QStringLiteral("V_COD_TIPO_ACTU"),
                          QStringLiteral("V_DES_TIPO_ACTU"), QStringLiteral("T_OBS"), QStringLiteral("V_COD_AGE"),
                          QStringLiteral("B_INCL_EMAIL_CLI"), QStringLiteral("D_FEC_HORA_CONCERTADA"), QStringLiteral("V_COD_USU_ALTA"),
                          QStringLiteral("V_COD_AGE_ALTA"), QStringLiteral("D_FEC_HORA_ALTA")},
                         {strCodAgeCargo, strCodAgeOri, strAlbaran, incidencia, id, strCodTipoActu, strDesTipoActu, strObs, strCodAge,
                          boIncluirEmail,
                          dtFecHoraConcert.days() != 0 ? core::Variant(core::DateTime::fromDate(dtFecHoraConcert.date()))
                                                       : core::Variant::null(),
                          session.codUsuario, session.codAgencia, ahora}));
    } catch (const ServerError&) {
        intCodErrorOut = 5;
        return;
    }
    vIdOut = id;
    vCodTipoActuOut = strCodTipoActu;
    vDesTipoActuOut = strDesTipoActu;
    vCodAgeActOut = strCodAge;
    vNomAgeActOut = agencia->value(QStringLiteral("V_NOM"));
    intCodErrorOut = 0;
}

} // namespace server

namespace server {

void MantenimientosService::EnviaEtiquetaDevolucion(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                                    const QString& strDesDirEmails, int& intCodErrorOut)
{
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(),
                            QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, strDesDirEmails}.join(u';'));
    if (filasEnvio(m_context, QStringLiteral("ENVIOS"), strCodAgeCargo, strCodAgeOri, strAlbaran)->isEmpty())
        throw ServerError(QStringLiteral("the shipment is unknown"));
    intCodErrorOut = strDesDirEmails.trimmed().isEmpty() ? 4 : 0;
}

void MantenimientosService::BorraImgComprobante(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                                bool boPermCambiar, int& intCodErrorOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran,
                                                          boPermCambiar ? QStringLiteral("1") : QStringLiteral("0")}
                                                  .join(u';'));
    const std::unique_ptr<dataset::MemTable> envio = envioModificable(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, false);
    const bool destino = envio && session.kind == LoginKind::User && !session.codAgencia.isEmpty() && envio->value(QStringLiteral("V_COD_AGE_DES")).toString() == session.codAgencia;
    if (!envio || !(destino || m_context.logins.advancedFlag(session.loginId, QStringLiteral("EdCompEntr")))) {
        intCodErrorOut = 2;
        return;
    }
    const QString tabla = QStringLiteral("ENV_DIG_IMAGEN");
    if (filasEnvio(m_context, tabla, strCodAgeCargo, strCodAgeOri, strAlbaran)->isEmpty()) {
        intCodErrorOut = 1;
        return;
    }
    const TableDef& def = m_context.db.catalog().table(tabla);
    dataset::Delta delta;
    delta.tableName = def.name;
    delta.fields = camposDelta(def, {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN")});
    dataset::DeltaChange change;
    change.id = 1;
    change.type = dataset::ChangeType::Delete;
    change.oldValues = {strCodAgeCargo, strCodAgeOri, strAlbaran};
    delta.changes = {std::move(change)};
    const dataset::ChangeResult result = m_context.tables.apply(delta).value(0);
    if (result.status != dataset::ChangeStatus::Resolved)
        throw ServerError(result.message);
    intCodErrorOut = 0;
}

void MantenimientosService::GrabaEnvEstados(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                            const QString& strCodTipoEst, bool boPantResInci, bool boProcManual, const QString&,
                                            const core::Variant& vNuevaFechaEntr, int& intCodErrorOut, int& intCodInfoOut,
                                            int& intCodErrorFechaOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoEst,
                                                          vNuevaFechaEntr.isEmpty() ? QString() : vNuevaFechaEntr.toString()}
                                                  .join(u';'));
    std::tie(intCodErrorOut, intCodInfoOut) =
        grabaEstado(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoEst, boPantResInci, boProcManual);
    intCodErrorFechaOut = 0;
    if (intCodErrorOut != 0 || vNuevaFechaEntr.isEmpty())
        return;
    if (!envioModificable(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, false)) {
        intCodErrorFechaOut = 1;
        return;
    }
    const TableDef& def = m_context.db.catalog().table(QStringLiteral("ENVIOS"));
    dataset::Delta delta;
    delta.tableName = def.name;
    delta.fields = camposDelta(def, {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                     QStringLiteral("D_FEC_ENTR")});
    dataset::DeltaChange change;
    change.id = 1;
    change.type = dataset::ChangeType::Update;
    change.oldValues = {strCodAgeCargo, strCodAgeOri, strAlbaran, core::Variant::null()};
    change.newValues = {strCodAgeCargo, strCodAgeOri, strAlbaran, core::Variant(vNuevaFechaEntr.toDateTime())};
    delta.changes = {std::move(change)};
    const dataset::ChangeResult result = m_context.tables.apply(delta).value(0);
    if (result.status != dataset::ChangeStatus::Resolved)
        throw ServerError(result.message);
}

bool MantenimientosService::GrabaRecogida(const QString& strCodReservado, const QString& strTipoRecOld, bool boRegNoImp,
                                          const std::optional<QByteArray>& bRecogida, const std::optional<QByteArray>& bRecAvisos,
                                          const std::optional<QByteArray>& bRecRef, const std::optional<QByteArray>& bRecDestinos,
                                          const std::optional<IntegerArray>& arrBorrRecDestinos, const QString& strLogicalNameRec,
                                          bool boModoVal, int& intCodErrorOut, int& intIdNoAdmOut, int& intCodErrorEstOut,
                                          QString& strCodOut, core::DateTime& dtFecHoraAltaOut, QString& strGuidOut,
                                          QString& strTipoRecOut, QString& strCodAgeOriOut, QString& strCodProOriOut,
                                          QString& strCodAgeDesOut, QString& strCodProDesOut, double& dPorteDebOut,
                                          std::optional<RecDestinosOutStructArray>& arrRecDestinosOut, QString& strCodEnvOut)
{
    PickupSave::Request peticion{strCodReservado, strTipoRecOld, boRegNoImp, bRecogida, bRecAvisos, bRecRef, bRecDestinos, {},
                                 strLogicalNameRec, boModoVal};
    for (int i = 0; arrBorrRecDestinos && i < arrBorrRecDestinos->Count(); ++i)
        peticion.borrados.append(arrBorrRecDestinos->ItemAt(i));
    const PickupSave::Reply r = PickupSave::run(m_context, peticion);
    intCodErrorOut = r.codError;
    intIdNoAdmOut = r.idNoAdm;
    intCodErrorEstOut = r.codErrorEst;
    strCodOut = r.cod;
    dtFecHoraAltaOut = r.fecHoraAlta;
    strGuidOut = r.guid;
    strTipoRecOut = r.tipoRec;
    strCodAgeOriOut = r.codAgeOri;
    strCodProOriOut = r.codProOri;
    strCodAgeDesOut = r.codAgeDes;
    strCodProDesOut = r.codProDes;
    dPorteDebOut = r.porteDeb;
    strCodEnvOut = r.codEnv;
    RecDestinosOutStructArray destinos;
    for (const PickupSave::Destination& d : r.destinations) {
        RecDestinosOutStruct& o = destinos.AddNew();
        o.intId = d.id;
        o.intIdOut = d.idOut;
        o.dPorteDebOut = d.porteDeb;
        o.strCodProOut = d.codPro;
        o.strCodAgeOut = d.codAge;
        o.intCodErrorOut = d.codError;
        o.intIdNoAdmOut = d.idNoAdm;
    }
    arrRecDestinosOut = std::move(destinos);
    return r.saved;
}

void MantenimientosService::GrabaRecogidasImp(const std::optional<QByteArray>& bRecogidas, const QString&, const QString&, const QString&,
                                              const QString&, const std::optional<QByteArray>& bValoresDef, int& intRegImp, int& intRegNoImp)
{
    const PickupImport::Reply r = PickupImport::run(m_context, bRecogidas, bValoresDef);
    intRegImp = r.imported;
    intRegNoImp = r.refused;
}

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

void MantenimientosService::LeeActuacionRecogida(const QString& strCodRec, int intIdIncidencia, int intId, int& intCodErrorOut,
                                                 core::Variant& vFecHoraLeidaOut)
{
    RecogidaActuaciones(m_context).LeeActuacionRecogida(strCodRec, intIdIncidencia, intId, intCodErrorOut, vFecHoraLeidaOut);
}

void MantenimientosService::GrabaActuacionRecogidaMasiva(const QString& xmlRecogidas, const QString& strCodTipoActu,
                                                         const QString& strDesTipoActu, const QString& strObs,
                                                         core::DateTime dtFecHoraConcertada, bool boDiaSiguiente, int& iRecNoAfectados,
                                                         int& iRecAfectados)
{
    RecogidaActuaciones(m_context).GrabaActuacionRecogidaMasiva(xmlRecogidas, strCodTipoActu, strDesTipoActu, strObs,
                                                                dtFecHoraConcertada, boDiaSiguiente, iRecNoAfectados, iRecAfectados);
}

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

void MantenimientosService::MarcaActuacionesSolucionadasRecogida(
                                                                 const std::optional<RecIncidenciasMarcaActuStructArray>& arrRecIncidencias,
                                                                 std::optional<RecIncidenciasMarcaActuStructArray>& arrRecIncidenciasOut)
{
    RecogidaIncidencias(m_context).MarcaActuacionesSolucionadasRecogida(arrRecIncidencias, arrRecIncidenciasOut);
}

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

void MantenimientosService::PonerEnSeguimientoRecIntervencion(const QString& strCodRec, int intId,
                                                              core::Variant& vFechaHoraSeguimiento, QString& strEstado,
                                                              QString& strCodUsuGestor, QString& strNomUsuGestor,
                                                              QString& strCodUsuSeguimiento, QString& strNomUsuSeguimiento)
{
    RecogidaIntervenciones(m_context).PonerEnSeguimientoRecIntervencion(strCodRec, intId, vFechaHoraSeguimiento, strEstado,
                                                                        strCodUsuGestor, strNomUsuGestor, strCodUsuSeguimiento,
                                                                        strNomUsuSeguimiento);
}

void MantenimientosService::GeneraEstadoRecogida(const std::optional<remoting::StringArray>& arrCod, const QString& strEst,
                                                 const QString& strUsuario, const QString& strRep, std::optional<IntegerArray>& arrErr)
{
    RecogidaEstados(m_context).GeneraEstadoRecogida(arrCod, strEst, strUsuario, strRep, arrErr);
}

void MantenimientosService::GrabaRecSeguimientoImp(const std::optional<QByteArray>& bRecogidas, int& intRegImp, int& intRegNoImp,
                                                   std::optional<RecogidasNoImpStructArray>& arrRecogidasNoImp)
{
    RecogidaEventosImp(m_context).GrabaRecSeguimientoImp(bRecogidas, intRegImp, intRegNoImp, arrRecogidasNoImp);
}

void MantenimientosService::GrabaRecIncidenciasImp(const std::optional<QByteArray>& bRecIncidencias, const QString& strCodUsuImp,
                                                   const QString& strCodAgeImp, const QString& strTipoUsuario, int& intRegImp,
                                                   int& intRegNoImp,
                                                   std::optional<RecIncidenciasNoImpStructArray>& arrRecIncidenciasNoImp)
{
    RecogidaEventosImp(m_context).GrabaRecIncidenciasImp(bRecIncidencias, strCodUsuImp, strCodAgeImp, strTipoUsuario, intRegImp,
                                                         intRegNoImp, arrRecIncidenciasNoImp);
}

void MantenimientosService::GrabaRecEstadosImp(const std::optional<QByteArray>& bRecEstados, const QString& strCodUsuImp,
                                               const QString& strCodAgeImp, const QString& strTipoUsuario, int& intRegImp,
                                               int& intRegNoImp, std::optional<RecEstadosNoImpStructArray>& arrRecEstadosNoImp)
{
    RecogidaEventosImp(m_context).GrabaRecEstadosImp(bRecEstados, strCodUsuImp, strCodAgeImp, strTipoUsuario, intRegImp, intRegNoImp,
                                                     arrRecEstadosNoImp);
}

std::optional<QByteArray> MantenimientosService::ConsPODRecogida(const QString& strGuidRec, bool& boExistePOD, bool& boPermCambiar)
{
    return ComprobantesRecogida(m_context).ConsPODRecogida(strGuidRec, boExistePOD, boPermCambiar);
}

void MantenimientosService::GrabaImgComprobanteRec(const QString& strGuidRec, const std::optional<QByteArray>& bComprobante,
                                                   int& intCodErrorOut)
{
    ComprobantesRecogida(m_context).GrabaImgComprobanteRec(strGuidRec, bComprobante, intCodErrorOut);
}

void MantenimientosService::BorraImgComprobanteRec(const QString& strGuidRec, bool boPermCambiar, int& intCodErrorOut)
{
    ComprobantesRecogida(m_context).BorraImgComprobanteRec(strGuidRec, boPermCambiar, intCodErrorOut);
}

void MantenimientosService::ValidaRecogidas(const std::optional<remoting::StringArray>& arrRecogidas)
{
    RecogidaInformes(m_context).ValidaRecogidas(arrRecogidas);
}

void MantenimientosService::CierreRecogidasManual(const std::optional<remoting::StringArray>& arrRepartidores, core::DateTime dtFecha)
{
    RecogidaInformes(m_context).CierreRecogidasManual(arrRepartidores, dtFecha);
}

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

void MantenimientosService::GrabaRampas(const QString& strAgencia, const QString& strCod, const QString& strOperativa,
                                        const QString& strDes, const std::optional<RampasAgenciasStructArray>& arrRA,
                                        const std::optional<RampasAgenciasStructArray>& arrRABorr,
                                        const std::optional<remoting::StringArray>& arrRRD,
                                        const std::optional<remoting::StringArray>& arrRRDBorr, bool boInsert, int& intCodErrorOut)
{
    Rampas(m_context).GrabaRampas(strAgencia, strCod, strOperativa, strDes, arrRA, arrRABorr, arrRRD, arrRRDBorr, boInsert,
                                  intCodErrorOut);
}

void MantenimientosService::ExpRampas(const QString& strOperativa, std::optional<ExpRampasStructArray>& arrRampas)
{
    Rampas(m_context).ExpRampas(strOperativa, arrRampas);
}

void MantenimientosService::CalculaRepIngresos(const QString& strCodAge, core::DateTime dFecha,
                                               const std::optional<remoting::StringArray>& arrRep,
                                               std::optional<RepReembolsosStructArray>& arrRepImportes)
{
    RepartidoresLiquidados(m_context).CalculaRepIngresos(strCodAge, dFecha, arrRep, arrRepImportes);
}

void MantenimientosService::MarcaRepartidorLiquidado(const std::optional<remoting::StringArray>& arrRepartidores,
                                                     core::DateTime dtFecha, bool boLiquida, const QString& strCodUsuIng,
                                                     int intIdBancoIng, int& intCodErrorOut)
{
    RepartidoresLiquidados(m_context).MarcaRepartidorLiquidado(arrRepartidores, dtFecha, boLiquida, strCodUsuIng, intIdBancoIng,
                                                               intCodErrorOut);
}

} // namespace server
