/*
 * Checks details in which the service proxies are easily confused: which parameters are dates or
 * doubles, and which service a method name shared by several of them reaches. The value tests
 * script the reply and compare the request. The Logout test instead serves four counting skeletons
 * side by side on the fixture's dispatcher and reads the counters after calls through several
 * proxies, all of which use the same message and channel.
 */
#include "service/TWebServService_Proxy.h"

#include "service/FactuServiceSkeleton.h"
#include "service/MovilidadServiceSkeleton.h"
#include "service/PDALectorServiceSkeleton.h"
#include "service/TFactuService_Invoker.h"
#include "service/TFactuService_Proxy.h"
#include "service/TMovilidadService_Invoker.h"
#include "service/TMovilidadService_Proxy.h"
#include "service/TPDALectorService_Invoker.h"
#include "service/TPDALectorService_Proxy.h"
#include "service/TWebServService_Invoker.h"
#include "service/WebServServiceSkeleton.h"
#include "tests/service/LoopbackFixture.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Logout of one service: counts what reaches it.
template <class Skeleton>
class LogoutCounter final : public Skeleton {
public:
    // Counts the calls that arrived through the invoker, so a misdirected Logout shows up in the
    // wrong object.
    int logouts = 0;
    void Logout() override { ++logouts; }
};

class TWebServService_ProxyTest : public LoopbackTest {
protected:
    // Built from members of the base class, which the language constructs before this one.
    TWebServService_Proxy proxy{message, channel};
};

} // namespace

TEST_F(TWebServService_ProxyTest, AgreedDatesNamedLikeDoublesTravelAsDateTimes)
{
    // An empty reply is enough for a method without result or outs, and it also answers the second
    // call below.
    answerWith({});
    proxy.GrabaEnvIncActuacion(u"028"_s, u"0000012345"_s, 4, u"A01"_s, true, u"obs"_s, core::DateTime(45010.5), u"CL"_s, u"Mayor"_s,
                               u"1"_s, u"2B"_s, u"28001"_s, u"Madrid"_s, u"910000000"_s, u"Ana"_s);
    EXPECT_EQ(requestValues(),
              (QCborArray{value(Ansi, u"028"_s), value(Ansi, u"0000012345"_s), value(Integer, 4), value(Ansi, u"A01"_s),
                          value(Boolean, true), value(Ansi, u"obs"_s), value(DateTime, 45010.5), value(Ansi, u"CL"_s),
                          value(Ansi, u"Mayor"_s), value(Ansi, u"1"_s), value(Ansi, u"2B"_s), value(Ansi, u"28001"_s),
                          value(Ansi, u"Madrid"_s), value(Ansi, u"910000000"_s), value(Ansi, u"Ana"_s)}));

    proxy.GrabaRecIncActuacion(u"0000000007"_s, u"028"_s, u"0000012345"_s, 4, u"A01"_s, false, QString(), core::DateTime(), QString(),
                               QString(), QString(), QString(), QString(), QString(), QString(), QString());
    // One value more than the call above, because this method begins with an additional string;
    // the date therefore moves from index 6 to index 7.
    EXPECT_EQ(requestValues().size(), 16);
    // A default-constructed date is still sent as a DateTime, neither left out nor turned into
    // null, so the later values keep their positions.
    EXPECT_EQ(requestValues().at(7), value(DateTime, 0.0)) << "no agreed time: the date-time 0";
}

// Four services offer a Logout without parameters, so only the service name in the header can tell
// the requests apart.
TEST_F(TWebServService_ProxyTest, TheSameMethodNameInSeveralServicesReachesEachServicesOwn)
{
    auto movilidad = std::make_shared<LogoutCounter<MovilidadServiceSkeleton>>();
    auto pda = std::make_shared<LogoutCounter<PDALectorServiceSkeleton>>();
    auto webServ = std::make_shared<LogoutCounter<WebServServiceSkeleton>>();
    // Served but not called, so its counter has to stay at 0.
    auto factu = std::make_shared<LogoutCounter<FactuServiceSkeleton>>();
    serve(std::make_shared<TMovilidadService_Invoker>(movilidad));
    serve(std::make_shared<TPDALectorService_Invoker>(pda));
    serve(std::make_shared<TWebServService_Invoker>(webServ));
    serve(std::make_shared<TFactuService_Invoker>(factu));

    TMovilidadService_Proxy(message, channel).Logout();
    EXPECT_EQ(decode(channel->lastRequest()).size(), 5) << "only the names";
    EXPECT_EQ(requestHeader(), (QCborArray{u"Velda"_s, u"MovilidadService"_s, u"Logout"_s}));
    // Two separate temporary proxies reach the same server object, which therefore counts 2.
    TPDALectorService_Proxy(message, channel).Logout();
    TPDALectorService_Proxy(message, channel).Logout();
    proxy.Logout();
    EXPECT_EQ(requestHeader(), (QCborArray{u"Velda"_s, u"WebServService"_s, u"Logout"_s}));
    EXPECT_EQ(movilidad->logouts, 1);
    EXPECT_EQ(pda->logouts, 2);
    EXPECT_EQ(webServ->logouts, 1);
    EXPECT_EQ(factu->logouts, 0);
}

// The four numbers differ, so an exchange of two of them would be noticed. The integers 10 and 30
// are converted by the parameter types and must go out as Double, not as Integer.
TEST_F(TWebServService_ProxyTest, TheFourDoublesGoBetweenTheTwoStrings)
{
    TPDALectorService_Proxy pda(message, channel);
    int codError = -1;
    answerWith({value(Integer, 0)});
    pda.ActualizaEnvPesoVolumen(u"0280000000012345"_s, 2.5, 10, 20.25, 30, u"PL1"_s, codError);
    EXPECT_EQ(requestHeader(), (QCborArray{u"Velda"_s, u"PDALectorService"_s, u"ActualizaEnvPesoVolumen"_s}));
    EXPECT_EQ(requestValues(), (QCborArray{value(Ansi, u"0280000000012345"_s), value(Double, 2.5), value(Double, 10.0), value(Double, 20.25),
                                           value(Double, 30.0), value(Ansi, u"PL1"_s)}));
    EXPECT_EQ(codError, 0);
}
