#include "server/MantenimientosService.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "server/ImageTables.h"
#include "server/ServerContext.h"
#include "service/EnvBultosModStructArray.h"
#include "service/ImagenesGuidArray.h"
#include "server/Logins.h"
#include "server/ServerError.h"
#include "server/SolicitudesAC.h"
#include "service/LoginCodes.h"
#include "server/TableCatalog.h"
#include "server/TableRights.h"

#include <QtCore/QDate>

#include <memory>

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
    for (const QString& nombre : campos) {
        const ColumnDef& c = def.columns[def.columnIndex(nombre)];
        delta.fields.append(dataset::Field(c.name, c.type, c.size));
    }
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

void MantenimientosService::AddEstadoEnvBDHist(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                               const QString& strCodTipoEst, int& intCodError)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId,
                            QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoEst, session.baseDatos}.join(u';'));
    const bool usuario = !session.codUsuario.isEmpty();
    const QList<std::pair<QString, core::Variant>> valores = {
        {QStringLiteral("vAgeCar"), strCodAgeCargo},
        {QStringLiteral("vAgeOri"), strCodAgeOri},
        {QStringLiteral("vAlbaran"), strAlbaran},
        {QStringLiteral("vCodEst"), strCodTipoEst},
        {QStringLiteral("vCodUsuGraba"), session.codUsuario},
        {QStringLiteral("vCodCliGraba"), session.codCliente},
        {QStringLiteral("vCodCliDepGraba"), session.codDepartamento},
        {QStringLiteral("vCodRepGraba"), QString()},
        {QStringLiteral("vCodAgeGraba"), usuario ? QString() : session.codAgencia},
        {QStringLiteral("dFechaHora"), core::Variant::null()},
        {QStringLiteral("bImpDig"), false},
        {QStringLiteral("bPantResInci"), false},
        {QStringLiteral("bProcManual"), true},
        {QStringLiteral("bIncCambioEstado"), false},
    };
    remoting::DataParameterArray entradas;
    for (const auto& [nombre, valor] : valores) {
        remoting::DataParameter& p = entradas.AddNew();
        p.Name = nombre;
        p.Value = valor;
    }
    const remoting::DataParameterArray salidas =
        m_context.procedures.run(QStringLiteral("PA_GRABA_ESTADO_ENVIO"), Procedures::Call{m_context.db, entradas});
    intCodError = -1;
    for (int i = 0; i < salidas.Count(); ++i)
        if (const remoting::DataParameter* p = salidas.ItemAt(i); p && p->Name == u"iCodError")
            intCodError = p->Value.toInt();
}

} // namespace server
