/*
 * Runs the report's statement against a demo server and checks the rows it answers, the altered
 * statements it refuses and the readings it stores. A filter and a user become text through
 * ConsultaInfTrazEnvCli; the fixture logs a client in, sends that text and flattens the rows, or
 * the exception, into one string to compare. Readings go through a stored procedure instead, and
 * their effect is seen both in a dump of the database and in a new listing. Each test starts its
 * own server on its own database file, so stored readings do not reach another test.
 */
#include "reports/traceability/finalclient/FiltroInfTrazEnvCli.h"
#include "tests/support/ServerTestClient.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"

#include "platform/dataset/MemTable.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

const QString kVisibleDemo = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')"_s;

// The demo's final-client shipments of today: 0561 (3 parcels, the first read), 0562 (1 parcel)
// and 0563 (2 parcels, the first read at the administrators' point).
FiltroInfTrazEnvCli hoyDemo()
{
    // Takes the current date because the demo's shipments are dated on the day of the run; a fixed
    // day would not find them.
    FiltroInfTrazEnvCli f;
    f.desde = f.hasta = QDate::currentDate();
    return f;
}

UsuarioInfTrazEnvCli sesionDemo(const char* tipo)
{
    // Type "3" carries no visibility condition, while the others are held to branch 000001 as
    // charged, origin or destination agency.
    return {QString::fromLatin1(tipo), u"000001"_s, tipo == std::string_view("3") ? QString() : kVisibleDemo};
}

class InfTrazEnvCliServidor : public ::testing::Test {
protected:
    void SetUp() override
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        // Naming the file here lets the test dump the same database that the server writes.
        o.arguments << u"--database"_s << database;
        server = std::make_unique<VeldaServer>(o);
    }

    // "note parcels read pending" of each row, sorted; the exception's class and message when the fetch fails.
    QString filas(const char* login, const QString& texto) const
    {
        // Each call opens its own session, so what the server shows depends on this login and not
        // on the type the text was built for.
        ServerTestClient c(*server);
        EXPECT_TRUE(c.loginUser(QString::fromLatin1(login), u"demo"_s).ok);
        QStringList out;
        QString mensaje;
        const QString error = servertest::serverException([&] {
            const auto t = servertest::loadTable(
                c.consultas->TraeRegAddSQL(u"INF_TRAZ_ENV_CLI"_s, servertest::strings({}), servertest::variants({}), texto), u"INF_TRAZ_ENV_CLI"_s);
            for (t->first(); !t->eof(); t->next())
                out.append(t->value(u"V_ALBARAN"_s).toString().right(4) + u' ' + t->value(u"I_BUL"_s).toString() + u' '
                           + t->value(u"I_LEIDOS"_s).toString() + u' ' + t->value(u"I_PENDIENTES"_s).toString());
        }, &mensaje);
        // The failure comes back as text, such as "ServerError: ...", so a caller can tell it from
        // an empty listing, which is an empty string.
        if (!error.isEmpty())
            return error + u": "_s + mensaje;
        // The statement carries no order, so the rows are sorted to compare them. "0561 3 1 2" is
        // the note ending in 0561 with 3 parcels, 1 read and 2 pending.
        std::sort(out.begin(), out.end());
        return out.join(u',');
    }

    // PA_GRABA_TRAZA_ENVIO of one parcel of a demo shipment at the arrival dock, validating it when
    // all its parcels are read, as the report sends it: its error code, or the exception's class.
    QString lee(const char* usuario, const char* albaran, const char* bulto) const
    {
        ServerTestClient c(*server);
        EXPECT_TRUE(c.loginUser(QString::fromLatin1(usuario), u"demo"_s).ok);
        // Null is sent for some inputs and an empty string for others; the two are different
        // values to the procedure.
        const core::Variant nulo = core::Variant::null();
        const QList<std::pair<QString, core::Variant>> entradas{
            {u"vAgeCar"_s, u"000001"_s},      {u"vAgeOri"_s, u"000001"_s},         {u"vAlbaran"_s, QString::fromLatin1(albaran)},
            {u"vBulto"_s, QString::fromLatin1(bulto)}, {u"vCodPto"_s, u"PL0001"_s}, {u"vCodUsu"_s, QString::fromLatin1(usuario)},
            {u"vCodRepAlta"_s, nulo},         {u"vCodAgeAlta"_s, QString()},       {u"vCodCliAlta"_s, QString()},
            {u"vCodCliDepAlta"_s, QString()}, {u"dFechaHora"_s, nulo},             {u"bVerificaEnvio"_s, true},
            {u"bValidaEnvio"_s, true},        {u"bDevuelveLeidos"_s, true},        {u"bVerificaLeido"_s, true},
            {u"bBuscaPorCargoAlbaran"_s, false}};
        // Stays empty unless the call fills it, which is why the loop below tests it before
        // counting.
        std::optional<remoting::DataParameterArray> salidas;
        const QString error = servertest::serverException(
            [&] { c.mantenimientos->ExecuteCommandEx(u"PA_GRABA_TRAZA_ENVIO"_s, servertest::parameters(entradas), salidas); });
        if (!error.isEmpty())
            return error;
        for (int i = 0; salidas && i < salidas->Count(); ++i)
            if (salidas->ItemAt(i)->Name == u"iCodError")
                return u"iCodError="_s + salidas->ItemAt(i)->Value.toString();
        // A text of its own, so that a missing output is not mistaken for code 0.
        return u"no iCodError"_s;
    }

    QString volcado() const { return testsupport::storedDump(database); }

    // The order of these members matters: the file name is built from the directory, and
    // destruction in reverse order ends the server before its directory goes.
    testsupport::TempDir dir;
    const QString database = dir.file(u"trazenvcli.db"_s);
    std::unique_ptr<VeldaServer> server;
};

} // namespace

// The window's whole statement reaches the server as the window builds it, either variant, and
// is answered by the server's own query over the session's shipments: a reading at the
// administrators' point counts for types "2" and "3" alone.
TEST_F(InfTrazEnvCliServidor, TheWindowsStatementListsTheFinalClientShipmentsWithTheirReadings)
{
    using F = FiltroInfTrazEnvCli;
    const struct {
        const char* nombre;
        std::function<void(F&)> ajusta;
        const char* login;
        // Separate from the login on purpose: the login decides the session, the type only which
        // statement is built. DEMO sending the type "3" text must still get "0563 2 0 2", where
        // ADM01 gets "0563 2 1 1".
        const char* tipo;
        const char* filas;
    } casos[] = {
        {"a branch user: pending readings, not validated", [](F&) {}, "DEMO", "1", "0561 3 1 2,0562 1 0 1,0563 2 0 2,0564 2 0 2"},
        {"the administrator counts its own point", [](F&) {}, "ADM01", "3", "0561 3 1 2,0562 1 0 1,0563 2 1 1,0564 2 0 2"},
        {"the regional centre too", [](F&) {}, "CR01", "2", "0561 3 1 2,0562 1 0 1,0563 2 1 1,0564 2 0 2"},
        {"a branch user sending the administrators' statement still counts no hidden reading", [](F&) {}, "DEMO", "3",
         "0561 3 1 2,0562 1 0 1,0563 2 0 2,0564 2 0 2"},
        {"none read in full", [](F& f) { f.lecturas = LecturasInfTrazEnvCli::SinPendientes; }, "DEMO", "1", ""},
        {"validated ones: none", [](F& f) { f.validados = ValidadosInfTrazEnvCli::Validados; }, "DEMO", "1", ""},
        {"by documentation dates, one customer from \"Desde\"",
         [](F& f) {
             f.fecha = FechaInfTrazEnvCli::Documentacion;
             // From 00003 all four rows remain and up to 00002 none does, so the two cases
             // together show that each bound really filters.
             f.cliDesde = u"00003"_s;
         },
         "DEMO", "1", "0561 3 1 2,0562 1 0 1,0563 2 0 2,0564 2 0 2"},
        {"customers up to 00002: none", [](F& f) { f.cliHasta = u"00002"_s; }, "DEMO", "1", ""},
        {"delivery dates: none delivered", [](F& f) { f.fecha = FechaInfTrazEnvCli::Entrega; }, "DEMO", "1", ""},
        {"a destination restricted elsewhere", [](F& f) { f.ageDes = {false, {u"000002"_s}}; }, "DEMO", "1", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        F f = hoyDemo();
        c.ajusta(f);
        const QueryFragment q = ConsultaInfTrazEnvCli(f, sesionDemo(c.tipo));
        ASSERT_TRUE(q.isValid());
        EXPECT_EQ(filas(c.login, q.text()).toStdString(), c.filas);
    }
}

// Swaps one piece of a valid statement at a time and expects an exception in place of rows.
TEST_F(InfTrazEnvCliServidor, AStatementWhoseSelectOrJoinsChangedIsRefusedBeforeItRuns)
{
    // Type "1" is needed because only that variant holds the PL.B_SOLO_ADMIN condition that a case
    // replaces.
    const QString texto = ConsultaInfTrazEnvCli(hoyDemo(), sesionDemo("1")).text();
    const struct {
        const char* nombre;
        QString de, a;
    } casos[] = {
        {"another column selected", u"E.V_COD_CLI_DEP, E.I_BUL"_s, u"E.V_COD_CLI_DEP, E.V_PASS"_s},
        {"the hidden points let in", u"and PL.B_SOLO_ADMIN = 0)"_s, u"and PL.B_SOLO_ADMIN = 1)"_s},
        {"another table joined", u" join CLIENTES C"_s, u" join USUARIOS C"_s},
        {"a condition closing its parenthesis", u" where E.B_CLIENTE <> 0"_s, u" where E.B_CLIENTE <> 0) or (1 = 1"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // If the piece were not found, the replacement would do nothing and the unchanged
        // statement would be sent.
        ASSERT_TRUE(texto.contains(c.de));
        // Works on a copy, since replace changes the string in place and the next case needs the
        // original; it changes every occurrence, so both reading subqueries are altered.
        const QString respuesta = filas("DEMO", QString(texto).replace(c.de, c.a));
        EXPECT_TRUE(respuesta.startsWith(u"ServerError"_s)) << respuesta.toStdString();
    }
}

// A reading from the report is stored, and validates the shipment once its parcels are all read;
// the consult clerk, whose profile gives the report "SL", stores nothing.
TEST_F(InfTrazEnvCliServidor, AReadingIsStoredByTheReportsRightAndRefusedWithoutIt)
{
    // Taken before any call, so that equality afterwards proves nothing was written.
    const QString antes = volcado();
    EXPECT_EQ(lee("CON01", "0000000562", "001").toStdString(), "iCodError=4");
    EXPECT_EQ(volcado(), antes) << "a refused reading stores nothing";

    // The same parcel that was refused above is now accepted, so the refusal depended on the user
    // and not on the parcel.
    EXPECT_EQ(lee("DEMO", "0000000562", "001").toStdString(), "iCodError=0");
    EXPECT_NE(volcado(), antes);
    FiltroInfTrazEnvCli todos = hoyDemo();
    // Both filters are opened because 0562 has a single parcel: once read, 1 > 1 is false and it
    // is validated, so the defaults would leave it out.
    todos.lecturas = LecturasInfTrazEnvCli::Todos;
    todos.validados = ValidadosInfTrazEnvCli::Todos;
    // 0562 goes from "1 0 1" to "1 1 0" and the other rows keep their counts.
    EXPECT_EQ(filas("DEMO", ConsultaInfTrazEnvCli(todos, sesionDemo("1")).text()).toStdString(), "0561 3 1 2,0562 1 1 0,0563 2 0 2,0564 2 0 2");
    FiltroInfTrazEnvCli validados = todos;
    validados.validados = ValidadosInfTrazEnvCli::Validados;
    // Only 0562 is listed: the other shipments still have parcels pending, so none of them was
    // validated.
    EXPECT_EQ(filas("DEMO", ConsultaInfTrazEnvCli(validados, sesionDemo("1")).text()).toStdString(), "0562 1 1 0");
}
