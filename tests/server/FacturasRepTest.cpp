// The couriers' invoicing on the stand-in: the days FacturasRep computes (deliveries, pickups and
// extras priced by the courier's rate), a day settled at the monitor left as it was, a call sent
// again storing each day once, FacturasRepNumReg's counts, FiltroFactRep's choices, its progress
// under process 49 while it runs, and who may compute or write the days.
#include "tests/support/ServerTestClient.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Utf8.h"

#include "platform/core/DateTime.h"
#include "platform/remoting/StringArray.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QElapsedTimer>

#include <atomic>
#include <cmath>
#include <thread>

using servertest::ServerTestClient;
using servertest::strings;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// REP01 (provider PR1) and REP02 (PR2) of branch 000001, REP03 of 000002. On 5 February REP01
// delivered a 24 and a 48 and had an extra of 5; on the 6th a 24 and a pickup. REP02's 5 February
// was settled at the monitor and computed earlier (total 99).
const QString facturasRepSeed = s(
    "row\tREPARTIDORES\tV_COD=REP01\tV_COD_AGE=000001\tV_NOM=Repartidor Uno\tB_ACTIVO=1\n"
    "row\tREPARTIDORES\tV_COD=REP02\tV_COD_AGE=000001\tV_NOM=Repartidor Dos\tB_ACTIVO=1\n"
    "row\tREPARTIDORES\tV_COD=REP03\tV_COD_AGE=000002\tV_NOM=Repartidor Tres\tB_ACTIVO=1\n"
    "row\tPROVEEDORES_REP\tV_COD_AGE=000001\tV_COD=PR1\tV_NOM=Proveedor Uno\tV_RAZ_SOCIAL=Proveedor Uno S.L.\n"
    "row\tPROVEEDORES_REP\tV_COD_AGE=000001\tV_COD=PR2\tV_NOM=Proveedor Dos\tV_RAZ_SOCIAL=Proveedor Dos S.A.\n"
    "row\tPROVEEDORES_REP_REP\tV_COD_AGE=000001\tV_COD_REP=REP01\tV_COD_PROV_REP=PR1\tV_COD_TAR=T1\n"
    "row\tPROVEEDORES_REP_REP\tV_COD_AGE=000001\tV_COD_REP=REP02\tV_COD_PROV_REP=PR2\tV_COD_TAR=T1\n"
    // REP01 works for PR2 too: its provider is the first, PR1, and each of its days is one row.
    "row\tPROVEEDORES_REP_REP\tV_COD_AGE=000001\tV_COD_REP=REP01\tV_COD_PROV_REP=PR2\tV_COD_TAR=T1\n"
    "row\tTARIFAS_REP_PRECIOS\tV_COD_AGE=000001\tV_COD_TAR=T1\tV_COD_TIPO_SERV=24\tF_PESO=5\tF_PRECIO_D0=9\n"
    "row\tTARIFAS_REP_PRECIOS\tV_COD_AGE=000001\tV_COD_TAR=T1\tV_COD_TIPO_SERV=24\tF_PESO=1\tF_PRECIO_D0=2.5\n"
    "row\tTARIFAS_REP_PRECIOS\tV_COD_AGE=000001\tV_COD_TAR=T1\tV_COD_TIPO_SERV=48\tF_PESO=1\tF_PRECIO_D0=3.1\n"
    "row\tTARIFAS_REP_PRECIOS_REC\tV_COD_AGE=000001\tV_COD_TAR=T1\tV_TIPO=AMB\tF_PESO=1\tF_PRECIO=4\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000005001\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\t"
    "V_COD_REP=REP01\tD_FEC_ENTR=2024-02-05T10:00:00\tV_CP_DES=28001\tV_DIR_DES=Calle Mayor\tB_ANULADO=0\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000005002\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=48\t"
    "V_COD_REP=REP01\tD_FEC_ENTR=2024-02-05T12:00:00\tV_CP_DES=28002\tV_DIR_DES=Plaza Nueva\tB_ANULADO=0\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000005003\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\t"
    "V_COD_REP=REP01\tD_FEC_ENTR=2024-02-06T09:00:00\tV_CP_DES=28001\tV_DIR_DES=Calle Mayor\tB_ANULADO=0\n"
    // A cancelled one counts for nothing.
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000005004\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\t"
    "V_COD_REP=REP01\tD_FEC_ENTR=2024-02-06T09:30:00\tB_ANULADO=1\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000005005\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\t"
    "V_COD_REP=REP02\tD_FEC_ENTR=2024-02-05T11:00:00\tB_ANULADO=0\n"
    // Another branch's courier.
    "row\tENVIOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000005006\tV_COD_AGE_DES=000002\tV_COD_TIPO_SERV=24\t"
    "V_COD_REP=REP03\tD_FEC_ENTR=2024-02-05T11:00:00\tB_ANULADO=0\n"
    "row\tRECOGIDAS\tV_COD=R000005001\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tV_COD_AGE_DES=000001\t"
    "V_COD_TIPO_SERV=24\tV_COD_REP=REP01\tD_FEC_REC=2024-02-06T00:00:00\n"
    "row\tCARGOS_EXTRA_REP\tV_COD=X1\tV_COD_AGE_REP=000001\tV_COD_REP=REP01\tD_FECHA=2024-02-05T00:00:00\tF_PRECIO_REP=5\n"
    "row\tREP_LIQUIDADOS\tV_COD_AGE=000001\tV_COD_REP=REP02\tD_FECHA=2024-02-05T00:00:00\n"
    "row\tFACT_REP\tV_COD_AGE_REP=000001\tV_COD_REP=REP02\tD_FECHA=2024-02-05T00:00:00\tV_COD_PROVE=PR2\tF_TOTAL=99\tB_LIQUIDADO=1\tB_MARCAR=0\n"
    "row\tFACT_REP\tV_COD_AGE_REP=000002\tV_COD_REP=REP03\tD_FECHA=2024-02-05T00:00:00\tF_TOTAL=7\tB_LIQUIDADO=0\tB_MARCAR=0\n"
    // A day of REP01 computed before that has no work now: it goes.
    "row\tFACT_REP\tV_COD_AGE_REP=000001\tV_COD_REP=REP01\tD_FECHA=2024-02-09T00:00:00\tF_TOTAL=1\tB_LIQUIDADO=0\tB_MARCAR=0\n"
    // The logins: u1 of 000001 with "LE", its "SL" twin, nocr of 000002, the regional centre and
    // the administrator, who also opens the historical databases.
    "right\tnocr\tmenu=bbtnFactRep\ttipo=LE\n"
    "login\tsl\tkind=user\tcod=SOLOLEE\tpass=x\tage=000001\ttipo=1\n"
    "right\tsl\tmenu=bbtnFactRep\ttipo=SL\n"
    "right\tadm\tmenu=bbtnAccHistoricoAge\ttipo=LE\n");

// Midnight at the start of a calendar day. Seen as a number, such a date is its day serial: 5
// February 2024 is 45327 and the 9th is 45331. The stored rows and the call log's detail are
// compared in that form below.
core::DateTime dia(int y, int m, int d)
{
    return core::DateTime::fromDate(QDate(y, m, d));
}

// Each test builds its own server from these options, so what one computes never reaches another.
// The database is kept in a file because the tests also read it directly, through storedBlob and
// storedDump, past what a session's rights would show.
VeldaServer::Options opciones()
{
    VeldaServer::Options options;
    options.seed = servertest::testSeed + servertest::writeRightsSeed + facturasRepSeed;
    options.databaseFile = true;
    return options;
}

// By default every courier and every provider is chosen. With a flag false, the XML list beside it
// decides, and a list without items then chooses nobody. The tests fill this by position, so the
// order of the fields matters: {false, xml({"REP01"}), true, {}} means courier REP01 with whatever
// provider.
struct Calculo {
    bool todosRep = true;
    QString xmlRep;
    bool todosProve = true;
    QString xmlProve;
};

// Runs FacturasRep for the client's own session. Without dates it covers the whole of February
// 2024, where all the seeded work lies. The id sent is the 36 characters after the first one of
// clientId, the same text the progress is asked for under and the call log repeats.
void factura(ServerTestClient& client, const Calculo& c = {}, core::DateTime desde = dia(2024, 2, 1), core::DateTime hasta = dia(2024, 2, 29))
{
    client.mantenimientos->FacturasRep(client.clientId().mid(1, 36), c.todosRep, c.xmlRep, c.todosProve, c.xmlProve, desde, hasta);
}

// Lists the stored days of February 2024. An empty list sets the matching "all" flag, so this
// helper cannot ask for nobody. With liquidados 0 settled and unsettled days both come, with 1 the
// settled ones, with 2 the unsettled ones. The codes travel here as string arrays, not as the XML
// that FacturasRep takes.
std::unique_ptr<dataset::MemTable> filtro(ServerTestClient& client, const QStringList& reps = {}, const QStringList& proves = {},
                                          int liquidados = 0)
{
    std::optional<QByteArray> stream;
    client.mantenimientos->FiltroFactRep(dia(2024, 2, 1), dia(2024, 2, 29), reps.isEmpty(), strings(reps), proves.isEmpty(), strings(proves),
                                         liquidados, stream);
    return servertest::loadTable(stream, s("FACT_REP"));
}

// Null prints as "-" and zero as "0.00", so a total that was never computed cannot pass for one
// computed as nothing. Fixed decimals also keep floating-point noise out of the comparison: 2.5 +
// 3.1 prints as 5.60.
QString numero(const core::Variant& v)
{
    return v.isNull() ? s("-") : QString::number(v.toDouble(), 'f', 2);
}

// "REP01 05 ent=2/5.60 e24=1/2.50 e48=1/3.10 rec=0/0.00 ext=5.00 par=2 tot=10.60 L0" a row a line.
QString dias(dataset::MemTable& t)
{
    // Rows are taken in the order the server sent them, without sorting, so comparing the text
    // checks that order as well.
    QStringList out;
    for (t.first(); !t.eof(); t.next()) {
        const auto v = [&t](const char* campo) { return t.value(QLatin1StringView(campo)); };
        // The first arg call fills %1 to %9 and the second gives its six values to the markers
        // left, %10 to %15. A field added in the middle shifts every later number, and the two
        // groups must be divided again to match.
        out.append(s("%1 %2 ent=%3/%4 e24=%5/%6 e48=%7/%8 rec=%9/%10 ext=%11 par=%12 tot=%13 L%14 %15")
                       .arg(v("V_COD_REP").toString(), v("D_FECHA").toDateTime().date().toString(s("dd")), v("I_TOTAL_ENTR").toString(),
                            numero(v("F_TOTAL_ENTR")), v("I_TOTAL_ENV_24").toString(), numero(v("F_TOTAL_ENV_24")),
                            v("I_TOTAL_ENV_48").toString(), numero(v("F_TOTAL_ENV_48")), v("I_TOTAL_REC").toString())
                       .arg(numero(v("F_TOTAL_REC")), numero(v("F_TOTAL_EXTRA")), v("I_TOTAL_PARADAS").toString(), numero(v("F_TOTAL")),
                            v("B_LIQUIDADO").toBool() ? s("1") : s("0"), v("V_RAZ_SOCIAL").toString()));
    }
    return out.join(u'\n');
}

const QString calculados = s("REP01 05 ent=2/5.60 e24=1/2.50 e48=1/3.10 rec=0/0.00 ext=5.00 par=2 tot=10.60 L0 Proveedor Uno S.L.\n"
                             "REP02 05 ent=/- e24=/- e48=/- rec=/- ext=- par= tot=99.00 L1 \n"
                             "REP01 06 ent=1/2.50 e24=1/2.50 e48=0/0.00 rec=1/4.00 ext=0.00 par=2 tot=6.50 L0 Proveedor Uno S.L.");

// Builds the list form FacturasRep and FacturasRepNumReg read: REP01 alone gives "<Root> <Item
// Valor = 'REP01'/> </Root>". Codes are inserted as they are, without escaping, so they must hold
// no quote or markup character.
QString xml(const QStringList& codigos)
{
    QString out = s("<Root>");
    for (const QString& c : codigos)
        out += s(" <Item Valor = '") + c + s("'/>");
    return out + s(" </Root>");
}

// The key of every stored day, of all branches, read from the database file and not through a
// session, so that a row left behind or written for another branch shows too. Each entry is
// branch, courier and day serial, as in "000001 REP01 45327", and the entries are joined by
// commas.
QString filasFactRep(const VeldaServer& server)
{
    return QString::fromUtf8(testsupport::storedBlob(
        server.databaseFile(),
        s("SELECT group_concat(V_COD_AGE_REP || ' ' || V_COD_REP || ' ' || CAST(D_FECHA AS INTEGER), ',') FROM (SELECT * FROM FACT_REP ORDER BY 1, 2, 3)")));
}

} // namespace

// The rows are checked twice, as a session lists them and as the file holds them. The listing
// covers branch 000001 alone, while the file also shows that the row of branch 000002 was left in
// place.
TEST(FacturasRep, ComputesTheBranchsDaysKeepsTheSettledOneAndASecondCallStoresEachDayOnce)
{
    VeldaServer server(opciones());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(s("USU1"), s("secreto")));
    factura(client);
    const auto filas = filtro(client);
    EXPECT_EQ(dias(*filas).toStdString(), calculados.toStdString());
    const QString almacenadas = filasFactRep(server);
    // REP01's old row of the 9th (45331) is gone and its 5th and 6th are there. The cancelled
    // shipment of the 6th adds no row and no amount, and REP03's row belongs to another branch.
    EXPECT_EQ(almacenadas, s("000001 REP01 45327,000001 REP01 45328,000001 REP02 45327,000002 REP03 45327"));

    // Sent again (a lost reply): the same days, each once.
    factura(client);
    EXPECT_EQ(filasFactRep(server), almacenadas);
    EXPECT_EQ(dias(*filtro(client)).toStdString(), calculados.toStdString());
    // The variable is assigned at each matching entry, not accumulated, so the last FacturasRep
    // call decides: the repeated one. Its detail is the session id, the first and last day as
    // serials (45323 is 1 February, 45351 is the 29th) and the two "all" flags.
    bool detalle = false;
    for (const VeldaServer::CallLogEntry& e : server.callLog())
        if (e.method == u"FacturasRep")
            detalle = e.detail == client.clientId().mid(1, 36) + s(";45323;45351;1;1");
    EXPECT_TRUE(detalle);
}

// The two computations build on each other: the first must leave REP01 alone so that the second
// can be seen to replace its old row. The listing cases then run on the state both have left.
TEST(FacturasRep, TheListsChooseTheCouriersAndProvidersComputedAndListed)
{
    VeldaServer server(opciones());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(s("USU1"), s("secreto")));
    // Only PR2's couriers: REP01's days stay as they were (its old 9th included).
    factura(client, {true, {}, false, xml({s("PR2")})});
    EXPECT_EQ(filasFactRep(server), s("000001 REP01 45331,000001 REP02 45327,000002 REP03 45327"));
    // Now the choice is by courier. REP01's 45331 disappears and 45327 and 45328 take its place,
    // while REP02, who was not chosen, keeps its row.
    factura(client, {false, xml({s("REP01")}), true, {}});
    EXPECT_EQ(filasFactRep(server), s("000001 REP01 45327,000001 REP01 45328,000001 REP02 45327,000002 REP03 45327"));

    struct Caso {
        QStringList reps, proves;
        int liquidados;
        QString esperado;
    };
    const QStringList lineas = calculados.split(u'\n');
    // Both lists must hold for a row to be listed: REP02 works for PR2, so asking for REP02
    // together with PR1 gives no rows. A provider alone is enough to choose, as PR1 brings both of
    // REP01's days.
    const Caso casos[] = {
        {{}, {}, 0, calculados},
        {{}, {}, 1, lineas[1]},
        {{}, {}, 2, lineas[0] + u'\n' + lineas[2]},
        {{s("REP02")}, {}, 0, lineas[1]},
        {{}, {s("PR1")}, 0, lineas[0] + u'\n' + lineas[2]},
        {{s("REP02")}, {s("PR1")}, 0, QString()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(dias(*filtro(client, c.reps, c.proves, c.liquidados)).toStdString(), c.esperado.toStdString()) << c.reps.join(u',').toStdString() << " "
                                                                                     << c.proves.join(u',').toStdString() << " " << c.liquidados;
}

// Nothing is computed before the counts are asked for, so they come from the work itself and not
// from stored days: REP01's only stored row at this point is the old 9th, yet two courier days are
// counted.
TEST(FacturasRep, TheCountsAreOfTheUnsettledDaysAndSaySomeChosenCourierIsSettled)
{
    VeldaServer server(opciones());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(s("USU1"), s("secreto")));
    struct Caso {
        Calculo eleccion;
        core::DateTime desde, hasta;
        QString esperado; // shipments, pickups, courier days, settled
    };
    // With everyone chosen there are 3 shipments (5001, 5002 and 5003), 1 pickup and 2 courier
    // days, and the settled flag comes from REP02. REP02 alone gives zeros with the flag set,
    // because its one shipment falls on the settled day. PR2 gives the same, since REP01 counts
    // under its first provider only. The 6th alone has no settled day, and a list without items
    // chooses nobody, which is an answer and not an error.
    const Caso casos[] = {
        {{}, dia(2024, 2, 1), dia(2024, 2, 29), s("3 1 2 1")},
        {{false, xml({s("REP01")}), true, {}}, dia(2024, 2, 1), dia(2024, 2, 29), s("3 1 2 0")},
        {{false, xml({s("REP02")}), true, {}}, dia(2024, 2, 1), dia(2024, 2, 29), s("0 0 0 1")},
        {{true, {}, false, xml({s("PR2")})}, dia(2024, 2, 1), dia(2024, 2, 29), s("0 0 0 1")},
        {{}, dia(2024, 2, 6), dia(2024, 2, 6), s("1 1 1 0")},
        {{false, s("<Root> </Root>"), true, {}}, dia(2024, 2, 1), dia(2024, 2, 29), s("0 0 0 0")},
    };
    for (const Caso& c : casos) {
        // The counts start at -1, so an output the call did not fill cannot be taken for a count
        // of zero.
        int env = -1, rec = -1, rme = -1;
        bool liq = false;
        client.mantenimientos->FacturasRepNumReg(c.eleccion.todosRep, c.eleccion.xmlRep, c.eleccion.todosProve, c.eleccion.xmlProve, c.desde,
                                                 c.hasta, env, rec, rme, liq);
        EXPECT_EQ(s("%1 %2 %3 %4").arg(env).arg(rec).arg(rme).arg(liq ? 1 : 0), c.esperado) << c.eleccion.xmlRep.toStdString();
    }
}

TEST(FacturasRep, BadInputsAreRefusedAndStoreNothing)
{
    VeldaServer server(opciones());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(s("USU1"), s("secreto")));
    // A dump of the stored database taken before the refused calls. Comparing it afterwards covers
    // everything the dump holds, not just FACT_REP.
    const QString antes = testsupport::storedDump(server.databaseFile());
    struct Caso {
        const char* nombre;
        Calculo eleccion;
        core::DateTime desde, hasta;
    };
    // A bare code where XML is due, XML that breaks off, a range that runs backwards, one of 424
    // days, a date that is not a number, and a serial past 2958465, which is 31 December 9999. The
    // choice is otherwise valid in the date cases, so the dates alone cause the refusal.
    const Caso casos[] = {
        {"no list", {false, s("REP01"), true, {}}, dia(2024, 2, 1), dia(2024, 2, 29)},
        {"broken list", {true, {}, false, s("<Root> <Item Valor = 'PR1'")}, dia(2024, 2, 1), dia(2024, 2, 29)},
        {"end before start", {}, dia(2024, 2, 29), dia(2024, 2, 1)},
        {"over a year", {}, dia(2023, 1, 1), dia(2024, 2, 29)},
        {"no date", {}, core::DateTime(std::nan("")), dia(2024, 2, 29)},
        {"year 10000", {}, dia(2024, 2, 1), core::DateTime(3000000.0)},
    };
    for (const Caso& c : casos) {
        const QString error = servertest::serverException([&] { factura(client, c.eleccion, c.desde, c.hasta); });
        EXPECT_FALSE(error.isEmpty()) << c.nombre;
    }
    EXPECT_EQ(testsupport::storedDump(server.databaseFile()), antes);
    // The listing refuses bad input as well, where it could have answered with an empty table:
    // first a settled choice of 3, outside 0 to 2, then a courier code of seven characters.
    std::optional<QByteArray> stream;
    EXPECT_FALSE(servertest::serverException([&] {
                     client.mantenimientos->FiltroFactRep(dia(2024, 2, 1), dia(2024, 2, 29), true, strings({}), true, strings({}), 3, stream);
                 }).isEmpty());
    EXPECT_FALSE(servertest::serverException([&] {
                     client.mantenimientos->FiltroFactRep(dia(2024, 2, 1), dia(2024, 2, 29), false, strings({s("REP0001")}), true,
                                                          strings({}), 0, stream);
                 }).isEmpty());
}

// Each kind of session: what it computes of branch 000001's days, what it lists, and that no
// session writes FACT_REP by a delta of its own.
TEST(FacturasRep, EachKindComputesOnlyItsBranchsDaysAndNoneWritesThemByADelta)
{
    // One kind of session and what it may do. The listing is checked even when the computation was
    // refused, so listadas then describes the seeded days.
    struct Caso {
        const char* nombre;
        const char* login;
        const char* clave;
        QString base;        // the database the login opens
        bool calcula;        // FacturasRep stores its branch's days
        QString listadas;    // the couriers FiltroFactRep lists, after the computation
    };
    // "REP01 REP02 REP01" is the computed state: two rows on the 5th and REP01's 6th. "REP02
    // REP01" is the seeded one: REP02's 5th, then REP01's old 9th. The administrator appears twice
    // because the database opened at login decides too: the same login computes in ACTUAL and is
    // refused in HIST2023.
    const Caso casos[] = {
        {"own branch", "USU1", "secreto", s("ACTUAL"), true, s("REP01 REP02 REP01")},
        {"read-only profile", "SOLOLEE", "x", s("ACTUAL"), false, s("REP02 REP01")},
        {"another branch", "NOCR", "x", s("ACTUAL"), true, s("REP03")},
        {"regional centre", "ADMCR", "x", s("ACTUAL"), true, s("REP01 REP02 REP01")},
        {"administrator", "ADM", "x", s("ACTUAL"), true, s("REP01 REP02 REP01")},
        {"administrator, historical database", "ADM", "x", s("HIST2023"), false, s("REP02 REP01")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh server for each case: days computed by one session would otherwise be listed by
        // the next and hide whether that one could compute.
        VeldaServer server(opciones());
        ServerTestClient client(server);
        QString version;
        // LoginSimple is called directly because the case has to name the database to open.
        ASSERT_TRUE(client.login->LoginSimple(QString::fromUtf8(c.login), QString::fromUtf8(c.clave), s("CLIENT"), c.base, c.base, false,
                                              QString(), QString(), version));
        const QString antes = testsupport::storedDump(server.databaseFile());
        const QString error = servertest::serverException([&] { factura(client); });
        EXPECT_EQ(error.isEmpty(), c.calcula) << error.toStdString();
        if (!c.calcula) {
            EXPECT_EQ(testsupport::storedDump(server.databaseFile()), antes);
        }
        // Another branch computes its own days only: branch 000001's stay as they were.
        if (QString::fromUtf8(c.login) == u"NOCR") {
            // The rows are sorted by branch, so the first two entries are those of 000001. REP01's
            // 45331 still being there shows that the other branch's run did not clear it.
            EXPECT_EQ(filasFactRep(server).section(u',', 0, 1), s("000001 REP01 45331,000001 REP02 45327"));
        }
        QStringList listadas;
        const auto filas = filtro(client);
        for (filas->first(); !filas->eof(); filas->next())
            listadas.append(filas->value(s("V_COD_REP")).toString());
        EXPECT_EQ(listadas.join(u' '), c.listadas);

        // A delta of the session's own never writes the days, its branch's or another's.
        const QString conDelta = testsupport::storedDump(server.databaseFile());
        // Both branches are tried, so the refusal cannot be put down to the branch alone. No row
        // is stored for 20 February, so it cannot come from a repeated key either.
        for (const char* agencia : {"000001", "000002"}) {
            const dataset::Delta delta = servertest::oneChange(
                s("FACT_REP"), dataset::ChangeType::Insert,
                {{s("V_COD_AGE_REP"), QString::fromUtf8(agencia)}, {s("V_COD_REP"), s("REP01")}, {s("D_FECHA"), dia(2024, 2, 20)}},
                {{s("F_TOTAL"), 1000.0}, {s("B_LIQUIDADO"), false}});
            EXPECT_FALSE(servertest::deltaRefusal(client, delta).isEmpty()) << agencia;
        }
        EXPECT_EQ(testsupport::storedDump(server.databaseFile()), conDelta);
    }

    // A customer computes and lists nothing.
    VeldaServer server(opciones());
    ServerTestClient cliente(server);
    ASSERT_TRUE(cliente.loginCustomer(s("000001"), s("CLI1"), s("c")));
    // The customer has a server of its own, still as seeded, so one dump covers both refused
    // calls.
    const QString antes = testsupport::storedDump(server.databaseFile());
    EXPECT_FALSE(servertest::serverException([&] { factura(cliente); }).isEmpty());
    std::optional<QByteArray> stream;
    EXPECT_FALSE(servertest::serverException([&] {
                     cliente.mantenimientos->FiltroFactRep(dia(2024, 2, 1), dia(2024, 2, 29), true, strings({}), true, strings({}), 0, stream);
                 }).isEmpty());
    EXPECT_EQ(testsupport::storedDump(server.databaseFile()), antes);
}

// A long computation (its steps resting 300 ms each, outside the write turn): another session of
// the same login reads its progress under the worker's id and process 49 through its three
// labels, another login's save answers within a second, and once it has ended nothing is noted.
TEST(FacturasRep, WhileItRunsItsProgressIsReadAndAnotherSessionSavesAtOnce)
{
    // The pause is set before any session starts the computation. Without the rests the run could
    // end between two polls, and neither its labels nor the save in the middle could be observed.
    VeldaServer server(opciones());
    server.control(s("factrep-pause 300"));
    // While the computation runs, the worker's client is used by the second thread only and the
    // other two by this one, so no client is shared between threads.
    ServerTestClient trabajador(server);
    ServerTestClient ventana(server);
    ServerTestClient otra(server);
    ASSERT_TRUE(trabajador.loginSimple(s("USU1"), s("secreto")));
    ASSERT_TRUE(ventana.loginSimple(s("USU1"), s("secreto")));
    ASSERT_TRUE(otra.loginSimple(s("ADMCR"), s("x")));
    const QString id = trabajador.clientId().mid(1, 36);
    // Returns the message noted for process 49 under the worker's id. The server answers -1 when
    // nothing is noted; -2 is this function's own value for an answer without iIdMensaje, so the
    // two cannot be confused.
    const auto progreso = [&ventana, &id] {
        std::optional<remoting::DataParameterArray> out;
        ventana.mantenimientos->ExecuteCommandEx(s("PA_SIS_PROGR_PROC_GET"),
                                                 servertest::parameters({{s("vIdSesion"), id}, {s("iIdProceso"), 49}}), out);
        int mensaje = -2;
        for (int i = 0; out && i < out->Count(); ++i)
            if (out->ItemAt(i)->Name == u"iIdMensaje")
                mensaje = out->ItemAt(i)->Value.toInt();
        return mensaje;
    };

    std::atomic<bool> fin{false};
    QString error;
    // The refusal is caught inside the thread, as an exception leaving a thread's function would
    // end the whole test program. The text is written before fin is set and read only after the
    // join.
    std::thread calculo([&] {
        error = servertest::serverException([&] { factura(trabajador); });
        fin = true;
    });
    QList<int> mensajes;
    qint64 guardado = -1;
    while (!fin) {
        const int m = progreso();
        // A label is recorded when it changes, not at each poll. A -1 is skipped because the first
        // polls may come before the computation has noted anything and the last after it has
        // ended.
        if (m != -1 && (mensajes.isEmpty() || mensajes.last() != m))
            mensajes.append(m);
        // The save is sent once, when the second label has been seen, so the computation is known
        // to be under way. Had that moment never come, guardado would still be -1 and the check on
        // it below would fail.
        if (guardado < 0 && mensajes.size() >= 2) {
            QElapsedTimer reloj;
            reloj.start();
            const QString rechazo = servertest::deltaRefusal(
                otra, servertest::oneChange(s("CARGOS_EXTRA_REP"), dataset::ChangeType::Insert, {{s("V_COD"), s("X9")}},
                                            {{s("V_COD_AGE_REP"), s("000001")}, {s("V_COD_REP"), s("REP02")}, {s("D_FECHA"), dia(2024, 2, 7)},
                                             {s("F_PRECIO_REP"), 1.0}}));
            guardado = reloj.elapsed();
            EXPECT_TRUE(rechazo.isEmpty()) << rechazo.toStdString();
        }
        // Polling every 100 ms against rests of 300 ms gives each label several chances to be
        // read.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    calculo.join();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // The order is part of the check: 69 first, then 67, then 70, each once.
    EXPECT_EQ(mensajes, (QList<int>{69, 67, 70}));
    EXPECT_GE(guardado, 0);
    EXPECT_LT(guardado, 1000);
    EXPECT_EQ(progreso(), -1);
    // The extra saved for REP02 on 7 February while the computation ran adds no day to its result:
    // there is no row 45329.
    EXPECT_EQ(filasFactRep(server), s("000001 REP01 45327,000001 REP01 45328,000001 REP02 45327,000002 REP03 45327"));
}

TEST(FacturasRep, AFailedCallLeavesNoProgressNoted)
{
    VeldaServer server(opciones());
    // The refusal asked for here strikes the next computation only: the later call succeeds
    // although nothing switches it off.
    server.control(s("refuse-factrep on"));
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(s("USU1"), s("secreto")));
    EXPECT_FALSE(servertest::serverException([&] { factura(client); }).isEmpty());
    std::optional<remoting::DataParameterArray> out;
    // Asked with the failed session's own id and process, where a note left behind would be found
    // and would make a window that watches it believe the computation still runs.
    client.mantenimientos->ExecuteCommandEx(s("PA_SIS_PROGR_PROC_GET"),
                                            servertest::parameters({{s("vIdSesion"), client.clientId().mid(1, 36)}, {s("iIdProceso"), 49}}), out);
    ASSERT_TRUE(out);
    for (int i = 0; i < out->Count(); ++i) {
        if (out->ItemAt(i)->Name == u"iIdMensaje") {
            EXPECT_EQ(out->ItemAt(i)->Value.toInt(), -1);
        }
    }
    // The next call runs as usual.
    factura(client);
    EXPECT_EQ(filasFactRep(server), s("000001 REP01 45327,000001 REP01 45328,000001 REP02 45327,000002 REP03 45327"));
}
