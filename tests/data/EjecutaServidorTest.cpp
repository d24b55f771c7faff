/*
 * Runs the client's SQL and procedure calls from end to end in one process. Server joins a
 * RemoteCommand, through a RemoteService and a BinMessage, to a loopback channel that hands the
 * request bytes to a dispatcher, which passes them to CommandInvoker. The invoker keeps what it
 * read and sends back fixed answers, so a test can compare what went in on one side with what came
 * out on the other. The rewriting of SQL text and the parameter list helpers are also tested
 * alone, with no server.
 */
#include "data/EjecutaServidor.h"

#include "data/RemoteCommand.h"
#include "data/RemoteService.h"
#include "base/AppCom.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/LoopbackChannel.h"
#include "platform/remoting/RemotingError.h"
#include "platform/remoting/ServerExceptionRegistry.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "platform/remoting/ServiceInvoker.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The two Data Abstract operations of a remote command, read as the server reads them: every
// value in its declared kind and nothing left over.
class CommandInvoker final : public remoting::ServiceInvoker {
public:
    QString serviceName() const override { return u"MantenimientosService"_s; }
    void invoke(remoting::BinMessage& msg) override
    {
        // Noted before the method is examined, so a request that ends in an exception is counted
        // too.
        calls.append(msg.libraryName() + u'.' + msg.methodName());
        if (msg.methodName() == u"SQLExecuteCommand") {
            msg.readUtf8String("aSQLText"_L1, sqlText);
            // The request must be read to its end before initializeReply, since the same message
            // object then carries the answer.
            msg.finishReading();
            msg.initializeReply();
            msg.writeInteger("Result"_L1, 1);
            msg.finalizeMessage();
            return;
        }
        if (msg.methodName() != u"ExecuteCommandEx")
            throw remoting::RemotingError(u"unexpected "_s + msg.methodName());
        // Drops the parameters of the previous request, so a test sees only those of the latest
        // one.
        inputs.reset();
        msg.readUtf8String("aCommandName"_L1, commandName);
        msg.readArray("aInputParameters"_L1, inputs);
        msg.finishReading();
        // Thrown once the request is fully read and before a reply is begun, so the client gets
        // the exception in place of a result.
        if (commandName == u"PA_FALLA")
            throw EgoClaveDuplicada(u"Clave duplicada"_s);
        // For PA_SIN_SALIDA this stays without a value, so the reply carries an absent array and
        // not an empty one; the client still has to end up with an empty list.
        std::optional<remoting::DataParameterArray> outputs;
        if (commandName != u"PA_SIN_SALIDA") {
            outputs.emplace();
            remoting::DataParameter& code = outputs->AddNew();
            code.Name = u"iCodErrorOut"_s;
            code.Value = 3;
            remoting::DataParameter& echoed = outputs->AddNew();
            echoed.Name = u"vEco"_s;
            // Sends the first input back, which proves that a value survives both directions:
            // vCodAge = "000001" returns as vEco = "000001". With no inputs the echo is
            // unassigned.
            echoed.Value = inputs && inputs->Count() > 0 ? inputs->ItemAt(0)->Value : core::Variant();
        }
        msg.initializeReply();
        msg.writeInteger("Result"_L1, 7);
        msg.writeArray("aOutputParameters"_L1, outputs);
        msg.finalizeMessage();
    }

    QStringList calls;
    QString sqlText;
    QString commandName;
    std::optional<remoting::DataParameterArray> inputs;
};

// The order of the members matters, because they are built as declared and destroyed in reverse:
// the dispatcher and the exception registry exist before the channel and the message that use
// them, and the service before its command.
struct Server {
    Server()
        : channel(std::make_shared<remoting::LoopbackChannel>([this](const QByteArray& r) { return dispatcher.dispatch(r); }))
        , message(std::make_shared<remoting::BinMessage>(remoting::ClassRegistry::instance(), exceptions))
        , service(u"MantenimientosService"_s, message, channel)
        , rcRemoteCommand(service)
    {
        // Lets the client side turn an exception name in a reply back into its own class; the
        // PA_FALLA check depends on it.
        RegistraExcepciones(exceptions);
        dispatcher.registerService(invoker);
    }

    std::shared_ptr<CommandInvoker> invoker = std::make_shared<CommandInvoker>();
    remoting::ServiceDispatcher dispatcher;
    remoting::ServerExceptionRegistry exceptions;
    std::shared_ptr<remoting::LoopbackChannel> channel;
    std::shared_ptr<remoting::BinMessage> message;
    RemoteService service;
    RemoteCommand rcRemoteCommand;
};

// Keeps the order of the pairs. A pair holding core::Variant() gives a parameter whose value was
// never set.
remoting::DataParameterArray parameters(const QList<std::pair<QString, core::Variant>>& values)
{
    remoting::DataParameterArray list;
    for (const auto& [name, value] : values) {
        remoting::DataParameter& p = list.AddNew();
        p.Name = name;
        p.Value = value;
    }
    return list;
}

} // namespace

// Two rewrites are checked. A backtick becomes two single quotes wherever it stands, and a colon
// is doubled only between double quotes. Each double quote flips the state, so in "x""y:z" w:v the
// pair in the middle closes and reopens: y:z gets its second colon and w:v does not. A quote never
// closed lasts to the end of the text, and single quotes do not count.
TEST(EjecutaServidor, SqlTextAsTheServerTakesIt)
{
    const struct {
        const char* sql;
        const char* sent;
    } cases[] = {
        {"", ""},
        {"update T set A = 1", "update T set A = 1"},
        {"update T set V_DES = `x` where I_ID = 3", "update T set V_DES = ''x'' where I_ID = 3"},
        {"select \"a:b\", 'c:d', e:f from t", "select \"a::b\", 'c:d', e:f from t"},
        {"\":\"", "\"::\""},
        {"\"x\"\"y:z\" w:v", "\"x\"\"y::z\" w:v"},
        {"\"never closed : a : b", "\"never closed :: a :: b"},
        {"\"`\":", "\"''\":"},
        {"update A set B = 'ñ'; update C set D = 'ü'", "update A set B = 'ñ'; update C set D = 'ü'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(TextoSQLServidor(QString::fromUtf8(c.sql)), QString::fromUtf8(c.sent));
    }
}

TEST(EjecutaServidor, SqlCommandTravelsTransformedAsUtf8)
{
    Server s;
    // Holds both kinds of colon: the one in añ:o is outside double quotes and stays single, the
    // one in "K:" is doubled.
    EjecutaSQLServidor(u"update T set V = `añ:o` where \"K:\" = 1"_s, s.rcRemoteCommand);
    EXPECT_EQ(s.invoker->calls, QStringList{u"DataAbstract4.SQLExecuteCommand"_s});
    EXPECT_EQ(s.invoker->sqlText, u"update T set V = ''añ:o'' where \"K::\" = 1"_s);
    // Looks at the raw request, because the decoded sqlText would not show which encoding was used
    // on the way.
    EXPECT_TRUE(s.channel->lastRequest().contains("a\xc3\xb1:o")) << "the ñ as its two UTF-8 bytes";
}

TEST(EjecutaServidor, ProcedureInputsGoOutputsComeBack)
{
    Server s;
    // Starts with one entry so that replacing differs from appending, which would leave three.
    remoting::DataParameterArray salida = parameters({{u"prepared"_s, 1}});
    EjecutaComandoServidor(u"PA_ES_AGE_PROPIA"_s, parameters({{u"vCodAge"_s, u"000001"_s}, {u"iIdProceso"_s, core::Variant()}}), salida,
                           s.rcRemoteCommand);
    EXPECT_EQ(s.invoker->commandName, u"PA_ES_AGE_PROPIA"_s);
    // Stops the test here if there is no list, as the lines below dereference it.
    ASSERT_TRUE(s.invoker->inputs);
    ASSERT_EQ(s.invoker->inputs->Count(), 2);
    EXPECT_EQ(s.invoker->inputs->ItemAt(0)->Name, u"vCodAge"_s);
    EXPECT_TRUE(s.invoker->inputs->ItemAt(1)->Value.isUnassigned()) << "a value never set travels empty";
    ASSERT_EQ(salida.Count(), 2) << "the prepared list is replaced, not sent";
    EXPECT_EQ(salida.ItemAt(0)->Name, u"iCodErrorOut"_s);
    EXPECT_EQ(salida.ItemAt(0)->Value.toInt(), 3);
    EXPECT_EQ(salida.ItemAt(1)->Value.toString(), u"000001"_s);

    // An empty input list is sent as an empty list; no outputs give an empty list.
    EjecutaComandoServidor(u"PA_SIN_SALIDA"_s, remoting::DataParameterArray(), salida, s.rcRemoteCommand);
    ASSERT_TRUE(s.invoker->inputs);
    EXPECT_EQ(s.invoker->inputs->Count(), 0);
    EXPECT_EQ(salida.Count(), 0);

    // Each request carries only its own parameters, whatever ran before on the command.
    EjecutaSQLServidor(u"delete from T"_s, s.rcRemoteCommand);
    EjecutaComandoServidor(u"PA_ES_AGE_PROPIA"_s, parameters({{u"vCodAge"_s, u"2"_s}}), salida, s.rcRemoteCommand);
    EXPECT_EQ(salida.ItemAt(1)->Value.toString(), u"2"_s);
    // Three procedure calls and the delete, all made through the same command object.
    EXPECT_EQ(s.invoker->calls.size(), 4);

    // A procedure's exception arrives as the client's class; the outputs are left as they were.
    EXPECT_THROW(EjecutaComandoServidor(u"PA_FALLA"_s, remoting::DataParameterArray(), salida, s.rcRemoteCommand), EgoClaveDuplicada);
    // Still the two outputs of the last call that succeeded.
    EXPECT_EQ(salida.Count(), 2);
}

// Unassigned and null are kept apart: a parameter added without a value is unassigned, one added
// with Variant::null() is null. Looking up a missing name also gives unassigned, so the value
// alone does not tell it from dFechaHora.
TEST(EjecutaServidor, ParametersAreAddedInOrderAndOutputsFoundWithoutRegardToCase)
{
    remoting::DataParameterArray lista;
    AnadeParametro(lista, u"vCodAge"_s, u"000001"_s);
    AnadeParametro(lista, u"dFechaHora"_s);
    AnadeParametro(lista, u"vCodRepAlta"_s, core::Variant::null());
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.ItemAt(1)->Name, u"dFechaHora"_s);
    EXPECT_TRUE(lista.ItemAt(1)->Value.isUnassigned());
    EXPECT_TRUE(lista.ItemAt(2)->Value.isNull());

    EXPECT_EQ(ValorParametro(lista, u"VCODAGE"), core::Variant(u"000001"_s));
    EXPECT_TRUE(ValorParametro(lista, u"vCodRepAlta").isNull());
    EXPECT_TRUE(ValorParametro(lista, u"iCodErrorOut").isUnassigned()) << "a parameter that is not there";
}

