/*
 * Lets a user edit a template's XML as text, check it, preview it and load it into the report.
 * Validating, previewing and accepting each take the text afresh from the edit box, and the faults
 * they catch go to showFault(), which shows the message and moves the cursor. The report keeps its
 * own template until accept() loads the text.
 */
#include "platform/reporting/TemplateEditor.h"

#include "platform/reporting/Report.h"
#include "platform/reporting/ReportError.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QFontDatabase>
#include <QtGui/QTextBlock>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace reporting {

// The report is held by reference and has to outlive the dialog. The widgets are children of the
// dialog, which deletes them.
TemplateEditor::TemplateEditor(Report& report, const QByteArray& xml, QWidget* parent)
    : QDialog(parent), m_report(report)
{
    setObjectName(QStringLiteral("frxDesigner"));
    setWindowTitle(QStringLiteral("Editor de plantillas"));
    auto* layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("memoPlantilla"));
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setPlainText(QString::fromUtf8(xml));
    layout->addWidget(m_text);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbEstado"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_status);

    auto* buttons = new QHBoxLayout;
    auto* check = new QPushButton(QStringLiteral("Validar"), this);
    check->setObjectName(QStringLiteral("bValidar"));
    auto* preview = new QPushButton(QStringLiteral("Vista previa"), this);
    preview->setObjectName(QStringLiteral("bVistaPrevia"));
    auto* ok = new QPushButton(QStringLiteral("Aceptar"), this);
    ok->setObjectName(QStringLiteral("bAcepta"));
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("bCancela"));
    buttons->addWidget(check);
    buttons->addWidget(preview);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(check, &QPushButton::clicked, this, [this] { validateTemplate(); });
    connect(preview, &QPushButton::clicked, this, [this] { previewTemplate(); });
    connect(ok, &QPushButton::clicked, this, &TemplateEditor::accept);
    connect(cancel, &QPushButton::clicked, this, &TemplateEditor::reject);
    resize(900, 650);
}

QByteArray TemplateEditor::templateXml() const
{
    return m_text->toPlainText().toUtf8();
}

QString TemplateEditor::statusText() const
{
    return m_status->text();
}

void TemplateEditor::showFault(const QString& message)
{
    m_status->setText(message);
    static const QRegularExpression linePattern(QStringLiteral("line (\\d+)"));
    const QRegularExpressionMatch match = linePattern.match(message);
    if (!match.hasMatch())
        return;
    const QTextBlock block = m_text->document()->findBlockByNumber(match.captured(1).toInt() - 1);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    m_text->setTextCursor(cursor);
    m_text->centerCursor();
}

// The tree that is read is thrown away; the call serves for its exceptions alone.
QString TemplateEditor::validateTemplate()
{
    try {
        ReportTemplate::fromXml(templateXml());
    } catch (const TemplateError& e) {
        showFault(e.message());
        return e.message();
    }
    m_status->setText(QStringLiteral("La plantilla es correcta."));
    return {};
}

bool TemplateEditor::previewTemplate()
{
    if (!validateTemplate().isEmpty())
        return false;
    // The report keeps its template until the editor is accepted.
    PreparedReport pages;
    // Preparing does more than read the text, so the catch takes core::Exception and not just
    // TemplateError.
    try {
        ReportTemplate edited = ReportTemplate::fromXml(templateXml());
        pages = m_report.prepareTemplate(edited);
    } catch (const core::Exception& e) {
        showFault(e.message());
        return false;
    }
    m_report.preview(pages, this);
    return true;
}

void TemplateEditor::accept()
{
    // On a fault the dialog stays open and the report is not touched.
    if (!validateTemplate().isEmpty())
        return;
    m_report.loadTemplate(templateXml());
    QDialog::accept();
}

} // namespace reporting
