/*
 * Drives the save commands of the shipment form and checks what they leave behind: the calls
 * logged by the server, the form's modal result, the message boxes and the labels. Each test
 * builds an EnvioRecogida in some opening mode, requires it to be active, and then sends F11 or
 * F12 or presses a tool button. The session's label printer, fcdmReports and the report engine are
 * shared state, so the tests set them once the fixture exists and clear the pointer and the engine
 * before its tables go away.
 */
#include "shipments/form/ComandosGrabarEnvio.h"

#include "data/TfcdmReports.h"
#include "distribution/RegistraDistribucion.h"
#include "framework/forms/gorbInformes.h"
#include "platform/reporting/InstalledPrinters.h"
#include "platform/reporting/Report.h"
#include "tests/shipments/EnvioRecogida.h"
#include "tests/support/CupsPdfPrinter.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QKeyEvent>

using namespace shipmentstest;
using dataset::MemTable;
using testsupport::CupsPdfPrinter;

namespace {

// Counts the saves in the server's call log, each matching entry adding 1. The semicolon closes
// the procedure name in the prefix, so a procedure whose name merely begins the same way is not
// counted.
int grabaciones(const EnvioRecogida& f)
{
    int n = 0;
    for (const auto& e : f.s.server->callLog())
        n += e.method == u"ExecuteCommandEx" && e.detail.startsWith(u"PA_GRABA_ENVIO;");
    return n;
}

// Hands the key straight to the form's preview instead of posting it, so neither focus nor an
// event loop matters. The result tells whether the form took the key.
bool tecla(TfEnvios& form, Qt::Key k)
{
    QKeyEvent evento(QEvent::KeyPress, k, Qt::NoModifier);
    return form.TeclaPrevia(evento);
}

} // namespace

TEST(ComandosGrabarEnvio, TheKeysOfADisabledSaveDoNothing)
{
    EnvioRecogida f(TModoApertura::moaEnvio);
    ASSERT_TRUE(f.activo);
    f.form->ActivaEdicionEnvio(false);
    for (const Qt::Key k : {Qt::Key_F12, Qt::Key_F11}) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(tecla(*f.form, k));
    }
    EXPECT_EQ(grabaciones(f), 0);
}

TEST(ComandosGrabarEnvio, AfterTheSaveTheFormEndsItsModalShowingOrStaysByModeAndCommand)
{
    // Neither the key nor the mode decides alone: F12 ends the form in moaEnvRetornoOut but not in
    // moaEnvio, and F11 ends it in moaRec but not in moaEnvRetornoOut.
    const struct {
        TModoApertura modo;
        Qt::Key tecla;
        bool termina;
    } casos[] = {
        {TModoApertura::moaEnvRetornoOut, Qt::Key_F12, true},
        {TModoApertura::moaEnvRetornoOut, Qt::Key_F11, false},
        {TModoApertura::moaEnvio, Qt::Key_F12, false},
        {TModoApertura::moaRec, Qt::Key_F11, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << int(c.modo) << " " << c.tecla);
        MessageBoxRecorder cajas;
        EnvioRecogida f(c.modo);
        ASSERT_TRUE(f.activo);
        // Checked before the key is sent; otherwise a form that was never shown would pass the
        // later check that it has closed.
        ASSERT_TRUE(f.form->isVisible());
        // No label printer and no pickups folder to configure one: nothing prints, nothing is said.
        const reporting::InstalledPrinters::Override otra(QStringList{u"Otra"_s});
        SesionActiva.ImpresoraEtiquetas.clear();
        EXPECT_TRUE(tecla(*f.form, c.tecla));
        EXPECT_EQ(grabaciones(f), 1);
        EXPECT_EQ(f.form->result() == QDialog::Accepted, c.termina);
        EXPECT_EQ(f.form->isVisible(), !c.termina);
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    }
}

TEST(ComandosGrabarEnvio, SaveAndPrintPrintsALabelAParcelAndTheReturnLabelsOnlyWithAReturnNote)
{
    // A non-empty text from ensure() is the reason why the printer cannot be used, and the test is
    // then skipped rather than failed.
    if (const QString why = CupsPdfPrinter::ensure(); !why.isEmpty())
        GTEST_SKIP() << "no CUPS PDF printer: " << why.toStdString();
    CupsPdfPrinter printer;
    // The label window enables the label command, by which the saved shipment's labels print.
    const core::Registrations etiquetas = RegistraDistribucion();
    // The demo customer 00003 prints return labels; only the second shipment is a return.
    QStringList codigos;
    for (const bool retorno : {false, true}) {
        SCOPED_TRACE(retorno);
        MessageBoxRecorder cajas;
        EnvioRecogida f(TModoApertura::moaEnvio, {}, 3);
        ASSERT_TRUE(f.activo);
        // The report tables the label templates are found in.
        TfcdmReports informes{f.s.d->client};
        fcdmReports = &informes;
        // Declared after informes, so it runs first on leaving the scope and fcdmReports never
        // points to a destroyed object, even when an ASSERT returns early.
        const auto sinInformes = qScopeGuard([] { fcdmReports = nullptr; });
        SesionActiva.ImpresoraEtiquetas = CupsPdfPrinter::name();
        f.envios().setValue(u"V_COD_CLI"_s, u"00003"_s);
        f.envios().setValue(u"B_RETORNO"_s, retorno);
        ASSERT_TRUE(f.pulsa(u"tbtnGrabarImprEnvio"_s));
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(fcdmMantenimientos->tbEnvAlbDev.isActive() && !fcdmMantenimientos->tbEnvAlbDev.isEmpty(), retorno);
        // Charge branch, origin branch and number run together make the shipment's code; the
        // barcode check below adds 003, the third parcel, to it.
        codigos.append(f.campo(u"V_COD_AGE_CARGO"_s) + f.campo(u"V_COD_AGE_ORI"_s) + f.campo(u"V_ALBARAN"_s));
        // The engine outlives this pass, while the tables it was given do not, so it is emptied
        // before the next shipment prints.
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
    }
    // Two shipments give two label jobs, and the one with a return note gives a third. The loop
    // relies on their order: jobs 0 and 1 match codigos, and job 2 has only its three pages
    // checked.
    const QList<int> jobs = printer.waitForJobs(3);
    ASSERT_EQ(jobs.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString pdf = printer.pdfOfJob(jobs[i]);
        EXPECT_EQ(CupsPdfPrinter::pageCount(pdf), 3) << "one label a parcel";
        if (i < 2) {
            // The shipment labels, of the first shipment and then of the second.
            EXPECT_TRUE(CupsPdfPrinter::pageBarcodes(pdf, 3).contains(codigos[i] + u"003"_s))
                << CupsPdfPrinter::pageBarcodes(pdf, 3).join(u' ').toStdString();
        }
    }
}

TEST(ComandosGrabarEnvio, TheLabelsOfASeriesDestinationShowItsDataAlthoughTheSaveRemovedItsRow)
{
    MessageBoxRecorder cajas;
    EnvioRecogida f(TModoApertura::moaRecDestinos);
    ASSERT_TRUE(f.activo);
    TfcdmReports informes{f.s.d->client};
    fcdmReports = &informes;
    const auto sinInformes = qScopeGuard([] { fcdmReports = nullptr; });
    // The first save stores the pickup's own shipment and leaves the form at the destination
    // Talleres Norte, which the second command then saves and prints.
    ASSERT_TRUE(f.pulsa(u"tbtnGrabarEnvio"_s)) << "the pickup's own shipment";
    ASSERT_EQ(fcdmMantenimientos->tbEnvDestinos.value(u"V_NOM"_s).toString(), u"Talleres Norte"_s);
    EXPECT_FALSE(f.form->Boton(u"tbtnImprEtiqueta"_s)->isEnabled());
    // A printer that is not installed: the label rows are made, the printing refuses.
    const reporting::InstalledPrinters::Override otra(QStringList{u"Otra"_s});
    SesionActiva.ImpresoraEtiquetas = u"ImpresoraQueNoExiste"_s;
    ASSERT_TRUE(f.pulsa(u"tbtnGrabarImprEnvio"_s));
    EXPECT_EQ(cajas.texts(), QStringList{u"La impresora seleccionada no es válida. Verifique su configuración local."_s})
        << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(fcdmMantenimientos->tbEnvDestinos.recordCount(), 1) << "the saved destination's row is gone";
    MemTable& etiquetas = fcdmConsultas->tbConsImprEtiq;
    ASSERT_EQ(etiquetas.recordCount(), 2) << "one label for each of the destination's parcels";
    // The destination's row has left tbEnvDestinos by now, so the name and the postcode 28002 must
    // not depend on the row that table currently holds.
    for (etiquetas.first(); !etiquetas.eof(); etiquetas.next()) {
        EXPECT_EQ(etiquetas.value(u"V_NOM_DES"_s).toString(), u"Talleres Norte"_s);
        EXPECT_EQ(etiquetas.value(u"V_CP_DES"_s).toString(), u"28002"_s);
    }
    MotorInformes().clearDataSets();
    MotorInformes().clearTemplate();
}
