// "Informes de liquidación" on the demo over the real HTTP channel: the summary of a branch without
// settlement rows prints one line a side with every amount 0 and leaves the agencies lookup showing
// every branch; the detailed reports preview in their order with their memos, each read back from
// its PDF; another branch's rows never print.
#include "settlements/reports/settlement/TfInformesLiq.h"

#include "base/appGlobales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/core/Amount.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportPreview.h"
#include "platform/widgets/DateEdit.h"
#include "settlements/reports/settlement/ModeloInformesLiq.h"
#include "settlements/reports/settlement/PaginasInformesLiq.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/PulsaBotones.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtCore/QUuid>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

// The settlement reports window on the demo server, together with the globals it depends on: the
// session, the report data module and the default locale. Members are built in declaration order,
// so the server exists before the report module that takes its client. The destructor body puts
// the globals back before the members go in reverse order.
struct VentanaLiqServidor {
    explicit VentanaLiqServidor(const QString& usuario = u"DEMO"_s, const QString& agencia = u"000001"_s) : o(QString(), true)
    {
        // Another user signs in a second time, under a fresh client id; with the default arguments
        // this block is skipped. The codes Login hands back go into locals that are not read
        // again, so the session's user and branch are written from the arguments: NOR01 works on
        // branch 000002. The check is an EXPECT because a fatal assertion cannot be used in a
        // constructor.
        if (usuario != u"DEMO") {
            std::optional<QByteArray> perfil;
            QString cod, nom, age, cr, tipo, v, url, e;
            bool multi = false, demo = false;
            int dias = 0, duracion = 0;
            o.d->client.Message->setClientId(QUuid::createUuid());
            EXPECT_TRUE(o.d->client.ServicioLogin()->Login(usuario, u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false,
                                                           QString(), perfil, cod, nom, age, cr, tipo, multi, v, url, dias, duracion,
                                                           demo, e))
                << e.toStdString();
            SesionActiva.CodUsuario = usuario;
            SesionActiva.CodAgencia = agencia;
        }
        // Set before the form is created, so the global already points at this window's own report
        // module when the form starts.
        fcdmReports = informes.get();
        for (dataset::MemTable* t : {&informes->tbReports, &informes->tbReportsTablas})
            t->setParam(u"V_AP"_s, u"CLIENT"_s);
        // The program's locale, as its start sets it: amounts with a decimal comma.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        form.reset(TfFormBase::Nuevo<TfInformesLiq>());
        form->setNomMenu(u"bbtnInformesLiq"_s);
        form->setCaptionMenu(u"Informes de liquidación"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        const QDate hoy = QDate::currentDate();
        // 31 days back, a start date the detailed reports must print. The end date stays as the
        // form opens it, which the detailed test expects to be today.
        form->Datos()->cdeDesde->setDate(core::DateTime::fromDate(hoy.addDays(-31)));
    }
    // The text of every preview "Imprimir" opens, in their order; none without pdftotext.
    std::optional<QStringList> imprime()
    {
        QStringList ficheros, claves;
        QTimer espera;
        // A preview holds the click below in its own modal loop, where this timer keeps firing.
        // Each pass that finds a visible preview exports the pages while it is still open, then
        // rejects it so that the next report can follow. Any other modal widget is left alone.
        QObject::connect(&espera, &QTimer::timeout, &espera, [&] {
            if (auto* p = qobject_cast<reporting::ReportPreview*>(QApplication::activeModalWidget()); p && p->isVisible()) {
                // The size is read before the name is added: liq-0.pdf for the first preview,
                // liq-6.pdf for the seventh, so the list keeps the order of the previews.
                ficheros << o.dir.file(u"liq-%1.pdf"_s.arg(ficheros.size()));
                MotorInformes().exportPdf(ficheros.last());
                p->reject();
            }
        });
        espera.start(0);
        QTest::mouseClick(form->bImprimir, Qt::LeftButton);
        // Stopped as soon as the click returns: a preview counts only if it ran inside the click.
        espera.stop();
        QStringList textos;
        for (const QString& f : std::as_const(ficheros)) {
            const std::optional<QString> t = testsupport::textoPdf(f);
            // One PDF without text gives up the whole result. The callers take nullopt as a reason
            // to skip, whereas an empty list means that no preview opened and fails their size
            // checks.
            if (!t)
                return std::nullopt;
            textos << *t;
        }
        return textos;
    }

    ~VentanaLiqServidor()
    {
        // The form goes first, while the report module and the engine's data sets still exist. The
        // engine is not a member of this window, so its data sets, template and pages have to be
        // cleared by hand or they would reach the next window.
        form.reset();
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        fcdmReports = nullptr;
        QLocale::setDefault(locale);
    }

    // Declared first, so it is built before the demo login and destroyed after everything else
    // here.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfcdmReports> informes = std::make_unique<TfcdmReports>(o.d->client);
    // A default-constructed QLocale copies the default of that moment. It is initialised before
    // the constructor body switches to Spanish, so it holds the locale the destructor puts back.
    const QLocale locale;
    std::unique_ptr<TfInformesLiq> form;
};

// Collects the numbers written with a decimal point and two digits, which a Spanish page must not
// have. "12.50" is caught; "12,50" is not, nor is "1.234,56", where a third digit follows the
// point.
QStringList conPunto(const QString& texto)
{
    static const QRegularExpression punto(u"\\b\\d+\\.\\d{2}\\b"_s);
    QStringList vistos;
    for (auto it = punto.globalMatch(texto); it.hasNext();)
        vistos << it.next().captured();
    return vistos;
}

} // namespace

TEST(TfInformesLiqServidor, TheSummaryOfABranchWithoutDataPrintsZerosAndTheLookupShowsEveryBranchAgain)
{
    VentanaLiqServidor v(u"NOR01"_s, u"000002"_s);
    ASSERT_TRUE(v.o.loggedIn);
    dataset::MemTable& agencias = fcdmConsultas->tbConsAgencias;
    const int todas = agencias.recordCount();
    // With a single branch, a lookup still filtered to the user's own could not be told from a
    // full one.
    ASSERT_GT(todas, 1);
    MessageBoxRecorder cajas;
    const std::optional<QStringList> textos = v.imprime();
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'\n').toStdString();
    EXPECT_EQ(v.o.fetches().size(), 1) << "the four summary tables in one request";
    // The branch has no settlement rows, yet each side must hold exactly one record, its own, with
    // the totals at 0. The filter is checked first because it could hide further records from the
    // count.
    for (dataset::MemTable* t : {&fcdmConsultas->tbConsLiqResCli, &fcdmConsultas->tbConsLiqResProve}) {
        EXPECT_FALSE(t->isFiltered()) << t->objectName().toStdString();
        EXPECT_EQ(t->recordCount(), 1) << t->objectName().toStdString();
        EXPECT_EQ(t->value(u"V_COD"_s).toString(), u"000002"_s);
        for (const char* campo : {"F_TOTAL_ENV", "F_TOTAL_INC"})
            EXPECT_EQ(t->value(QString::fromLatin1(campo)).toDouble(), 0.0) << campo;
    }
    EXPECT_EQ(agencias.recordCount(), todas) << "every branch again";
    EXPECT_FALSE(agencias.isFiltered());
    // The skip leaves the test here, after the data set checks, so those run even without
    // pdftotext.
    if (!textos)
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(textos->size(), 1);
    const QString& t = textos->first();
    EXPECT_TRUE(t.contains(QString::fromUtf8("Liquidación resumida de agencias"))) << t.toStdString();
    EXPECT_TRUE(t.contains(u"000002"_s)) << t.toStdString();
    EXPECT_FALSE(t.contains(u"000001"_s)) << t.toStdString();
    // 17 zeros in all: the exact count fails both when an amount is left blank and when an extra
    // line is printed.
    EXPECT_EQ(t.count(u"0,00"_s), 6 + 7 + 2 + 2) << t.toStdString();
}

TEST(TfInformesLiqServidor, TheDetailedReportsPreviewInTheirOrderWithTheirDates)
{
    VentanaLiqServidor v;
    // Just the mode changes; the report boxes stay as the form opens them, and that selection must
    // give the seven previews below.
    v.form->Datos()->rbtnDetallado->click();
    MessageBoxRecorder cajas;
    const std::optional<QStringList> textos = v.imprime();
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'\n').toStdString();
    if (!textos)
        GTEST_SKIP() << "pdftotext is not installed";
    const char* const titulos[] = {"Liquidación detallada de agencias: cliente",    "Liquidación detallada de agencias: proveedora",
                                   "Liquidación detallada de cobros y pagos a cuenta", "Liquidación detallada de cargos: cliente",
                                   "Liquidación detallada de cargos: proveedora",   "Liquidación de cánones de clientes",
                                   "Liquidación de cánones de proveedores"};
    // Fatal, because the loop and the checks after it index the list up to 6.
    ASSERT_EQ(textos->size(), 7);
    const QDate hoy = QDate::currentDate();
    for (int i = 0; i < 7; ++i) {
        const QString& t = textos->at(i);
        SCOPED_TRACE(titulos[i]);
        EXPECT_TRUE(t.contains(QString::fromUtf8(titulos[i]))) << t.toStdString();
        // The first five reports print the date range, as in 05/03/24; the two fee reports at 5
        // and 6 print the month and the four-digit year of the period instead.
        if (i < 5) {
            EXPECT_TRUE(t.contains(hoy.addDays(-31).toString(u"dd/MM/yy"_s))) << t.toStdString();
            EXPECT_TRUE(t.contains(hoy.toString(u"dd/MM/yy"_s))) << t.toStdString();
        } else {
            EXPECT_TRUE(t.contains(hoy.toString(u"MM"_s)) && t.contains(hoy.toString(u"yyyy"_s))) << t.toStdString();
        }
        EXPECT_TRUE(conPunto(t).isEmpty()) << conPunto(t).join(u' ').toStdString();
    }
    // The demo's rows of the month, each side's own; the fees of the period.
    EXPECT_TRUE(textos->at(0).contains(u"0000000641"_s)) << textos->at(0).toStdString();
    EXPECT_FALSE(textos->at(0).contains(u"0000000651"_s)) << "a shipment the branch delivers is not its customer side";
    // The same shipment the customer report must leave out belongs here, on the provider side.
    EXPECT_TRUE(textos->at(1).contains(u"0000000651"_s)) << textos->at(1).toStdString();
    EXPECT_TRUE(textos->at(1).contains(u"AGR-0001"_s)) << textos->at(1).toStdString();
    EXPECT_TRUE(textos->at(5).contains(u"Cuota de red"_s)) << textos->at(5).toStdString();
    EXPECT_TRUE(textos->at(6).contains(u"Almacenaje"_s)) << textos->at(6).toStdString();
}

TEST(TfInformesLiqServidor, TheSummaryOfTheBranchTotalsEachSideExactly)
{
    VentanaLiqServidor v;
    MessageBoxRecorder cajas;
    const std::optional<QStringList> textos = v.imprime();
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'\n').toStdString();
    dataset::MemTable& cli = fcdmConsultas->tbConsLiqResCli;
    // Locating makes the branch's row the current one, which the value() calls below read.
    ASSERT_TRUE(cli.locate(u"V_COD_AGE_CARGO"_s, {core::Variant(u"000001"_s)}));
    // 33.335 + (33.335 + 0.5) + 33.335 + 1.005 between branches, 12.345 + 0.005 collected, 0.1 + 0.2
    // paid: what decimal arithmetic gives, rounded half up.
    EXPECT_EQ(core::Amount::fromDouble(cli.value(u"F_TOTAL_ENV"_s).toDouble()), core::Amount::fromThousandths(101510));
    EXPECT_EQ(core::Amount::fromDouble(cli.value(u"F_TOTAL_COBROS"_s).toDouble()), core::Amount::fromThousandths(12350));
    dataset::MemTable& prove = fcdmConsultas->tbConsLiqResProve;
    ASSERT_TRUE(prove.locate(u"V_COD_AGE_COBRA"_s, {core::Variant(u"000001"_s)}));
    // Read back as whole thousandths, the total compares exactly: 0.1 + 0.2 must be 300, with no
    // trace of the 0.30000000000000004 a sum of doubles gives.
    EXPECT_EQ(core::Amount::fromDouble(prove.value(u"F_TOTAL_PAGOS"_s).toDouble()), core::Amount::fromThousandths(300));
    if (!textos)
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(textos->size(), 1);
    // The same totals on paper, with two decimals and a comma: 101510 thousandths print as 101,51.
    for (const QString& importe : {u"101,51"_s, u"12,35"_s, u"0,30"_s})
        EXPECT_TRUE(textos->first().contains(importe)) << importe.toStdString() << "\n" << textos->first().toStdString();
    EXPECT_TRUE(conPunto(textos->first()).isEmpty()) << conPunto(textos->first()).join(u' ').toStdString();
}

// Every push button a user can press, in each mode, each on a window opened afresh: a preview, a
// message or the window closed, never nothing.
TEST(TfInformesLiqServidor, NoEnabledButtonDoesNothing)
{
    QStringList pulsados;
    for (const bool detallado : {false, true}) {
        // A first window serves just to list the buttons and is closed before the loop. Names are
        // kept, not pointers, because the buttons die with it.
        const QStringList botones = [&] {
            VentanaLiqServidor v;
            QStringList out;
            for (const QPushButton* b : v.form->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled())
                    out << b->objectName();
            return out;
        }();
        for (const QString& boton : botones) {
            SCOPED_TRACE(QString(boton + (detallado ? u" Detallado"_s : u" Resumido"_s)).toStdString());
            // A new window for each button, since the previous press may have closed its own or
            // left it changed.
            VentanaLiqServidor v;
            if (detallado)
                v.form->Datos()->rbtnDetallado->click();
            const QStringList visto = testsupport::PulsaYMira(*v.form, boton, [](const QWidget*) { return false; });
            // Closing counts as an answer: bCerrar may show nothing, but it must leave the window
            // hidden.
            EXPECT_TRUE(!visto.isEmpty() || !v.form->isVisible()) << boton.toStdString() << " does nothing";
            pulsados << boton;
        }
    }
    // Two buttons in each of two modes, in order. Without this, an empty button list would pass
    // with nothing pressed, and a new button must be added here.
    EXPECT_EQ(pulsados, (QStringList{u"bImprimir"_s, u"bCerrar"_s, u"bImprimir"_s, u"bCerrar"_s}));
}
