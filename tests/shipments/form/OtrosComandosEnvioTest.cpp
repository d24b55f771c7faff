/*
 * Drives three commands of the shipments form against a demo server: penalising a shipment,
 * showing its destination on a map and opening the modifications window. Each test seeds its own
 * rows, opens a shipment with EnviosRegistrados::abre and presses a button by name through
 * Comandos().pulsa. Where the command opens a window, a zero timer is queued before the press,
 * because the window's own event loop is what runs it. Results are read from the server's call
 * log, the recorded message boxes and the arguments a fake browser was started with.
 */
#include "shipments/form/OtrosComandosEnvio.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "shipments/form/TfEnvios.h"
#include "shipments/form/TfEnviosModifDest.h"
#include "shipments/form/TfManConsPenalizaciones.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// Shipment 0000001090 of kind N and 0000001091, flagged cancelled on the server only.
QString otrosComandosSemilla()
{
    // Each seed line is tab-separated: the word row, the table, then FIELD=value pairs, closed by
    // a newline. The second pass gives V_ALBARAN=0000001091 with B_ANULADO=1; all else is the same
    // in both rows.
    QString seed;
    for (const auto& [albaran, anulado] : {std::pair{u"0000001090"_s, u"0"_s}, {u"0000001091"_s, u"1"_s}})
        seed += u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tV_COD_AGE_DES=000002\tV_COD_USU_ALTA=DEMO"
                u"\tV_COD_AGE_ALTA=000001\tI_DOC=1\tI_PAQ=0\tI_BUL=1\tD_FECHA=2024-03-05T00:00:00\tV_TIPO_ENV=N\tB_ANULADO=%2\n"_s.arg(albaran,
                                                                                                                                anulado);
    // V_COD_CR holds one blank, not nothing. It comes back as "vCodCRPena=String: " in the
    // procedure call expected below.
    return seed + u"row\tCONS_PENALIZACIONES\tV_COD_CR= \tV_COD=P09\tV_DES=Penalización general\n"_s;
}

// Picks the list's first row once it is shown.
void eligePrimera()
{
    // Must be called before the press: the list is up while pulsa is still running, so the key has
    // to be waiting in the event queue already.
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(fManConsPenalizaciones);
        // A failed ASSERT leaves only this lambda, not the test that queued it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(fManConsPenalizaciones));
        widgets::GridTableView& v = *fManConsPenalizaciones->grdManBaseDatosVista();
        v.setFocusedRow(0);
        v.site()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(v.site(), Qt::Key_Return);
    });
}

// Members are built in the order declared and destroyed in reverse: the session guard spans
// everything, and registrados needs the client of s. The constructor body sets AdminAvanzado last,
// after s has been built.
struct OtrosComandosFixture {
    OtrosComandosFixture() : s(otrosComandosSemilla(), true) { SesionActiva.AdminAvanzado = true; }
    QStringList llamadas(const QString& procedimiento) const
    {
        QStringList out;
        // The ';' after the name keeps a longer procedure name with the same beginning from
        // matching. Matches stay in log order with their parameters, so a test can compare the
        // whole call.
        for (const auto& e : s.server->callLog())
            if (e.method == u"ExecuteCommandEx" && e.detail.startsWith(procedimiento + u';'))
                out.append(e.detail);
        return out;
    }

    testsupport::SesionActivaGuard sesion;
    OnDemoServer s;
    EnviosRegistrados registrados{s.d->client};
    MessageBoxRecorder boxes{QMessageBox::Ok};
};

} // namespace

TEST(OtrosComandosEnvio, APenaltyRunsItsProcedureAndItsErrorCodeIsShown)
{
    OtrosComandosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    {
        TfEnvios& form = EnviosRegistrados::abre(u"0000001090"_s);
        ASSERT_TRUE(form.Boton(u"tbtnPenalizarEnvio"_s)->isEnabled());
        eligePrimera();
        // Cleared once the form is open, so that what is read below comes from the press.
        f.s.server->clearCallLog();
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnPenalizarEnvio"_s));
        EXPECT_TRUE(f.s.fetches().contains(u"GetDataTablas CONS_LIQ_CARGOS_SOP,CONS_LIQ_CARGOS_REP_R,CONS_LIQ_CARGOS_REP_D"_s))
            << "the settlement charges are fetched again: " << f.s.fetches().join(u'|').toStdString();
        // Joining with '|' also checks the count: a second call would lengthen the text and fail
        // the comparison.
        EXPECT_EQ(f.llamadas(u"PA_PENALIZA_ENVIO"_s).join(u'|').toStdString(),
                  QString{u"PA_PENALIZA_ENVIO;vCodAgeCargo=String:000001;vCodAgeOri=String:000001;vAlbaran=String:0000001090;"
                              u"vCodCRPena=String: ;vCodPena=String:P09;vCodUsuAlta=String:%1"_s.arg(SesionActiva.CodUsuario)}.toStdString());
        EXPECT_TRUE(f.boxes.boxes().isEmpty()) << f.boxes.texts().join(u'|').toStdString();
        const MemTable& cargos = fcdmMantenimientos->tbCargosEnvio;
        EXPECT_TRUE(cargos.isActive());
        // P09 is the code picked in the list; finding it as a charge type shows that the
        // procedure's new charge reached the form's table.
        EXPECT_TRUE(const_cast<MemTable&>(cargos).locate(u"V_COD_TIPO_CAR"_s, {core::Variant(u"P09"_s)})) << "the charges were reloaded: " << cargos.recordCount();
    }
    TfEnvios& anulado = EnviosRegistrados::abre(u"0000001091"_s);
    ASSERT_TRUE(anulado.Boton(u"tbtnPenalizarEnvio"_s)->isEnabled()) << "cancelled on the server only";
    // The first timer fired once and is spent, so the second press needs its own.
    eligePrimera();
    EXPECT_TRUE(anulado.Comandos().pulsa(u"tbtnPenalizarEnvio"_s));
    // Comparing the whole list asks for exactly one box, since the first shipment left none.
    EXPECT_EQ(f.boxes.texts(), QStringList{u"No se ha podido penalizar el envío (error 3)"_s});
}

namespace {

// Shipments 0000001100 to 0000001103 to the same address, with a delivery plan position each but
// the last.
QString mapaSemilla()
{
    QString seed;
    // Indexed by shipment: 0 has both coordinates, 1 a latitude of 0.0, 2 a null longitude.
    const std::pair<const char16_t*, const char16_t*> posiciones[] = {{u"41.65", u"-0.88"}, {u"0.0", u"-0.88"}, {u"41.65", u"null"}};
    for (int i = 0; i < 4; ++i) {
        const QString albaran = u"000000110%1"_s.arg(i);
        seed += u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tV_COD_AGE_DES=000002\tV_COD_USU_ALTA=DEMO"
                u"\tV_COD_AGE_ALTA=000001\tI_DOC=1\tI_PAQ=0\tI_BUL=1\tD_FECHA=2024-03-05T00:00:00\tB_ANULADO=0\tV_TIPO_VIA_DES=AV"
                u"\tV_DIR_DES=Avenida de Castilla\tV_NUM_DES=27\tV_POB_DES=Puebla del Río\tV_CP_DES=28002\n"_s.arg(albaran);
        // Shipment 3 gets no plan row, and the check also keeps i inside the three-element array.
        if (i < 3)
            seed += u"row\tENV_PLAN_ENTREGAS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tV_LATITUD_DIR_DES=%2"
                    u"\tV_LONGITUD_DIR_DES=%3\n"_s.arg(albaran, QString::fromUtf16(posiciones[i].first), QString::fromUtf16(posiciones[i].second));
    }
    return seed;
}

} // namespace

TEST(OtrosComandosEnvio, TheMapTakesThePlansPositionOnlyWhenBothCoordinatesAreReal)
{
    testsupport::SesionActivaGuard sesion;
    OnDemoServer s(mapaSemilla());
    ASSERT_TRUE(s.loggedIn);
    EnviosRegistrados registrados{s.d->client};
    MessageBoxRecorder boxes;
    testsupport::TempDir dir;
    testsupport::ScopedEnv store("VELDA_REGISTRY_FILE", dir.file(u"none.ini"_s));
    testsupport::RecordingProgram browser(dir, u"x-www-browser"_s);
    // PATH holds nothing but the recorder's folder, so a browser looked up by name can only be the
    // recorder. dir is declared earlier and so outlives everything placed in it.
    testsupport::ScopedEnv path("PATH", browser.folder());
    MemTable& v = fcdmConsultas->tbConsVarGen;
    // The table is replaced by a local one whose single row, URLMapas, gives the base that both
    // expected addresses start with. It is read-only in use, so the lock is lifted just for the
    // insert.
    v.close();
    DataModules::openLocal(v);
    v.setReadOnly(false);
    v.insertRows({{{u"V_NOM"_s, u"URLMapas"_s}, {u"V_VALOR"_s, u"https://mapas.example.net/"_s}}}, false);
    v.setReadOnly(true);

    // The fallback joins street, town and postal code with '+', without street type or number; the
    // position form carries those in desc. Text is percent-encoded as UTF-8, so í becomes %C3%AD.
    const QString direccion = u"https://mapas.example.net/?direccion=Avenida%20de%20Castilla+Puebla%20del%20R%C3%ADo+28002\n"_s;
    const QString posicion = u"https://mapas.example.net/?lat=41.65&lon=-0.88&fecha=&desc=AV%20Avenida%20de%20Castilla%2027%20Puebla%20del%20R%C3%ADo%2028002&tipo=planEntrega\n"_s;
    // Only shipment 0 has two usable coordinates; a zero, a null or a missing plan row each fall
    // back to the postal address.
    const QString esperadas[] = {posicion, direccion, direccion, direccion};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        TfEnvios& form = EnviosRegistrados::abre(u"000000110%1"_s.arg(i));
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnVerMapaDes"_s));
        EXPECT_EQ(browser.waitForArguments(), esperadas[i]);
        // Removed so that the next pass waits for its own press instead of reading this address
        // again.
        QFile::remove(browser.program() + u".args"_s);
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

TEST(OtrosComandosEnvio, TheModificationsWindowShowsWithTheFormsMenuIdentity)
{
    OtrosComandosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = EnviosRegistrados::abre(u"0000001090"_s);
    // Proves that the lambda got past its asserts; had it never run, its expectations would go
    // unchecked without a failure.
    bool visto = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(fEnviosModifDest);
        ASSERT_TRUE(QTest::qWaitForWindowActive(fEnviosModifDest));
        visto = true;
        EXPECT_EQ(fEnviosModifDest->windowTitle(), u"Modificaciones del envío"_s);
        EXPECT_EQ(fEnviosModifDest->NomMenu(), u"bbtnEnviosAge"_s);
        // Closing the window lets the waiting pulsa return.
        fEnviosModifDest->bCerrar->click();
    });
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnModifDest"_s));
    EXPECT_TRUE(visto);
    EXPECT_EQ(fEnviosModifDest, nullptr) << "freed once closed";
}
