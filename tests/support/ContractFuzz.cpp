/*
 * Feeds one arbitrary byte string to the remoting decoders from three sides: as a request to a
 * dispatcher, as the reply to a login proxy's calls, and as a request read by hand. A
 * core::Exception counts as a proper refusal of the input; any other exception leaves the
 * function, so the caller sees it.
 */
#include "tests/support/ContractFuzz.h"

#include "platform/core/Exception.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/LoopbackChannel.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "service/ContractTables.h"
#include "service/TLoginService_Invoker.h"
#include "service/TLoginService_Proxy.h"
#include "service/TablaStructArray.h"
#include "tests/support/FakeLoginService.h"

using namespace Qt::Literals::StringLiterals;

namespace fuzz {

namespace {

// Each call gets its own attempt, so bytes refused by one decoder still reach the next.
template <class F>
void attempt(F&& call)
{
    try {
        call();
    } catch (const core::Exception&) {
        // A clean refusal of bad bytes.
    }
}

} // namespace

void decodeContractMessage(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // LoginService answers; every other service reads its parameters and answers not implemented.
    remoting::ServiceDispatcher dispatcher;
    dispatcher.registerService(std::make_shared<TLoginService_Invoker>(std::make_shared<FakeLoginService>()));
    for (const contract::Service& s : contract::services()) {
        // qstrcmp gives 0 for equal names, so LoginService keeps the fake registered above.
        if (qstrcmp(s.name, "LoginService") != 0)
            dispatcher.registerService(s.createSkeletonInvoker());
    }
    // Outside attempt on purpose of the check: even a core::Exception escaping dispatch leaves the
    // function, so bad requests have to come back as a reply.
    const QByteArray reply = dispatcher.dispatch(bytes);
    attempt([&] {
        remoting::BinMessage msg;
        msg.readReply(reply);
    });

    // The request is ignored and the input returned for every call, so each proxy method decodes
    // the same bytes from the start. The lambda holds a reference; bytes is declared earlier and
    // outlives the channel.
    auto channel = std::make_shared<remoting::LoopbackChannel>([&bytes](const QByteArray&) { return bytes; });
    TLoginService_Proxy proxy(std::make_shared<remoting::BinMessage>(), channel);
    attempt([&] {
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tipo, version, url, error;
        bool multiDel = false, demo = false;
        int dias = 0, duration = 0;
        proxy.Login(u"u"_s, u"p"_s, u"CLIENT"_s, false, u"pc"_s, u"127.0.0.1"_s, false, QString(), perfil, cod, nom, age, cr, tipo,
                    multiDel, version, url, dias, duration, demo, error);
    });
    attempt([&] {
        QString error, version, u1, u2, u3, u4, u5, u6;
        int lapso = 0;
        std::optional<VarGenCarburantePrecioStructArray> precios, borrados;
        std::optional<ScriptsFacturacionStructArray> scripts;
        proxy.LoginFactu(u"u"_s, u"p"_s, false, 1, 2, 3, error, version, u1, u2, u3, lapso, u4, u5, u6, precios, borrados, scripts);
    });
    attempt([&] {
        std::optional<remoting::DataParameterArray> out;
        proxy.ExecuteCommandEx(u"cmd"_s, std::nullopt, out);
    });
    attempt([&] { proxy.GetData(std::nullopt, std::nullopt); });
    attempt([&] { proxy.LogoutSincFactu(); });

    attempt([&] {
        remoting::BinMessage msg;
        msg.readRequest(bytes);
        std::optional<TablaStructArray> tables;
        core::Variant value;
        // A throw here skips the variant, which is reached only by input whose array decodes.
        msg.readArray("arrTablas"_L1, tables);
        msg.readVariant("vValue"_L1, value);
        msg.finishReading();
    });
}

} // namespace fuzz
