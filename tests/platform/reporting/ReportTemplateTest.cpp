#include "platform/reporting/ReportTemplate.h"

#include "ReportFixtures.h"
#include "tests/support/Printers.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportError.h"

#include <QtCore/QRandomGenerator>

#include <gtest/gtest.h>

using reporting::ObjectKind;
using reporting::ReportTemplate;
using reporting::TemplateError;

TEST(ReportTemplateTest, WrittenBackReadsAsItWasWithUnknownPartsKept)
{
    for (const char* fixture : {"EnviosAgrupados.fr3", "Etiquetas.fr3", "Repartidores.fr3"}) {
        SCOPED_TRACE(fixture);
        const ReportTemplate first = ReportTemplate::fromXml(readFixture(QString::fromLatin1(fixture)));
        const QByteArray written = first.toXml();
        const ReportTemplate second = ReportTemplate::fromXml(written);
        EXPECT_TRUE(first.equals(second));
        EXPECT_EQ(second.toXml(), written);
    }
    const QByteArray written = ReportTemplate::fromXml(readFixture(QStringLiteral("EnviosAgrupados.fr3"))).toXml();
    const ReportTemplate first = ReportTemplate::fromXml(written);

    ReportTemplate copy = ReportTemplate::fromXml(written);
    EXPECT_EQ(copy.root().attribute(QStringLiteral("ScriptText.Text")), QStringLiteral("begin\r\nend."));
    reporting::TemplateNode* cross = copy.findObject(QStringLiteral("cross1"));
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->kind(), ObjectKind::Unknown);
    EXPECT_EQ(cross->attribute(QStringLiteral("Unused.Property")), QStringLiteral("kept"));
    EXPECT_EQ(copy.findObject(QStringLiteral("BarCode1"))->kind(), ObjectKind::Barcode);
    EXPECT_EQ(copy.objects(ObjectKind::Memo).size(), 10);
    // A changed template differs, and its change survives the round trip.
    ReportTemplate::setMemoText(*copy.findObject(QStringLiteral("mMemoDesde")), QStringLiteral("Desde 01/02/26"));
    EXPECT_FALSE(copy.equals(first));
    const ReportTemplate reread = ReportTemplate::fromXml(copy.toXml());
    EXPECT_EQ(ReportTemplate::memoText(*const_cast<ReportTemplate&>(reread).findObject(QStringLiteral("mMemoDesde"))),
              QStringLiteral("Desde 01/02/26"));
}

TEST(ReportTemplateTest, Utf8MemoTextsAndPageSettings)
{
    ReportTemplate t = ReportTemplate::fromXml(readFixture(QStringLiteral("Etiquetas.fr3")));
    reporting::TemplateNode* memo = t.findObject(QStringLiteral("Memo3"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(ReportTemplate::memoText(*memo).startsWith(QStringLiteral("Envío [")));
    ReportTemplate::setMemoText(*memo, QStringLiteral("Peso ñ"));
    EXPECT_FALSE(memo->hasAttribute(QStringLiteral("Text")));
    EXPECT_EQ(ReportTemplate::memoText(*memo), QStringLiteral("Peso ñ"));

    reporting::TemplateNode* page = t.findObject(QStringLiteral("Page1"));
    ReportTemplate::setPaperSize(*page, 9);
    EXPECT_EQ(page->attribute(QStringLiteral("PaperWidth")), QStringLiteral("210"));
    EXPECT_EQ(page->attribute(QStringLiteral("PaperHeight")), QStringLiteral("297"));
    ReportTemplate::setColumnPositions(*page, {0, 148.5});
    EXPECT_EQ(ReportTemplate::columnPositions(*page), (QList<double>{0, 148.5}));
    EXPECT_TRUE(ReportTemplate::fromXml(t.toXml()).equals(t));
}

TEST(ReportTemplateTest, MalformedTemplatesNameTheElement)
{
    const QByteArray base = readFixture(QStringLiteral("EnviosAgrupados.fr3"));
    const struct {
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"Name=\"mAlbaran\" Left=\"0\"", "Name=\"mAlbaran\" Left=\"abc\"", "TfrxMemoView 'mAlbaran' (line 20): Left=\"abc\" is not a number"},
        {"StartNewPage=\"False\"", "StartNewPage=\"Quizá\"", "TfrxGroupHeader 'GroupHeader1'"},
        {"HAlign=\"haRight\" Text=\"[Empresa]\"", "HAlign=\"right\" Text=\"[Empresa]\"", "TfrxMemoView 'mEmpresa'"},
        {"Text=\"[Empresa]\"", "Text=\"[Empresa + ]\"", "TfrxMemoView 'mEmpresa'"},
        {"Text=\"[Empresa]\"", "Text=\"[Empresa\"", "'[' without ']'"},
        {"Condition=\"frxdsEnvios.&#34;V_COD_AGE&#34;\"", "Condition=\"frxdsEnvios.&#34;V_COD_AGE\"", "TfrxGroupHeader 'GroupHeader1'"},
        {"Name=\"mImporte\"", "Name=\"mAlbaran\"", "the name is also that of TfrxMemoView 'mAlbaran'"},
        {"</TfrxMasterData>", "</TfrxMasterDat>", "in TfrxMasterData 'MasterData1'"},
        {"DisplayFormat.Kind=\"fkNumeric\"", "DisplayFormat.Kind=\"numero\"", "TfrxMemoView 'mImporte'"},
        {"<TfrxCrossView", "<TfrxReportTitle", "a band outside a page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        QByteArray xml = base;
        const qsizetype at = xml.indexOf(c.from);
        ASSERT_GE(at, 0);
        xml.replace(at, qsizetype(strlen(c.from)), c.to);
        try {
            ReportTemplate::fromXml(xml);
            ADD_FAILURE() << "no error";
        } catch (const TemplateError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expected))) << e.message().toStdString();
        }
    }
    EXPECT_THROW(ReportTemplate::fromXml(QByteArray()), TemplateError);
    // Sizes that would exhaust the stack or the time fail on reading.
    const QByteArray deep = QByteArray(300, '(') + "1" + QByteArray(300, ')');
    for (const auto& [from, to, expected] :
         {std::tuple{QByteArray("Text=\"[Empresa]\""), QByteArray("Text=\"[" + deep + "]\""), "nested too deep"},
          std::tuple{QByteArray("RowCount=\"0\""), QByteArray("RowCount=\"100000000\""), "RowCount above"}}) {
        QByteArray xml = base;
        xml.replace(from, to);
        try {
            ReportTemplate::fromXml(xml);
            ADD_FAILURE() << expected;
        } catch (const TemplateError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(expected))) << e.message().toStdString();
        }
    }
    const QByteArray prefixed = "<TfrxReport xmlns:x=\"urn:x\"><x:Extra x:a=\"1\"/></TfrxReport>";
    EXPECT_EQ(ReportTemplate::fromXml(ReportTemplate::fromXml(prefixed).toXml()).root().children().front()->tag(),
              QStringLiteral("x:Extra"));
    try {
        ReportTemplate::fromXml("<Informe Version=\"4.0\"/>");
        ADD_FAILURE() << "no error";
    } catch (const TemplateError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("root element is <Informe>"))) << e.message().toStdString();
    }
}

// Truncations and byte mutations of a fixture either read or fail with a TemplateError; what
// reads also prepares or fails with a ReportError.
TEST(ReportTemplateTest, DamagedTemplatesFailCleanly)
{
    const QByteArray base = readFixture(QStringLiteral("EnviosAgrupados.fr3"));
    auto table = makeShipments({{"000001", "A1", 1.5}, {"000002", "A2", 2}});
    QRandomGenerator random(20261217);
    int read = 0;
    const auto attempt = [&](const QByteArray& xml) {
        reporting::Report report;
        report.addDataSet(QStringLiteral("frxdsEnvios"), table.get());
        try {
            report.loadTemplate(xml);
        } catch (const TemplateError&) {
            return;
        }
        ++read;
        try {
            report.prepare();
        } catch (const reporting::ReportError&) {
        }
    };
    for (qsizetype cut = 0; cut < base.size(); cut += 23)
        attempt(base.left(cut));
    static const char junk[] = "<>&\"'=[]#0x\xC3\xFF";
    for (int i = 0; i < 400; ++i) {
        QByteArray xml = base;
        const int edits = 1 + random.bounded(3);
        for (int e = 0; e < edits; ++e) {
            const qsizetype at = random.bounded(int(xml.size()));
            switch (random.bounded(3)) {
            case 0:
                xml[at] = junk[random.bounded(int(sizeof junk - 1))];
                break;
            case 1:
                xml.remove(at, 1 + random.bounded(8));
                break;
            default:
                xml.insert(at, xml.mid(random.bounded(int(xml.size())), 1 + random.bounded(12)));
                break;
            }
        }
        attempt(xml);
    }
    EXPECT_GT(read, 0);
}
