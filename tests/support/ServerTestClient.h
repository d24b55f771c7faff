#pragma once

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/ServerExceptionRegistry.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "platform/remoting/TransportChannel.h"
#include "platform/remoting/VariantArray.h"
#include "service/CoConsultasService.h"
#include "service/CoLoginService.h"
#include "service/CoMantenimientosService.h"
#include "service/IConsultasService.h"
#include "service/ILoginService.h"
#include "service/IMantenimientosService.h"
#include "service/RegistraClasesServicio.h"
#include "service/TablaStruct.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace servertest {

// A client of the stand-in server in tests: one message (one client id, so one session) and one
// HTTP channel, with the proxies of the three services the tests call. The contract's classes are
// registered while a client exists, so that replies carrying records can be read.
struct ServerTestClient {
    explicit ServerTestClient(const testsupport::VeldaServer& server) : ServerTestClient(server.channel()) {}
    // On the channel given (the server's own opens a connection for each call).
    explicit ServerTestClient(std::shared_ptr<remoting::TransportChannel> onChannel)
        : registration()
        , message(std::make_shared<remoting::BinMessage>())
        , channel(std::move(onChannel))
        , login(CoLoginService::Create(message, channel))
        , mantenimientos(CoMantenimientosService::Create(message, channel))
        , consultas(CoConsultasService::Create(message, channel))
    {
    }

    ServerTestClient(const ServerTestClient&) = delete;
    ServerTestClient& operator=(const ServerTestClient&) = delete;

    QString clientId() const { return message->clientId(); }

    // What Login answers.
    struct LoginReply {
        bool ok = false;
        std::optional<QByteArray> perfil;
        QString cod, nom, codAge, codCR, tipo, version, updaterUrl, error;
        bool multiDel = false, demo = false;
        int diasUltSinc = 0, sessionDuration = 0;
    };

    LoginReply loginUser(const QString& user, const QString& password, const QString& mode = QStringLiteral("CLIENT"),
                         bool newPassword = false, bool verify = false, const QString& code = QString())
    {
        LoginReply r;
        r.ok = login->Login(user, password, mode, newPassword, QStringLiteral("PC-TEST"), QStringLiteral("127.0.0.1"), verify, code,
                            r.perfil, r.cod, r.nom, r.codAge, r.codCR, r.tipo, r.multiDel, r.version, r.updaterUrl, r.diasUltSinc,
                            r.sessionDuration, r.demo, r.error);
        return r;
    }

    bool loginSimple(const QString& user, const QString& password, QString* version = nullptr)
    {
        QString v;
        const bool ok = login->LoginSimple(user, password, QStringLiteral("CLIENT"), QStringLiteral("ACTUAL"), QStringLiteral("ACTUAL"),
                                           false, QString(), QString(), v);
        if (version)
            *version = v;
        return ok;
    }

    // A customer's and a department's login (LoginCli, LoginDep).
    bool loginCustomer(const QString& branch, const QString& customer, const QString& password)
    {
        std::optional<QByteArray> perfil;
        QString codAge, cod, nom, codCR, version, url, error;
        int dias = 0, duration = 0;
        bool demo = false;
        return login->LoginCli(branch, customer, password, false, QString(), QString(), perfil, codAge, cod, nom, codCR, version, url,
                               dias, duration, demo, error);
    }
    bool loginDepartment(const QString& branch, const QString& customer, const QString& department, const QString& password)
    {
        std::optional<QByteArray> perfil;
        QString codAge, codCli, cod, nom, codCR, version, url, error;
        int dias = 0, duration = 0;
        bool demo = false;
        return login->LoginDep(branch, customer, department, password, false, QString(), QString(), perfil, codAge, codCli, cod, nom,
                               codCR, version, url, dias, duration, demo, error);
    }

    struct Registration {
        Registration() { RegistraClasesServicio(); }
        ~Registration() { DesregistraClasesServicio(); }
    } registration;
    std::shared_ptr<remoting::BinMessage> message;
    std::shared_ptr<remoting::TransportChannel> channel;
    std::shared_ptr<ILoginService> login;
    std::shared_ptr<IMantenimientosService> mantenimientos;
    std::shared_ptr<IConsultasService> consultas;
};


// The class name of the server exception that the call raises; empty when it raises none. The
// test executable registers no server exception class, so every one arrives unregistered.
inline QString serverException(const std::function<void()>& call, QString* message = nullptr)
{
    try {
        call();
    } catch (const remoting::UnregisteredServerException& e) {
        if (message)
            *message = e.message();
        return e.serverClassName();
    }
    return QString();
}

// A delta sent by the session: empty when every change was applied, else the message of a change
// the server did not apply, or the raised exception's class and message.
inline QString deltaRefusal(ServerTestClient& client, const dataset::Delta& delta)
{
    QString message;
    const QString error = serverException(
        [&] {
            const QByteArray results = client.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta)).value_or(QByteArray());
            for (const dataset::ChangeResult& r : dataset::TableStream::readResults(results))
                if (r.status != dataset::ChangeStatus::Resolved)
                    message = r.message;
        },
        &message);
    return error.isEmpty() ? message : error + u": " + message;
}

// A delta of one change on the table: the key's values name the row (old values), the values are
// what the change writes; each field's type follows its value.
inline dataset::Delta oneChange(const QString& table, dataset::ChangeType type, const QList<std::pair<QString, core::Variant>>& key,
                                const QList<std::pair<QString, core::Variant>>& values = {})
{
    const auto fieldType = [](const core::Variant& v) {
        switch (v.kind()) {
        case core::VariantKind::Boolean: return dataset::FieldType::Boolean;
        case core::VariantKind::Integer: return dataset::FieldType::Integer;
        case core::VariantKind::Int64: return dataset::FieldType::LargeInt;
        case core::VariantKind::Double: return dataset::FieldType::Float;
        case core::VariantKind::DateTime: return dataset::FieldType::DateTime;
        default: return dataset::FieldType::String;
        }
    };
    dataset::Delta d;
    d.tableName = table;
    dataset::DeltaChange change;
    change.id = 1;
    change.type = type;
    for (const auto& [name, value] : key + values) {
        const bool inKey = key.contains({name, value});
        d.fields.append(dataset::Field(name, fieldType(value), 100, inKey ? dataset::FieldFlag::Key : dataset::FieldFlag{}));
        if (type != dataset::ChangeType::Insert)
            change.oldValues.append(inKey ? value : core::Variant::null());
        if (type != dataset::ChangeType::Delete)
            change.newValues.append(value);
    }
    d.changes.append(change);
    return d;
}

inline remoting::StringArray strings(const QStringList& list)
{
    remoting::StringArray array;
    for (const QString& item : list)
        array.AddValue(item);
    return array;
}

inline remoting::VariantArray variants(const QList<core::Variant>& list)
{
    remoting::VariantArray array;
    for (const core::Variant& item : list)
        array.AddValue(item);
    return array;
}

// The named parameters of a procedure call or a fetch, in order.
inline remoting::DataParameterArray parameters(const QList<std::pair<QString, core::Variant>>& list)
{
    remoting::DataParameterArray array;
    for (const auto& [name, value] : list) {
        remoting::DataParameter& p = array.AddNew();
        p.Name = name;
        p.Value = value;
    }
    return array;
}

// The inputs of a procedure's parameter file (service/catalogues/FILE) in its order, null but
// for those given.
inline QList<std::pair<QString, core::Variant>> fileInputs(const char* file, const QList<std::pair<QString, core::Variant>>& values)
{
    QFile f(QStringLiteral(VELDA_SOURCE_DIR "/service/catalogues/") + QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("no parameter file ") + file);
    QList<std::pair<QString, core::Variant>> out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> cells = line.split('\t');
        if (cells.value(0) != "in")
            continue;
        const QString name = QString::fromLatin1(cells.value(1));
        const auto it = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
        out.append({name, it != values.end() ? it->second : core::Variant::null()});
    }
    return out;
}

// The named table of a table stream, in a memory table of its own.
inline std::unique_ptr<dataset::MemTable> loadTable(const std::optional<QByteArray>& stream, const QString& name)
{
    auto table = std::make_unique<dataset::MemTable>();
    table->setLogicalName(name);
    dataset::TableStream(stream.value_or(QByteArray())).load(*table, name);
    return table;
}

// One column of every row, in order.
inline QStringList column(dataset::MemTable& table, const QString& field)
{
    QStringList values;
    for (table.first(); !table.eof(); table.next())
        values.append(table.value(field).toString());
    return values;
}

// The seed of most server tests: branches, and a login for each refusal code.
inline const QString testSeed = QStringLiteral(
    "row\tAGENCIAS\tV_COD=000001\tV_NOM=Central\tV_COD_CR=CR0001\tB_PROPIA=1\n"
    "row\tAGENCIAS\tV_COD=000002\tV_NOM=Sin centro\tV_COD_CR=\tB_PROPIA=0\n"
    "login\tu1\tkind=user\tcod=USU1\tnom=Usuaria Núñez\tpass=secreto\tage=000001\ttipo=1\tmultidel=1\n"
    "right\tu1\tmenu=miEnvios\ttipo=LE\n"
    "right\tu1\tmenu=miRecogidas\ttipo=SL\n"
    "advanced\tu1\tnom=GestSolicitudAC\tvalor=True\n"
    "login\tinact\tkind=user\tcod=INACT\tpass=x\tage=000001\tactivo=0\n"
    "login\tnoage\tkind=user\tcod=NOAGE\tpass=x\n"
    "login\tnocr\tkind=user\tcod=NOCR\tpass=x\tage=000002\n"
    "login\tcr\tkind=user\tcod=ADMCR\tpass=x\tage=000001\ttipo=2\n"
    "right\tcr\tmenu=miCentro\ttipo=LE\n"
    "login\tadm\tkind=user\tcod=ADM\tpass=x\tage=000001\ttipo=3\n"
    "login\texp\tkind=user\tcod=CADUCA\tpass=viejo\tage=000001\tcaducado=1\n"
    "login\tver\tkind=user\tcod=VERIF\tpass=x\tage=000001\tverifica=1\temail=a@b.es\tcodverif=4321\n"
    "login\tvernomail\tkind=user\tcod=VERIF2\tpass=x\tage=000001\tverifica=1\n"
    "login\tc1\tkind=customer\tcod=CLI1\tage=000001\tpass=c\tnom=Cliente Uno\n"
    "right\tc1\tmenu=miEnviosCli\ttipo=LE\n"
    "login\tc2\tkind=customer\tcod=CLI2\tage=000001\tpass=c\tpermiso=0\n"
    "login\td1\tkind=department\tcod=DEP1\tage=000001\tcli=CLI1\tpass=d\tnom=Compras\n"
    "login\td2\tkind=department\tcod=DEP2\tage=000001\tcli=CLI1\tpass=d\tpermiso=0\n"
    "row\tCLIENTES\tV_COD_AGE=000001\tV_COD=CLI1\tV_NOM=Cliente Uno\n"
    "row\tCLIENTES\tV_COD_AGE=000001\tV_COD=CLI2\tV_NOM=Cliente Dos\n"
    "row\tCLIENTES\tV_COD_AGE=000002\tV_COD=CLI3\tV_NOM=Cliente Tres\n"
    "row\tCLI_DEP\tV_COD_AGE=000001\tV_COD_CLI=CLI1\tV_COD=DEP1\tV_NOM=Compras\n"
    "row\tCLI_DEP\tV_COD_AGE=000001\tV_COD_CLI=CLI1\tV_COD=DEP2\tV_NOM=Ventas\n"
    "row\tCLI_DEP\tV_COD_AGE=000001\tV_COD_CLI=CLI2\tV_COD=DEP9\tV_NOM=Otro\n"
    "row\tRUTAS_DIARIAS\tV_COD_AGE=000001\tV_COD_RUTA=R01\tD_FECHA=2024-01-15T00:00:00\tV_COD_REP=REP01\tF_KMS=42.5\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000003\n"
    "row\tRUTAS_DIARIAS\tV_COD_AGE=000001\tV_COD_RUTA=R02\tD_FECHA=2024-01-16T00:00:00\tV_COD_REP=REP02\tF_KMS=17\tV_COD_AGE_ORI=000003\tV_COD_AGE_DES=000001\n"
    "row\tRUTAS_DIARIAS\tV_COD_AGE=000002\tV_COD_RUTA=R03\tD_FECHA=2024-01-16T00:00:00\tV_COD_REP=REP03\tF_KMS=8.25\tV_COD_AGE_ORI=000002\tV_COD_AGE_DES=000003\n");

// The windows of the staff's and the customers' menus from which the roads of server/windows.tsv
// write; the standing pickups' windows are left to the tests that save them.
inline const QStringList staffWriteWindows = {
    QStringLiteral("bbtnEnviosAge"), QStringLiteral("bbtnRecogidas"), QStringLiteral("bbtnTralvo"),
    QStringLiteral("bbtnControlRepartidores"), QStringLiteral("bbtnInfEnviosAge"), QStringLiteral("bbtnInfRecogidas"),
    QStringLiteral("bbtnValRec"), QStringLiteral("bbtnRepCierreRecogidas"), QStringLiteral("bbtnImpRecogidasAge"),
    QStringLiteral("bbtnImpRecSeguimientos"), QStringLiteral("bbtnImpRecIncidencias"), QStringLiteral("bbtnImpRecEstados"),
    QStringLiteral("bbtnInfAsigRepRecFijas"), QStringLiteral("bbtnCambioEstado"), QStringLiteral("bbtnCambiaFechaRepEnv"),
    QStringLiteral("bbtnInfSolicitudesAC"), QStringLiteral("bbtnInfIntervenciones"), QStringLiteral("bbtnObjPerdidos"),
    QStringLiteral("bbtnLeerBultos"), QStringLiteral("bbtnTrazControlSup"), QStringLiteral("bbtnInfAsigRep"),
    QStringLiteral("bbtnPreasignaRep"), QStringLiteral("bbtnCambiaRepEnvAsig"), QStringLiteral("bbtnCambiaEstadoRep"),
    QStringLiteral("bbtnEnvTrazabilidadRep"), QStringLiteral("bbtnInfRecepEnvRep"), QStringLiteral("bbtnCierreReparto"),
    QStringLiteral("bbtnReintroduccionMercancia"), QStringLiteral("bbtnInfDevolucionServicios"),
    QStringLiteral("bbtnComunicaIncRepDiaSig"), QStringLiteral("bbtnRutasDistribucion"), QStringLiteral("bbtnRampas"),
    QStringLiteral("bbtnFactRep")};
inline const QStringList customerWriteWindows = {
    QStringLiteral("bbtnEnviosCli"), QStringLiteral("bbtnRecogidasCli"), QStringLiteral("bbtnRecTralvo"),
    QStringLiteral("bbtnInfEnviosCli"), QStringLiteral("bbtnInfRecogidasCli"), QStringLiteral("bbtnImpRecogidasCli"),
    QStringLiteral("bbtnImpRecogidasAut"), QStringLiteral("bbtnLeerBultosCli"), QStringLiteral("bbtnGestDevEnvCli")};

// Seed lines giving each login the right on each window.
inline QString windowRights(const QStringList& logins, const QStringList& windows, const QString& right = QStringLiteral("LE"))
{
    QString out;
    for (const QString& login : logins)
        for (const QString& window : windows)
            out += QStringLiteral("right\t%1\tmenu=%2\ttipo=%3\n").arg(login, window, right);
    return out;
}

// The writing windows for the staff logins of testSeed (u1, cr, adm) and its customer and
// department (c1, d1).
inline const QString writeRightsSeed = windowRights({QStringLiteral("u1"), QStringLiteral("cr"), QStringLiteral("adm")}, staffWriteWindows)
                                       + windowRights({QStringLiteral("c1"), QStringLiteral("d1")}, customerWriteWindows);

// A table request of the standard fetch.
inline TablaStruct request(const QString& table, const QStringList& params = {}, const QList<core::Variant>& values = {},
                           const QString& addSql = QString())
{
    TablaStruct t;
    t.strTabla = table;
    t.arrParams.set(strings(params));
    t.arrValores.set(variants(values));
    t.strAddSQL = addSql;
    return t;
}

inline testsupport::VeldaServer::Options seeded()
{
    testsupport::VeldaServer::Options options;
    options.seed = testSeed;
    return options;
}

// The demo with its lookups, as the demo program starts the server.
inline testsupport::VeldaServer::Options demoWithLookups()
{
    testsupport::VeldaServer::Options options;
    options.demo = true;
    options.arguments = {QStringLiteral("--demo-lookups")};
    return options;
}

} // namespace servertest
