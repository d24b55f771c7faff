#include "server/MantenimientosService.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "server/ImageTables.h"
#include "server/ServerContext.h"
#include "service/EnvBultosModStructArray.h"
#include "service/EnvDocStructArray.h"
#include "service/ImagenesGuidArray.h"
#include "server/Logins.h"
#include "server/ServerError.h"
#include "server/SolicitudesAC.h"
#include "service/LoginCodes.h"
#include "server/TableCatalog.h"
#include "server/TableRights.h"
#include "server/SqliteStatement.h"

#include <QtCore/QDate>
#include <QtCore/QUuid>
#include <QtCore/QXmlStreamReader>

#include <algorithm>

#include <memory>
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

    Database::Savepoint transaccion(m_context.db);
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
    SqliteStatement anota(context.db.writer(),
                          QStringLiteral("INSERT OR REPLACE INTO srv_progreso VALUES (?1, ?2, ?3, ?4, velda_session('user'),"
                                         " velda_session('customer'), velda_session('department'))"));
    anota.bind(1, sesion);
    anota.bind(2, proceso);
    anota.bind(3, mensaje);
    anota.bind(4, progreso);
    anota.step();
}

void terminaProgreso(ServerContext& context, const QString& sesion, int proceso)
{
    SqliteStatement borra(context.db.writer(), QStringLiteral("DELETE FROM srv_progreso WHERE id_sesion = ?1 AND id_proceso = ?2"));
    borra.bind(1, sesion);
    borra.bind(2, proceso);
    borra.step();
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
    const TableDef& envios = m_context.db.catalog().table(QStringLiteral("ENVIOS"));
    // The columns both have; the server sets the row's GUID and version.
    dataset::Delta plantilla;
    plantilla.tableName = envios.name;
    QList<int> columnas;
    for (int f = 0; f < filas.fieldCount(); ++f) {
        const dataset::Field& campo = filas.field(f);
        const int c = envios.columnIndex(campo.name());
        if (!campo.isStored() || c < 0 || envios.columns[c].name == envios.versionColumn
            || envios.columns[c].name.compare(TableCatalog::guidColumn, Qt::CaseInsensitive) == 0)
            continue;
        plantilla.fields.append(dataset::Field(envios.columns[c].name, envios.columns[c].type, envios.columns[c].size));
        columnas.append(f);
    }

    const int total = filas.isActive() ? filas.recordCount() : 0;
    int grabados = 0;
    const QString sesion = QUuid::fromString(m_context.currentSession().clientId).toString(QUuid::WithoutBraces).toUpper();
    anotaProgreso(m_context, sesion, procesoEnviosLocales, 0, 0);
    try {
        // A transaction for each percent of the rows: the progress is seen between them.
        const int porTramo = std::max(1, total / 100);
        for (int inicio = 0; inicio < total; inicio += porTramo) {
            const int fin = std::min(total, inicio + porTramo);
            Database::Savepoint tramo(m_context.db);
            for (int r = inicio; r < fin; ++r) {
                dataset::Delta delta = plantilla;
                dataset::DeltaChange change;
                change.id = 1;
                change.type = dataset::ChangeType::Insert;
                for (const int f : std::as_const(columnas))
                    change.newValues.append(filas.valueAt(r, f));
                delta.changes = {std::move(change)};
                // A refused or repeated shipment fails alone.
                if (m_context.tables.apply(delta).value(0).status == dataset::ChangeStatus::Resolved)
                    ++grabados;
            }
            anotaProgreso(m_context, sesion, procesoEnviosLocales, 0, int(qint64(fin) * 100 / total));
            tramo.commit();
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
    for (const EnvioListado& e : envios) {
        const std::unique_ptr<dataset::MemTable> incidencias =
            filasEnvio(m_context, QStringLiteral("ENV_INCIDENCIAS"), e.cargo, e.ori, e.albaran);
        if (filasEnvio(m_context, QStringLiteral("ENVIOS"), e.cargo, e.ori, e.albaran)->isEmpty() || incidencias->isEmpty()) {
            ++iEnvNoAfectados;
            continue;
        }
        const int incidencia = mayorEntero(*incidencias, QStringLiteral("I_ID"));
        const std::unique_ptr<dataset::MemTable> previas = filasEnvio(m_context, actuaciones.name, e.cargo, e.ori, e.albaran);
        int siguiente = mayorEntero(*previas, QStringLiteral("I_ID")) + 1;
        for (const dataset::DeltaChange& c : std::as_const(delta.changes)) {
            if (c.newValues[0].toString() == e.cargo && c.newValues[1].toString() == e.ori && c.newValues[2].toString() == e.albaran)
                siguiente = std::max(siguiente, c.newValues[4].toInt() + 1);
        }
        dataset::DeltaChange change;
        change.id = delta.changes.size() + 1;
        change.type = dataset::ChangeType::Insert;
        change.newValues = {e.cargo, e.ori, e.albaran, incidencia, siguiente, strCodTipoActu, strDesTipoActu, strObs, concertada,
                            session.codUsuario, session.codAgencia, ahora};
        delta.changes.append(change);
        ++iEnvAfectados;
    }
    if (delta.changes.isEmpty())
        return;
    Database::Savepoint transaccion(m_context.db);
    aplica(m_context, delta);
    transaccion.commit();
}

} // namespace server

namespace server {

void MantenimientosService::SiguienteDiaHabil(const QString&, const QString&, const QString&, core::DateTime dFecha,
                                              core::DateTime& dSiguienteDiaHabil)
{
    QDate dia = dFecha.date().addDays(1);
    while (dia.dayOfWeek() > 5)
        dia = dia.addDays(1);
    dSiguienteDiaHabil = core::DateTime::fromDate(dia);
}

namespace {

// "PA_GRABA_ESTADO_ENVIO" for the session as saving party; its error and information codes.
std::pair<int, int> grabaEstado(ServerContext& context, const Session& session, const QString& cargo, const QString& ori,
                                const QString& albaran, const QString& estado, bool pantResInci, bool procManual)
{
    const bool usuario = !session.codUsuario.isEmpty();
    const QList<std::pair<QString, core::Variant>> valores = {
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
        {QStringLiteral("bPantResInci"), pantResInci},
        {QStringLiteral("bProcManual"), procManual},
        {QStringLiteral("bIncCambioEstado"), false},
    };
    remoting::DataParameterArray entradas;
    for (const auto& [nombre, valor] : valores) {
        remoting::DataParameter& p = entradas.AddNew();
        p.Name = nombre;
        p.Value = valor;
    }
    const remoting::DataParameterArray salidas =
        context.procedures.run(QStringLiteral("PA_GRABA_ESTADO_ENVIO"), Procedures::Call{context.db, entradas});
    std::pair<int, int> codigos{-1, 0};
    for (int i = 0; i < salidas.Count(); ++i)
        if (const remoting::DataParameter* p = salidas.ItemAt(i); p && p->Name == u"iCodError")
            codigos.first = p->Value.toInt();
        else if (p && p->Name == u"iCodInfo")
            codigos.second = p->Value.toInt();
    return codigos;
}

} // namespace

void MantenimientosService::AddEstadoEnvBDHist(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                               const QString& strCodTipoEst, int& intCodError)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId,
                            QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoEst, session.baseDatos}.join(u';'));
    intCodError = grabaEstado(m_context, session, strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoEst, false, true).first;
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
        grabaEstado(m_context, session, strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoEst, boPantResInci, boProcManual);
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

} // namespace server
