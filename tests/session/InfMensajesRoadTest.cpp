// The messages and agencies reports as a clerk keeps them by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen, every step a key sent to the focused
// widget. "Informe de mensajes" opens from the main menu under "Informes": F5 lists today's
// messages the login sees (a branch its shipments' and pickups', an administrator every branch's),
// the tabs filter them ("Relacionado con" at "Recogida"), a filter without a branch or a type says
// so and fetches nothing, the current message's text shows under the grid, F9 opens the message's
// shipment and F11 its pickup, and "Imprimir" prints the list to PDF, read back. "Informe de
// agencias" lists the network's branches, a range of towns narrows them, and prints. Table driven
// over the branch user and the administrator and the bad inputs that matter. Any message box the
// road does not expect and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/Memo.h"
#include "session/TfMainClient.h"
#include "settlements/reports/agencies/TfInfAgencias.h"
#include "settlements/reports/messages/ModeloInfMensajes.h"
#include "settlements/reports/messages/PaginasInfMensajes.h"
#include "settlements/reports/messages/TfInfMensajes.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VeldaServer.h"

#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// A fault typed into the filter before the first F5, and taken back after its message; or a list
// of "&Otros" set.
enum class PasoInfMensajes { Ninguno, SinAgencia, SinTipo, SoloRecogidas };

// One row of the table. name becomes the test's suffix, usuario is the login, and paso picks the
// branch of the switch that runs before the first good F5.
struct CasoInfMensajes {
    const char* name;
    const char* usuario;
    PasoInfMensajes paso;
};

// The two refused filters are put right again before the good F5, so NingunaAgencia ends with the
// administrator's expectations and NingunTipo with the branch's four messages. SoloRecogidas is
// not undone: its list stays at one message until the print.
const CasoInfMensajes casosInfMensajes[] = {
    {"Sucursal", "DEMO", PasoInfMensajes::Ninguno},
    {"Administrador", "ADM01", PasoInfMensajes::Ninguno},
    {"NingunaAgencia", "ADM01", PasoInfMensajes::SinAgencia},
    {"NingunTipo", "DEMO", PasoInfMensajes::SinTipo},
    {"SoloRecogidas", "DEMO", PasoInfMensajes::SoloRecogidas},
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoInfMensajes. Without it a failure would show the parameter as raw bytes.
void PrintTo(const CasoInfMensajes& caso, std::ostream* os)
{
    *os << caso.name;
}

// Asks the registry on each call instead of keeping a pointer, so a wait can see the window appear
// and go. Null when no instance is registered or it is of another class, hence callers test it
// before use.
TfInfMensajes* informeMensajes()
{
    return qobject_cast<TfInfMensajes*>(RegistroVentanas::global().instancia(u"TfInfMensajes"_s));
}

TfInfAgencias* informeAgencias()
{
    return qobject_cast<TfInfAgencias*>(RegistroVentanas::global().instancia(u"TfInfAgencias"_s));
}

// Down from the first row until the message of that id is current.
bool vaAMensaje(const dataset::MemTable& tabla, int id)
{
    // The search only goes down, so it has to start at the top; a message above the current one
    // would otherwise be missed. The keys go to the focused widget, which must be the grid.
    road::key(Qt::Key_Home);
    // In a list of 901, 902, 903, 905, message 905 is reached after three Downs. The limit of 40
    // ends the walk when the id is not there.
    for (int i = 0; i < 40 && tabla.value(u"I_ID"_s).toInt() != id; ++i)
        road::key(Qt::Key_Down);
    // Read again because the loop also ends at its limit, with some other message current.
    return tabla.value(u"I_ID"_s).toInt() == id;
}

// Collects the ids in the table's own order, which the exact comparisons below rely on. It moves
// the current record, so call it before walking the grid, not between a move and a check.
QStringList idsMensajes(dataset::MemTable& tabla)
{
    QStringList out;
    for (tabla.first(); !tabla.eof(); tabla.next())
        out.append(tabla.value(u"I_ID"_s).toString());
    // The loop leaves the cursor past the last row; this makes the first message current again.
    tabla.first();
    return out;
}

// Adds the two filter moves of this report to the session fixture. Both helpers return void
// because gtest's ASSERT macros need it, and a failed one leaves the helper, not the test that
// called it.
class InfMensajesRoad : public CaminoSesion<CasoInfMensajes> {
protected:
    // gtest runs this once before the suite's first case, so the cases share one server and its
    // data.
    static void SetUpTestSuite() { s_server = new testsupport::VeldaServer(opcionesDemo()); }
    // Closes a window still registered when the test ends, as when a failed ASSERT returns from
    // the body before the closing Esc.
    void antesDeTerminar() override
    {
        if (TfInfMensajes* f = informeMensajes())
            f->close();
    }
    // Ticks or unticks the box of that name on the tab of that mnemonic, by Tab and Space.
    void conmuta(Qt::Key pestana, const QString& caja)
    {
        // The tab comes first: Tab then walks the fields of the page that is showing.
        road::key(pestana, Qt::AltModifier);
        // At most 80 Tabs; if the box is not reached, the message names the widget that has the
        // focus.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, caja, 80)) << road::focusedName().toStdString();
        // Space flips the box, so a second call with the same arguments restores it. The refused
        // cases use that around rechaza.
        road::key(Qt::Key_Space);
    }
    // The message of the F5 the fault makes, nothing fetched.
    void rechaza(const QString& mensaje, TfInfMensajes& f, const dataset::MemTable& tabla)
    {
        // Announced before F5, since the box may come up while the key is still being handled and
        // would then count as a problem.
        m_watch.expect(mensaje, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        // The box having been seen does not mean it is gone. Keys sent while it is still modal
        // would not reach the report.
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        // This proves a refusal only before the first good F5: a table filled by an earlier fetch
        // could still be active.
        EXPECT_FALSE(tabla.isActive()) << "nothing is fetched";
        // The box took the focus, and the keys that follow need the report window active.
        ASSERT_TRUE(road::activate(f));
    }
};

} // namespace

TEST_P(InfMensajesRoad, AClerkListsTheMessagesReadsTheirTextGoesToTheirShipmentAndPickupAndPrintsThem)
{
    const CasoInfMensajes& caso = GetParam();
    // Chooses between the exact list of the branch and the looser check of the administrator's,
    // and limits the screenshot to the branch login.
    const bool sucursal = QString::fromLatin1(caso.usuario) == u"DEMO";
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"acInfMensajes"_s);
    ASSERT_NE(accion, nullptr);
    // The menu walk below needs an enabled action, so a report that is not registered fails here
    // and not as a menu that does not answer.
    ASSERT_TRUE(accion->isEnabled()) << "registering the report enables it";
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Informes"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Mensajes"_s}));
    ASSERT_TRUE(road::waitFor([] { return informeMensajes() && informeMensajes()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    // Taken only after the wait has shown that the window exists, and not used after the last Esc,
    // when the instance may be gone.
    TfInfMensajes& f = *informeMensajes();
    EXPECT_TRUE(accion->isChecked());
    EXPECT_EQ(f.windowTitle(), u"Informe de mensajes"_s);
    ASSERT_TRUE(road::activate(f));
    // The rows live in the data module and not in the window, so they can be compared without
    // reading the grid's cells.
    dataset::MemTable& tabla = fcdmConsultas->tbInfMensajes;

    switch (caso.paso) {
    case PasoInfMensajes::Ninguno:
        break;
    case PasoInfMensajes::SinAgencia:
        // Unticks the box for the refusal; the same call after it ticks the box again, so the F5
        // below is an ordinary one.
        conmuta(Qt::Key_A, u"chbAgencia"_s);
        rechaza(u"Debe indicar al menos una agencia"_s, f, tabla);
        conmuta(Qt::Key_A, u"chbAgencia"_s);
        break;
    case PasoInfMensajes::SinTipo:
        conmuta(Qt::Key_T, u"chbTipo"_s);
        rechaza(u"Debe indicar al menos un tipo"_s, f, tabla);
        conmuta(Qt::Key_T, u"chbTipo"_s);
        break;
    case PasoInfMensajes::SoloRecogidas:
        // conmuta does not serve here, as it ends with Space; this field is a combo box and takes
        // a letter.
        road::key(Qt::Key_O, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cbRelacionado"_s, 40)) << road::focusedName().toStdString();
        // The item by its first letter: Down goes on to the next field.
        road::type(u"R"_s);
        // Checked before F5, so a wrong item fails here and not later as a wrong list.
        ASSERT_EQ(informeMensajes()->Otros()->cbRelacionado->currentText(), u"Recogida"_s);
        break;
    }

    road::key(Qt::Key_F5);
    // An active table may still be empty, so a row is asked for too. A fetch that brings none
    // fails when the wait runs out.
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; })) << m_watch.problems().join(u'\n').toStdString();
    // Kept for the whole test: its size is also the total expected in the printed list.
    const QStringList ids = idsMensajes(tabla);
    widgets::GridTableView& vista = *f.grdInfBase();
    if (caso.paso == PasoInfMensajes::SoloRecogidas) {
        EXPECT_EQ(ids, QStringList{u"905"_s}) << "the branch's pickup message alone";
    } else if (sucursal) {
        // An exact match in order: a message of another branch, a missing one or a different sort
        // fails.
        EXPECT_EQ(ids, (QStringList{u"901"_s, u"902"_s, u"903"_s, u"905"_s})) << "its shipments' and its pickup's";
        // The footer's count hangs on the V_COD_AGE_ALTA column and has to agree with the four ids
        // above.
        EXPECT_EQ(vista.footerSummaryText(vista.columnByField(u"V_COD_AGE_ALTA"_s)), u"Total: 4 mensaje/s"_s);
    } else {
        // 931 is not in the branch's list and 901 is, so finding both shows that the administrator
        // sees more than one branch. Other messages may be there as well.
        EXPECT_TRUE(ids.contains(u"931"_s) && ids.contains(u"901"_s)) << "every branch's: " << ids.join(u' ').toStdString();
    }
    // Only the Sucursal case meets both conditions, so the picture is saved once, and only when
    // the variable names a folder.
    if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR");
        !carpeta.isEmpty() && caso.paso == PasoInfMensajes::Ninguno && sucursal) {
        // qWait keeps handling events, which lets pending painting finish before the screen is
        // grabbed.
        QTest::qWait(300);
        const QRect r = f.frameGeometry();
        // Window id 0 grabs from the screen itself, so the rectangle includes the window's frame
        // and is in screen coordinates.
        EXPECT_TRUE(f.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/messages-report.png"_s));
    }

    ASSERT_TRUE(road::activate(f));
    // vaAMensaje depends on this: its Home and Down go to whatever has the focus.
    ASSERT_EQ(road::focusedName(), u"grdInfBase"_s) << "F5 leaves the focus on the list";
    // With the pickups filter the list holds 905 alone, so 902 could not be reached and there is
    // no shipment to open.
    if (caso.paso != PasoInfMensajes::SoloRecogidas) {
        // The text of the message under the grid; F9 opens its shipment, Esc closes it.
        ASSERT_TRUE(vaAMensaje(tabla, 902));
        // The memo follows the current record, so its text also shows that the grid and the table
        // moved together.
        EXPECT_EQ(f.mmTexto->toPlainText(), u"El envío 0000000902 está en tránsito hacia su destino."_s);
        road::key(Qt::Key_F9);
        const auto formularioEnvio = [] { return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)); };
        const dataset::MemTable& envios = fcdmMantenimientos->tbEnvios;
        // A visible form is not enough, since its data may come later. The table must be open on
        // shipment 0000000902, the one the text of message 902 names.
        ASSERT_TRUE(road::waitFor([&] {
            return formularioEnvio() && formularioEnvio()->isVisible() && envios.isActive()
                   && envios.value(u"V_ALBARAN"_s).toString() == u"0000000902";
        })) << m_watch.problems().join(u'\n').toStdString();
        // Makes the shipment the active window; otherwise the Esc could close the report instead.
        ASSERT_TRUE(road::activate(*formularioEnvio()));
        road::key(Qt::Key_Escape);
        // Closing may destroy the form or only hide it; either counts.
        ASSERT_TRUE(road::waitFor([&] { return !formularioEnvio() || !formularioEnvio()->isVisible(); })) << "Esc closes the shipment";
        ASSERT_TRUE(road::activate(f));
    }
    ASSERT_TRUE(vaAMensaje(tabla, 905));
    // Message 905 speaks of pickup 0000000805. The two numbers differ, so a message id shown in
    // place of the pickup's number would not pass.
    EXPECT_EQ(f.mmTexto->toPlainText(), u"Hemos recibido su solicitud de recogida 0000000805."_s);
    road::key(Qt::Key_F11);
    const auto formularioRecogida = [] { return qobject_cast<TfRecogidas*>(RegistroVentanas::global().instancia(u"TfRecogidas"_s)); };
    ASSERT_TRUE(road::waitFor([&] { return formularioRecogida() && formularioRecogida()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(*formularioRecogida()));
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([&] { return !formularioRecogida() || !formularioRecogida()->isVisible(); })) << "Esc closes the pickup";

    // The list printed from its template, read back.
    ASSERT_TRUE(road::activate(f));
    // textoImpreso runs the callback that presses the button and hands back the text of the PDF,
    // or nothing when it cannot be read. That result is judged at the end, after the window has
    // closed.
    const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"mensajes.pdf"_s), [] {
        EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
    });
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
    // Copied while the window is open, because f may no longer exist after the Esc below.
    const QString desde = f.Modelo().TextoDesde();

    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return informeMensajes() == nullptr || !informeMensajes()->isVisible(); })) << "Esc closes it";
    // The menu action is checked while the report is open, so it has to be cleared by the close.
    EXPECT_FALSE(accion->isChecked());
    // pending holds announced boxes that never came, problems what came unannounced. Both must be
    // empty.
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    // Left until here so that the road up to the close is checked without the tool too. The skip
    // returns, so impreso is read below only when it holds a text.
    if (!impreso)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(impreso->contains(u"Informe de mensajes"_s)) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(u"Fecha mensaje"_s)) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(desde)) << "the range printed\n" << impreso->toStdString();
    // The pickup number of message 905, which is in the list with or without the pickups filter.
    EXPECT_TRUE(impreso->contains(u"0000000805"_s)) << impreso->toStdString();
    // Built from the ids read after F5: four rows give "Total: 4 mensaje/s", the pickups filter
    // alone "Total: 1 mensaje/s".
    EXPECT_TRUE(impreso->contains(u"Total: %1 mensaje/s"_s.arg(ids.size()))) << impreso->toStdString();
}

// gtest appends the returned name to the test's, so each must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Casos, InfMensajesRoad, ::testing::ValuesIn(casosInfMensajes),
                         [](const ::testing::TestParamInfo<CasoInfMensajes>& info) { return std::string(info.param.name); });

namespace {

// sinAgencia adds the refused F5 with no branch ticked before the ordinary road.
struct CasoInfAgencias {
    const char* name;
    const char* usuario;
    bool sinAgencia;
};

// Both logins share the same expectations: the branches listed do not depend on who asks.
const CasoInfAgencias casosInfAgencias[] = {
    {"Sucursal", "DEMO", false},
    {"Administrador", "ADM01", false},
    {"NingunaAgencia", "DEMO", true},
};

void PrintTo(const CasoInfAgencias& caso, std::ostream* os)
{
    *os << caso.name;
}

class InfAgenciasRoad : public CaminoSesion<CasoInfAgencias> {
protected:
    // A server of its own for this suite, apart from the messages one.
    static void SetUpTestSuite() { s_server = new testsupport::VeldaServer(opcionesDemo()); }
    void antesDeTerminar() override
    {
        if (TfInfAgencias* f = informeAgencias())
            f->close();
    }
};

// Sorted, so the comparison does not depend on the order the rows came in. It leaves the cursor
// past the last row, so move it before reading a current record.
QStringList codigosAgencias(dataset::MemTable& tabla)
{
    QStringList out;
    for (tabla.first(); !tabla.eof(); tabla.next())
        out.append(tabla.value(u"V_COD"_s).toString());
    out.sort();
    return out;
}

} // namespace

TEST_P(InfAgenciasRoad, AClerkListsTheBranchesOfATownRangeAndPrintsThem)
{
    const CasoInfAgencias& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"acInfAgencias"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(accion->isEnabled());
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Informes"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Agencias"_s}));
    ASSERT_TRUE(road::waitFor([] { return informeAgencias() && informeAgencias()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    TfInfAgencias& f = *informeAgencias();
    EXPECT_EQ(f.windowTitle(), u"Informe de agencias"_s);
    ASSERT_TRUE(road::activate(f));
    dataset::MemTable& tabla = fcdmConsultas->tbInfAgencias;
    // Both filter groups share the filter panel as the main window lays it out.
    ASSERT_TRUE(road::waitFor([&] { return f.gbPoblaciones->width() == (f.pnFiltro()->width() - 65) / 2; }))
        << f.gbPoblaciones->width() << " of " << f.pnFiltro()->width();
    // The wait above settles the layout: a panel 1065 wide gives the towns group (1065 - 65) / 2 =
    // 500. The branch group only has to be wider than 200.
    EXPECT_GT(f.agencias.grupo->width(), 200);

    if (caso.sinAgencia) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbAge"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        // As in rechaza, the box is announced before the key that raises it.
        m_watch.expect(u"Debe indicar al menos una agencia"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        // Holds because no F5 has filled the table yet in this case.
        EXPECT_FALSE(tabla.isActive()) << "nothing is fetched";
        ASSERT_TRUE(road::activate(f));
        // The box has taken the focus meanwhile, so the walk is made again before Space; otherwise
        // Space could act on another field.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbAge"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
    }
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; })) << m_watch.problems().join(u'\n').toStdString();
    const QStringList todas = codigosAgencias(tabla);
    // Only these three codes are required; the network may list more.
    EXPECT_TRUE(todas.contains(u"000001"_s) && todas.contains(u"000002"_s) && todas.contains(u"000012"_s)) << todas.join(u' ').toStdString();

    // The towns of one name: "Todas" unticked, both edits typed.
    ASSERT_TRUE(road::activate(f));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbPob"_s, 80)) << road::focusedName().toStdString();
    road::key(Qt::Key_Space);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edPobDesde"_s, 10)) << road::focusedName().toStdString();
    road::type(u"San Benito"_s);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edPobHasta"_s, 10)) << road::focusedName().toStdString();
    // The same name at both ends makes a range of one town.
    road::type(u"San Benito"_s);
    road::key(Qt::Key_F5);
    // Waiting for exactly one row matters: the table still holds the rows of the first F5, so
    // "more than none" could be true before the new fetch is in.
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() == 1; })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(codigosAgencias(tabla), QStringList{u"000012"_s});
    widgets::GridTableView& vista = *f.grdInfBase();
    EXPECT_EQ(vista.footerSummaryText(vista.columnByField(u"V_COD"_s)), u"Total: 1 agencia/s"_s);
    if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && !caso.sinAgencia
                                                                                 && QString::fromLatin1(caso.usuario) == u"DEMO") {
        QTest::qWait(300);
        const QRect r = f.frameGeometry();
        EXPECT_TRUE(f.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/agencies-report.png"_s));
    }

    ASSERT_TRUE(road::activate(f));
    // Printed after the range was set, so the PDF should hold only branch 000012. The checks of
    // its name, street and total of 1 count on that.
    const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"agencias.pdf"_s), [] {
        EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
    });
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return informeAgencias() == nullptr || !informeAgencias()->isVisible(); })) << "Esc closes it";
    EXPECT_FALSE(accion->isChecked());
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    // The window has closed and the boxes have been judged by now, so only the reading of the PDF
    // is skipped.
    if (!impreso)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(impreso->contains(u"Informe de agencias"_s)) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(u"Agencia Sur"_s)) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(u"Calle Real, 30"_s)) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(u"Total: 1 agencia/s"_s)) << impreso->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfAgenciasRoad, ::testing::ValuesIn(casosInfAgencias),
                         [](const ::testing::TestParamInfo<CasoInfAgencias>& info) { return std::string(info.param.name); });
