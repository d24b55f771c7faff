#pragma once

#include <QtCore/QByteArray>
#include <QtWidgets/QDialog>

class QLabel;
class QPlainTextEdit;

namespace reporting {

class Report;

// The template editor that stands in for a visual designer: the template's XML as text, a check
// that names the element of the first fault and puts the cursor on its line, and a preview on the
// report's data sets. Accepting needs a template that reads; it is then loaded into the report.
class TemplateEditor : public QDialog {
    Q_OBJECT

public:
    TemplateEditor(Report& report, const QByteArray& xml, QWidget* parent = nullptr);

    QByteArray templateXml() const;
    // The fault of the text, or nothing when it reads; shown under the text.
    QString validateTemplate();
    // Prepares the text on the report's data sets and opens the preview; false (with the fault
    // shown) when it cannot.
    bool previewTemplate();
    QString statusText() const;

    void accept() override;

private:
    void showFault(const QString& message);

    Report& m_report;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace reporting
