// The messages decoded by an independent CBOR decoder (Python's cbor2), checked as JSON.
#include "platform/core/Exception.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/LoopbackChannel.h"
#include "platform/remoting/ServerExceptionRegistry.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "service/CoLoginService.h"
#include "service/TLoginService_Invoker.h"
#include "tests/service/ContractTestSupport.h"
#include "tests/support/FakeLoginService.h"
#include "tests/support/PythonRunner.h"

#include <QtCore/QUuid>

using namespace Qt::Literals::StringLiterals;

namespace {

// Debian's python3-cbor2 installs for the system interpreter, which may not be the one running.
const QByteArray toJson = R"(
import io, json, math, sys
try:
    import cbor2
except ImportError:
    sys.path.append('/usr/lib/python3/dist-packages')
    import cbor2

def plain(v):
    if v is cbor2.undefined:
        return {'undefined': True}
    if isinstance(v, bytes):
        return {'bytes': v.hex()}
    if isinstance(v, list):
        return [plain(x) for x in v]
    if isinstance(v, float):
        return {'double': repr(v)}
    return v

# Messages framed by a 4-byte big-endian length; one JSON line each.
data = sys.stdin.buffer.read()
while data:
    size = int.from_bytes(data[:4], 'big')
    stream = io.BytesIO(data[4:4 + size])
    message = cbor2.CBORDecoder(stream).decode()
    assert stream.read() == b'', 'bytes after the message'
    print(json.dumps(plain(message), ensure_ascii=False))
    data = data[4 + size:]
)";

// One Python run for all messages: starting the interpreter is the slow part.
QStringList json(const QList<QByteArray>& messages)
{
    // Each message goes in behind its size as four bytes, highest first, which is how the script
    // cuts the stream apart: 300 bytes are announced as 00 00 01 2C. Shifting and masking give
    // that order on any machine.
    QByteArray framed;
    for (const QByteArray& m : messages) {
        const quint32 size = quint32(m.size());
        for (int shift = 24; shift >= 0; shift -= 8)
            framed.append(char((size >> shift) & 0xff));
        framed += m;
    }
    // Trimming drops the newline after the last line, which split would turn into one string too
    // many. Newlines inside a message can't split it, since json.dumps escapes them.
    return QString::fromUtf8(testsupport::runPython(toJson, {}, framed)).trimmed().split(u'\n');
}

} // namespace

// Client and server in one process: login writes a request with message, channel hands the bytes
// to dispatcher, and the registered invoker calls service. The bytes of both directions can then
// be read from channel.
class WireFormatTest : public ContractTest {
protected:
    void SetUp() override
    {
        ContractTest::SetUp();
        // The invoker gets the same service object the fixture keeps, so a test can still set
        // service->fault after this and have the next call fail.
        dispatcher.registerService(std::make_shared<TLoginService_Invoker>(service));
        // Each request carries this id as its second element, so it has to be fixed for the
        // expected lines to match whole.
        message->setClientId(QUuid::fromString(u"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"_s));
    }

    std::shared_ptr<FakeLoginService> service = std::make_shared<FakeLoginService>();
    remoting::ServiceDispatcher dispatcher;
    std::shared_ptr<remoting::BinMessage> message = std::make_shared<remoting::BinMessage>();
    std::shared_ptr<remoting::LoopbackChannel> channel =
        std::make_shared<remoting::LoopbackChannel>([this](const QByteArray& request) { return dispatcher.dispatch(request); });
    // Members are built in the order of declaration, so message and channel must stay above this
    // line.
    std::shared_ptr<ILoginService> login = CoLoginService::Create(message, channel);
};

TEST_F(WireFormatTest, MessagesReadByAnIndependentDecoder)
{
    QList<QByteArray> messages;
    // Compared with the decoded messages by position: whatever is appended to messages needs its
    // line here, in the same order.
    QStringList expected;

    // A login request and its reply.
    std::optional<QByteArray> perfil;
    QString cod, nom, age, cr, tipo, version, url, error;
    bool multiDel = false, demo = false;
    int dias = 0, duration = 0;
    login->Login(u"ana"_s, u"señal"_s, u"CLIENT"_s, false, u"PC-01"_s, u"192.168.1.20"_s, true, u"1234"_s, perfil, cod, nom, age, cr, tipo,
                 multiDel, version, url, dias, duration, demo, error);
    messages << channel->lastRequest() << channel->lastReply();
    // Each value travels as a pair of type number and value: 1 for a string, 8 for a boolean, 4
    // for an integer. The request holds the eight inputs alone; the reply gives the result first
    // and then the thirteen out values in parameter order, with bytes as the hex text made by
    // plain.
    expected << uR"([1, "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}", "Velda", "LoginService", "Login", [1, "ana"], [1, "señal"], )"
                uR"([1, "CLIENT"], [8, false], [1, "PC-01"], [1, "192.168.1.20"], [8, true], [1, "1234"]])"_s
             << uR"([1, "ok", [8, true], [10, {"bytes": "010270657266696c"}], [1, "U01"], [1, "Señor Pérez"], [1, "028"], )"
                uR"([1, "CR1"], [1, "2"], [8, true], [1, "0.09.04"], [1, "https://updates.example/velda"], [4, 15], [4, 3600], )"
                uR"([8, false], [1, ""]])"_s;

    // Records, nested arrays, variants and nulls.
    std::optional<remoting::StringArray> names = remoting::StringArray();
    names->AddValue(u"tbEnvios"_s);
    std::optional<remoting::TableRequestInfoArray> requests = remoting::TableRequestInfoArray();
    auto& info = requests->AddNew();
    info.IncludeSchema = true;
    info.MaxRecords = 50;
    info.UserFilter = u"CodAge = '028'"_s;
    info.Parameters->AddNew().Name = u"Codigo"_s;
    auto& fecha = info.Parameters->AddNew();
    fecha.Name = u"Fecha"_s;
    // A date inside a variant keeps its own type number and goes as a double: [9, [7, 45000.5]].
    fecha.Value = core::Variant(core::DateTime(45000.5));
    // A null record keeps its place in the array as [11, null].
    info.Parameters->AddValue(nullptr);
    // An explicit null variant is written as CBOR null, while the value never set on "Codigo"
    // above is written as undefined. The decoder keeps the two apart.
    requests->AddNew().Parameters->AddNew().Value = core::Variant::null();
    login->GetData(names, requests);
    messages << channel->lastRequest();
    expected << uR"([1, "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}", "DataAbstract4", "LoginService", "GetData", [12, [[1, "tbEnvios"]]], )"
                uR"([12, [[11, ["TableRequestInfo", [8, true], [4, 50], [12, [[11, ["DataParameter", [1, "Codigo"], )"
                uR"([9, {"undefined": true}]]], [11, ["DataParameter", [1, "Fecha"], [9, [7, {"double": "45000.5"}]]]], [11, null]]], )"
                uR"([1, "CodAge = '028'"]]], [11, ["TableRequestInfo", [8, false], [4, 0], [12, [[11, ["DataParameter", [1, ""], )"
                uR"([9, null]]]]], [1, ""]]]]]])"_s;
    // An absent array and an empty one must stay different on the wire: [12, null] against [12,
    // []].
    login->GetData(std::nullopt, remoting::TableRequestInfoArray());
    messages << channel->lastRequest();
    expected << uR"([1, "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}", "DataAbstract4", "LoginService", "GetData", [12, null], [12, []]])"_s;

    // A procedure without parameters, answered by an exception.
    service->fault = [] { throw core::FormatError(u"Tabla \"x\" dañada"_s); };
    // The client throws UnregisteredServerException instead of FormatError, though the reply names
    // the server's class and carries its text, quotes and accents included.
    EXPECT_THROW(login->LogoutSincFactu(), remoting::UnregisteredServerException);
    messages << channel->lastRequest() << channel->lastReply();
    expected << uR"([1, "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}", "Velda", "LoginService", "LogoutSincFactu"])"_s
             << uR"([1, "exception", "FormatError", "Tabla \"x\" dañada"])"_s;

    const QStringList decoded = json(messages);
    // Stops before the loop would read past the shorter list.
    ASSERT_EQ(decoded.size(), expected.size());
    for (qsizetype i = 0; i < decoded.size(); ++i)
        EXPECT_EQ(decoded[i].toStdString(), expected[i].toStdString()) << i;
}
