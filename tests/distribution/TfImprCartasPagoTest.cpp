// The payment letters' window on the demo server: the fragments of its two modes byte for byte, the
// checks that refuse a print, a branch user's fixed branch and the letters read back from their PDF.
#include "distribution/prints/TfImprCartasPago.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmReports.h"
#include "base/appGlobales.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "tests/support/CartasPagoFragmentos.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VentanaImpresionEnDemo.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window on the demo server for a user of the type, its dates on today.
struct CartasEnDemo {
    // The type is set before the window is created because the branch list depends on it: type 3
    // starts with every branch ticked, type 1 with the list fixed on 000001.
    explicit CartasEnDemo(const QString& tipoUsuario = u"1"_s)
    {
        SesionActiva.TipoUsuario = tipoUsuario;
        form = testsupport::muestraVentana<TfImprCartasPago>();
    }
    // Sets all four kind boxes, ticking those in the list and clearing the others. An empty list
    // therefore leaves no kind ticked, which is how the "no kind" case is made.
    void soloTipos(const QList<QCheckBox*>& marcadas) const
    {
        for (QCheckBox* c : {form->chbAnticipo, form->chbPorteDeb, form->chbReembolso, form->chbCobCliente})
            c->setChecked(marcadas.contains(c));
    }

    // The guard comes first, so it exists before the constructor changes the session and goes
    // after everything else. The report module needs the client of o and has to follow it, and the
    // window is destroyed ahead of all three.
    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o{QString(), true};
    testsupport::InformesDelCliente informes{o.d->client};
    std::unique_ptr<TfImprCartasPago> form;
};

// The day as the fragments write it, with no separators: 7 January 2025 gives 20250107.
QString hoyCartas()
{
    return QDate::currentDate().toString(u"yyyyMMdd"_s);
}

// Both limits are today because the window opens with its dates on today and the filter test
// leaves them there.
QString fechasCartas()
{
    return u" and EA.D_FEC_PAGO between '%1' and '%1'"_s.arg(hoyCartas());
}

} // namespace

// Checks the SQL and the report name for each setting. Kinds appear in three ways: not at all with
// every branch and every kind, as one plain condition with every branch and some kinds, and inside
// each branch's own condition once branches are picked.
TEST(TfImprCartasPagoTest, TheFilterModeGivesItsFragmentForEachSetting)
{
    CartasEnDemo c(u"3"_s);
    ASSERT_TRUE(c.o.loggedIn);
    TfImprCartasPago& f = *c.form;
    EXPECT_TRUE(f.AgeCar.todos->isChecked()) << "every branch for an administrator";
    // An administrator sees every shipment: no visibility condition.
    const QString v;
    // A letter by cheque has a document number and one by transfer has none, so the two payment
    // forms differ in this one comparison, <> '' against = ''.
    const QString talon = u" and isnull(EA.V_NUM_DOC, '') <> ''"_s;
    // Wraps the condition of a single branch in " and (...)". The second argument has one letter
    // per kind, so "ARPC" stands for all four boxes and "AP" for advances and carriage forward.
    const auto tipos = [](const char* agencia, const char* k) -> QString {
        return u" and ("_s + testsupport::tiposCartaPago(QString::fromLatin1(agencia), QString::fromLatin1(k)) + u')';
    };
    const struct {
        const char* name;
        std::function<void()> ajusta;
        QString addSql;
        QString informe;
    } casos[] = {
        {"every branch, every kind: no kind condition", [] {}, testsupport::cartaPagoFiltro(fechasCartas() + talon + v, QString()),
         u"CartaPagoTalon"_s},
        {"transfers", [&] { f.rbTransferencia->setChecked(true); },
         testsupport::cartaPagoFiltro(fechasCartas() + u" and isnull(EA.V_NUM_DOC, '') = ''"_s + v, QString()), u"CartaPagoTransf"_s},
        {"every branch, advances only: the kinds apply", [&] { c.soloTipos({f.chbAnticipo}); },
         testsupport::cartaPagoFiltro(fechasCartas() + talon + u" and (EA.V_TIPO = 'A')"_s + v, QString()), u"CartaPagoTalon"_s},
        {"one branch, every kind",
         [&] {
             // Clearing "Todas" leaves no branch ticked, as the "no branch" refusal in the next
             // test shows, so the item ticked next is the only one.
             f.AgeCar.todos->setChecked(false);
             // With a branch picked, the kinds are written out even though all four are ticked,
             // unlike the first case.
             f.AgeCar.lista->setItemChecked(f.AgeCar.lista->indexOfCode(u"000001"_s), true);
         },
         testsupport::cartaPagoFiltro(fechasCartas() + talon + tipos("000001", "ARPC") + v, u" and (V_COD_AGE_AGRUP = '000001')"_s),
         u"CartaPagoTalon"_s},
        {"two branches, advances and carriage forward",
         [&] {
             // Each branch repeats the kinds in its own block and the blocks are joined with "or".
             // The branches also go, joined the same way, into the second argument, on
             // V_COD_AGE_AGRUP.
             f.AgeCar.todos->setChecked(false);
             f.AgeCar.lista->setItemChecked(f.AgeCar.lista->indexOfCode(u"000001"_s), true);
             f.AgeCar.lista->setItemChecked(f.AgeCar.lista->indexOfCode(u"000002"_s), true);
             c.soloTipos({f.chbAnticipo, f.chbPorteDeb});
         },
         testsupport::cartaPagoFiltro(fechasCartas() + talon + u" and ("_s + testsupport::tiposCartaPago(u"000001"_s, u"AP"_s) + u" or "_s
                                          + testsupport::tiposCartaPago(u"000002"_s, u"AP"_s) + u')' + v,
                                      u" and (V_COD_AGE_AGRUP = '000001' or V_COD_AGE_AGRUP = '000002')"_s),
         u"CartaPagoTalon"_s},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.name);
        // Undoes the "transfers" case. The lines after it do the same for the branches and kinds,
        // so the cases do not depend on their order.
        f.rbTalon->setChecked(true);
        f.AgeCar.todos->setChecked(true);
        f.AgeCar.lista->checkAll(true);
        c.soloTipos({f.chbAnticipo, f.chbPorteDeb, f.chbReembolso, f.chbCobCliente});
        caso.ajusta();
        // The filter mode is never chosen in this test, so these results also rest on the window
        // opening in it.
        const ConsultaCartasPago q = f.Consulta();
        ASSERT_FALSE(q.mensaje) << q.mensaje->text.toStdString();
        EXPECT_EQ(q.addSql.toStdString(), caso.addSql.toStdString());
        // The report follows the payment form alone: the transfers case gets CartaPagoTransf and
        // every other case CartaPagoTalon.
        EXPECT_EQ(q.informe, caso.informe);
    }
}

// Runs each refusal through the print button and checks the text, the title, the control that gets
// the focus and that no data was fetched. The end of the test is the accepted counterpart, a
// cheque number with its right digit.
TEST(TfImprCartasPagoTest, TheChecksRefuseThePrintWithTheirMessage)
{
    CartasEnDemo c(u"3"_s);
    ASSERT_TRUE(c.o.loggedIn);
    TfImprCartasPago& f = *c.form;
    const struct {
        const char* name;
        std::function<void()> ajusta;
        QString mensaje;
        QString titulo;
        // Null where the case makes no statement about the focus, as with an empty group of boxes.
        QWidget* foco;
    } casos[] = {
        {"no date", [&] { f.cdeDesde->setDate(std::nullopt); }, u"Debe indicar un rango de fechas"_s, u"Información"_s, f.cdeDesde},
        {"no kind", [&] { c.soloTipos({}); }, u"Debe indicar al menos un tipo"_s, u"Error"_s, nullptr},
        {"no branch", [&] { f.AgeCar.todos->setChecked(false); }, u"Debe indicar al menos una agencia"_s, u"Error"_s, nullptr},
        {"letters in the cheque number",
         [&] {
             f.rbtnBusqueda->setChecked(true);
             // Seven characters and the digit 6, so the letter is the only thing wrong with it.
             f.edNumero->setText(u"12A4567"_s);
             f.edControl->setText(u"6"_s);
         },
         u"El número de talón no es válido"_s, u"Información"_s, f.edNumero},
        {"no control digit",
         [&] {
             f.rbtnBusqueda->setChecked(true);
             f.edNumero->setText(u"1234567"_s);
             // A missing digit counts as a wrong number: it gets the number's message and the
             // focus goes to edNumero, not to the empty edControl.
             f.edControl->clear();
         },
         u"El número de talón no es válido"_s, u"Información"_s, f.edNumero},
        {"control digit 7",
         [&] {
             f.rbtnBusqueda->setChecked(true);
             f.edNumero->setText(u"1234567"_s);
             // One digit is given, so the form is right, but 1234567 goes with 6. This is the only
             // case with the control digit's own message and focus.
             f.edControl->setText(u"7"_s);
         },
         u"El dígito de control del cheque no es válido"_s, u"Información"_s, f.edControl},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.name);
        // The search cases leave the window in the other mode, where the dates, branches and kinds
        // of the filter cases would not be checked.
        f.rbtnFiltro->setChecked(true);
        for (widgets::DateEdit* d : {f.cdeDesde, f.cdeHasta})
            d->setDate(core::DateTime::fromDate(QDate::currentDate()));
        f.AgeCar.todos->setChecked(true);
        f.AgeCar.lista->checkAll(true);
        c.soloTipos({f.chbAnticipo, f.chbPorteDeb, f.chbReembolso, f.chbCobCliente});
        caso.ajusta();
        // An open table left from before would look like a fetch, so it is closed before the
        // click.
        fcdmConsultas->tbEnvAuxCartasPago.close();
        MessageBoxRecorder cajas;
        f.bImprimir->click();
        ASSERT_EQ(cajas.texts(), QStringList{caso.mensaje});
        EXPECT_EQ(cajas.boxes().first().title, caso.titulo);
        // The focus may sit on an editor inside the date control, so a descendant of the expected
        // widget is accepted as well as the widget itself.
        if (caso.foco) {
            QWidget* enfocado = f.focusWidget();
            EXPECT_TRUE(enfocado && (enfocado == caso.foco || caso.foco->isAncestorOf(enfocado)));
        }
        EXPECT_FALSE(fcdmConsultas->tbEnvAuxCartasPago.isActive()) << "nothing was fetched";
    }
    // Digit 6 searches the number, a hyphen and the digit.
    f.rbtnBusqueda->setChecked(true);
    // The two boxes are joined into one value: "1234567" and "6" are searched as '1234567-6'.
    f.edNumero->setText(u"1234567"_s);
    f.edControl->setText(u"6"_s);
    EXPECT_EQ(f.Consulta().addSql.toStdString(), testsupport::cartaPagoBusqueda(u" and EA.V_NUM_DOC = '1234567-6'"_s).toStdString());
    // Each mode enables its own group box and disables the other.
    EXPECT_TRUE(f.gbBusqueda->isEnabled());
    EXPECT_FALSE(f.gbFiltro->isEnabled());
}

// Checks that a branch user's list is locked on its own branch, then prints twice with the same
// window, first the cheques and then the transfers.
TEST(TfImprCartasPagoTest, ABranchUserPrintsOnlyItsBranchsLetters)
{
    CartasEnDemo c;
    ASSERT_TRUE(c.o.loggedIn);
    TfImprCartasPago& f = *c.form;
    EXPECT_FALSE(f.AgeCar.todos->isChecked());
    EXPECT_FALSE(f.AgeCar.todos->isEnabled());
    EXPECT_FALSE(f.AgeCar.lista->isEnabled());
    EXPECT_EQ(f.AgeCar.lista->checkedCodes(), QStringList{u"000001"_s});
    // Going to the search and back disables and enables the filter group, which could also have
    // enabled the locked list.
    f.rbtnBusqueda->setChecked(true);
    f.rbtnFiltro->setChecked(true);
    EXPECT_FALSE(f.AgeCar.lista->isEnabled()) << "the mode switch gives the list no way back";
    EXPECT_EQ(f.cdeDesde->date()->date(), QDate::currentDate());

    MessageBoxRecorder cajas;
    const std::optional<QString> texto = testsupport::textoImpreso(c.o.dir.file(u"talones.pdf"_s), [&] { f.bImprimir->click(); });
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    // No value means that there is no tool to read the PDF. The skip ends the test here, so the
    // transfers are not printed either.
    if (!texto)
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_FALSE(texto->isEmpty()) << "no preview showed";
    // Two cheques are expected, each by its number and its shipment. The transfer 0000000973 comes
    // out only in the second print.
    testsupport::esperaEnTexto(*texto, {u"Carta de pago por talón"_s, u"1234567-6"_s, u"7654321-2"_s, u"0000000971"_s,
                                        u"0000000972"_s, u"Banco de Valdemora"_s, u"Cliente de demostración"_s});
    EXPECT_FALSE(texto->contains(u"0000000973"_s)) << "the transfer";

    f.rbTransferencia->setChecked(true);
    const std::optional<QString> transf = testsupport::textoImpreso(c.o.dir.file(u"transf.pdf"_s), [&] { f.bImprimir->click(); });
    // No skip this time: the first print has already shown that the text can be read, so a missing
    // value is a failure.
    ASSERT_TRUE(transf && !transf->isEmpty());
    EXPECT_TRUE(transf->contains(u"Carta de pago por transferencia"_s));
    EXPECT_TRUE(transf->contains(u"0000000973"_s)) << transf->toStdString();
    EXPECT_FALSE(transf->contains(u"0000000971"_s));
}

// The printed counterpart of the filter case with one kind: although no branch is picked, the
// kinds still narrow the letters. Shipment 0000000972 is an advance and stays, and 0000000971
// drops out.
TEST(TfImprCartasPagoTest, EveryBranchWithOnlyAdvancesPrintsOnlyAdvances)
{
    CartasEnDemo c(u"3"_s);
    ASSERT_TRUE(c.o.loggedIn);
    TfImprCartasPago& f = *c.form;
    // The only setting changed. Everything else is as the window opens for an administrator:
    // today's dates, every branch and payment by cheque.
    c.soloTipos({f.chbAnticipo});
    MessageBoxRecorder cajas;
    const std::optional<QString> texto = testsupport::textoImpreso(c.o.dir.file(u"anticipos.pdf"_s), [&] { f.bImprimir->click(); });
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    if (!texto)
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_FALSE(texto->isEmpty());
    EXPECT_TRUE(texto->contains(u"0000000972"_s)) << texto->toStdString();
    EXPECT_FALSE(texto->contains(u"0000000971"_s)) << "a cash on delivery";
}

TEST(TfImprCartasPagoTest, CaptionsAndKeyHelp)
{
    CartasEnDemo c;
    ASSERT_TRUE(c.o.loggedIn);
    TfImprCartasPago& f = *c.form;
    EXPECT_EQ(f.windowTitle(), u"Impresión de cartas de pago"_s);
    // Radio buttons, check boxes and push buttons fit one table because the field has their common
    // base, which is where text() comes from.
    const struct {
        QAbstractButton* control;
        QString texto;
    } cajas[] = {
        {f.rbtnFiltro, u"Filtrado"_s},       {f.rbtnBusqueda, u"Búsqueda directa"_s}, {f.rbTalon, u"Talón"_s},
        {f.rbTransferencia, u"Transferencia"_s}, {f.chbAnticipo, u"Anticipo"_s},     {f.chbPorteDeb, u"P. Debido"_s},
        {f.chbReembolso, u"Reembolso"_s},    {f.chbCobCliente, u"Cob. Cliente"_s},    {f.AgeCar.todos, u"Todas"_s},
        {f.bImprimir, u"Imprimir"_s},        {f.bCerrar, u"Cerrar"_s},
    };
    for (const auto& caja : cajas)
        EXPECT_EQ(caja.control->text(), caja.texto);
    for (const auto& [grupo, titulo] : {std::pair<QGroupBox*, QString>{f.rgFormaPago, u" Forma de pago "_s},
                                        {f.AgeCar.grupo, u" Agencia de cargo "_s},
                                        {f.gbBusqueda, u" Búsqueda directa de talón "_s}})
        EXPECT_EQ(grupo->title(), titulo);
    // The limits match a cheque number of seven digits and one control digit, such as 1234567 and
    // 6. QLineEdit cuts longer text, so the numbers used in the tests above just fit.
    EXPECT_EQ(f.edNumero->maxLength(), 7);
    EXPECT_EQ(f.edControl->maxLength(), 1);
    // Dates, boxes and buttons each get their own help, and the texts are compared exactly.
    EXPECT_EQ(f.AyudaTeclado(f.cdeDesde), u"[F3] Buscar fecha, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    EXPECT_EQ(f.AyudaTeclado(f.chbAnticipo), u"[Espacio] Marcar/Desmarcar"_s);
    EXPECT_EQ(f.AyudaTeclado(f.bImprimir), u"[Intro] Imprimir, [Esc] Cerrar"_s);
    EXPECT_EQ(f.AyudaTeclado(f.bCerrar), u"[Intro, Esc] Cerrar"_s);
}
