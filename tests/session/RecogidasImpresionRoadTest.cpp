// The printing roads of the pickup menu as a branch clerk walks them by keyboard alone: the real
// program against velda-server --demo --demo-lookups, offscreen, every step a key sent to the
// focused widget. "Informe recogidas realizadas" by F5 lists the demo's done pickups and prints
// them (with "Hasta" emptied by keys it says so and sends nothing); "Cierre de recogidas" closes
// the couriers' pickups of today (or refuses an empty selection); "Hojas de recogidas" prints the
// sheets of the day's unassigned pickups with "HORARIO" moved to the top; "Impresión de etiquetas
// de Recogidas" prints the labels of the shipments born of pickups on A4 sheets on the label
// printer, CUPS's PDF printer here. Any message box the road does not expect and any English text
// shown fails it.

#include "data/TfcdmConsultas.h"
#include "base/FicherosLocales.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/reports/TfImprEtiquetasAsociadas.h"
#include "pickups/reports/TfImprHojasRecogidas.h"
#include "pickups/reports/TfInfRecRealizadas.h"
#include "pickups/reports/TfRepCierreRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/CupsPdfPrinter.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// Each value picks one step method in the switch of the test body. RealizadasSinHasta and
// CierreSinRepartidor are the refusals: the window must stop the clerk with a message, and the
// server's call log must stay empty for the method in question.
enum class CaminoImpresionRecogidas { Realizadas, RealizadasSinHasta, Cierre, CierreSinRepartidor, Hojas, Etiquetas };

struct CasoImpresion {
    const char* name;
    CaminoImpresionRecogidas camino;
};

// One row is one test. A new row needs a name that is unique and made of letters, digits or
// underscores, because gtest builds the test's name from it; a new kind of road also needs its
// case in the switch below.
const CasoImpresion casosImpresion[] = {
    {"Realizadas", CaminoImpresionRecogidas::Realizadas},
    {"RealizadasSinHasta", CaminoImpresionRecogidas::RealizadasSinHasta},
    {"Cierre", CaminoImpresionRecogidas::Cierre},
    {"CierreSinRepartidor", CaminoImpresionRecogidas::CierreSinRepartidor},
    {"Hojas", CaminoImpresionRecogidas::Hojas},
    {"Etiquetas", CaminoImpresionRecogidas::Etiquetas},
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoImpresion; without it a failing case would be shown as raw bytes.
void PrintTo(const CasoImpresion& caso, std::ostream* os)
{
    *os << caso.name;
}

// The fixture holds one method per road. The test body sets up the printer, logs in and calls one
// of them, then judges what m_watch gathered, so the methods leave unexpected boxes to it.
class RecogidasImpresionRoad : public CaminoSesion<CasoImpresion> {
protected:
    // Whether the stand-in answered that it lacks the method: the step then waits for it.
    bool faltaMetodo(const QString& metodo)
    {
        // The quotes are part of the match, so a method whose name merely begins like another is
        // not taken for it: InfRecRealizadas looks for Method "InfRecRealizadas", closing quote
        // included.
        const QString falta = u"Method \"%1\""_s.arg(metodo);
        for (const QString& visto : m_watch.problems() + m_watch.boxes())
            if (visto.contains(falta) && visto.contains(u"is not implemented"_s)) {
                // The reason noted here turns the test into a skip rather than a failure; the
                // caller must return at once when this gives true, since its later checks rest on
                // the answer that never came.
                m_watch.waitsFor(u"el método %1 del servidor"_s.arg(metodo));
                return true;
            }
        return false;
    }

    // An ASSERT that fails inside one of these leaves only that method, not the test: the body
    // still runs its closing checks afterwards. They return void because ASSERT needs it.
    void realizadas(TfMainClient& w);
    void realizadasSinHasta(TfMainClient& w);
    void cierre(TfMainClient& w, bool sinRepartidor);
    void hojas(TfMainClient& w);
    void etiquetas(TfMainClient& w);

    // Empty when the PDF printer is ready, otherwise the reason it is not. The test body sets it
    // before the program starts; etiquetas reads it to decide whether printed labels can be
    // checked, and the body gives it as the reason for the skip.
    QString m_sinImpresora;
};

// Checks the same pickups three times over: the call the server logged, the rows in the table and
// the text of the printed report, where each row's code must appear.
void RecogidasImpresionRoad::realizadas(TfMainClient& w)
{
    auto* f = abreVentana<TfInfRecRealizadas>(w, u"Recogidas"_s, {u"Informe recogidas realizadas"_s}, u"TfInfRecRealizadas"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(AccionPrincipal(u"acInfRecRealizadas"_s)->isChecked());
    const dataset::MemTable& filas = fcdmConsultas->tbInfRecRealizadas;
    // This also guards the wait after F5, which ends as soon as the table is active: a table left
    // open would end it before the server had answered.
    EXPECT_FALSE(filas.isActive()) << "the report opens empty";
    s_server->clearCallLog();
    road::key(Qt::Key_F5);
    // The result is not asserted here. A problem ends the wait too, and the checks below first
    // sort out the answers that mean waiting for the server; only then does an inactive table
    // count as a failure.
    road::waitFor([&] { return filas.isActive() || !m_watch.problems().isEmpty(); });
    if (faltaMetodo(u"InfRecRealizadas"_s))
        return;
    // The editors show two-digit years, which the JSON carries as shown.
    for (const QString& p : m_watch.problems())
        if (p.contains(u"holds no date"_s)) {
            m_watch.waitsFor(u"que el servidor lea las fechas del filtro como las muestran los editores (dd/MM/yy)"_s);
            return;
        }
    ASSERT_TRUE(filas.isActive()) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(LlamadasAlServidor(*s_server, u"InfRecRealizadas"_s), 1);
    // With no rows, the loop that looks for each code in the report would pass without checking
    // anything.
    ASSERT_GT(filas.recordCount(), 0) << "the demo's done pickups";
    // The match is on the exact bytes, with no space after the colon, so it depends on the filter
    // being sent as compact JSON.
    EXPECT_TRUE(f->JSONEnviado().contains("\"chbCodRep\":true")) << f->JSONEnviado().toStdString();
    QStringList codigos;
    for (int i = 0; i < filas.recordCount(); ++i)
        codigos.append(filas.valueAt(i, filas.fieldIndex(u"V_COD"_s)).toString());
    // The function passed in starts the printing. An empty optional means there is no text to read
    // and the checks below are left out; an optional holding an empty string is a failure, because
    // nothing was previewed.
    const std::optional<QString> texto = testsupport::textoImpreso(m_dir.file(u"realizadas.pdf"_s), [] {
        EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s)) << road::focusedName().toStdString();
    });
    if (texto) {
        ASSERT_FALSE(texto->isEmpty()) << "the report previews";
        for (const QString& c : codigos)
            EXPECT_TRUE(texto->contains(c)) << c.toStdString() << "\n" << texto->toStdString();
        EXPECT_TRUE(texto->contains(u"Recogida"_s)) << "the date kind";
    }
    cierraVentana(*f, u"TfInfRecRealizadas"_s, u"acInfRecRealizadas"_s);
}

// "Hasta" emptied by keys: F5 says so and sends nothing.
void RecogidasImpresionRoad::realizadasSinHasta(TfMainClient& w)
{
    auto* f = abreVentana<TfInfRecRealizadas>(w, u"Recogidas"_s, {u"Informe recogidas realizadas"_s}, u"TfInfRecRealizadas"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeHasta"_s, 20));
    // The whole date is selected first, so that Delete empties the editor instead of removing only
    // part of what it shows.
    road::key(Qt::Key_A, Qt::ControlModifier);
    road::key(Qt::Key_Delete);
    m_watch.expect(u"Debe indicar un rango de fechas"_s, QMessageBox::Ok);
    // Cleared just before F5, so the count of 0 below speaks for this key alone.
    s_server->clearCallLog();
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
    // The watch keeps a box as its title, a bar and its text, so this checks the title as well as
    // the message.
    EXPECT_TRUE(m_watch.boxes().contains(u"Información|Debe indicar un rango de fechas"_s)) << m_watch.boxes().join(u'\n').toStdString();
    EXPECT_EQ(LlamadasAlServidor(*s_server, u"InfRecRealizadas"_s), 0);
    EXPECT_FALSE(fcdmConsultas->tbInfRecRealizadas.isActive());
    cierraVentana(*f, u"TfInfRecRealizadas"_s, u"acInfRecRealizadas"_s);
}

// The window is modal, so its keys are prepared before the menu opens it and run inside it. What
// they see is kept for the checks made after it has closed.
void RecogidasImpresionRoad::cierre(TfMainClient& w, bool sinRepartidor)
{
    // Shared pointers, because the step runs later from its own copy of the captures: it writes
    // through them, and they stay valid even if this method has already returned on a failed
    // ASSERT.
    auto hecho = std::make_shared<bool>(false);
    auto repartidores = std::make_shared<QStringList>();
    auto fecha = std::make_shared<QDate>();
    // The refusal has one possible message. The normal run names none, since both a successful
    // closing and a lack of pickups are accepted; which of the two was shown is checked at the
    // end.
    if (sinRepartidor)
        m_watch.expect(u"Debe indicar al menos un repartidor"_s, QMessageBox::Ok);
    else
        m_watch.expect(QString(), QMessageBox::Ok);
    s_server->clearCallLog();
    road::onNextModal([=, this](QWidget& ventana) {
        // A failed ASSERT in here leaves only this function, so hecho stays false and the wait for
        // it below fails the road.
        auto* f = qobject_cast<TfRepCierreRecogidas*>(&ventana);
        ASSERT_NE(f, nullptr) << ventana.objectName().toStdString();
        *repartidores = f->Repartidores.lista->codes();
        *fecha = f->cdeFecha->date() ? f->cdeFecha->date()->date() : QDate();
        // The window opens with its couriers selected, as the normal run shows by sending every
        // code without touching them; one Space on this box therefore leaves none.
        if (sinRepartidor) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbRepartidores"_s, 10));
            road::key(Qt::Key_Space);
        }
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bCierreRec"_s, 10));
        road::key(Qt::Key_Space);
        // The message box must be answered before Esc is sent, or the key would not reach the
        // window; the window is then activated again because the box had taken the focus.
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_Escape);
        *hecho = true;
    });
    ASSERT_TRUE(road::activate(w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Reparto"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Cierre de recogidas"_s}));
    ASSERT_TRUE(road::waitFor([hecho] { return *hecho; })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << "Esc closes the window";
    // Asked only once the window is gone, so a skipped road leaves no modal window open, and
    // before the call count, which means nothing if the method is lacking.
    if (faltaMetodo(u"CierreRecogidasManual"_s))
        return;
    EXPECT_FALSE(repartidores->isEmpty()) << "the branch's active couriers";
    EXPECT_EQ(*fecha, QDate::currentDate()) << "today by default";
    EXPECT_EQ(LlamadasAlServidor(*s_server, u"CierreRecogidasManual"_s), sinRepartidor ? 0 : 1);
    // Codes are joined by commas, then a semicolon and the ISO date: couriers 01 and 02 give
    // "01,02;" followed by yyyy-MM-dd. In the refusal run there is no such call and the loop
    // checks nothing.
    for (const auto& e : s_server->callLog()) {
        if (e.method == u"CierreRecogidasManual") {
            EXPECT_EQ(e.detail, repartidores->join(u',') + u';' + QDate::currentDate().toString(Qt::ISODate)) << "every courier, today";
        }
    }
    // A success box carries its message as the title and has no text, hence the bar at the end;
    // the other answer has the title Error. Either one shows that the closing reached the server
    // and came back.
    if (!sinRepartidor) {
        EXPECT_TRUE(m_watch.boxes().contains(u"Cierre de recogida exitoso.|"_s) || m_watch.boxes().contains(u"Error|No existen recogidas."_s))
            << m_watch.boxes().join(u'\n').toStdString();
    }
    EXPECT_FALSE(AccionPrincipal(u"acRepCierreRecogidas"_s)->isChecked());
}

// Proves the chosen order twice: the pickup times in the print table must rise, and the codes must
// follow one another in the PDF as they do in that table.
void RecogidasImpresionRoad::hojas(TfMainClient& w)
{
    auto* f = abreVentana<TfImprHojasRecogidas>(w, u"Reparto"_s, {u"Informes"_s, u"Hojas de recogidas"_s}, u"TfImprHojasRecogidas"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    // The day's unassigned pickups ("Sin asignar", as the window opens), "HORARIO" to the top of
    // "Ordenar por".
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"lbOrdenarPor"_s, 10));
    // Both counts of four go with the place of HORARIO in the list as the window opens. If that
    // order changes, this loop and the one pressing bSubir must change with it; the check on
    // Orden() tells when they no longer fit.
    for (int i = 0; i < 4; ++i)
        road::key(Qt::Key_Down);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bSubir"_s, 10));
    for (int i = 0; i < 4; ++i)
        road::key(Qt::Key_Space);
    EXPECT_EQ(f->Orden().first(), u"HORARIO"_s);
    // What the sheets print, in the print table's order while the report shows.
    auto orden = std::make_shared<QStringList>();
    auto horas = std::make_shared<QStringList>();
    // The print table is filled only while the report shows and is closed afterwards, so it cannot
    // be read once printing returns. This timer reads it from the event loop in the meantime.
    QTimer lectura;
    QObject::connect(&lectura, &QTimer::timeout, &lectura, [orden, horas] {
        const dataset::MemTable& t = fcdmConsultas->tbImpresionRecogidas;
        // Only the first reading with rows is kept; without the test on orden, each later tick
        // would append the same rows again.
        if (!orden->isEmpty() || !t.isActive() || t.recordCount() == 0)
            return;
        for (int i = 0; i < t.recordCount(); ++i) {
            orden->append(t.valueAt(i, t.fieldIndex(u"V_COD"_s)).toString());
            // Hours and minutes have two digits each, so sorting these as text sorts them by time:
            // 09:30 comes before 13:00.
            horas->append(t.valueAt(i, t.fieldIndex(u"SD_HORA_REC_INI"_s)).toDateTime().time().toString(u"hh:mm"_s));
        }
    });
    // An interval of zero fires on every pass of the event loop, which leaves the least chance of
    // missing the table while it is open.
    lectura.start(0);
    const std::optional<QString> texto = testsupport::textoImpreso(m_dir.file(u"hojas.pdf"_s), [] {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bImprimir"_s, 10));
        road::key(Qt::Key_Space);
    });
    lectura.stop();
    // At least two rows are needed, as a single one is in order whatever was chosen.
    ASSERT_GT(orden->size(), 1) << "the demo's unassigned pickups of today" << m_watch.problems().join(u'\n').toStdString();
    QStringList ordenadas = *horas;
    ordenadas.sort();
    EXPECT_EQ(*horas, ordenadas) << "by the pickup times first";
    if (texto) {
        ASSERT_FALSE(texto->isEmpty()) << "the sheets preview";
        qsizetype desde = 0;
        for (const QString& c : *orden) {
            // Each search starts where the previous code was found. With codes at 40 and 900,
            // desde goes 0, 40, 900. A code that is missing or out of order gives -1 and fails,
            // and the max below keeps desde where it was, so the remaining codes are still
            // checked.
            const qsizetype donde = texto->indexOf(u"Recogida: "_s + c, desde);
            EXPECT_GE(donde, desde) << c.toStdString() << " in the chosen order\n" << texto->toStdString();
            desde = std::max(desde, donde);
        }
    }
    EXPECT_FALSE(fcdmConsultas->tbImpresionRecogidas.isActive()) << "the print table is closed again";
    cierraVentana(*f, u"TfImprHojasRecogidas"_s, u"acImprHojasRecogidas"_s);
}

// Compares the barcodes of the label table with those read back from the printed pages. Without
// the printer, the question, the server call and the table are still checked.
void RecogidasImpresionRoad::etiquetas(TfMainClient& w)
{
    auto* f = abreVentana<TfImprEtiquetasAsociadas>(w, u"Reparto"_s, {u"Impresión de etiquetas de Recogidas"_s}, u"TfImprEtiquetasAsociadas"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    m_watch.expect(u"etiquetas.\n\n¿Desea continuar?"_s, QMessageBox::Yes);
    // Stays null without the printer; otherwise it is made before the key that prints, and its
    // destructor runs when the method ends, after the jobs have been read.
    std::unique_ptr<testsupport::CupsPdfPrinter> impresora;
    if (m_sinImpresora.isEmpty())
        impresora = std::make_unique<testsupport::CupsPdfPrinter>();
    s_server->clearCallLog();
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bImprimirA4"_s, 20));
    road::key(Qt::Key_Space);
    road::waitFor([this] { return m_watch.pending().isEmpty() || !m_watch.problems().isEmpty(); });
    if (faltaMetodo(u"ConsultaImpresionEtiquetasAsociadas"_s))
        return;
    ASSERT_TRUE(m_watch.pending().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(LlamadasAlServidor(*s_server, u"ConsultaImpresionEtiquetasAsociadas"_s), 1);
    const dataset::MemTable& etiquetas = fcdmConsultas->tbConsImprEtiquetasAsociadas;
    ASSERT_GT(etiquetas.recordCount(), 0) << "the demo's labels of pickups' shipments";
    // Taken while the window is open, because closing it closes the table.
    QStringList codigos;
    for (int i = 0; i < etiquetas.recordCount(); ++i)
        codigos.append(etiquetas.valueAt(i, etiquetas.fieldIndex(u"V_BARCODE_ENV_BUL"_s)).toString());
    EXPECT_FALSE(SesionActiva.PideCuadranteA4) << "A4 starts at the first quadrant without asking";
    if (impresora) {
        // The labels may come as more than one job, so the barcodes of all the jobs and pages,
        // counted from 1, are gathered before comparing.
        const QList<int> trabajos = impresora->waitForJobs(1);
        ASSERT_GE(trabajos.size(), 1) << m_watch.problems().join(u'\n').toStdString();
        QStringList leidos;
        for (int trabajo : trabajos) {
            const QString pdf = impresora->pdfOfJob(trabajo);
            for (int pagina = 1; pagina <= testsupport::CupsPdfPrinter::pageCount(pdf); ++pagina)
                leidos += testsupport::CupsPdfPrinter::pageBarcodes(pdf, pagina);
        }
        // Each label must be found somewhere; the order, repeated barcodes and additional ones are
        // not judged.
        for (const QString& c : codigos)
            EXPECT_TRUE(leidos.contains(c)) << c.toStdString() << " among " << leidos.join(u' ').toStdString();
    }
    cierraVentana(*f, u"TfImprEtiquetasAsociadas"_s, u"acImprEtiquetasAsociadas"_s);
    EXPECT_FALSE(etiquetas.isActive()) << "closing closes the label table";
}

} // namespace

TEST_P(RecogidasImpresionRoad, AClerkPrintsThePickupMenusReportsByKeys)
{
    const CasoImpresion& caso = GetParam();
    setDirectorioAplicacion(m_dir.path());
    // The workstation's label printer is CUPS's PDF printer.
    m_sinImpresora = testsupport::CupsPdfPrinter::ensure();
    // An empty reason means the printer exists. Its name goes into the local settings before
    // Arranca, so that the program starts with it as its label printer.
    if (m_sinImpresora.isEmpty()) {
        QFile ini(FicheroConfiguracionLocal());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Impresion]\r\nImpresora=" + testsupport::CupsPdfPrinter::name().toUtf8() + "\r\n");
    }
    // Called before Arranca, because the login it answers by keys comes up while the program is
    // starting.
    entraPorTeclado();
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(road::waitFor([&] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000)) << m_watch.problems().join(u'\n').toStdString();

    switch (caso.camino) {
    case CaminoImpresionRecogidas::Realizadas: realizadas(w); break;
    case CaminoImpresionRecogidas::RealizadasSinHasta: realizadasSinHasta(w); break;
    case CaminoImpresionRecogidas::Cierre: cierre(w, false); break;
    case CaminoImpresionRecogidas::CierreSinRepartidor: cierre(w, true); break;
    case CaminoImpresionRecogidas::Hojas: hojas(w); break;
    case CaminoImpresionRecogidas::Etiquetas: etiquetas(w); break;
    }
    // Comes before the final checks: a server method that is lacking also leaves its trace among
    // the problems, which would turn this skip into a failure.
    if (!m_watch.waits().isEmpty())
        GTEST_SKIP() << "espera " << m_watch.waits().join(u", "_s).toStdString();
    m_watch.check();
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    // Left to the very end, so everything that does not need the printer has been checked before
    // the case is reported as skipped.
    if (caso.camino == CaminoImpresionRecogidas::Etiquetas && !m_sinImpresora.isEmpty())
        GTEST_SKIP() << m_sinImpresora.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, RecogidasImpresionRoad, ::testing::ValuesIn(casosImpresion),
                         [](const ::testing::TestParamInfo<CasoImpresion>& info) { return std::string(info.param.name); });
