#include "tests/support/ServerTestClient.h"

#include "platform/remoting/DataParameterArray.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

using servertest::parameters;

core::Variant output(const std::optional<remoting::DataParameterArray>& outputs, const QString& name)
{
    for (int i = 0; outputs && i < outputs->Count(); ++i) {
        if (outputs->ItemAt(i)->Name == name)
            return outputs->ItemAt(i)->Value;
    }
    return core::Variant();
}

} // namespace

TEST(ProceduresTest, RegisteredProceduresAnswerTheirOutputs)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    std::optional<remoting::DataParameterArray> out;
    EXPECT_EQ(servertest::serverException([&] {
                  client.mantenimientos->ExecuteCommandEx(QStringLiteral("PA_ES_AGE_PROPIA"), parameters({{QStringLiteral("vCodAge"), QStringLiteral("000001")}}), out);
              }),
              u"SessionNotFoundError");
    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));

    struct Case {
        const char* branch;
        bool own;
    };
    for (const Case& c : {Case{"000001", true}, Case{"000002", false}, Case{"999999", false}}) {
        SCOPED_TRACE(c.branch);
        out.reset();
        client.mantenimientos->ExecuteCommandEx(QStringLiteral("PA_ES_AGE_PROPIA"),
                                                parameters({{QStringLiteral("vCodAge"), QString::fromLatin1(c.branch)}}), out);
        EXPECT_EQ(output(out, QStringLiteral("bAgePropia")), core::Variant(c.own));
    }

    out.reset();
    client.consultas->ExecuteCommandEx(QStringLiteral("PA_SIS_PROGR_PROC_GET"),
                                       parameters({{QStringLiteral("vIdSesion"), QStringLiteral("X")}, {QStringLiteral("iIdProceso"), 1}}), out);
    EXPECT_EQ(output(out, QStringLiteral("iIdMensaje")), core::Variant(-1));
    EXPECT_EQ(output(out, QStringLiteral("iProgreso")), core::Variant(0));
    EXPECT_EQ(client.mantenimientos->ExecuteCommand(QStringLiteral("pa_sis_progr_proc_get"), parameters({})), 0);
}

TEST(ProceduresTest, AnUnknownProcedureIsAServerException)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    std::optional<remoting::DataParameterArray> out = parameters({{QStringLiteral("kept"), 1}});
    QString message;
    EXPECT_EQ(servertest::serverException([&] { client.mantenimientos->ExecuteCommandEx(QStringLiteral("PA_NO_EXISTE"), std::nullopt, out); },
                                          &message),
              u"ServerError");
    EXPECT_TRUE(message.contains(u"Unknown procedure \"PA_NO_EXISTE\"")) << message.toStdString();
    EXPECT_FALSE(out.has_value());
}
