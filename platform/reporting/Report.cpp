/*
 * Keeps one template with its data sets, functions and variables, and turns them into prepared
 * pages that are printed, previewed or exported. Preparing hands all of these to a ReportBuilder
 * and stores the result, so later changes to the template show only after another prepare.
 * Printing works from the stored pages: it checks the request, lets choosePrintTarget settle the
 * destination, paints, ends the painter and then asks whether the job was accepted.
 */
#include "platform/reporting/Report.h"

#include "platform/dataset/MemTable.h"
#include "platform/reporting/InstalledPrinters.h"
#include "platform/reporting/PrintSubmission.h"
#include "platform/reporting/PrintTarget.h"
#include "platform/reporting/ReportBuilder.h"
#include "platform/reporting/ReportError.h"
#include "platform/reporting/ReportPreview.h"

#include <QtPrintSupport/QPrinter>
#include <QtGui/QPainter>

namespace reporting {

Report::Report() = default;
Report::~Report() = default;

void Report::loadTemplate(const QByteArray& xml)
{
    // Parsing comes first because it can throw: the old template then still has its blank
    // positions and job name.
    m_template = ReportTemplate::fromXml(xml);
    m_blankPositions.clear();
    m_jobName.clear();
}

void Report::clearTemplate()
{
    m_template = ReportTemplate();
    m_blankPositions.clear();
    m_jobName.clear();
}

QString Report::documentName() const
{
    if (!m_jobName.isEmpty())
        return m_jobName;
    const QString name = m_template.root().attribute(QStringLiteral("ReportOptions.Name"));
    return name.isEmpty() ? QStringLiteral("Informe") : name;
}

bool Report::setMemoText(const QString& name, const QString& text)
{
    TemplateNode* node = m_template.findObject(name);
    if (!node)
        return false;
    if (node->kind() != ObjectKind::Memo)
        throw ReportError(node->describe() + QStringLiteral(": not a text object"));
    ReportTemplate::setMemoText(*node, text);
    return true;
}

void Report::setGroupCondition(const QString& name, const QString& condition, bool startNewPage)
{
    TemplateNode* node = m_template.findObject(name);
    if (!node || node->kind() != ObjectKind::GroupHeader)
        throw ReportError(QStringLiteral("The report has no group header %1").arg(name));
    // The parsed result is dropped; it serves as a check before the node changes, so a condition
    // that does not read leaves the old one in place.
    try {
        Expression::parse(condition);
    } catch (const ExpressionError& e) {
        throw ReportError(node->describe() + QStringLiteral(": the condition \"%1\" does not read: %2").arg(condition, e.message()));
    }
    node->setAttribute(QStringLiteral("Condition"), condition);
    node->setFlag(QStringLiteral("StartNewPage"), startNewPage);
}

void Report::setCurrencySymbol(const QString& symbol)
{
    for (TemplateNode* memo : m_template.objects(ObjectKind::Memo))
        memo->setAttribute(QStringLiteral("DisplayFormat.CurrencySymbol"), symbol);
}

void Report::setDecimalSeparator(const QString& separator)
{
    for (TemplateNode* memo : m_template.objects(ObjectKind::Memo))
        if (memo->attribute(QStringLiteral("DisplayFormat.Kind")) == QLatin1String("fkNumeric"))
            memo->setAttribute(QStringLiteral("DisplayFormat.DecimalSeparator"), separator);
}

void Report::addDataSet(const QString& name, dataset::MemTable* table)
{
    // A name already bound, in whatever letter case, gets the new table instead of a second entry.
    for (DataSet& d : m_dataSets)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) {
            d.table = table;
            return;
        }
    m_dataSets.append({name, table});
}

dataset::MemTable* Report::dataSet(const QString& name) const
{
    for (const DataSet& d : m_dataSets)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return d.table.data();
    return nullptr;
}

void Report::registerFunction(const QString& name, ReportFunction function)
{
    m_functions.insert(name.toUpper(), std::move(function));
}

void Report::unregisterFunction(const QString& name)
{
    m_functions.remove(name.toUpper());
}

void Report::setVariable(const QString& name, const core::Variant& value)
{
    m_variables.insert(name.toUpper(), value);
}

void Report::setLeadingBlankPositions(const QString& bandName, int count)
{
    // Negative counts are stored as 0, and a band without an entry reads back as 0 too.
    m_blankPositions.insert(bandName.toUpper(), std::max(0, count));
}

int Report::leadingBlankPositions(const QString& bandName) const
{
    return m_blankPositions.value(bandName.toUpper());
}

void Report::prepare(bool clearPrevious)
{
    // Built apart from m_prepared, so an error in the build leaves the earlier pages untouched.
    PreparedReport pages = prepareTemplate(m_template);
    if (clearPrevious)
        m_prepared = std::move(pages);
    else
        m_prepared.append(std::move(pages));
}

PreparedReport Report::prepareTemplate(ReportTemplate& other) const
{
    ReportBuilder builder(other, m_dataSets, m_functions, m_variables, m_blankPositions);
    PreparedReport pages = builder.build(0);
    // The page total is known only after a full build. If the first pass makes 7 pages and an
    // expression asked for the total, the second pass runs with 7 in place of 0.
    if (builder.usesTotalPages())
        pages = builder.build(pages.pageCount());
    return pages;
}

bool Report::print(QWidget* parent)
{
    return printPages(m_printerName, m_copies, m_showPrintDialog, parent);
}

void Report::printTo(const QString& printerName, int copies)
{
    printPages(printerName, copies, false, nullptr);
}

bool Report::printPages(const QString& printerName, int copies, bool dialog, QWidget* parent)
{
    // The messages of a print reach the user as they are: Spanish, as the program speaks.
    if (m_prepared.pageCount() == 0)
        throw ReportError(QStringLiteral("El informe no tiene páginas que imprimir"));
    if (copies < 1)
        throw ReportError(QStringLiteral("No se pueden imprimir %1 copias").arg(copies));
    QPrinter printer(QPrinter::HighResolution);
    // With a PDF destination the printer name is not checked, since choosePrintTarget replaces the
    // output anyway.
    if (!noPrinterDestination()) {
        if (!printerName.isEmpty()) {
            if (!InstalledPrinters::names().contains(printerName))
                throw ReportError(QStringLiteral("La impresora \"%1\" no está instalada").arg(printerName));
            printer.setPrinterName(printerName);
        } else if (InstalledPrinters::defaultName().isEmpty() && !dialog) {
            throw ReportError(QStringLiteral("No hay ninguna impresora predeterminada"));
        }
    }
    printer.setDocName(documentName());
    printer.setCopyCount(copies);
    // Page coordinates count from the paper's corner, so the printer's origin must be there and
    // not at its printable area.
    printer.setFullPage(true);
    // The layout has to be set before the painter begins, because beginning opens the first sheet.
    printer.setPageLayout(PreparedReport::pageLayout(m_prepared.page(0)));
    if (!choosePrintTarget(printer, documentName(), parent, dialog, m_prepared.pageCount()))
        return false;
    QPainter painter;
    if (!printer.isValid() || !painter.begin(&printer))
        throw ReportError(printer.outputFileName().isEmpty()
                              ? QStringLiteral("La impresora \"%1\" no puede imprimir").arg(printer.printerName())
                              : QStringLiteral("No se puede escribir el fichero \"%1\"").arg(printer.outputFileName()));
    // Zero for both means all pages; they change only when the dialog chose a range.
    int from = 0;
    int to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    m_prepared.paint(printer, painter, from, to);
    // Ending the painter finishes the job, so the submission can be checked only after it.
    if (!painter.end())
        throw ReportError(QStringLiteral("La impresora \"%1\" no ha aceptado el trabajo").arg(printer.printerName()));
    checkPrintSubmission(printer);
    return true;
}

void Report::preview(const PreparedReport& pages, QWidget* parent) const
{
    ReportPreview dialog(pages, parent);
    dialog.printer()->setDocName(documentName());
    // A printer that is not installed is passed over here, where printPages would throw; the
    // preview still opens.
    if (!m_printerName.isEmpty() && InstalledPrinters::names().contains(m_printerName))
        dialog.printer()->setPrinterName(m_printerName);
    dialog.exec();
}

} // namespace reporting
