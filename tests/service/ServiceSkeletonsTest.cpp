/*
 * Sends requests to the service skeletons through a dispatcher and checks the replies, with the
 * contract tables deciding which calls exist and what they carry. everyCall lists the operations,
 * request builds a well-formed message for one of them, and dispatch runs it through the CBOR
 * encoding in both directions. The fixture registers a skeleton invoker for each service in the
 * tables, so an operation that is added there is tested without further code. The last test uses a
 * dispatcher of its own, with a service that overrides one method.
 */
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/RemotingError.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "platform/remoting/ServiceInvoker.h"
#include "service/ContractTables.h"
#include "service/MantenimientosServiceSkeleton.h"
#include "service/TMantenimientosService_Invoker.h"
#include "tests/service/ContractTestSupport.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborValue>

#include <map>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// A value of the contract's type as the wire carries it, with a payload of that kind's simplest form.
QCborValue defaultValue(const std::string& type)
{
    // Each entry pairs the kind code with its payload; an integer thus becomes [4, 0] and a string
    // [1, ""].
    static const std::map<std::string, std::pair<int, QCborValue>> values = {
        {"string", {1, u""_s}},         {"utf8string", {2, u""_s}},        {"widestring", {3, u""_s}},
        {"integer", {4, 0}},            {"int64", {5, 0}},                 {"double", {6, 0.0}},
        {"datetime", {7, 0.0}},         {"boolean", {8, false}},           {"variant", {9, QCborValue(nullptr)}},
        {"binary", {10, QCborValue(nullptr)}}};
    const auto it = values.find(type);
    // Every other type is an array: absent.
    return it == values.end() ? QCborArray{12, QCborValue(nullptr)} : QCborArray{it->second.first, it->second.second};
}

// The service and method pointers refer to entries of the contract tables and are not owned here.
struct Call {
    QString library;
    const contract::Service* service;
    const contract::Method* method;
};

// An inherited operation is listed once for each service marked dataAbstract, under the library
// DataAbstract4, while a service's own methods go under Velda. The library is part of the address,
// so the two groups cannot share one name.
std::vector<Call> everyCall()
{
    std::vector<Call> calls;
    for (const contract::Service& s : contract::services()) {
        if (s.dataAbstract) {
            for (const contract::Method& m : contract::inheritedOperations())
                calls.push_back({u"DataAbstract4"_s, &s, &m});
        }
        for (const contract::Method& m : s.methods)
            calls.push_back({u"Velda"_s, &s, &m});
    }
    return calls;
}

// Builds five leading elements, the last three being library, service and method, followed by the
// input values from index 5 on. Out parameters are left out because only the reply carries them.
// The method name is passed separately from the call so that a test can misspell it and keep the
// parameters. With three inputs and dropLast 1, the first two are sent.
QCborArray request(const Call& call, const QString& methodName, int dropLast = 0)
{
    QCborArray values;
    for (const contract::Param& p : call.method->params) {
        if (std::string(p.direction) != "out")
            values.append(defaultValue(p.type));
    }
    QCborArray r{1, u"{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"_s, call.library, QString::fromLatin1(call.service->name), methodName};
    for (qsizetype i = 0; i < values.size() - dropLast; ++i)
        r.append(values.at(i));
    return r;
}

// Goes through real bytes both ways, so encoding is tested too. A reply that is not a CBOR array
// comes back as an empty array and fails the comparisons.
QCborArray dispatch(const remoting::ServiceDispatcher& dispatcher, const QCborArray& request)
{
    return QCborValue::fromCbor(dispatcher.dispatch(request.toCborValue().toCbor())).toArray();
}

// Must count by the same rule as request: anything that is not "out" is sent.
int inputCount(const contract::Method& m)
{
    int n = 0;
    for (const contract::Param& p : m.params)
        n += std::string(p.direction) != "out";
    return n;
}

class ServiceSkeletonsTest : public ContractTest {
protected:
    void SetUp() override
    {
        ContractTest::SetUp();
        for (const contract::Service& s : contract::services()) {
            auto invoker = s.createSkeletonInvoker();
            // The name is checked first because registerService takes the invoker over by move.
            EXPECT_EQ(invoker->serviceName(), QString::fromLatin1(s.name));
            dispatcher.registerService(std::move(invoker));
        }
    }

    remoting::ServiceDispatcher dispatcher;
};

} // namespace

TEST_F(ServiceSkeletonsTest, EveryMethodOfEveryServiceReadsItsParametersAndAnswersNotImplemented)
{
    const std::vector<Call> calls = everyCall();
    // 357 methods of the services' own plus 14 inherited operations for 8 services, 357 + 112 =
    // 469. The count has to be updated when the contract grows.
    EXPECT_EQ(calls.size(), 357u + 14u * 8u);
    for (const Call& call : calls) {
        const QString service = QString::fromLatin1(call.service->name), method = QString::fromLatin1(call.method->name);
        SCOPED_TRACE(QString(service + u'.' + method).toStdString());
        const QCborArray reply = dispatch(dispatcher, request(call, method));
        // A missing or mistyped parameter would give a MessageError, so this reply also shows that
        // the parameters were read before the method was called.
        EXPECT_EQ(reply, (QCborArray{1, u"exception"_s, u"NotImplementedError"_s,
                                     u"Method \"%1\" of service \"%2\" is not implemented"_s.arg(method, service)}));
    }
}

TEST_F(ServiceSkeletonsTest, MethodNamesAreFoundWithoutRegardToCase)
{
    for (const Call& call : everyCall()) {
        const QString method = QString::fromLatin1(call.method->name);
        SCOPED_TRACE(std::string(call.service->name) + "." + call.method->name);
        for (const QString& spelt : {method.toLower(), method.toUpper()}) {
            const QCborArray reply = dispatch(dispatcher, request(call, spelt));
            EXPECT_EQ(reply.at(2).toString(), u"NotImplementedError"_s);
            // The message quotes the name as declared, not as the request spelt it.
            EXPECT_TRUE(reply.at(3).toString().startsWith(u"Method \"%1\" "_s.arg(method))) << "the declared method answers";
        }
    }
}

TEST_F(ServiceSkeletonsTest, ARequestMissingAParameterIsAMessageError)
{
    for (const Call& call : everyCall()) {
        // Without inputs there is nothing to leave out.
        if (inputCount(*call.method) == 0)
            continue;
        SCOPED_TRACE(std::string(call.service->name) + "." + call.method->name);
        const QCborArray reply = dispatch(dispatcher, request(call, QString::fromLatin1(call.method->name), 1));
        EXPECT_EQ(reply.at(1).toString(), u"exception"_s);
        EXPECT_EQ(reply.at(2).toString(), u"MessageError"_s);
    }
}

TEST_F(ServiceSkeletonsTest, AParameterOfAnotherKindIsAMessageError)
{
    for (const Call& call : everyCall()) {
        if (inputCount(*call.method) == 0)
            continue;
        SCOPED_TRACE(std::string(call.service->name) + "." + call.method->name);
        QCborArray r = request(call, QString::fromLatin1(call.method->name));
        // Index 5 holds the first input value, right after the five leading elements, and its
        // first element is the kind code. A string [1, ""] is replaced by [8, true], a boolean [8,
        // false] by [4, 1]. Methods without inputs were skipped above, so the index exists.
        const qint64 kind = r.at(5).toArray().at(0).toInteger();
        // A boolean where anything else is read, an integer where a boolean is.
        r[5] = kind == 8 ? QCborArray{4, 1} : QCborArray{8, true};
        const QCborArray reply = dispatch(dispatcher, r);
        EXPECT_EQ(reply.at(2).toString(), u"MessageError"_s);
    }
}

TEST_F(ServiceSkeletonsTest, AnUnknownMethodOrALibraryWithoutItIsARemotingError)
{
    // Both indices depend on the order of the contract tables: MantenimientosService and GetData
    // have to stay second in their lists.
    const contract::Service& mantenimientos = contract::services()[1];
    const contract::Method& getData = contract::inheritedOperations()[1];
    // The entry for GetData supplies only the parameters here; the name sent is the unknown one.
    const QCborArray unknown = dispatch(dispatcher, request({u"Velda"_s, &mantenimientos, &getData}, u"GetDataX"_s));
    EXPECT_EQ(unknown.at(2).toString(), u"RemotingError"_s);
    EXPECT_EQ(unknown.at(3).toString(), u"Unknown method \"GetDataX\" of service \"MantenimientosService\" in library \"Velda\""_s);
    // The Data Abstract operations travel under their own library only.
    const QCborArray wrongLibrary = dispatch(dispatcher, request({u"Velda"_s, &mantenimientos, &getData}, u"GetData"_s));
    EXPECT_EQ(wrongLibrary.at(2).toString(), u"RemotingError"_s);
}

TEST_F(ServiceSkeletonsTest, AServerOverridesOnlyWhatItServes)
{
    class Served final : public MantenimientosServiceSkeleton {
    public:
        void TiempoSesion(int& intSessionDuration) override { intSessionDuration = 1800; }
    };
    remoting::ServiceDispatcher own;
    own.registerService(std::make_shared<TMantenimientosService_Invoker>(std::make_shared<Served>()));
    const contract::Service& mantenimientos = contract::services()[1];
    const auto& methods = mantenimientos.methods;
    // The name has to be one that the table declares, since the iterator found is dereferenced at
    // once.
    const auto find = [&](const char* name) -> const contract::Method& {
        return *std::find_if(methods.begin(), methods.end(), [name](const contract::Method& m) { return std::string(m.name) == name; });
    };
    // TiempoSesion has no inputs and no result, so the reply holds only the out parameter, as
    // integer 1800.
    EXPECT_EQ(dispatch(own, request({u"Velda"_s, &mantenimientos, &find("TiempoSesion")}, u"TiempoSesion"_s)),
              (QCborArray{1, u"ok"_s, QCborArray{4, 1800}}));
    EXPECT_EQ(dispatch(own, request({u"Velda"_s, &mantenimientos, &find("FechaHoraActual")}, u"FechaHoraActual"_s)).at(2).toString(),
              u"NotImplementedError"_s);
    // Inherited operations that the server does not override answer in the same way as its own.
    EXPECT_EQ(dispatch(own, request({u"DataAbstract4"_s, &mantenimientos, &contract::inheritedOperations()[0]}, u"GetSchema"_s)).at(3),
              u"Method \"GetSchema\" of service \"MantenimientosService\" is not implemented"_s);
}
