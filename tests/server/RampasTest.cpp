// The loading ramps on the stand-in over HTTP, on the demo's ramps of branch 000001: a ramp saved
// with its changes of ranges and routes, the refusals by code (nothing written), the session's
// branch alone, and the export of an operation's ranges.
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "service/ExpRampasStructArray.h"
#include "service/RampasAgenciasStructArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

using RangosRampaSrv = QList<std::pair<const char*, const char*>>;

// The arguments of one GrabaRampas call, preset to a new ramp R03 of operation SAL with no ranges
// or routes, so a test sets only what it is about. The edit test shows the roles: ra and rrd are
// what the save adds, raBorr and rrdBorr what it takes away.
struct RampaSrv {
    QString cod = s("R03");
    QString operativa = s("SAL");
    QString des = s("Rampa nueva");
    RangosRampaSrv ra, raBorr;
    QStringList rrd, rrdBorr;
    // True asks for a new ramp, and a key that exists is then answered with code 3; false edits
    // the ramp already stored under the key.
    bool insert = true;
};

// Copies the pairs as they stand, without ordering or checking them, so a test can send a reversed
// or overlong range and see the server's answer. An empty list gives an empty array.
RampasAgenciasStructArray rangosRampaSrv(const RangosRampaSrv& lista)
{
    RampasAgenciasStructArray a;
    for (const auto& [ini, fin] : lista) {
        RampasAgenciasStruct& r = a.AddNew();
        r.strAgenciaIni = QString::fromUtf8(ini);
        r.strAgenciaFin = QString::fromUtf8(fin);
    }
    return a;
}

// Saves the ramp in the session given and returns the server's code. A server exception is not
// caught here: tests that expect one wrap the call in servertest::serverException.
int grabaRampaSrv(ServerTestClient& c, const RampaSrv& r, const QString& agencia = s("000001"))
{
    // Starts at a value that no test expects, so a call that left the code unset could not pass
    // for success, which is 0.
    int codigo = -1;
    // Each list to add comes just before its list to remove, and both have the same type, so a
    // swap would still compile.
    c.mantenimientos->GrabaRampas(agencia, r.cod, r.operativa, r.des, rangosRampaSrv(r.ra), rangosRampaSrv(r.raBorr), servertest::strings(r.rrd),
                                  servertest::strings(r.rrdBorr), r.insert, codigo);
    return codigo;
}

// GoogleTest builds a new fixture for each test, and with it a new server, so ramps saved in one
// test are not there in the next.
class RampasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so no test goes on with a
        // session that is not logged in.
        ASSERT_TRUE(demo.loginUser(s("DEMO"), s("demo")).ok);
        ASSERT_TRUE(norte.loginUser(s("NOR01"), s("demo")).ok);
    }

    // "ramp:start-end" of every range of the branch's ramps, and "ramp:route" of their routes, as
    // the branch reads them.
    QStringList detalle(const char* tabla, const QStringList& columnas, const QString& cod, const QString& operativa)
    {
        // Reads through DEMO's session with the branch fixed at 000001; ramps saved by the
        // northern clerk in 000002 do not appear here.
        remoting::StringArray names;
        names.AddValue(QLatin1String(tabla));
        remoting::TableRequestInfoArray requests;
        requests.AddNew().Parameters.set(servertest::parameters(
            {{s("V_COD_AGE"), s("000001")}, {s("V_COD_RAMPA"), cod}, {s("V_OPERATIVA"), operativa}}));
        const auto filas = servertest::loadTable(demo.mantenimientos->GetData(names, requests), QLatin1String(tabla));
        QStringList out;
        for (filas->first(); !filas->eof(); filas->next()) {
            QStringList valores;
            for (const QString& c : columnas)
                valores.append(filas->value(c).toString());
            // One row becomes its columns joined by a bar, as in "000002|Agencia Norte|000002". A
            // start that is no branch's code leaves the name empty: "000200||000299".
            out.append(valores.join(u'|'));
        }
        // Sorted, so the expectations do not depend on the order in which the server returns the
        // rows.
        out.sort();
        return out;
    }
    QStringList rangosDe(const QString& cod, const QString& operativa)
    {
        return detalle("RAMPAS_AGENCIAS", {s("V_COD_AGE_DIS_INI"), s("V_NOM_AGE_DIS_INI"), s("V_COD_AGE_DIS_FIN")}, cod, operativa);
    }
    QStringList rutasDe(const QString& cod, const QString& operativa)
    {
        return detalle("RAMPAS_RUTAS_DIS", {s("V_COD_RUT_DIS"), s("V_DES_RUT_DIS")}, cod, operativa);
    }
    // Reads the ramps of branch 000001 as "code/operation/description", sorted. The refusal test
    // compares two of these lists to show that nothing was written.
    QStringList rampas()
    {
        remoting::StringArray names;
        names.AddValue(s("RAMPAS"));
        remoting::TableRequestInfoArray requests;
        requests.AddNew().Parameters.set(servertest::parameters({{s("V_COD_AGE"), s("000001")}}));
        const auto filas = servertest::loadTable(demo.mantenimientos->GetData(names, requests), s("RAMPAS"));
        QStringList out;
        for (filas->first(); !filas->eof(); filas->next())
            out.append(filas->value(s("V_COD")).toString() + u'/' + filas->value(s("V_OPERATIVA")).toString() + u'/' +
                       filas->value(s("V_DES")).toString());
        out.sort();
        return out;
    }
    // The call names no branch, so the session alone decides whose ranges come back. The rows keep
    // the server's order, unlike those of the other helpers, so the tests check that order too.
    QStringList exporta(ServerTestClient& c, const QString& operativa)
    {
        std::optional<ExpRampasStructArray> filas;
        c.mantenimientos->ExpRampas(operativa, filas);
        QStringList out;
        // An absent result and an empty array both give an empty list.
        for (int i = 0; filas && i < filas->Count(); ++i)
            out.append(filas->ItemAt(i)->strRangoIni + u'_' + filas->ItemAt(i)->strRangoFin + u' ' + filas->ItemAt(i)->strRampa);
        return out;
    }

    // The northern clerk keeps her branch's ramps.
    static VeldaServer::Options options()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        o.seed = s("right\tdemonorte\tmenu=bbtnRampas\ttipo=LE\n");
        return o;
    }

    // Declared before the clients, which are built on it; members are destroyed in reverse order,
    // so the clients go before the server.
    VeldaServer server{options()};
    ServerTestClient demo{server};
    ServerTestClient norte{server};
};

TEST_F(RampasTest, ANewRampIsStoredWithItsRangesRoutesAndTheirNames)
{
    RampaSrv r;
    r.operativa = s("CRU");
    // The first range starts at a number that is no branch's code and the second is the single
    // branch 000002, which covers a start without and with a name.
    r.ra = {{"000200", "000299"}, {"000002", "000002"}};
    r.rrd = {s("R02")};
    ASSERT_EQ(grabaRampaSrv(demo, r), 0);
    EXPECT_EQ(rampas(), (QStringList{s("R01/SAL/Rampa de salidas"), s("R02/LL1/Rampa de llegadas"), s("R03/CRU/Rampa nueva")}));
    EXPECT_EQ(rangosDe(s("R03"), s("CRU")), (QStringList{s("000002|Agencia Norte|000002"), s("000200||000299")}));
    EXPECT_EQ(rutasDe(s("R03"), s("CRU")), QStringList{s("R02|Ruta puerto")});
}

TEST_F(RampasTest, AnEditAddsAndRemovesOnlyWhatItsListsName)
{
    RampaSrv r;
    r.cod = s("R01");
    r.des = s("Salidas");
    r.insert = false;
    // R01 starts with the range 000001-000099 and the route R01. One call adds and removes both
    // kinds, so what remains must be exactly the new range and the new route.
    r.ra = {{"000300", "000399"}};
    r.raBorr = {{"000001", "000099"}};
    r.rrd = {s("R02")};
    r.rrdBorr = {s("R01")};
    ASSERT_EQ(grabaRampaSrv(demo, r), 0);
    EXPECT_EQ(rampas().first(), s("R01/SAL/Salidas"));
    EXPECT_EQ(rangosDe(s("R01"), s("SAL")), QStringList{s("000300||000399")});
    EXPECT_EQ(rutasDe(s("R01"), s("SAL")), QStringList{s("R02|Ruta puerto")});
    // Empty lists change only the description; the other ramp is untouched.
    RampaSrv vacia;
    vacia.cod = s("R01");
    vacia.des = s("Otra");
    vacia.insert = false;
    ASSERT_EQ(grabaRampaSrv(demo, vacia), 0);
    EXPECT_EQ(rangosDe(s("R01"), s("SAL")), QStringList{s("000300||000399")});
    EXPECT_EQ(rangosDe(s("R02"), s("LL1")), QStringList{s("000100||000199")});
}

TEST_F(RampasTest, EachRefusalAnswersItsCodeAndWritesNothing)
{
    struct Caso {
        const char* nombre;
        RampaSrv rampa;
        int codigo;
    };
    RampaSrv duplicada;
    // With the default operation SAL this is the key of the demo's ramp R01/SAL.
    duplicada.cod = s("R01");
    RampaSrv invertida;
    invertida.ra = {{"000500", "000499"}};
    RampaSrv solapada;
    // The first range is free and the second meets R01's 000001-000099 at 000090-000099. The
    // refusal must therefore also keep out the first, valid range.
    solapada.ra = {{"000600", "000699"}, {"000090", "000110"}};
    RampaSrv ruta;
    // A valid range beside the refused route: it must not be stored either.
    ruta.ra = {{"000700", "000799"}};
    ruta.rrd = {s("R01")};
    RampaSrv otraOperativa;
    otraOperativa.operativa = s("LL2");
    // The range and the route that R01 holds in SAL are accepted under LL2, so both conflicts are
    // judged within one operation.
    otraOperativa.ra = {{"000001", "000099"}};
    otraOperativa.rrd = {s("R01"), s("R02")};
    RampaSrv contigua;
    // A range whose start equals its end is valid; only a start above the end gets code 4.
    contigua.ra = {{"000200", "000200"}};
    const Caso casos[] = {
        {"a new ramp whose key exists", duplicada, 3},
        {"a range whose start is above its end", invertida, 4},
        {"a range overlapping another ramp's", solapada, 1},
        {"a route another ramp of the operation serves", ruta, 2},
        {"the same ranges and routes in another operation", otraOperativa, 0},
        {"a range beside another ramp's", contigua, 0},
    };
    // The cases share one server and the accepted ones stay stored. The last two both insert R03,
    // under LL2 and SAL, which works because the operation is part of the key.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Taken again for each case, since an accepted ramp changes the list.
        const QStringList antes = rampas();
        const QStringList rangosAntes = rangosDe(c.rampa.cod, c.rampa.operativa);
        EXPECT_EQ(grabaRampaSrv(demo, c.rampa), c.codigo);
        if (c.codigo != 0) {
            EXPECT_EQ(rampas(), antes);
            EXPECT_EQ(rangosDe(c.rampa.cod, c.rampa.operativa), rangosAntes);
        }
    }
}

TEST_F(RampasTest, OnlyTheSessionsOwnBranchKeepsItsRampsAndInputsFitTheirColumns)
{
    RampaSrv r;
    r.ra = {{"000800", "000899"}};
    // Saved with the default branch 000001, which is not the northern clerk's: an exception, not
    // one of the codes. The same ramp under her own 000002 is accepted next.
    EXPECT_FALSE(servertest::serverException([&] { grabaRampaSrv(norte, r); }).isEmpty());
    EXPECT_EQ(grabaRampaSrv(norte, r, s("000002")), 0);
    EXPECT_EQ(exporta(norte, s("SAL")), QStringList{s("000800_000899 R03")});
    ServerTestClient cliente{server};
    ASSERT_TRUE(cliente.loginCustomer(s("000001"), s("00001"), s("demo")));
    EXPECT_FALSE(servertest::serverException([&] { grabaRampaSrv(cliente, r); }).isEmpty());

    RampaSrv larga;
    // Seven characters where the other codes have six. As numbers the range is well ordered, so
    // only the length is left to refuse.
    larga.ra = {{"0000001", "000002"}};
    EXPECT_FALSE(servertest::serverException([&] { grabaRampaSrv(demo, larga); }).isEmpty());
    RampaSrv rutaLarga;
    rutaLarga.rrd = {s("R000001")};
    EXPECT_FALSE(servertest::serverException([&] { grabaRampaSrv(demo, rutaLarga); }).isEmpty());
    RampaSrv codigoLargo;
    codigoLargo.cod = s("R001");
    EXPECT_FALSE(servertest::serverException([&] { grabaRampaSrv(demo, codigoLargo); }).isEmpty());
    // Still the demo's two ramps: none of the refused saves left a row in branch 000001.
    EXPECT_EQ(rampas().size(), 2);
}

TEST_F(RampasTest, TheExportListsTheOperationsRangesOfTheSessionsBranch)
{
    RampaSrv r;
    // Sent with the higher range first, while the export below lists them by their start.
    r.ra = {{"000300", "000399"}, {"000200", "000299"}};
    ASSERT_EQ(grabaRampaSrv(demo, r), 0);
    EXPECT_EQ(exporta(demo, s("SAL")),
              (QStringList{s("000001_000099 R01"), s("000200_000299 R03"), s("000300_000399 R03")}));
    EXPECT_EQ(exporta(demo, s("LL1")), QStringList{s("000100_000199 R02")});
    EXPECT_TRUE(exporta(demo, s("CRU")).isEmpty());
    // DEMO's ramps, including the one just saved, do not reach the northern clerk's export.
    EXPECT_TRUE(exporta(norte, s("SAL")).isEmpty());
}

} // namespace
