/*
 * Runs the three parcel reports against a test server with seeded shipments and checks which
 * parcels come back. The suite shares one server, whose demo seed is extended with four shipments
 * dated today. A query is built from a filter, sent through a client session of its own, and its
 * rows are boiled down to a short sorted string. The tests cover the rows per filter and user, the
 * refusal of altered statements and the writing of the exclusion flags. As the data is shared, the
 * test that writes flags takes them back at its end.
 */
#include "reports/traceability/parcels/FiltroBultos.h"
#include "tests/support/ServerTestClient.h"
#include "tests/support/StoredImage.h"

#include "platform/dataset/MemTable.h"
#include "service/EnviosStructArray.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

// Points of type "D" at 000002 and 000012; shipments of today (two parcels each):
// 8401 000001 to 000012, parcel 001 last read at 000002 (a surplus), 002 read there and then at
// the destination (a surplus once); 8402 the same as 001 of 8401 but excluded already; 8403
// 000012 to 000001, parcel 001 read at the destination, 002 last at its origin (missing);
// 8404 000001 to 000012, read at the destination only (never at origin).
const char* const kFilasBultos = R"(row	PUNTO_LECT	V_COD=PL0091	V_DES=Muelle de tránsito norte	V_COD_AGE=000002	B_ACTIVO=1	B_SOLO_ADMIN=0
row	PUNTO_LECT	V_COD=PL0092	V_DES=Muelle de llegada sur	V_COD_AGE=000012	B_ACTIVO=1	B_SOLO_ADMIN=0
row	CONS_PUNTO_LECT	V_COD=PL0091	V_DES=Muelle de tránsito norte	V_COD_AGE=000002	B_ACTIVO=1	V_TIPO=D	B_TRACKING=0	B_SOLO_ADMIN=0
row	CONS_PUNTO_LECT	V_COD=PL0092	V_DES=Muelle de llegada sur	V_COD_AGE=000012	B_ACTIVO=1	V_TIPO=D	B_TRACKING=0	B_SOLO_ADMIN=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008401	D_FECHA=today	V_COD_AGE_DES=000012	I_BUL=2	V_COD_CLI=00001
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008402	D_FECHA=today	V_COD_AGE_DES=000012	I_BUL=1	V_COD_CLI=00001	B_EXCLUIR_SOBRA=1
row	ENVIOS	V_COD_AGE_CARGO=000012	V_COD_AGE_ORI=000012	V_ALBARAN=0000008403	D_FECHA=today	V_COD_AGE_DES=000001	I_BUL=2
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008404	D_FECHA=today	V_COD_AGE_DES=000012	I_BUL=1	V_COD_CLI=00001
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008401	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008402	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENV_ESTADOS	V_COD_AGE_CARGO=000012	V_COD_AGE_ORI=000012	V_ALBARAN=0000008403	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008404	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENV_TRAZ_DET_BUL	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008401	V_BUL=001	V_COD_PUN_LEC=PL0091	D_FEC_HORA_LEC=todayT10:00:00	D_FEC_HORA_ALTA=todayT10:00:00
row	ENV_TRAZ_DET_BUL	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008401	V_BUL=002	V_COD_PUN_LEC=PL0091	D_FEC_HORA_LEC=todayT09:00:00	D_FEC_HORA_ALTA=todayT09:00:00
row	ENV_TRAZ_DET_BUL	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008401	V_BUL=002	V_COD_PUN_LEC=PL0092	D_FEC_HORA_LEC=todayT11:00:00	D_FEC_HORA_ALTA=todayT11:00:00
row	ENV_TRAZ_DET_BUL	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008402	V_BUL=001	V_COD_PUN_LEC=PL0091	D_FEC_HORA_LEC=todayT10:00:00	D_FEC_HORA_ALTA=todayT10:00:00
row	ENV_TRAZ_DET_BUL	V_COD_AGE_CARGO=000012	V_COD_AGE_ORI=000012	V_ALBARAN=0000008403	V_BUL=001	V_COD_PUN_LEC=PL0001	D_FEC_HORA_LEC=todayT12:00:00	D_FEC_HORA_ALTA=todayT12:00:00
row	ENV_TRAZ_DET_BUL	V_COD_AGE_CARGO=000012	V_COD_AGE_ORI=000012	V_ALBARAN=0000008403	V_BUL=002	V_COD_PUN_LEC=PL0092	D_FEC_HORA_LEC=todayT08:00:00	D_FEC_HORA_ALTA=todayT08:00:00
row	ENV_TRAZ_DET_BUL	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008404	V_BUL=001	V_COD_PUN_LEC=PL0092	D_FEC_HORA_LEC=todayT10:00:00	D_FEC_HORA_ALTA=todayT10:00:00
right	demonorte	menu=bbtnInfSobras	tipo=LE
right	democonsulta	menu=bbtnInfSobras	tipo=SL
)";

// The seed dates its shipments and readings "today", so a one-day range is enough to find them.
FiltroBultos hoyBultos()
{
    FiltroBultos f;
    f.desde = f.hasta = QDate::currentDate();
    return f;
}

// The statement is built from usuario but sent under login, so the two must describe the same
// user; otherwise the text would carry another user's type and visibility than the session it runs
// in.
struct Quien {
    const char* login;
    UsuarioBultos usuario;
};
// Branch 000001 is the origin of 8401, 8402 and 8404 and the destination of 8403, so this
// condition lets the four seeded shipments through. What differs per report is the branch that is
// forced on top.
const Quien kDemoBul{"DEMO", {u"1"_s, u"000001"_s, u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')"_s}};
const Quien kAdminBul{"ADM01", {u"3"_s, u"000001"_s, QString()}};

enum class Tabla { Sobras, Faltas, FaltasOri };

// The name serves twice: it selects the statement on the server and the table to read from the
// answer.
QString nombre(Tabla t)
{
    return t == Tabla::Sobras ? u"INF_SOBRAS"_s : t == Tabla::Faltas ? u"INF_FALTAS"_s : u"INF_FALTAS_ORI"_s;
}

QueryFragment consulta(Tabla t, const FiltroBultos& f, const UsuarioBultos& u)
{
    return t == Tabla::Sobras ? ConsultaInfSobras(f, u) : t == Tabla::Faltas ? ConsultaInfFaltas(f, u) : ConsultaInfFaltasOri(f, u);
}

// Builds shipment keys from the last four digits of the note: "8401" becomes 0000008401, ten
// digits like the seed. Only the key is filled in, which is what the exclusion calls are given to
// find the shipment.
std::optional<EnviosStructArray> envios(const QStringList& albaranes)
{
    EnviosStructArray out;
    for (const QString& a : albaranes) {
        EnviosStruct& e = out.AddNew();
        // The comparison is evaluated first, then the conditional, and its result goes into origin
        // and charge alike. In the seed 8403 is the one shipment that starts at 000012.
        e.strCodAgeCargo = e.strCodAgeOri = a == u"8403" ? u"000012"_s : u"000001"_s;
        e.strAlbaran = u"000000"_s + a;
    }
    return out;
}

// The server is started once for the suite, so what one test stores is there for the next.
class InfBultosServidor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        // Keeps the data in a file, which dump() reads directly.
        o.databaseFile = true;
        // Added after the demo's own seed. The rows hold accented text, so the literal has to be
        // read as UTF-8.
        o.seed += QString::fromUtf8(kFilasBultos);
        server = new VeldaServer(o);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    // Read from the database file and not through a session, so two equal dumps around a call show
    // that it stored no change.
    static QString dump() { return testsupport::storedDump(server->databaseFile()); }

    // "note/parcel point excluded" of the seeded shipments' rows, sorted; or the failure.
    static QString filas(const char* login, Tabla tabla, const QString& texto)
    {
        // A session per query: the answer depends on the login given and not on what an earlier
        // call left open.
        ServerTestClient c(*server);
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(c.loginUser(QString::fromLatin1(login), u"demo"_s).ok);
        QStringList out;
        QString mensaje;
        // The rows are gathered inside the lambda so that a failure while asking or reading ends
        // up in error and mensaje. An empty error means that the whole run went through.
        const QString error = servertest::serverException([&] {
            const auto t = servertest::loadTable(c.consultas->TraeRegAddSQL(nombre(tabla), servertest::strings({}), servertest::variants({}), texto),
                                                 nombre(tabla));
            // Each flag has its own column. The origin report shows no mark, and the conditional
            // below leaves before reading the column for it.
            const QString excluido = tabla == Tabla::Sobras ? u"B_EXCLUIR_SOBRA"_s : u"B_EXCLUIR_FALTA"_s;
            // The nine-character prefix 000000840 lets 0000008401 to 0000008404 in and keeps the
            // demo's other shipments out of the comparison.
            for (t->first(); !t->eof(); t->next())
                if (t->value(u"V_ALBARAN"_s).toString().startsWith(u"000000840"_s))
                    out.append(t->value(u"V_ALBARAN"_s).toString().right(4) + u'/' + t->value(u"V_BUL"_s).toString() + u' '
                               + t->value(u"V_COD_PUN_LEC"_s).toString()
                               + (tabla == Tabla::FaltasOri ? QString() : t->value(excluido).toBool() ? u" x"_s : QString()));
        }, &mensaje);
        // The failure takes the place of the rows, so a comparison with expected rows shows the
        // error text, and the refusal test can look for its name at the start.
        if (!error.isEmpty())
            return error + u": "_s + mensaje;
        // Sorting makes the string independent of the order in which the server returns the rows,
        // which is not under test here.
        std::sort(out.begin(), out.end());
        return out.join(u',');
    }
    static QString filas(const Quien& q, Tabla tabla, const std::function<void(FiltroBultos&)>& ajusta = {})
    {
        FiltroBultos f = hoyBultos();
        // Cases without changes pass an empty function, and calling that would throw.
        if (ajusta)
            ajusta(f);
        const QueryFragment c = consulta(tabla, f, q.usuario);
        // The filter itself must be accepted; if it gave messages, there would be no statement to
        // send.
        EXPECT_TRUE(c.isValid());
        return filas(q.login, tabla, c.text());
    }

    static inline VeldaServer* server = nullptr;
};

} // namespace

TEST_F(InfBultosServidor, EachWindowsStatementIsAnsweredByTheParcelRules)
{
    using F = FiltroBultos;
    // The surplus rows follow from the readings. 8401/001 was last read at PL0091 of branch
    // 000002, neither its origin nor its destination. 8401/002 passed there at 09:00 but reached
    // PL0092 of its destination at 11:00, so only the historical run lists it. 8402 carries the
    // surplus flag and shows up only when excluded rows are asked for.
    const struct {
        const char* nombre;
        Quien quien;
        Tabla tabla;
        std::function<void(F&)> ajusta;
        // In the origin report 8403 gives parcel 001 alone, since 002 was read at PL0092 of its
        // origin 000012. The point shown is that of the last reading: 8401/002 appears with PL0092
        // from 11:00, not with PL0091 from 09:00.
        const char* filas;
    } casos[] = {
        {"surplus now: the parcel last read at a third branch", kAdminBul, Tabla::Sobras, {}, "8401/001 PL0091"},
        {"surplus once: the parcel read at the destination afterwards too", kAdminBul, Tabla::Sobras, [](F& f) { f.historico = true; },
         "8401/001 PL0091,8401/002 PL0091"},
        {"surplus excluded only", kAdminBul, Tabla::Sobras, [](F& f) { f.excluidos = ThreeWay::Yes; }, "8402/001 PL0091 x"},
        {"surplus, every row", kAdminBul, Tabla::Sobras, [](F& f) { f.excluidos = ThreeWay::All; }, "8401/001 PL0091,8402/001 PL0091 x"},
        {"surplus by reading time", kAdminBul, Tabla::Sobras, [](F& f) { f.fecha = FechaBultos::Lectura; }, "8401/001 PL0091"},
        {"surplus of a branch user: only readings at its own branch", kDemoBul, Tabla::Sobras, {}, ""},
        {"missing: the parcels never read at the destination", kAdminBul, Tabla::Faltas, {}, "8401/001 PL0091,8403/002 PL0092"},
        {"missing at the chosen point", kAdminBul, Tabla::Faltas, [](F& f) { f.puntos = {false, {u"PL0092"_s}}; }, "8403/002 PL0092"},
        {"missing at another point", kAdminBul, Tabla::Faltas, [](F& f) { f.puntos = {false, {u"PL0091"_s}}; }, "8401/001 PL0091"},
        {"missing, the destination branch's user", kDemoBul, Tabla::Faltas, {}, "8403/002 PL0092"},
        {"not read at origin", kAdminBul, Tabla::FaltasOri, {},
         "8401/001 PL0091,8401/002 PL0092,8402/001 PL0091,8403/001 PL0001,8404/001 PL0092"},
        {"not read at origin, the origin branch's user", kDemoBul, Tabla::FaltasOri, {},
         "8401/001 PL0091,8401/002 PL0092,8402/001 PL0091,8404/001 PL0092"},
        {"not read at origin, documented yesterday", kAdminBul, Tabla::FaltasOri,
         [](F& f) {
             f.fecha = FechaBultos::Documentacion;
             // Documentation is a moment, so this range runs from yesterday to before today, and
             // nothing registered since midnight falls in it.
             f.desde = f.hasta = QDate::currentDate().addDays(-1);
         },
         ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(filas(c.quien, c.tabla, c.ajusta).toStdString(), c.filas);
    }
}

TEST_F(InfBultosServidor, AStatementWhoseSelectOrJoinsChangedIsRefusedBeforeItRuns)
{
    for (const Tabla t : {Tabla::Sobras, Tabla::Faltas, Tabla::FaltasOri}) {
        const QString texto = consulta(t, hoyBultos(), kAdminBul.usuario).text();
        SCOPED_TRACE(nombre(t).toStdString());
        // The three changes touch a selected column, a joined table and the condition. The last
        // one closes a bracket it never opened: if the condition were placed between brackets, it
        // would become "(1 = 1) or (...)" and hold for any row.
        for (const auto& [de, a] : {std::pair{u"E.V_NOM_ORI"_s, u"E.V_PASS"_s}, std::pair{u" left join AGENCIAS AC"_s, u" left join USUARIOS AC"_s},
                                    std::pair{u" where "_s, u" where 1 = 1) or (1 = 1 and "_s}}) {
            // If the piece were not in the text, the replacement would do nothing and the intact
            // statement would be sent.
            ASSERT_TRUE(texto.contains(de)) << de.toStdString();
            // The replacement works in place, so it runs on a copy and the next change starts from
            // the untouched text.
            const QString respuesta = filas("ADM01", t, QString(texto).replace(de, a));
            // filas puts the exception's name first. Had the statement run, the string would be
            // empty or start with a note such as 8401.
            EXPECT_TRUE(respuesta.startsWith(u"ServerError"_s)) << respuesta.toStdString();
        }
    }
}

// Excluding writes the shipment's own flag; sent again it stores nothing; the refetch shows it.
TEST_F(InfBultosServidor, ExcludingAndIncludingWriteTheFlagOnceForWhoMay)
{
    ServerTestClient demo(*server);
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    // The flag belongs to the shipment and not to the parcel, so one key covers both parcels of
    // 8401.
    demo.mantenimientos->ExcluyeSobrasEnvios(envios({u"8401"_s}), true);
    // 8402 was excluded by the seed and 8401 is now too, so the default filter finds no surplus.
    EXPECT_EQ(filas(kAdminBul, Tabla::Sobras), "");
    EXPECT_EQ(filas(kAdminBul, Tabla::Sobras, [](FiltroBultos& f) { f.excluidos = ThreeWay::Yes; }).toStdString(), "8401/001 PL0091 x,8402/001 PL0091 x");
    // The state with 8401 excluded. The repeated, refused and ineffective calls that follow are
    // measured against this same dump.
    const QString excluido = dump();
    demo.mantenimientos->ExcluyeSobrasEnvios(envios({u"8401"_s}), true);
    EXPECT_EQ(dump(), excluido) << "sent again, nothing is written";

    // Refused: no right on the report, "SL", a customer; a session that may not change the shipment leaves it.
    for (const char* login : {"CON01", "DEMOCLI"}) {
        SCOPED_TRACE(login);
        ServerTestClient c(*server);
        if (QByteArray(login) == "DEMOCLI")
            ASSERT_TRUE(c.loginCustomer(u"000001"_s, u"00001"_s, u"demo"_s));
        else
            ASSERT_TRUE(c.loginUser(QString::fromLatin1(login), u"demo"_s).ok);
        // Sent as "include", the opposite of what is stored: if it were carried out, the flag
        // would change and the dump would differ.
        EXPECT_ANY_THROW(c.mantenimientos->ExcluyeSobrasEnvios(envios({u"8401"_s}), false));
        EXPECT_EQ(dump(), excluido);
    }
    ServerTestClient norte(*server);
    ASSERT_TRUE(norte.loginUser(u"NOR01"_s, u"demo"_s).ok);
    // Here nothing is thrown; the call returns normally and only the unchanged dump shows that the
    // shipment was left alone.
    norte.mantenimientos->ExcluyeSobrasEnvios(envios({u"8401"_s}), false);
    EXPECT_EQ(dump(), excluido) << "another branch's shipment";
    // It is the length that is refused: the same user may mark 8403 a few lines below, and the
    // 60001 entries all name that one shipment.
    EXPECT_ANY_THROW(demo.mantenimientos->ExcluyeFaltasEnvios(envios(QStringList(60001, u"8403"_s)), true)) << "longer than a report";
    EXPECT_EQ(dump(), excluido);

    demo.mantenimientos->ExcluyeSobrasEnvios(envios({u"8401"_s}), false);
    EXPECT_EQ(filas(kAdminBul, Tabla::Sobras), "8401/001 PL0091");
    // DEMO's branch 000001 is the destination of 8403, not its origin, and may still set this
    // flag. It is a separate column from the surplus one.
    demo.mantenimientos->ExcluyeFaltasEnvios(envios({u"8403"_s}), true);
    EXPECT_EQ(filas(kAdminBul, Tabla::Faltas, [](FiltroBultos& f) { f.excluidos = ThreeWay::All; }).toStdString(), "8401/001 PL0091,8403/002 PL0092 x") << "the receiving branch marks its missing parcels";
    // Takes the second flag back too, leaving both shipments as the seed had them for other tests
    // of the suite.
    demo.mantenimientos->ExcluyeFaltasEnvios(envios({u"8403"_s}), false);
    EXPECT_EQ(filas(kAdminBul, Tabla::Faltas).toStdString(), "8401/001 PL0091,8403/002 PL0092");
}
