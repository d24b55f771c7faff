// "Pago" of the collections window on the demo server over HTTP, as the demo's branch user: a
// transfer is one call and the rows leave the list; cheques by customer print with their letters
// and alone, the number dialog's first number numbering them, the letters showing the customer's
// address and the letters of the cheque alone printed after its run, and ENV_AUX holds the numbers
// printed; a run the server refuses (a number already used) keeps every row in the list and says
// nothing was paid; the minimum's question unmarks the low cheque's row.
#include "settlements/collections/TfInfAux.h"

#include "data/TfcdmConsultas.h"

#include "framework/forms/MarcadoRejilla.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "settlements/collections/PaginasInfAux.h"
#include "settlements/collections/payment/TfInfAuxNumTalon.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/PagosDemo.h"
#include "tests/support/ProcedureCalls.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/Utf8.h"
#include "tests/support/VentanaImpresionEnDemo.h"
#include "settlements/collections/payment/PagoInfAux.h"

#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;
using testsupport::s;

namespace {

// In the order the list shows them; the comparisons below rely on it. The range in pagos() spans
// the same seven numbers, so a change here has to be made there too.
const QStringList kPagables = {u"0000007501"_s, u"0000007502"_s, u"0000007503"_s, u"0000007504"_s,
                               u"0000007505"_s, u"0000007506"_s, u"0000007507"_s};

// One payment session against a demo server. A test checks demo.loggedIn, calls abre(), marks rows
// with marca(), presses with pulsa(), then compares the window through albaranes() with the
// database through pagos().
struct PagoEnDemo {
    PagoEnDemo() : demo(testsupport::pagosDemoSeed(), true, {}, true)
    {
        // The expected texts carry Spanish amounts such as "52,30 €", so the locale has to be set
        // before the window formats anything.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        // The single profile row names the same menu entry that abre() gives the form with
        // setNomMenu; the two have to stay equal.
        DataModules::openLocal(demo.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnAuxPagar"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        // A static pointer into this fixture's demo, which is why the destructor clears it before
        // demo goes.
        TfFormBase::setTablaPerfiles(&demo.d->client.tbPerfiles);
        // The server's date of the minimum's weekday.
        demo.d->client.CreaServicioMantenimientos(false, CanalPrincipal());
        for (dataset::MemTable* t : {&demo.d->consultas.tbConsAgencias, &demo.d->consultas.tbConsTipoEstados, &demo.d->consultas.tbConsVarGen})
            t->open();
    }
    ~PagoEnDemo()
    {
        // Still null when a test stops at its login check, before abre().
        if (form)
            form->close();
        // The body of the destructor runs before the members are destroyed, so the form goes while
        // the client tables it uses still exist.
        delete form;
        TfFormBase::setTablaPerfiles(nullptr);
        QLocale::setDefault(QLocale::c());
    }
    // Menu name and mode are set before the form is shown, and the bank is filled in after the
    // filter has loaded the rows. Leaves the list loaded for today alone, with nothing marked.
    void abre()
    {
        form = TfFormBase::Nuevo<TfInfAux>();
        form->setNomMenu(u"bbtnAuxPagar"_s);
        form->setModo(TModoInfAux::moPagar);
        form->show();
        QApplication::processEvents();
        const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
        form->Fechas()->cdeDesde->setDate(hoy);
        form->Fechas()->cdeHasta->setDate(hoy);
        // Local to this function, so a box raised by the filter fails here and does not mix with
        // the texts the tests record later.
        MessageBoxRecorder cajas;
        form->bbtnAplicarFiltroClick();
        EXPECT_TRUE(cajas.texts().isEmpty()) << qPrintable(cajas.texts().join(u" | "_s));
        // Written straight into the edits, with no lookup. The 1 comes back as iIdBanPago in the
        // procedure call, and the name is looked for in the printed letters.
        form->Datos()->edIdBan->setText(u"1"_s);
        form->Datos()->beNomBan->setText(u"Banco de Valdemora"_s);
        form->setStrContenido(u"Banco de Valdemora"_s);
    }
    // Walks the form's own table and so moves its cursor to the end. A marked row gets an
    // asterisk, "0000007501*", so a comparison with plain numbers also proves that nothing is
    // marked. Rows outside kPagables are skipped.
    QStringList albaranes() const
    {
        QStringList out;
        dataset::MemTable& t = form->Modelo().Tabla();
        for (t.first(); !t.eof(); t.next()) {
            const QString a = t.value(u"V_ALBARAN"_s).toString();
            if (kPagables.contains(a))
                out.append(a + (t.value(u"CB_MARCAR"_s).toBool() ? u"*"_s : QString()));
        }
        return out;
    }
    // Each row has to be made current first, because Invierte takes no row. It toggles, so naming
    // a row twice would leave it as it was. A failed ASSERT returns from this function only, not
    // from the calling test.
    void marca(const QStringList& marcados)
    {
        for (const QString& a : marcados) {
            ASSERT_TRUE(form->Modelo().Tabla().locate(u"V_ALBARAN"_s, {core::Variant(a)})) << qPrintable(a);
            form->Marcado().Invierte();
        }
    }
    // Read from the server's database file, not from the client's tables, so it proves what was
    // stored. The inner select sorts the rows before group_concat joins them, and nulls show as
    // "-": a transfer reads "0000007501/-/-".
    QString pagos() const
    {
        return QString::fromUtf8(testsupport::storedBlob(
            demo.server->databaseFile(),
            s("select group_concat(V_ALBARAN || '/' || coalesce(V_NUM_DOC, '-') || '/' || coalesce(V_COD_CLI_PAGO, '-'), '|') from (select * from ENV_AUX"
              " where V_ALBARAN between '0000007501' and '0000007507' and D_FEC_PAGO is not null order by V_ALBARAN)")));
    }
    // The dialogs of a payment run inside this call, so the recorder and timers that answer them
    // have to exist before it.
    void pulsa(const char* boton) { form->barmngOtros->action(s(boton))->trigger(); }

    // Declared before informes, which is built from demo.d->client; members are destroyed in
    // reverse order, so demo also outlives it.
    testsupport::OnDemoServer demo;
    testsupport::InformesDelCliente informes{demo.d->client};
    TfInfAux* form = nullptr;
};

// Answers the number dialogs as they show, in turn, noting their titles.
class NumerosTalon {
public:
    // One pair of number and check digit for each dialog expected, in the order they open. Once
    // the pairs run out, a further dialog is left unanswered.
    explicit NumerosTalon(QList<std::pair<QString, QString>> numeros) : m_numeros(std::move(numeros))
    {
        // A zero timer also fires inside the nested event loop of a modal dialog, which is how the
        // answer gets in while pulsa() is still blocked.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            // The cast gives null for message boxes and previews, which are left to their own
            // handlers.
            auto* d = qobject_cast<TfInfAuxNumTalon*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || m_numeros.isEmpty())
                return;
            // The title is noted and the pair taken before the click that closes the dialog, so
            // the next dialog gets the next pair.
            titulos.append(d->windowTitle());
            const auto [numero, control] = m_numeros.takeFirst();
            d->edNumero->setText(numero);
            d->edControl->setText(control);
            d->bAcepta->click();
        });
        m_timer.start(0);
    }
    QStringList titulos;

private:
    QTimer m_timer;
    QList<std::pair<QString, QString>> m_numeros;
};

} // namespace

TEST(PagoInfAuxServidor, ATransferIsOneCallAndItsRowsLeaveTheList)
{
    PagoEnDemo e;
    ASSERT_TRUE(e.demo.loggedIn);
    e.abre();
    ASSERT_EQ(e.albaranes(), kPagables);
    EXPECT_TRUE(e.form->barmngOtros->action(u"bbtnPagar"_s)->isEnabled());
    e.marca({u"0000007501"_s, u"0000007503"_s});
    e.form->Datos()->cbbFormaPago->setCurrentIndex(1);
    e.form->Datos()->chbAgruparCli->setChecked(false);
    // Drops the calls made by the login and the filter, so the count of one below belongs to the
    // payment.
    e.demo.server->clearCallLog();
    MessageBoxRecorder cajas(QMessageBox::Yes);
    e.pulsa("bbtnPagar");
    // The whole list is compared, so a second box would fail too. The total is 40,00 for row 7501
    // plus 12,30 for row 7503.
    ASSERT_EQ(cajas.texts(), QStringList{QString::fromUtf8("¿Confirma que desea realizar el pago con los datos suministrados?. El Importe total es: 52,30 €")});
    const QList<QMap<QString, QString>> llamadas = testsupport::procedureCalls(*e.demo.server, u"PA_GRABA_PAGOS_ENV_AUX"_s);
    ASSERT_EQ(llamadas.size(), 1);
    EXPECT_EQ(llamadas[0].value(u"bTalon"_s), u"Boolean:False"_s);
    EXPECT_EQ(llamadas[0].value(u"vCodUsuPago"_s), u"String:DEMO"_s);
    EXPECT_EQ(llamadas[0].value(u"iIdBanPago"_s), u"String:1"_s);
    // A transfer stores neither a cheque number nor a paying customer, hence both dashes.
    EXPECT_EQ(e.pagos(), u"0000007501/-/-|0000007503/-/-"_s);
    EXPECT_EQ(e.albaranes(), (QStringList{u"0000007502"_s, u"0000007504"_s, u"0000007505"_s, u"0000007506"_s, u"0000007507"_s}));
}

TEST(PagoInfAuxServidor, ChequesByCustomerPrintWithTheirLettersAndAloneAndStoreTheirNumbers)
{
    PagoEnDemo e;
    ASSERT_TRUE(e.demo.loggedIn);
    e.abre();
    // Grouped by customer, the seven rows make three cheques: 65,50 for two rows, 12,30 for one
    // and 73,64 for four, 151,44 in all.
    e.marca(kPagables);
    e.form->Datos()->cbbFormaPago->setCurrentIndex(0);
    e.form->Datos()->chbAgruparCli->setChecked(true);
    // Minimum 50: the stationer's 12,30 is below; No pays it too.
    MessageBoxRecorder cajas(QMessageBox::Yes);
    // The queued No goes to the first box, the minimum's question, and the later ones get Yes. A
    // Yes there would drop the 12,30 cheque and the total would be 139,14.
    cajas.queue(QMessageBox::No);
    // The run with letters first, then the workshop's cheque of four rows alone.
    NumerosTalon numeros({{u"123"_s, u"5"_s}, {u"200"_s, u"6"_s}});
    // Each preview is kept as a PDF of its own: the letters' run, then the cheque alone.
    QStringList pdfs;
    QTimer previas;
    QObject::connect(&previas, &QTimer::timeout, &previas, [&] {
        if (auto* p = qobject_cast<reporting::ReportPreview*>(QApplication::activeModalWidget()); p && p->isVisible()) {
            // The name takes the count before the append, giving run0, run1 and run2, so one
            // preview never overwrites another.
            pdfs.append(e.demo.dir.file(u"run%1.pdf"_s.arg(pdfs.size())));
            MotorInformes().exportPdf(pdfs.last());
            // Closes the preview so that the payment, which waits on it, goes on to its next step.
            p->reject();
        }
    });
    previas.start(0);
    e.pulsa("bbtnPagar");
    previas.stop();
    const QStringList& titulos = numeros.titulos;
    const QStringList textos = cajas.texts();
    // Guards the fixed indexes below.
    ASSERT_GE(textos.size(), 3) << qPrintable(textos.join(u" | "_s));
    EXPECT_TRUE(textos[0].startsWith(QString::fromUtf8("¿Desea desmarcar los talones que no superen el importe mínimo de 50,00 €?")));
    EXPECT_EQ(textos[1], QString::fromUtf8("¿Confirma que desea realizar el pago con los datos suministrados?. El Importe total es: 151,44 €"));
    EXPECT_EQ(textos[2], QString::fromUtf8("Nº de talones que se van a imprimir junto con las cartas de pago (Report \"Cartas de pagos y talón\"): 2\n\n"
                                           "Nº de talones que se van a imprimir sin cartas de pago (Report \"Talón\"): 1"));
    EXPECT_EQ(titulos, (QStringList{u"Imprimir talones junto con cartas de pago"_s, u"Imprimir talones sin cartas de pago"_s}));
    // The first run starts at 123-5, stored padded as 0000123-5, and its second cheque follows as
    // 0000124-6. The second run has its own first number, 200-6, shared by the four rows of one
    // cheque.
    EXPECT_EQ(e.pagos(), u"0000007501/0000123-5/00001|0000007502/0000123-5/00001|0000007503/0000124-6/00002|0000007504/0000200-6/00003|"
                         "0000007505/0000200-6/00003|0000007506/0000200-6/00003|0000007507/0000200-6/00003"_s);
    EXPECT_TRUE(e.albaranes().isEmpty());
    // The letters of the cheque alone, asked for after its run was saved, print from the server's records.
    EXPECT_EQ(textos.last(), QString::fromUtf8("¿Desea imprimir las cartas de pago de los talones de más de una hoja?"));
    ASSERT_EQ(pdfs.size(), 3);
    const std::optional<QString> cartas = testsupport::textoPdf(pdfs[0]);
    const std::optional<QString> solo = testsupport::textoPdf(pdfs[1]);
    const std::optional<QString> aparte = testsupport::textoPdf(pdfs[2]);
    // Comes after the database and list checks, so those still count where the text of a PDF can't
    // be read.
    if (!cartas || !solo || !aparte)
        GTEST_SKIP() << "pdftotext is not installed";
    // By customer, each letter shows its customer's address, not its branch's.
    testsupport::esperaEnTexto(*cartas, {u"Calle de la Industria, 28001 Valdemora"_s, QString::fromUtf8("Avenida de la Constitución, 28001")},
                               {u"Calle de la Industria, 2, 28001"_s});
    // The second list holds texts that must be absent: rows of the other cheques, and "20.10",
    // which would mean an amount printed without the Spanish decimal comma.
    testsupport::esperaEnTexto(*aparte,
                               {QString::fromUtf8("Carta de pago por talón"), u"0000200-6"_s, u"Talleres Hermanos Gil"_s, u"Banco de Valdemora"_s,
                                u"0000007504"_s, u"0000007505"_s, u"0000007506"_s, u"0000007507"_s, u"Garaje Norte"_s, u"Garaje Oeste"_s,
                                u"20,00"_s, u"20,10"_s, u"0,20"_s},
                               {u"0000007501"_s, u"0000007503"_s, u"20.10"_s});
    testsupport::esperaEnTexto(*cartas,
                               {u"0000123-5"_s, u"0000124-6"_s, QString::fromUtf8("Cliente de demostración"), u"65,50"_s,
                                QString::fromUtf8("sesenta y cinco euros con cincuenta céntimos."), QString::fromUtf8("Papelería Valdemora S.L."),
                                u"12,30"_s, u"Valdemora, a "_s, NombreMes(QDate::currentDate().month()), u"0000007501"_s, u"0000007502"_s,
                                u"0000007503"_s, QString::fromUtf8("Droguería Centro"), u"Banco de Valdemora"_s},
                               {u"0000007504"_s});
    // The cheque printed alone carries its amount in figures and words but no letter, so "Carta de
    // pago" must not appear.
    testsupport::esperaEnTexto(*solo, {u"Talleres Hermanos Gil"_s, u"73,64"_s, QString::fromUtf8("setenta y tres euros con sesenta y cuatro céntimos.")},
                               {u"0000007501"_s, u"Carta de pago"_s});
}

TEST(PagoInfAuxServidor, ARunWithAUsedNumberKeepsItsRowsAndPaysNothing)
{
    PagoEnDemo e;
    ASSERT_TRUE(e.demo.loggedIn);
    e.abre();
    e.marca({u"0000007501"_s, u"0000007502"_s});
    e.form->Datos()->cbbFormaPago->setCurrentIndex(0);
    // Taken after the window is open and the rows are marked, so any difference later comes from
    // the payment.
    const QString antes = testsupport::storedDump(e.demo.server->databaseFile());
    MessageBoxRecorder cajas(QMessageBox::Yes);
    NumerosTalon numeros({{u"1234567"_s, u"6"_s}});
    // The printed text is not used; what counts here is the last box, the list and the database.
    testsupport::textoImpreso(e.demo.dir.file(u"usado.pdf"_s), [&] { e.pulsa("bbtnPagar"); });
    ASSERT_FALSE(cajas.texts().isEmpty());
    EXPECT_EQ(cajas.texts().last(), QString::fromUtf8("El número de talón ya está usado en otro pago\nNo se ha pagado ningún envío."));
    // No asterisks are expected, so the rows are back in the list with their marks gone.
    EXPECT_EQ(e.albaranes(), kPagables) << "the rows stay, refreshed";
    // Compares the whole database, which would also show a run stored in part.
    EXPECT_EQ(testsupport::storedDump(e.demo.server->databaseFile()), antes);
}

