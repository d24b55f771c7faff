/*
 * Opens the pickup incident report window on a demo server seeded with two pickups and checks its
 * opening, its marking of solved actions, its filter messages and its print. Each test builds an
 * InformeRec, calls the window's button handlers directly and reads the result from
 * fcdmConsultas->tbInfIncidenciasRec, the table the window and the helpers share. Message boxes
 * are collected by a MessageBoxRecorder, so their texts can be compared after each click.
 */
#include "reports/incidents/pickups/TfInfInciRecogidas.h"

#include "base/appGlobales.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmReports.h"
#include "pickups/form/TfRecMarcaActuInciError.h"
#include "pickups/RegistraRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/RegistraInformes.h"
#include "reports/incidents/report/PaginasIncidencias.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QDate>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// Today's pickup incidents of the demo branch: 9301 with two unsolved actions of the alert types,
// one read, one not, addressed to the other branch; 9302 whose only action is solved already.
// The incident of each carries an action "00" by DEMO addressed to the demo branch, 9302's solved.
QString filasRec()
{
    QString out;
    // The fourth character decides whether action 00 is solved: "9301" ends in 1 and gets
    // B_SOLUCIONADO=0, "9302" ends in 2 and gets 1. One arg call fills both markers, and %1 is
    // replaced at each place it occurs, so the four rows of a pickup keep the same code.
    for (const char* r : {"9301", "9302"})
        out += u"row\tRECOGIDAS\tV_COD=000000%1\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tV_COD_AGE_DES=000001"
               "\tD_FEC_HORA_ALTA=todayT08:00\tD_FEC_REC=today\tV_COD_CLI=00001\tB_VALIDADA=1\tI_BUL=1\n"
               "row\tREC_ESTADOS\tV_COD_REC=000000%1\tI_ID=1\tV_COD_TIPO_EST=PEN\tB_ULT=1\n"
               "row\tREC_INCIDENCIAS\tV_COD_REC=000000%1\tI_ID=1\tV_COD_TIPO_INC=AUS\tB_RESUELTA=0\tD_FEC_HORA_ALTA=todayT08:30\tB_LLAMADA_VERIFICADA=0\n"
               "row\tREC_INC_ACTUACIONES\tV_COD_REC=000000%1\tI_ID_REC_INC=1\tI_ID=1\tV_COD_TIPO_ACTU=00\tV_COD_AGE=000001\tV_TIPO=AGE\tB_LEIDA=0"
               "\tB_SOLUCIONADO=%2\tD_FEC_HORA_ALTA=todayT08:35\tV_COD_USU_ALTA=DEMO\n"_s.arg(QLatin1StringView(r), r[3] == '2' ? u"1"_s : u"0"_s);
    // RCIT is entered ten minutes after RLLA with a higher I_ID, so it is the last action of 9301
    // and the one the tests expect in a list of last actions. The RLLA of 9302 is solved and
    // appears once solved actions are asked for. The two alert rows name the types the window
    // checks on opening.
    out += u"row\tREC_INC_ACTUACIONES\tV_COD_REC=0000009301\tI_ID_REC_INC=1\tI_ID=2\tV_COD_TIPO_ACTU=RLLA\tV_COD_AGE=000002\tV_TIPO=AGE\tB_LEIDA=1"
           "\tB_SOLUCIONADO=0\tD_FEC_HORA_ALTA=todayT08:40\n"
           "row\tREC_INC_ACTUACIONES\tV_COD_REC=0000009301\tI_ID_REC_INC=1\tI_ID=3\tV_COD_TIPO_ACTU=RCIT\tV_COD_AGE=000002\tV_TIPO=AGE\tB_LEIDA=0"
           "\tB_SOLUCIONADO=0\tD_FEC_HORA_ALTA=todayT08:50\n"
           "row\tREC_INC_ACTUACIONES\tV_COD_REC=0000009302\tI_ID_REC_INC=1\tI_ID=2\tV_COD_TIPO_ACTU=RLLA\tV_COD_AGE=000002\tV_TIPO=AGE\tB_LEIDA=1"
           "\tB_SOLUCIONADO=1\tD_FEC_HORA_ALTA=todayT08:40\n"
           "row\tCONS_VAR_GEN_TIPO_ACTU_ALERTAS\tV_COD_TIPO_ACTU=RLLA\n"
           "row\tCONS_VAR_GEN_TIPO_ACTU_ALERTAS\tV_COD_TIPO_ACTU=RCIT\n"_s;
    return out;
}

// One opening of the window with what it needs around it. The server is seeded through the
// initializer list, but the guard and the registrations are declared before it and are therefore
// built first.
struct InformeRec {
    explicit InformeRec(TInfIncRecogidasModoApertura modo = TInfIncRecogidasModoApertura::iemaIncRecNormal) : s(filasRec(), true)
    {
        // These tables belong to the data module and not to the window, so they are closed first
        // and any rows found afterwards come from this opening.
        fcdmConsultas->tbInfIncidenciasRec.close();
        fcdmConsultas->tbConsVarGen.close();
        // Without a menu entry the window takes its rights from the report's own profile row, so
        // the row must be there before the window is created. The first test relies on it to find
        // bbtnSolucionado enabled.
        DataModules::openLocal(s.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnInfInciRecogidas"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        w.reset(TfFormBase::Nuevo<TfInfInciRecogidas>());
        // The mode has to be set before the preset query runs, and that query has already run when
        // the constructor returns.
        w->setModoApertura(modo);
        w->show();
    }
    // "pickup action solved" of the rows of the seeded pickups, sorted.
    QStringList listadas() const
    {
        // A closed table and an open one without seeded rows both give an empty list, so a test
        // that needs a run has to expect concrete rows.
        QStringList out;
        dataset::MemTable& t = fcdmConsultas->tbInfIncidenciasRec;
        if (!t.isActive())
            return out;
        // The walk moves the table's cursor to the end, although the method is const. The prefix
        // keeps pickups 0000009300 to 0000009309 and drops the rest of the demo data; 0000009301
        // with an unsolved RCIT becomes "9301 RCIT 0".
        for (t.first(); !t.eof(); t.next())
            if (t.value(u"V_COD"_s).toString().startsWith(u"000000930"_s))
                out.append(t.value(u"V_COD"_s).toString().right(4) + u' ' + t.value(u"V_COD_TIPO_ACTU"_s).toString() + u' '
                           + (t.value(u"B_SOLUCIONADO"_s).toBool() ? u'1' : u'0'));
        std::sort(out.begin(), out.end());
        return out;
    }
    // Selects the view rows whose key, such as "9301 RCIT", is in the list. The keys leave out the
    // solved flag that listadas() appends, and a key without a row is passed over silently, so the
    // caller should know that its rows are listed.
    void selecciona(const QStringList& claves) const
    {
        widgets::GridTableView& vista = *w->grdInfBase();
        dataset::MemTable& t = fcdmConsultas->tbInfIncidenciasRec;
        QList<int> filas;
        for (int fila = 0; fila < vista.rowCount(); ++fila) {
            // A row of the view need not sit at the same position in the table, so it is
            // translated before the values are read, and a negative position is skipped.
            const int r = vista.tablePositionOfRow(fila);
            if (r >= 0
                && claves.contains(t.valueAt(r, t.fieldIndex(u"V_COD"_s)).toString().right(4) + u' '
                                   + t.valueAt(r, t.fieldIndex(u"V_COD_TIPO_ACTU"_s)).toString()))
                filas.append(fila);
        }
        vista.selectRows(filas);
    }

    // Members are destroyed in reverse order: the window goes first, then the server, the
    // registrations and at last the session guard. Moving the window up would leave it alive after
    // the server it works with.
    testsupport::SesionActivaGuard guard;
    const core::Registrations registros = RegistraInformes();
    const core::Registrations recogidas = RegistraRecogidas();
    testsupport::OnDemoServer s;
    std::unique_ptr<TfInfInciRecogidas> w;
};

} // namespace

// Either opening presets the alert filter and runs it at once; the alert at the central branch
// keeps to the others' actions on incidents with an open "00" addressed to it.
TEST(TfInfInciRecogidas, EachOpeningPresetsTheAlertFilterAndRunsIt)
{
    for (const auto modo : {TInfIncRecogidasModoApertura::iemaIncRecNormal, TInfIncRecogidasModoApertura::iemaAlertaRecActuaciones}) {
        const bool alerta = modo == TInfIncRecogidasModoApertura::iemaAlertaRecActuaciones;
        SCOPED_TRACE(alerta ? "alert" : "report");
        // Created before the window, so that a box raised during the opening is recorded too; the
        // test expects none.
        MessageBoxRecorder cajas;
        InformeRec i(modo);
        ASSERT_TRUE(i.s.loggedIn);
        EXPECT_EQ(i.w->windowTitle(), u"Informe de incidencias de recogidas"_s);
        EXPECT_EQ(i.w->Fechas().cbbFechas->currentText(), u"Alta de actuación"_s);
        EXPECT_EQ(i.w->Fechas().cdeHasta->date()->date(), QDate::currentDate());
        EXPECT_EQ(i.w->Actuaciones().chlbLista()->checkedCodes(), (QStringList{u"RCIT"_s, u"RLLA"_s}));
        EXPECT_TRUE(i.w->Otros().action(u"bbtnSolucionado"_s)->isVisible()) << "the demo branch is the central one";
        EXPECT_TRUE(i.w->Otros().action(u"bbtnSolucionado"_s)->isEnabled()) << "an opening without a menu entry takes the report's profile";
        EXPECT_EQ(i.w->Incidencias().chbPropios->text(), u"Recogidas propias"_s);
        EXPECT_EQ(i.w->Modelo().Consulta().contains(u"ISNULL(RIAU.V_COD_USU_ALTA, '') <> ''"_s), alerta);
        // The mode has already fallen back to normal although the text of the opening's query
        // still holds the alert condition. The click further down builds a new text, and that one
        // lacks it.
        EXPECT_EQ(i.w->ModoApertura(), TInfIncRecogidasModoApertura::iemaIncRecNormal);
        // The last incident's last matching action of the alert types, unsolved.
        EXPECT_EQ(i.listadas(), QStringList{u"9301 RCIT 0"_s});
        EXPECT_EQ(cajas.texts(), QStringList());
        i.w->bbtnAplicarFiltroClick();
        EXPECT_FALSE(i.w->Modelo().Consulta().contains(u"RIAU.V_COD_USU_ALTA, ''"_s)) << "later runs have no alert part";
    }
}

TEST(TfInfInciRecogidas, MarkingSolvedSendsTheSelectedRowsListsTheRefusedAndRunsTheQueryAgain)
{
    InformeRec i;
    ASSERT_TRUE(i.s.loggedIn);
    // Index 0 in both groups together with the solved actions gives one row per pickup: RCIT for
    // 9301, without its earlier RLLA, and RLLA for 9302.
    i.w->Actuaciones().rgActuMostrar->setItemIndex(0);
    i.w->Incidencias().rgInciMostrar->setItemIndex(0);
    i.w->Actuaciones().chbSolucionadas->setChecked(true);
    MessageBoxRecorder cajas;
    i.w->bbtnAplicarFiltroClick();
    ASSERT_EQ(i.listadas(), (QStringList{u"9301 RCIT 0"_s, u"9302 RLLA 1"_s}));

    QStringList lista;
    QTimer espera;
    // The error list opens while bbtnSolucionadoClick is still running, so it is read and closed
    // from a timer. Each tick looks through the top level windows for a visible list and returns
    // until there is one.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        TfRecMarcaActuInciError* errores = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<TfRecMarcaActuInciError*>(w); e && e->isVisible())
                errores = e;
        if (!errores)
            return;
        // Stopped before the list is read, so that no later tick adds the same texts again.
        espera.stop();
        lista.append(errores->windowTitle());
        for (int f = 0; f < errores->grdIncidencias->rowCount(); ++f)
            lista.append(errores->grdIncidencias->item(f, errores->grdIncidencias->columnCount() - 1)->text());
        errores->bCerrar->click();
        // If the click leaves the list open, it is rejected here, so that the handler waiting for
        // it can go on.
        if (errores->isVisible())
            errores->reject();
    });
    espera.start(20);
    i.selecciona({u"9301 RCIT"_s, u"9302 RLLA"_s});
    i.w->bbtnSolucionadoClick();
    // The timer may still be running if no list was shown, and its lambda refers to local
    // variables of this test.
    espera.stop();
    EXPECT_EQ(cajas.texts(), QStringList{u"Algunas actuaciones no han podido ser marcadas como solucionadas, se muestran a continuación"_s});
    // 9301 is accepted and 9302 refused because its actions are solved already, so the list holds
    // its title and a single message.
    EXPECT_EQ(lista, (QStringList{u"Listado de errores al solucionar actuaciones"_s, u"Todas las actuaciones se encuentran solucionadas"_s}));
    EXPECT_EQ(i.listadas(), (QStringList{u"9301 RCIT 1"_s, u"9302 RLLA 1"_s})) << "the rows read again";

    cajas.clear();
    // With the table closed nothing can be selected, and the handler answers with its message.
    fcdmConsultas->tbInfIncidenciasRec.close();
    i.w->bbtnSolucionadoClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe seleccionar al menos un registro"_s});
}

TEST(TfInfInciRecogidas, AFailedCheckKeepsTheRowsAndShowsItsMessages)
{
    InformeRec i;
    ASSERT_TRUE(i.s.loggedIn);
    // The opening has run the preset query, so these are real rows and the comparison at the end
    // shows that a refused filter does not empty the list.
    const QStringList antes = i.listadas();
    MessageBoxRecorder cajas;
    i.w->Actuaciones().chlbLista()->checkAll(false);
    i.w->Actuaciones().chbActuPropias->setChecked(false);
    i.w->Actuaciones().chbActuRecibidas->setChecked(false);
    i.w->bbtnAplicarFiltroClick();
    // Neither own nor received (the demo user's type must name one) and no action type.
    EXPECT_EQ(cajas.texts(), (QStringList{u"Debe indicar al menos una actuación"_s, u"Debe indicar al menos una actuación"_s}));
    EXPECT_EQ(i.listadas(), antes);
}

TEST(TfInfInciRecogidas, PrintingShowsTheRowsAndTheLastRunsDates)
{
    InformeRec i;
    ASSERT_TRUE(i.s.loggedIn);
    TfcdmReports informes(i.s.d->client);
    fcdmReports = &informes;
    // The global pointer refers to a local object. The guard is declared after that object and so
    // runs before it is destroyed, also when the test leaves early.
    const auto fin = qScopeGuard([] { fcdmReports = nullptr; });
    for (dataset::MemTable* t : {&informes.tbReports, &informes.tbReportsTablas})
        t->setParam(u"V_AP"_s, u"CLIENT"_s);
    // The print takes its date caption from the last run, so the kind is chosen first and the
    // filter applied afterwards; Alta is expected to print as "Fecha solicitud".
    i.w->Fechas().cbbFechas->setCurrentIndex(int(FechaInfInciRecogidas::Alta));
    i.w->bbtnAplicarFiltroClick();
    ASSERT_FALSE(i.listadas().isEmpty());
    QTemporaryDir dir;
    const std::optional<QString> texto = testsupport::textoImpreso(dir.filePath(u"inf.pdf"_s), [&] { i.w->bbtnImprimirClick(); });
    if (!texto)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(texto->contains(u"Informe de incidencias de recogidas"_s)) << texto->toStdString();
    EXPECT_TRUE(texto->contains(u"Fecha solicitud"_s));
    EXPECT_TRUE(texto->contains(QDate::currentDate().toString(u"dd/MM/yyyy"_s)));
    EXPECT_TRUE(texto->contains(u"0000009301"_s));
}
