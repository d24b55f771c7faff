/*
 * Exercises the reports data module from three sides: its declared tables, the values it fills in
 * on rows held only in memory, and its traffic with a demo server. Five server tables each have a
 * read-only twin whose logical name ends in "_LOC", and the tests follow how a saved change in the
 * first reaches the second. Rows are appended or edited, posted, and then sent with GrabaTabla.
 * The number of ActualizaTabla calls shows whether the twins were refreshed. The server test is
 * one long sequence, so its later steps rely on rows saved by the earlier ones.
 */
#include "data/TfcdmReports.h"

#include "data/TableOperations.h"
#include "tests/support/ReportsSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;
using reportstest::ReportModules;
using reportstest::ReportsOnDemoServer;

TEST(TfcdmReports, TablesParametersAndHandlersAsDeclared)
{
    ReportModules d;
    TfcdmReports& r = d.reports;
    QStringList logical;
    // The list comparison is ordered, so this fixes the order of tables() as well as its content:
    // the five server tables first, then their copies in the same sequence.
    for (MemTable* t : r.tables())
        logical.append(t->logicalName());
    EXPECT_EQ(logical, (QStringList{u"REPORTS"_s, u"REPORTS_DET"_s, u"REPORTS_DET_AGE"_s, u"REPORTS_DET_USU"_s, u"REPORTS_TABLAS"_s,
                                    u"REPORTS_LOC"_s, u"REPORTS_DET_LOC"_s, u"REPORTS_DET_AGE_LOC"_s, u"REPORTS_DET_USU_LOC"_s,
                                    u"REPORTS_TABLAS_LOC"_s}));
    for (MemTable* t : r.tablasServidor()) {
        SCOPED_TRACE(t->objectName().toStdString());
        EXPECT_FALSE(t->isReadOnly());
        EXPECT_TRUE(t->beforePost());
        // The pairing is checked by logical name, so REPORTS_DET must lead to REPORTS_DET_LOC and
        // not merely to some copy.
        EXPECT_EQ(r.copiaLocal(*t)->logicalName(), t->logicalName() + u"_LOC"_s);
        EXPECT_EQ(TipoServicioTabla(*t), ServiceKind::ReportsService);
    }
    for (MemTable* t : r.tablasLocales()) {
        EXPECT_TRUE(t->isReadOnly());
        // The lookup goes one way only: asking for the copy of a copy gives a null pointer, which
        // callers have to expect.
        EXPECT_EQ(r.copiaLocal(*t), nullptr);
        EXPECT_TRUE(t->hasField(u"U_GUID"_s) && t->hasField(u"RV_VERSION"_s));
        // The version parameter starts as a 64-bit zero before anything has been synchronised.
        EXPECT_EQ(t->param(u"RV_VERSION"_s), core::Variant(qint64(0)));
    }
    EXPECT_EQ(r.dataSourceNames().size(), 10);
    EXPECT_EQ(r.dataSource(u"dsReportsDetUsuLoc"_s), &r.tbReportsDetUsuLoc);
    // The client finds the same ten tables by service kind, so the copies count as tables of the
    // reports service too.
    EXPECT_EQ(d.client.TablasModulo(ServiceKind::ReportsService).size(), 10);
}

TEST(TfcdmReports, NewRowsAndComputedCaptions)
{
    ReportModules d;
    TfcdmReports& r = d.reports;
    d.openAllLocal();
    // The parameter has to be set before the first append, because the new row takes its V_AP from
    // it.
    r.tbReports.setParam(u"V_AP"_s, u"CLIENT"_s);
    // The third entry uses a code and a group with no caption: both computed fields must then be
    // null, not an empty text.
    const struct {
        const char* cod;
        const char* grupo;
        core::Variant caption, groupCaption;
    } reports[] = {
        {"MantCli", "rsMant", u"Mant. clientes"_s, u"Mantenimientos"_s},
        {"ConsImprEtiq", "rsCons", u"Etiquetas de envíos"_s, u"Consultas"_s},
        {"SinCatalogo", "rsOtro", core::Variant::null(), core::Variant::null()},
    };
    for (const auto& c : reports) {
        SCOPED_TRACE(c.cod);
        r.tbReports.append();
        EXPECT_EQ(r.tbReports.value(u"V_AP"_s), core::Variant(u"CLIENT"_s));
        EXPECT_TRUE(r.tbReports.value(u"B_ASIG"_s).toBool());
        r.tbReports.setValue(u"V_COD"_s, QString::fromLatin1(c.cod));
        r.tbReports.setValue(u"V_GRUPO"_s, QString::fromLatin1(c.grupo));
        r.tbReports.setValue(u"IM_DEF"_s, QByteArray("<TfrxReport/>"));
        r.tbReports.setValue(u"B_ES_TABLA_LOCAL"_s, true);
        // The captions are read after the post, when both the code and the group they depend on
        // are in the row.
        r.tbReports.post();
        EXPECT_EQ(r.tbReports.value(u"CV_COD"_s), c.caption);
        EXPECT_EQ(r.tbReports.value(u"CV_GRUPO"_s), c.groupCaption);
    }

    // A new variant starts as a copy of the current report's default template and local flag.
    r.tbReportsDet.append();
    // The loop above ended on SinCatalogo, which is still the current report, so that is the code
    // the new variant takes. Adding a case after it changes this expectation.
    EXPECT_EQ(r.tbReportsDet.value(u"V_COD_REP"_s), core::Variant(u"SinCatalogo"_s));
    EXPECT_EQ(r.tbReportsDet.value(u"IM_REP"_s).toBytes(), QByteArray("<TfrxReport/>"));
    EXPECT_TRUE(r.tbReportsDet.value(u"B_ES_TABLA_LOCAL"_s).toBool());
    r.tbReportsDet.cancel();

    // The user decides before the branch: DEMO with 000001 gives "Mi usuario", null with 000001
    // gives "Mi agencia". Null and empty text both count as not set, so two empty codes give
    // "General".
    const struct {
        core::Variant usu, age;
        const char* tipo;
    } tipos[] = {{u"DEMO"_s, u"000001"_s, "Mi usuario"}, {core::Variant::null(), u"000001"_s, "Mi agencia"},
                 {u""_s, u""_s, "General"}, {u"DEMO"_s, core::Variant::null(), "Mi usuario"}};
    for (const auto& c : tipos) {
        SCOPED_TRACE(c.tipo);
        r.tbReportsDet.append();
        r.tbReportsDet.setValue(u"V_COD_USU"_s, c.usu);
        r.tbReportsDet.setValue(u"V_COD_AGE"_s, c.age);
        r.tbReportsDet.post();
        EXPECT_EQ(r.tbReportsDet.value(u"CV_TIPO"_s).toString(), QString::fromUtf8(c.tipo));
    }

    r.tbReportsDetAge.setParam(u"V_COD_AGE"_s, u"000007"_s);
    r.tbReportsDetAge.append();
    EXPECT_EQ(r.tbReportsDetAge.value(u"V_COD_AGE"_s), core::Variant(u"000007"_s));
    r.tbReportsDetAge.cancel();
    r.tbReportsDetUsu.setParam(u"V_COD_USU"_s, u"USU7"_s);
    r.tbReportsDetUsu.append();
    EXPECT_EQ(r.tbReportsDetUsu.value(u"V_COD_USU"_s), core::Variant(u"USU7"_s));
    r.tbReportsDetUsu.cancel();
}

TEST(TfcdmReports, ServerRowsFollowTheLoginAndLocalRowsResynchroniseTheirCopy)
{
    ReportsOnDemoServer o;
    ASSERT_TRUE(o.loggedIn);
    // Keeps the texts of message boxes, so that a failed save below can print its reason.
    MessageBoxRecorder boxes;
    TfcdmReports& r = o.m->reports;
    r.tbReports.open();
    // The test sets no parameter itself: opening the table is enough for the application code to
    // be there.
    EXPECT_EQ(r.tbReports.param(u"V_AP"_s), core::Variant(u"CLIENT"_s));
    ASSERT_TRUE(r.tbReports.locate(u"V_COD"_s, u"ConsImprEtiq"_s));
    EXPECT_TRUE(r.tbReports.value(u"IM_DEF"_s).toBytes().contains("Etiqueta de env"));
    EXPECT_EQ(r.tbReports.value(u"CV_COD"_s), core::Variant(u"Etiquetas de envíos"_s));

    // Variants: one of another user and one of another branch are not the login's.
    r.tbReportsDet.open();
    EXPECT_EQ(r.tbReportsDet.param(u"V_COD_USU"_s), core::Variant(u"DEMO"_s));
    EXPECT_EQ(r.tbReportsDet.param(u"V_COD_AGE"_s), core::Variant(u"000001"_s));
    const struct {
        const char* des;
        const char* usu;
        const char* age;
        bool local;
    } variants[] = {{"mía", "DEMO", "", false}, {"otro", "OTRO", "", false}, {"otra agencia", "", "000009", false}, {"general", "", "", false}};
    for (const auto& v : variants) {
        r.tbReportsDet.append();
        r.tbReportsDet.setValue(u"V_DES"_s, QString::fromUtf8(v.des));
        r.tbReportsDet.setValue(u"V_COD_USU"_s, QString::fromLatin1(v.usu));
        r.tbReportsDet.setValue(u"V_COD_AGE"_s, QString::fromLatin1(v.age));
        r.tbReportsDet.setValue(u"B_ES_TABLA_LOCAL"_s, v.local);
        r.tbReportsDet.post();
    }
    // Later counts are compared with this starting value, since logging in and opening tables may
    // already have made such calls.
    const int syncs = o.calls(u"ReportsService.ActualizaTabla"_s);
    ASSERT_TRUE(GrabaTabla(r.tbReportsDet)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(o.calls(u"ReportsService.ActualizaTabla"_s), syncs) << "no change was of a local row";
    // Closing and opening fetches the rows again. Without it the table would still show all four
    // variants just typed, including the two that belong to others.
    r.tbReportsDet.close();
    r.tbReportsDet.open();
    QStringList seen;
    for (r.tbReportsDet.first(); !r.tbReportsDet.eof(); r.tbReportsDet.next())
        seen.append(r.tbReportsDet.value(u"V_DES"_s).toString());
    EXPECT_EQ(seen, (QStringList{u"mía"_s, u"general"_s}));

    // Two flagged changes resynchronise the copy once; a change whose flag was set only before
    // (a report taken out of the copies) also counts.
    ASSERT_TRUE(r.tbReports.locate(u"V_COD"_s, u"ConsImprEtiq"_s));
    r.tbReports.edit();
    // This row keeps its local flag and changes only B_ASIG, so it counts by its present flag. The
    // next one counts by its former flag.
    r.tbReports.setValue(u"B_ASIG"_s, false);
    r.tbReports.post();
    ASSERT_TRUE(r.tbReports.locate(u"V_COD"_s, u"ConsImprEtiqDev"_s));
    r.tbReports.edit();
    r.tbReports.setValue(u"B_ES_TABLA_LOCAL"_s, false);
    r.tbReports.post();
    ASSERT_TRUE(GrabaTabla(r.tbReports)) << boxes.texts().join(u'|').toStdString();
    // Two changed rows in one save add one call, not two: the refresh belongs to the save and not
    // to the row.
    EXPECT_EQ(o.calls(u"ReportsService.ActualizaTabla"_s), syncs + 1);
    // Nothing in this test opens the copy, so it must have been opened by the save.
    ASSERT_TRUE(r.tbReportsLoc.isActive());
    ASSERT_TRUE(r.tbReportsLoc.locate(u"V_COD"_s, u"ConsImprEtiq"_s));
    EXPECT_FALSE(r.tbReportsLoc.value(u"B_ASIG"_s).toBool());
    ASSERT_TRUE(r.tbReportsLoc.locate(u"V_COD"_s, u"ConsImprEtiqDev"_s));
    EXPECT_FALSE(r.tbReportsLoc.value(u"B_ES_TABLA_LOCAL"_s).toBool());

    ASSERT_TRUE(r.tbReports.locate(u"V_COD"_s, u"ConsImprEtiqDev"_s));
    r.tbReports.edit();
    // The flag is already false before this edit and stays false after it, so neither the old nor
    // the new row asks for a refresh, unlike the edit that cleared it.
    r.tbReports.setValue(u"B_ASIG"_s, false);
    r.tbReports.post();
    ASSERT_TRUE(GrabaTabla(r.tbReports));
    EXPECT_EQ(o.calls(u"ReportsService.ActualizaTabla"_s), syncs + 1) << "a report kept out of the copies";

    // A required field left empty stops the post.
    r.tbReportsDetUsu.open();
    r.tbReportsDetUsu.append();
    r.tbReportsDetUsu.setValue(u"V_COD_REP"_s, u"ConsImprEtiq"_s);
    EXPECT_ANY_THROW(r.tbReportsDetUsu.post());
    // The refused row is still being inserted and has to be dropped explicitly.
    r.tbReportsDetUsu.cancel();
}
