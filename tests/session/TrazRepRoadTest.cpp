// The couriers' traceability windows as a clerk uses them by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen. "Reparto", "Informes", "Hojas de ruta de
// reparto - Trazabilidad repartidor" prints the day's sheets of one courier or of all of them,
// with their pickups when "Incluir recogidas" is ticked; "Incidencias", "Informe de faltas de
// repartidores" lists by F5 the parcels a courier never read and opens one by F9. For a branch
// user, a regional centre, an administrator and a profile that only looks ("SL"); the bad inputs that matter: letters in a date, no
// courier, Esc halfway, the server stopped during the print's fetch. Any message box the road does
// not expect and any English text fails it.

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/ReportPreview.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "reports/traceability/couriers/ModeloInfFaltasTrazRep.h"
#include "reports/traceability/couriers/TfHojasRutasRepTrazRep.h"
#include "reports/traceability/couriers/TfInfFaltasTrazRep.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// Faltas tests the list of missing readings and the rest test the sheets. EscAMitad and
// SinRepartidor end before any sheet is printed; Hojas, UnRepartidorConRecogidas, LetrasEnFecha
// and ServidorParado go on to the printed text.
enum class PasoTrazRep { Hojas, UnRepartidorConRecogidas, LetrasEnFecha, SinRepartidor, EscAMitad, ServidorParado, Faltas };

struct CasoTrazRep {
    const char* name;
    PasoTrazRep paso;
    // Rows of the table that give just a name and a step run as this user.
    const char* usuario = "DEMO";
};

// The names become the suffixes of the test names, so they must be unique and hold only letters,
// digits or underscores.
const CasoTrazRep casosTrazRep[] = {
    {"UnRepartidorConRecogidas", PasoTrazRep::UnRepartidorConRecogidas},
    {"HojasRegional", PasoTrazRep::Hojas, "CR01"},
    {"HojasAdministrador", PasoTrazRep::Hojas, "ADM01"},
    {"LetrasEnFecha", PasoTrazRep::LetrasEnFecha},
    {"SinRepartidor", PasoTrazRep::SinRepartidor},
    {"EscAMitad", PasoTrazRep::EscAMitad},
    {"ServidorParado", PasoTrazRep::ServidorParado},
    {"Faltas", PasoTrazRep::Faltas},
    {"FaltasRegional", PasoTrazRep::Faltas, "CR01"},
    {"FaltasAdministrador", PasoTrazRep::Faltas, "ADM01"},
    // A profile that only looks ("SL") prints and lists as well: neither window writes.
    {"HojasSoloLectura", PasoTrazRep::Hojas, "CON01"},
    {"FaltasSoloLectura", PasoTrazRep::Faltas, "CON01"},
};

// GoogleTest finds this by argument lookup and shows the case's name in a failure in place of the
// raw bytes of the struct.
void PrintTo(const CasoTrazRep& caso, std::ostream* os)
{
    *os << caso.name;
}

// The class names are the keys under which RegistroVentanas finds the open windows.
const QString kClaseHojasTR = u"TfHojasRutasRepTrazRep"_s;
const QString kClaseFaltasTR = u"TfInfFaltasTrazRep"_s;

// Looked up anew on each call rather than kept, because the form goes away when it closes. A null
// result is what the test waits for after Esc.
TfEnvios* formularioEnvioTR()
{
    return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s));
}

class TrazRepRoad : public CaminoSesion<CasoTrazRep> {
protected:
    // A failed ASSERT leaves the test body at once, with its windows still open; this closes
    // whichever remain. The shipment goes first, as it was opened from the list.
    void antesDeTerminar() override
    {
        if (TfEnvios* envio = formularioEnvioTR())
            envio->close();
        for (const QString& clase : {kClaseHojasTR, kClaseFaltasTR})
            if (QWidget* f = RegistroVentanas::global().instancia(clase))
                f->close();
    }

    // The sheets' text, the preview's picture saved first for the screenshots.
    std::optional<QString> imprimeHojas(const QString& pdf, const QString& captura)
    {
        // Local to the call, so the polling ends with it at the latest, even when no preview ever
        // shows.
        QTimer foto;
        QObject::connect(&foto, &QTimer::timeout, &foto, [&foto, captura] {
            // The preview is modal and runs its own event loop, in which the timer still fires.
            // Until the active modal window is a visible preview, the tick does nothing.
            if (auto* p = qobject_cast<reporting::ReportPreview*>(QApplication::activeModalWidget()); p && p->isVisible()) {
                // Stopped before the picture is taken so that it is taken once. It stops too when
                // the folder variable or the picture's name is empty, and then nothing is saved.
                foto.stop();
                if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && !captura.isEmpty()) {
                    EXPECT_TRUE(p->grab().save(carpeta + u'/' + captura));
                }
            }
        });
        // Started before printing, because the next line returns only when the printing is over.
        // An interval of 0 fires whenever the event loop has nothing else to do.
        foto.start(0);
        return imprimePorTeclado(pdf, 40);
    }
};

} // namespace

TEST_P(TrazRepRoad, AClerkPrintsTheCouriersSheetsAndListsTheirMissingReadings)
{
    const CasoTrazRep& caso = GetParam();
    if (caso.paso == PasoTrazRep::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    // Read once, so the default date, the typed range and the date expected on paper are the same
    // day.
    const QDate hoy = QDate::currentDate();

    if (caso.paso == PasoTrazRep::Faltas) {
        auto* f = abreVentana<TfInfFaltasTrazRep>(*w, u"Incidencias"_s, {u"Informe de faltas de repartidores"_s}, kClaseFaltasTR);
        ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(AccionPrincipal(u"acInfFaltasTrazRep"_s)->isEnabled());
        road::key(Qt::Key_F5);
        dataset::MemTable& tabla = f->Modelo().Tabla();
        // An active table may still be empty, so the wait asks for a row as well.
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::saveScreenshot(*f, u"couriers-missing-readings.png"_s));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s, 40)) << road::focusedName().toStdString();
        // The table's current record follows the grid's row, so each Down changes what value()
        // reads. The record count bounds the walk: if the parcel is not listed the loop still
        // ends, and the next check fails.
        for (int i = 0; i < tabla.recordCount() && tabla.value(u"V_ALBARAN"_s).toString() != u"0000000912"; ++i)
            road::key(Qt::Key_Down);
        ASSERT_EQ(tabla.value(u"V_ALBARAN"_s).toString(), u"0000000912"_s) << "REP02's unread parcel is listed";
        EXPECT_EQ(tabla.value(u"V_BUL"_s).toString(), u"002"_s);
        road::key(Qt::Key_F9);
        const dataset::MemTable& envios = fcdmMantenimientos->tbEnvios;
        // The form being visible is not enough: its table must also stand on the chosen shipment,
        // which shows that F9 passed the right number.
        ASSERT_TRUE(road::waitFor([&] {
            return formularioEnvioTR() && formularioEnvioTR()->isVisible() && envios.isActive()
                   && envios.value(u"V_ALBARAN"_s).toString() == u"0000000912";
        })) << m_watch.problems().join(u'\n').toStdString();
        // Esc goes to the focused window, so the shipment must be the active one or the list would
        // close instead.
        ASSERT_TRUE(road::activate(*formularioEnvioTR()));
        road::key(Qt::Key_Escape);
        // Waits for the form to leave the registry, not just to hide, before the list under it is
        // closed.
        ASSERT_TRUE(road::waitFor([] { return !formularioEnvioTR(); })) << "Esc closes the shipment";
        cierraVentana(*f, kClaseFaltasTR, u"acInfFaltasTrazRep"_s);
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    auto* f = abreVentana<TfHojasRutasRepTrazRep>(*w, u"Reparto"_s, {u"Informes"_s, u"Hojas de ruta de reparto - Trazabilidad repartidor"_s},
                                                  kClaseHojasTR);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(AccionPrincipal(u"acHojasRutasRepTrazRep"_s)->isChecked());
    EXPECT_EQ(f->cdeDesde->date()->date(), hoy);
    // The table belongs to fcdmConsultas and not to the window, so this reference can still be
    // read after the window closes.
    dataset::MemTable& envios = fcdmConsultas->tbConsHojasRutasRepTrazRep;
    // The typed date must have the shape the edit shows: 8 characters, as in 05/03/24, mean a
    // two-digit year; otherwise four digits are typed.
    const QString formato = f->cdeDesde->lineEdit()->text().size() == 8 ? u"dd/MM/yy"_s : u"dd/MM/yyyy"_s;

    // The range typed over today's dates.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 30)) << road::focusedName().toStdString();
    // The text has the length and separators of a short date, so only the letters are wrong. Tab
    // makes the edit take it, and any message must be gone before going on. The focus then returns
    // to the same field, and the case continues as a normal print with a valid date.
    if (caso.paso == PasoTrazRep::LetrasEnFecha) {
        road::typeOver(u"ab/cd/ef"_s);
        road::key(Qt::Key_Tab);
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(*f));
        EXPECT_FALSE(f->cdeDesde->lineEdit()->text().contains(u"ab"_s)) << "letters do not stay in a date";
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 30)) << road::focusedName().toStdString();
    }
    road::typeOver(hoy.toString(formato));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeHasta"_s, 5)) << road::focusedName().toStdString();
    // Both ends are today, so the range is a single day.
    road::typeOver(hoy.toString(formato));

    // Leaves after the dates are typed and a box is changed but before printing, to show that Esc
    // drops the half-filled form without a query.
    if (caso.paso == PasoTrazRep::EscAMitad) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbRepartidores"_s, 30)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        road::key(Qt::Key_Escape);
        EXPECT_TRUE(road::waitFor([] {
            // A closed window may be gone from the registry or merely hidden; either counts.
            QWidget* v = RegistroVentanas::global().instancia(kClaseHojasTR);
            return !v || !v->isVisible();
        }));
        EXPECT_FALSE(AccionPrincipal(u"acHojasRutasRepTrazRep"_s)->isChecked());
        EXPECT_FALSE(envios.isActive()) << "nothing was fetched";
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    // Space unticks the box for all couriers, which leaves the list with none checked.
    // SinRepartidor prints in that state; the other case goes on to check one courier.
    if (caso.paso == PasoTrazRep::SinRepartidor || caso.paso == PasoTrazRep::UnRepartidorConRecogidas) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbRepartidores"_s, 30)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_FALSE(f->Repartidores.todos->isChecked());
        ASSERT_TRUE(f->Repartidores.lista->checkedCodes().isEmpty());
    }
    if (caso.paso == PasoTrazRep::SinRepartidor) {
        // Announced before printing, since the message appears during the print and a box that is
        // not expected counts as a problem.
        m_watch.expect(u"Debe indicar al menos un repartidor"_s, QMessageBox::Ok);
        const std::optional<QString> texto = imprimePorTeclado(u"ninguno.pdf"_s, 30);
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the message showed";
        // No text and an empty text both count as nothing printed.
        EXPECT_TRUE(!texto || texto->isEmpty()) << "nothing previews";
        EXPECT_FALSE(envios.isActive());
        cierraVentana(*f, kClaseHojasTR, u"acHojasRutasRepTrazRep"_s);
        return;
    }
    const bool uno = caso.paso == PasoTrazRep::UnRepartidorConRecogidas;
    if (uno) {
        widgets::CheckList& lista = *f->Repartidores.lista;
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chlbRepartidores"_s, 5)) << road::focusedName().toStdString();
        const int fila = lista.indexOfCode(u"REP02"_s);
        // Moves down until the current row is the courier's, at most once per item. Were the row
        // not reached, Space would tick another one and the check of the codes would fail.
        for (int i = 0; i < lista.itemCount() && lista.currentRow() != fila; ++i)
            road::key(Qt::Key_Down);
        road::key(Qt::Key_Space);
        ASSERT_EQ(lista.checkedCodes(), QStringList{u"REP02"_s});
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbRecogidas"_s, 20)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(f->chbRecogidas->isChecked());
    }

    std::optional<QString> texto;
    if (caso.paso == PasoTrazRep::ServidorParado) {
        // "Imprimir" with the server stopped: the window of the lost connection, in Spanish; the
        // sheets preview once the server answers again.
        auto vistas = std::make_shared<QStringList>();
        // Titles are collected by polling because the windows come and go while the print call is
        // still running. Each title is kept once, and the report window itself is left out.
        QTimer mira;
        QObject::connect(&mira, &QTimer::timeout, &mira, [vistas, f] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != f && modal->isVisible() && !vistas->contains(modal->windowTitle()))
                vistas->append(modal->windowTitle());
        });
        mira.start(20);
        texto = testsupport::textoImpreso(m_dir.file(u"parado.pdf"_s), [] {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bImprimir"_s, 40)) << road::focusedName().toStdString();
            road::withServerStopped(*s_server, [] { road::key(Qt::Key_Space); });
            // The limit is 60000 ms because the reconnection dialog tries again only every 10000
            // ms, so several ticks fit in the wait.
            road::waitFor([] { return !QApplication::activeModalWidget(); }, 60000);
        });
        // The checks on the titles come after the polling has stopped, when the list no longer
        // changes.
        mira.stop();
        EXPECT_TRUE(vistas->contains(u"Sin conexión"_s)) << vistas->join(u'|').toStdString();
    } else {
        // The string_view makes this a comparison of text, not of pointers. Other users pass an
        // empty name, so no picture is saved for them.
        texto = imprimeHojas(u"hojas.pdf"_s, caso.usuario == std::string_view("DEMO") ? u"couriers-route-sheets-preview.png"_s : QString());
    }
    // Without a text the content checks are skipped, but the closing checks below still run.
    if (texto) {
        ASSERT_FALSE(texto->isEmpty()) << "the sheets preview" << m_watch.problems().join(u'\n').toStdString();
        // The first list must appear in the text and the second must not. With only REP02 checked,
        // shipment 0000000912 and the pickup are there, while 0000000951 and the other courier are
        // absent.
        if (uno) {
            testsupport::esperaEnTexto(*texto, {u"Hojas de rutas de reparto con recogidas - Trazabilidad repartidor"_s, u"0000000912"_s,
                                                u"Muebles O'Brien"_s, u"Repartidor Dos"_s, u"Fecha entrega"_s},
                                       {u"0000000951"_s, u"Repartidor Uno"_s});
        } else {
            // With all couriers, both shipments are printed. The pickup's name must be missing,
            // because its box was left unticked.
            testsupport::esperaEnTexto(*texto, {u"Hojas de rutas de reparto - Trazabilidad repartidor"_s, u"0000000951"_s, u"0000000912"_s,
                                                u"Bultos Leídos"_s, hoy.toString(u"dd/MM/yyyy"_s)},
                                       {u"Muebles O'Brien"_s});
        }
    }
    cierraVentana(*f, kClaseHojasTR, u"acHojasRutasRepTrazRep"_s);
    EXPECT_FALSE(envios.isActive()) << "closing closes the result tables";
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, TrazRepRoad, ::testing::ValuesIn(casosTrazRep),
                         [](const ::testing::TestParamInfo<CasoTrazRep>& info) { return std::string(info.param.name); });
