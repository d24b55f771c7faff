/*
 * Prints both shipment reports from their real windows against a demo server and reads the printed
 * text back. The helper sets up the report data module, opens the window, lets the test choose
 * options, applies the filter, triggers the print action and returns the text. The test then looks
 * for the report title, the note, the date caption and today's date.
 */
#include "reports/shipments/TfInfEnviosEstados.h"
#include "reports/shipments/TfInfEnviosGeneral.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One shipment and one state record, tied by the same three key values. The dates are today's, so
// the windows' own date range can be left as it opens.
const QString kFilasImprInfEnv =
    u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008301\tD_FECHA=today\tD_FEC_ENTR=today"
    "\tV_COD_AGE_DES=000002\tV_COD_CLI=00001\tV_NOM_DES=Destino Impreso\tB_ANULADO=0\n"
    "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008301\tI_ID=1\tV_COD_TIPO_EST=ENT\tB_ULT=1"
    "\tV_COD_USU_ALTA=DEMO\n"_s;

// The print of the window after F5, read back as text; empty without pdftotext.
template <class Ventana>
std::optional<QString> imprimeInfEnv(testsupport::OnDemoServer& s, const char* fichero, std::function<void(Ventana&)> prepara)
{
    TfcdmReports informes{s.d->client};
    // The global points at a local object, so it must be set before the window is created and
    // cleared before this function ends.
    fcdmReports = &informes;
    for (dataset::MemTable* t : {&informes.tbReports, &informes.tbReportsTablas})
        t->setParam(u"V_AP"_s, u"CLIENT"_s);
    // Declared after the data module and before the window, so on the way out the window goes
    // first, then the engine lets go of its data sets, template and pages, and the module goes
    // last. This also runs when something throws.
    const auto suelta = qScopeGuard([] {
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        fcdmReports = nullptr;
    });
    std::unique_ptr<Ventana> ventana(TfFormBase::Nuevo<Ventana>());
    ventana->show();
    QCoreApplication::processEvents();
    prepara(*ventana);
    // Created before the filter is applied, so that a message box from filtering or from printing
    // is recorded and makes the check below fail.
    MessageBoxRecorder cajas;
    ventana->bbtnAplicarFiltroClick();
    // No value means that the text could not be read back for lack of pdftotext; an empty text
    // means that no preview showed. The caller tells the two apart.
    const std::optional<QString> texto = testsupport::textoImpreso(
        s.dir.file(QString::fromLatin1(fichero)), [&] { ventana->barmngInfBase()->action(u"bbtnImprimir"_s)->trigger(); });
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
    return texto;
}

} // namespace

TEST(ImpresionInfEnvios, BothReportsPrintTheirRowsUnderTheDatesAndTheirCaption)
{
    testsupport::SesionActivaGuard guard;
    testsupport::OnDemoServer s(kFilasImprInfEnv, true);
    ASSERT_TRUE(s.loggedIn);
    const QString hoy = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    const std::optional<QString> general = imprimeInfEnv<TfInfEnviosGeneral>(s, "general.pdf", [](TfInfEnviosGeneral& w) {
        w.rgTipoEnvios().setItemIndex(5);
    });
    // Skipping ends the test, so the by-state report is not printed either.
    if (!general)
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_FALSE(general->isEmpty()) << "no preview showed";
    for (const QString& texto : {u"Informe general de envíos"_s, u"0000008301"_s, u"Fecha entrega"_s, hoy})
        EXPECT_TRUE(general->contains(texto)) << texto.toStdString() << "\n" << general->toStdString();

    const std::optional<QString> estados =
        imprimeInfEnv<TfInfEnviosEstados>(s, "estados.pdf", [](TfInfEnviosEstados& w) { w.rgBusqFecha().setItemIndex(1); });
    ASSERT_TRUE(estados && !estados->isEmpty()) << "no preview showed";
    // DEMO is the user who entered the seeded state record, so finding it shows that the state's
    // own data reached the page and not just the shipment's.
    for (const QString& texto : {u"Informe de envíos por estado"_s, u"0000008301"_s, u"Fecha entrega"_s, u"DEMO"_s, hoy})
        EXPECT_TRUE(estados->contains(texto)) << texto.toStdString() << "\n" << estados->toStdString();
}
