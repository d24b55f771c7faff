// The pickup digitisation sheet over the stand-in: the numbers asked for, drawn one by one and
// previewed in their order for the label printer, and the local configuration asked first when
// no label printer is set.
#include "reports/shipments/digitisation/TfHojaDigRec.h"

#include "framework/forms/RegistroVentana.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/reporting/InstalledPrinters.h"
#include "platform/reporting/PreparedReport.h"
#include "platform/reporting/ReportPreview.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmReports.h"
#include "base/appGlobales.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One record a line with tabs between its parts: the table's name, then column=value pairs. The
// first row registers the report and its template, the second links it to the data set
// dsHojaDigRec.
const QString kHojaDigRecSeed = u"row\tREPORTS\tV_COD=HojaDigRec\tV_AP=CLIENT\tIM_DEF=@reports/HojaDigRec.fr3\n"
                                "row\tREPORTS_TABLAS\tV_COD_REP=HojaDigRec\tV_DAT_MOD=fcdmConsultas\tV_NOM=dsHojaDigRec\n"_s;

// Six digits of branch and twelve of counter: numero(3) is 000001000000000003, 18 characters.
QString numero(int n)
{
    return u"000001"_s + QString::number(n).rightJustified(12, u'0');
}

// The document numbers of the preview's pages, page by page, when the preview shows; it is closed.
void leePrevisualizacion(TfHojaDigRec& f, QStringList& numeros)
{
    // Only arms the callback and returns, so it must be called before the press that opens the
    // preview. The form and the list are captured by reference and have to live until the preview
    // has been closed.
    alMostrarse<reporting::ReportPreview>([&f, &numeros](reporting::ReportPreview& p) {
        EXPECT_FALSE(f.bImprimir->isEnabled()) << "a second press waits while the run goes on";
        const reporting::PreparedReport& paginas = MotorInformes().preparedPages();
        for (int i = 0; i < paginas.pageCount(); ++i)
            for (const QString& t : paginas.pageTexts(i))
                if (t.size() == 18 && t.startsWith(u"000001"_s))
                    numeros.append(t);
        // Closes the preview so that the press that opened it can finish.
        p.reject();
    });
}

// "&Imprimir" pressed with a preview expected: its numbers, and the boxes shown meanwhile.
QStringList hojasPrevisualizadas(TfHojaDigRec& f, QStringList* cajas = nullptr)
{
    QStringList numeros;
    // Armed before the click, because the click returns only when the preview is over; by then the
    // numbers are filled in and can be returned.
    leePrevisualizacion(f, numeros);
    MessageBoxRecorder recorder;
    f.bImprimir->click();
    if (cajas)
        *cajas = recorder.texts();
    return numeros;
}

// The branch user of 000001 on the shipment-seeded stand-in with the sheets' template; procedures
// replaces stored procedures of the server.
struct HojaDigRecServidor {
    explicit HojaDigRecServidor(const QString& procedures = QString())
        : s(shipmentstest::Login::Staff, kHojaDigRecSeed, {}, procedures)
    {
        // The shared pointer is aimed at this fixture's own report module, which the destructor
        // must undo.
        fcdmReports = &informes;
        // Forgets the calls made while logging in, so that later counts start at nought.
        s.server->clearCallLog();
    }
    ~HojaDigRecServidor()
    {
        // The report engine is shared between tests. Its data sets, template and pages are dropped
        // here, while the module and the client they came from still exist; the members are
        // destroyed only after this body.
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        fcdmReports = nullptr;
    }
    // The caller owns the dialog. It is not shown yet, so a test can still prepare the session or
    // the registry.
    std::unique_ptr<TfHojaDigRec> crea()
    {
        std::unique_ptr<TfHojaDigRec> f(TfFormBase::Nuevo<TfHojaDigRec>());
        f->setNomMenu(u"bbtnHojaDigRec"_s);
        return f;
    }
    // Counts the commands sent since the log was last cleared. It goes by the method's name alone,
    // so another command sent through the same method would be counted as well.
    int numerosPedidos() const
    {
        int n = 0;
        for (const auto& e : s.server->callLog())
            n += e.method == u"ExecuteCommandEx"_s;
        return n;
    }

    // The order counts: the report module is built on the server's client, so it comes after it
    // and is destroyed before it, and the session is restored last.
    testsupport::SesionActivaGuard sesion;
    shipmentstest::OnShipmentServer s;
    TfcdmReports informes{s.d->client};
};

} // namespace

TEST(TfHojaDigRec, TheSheetsAskedForAreTheDigitsOfTheEditUpToTheBound)
{
    // Two outcomes are kept apart: 0 means there is nothing to print, no value means the number is
    // over the bound of 100. A character that isn't a digit voids the whole text, so "12a" gives 0
    // and not 12. Leading zeros don't count towards the size, and 2000 nines end as over the bound
    // instead of overflowing.
    const struct {
        QString texto;
        std::optional<int> hojas;
    } casos[] = {
        {QString(), 0},         {u"0"_s, 0},   {u"000"_s, 0},   {u"12a"_s, 0},          {u"-3"_s, 0},
        {u"1"_s, 1},            {u"007"_s, 7}, {u"100"_s, 100}, {u"101"_s, std::nullopt}, {u"0000100"_s, 100},
        {QString(2000, u'9'), std::nullopt},
    };
    for (const auto& c : casos) {
        // Cut to 20 characters to keep the 2000 nines out of the failure message.
        SCOPED_TRACE(c.texto.left(20).toStdString());
        EXPECT_EQ(TfHojaDigRec::HojasPedidas(c.texto), c.hojas);
    }
}

TEST(TfHojaDigRec, ThreeSheetsTakeThreeNumbersAndShowThemInTheirOrder)
{
    HojaDigRecServidor srv;
    ASSERT_TRUE(srv.s.loggedIn);
    // Replaces the list of installed printers for as long as this object lives, so the test
    // doesn't depend on the machine's printers.
    const reporting::InstalledPrinters::Override impresoras(QStringList{u"Etiquetas"_s});
    SesionActiva.ImpresoraEtiquetas = u"Etiquetas"_s;
    auto f = srv.crea();
    f->show();
    EXPECT_EQ(f->meNumImpr->text(), u"1"_s) << "one sheet at showing";

    f->meNumImpr->setText(u"3"_s);
    QStringList cajas;
    EXPECT_EQ(hojasPrevisualizadas(*f, &cajas), (QStringList{numero(1), numero(2), numero(3)}));
    EXPECT_TRUE(cajas.isEmpty()) << cajas.join(u'|').toStdString();
    // Numbers are asked for one at a time and not as a block of three.
    EXPECT_EQ(srv.numerosPedidos(), 3) << "one call a sheet";
    EXPECT_EQ(MotorInformes().printerName(), u"Etiquetas"_s) << "the preview prints on the label printer";
    EXPECT_TRUE(f->bImprimir->isEnabled());

    f->meNumImpr->setText(u"2"_s);
    // The counter goes on from 3, and the earlier pages are gone: the second preview holds two
    // numbers, not five.
    EXPECT_EQ(hojasPrevisualizadas(*f), (QStringList{numero(4), numero(5)})) << "a new run, new numbers";

    // Zero and an empty edit do nothing and say nothing; a number over the bound is told to the
    // user. Neither case may use up a document number.
    const struct {
        QString texto;
        const char* caja;
    } nada[] = {{u"0"_s, nullptr}, {QString(), nullptr}, {u"101"_s, "El número de hojas a imprimir debe estar entre 1 y 100"},
                {QString(2000, u'9'), "El número de hojas a imprimir debe estar entre 1 y 100"}};
    for (const auto& c : nada) {
        SCOPED_TRACE(c.texto.left(20).toStdString());
        // Without this the five calls of the two runs above would still be counted.
        srv.s.server->clearCallLog();
        f->meNumImpr->setText(c.texto);
        MessageBoxRecorder recorder;
        // No preview callback is armed, as none of these texts should get as far as opening one.
        f->bImprimir->click();
        EXPECT_EQ(recorder.texts(), c.caja ? QStringList{QString::fromUtf8(c.caja)} : QStringList());
        EXPECT_EQ(srv.numerosPedidos(), 0) << "no number taken";
    }
}

TEST(TfHojaDigRec, WithoutALabelPrinterTheLocalConfigurationComesFirst)
{
    HojaDigRecServidor srv;
    ASSERT_TRUE(srv.s.loggedIn);
    const reporting::InstalledPrinters::Override impresoras(QStringList{u"Etiquetas"_s});
    for (const bool acepta : {true, false}) {
        SCOPED_TRACE(acepta);
        // Cleared in each round, because the accepted one leaves a printer in the session and the
        // second would then skip the configuration.
        SesionActiva.ImpresoraEtiquetas.clear();
        srv.s.server->clearCallLog();
        int configuraciones = 0;
        QStringList numeros;
        // Declared before the registration because the factory's lambda captures it by reference.
        std::unique_ptr<TfHojaDigRec> f = srv.crea();
        // Registers a plain form under the configuration window's class name, so the dialog opens
        // this one through the registry. The registration lasts until the end of the round, and
        // the counter tells how often the window was asked for.
        const core::Registration configuracion =
            RegistroVentanas::global().registra(u"TfConfiguracionLocal"_s, RegistroVentana<TfFormBase>([&] {
                auto* w = new TfFormBase();
                ++configuraciones;
                // The zero timer fires once the event loop is running again, after the factory has
                // returned the window and it can be answered. With the window as its context, the
                // timer is dropped if the window is destroyed first.
                QTimer::singleShot(0, w, [w, acepta, &f, &numeros] {
                    if (acepta) {
                        SesionActiva.ImpresoraEtiquetas = u"Etiquetas"_s;
                        // Armed before accepting, since the preview follows without another press
                        // of the button.
                        leePrevisualizacion(*f, numeros);
                        w->accept();
                    } else {
                        w->reject();
                    }
                });
                return w;
            }));
        f->show();
        f->meNumImpr->setText(u"2"_s);
        MessageBoxRecorder cajas;
        f->bImprimir->click();
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
        // Asked once in both rounds: after accepting, the run finds the printer and doesn't ask
        // again; after cancelling, it doesn't insist.
        EXPECT_EQ(configuraciones, 1);
        if (acepta) {
            EXPECT_EQ(numeros.size(), 2) << "the run starts over with the printer chosen";
            EXPECT_EQ(srv.numerosPedidos(), 2);
            EXPECT_TRUE(f->isVisible());
        } else {
            EXPECT_TRUE(numeros.isEmpty());
            EXPECT_EQ(srv.numerosPedidos(), 0);
            EXPECT_FALSE(f->isVisible()) << "cancelling closes the dialog";
        }
    }
}

// The server refuses the third sheet: the two numbers it gave are still previewed, the failure is
// told after them, and the dialog is ready for another run.
TEST(TfHojaDigRec, AFailureHalfwayStillShowsTheSheetsAlreadyNumbered)
{
    // The refusal looks at the counter before it is raised. The first call finds no row and leaves
    // 1, the second finds 1 and leaves 2, the third finds 2 and is refused. The last select pads
    // the counter to twelve digits behind the branch, the same form as numero().
    HojaDigRecServidor srv(u"procedure\tPA_PROX_CONTADOR_DOC_DIG\n"
                           "in\tvCodAge\tstring\n"
                           "out\tvDocDig\tstring\n"
                           "grants\tCONTADORES_DOC_DIG\tiu\n"
                           "refuse\tSELECT 'sin servidor' FROM CONTADORES_DOC_DIG WHERE V_COD_AGE = :vCodAge AND I_VALOR >= 2\n"
                           "sql\tINSERT OR IGNORE INTO CONTADORES_DOC_DIG (V_COD_AGE, I_VALOR) VALUES (:vCodAge, 0)\n"
                           "sql\tUPDATE CONTADORES_DOC_DIG SET I_VALOR = I_VALOR + 1 WHERE V_COD_AGE = :vCodAge\n"
                           "sql\tSELECT V_COD_AGE || substr('000000000000' || I_VALOR, -12) AS vDocDig FROM CONTADORES_DOC_DIG"
                           " WHERE V_COD_AGE = :vCodAge\n"_s);
    ASSERT_TRUE(srv.s.loggedIn);
    const reporting::InstalledPrinters::Override impresoras(QStringList{u"Etiquetas"_s});
    SesionActiva.ImpresoraEtiquetas = u"Etiquetas"_s;
    auto f = srv.crea();
    f->show();
    // Five are asked for so that two would still be pending after the third is refused.
    f->meNumImpr->setText(u"5"_s);
    QStringList cajas;
    EXPECT_EQ(hojasPrevisualizadas(*f, &cajas), (QStringList{numero(1), numero(2)}));
    // The dialog's own list agrees with the preview: the refused sheet leaves no blank or partial
    // entry.
    EXPECT_EQ(f->Numeros(), (QStringList{numero(1), numero(2)}));
    ASSERT_EQ(cajas.size(), 1) << cajas.join(u'|').toStdString();
    // The wording is left open; it is enough that the one box says something.
    EXPECT_FALSE(cajas.at(0).isEmpty()) << "the failure is told";
    EXPECT_EQ(srv.numerosPedidos(), 3) << "nothing more asked after the failure";
    // A failed run must release the button and the running flag as a finished one does, or the
    // dialog couldn't print again.
    EXPECT_TRUE(f->bImprimir->isEnabled());
    EXPECT_FALSE(f->Imprimiendo());
}

// Every text of the dialog is the system's own: its title, label, buttons and key help; the sheets'
// number holds 18 characters.
TEST(TfHojaDigRec, TheTextsAreTheSystemsOwn)
{
    HojaDigRecServidor srv;
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea();
    QLabel* etiqueta = nullptr;
    // The label is found through its buddy, which also proves that it is tied to the number's
    // edit.
    for (QLabel* l : f->findChildren<QLabel*>())
        if (l->buddy() == f->meNumImpr)
            etiqueta = l;
    ASSERT_NE(etiqueta, nullptr);
    // The texts are read when the table is built, from a dialog that is never shown, so they can't
    // depend on its being visible.
    const struct {
        const char* que;
        QString texto;
        const char* esperado;
    } casos[] = {
        {"title", f->windowTitle(), "Hoja de digitalización de recogidas"},
        {"label", etiqueta->text(), "Nº de hojas a imprimir"},
        {"print", f->bImprimir->text(), "&Imprimir"},
        {"close", f->bCerrar->text(), "Cerrar"},
        {"number's help", f->AyudaTeclado(f->meNumImpr), "[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"},
        {"print's help", f->AyudaTeclado(f->bImprimir), "[Intro] Imprimir, [Esc] Cerrar"},
        {"close's help", f->AyudaTeclado(f->bCerrar), "[Intro, Esc] Cerrar"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(c.texto, QString::fromUtf8(c.esperado));
    }
    // Wide enough for the branch's 6 digits and the counter's 12; a shorter field couldn't hold
    // the numbers the server gives.
    EXPECT_EQ(fcdmConsultas->tbHojaDigRec.field(u"V_DOC_DIG"_s).size(), 18);
}
