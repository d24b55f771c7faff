#include "reports/incidents/communication/ConsultaInfComunicacionIncPenLleg.h"
#include "reports/incidents/communication/FiltroInfComunicacionPenEmision.h"
#include "base/appGlobales.h"
#include "data/FiltrosVisibilidad.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/ServerTestClient.h"
#include "tests/support/StoredImage.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "service/EnviosErrorStructArray.h"
#include "service/EnviosStructArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace comunicaciones;
using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::VeldaServer;

namespace {

// Readings of Agencia Sur's shipments due at the demo branch: 0000000665 at a point reserved to
// administrators, 0000000666 at a point whose readings keep it from being communicated.
const char* const kLecturasPenLleg = R"(row	PUNTO_LECT	V_COD=PL0900	V_DES=Aduana sur	V_COD_AGE=000012	B_ACTIVO=1	B_SOLO_ADMIN=0
row	PUNTO_LECT	V_COD=PL0901	V_DES=Control central	V_COD_AGE=000012	B_ACTIVO=1	B_SOLO_ADMIN=1
row	VAR_GEN_PUNTO_LEC_AUT_TRAZ_TSPL	V_COD_PUN_LEC=PL0900
row	ENV_TRAZ_DET_BUL	V_COD_AGE_CARGO=000012	V_COD_AGE_ORI=000012	V_ALBARAN=0000000665	V_BUL=001	V_COD_PUN_LEC=PL0901	D_FEC_HORA_LEC=todayT07:50:00	D_FEC_HORA_ALTA=todayT07:50:00
row	ENV_TRAZ_DET_BUL	V_COD_AGE_CARGO=000012	V_COD_AGE_ORI=000012	V_ALBARAN=0000000666	V_BUL=001	V_COD_PUN_LEC=PL0900	D_FEC_HORA_LEC=todayT07:55:00	D_FEC_HORA_ALTA=todayT07:55:00
)";

// The demo with its lookups in a file, for the dumps.
class ComunicacionesServidor : public ::testing::Test {
protected:
    static VeldaServer::Options opciones()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        o.databaseFile = true;
        o.seed = QString::fromUtf8(kLecturasPenLleg);
        return o;
    }

    QString dump() const { return testsupport::storedDump(server.databaseFile()); }

    // The charge branch and delivery note of each row of the report, sorted.
    QStringList claves(ServerTestClient& c, const QString& tabla, const QString& fragmento)
    {
        const std::unique_ptr<dataset::MemTable> t =
            servertest::loadTable(c.consultas->TraeRegAddSQL(tabla, strings({}), variants({}), fragmento), tabla);
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out.append(t->value(u"V_COD_AGE_CARGO"_s).toString() + u'/' + t->value(u"V_ALBARAN"_s).toString());
        std::sort(out.begin(), out.end());
        return out;
    }

    // The fragment that reached the server in the last fetch of the table, as the call log noted it.
    QString fragmentoRecibido(const QString& tabla)
    {
        QString ultimo;
        for (const VeldaServer::CallLogEntry& e : server.callLog())
            if (e.method == u"TraeRegAddSQL" && e.detail.startsWith(tabla + u':'))
                ultimo = e.detail.mid(tabla.size() + 1);
        return ultimo;
    }

    VeldaServer server{opciones()};
};

std::optional<EnviosStructArray> enviosDe(const QStringList& claves)
{
    EnviosStructArray envios;
    for (const QString& clave : claves) {
        EnviosStruct& e = envios.AddNew();
        e.strCodAgeCargo = clave.section(u'/', 0, 0);
        e.strCodAgeOri = clave.section(u'/', 0, 0);
        e.strAlbaran = clave.section(u'/', 1, 1);
    }
    return envios;
}

// Today, over the delivery notes of the communications' demo rows.
FiltroInfComunicacionPenEmision filtroHoy()
{
    FiltroInfComunicacionPenEmision f;
    f.desde = QDate::currentDate();
    f.hasta = QDate::currentDate();
    f.albaranDesde = u"0000000925"_s;
    f.albaranHasta = u"0000000928"_s;
    return f;
}

std::string texto(const QStringList& claves)
{
    return claves.join(u", "_s).toStdString();
}

const QString k925 = u"000001/0000000925"_s;
const QString k926 = u"000001/0000000926"_s;
const QString k927 = u"000001/0000000927"_s;

} // namespace

// Each filter's fragment reaches the server byte for byte and runs on the shipments the login's
// report offers: those in transit of its own charge and origin, the last day whole.
TEST_F(ComunicacionesServidor, ThePendingIssueFragmentsReachTheServerAndRunOnTheOfferedShipments)
{
    ServerTestClient demo{server};
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    using F = FiltroInfComunicacionPenEmision;
    const struct {
        const char* nombre;
        std::function<void(F&)> ajusta;
        QStringList esperadas;
    } casos[] = {
        {"delivery today: the three in transit, not the delivered one", [](F&) {}, {k925, k926, k927}},
        {"transit date today", [](F& f) { f.fecha = FechaPenEmision::Transito; }, {k925, k926, k927}},
        {"yesterday only", [](F& f) { f.desde = f.hasta = QDate::currentDate().addDays(-1); }, {}},
        {"delivery notes from 926", [](F& f) { f.albaranDesde = AlbaranRelleno(u"926"_s); }, {k926, k927}},
        {"delivery notes up to 925", [](F& f) { f.albaranHasta = AlbaranRelleno(u"925"_s); }, {k925}},
        {"no delivery notes: the demo's other shipments in transit due today too", [](F& f) { f.albaranDesde = f.albaranHasta = QString(); },
         {u"000001/0000000911"_s, u"000001/0000000914"_s, k925, k926, k927}},
        {"customers 00003 on", [](F& f) {
             f.todosClientes = false;
             f.cliDesde = u"00003"_s;
         },
         {k927}},
        {"a list of customers with blanks and a quote", [](F& f) {
             f.todosClientes = false;
             f.cliLista = u" 00001 , O'N"_s;
         },
         {k925, k926}},
    };
    for (const auto& caso : casos) {
        F f = filtroHoy();
        caso.ajusta(f);
        const QueryFragment consulta = ConsultaInfComunicacionPenEmision(f, u"1"_s, u"000001"_s);
        ASSERT_TRUE(consulta.isValid()) << caso.nombre;
        EXPECT_EQ(texto(claves(demo, u"INF_COMUNICACION_PEN_EMISION"_s, consulta.text())), texto(caso.esperadas)) << caso.nombre;
        EXPECT_EQ(fragmentoRecibido(u"INF_COMUNICACION_PEN_EMISION"_s), consulta.text()) << caso.nombre;
    }
    // Another branch's login is offered only its own, whatever it asks for.
    ServerTestClient sur{server};
    ASSERT_TRUE(sur.loginUser(u"SUR01"_s, u"demo"_s).ok);
    FiltroInfComunicacionPenEmision delSur = filtroHoy();
    delSur.albaranDesde = u"0000000665"_s;
    delSur.albaranHasta = u"0000000928"_s;
    EXPECT_EQ(texto(claves(sur, u"INF_COMUNICACION_PEN_EMISION"_s, ConsultaInfComunicacionPenEmision(delSur, u"3"_s, u"000001"_s).text())),
              "000012/0000000665, 000012/0000000666");
}

// The method takes the offered shipments, each alone, and leaves the others: refetching is how
// the report tells which left. Sent again, it stores nothing twice.
TEST_F(ComunicacionesServidor, PendingIssueStoresEachOfferedShipmentOnceAndLeavesTheOthers)
{
    ServerTestClient demo{server};
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    const QString fragmento = ConsultaInfComunicacionPenEmision(filtroHoy(), u"1"_s, u"000001"_s).text();
    const std::optional<EnviosStructArray> envios = enviosDe({k925, u"000001/0000000928"_s, u"000012/0000000665"_s, k927});
    demo.mantenimientos->ComunicaPenEmision(envios);
    EXPECT_EQ(texto(claves(demo, u"INF_COMUNICACION_PEN_EMISION"_s, fragmento)), texto({k926}));
    const QString despues = dump();
    demo.mantenimientos->ComunicaPenEmision(envios);
    EXPECT_EQ(dump(), despues) << "sent again, nothing is stored twice";
    const std::unique_ptr<dataset::MemTable> estados = servertest::loadTable(
        demo.consultas->TraeRegAddSQL(u"INF_ENVIOS_GENERAL"_s, strings({}), variants({}),
                                      u" where E.V_ALBARAN in ('0000000925', '0000000928') order by E.V_ALBARAN"_s),
        u"INF_ENVIOS_GENERAL"_s);
    ASSERT_EQ(estados->recordCount(), 2);
    estados->first();
    EXPECT_EQ(estados->value(u"V_COD_TIPO_EST"_s).toString(), u"PEM"_s);
    estados->next();
    EXPECT_EQ(estados->value(u"V_COD_TIPO_EST"_s).toString(), u"ENT"_s) << "a delivered shipment keeps its state";
}

// A session whose profile gives the report only "SL", or another branch's, changes nothing.
TEST_F(ComunicacionesServidor, PendingIssueOfASessionThatMayNotCommunicateStoresNothing)
{
    const QString antes = dump();
    for (const QString& usuario : {u"CON01"_s, u"NOR01"_s}) {
        ServerTestClient c{server};
        ASSERT_TRUE(c.loginUser(usuario, u"demo"_s).ok) << usuario.toStdString();
        c.mantenimientos->ComunicaPenEmision(enviosDe({k925, k926}));
        EXPECT_EQ(dump(), antes) << usuario.toStdString();
    }
    ServerTestClient demo{server};
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    EnviosStructArray muchos;
    for (int i = 0; i <= 60000; ++i)
        muchos.AddNew() = *enviosDe({k925})->ItemAt(0);
    EXPECT_ANY_THROW(demo.mantenimientos->ComunicaPenEmision(muchos)) << "a list longer than a report";
    EXPECT_EQ(dump(), antes);
}

namespace {

// The pending-arrival text of a login of the demo branch, its visibility as the session gives it.
QString textoPenLleg(const QString& tipoUsuario)
{
    testsupport::SesionActivaGuard sesion;
    SesionActiva.TipoLogin = LoginKind::Branch;
    SesionActiva.TipoUsuario = tipoUsuario;
    SesionActiva.CodAgencia = u"000001"_s;
    SesionActiva.CodCentroRegional = u"000001"_s;
    return ConsultaInfComunicacionIncPenLleg(tipoUsuario, u"000001"_s, FiltroVisibilidadEnvios(u"E"_s));
}

} // namespace

// The whole text reaches the server byte for byte; the stand-in answers the shipments due today at
// the branch that were never read at a point that keeps them back, with their last reading (the
// administrators' points only for an administrator); a changed select list is refused.
TEST_F(ComunicacionesServidor, ThePendingArrivalTextIsAnsweredWithTheShipmentsDueAtTheBranch)
{
    ServerTestClient demo{server};
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    const QString texto = textoPenLleg(u"1"_s);
    EXPECT_EQ(texto.count(u"P.B_SOLO_ADMIN = 1"_s), 2);
    const std::unique_ptr<dataset::MemTable> filas = servertest::loadTable(
        demo.consultas->TraeRegAddSQL(u"INF_COMUNICACION_INC_PEN_LLEG"_s, strings({}), variants({}), texto), u"INF_COMUNICACION_INC_PEN_LLEG"_s);
    EXPECT_EQ(fragmentoRecibido(u"INF_COMUNICACION_INC_PEN_LLEG"_s), texto);
    QStringList vistas;
    for (filas->first(); !filas->eof(); filas->next())
        if (filas->value(u"V_ALBARAN"_s).toString().startsWith(u"000000066"_s))
            vistas.append(filas->value(u"V_ALBARAN"_s).toString() + u':' + filas->value(u"V_COD_TIPO_EST"_s).toString() + u':'
                      + filas->value(u"V_COD_PUN_LEC"_s).toString());
    vistas.sort();
    EXPECT_EQ(vistas.join(u", "_s).toStdString(), "0000000665:TRA:, 0000000667:REP:") << "the communications' rows";

    ServerTestClient adm{server};
    ASSERT_TRUE(adm.loginUser(u"ADM01"_s, u"demo"_s).ok);
    const QString textoAdm = textoPenLleg(u"3"_s);
    EXPECT_FALSE(textoAdm.contains(u"B_SOLO_ADMIN"_s));
    const std::unique_ptr<dataset::MemTable> admin = servertest::loadTable(
        adm.consultas->TraeRegAddSQL(u"INF_COMUNICACION_INC_PEN_LLEG"_s, strings({}), variants({}), textoAdm), u"INF_COMUNICACION_INC_PEN_LLEG"_s);
    ASSERT_TRUE(admin->locate(u"V_ALBARAN"_s, {core::Variant(u"0000000665"_s)}));
    EXPECT_EQ(admin->value(u"V_COD_PUN_LEC"_s).toString(), u"PL0901"_s) << "the administrator sees the reserved point";

    QString cambiado = texto;
    cambiado.replace(u"select top 1 T.V_COD_AGE_CARGO"_s, u"select top 2 T.V_COD_AGE_CARGO"_s);
    EXPECT_ANY_THROW(demo.consultas->TraeRegAddSQL(u"INF_COMUNICACION_INC_PEN_LLEG"_s, strings({}), variants({}), cambiado));
}

// Each shipment is answered alone, accepted and refused mixed: -1 read at a point that keeps it
// back, -2 not in transit, 4 one the branch does not receive; sent again, the accepted one is no
// longer in transit and nothing is stored twice.
TEST_F(ComunicacionesServidor, PendingArrivalAnswersEachShipmentAndStoresNothingTwice)
{
    ServerTestClient demo{server};
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    const auto envio = [](const QString& cargo, const QString& albaran) {
        EnviosStruct e;
        e.strCodAgeCargo = cargo;
        e.strCodAgeOri = cargo;
        e.strAlbaran = albaran;
        return e;
    };
    std::optional<EnviosStructArray> envios = EnviosStructArray();
    for (const EnviosStruct& e : {envio(u"000012"_s, u"0000000665"_s), envio(u"000012"_s, u"0000000666"_s), envio(u"000012"_s, u"0000000667"_s),
                                  envio(u"000001"_s, u"0000000925"_s), envio(u"000009"_s, u"0000000001"_s)})
        envios->AddNew() = e;
    const auto comunica = [&] {
        std::optional<EnviosErrorStructArray> errores;
        demo.mantenimientos->ComunicaEstPenLleg(envios, errores);
        QStringList out;
        for (int i = 0; errores && i < errores->Count(); ++i)
            out.append(errores->ItemAt(i)->strAlbaran + u'=' + QString::number(errores->ItemAt(i)->intCodError));
        return out.join(u", "_s).toStdString();
    };
    EXPECT_EQ(comunica(), "0000000666=-1, 0000000667=-2, 0000000925=4, 0000000001=4");
    const QString despues = dump();
    EXPECT_EQ(comunica(), "0000000665=-2, 0000000666=-1, 0000000667=-2, 0000000925=4, 0000000001=4");
    EXPECT_EQ(dump(), despues);
}

// A profile with "SL" on the report, or another branch's session, stores nothing.
TEST_F(ComunicacionesServidor, PendingArrivalOfASessionThatMayNotCommunicateStoresNothing)
{
    const QString antes = dump();
    for (const QString& usuario : {u"CON01"_s, u"NOR01"_s}) {
        ServerTestClient c{server};
        ASSERT_TRUE(c.loginUser(usuario, u"demo"_s).ok) << usuario.toStdString();
        std::optional<EnviosErrorStructArray> errores;
        c.mantenimientos->ComunicaEstPenLleg(enviosDe({u"000012/0000000665"_s}), errores);
        ASSERT_TRUE(errores);
        EXPECT_EQ(errores->Count(), 1) << usuario.toStdString();
        EXPECT_EQ(dump(), antes) << usuario.toStdString();
    }
}
