/*
 * Drives the shipments-by-state report window on a demo server seeded with one shipment of three
 * states, and checks the rows, messages, printing texts, captions and key help. Most of the work
 * goes through a fixture that closes the shared result table and shows a new window. A test then
 * sets controls, presses the filter button and reads the rows back from that table, which belongs
 * to the global fcdmConsultas and not to the window. A refused run must therefore leave both the
 * table and the printing texts as the previous run left them.
 */
#include "reports/shipments/TfInfEnviosEstados.h"

#include "base/appGlobales.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/shipments/TfInfEnviosGeneral.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// A shipment in transit today with three states: one by the demo user, one by a courier and the
// last by a department.
const QString kFilasInfEst =
    u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008201\tD_FECHA=today\tD_FEC_ENTR=today"
    "\tV_COD_AGE_DES=000002\tV_COD_CLI=00001\tB_ANULADO=0\n"
    "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008201\tI_ID=1\tV_COD_TIPO_EST=TRA\tB_ULT=0"
    "\tV_COD_USU_ALTA=DEMO\n"
    "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008201\tI_ID=2\tV_COD_TIPO_EST=REP\tB_ULT=0"
    "\tV_COD_REP_ALTA=REP01\n"
    "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008201\tI_ID=3\tV_COD_TIPO_EST=ENT\tB_ULT=1"
    "\tV_COD_CLI_ALTA=00001\tV_COD_CLI_DEP_ALTA=DEP1\n"_s;

// The members are declared in the order they are needed: session guard, server, window.
// Destruction runs the other way, so the window goes while the server and the session are still
// there.
struct InformeInfEst {
    InformeInfEst() : s(kFilasInfEst, true)
    {
        // The table outlives a window because the global module holds it. Without the close, rows
        // fetched by an earlier test could be taken for this one's, and the check that the report
        // opens empty could fail.
        fcdmConsultas->tbInfEnviosEstados.close();
        w.reset(TfFormBase::Nuevo<TfInfEnviosEstados>());
        w->show();
    }
    // The state rows of the seeded shipment: id, kind and code of who entered it.
    QStringList filas() const
    {
        // A closed table and an open one without the seeded shipment both give an empty list, so a
        // test that must tell them apart asks isActive() itself.
        QStringList out;
        dataset::MemTable& t = fcdmConsultas->tbInfEnviosEstados;
        if (!t.isActive())
            return out;
        // The walk moves the shared table's current row. Rows of other shipments are skipped, so
        // whatever else the filter lets through does not alter the result.
        for (t.first(); !t.eof(); t.next())
            if (t.value(u"V_ALBARAN"_s).toString() == u"0000008201")
                out.append(t.value(u"I_ID"_s).toString() + u' ' + t.value(u"CI_TIPO_ALTA"_s).toString() + u' '
                           + t.value(u"CV_COD_ALTA"_s).toString());
        // Each text begins with the state's id, so sorting puts the states in id order whatever
        // order they were fetched in. This holds for ids of one digit, as seeded here; "10" would
        // sort before "2".
        std::sort(out.begin(), out.end());
        return out;
    }

    testsupport::SesionActivaGuard guard;
    testsupport::OnDemoServer s;
    std::unique_ptr<TfInfEnviosEstados> w;
};

} // namespace

TEST(TfInfEnviosEstados, F5WithTheDefaultsListsTheStatesAndWhoEnteredEach)
{
    InformeInfEst i;
    ASSERT_TRUE(i.s.loggedIn);
    // Showing the window must not run the query; the table opens with the first filter click.
    EXPECT_FALSE(fcdmConsultas->tbInfEnviosEstados.isActive());
    EXPECT_EQ(i.w->rgBusqFecha().itemIndex(), 0);
    EXPECT_EQ(i.w->rgPOD().itemIndex(), 2);
    EXPECT_EQ(i.w->windowTitle(), u"Informe de envíos por estados"_s);
    EXPECT_GT(i.w->AgeCar().lista->itemCount(), 0);
    EXPECT_EQ(i.w->AgeOri().lista->itemCount(), i.w->AgeCar().lista->itemCount());
    EXPECT_GT(i.w->chlbEstadoPasado().itemCount(), 0);
    EXPECT_FALSE(i.w->chlbEstadoPasado().isEnabled());
    EXPECT_FALSE(i.w->edCliHasta().isEnabled());
    MessageBoxRecorder cajas;
    i.w->bbtnAplicarFiltroClick();
    EXPECT_EQ(cajas.boxes().size(), 0);
    // Each text is id, kind and code. State 1, entered by user DEMO, gives kind 3; state 2, by
    // courier REP01, gives kind 0. State 3 carries both customer 00001 and department DEP1, and
    // the department wins: kind 1 and code DEP1.
    EXPECT_EQ(i.filas(), (QStringList{u"1 3 DEMO"_s, u"2 0 REP01"_s, u"3 1 DEP1"_s}));
    EXPECT_EQ(i.w->TextosImpresion().value(0), u"Fecha tránsito"_s);
}

TEST(TfInfEnviosEstados, ListsBoxesAndPassedStatesNarrowTheRowsAndAFailedCheckKeepsThePrintingTexts)
{
    InformeInfEst i;
    // This first run with the defaults supplies the three rows and the texts that the refused run
    // further down has to leave alone.
    i.w->bbtnAplicarFiltroClick();
    const QStringList textos = i.w->TextosImpresion();

    // Unticking one branch unticks "Todas" alone; ticking another checks nothing more.
    widgets::CheckList& cargo = *i.w->AgeCar().lista;
    // The count is taken before unticking, so n - 1 ticked codes shows that exactly one branch was
    // lost and the others kept their tick.
    const int n = cargo.itemCount();
    cargo.setItemChecked(0, false);
    EXPECT_FALSE(i.w->AgeCar().todos->isChecked());
    EXPECT_EQ(cargo.checkedCodes().size(), n - 1);

    // Passed states: the two boxes exclude each other and enable the list.
    i.w->chbEstadoPasado().click();
    EXPECT_TRUE(i.w->chlbEstadoPasado().isEnabled());
    // The second box clears the first, yet the list stays enabled because one of the two is still
    // ticked. The next click on the same box leaves neither ticked, and that is what disables the
    // list.
    i.w->chbEstadoNoPasado().click();
    EXPECT_FALSE(i.w->chbEstadoPasado().isChecked());
    EXPECT_TRUE(i.w->chlbEstadoPasado().isEnabled());
    i.w->chbEstadoNoPasado().click();
    EXPECT_FALSE(i.w->chlbEstadoPasado().isEnabled());

    // The delivery date passes, then an empty list fails: nothing fetched, the texts kept.
    i.w->rgBusqFecha().setItemIndex(1);
    // The destinations are unticked one at a time, so the list ends up empty without its "all" box
    // being touched.
    for (int k = 0; k < i.w->AgeDes().lista->itemCount(); ++k)
        i.w->AgeDes().lista->setItemChecked(k, false);
    i.w->chbCli().setChecked(false);
    EXPECT_TRUE(i.w->edCliHasta().isEnabled());
    MessageBoxRecorder cajas;
    i.w->bbtnAplicarFiltroClick();
    // One click reports both problems, the destination before the customers, so the checks do not
    // stop at the first failure.
    EXPECT_EQ(cajas.texts(), (QStringList{u"Debe indicar al menos una agencia de destino"_s,
                                          u"Debe rellenar al menos el campo hasta del filtro de clientes"_s}));
    // The date kind was already switched to delivery, so a run that stored its texts before
    // checking would show "Fecha entrega" here in place of the earlier "Fecha tránsito".
    EXPECT_EQ(i.w->TextosImpresion(), textos);
    EXPECT_EQ(i.filas().size(), 3);

    // "Haya pasado por" REP, the customer range up to the demo customer: the shipment's states.
    i.w->AgeDes().todos->setChecked(true);
    // Brings back the charge branch unticked at the start, so this list no longer narrows the
    // result.
    i.w->AgeCar().todos->setChecked(true);
    i.w->edCliHasta().setText(u"00001"_s);
    i.w->chbEstadoPasado().click();
    // Sets every item one way or the other, which leaves REP as the one ticked state. The code is
    // trimmed so that padding does not stop it from matching.
    for (int k = 0; k < i.w->chlbEstadoPasado().itemCount(); ++k)
        i.w->chlbEstadoPasado().setItemChecked(k, i.w->chlbEstadoPasado().itemCode(k).trimmed() == u"REP");
    // The two messages of the refused run are dropped, otherwise the count of zero below would
    // fail.
    cajas.clear();
    i.w->bbtnAplicarFiltroClick();
    EXPECT_EQ(cajas.boxes().size(), 0) << qPrintable(cajas.texts().join(u" | "_s));
    // All three states come back although just one of them is REP: the condition chooses shipments
    // by the states they went through and does not filter the state rows.
    EXPECT_EQ(i.filas().size(), 3);
    EXPECT_EQ(i.w->TextosImpresion().value(0), u"Fecha entrega"_s);
    // REP stays ticked in the list while the condition is reversed, so the same shipment is now
    // left out and no row remains.
    i.w->chbEstadoNoPasado().click();
    i.w->bbtnAplicarFiltroClick();
    EXPECT_EQ(i.filas().size(), 0);
}

// The captions and the key help both windows show, as the system words them.
TEST(TfInfEnviosEstados, BothWindowsShowTheirCaptionsAndKeyHelpAsWorded)
{
    // This test needs two windows and no seeded rows, so it builds its own guard and server
    // instead of using the fixture, in the same order.
    testsupport::SesionActivaGuard guard;
    testsupport::OnDemoServer s(QString(), true);
    std::unique_ptr<TfInfEnviosGeneral> general(TfFormBase::Nuevo<TfInfEnviosGeneral>());
    general->show();
    std::unique_ptr<TfInfEnviosEstados> estados(TfFormBase::Nuevo<TfInfEnviosEstados>());
    estados->show();
    // Gives the text of a control found by object name, whether group box, check box or label. A
    // control of another class gives "?" and a missing one "(none)", so a failure tells a wrong
    // type from a wrong name.
    const auto titulo = [](QWidget* w, const char* nombre) {
        QObject* o = w->findChild<QObject*>(QString::fromUtf8(nombre));
        if (auto* g = qobject_cast<QGroupBox*>(o))
            return g->title();
        if (auto* c = qobject_cast<QCheckBox*>(o))
            return c->text();
        if (auto* l = qobject_cast<QLabel*>(o))
            return l->text();
        return o ? u"?"_s : u"(none)"_s;
    };
    // The spaces around several titles are part of the wording compared, as in " Envíos " with one
    // on each side and " Con comprobante" with one in front.
    const struct {
        QWidget* w;
        const char* nombre;
        const char* texto;
    } casos[] = {
        {general.get(), "rgEnvios", " Envíos "}, {general.get(), "rgTipoEnvios", " Tipo de envíos "},
        {general.get(), "rgTipoInc", " Tipo de inc. "}, {general.get(), "rgTecDest", " Tec. dest. "},
        {general.get(), "gbFechas", " Fecha entrega "}, {general.get(), "gbCodTipoServ", " Tipo de servicio "},
        {general.get(), "gbCodAgeCargo", " Agencia de cargo "}, {estados.get(), "rgBusqFecha", " Buscar por fecha de "},
        {estados.get(), "chbAgeCar", "Todas"}, {estados.get(), "chbEstadoUlt", "Todos"}, {estados.get(), "gbClientes", " Filtro de clientes "},
        {estados.get(), "chbCli", "Todos"}, {estados.get(), "chbEstadoPasado", "Haya pasado por"},
        {estados.get(), "chbEstadoNoPasado", "No haya pasado por"}, {estados.get(), "rgPOD", " Con comprobante"},
        {estados.get(), "lbEstadoUlt", "Último estado"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(titulo(c.w, c.nombre), QString::fromUtf8(c.texto)) << c.nombre;
    // A tab widget that is not found yields an empty list, because the pointer is tested in the
    // loop condition before count() is called.
    const auto pestanas = [](QWidget* w, const char* nombre) {
        QStringList out;
        auto* t = w->findChild<QTabWidget*>(QString::fromUtf8(nombre));
        for (int k = 0; t && k < t->count(); ++k)
            out.append(t->tabText(k));
        return out;
    };
    EXPECT_EQ(pestanas(general.get(), "pcFiltros"), (QStringList{u"&General"_s, u"&Campos personalizados"_s}));
    EXPECT_EQ(pestanas(estados.get(), "pcRangoFechas"), QStringList{u"Rango de fechas"_s});
    EXPECT_EQ(pestanas(estados.get(), "pcRangoAgencias"), (QStringList{u"&Cargo"_s, u"&Origen"_s, u"Desti&no"_s, u"&Estado"_s,
                                                                          u"Co&mprobante"_s, u"Campos &personalizados"_s}));
    // Joins the button captions of the four groups into one list in the order the groups are named
    // here, so the expected texts run group after group.
    const QStringList radios = [&] {
        QStringList out;
        for (const char* g : {"rgEnvios", "rgTipoEnvios", "rgTipoInc", "rgTecDest"}) {
            auto* r = general->findChild<widgets::RadioGroup*>(QString::fromUtf8(g));
            for (int k = 0; k < r->itemCount(); ++k)
                out.append(r->button(k)->text());
        }
        return out;
    }();
    EXPECT_EQ(radios, (QStringList{u"Propios"_s, u"Recibidos"_s, u"Con este origen"_s, u"Con incidencias"_s, u"Interciudades"_s,
                                   u"En reparto"_s, u"En tránsito"_s, u"Con cargos adic."_s, u"Todos"_s, u"Resueltas"_s,
                                   u"Sin resolver"_s, u"Sí"_s, u"No"_s, u"Todos"_s}));
    // These are the two common endings of the key help. Date fields put the F3 text in front of
    // the filter one and check boxes the space bar text, while the state list has a wording of its
    // own without the keys that move to the next or previous field.
    const QString filtro = u"[F9] Ir a envío asociado, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const QString rejilla = u"[F9] Ir a envío asociado, [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s;
    const struct {
        TfFormBase* w;
        const char* control;
        QString ayuda;
    } ayudas[] = {
        {general.get(), "grInfBase", rejilla},
        {general.get(), "cdeDesde", u"[F3] Buscar fecha, "_s + filtro},
        {general.get(), "cbbCampo5", filtro},
        {estados.get(), "grInfBase", rejilla},
        {estados.get(), "cdeHasta", u"[F3] Buscar fecha, "_s + filtro},
        {estados.get(), "rgPOD", filtro},
        {estados.get(), "chbAgeDes", u"[Espacio] Marcar/Desmarcar, "_s + filtro},
        {estados.get(), "chlbEstadoPasado", u"[Espacio] Marcar/Desmarcar, [F9] Ir a envío asociado, [F5] Aplicar filtro, [Esc] Cerrar"_s},
    };
    for (const auto& a : ayudas) {
        QObject* o = a.w->findChild<QObject*>(QString::fromUtf8(a.control));
        // A missing control ends the test here, before its null pointer is passed to
        // AyudaTeclado().
        ASSERT_TRUE(o) << a.control;
        EXPECT_EQ(a.w->AyudaTeclado(o), a.ayuda) << a.control;
    }
}
