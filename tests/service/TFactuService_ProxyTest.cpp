/*
 * Checks what TFactuService_Proxy puts on the wire and how it reads replies back, including a call
 * with 86 inputs. A test either gives a canned reply with answerWith and inspects the request
 * values, or lets the call reach the FakeFactu service behind the dispatcher. The proxy and the
 * dispatcher share the fixture's message and channel, so the request and reply inspected are those
 * of the latest call.
 */
#include "service/TFactuService_Proxy.h"

#include "platform/remoting/StringArray.h"
#include "service/DateTimeArray.h"
#include "service/EnviosEntrFactuStructArray.h"
#include "service/FactuServiceSkeleton.h"
#include "service/RecogidasSolFactuStructArray.h"
#include "service/ServerLocatorsStructArray.h"
#include "service/TFactuService_Invoker.h"
#include "tests/service/LoopbackFixture.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Only Logout is served; the other methods keep the behaviour of the skeleton.
class FakeFactu final : public FactuServiceSkeleton {
public:
    int logouts = 0;
    void Logout() override { ++logouts; }
};

class TFactuService_ProxyTest : public LoopbackTest {
protected:
    // The base set-up runs first; the service is registered after it.
    void SetUp() override
    {
        LoopbackTest::SetUp();
        serve(std::make_shared<TFactuService_Invoker>(service));
    }

    std::shared_ptr<FakeFactu> service = std::make_shared<FakeFactu>();
    // Built together with the fixture, before SetUp runs, from the message and channel of the base
    // class.
    TFactuService_Proxy proxy{message, channel};
};

} // namespace

TEST_F(TFactuService_ProxyTest, GrabaEnvioSincWritesItsEightySixParametersAndReadsThreeStrings)
{
    // The starting text "old" makes it visible whether the proxy replaced or cleared an output.
    QString codEnvio = u"old"_s, guid = u"old"_s, mensaje = u"old"_s;
    // The outputs are read in declaration order: codEnvio, guid, mensaje. The last one is empty on
    // the wire and has to replace "old" as well.
    answerWith({value(Ansi, u"028000000000123"_s), value(Ansi, u"6F9619FF-8B86-D011-B42D-00C04FC964FF"_s), value(Ansi, QString())});
    // Most arguments carry their own position, such as s4, 26 or 28.5, so a swapped or skipped
    // parameter shows up in the request. Booleans cannot do that and mostly alternate instead; the
    // list of kinds below fixes their places.
    proxy.GrabaEnvioSinc(
        u"s1"_s, u"s2"_s, core::DateTime(45003), u"s4"_s, u"s5"_s, u"s6"_s, u"s7"_s, u"s8"_s, u"s9"_s, u"s10"_s,
        u"s11"_s, u"s12"_s, u"s13"_s, u"s14"_s, u"s15"_s, u"s16"_s, u"s17"_s, u"s18"_s, u"s19"_s, u"s20"_s, u"s21"_s,
        u"s22"_s, u"s23"_s, u"s24"_s, u"s25"_s, 26, 27, 28.5, 29.5, 30.5, 31.5, 32.5, 33.5, 34.5, 35.5, u"s36"_s, false,
        true, false, true, false, u"s42"_s, u"s43"_s, u"s44"_s, u"s45"_s, u"s46"_s, u"s47"_s, u"s48"_s, u"s49"_s, true,
        u"s51"_s, core::Variant(52), core::Variant(53), u"s54"_s, u"s55"_s, true, false, true, false, true, false, true,
        false, true, false, true, false, true, false, u"s70"_s, u"s71"_s, true, false, true, false, true, false, true,
        false, true, false, true, false, u"s84"_s, u"s85"_s, true,
        codEnvio, guid, mensaje);
    const QCborArray values = requestValues();
    EXPECT_EQ(kinds(values), (QList<qint64>{
        Ansi, Ansi, DateTime, Ansi, Ansi, Ansi, Ansi, Ansi, Ansi, Ansi, Ansi, Ansi, Ansi, Ansi, Ansi, Ansi, Ansi, Ansi,
        Ansi, Ansi, Ansi, Ansi, Ansi, Ansi, Ansi, Integer, Integer, Double, Double, Double, Double, Double, Double,
        Double, Double, Ansi, Boolean, Boolean, Boolean, Boolean, Boolean, Ansi, Ansi, Ansi, Ansi, Ansi, Ansi, Ansi,
        Ansi, Boolean, Ansi, Variant, Variant, Ansi, Ansi, Boolean, Boolean, Boolean, Boolean, Boolean, Boolean,
        Boolean, Boolean, Boolean, Boolean, Boolean, Boolean, Boolean, Boolean, Ansi, Ansi, Boolean, Boolean, Boolean,
        Boolean, Boolean, Boolean, Boolean, Boolean, Boolean, Boolean, Boolean, Boolean, Ansi, Ansi, Boolean}));
    // The three out strings are not sent, so the request holds the 86 inputs and nothing more.
    ASSERT_EQ(values.size(), 86);
    EXPECT_EQ(values.at(2), value(DateTime, 45003.0));
    // Index 51 is the 52nd parameter. A variant is nested: its payload is itself a pair of kind
    // and value, here the integer 52.
    EXPECT_EQ(values.at(51), value(Variant, value(Integer, 52)));
    EXPECT_EQ(values.at(84), value(Ansi, u"s85"_s));
    EXPECT_EQ(values.at(85), value(Boolean, true)) << "boDesEmailEntrega last";
    EXPECT_EQ(codEnvio, u"028000000000123"_s);
    EXPECT_EQ(guid, u"6F9619FF-8B86-D011-B42D-00C04FC964FF"_s);
    EXPECT_TRUE(mensaje.isEmpty());

    // A failure before the reply is read leaves the three strings empty.
    answer = nullptr;
    // FakeFactu does not override this method, so with no canned reply the call fails and nothing
    // is read into the outputs. They still hold the values of the first call at this point, which
    // is why being empty afterwards proves that the proxy cleared them.
    EXPECT_THROW(proxy.GrabaEnvioSinc(
        u"s1"_s, u"s2"_s, core::DateTime(45003), u"s4"_s, u"s5"_s, u"s6"_s, u"s7"_s, u"s8"_s, u"s9"_s, u"s10"_s,
        u"s11"_s, u"s12"_s, u"s13"_s, u"s14"_s, u"s15"_s, u"s16"_s, u"s17"_s, u"s18"_s, u"s19"_s, u"s20"_s, u"s21"_s,
        u"s22"_s, u"s23"_s, u"s24"_s, u"s25"_s, 26, 27, 28.5, 29.5, 30.5, 31.5, 32.5, 33.5, 34.5, 35.5, u"s36"_s, false,
        true, false, true, false, u"s42"_s, u"s43"_s, u"s44"_s, u"s45"_s, u"s46"_s, u"s47"_s, u"s48"_s, u"s49"_s, true,
        u"s51"_s, core::Variant(52), core::Variant(53), u"s54"_s, u"s55"_s, true, false, true, false, true, false, true,
        false, true, false, true, false, true, false, u"s70"_s, u"s71"_s, true, false, true, false, true, false, true,
        false, true, false, true, false, u"s84"_s, u"s85"_s, true,
        codEnvio, guid, mensaje), remoting::UnregisteredServerException);
    EXPECT_TRUE(codEnvio.isEmpty());
    EXPECT_TRUE(guid.isEmpty());
    EXPECT_TRUE(mensaje.isEmpty());
}

TEST_F(TFactuService_ProxyTest, SwitchesBeforeDatesAndCouriersAndReadsOnlyItsOutputs)
{
    std::optional<remoting::StringArray> repartidores = remoting::StringArray();
    repartidores->AddValue(u"R1"_s);
    std::optional<EnviosEntrFactuStructArray> envios;
    std::optional<RecogidasSolFactuStructArray> recogidas;
    std::optional<DateTimeArray> fiestas;
    // The reply holds an empty array, an absent one and one with a single date, so the three cases
    // are told apart in one call.
    answerWith({value(Array, QCborArray()), value(Array, QCborValue(nullptr)), value(Array, QCborArray{value(DateTime, 45290.0)})});
    proxy.ConsultaParaFacturaRep(true, false, true, core::DateTime(45000), core::DateTime(45030), repartidores, envios, recogidas, fiestas);
    // The order on the wire is the three switches, the two dates and then the couriers. The three
    // output arrays do not appear in the request.
    EXPECT_EQ(requestValues(), (QCborArray{value(Boolean, true), value(Boolean, false), value(Boolean, true), value(DateTime, 45000.0),
                                           value(DateTime, 45030.0), value(Array, QCborArray{value(Ansi, u"R1"_s)})}));
    // An empty array arrives as a value with count 0, an absent one as no value; callers have to
    // test the optional before they use it.
    ASSERT_TRUE(envios);
    EXPECT_EQ(envios->Count(), 0);
    EXPECT_FALSE(recogidas);
    ASSERT_TRUE(fiestas);
    EXPECT_EQ(fiestas->ItemAt(0), core::DateTime(45290));

    std::optional<ServerLocatorsStructArray> locators;
    answerWith({value(Array, QCborArray())});
    proxy.ServerLocators(locators);
    // A method with outputs only sends no values at all.
    EXPECT_TRUE(requestValues().isEmpty());
    ASSERT_TRUE(locators);
    EXPECT_EQ(locators->Count(), 0);
}

TEST_F(TFactuService_ProxyTest, LogoutCarriesOnlyTheNamesAndAnOverrideTravelsInPlaceOfTheOwnName)
{
    proxy.Logout();
    // Only the five leading elements are there, with no value after them.
    EXPECT_EQ(decode(channel->lastRequest()).size(), 5);
    EXPECT_EQ(requestHeader(), (QCborArray{u"Velda"_s, u"FactuService"_s, u"Logout"_s}));
    EXPECT_EQ(decode(channel->lastReply()), (QCborArray{1, u"ok"_s}));
    EXPECT_EQ(service->logouts, 1);

    auto other = std::make_shared<FakeFactu>();
    // The second service implements the same contract but is registered under a name of its own,
    // so only the name in the request decides which one answers.
    dispatcher.registerService(u"FactuServiceBis"_s, std::make_shared<TFactuService_Invoker>(other));
    TFactuService_Proxy bis(message, channel, u"FactuServiceBis"_s);
    bis.Logout();
    EXPECT_EQ(requestHeader(), (QCborArray{u"Velda"_s, u"FactuServiceBis"_s, u"Logout"_s}));
    EXPECT_EQ(other->logouts, 1);
    // Still 1 from the first call: the renamed proxy did not reach the original service.
    EXPECT_EQ(service->logouts, 1);
}
