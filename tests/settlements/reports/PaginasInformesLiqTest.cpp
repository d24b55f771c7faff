// The settlement reports' panels alone on the kit's host-less context: the customers' "Todos"
// switching the data panel to its detailed reports and back, the mode buttons, the fee period's
// exits, what each panel reads, and the agencies lists holding the session branch alone.
#include "settlements/reports/settlement/ModeloInformesLiq.h"
#include "settlements/reports/settlement/PaginasInformesLiq.h"

#include "framework/forms/PaginaRangoFechas.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "tests/support/ContextoPaginaSinHost.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

// Three settlement report panels run here on one shared model, with no report window around them.
// The specialization below tells the context how to build that model from the agencies table and a
// branch code. Each test makes its own PanelesLiq, which fills that table, creates the pages and
// leaves them to be driven through their widgets. A change on the customers panel also reaches the
// model and the data panel, and Lee on a panel copies its choices into a FiltroInformesLiq that
// the test then inspects.
template <>
struct ModeloSinHost<ModeloInformesLiq> {
    // The branch code given here is the one the agencies test expects back in V_COD = '000002', so
    // the two must change together.
    explicit ModeloSinHost(DataModules& dm) : modelo(dm.consultas.tbConsAgencias, u"000002"_s) {}
    ModeloInformesLiq modelo;
};

namespace {

struct PanelesLiq : ContextoPaginaSinHost<ModeloInformesLiq> {
    PanelesLiq()
    {
        // All three rows are active, so B_ACTIVA cannot tell them apart: 000001 and 000003 drop
        // out of the lists by their code alone.
        DataModules::openLocal(dm.consultas.tbConsAgencias,
                               {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Central"_s}, {u"B_ACTIVA"_s, true}},
                                {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Norte"_s}, {u"B_ACTIVA"_s, true}},
                                {{u"V_COD"_s, u"000003"_s}, {u"V_NOM"_s, u"Sur"_s}, {u"B_ACTIVA"_s, true}}});
        datos = crea<PaginaDatosLiq>();
        agencias = crea<PaginaAgenciasLiq>();
        clientes = crea<PaginaClientesLiq>();
    }
    // "name:enabled:checked" of the seven boxes in their order.
    QStringList cajas() const
    {
        // Two marks follow the colon: E or - for enabled, X or - for checked. So chbDetCli:-X is a
        // box still ticked but greyed out, and chbDetProve:E- one that can be used but is not
        // ticked.
        QStringList out;
        for (int i = 0; i < NumDetallesLiq; ++i) {
            // The cast needs the DetalleLiq values to run from 0 to NumDetallesLiq - 1 without
            // gaps; their order is that of the expected lists.
            const QCheckBox* c = datos->Detalle(DetalleLiq(i));
            out << c->objectName() + u':' + (c->isEnabled() ? u'E' : u'-') + (c->isChecked() ? u'X' : u'-');
        }
        return out;
    }

    PaginaDatosLiq* datos = nullptr;
    PaginaAgenciasLiq* agencias = nullptr;
    PaginaClientesLiq* clientes = nullptr;
};

} // namespace

TEST(PaginasInformesLiq, UncheckingAllCustomersSwitchesToTheDetailedReportsACustomerNarrows)
{
    PanelesLiq p;
    PaginaDatosLiq& d = *p.datos;
    EXPECT_TRUE(d.rbtnResumido->isChecked());
    EXPECT_TRUE(d.chbResAge->isEnabled());
    EXPECT_EQ(p.cajas(), (QStringList{u"chbDetCli:-X"_s, u"chbDetProve:-X"_s, u"chbDetCobrosPagos:-X"_s, u"chbDetCarCli:-X"_s,
                                      u"chbDetCarProve:-X"_s, u"chbCanonCli:-X"_s, u"chbCanonProve:-X"_s}));

    const struct {
        const char* paso;
        std::function<void()> haz;
        bool resumido, resumidoUsable, resumen;
        QStringList cajas;
    } pasos[] = {
        {"Detallado", [&] { d.rbtnDetallado->click(); }, false, true, false,
         {u"chbDetCli:EX"_s, u"chbDetProve:EX"_s, u"chbDetCobrosPagos:EX"_s, u"chbDetCarCli:EX"_s, u"chbDetCarProve:EX"_s,
          u"chbCanonCli:EX"_s, u"chbCanonProve:EX"_s}},
        {"Resumido", [&] { d.rbtnResumido->click(); }, true, true, true,
         {u"chbDetCli:-X"_s, u"chbDetProve:-X"_s, u"chbDetCobrosPagos:-X"_s, u"chbDetCarCli:-X"_s, u"chbDetCarProve:-X"_s,
          u"chbCanonCli:-X"_s, u"chbCanonProve:-X"_s}},
        {"Todos unchecked", [&] { p.clientes->chbCli->setChecked(false); }, false, false, false,
         {u"chbDetCli:EX"_s, u"chbDetProve:--"_s, u"chbDetCobrosPagos:EX"_s, u"chbDetCarCli:EX"_s, u"chbDetCarProve:--"_s,
          u"chbCanonCli:--"_s, u"chbCanonProve:--"_s}},
        // Checked again: the four come back usable but stay unchecked; "Resumido" may be chosen.
        {"Todos checked", [&] { p.clientes->chbCli->setChecked(true); }, false, true, false,
         {u"chbDetCli:EX"_s, u"chbDetProve:E-"_s, u"chbDetCobrosPagos:EX"_s, u"chbDetCarCli:EX"_s, u"chbDetCarProve:E-"_s,
          u"chbCanonCli:E-"_s, u"chbCanonProve:E-"_s}},
    };
    for (const auto& paso : pasos) {
        SCOPED_TRACE(paso.paso);
        paso.haz();
        EXPECT_EQ(d.rbtnResumido->isChecked(), paso.resumido);
        EXPECT_EQ(d.rbtnDetallado->isChecked(), !paso.resumido);
        EXPECT_EQ(d.rbtnResumido->isEnabled(), paso.resumidoUsable);
        // chbResAge belongs to the summary mode: in these steps it is usable exactly while
        // Resumido is checked.
        EXPECT_EQ(d.chbResAge->isEnabled(), paso.resumen);
        EXPECT_EQ(p.cajas(), paso.cajas);
    }
}

TEST(PaginasInformesLiq, TheCustomerEditsFollowAllCustomersAndAreRead)
{
    PanelesLiq p;
    PaginaClientesLiq& c = *p.clientes;
    EXPECT_EQ(c.edCliDesde->maxLength(), 5);
    EXPECT_EQ(c.edCliHasta->maxLength(), 5);
    // The first round checks the starting state, since setting a box that is already checked emits
    // no signal. The last one follows a false, so the edits have to be disabled again and not
    // merely start disabled.
    for (const bool todos : {true, false, true}) {
        c.chbCli->setChecked(todos);
        EXPECT_EQ(p.modelo.TodosClientes(), todos);
        for (QWidget* w : std::initializer_list<QWidget*>{c.edCliDesde, c.edCliHasta, c.edCliLista, c.lbCliDesde, c.lbCliHasta, c.lbCliLista})
            EXPECT_EQ(w->isEnabled(), !todos) << w->objectName().toStdString();
    }
    c.chbCli->setChecked(false);
    c.edCliDesde->setText(u"001"_s);
    // Lee hands the list over as typed, with its quote, comma and space; it does not split it into
    // codes.
    c.edCliLista->setText(u"0'1, 2"_s);
    FiltroInformesLiq f;
    c.Lee(f);
    EXPECT_FALSE(f.todosClientes);
    EXPECT_EQ(f.cliDesde, u"001"_s);
    EXPECT_EQ(f.cliHasta, QString());
    EXPECT_EQ(f.cliLista, u"0'1, 2"_s);
}

TEST(PaginasInformesLiq, TheFeePeriodIsTodaysAndItsEditsKeepOnlyAValidMonthAndYear)
{
    PanelesLiq p;
    PaginaDatosLiq& d = *p.datos;
    // Leaving an edit by Tab needs an active window, because Qt gives keyboard focus to widgets of
    // the active window. Hence the page is made current, shown and waited for before any typing.
    p.paginas.setCurrentWidget(&d);
    p.paginas.show();
    p.paginas.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.paginas));
    d.PasoMostrar();
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(d.edMes->text(), hoy.toString(u"MM"_s));
    EXPECT_EQ(d.edAnno->text(), hoy.toString(u"yyyy"_s));
    EXPECT_EQ(d.cdeDesde->date()->date(), hoy);
    EXPECT_EQ(d.cdeHasta->date()->date(), hoy);
    // isVisible is false for any widget whose window is not shown, so these checks mean something
    // only because the page is on screen by now.
    EXPECT_FALSE(d.rgDatos->isVisible());
    EXPECT_FALSE(d.rgbLiquidacion->isVisible());
    EXPECT_FALSE(d.chbResCli->isVisible());
    EXPECT_FALSE(d.chbResProve->isVisible());
    EXPECT_EQ(d.edMes->maxLength(), 2);
    EXPECT_EQ(d.edAnno->maxLength(), 4);

    // Typed, then left by Tab.
    const struct {
        QLineEdit* edit;
        QString escrito, queda;
    } casos[] = {
        {d.edMes, u"7"_s, u"07"_s}, {d.edMes, u"13"_s, QString()}, {d.edMes, u"0"_s, QString()}, {d.edMes, u"ab"_s, QString()},
        {d.edMes, u"11"_s, u"11"_s}, {d.edAnno, u"202"_s, QString()}, {d.edAnno, u"2026"_s, u"2026"_s}, {d.edAnno, u"2o26"_s, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito.toStdString());
        c.edit->setFocus();
        c.edit->clear();
        QTest::keyClicks(c.edit, c.escrito);
        QTest::keyClick(c.edit, Qt::Key_Tab);
        EXPECT_EQ(c.edit->text(), c.queda);
    }
}

TEST(PaginasInformesLiq, TheDataPanelReadsOnlyTheBoxesThatAreUsable)
{
    PanelesLiq p;
    PaginaDatosLiq& d = *p.datos;
    d.PasoMostrar();
    FiltroInformesLiq f;
    d.Lee(f);
    EXPECT_TRUE(f.resumido);
    EXPECT_TRUE(f.resumenAgencias);
    // The seven boxes start ticked but disabled in summary mode, so a reading by tick alone would
    // give seven trues here.
    EXPECT_EQ(f.detalles, DetallesLiq{});
    EXPECT_EQ(f.rango.desde, QDate::currentDate());
    EXPECT_EQ(f.rango.focoHasta, d.cdeHasta);

    p.clientes->chbCli->setChecked(false);
    d.edMes->setText(u"03"_s);
    // f still holds the values of the first reading, so Lee has to write false over them and not
    // only set what is true.
    d.Lee(f);
    EXPECT_FALSE(f.resumido);
    EXPECT_FALSE(f.resumenAgencias);
    EXPECT_EQ(f.mes, u"03"_s);
    DetallesLiq esperados{};
    for (DetalleLiq e : {DetalleLiq::Cliente, DetalleLiq::CobrosPagos, DetalleLiq::CargosCliente})
        esperados[std::size_t(e)] = true;
    EXPECT_EQ(f.detalles, esperados);
}

TEST(PaginasInformesLiq, TheAgenciesListsHoldTheSessionBranchAloneInAFixedFont)
{
    PanelesLiq p;
    PaginaAgenciasLiq& a = *p.agencias;
    EXPECT_FALSE(p.modelo.Cargado());
    a.Carga();
    EXPECT_TRUE(p.modelo.Cargado());
    EXPECT_EQ(p.modelo.FiltroLista(), u"B_ACTIVA <> 0 and V_COD = '000002'"_s);
    for (const ListaConTodos* l : {&a.AgeCli, &a.AgeProve}) {
        SCOPED_TRACE(l->lista->objectName().toStdString());
        EXPECT_EQ(l->lista->codes(), QStringList{u"000002"_s});
        EXPECT_EQ(l->lista->checkedCodes(), QStringList{u"000002"_s});
        // With a single branch there is nothing to choose: its row and the box are ticked, and
        // both are locked.
        EXPECT_TRUE(l->todos->isChecked());
        EXPECT_FALSE(l->todos->isEnabled());
        EXPECT_FALSE(l->lista->isEnabled());
        EXPECT_EQ(l->lista->font().family(), u"Courier New"_s);
        EXPECT_EQ(l->todos->text(), u"Todas"_s);
    }
    EXPECT_EQ(a.AgeCli.grupo->title(), u" Agencias clientes "_s);
    EXPECT_EQ(a.AgeProve.grupo->title(), u" Agencias proveedoras "_s);
    const int ags = p.paginas.indexOf(&a);
    const int clientes = p.paginas.indexOf(p.clientes);
    EXPECT_EQ(p.paginas.tabText(ags), u"&Agencias"_s);
    EXPECT_EQ(p.paginas.tabText(clientes), u"&Clientes"_s);
}
