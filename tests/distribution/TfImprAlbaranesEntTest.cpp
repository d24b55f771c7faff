// The couriers' delivery notes' window on the demo server: its fragment byte for byte over a table
// of settings, "Sin asignar" setting the courier list aside, the checks that refuse a print and the
// notes read back from their PDF.
#include "distribution/prints/TfImprAlbaranesEnt.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "data/TfcdmReports.h"
#include "base/appGlobales.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ImageComboBox.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VentanaImpresionEnDemo.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Three shipments the branch 000001 delivers, due yesterday: one assigned to REP01 (24, morning
// exit), one not assigned (24, afternoon exit), one assigned to REP01 (48, morning exit).
QString notasDeRepartidores()
{
    // The seed is plain text with one line per shipment: the word "row", the table and then
    // column=value pairs, separated by tabs and closed by a newline. Dates are relative to today,
    // so the delivery date stays on yesterday whatever day the test runs.
    QString out;
    // The rows differ in the columns the window filters on. REP01 alone leaves 0000000995 and
    // 0000000997, and type 48 on top of it leaves just 0000000997.
    const struct {
        const char* albaran;
        const char* repartidor;
        const char* tipo;
        const char* salida;
        const char* destinatario;
    } envios[] = {{"0000000995", "REP01", "24", "M", "Óptica Central"},
                  {"0000000996", "", "24", "T", "Zapatería Sin Ruta"},
                  {"0000000997", "REP01", "48", "M", "Mercería Luisa"}};
    for (const auto& e : envios) {
        // The recipient goes through fromUtf8 because its literal has accents, while the other
        // fields are ASCII, for which fromLatin1 gives the same text. With an empty courier the
        // row leaves out both V_COD_REP and the assignment time instead of writing them empty.
        out += u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN="_s + QString::fromLatin1(e.albaran)
               + u"\tV_COD_AGE_DES=000001\tD_FECHA=today-2\tD_FEC_ENTR=today-1\tV_COD_TIPO_SERV="_s + QString::fromLatin1(e.tipo)
               + u"\tV_COD_SAL_RUTA="_s + QString::fromLatin1(e.salida) + u"\tV_NOM_DES="_s + QString::fromUtf8(e.destinatario)
               + (*e.repartidor ? u"\tV_COD_REP="_s + QString::fromLatin1(e.repartidor) + u"\tD_FEC_HORA_ASIG_REP=today-1T09:00:00"_s : QString())
               + u"\tI_BUL=1\tB_ANULADO=0\tB_SABADO=0\tB_ACUSE=0\tB_RETORNO=0\tB_GEST_DES=0\tB_CAMPO_5=0\n"_s;
    }
    return out;
}

// Sets up one test: the constructor sets the session and opens the couriers before it creates the
// window, and inicia() then brings the controls to a known state. The members depend on their
// order, as informes takes the client of o. They are destroyed in reverse, so the window goes
// first and the session guard last.
struct AlbaranesEntEnDemo {
    explicit AlbaranesEntEnDemo(const QString& tipoUsuario = u"1"_s) : o(notasDeRepartidores(), true)
    {
        SesionActiva.TipoUsuario = tipoUsuario;
        // The branch's couriers, as the session opens them.
        fcdmMantenimientos->tbRepartidores.setParam(u"V_COD_AGE"_s, u"000001"_s);
        // Opened before the window is created, so the couriers are already there when it is built
        // and shown.
        fcdmMantenimientos->tbRepartidores.open();
        form = testsupport::muestraVentana<TfImprAlbaranesEnt>();
    }
    // Yesterday, "Sin asignar", every list's box ticked, no order box.
    void inicia() const
    {
        // Both limits get the same day, which gives a range of one day that still includes the
        // seeded shipments.
        for (widgets::DateEdit* d : {form->cdeDesde, form->cdeHasta})
            d->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(-1)));
        // The cases of a test share one window, so each setting has to be put back here. The case
        // "every courier", for one, leaves this box cleared for the case after it.
        form->chbSinAsignar->setChecked(true);
        // The "all" box and the items are both set, because a case may have narrowed a list to a
        // few codes.
        for (const ListaConTodos* l : {&form->Repartidores, &form->SalRuta, &form->TipoServ}) {
            l->todos->setChecked(true);
            l->lista->checkAll(true);
        }
        for (QCheckBox* c : {form->chbCP, form->chbPoblacion, form->chbDireccion, form->chbDestinatario, form->chbFecHoraAsig,
                             form->chbUltDireccion})
            c->setChecked(false);
        // Without this box bImprimir is disabled, and a click on a disabled button does nothing,
        // so no print or check would run.
        form->chbPlantAlbEnt->setChecked(true);
    }

    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o;
    testsupport::InformesDelCliente informes{o.d->client};
    std::unique_ptr<TfImprAlbaranesEnt> form;
};

// The start that the expected fragments share. Run on 6 March 2024 it gives between '20240305' and
// '20240305', since arg() replaces both %1 with the same day. The leading space counts, as the
// comparison is byte for byte.
QString fechasAlbaranesEnt()
{
    const QString ayer = QDate::currentDate().addDays(-1).toString(u"yyyyMMdd"_s);
    return u" (E.D_FEC_ENTR between '%1' and '%1') and E.V_COD_AGE_DES = '000001'"_s.arg(ayer);
}

} // namespace

// Calls Consulta() without printing and compares its two results: addSql, which is the dates, the
// conditions and the order by, and orden, the field list for sorting locally. Courier comes first
// in both orders whatever boxes are ticked.
TEST(TfImprAlbaranesEntTest, EachSettingGivesItsFragment)
{
    AlbaranesEntEnDemo c(u"3"_s);
    ASSERT_TRUE(c.o.loggedIn);
    TfImprAlbaranesEnt& f = *c.form;
    // An administrator sees every shipment: no visibility condition.
    const struct {
        const char* name;
        std::function<void()> ajusta;
        QString c;
        QString orden;
        // Uses semicolons and bare field names where the SQL order has commas and the E. prefix:
        // ", E.V_CP_DES, V_ULT_DIR" goes with "V_COD_REP;V_CP_DES;V_ULT_DIR".
        QString ordenLocal;
    } casos[] = {
        {"not assigned", [] {}, u" and (isnull(E.V_COD_REP, '') = '')"_s, QString(), u"V_COD_REP"_s},
        {"every courier", [&] { f.chbSinAsignar->setChecked(false); }, u" and (isnull(E.V_COD_REP, '') <> '')"_s, QString(), u"V_COD_REP"_s},
        {"one courier, one exit, one type",
         [&] {
             // The courier list counts only with this box cleared. A later case ticks REP01 with
             // the box still set and gets the "not assigned" condition alone.
             f.chbSinAsignar->setChecked(false);
             testsupport::soloCodigos(f.Repartidores, {u"REP01"_s});
             testsupport::soloCodigos(f.SalRuta, {u"M"_s});
             testsupport::soloCodigos(f.TipoServ, {u"48"_s});
         },
         u" and (E.V_COD_REP = 'REP01') and (E.V_COD_SAL_RUTA = 'M') and (E.V_COD_TIPO_SERV = '48')"_s, QString(), u"V_COD_REP"_s},
        {"the courier list is set aside while not assigned", [&] { testsupport::soloCodigos(f.Repartidores, {u"REP01"_s}); },
         u" and (isnull(E.V_COD_REP, '') = '')"_s, QString(), u"V_COD_REP"_s},
        {"two types, by postcode and last address",
         [&] {
             // Two codes of one list are joined with "or" inside one pair of parentheses, while
             // conditions from different lists are joined with "and".
             testsupport::soloCodigos(f.TipoServ, {u"24"_s, u"48"_s});
             // Ticked before the postcode on purpose for the comparison: the expected order still
             // has V_CP_DES ahead of V_ULT_DIR, so it does not follow the order of the clicks.
             f.chbUltDireccion->setChecked(true);
             f.chbCP->setChecked(true);
         },
         u" and (isnull(E.V_COD_REP, '') = '') and (E.V_COD_TIPO_SERV = '24' or E.V_COD_TIPO_SERV = '48')"_s, u", E.V_CP_DES, V_ULT_DIR"_s,
         u"V_COD_REP;V_CP_DES;V_ULT_DIR"_s},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.name);
        // The reset has to come before the case's own change, which would otherwise be
        // overwritten.
        c.inicia();
        caso.ajusta();
        const ConsultaAlbaranesEnt q = f.Consulta();
        // mensaje is set when a check refuses the settings. The assertion ends the test then, as
        // there would be no fragment to compare.
        ASSERT_FALSE(q.mensaje) << q.mensaje->text.toStdString();
        EXPECT_EQ(q.addSql.toStdString(), QString(fechasAlbaranesEnt() + caso.c + u" order by E.V_COD_REP"_s + caso.orden).toStdString());
        EXPECT_EQ(q.orden, caso.ordenLocal);
    }
}

// Follows the enabled state of the controls through their signals, with no call to inicia(), so
// the first expectations read the window as it was created.
TEST(TfImprAlbaranesEntTest, NotAssignedSetsTheCourierListAsideAndThePrintNeedsTheTemplate)
{
    AlbaranesEntEnDemo c;
    ASSERT_TRUE(c.o.loggedIn);
    TfImprAlbaranesEnt& f = *c.form;
    EXPECT_TRUE(f.chbSinAsignar->isChecked()) << "checked at creation";
    EXPECT_FALSE(f.Repartidores.lista->isEnabled());
    EXPECT_FALSE(f.Repartidores.todos->isEnabled());
    EXPECT_TRUE(f.bImprimir->isEnabled());
    // Clearing the box gives back both the list and its "all" box. Both are needed to choose
    // couriers again.
    f.chbSinAsignar->setChecked(false);
    EXPECT_TRUE(f.Repartidores.lista->isEnabled());
    EXPECT_TRUE(f.Repartidores.todos->isEnabled());
    // The template box drives the print button both ways, so it is cleared and then ticked again.
    f.chbPlantAlbEnt->setChecked(false);
    EXPECT_FALSE(f.bImprimir->isEnabled());
    f.chbPlantAlbEnt->setChecked(true);
    EXPECT_TRUE(f.bImprimir->isEnabled());
}

// Breaks one setting per case on an otherwise valid window, so the message that appears belongs to
// that setting. The missing date is titled "Información", the empty lists "Error".
TEST(TfImprAlbaranesEntTest, TheChecksRefuseThePrintWithTheirMessage)
{
    AlbaranesEntEnDemo c;
    ASSERT_TRUE(c.o.loggedIn);
    TfImprAlbaranesEnt& f = *c.form;
    const struct {
        const char* name;
        std::function<void()> ajusta;
        QString mensaje;
        QString titulo;
    } casos[] = {
        {"no first date", [&] { f.cdeDesde->setDate(std::nullopt); }, u"Debe indicar un rango de fechas"_s, u"Información"_s},
        {"no courier",
         [&] {
             // With "Sin asignar" ticked the courier list is set aside, and leaving it empty would
             // not be refused.
             f.chbSinAsignar->setChecked(false);
             testsupport::soloCodigos(f.Repartidores, {});
         },
         u"Debe indicar al menos un repartidor"_s, u"Error"_s},
        {"no route exit", [&] { testsupport::soloCodigos(f.SalRuta, {}); }, u"Debe indicar al menos una salida ruta"_s, u"Error"_s},
        {"no service type", [&] { testsupport::soloCodigos(f.TipoServ, {}); }, u"Debe indicar al menos un tipo de servicio"_s, u"Error"_s},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.name);
        c.inicia();
        caso.ajusta();
        // Closed before the click, so that an active table afterwards can only mean that this
        // click fetched.
        fcdmConsultas->tbConsAlbEnt.close();
        // A new recorder per case starts with no texts, and it has to exist before the click that
        // raises the box.
        MessageBoxRecorder cajas;
        f.bImprimir->click();
        // Exactly one message is expected. Being an assertion, it also keeps first() below from
        // running on an empty list.
        ASSERT_EQ(cajas.texts(), QStringList{caso.mensaje});
        EXPECT_EQ(cajas.boxes().first().title, caso.titulo);
        EXPECT_FALSE(fcdmConsultas->tbConsAlbEnt.isActive()) << "nothing was fetched";
    }
}

// Runs the whole print and looks for shipment numbers and recipients in the PDF's text. The absent
// numbers matter as much as the present ones, as they show that the filter reached the report.
TEST(TfImprAlbaranesEntTest, TheNotesOfTheChosenCouriersPrint)
{
    AlbaranesEntEnDemo c;
    ASSERT_TRUE(c.o.loggedIn);
    TfImprAlbaranesEnt& f = *c.form;
    // The print takes its template from this combo box, so an empty one would make the cases below
    // fail for another reason.
    ASSERT_FALSE(f.icbAlbEnt->items().isEmpty());
    const struct {
        const char* name;
        std::function<void()> ajusta;
        QStringList vistos;
        QStringList ausentes;
    } casos[] = {
        {"not assigned", [] {}, {u"0000000996"_s, u"Zapatería Sin Ruta"_s}, {u"0000000995"_s, u"0000000997"_s}},
        {"every courier", [&] { f.chbSinAsignar->setChecked(false); }, {u"0000000995"_s, u"Óptica Central"_s, u"0000000997"_s},
         {u"0000000996"_s}},
        {"the courier's type 48",
         [&] {
             f.chbSinAsignar->setChecked(false);
             // REP01 has 0000000995 and 0000000997, and type 48 drops the first. Shipment
             // 0000000996 is out because it has no courier.
             testsupport::soloCodigos(f.Repartidores, {u"REP01"_s});
             testsupport::soloCodigos(f.TipoServ, {u"48"_s});
         },
         {u"0000000997"_s, u"Mercería Luisa"_s}, {u"0000000995"_s, u"0000000996"_s}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.name);
        c.inicia();
        caso.ajusta();
        MessageBoxRecorder cajas;
        // The click happens inside the callback, while the helper waits for the preview. The file
        // is named after the case, so "every courier" goes to every_courier.pdf and no case
        // overwrites another. No value means that the text could not be extracted, and an empty
        // text that no preview came up.
        const std::optional<QString> texto =
            testsupport::textoImpreso(c.o.dir.file(QString::fromLatin1(caso.name).replace(u' ', u'_') + u".pdf"_s), [&] { f.bImprimir->click(); });
        // Checked ahead of the skip, so an unexpected message still fails where the PDF cannot be
        // read.
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
        if (!texto)
            GTEST_SKIP() << "pdftotext is not installed";
        ASSERT_FALSE(texto->isEmpty()) << "no preview showed";
        testsupport::esperaEnTexto(*texto, caso.vistos, caso.ausentes);
    }
}

// Holds the texts a user reads, compared exactly, so a changed accent, space or full stop fails
// here.
TEST(TfImprAlbaranesEntTest, CaptionsAndKeyHelp)
{
    AlbaranesEntEnDemo c;
    ASSERT_TRUE(c.o.loggedIn);
    TfImprAlbaranesEnt& f = *c.form;
    EXPECT_EQ(f.windowTitle(), u"Impresión de albaranes de entrega"_s);
    // The first pair spells out its type because the braces after it have none to deduce from.
    // QAbstractButton is the common base that lets check boxes and push buttons share the list.
    for (const auto& [caja, texto] : {std::pair<QAbstractButton*, QString>{f.chbSinAsignar, u"Sin asignar"_s},
                                      {f.Repartidores.todos, u"Todos"_s},
                                      {f.SalRuta.todos, u"Todas"_s},
                                      {f.TipoServ.todos, u"Todos"_s},
                                      {f.chbPlantAlbEnt, u"Plantilla alb. entr."_s},
                                      {f.bImprimir, u"Imprimir"_s},
                                      {f.bCerrar, u"Cerrar"_s}})
        EXPECT_EQ(caja->text(), texto);
    // The group titles have a space on each side, which is part of the expected text.
    for (const auto& [grupo, titulo] : {std::pair<QGroupBox*, QString>{f.Repartidores.grupo, u" Repartidores "_s},
                                        {f.SalRuta.grupo, u" Salida ruta "_s},
                                        {f.TipoServ.grupo, u" Tipo servicio "_s}})
        EXPECT_EQ(grupo->title(), titulo);
    // This box is looked up by its object name, so renaming the object breaks the test. The
    // assertion guards the dereference on the next line.
    ASSERT_TRUE(f.findChild<QGroupBox*>(u"gbFechas"_s));
    EXPECT_EQ(f.findChild<QGroupBox*>(u"gbFechas"_s)->title(), u" Rango de fechas de entrega "_s);
    // The help depends on the control passed in: F3 belongs to the date, the space bar to boxes
    // and lists alike, and Enter prints on one button but closes on the other.
    EXPECT_EQ(f.AyudaTeclado(f.cdeHasta), u"[F3] Buscar fecha, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    EXPECT_EQ(f.AyudaTeclado(f.chbSinAsignar), u"[Espacio] Marcar/Desmarcar"_s);
    EXPECT_EQ(f.AyudaTeclado(f.TipoServ.lista), u"[Espacio] Marcar/Desmarcar"_s);
    EXPECT_EQ(f.AyudaTeclado(f.bImprimir), u"[Intro] Imprimir, [Esc] Cerrar"_s);
    EXPECT_EQ(f.AyudaTeclado(f.bCerrar), u"[Intro, Esc] Cerrar"_s);
}
