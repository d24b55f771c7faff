// A shipment's new incident on the demo: the codes of the types a session may not record, the
// remarks bounded by their column, the incident with its automatic action and the open incidents
// resolved with their actions read in one transaction, and the sessions refused with nothing stored.
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/MemTable.h"
#include "service/TablaStructArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// The defaults form a call that the DEMO session gets accepted with "code=0/0", so a case names
// just the fields that make it different, and {} stands for the plain call.
struct IncidenciaEnvioNueva {
    QString albaran = s("0000001001");
    QString tipo = s("ROT");
    QString obs = s("Caja aplastada");
    core::Variant hora = {};
    bool resAbiertas = false;
    core::DateTime concertada = {};
};

// Both codes start at -1, which no case expects. A call that returned without writing them would
// show as "code=-1/-1" and could not pass for a success.
struct IncidenciaEnvioGrabada {
    int codigo = -1, codigoRes = -1;
    core::Variant id, alta, idActu, tipoActu, cierreAbiertas;
};

// "code=N/M" of the answer, or "ServerError" when the server refused the call.
QString grabaIncidenciaEnvio(ServerTestClient& c, const IncidenciaEnvioNueva& n, IncidenciaEnvioGrabada* out = nullptr)
{
    IncidenciaEnvioGrabada g;
    bool resuelta = false;
    // Takes five outputs of the call that these tests do not look at.
    core::Variant v[5];
    const QString error = servertest::serverException([&] {
        c.mantenimientos->GrabaIncidenciaEnvio(s("000001"), s("000001"), n.albaran, n.tipo, n.obs, n.hora, s("000001"), n.resAbiertas,
                                               n.concertada, g.codigo, g.id, v[0], v[1], g.alta, resuelta, g.idActu, g.tipoActu, v[2],
                                               v[3], v[4], g.cierreAbiertas, g.codigoRes);
    });
    // The copy is made after a refusal too, so the caller can check that the outputs stayed empty;
    // it must look at the returned text to know whether they mean anything.
    if (out)
        *out = g;
    // An empty error means that the call returned, and its two codes are joined: 9 and 0 give
    // "code=9/0". Otherwise the error text is returned alone and the codes are left out.
    return error.isEmpty() ? s("code=%1/%2").arg(g.codigo).arg(g.codigoRes) : error;
}

std::unique_ptr<dataset::MemTable> filasEnvioInc(ServerTestClient& c, const QString& tabla)
{
    // The key is fixed to 0000001001, the default delivery note of IncidenciaEnvioNueva. Incidents
    // recorded on another note, such as 0000000702, do not appear in these rows.
    TablaStructArray list;
    list.AddValue(std::make_unique<TablaStruct>(servertest::request(tabla, {s("V_COD_AGE_CARGO"), s("V_COD_AGE_ORI"), s("V_ALBARAN")},
                                                                    {s("000001"), s("000001"), s("0000001001")})));
    return servertest::loadTable(c.mantenimientos->GetDataTablas(list), tabla);
}

VeldaServer::Options incidenciaEnvioOpciones()
{
    VeldaServer::Options o = servertest::demoWithLookups();
    // The refusal test dumps the stored data through server.databaseFile(), so the database has to
    // be kept in a file.
    o.databaseFile = true;
    // The added incident types differ from a normal one by a single trait: NCU may not be
    // communicated, INA is inactive and OBSR requires remarks. Note 0000000701 gets the final
    // state ENTF as its current one. The AVI row tied to ROT is what gives the default type its
    // automatic action, which the later tests look for.
    o.seed = s("row\tCONS_TIPO_INC\tV_COD=NCU\tV_DES=No comunicable\tB_ACTIVA=1\tV_APLICABLE=E\tB_NO_COMUNICA_USU=1\n"
               "row\tCONS_TIPO_INC\tV_COD=INA\tV_DES=Retirada\tB_ACTIVA=0\tV_APLICABLE=E\n"
               "row\tCONS_TIPO_INC\tV_COD=OBSR\tV_DES=Con observaciones\tB_ACTIVA=1\tV_APLICABLE=E\tB_REQUIERE_OBS=1\n"
               "row\tCONS_TIPO_ESTADOS\tV_COD=ENTF\tV_DES=Entregado\tB_ACTIVO=1\tB_FINAL=1\tV_APLICABLE=E\n"
               "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000701\tI_ID=99\tV_COD_TIPO_EST=ENTF\tB_ULT=1\n"
               "row\tCONS_VAR_GEN_TIPO_ACTU_TIPO_INCI\tV_COD_TIPO_ACTU=AVI\tV_COD_TIPO_INC=ROT\tB_NO_ENTREGAR=0\tB_CAMBIA_EST_INC=0\n"
               "login\tenvsl\tkind=user\tcod=ESL01\tnom=Solo consulta\tpass=demo\tage=000001\ttipo=1\tmultidel=0\n"
               "right\tenvsl\tmenu=bbtnEnviosAge\ttipo=SL\n"
               "right\tdemonorte\tmenu=bbtnEnviosAge\ttipo=LE\n");
    return o;
}

} // namespace

TEST(ShipmentIncidentTest, EachRefusalHasItsCodeOrErrorAndStoresNothing)
{
    VeldaServer server(incidenciaEnvioOpciones());
    ServerTestClient demo{server}, soloLectura{server}, norte{server};
    ASSERT_TRUE(demo.loginUser(s("DEMO"), s("demo")).ok);
    ASSERT_TRUE(soloLectura.loginUser(s("ESL01"), s("demo")).ok);
    ASSERT_TRUE(norte.loginUser(s("NOR01"), s("demo")).ok);
    // The client is held by reference, so a case chooses its session without copying it and the
    // three sessions above must outlive the table.
    const struct {
        const char* what;
        ServerTestClient& client;
        IncidenciaEnvioNueva n;
        const char* answer;
    } cases[] = {
        {"no type", demo, {.tipo = s("")}, "code=9/0"},
        {"an unknown type", demo, {.tipo = s("ZZZ")}, "code=9/0"},
        {"an inactive type", demo, {.tipo = s("INA")}, "code=9/0"},
        {"a pickup's type", demo, {.tipo = s("HOR")}, "code=9/0"},
        {"the type the server records by itself", demo, {.tipo = s("GACT")}, "code=12/0"},
        {"a type for administrators and platforms", demo, {.tipo = s("EPLA")}, "code=11/0"},
        {"a type users may not communicate", demo, {.tipo = s("NCU")}, "code=14/0"},
        {"a type needing the time, without it", demo, {.tipo = s("EHOR")}, "code=5/0"},
        {"a type requiring remarks, without them", demo, {.tipo = s("OBSR"), .obs = s("  ")}, "code=10/0"},
        {"an agreed date of today", demo, {.concertada = core::DateTime::today()}, "code=20/0"},
        {"an agreed date gone", demo, {.concertada = core::DateTime::fromDate(QDate::currentDate().addDays(-3))}, "code=20/0"},
        {"a shipment in a final state", demo, {.albaran = s("0000000701")}, "code=16/0"},
        {"remarks longer than their column", demo, {.obs = QString(1001, u'x')}, "ServerError"},
        {"with the open incidents, remarks too long", demo, {.obs = QString(1001, u'x'), .resAbiertas = true}, "ServerError"},
        {"no such shipment", demo, {.albaran = s("0000009999")}, "code=1/0"},
        {"another branch's shipment", norte, {}, "code=1/0"},
        {"a profile that only reads the shipments", soloLectura, {}, "ServerError"},
    };
    // Taken after the three logins, so whatever they store belongs to the baseline. It is not
    // renewed in the loop: a row left behind by one refused call would also fail the cases after
    // it.
    const QString before = testsupport::storedDump(server.databaseFile());
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(grabaIncidenciaEnvio(k.client, k.n), s(k.answer));
        EXPECT_EQ(testsupport::storedDump(server.databaseFile()), before) << "nothing of a refused call is stored";
    }
    // The longest remarks the column holds are stored.
    EXPECT_EQ(grabaIncidenciaEnvio(demo, {.obs = QString(1000, u'x')}), s("code=0/0"));
    // These accepted calls stand after the loop because they change the database, which would no
    // longer match the dump. Here the same type that answered 10 with blank remarks passes once it
    // has a text.
    EXPECT_EQ(grabaIncidenciaEnvio(demo, {.tipo = s("OBSR"), .obs = s("Visto")}), s("code=0/0"));
    // Tomorrow is the nearest accepted date, next to today, which is refused with 20.
    EXPECT_EQ(grabaIncidenciaEnvio(demo, {.concertada = core::DateTime::fromDate(QDate::currentDate().addDays(1))}), s("code=0/0"));
    EXPECT_EQ(grabaIncidenciaEnvio(demo, {.albaran = s("0000000702")}), s("code=0/0")) << "a shipment not in a final state";
}

TEST(ShipmentIncidentTest, TheIncidentItsActionAndTheOpenOnesResolvedGoTogether)
{
    VeldaServer server(incidenciaEnvioOpciones());
    ServerTestClient c{server};
    ASSERT_TRUE(c.loginUser(s("DEMO"), s("demo")).ok);
    const std::unique_ptr<dataset::MemTable> antes = filasEnvioInc(c, s("ENV_INCIDENCIAS"));
    const std::unique_ptr<dataset::MemTable> actsAntes = filasEnvioInc(c, s("ENV_INC_ACTUACIONES"));
    int abiertas = 0, noLeidas = 0;
    for (antes->first(); !antes->eof(); antes->next())
        abiertas += antes->value(s("B_RESUELTA")).toBool() ? 0 : 1;
    for (actsAntes->first(); !actsAntes->eof(); actsAntes->next())
        noLeidas += actsAntes->value(s("B_LEIDA")).toBool() ? 0 : 1;
    // Without an open incident and an unread action at the start, the checks below could pass
    // although the call resolved and read nothing.
    ASSERT_GT(abiertas, 0);
    ASSERT_GT(noLeidas, 0);

    IncidenciaEnvioGrabada g;
    ASSERT_EQ(grabaIncidenciaEnvio(c, {.resAbiertas = true}, &g), s("code=0/0"));
    // Incident ids run from 1 without gaps within the shipment, so the new one is the former row
    // count plus one.
    EXPECT_EQ(g.id.toInt(), antes->recordCount() + 1);
    EXPECT_EQ(g.tipoActu.toString(), s("AVI"));
    // The shipment already has actions, as noLeidas shows, yet the new one gets id 1: actions are
    // numbered anew within their incident.
    EXPECT_EQ(g.idActu.toInt(), 1);
    EXPECT_FALSE(g.cierreAbiertas.isEmpty());

    const std::unique_ptr<dataset::MemTable> despues = filasEnvioInc(c, s("ENV_INCIDENCIAS"));
    ASSERT_EQ(despues->recordCount(), antes->recordCount() + 1);
    for (despues->first(); !despues->eof(); despues->next()) {
        SCOPED_TRACE(despues->value(s("I_ID")).toInt());
        // One comparison covers both sides: the older incidents must be resolved, and the new one,
        // whose id is g.id, must stay open.
        EXPECT_EQ(despues->value(s("B_RESUELTA")).toBool(), despues->value(s("I_ID")) != g.id);
    }
    const std::unique_ptr<dataset::MemTable> acts = filasEnvioInc(c, s("ENV_INC_ACTUACIONES"));
    ASSERT_EQ(acts->recordCount(), actsAntes->recordCount() + 1);
    for (acts->first(); !acts->eof(); acts->next()) {
        const bool nueva = acts->value(s("I_ID_ENV_INC")) == g.id;
        // Same rule for the actions: those of older incidents are read, by the session's user, and
        // the automatic one of the new incident stays unread.
        EXPECT_EQ(acts->value(s("B_LEIDA")).toBool(), !nueva);
        if (!nueva)
            EXPECT_EQ(acts->value(s("V_COD_USU_LEIDA")).toString(), s("DEMO"));
        else
            EXPECT_EQ(acts->value(s("V_COD_TIPO_ACTU")).toString(), s("AVI"));
    }
}

TEST(ShipmentIncidentTest, TheCallLogHoldsEveryInputAsSent)
{
    VeldaServer server(incidenciaEnvioOpciones());
    ServerTestClient c{server};
    ASSERT_TRUE(c.loginUser(s("DEMO"), s("demo")).ok);
    const core::DateTime manana = core::DateTime::fromQDateTime(QDateTime(QDate::currentDate().addDays(1), QTime(9, 30)));
    // The log writes the agreed date with hours and minutes and no seconds, so the expected text
    // is put together apart from the value sent.
    const QString mananaTexto = QDate::currentDate().addDays(1).toString(s("yyyy-MM-dd")) + s(" 09:30");
    // The detail joins the inputs with semicolons and puts the time after the flag, although the
    // call passes it earlier. With the flag at 0 and neither time nor date it ends in
    // "000001;0;;"; with a time it ends in "0;14:35;". A semicolon inside the remarks is not
    // escaped, as "a;b" shows.
    const struct {
        const char* what;
        IncidenciaEnvioNueva n;
        QString detail;
        const char* answer;
    } cases[] = {
        {"no time and no agreed date", {}, s("000001;000001;0000001001;ROT;Caja aplastada;000001;0;;"), "code=0/0"},
        {"the time of a type that needs it",
         {.tipo = s("EHOR"), .obs = s("Llegó tarde"), .hora = core::DateTime::fromQDateTime(QDateTime(QDate(1899, 12, 30), QTime(14, 35)))},
         s("000001;000001;0000001001;EHOR;Llegó tarde;000001;0;14:35;"), "code=0/0"},
        {"an agreed date and the open incidents resolved", {.obs = s(""), .resAbiertas = true, .concertada = manana},
         s("000001;000001;0000001001;ROT;;000001;1;;") + mananaTexto, "code=0/0"},
        {"a refused call is logged as well", {.tipo = s("ZZZ"), .obs = s("a;b")}, s("000001;000001;0000001001;ZZZ;a;b;000001;0;;"),
         "code=9/0"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Clearing first leaves just the calls of this case, without the login or earlier cases.
        server.clearCallLog();
        IncidenciaEnvioGrabada g;
        EXPECT_EQ(grabaIncidenciaEnvio(c, k.n, &g), s(k.answer));
        QStringList details;
        for (const VeldaServer::CallLogEntry& e : server.callLog())
            if (e.method.endsWith(s("GrabaIncidenciaEnvio")))
                details.append(e.detail);
        // Comparing whole lists also demands that the call is logged once, not twice.
        EXPECT_EQ(details, QStringList{k.detail});
        // g is new in each round, so an id here comes from this call: it is filled exactly when
        // the code is 0.
        EXPECT_EQ(g.id.isEmpty(), g.codigo != 0);
    }
    // The agreed date is stored on the incident and on its automatic action.
    const std::unique_ptr<dataset::MemTable> inc = filasEnvioInc(c, s("ENV_INCIDENCIAS"));
    const std::unique_ptr<dataset::MemTable> acts = filasEnvioInc(c, s("ENV_INC_ACTUACIONES"));
    // Of the four cases one sends an agreed date, so a single incident may carry it; a second
    // would mean that the date leaked to another row.
    int concertadas = 0;
    for (inc->first(); !inc->eof(); inc->next())
        if (!inc->value(s("D_FEC_HORA_CONCERT")).isEmpty()) {
            ++concertadas;
            EXPECT_EQ(inc->value(s("D_FEC_HORA_CONCERT")).toDateTime(), manana);
        }
    EXPECT_EQ(concertadas, 1);
    // The dated case uses the default type ROT, whose automatic action AVI must carry the same
    // date.
    int accionesConcertadas = 0;
    for (acts->first(); !acts->eof(); acts->next())
        if (!acts->value(s("D_FEC_HORA_CONCERTADA")).isEmpty()) {
            ++accionesConcertadas;
            EXPECT_EQ(acts->value(s("D_FEC_HORA_CONCERTADA")).toDateTime(), manana);
        }
    EXPECT_EQ(accionesConcertadas, 1);
}
