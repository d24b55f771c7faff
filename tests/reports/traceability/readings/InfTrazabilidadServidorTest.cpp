/*
 * Sends the texts built by ConsultaInfTrazabilidad to a test server holding the demo data and
 * checks which shipments come back. One server serves the whole suite, which works because the
 * tests log in and fetch but store nothing. A table of filter choices is run through filas, which
 * opens a session, fetches the report and shortens the rows to one comparable string. A last test
 * makes the same fetch from a customer's session and expects no rows.
 */
#include "reports/traceability/readings/FiltroInfTrazabilidad.h"
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/MemTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace trazabilidad;
using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

// Keeps the shipments in which branch 000001 takes part as charge, origin or destination. It goes
// into the text for both logins.
const QString kVisibilidadDemo = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')"_s;

class InfTrazabilidadServidor : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the cases share one server instead of each
    // starting its own.
    static void SetUpTestSuite() { server = new VeldaServer(servertest::demoWithLookups()); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    // The demo's traceability shipments (delivery notes 93xx) as "note read-unread sides", the sides
    // O, X, D for a reading date at the origin, the others, the destination ("-" without one);
    // the server's message when the fetch fails.
    static QString filas(const char* login, const QString& texto)
    {
        // A session of its own for each call, so no login carries over to the next case.
        ServerTestClient c(*server);
        // An ASSERT cannot stand in a function that returns a value, so a refused login is
        // recorded and the fetch is still tried.
        EXPECT_TRUE(c.loginUser(QString::fromLatin1(login), u"demo"_s).ok);
        QStringList out;
        QString mensaje;
        const QString error = servertest::serverException([&] {
            const auto t = servertest::loadTable(
                c.consultas->TraeRegAddSQL(u"INF_TRAZABILIDAD"_s, servertest::strings({}), servertest::variants({}), texto), u"INF_TRAZABILIDAD"_s);
            for (t->first(); !t->eof(); t->next()) {
                const QString albaran = t->value(u"V_ALBARAN"_s).toString();
                // Leaves out the demo's other shipments. 0000000521 passes and is shown as its
                // last four digits, 0521.
                if (!albaran.startsWith(u"000000052"_s))
                    continue;
                QString lados;
                for (const auto& [campo, letra] : {std::pair{"D_FEC_ORI", u'O'}, {"D_FEC_OTRAS", u'X'}, {"D_FEC_DES", u'D'}})
                    lados += t->value(QString::fromLatin1(campo)).isNull() ? u'-' : letra;
                // For example, "0522 3-0 O-D" has three parcels read and none unread, with
                // readings at the origin and the destination but at no other branch.
                out.append(albaran.right(4) + u' ' + t->value(u"I_BULTOS_LEIDOS"_s).toString() + u'-'
                           + t->value(u"I_BULTOS_NO_LEIDOS"_s).toString() + u' ' + lados);
            }
        }, &mensaje);
        // A failure becomes the returned string, so the caller's comparison fails and shows the
        // server's message instead of an empty list.
        if (!error.isEmpty())
            return error + u": "_s + mensaje;
        // The query ends at its grouping and has no order by, so the rows are sorted here to make
        // the comparison independent of their order.
        std::sort(out.begin(), out.end());
        return out.join(u',');
    }

    static inline VeldaServer* server = nullptr;
};

} // namespace

// The window's text for each side's choice reaches the server as built and is answered with the
// demo's shipments of today: read at the origin, the others and the destination (0521), read in part
// at the destination (0522), not read at the origin (0523), read at the origin only at the
// administrators' point (0524).
TEST_F(InfTrazabilidadServidor, CadaEleccionDeLadoDaLosEnviosDeLaDemo)
{
    using F = FiltroInfTrazabilidad;
    // The login decides the session and administrador decides the text that is built. They are
    // separate fields because the last case combines a branch's login with an administrator's
    // text.
    const struct {
        const char* que;
        std::function<void(F&)> ajusta;
        const char* login;
        bool administrador;
        const char* filas;
    } casos[] = {
        {"the defaults", [](F&) {}, "DEMO", false, "0521 2-0 OXD,0522 3-0 O-D,0523 1-0 --D,0524 0-2 ---"},
        {"the administrator counts its own point", [](F&) {}, "ADM01", true, "0521 2-0 OXD,0522 3-0 O-D,0523 1-0 --D,0524 2-0 O--"},
        {"destination Sí, Parciales", [](F& f) {
             f.destino.lectura = Lectura::Si;
             f.destino.bultosHabilitado = true;
             // 0522 shows 3-0 and still counts as partial: the printed numbers cover its readings
             // as a whole, while this condition counts the parcels read at the destination.
             f.destino.bultos = Bultos::Parciales;
         },
         "DEMO", false, "0522 3-0 O-D"},
        {"origin Sí, every parcel read there", [](F& f) {
             f.origen.lectura = Lectura::Si;
             f.origen.bultosHabilitado = true;
         },
         "DEMO", false, "0521 2-0 OXD,0522 3-0 O-D"},
        {"origin No", [](F& f) { f.origen.lectura = Lectura::No; }, "DEMO", false, "0523 1-0 --D,0524 0-2 ---"},
        {"origin No for the administrator", [](F& f) { f.origen.lectura = Lectura::No; }, "ADM01", true, "0523 1-0 --D"},
        {"other branches Sí at Agencia Sur's dock", [](F& f) {
             f.otras.lectura = Lectura::Si;
             // 0521 is the one shipment with an X in the default list, so it alone can remain.
             f.otras.puntos = {false, {u"PL0012"_s}};
         },
         "DEMO", false, "0521 2-0 OXD"},
        {"destination points by pattern", [](F& f) {
             f.destino.lectura = Lectura::Si;
             // Matches PL0001 to PL0009 but not PL0012, the point of the case above.
             f.destino.avanzadoPuntos = u"PL000%"_s;
         },
         "DEMO", false, "0521 2-0 OXD,0522 3-0 O-D,0523 1-0 --D"},
        {"read at the destination from 12:35", [](F& f) {
             f.tipoFecha = TipoFecha::LecturaDestino;
             // 0521 has a destination reading too, but the starting time takes it out of the list.
             f.desdeHora = QTime(12, 35);
         },
         "DEMO", false, "0522 3-0 O-D,0523 1-0 --D"},
        {"documentation dates", [](F& f) { f.tipoFecha = TipoFecha::Documentacion; }, "DEMO", false,
         "0521 2-0 OXD,0522 3-0 O-D,0523 1-0 --D,0524 0-2 ---"},
        {"delivery dates: due tomorrow, 0524 has none", [](F& f) {
             f.tipoFecha = TipoFecha::Entrega;
             f.desde = f.hasta = QDate::currentDate().addDays(1);
         },
         "DEMO", false,
         "0521 2-0 OXD,0522 3-0 O-D,0523 1-0 --D"},
        {"a branch's text without its administrator clauses still counts no administrator's reading",
         [](F& f) { f.origen.lectura = Lectura::No; }, "DEMO", true, "0523 1-0 --D,0524 0-2 ---"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        F f;
        // Set before the case's own change, because the delivery case replaces both dates with
        // tomorrow.
        f.desde = f.hasta = QDate::currentDate();
        c.ajusta(f);
        const ConsultaTraz consulta = ConsultaInfTrazabilidad(f, c.administrador, kVisibilidadDemo);
        ASSERT_TRUE(consulta.valida());
        EXPECT_EQ(filas(c.login, consulta.texto).toStdString(), c.filas);
    }
}

// The report is the staff's: a customer's session reads none of it.
TEST_F(InfTrazabilidadServidor, UnClienteNoLeeElInforme)
{
    FiltroInfTrazabilidad f;
    f.desde = f.hasta = QDate::currentDate();
    ServerTestClient c(*server);
    ASSERT_TRUE(c.loginCustomer(u"000001"_s, u"00001"_s, u"demo"_s));
    // Stays at -1 when the fetch throws before the count is assigned.
    int filas = -1;
    // The returned error is ignored because a refusal is as good as an empty answer here. The text
    // carries no visibility condition, so an empty result cannot come from that filter.
    servertest::serverException([&] {
        const auto t = servertest::loadTable(c.consultas->TraeRegAddSQL(u"INF_TRAZABILIDAD"_s, servertest::strings({}), servertest::variants({}),
                                                                        ConsultaInfTrazabilidad(f, false, QString()).texto),
                                             u"INF_TRAZABILIDAD"_s);
        filas = t->recordCount();
    });
    // Accepts -1 for a refused fetch and 0 for an empty one; a single row fails.
    EXPECT_LE(filas, 0);
}
