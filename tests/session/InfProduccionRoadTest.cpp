// The production statistics by keyboard alone: the real program against velda-server --demo
// --demo-lookups, offscreen, every step a key sent to the focused widget. "Estadísticas",
// "Estadística de producción" opens it for an administrator; the last month's shipments are asked
// for, F5 lists each charge branch's production with money in Spanish and its charges under it,
// "Ver gráfico" shows the chart, F5 brings the table back and "Imprimir" prints the table with each
// branch's charges to a PDF read back; Esc closes it. Table driven over the logins (the statistics
// are an administrator's: a regional centre's and a branch's menus do not offer them) and the bad
// inputs that matter: letters in a date, no branch checked, Esc halfway, F5 twice, the server
// stopped during F5. Any message box the road does not expect and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "framework/forms/GraficoEstadistica.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "reports/statistics/production/ModeloProduccion.h"
#include "reports/statistics/production/PaginasProduccion.h"
#include "reports/statistics/production/TfInfProduccion.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// SinMenu ends after the login and EscAMitad after the first list. The others go back to the
// ordinary road once their fault is dealt with, and so also check that the report still works
// after it.
enum class FalloProduccion { Ninguno, LetrasEnFecha, SinAgencia, EscAMitad, F5DosVeces, ServidorParado, SinMenu };

struct CasoProduccion {
    const char* name;
    const char* usuario;
    FalloProduccion fallo;
};

// The two logins that are not an administrator's have only the hidden menu to check, so the faults
// run under ADM01.
const CasoProduccion casosProduccion[] = {
    {"Administrador", "ADM01", FalloProduccion::Ninguno},
    {"CentroRegionalSinMenu", "CR01", FalloProduccion::SinMenu},
    {"AgenciaSinMenu", "DEMO", FalloProduccion::SinMenu},
    {"LetrasEnFecha", "ADM01", FalloProduccion::LetrasEnFecha},
    {"SinAgencia", "ADM01", FalloProduccion::SinAgencia},
    {"EscAMitad", "ADM01", FalloProduccion::EscAMitad},
    {"F5DosVeces", "ADM01", FalloProduccion::F5DosVeces},
    {"ServidorParado", "ADM01", FalloProduccion::ServidorParado},
};

void PrintTo(const CasoProduccion& caso, std::ostream* os)
{
    *os << caso.name;
}

// Null until the window is registered and possibly again after it closes, so the waits test it
// before asking whether it is visible.
TfInfProduccion* informeProduccion()
{
    return qobject_cast<TfInfProduccion*>(RegistroVentanas::global().instancia(u"TfInfProduccion"_s));
}

class InfProduccionRoad : public CaminoSesion<CasoProduccion> {
protected:
    // Closes the window when a failed ASSERT left the test before its own close.
    void antesDeTerminar() override
    {
        if (TfInfProduccion* f = informeProduccion())
            f->close();
    }
    // Today plus dias, written as the edit writes dates: 8 characters mean a two-digit year,
    // another length a four-digit one. cdeDesde must therefore show a whole date when this is
    // called, or the format chosen may be wrong.
    static QString dia(const TfInfProduccion& f, int dias)
    {
        const QString hoy = f.Fechas()->cdeDesde->lineEdit()->text();
        return QDate::currentDate().addDays(dias).toString(hoy.size() == 8 ? u"dd/MM/yy"_s : u"dd/MM/yyyy"_s);
    }
    // Counts the requests for this report's main table in the server's log. The log keeps growing,
    // so compare a count taken before a key with one taken after it; the number alone says little.
    static int llamadas()
    {
        int n = 0;
        // Each comparison adds 0 or 1. Calls for other tables are left out, so they do not disturb
        // the count.
        for (const auto& e : s_server->callLog())
            n += e.method == u"TraeRegAddSql" && e.detail.startsWith(u"EST_PRODUCCION_LIQ"_s);
        return n;
    }
    // "branch:total/shipments" per row as the grid shows them.
    static QString filas(const TfInfProduccion& f)
    {
        widgets::GridTableView& vista = *f.grdInfBase();
        QStringList out;
        // Columns are found by field, so moving them in the grid changes nothing. The texts are
        // the formatted ones, giving for instance "000012:36,00 €/2".
        for (int fila = 0; fila < vista.rowCount(); ++fila)
            out << vista.cellText(fila, vista.columnByField(u"V_COD_AGE_CARGO"_s)) + u':'
                       + vista.cellText(fila, vista.columnByField(u"CF_TOTAL_ENVIOS"_s)) + u'/'
                       + vista.cellText(fila, vista.columnByField(u"I_NUM_ENV"_s));
        return out.join(u' ');
    }
};

} // namespace

TEST_P(InfProduccionRoad, AnAdministratorReadsEachBranchsProductionByKeys)
{
    const CasoProduccion& caso = GetParam();
    // Done before the program starts and for this case alone, so the others run with the usual
    // settings.
    if (caso.fallo == FalloProduccion::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    if (caso.fallo == FalloProduccion::SinMenu) {
        // The action exists for these logins too, but hidden. There is no window to open, so the
        // case ends here.
        EXPECT_FALSE(AccionPrincipal(u"acInfProduccion"_s)->isVisible()) << "the production is an administrator's";
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    auto* f = abreVentana<TfInfProduccion>(*w, u"Estadísticas"_s, {u"Estadística de producción"_s}, u"TfInfProduccion"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(AccionPrincipal(u"acInfProduccion"_s)->isChecked());
    EXPECT_EQ(f->windowTitle(), u"Estadística de producción"_s);
    dataset::MemTable& tabla = fcdmConsultas->tbEstProduccionLiq;

    // The last month's shipments.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 80)) << road::focusedName().toStdString();
    if (caso.fallo == FalloProduccion::LetrasEnFecha) {
        road::typeOver(u"ab/cd/ef"_s);
        // Leaving the field makes the edit deal with the letters. No box may stay open, and the
        // text must have dropped them.
        road::key(Qt::Key_Tab);
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(*f));
        EXPECT_FALSE(f->Fechas()->cdeDesde->lineEdit()->text().contains(u"ab"_s)) << "letters do not stay in a date";
        // The Tab above left the field, so it is sought again before the good date is typed.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 80)) << road::focusedName().toStdString();
    }
    // From thirty days ago to today, typed over what the fields held.
    road::typeOver(dia(*f, -30));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeHasta"_s, 80)) << road::focusedName().toStdString();
    road::typeOver(dia(*f, 0));

    if (caso.fallo == FalloProduccion::SinAgencia) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbAgeCargo"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        // Taken before F5, so an equal count afterwards shows that the refusal came before any
        // request for this table.
        const int antes = llamadas();
        m_watch.expect(u"Debe indicar al menos una agencia"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_EQ(llamadas(), antes) << "nothing is fetched";
        ASSERT_TRUE(road::activate(*f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbAgeCargo"_s, 80)) << road::focusedName().toStdString();
        // Ticks the box again, so the F5 below fetches as in the ordinary case.
        road::key(Qt::Key_Space);
    }
    if (caso.fallo == FalloProduccion::ServidorParado) {
        // Declared before the timer, so it outlives it: the timer's slot writes to this list by
        // reference.
        QStringList vistas;
        QTimer mira;
        // Windows may come and go while F5 is still being handled, so a look afterwards could miss
        // them. The timer notes each new title every 20 ms, leaving out the report itself.
        QObject::connect(&mira, &QTimer::timeout, &mira, [&vistas, f] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != f && modal->isVisible() && !vistas.contains(modal->windowTitle()))
                vistas.append(modal->windowTitle());
        });
        mira.start(20);
        road::withServerStopped(*s_server, [] { road::key(Qt::Key_F5); });
        // Waits up to a minute for the last window to go, as the attempts to reach the server have
        // to run out first.
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }, 60000)) << vistas.join(u'|').toStdString();
        mira.stop();
        EXPECT_TRUE(vistas.contains(u"Sin conexión"_s)) << vistas.join(u'|').toStdString();
        // The fetch switches the table's controls off while it works; left off after a failure,
        // the grid would no longer follow the table.
        EXPECT_FALSE(tabla.controlsDisabled()) << "the grid comes back after the failed fetch";
        ASSERT_TRUE(road::activate(*f));
    }
    road::key(Qt::Key_F5);
    // An active table alone could still be filling; with its controls on again the fetch is over
    // and the grid can be read.
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && !tabla.controlsDisabled(); })) << m_watch.problems().join(u'\n').toStdString();
    // The demo branch's month and Agencia Sur's last days, whose charges (SEG, MAN) are its own.
    const QString vistas = filas(*f);
    // For 000001 only the shape of the amount is checked, so its figures may change. For 000012
    // they are exact: 36,00 € over 2 shipments.
    EXPECT_TRUE(QRegularExpression(u"000001:\\d+,\\d\\d €/\\d+"_s).match(vistas).hasMatch()) << vistas.toStdString();
    EXPECT_TRUE(vistas.contains(u"000012:36,00 €/2"_s)) << vistas.toStdString();
    // Makes 000012 the current branch, which decides the charges Cargos() gives below.
    ASSERT_TRUE(tabla.locate(u"V_COD_AGE_CARGO"_s, u"000012"_s));
    QStringList tipos;
    dataset::MemTable& cargos = f->Modelo().Cargos();
    for (cargos.first(); !cargos.eof(); cargos.next())
        tipos << cargos.value(u"V_COD_TIPO_CAR"_s).toString() + u'/' + cargos.value(u"V_COD_AGE_SOP"_s).toString();
    // Asked before the all_of, which would be true of an empty list.
    EXPECT_TRUE(tipos.contains(u"MAN/000012"_s) && tipos.contains(u"SEG/000012"_s)) << tipos.join(u' ').toStdString();
    EXPECT_TRUE(std::ranges::all_of(tipos, [](const QString& t) { return t.endsWith(u"/000012"_s); })) << "its own charges alone";
    // Undoes the locate, so the grid is back on its first row.
    tabla.first();
    // A comma before two decimals and dots between thousands: "1.234,50 €" and "-3,00 €" match,
    // "1,234.50 €" does not.
    const QRegularExpression moneda(u"^-?\\d+(\\.\\d{3})*,\\d\\d €$"_s);
    widgets::GridTableView& vista = *f->grdInfBase();
    for (int fila = 0; fila < vista.rowCount(); ++fila)
        for (const char* campo : {"F_REEMBOLSO", "F_PORTE_DEB", "F_PRECIO_ENV", "F_PRECIO_INC", "CF_TOTAL_ENVIOS"}) {
            const QString texto = vista.cellText(fila, vista.columnByField(QString::fromUtf8(campo)));
            EXPECT_TRUE(moneda.match(texto).hasMatch()) << campo << ": " << texto.toStdString();
        }
    if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && caso.fallo == FalloProduccion::Ninguno) {
        QTest::qWait(300);
        const QRect r = f->frameGeometry();
        EXPECT_TRUE(f->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/production-statistics.png"_s));
    }
    // Leaves with the list loaded and nothing printed, so the close has open tables to deal with.
    if (caso.fallo == FalloProduccion::EscAMitad) {
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([] { return !informeProduccion() || !informeProduccion()->isVisible(); })) << "Esc closes the window";
        EXPECT_FALSE(AccionPrincipal(u"acInfProduccion"_s)->isChecked());
        // Read from the data module, since the window may already be gone.
        EXPECT_FALSE(fcdmConsultas->tbEstProduccionCargos.isActive()) << "closing closes both tables";
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    if (caso.fallo == FalloProduccion::F5DosVeces) {
        const int antes = llamadas();
        road::key(Qt::Key_F5);
        // The controls are also on before F5 is handled, so that alone would pass at once. The
        // count makes the wait last until the second request has arrived.
        ASSERT_TRUE(road::waitFor([&] { return llamadas() == antes + 1 && !tabla.controlsDisabled(); }));
        // Rows added to the old ones instead of replacing them would show up here as a longer
        // text.
        EXPECT_EQ(filas(*f), vistas) << "the same rows again";
    }

    // The chart, then F5 back to the table.
    ASSERT_TRUE(road::activate(*f));
    ASSERT_TRUE(road::pressToolButton(u"bbtnVerGrafico"_s, 400)) << road::focusedName().toStdString();
    GraficoEstadistica& grafico = f->Grafico();
    // F5 is sent only once the chart is up; otherwise it would merely reload the table.
    ASSERT_TRUE(road::waitFor([&] { return grafico.Mostrado(); }));
    road::key(Qt::Key_F5);
    // Printing needs the table showing and its controls on, so both are awaited.
    ASSERT_TRUE(road::waitFor([&] { return !grafico.Mostrado() && !tabla.controlsDisabled(); })) << "F5 brings the table back";

    // The table with each branch's charges printed to a PDF and read back.
    ASSERT_TRUE(road::activate(*f));
    const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"produccion.pdf"_s), [] {
        EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
    });
    // Here the text is required: without it the case fails and is not skipped. The check also
    // comes before the value is read.
    ASSERT_TRUE(impreso.has_value());
    // "36,00" is Agencia Sur's total as read in the grid, so the paper has to agree with the
    // screen.
    testsupport::esperaEnTexto(*impreso, {u"Estadística de producción"_s, u"Fecha envío"_s, u"Agencia Sur"_s, u"36,00"_s});

    // Closes through the shared helper, given the window and the menu action that go together.
    cierraVentana(*f, u"TfInfProduccion"_s, u"acInfProduccion"_s);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

// The lambda turns the row's name into the test's suffix, so a single case can be run by name.
INSTANTIATE_TEST_SUITE_P(Casos, InfProduccionRoad, ::testing::ValuesIn(casosProduccion),
                         [](const ::testing::TestParamInfo<CasoProduccion>& info) { return std::string(info.param.name); });
