// The shipment statistics by keyboard alone: the real program against velda-server --demo
// --demo-lookups, offscreen, every step a key sent to the focused widget. "Estadísticas",
// "Estadística envíos" opens it; the last month's transit is asked for, grouped by destination
// branch, F5 lists the branches with their counts, sums and shares (with a comma), a branch's
// shipments are gone into and F9 opens the one focused (Esc closes it), "Ver medias" shows the
// averages, "Ver gráfico" both charts, F5 brings the table back, "Imprimir" prints it to a PDF
// read back and Esc closes the window. Table driven over the logins whose menu shows the statistics
// (a regional centre and an administrator; a branch user's menu has none, its rows are the window's
// and the server's tests), "Con incidencias" (the unresolved ones), and the bad inputs that matter: letters
// in a date, 2,000 characters in the customer range, no charge branch checked, both incident
// states unchecked, Esc from the table and from the chart, F5 twice, the server stopped during F5.
// Any message box the road does not expect and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/GraficoEstadistica.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/statistics/deliverydays/PaginasInfEstDiasEntrega.h"
#include "reports/statistics/shipments/ModeloInfEstEnvios.h"
#include "reports/statistics/shipments/PaginasInfEstEnvios.h"
#include "reports/statistics/shipments/TfInfEstEnvios.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// Drives one long parameterised test through the statistics window, with a case's FalloEstEnv
// value choosing where the road departs from the plain run. The refused inputs are put right
// before the shared F5, so those cases still go on to the averages, the detail, the charts and the
// print; the two Esc cases return early. The test reads its results from the shared tables of
// fcdmConsultas and fcdmMantenimientos and from the widgets, while m_watch keeps the message boxes
// expected and the problems seen. Windows are activated again after a dialog or another form,
// because keys go to whichever widget has the focus.
enum class FalloEstEnv {
    Ninguno,
    ConIncidencias,
    LetrasFecha,
    Clientes2000,
    SinAgencia,
    SinEstadoIncidencia,
    EscTabla,
    EscGrafico,
    F5Dos,
    ServidorParado
};

struct CasoEstEnv {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // plain letters and digits.
    const char* name;
    const char* usuario;
    FalloEstEnv fallo;
};

// A new row needs no other registration. A new FalloEstEnv value without a branch of its own runs
// as Ninguno, because both switches in the test fall to their default.
const CasoEstEnv casosEstEnv[] = {
    {"CentroRegional", "CR01", FalloEstEnv::Ninguno},
    {"Administrador", "ADM01", FalloEstEnv::Ninguno},
    {"ConIncidencias", "ADM01", FalloEstEnv::ConIncidencias},
    {"LetrasEnFecha", "CR01", FalloEstEnv::LetrasFecha},
    {"DosMilCaracteresClientes", "ADM01", FalloEstEnv::Clientes2000},
    {"SinAgenciaDeCargo", "ADM01", FalloEstEnv::SinAgencia},
    {"SinEstadoDeIncidencia", "CR01", FalloEstEnv::SinEstadoIncidencia},
    {"EscDesdeLaTabla", "ADM01", FalloEstEnv::EscTabla},
    {"EscDesdeElGrafico", "CR01", FalloEstEnv::EscGrafico},
    {"F5DosVeces", "CR01", FalloEstEnv::F5Dos},
    {"ServidorParado", "ADM01", FalloEstEnv::ServidorParado},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoEstEnv; without it a failure would print the struct's raw bytes.
void PrintTo(const CasoEstEnv& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfEstEnvios* informeEstEnv()
{
    // Looked up afresh at each call and null when no such window is registered. The waits for
    // closing therefore accept either null or hidden, and do not keep using a pointer to a window
    // that may be gone.
    return qobject_cast<TfInfEstEnvios*>(RegistroVentanas::global().instancia(u"TfInfEstEnvios"_s));
}

TfEnvios* formularioEnvioEstEnv()
{
    return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s));
}

class InfEstEnviosRoad : public CaminoSesion<CasoEstEnv> {
protected:
    // An ASSERT that fails ends the test body at once and can leave windows open; this closes
    // them, the shipment before the report it was opened from. The null checks let it run after a
    // road that has already closed both.
    void antesDeTerminar() override
    {
        if (TfEnvios* e = formularioEnvioEstEnv())
            e->close();
        if (TfInfEstEnvios* f = informeEstEnv())
            f->close();
    }
    static QString dia(const TfInfEstEnvios& f, int dias)
    {
        // Only the length of the text counts: 8 characters, as in 05/03/24, mean a two-digit year,
        // and any other length gives four digits. What is typed thus has the box's own format, and
        // the same text is later looked for in the printed report.
        const QString hoy = f.Fechas()->cdeDesde->lineEdit()->text();
        return QDate::currentDate().addDays(dias).toString(hoy.size() == 8 ? u"dd/MM/yy"_s : u"dd/MM/yyyy"_s);
    }
    // The tab by its letter, then Tab to the control named.
    static bool enPestana(Qt::Key letra, const QString& control)
    {
        // Alt and the letter bring the page forward first, so that Tab can then reach a control on
        // it. False means the focus never got to that control, and callers assert on it.
        road::key(letra, Qt::AltModifier);
        return road::keyUntil(Qt::Key_Tab, control, 80);
    }
    // A refusal's message box answered, the window active again, nothing fetched.
    void rechaza(TfInfEstEnvios& f, const QStringList& mensajes)
    {
        // The expected texts are registered before F5 is sent; a box that came up first would
        // count as a problem.
        for (const QString& m : mensajes)
            m_watch.expect(m, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        // An answered box can still be on its way out, so its disappearance is waited for
        // separately before the window is activated.
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        // This proves a refusal only while the table has never been opened in this run, so rechaza
        // has to be called before the first F5 that succeeds.
        EXPECT_FALSE(fcdmConsultas->tbEstEnvios.isActive()) << "nothing is fetched";
        ASSERT_TRUE(road::activate(f));
    }
};

} // namespace

TEST_P(InfEstEnviosRoad, AClerkCountsTheMonthsShipmentsByDestinationChartsAndPrintsThemByKeys)
{
    const CasoEstEnv& caso = GetParam();
    if (caso.fallo == FalloEstEnv::ServidorParado) {
        // Comes before arrancaPorTeclado, so that it is already in force when the client starts;
        // the other cases run without it.
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    auto* f = abreVentana<TfInfEstEnvios>(*w, u"Estadísticas"_s, {u"Estadística envíos"_s}, u"TfInfEstEnvios"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    // The main window's action stays checked while the report is open. The Esc branches check the
    // opposite after closing, which shows that the two are kept in step.
    EXPECT_TRUE(AccionPrincipal(u"acInfEstEnvios"_s)->isChecked());
    EXPECT_EQ(f->windowTitle(), u"Estadística de envíos"_s);
    dataset::MemTable& tabla = fcdmConsultas->tbEstEnvios;

    if (caso.fallo == FalloEstEnv::LetrasFecha) {
        // The date box takes no letters: what it held stays.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 80)) << road::focusedName().toStdString();
        // Kept to compare after the F5, so that both the typing and the fetch are shown to leave
        // the date as it was.
        const QString antes = f->Fechas()->cdeDesde->lineEdit()->text();
        road::typeOver(u"ab/cd/ef"_s);
        EXPECT_FALSE(f->Fechas()->cdeDesde->lineEdit()->text().contains(QRegularExpression(u"[a-z]"_s)));
        road::key(Qt::Key_F5);
        // An active table alone is not enough: its controls must also be enabled again before the
        // grid can be relied on to follow it.
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && !tabla.controlsDisabled(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(f->Fechas()->cdeDesde->lineEdit()->text(), antes);
        ASSERT_TRUE(road::activate(*f));
    }
    // The last month's transit.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 80)) << road::focusedName().toStdString();
    // The range is relative to today, so the demo data has to be recent too. On 31 March it runs
    // from 1 March to 31 March.
    road::typeOver(dia(*f, -30));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeHasta"_s, 80)) << road::focusedName().toStdString();
    road::typeOver(dia(*f, 0));
    // Leaves before any F5, which is why the table must still be inactive here.
    if (caso.fallo == FalloEstEnv::EscTabla) {
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([] { return !informeEstEnv() || !informeEstEnv()->isVisible(); })) << "Esc closes the window";
        EXPECT_FALSE(AccionPrincipal(u"acInfEstEnvios"_s)->isChecked());
        EXPECT_FALSE(tabla.isActive()) << "nothing fetched";
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    switch (caso.fallo) {
    case FalloEstEnv::Clientes2000:
        ASSERT_TRUE(enPestana(Qt::Key_C, u"chbCli"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edCliHasta"_s, 80)) << road::focusedName().toStdString();
        // Of the 2,000 nines five remain. 99999 is also the highest five-digit code, so the range
        // left for the F5 below cuts off no numeric customer at its upper end.
        road::type(QString(2000, u'9'));
        EXPECT_EQ(f->Cargo()->edCliHasta->text(), u"99999"_s) << "a customer code holds five characters";
        break;
    case FalloEstEnv::SinAgencia:
        ASSERT_TRUE(enPestana(Qt::Key_C, u"chbAgeCar"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        rechaza(*f, {u"Debe indicar al menos una agencia de cargo"_s});
        // The box is checked again after the refusal, since the same check would otherwise refuse
        // the shared F5 as well. The page is opened anew because the focus has to be brought back
        // to the box.
        ASSERT_TRUE(enPestana(Qt::Key_C, u"chbAgeCar"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        break;
    case FalloEstEnv::SinEstadoIncidencia:
        ASSERT_TRUE(enPestana(Qt::Key_I, u"chbResueltas"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        // Both states have to be unchecked to be refused; ConIncidencias unchecks just one of
        // them, and that is a valid filter.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbSinResolver"_s, 5)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        rechaza(*f, {u"Debe marcar al menos un estado de incidencia"_s});
        ASSERT_TRUE(enPestana(Qt::Key_I, u"chbResueltas"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbSinResolver"_s, 5)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        break;
    case FalloEstEnv::ConIncidencias:
        // The shipments with an unresolved incident.
        ASSERT_TRUE(enPestana(Qt::Key_I, u"chbResueltas"_s)) << road::focusedName().toStdString();
        // Stays unchecked for the rest of the road; the model's filter is compared with it after
        // the fetch.
        road::key(Qt::Key_Space);
        ASSERT_FALSE(f->Incidencias()->chbResueltas->isChecked());
        break;
    default:
        break;
    }

    // Grouped by destination branch, with the averages.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgAgr0"_s, 80)) << road::focusedName().toStdString();
    // Tab enters the radio group at its first option and Right moves the choice along it, 0 to 1
    // to 2. Index 2 is the destination branch, on which the captions, the hidden detail column and
    // the printed title checked below depend.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgAgr2"_s, 2)) << road::focusedName().toStdString();
    ASSERT_EQ(f->Resultados()->rgAgr->itemIndex(), 2);
    switch (caso.fallo) {
    case FalloEstEnv::F5Dos:
        road::key(Qt::Key_F5);
        // Sent without waiting for the first one's result, so the shared wait and checks below
        // have to hold after both.
        road::key(Qt::Key_F5);
        break;
    case FalloEstEnv::ServidorParado: {
        // F5 with the server stopped: the window of the lost connection, in Spanish, then the rows.
        QStringList vistas;
        // A modal dialog runs its own event loop, in which this timer goes on firing, so a window
        // that opens and closes before the key call returns is still noticed. The timer is
        // declared after vistas, which its lambda holds by reference, and is therefore destroyed
        // first.
        QTimer mira;
        QObject::connect(&mira, &QTimer::timeout, &mira, [&vistas, f] {
            QWidget* modal = QApplication::activeModalWidget();
            // The report itself is left out, and each title is noted once however many 20 ms ticks
            // its window lasts.
            if (modal && modal != f && modal->isVisible() && !vistas.contains(modal->windowTitle()))
                vistas.append(modal->windowTitle());
        });
        mira.start(20);
        road::withServerStopped(*s_server, [] { road::key(Qt::Key_F5); });
        // Given a longer limit than the other waits, as the connection has to come back before the
        // window goes away.
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }, 60000)) << vistas.join(u'|').toStdString();
        mira.stop();
        EXPECT_TRUE(vistas.contains(u"Sin conexión"_s)) << vistas.join(u'|').toStdString();
        EXPECT_FALSE(tabla.controlsDisabled()) << "the grid comes back after the failed fetch";
        ASSERT_TRUE(road::activate(*f));
        // The first F5 was spent on the failed fetch; this one, with the server back and the
        // window active, brings the rows that the rest of the road needs.
        road::key(Qt::Key_F5);
        break;
    }
    default:
        road::key(Qt::Key_F5);
        break;
    }
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && !tabla.controlsDisabled(); })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_FALSE(tabla.isEmpty()) << "the month's shipments reach some destination";
    widgets::GridTableView& vista = *f->grdInfBase();
    EXPECT_EQ(vista.columnByField(u"V_COD_AGE"_s)->caption(), u"Código agencia destino"_s);
    EXPECT_FALSE(f->grdInfBaseDetalle->columnByField(u"V_COD_AGE_DES"_s)->isVisible()) << "the grouping branch is the row's";
    // Wrapped in QByteArray to compare the characters; == on two plain char pointers would compare
    // addresses.
    if (QByteArray(caso.usuario) == "CR01") {
        // Leaves the table's cursor past the last row; Ctrl+Home in the grid puts it back on a row
        // before the detail is read.
        for (tabla.first(); !tabla.eof(); tabla.next())
            EXPECT_NE(tabla.value(u"V_COD_AGE"_s).toString(), u"000020"_s) << "a regional centre gets its own centre's branches";
    }
    if (caso.fallo == FalloEstEnv::ConIncidencias) {
        // Read from the model after the fetch, to show that the unchecked box reached the filter
        // and not just the screen.
        EXPECT_FALSE(f->Modelo().Filtro().resueltas);
        EXPECT_TRUE(f->Modelo().Filtro().sinResolver);
    }

    // "Ver medias": the four averages.
    ASSERT_TRUE(road::activate(*f));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbVerMedias"_s, 80)) << road::focusedName().toStdString();
    road::key(Qt::Key_Space);
    EXPECT_TRUE(vista.columnByField(u"F_MEDIA_PESO"_s)->isVisible());
    // Amounts, weights and shares with a decimal comma, never a point.
    const QRegularExpression decimal(u"^-?\\d{1,3}(\\.\\d{3})*,\\d\\d( %)?$"_s);
    for (int fila = 0; fila < vista.rowCount(); ++fila)
        for (const char* campo : {"F_TOTAL_PESO", "F_TOTAL_REEMB", "F_TOTAL_PORTE_DEB", "F_MEDIA_PESO", "F_MEDIA_BULTOS", "CF_POR_SEL"}) {
            // Takes the text as the grid shows it, since the separators belong to the formatting
            // and not to the table's values. An empty cell is accepted.
            const QString texto = vista.cellText(fila, vista.columnByField(QString::fromUtf8(campo)));
            EXPECT_TRUE(texto.isEmpty() || decimal.match(texto).hasMatch()) << campo << ": " << texto.toStdString();
        }
    EXPECT_TRUE(vista.footerSummaryText(vista.columnByField(u"V_COD_AGE"_s)).contains(QRegularExpression(u"^Total: \\d+ agencia/s$"_s)));
    EXPECT_TRUE(vista.footerSummaryText(vista.columnByField(u"CF_POR_SEL"_s)).contains(QRegularExpression(u"^Media: \\d+,\\d\\d %$"_s)))
        << vista.footerSummaryText(vista.columnByField(u"CF_POR_SEL"_s)).toStdString();
    const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR");
    // Pictures are taken in just one case, so that the other cases, which would use the same file
    // names, do not overwrite them.
    const bool fotos = !carpeta.isEmpty() && caso.fallo == FalloEstEnv::Ninguno && QByteArray(caso.usuario) == "ADM01";
    const auto foto = [&](const char* nombre) {
        // Gives the window time to finish painting, because the picture is taken from the screen
        // and not rendered from the widget.
        QTest::qWait(300);
        const QRect r = f->frameGeometry();
        EXPECT_TRUE(f->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u'/' + QString::fromUtf8(nombre)));
    };
    if (fotos)
        foto("shipment-statistics.png");

    // A branch's row, then one of its shipments, opened by F9 and closed by Esc.
    ASSERT_TRUE(road::activate(*f));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s, 80)) << road::focusedName().toStdString();
    road::key(Qt::Key_Home, Qt::ControlModifier);
    const dataset::MemTable& detalle = fcdmConsultas->tbEstEnviosDet;
    // The detail follows the focused row, so moving down stops at the first branch that has
    // shipments, after 20 rows at most.
    for (int i = 0; i < 20 && detalle.isEmpty(); ++i)
        road::key(Qt::Key_Down);
    ASSERT_FALSE(detalle.isEmpty()) << "some branch has its shipments";
    // Read while the cursor is still on the chosen row; it is compared with the detail's branch
    // here and looked for in the print at the end.
    const QString agencia = tabla.value(u"V_COD_AGE"_s).toString();
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBaseDetalle"_s, 80)) << road::focusedName().toStdString();
    road::key(Qt::Key_Home, Qt::ControlModifier);
    ASSERT_TRUE(road::waitFor([&] { return !detalle.value(u"V_ENVIO"_s).toString().isEmpty(); })) << agencia.toStdString();
    EXPECT_EQ(detalle.value(u"V_COD_AGE_DES"_s).toString(), agencia) << "the shipments of the branch's row";
    // The delivery note is what follows the first 12 characters: a value of 22 characters leaves
    // the last 10, the length of a note such as 0000005903.
    const QString albaran = detalle.value(u"V_ENVIO"_s).toString().mid(12);
    road::key(Qt::Key_F9);
    // Adds the shipment to every failure message from here to the end of the test, as the rows
    // depend on the day it is run.
    SCOPED_TRACE(detalle.value(u"V_ENVIO"_s).toString().toStdString());
    const dataset::MemTable& envios = fcdmMantenimientos->tbEnvios;
    // Visibility alone could be met before the data is in, so the wait also asks for the shipments
    // table to stand on this very note.
    ASSERT_TRUE(road::waitFor([&] {
        return formularioEnvioEstEnv() && formularioEnvioEstEnv()->isVisible() && envios.isActive()
               && envios.value(u"V_ALBARAN"_s).toString() == albaran;
    })) << albaran.toStdString() << " " << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(*formularioEnvioEstEnv()));
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([] { return !formularioEnvioEstEnv() || !formularioEnvioEstEnv()->isVisible(); })) << "Esc closes the shipment";

    // Both charts of the rows.
    ASSERT_TRUE(road::activate(*f));
    ASSERT_TRUE(road::pressToolButton(u"bbtnVerGrafico"_s, 400)) << road::focusedName().toStdString();
    GraficoEstadistica& grafico = f->Grafico();
    ASSERT_TRUE(road::waitFor([&] { return grafico.Mostrado(); }));
    // Depends on the averages having been switched on above; level 0 of the chart is theirs.
    EXPECT_TRUE(grafico.nivelConjunto(0)->isVisible()) << "\"Ver medias\" shows the averages' chart too";
    if (fotos)
        foto("shipment-statistics-totals.png");
    if (caso.fallo == FalloEstEnv::EscGrafico) {
        // With the chart showing, Esc closes the whole window and does not go back to the table,
        // so the case ends here.
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([] { return !informeEstEnv() || !informeEstEnv()->isVisible(); })) << "Esc closes the window";
        EXPECT_FALSE(AccionPrincipal(u"acInfEstEnvios"_s)->isChecked());
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    if (fotos) {
        // The level is switched by a direct call, not by a key, and just for the second picture.
        f->grInfBase()->setActiveLevel(grafico.nivelConjunto(0));
        foto("shipment-statistics-averages.png");
    }
    road::key(Qt::Key_F5);
    // With the chart up, F5 must hide it; enabled controls are waited for as well, so that
    // printing starts from a settled table.
    ASSERT_TRUE(road::waitFor([&] { return !grafico.Mostrado() && !tabla.controlsDisabled(); })) << "F5 brings the table back";

    // The table printed to a PDF and read back.
    ASSERT_TRUE(road::activate(*f));
    // The button is pressed inside the callback, so that the helper can pick up the PDF this print
    // produces. EXPECT is used there because a failed ASSERT would leave the lambda and not the
    // test.
    const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"envios.pdf"_s), [] {
        EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
    });
    ASSERT_TRUE(impreso.has_value());
    // The title names the chosen grouping, and the start date and the branch tie the paper to this
    // run's filter and rows.
    testsupport::esperaEnTexto(*impreso, {u"Estadística de envíos por agencia de destino"_s, u"Fecha tránsito"_s, dia(*f, -30), agencia});

    cierraVentana(*f, u"TfInfEstEnvios"_s, u"acInfEstEnvios"_s);
    // Pending holds expected boxes that never came up, and problems holds what came up unexpected;
    // both must be empty for the road to pass.
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

// Each row's name ends the test's full name, as in Casos/InfEstEnviosRoad, the test's title and
// then CentroRegional, so a single case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Casos, InfEstEnviosRoad, ::testing::ValuesIn(casosEstEnv),
                         [](const ::testing::TestParamInfo<CasoEstEnv>& info) { return std::string(info.param.name); });
