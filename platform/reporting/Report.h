#pragma once

#include "platform/core/Variant.h"
#include "platform/reporting/PreparedReport.h"
#include "platform/reporting/ReportExpression.h"
#include "platform/reporting/ReportTemplate.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

namespace dataset {
class MemTable;
}

namespace reporting {

// The report engine: one loaded template, the data sets it reads by name, the functions and
// variables its expressions may call, and the pages prepared from them, which it previews,
// prints and exports. No script of the template runs.
class Report {
public:
    struct DataSet {
        QString name;
        QPointer<dataset::MemTable> table;
    };

    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Replaces the template (TemplateError, and the previous one stays); the runtime layout
    // options go with the old template.
    void loadTemplate(const QByteArray& xml);
    // An empty template; data sets, functions and prepared pages stay.
    void clearTemplate();
    QByteArray saveTemplate() const { return m_template.toXml(); }
    ReportTemplate& reportTemplate() { return m_template; }
    // A named object of the template (band, memo, page...); none when missing.
    TemplateNode* findObject(const QString& name) { return m_template.findObject(name); }
    // The text of a named memo: false when the template has no object of that name,
    // ReportError when the object is not a memo.
    bool setMemoText(const QString& name, const QString& text);
    // The condition and start-new-page flag of a named group header; ReportError when there is
    // no group header of that name or the condition does not parse.
    void setGroupCondition(const QString& name, const QString& condition, bool startNewPage);
    // The currency symbol of every memo ("%m" formats).
    void setCurrencySymbol(const QString& symbol);
    // The decimal separator of every memo whose display format is numeric.
    void setDecimalSeparator(const QString& separator);
    // The data set name of a data source: "frx" followed by its name.
    static QString dataSetNameOf(const QString& dataSource) { return QStringLiteral("frx") + dataSource; }

    // The data set of that name (the data source's name after "frx") over a memory table; the
    // bands and expressions read its rows in the table's filter and order, moving its cursor.
    void addDataSet(const QString& name, dataset::MemTable* table);
    void clearDataSets() { m_dataSets.clear(); }
    const QList<DataSet>& dataSets() const { return m_dataSets; }
    dataset::MemTable* dataSet(const QString& name) const;

    // Functions of expressions, by name without letter case (the framework's rounding).
    void registerFunction(const QString& name, ReportFunction function);
    void unregisterFunction(const QString& name);
    // Values of <name> in expressions; they hide the template's variables of the same name.
    void setVariable(const QString& name, const core::Variant& value);
    void clearVariables() { m_variables.clear(); }

    // The first count positions of a data band's layout stay blank before its first record: the
    // used labels at the start of a label sheet, without blank records in the data set and
    // without a script that hides them. Reset by loadTemplate.
    void setLeadingBlankPositions(const QString& bandName, int count);
    int leadingBlankPositions(const QString& bandName) const;

    // Prepares the loaded template into pages; clearPrevious false adds them after the pages
    // prepared before (several reports in one job). ReportError naming the object that failed;
    // the pages prepared before stay as they were.
    void prepare(bool clearPrevious = true);
    const PreparedReport& preparedPages() const { return m_prepared; }
    // The pages of another template on this report's data sets, functions, variables and blank
    // positions (the preview of an edited template); the loaded template and pages stay.
    PreparedReport prepareTemplate(ReportTemplate& other) const;
    void clearPreparedPages() { m_prepared.clear(); }

    // Output of the prepared pages. ReportError when there are none or they cannot be written.
    void exportPdf(const QString& fileName) const { m_prepared.exportPdf(fileName, documentName()); }
    QStringList exportImages(const QString& fileName, double dpi = 150) const
    {
        return m_prepared.exportImages(fileName, dpi);
    }

    // The name of the print job and of the exported PDF's title: the one set, else the template's
    // ReportOptions.Name, else "Informe". What is set goes with the template (loadTemplate and
    // clearTemplate empty it).
    QString documentName() const;
    const QString& jobName() const { return m_jobName; }
    void setJobName(const QString& name) { m_jobName = name; }

    // The printer that print() uses; empty for the system's default printer.
    const QString& printerName() const { return m_printerName; }
    void setPrinterName(const QString& name) { m_printerName = name; }
    bool showPrintDialog() const { return m_showPrintDialog; }
    void setShowPrintDialog(bool on) { m_showPrintDialog = on; }
    int copies() const { return m_copies; }
    void setCopies(int copies) { m_copies = copies; }
    // Prints the prepared pages on the engine's printer, copies and dialog switch; false when the
    // user cancelled the print dialog. ReportError when there is nothing to print, the printer
    // is not installed (names compare exactly) or it does not take the job. With no printer
    // installed at all, the pages go to the PDF file the registered NoPrinterDestination names
    // (false when it names none).
    bool print(QWidget* parent = nullptr);
    // Prints the prepared pages on that printer without a dialog (labels); errors as print().
    void printTo(const QString& printerName, int copies = 1);
    // The preview window of the prepared pages (modal), with printing and PDF and image export.
    void preview(QWidget* parent = nullptr) { preview(m_prepared, parent); }
    void preview(const PreparedReport& pages, QWidget* parent) const;

private:
    bool printPages(const QString& printerName, int copies, bool dialog, QWidget* parent);

    ReportTemplate m_template;
    QList<DataSet> m_dataSets;
    QHash<QString, ReportFunction> m_functions; // upper-case name
    QHash<QString, core::Variant> m_variables;  // upper-case name
    QHash<QString, int> m_blankPositions;       // upper-case band name
    PreparedReport m_prepared;
    QString m_printerName;
    QString m_jobName;
    bool m_showPrintDialog = true;
    int m_copies = 1;
};

} // namespace reporting
