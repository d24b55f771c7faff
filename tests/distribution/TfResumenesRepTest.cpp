// The couriers' assignment summary and pending amounts on the demo server: their fragments byte
// for byte, the checks that stop a print (every courier unticked when they open), and the
// prints read back from their PDF.
#include "distribution/prints/TfPendienteRep.h"
#include "distribution/prints/TfResumAsigRep.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VentanaImpresionEnDemo.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// It starts with " and" because it is joined to conditions that come before it. The brackets keep
// its three alternatives together: without them, the "or" would let in shipments that fail the
// date or courier conditions. It expects 000001, the branch of the demo login.
const QString kVisibleResumenes = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')"_s;

// Both windows on the demo with its lookups, logged in as DEMO of 000001; each made when asked.
struct ResumenesEnDemo {
    // The couriers' lookup is opened for the branch here, ahead of both windows, which are made
    // later by resumen and pendiente. The body runs after the members are built, so the server is
    // already up.
    ResumenesEnDemo()
    {
        fcdmMantenimientos->tbRepartidores.setParam(u"V_COD_AGE"_s, u"000001"_s);
        fcdmMantenimientos->tbRepartidores.open();
    }
    // The first call makes and shows the window and later calls return the same one, so what a
    // test has ticked or typed is kept. The fixture owns it, and the reference is good only while
    // the fixture lives.
    TfResumAsigRep& resumen()
    {
        if (!r)
            r = testsupport::muestraVentana<TfResumAsigRep>();
        return *r;
    }
    TfPendienteRep& pendiente()
    {
        if (!p)
            p = testsupport::muestraVentana<TfPendienteRep>();
        return *p;
    }
    // A template, because it needs only that the window has cdeDesde and cdeHasta, which both do.
    // Each QDate is turned into a DateTime, the type these edits take.
    template <class Form>
    static void fechas(Form& f, const QDate& desde, const QDate& hasta)
    {
        f.cdeDesde->setDate(core::DateTime::fromDate(desde));
        f.cdeHasta->setDate(core::DateTime::fromDate(hasta));
    }

    // The order matters: informes is built from the server's client and must come after it. The
    // windows stand last, so they are destroyed before the reports, the server and the session
    // guard.
    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o{QString(), true};
    testsupport::InformesDelCliente informes{o.d->client};
    std::unique_ptr<TfResumAsigRep> r;
    std::unique_ptr<TfPendienteRep> p;
};

TEST(TfResumenesRepTest, BothOpenWithEveryCourierUntickedAndTodayAndRefuseToPrintSo)
{
    ResumenesEnDemo d;
    ASSERT_TRUE(d.o.loggedIn);
    TfResumAsigRep& r = d.resumen();
    TfPendienteRep& p = d.pendiente();
    EXPECT_EQ(r.windowTitle(), u"Resumen de asignación de reparto"_s);
    EXPECT_EQ(p.windowTitle(), u"Pendiente por repartidores"_s);
    const QDate hoy = QDate::currentDate();
    // The casts give the list a single element type, the base both windows share. As the base
    // pointer does not lead to Repartidores, the comparison with &r picks the right window's list.
    for (TfFormBase* f : {static_cast<TfFormBase*>(&r), static_cast<TfFormBase*>(&p)}) {
        SCOPED_TRACE(f->objectName().toStdString());
        const ListaConTodos& repartidores = f == &r ? r.Repartidores : p.Repartidores;
        EXPECT_FALSE(repartidores.todos->isChecked());
        EXPECT_EQ(repartidores.lista->itemCount(), 2) << "the branch's active couriers";
        EXPECT_TRUE(repartidores.lista->checkedCodes().isEmpty());
    }
    // Inside this loop d is a date edit and hides the fixture of the same name.
    for (widgets::DateEdit* d : {r.cdeDesde, r.cdeHasta, p.cdeDesde, p.cdeHasta}) {
        ASSERT_TRUE(d->date());
        EXPECT_EQ(d->date()->date(), hoy);
    }
    EXPECT_FALSE(r.SalRuta.todos->isChecked());
    EXPECT_EQ(p.rgEstado->itemIndex(), TfPendienteRep::Todos);

    // One recorder takes both clicks, so the order of the texts tells who spoke. The summary gives
    // two, the courier and the route exit, so its first failed check does not stop the second. The
    // pending window gives one.
    MessageBoxRecorder cajas;
    r.bImprimir->click();
    p.bImprimir->click();
    EXPECT_EQ(cajas.texts(), (QStringList{u"Debe indicar al menos un repartidor"_s, u"Debe indicar al menos una salida ruta"_s,
                                          u"Debe indicar al menos un repartidor"_s}));
    for (const auto& b : cajas.boxes())
        EXPECT_EQ(b.title, u"Error"_s);
    // Neither table has been opened, which shows that the checks stop the print before any query
    // is made.
    EXPECT_FALSE(fcdmConsultas->tbConsResumAsigRep.isActive());
    EXPECT_FALSE(fcdmConsultas->tbConsPendienteRep.isActive());
}

TEST(TfResumenesRepTest, TheSummarysFragmentEndsTheDayAfterHasta)
{
    ResumenesEnDemo d;
    ASSERT_TRUE(d.o.loggedIn);
    TfResumAsigRep& r = d.resumen();
    // Hasta is the last day of a month on purpose. The assignment column holds a time as well, so
    // the fragment asks for less than the next day: 31 March becomes < '20250401', and an
    // assignment on 31 March at 18:00 is still in.
    d.fechas(r, QDate(2025, 3, 10), QDate(2025, 3, 31));
    const QString fechas = u" and (E.D_FEC_HORA_ASIG_REP >= '20250310' and E.D_FEC_HORA_ASIG_REP < '20250401')"_s;
    const QString cola = kVisibleResumenes + u" group by E.V_COD_REP, E.V_COD_TIPO_SERV, R.V_NOM"_s;
    // With "all" ticked in both lists, the fragment goes straight from the dates to the branch
    // condition: no list of codes is written for the couriers or the route exits.
    r.Repartidores.todos->setChecked(true);
    r.SalRuta.todos->setChecked(true);
    EXPECT_EQ(r.Consulta().text(), fechas + cola);
    testsupport::soloCodigos(r.Repartidores, {u"REP01"_s, u"REP02"_s});
    testsupport::soloCodigos(r.SalRuta, {u"M"_s});
    // Ticked codes become one bracketed group for each list, with "or" inside and "and" between
    // the groups. A single code, such as 'M', keeps its brackets, and the text is compared
    // exactly.
    EXPECT_EQ(r.Consulta().text(),
              fechas + u" and (E.V_COD_REP = 'REP01' or E.V_COD_REP = 'REP02') and (E.V_COD_SAL_RUTA = 'M')"_s + cola);

    // The couriers and route exits are still ticked, so the empty date is the only reason left to
    // refuse. This window titles the box "Información", while the pending window uses "Error" for
    // the same text.
    r.cdeHasta->setDate(std::nullopt);
    MessageBoxRecorder cajas;
    r.bImprimir->click();
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].text, u"Debe indicar un rango de fechas"_s);
    EXPECT_EQ(cajas.boxes()[0].title, u"Información"_s);
    EXPECT_FALSE(fcdmConsultas->tbConsResumAsigRep.isActive());
}

TEST(TfResumenesRepTest, ThePendingFragmentTakesBothDatesAndEachState)
{
    ResumenesEnDemo d;
    ASSERT_TRUE(d.o.loggedIn);
    TfPendienteRep& p = d.pendiente();
    d.fechas(p, QDate(2025, 3, 10), QDate(2025, 3, 12));
    testsupport::soloCodigos(p.Repartidores, {u"REP02"_s});
    // The delivery date is compared with "between" and both days as typed, so hasta stays 20250312
    // here. It is not moved to the next day as in the summary's fragment.
    const QString cabeza = u" and (E.D_FEC_ENTR between '20250310' and '20250312') and (E.V_COD_REP = 'REP02')"_s;
    const QString cola = kVisibleResumenes + u" order by E.V_COD_REP, E.D_FEC_ENTR"_s;
    const struct {
        TfPendienteRep::Estado estado;
        QString texto;
        QString condicion;
    } casos[] = {
        {TfPendienteRep::Ingresados, u"Ingresados"_s,
         u" and ((E.F_REEMBOLSO <> 0 and EA.D_FEC_ING is not null) or (E.F_PORTE_DEB <> 0 and EA2.D_FEC_ING is not null) or "
         "(E.F_COB_CLI <> 0 and EA3.D_FEC_ING is not null))"_s},
        {TfPendienteRep::PendientesIngreso, u"Pendientes de ingreso"_s,
         u" and ((E.F_REEMBOLSO <> 0 and EA.D_FEC_ING is null) or (E.F_PORTE_DEB <> 0 and EA2.D_FEC_ING is null) or "
         "(E.F_COB_CLI <> 0 and EA3.D_FEC_ING is null))"_s},
        {TfPendienteRep::Todos, u"Todos"_s, u" and (E.F_REEMBOLSO <> 0 or E.F_PORTE_DEB <> 0 or E.F_COB_CLI <> 0)"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        // The values of Estado serve as positions in the radio group, so reordering either one
        // alone would break the caption check that follows.
        p.rgEstado->button(c.estado)->click();
        EXPECT_EQ(p.rgEstado->button(c.estado)->text(), c.texto);
        EXPECT_EQ(p.Consulta().text(), cabeza + c.condicion + cola);
    }

    p.cdeDesde->setDate(std::nullopt);
    MessageBoxRecorder cajas;
    p.bImprimir->click();
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].text, u"Debe indicar un rango de fechas"_s);
    EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
}

TEST(TfResumenesRepTest, CaptionsAndKeyHelp)
{
    ResumenesEnDemo d;
    ASSERT_TRUE(d.o.loggedIn);
    TfResumAsigRep& r = d.resumen();
    TfPendienteRep& p = d.pendiente();
    const QString navega = u"[F3] Buscar fecha, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    // The date edits have an empty texto because they are not buttons: the cast below gives null
    // for them, and only their key help is compared.
    const struct {
        TfFormBase* form;
        QWidget* control;
        QString texto;
        QString ayuda;
    } casos[] = {
        {&r, r.cdeDesde, QString(), navega},
        {&r, r.Repartidores.todos, u"Todos"_s, u"[Espacio] Marcar/Desmarcar"_s},
        {&r, r.SalRuta.todos, u"Todas"_s, u"[Espacio] Marcar/Desmarcar"_s},
        {&r, r.bImprimir, u"Imprimir"_s, u"[Intro] Imprimir, [Esc] Cerrar"_s},
        {&r, r.bCerrar, u"Cerrar"_s, u"[Intro, Esc] Cerrar"_s},
        {&p, p.cdeHasta, QString(), navega},
        {&p, p.Repartidores.todos, u"Todos"_s, u"[Espacio] Marcar/Desmarcar"_s},
        {&p, p.bImprimir, u"Imprimir"_s, u"[Intro] Imprimir, [Esc] Cerrar"_s},
        {&p, p.bCerrar, u"Cerrar"_s, u"[Intro, Esc] Cerrar"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        if (auto* b = qobject_cast<QAbstractButton*>(c.control)) {
            // The ampersand marks the keyboard shortcut inside the caption and is taken out, so
            // the expected texts hold the visible words alone.
            EXPECT_EQ(b->text().remove(u'&'), c.texto);
        }
        EXPECT_EQ(c.form->AyudaTeclado(c.control), c.ayuda);
    }
    const struct {
        QGroupBox* grupo;
        QString titulo;
    } grupos[] = {
        {r.Repartidores.grupo, u" Repartidores "_s},
        {r.SalRuta.grupo, u" Salida ruta "_s},
        {p.Repartidores.grupo, u" Repartidores "_s},
        {p.rgEstado, u" Estado "_s},
    };
    for (const auto& g : grupos)
        if (g.grupo) {
            EXPECT_EQ(g.grupo->title(), g.titulo);
        }
    // The titles are compared with their spaces. This one has none at its end, while the pending
    // window's has one.
    EXPECT_EQ(r.findChild<QGroupBox*>(u"gbFechas"_s)->title(), u" Rango de fechas de asignación"_s);
    EXPECT_EQ(p.findChild<QGroupBox*>(u"gbFechas"_s)->title(), u" Rango de fechas de entrega "_s);
}

TEST(TfResumenesRepTest, ThePrintsListTheCouriersOfTheDay)
{
    ResumenesEnDemo d;
    ASSERT_TRUE(d.o.loggedIn);
    TfResumAsigRep& r = d.resumen();
    r.Repartidores.todos->setChecked(true);
    r.SalRuta.todos->setChecked(true);
    MessageBoxRecorder cajas;
    // The dates stay at the day the window opened with, so the print covers today. textoImpreso
    // runs the click and gives back the text of the PDF, or nothing when it cannot be read.
    const std::optional<QString> resumen = testsupport::textoImpreso(d.o.dir.file(u"resumen.pdf"_s), [&] { r.bImprimir->click(); });
    // Checked before the possible skip, so a refused print still fails the test on a machine
    // without pdftotext.
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    if (!resumen)
        GTEST_SKIP() << "pdftotext is not installed";
    testsupport::esperaEnTexto(*resumen, {u"Resumen de asignación de reparto"_s, u"Repartidor Uno"_s, u"Repartidor Dos"_s});

    TfPendienteRep& p = d.pendiente();
    testsupport::soloCodigos(p.Repartidores, {u"REP01"_s});
    const std::optional<QString> pendiente = testsupport::textoImpreso(d.o.dir.file(u"pendiente.pdf"_s), [&] { p.bImprimir->click(); });
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    // An ASSERT and not a skip: the first PDF was read to get this far, so the tool is there and
    // an empty result means that this print failed.
    ASSERT_TRUE(pendiente);
    testsupport::esperaEnTexto(*pendiente, {u"Pendiente por repartidores"_s, u"Repartidor Uno"_s, u"0000010000010000000951"_s,
                                            u"0000010000010000000952"_s});
    // Only REP01 is ticked, so the other courier, who was in the summary, must be absent from this
    // print.
    EXPECT_FALSE(pendiente->contains(u"Repartidor Dos"_s));
    EXPECT_EQ(fcdmConsultas->tbConsPendienteRep.indexFieldNames(), QString()) << "the order is put back";
}

} // namespace
