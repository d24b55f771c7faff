// EST_ENVIOS and its detail over HTTP, by the window's own texts: each grouping's counts, sums and
// averages against the branch's total of the range, the states, incidents and follow-ups, the
// decimals "I_DEC_FLOAT" (0 to 6, any other refused), and what a branch, a regional administrator
// and an administrator each get.
#include "reports/statistics/shipments/FiltroInfEstEnvios.h"
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::VeldaServer;

namespace {

// Branches 000001 and 000002 of the centre CR0001, 000003 of CR0003. Transit from 2 to 5 March
// 2026 (000001's 0000000004 on 20 February, out of the range); 000001's 0000000003 is local.
// 0000000001 of 000001 passed through REP and ENT, has a resolved incident and a grave follow-up;
// its 0000000002 passed through REP alone, with an unresolved incident; 000002's 0000000001 was
// delivered (ENT) with a follow-up that is not grave.
const char* const kSemillaEstEnvios = R"(row	AGENCIAS	V_COD=000001	V_NOM=Central	V_COD_CR=CR0001	B_PROPIA=1
row	AGENCIAS	V_COD=000002	V_NOM=Norte	V_COD_CR=CR0001	B_PROPIA=1
row	AGENCIAS	V_COD=000003	V_NOM=Lejana	V_COD_CR=CR0003	B_PROPIA=1
login	b2	kind=user	cod=NOR	pass=x	age=000002	tipo=1
login	cr	kind=user	cod=ADMCR	pass=x	age=000001	tipo=2
login	adm	kind=user	cod=ADM	pass=x	age=000001	tipo=3
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000000001	D_FECHA=2026-03-02T00:00:00	V_COD_AGE_DES=000002	V_TIPO_ENV=N	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=2.5	F_REEMBOLSO=10	F_PORTE_DEB=0	V_FRANJA_HORARIA=M	V_COD_REP=REP01
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000000002	D_FECHA=2026-03-03T00:00:00	V_COD_AGE_DES=000002	V_TIPO_ENV=N	V_COD_TIPO_SERV=24	I_BUL=2	F_PESO_ORI=4	F_REEMBOLSO=0	F_PORTE_DEB=5
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000000003	D_FECHA=2026-03-04T00:00:00	V_COD_AGE_DES=000001	V_TIPO_ENV=L	V_COD_TIPO_SERV=24	I_BUL=3	F_PESO_ORI=1	F_REEMBOLSO=0	F_PORTE_DEB=0
row	ENVIOS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000000001	D_FECHA=2026-03-03T00:00:00	V_COD_AGE_DES=000003	V_TIPO_ENV=N	V_COD_TIPO_SERV=24	I_BUL=4	F_PESO_ORI=10	F_REEMBOLSO=20	F_PORTE_DEB=0
row	ENVIOS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000000002	D_FECHA=2026-03-05T00:00:00	V_COD_AGE_DES=000001	V_TIPO_ENV=R	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=0.5	F_REEMBOLSO=0	F_PORTE_DEB=0
row	ENVIOS	V_COD_AGE_CARGO=000003	V_COD_AGE_ORI=000003	V_ALBARAN=0000000001	D_FECHA=2026-03-04T00:00:00	V_COD_AGE_DES=000003	V_TIPO_ENV=N	V_COD_TIPO_SERV=24	I_BUL=2	F_PESO_ORI=3	F_REEMBOLSO=0	F_PORTE_DEB=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000000004	D_FECHA=2026-02-20T00:00:00	V_COD_AGE_DES=000002	V_TIPO_ENV=N	V_COD_TIPO_SERV=24	I_BUL=8	F_PESO_ORI=8	F_REEMBOLSO=0	F_PORTE_DEB=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000000001	I_ID=1	V_COD_TIPO_EST=REP	D_FEC_HORA_ALTA=2026-03-02T10:00:00	B_ULT=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000000001	I_ID=2	V_COD_TIPO_EST=ENT	D_FEC_HORA_ALTA=2026-03-03T10:00:00	B_ULT=1
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000000002	I_ID=1	V_COD_TIPO_EST=REP	D_FEC_HORA_ALTA=2026-03-03T10:00:00	B_ULT=1
row	ENV_ESTADOS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000000001	I_ID=1	V_COD_TIPO_EST=ENT	D_FEC_HORA_ALTA=2026-03-04T10:00:00	B_ULT=1
row	ENV_INCIDENCIAS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000000001	I_ID=1	V_COD_TIPO_INC=AUS	B_RESUELTA=1	D_FEC_HORA_ALTA=2026-03-02T12:00:00
row	ENV_INCIDENCIAS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000000002	I_ID=1	V_COD_TIPO_INC=AUS	B_RESUELTA=0	D_FEC_HORA_ALTA=2026-03-03T12:00:00
row	ENV_SEGUIMIENTO	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000000001	I_ID=1	B_GRAVE=1
row	ENV_SEGUIMIENTO	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000000001	I_ID=1	B_GRAVE=0
)";

// Every test here starts from this filter. The range ends on 9 March, past the last seeded
// shipment (5 March), so the dates drop only the one of 20 February. visibilidad stays at its
// default: the tests send the same text under each login, and the differences they expect between
// sessions have to come from the server.
FiltroInfEstEnvios filtroEstEnvios(AgrupacionEstEnvios agrupacion = AgrupacionEstEnvios::AgenciasCargo)
{
    FiltroInfEstEnvios f;
    f.desde = QDate(2026, 3, 2);
    f.hasta = QDate(2026, 3, 9);
    f.agrupacion = agrupacion;
    return f;
}

// One server and one seed serve all the tests of the suite, which only query it, so their order
// does not matter. A test that changed ENVIOS or its detail tables would shift the expected
// strings of the others. The helpers are static because they need nothing but the shared server.
class EstEnviosServidor : public ::testing::Test {
protected:
    // GoogleTest calls this once before the suite's first test, not before each one; the server is
    // started and seeded a single time.
    static void SetUpTestSuite()
    {
        VeldaServer::Options o;
        o.seed = QString::fromUtf8(kSemillaEstEnvios);
        servidor = new VeldaServer(o);
    }
    static void TearDownTestSuite()
    {
        // The fixture owns the server through a raw pointer, so it has to be deleted here, after
        // the last test. Each client lives inside one helper call or one loop turn and is gone by
        // then.
        delete servidor;
        servidor = nullptr;
    }

    // Runs one request under one login and gives the rows as a table in memory. nombres and
    // valores are parallel lists: the value at a position belongs to the name at the same
    // position, so they must have equal lengths. texto is the part the filter builds, which the
    // server joins to its own statement for tabla.
    static std::unique_ptr<dataset::MemTable> trae(const char* login, const QString& tabla, const QStringList& nombres,
                                                   const QList<core::Variant>& valores, const QString& texto)
    {
        // A new client per call keeps one login's session from carrying over to the next, which
        // matters where a test compares ADM, ADMCR and NOR.
        ServerTestClient c(*servidor);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns one. The login is streamed so that a failure tells which
        // session it was.
        EXPECT_TRUE(c.loginUser(QString::fromUtf8(login), u"x"_s).ok) << login;
        return servertest::loadTable(c.consultas->TraeRegAddSQL(tabla, strings(nombres), variants(valores), texto), tabla);
    }

    // "branch:matched/total" per master row, in order.
    static QString cuentas(const char* login, const FiltroInfEstEnvios& f)
    {
        // The text comes from the same function the window uses, so these tests cover the builder
        // and the server together.
        const ConsultaEstEnvios consulta = ConsultaInfEstEnvios(f);
        EXPECT_TRUE(consulta.valida());
        const auto t = trae(login, u"EST_ENVIOS"_s, {u"I_DEC_FLOAT"_s}, {2}, consulta.maestro);
        QStringList out;
        // Rows are joined in the order they arrive, so comparing the string also checks the sort
        // by branch. A branch with no matched shipment has no row and leaves no "0/n" entry.
        for (t->first(); !t->eof(); t->next())
            out.append(t->value(u"V_COD_AGE"_s).toString() + u':' + t->value(u"I_ENVIOS"_s).toString() + u'/'
                       + t->value(u"I_TOTAL_ENVIOS"_s).toString());
        return out.join(u' ');
    }

    // "branch:parcels/weight/cod/carriage|averages" per master row.
    static QString sumas(const char* login, const FiltroInfEstEnvios& f, const core::Variant& decimales = 2)
    {
        // decimales is a Variant and not an int so that a test can also send null. The validity of
        // the filter is not checked here; a refused filter would send an empty text.
        const auto t = trae(login, u"EST_ENVIOS"_s, {u"I_DEC_FLOAT"_s}, {decimales}, ConsultaInfEstEnvios(f).maestro);
        QStringList out;
        for (t->first(); !t->eof(); t->next()) {
            QStringList v;
            // The order of these columns, and of the averages below, fixes the order of the
            // numbers in the expected strings: parcels, weight, cash on delivery, carriage due.
            for (const char* campo : {"I_TOTAL_BULTOS", "F_TOTAL_PESO", "F_TOTAL_REEMB", "F_TOTAL_PORTE_DEB"})
                v.append(t->value(QString::fromUtf8(campo)).toString());
            QStringList m;
            for (const char* campo : {"F_MEDIA_BULTOS", "F_MEDIA_PESO", "F_MEDIA_REEMB", "F_MEDIA_PORTE_DEB"})
                m.append(t->value(QString::fromUtf8(campo)).toString());
            out.append(t->value(u"V_COD_AGE"_s).toString() + u':' + v.join(u'/') + u'|' + m.join(u'/'));
        }
        return out.join(u' ');
    }

    // inline lets the static member be defined inside the class. It is protected, so the TEST_F
    // bodies, which are derived classes, can reach it.
    static inline VeldaServer* servidor = nullptr;
};

} // namespace

// By charge, 000001 has three shipments in the range and its 0000000003 is local, hence 2/3. By
// destination, 000001 receives that local one and 0000000002 of 000002, hence 1/2. ADMCR gets the
// same figures without 000003, which is of another centre. NOR gets the row of 000002 alone,
// although shipments charged to 000001 are addressed to it.
TEST_F(EstEnviosServidor, EachSessionCountsTheMatchedShipmentsPerGroupingAgainstItsBranchTotal)
{
    const struct {
        const char* que;
        const char* login;
        AgrupacionEstEnvios agrupacion;
        const char* esperado;
    } casos[] = {
        {"administrator by charge: the local one out of the matched, not of the total", "ADM", AgrupacionEstEnvios::AgenciasCargo,
         "000001:2/3 000002:2/2 000003:1/1"},
        {"administrator by origin", "ADM", AgrupacionEstEnvios::AgenciasOrigen, "000001:2/3 000002:2/2 000003:1/1"},
        {"administrator by destination", "ADM", AgrupacionEstEnvios::AgenciasDestino, "000001:1/2 000002:2/2 000003:2/2"},
        {"regional administrator: its centre's branches alone", "ADMCR", AgrupacionEstEnvios::AgenciasDestino, "000001:1/2 000002:2/2"},
        {"regional administrator by charge", "ADMCR", AgrupacionEstEnvios::AgenciasCargo, "000001:2/3 000002:2/2"},
        {"branch: its own row, by charge", "NOR", AgrupacionEstEnvios::AgenciasCargo, "000002:2/2"},
        {"branch: its own row, by destination", "NOR", AgrupacionEstEnvios::AgenciasDestino, "000002:2/2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(cuentas(c.login, filtroEstEnvios(c.agrupacion)), QString::fromUtf8(c.esperado));
    }
}

// The local shipment counts in neither the sums nor the averages. For 000001 the weights are 2.5 +
// 4 = 6.5 over two matched shipments, which gives 3.25; dividing by the branch total of three
// would give another figure.
TEST_F(EstEnviosServidor, TheSumsAndAveragesAreOfTheMatchedShipmentsToTheDecimalsAsked)
{
    EXPECT_EQ(sumas("ADM", filtroEstEnvios()), u"000001:3/6.5/10/5|1.5/3.25/5/2.5 000002:5/10.5/20/0|2.5/5.25/10/0 000003:2/3/0/0|2/3/0/0"_s);
    FiltroInfEstEnvios f = filtroEstEnvios();
    // The false turns off "all branches" and makes the list count. Only 000002 is left, whose 10.5
    // and 5.25 show the rounding at each number of decimals.
    f.ageCar = {false, {u"000002"_s}};
    // 5.25 becomes 5.3: a half rounds away from zero, not to the even digit.
    EXPECT_EQ(sumas("ADM", f, 1), u"000002:5/10.5/20/0|2.5/5.3/10/0"_s);
    // With no decimals 10.5 becomes 11 and 2.5 becomes 3. The average weight is 5, from 10.5 / 2 =
    // 5.25; taken from the rounded sum it would be 11 / 2 = 5.5 and show 6. Sums and averages are
    // thus rounded separately, each from exact figures.
    EXPECT_EQ(sumas("ADM", f, 0), u"000002:5/11/20/0|3/5/10/0"_s);
    // The parameter's name is still sent, with a null value, and the result must equal that of two
    // decimals.
    EXPECT_EQ(sumas("ADM", f, core::Variant::null()), u"000002:5/10.5/20/0|2.5/5.25/10/0"_s) << "two decimals without the parameter";
}

TEST_F(EstEnviosServidor, DecimalsOutOfTheirRangeAreRefused)
{
    // The text is a valid one, the same the other tests run, so the decimals are the only thing
    // the server can object to.
    const QString texto = ConsultaInfEstEnvios(filtroEstEnvios()).maestro;
    // The values just outside each end of the range, a number inside it that is not whole, and a
    // word that is no number at all.
    for (const core::Variant& decimales : {core::Variant(7), core::Variant(-1), core::Variant(2.5), core::Variant(u"dos"_s)}) {
        SCOPED_TRACE(decimales.toString().toStdString());
        ServerTestClient c(*servidor);
        ASSERT_TRUE(c.loginUser(u"ADM"_s, u"x"_s).ok);
        QString mensaje;
        EXPECT_FALSE(servertest::serverException(
                         [&] { c.consultas->TraeRegAddSQL(u"EST_ENVIOS"_s, strings({u"I_DEC_FLOAT"_s}), variants({decimales}), texto); },
                         &mensaje)
                         .isEmpty());
        // The message must name the parameter; otherwise a failure for some unrelated reason would
        // pass for the refusal.
        EXPECT_TRUE(mensaje.contains(u"I_DEC_FLOAT"_s)) << mensaje.toStdString();
    }
}

// The right-hand number stays at 3, 2 and 1 in every case, since the total looks only at the
// branch and the dates. A branch whose shipments are all filtered out disappears from the result
// instead of showing zero.
TEST_F(EstEnviosServidor, StatesIncidentsFollowUpsAndAmountsNarrowTheMatchedShipmentsNotTheTotals)
{
    struct Caso {
        const char* que;
        // Each case changes the common filter through a function, so it states only what differs
        // from the defaults.
        std::function<void(FiltroInfEstEnvios&)> cambia;
        const char* esperado;
    };
    const QList<Caso> casos = {
        {"sin resolver", [](FiltroInfEstEnvios& f) { f.resueltas = false; }, "000001:1/3"},
        {"resueltas", [](FiltroInfEstEnvios& f) { f.sinResolver = false; }, "000001:1/3"},
        {"incidencia AUS", [](FiltroInfEstEnvios& f) { f.incidencias = {false, {u"AUS"_s}}; }, "000001:2/3"},
        {"haya pasado por REP", [](FiltroInfEstEnvios& f) {
             f.paso = PasoEstEnvios::HayaPasado;
             f.estadosPaso = {u"REP"_s};
         },
         "000001:2/3"},
        {"haya pasado por REP y ENT: los dos", [](FiltroInfEstEnvios& f) {
             // Both states are required, each on a row of its own: 0000000001 of 000001 has REP
             // and ENT, 0000000002 has only REP and drops out.
             f.paso = PasoEstEnvios::HayaPasado;
             f.estadosPaso = {u"REP"_s, u"ENT"_s};
         },
         "000001:1/3"},
        {"no haya pasado por REP ni ENT", [](FiltroInfEstEnvios& f) {
             // Neither state may appear. Both non-local shipments of 000001 went through REP, so
             // that branch vanishes; 0000000002 of 000002 and the one of 000003 have no states at
             // all and stay.
             f.paso = PasoEstEnvios::NoHayaPasado;
             f.estadosPaso = {u"REP"_s, u"ENT"_s};
         },
         "000002:1/2 000003:1/1"},
        {"estado ENT", [](FiltroInfEstEnvios& f) { f.estadoUlt = {false, {u"ENT"_s}}; }, "000001:1/3 000002:1/2"},
        {"con seguimiento grave", [](FiltroInfEstEnvios& f) {
             // Follow-up and gravity together ask for a grave follow-up. 0000000001 of 000002 has
             // a follow-up too, but with B_GRAVE at 0, so only 000001 is left.
             f.combo(ComboEstEnvios::Seguimto) = ThreeWay::Yes;
             f.combo(ComboEstEnvios::Grave) = ThreeWay::Yes;
         },
         "000001:1/3"},
        {"todos con grave no: no graves o sin seguimiento", [](FiltroInfEstEnvios& f) { f.combo(ComboEstEnvios::Grave) = ThreeWay::No; },
         "000001:1/3 000002:2/2 000003:1/1"},
        {"sin seguimiento", [](FiltroInfEstEnvios& f) { f.combo(ComboEstEnvios::Seguimto) = ThreeWay::No; },
         "000001:1/3 000002:1/2 000003:1/1"},
        {"con reembolso", [](FiltroInfEstEnvios& f) { f.combo(ComboEstEnvios::Reembolso) = ThreeWay::Yes; }, "000001:1/3 000002:1/2"},
        {"sin porte debido", [](FiltroInfEstEnvios& f) { f.combo(ComboEstEnvios::PorteDeb) = ThreeWay::No; },
         "000001:1/3 000002:2/2 000003:1/1"},
        {"sin cargos, sin POD, sin trazabilidad, no liquidados, sin recogida", [](FiltroInfEstEnvios& f) {
             // The seed has no rows for any of these six, so asking for their absence must drop
             // nothing, and the result equals that of the unchanged filter. Setting them together
             // also runs the six conditions in one statement.
             for (ComboEstEnvios c : {ComboEstEnvios::Cargos, ComboEstEnvios::POD, ComboEstEnvios::Trazabilidad,
                                      ComboEstEnvios::TrazabilidadRep, ComboEstEnvios::Liq, ComboEstEnvios::Rec})
                 f.combo(c) = ThreeWay::No;
         },
         "000001:2/3 000002:2/2 000003:1/1"},
        {"locales también", [](FiltroInfEstEnvios& f) { f.local = true; }, "000001:3/3 000002:2/2 000003:1/1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // A fresh filter per case keeps the changes from adding up from one case to the next.
        FiltroInfEstEnvios f = filtroEstEnvios();
        c.cambia(f);
        // ADM sees all the branches, so only the filter can narrow the counts.
        EXPECT_EQ(cuentas("ADM", f), QString::fromUtf8(c.esperado));
    }
}

TEST_F(EstEnviosServidor, TheDetailListsEachMatchedShipmentWithItsBranchesLastStateAndHours)
{
    // Each entry reads charge branch/shipment:destination name/state/hours/courier, with the last
    // digit of the two codes. Empty fields between the slashes are shipments without that data:
    // 0000000002 of 000002 has no state, hours or courier and is still listed.
    const auto detalle = [](const char* login) {
        // The detail is asked for without parameters; I_DEC_FLOAT belongs to the master.
        const auto t = trae(login, u"EST_ENVIOS_DET"_s, {}, {}, ConsultaInfEstEnvios(filtroEstEnvios()).detalle);
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out.append(t->value(u"V_COD_AGE_CARGO"_s).toString().right(1) + u'/' + t->value(u"V_ENVIO"_s).toString().right(1) + u':' + t->value(u"V_NOM_AGE_DES"_s).toString() + u'/'
                       + t->value(u"V_COD_TIPO_EST"_s).toString() + u'/' + t->value(u"V_FRANJA_HORARIA"_s).toString() + u'/'
                       + t->value(u"V_COD_REP"_s).toString());
        return out.join(u' ');
    };
    // Five shipments: the local one and that of February are out, as in the master. 1/1 has two
    // state rows yet is listed once, with ENT, the later one.
    EXPECT_EQ(detalle("ADM"), u"1/1:Norte/ENT/M/REP01 1/2:Norte/REP// 2/1:Lejana/ENT// 2/2:Central/// 3/1:Lejana///"_s);
    // A branch's shipments are those it sees, whichever branch groups them.
    EXPECT_EQ(detalle("NOR"), u"1/1:Norte/ENT/M/REP01 1/2:Norte/REP// 2/1:Lejana/ENT// 2/2:Central///"_s);
}
