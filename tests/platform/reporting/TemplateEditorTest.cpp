#include "platform/reporting/TemplateEditor.h"

#include "ReportFixtures.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportPreview.h"
#include "tests/support/Printers.h"
#include "tests/support/TempDir.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

TEST(TemplateEditorTest, ChecksTheTextAndLoadsItOnlyWhenItReads)
{
    reporting::Report report;
    QByteArray xml = readFixture(QStringLiteral("EnviosAgrupados.fr3"));
    xml.replace("Name=\"mAlbaran\" Left=\"0\"", "Name=\"mAlbaran\" Left=\"x\"");
    reporting::TemplateEditor editor(report, xml);
    const QString fault = editor.validateTemplate();
    EXPECT_TRUE(fault.contains(QStringLiteral("TfrxMemoView 'mAlbaran' (line 20)"))) << fault.toStdString();
    EXPECT_EQ(editor.statusText(), fault);
    auto* text = editor.findChild<QPlainTextEdit*>(QStringLiteral("memoPlantilla"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textCursor().blockNumber(), 19);
    EXPECT_FALSE(editor.previewTemplate());
    editor.accept();
    EXPECT_NE(editor.result(), QDialog::Accepted);
    EXPECT_TRUE(report.reportTemplate().objects(reporting::ObjectKind::Memo).isEmpty());

    text->setPlainText(QString::fromUtf8(readFixture(QStringLiteral("EnviosAgrupados.fr3"))));
    EXPECT_TRUE(editor.validateTemplate().isEmpty());
    editor.accept();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_NE(report.findObject(QStringLiteral("mAlbaran")), nullptr);
    EXPECT_EQ(report.saveTemplate(),
              reporting::ReportTemplate::fromXml(readFixture(QStringLiteral("EnviosAgrupados.fr3"))).toXml());

    // A template that reads but cannot be prepared shows why and opens no preview.
    text->setPlainText(text->toPlainText());
    EXPECT_FALSE(editor.previewTemplate());
    EXPECT_TRUE(editor.statusText().contains(QStringLiteral("frxdsEnvios"))) << editor.statusText().toStdString();
}

TEST(TemplateEditorTest, PreviewOfAnEditedTextLeavesTheReportAsItWasUntilAccepted)
{
    auto table = makeShipments({{"000001", "ALB1", 1}, {"000002", "ALB2", 2}});
    reporting::Report report;
    report.loadTemplate(readFixture(QStringLiteral("EnviosAgrupados.fr3")));
    report.addDataSet(QStringLiteral("frxdsEnvios"), table.get());
    report.prepare();
    const QByteArray loaded = report.saveTemplate();

    QByteArray edited = readFixture(QStringLiteral("EnviosAgrupados.fr3"));
    edited.replace("Informe de envíos", "Envíos editados");
    reporting::TemplateEditor editor(report, edited);
    QStringList previewed;
    QTimer::singleShot(0, &editor, [&] {
        auto* preview = qobject_cast<reporting::ReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QStringLiteral("/dev/null"));
        Q_EMIT preview->paintRequested(&printer);
        previewed.append(QStringLiteral("shown"));
        preview->reject();
    });
    EXPECT_TRUE(editor.previewTemplate());
    EXPECT_EQ(previewed, QStringList{QStringLiteral("shown")});
    EXPECT_EQ(report.saveTemplate(), loaded);
    EXPECT_EQ(report.preparedPages().pageTexts(0).first(), QStringLiteral("Informe de envíos"));
    editor.reject();
    EXPECT_EQ(report.saveTemplate(), loaded);
    editor.accept();
    EXPECT_EQ(reporting::ReportTemplate::memoText(*report.findObject(QStringLiteral("mTitulo"))), QStringLiteral("Envíos editados"));
}

TEST(TemplateEditorTest, PreviewPrintsThePreparedPagesAndOffersExports)
{
    auto table = makeShipments({{"000001", "ALB1", 1}, {"000002", "ALB2", 2}});
    reporting::Report report;
    report.loadTemplate(readFixture(QStringLiteral("EnviosAgrupados.fr3")));
    report.findObject(QStringLiteral("GroupHeader1"))->setFlag(QStringLiteral("StartNewPage"), true);
    report.addDataSet(QStringLiteral("frxdsEnvios"), table.get());
    report.prepare();
    reporting::ReportPreview preview(report.preparedPages());
    EXPECT_NE(preview.findChild<QAction*>(QStringLiteral("acExportarPdf")), nullptr);
    EXPECT_NE(preview.findChild<QAction*>(QStringLiteral("acExportarImagen")), nullptr);

    testsupport::TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file(QStringLiteral("preview.pdf")));
    printer.setFullPage(true);
    Q_EMIT preview.paintRequested(&printer);
    EXPECT_TRUE(dir.read(QStringLiteral("preview.pdf")).contains("/Count 2"));
}
