/*
 * Runs the incident report window against a demo server seeded with two shipments, and checks the
 * preset filter, the alert opening, the marking of actions as solved and a refused run. `filas`
 * gives the seed as text; `InformeInc` starts the server with it, opens the window and reads or
 * selects its rows. The listed rows live in a table of the global `fcdmConsultas`, not in the
 * window, so the fixture closes that table before it makes a window. Showing the window already
 * runs the query, so what the first run depends on must be set before that.
 */
#include "reports/incidents/report/TfInfIncidencias.h"

#include "base/appGlobales.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/RegistraInformes.h"
#include "reports/incidents/TfEnvMarcaActuInciError.h"
#include "reports/incidents/report/PaginasIncidencias.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QDate>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// Today's incidents of the demo branch: 8301 with two unsolved actions of the alert types, one read,
// one not; 8302 whose only action is solved already. The alerts reach two days back.
QString filas(bool diasMaxAlertas)
{
    // Each line is "row", a table and its COLUMN=value fields, parted by tabs. Dates are given as
    // "today" so the rows stay inside a range that ends on the current day. The hours matter too:
    // 8301's LLA is of 08:10 and its NEN of 08:20, which makes NEN the last action of that
    // incident.
    QString out =
        u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008301\tD_FECHA=today\tV_COD_AGE_DES=000001\tV_COD_CLI=00001\n"
        "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008302\tD_FECHA=today\tV_COD_AGE_DES=000001\tV_COD_CLI=00001\n"
        "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008301\tI_ID=1\tV_COD_TIPO_EST=TRA\tB_ULT=1\n"
        "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008302\tI_ID=1\tV_COD_TIPO_EST=TRA\tB_ULT=1\n"
        "row\tENV_INCIDENCIAS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008301\tI_ID=1\tV_COD_TIPO_INC=AUS\tB_RESUELTA=0"
        "\tD_FEC_HORA_ALTA=todayT08:00:00\n"
        "row\tENV_INCIDENCIAS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008302\tI_ID=1\tV_COD_TIPO_INC=DIR\tB_RESUELTA=0"
        "\tD_FEC_HORA_ALTA=todayT08:00:00\n"
        "row\tENV_INC_ACTUACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008301\tI_ID_ENV_INC=1\tI_ID=1\tV_COD_TIPO_ACTU=LLA"
        "\tV_COD_AGE=000001\tV_TIPO=AGE\tB_LEIDA=1\tB_SOLUCIONADO=0\tD_FEC_HORA_ALTA=todayT08:10:00\n"
        "row\tENV_INC_ACTUACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008301\tI_ID_ENV_INC=1\tI_ID=2\tV_COD_TIPO_ACTU=NEN"
        "\tV_COD_AGE=000001\tV_TIPO=AGE\tB_LEIDA=0\tB_SOLUCIONADO=0\tD_FEC_HORA_ALTA=todayT08:20:00\n"
        "row\tENV_INC_ACTUACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008302\tI_ID_ENV_INC=1\tI_ID=1\tV_COD_TIPO_ACTU=LLA"
        "\tV_COD_AGE=000001\tV_TIPO=AGE\tB_LEIDA=1\tB_SOLUCIONADO=1\tD_FEC_HORA_ALTA=todayT08:10:00\n"
        "row\tCONS_VAR_GEN_TIPO_ACTU_ALERTAS\tV_COD_TIPO_ACTU=LLA\n"
        "row\tCONS_VAR_GEN_TIPO_ACTU_ALERTAS\tV_COD_TIPO_ACTU=NEN\n"_s;
    // With the value 2 the range starts two days before today. Leaving the row out is not enough
    // for the other case, because the demo brings the variable itself; the fixture removes it from
    // the client's table.
    if (diasMaxAlertas)
        out += u"row\tCONS_VAR_GEN\tV_NOM=DiasMaxAlertas\tV_VALOR=2\tV_TIPO=N\n"_s;
    return out;
}

// One demo server with one report window, already shown and so already run once when the
// constructor ends.
struct InformeInc {
    explicit InformeInc(bool diasMaxAlertas = true,
                        TInfIncidenciasModoApertura modo = TInfIncidenciasModoApertura::iemaIncNormal)
        : s(filas(diasMaxAlertas), true)
    {
        // The table is shared by the whole process: closed here, it cannot pass on rows of an
        // earlier window as the result of this one.
        fcdmConsultas->tbInfIncidencias.close();
        // Closed and opened again so that the variables are read anew before the window looks at
        // them.
        dataset::MemTable& vg = fcdmConsultas->tbConsVarGen;
        vg.close();
        vg.open();
        if (!diasMaxAlertas) {
            // The demo's variable taken away, as a server without it answers.
            vg.setReadOnly(false);
            // `locate` finds one record at a time, so the loop goes on until no record of that
            // name is left. The table has to be writable for the deletion, and goes back to
            // read-only afterwards.
            while (vg.locate(u"V_NOM"_s, {core::Variant(u"DiasMaxAlertas"_s)}))
                vg.deleteRecord();
            vg.setReadOnly(true);
        }
        w.reset(TfFormBase::Nuevo<TfInfIncidencias>());
        // The mode comes before `show`, since showing presets the filter and runs it; set later,
        // it would miss the first run.
        w->setModoApertura(modo);
        w->show();
    }
    // "note action solved" of the rows of the seeded shipments, sorted.
    QStringList listadas() const
    {
        // Walking the table moves its current record, although the method is const. A closed table
        // gives an empty list, just as an open one without matching rows does. The prefix lets
        // through notes 0000008300 to 0000008309 and so keeps the demo's own shipments out: note
        // 0000008301 with NEN unsolved becomes "8301 NEN 0".
        QStringList out;
        dataset::MemTable& t = fcdmConsultas->tbInfIncidencias;
        if (!t.isActive())
            return out;
        for (t.first(); !t.eof(); t.next())
            if (t.value(u"V_ALBARAN"_s).toString().startsWith(u"000000830"_s))
                out.append(t.value(u"V_ALBARAN"_s).toString().right(4) + u' ' + t.value(u"V_COD_TIPO_ACTU"_s).toString() + u' '
                           + (t.value(u"B_SOLUCIONADO"_s).toBool() ? u'1' : u'0'));
        // Sorted, so the tests do not depend on the order in which the query returns the rows.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Selects the grid rows of the "note action" pairs.
    void selecciona(const QStringList& albaranes) const
    {
        // Grid rows are turned into table positions before a value is read, as the two need not be
        // in the same order; a negative position has no record and is skipped. A pair that matches
        // no row is passed over without notice, so a test should first check `listadas`.
        widgets::GridTableView& vista = *w->grdInfBase();
        dataset::MemTable& t = fcdmConsultas->tbInfIncidencias;
        QList<int> filas;
        for (int fila = 0; fila < vista.rowCount(); ++fila) {
            const int r = vista.tablePositionOfRow(fila);
            if (r >= 0
                && albaranes.contains(t.valueAt(r, t.fieldIndex(u"V_ALBARAN"_s)).toString().right(4) + u' '
                                      + t.valueAt(r, t.fieldIndex(u"V_COD_TIPO_ACTU"_s)).toString()))
                filas.append(fila);
        }
        vista.selectRows(filas);
    }

    // The order of these members counts: they are destroyed from last to first, so the window goes
    // while the server still stands, and the session guard goes after both.
    testsupport::SesionActivaGuard guard;
    const core::Registrations registros = RegistraInformes();
    testsupport::OnDemoServer s;
    std::unique_ptr<TfInfIncidencias> w;
};

} // namespace

// Runs once with the variable and once without it; the start date is the only expectation that
// differs, today minus 2 or today itself.
TEST(TfInfIncidencias, EachShowingPresetsTheAlertFilterAndRunsIt)
{
    for (const bool dias : {true, false}) {
        SCOPED_TRACE(dias ? "with DiasMaxAlertas" : "without DiasMaxAlertas: 0 days");
        // Created before the fixture so that it also catches a box opened by the run inside the
        // constructor.
        MessageBoxRecorder cajas;
        InformeInc i(dias);
        ASSERT_TRUE(i.s.loggedIn);
        EXPECT_EQ(i.w->windowTitle(), u"Informe de incidencias"_s);
        EXPECT_EQ(i.w->cbbFechas().currentText(), u"Alta de actuación"_s);
        const QDate hoy = QDate::currentDate();
        EXPECT_EQ(i.w->cdeHasta().date()->date(), hoy);
        EXPECT_EQ(i.w->cdeDesde().date()->date(), hoy.addDays(dias ? -2 : 0)) << "Desde never falls after Hasta";
        EXPECT_FALSE(i.w->Actuaciones().chbTodas()->isChecked());
        // These are the two codes seeded in CONS_VAR_GEN_TIPO_ACTU_ALERTAS.
        EXPECT_EQ(i.w->Actuaciones().chlbLista()->checkedCodes(), (QStringList{u"LLA"_s, u"NEN"_s}));
        EXPECT_TRUE(i.w->Incidencias().chbResueltas->isChecked());
        EXPECT_EQ(i.w->Incidencias().rgInciMostrar->itemIndex(), 1);
        EXPECT_EQ(cajas.texts(), QStringList());
        EXPECT_EQ(i.listadas(), (QStringList{u"8301 NEN 0"_s})) << "the last unsolved action of each incident";
        EXPECT_EQ(i.w->ModoApertura(), TInfIncidenciasModoApertura::iemaIncNormal);
        EXPECT_TRUE(i.w->Otros().action(u"bbtnSolucionado"_s)->isVisible()) << "the demo branch is the central one";
        EXPECT_EQ(i.w->Otros().action(u"bbtnSolucionado"_s)->text(), u"Marcar como solucionado"_s);
    }
}

TEST(TfInfIncidencias, TheAlertOpeningKeepsToTheActionsAddressedToTheBranch)
{
    // Assigned before the fixture is built, because its constructor already shows the window and
    // runs the query.
    SesionActiva.CodAgencia = u"000001"_s;
    InformeInc i(true, TInfIncidenciasModoApertura::iemaAlertaEnvActuaciones);
    ASSERT_TRUE(i.s.loggedIn);
    EXPECT_TRUE(i.w->Actuaciones().chbActuPropias->isChecked()) << "the central branch";
    EXPECT_TRUE(i.w->Actuaciones().chbActuRecibidas->isChecked());
    EXPECT_TRUE(i.w->Consulta().contains(u"isnull(EIAU.V_COD_USU_ALTA, '') <> ''"_s));
    // The alert condition belongs to the first run only; applying the filter by hand builds the
    // text again without it.
    i.w->bbtnAplicarFiltroClick();
    EXPECT_FALSE(i.w->Consulta().contains(u"EIAU.V_COD_USU_ALTA, ''"_s)) << "later runs have no alert part";
}

// The selection mixes an incident that can be solved with one that cannot, so a single call has to
// show both outcomes.
TEST(TfInfIncidencias, MarkingSolvedSendsTheSelectedRowsTellsTheOutcomeAndRunsTheQueryAgain)
{
    InformeInc i;
    ASSERT_TRUE(i.s.loggedIn);
    // Together these two settings widen the list from the single NEN row to all three seeded
    // actions, the solved one of 8302 included.
    i.w->Actuaciones().rgActuMostrar->setItemIndex(0);
    i.w->Actuaciones().chbSolucionadas->setChecked(true);
    MessageBoxRecorder cajas;
    i.w->bbtnAplicarFiltroClick();
    ASSERT_EQ(i.listadas(), (QStringList{u"8301 LLA 0"_s, u"8301 NEN 0"_s, u"8302 LLA 1"_s}));

    // The incident whose actions are all solved comes back in the error list.
    cajas.clear();
    QStringList lista;
    int anchosCortos = 0;
    QTimer espera;
    // `lista` is compared as soon as the click returns, so the error list has to be read and
    // closed during the click; the timer does that while the window is open.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        TfEnvMarcaActuInciError* errores = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<TfEnvMarcaActuInciError*>(w); e && e->isVisible())
                errores = e;
        // Not open yet: the next tick looks again.
        if (!errores)
            return;
        // Stopped before anything is read, so that no further tick can add the same cells twice.
        espera.stop();
        lista.append(errores->windowTitle());
        for (int f = 0; f < errores->grdIncidencias->rowCount(); ++f)
            for (int c = 0; c < errores->grdIncidencias->columnCount(); ++c)
                if (c != 4) // the time it was recorded
                    lista.append(errores->grdIncidencias->item(f, c) ? errores->grdIncidencias->item(f, c)->text() : QString());
        // Every caption and message is read whole.
        QTableWidget& g = *errores->grdIncidencias;
        // A column needs the larger of its header's size hint and its longest text; hidden columns
        // are not counted.
        for (int c = 0; c < g.columnCount(); ++c) {
            int necesita = g.horizontalHeader()->sectionSizeHint(c);
            for (int f = 0; f < g.rowCount(); ++f)
                if (g.item(f, c))
                    necesita = std::max(necesita, g.fontMetrics().horizontalAdvance(g.item(f, c)->text()));
            if (!g.isColumnHidden(c))
                anchosCortos += g.columnWidth(c) < necesita ? 1 : 0;
        }
        // If the button leaves the window open, `reject` closes it, so the click under test can
        // still return.
        errores->bCerrar->click();
        if (errores->isVisible())
            errores->reject();
    });
    espera.start(20);
    // One row of 8301's incident solves its every action.
    i.selecciona({u"8301 NEN"_s, u"8302 LLA"_s});
    i.w->bbtnSolucionadoClick();
    espera.stop();
    EXPECT_EQ(cajas.texts(), QStringList{u"Algunas actuaciones no han podido ser marcadas como solucionadas, se muestran a continuación"_s});
    EXPECT_EQ(lista, (QStringList{u"Información sobre solucionar actuaciones"_s, u"000001"_s, u"000001"_s, u"0000008302"_s, u"DIR"_s,
                                  u"Todas las actuaciones se encuentran solucionadas"_s}));
    EXPECT_EQ(anchosCortos, 0) << "a column of the error list cuts its caption or a message";
    // 8301's LLA has changed to solved as well, although only its NEN row was selected.
    EXPECT_EQ(i.listadas(), (QStringList{u"8301 LLA 1"_s, u"8301 NEN 1"_s, u"8302 LLA 1"_s})) << "the rows read again";

    cajas.clear();
    // All three actions are solved by now, so leaving the solved ones out empties the list.
    i.w->Actuaciones().chbSolucionadas->setChecked(false);
    i.w->bbtnAplicarFiltroClick();
    EXPECT_EQ(i.listadas(), QStringList());

    // No rows, nothing marked: the message alone, nothing sent.
    cajas.clear();
    // Without this the marking call made above would still be in the log and fail the loop below.
    i.s.server->clearCallLog();
    fcdmConsultas->tbInfIncidencias.close();
    i.w->bbtnSolucionadoClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe seleccionar al menos un registro"_s});
    for (const auto& e : i.s.server->callLog())
        EXPECT_NE(e.method, u"MarcaActuacionesSolucionadasEnvio"_s);
}

TEST(TfInfIncidencias, AFailedCheckKeepsTheRowsAndShowsItsMessages)
{
    InformeInc i;
    ASSERT_TRUE(i.s.loggedIn);
    const QStringList antes = i.listadas();
    MessageBoxRecorder cajas;
    // With "Todas" unchecked by the preset, clearing the list leaves no action chosen, and the run
    // is refused before it touches the table.
    i.w->Actuaciones().chlbLista()->checkAll(false);
    i.w->bbtnAplicarFiltroClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar al menos una actuación"_s});
    EXPECT_EQ(i.listadas(), antes);
}
