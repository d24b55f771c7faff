/*
 * Reads report templates from fixture files, damages or edits them, and checks that ReportTemplate
 * either writes back what it read or fails with a TemplateError naming the element at fault. The
 * round-trip tests go from fixture bytes through fromXml, toXml and fromXml again, then compare
 * with equals or look at single attributes. The malformed cases start from a valid fixture and
 * plant one textual fault in it, so the error can come from that fault alone. The last test also
 * binds data and prepares whatever still loads, since a template that reads can still fail later.
 */
#include "platform/reporting/ReportTemplate.h"

#include "ReportFixtures.h"
#include "tests/support/Printers.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportError.h"
#include "platform/reporting/RichText.h"

#include <QtCore/QDir>
#include <QtCore/QRandomGenerator>

#include <gtest/gtest.h>

using reporting::ObjectKind;
using reporting::ReportTemplate;
using reporting::TemplateError;

namespace {

// The message of the error that reading the template with the first from replaced by to gives.
QString errorOf(const QByteArray& base, const QByteArray& from, const QByteArray& to)
{
    QByteArray xml = base;
    const qsizetype at = xml.indexOf(from);
    // A case whose text the fixture does not hold is reported as such instead of as a missing
    // error. The empty string returned then also fails the caller's contains check, since no case
    // expects an empty message.
    if (at < 0) {
        ADD_FAILURE() << "the template has no " << from.toStdString();
        return {};
    }
    // Replaces by position, so only the first match changes; the same text further down stays as
    // it was.
    xml.replace(at, from.size(), to);
    // The template read is thrown away, as only the exception counts here. An exception of another
    // type is not caught and fails the test.
    try {
        ReportTemplate::fromXml(xml);
    } catch (const TemplateError& e) {
        return e.message();
    }
    ADD_FAILURE() << "no error";
    return {};
}

} // namespace

TEST(ReportTemplateTest, WrittenBackReadsAsItWasWithUnknownPartsKept)
{
    // The fixtures, and the seed corpus of the templates' fuzz target.
    QStringList fixtures{QStringLiteral("EnviosAgrupados.fr3"), QStringLiteral("Etiquetas.fr3"), QStringLiteral("Repartidores.fr3"),
                         QStringLiteral("EnviosBultos.fr3")};
    const QDir corpus(QStringLiteral(VELDA_SOURCE_DIR "/tests/fuzz/corpus/report_template"));
    for (const QString& file : corpus.entryList(QDir::Files))
        fixtures.append(QStringLiteral("../../fuzz/corpus/report_template/") + file);
    // Four fixtures are named above, so at least four corpus files must have been found. A
    // directory that does not exist gives an empty list, and without this check the corpus could
    // go unread unnoticed.
    EXPECT_GE(fixtures.size(), 8);
    for (const QString& fixture : std::as_const(fixtures)) {
        SCOPED_TRACE(fixture.toStdString());
        const ReportTemplate first = ReportTemplate::fromXml(readFixture(fixture));
        // The fixture's own bytes are not compared, since its layout need not be the one toXml
        // writes. From the first writing on the bytes must be stable: reading them and writing
        // again gives the same.
        const QByteArray written = first.toXml();
        const ReportTemplate second = ReportTemplate::fromXml(written);
        EXPECT_TRUE(first.equals(second));
        EXPECT_EQ(second.toXml(), written);
    }
    const QByteArray written = ReportTemplate::fromXml(readFixture(QStringLiteral("EnviosAgrupados.fr3"))).toXml();
    const ReportTemplate first = ReportTemplate::fromXml(written);

    ReportTemplate copy = ReportTemplate::fromXml(written);
    // An XML parser turns a raw line break inside an attribute value into a space, so getting \r\n
    // back from written XML shows that the break was written as character references.
    EXPECT_EQ(copy.root().attribute(QStringLiteral("ScriptText.Text")), QStringLiteral("begin\r\nend."));
    reporting::TemplateNode* cross = copy.findObject(QStringLiteral("cross1"));
    ASSERT_NE(cross, nullptr);
    // An element of a kind the reader does not know is still found by name and keeps its
    // attributes through the writing.
    EXPECT_EQ(cross->kind(), ObjectKind::Unknown);
    EXPECT_EQ(cross->attribute(QStringLiteral("Unused.Property")), QStringLiteral("kept"));
    EXPECT_EQ(copy.findObject(QStringLiteral("BarCode1"))->kind(), ObjectKind::Barcode);
    EXPECT_EQ(copy.objects(ObjectKind::Memo).size(), 10);
    // A changed template differs, and its change survives the round trip.
    ReportTemplate::setMemoText(*copy.findObject(QStringLiteral("mMemoDesde")), QStringLiteral("Desde 01/02/26"));
    // Shows that equals can also say no; the round-trip checks above would pass with an equals
    // that accepts everything.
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
    // The new text is not stored in a Text attribute of this memo, and memoText must still find it
    // where setMemoText put it.
    EXPECT_FALSE(memo->hasAttribute(QStringLiteral("Text")));
    EXPECT_EQ(ReportTemplate::memoText(*memo), QStringLiteral("Peso ñ"));

    reporting::TemplateNode* page = t.findObject(QStringLiteral("Page1"));
    // The number 9 makes setPaperSize write a width of 210 and a height of 297, as text without
    // decimals.
    ReportTemplate::setPaperSize(*page, 9);
    EXPECT_EQ(page->attribute(QStringLiteral("PaperWidth")), QStringLiteral("210"));
    EXPECT_EQ(page->attribute(QStringLiteral("PaperHeight")), QStringLiteral("297"));
    // 148.5 has an exact binary form, so the list can be compared for equality after its way
    // through the attribute's text.
    ReportTemplate::setColumnPositions(*page, {0, 148.5});
    EXPECT_EQ(ReportTemplate::columnPositions(*page), (QList<double>{0, 148.5}));
    EXPECT_TRUE(ReportTemplate::fromXml(t.toXml()).equals(t));
}

TEST(ReportTemplateTest, MalformedTemplatesNameTheElement)
{
    const QByteArray base = readFixture(QStringLiteral("EnviosAgrupados.fr3"));
    // The expected text is a part of the message. The bracket and quote cases show that
    // expressions are parsed while the template is read, before any data set is bound. Giving
    // mImporte the name mAlbaran must name the memo that already has it.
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
        const QString message = errorOf(base, c.from, c.to);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.expected))) << message.toStdString();
    }
    EXPECT_THROW(ReportTemplate::fromXml(QByteArray()), TemplateError);
    // Sizes that would exhaust the stack or the time fail on reading.
    const QByteArray deep = QByteArray(300, '(') + "1" + QByteArray(300, ')');
    for (const auto& [from, to, expected] :
         {std::tuple{QByteArray("Text=\"[Empresa]\""), QByteArray("Text=\"[" + deep + "]\""), "nested too deep"},
          std::tuple{QByteArray("RowCount=\"0\""), QByteArray("RowCount=\"100000000\""), "RowCount above"}}) {
        QByteArray xml = base;
        // Unlike errorOf this replaces every match. If there were none, the unchanged fixture
        // would read without error and the failure below would report it.
        xml.replace(from, to);
        try {
            ReportTemplate::fromXml(xml);
            ADD_FAILURE() << expected;
        } catch (const TemplateError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(expected))) << e.message().toStdString();
        }
    }
    // The inner pair reads and writes the prefixed element, the outer read shows that the tag was
    // written with its prefix.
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

TEST(ReportTemplateTest, SubreportsCheckBoxesAndRichTextsAreReadCheckedAndWrittenBack)
{
    const QByteArray base = readFixture(QStringLiteral("EnviosBultos.fr3"));
    ReportTemplate t = ReportTemplate::fromXml(base);
    EXPECT_EQ(t.findObject(QStringLiteral("Subreport1"))->kind(), ObjectKind::Subreport);
    EXPECT_EQ(t.findObject(QStringLiteral("chkAcuse"))->kind(), ObjectKind::CheckBox);
    reporting::TemplateNode* rich = t.findObject(QStringLiteral("rtDestino"));
    // Stops the test on another kind of object, since the rich text calls below are meant for this
    // one.
    ASSERT_EQ(rich->kind(), ObjectKind::RichText);
    EXPECT_TRUE(ReportTemplate::richText(*rich).startsWith("{\\rtf1"));
    // A new rich text is written as the designer writes it and reads back.
    const QByteArray rtf = "{\\rtf1\\ansi {\\b Nuevo} [frxdsEnvios.\"V_ALBARAN\"]\\par}";
    ReportTemplate::setRichText(*rich, rtf);
    const ReportTemplate reread = ReportTemplate::fromXml(t.toXml());
    EXPECT_TRUE(reread.equals(t));
    EXPECT_EQ(ReportTemplate::richText(*const_cast<ReportTemplate&>(reread).findObject(QStringLiteral("rtDestino"))), rtf);

    // Both texts go through propDataOf so that the encoding is right and the fault lies in the RTF
    // itself: here two groups open and one closes, below the groups close but the expression ends
    // after its plus sign.
    const QString badRtf = reporting::RichText::propDataOf("{\\rtf1 {\\b sin cerrar}");
    const QString badExpression = reporting::RichText::propDataOf("{\\rtf1 [frxdsEnvios.\"V_ALBARAN\" +]}");
    // The attribute's whole value as the fixture holds it, used as the text to replace. If the
    // base did not hold it in this form, errorOf would report it.
    const QByteArray original = ReportTemplate::fromXml(base).findObject(QStringLiteral("rtDestino"))->attribute(QStringLiteral("PropData")).toLatin1();
    // Loops are tried in two lengths: a subreport that prints the page it stands on, and a second
    // subreport that leads back to Page1 from the page the first one prints.
    const struct {
        QByteArray from;
        QByteArray to;
        const char* expected;
    } cases[] = {
        {"Page=\"Page2\"", "Page=\"Page9\"", "TfrxSubreport 'Subreport1' (line 11): there is no report page Page9"},
        {"Page=\"Page2\"", "Page=\"\"", "TfrxSubreport 'Subreport1' (line 11): the subreport names no page"},
        {"Page=\"Page2\"", "Page=\"Page1\"", "the subreports make a loop through page Page1"},
        {"<TfrxMemoView Name=\"mBulto\"", "<TfrxSubreport Name=\"Vuelta\" Page=\"Page1\"/><TfrxMemoView Name=\"mBulto\"",
         "the subreports make a loop through page"},
        {"CheckStyle=\"csCross\"", "CheckStyle=\"aspa\"", "TfrxCheckBoxView 'chkAcuse' (line 8): CheckStyle=\"aspa\" is not one of"},
        {"UncheckStyle=\"usEmpty\"", "UncheckStyle=\"usEmpty\" Checked=\"Si\"", "Checked=\"Si\" is not True or False"},
        {"DataField=\"B_ACUSE\"", "Expression=\"&#60;frxdsEnvios.&#34;B_ACUSE&#34;&#62; and\"", "TfrxCheckBoxView 'chkAcuse'"},
        {original, "0852696368", "TfrxRichView 'rtDestino' (line 10): the rich text's PropData is cut short"},
        {original, badRtf.toLatin1(), "TfrxRichView 'rtDestino' (line 10): the rich text's groups do not close"},
        {original, badExpression.toLatin1(), "TfrxRichView 'rtDestino' (line 10): Text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to.toStdString());
        const QString message = errorOf(base, c.from, c.to);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.expected))) << message.toStdString();
    }
}

// Truncations and byte mutations of a fixture either read or fail with a TemplateError; what
// reads also prepares or fails with a ReportError.
TEST(ReportTemplateTest, DamagedTemplatesFailCleanly)
{
    // The reports below get bare pointers to these tables, so the tables are made once and outlive
    // all of them.
    auto table = makeShipments({{"000001", "A1", 1.5}, {"000002", "A2", 2}});
    auto parcels = makeShipments({{"000001", "A1", 1.5}});
    for (const char* fixture : {"EnviosAgrupados.fr3", "EnviosBultos.fr3"}) {
        SCOPED_TRACE(fixture);
        const QByteArray base = readFixture(QString::fromLatin1(fixture));
        // The fixed seed gives the same damage on every run, so a failure can be repeated. It
        // starts anew for each fixture, which keeps one fixture's edits independent of the
        // other's.
        QRandomGenerator random(20261217);
        int read = 0;
        // Each input gets a Report of its own, so no state is left over from the one before. A
        // TemplateError on loading or a ReportError on preparing is accepted; another exception
        // leaves the lambda and fails the test.
        const auto attempt = [&](const QByteArray& xml) {
            reporting::Report report;
            report.addDataSet(QStringLiteral("frxdsEnvios"), table.get());
            report.addDataSet(QStringLiteral("frxdsBultos"), parcels.get());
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
        // Starts with the empty input and cuts 23 bytes later each time: a fixture of 1000 bytes
        // would give 44 truncations, the last of 989 bytes.
        for (qsizetype cut = 0; cut < base.size(); cut += 23)
            attempt(base.left(cut));
        // Characters with a meaning in markup, expressions or numbers, and two bytes that break
        // UTF-8: C3 opens a sequence that FF cannot continue.
        static const char junk[] = "<>&\"'=[]#0x\xC3\xFF";
        for (int i = 0; i < 400; ++i) {
            QByteArray xml = base;
            const int edits = 1 + random.bounded(3);
            for (int e = 0; e < edits; ++e) {
                // The size cannot reach zero here, as three edits remove at most 24 bytes and the
                // fixtures are far longer, so there is always a position to choose.
                const qsizetype at = random.bounded(int(xml.size()));
                switch (random.bounded(3)) {
                case 0:
                    // The - 1 leaves the literal's closing zero byte out of the choice.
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
        // If no damaged input loaded, prepare would never have run and the second half of the
        // check would be empty.
        EXPECT_GT(read, 0);
    }
}
