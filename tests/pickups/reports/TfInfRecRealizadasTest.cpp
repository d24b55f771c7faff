// The pickups done report over the stand-in: the couriers it lists, its two checks before any
// call, and the JSON of filters it sends.
#include "pickups/reports/TfInfRecRealizadas.h"

#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridTableView.h"
#include "tests/pickups/reports/ImpresionRecogidasServidor.h"
#include "platform/reporting/PreparedReport.h"
#include "platform/reporting/ReportPreview.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PythonRunner.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

#include <iostream>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Each case spoils one input and keeps the other valid, so a box can only come from the check
// under test. Both checks must leave the server's call count at zero.
TEST(TfInfRecRealizadas, EachFailedCheckStopsBeforeTheCall)
{
    ImpresionRecogidasServidor srv;
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfInfRecRealizadas>(u"bbtnInfRecRealizadas"_s);
    f->setMontaJSONFiltros(true);
    f->show();
    EXPECT_EQ(f->CodRep.lista->codes(), (QStringList{u"REP01"_s, u"REP02"_s})) << "active couriers only, by code";
    EXPECT_EQ(f->cbbFechas->currentText(), u"Recogida"_s);
    EXPECT_EQ(f->cdeDesde->date()->date(), QDate::currentDate()) << "today when empty at showing";
    const struct {
        const char* name;
        bool sinHasta;
        bool ningunRepartidor;
        const char* mensaje;
    } casos[] = {
        {"NoHasta", true, false, "Debe indicar un rango de fechas"},
        {"NoCourier", false, true, "Debe indicar al menos un repartidor"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        // An empty end date is std::nullopt. In the NoCourier case the end takes the start's own
        // date, so the range is complete and only the courier check can fail.
        f->cdeHasta->setDate(c.sinHasta ? std::nullopt : f->cdeDesde->date());
        // Unticking the "all" box is enough to leave no courier ticked; the list itself is not
        // touched here.
        f->CodRep.todos->setChecked(!c.ningunRepartidor);
        // The log is cleared after the form has been set up, so the zero at the end counts only
        // what the click sends.
        srv.s.server->clearCallLog();
        MessageBoxRecorder cajas;
        f->bbtnAplicarFiltroClick();
        // Fatal on purpose, because the next lines read the first box. A size of 1 also shows that
        // a single failed check gives a single message.
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Información"_s);
        EXPECT_EQ(cajas.boxes()[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(srv.llamadas(u"InfRecRealizadas"_s), 0);
    }
}

TEST(TfInfRecRealizadas, AFailedCallLeavesTheGridRepainting)
{
    ImpresionRecogidasServidor srv;
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfInfRecRealizadas>(u"bbtnInfRecRealizadas"_s);
    f->setMontaJSONFiltros(true);
    f->show();
    // The database goes down only once login and showing have succeeded, so the filter call is
    // what fails.
    srv.s.server->setDatabaseDown(true);
    {
        MessageBoxRecorder cajas;
        // The exception has to leave the click handler. A handler that swallowed it would make the
        // checks after this block prove nothing about a failing call.
        EXPECT_ANY_THROW(f->bbtnAplicarFiltroClick());
    }
    srv.s.server->setDatabaseDown(false);
    // A grid whose update was begun but not ended would stop following its table, so the update
    // must also be closed on the path of the exception.
    EXPECT_FALSE(f->grdInfBase()->updating());
    EXPECT_FALSE(fcdmConsultas->tbInfRecRealizadas.isActive()) << "the result table stays closed";
    // Rows that arrive later show at once.
    DataModules::openLocal(fcdmConsultas->tbInfRecRealizadas, {{{u"V_COD"_s, u"0000000301"_s}}, {{u"V_COD"_s, u"0000000302"_s}}});
    // The two rows were put straight into the table without another click, so the count shows that
    // the grid follows its table again.
    EXPECT_EQ(f->grdInfBase()->rowCount(), 2);
}

// The JSON is read back by Python's own parser, so the test proves that the text is valid JSON and
// not merely equal to some string. Each case turns into one line of six fields joined by bars.
TEST(TfInfRecRealizadas, TheJsonOfFiltersCarriesTheDatesTheKindAndTheTicksAndParses)
{
    ImpresionRecogidasServidor srv;
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfInfRecRealizadas>(u"bbtnInfRecRealizadas"_s);
    f->setMontaJSONFiltros(true);
    f->show();
    // Day 1 and month 12 differ, so a swap of the two would show: the JSON must give 01/12/26, the
    // day first and the year in two digits.
    f->cdeDesde->setDate(core::DateTime::fromDate(QDate(2026, 12, 1)));
    f->cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 12, 31)));
    const struct {
        const char* name;
        bool todos;
        QStringList desmarcados;
        // The index set in the date combo, which the JSON carries as a number and not as its
        // caption.
        int fecha;
        // chbCodRep|marcados|desmarcados|cbbFechas|cdeDesde|cdeHasta as Python reads them: the dates as the
        // editors show them.
        const char* esperado;
    } casos[] = {
        {"AllByTheBox", true, {}, 1, "True|REP01,REP02||1|01/12/26|31/12/26"},
        {"BoxOffEveryCourierTicked", false, {}, 2, "False|REP01,REP02||2|01/12/26|31/12/26"},
        {"OneUnticked", false, {u"REP01"_s}, 0, "False|REP02|REP01|0|01/12/26|31/12/26"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        // Every case starts from the ticked box, whatever the case before it left in the list.
        f->CodRep.todos->setChecked(true);
        // With the box off the couriers are ticked again by hand. That tells the box's own value
        // apart from the ticks: BoxOffEveryCourierTicked expects False and still both codes,
        // REP01,REP02.
        if (!c.todos) {
            f->CodRep.todos->setChecked(false);
            f->CodRep.lista->checkAll(true);
        }
        for (const QString& codigo : c.desmarcados)
            f->CodRep.lista->setItemChecked(f->CodRep.lista->indexOfCode(codigo), false);
        f->cbbFechas->setCurrentIndex(c.fecha);
        srv.s.server->clearCallLog();
        // What the stand-in answers is its own tests' concern; this is what the client sends.
        try {
            // A core::Exception is only logged, since the JSON can be read afterwards even if the
            // call was refused. An exception of another type still fails the test.
            f->bbtnAplicarFiltroClick();
        } catch (const core::Exception& e) {
            std::cerr << "El servidor rechaza el filtro: " << e.message().toStdString() << "\n";
        }
        EXPECT_EQ(srv.llamadas(u"InfRecRealizadas"_s), 1);
        // An empty list joins to nothing, which is why two bars meet in "True|REP01,REP02||1".
        // Broken JSON or a missing key makes the script stop before it prints, so the comparison
        // fails.
        const QByteArray leido = testsupport::runPython("import json, sys\n"
                                                        "d = json.loads(sys.stdin.read())\n"
                                                        "print('|'.join([str(d['chbCodRep']), ','.join(d['chlbCodRep_marcados']),"
                                                        " ','.join(d['chlbCodRep_desmarcados']), str(d['cbbFechas']), d['cdeDesde'],"
                                                        " d['cdeHasta']]))\n",
                                                        {}, f->JSONEnviado().toUtf8());
        EXPECT_EQ(leido.trimmed(), QByteArray(c.esperado)) << f->JSONEnviado().toStdString();
    }
}

TEST(TfInfRecRealizadas, ThePrintNamesTheRangeAndTheDateKindAndListsTheRowsByCourier)
{
    // The seed registers the report with its template and ties it to the dataset
    // dsInfRecRealizadas of fcdmConsultas. Fields are separated by tabs, one row to a line.
    ImpresionRecogidasServidor srv(u"row\tREPORTS\tV_COD=InfRecRealizada\tV_AP=CLIENT\tIM_DEF=@reports/InfRecRealizada.fr3\n"
                                   "row\tREPORTS_TABLAS\tV_COD_REP=InfRecRealizada\tV_DAT_MOD=fcdmConsultas\tV_NOM=dsInfRecRealizadas\n"_s);
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfInfRecRealizadas>(u"bbtnInfRecRealizadas"_s);
    f->show();
    f->cdeDesde->setDate(core::DateTime::fromDate(QDate(2026, 12, 1)));
    f->cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 12, 31)));
    f->cbbFechas->setCurrentIndex(int(TfInfRecRealizadas::TipoFecha::Servicio));
    dataset::MemTable& filas = fcdmConsultas->tbInfRecRealizadas;
    // The rows go in with REP02 before REP01, so the print can only show 0000000601 first if it
    // sorts them.
    DataModules::openLocal(filas, {{{u"V_COD"_s, u"0000000602"_s}, {u"V_COD_REP"_s, u"REP02"_s}},
                                   {{u"V_COD"_s, u"0000000601"_s}, {u"V_COD_REP"_s, u"REP01"_s}}});
    QStringList textos;
    // This is set up before the click that opens the preview. The texts are collected while the
    // preview is showing, and reject() then closes it.
    alMostrarse<reporting::ReportPreview>([&](reporting::ReportPreview& p) {
        const reporting::PreparedReport& paginas = MotorInformes().preparedPages();
        for (int i = 0; i < paginas.pageCount(); ++i)
            textos += paginas.pageTexts(i);
        p.reject();
    });
    MessageBoxRecorder cajas;
    f->bbtnImprimirClick();
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    for (const QString& t : {u"Servicio"_s, u"01/12/2026"_s, u"31/12/2026"_s})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString() << " among " << textos.join(u'|').toStdString();
    EXPECT_LT(textos.indexOf(u"0000000601"_s), textos.indexOf(u"0000000602"_s)) << "by courier";
    EXPECT_TRUE(filas.indexFieldNames().isEmpty()) << "the previous index is put back";
}
