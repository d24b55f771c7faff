// The couriers' settlement on the stand-in: a courier day's extras (GrabaCargoExtraRep), the
// providers' invoices marked settled and the settled days validated (LiqRepMarcarLiquidados,
// ValidaLiqRep), the validations listed and undone (ConsultaLiqRepValidadas, BorraLiqRepValidada),
// the monitor refusing to unmark a validated day, and who reads and writes what, each call over HTTP
// with the database dumped before and after where it must store nothing.
#include "tests/support/ServerTestClient.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Utf8.h"

#include "platform/core/DateTime.h"
#include "platform/remoting/StringArray.h"
#include "service/BorraLiqRepValidadaLlamada.h"
#include "service/ConsultaLiqRepValidadasLlamada.h"
#include "service/GrabaCargoExtraRepLlamada.h"
#include "service/LiqRepMarcarLiquidadosLlamada.h"
#include "service/LiqRepValidadaStruct.h"
#include "service/ValidaLiqRepLlamada.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>

#include <cmath>
#include <limits>

using servertest::ServerTestClient;
using servertest::strings;
using testsupport::s;
using testsupport::VeldaServer;

// Named, not anonymous: the folder's tests are built as one unit.
namespace liquidacionreptest {

// Dates are counted from today, with negative numbers for the past, because the rules under test
// compare ranges with the current day. Fixed dates would stop meeting them as time passes.
QDate dia(int desdeHoy)
{
    return QDate::currentDate().addDays(desdeHoy);
}

// The same day in the type that the service requests take.
core::DateTime fecha(int desdeHoy)
{
    return core::DateTime::fromDate(dia(desdeHoy));
}

// The same day as the seed text writes it, at midnight.
QString seedDia(int desdeHoy)
{
    return dia(desdeHoy).toString(s("yyyy-MM-dd")) + s("T00:00:00");
}

// A courier day of FACT_REP: deliveries of 24 hours and pickups of 48.
QString factRep(const QString& age, const QString& rep, const QString& nom, const QString& prove, int desdeHoy, int entregas,
                double importe)
{
    // The deliveries fill both the total and the 24-hour columns, and one pickup of 2.5 is always
    // added. With 12 deliveries at 36.6, F_TOTAL is 39.1. B_LIQUIDADO stays 0 even on days that
    // are settled, because the monitor's mark is a separate row, made by liquidado().
    return s("row\tFACT_REP\tV_COD_AGE_REP=%1\tV_COD_REP=%2\tV_NOM_REP=%3\tV_COD_PROVE=%4\tD_FECHA=%5\tI_TOTAL_ENTR=%6\tF_TOTAL_ENTR=%7"
             "\tI_TOTAL_ENV_24=%6\tF_TOTAL_ENV_24=%7\tI_TOTAL_REC_48=1\tF_TOTAL_REC_48=2.5\tF_TOTAL=%8\tB_LIQUIDADO=0\tB_MARCAR=0\n")
        .arg(age, rep, nom, prove, seedDia(desdeHoy), QString::number(entregas), QString::number(importe), QString::number(importe + 2.5));
}

// The monitor's mark that a courier's day is settled. A day in FACT_REP without such a row counts
// as not settled in the validation tests.
QString liquidado(const QString& age, const QString& rep, int desdeHoy)
{
    return s("row\tREP_LIQUIDADOS\tV_COD_AGE=%1\tV_COD_REP=%2\tD_FECHA=%3\tV_COD_USU_ALTA=USU1\n").arg(age, rep, seedDia(desdeHoy));
}

// The staff of 000001 (u1, cr, adm) and of 000003 (u2) write from the courier invoicing; "sl" only
// reads it and "hist" may open a historical database. REP01 and REP02 work for the providers P01
// and P02 of 000001, NRP01 for 000003; REP01's days 5 and 4 days ago are settled at the monitor,
// REP02's day 4 days ago is not; last week holds an invoiced validation and one that is not.
QString seed()
{
    // The last arg() applies only to the block of LIQ_REP_VALIDADAS rows, whose three validations
    // all run from 12 to 8 days ago. That leaves the worked days, 5 and 4 days ago, outside any
    // validation, so the tests can validate them anew.
    return servertest::testSeed + servertest::windowRights({s("u1"), s("cr"), s("adm"), s("u2"), s("hist")}, {s("bbtnFactRep")})
           + servertest::windowRights({s("u1"), s("cr"), s("adm")}, servertest::staffWriteWindows)
           + s("row\tAGENCIAS\tV_COD=000003\tV_NOM=Norte\tV_COD_CR=CR0002\tB_PROPIA=1\n"
               "login\tu2\tkind=user\tcod=USU2\tpass=x\tage=000003\ttipo=1\n"
               "login\tsl\tkind=user\tcod=USUSL\tpass=x\tage=000001\ttipo=1\n"
               "right\tsl\tmenu=bbtnFactRep\ttipo=SL\n"
               "right\tsl\tmenu=bbtnControlRepartidores\ttipo=LE\n"
               "login\thist\tkind=user\tcod=USUH\tpass=x\tage=000001\ttipo=1\n"
               "right\thist\tmenu=bbtnAccHistoricoAge\ttipo=LE\n"
               "row\tREPARTIDORES\tV_COD=REP01\tV_COD_AGE=000001\tV_NOM=Repartidor Uno\tB_ACTIVO=1\tB_FACTURAR=1\tV_FACTURAR=R\n"
               "row\tREPARTIDORES\tV_COD=REP02\tV_COD_AGE=000001\tV_NOM=Repartidor Dos\tB_ACTIVO=1\tB_FACTURAR=1\tV_FACTURAR=R\n"
               "row\tREPARTIDORES\tV_COD=NRP01\tV_COD_AGE=000003\tV_NOM=Repartidor Norte\tB_ACTIVO=1\tB_FACTURAR=1\tV_FACTURAR=R\n"
               "row\tPROVEEDORES_REP\tV_COD_AGE=000001\tV_COD=P01\tV_NOM=Mensajeros del Sur\n"
               "row\tPROVEEDORES_REP\tV_COD_AGE=000001\tV_COD=P02\tV_NOM=Transportes Vega\n"
               "row\tPROVEEDORES_REP\tV_COD_AGE=000003\tV_COD=P09\tV_NOM=Norte Express\n")
           + factRep(s("000001"), s("REP01"), s("Repartidor Uno"), s("P01"), -5, 12, 36.6)
           + factRep(s("000001"), s("REP01"), s("Repartidor Uno"), s("P01"), -4, 10, 30.5)
           + factRep(s("000001"), s("REP02"), s("Repartidor Dos"), s("P02"), -4, 7, 21.35)
           + factRep(s("000003"), s("NRP01"), s("Repartidor Norte"), s("P09"), -4, 3, 9.15) + liquidado(s("000001"), s("REP01"), -5)
           + liquidado(s("000001"), s("REP01"), -4) + liquidado(s("000003"), s("NRP01"), -4)
           + s("row\tLIQ_REP_VALIDADAS\tV_COD_AGE=000001\tD_FECHA_INI=%1\tD_FECHA_FIN=%2\tV_COD_PROVE=P01\tV_COD_REP=REP01\tV_COD_USU_ALTA=USU1"
               "\tB_FACTURADA=1\n"
               "row\tLIQ_REP_VALIDADAS\tV_COD_AGE=000001\tD_FECHA_INI=%1\tD_FECHA_FIN=%2\tV_COD_PROVE=P02\tV_COD_REP=REP02\tV_COD_USU_ALTA=USU1"
               "\tB_FACTURADA=0\n"
               "row\tLIQ_REP_VALIDADAS\tV_COD_AGE=000003\tD_FECHA_INI=%1\tD_FECHA_FIN=%2\tV_COD_PROVE=P09\tV_COD_REP=NRP01\tV_COD_USU_ALTA=USU2"
               "\tB_FACTURADA=0\n")
                 .arg(seedDia(-12), seedDia(-8));
}

// One server with the seed above. Each test builds its own, so whatever it stores ends with it.
struct Servidor {
    // The options are filled in by a lambda because the server must receive them complete in the
    // initializer list.
    Servidor()
        : server([] {
            VeldaServer::Options o;
            o.seed = seed();
            // The database is kept in a file so that dump() and una() can read what is stored
            // directly, without going through the service under test.
            o.databaseFile = true;
            return o;
        }())
    {
    }
    // The stored contents as text. Comparing one taken before a call with one taken after shows a
    // change in any table, including those a test does not name.
    QString dump() const { return testsupport::storedDump(server.databaseFile()); }
    // The result of one query as text. The tests join several columns or rows in the SQL itself so
    // that a single value carries them all.
    QString una(const QString& sql) const { return QString::fromUtf8(testsupport::storedBlob(server.databaseFile(), sql)); }
    VeldaServer server;
};

// One request serves three operations: an empty codigo adds a charge, a given one edits it, and
// borrar deletes it. The branch and the user are not sent; the first test shows that the server
// fills them in. Returns the service's code, 0 for success.
int extra(ServerTestClient& c, const QString& codigo, const QString& rep, int desdeHoy, double importe, const QString& obs,
          bool borrar = false)
{
    contract::GrabaCargoExtraRepPeticion p;
    p.strCodCargo = codigo;
    p.strCodRep = rep;
    p.dFecha = fecha(desdeHoy);
    p.dImporte = importe;
    p.strObs = obs;
    p.bBorrar = borrar;
    return contract::GrabaCargoExtraRep(*c.mantenimientos, p).iCodError;
}

// Asks for the providers' invoices to be marked as settled, never unmarked. Both days belong to
// the range. The codes are this call's own: 1 here is a bad range, while 1 from valida() is a day
// not settled.
int marca(ServerTestClient& c, const QStringList& proves, int desde, int hasta)
{
    contract::LiqRepMarcarLiquidadosPeticion p;
    p.arrFactProve = strings(proves);
    p.boLiquidado = true;
    p.dtFechaIni = fecha(desde);
    p.dtFechaFin = fecha(hasta);
    return contract::LiqRepMarcarLiquidados(*c.mantenimientos, p).iCodErrorOut;
}

// Both "all" flags are off, so the request covers only the couriers and providers listed. One list
// may be empty, which leaves the choice to the other; with both empty the server answers 4.
int valida(ServerTestClient& c, const QStringList& reps, const QStringList& proves, int desde, int hasta)
{
    contract::ValidaLiqRepPeticion p;
    p.dtFechaIni = fecha(desde);
    p.dtFechaFin = fecha(hasta);
    p.boTodosRepartidores = false;
    p.arrRepartidores = strings(reps);
    p.boTodosProveedores = false;
    p.arrProveedores = strings(proves);
    return contract::ValidaLiqRep(*c.mantenimientos, p).intCodErrorOut;
}

// "P01/REP01 P02/REP02": the validations the branch lists in the range.
QString validadas(ServerTestClient& c, const QString& agencia, int desde, int hasta)
{
    contract::ConsultaLiqRepValidadasPeticion p;
    p.strAgencia = agencia;
    p.dtFechaIni = fecha(desde);
    p.dtFechaFin = fecha(hasta);
    // Each entry also carries the courier's name, as in "P01/REP01/Repartidor Uno". The rows are
    // not sorted here, so they are compared in the server's order.
    const auto t = servertest::loadTable(contract::ConsultaLiqRepValidadas(*c.consultas, p).bConsLiqRepValidadas, s("CONS_LIQ_REP_VALIDADA"));
    QStringList out;
    for (t->first(); !t->eof(); t->next())
        out.append(t->value(s("V_COD_PROVE")).toString() + u'/' + t->value(s("V_COD_REP")).toString() + u'/'
                   + t->value(s("V_NOM_REP")).toString());
    return out.join(u' ');
}

// The range is fixed at 12 to 8 days ago, that of the seeded validations; an entry made here
// cannot name one stored by a test for other days.
LiqRepValidadaStruct entrada(const QString& age, const QString& prove, const QString& rep)
{
    LiqRepValidadaStruct e;
    e.strCodAge = age;
    e.strCodProve = prove;
    e.strCodRep = rep;
    e.dtFechaIni = fecha(-12);
    e.dtFechaFin = fecha(-8);
    return e;
}

// The codes of the entries not deleted.
QString borra(ServerTestClient& c, const QList<LiqRepValidadaStruct>& entradas)
{
    contract::BorraLiqRepValidadaPeticion p;
    // The array is created before the loop, so an empty list is sent as an array without entries.
    p.arrLiqRepValidada = LiqRepValidadaStructArray();
    for (const LiqRepValidadaStruct& e : entradas)
        p.arrLiqRepValidada->AddNew() = e;
    const contract::BorraLiqRepValidadaRespuesta r = contract::BorraLiqRepValidada(*c.mantenimientos, p);
    QStringList out;
    // An answer with no error array is read as nothing refused, and gives the same empty text as
    // an array with no entries.
    if (r.arrLiqRepValidadaError)
        for (int i = 0; i < r.arrLiqRepValidadaError->Count(); ++i)
            out.append(r.arrLiqRepValidadaError->ItemAt(i)->strCodRep);
    return out.join(u' ');
}

// The call raised a server exception or answered a code other than 0.
bool rehusado(const std::function<int()>& llamada)
{
    // A refusal may come in two forms, and the tests that use this accept either. If the call
    // throws, codigo keeps its 0 and the exception's text decides; if it returns, the code does.
    int codigo = 0;
    const QString e = servertest::serverException([&] { codigo = llamada(); });
    return !e.isEmpty() || codigo != 0;
}

int desmarca(ServerTestClient& c, const QString& rep, int desdeHoy)
{
    // Starts at -1, which is neither success nor the expected 5, so an answer that never sets the
    // code cannot pass for one. The "false" in the call asks for the mark to be removed.
    int codigo = -1;
    c.mantenimientos->MarcaRepartidorLiquidado(strings({rep}), fecha(desdeHoy), false, QString(), 0, codigo);
    return codigo;
}


TEST(LiquidacionRep, AnExtraIsAddedEditedAndDeletedOnItsCourierDayAndAResentOneIsStoredOnce)
{
    // The trailing underscore leaves the name s free for the text helper, which the body uses
    // throughout.
    Servidor s_;
    ServerTestClient c(s_.server);
    ASSERT_TRUE(c.loginUser(s("USU1"), s("secreto")).ok);
    ASSERT_EQ(extra(c, QString(), s("REP02"), -4, 12.5, s("Gasolina")), 0);
    // The new code is read from the database because extra() returns only the result code; it is
    // needed below to edit and delete the same charge.
    const QString codigo = s_.una(s("SELECT V_COD FROM CARGOS_EXTRA_REP"));
    EXPECT_EQ(codigo, s("0000000001"));
    // The courier's branch, the user and the second amount were not in the request. The second
    // amount fits 1.21 times the first, rounded to two decimals: 12.5 gives 15.125, stored as
    // 15.13.
    EXPECT_EQ(s_.una(s("SELECT V_COD_REP || ';' || V_COD_AGE_REP || ';' || V_COD_USU_ALTA || ';' || F_PRECIO_REP || ';' || F_PRECIO_REP_IMP "
                       "|| ';' || V_OBS || ';' || (D_FEC_HORA_ALTA IS NOT NULL) FROM CARGOS_EXTRA_REP")),
              s("REP02;000001;USU1;12.5;15.13;Gasolina;1"));
    // The reply was lost and the clerk pressed again: the same new charge stores nothing more.
    ASSERT_EQ(extra(c, QString(), s("REP02"), -4, 12.5, s("Gasolina")), 0);
    EXPECT_EQ(s_.una(s("SELECT count(*) FROM CARGOS_EXTRA_REP")), s("1"));
    // Another charge is another row, numbered on.
    ASSERT_EQ(extra(c, QString(), s("REP02"), -4, -3, QString()), 0);
    // The inner query sorts before the codes are joined, so the text does not depend on the order
    // in which the rows are stored.
    EXPECT_EQ(s_.una(s("SELECT group_concat(V_COD, ' ') FROM (SELECT V_COD FROM CARGOS_EXTRA_REP ORDER BY V_COD)")),
              s("0000000001 0000000002"));

    // With a code, the same call replaces the amount and the note in place. The second amount is
    // worked out again: 20.1 by 1.21 is 24.321, stored as 24.32.
    ASSERT_EQ(extra(c, codigo, s("REP02"), -4, 20.1, s("Peaje")), 0);
    EXPECT_EQ(s_.una(s("SELECT F_PRECIO_REP || ';' || F_PRECIO_REP_IMP || ';' || V_OBS FROM CARGOS_EXTRA_REP WHERE V_COD = '0000000001'")),
              s("20.1;24.32;Peaje"));
    ASSERT_EQ(extra(c, codigo, s("REP02"), -4, 20.1, s("Peaje"), true), 0);
    // The second charge remains under its own number: deleting the first does not renumber it.
    EXPECT_EQ(s_.una(s("SELECT group_concat(V_COD, ' ') FROM CARGOS_EXTRA_REP")), s("0000000002"));
}

TEST(LiquidacionRep, AnExtraOfAnotherCourierOrOfASettledDayIsRefusedWithItsCode)
{
    Servidor s_;
    ServerTestClient c(s_.server);
    ASSERT_TRUE(c.loginUser(s("USU1"), s("secreto")).ok);
    // This charge gets the code 0000000001, which the last case of the table tries to move. It is
    // stored before the dump, so the dump already includes it.
    ASSERT_EQ(extra(c, QString(), s("REP02"), -4, 5, s("Abierto")), 0);
    const QString before = s_.dump();
    struct Caso {
        const char* nombre;
        QString codigo;
        QString rep;
        int dia;
        int esperado;
    };
    // Code 1 answers a courier or a charge that the session cannot use, and 2 a settled day. The
    // last case would meet both, since REP01's day is settled too, and expects 1: the charge
    // belongs to another courier.
    const Caso casos[] = {
        {"unknown courier", QString(), s("REP77"), -4, 1},
        {"another branch's courier", QString(), s("NRP01"), -4, 1},
        {"no courier", QString(), QString(), -4, 1},
        {"a charge that is none", s("0000000099"), s("REP02"), -4, 1},
        {"a day settled at the monitor", QString(), s("REP01"), -4, 2},
        {"the charge moved onto a settled day's courier", s("0000000001"), s("REP01"), -4, 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        EXPECT_EQ(extra(c, k.codigo, k.rep, k.dia, 7, s("x")), k.esperado);
    }
    // Amounts beyond what a column holds store nothing either.
    for (double importe : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
        SCOPED_TRACE(importe);
        // Not a number, infinity and a value far too large. Either an exception or a code will do,
        // as long as the charge is refused.
        EXPECT_TRUE(rehusado([&] { return extra(c, QString(), s("REP02"), -4, importe, s("x")); }));
    }
    // A single comparison after all the refusals is enough: any row stored by one of them would
    // still be there.
    EXPECT_EQ(s_.dump(), before);
}

// The range is refused for several reasons, each with its own code, before the one valid path is
// followed: marking the invoices, validating, and finding the day locked at the monitor.
TEST(LiquidacionRep, TheValidationNeedsAPastRangeWhoseWorkedDaysAreAllSettled)
{
    Servidor s_;
    ServerTestClient c(s_.server);
    ASSERT_TRUE(c.loginUser(s("USU1"), s("secreto")).ok);
    const QString before = s_.dump();
    // A range reaching today is refused before anything is marked.
    EXPECT_EQ(marca(c, {s("P01")}, -5, 0), 1);
    // The end of the range must be before today: 0 and 3 are both refused, while -1 is accepted
    // further down.
    EXPECT_EQ(marca(c, {s("P01")}, -5, 3), 1);
    // A range that ends before it starts gets the same code as one that reaches today.
    EXPECT_EQ(marca(c, {s("P01")}, -3, -5), 1);
    // A range overlapping a validation of the branch.
    EXPECT_EQ(marca(c, {s("P01")}, -9, -2), 2);
    // None of the refused markings left a row, not even for the past days of their ranges.
    EXPECT_EQ(s_.dump(), before);

    // Neither a courier nor a provider is chosen, and an empty choice is refused rather than read
    // as "all".
    EXPECT_EQ(valida(c, {}, {}, -5, -1), 4);
    // REP02's day 4 days ago has no mark of the monitor.
    EXPECT_EQ(valida(c, {s("REP01"), s("REP02")}, {}, -5, -1), 1);
    // Chosen by the provider alone, REP02's unsettled day is found all the same.
    EXPECT_EQ(valida(c, {}, {s("P02")}, -5, -1), 1);
    // REP01 worked 5 and 4 days ago, so a range from 3 days ago holds no worked day to validate,
    // which has its own code.
    EXPECT_EQ(valida(c, {s("REP01")}, {}, -3, -1), 3);
    // The range shares the days 9 and 8 days ago with REP01's seeded validation, and a partial
    // overlap is enough to refuse it.
    EXPECT_EQ(valida(c, {s("REP01")}, {}, -9, -1), 2);
    EXPECT_EQ(s_.dump(), before);

    // The providers' invoices are marked; the monitor's marks stay as they were.
    const QString marcas = s_.una(s("SELECT group_concat(V_COD_REP || D_FECHA, ' ') FROM REP_LIQUIDADOS"));
    // P02 is accepted although REP02's day is not settled at the monitor: marking the invoices
    // does not need that mark, and validating does.
    ASSERT_EQ(marca(c, {s("P01"), s("P02")}, -5, -1), 0);
    EXPECT_EQ(s_.una(s("SELECT group_concat(V_COD_PROVE || ':' || B_LIQUIDADO || ':' || V_COD_USU_ALTA, ' ') FROM "
                       "(SELECT * FROM LIQ_REP_PROVE_LIQUIDADOS ORDER BY V_COD_PROVE)")),
              s("P01:1:USU1 P02:1:USU1"));
    // Compared with the text taken just before the call, so a monitor mark added or removed by it
    // would show.
    EXPECT_EQ(s_.una(s("SELECT group_concat(V_COD_REP || D_FECHA, ' ') FROM REP_LIQUIDADOS")), marcas);

    // Both worked days of REP01, 5 and 4 days ago, have their mark. The days from 3 to 1 days ago
    // have no work and do not stand in the way.
    ASSERT_EQ(valida(c, {s("REP01")}, {s("P01")}, -5, -1), 0);
    EXPECT_EQ(validadas(c, s("000001"), -5, -1), s("P01/REP01/Repartidor Uno"));
    // The same request again now overlaps the validation it has just stored, so sending it twice
    // cannot create two.
    EXPECT_EQ(valida(c, {s("REP01")}, {s("P01")}, -5, -1), 2);
    // A validated day cannot be unmarked at the monitor.
    const QString validado = s_.dump();
    // REP01's day 4 days ago is inside the new validation, and code 5 says so. The mark has to
    // stay, or a validated range would hold a day that is not settled.
    EXPECT_EQ(desmarca(c, s("REP01"), -4), 5);
    EXPECT_EQ(s_.dump(), validado);
}

TEST(LiquidacionRep, AnInvoicedValidationIsReportedAndKeptTheOthersAreUndone)
{
    Servidor s_;
    ServerTestClient c(s_.server);
    ASSERT_TRUE(c.loginUser(s("USU1"), s("secreto")).ok);
    // Both seeded validations of the branch are listed, invoiced or not; the range asked for is
    // exactly theirs.
    EXPECT_EQ(validadas(c, s("000001"), -12, -8), s("P01/REP01/Repartidor Uno P02/REP02/Repartidor Dos"));
    // Another branch's validations are none to this branch, whatever it asks.
    EXPECT_EQ(validadas(c, s("000003"), -12, -8), QString());
    // Starting one day later leaves the list empty: sharing days with the range is not enough for
    // a validation that begins before it.
    EXPECT_EQ(validadas(c, s("000001"), -11, -8), QString());

    // One call mixes three fates: REP01's is invoiced and comes back as an error, REP02's is
    // deleted, and NRP01's belongs to another branch and also comes back. The refused entries do
    // not stop the deletion of the one between them.
    EXPECT_EQ(borra(c, {entrada(s("000001"), s("P01"), s("REP01")), entrada(s("000001"), s("P02"), s("REP02")),
                        entrada(s("000003"), s("P09"), s("NRP01"))}),
              s("REP01 NRP01"));
    EXPECT_EQ(validadas(c, s("000001"), -12, -8), s("P01/REP01/Repartidor Uno"));
    // Counted in the database, because this session cannot list the rows of 000003.
    EXPECT_EQ(s_.una(s("SELECT count(*) FROM LIQ_REP_VALIDADAS WHERE V_COD_AGE = '000003'")), s("1"));
    // With no entries there is nothing to report and the call still answers normally.
    EXPECT_EQ(borra(c, {}), QString());
}

// The same four writes are tried by three kinds of session that must not write. Their data are
// otherwise good, or nearly the same as what USU1 stores in the tests above, so the refusal comes
// from the session.
TEST(LiquidacionRep, AReadOnlyProfileAHistoricalDatabaseAndACustomerWriteNothing)
{
    Servidor s_;
    const QString before = s_.dump();
    struct Caso {
        const char* nombre;
        // How the case logs in, true when it succeeds. It is a function because a customer uses
        // another login, and the historical case needs a second call after it.
        std::function<bool(ServerTestClient&)> entra;
    };
    const Caso casos[] = {
        {"SL profile", [](ServerTestClient& c) { return c.loginUser(s("USUSL"), s("x")).ok; }},
        {"historical database",
         [](ServerTestClient& c) {
             // Leaves on a failed login, so that the change of database is tried only from an open
             // session.
             if (!c.loginUser(s("USUH"), s("x")).ok)
                 return false;
             // From here on the session works on the historical database, and its writes must be
             // refused for that reason.
             c.mantenimientos->CambiaBDHistorico(s("HIST2026"), s("srvhist"));
             return true;
         }},
        {"customer", [](ServerTestClient& c) { return c.loginCustomer(s("000001"), s("CLI1"), s("c")); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ServerTestClient c(s_.server);
        // Without this check a failed login would also make every write fail, and the case would
        // pass without testing its profile.
        ASSERT_TRUE(k.entra(c));
        EXPECT_TRUE(rehusado([&] { return extra(c, QString(), s("REP02"), -4, 5, s("x")); }));
        EXPECT_TRUE(rehusado([&] { return marca(c, {s("P01"), s("P02")}, -5, -1); }));
        // Here REP01's days are settled and the range is free, so for USU1 this same request
        // answers 0.
        EXPECT_TRUE(rehusado([&] { return valida(c, {s("REP01")}, {s("P01")}, -5, -1); }));
        // borra() returns the refused couriers as text, which is turned into 1 or 0 so that
        // rehusado() can read it. REP02's validation is used because it is not invoiced and could
        // otherwise be deleted.
        EXPECT_TRUE(rehusado([&] { return borra(c, {entrada(s("000001"), s("P02"), s("REP02"))}).isEmpty() ? 0 : 1; }));
        // The dump is taken once, before the first case, so a row stored in any session would show
        // at the latest here.
        EXPECT_EQ(s_.dump(), before);
    }
}

TEST(LiquidacionRep, EachKindReadsTheSettlementOfItsOwnCouriersAndWritesTheirExtrasAlone)
{
    Servidor s_;
    {
        // The inner block ends this client's life once it has stored the one extra that the cases
        // start from.
        ServerTestClient c(s_.server);
        ASSERT_TRUE(c.loginUser(s("USU1"), s("secreto")).ok);
        ASSERT_EQ(extra(c, QString(), s("REP02"), -4, 5, s("Propio")), 0);
    }
    // The branch is written into the fragment by the caller, so a case can ask for one that its
    // session may not see.
    const QString fragmento = s(" where (FR.D_FEC_REP between '%1' and '%2') and FR.V_COD_AGE = '%3'");
    // Lists the settlement as "courier:service". REP01 worked two days, so its entries repeat;
    // removing duplicates and sorting leaves one for each courier and service, E24 for the seeded
    // 24-hour deliveries and R48 for the 48-hour pickups.
    const auto liqRep = [&](ServerTestClient& c, const QString& agencia) {
        const auto t = servertest::loadTable(
            c.consultas->TraeRegAddSQL(s("LIQ_REP"), strings({}), servertest::variants({}),
                                       fragmento.arg(dia(-6).toString(s("yyyyMMdd")), dia(-1).toString(s("yyyyMMdd")), agencia)),
            s("LIQ_REP"));
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out.append(t->value(s("V_COD_REP")).toString() + u':' + t->value(s("V_TIPO_SERV")).toString());
        out.removeDuplicates();
        out.sort();
        return out.join(u' ');
    };
    // Sends no filter at all, so the number of rows depends only on what the session may see.
    const auto extras = [&](ServerTestClient& c) {
        const auto t = servertest::loadTable(c.mantenimientos->TraeRegAddSQL(s("CARGOS_EXTRA_REP"), strings({}), servertest::variants({}), QString()),
                                             s("CARGOS_EXTRA_REP"));
        return QString::number(t->recordCount());
    };
    struct Caso {
        const char* nombre;
        std::function<bool(ServerTestClient&)> entra;
        QString agencia;
        QString liq;
        QString extras;
        bool escribe;
    };
    const QString propios = s("REP01:E24 REP01:R48 REP02:E24 REP02:R48");
    // The counts depend on the order of the cases. The first sees 1 extra and adds another; USU2
    // sees none and adds none; the regional centre then sees 2 and adds one; the administrator
    // sees 3. Moving or adding a case that writes changes the numbers after it.
    const Caso casos[] = {
        {"own branch", [](ServerTestClient& c) { return c.loginUser(s("USU1"), s("secreto")).ok; }, s("000001"), propios, s("1"), true},
        {"another branch", [](ServerTestClient& c) { return c.loginUser(s("USU2"), s("x")).ok; }, s("000001"), QString(), s("0"), false},
        {"another branch its own", [](ServerTestClient& c) { return c.loginUser(s("USU2"), s("x")).ok; }, s("000003"), s("NRP01:E24 NRP01:R48"),
         s("0"), false},
        {"regional centre", [](ServerTestClient& c) { return c.loginUser(s("ADMCR"), s("x")).ok; }, s("000001"), propios, s("2"), true},
        {"administrator", [](ServerTestClient& c) { return c.loginUser(s("ADM"), s("x")).ok; }, s("000003"), s("NRP01:E24 NRP01:R48"), s("3"),
         true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ServerTestClient c(s_.server);
        ASSERT_TRUE(k.entra(c));
        EXPECT_EQ(liqRep(c, k.agencia), k.liq);
        EXPECT_EQ(extras(c), k.extras);
        // Taken again in each case, since the earlier ones may have stored an extra.
        const QString before = s_.dump();
        // Each case sends the same charge for REP02, whichever branch it has just read. The
        // regional centre's is stored although the first case already added an equal one: the same
        // charge from another user is not taken for one sent twice.
        const int code = extra(c, QString(), s("REP02"), -4, 1, s("Otro"));
        EXPECT_EQ(code == 0, k.escribe);
        // A refusal must leave the database as it was; a session that may write is checked by the
        // next case's count instead.
        if (!k.escribe) {
            EXPECT_EQ(s_.dump(), before);
        }
    }
    // A customer reads none of it.
    ServerTestClient cliente(s_.server);
    ASSERT_TRUE(cliente.loginCustomer(s("000001"), s("CLI1"), s("c")));
    // Stays empty if the call throws, so the check below can look at both outcomes: an exception,
    // or an answer without rows. Any courier that does come through is printed.
    QString leido;
    const QString error = servertest::serverException([&] { leido = liqRep(cliente, s("000001")); });
    EXPECT_TRUE(!error.isEmpty() || leido.isEmpty()) << leido.toStdString();
}

} // namespace liquidacionreptest
