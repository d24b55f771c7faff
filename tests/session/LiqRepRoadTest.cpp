// "Pendiente de facturar" and "Deshacer validación de liquidación de repartidores" as the courier
// invoicing makes them, driven by keys in the real program: a settled range is validated and then
// undone; a range ending today, or one with a day the monitor did not settle, is refused with its
// text and validates nothing; the demo's invoiced validation, marked to be undone, is reported and
// kept.
//
// "Liquidación de repartidores" as a clerk prints it by keyboard alone: the real program against
// velda-server --demo --demo-lookups with three couriers' settled days, offscreen. The window opens
// from the main menu under "Informes"; the range is typed, "&Imprimir" previews "ConsLiqRep", read
// back from its PDF: with "Salto de página por repartidor" each courier starts a page, without it
// they share one; without a courier ticked it says so and prints nothing. Any message box the road
// does not expect and any English text shown fails it.
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridTableView.h"
#include "session/TfMainClient.h"
#include "settlements/couriers/prints/TfLiqRep.h"
#include "settlements/couriers/validation/TfBorraLiqRepValidada.h"
#include "settlements/couriers/validation/TfLiqRepPendienteFact.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDate>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// The report's three cases. ConSalto leaves the form's boxes as they open, SinSalto takes off the
// page break, and SinRepartidor takes off the couriers' tick, so that the print is refused.
enum class PasoLiqRep { ConSalto, SinSalto, SinRepartidor };

struct CasoLiqRep {
    const char* name;
    PasoLiqRep paso;
};

const CasoLiqRep casosLiqRep[] = {
    {"ConSalto", PasoLiqRep::ConSalto},
    {"SinSalto", PasoLiqRep::SinSalto},
    {"SinRepartidor", PasoLiqRep::SinRepartidor},
};

// googletest finds this by argument lookup and shows the case's name in its messages; without it a
// failing case would be printed as raw bytes.
void PrintTo(const CasoLiqRep& caso, std::ostream* os)
{
    *os << caso.name;
}

// Looked up afresh at each call and never kept, because the window may be gone after Esc. Null
// when it is not registered, and also when the registered instance is of another class, since
// qobject_cast passes null through.
TfLiqRep* liqRep()
{
    return qobject_cast<TfLiqRep*>(RegistroVentanas::global().instancia(QString::fromUtf16(TfLiqRep::Clase)));
}

// Three couriers of the demo branch with a settled day each fifty days ago (before the demo's own
// month of courier days and its validations), two of them also the day after.
QString seedLiqRepRoad()
{
    QString s;
    // One row for each courier and day, with the offset from today. The amount is text so that it
    // reaches the seed digit for digit; it is 3.05 a delivery, as in 9 deliveries = 27.45. RS3's
    // two days add up to 15.25, the same as RS2's single day, so only RS1's total tells a sum from
    // a single day.
    const struct {
        const char16_t* rep;
        const char16_t* nom;
        int dia;
        int entregas;
        const char16_t* importe;
    } dias[] = {{u"RS1", u"Sara Sanz", -50, 9, u"27.45"}, {u"RS2", u"Sergio Soto", -50, 5, u"15.25"},
                {u"RS3", u"Sonia Sáez", -50, 3, u"9.15"},  {u"RS1", u"Sara Sanz", -49, 4, u"12.2"},
                {u"RS3", u"Sonia Sáez", -49, 2, u"6.1"}};
    for (const QString& r : {u"RS1"_s, u"RS2"_s, u"RS3"_s}) {
        // The inner loop stops at the first day found for the courier: RS1 and RS3 have two days
        // each but must give one REPARTIDORES row, named as in that first day.
        for (const auto& d : dias)
            if (QString::fromUtf16(d.rep) == r) {
                s += u"row\tREPARTIDORES\tV_COD=%1\tV_COD_AGE=000001\tV_NOM=%2\tB_ACTIVO=1\tB_FACTURAR=1\tV_FACTURAR=R\n"_s.arg(
                    r, QString::fromUtf16(d.nom));
                break;
            }
    }
    // The arguments are replaced together, so %4 and %5 may repeat: RS1's first day gives
    // "today-50", 9 in both counts and 27.45 in the three amounts. The minus sign comes from the
    // number itself; a positive offset would be written without a plus.
    for (const auto& d : dias)
        s += u"row\tFACT_REP\tV_COD_AGE_REP=000001\tV_COD_REP=%1\tV_NOM_REP=%2\tD_FECHA=today%3\tI_TOTAL_ENV_24=%4\tF_TOTAL_ENV_24=%5"
             "\tI_TOTAL_ENTR=%4\tF_TOTAL_ENTR=%5\tF_TOTAL=%5\tB_LIQUIDADO=1\tB_MARCAR=0\n"_s.arg(QString::fromUtf16(d.rep), QString::fromUtf16(d.nom),
                                                                                             QString::number(d.dia), QString::number(d.entregas),
                                                                                             QString::fromUtf16(d.importe));
    // The days marked as settled. RS3's day at -49 is left out on purpose although its FACT_REP
    // row exists: the JornadaSinLiquidar case is refused because of that gap, so adding the mark
    // here would make that case validate.
    for (const QString& marca : {u"RS1\t-50"_s, u"RS2\t-50"_s, u"RS3\t-50"_s, u"RS1\t-49"_s}) {
        const QStringList p = marca.split(u'\t');
        s += u"row\tREP_LIQUIDADOS\tV_COD_AGE=000001\tV_COD_REP=%1\tD_FECHA=today%2\tV_COD_USU_ALTA=DEMO\n"_s.arg(p[0], p[1]);
    }
    return s;
}

class LiqRepRoad : public CaminoSesion<CasoLiqRep> {
protected:
    // Hides the base's set-up of the same name, so this suite starts its own server. The seed goes
    // into the options before the server is built, and the one server serves all the cases of the
    // suite.
    static void SetUpTestSuite()
    {
        testsupport::VeldaServer::Options options = opcionesDemo();
        options.seed = seedLiqRepRoad();
        s_server = new testsupport::VeldaServer(options);
    }
    // A failed ASSERT leaves the test before its Esc, with the window still open; it is closed
    // here. After a normal run the lookup may give null, hence the check.
    void antesDeTerminar() override
    {
        if (TfLiqRep* f = liqRep())
            f->close();
    }
};

// The date as typed into the fields, with a two-digit year: -50 on 20 March 2024 gives "30/01/24".
// It must count from the same day as the seed's "today", or the range misses the seeded rows.
QString diaLiqRepRoad(int desdeHoy)
{
    return QDate::currentDate().addDays(desdeHoy).toString(u"dd/MM/yy"_s);
}

// The couriers each page names, in page order.
QStringList paginasLiqRep(const QString& texto)
{
    // Pages are parted by the form feed that pdftotext writes after each one; the empty piece
    // behind the last is skipped. Three pages with a courier each give RS1, RS2, RS3, and one page
    // with them all gives the single entry "RS1+RS2+RS3". Within a page the names follow the order
    // of this list, not the printed one, and a page naming no courier is left out.
    QStringList out;
    for (const QString& p : texto.split(u'\f', Qt::SkipEmptyParts)) {
        QStringList reps;
        for (const QString& rep : {u"RS1"_s, u"RS2"_s, u"RS3"_s})
            if (p.contains(u"Repartidor: "_s + rep))
                reps << rep;
        if (!reps.isEmpty())
            out << reps.join(u'+');
    }
    return out;
}

} // namespace

TEST_P(LiqRepRoad, AClerkPrintsTheCouriersSettlementWithAndWithoutThePageBreak)
{
    const CasoLiqRep& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(u"DEMO"_s);
    ASSERT_NE(w, nullptr);
    // Checked before the menu is walked, so that a missing or disabled action fails here and not
    // later as a window that never opened.
    QAction* accion = AccionPrincipal(u"acLiqRep"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(accion->isEnabled());
    EXPECT_EQ(accion->text(), u"Liq. tepartidores"_s);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Informes"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Liq. repartidores"_s}));
    ASSERT_TRUE(road::waitFor([] { return liqRep() && liqRep()->isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
    TfLiqRep& f = *liqRep();
    EXPECT_EQ(f.windowTitle(), u"Liquidación de repartidores"_s);
    ASSERT_TRUE(road::activate(f));

    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 10)) << road::focusedName().toStdString();
    road::typeOver(diaLiqRepRoad(-50));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeHasta"_s, 10)) << road::focusedName().toStdString();
    road::typeOver(diaLiqRepRoad(-49));
    // The couriers' box opens ticked, so one Space clears it. The message is announced before the
    // print key is pressed, since a box not yet expected counts as a problem.
    if (caso.paso == PasoLiqRep::SinRepartidor) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbRepartidores"_s, 10)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        m_watch.expect(u"Debe indicar al menos un repartidor"_s, QMessageBox::Ok);
    }
    // Space toggles, so this relies on the box being ticked when the window opens; the check below
    // fails if that default changes.
    if (caso.paso == PasoLiqRep::SinSalto) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cbSaltoPaginaRep"_s, 20)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        EXPECT_FALSE(f.cbSaltoPaginaRep->isChecked());
    }
    if (caso.paso == PasoLiqRep::ConSalto) {
        EXPECT_TRUE(road::saveScreenshot(f, u"courier-settlement.png"_s));
    }
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bImprimir"_s, 20)) << road::focusedName().toStdString();
    // The key that prints is handed over as a function, to be pressed by the helper. The result
    // has three states: no value when pdftotext is missing, an empty text when nothing was
    // printed, otherwise the text of the PDF.
    const std::optional<QString> impreso =
        testsupport::textoImpreso(m_dir.file(u"liqrep.pdf"_s), [] { road::key(Qt::Key_Return); });
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    // Either outcome counts as closed: the instance gone from the register, or still there but
    // hidden.
    EXPECT_TRUE(road::waitFor([] { return liqRep() == nullptr || !liqRep()->isVisible(); })) << "Esc closes it";
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    // Skipped only here, after the closing and the message checks, so that these still count on a
    // machine without pdftotext.
    if (!impreso)
        GTEST_SKIP() << "pdftotext is not installed";
    if (caso.paso == PasoLiqRep::SinRepartidor) {
        EXPECT_TRUE(impreso->isEmpty()) << "nothing is printed";
        return;
    }
    EXPECT_EQ(paginasLiqRep(*impreso),
              caso.paso == PasoLiqRep::ConSalto ? (QStringList{u"RS1"_s, u"RS2"_s, u"RS3"_s}) : QStringList{u"RS1+RS2+RS3"_s})
        << impreso->toStdString();
    // RS1: 27,45 + 12,20 over its two days.
    EXPECT_TRUE(impreso->contains(u"39,65"_s)) << impreso->toStdString();
    // The seed writes amounts with a point and the report must show them with a comma; a total
    // with a point would mean that the number was printed without the Spanish format.
    EXPECT_FALSE(impreso->contains(u"39.65"_s));
}

INSTANTIATE_TEST_SUITE_P(Casos, LiqRepRoad, ::testing::ValuesIn(casosLiqRep),
                         [](const ::testing::TestParamInfo<CasoLiqRep>& info) { return std::string(info.param.name); });

namespace {

// The range each case types, in days from today: ValidaYDeshace -50 to -50, FinHoy -50 to 0,
// SinLiquidar -49 to -49, and DeshaceFacturada -40 to -31 in the undo window alone.
enum class PasoValidacion { ValidaYDeshace, FinHoy, SinLiquidar, DeshaceFacturada };

struct CasoValidacion {
    const char* name;
    PasoValidacion paso;
};

const CasoValidacion casosValidacion[] = {
    {"ValidaYDeshace", PasoValidacion::ValidaYDeshace},
    {"FechaFinHoy", PasoValidacion::FinHoy},
    {"JornadaSinLiquidar", PasoValidacion::SinLiquidar},
    {"DeshaceFacturada", PasoValidacion::DeshaceFacturada},
};

void PrintTo(const CasoValidacion& caso, std::ostream* os)
{
    *os << caso.name;
}

// Unlike the report's suite, this one asks for a database file, and its test reads the stored
// tables through almacenado to see what was really kept. It needs no closing hook: the test holds
// its windows in unique_ptr, which destroys them on an early return too.
class ValidacionLiqRepRoad : public CaminoSesion<CasoValidacion> {
protected:
    static void SetUpTestSuite()
    {
        testsupport::VeldaServer::Options options = opcionesDemo();
        options.seed = seedLiqRepRoad();
        options.databaseFile = true;
        s_server = new testsupport::VeldaServer(options);
    }
};

} // namespace

// The cases share one server, so each must leave no RS validation behind: the refused ones count
// zero such rows, and ValidaYDeshace has to undo the three it makes.
TEST_P(ValidacionLiqRepRoad, AClerkValidatesTheSettledDaysAndUndoesTheValidation)
{
    const CasoValidacion& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(u"DEMO"_s);
    ASSERT_NE(w, nullptr);
    // The undo window as its opener makes it: the range typed, "&Aplicar" lists its validations,
    // each marked by Space and "&Borrar" answered with the text told.
    const auto deshace = [&](int desde, int hasta, int filas, const QString& respuesta) {
        // A failed ASSERT in here leaves only this lambda, not the test: the caller goes on to its
        // own count, and the failure is still recorded.
        std::unique_ptr<TfBorraLiqRepValidada> ventana(TfFormBase::Nuevo<TfBorraLiqRepValidada>(w));
        ventana->setNomMenu(u"bbtnFactRep"_s);
        ventana->setCaptionMenu(u"Facturar repartidores"_s);
        ventana->setWindowModality(Qt::ApplicationModal);
        ventana->show();
        ASSERT_TRUE(road::waitFor([&] { return ventana->isVisible(); }));
        TfBorraLiqRepValidada& b = *ventana;
        ASSERT_TRUE(road::activate(b));
        EXPECT_TRUE(b.bBorrar->isEnabled());
        // Typed with no Tab before it, so the window must open with the focus on its first date.
        road::typeOver(diaLiqRepRoad(desde));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeFecFin"_s, 5)) << road::focusedName().toStdString();
        road::typeOver(diaLiqRepRoad(hasta));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bAplicar"_s, 5)) << road::focusedName().toStdString();
        road::key(Qt::Key_Return);
        dataset::MemTable& lista = *b.grdFormBase->table();
        // The count must match exactly: another validation falling inside the range would make
        // this wait fail, and the loop below would leave it unmarked.
        ASSERT_TRUE(road::waitFor([&] { return lista.isActive() && lista.recordCount() == filas; })) << lista.recordCount();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdFormBase"_s, 10)) << road::focusedName().toStdString();
        // Starts from the first row as the current one. With three rows, Space and Down mark the
        // first, second and third; the last Down has nowhere further to go.
        for (int i = 0; i < filas; ++i) {
            road::key(Qt::Key_Space);
            road::key(Qt::Key_Down);
        }
        // Both boxes are announced before the key, because the answer follows the question with no
        // step of the test in between.
        m_watch.expect(u"Se van a borrar las liquidaciones validadas dentro del rango de fecha indicado. ¿Desea continuar?"_s, QMessageBox::Yes);
        m_watch.expect(respuesta, QMessageBox::Ok);
        road::key(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bBorrar"_s, 10)) << road::focusedName().toStdString();
        road::key(Qt::Key_Return);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(b));
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([&] { return !b.isVisible(); }));
    };
    if (caso.paso == PasoValidacion::DeshaceFacturada) {
        // The demo's validation of forty to thirty-one days ago, invoiced.
        const QString facturada = u"SELECT count(*) FROM LIQ_REP_VALIDADAS WHERE V_COD_REP = 'REP02' AND B_FACTURADA = 1"_s;
        // Counted before as well as after: without the first count, the "kept" below could not be
        // told from a row that was never there.
        ASSERT_EQ(almacenado(facturada), u"1"_s);
        deshace(-40, -31, 1, u"Al menos una de las liquidaciones no han podido ser borradas por estar ya facturada"_s);
        EXPECT_EQ(almacenado(facturada), u"1"_s) << "kept";
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    // At -49 RS1 is marked as settled and RS3 is not, so a single courier is enough to refuse the
    // range. At -50 all three are marked. The range ending today also takes in RS3's unmarked day,
    // yet the text expected is the one about the date, so that check must answer first.
    const int desde = caso.paso == PasoValidacion::SinLiquidar ? -49 : -50;
    const int hasta = caso.paso == PasoValidacion::FinHoy ? 0 : caso.paso == PasoValidacion::SinLiquidar ? -49 : -50;
    // As its opener makes it, shown without a loop of its own so that the keys reach it from here.
    std::unique_ptr<TfLiqRepPendienteFact> pendiente(TfFormBase::Nuevo<TfLiqRepPendienteFact>(w));
    pendiente->setNomMenu(u"bbtnFactRep"_s);
    pendiente->setCaptionMenu(u"Facturar repartidores"_s);
    pendiente->setWindowModality(Qt::ApplicationModal);
    pendiente->show();
    ASSERT_TRUE(road::waitFor([&] { return pendiente->isVisible(); }));
    TfLiqRepPendienteFact& p = *pendiente;
    EXPECT_EQ(p.windowTitle(), u"Pendiente de facturar"_s);
    ASSERT_TRUE(road::activate(p));
    EXPECT_EQ(road::focusedName(), u"cdeFecInicio"_s);
    road::typeOver(diaLiqRepRoad(desde));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeFecFin"_s, 5)) << road::focusedName().toStdString();
    road::typeOver(diaLiqRepRoad(hasta));
    // The question comes in the refused cases too: the range is judged only after the clerk has
    // said yes.
    m_watch.expect(u"Se van a validar las liquidaciones dentro del rango de fecha indicado. ¿Desea continuar?"_s, QMessageBox::Yes);
    const QString respuesta = caso.paso == PasoValidacion::FinHoy ? u"La fecha final no puede ser igual o superior a la actual"_s
                              : caso.paso == PasoValidacion::SinLiquidar ? u"Existe una jornada de repartidor sin marcar como"_s
                                                                         : u"Proceso finalizado"_s;
    m_watch.expect(respuesta, QMessageBox::Ok);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bAceptar"_s, 20)) << road::focusedName().toStdString();
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
    // A refusal leaves the window open for another range, so Esc has to close it and the result
    // must not be Accepted. The LIKE 'RS%' keeps the demo's own validation, of REP02, out of the
    // count.
    if (caso.paso != PasoValidacion::ValidaYDeshace) {
        EXPECT_EQ(almacenado(u"SELECT count(*) FROM LIQ_REP_VALIDADAS WHERE V_COD_REP LIKE 'RS%'"_s), u"0"_s);
        ASSERT_TRUE(road::activate(p));
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([&] { return !p.isVisible(); }));
        EXPECT_NE(p.result(), QDialog::Accepted);
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    // After a validation the window closes by itself; no key is sent, and Accepted is what tells
    // its opener that it was done.
    ASSERT_TRUE(road::waitFor([&] { return !p.isVisible(); }));
    EXPECT_EQ(p.result(), QDialog::Accepted);
    // One validation for each courier with a day in the range: RS1, RS2 and RS3 at -50. The same
    // three are the rows the undo window must list next.
    EXPECT_EQ(almacenado(u"SELECT count(*) FROM LIQ_REP_VALIDADAS WHERE V_COD_REP LIKE 'RS%'"_s), u"3"_s);

    deshace(-50, -50, 3, u"Proceso finalizado"_s);
    EXPECT_EQ(almacenado(u"SELECT count(*) FROM LIQ_REP_VALIDADAS WHERE V_COD_REP LIKE 'RS%'"_s), u"0"_s);
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Casos, ValidacionLiqRepRoad, ::testing::ValuesIn(casosValidacion),
                         [](const ::testing::TestParamInfo<CasoValidacion>& info) { return std::string(info.param.name); });
