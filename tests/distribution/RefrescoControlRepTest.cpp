/*
 * Runs the courier monitor's refresh with no window. A fixture fills the context's callbacks, so a
 * test sets rows, group choice and failures beforehand and reads counters and recorded texts
 * afterwards. A refresh, called directly or through a timer tick, hands its query fragment to the
 * courier callback and then asks for the messages of the monitor date. Both callbacks load the
 * in-memory tables on which the model is built, so results show through the model or by walking a
 * table. The busy mark and the date live in the model and are set there between calls.
 */
#include "distribution/monitor/RefrescoControlRep.h"

#include "distribution/monitor/ModeloInfControlRep.h"
#include "base/appGlobales.h"
#include "tests/support/ControlRepFragment.h"
#include "tests/support/DataModulesSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// The code doubles as the name. Both totals at 0 make a courier without services: REP02 with (0,
// 0) can be hidden, while REP03 with (0, 1) stays for its single pickup.
dataset::FieldValues repartidorControlRep(const char* codigo, int envios, int recogidas)
{
    return {{u"V_COD"_s, QString::fromUtf8(codigo)}, {u"V_NOM"_s, QString::fromUtf8(codigo)}, {u"I_TOTAL_ENV"_s, envios},
            {u"I_TOTAL_REC"_s, recogidas}, {u"B_LIQUIDADO"_s, false}};
}

dataset::FieldValues mensajeControlRep(int id, bool leido)
{
    return {{u"I_ID"_s, id}, {u"V_COD_REP"_s, u"REP01"_s}, {u"V_COD_AGE"_s, u"000001"_s}, {u"B_LEIDO"_s, leido}, {u"V_SENT"_s, u"R"_s}};
}

// The monitor's refresh on the local tables: each server call recorded, the rows it answers given by
// the test, the window's messages and notices counted.
struct RefrescoSinVentana {
    RefrescoSinVentana()
    {
        SesionActiva.CodAgencia = u"000001"_s;
        modelo.setFechaMonitor(QDate(2026, 12, 21));
        RefrescoControlRep::Contexto c;
        c.todosGrupos = [this] { return todos; };
        c.gruposMarcados = [this] { return marcados; };
        c.abreRepartidores = [this](const QString& addSql) {
            // Recorded before the failure is thrown, so a refresh that fails still counts as a
            // query.
            consultas.append(addSql);
            if (fallaServidor)
                throw std::runtime_error("no server");
            // The rows come from filas on each call; a row taken out of filas is gone from the
            // table after the next refresh.
            DataModules::openLocal(d.consultas.tbConsControlRep, filas);
        };
        c.traeMensajes = [this](const QDate& fecha) {
            fechasMensajes.append(fecha);
            DataModules::openLocal(d.consultas.tbConsRepMensajes, mensajes);
        };
        c.ocultaSinServicios = [this] { return oculta; };
        c.avisaMensajesPendientes = [this] { ++avisos; };
        c.mensaje = [this](const QString& texto, const QString& titulo) { textos.append(titulo + u": "_s + texto); };
        // A std::exception from the step ends here as a count, so the tick returns normally even
        // when the courier query throws.
        c.ejecuta = [this](const std::function<void()>& paso) {
            try {
                paso();
            } catch (const std::exception&) {
                ++fallos;
            }
        };
        refresco = std::make_unique<RefrescoControlRep>(modelo, std::move(c));
    }

    // The order of these three matters: modelo is built on two tables of d, and destruction runs
    // backwards, so refresco goes before the model and the model before its tables.
    DataModules d;
    ModeloInfControlRep modelo{d.consultas.tbConsControlRep, d.consultas.tbConsRepMensajes};
    std::unique_ptr<RefrescoControlRep> refresco;
    bool todos = true;
    QStringList marcados;
    bool oculta = false;
    bool fallaServidor = false;
    QList<dataset::FieldValues> filas{repartidorControlRep("REP01", 2, 0), repartidorControlRep("REP02", 0, 0),
                                      repartidorControlRep("REP03", 0, 1)};
    QList<dataset::FieldValues> mensajes;
    QStringList consultas;
    QList<QDate> fechasMensajes;
    QStringList textos;
    int avisos = 0;
    int fallos = 0;
};

// Walks from the first row to the end, so rows hidden at that moment are left out and the cursor
// ends past the last one. A check of the focused courier has to come before a call to this.
QStringList codigosControlRep(dataset::MemTable& t)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out.append(t.value(u"V_COD"_s).toString());
    return out;
}

} // namespace

TEST(RefrescoControlRep, TheRefreshBoxStartsTheTimerFromSixtySeconds)
{
    RefrescoSinVentana r;
    // muestra is the text given back for the box. 60 gives 60 * 1000 = 60000 ms, and 2147484 *
    // 1000 = 2147484000 is above the largest 32-bit int, 2147483647.
    const struct {
        const char* texto;
        const char* muestra;
        int intervalo; // 0: stopped
    } casos[] = {
        {"59", "0", 0},         {"60", "60", 60000}, {"300", "300", 300000}, {"0", "0", 0},
        {"", "0", 0},           {"120", "120", 120000},
        {"2147484", "0", 0}, // too large for an interval in milliseconds
    };
    // The cases share one refresh, so their order counts: "0" after "300" and 2147484 after "120"
    // must stop a timer that is running.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(r.refresco->AplicaIntervalo(QString::fromUtf8(c.texto)), QString::fromUtf8(c.muestra));
        EXPECT_EQ(r.refresco->Timer().isActive(), c.intervalo != 0);
        if (c.intervalo) {
            EXPECT_EQ(r.refresco->Timer().interval(), c.intervalo);
        }
    }
    r.refresco->Timer().stop();
}

TEST(RefrescoControlRep, ATickRefreshesUnlessARefreshRunsAndAlwaysStartsTheTimerAgain)
{
    RefrescoSinVentana r;
    ASSERT_EQ(r.refresco->AplicaIntervalo(u"60"_s), u"60"_s);
    // The tick is called by hand, so the test does not wait sixty seconds.
    r.refresco->TimerTimer();
    EXPECT_EQ(r.consultas.size(), 1);
    EXPECT_EQ(r.fechasMensajes.size(), 1) << "one refresh: the couriers, then one fetch of the messages";
    EXPECT_TRUE(r.refresco->Timer().isActive());

    // A tick while a refresh runs (a message box or a server wait inside it) does nothing.
    r.modelo.setOcupado(true);
    r.refresco->TimerTimer();
    EXPECT_EQ(r.consultas.size(), 1);
    EXPECT_TRUE(r.refresco->Timer().isActive());
    r.modelo.setOcupado(false);

    // A failing refresh leaves the busy mark clear and the timer running for the next tick.
    r.fallaServidor = true;
    r.refresco->TimerTimer();
    EXPECT_EQ(r.fallos, 1);
    EXPECT_FALSE(r.modelo.Ocupado());
    EXPECT_TRUE(r.refresco->Timer().isActive());
    r.fallaServidor = false;
    r.refresco->TimerTimer();
    // Three of the four ticks reached the courier query: the first, the failing one and this one.
    // The busy tick added none.
    EXPECT_EQ(r.consultas.size(), 3);

    // "59" in the box: the timer stops, no tick comes.
    ASSERT_EQ(r.refresco->AplicaIntervalo(u"59"_s), u"0"_s);
    EXPECT_FALSE(r.refresco->Timer().isActive());
}

TEST(RefrescoControlRep, NoGroupGivesOneMessageAndKeepsTheRows)
{
    RefrescoSinVentana r;
    // Fills the table while all groups are chosen, so the refusals below have rows to lose.
    ASSERT_TRUE(r.refresco->RefrescaControl());
    r.todos = false;
    for (int tick = 0; tick < 3; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_FALSE(r.refresco->RefrescaControl());
    }
    EXPECT_EQ(r.textos, QStringList{u"Error: Debe indicar al menos un grupo de ruta de distribución"_s});
    EXPECT_EQ(r.consultas.size(), 1) << "no query of every courier";
    EXPECT_EQ(codigosControlRep(r.d.consultas.tbConsControlRep), (QStringList{u"REP01"_s, u"REP02"_s, u"REP03"_s}));
    EXPECT_FALSE(r.modelo.Ocupado());

    // A group checked: the query names it; a later refusal tells it again.
    r.marcados = {u"G02"_s};
    // An accepted refresh also ends the silence about refusals: the next one adds the second text.
    ASSERT_TRUE(r.refresco->RefrescaControl());
    EXPECT_TRUE(r.consultas.last().contains(u"RD.V_COD_GRUPO_RUTA_DIS = 'G02'"_s));
    r.marcados.clear();
    EXPECT_FALSE(r.refresco->RefrescaControl());
    EXPECT_EQ(r.textos.size(), 2);
}

TEST(RefrescoControlRep, EveryQueryIsOnTheMonitorDate)
{
    RefrescoSinVentana r;
    ASSERT_TRUE(r.refresco->RefrescaControl());
    EXPECT_EQ(r.consultas.last(), testsupport::controlRepFragment(u"'20261221'"_s, u"'20261222'"_s, u"'000001'"_s));
    EXPECT_EQ(r.fechasMensajes.last(), QDate(2026, 12, 21));
    EXPECT_EQ(r.modelo.TextoFecha(), u"21/12/2026"_s);
    // Only applying the filter moves the monitor date; the tick then follows it everywhere.
    r.modelo.setFechaMonitor(QDate(2026, 12, 22));
    r.refresco->TimerTimer();
    EXPECT_TRUE(r.consultas.last().startsWith(testsupport::controlRepFragment(u"'20261222'"_s, u"'20261223'"_s, u"'000001'"_s)));
    EXPECT_EQ(r.fechasMensajes.last(), QDate(2026, 12, 22));
    EXPECT_EQ(r.modelo.TextoFecha(), u"22/12/2026"_s);
    r.refresco->Timer().stop();
}

TEST(RefrescoControlRep, TheCourierStaysFocusedAndAGoneOneGivesTheFirst)
{
    RefrescoSinVentana r;
    ASSERT_TRUE(r.refresco->RefrescaControl());
    // REP02 is the middle row of three, so falling back to the first or the last row would not
    // pass.
    ASSERT_TRUE(r.d.consultas.tbConsControlRep.locate(u"V_COD"_s, u"REP02"_s));
    ASSERT_TRUE(r.refresco->RefrescaControl());
    EXPECT_EQ(r.modelo.RepartidorActual(), u"REP02"_s);
    // Index 1 is REP02.
    r.filas.removeAt(1);
    ASSERT_TRUE(r.refresco->RefrescaControl());
    EXPECT_EQ(r.modelo.RepartidorActual(), u"REP01"_s);
}

TEST(RefrescoControlRep, UnreadMessagesGiveTheNoticeWhateverTheirFilter)
{
    RefrescoSinVentana r;
    const struct {
        const char* que;
        QList<dataset::FieldValues> mensajes;
        int avisos;
    } casos[] = {
        {"no messages", {}, 0},
        {"every message read", {mensajeControlRep(1, true), mensajeControlRep(2, true)}, 0},
        {"one unread", {mensajeControlRep(1, true), mensajeControlRep(2, false)}, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        r.avisos = 0;
        r.mensajes = c.mensajes;
        ASSERT_TRUE(r.refresco->RefrescaControl());
        // The notice comes once for a refresh that finds something unread, not for the read
        // messages beside it.
        EXPECT_EQ(r.avisos, c.avisos);
    }
    // A filter that hides the unread one does not hide it from the check, and stays.
    r.avisos = 0;
    dataset::MemTable& m = r.d.consultas.tbConsRepMensajes;
    // The table's source still holds the last case's rows, 1 read and 2 unread, so this leaves
    // just number 1 in view.
    m.setFilter(u"I_ID = 1"_s);
    m.setFiltered(true);
    ASSERT_TRUE(r.refresco->RefrescaControl());
    EXPECT_EQ(r.avisos, 1);
    EXPECT_TRUE(m.isFiltered());
}

TEST(RefrescoControlRep, CouriersWithoutServicesHideWhenAskedAlsoAfterARefresh)
{
    RefrescoSinVentana r;
    r.refresco->OcultaRepSinServicios(); // closed: nothing
    ASSERT_TRUE(r.refresco->RefrescaControl());
    dataset::MemTable& t = r.d.consultas.tbConsControlRep;
    EXPECT_EQ(codigosControlRep(t).size(), 3);
    r.oculta = true;
    r.refresco->OcultaRepSinServicios();
    EXPECT_EQ(codigosControlRep(t), (QStringList{u"REP01"_s, u"REP03"_s}));
    // The refresh loads all three rows again, so it has to apply the hiding itself.
    ASSERT_TRUE(r.refresco->RefrescaControl());
    EXPECT_EQ(codigosControlRep(t), (QStringList{u"REP01"_s, u"REP03"_s}));
    r.oculta = false;
    // REP02 comes back with no call to RefrescaControl.
    r.refresco->OcultaRepSinServicios();
    EXPECT_EQ(codigosControlRep(t).size(), 3);
}
