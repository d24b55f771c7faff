/*
 * Runs the login proxy against a fake service over a loopback channel and checks both sides of
 * each exchange: the values that the service and the caller receive, and the decoded request and
 * reply bytes. A call goes from the proxy through the shared message and channel to the
 * dispatcher, whose invoker calls FakeLoginService, and the reply returns the same way. The tests
 * also fix what happens to out parameters and to the message when a call fails, since one message
 * serves successive calls. Server exceptions are looked up in a registry that belongs to the
 * fixture.
 */
#include "service/TLoginService_Proxy.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/LoopbackChannel.h"
#include "platform/remoting/ServerExceptionRegistry.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "service/CoLoginService.h"
#include "service/ContractTables.h"
#include "service/TLoginService_Invoker.h"
#include "tests/service/ContractTestSupport.h"
#include "tests/support/FakeLoginService.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborValue>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

// The client's class of a server exception.
class ETestLoginRefused : public core::Exception {
public:
    using Exception::Exception;
    // The name under which the exception is registered and looked up. It differs from the server's
    // only in case, so the test passes only if the lookup ignores case.
    QString className() const override { return QStringLiteral("ETestLoginRefused"); }
};

// What the server raises: the same class name, in capitals.
class ServerRefusal : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("ETESTLOGINREFUSED"); }
};

// Anything that is not a CBOR array decodes to an empty array, so a damaged message fails the
// comparison instead of stopping the test.
QCborArray decode(const QByteArray& bytes)
{
    return QCborValue::fromCbor(bytes).toArray();
}

QCborArray value(int kind, const QCborValue& payload)
{
    return QCborArray{kind, payload};
}

// A negative count means up to the end. A range that passes the end is cut short: from 3 with
// count 5 on an array of 6 gives the last 3 elements.
QCborArray slice(const QCborArray& a, qsizetype from, qsizetype count = -1)
{
    QCborArray out;
    for (qsizetype i = from; i < a.size() && (count < 0 || i < from + count); ++i)
        out.append(a.at(i));
    return out;
}

QCborArray tail(const QCborArray& a, qsizetype from)
{
    return slice(a, from);
}

// Takes the first element of each value, its kind code, so that two messages can be compared by
// types alone.
QList<qint64> kinds(const QCborArray& values)
{
    QList<qint64> out;
    for (const QCborValue& v : values)
        out.append(v.toArray().at(0).toInteger());
    return out;
}

// Maps a type name of the contract to its kind on the wire. A name that is not listed counts as an
// array, 12.
qint64 kindOf(const char* type)
{
    static const std::map<std::string, qint64> codes = {
        {"string", 1},  {"utf8string", 2}, {"widestring", 3}, {"integer", 4}, {"int64", 5},         {"double", 6},
        {"datetime", 7}, {"boolean", 8},   {"variant", 9},    {"binary", 10}, {"StringArray", 12}, {"VariantArray", 12},
        {"DataParameterArray", 12}, {"TableRequestInfoArray", 12}};
    const auto it = codes.find(type);
    return it == codes.end() ? 12 : it->second;
}

// The starting values are deliberately unlike those the service returns, so an output that was not
// written, or was cleared, can be recognised.
struct LoginOuts {
    std::optional<QByteArray> perfil = QByteArray("old");
    QString cod = u"old"_s, nom = u"old"_s, age = u"old"_s, cr = u"old"_s, tipo = u"old"_s, version = u"old"_s, url = u"old"_s,
            error = u"old"_s;
    bool multiDel = true, demo = true;
    int dias = 99, duration = 99;
};

} // namespace

class TLoginService_ProxyTest : public ContractTest {
protected:
    void SetUp() override
    {
        ContractTest::SetUp();
        // The message looks up the client's exception class in this registry, so the class is
        // registered before a call can fail.
        exceptions.registerClass<ETestLoginRefused>();
        dispatcher.registerService(std::make_shared<TLoginService_Invoker>(service));
        message = std::make_shared<remoting::BinMessage>(remoting::ClassRegistry::instance(), exceptions);
        // The lambda captures the fixture and uses its dispatcher at the time of the call, so
        // services registered later in a test are reached too.
        channel = std::make_shared<remoting::LoopbackChannel>([this](const QByteArray& request) { return dispatcher.dispatch(request); });
        login = CoLoginService::Create(message, channel);
    }

    // Passes fixed inputs and the fields of o by reference; o can be reused for a second call to
    // see what that call overwrites.
    bool callLogin(LoginOuts& o, bool verifica = true)
    {
        return login->Login(u"ana"_s, u"secreto"_s, u"CLIENT"_s, false, u"PC-01"_s, u"192.168.1.20"_s, verifica, u"1234"_s, o.perfil, o.cod,
                            o.nom, o.age, o.cr, o.tipo, o.multiDel, o.version, o.url, o.dias, o.duration, o.demo, o.error);
    }

    // The five leading elements of any request from this fixture's proxy. The client id is read
    // from the message because it is not a fixed value.
    QCborArray header(const char* library, const char* method) const
    {
        return QCborArray{1, message->clientId(), QString::fromLatin1(library), u"LoginService"_s, QString::fromLatin1(method)};
    }

    remoting::ServerExceptionRegistry exceptions;
    std::shared_ptr<FakeLoginService> service = std::make_shared<FakeLoginService>();
    remoting::ServiceDispatcher dispatcher;
    std::shared_ptr<remoting::BinMessage> message;
    std::shared_ptr<remoting::LoopbackChannel> channel;
    std::shared_ptr<ILoginService> login;
};

TEST_F(TLoginService_ProxyTest, LoginSendsItsInParametersInOrderAndReadsResultThenTheOuts)
{
    LoginOuts o;
    EXPECT_TRUE(callLogin(o));

    const QCborArray request = decode(channel->lastRequest());
    EXPECT_EQ(slice(request, 0, 5), header("Velda", "Login"));
    // Eight inputs in declaration order; strings have kind 1 and booleans kind 8.
    EXPECT_EQ(tail(request, 5), (QCborArray{value(1, u"ana"_s), value(1, u"secreto"_s), value(1, u"CLIENT"_s), value(8, false),
                                            value(1, u"PC-01"_s), value(1, u"192.168.1.20"_s), value(8, true), value(1, u"1234"_s)}));
    EXPECT_EQ(service->loginIn,
              (QStringList{"ana", "secreto", "CLIENT", "false", "PC-01", "192.168.1.20", "true", "1234"}));

    const QCborArray reply = decode(channel->lastReply());
    EXPECT_EQ(slice(reply, 0, 2), (QCborArray{1, u"ok"_s}));
    // The first 8 is the boolean result, ahead of the 13 out parameters: the profile as binary 10,
    // five strings, a boolean, two strings, two integers, a boolean and the error string.
    EXPECT_EQ(kinds(tail(reply, 2)), (QList<qint64>{8, 10, 1, 1, 1, 1, 1, 8, 1, 1, 4, 4, 8, 1}));

    EXPECT_EQ(o.perfil, service->perfil);
    EXPECT_EQ(o.cod, u"U01"_s);
    // The accented letters show that text outside ASCII survives the round trip.
    EXPECT_EQ(o.nom, u"Señor Pérez"_s);
    EXPECT_EQ(o.age, u"028"_s);
    EXPECT_EQ(o.cr, u"CR1"_s);
    EXPECT_EQ(o.tipo, u"2"_s);
    EXPECT_TRUE(o.multiDel);
    EXPECT_EQ(o.version, u"0.09.04"_s);
    EXPECT_EQ(o.url, u"https://updates.example/velda"_s);
    EXPECT_EQ(o.dias, 15);
    EXPECT_EQ(o.duration, 3600);
    EXPECT_FALSE(o.demo);
    EXPECT_EQ(o.error, QString());
    EXPECT_TRUE(message->body().isEmpty()) << "the body is released after the call";
    // The proxy detaches the channel after the call, so the shared message keeps no link to the
    // last transport.
    EXPECT_EQ(message->channel(), nullptr);

    // The second call reuses o, whose profile now holds data. A null profile in the reply has to
    // overwrite it, and a false result is an ordinary answer, not an exception.
    service->loginResult = false;
    service->error = u"1"_s;
    service->perfil = std::nullopt;
    EXPECT_FALSE(callLogin(o));
    EXPECT_EQ(o.error, u"1"_s);
    EXPECT_EQ(o.perfil, std::nullopt);
}

TEST_F(TLoginService_ProxyTest, AfterAServerExceptionStringOutsAreEmptyObjectOutsNullAndPlainValuesKept)
{
    // The fault is raised inside the service, so it has to cross the wire as a class name and a
    // message before the client can throw its own class.
    service->fault = [] { throw ServerRefusal(u"Usuario bloqueado"_s); };
    LoginOuts o;
    try {
        callLogin(o);
        ADD_FAILURE() << "no exception";
    } catch (const ETestLoginRefused& e) {
        // The client's exception puts a fixed prefix before the server's text.
        EXPECT_EQ(e.message(), u"An exception was raised on the server: Usuario bloqueado"_s);
    }
    EXPECT_EQ(o.perfil, std::nullopt);
    // Strings and objects are cleared before the call, so none of them can keep an old value when
    // it fails.
    for (const QString* s : {&o.cod, &o.nom, &o.age, &o.cr, &o.tipo, &o.version, &o.url, &o.error})
        EXPECT_TRUE(s->isEmpty());
    // Integers and booleans are written only from a reply, so after a failure they still hold what
    // the caller put in. Callers must not take them for results.
    EXPECT_EQ(o.dias, 99);
    EXPECT_EQ(o.duration, 99);
    EXPECT_TRUE(o.multiDel);
    EXPECT_TRUE(message->body().isEmpty()) << "released on failure too";
    EXPECT_TRUE(message->serviceName().isEmpty());

    service->fault = nullptr;
    // The failed call left nothing behind in the message, so the same proxy works again without
    // being rebuilt.
    EXPECT_TRUE(callLogin(o)) << "the message carries the next call at once";
}

TEST_F(TLoginService_ProxyTest, ATransportFailureReachesTheCallerAfterTheMessageIsReleased)
{
    // Fails before any reply exists. The error is the transport's own and reaches the caller with
    // its type unchanged, not as a server exception.
    auto broken = std::make_shared<remoting::LoopbackChannel>([](const QByteArray&) -> QByteArray { throw core::IoError(u"sin red"_s); });
    const auto proxy = CoLoginService::Create(message, broken);
    EXPECT_THROW(proxy->VerificaUsuario(u"U01"_s, u"99"_s), core::IoError);
    EXPECT_TRUE(message->body().isEmpty());
    EXPECT_EQ(message->channel(), nullptr);
}

// Inherited operations keep the service name LoginService but change the library, which is how the
// dispatcher tells them from the service's own methods.
TEST_F(TLoginService_ProxyTest, DataAbstractOperationsGoToDataAbstract4UnderTheServicesName)
{
    std::optional<remoting::StringArray> names = remoting::StringArray();
    names->AddValue(u"tbEnvios"_s);
    std::optional<remoting::TableRequestInfoArray> requests = remoting::TableRequestInfoArray();
    auto& info = requests->AddNew();
    info.MaxRecords = 50;
    // A parameter nested in the request entry, to show that inner arrays travel with their record.
    info.Parameters->AddNew().Name = u"CodAge"_s;

    const std::optional<QByteArray> stream = login->GetData(names, requests);
    EXPECT_EQ(stream, QByteArray("tables"));
    EXPECT_EQ(slice(decode(channel->lastRequest()), 0, 5), header("DataAbstract4", "GetData"));
    ASSERT_TRUE(service->tableNames);
    EXPECT_EQ(service->tableNames->ItemAt(0), u"tbEnvios"_s);
    ASSERT_TRUE(service->tableRequests);
    EXPECT_EQ(service->tableRequests->ItemAt(0)->MaxRecords, 50);
    EXPECT_EQ(service->tableRequests->ItemAt(0)->Parameters.peek()->ItemAt(0)->Name, u"CodAge"_s);
}

TEST_F(TLoginService_ProxyTest, EveryDataAbstractOperationTravelsAsTheContractTableSays)
{
    remoting::IDataAbstractService& da = *login;
    // Filled before the calls so that ExecuteCommandEx has to replace it with the server's array.
    std::optional<remoting::DataParameterArray> out = remoting::DataParameterArray();
    service->commandOut = remoting::DataParameterArray();
    service->commandOut->AddNew().Name = u"Resultado"_s;
    // One call for each inherited operation, in the order of the contract table: the loop below
    // pairs them by index, so a new operation needs its call at the same place.
    const std::function<void()> calls[] = {
        [&] { EXPECT_EQ(da.GetSchema(u"filtro"_s), u"schema of filtro"_s); },
        [&] { da.GetData(std::nullopt, std::nullopt); },
        [&] { EXPECT_EQ(da.UpdateData(QByteArray("delta")), QByteArray("delta")); },
        [&] { EXPECT_EQ(da.ExecuteCommand(u"cmd"_s, remoting::DataParameterArray()), 0); },
        [&] {
            EXPECT_EQ(da.ExecuteCommandEx(u"cmd"_s, std::nullopt, out), 7);
            ASSERT_TRUE(out);
            EXPECT_EQ(out->ItemAt(0)->Name, u"Resultado"_s);
        },
        [&] { da.GetTableSchema(std::nullopt); },
        [&] { da.GetCommandSchema(std::nullopt); },
        [&] { EXPECT_EQ(da.SQLGetData(u"select 1"_s, true, 10), std::nullopt); },
        [&] { da.SQLGetDataEx(u"select 1"_s, false, -1, u"<where/>"_s); },
        [&] { EXPECT_EQ(da.SQLExecuteCommand(u"delete"_s), 1); },
        [&] { da.SQLExecuteCommandEx(u"delete"_s, u"<where/>"_s); },
        [&] { EXPECT_EQ(da.GetDatasetScripts(u"a"_s), u"GetDatasetScripts"_s); },
        [&] { da.RegisterForDataChangeNotification(u"tbEnvios"_s); },
        [&] { da.UnregisterForDataChangeNotification(u"tbEnvios"_s); },
    };
    const auto ops = contract::inheritedOperations();
    // The loop indexes both lists with one counter, so a difference in length has to end the test
    // here.
    ASSERT_EQ(ops.size(), std::size(calls));
    for (size_t i = 0; i < ops.size(); ++i) {
        SCOPED_TRACE(ops[i].name);
        calls[i]();
        // last() needs a non-empty list; without this check a call that never arrived would read
        // past it.
        ASSERT_FALSE(service->calls.isEmpty());
        EXPECT_EQ(service->calls.last(), QString::fromLatin1(ops[i].name));
        const QCborArray request = decode(channel->lastRequest());
        EXPECT_EQ(slice(request, 0, 5), header("DataAbstract4", ops[i].name));
        QList<qint64> sent, replied;
        // A parameter that is neither "in" nor "out" belongs to both lists, since it is sent and
        // comes back.
        for (const contract::Param& p : ops[i].params) {
            if (std::string(p.direction) != "out")
                sent.append(kindOf(p.type));
            if (std::string(p.direction) != "in")
                replied.append(kindOf(p.type));
        }
        // A result of "-" means that the operation returns nothing. Any other result travels ahead
        // of the out parameters, hence the prepend.
        if (std::string(ops[i].result) != "-")
            replied.prepend(kindOf(ops[i].result));
        EXPECT_EQ(kinds(tail(request, 5)), sent);
        EXPECT_EQ(kinds(tail(decode(channel->lastReply()), 2)), replied);
    }
}

TEST_F(TLoginService_ProxyTest, AProcedureWithoutParametersCarriesOnlyTheNames)
{
    login->LogoutSincFactu();
    EXPECT_EQ(decode(channel->lastRequest()), header("Velda", "LogoutSincFactu"));
    // A procedure without outputs is answered with the status alone.
    EXPECT_EQ(decode(channel->lastReply()), (QCborArray{1, u"ok"_s}));
    EXPECT_EQ(service->calls, QStringList{u"LogoutSincFactu"_s});
}

TEST_F(TLoginService_ProxyTest, AServiceNameOverrideTravelsInPlaceOfTheOwnName)
{
    auto other = std::make_shared<FakeLoginService>();
    // Registered beside the original service, so both are reachable and only the name in the
    // request selects one.
    dispatcher.registerService(u"LoginServiceBis"_s, std::make_shared<TLoginService_Invoker>(other));
    TLoginService_Proxy proxy(message, channel, u"LoginServiceBis"_s);
    EXPECT_EQ(proxy.serviceName(), u"LoginServiceBis"_s);
    EXPECT_TRUE(proxy.VerificaUsuario(u"U01"_s, u"99"_s));
    EXPECT_EQ(decode(channel->lastRequest()).at(3).toString(), u"LoginServiceBis"_s);
    // The override has to hold for the inherited operations too, not just for the service's own
    // methods.
    proxy.GetSchema(QString());
    // Elements 2 to 4 are library, service and method.
    EXPECT_EQ(slice(decode(channel->lastRequest()), 2, 3), (QCborArray{u"DataAbstract4"_s, u"LoginServiceBis"_s, u"GetSchema"_s}));
    EXPECT_EQ(other->calls, (QStringList{u"VerificaUsuario"_s, u"GetSchema"_s}));
    EXPECT_TRUE(service->calls.isEmpty());
}

TEST_F(TLoginService_ProxyTest, ADateTimeTravelsAsADouble)
{
    EXPECT_TRUE(login->CaducidadPassword(core::DateTime(45123.5)));
    // The explicit QCborValue keeps the pair as one nested element, so the expected tail is [[7,
    // 45123.5]]. The fraction .5 shows that the time of day is not lost.
    EXPECT_EQ(tail(decode(channel->lastRequest()), 5), QCborArray{QCborValue(value(7, 45123.5))});
    EXPECT_EQ(service->fechaAnt, core::DateTime(45123.5));
}

TEST_F(TLoginService_ProxyTest, RecordArraysInARepliesKeepAbsentEmptyAndEveryField)
{
    service->precios = VarGenCarburantePrecioStructArray();
    service->precios->AddNew();
    // The array now has two entries, a record and a null, because a missing element must keep its
    // place on the wire.
    service->precios->AddValue(nullptr);
    FillingSerializer filler;
    // The record is filled through the class's own read, so the test does not have to name its
    // fields.
    VarGenCarburantePrecioStruct::staticClass().read(service->precios->ItemAt(0), filler);
    service->scripts = ScriptsFacturacionStructArray();

    QString error, version, u1, u2, u3, u4, u5, u6;
    int lapso = 0;
    // borrados starts with an empty array, not with nothing, so an absent value afterwards shows
    // that it was replaced.
    std::optional<VarGenCarburantePrecioStructArray> precios, borrados = VarGenCarburantePrecioStructArray();
    std::optional<ScriptsFacturacionStructArray> scripts;
    // 1 << 40 does not fit into 32 bits, so this argument needs the int64 parameter.
    EXPECT_TRUE(login->LoginFactu(u"u"_s, u"p"_s, true, 3, qint64(1) << 40, -1, error, version, u1, u2, u3, lapso, u4, u5, u6, precios,
                                  borrados, scripts));
    ASSERT_TRUE(precios);
    ASSERT_EQ(precios->Count(), 2);
    // Records are compared by what their class writes for them, which covers the fields without an
    // equality operator.
    EXPECT_EQ(written(VarGenCarburantePrecioStruct::staticClass(), precios->ItemAt(0)),
              written(VarGenCarburantePrecioStruct::staticClass(), service->precios->ItemAt(0)));
    EXPECT_EQ(precios->ItemAt(1), nullptr);
    EXPECT_FALSE(borrados) << "cleared before the call, absent in the reply";
    ASSERT_TRUE(scripts);
    // The service returned an array without entries, which has to stay distinct from the absent
    // borrados.
    EXPECT_EQ(scripts->Count(), 0);
    // The class name of the records is part of the reply bytes.
    EXPECT_TRUE(channel->lastReply().contains("VarGenCarburantePrecioStruct"));
}
