// The half-day delivery notes' window on the demo server: its fragments byte for byte over a table
// of settings, the checks that refuse a print and the notes with their parcels read back from
// their PDF.
#include "distribution/prints/TfImprAlbaranEntrSMD.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmReports.h"
#include "base/appGlobales.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ImageComboBox.h"
#include "tests/support/AlbaranEntrSMDFragmentos.h"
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

// Two half-day shipments of the branch 000001 assigned yesterday, one a route exit, beside one of
// another service type; the first with two parcels.
QString notasSMDDeLaAgencia()
{
    // The rows carry dates relative to today, so the tests hold on whatever day they run. The
    // third shipment has the same branch and dates as the others and differs in its service type,
    // 24 instead of 10, so its absence from a print shows that the type is filtered.
    QString out;
    const struct {
        const char* albaran;
        const char* tipo;
        const char* salida;
        const char* destinatario;
        int bultos;
    } envios[] = {{"0000000991", "10", "M", "Farmacia del Norte", 2}, {"0000000992", "10", "T", "Librería Villanorte", 1},
                  {"0000000993", "24", "M", "Bazar de la Esquina", 1}};
    for (const auto& e : envios) {
        // The three key columns are shared by a shipment and its parcels. Building them once keeps
        // the two kinds of row joined.
        const QString clave = u"V_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN="_s + QString::fromLatin1(e.albaran);
        // The call to arg binds tighter than the plus signs, so it fills the parcel count in its
        // own literal and never scans the consignee's name. The name is read as UTF-8 because of
        // its accents, while the other columns are plain ASCII.
        out += u"row\tENVIOS\t"_s + clave + u"\tV_COD_AGE_DES=000001\tD_FECHA=today-1\tD_FEC_ENTR=today-1\tV_COD_TIPO_SERV="_s
               + QString::fromLatin1(e.tipo) + u"\tV_COD_SAL_RUTA="_s + QString::fromLatin1(e.salida) + u"\tV_NOM_DES="_s
               + QString::fromUtf8(e.destinatario) + u"\tI_BUL=%1\tV_COD_REP=REP01\tD_FEC_HORA_ASIG_REP=today-1T10:00:00"_s.arg(e.bultos)
               + u"\tB_ANULADO=0\tB_SABADO=0\tB_ACUSE=0\tB_RETORNO=0\tB_GEST_DES=0\tB_CAMPO_5=0\n"_s;
        // Numbers the parcels from 1 padded to three digits: shipment 0000000991 gets 001 and 002,
        // the other two get 001 each. That makes four rows, three of them of service type 10.
        for (int b = 1; b <= e.bultos; ++b)
            out += u"row\tENV_BULTOS\t"_s + clave + u"\tV_BUL=%1\n"_s.arg(b, 3, 10, QChar(u'0'));
    }
    return out;
}

// The window on the demo server for a user of the type, its dates on the day of the notes.
struct AlbaranSMDEnDemo {
    // The user type is set before the window is created, so the window is built for that user. The
    // default "1" is a branch user and "3" an administrator.
    explicit AlbaranSMDEnDemo(const QString& tipoUsuario = u"1"_s) : o(notasSMDDeLaAgencia(), true)
    {
        SesionActiva.TipoUsuario = tipoUsuario;
        form = testsupport::muestraVentana<TfImprAlbaranEntrSMD>();
    }
    // Every centre and exit, no order box, the dates on the day.
    void inicia(const QDate& dia) const
    {
        // Puts both ends of the range on the same day. Tests call this before each case, as the
        // window is shared and a case may have cleared a date, unticked a list or ticked an order
        // box.
        for (widgets::DateEdit* d : {form->cdeDesde, form->cdeHasta})
            d->setDate(core::DateTime::fromDate(dia));
        for (const ListaConTodos* l : {&form->CenReg, &form->SalRuta}) {
            // The box and its list are both set, so the result does not depend on how an earlier
            // case left either of them.
            l->todos->setChecked(true);
            l->lista->checkAll(true);
        }
        for (QCheckBox* c : {form->chbCP, form->chbPoblacion, form->chbDireccion, form->chbDestinatario, form->chbFecHoraAsig,
                             form->chbUltDireccion})
            c->setChecked(false);
    }

    // Declaration order is the order of construction: the reports need the client inside o, and
    // the window comes last, so it is the first to be destroyed.
    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o;
    testsupport::InformesDelCliente informes{o.d->client};
    std::unique_ptr<TfImprAlbaranEntrSMD> form;
};

QDate ayerSMD()
{
    // The same day as the "today-1" of the seeded rows. A test that runs across midnight would see
    // the two differ.
    return QDate::currentDate().addDays(-1);
}

} // namespace

TEST(TfImprAlbaranEntrSMDTest, EachSettingGivesTheNotesAndParcelsFragments)
{
    // An administrator is used so that the expected conditions hold no restriction by user, just
    // what the window's settings add.
    AlbaranSMDEnDemo c(u"3"_s);
    ASSERT_TRUE(c.o.loggedIn);
    TfImprAlbaranEntrSMD& f = *c.form;
    EXPECT_TRUE(f.CenReg.todos->isChecked());
    EXPECT_EQ(f.CenReg.lista->itemCount(), 2);
    EXPECT_EQ(f.cdeDesde->date()->date(), QDate::currentDate()) << "today when empty at showing";
    const QDate d = ayerSMD();
    using testsupport::albaranSMDCentro;
    // An administrator sees every shipment: no visibility condition.
    const struct {
        // Here c is the text added to the common conditions, orden the terms added to the server's
        // ordering, and ordenLocal the fields for sorting the fetched rows, split by semicolons
        // and beginning with V_COD_REP. With every centre and exit ticked, both c and orden are
        // empty.
        const char* name;
        std::function<void()> ajusta;
        QString c;
        QString orden;
        QString ordenLocal;
    } casos[] = {
        {"every centre and exit", [] {}, QString(), QString(), u"V_COD_REP"_s},
        {"one centre", [&] { testsupport::soloCodigos(f.CenReg, {u"000009"_s}); }, u" and ("_s + albaranSMDCentro(u"000009"_s) + u')',
         QString(), u"V_COD_REP"_s},
        {"two centres",
         [&] { testsupport::soloCodigos(f.CenReg, {u"000001"_s, u"000009"_s}); },
         u" and ("_s + albaranSMDCentro(u"000001"_s) + u" or "_s + albaranSMDCentro(u"000009"_s) + u')', QString(), u"V_COD_REP"_s},
        {"one exit", [&] { testsupport::soloCodigos(f.SalRuta, {u"T"_s}); }, u" and (E.V_COD_SAL_RUTA = 'T')"_s, QString(), u"V_COD_REP"_s},
        {"every order box, in the order of the terms",
         [&] {
             // The boxes are ticked in the exact reverse of the expected terms, so the result
             // shows that the order is fixed by the window and not by the sequence of clicks.
             for (QCheckBox* b : {f.chbUltDireccion, f.chbFecHoraAsig, f.chbDestinatario, f.chbDireccion, f.chbPoblacion, f.chbCP})
                 b->setChecked(true);
         },
         QString(), u", E.V_CP_DES, E.V_POB_DES, E.V_DIR_DES, E.V_NOM_DES, E.D_FEC_HORA_ASIG_REP, V_ULT_DIR"_s,
         u"V_COD_REP;V_CP_DES;V_POB_DES;V_DIR_DES;V_NOM_DES;D_FEC_HORA_ASIG_REP;V_ULT_DIR"_s},
        {"consignee and last address",
         [&] {
             f.chbDestinatario->setChecked(true);
             f.chbUltDireccion->setChecked(true);
         },
         QString(), u", E.V_NOM_DES, V_ULT_DIR"_s, u"V_COD_REP;V_NOM_DES;V_ULT_DIR"_s},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.name);
        // The shared defaults go in first and the case's change second. The other way round,
        // inicia would wipe the change out.
        c.inicia(d);
        caso.ajusta();
        // Gives the query's texts without a click on the print button, so they can be compared
        // with no preview.
        const ConsultaAlbaranEntrSMD q = f.Consulta();
        ASSERT_FALSE(q.mensaje) << q.mensaje->text.toStdString();
        // One text of conditions serves both fragments, so the notes and their parcels are held to
        // the same shipments. Both ends of the range are the same day, and "10" is the service
        // type of the half-day notes.
        const QString cc = testsupport::albaranSMDCondiciones(d, d, u"10"_s, caso.c);
        // Converted to std::string so that a failed comparison prints readable text.
        EXPECT_EQ(q.notas.toStdString(), testsupport::albaranSMDNotas(cc, caso.orden).toStdString());
        EXPECT_EQ(q.bultos.toStdString(), testsupport::albaranSMDBultos(cc).toStdString());
        EXPECT_EQ(q.orden, caso.ordenLocal);
    }
}

TEST(TfImprAlbaranEntrSMDTest, TheChecksRefuseThePrintWithTheirMessage)
{
    AlbaranSMDEnDemo c(u"3"_s);
    ASSERT_TRUE(c.o.loggedIn);
    TfImprAlbaranEntrSMD& f = *c.form;
    const struct {
        const char* name;
        std::function<void()> ajusta;
        QString mensaje;
        QString titulo;
    } casos[] = {
        {"no first date", [&] { f.cdeDesde->setDate(std::nullopt); }, u"Debe indicar un rango de fechas"_s, u"Información"_s},
        {"no last date", [&] { f.cdeHasta->setDate(std::nullopt); }, u"Debe indicar un rango de fechas"_s, u"Información"_s},
        {"no centre", [&] { testsupport::soloCodigos(f.CenReg, {}); }, u"Debe indicar al menos un centro regional"_s, u"Error"_s},
        {"no route exit", [&] { testsupport::soloCodigos(f.SalRuta, {}); }, u"Debe indicar al menos una salida ruta"_s, u"Error"_s},
        {"no centre and no exit: the first check only",
         [&] {
             // With both lists empty the centre's message must come alone, which fixes the order
             // of the checks and that the first failure stops the rest.
             testsupport::soloCodigos(f.CenReg, {});
             testsupport::soloCodigos(f.SalRuta, {});
         },
         u"Debe indicar al menos un centro regional"_s, u"Error"_s},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.name);
        c.inicia(ayerSMD());
        caso.ajusta();
        // Closed beforehand, so that finding it inactive after the click proves that this print
        // opened nothing. A table left open earlier would hide that.
        fcdmConsultas->tbConsAlbaranEntrPDA.close();
        MessageBoxRecorder cajas;
        f.bImprimir->click();
        // The whole list is compared, so a second box would fail too, and the ASSERT protects the
        // access to the first box below.
        ASSERT_EQ(cajas.texts(), QStringList{caso.mensaje});
        EXPECT_EQ(cajas.boxes().first().title, caso.titulo);
        EXPECT_FALSE(fcdmConsultas->tbConsAlbaranEntrPDA.isActive()) << "nothing was fetched";
    }
}

TEST(TfImprAlbaranEntrSMDTest, ABranchUserPrintsTheDaysHalfDayNotesWithTheirParcels)
{
    AlbaranSMDEnDemo c;
    ASSERT_TRUE(c.o.loggedIn);
    TfImprAlbaranEntrSMD& f = *c.form;
    ASSERT_FALSE(f.icbAlbEnt->items().isEmpty());
    // The list of report designs must offer the default one first, and the prints below leave that
    // choice alone.
    EXPECT_EQ(f.icbAlbEnt->items().first().description, u"Informe por defecto"_s);
    const struct {
        const char* name;
        std::function<void()> ajusta;
        QStringList vistos;
        QStringList ausentes;
        // The parcels expected in the detail table. Every exit gives 2 + 1 = 3, leaving out the
        // parcel of 0000000993, which is of another service type. The morning exit keeps
        // 0000000991 alone, with its 2.
        int bultos;
    } casos[] = {
        {"every exit", [] {}, {u"0000000991"_s, u"Farmacia del Norte"_s, u"0000000992"_s, u"Librería Villanorte"_s},
         {u"0000000993"_s, u"Bazar de la Esquina"_s, u"0000000951"_s}, 3},
        {"the morning exit", [&] { testsupport::soloCodigos(f.SalRuta, {u"M"_s}); }, {u"0000000991"_s, u"Farmacia del Norte"_s},
         {u"0000000992"_s, u"Librería Villanorte"_s, u"0000000993"_s}, 2},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.name);
        c.inicia(ayerSMD());
        caso.ajusta();
        MessageBoxRecorder cajas;
        // Each case prints to a file named after it, such as every_exit.pdf, so the text read back
        // cannot be that of the other case.
        const std::optional<QString> texto =
            testsupport::textoImpreso(c.o.dir.file(QString::fromLatin1(caso.name).replace(u' ', u'_') + u".pdf"_s), [&] { f.bImprimir->click(); });
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
        if (!texto)
            GTEST_SKIP() << "pdftotext is not installed";
        ASSERT_FALSE(texto->isEmpty()) << "no preview showed";
        testsupport::esperaEnTexto(*texto, caso.vistos, caso.ausentes);
        // Counts the rows of the detail table, which the text of the PDF alone would not settle.
        EXPECT_EQ(fcdmConsultas->tbConsAlbaranEntrPDADetBultos.recordCount(), caso.bultos) << "the day's parcels";
    }
    // Today: none assigned, an empty print.
    c.inicia(QDate::currentDate());
    MessageBoxRecorder cajas;
    f.bImprimir->click();
    // The last case left notes in this table, so a count of zero shows that the new search ran and
    // replaced them.
    EXPECT_EQ(fcdmConsultas->tbConsAlbaranEntrPDA.recordCount(), 0);
}

TEST(TfImprAlbaranEntrSMDTest, CaptionsAndKeyHelp)
{
    AlbaranSMDEnDemo c;
    ASSERT_TRUE(c.o.loggedIn);
    TfImprAlbaranEntrSMD& f = *c.form;
    EXPECT_EQ(f.windowTitle(), u"Impresión de albaranes de entrega servicios medio dia"_s);
    // The explicit type of the first pair lets the list be deduced, with check boxes and push
    // buttons seen through their common base.
    for (const auto& [caja, texto] : {std::pair<QAbstractButton*, QString>{f.CenReg.todos, u"Todos"_s},
                                      {f.SalRuta.todos, u"Todas"_s},
                                      {f.bImprimir, u"Imprimir"_s},
                                      {f.bCerrar, u"Cerrar"_s}})
        EXPECT_EQ(caja->text(), texto);
    for (const auto& [grupo, titulo] : {std::pair<QGroupBox*, QString>{f.CenReg.grupo, u" Centros regionales "_s},
                                        {f.SalRuta.grupo, u" Salida ruta "_s}})
        EXPECT_EQ(grupo->title(), titulo);
    // These groups have no member used here, so they are found by object name. findChild returns
    // null for an unknown name, and the ASSERT stops the test before the titles below are read
    // through such a pointer.
    for (const char* nombre : {"gbFechas", "gbOrdenar", "gbImpresion"})
        ASSERT_TRUE(f.findChild<QGroupBox*>(QString::fromLatin1(nombre))) << nombre;
    EXPECT_EQ(f.findChild<QGroupBox*>(u"gbFechas"_s)->title(), u" Rango de fechas de asignación"_s);
    EXPECT_EQ(f.findChild<QGroupBox*>(u"gbOrdenar"_s)->title(), u" Ordenar por "_s);
    EXPECT_EQ(f.findChild<QGroupBox*>(u"gbImpresion"_s)->title(), u" Impresión "_s);
    // The help depends on the control given. A date box, a check box, a list and the two buttons
    // are tried, and the check box and the list must share one text.
    EXPECT_EQ(f.AyudaTeclado(f.cdeDesde), u"[F3] Buscar fecha, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    EXPECT_EQ(f.AyudaTeclado(f.chbCP), u"[Espacio] Marcar/Desmarcar"_s);
    EXPECT_EQ(f.AyudaTeclado(f.CenReg.lista), u"[Espacio] Marcar/Desmarcar"_s);
    EXPECT_EQ(f.AyudaTeclado(f.bImprimir), u"[Intro] Imprimir, [Esc] Cerrar"_s);
    EXPECT_EQ(f.AyudaTeclado(f.bCerrar), u"[Intro, Esc] Cerrar"_s);
}
