/*
 * Runs the shipment penalty command from button press to stored procedure against a demo server
 * whose seed holds two shipments and one penalty. A zero-delay timer picks the penalty from the
 * list while the command is still running, so it has to be queued before the button is pressed.
 * The checks then read the server's call log, the reloaded charges table and the recorded message
 * boxes. A separate table of cases covers the text of the filter that decides which penalties the
 * list offers.
 */
#include "shipments/OtrosComandosEnvio.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "shipments/TfEnvios.h"
#include "shipments/TfManConsPenalizaciones.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/shipments/ShipmentsSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// Shipment 0000001090 of kind N and 0000001091, flagged cancelled on the server only.
QString otrosComandosSemilla()
{
    // Each row is one line with tab-separated fields. The two shipments differ only in V_ALBARAN
    // (%1) and B_ANULADO (%2).
    QString seed;
    for (const auto& [albaran, anulado] : {std::pair{u"0000001090"_s, u"0"_s}, {u"0000001091"_s, u"1"_s}})
        seed += u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tV_COD_AGE_DES=000002\tV_COD_USU_ALTA=DEMO"
                u"\tV_COD_AGE_ALTA=000001\tI_DOC=1\tI_PAQ=0\tI_BUL=1\tD_FECHA=2024-03-05T00:00:00\tV_TIPO_ENV=N\tB_ANULADO=%2\n"_s.arg(albaran,
                                                                                                                                anulado);
    // V_COD_CR holds a single space, not nothing: a kind N shipment filters on V_COD_CR = ' ', so
    // this is the row its list can offer.
    return seed + u"row\tCONS_PENALIZACIONES\tV_COD_CR= \tV_COD=P09\tV_DES=Penalización general\n"_s;
}

// Picks the list's first row once it is shown.
void eligePrimera()
{
    // The slot runs once the command enters its own event loop. A failed ASSERT here leaves only
    // the lambda, not the test that queued it.
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(fManConsPenalizaciones);
        ASSERT_TRUE(QTest::qWaitForWindowActive(fManConsPenalizaciones));
        widgets::GridTableView& v = *fManConsPenalizaciones->grdManBaseDatosVista();
        v.setFocusedRow(0);
        v.site()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(v.site(), Qt::Key_Return);
    });
}

// Member order matters: the session guard is built before the server logs in and destroyed after
// it, and registrados needs the client that s owns.
struct OtrosComandosFixture {
    OtrosComandosFixture() : s(otrosComandosSemilla(), true) { SesionActiva.AdminAvanzado = true; }
    QStringList llamadas(const QString& procedimiento) const
    {
        QStringList out;
        // The semicolon closes the procedure name, so a procedure whose name merely begins the
        // same way is not counted.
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

TEST(OtrosComandosEnvio, ThePenaltiesOfferedFollowTheShipmentKind)
{
    struct Caso {
        const char16_t *tipo, *centro, *filtro;
    } casos[] = {
        {u"N", u"CR0001", u"V_COD_CR = ' '"},
        {u"R", u"CR0001", u"V_COD_CR = 'CR0001'"},
        {u"R", u"O'R", u"V_COD_CR = 'O''R'"},
        {u"E", u"CR0001", u""},
        {u"", u"CR0001", u""},
    };
    // Kind N asks for the blank centre and kind R for the shipment's own, with quotes doubled: O'R
    // becomes 'O''R'. Kind E and an empty kind give an empty filter.
    for (const Caso& c : casos)
        EXPECT_EQ(OtrosComandosEnvio::FiltroPenalizaciones(QString::fromUtf16(c.tipo), QString::fromUtf16(c.centro)),
                  QString::fromUtf16(c.filtro))
            << QString::fromUtf16(c.tipo).toStdString();
}

TEST(OtrosComandosEnvio, APenaltyRunsItsProcedureAndItsErrorCodeIsShown)
{
    OtrosComandosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    {
        TfEnvios& form = EnviosRegistrados::abre(u"0000001090"_s);
        ASSERT_TRUE(form.Boton(u"tbtnPenalizarEnvio"_s)->isEnabled());
        eligePrimera();
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnPenalizarEnvio"_s));
        // Joining the calls makes this a check on their number too: a second call would add a '|'
        // and break the equality. The space and P09 come from the seeded penalty row that the
        // timer picked.
        EXPECT_EQ(f.llamadas(u"PA_PENALIZA_ENVIO"_s).join(u'|').toStdString(),
                  QString{u"PA_PENALIZA_ENVIO;vCodAgeCargo=String:000001;vCodAgeOri=String:000001;vAlbaran=String:0000001090;"
                              u"vCodCRPena=String: ;vCodPena=String:P09;vCodUsuAlta=String:%1"_s.arg(SesionActiva.CodUsuario)}.toStdString());
        EXPECT_TRUE(f.boxes.boxes().isEmpty()) << f.boxes.texts().join(u'|').toStdString();
        const MemTable& cargos = fcdmMantenimientos->tbCargosEnvio;
        EXPECT_TRUE(cargos.isActive());
        // Locating a row needs a non-const table, hence the cast on the const reference.
        EXPECT_TRUE(const_cast<MemTable&>(cargos).locate(u"V_COD_TIPO_CAR"_s, {core::Variant(u"P09"_s)})) << "the charges were reloaded: " << cargos.recordCount();
    }
    TfEnvios& anulado = EnviosRegistrados::abre(u"0000001091"_s);
    ASSERT_TRUE(anulado.Boton(u"tbtnPenalizarEnvio"_s)->isEnabled()) << "cancelled on the server only";
    // The timer fires once, so the second press needs a pick of its own.
    eligePrimera();
    EXPECT_TRUE(anulado.Comandos().pulsa(u"tbtnPenalizarEnvio"_s));
    // Comparing the whole list also shows that the first penalty added no message.
    EXPECT_EQ(f.boxes.texts(), QStringList{u"No se ha podido penalizar el envío (error 3)"_s});
}
