// The parcel reports as a clerk keeps them by keyboard alone: the real program against velda-server
// --demo --demo-lookups, offscreen. "Incidencias" > "Informe de sobras" lists today's parcel read at
// Agencia Sur's dock (0000000891): an administrator excludes it ("Excluir sobra"), sees it among
// the excluded ("Mostrar sobras excluidas" "Sí", F5) and takes it back ("Incluir sobra"); a branch
// user lists only the readings at its own branch and, with nothing selected, is told so; a profile
// that only reads has both buttons disabled. "Informe de faltas" lists the parcels never read at
// their destination and excludes one; with no point checked it says so and fetches nothing.
// "Trazabilidad" > "Envíos no leídos en origen" lists the demo's shipment read only at its
// destination and F9 opens it. The prints are read back. The bad inputs: letters in a date, Esc
// halfway, "Excluir sobra" twice, the server stopped as it is pressed, 2,000 characters in the
// grid's filter row, a condition built in "Filtro avanzado" that the print cannot take. Any message
// box the road does not expect and any English text fail it.
#include "data/TfcdmConsultas.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridFilterDialog.h"
#include "platform/widgets/GridTableView.h"
#include "reports/traceability/parcels/PaginasBultos.h"
#include "reports/traceability/missing/TfInfFaltas.h"
#include "reports/traceability/surplus/TfInfSobras.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QTimer>

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoBultos {
    Sobras,           // exclude, show the excluded, include
    SobrasSinFilas,   // a branch user: none of the demo's surplus, "Excluir sobra" with nothing selected
    SoloLectura,      // "SL": both buttons disabled, nothing sent
    Faltas,           // the missing parcels, one excluded
    FaltasSinPunto,   // the points' "Todos" off: "Debe indicar al menos un punto de lectura"
    Origen,           // the shipments never read at origin, F9 to one
    FaltasSoloLectura, // "SL" on the missing parcels: both buttons disabled, nothing sent
    // Bad inputs on the surplus report, each leaving the demo's rows as it found them.
    LetrasEnFecha,        // letters typed over "Desde" do not stay; F5 lists as before
    EscAMitad,            // Esc with a date half typed closes the window, nothing fetched
    ExcluirDosVeces,      // the second press finds nothing selected: no second call
    ExcluirServidorParado, // the server stops as "Excluir sobra" is pressed: "Sin conexión", one call
    FiltroLargo,          // 2,000 characters in the grid's filter row: no rows, no box; the print read back
    FiltroNoImprimible,   // "entre" built in the filter builder by keys: the print says it cannot take it
};

struct CasoBultos {
    const char* name;
    PasoBultos paso;
    const char* usuario;
    const char* filas; // the demo's rows of the report listed first, "note/parcel"
    const char* impreso = nullptr; // the report's title its print shows, read back before the step
};

const CasoBultos casosBultos[] = {
    {"SobrasAdministrador", PasoBultos::Sobras, "ADM01", "0891/001"},
    {"SobrasRegional", PasoBultos::Sobras, "CR01", "0891/001"},
    {"SobrasSucursal", PasoBultos::SobrasSinFilas, "DEMO", ""},
    {"SobrasSoloLectura", PasoBultos::SoloLectura, "CON01", ""},
    {"FaltasAdministrador", PasoBultos::Faltas, "ADM01", "0893/002"},
    {"FaltasSucursal", PasoBultos::Faltas, "DEMO", "0893/002"},
    {"FaltasSinPunto", PasoBultos::FaltasSinPunto, "ADM01", "0893/002"},
    {"OrigenAdministrador", PasoBultos::Origen, "ADM01", "0891/001,0892/001,0893/001,0893/002,0894/001", "Envíos no leídos en origen"},
    {"FaltasRegional", PasoBultos::Faltas, "CR01", "0893/002", "Informe de faltas"},
    {"FaltasSoloLectura", PasoBultos::FaltasSoloLectura, "CON01", "0893/002"},
    {"SobrasLetrasEnFecha", PasoBultos::LetrasEnFecha, "ADM01", "0891/001"},
    {"SobrasEscAMitad", PasoBultos::EscAMitad, "DEMO", ""},
    {"SobrasExcluirDosVeces", PasoBultos::ExcluirDosVeces, "CR01", "0891/001"},
    {"SobrasExcluirServidorParado", PasoBultos::ExcluirServidorParado, "ADM01", "0891/001"},
    {"SobrasFiltroLargo", PasoBultos::FiltroLargo, "ADM01", "0891/001"},
    {"SobrasFiltroNoImprimible", PasoBultos::FiltroNoImprimible, "ADM01", "0891/001"},
};

void PrintTo(const CasoBultos& caso, std::ostream* os)
{
    *os << caso.name;
}

// The demo's parcel rows listed (their notes start with 000000089), "note/parcel" sorted.
QString filasBultos(dataset::MemTable& t)
{
    QStringList out;
    for (int i = 0; t.isActive() && i < t.recordCount(); ++i) {
        const QString albaran = t.valueAt(i, t.fieldIndex(u"V_ALBARAN"_s)).toString();
        if (albaran.startsWith(u"000000089"_s))
            out.append(albaran.right(4) + u'/' + t.valueAt(i, t.fieldIndex(u"V_BUL"_s)).toString());
    }
    out.sort();
    return out.join(u',');
}

class SobrasFaltasRoad : public CaminoSesion<CasoBultos> {
protected:
    static int llamadas(const QString& metodo)
    {
        int n = 0;
        for (const auto& e : s_server->callLog())
            n += e.method.endsWith(metodo);
        return n;
    }
    // The focus on the grid's row of the delivery note, by Home and Down; false when none shows it.
    static bool aFila(TfInfBultos& f, const QString& albaran)
    {
        if (!road::activate(f) || !road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s, 120))
            return false;
        road::key(Qt::Key_Home);
        dataset::MemTable& t = f.Tabla();
        for (int i = 0; i < t.recordCount() && t.value(u"V_ALBARAN"_s).toString() != albaran; ++i)
            road::key(Qt::Key_Down);
        return t.value(u"V_ALBARAN"_s).toString() == albaran;
    }
    // F5 from the window, then the rows read.
    bool aplica(TfInfBultos& f)
    {
        if (!road::activate(f))
            return false;
        const int antes = llamadas(u"TraeRegAddSql"_s) + llamadas(u"TraeRegAddSQL"_s);
        road::key(Qt::Key_F5);
        return road::waitFor([&] { return f.Tabla().isActive() && llamadas(u"TraeRegAddSql"_s) + llamadas(u"TraeRegAddSQL"_s) > antes; });
    }
    void antesDeTerminar() override
    {
        if (auto* envios = qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)))
            envios->setCancelaConfirmado(true);
        for (const QString& clase : {u"TfInfSobras"_s, u"TfInfFaltas"_s, u"TfInfFaltasOri"_s, u"TfEnvios"_s})
            if (QWidget* f = RegistroVentanas::global().instancia(clase))
                f->close();
    }
};

} // namespace

TEST_P(SobrasFaltasRoad, AClerkListsExcludesAndIncludesParcels)
{
    const CasoBultos& caso = GetParam();
    if (caso.paso == PasoBultos::ExcluirServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    const bool sobras = caso.paso != PasoBultos::Faltas && caso.paso != PasoBultos::FaltasSinPunto && caso.paso != PasoBultos::Origen
                        && caso.paso != PasoBultos::FaltasSoloLectura;
    const bool origen = caso.paso == PasoBultos::Origen;
    const QString clase = sobras ? u"TfInfSobras"_s : origen ? u"TfInfFaltasOri"_s : u"TfInfFaltas"_s;
    TfInfBultos* abierta = sobras   ? static_cast<TfInfBultos*>(abreVentana<TfInfSobras>(*w, u"Incidencias"_s, {u"Informe de sobras"_s}, clase))
                           : origen ? static_cast<TfInfBultos*>(
                                          abreVentana<TfInfFaltasOri>(*w, u"Trazabilidad"_s, {u"Envíos no leídos en origen"_s}, clase))
                                    : static_cast<TfInfBultos*>(abreVentana<TfInfFaltas>(*w, u"Incidencias"_s, {u"Informe de faltas"_s}, clase));
    ASSERT_NE(abierta, nullptr) << m_watch.problems().join(u'\n').toStdString();
    TfInfBultos& f = *abierta;
    dataset::MemTable& tabla = f.Tabla();
    const QString excluir = sobras ? u"bbtnExcluirSobra"_s : u"bbtnExcluirFalta"_s;
    const QString incluir = sobras ? u"bbtnIncluirSobra"_s : u"bbtnIncluirFalta"_s;
    const QString metodo = sobras ? u"ExcluyeSobrasEnvios"_s : u"ExcluyeFaltasEnvios"_s;
    if (!origen) {
        ASSERT_NE(f.Otros().action(excluir), nullptr);
        const bool soloLectura = caso.paso == PasoBultos::SoloLectura || caso.paso == PasoBultos::FaltasSoloLectura;
        EXPECT_EQ(f.Otros().action(excluir)->isEnabled(), !soloLectura);
        EXPECT_EQ(f.Otros().action(incluir)->isEnabled(), !soloLectura);
    }
    const int antes = llamadas(metodo);

    if (caso.paso == PasoBultos::FaltasSinPunto) {
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_L, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbPuntoLect"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        m_watch.expect(u"Debe indicar al menos un punto de lectura"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_FALSE(tabla.isActive()) << "nothing fetched";
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_L, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbPuntoLect"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
    }

    if (caso.paso == PasoBultos::LetrasEnFecha || caso.paso == PasoBultos::EscAMitad) {
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 60)) << road::focusedName().toStdString();
        const QString desde = f.Fechas().cdeDesde->lineEdit()->text();
        if (caso.paso == PasoBultos::EscAMitad) {
            road::typeOver(u"0"_s);
            road::key(Qt::Key_Escape);
            EXPECT_TRUE(road::waitFor([&clase] {
                QWidget* v = RegistroVentanas::global().instancia(clase);
                return !v || !v->isVisible();
            })) << "Esc closes it";
            EXPECT_FALSE(fcdmConsultas->tbInfSobras.isActive()) << "nothing fetched";
            EXPECT_FALSE(AccionPrincipal(u"acInfSobras"_s)->isChecked());
            EXPECT_EQ(llamadas(metodo), antes);
            EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
            return;
        }
        road::typeOver(u"ab/cd/ef"_s);
        road::key(Qt::Key_Tab);
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(f));
        EXPECT_FALSE(f.Fechas().cdeDesde->lineEdit()->text().contains(u"ab"_s)) << "letters do not stay in a date";
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 60)) << road::focusedName().toStdString();
        road::typeOver(desde);
    }

    ASSERT_TRUE(aplica(f)) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(filasBultos(tabla), QString::fromLatin1(caso.filas));
    if (QString::fromLatin1(caso.usuario) == u"ADM01" && (caso.paso == PasoBultos::Sobras || caso.paso == PasoBultos::Faltas || origen)) {
        EXPECT_TRUE(road::saveScreenshot(f, sobras ? u"surplus-report.png"_s : origen ? u"not-read-at-origin-report.png"_s : u"missing-report.png"_s));
    }

    if (caso.impreso) {
        const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"bultos.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
        });
        if (impreso)
            testsupport::esperaEnTexto(*impreso, {QString::fromUtf8(caso.impreso), u"0000000893"_s}, {});
    }

    switch (caso.paso) {
    case PasoBultos::Sobras: {
        ASSERT_TRUE(aFila(f, u"0000000891"_s));
        ASSERT_TRUE(road::pressToolButton(excluir, 300)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&] { return llamadas(metodo) == antes + 1 && filasBultos(tabla).isEmpty(); }))
            << filasBultos(tabla).toStdString() << m_watch.problems().join(u'\n').toStdString();
        // "Mostrar sobras excluidas" "Sí": the excluded ones.
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cbbMostrarSobrasExcl"_s, 120)) << road::focusedName().toStdString();
        road::key(Qt::Key_Home);
        EXPECT_EQ(f.findChild<QComboBox*>(u"cbbMostrarSobrasExcl"_s)->currentText(), u"Sí"_s);
        ASSERT_TRUE(aplica(f));
        EXPECT_EQ(filasBultos(tabla), u"0891/001,0892/001"_s);
        ASSERT_TRUE(aFila(f, u"0000000891"_s));
        ASSERT_TRUE(road::pressToolButton(incluir, 300)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&] { return llamadas(metodo) == antes + 2 && filasBultos(tabla) == u"0892/001"_s; }))
            << filasBultos(tabla).toStdString() << m_watch.problems().join(u'\n').toStdString();
        break;
    }
    case PasoBultos::SobrasSinFilas:
        // No reading at a dock of the demo branch: an empty list, and nothing to exclude.
        EXPECT_EQ(tabla.recordCount(), 0);
        ASSERT_TRUE(road::activate(f));
        m_watch.expect(u"Debe seleccionar al menos un registro"_s, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(excluir, 300)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(llamadas(metodo), antes) << "no call";
        break;
    case PasoBultos::SoloLectura:
    case PasoBultos::FaltasSoloLectura:
        ASSERT_TRUE(road::activate(f));
        EXPECT_FALSE(road::pressToolButton(excluir, 300));
        EXPECT_FALSE(QApplication::activeModalWidget());
        EXPECT_EQ(llamadas(metodo), antes);
        break;
    case PasoBultos::Faltas:
    case PasoBultos::FaltasSinPunto: {
        ASSERT_TRUE(aFila(f, u"0000000893"_s));
        ASSERT_TRUE(road::pressToolButton(excluir, 300)) << road::focusedName().toStdString();
        QString sin = QString::fromLatin1(caso.filas);
        sin.remove(u"0893/002"_s);
        if (sin.endsWith(u','))
            sin.chop(1);
        ASSERT_TRUE(road::waitFor([&] { return llamadas(metodo) == antes + 1 && filasBultos(tabla) == sin; }))
            << filasBultos(tabla).toStdString() << m_watch.problems().join(u'\n').toStdString();
        // Back in for the other cases, shown among every row ("&Faltas", "Todas").
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_F, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cbbMostrarFaltasExcl"_s, 120)) << road::focusedName().toStdString();
        road::key(Qt::Key_End);
        EXPECT_EQ(f.findChild<QComboBox*>(u"cbbMostrarFaltasExcl"_s)->currentText(), u"Todas"_s);
        ASSERT_TRUE(aplica(f));
        ASSERT_TRUE(aFila(f, u"0000000893"_s));
        ASSERT_TRUE(road::pressToolButton(incluir, 300)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&] { return llamadas(metodo) == antes + 2; })) << m_watch.problems().join(u'\n').toStdString();
        break;
    }
    case PasoBultos::LetrasEnFecha:
    case PasoBultos::EscAMitad:
        break;
    case PasoBultos::ExcluirDosVeces:
    case PasoBultos::ExcluirServidorParado: {
        ASSERT_TRUE(aFila(f, u"0000000891"_s));
        if (caso.paso == PasoBultos::ExcluirServidorParado) {
            // Stopped as the button is pressed; running again once "Sin conexión" shows, whose next
            // try is then made at once.
            auto vistas = std::make_shared<QStringList>();
            QTimer mira;
            QObject::connect(&mira, &QTimer::timeout, &mira, [vistas, &f] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || modal == &f || !modal->isVisible())
                    return;
                if (!vistas->contains(modal->windowTitle()))
                    vistas->append(modal->windowTitle());
                if (modal->objectName() == u"fReconexion") {
                    s_server->resume();
                    if (auto* otra = modal->findChild<QTimer*>(u"tiReconecta"_s); otra && otra->isActive() && otra->interval() > 100)
                        otra->start(100);
                }
            });
            mira.start(20);
            s_server->pause();
            const bool pulsado = road::pressToolButton(excluir, 300);
            s_server->resume();
            ASSERT_TRUE(pulsado) << road::focusedName().toStdString();
            ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }, 60000)) << vistas->join(u'|').toStdString();
            mira.stop();
            EXPECT_TRUE(vistas->contains(u"Sin conexión"_s)) << vistas->join(u'|').toStdString();
        } else {
            ASSERT_TRUE(road::pressToolButton(excluir, 300)) << road::focusedName().toStdString();
        }
        ASSERT_TRUE(road::waitFor([&] { return llamadas(metodo) > antes && filasBultos(tabla).isEmpty(); }))
            << filasBultos(tabla).toStdString() << m_watch.problems().join(u'\n').toStdString();
        const int tras = llamadas(metodo);
        if (caso.paso == PasoBultos::ExcluirDosVeces) {
            // Pressed again: the row went with the list fetched again, nothing is selected.
            ASSERT_TRUE(road::activate(f));
            m_watch.expect(u"Debe seleccionar al menos un registro"_s, QMessageBox::Ok);
            ASSERT_TRUE(road::pressToolButton(excluir, 300)) << road::focusedName().toStdString();
            ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }))
                << m_watch.problems().join(u'\n').toStdString();
            EXPECT_EQ(llamadas(metodo), tras) << "no second call";
        }
        // Back in, as the other cases find it.
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cbbMostrarSobrasExcl"_s, 120)) << road::focusedName().toStdString();
        road::key(Qt::Key_Home);
        ASSERT_TRUE(aplica(f));
        ASSERT_TRUE(aFila(f, u"0000000891"_s)) << filasBultos(tabla).toStdString();
        ASSERT_TRUE(road::pressToolButton(incluir, 300)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&] { return llamadas(metodo) > tras && filasBultos(tabla) == u"0892/001"_s; }))
            << filasBultos(tabla).toStdString() << m_watch.problems().join(u'\n').toStdString();
        break;
    }
    case PasoBultos::FiltroLargo: {
        // The list printed and read back.
        const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"sobras.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
        });
        if (impreso)
            testsupport::esperaEnTexto(*impreso, {u"Informe de sobras"_s, u"Fecha tránsito"_s, u"0000000891"_s, u"PL0022"_s}, {u"0000000892"_s});
        // 2,000 characters in the delivery note's cell of the filter row, Enter: no row matches.
        widgets::GridTableView& vista = *f.grdInfBase();
        const int filas = vista.rowCount();
        ASSERT_GT(filas, 0);
        const QString celda = vista.columnByField(u"V_ALBARAN"_s)->objectName() + u"Filtro"_s;
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, celda, 200)) << road::focusedName().toStdString();
        road::type(QString(2000, u'9'));
        road::key(Qt::Key_Return);
        EXPECT_EQ(vista.rowCount(), 0);
        EXPECT_FALSE(QApplication::activeModalWidget());
        // Emptied again, every row is back.
        road::key(Qt::Key_A, Qt::ControlModifier);
        road::key(Qt::Key_Delete);
        road::key(Qt::Key_Return);
        EXPECT_EQ(vista.rowCount(), filas);
        break;
    }
    case PasoBultos::FiltroNoImprimible: {
        // "Filtro avanzado": a condition added by Alt+C, "Albarán" "entre" 0000000890;0000000899 typed, Enter.
        bool construido = false;
        QTimer mira;
        QObject::connect(&mira, &QTimer::timeout, &mira, [&construido, &mira] {
            auto* dialogo = qobject_cast<widgets::GridFilterDialog*>(QApplication::activeModalWidget());
            if (!dialogo || !dialogo->isVisible())
                return;
            mira.stop();
            road::key(Qt::Key_C, Qt::AltModifier);
            if (!road::waitFor([dialogo] { return dialogo->conditionCount() == 1; }))
                return;
            road::type(u"Albarán"_s);
            road::key(Qt::Key_Tab);
            road::type(u"entre"_s);
            road::key(Qt::Key_Tab);
            road::type(u"0000000890;0000000899"_s);
            road::key(Qt::Key_Return);
            construido = true;
        });
        mira.start(20);
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::pressToolButton(u"bbtnFiltroAv"_s, 400)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        ASSERT_TRUE(construido);
        EXPECT_TRUE(f.grdInfBase()->filterText().contains(u"V_ALBARAN BETWEEN"_s)) << f.grdInfBase()->filterText().toStdString();
        m_watch.expect(u"La condición del filtro no está implementada. No se pueden usar las funciones NOT LIKE, NOT IN y BETWEEN."_s,
                       QMessageBox::Ok);
        ASSERT_TRUE(road::activate(f));
        EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
        EXPECT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        break;
    }
    case PasoBultos::Origen:
        ASSERT_TRUE(aFila(f, u"0000000894"_s));
        road::key(Qt::Key_F9);
        ASSERT_TRUE(road::waitFor([] {
            QWidget* e = RegistroVentanas::global().instancia(u"TfEnvios"_s);
            return e && e->isVisible();
        })) << m_watch.problems().join(u'\n').toStdString();
        break;
    }
    m_watch.check();
    if (origen) {
        if (auto* envios = qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s))) {
            envios->setCancelaConfirmado(true);
            envios->close();
        }
    }
    cierraVentana(f, clase, sobras ? u"acInfSobras"_s : origen ? u"acInfFaltasOri"_s : u"acInfFaltas"_s);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, SobrasFaltasRoad, ::testing::ValuesIn(casosBultos),
                         [](const ::testing::TestParamInfo<CasoBultos>& info) { return std::string(info.param.name); });
