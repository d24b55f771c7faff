// The fuzz target's entry over a fixed corpus: valid messages, every prefix of them and
// deterministic mutations, so every test run exercises the decoders as the fuzzer does.
#include "tests/support/ContractFuzz.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/LoopbackChannel.h"
#include "platform/remoting/RemotingError.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "platform/remoting/VariantArray.h"
#include "service/CoLoginService.h"
#include "service/TLoginService_Invoker.h"
#include "service/TablaStructArray.h"
#include "tests/service/ContractTestSupport.h"
#include "tests/support/ByteMutations.h"
#include "tests/support/FakeLoginService.h"

#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {

// Collects eight messages: the request and reply of three login calls, a table request and an
// exception reply. The calls go through the real client, dispatcher and invoker over a loopback
// channel, so the bytes are what those classes write. The channel is asked only for its last
// exchange, so both messages must be taken before the next call.
QList<QByteArray> seeds()
{
    QList<QByteArray> out;
    auto service = std::make_shared<FakeLoginService>();
    service->precios = VarGenCarburantePrecioStructArray();
    FillingSerializer filler;
    VarGenCarburantePrecioStruct::staticClass().read(&service->precios->AddNew(), filler);
    // A null element beside a filled one, so the corpus has both forms of an array entry.
    service->precios->AddValue(nullptr);
    // Present but without elements, which differs from an optional that holds no array.
    service->scripts = ScriptsFacturacionStructArray();
    remoting::ServiceDispatcher dispatcher;
    dispatcher.registerService(std::make_shared<TLoginService_Invoker>(service));
    auto channel = std::make_shared<remoting::LoopbackChannel>([&](const QByteArray& r) { return dispatcher.dispatch(r); });
    const auto login = CoLoginService::Create(std::make_shared<remoting::BinMessage>(), channel);

    std::optional<QByteArray> perfil;
    QString cod, nom, age, cr, tipo, version, url, error, u1, u2, u3, u4, u5, u6;
    bool multiDel = false, demo = false;
    int dias = 0, duration = 0;
    login->Login(u"ana"_s, u"x"_s, u"CLIENT"_s, false, u"PC"_s, u"10.0.0.1"_s, false, QString(), perfil, cod, nom, age, cr, tipo,
                 multiDel, version, url, dias, duration, demo, error);
    out << channel->lastRequest() << channel->lastReply();
    std::optional<VarGenCarburantePrecioStructArray> precios, borrados;
    std::optional<ScriptsFacturacionStructArray> scripts;
    login->LoginFactu(u"u"_s, u"p"_s, false, 1, 2, 3, error, version, u1, u2, u3, dias, u4, u5, u6, precios, borrados, scripts);
    out << channel->lastRequest() << channel->lastReply();
    std::optional<remoting::DataParameterArray> outParams;
    service->commandOut = remoting::DataParameterArray();
    service->commandOut->AddNew().Value = core::Variant(u"v"_s);
    login->ExecuteCommandEx(u"cmd"_s, std::nullopt, outParams);
    out << channel->lastRequest() << channel->lastReply();

    // Written by hand, since the dispatcher above has only the login service registered.
    remoting::BinMessage tables;
    tables.initializeRequest(u"Velda", u"MantenimientosService", u"GetDataTablas");
    std::optional<TablaStructArray> request = TablaStructArray();
    TablaStruct& t = request->AddNew();
    FillingSerializer tableFiller;
    t.ReadFrom(tableFiller);
    // Adds a nested table with a value of its own, so prefixes and mutations also reach the
    // recursive part of the decoder.
    t.arrTablasDet->AddNew().arrValores->AddValue(core::Variant(qint64(7)));
    tables.writeArray("arrTablas"_L1, request);
    tables.writeVariant("vValue"_L1, core::Variant(2.5));
    tables.finalizeMessage();
    out << tables.body();
    out << remoting::BinMessage::exceptionReply(u"EgoClaveDuplicada"_s, u"Clave duplicada"_s);
    return out;
}

// Anything the entry lets out as an exception reaches the EXPECT_NO_THROW of the tests; refusing
// bad bytes must be settled inside it.
void feed(const QByteArray& bytes)
{
    fuzz::decodeContractMessage(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

} // namespace

class ContractFuzzTest : public ContractTest {};

// Cuts each message at every length, from zero bytes to the whole, so the input ends once inside
// each field, length and count.
TEST_F(ContractFuzzTest, ValidMessagesAndEveryPrefixDecodeOrFailCleanly)
{
    for (const QByteArray& seed : seeds()) {
        for (qsizetype n = 0; n <= seed.size(); ++n)
            EXPECT_NO_THROW(feed(seed.left(n))) << n;
    }
}

TEST_F(ContractFuzzTest, MutatedMessagesDecodeOrFailCleanly)
{
    // A fixed start value makes each run try the same mutations. One generator serves all the
    // messages in turn, so adding or reordering seeds changes the mutations of those after them.
    std::mt19937 random(357);
    for (const QByteArray& seed : seeds()) {
        for (int i = 0; i < 800; ++i) {
            const QByteArray bytes = testsupport::mutated(seed, random, {.maxEdits = 3, .hugeHeads = true, .maxRemoved = 4});
            EXPECT_NO_THROW(feed(bytes));
        }
    }
}

// The limit in the message is 64 levels, yet 40 nested tables are refused, so one table must use
// up more than one level. At two each, 30 tables make 60 and pass, while 40 make 80 and fail.
TEST_F(ContractFuzzTest, NestingDeeperThanTheLimitIsRefused)
{
    const auto nested = [](int levels) {
        std::optional<TablaStructArray> top = TablaStructArray();
        // The first table is level one, so the loop starts at 1 and each turn moves the pointer
        // into the table just added.
        TablaStruct* t = &top->AddNew();
        for (int i = 1; i < levels; ++i)
            t = &t->arrTablasDet->AddNew();
        remoting::BinMessage msg;
        msg.initializeRequest(u"Velda", u"S", u"M");
        msg.writeArray("arrTablas"_L1, top);
        msg.finalizeMessage();
        return msg.body();
    };
    const auto read = [](const QByteArray& bytes) {
        remoting::BinMessage msg;
        msg.readRequest(bytes);
        std::optional<TablaStructArray> got;
        msg.readArray("arrTablas"_L1, got);
        msg.finishReading();
    };
    EXPECT_NO_THROW(read(nested(30)));
    try {
        read(nested(40));
        ADD_FAILURE() << "read";
    } catch (const remoting::MessageError& e) {
        // The text is checked too, so a message refused for some other reason does not pass as the
        // depth limit.
        EXPECT_TRUE(e.message().contains(u"nested deeper than 64 levels"_s)) << e.message().toStdString();
    }
}
