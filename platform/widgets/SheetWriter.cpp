/*
 * Renders an export sheet into five file formats, captions first and then the rows in order. The
 * workbook and CSV writers convert the cells' typed values, while HTML, text and XML put out the
 * ready display texts, apart from XML's Booleans. Group rows are headings and are marked as such,
 * except in CSV, which leaves them out along with the footers. Four writers build their whole
 * content in memory and hand it to an atomic write; the workbook library needs a path to write to,
 * so that writer fills a temporary file beside the destination and renames it last.
 */
#include "platform/widgets/SheetWriter.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Exception.h"
#include "platform/core/FileIo.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/ExportSheet.h"
#include "platform/widgets/FloatFormat.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryFile>
#include <QtCore/QXmlStreamWriter>

#include <xlsxwriter.h>

#include <cstdio>

namespace widgets {

namespace {

// Decides the alignment of HTML cells: the three numeric kinds go to the right, a Boolean or a
// date-time does not.
bool isNumber(const core::Variant& v)
{
    return v.kind() == core::VariantKind::Integer || v.kind() == core::VariantKind::Int64 || v.kind() == core::VariantKind::Double;
}

QString htmlEscaped(const QString& text)
{
    // Escaping comes first, or the "<br>" tags put in below would be escaped themselves. The pair
    // "\r\n" is replaced before the lone "\n", so that no "\r" stays behind and a Windows line
    // break gives one tag.
    QString out = text.toHtmlEscaped();
    out.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    out.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return out;
}

// The spreadsheet's date patterns from Qt's.
QString spreadsheetDateFormat(const QString& qtPattern)
{
    // "dd/MM/yyyy HH:mm" becomes "dd/mm/yyyy hh:mm". The spreadsheet writes months and minutes
    // with the same letter and tells them apart by the hours or seconds next to them.
    QString out = qtPattern;
    out.replace(QLatin1Char('M'), QLatin1Char('m'));
    out.replace(QLatin1Char('H'), QLatin1Char('h'));
    return out;
}

// The column's tag decides the pattern when it names a date, a time or both. For other tags the
// value decides: at exactly midnight it is shown as a date alone, at 08:30 with its time.
QString dateFormatOf(const ExportCell& cell)
{
    const DisplayFormats& f = displayFormats();
    switch (cell.tag) {
    case ColumnTag::Fecha: return f.date;
    case ColumnTag::Hora: return f.time;
    case ColumnTag::FechaHora: return f.dateTime;
    default: break;
    }
    return cell.value.toDateTime().time() == QTime(0, 0) ? f.date : f.dateTime;
}

// Owns the library's workbook and the formats made in it. The normal end is close(), which reports
// a failed write; the destructor covers the way out through an exception, where an error can't be
// reported. Copying is off because two owners would close the same book twice.
class Workbook {
public:
    explicit Workbook(const QString& path) : m_book(workbook_new(QFile::encodeName(path).constData()))
    {
        if (!m_book)
            throw core::IoError(QStringLiteral("Cannot create the workbook %1").arg(path));
    }
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return m_book; }
    void close(const QString& path)
    {
        // The library does its writing here and frees the workbook even when it returns an error.
        // The pointer is therefore cleared before the throw, or the destructor would close a freed
        // book.
        const lxw_error error = workbook_close(m_book);
        m_book = nullptr;
        if (error != LXW_NO_ERROR)
            throw core::IoError(QStringLiteral("Cannot write the workbook %1: %2").arg(path, QString::fromUtf8(lxw_strerror(error))));
    }
    // Gives one format per pattern and weight, made on first use, so that a column of thousands of
    // cells shares a single format instead of adding one per cell. The workbook owns the formats:
    // they are valid until it is closed.
    lxw_format* numberFormat(const QString& pattern, bool bold = false)
    {
        // The suffix keeps the bold and the plain format of the same pattern apart.
        const QString key = pattern + (bold ? QStringLiteral("|b") : QString());
        if (lxw_format* f = m_formats.value(key))
            return f;
        lxw_format* f = workbook_add_format(m_book);
        // With an empty pattern the format keeps the spreadsheet's general number format; the
        // header's format is made this way, with bold as its one property.
        if (!pattern.isEmpty())
            format_set_num_format(f, pattern.toUtf8().constData());
        if (bold)
            format_set_bold(f);
        m_formats.insert(key, f);
        return f;
    }

private:
    lxw_workbook* m_book;
    QHash<QString, lxw_format*> m_formats;
};

// Fits a name to the spreadsheet's rules for sheets: the characters it forbids are dropped, the
// rest is cut to 31 characters, and a name with nothing left gets a default. "Ventas 01/02"
// becomes "Ventas 0102".
QString sheetName(const QString& name)
{
    QString out;
    for (const QChar c : name)
        if (!QStringLiteral("[]:*?/\\").contains(c))
            out += c;
    out = out.left(31);
    return out.isEmpty() ? QStringLiteral("Hoja1") : out;
}

// A name in the destination's folder for a writer that needs a path of its own.
QString temporaryBeside(const QString& fileName)
{
    const QFileInfo info(fileName);
    // The folder is made if it is missing; if that fails, opening the file below fails too and
    // throws.
    QDir().mkpath(info.absolutePath());
    // The same folder means the same file system, which the final rename needs to replace the
    // destination in one step.
    QTemporaryFile tmp(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    // The empty file stays on disk after this object goes, which keeps the name taken until the
    // workbook is written over it. From here on the caller has to rename or remove it.
    tmp.setAutoRemove(false);
    if (!tmp.open())
        throw core::IoError(QStringLiteral("Cannot create a temporary file beside %1").arg(fileName));
    return tmp.fileName();
}

// Moves the finished file to its final name, replacing a file already there, which QFile::rename
// would refuse to do. On failure it removes the source itself, so the caller has nothing left to
// clean up.
void renameOver(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(from);
        throw core::IoError(QStringLiteral("Cannot write %1").arg(to));
    }
}

} // namespace

void SheetWriter::writeXlsx(const ExportSheet& sheet, const QString& fileName)
{
    const QString tmp = temporaryBeside(fileName);
    // Removes the temporary file if anything below throws.
    auto removeTmp = qScopeGuard([&tmp] { QFile::remove(tmp); });
    {
        // The block ends the workbook's life before the guard runs: on an exception the destructor
        // closes the book, which still writes the file, and the guard then deletes it. The other
        // way round, the file would come back after its removal.
        Workbook book(tmp);
        lxw_worksheet* ws = workbook_add_worksheet(book.get(), sheetName(sheet.name).toUtf8().constData());
        lxw_format* header = book.numberFormat(QString(), true);
        for (int c = 0; c < sheet.captions.size(); ++c) {
            worksheet_write_string(ws, 0, lxw_col_t(c), sheet.captions[c].toUtf8().constData(), header);
            // Widths are in pixels and at least 8, so a column of width 0 can still be seen.
            // Columns beyond the list of widths keep the spreadsheet's default.
            if (c < sheet.widths.size())
                worksheet_set_column_pixels(ws, lxw_col_t(c), lxw_col_t(c), quint32(qMax(8, sheet.widths[c])), nullptr);
        }
        // Row 0 holds the captions; every sheet row after it takes one line, groups and footers
        // included.
        lxw_row_t row = 1;
        for (const ExportRow& r : sheet.rows) {
            for (int c = 0; c < r.cells.size(); ++c) {
                const ExportCell& cell = r.cells[c];
                const lxw_col_t col = lxw_col_t(c);
                // A group's cells are written as bold text from their display texts, whatever
                // their values are.
                if (r.kind == ExportRow::Kind::Group) {
                    worksheet_write_string(ws, row, col, cell.text.toUtf8().constData(), header);
                    continue;
                }
                const core::Variant& v = cell.value;
                switch (v.kind()) {
                // Nothing is written for these kinds, so the spreadsheet cell stays truly empty
                // rather than holding an empty text.
                case core::VariantKind::Unassigned:
                case core::VariantKind::Null:
                case core::VariantKind::Bytes: break;
                case core::VariantKind::Boolean: worksheet_write_boolean(ws, row, col, v.toBool(), nullptr); break;
                case core::VariantKind::Integer:
                case core::VariantKind::Int64:
                case core::VariantKind::Double: {
                    // An empty result means the cell has no number format to carry over, and the
                    // number is written without one.
                    const QString fmt = FloatFormat::toSpreadsheetFormat(cell.numberFormat);
                    worksheet_write_number(ws, row, col, v.toDouble(), fmt.isEmpty() ? nullptr : book.numberFormat(fmt));
                    break;
                }
                case core::VariantKind::DateTime:
                    // A spreadsheet has no date type of its own: the cell holds a count of days,
                    // with the time as its fraction (0.75 is 18:00), and the format makes it show
                    // as a date.
                    worksheet_write_number(ws, row, col, v.toDateTime().days(),
                                           book.numberFormat(spreadsheetDateFormat(dateFormatOf(cell))));
                    break;
                case core::VariantKind::String:
                    worksheet_write_string(ws, row, col, v.toString().toUtf8().constData(), nullptr);
                    break;
                }
            }
            ++row;
        }
        // Closed explicitly, because a failed write has to throw before the rename puts the file
        // in place.
        book.close(tmp);
    }
    // From here renameOver takes care of the temporary file, on success and on failure alike.
    removeTmp.dismiss();
    renameOver(tmp, fileName);
}

void SheetWriter::writeHtml(const ExportSheet& sheet, const QString& fileName)
{
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n"
                           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<title>")
        + htmlEscaped(sheet.name) + QStringLiteral("</title>\n</head>\n<body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<thead>\n<tr>");
    for (const QString& c : sheet.captions)
        html += QStringLiteral("<th>") + htmlEscaped(c) + QStringLiteral("</th>");
    html += QStringLiteral("</tr>\n</thead>\n<tbody>\n");
    const int columns = int(sheet.captions.size());
    for (const ExportRow& r : sheet.rows) {
        if (r.kind == ExportRow::Kind::Group) {
            // The heading is one cell across the whole table. A sheet without captions still needs
            // a span of 1, and a group row without cells gives an empty heading, as value(0) then
            // returns a default cell.
            html += QStringLiteral("<tr class=\"group\"><td colspan=\"%1\"><b>").arg(qMax(1, columns))
                + htmlEscaped(r.cells.value(0).text) + QStringLiteral("</b></td></tr>\n");
            continue;
        }
        html += r.kind == ExportRow::Kind::Footer ? QStringLiteral("<tr class=\"footer\">") : QStringLiteral("<tr>");
        for (const ExportCell& cell : r.cells) {
            // Footer cells go to the right even when they hold text, in line with the numbers they
            // stand under.
            const bool right = isNumber(cell.value) || r.kind == ExportRow::Kind::Footer;
            // An empty text becomes a non-breaking space, so that the cell has content to be drawn
            // with.
            html += (right ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>"))
                + (cell.text.isEmpty() ? QStringLiteral("&nbsp;") : htmlEscaped(cell.text)) + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody>\n</table>\n</body>\n</html>\n");
    core::FileIo::writeAtomic(fileName, html.toUtf8());
}

void SheetWriter::writeText(const ExportSheet& sheet, const QString& fileName)
{
    const int columns = int(sheet.captions.size());
    // First pass: a column is as wide as the longest of its caption and its texts. Group lines
    // don't count, since they run freely across the columns. A caption of 2 characters over a text
    // of 4 gives 4.
    QList<int> widths(columns, 0);
    for (int c = 0; c < columns; ++c)
        widths[c] = int(sheet.captions[c].size());
    for (const ExportRow& r : sheet.rows)
        if (r.kind != ExportRow::Kind::Group)
            for (int c = 0; c < r.cells.size() && c < columns; ++c)
                widths[c] = qMax(widths[c], int(r.cells[c].text.size()));
    // Pads all texts but the last to their column's width plus one blank, which keeps neighbours
    // apart: with a width of 4, "12" takes 5 characters. Blanks at the end are then cut, so empty
    // last columns leave no trace. Cells beyond the captions have no width and get just the one
    // blank.
    auto line = [&](const QStringList& texts) -> QString {
        QString out;
        for (int c = 0; c < texts.size(); ++c)
            out += c + 1 < texts.size() ? texts[c].leftJustified(widths.value(c) + 1, QLatin1Char(' ')) : texts[c];
        while (out.endsWith(QLatin1Char(' ')))
            out.chop(1);
        return out + QStringLiteral("\r\n");
    };
    QString text = line(sheet.captions);
    for (const ExportRow& r : sheet.rows) {
        if (r.kind == ExportRow::Kind::Group) {
            // A group line is indented by two blanks per level: level 2 starts after 4.
            text += QString(r.level * 2, QLatin1Char(' ')) + r.cells.value(0).text + QStringLiteral("\r\n");
            continue;
        }
        QStringList texts;
        for (const ExportCell& cell : r.cells) {
            QString t = cell.text;
            // A line break inside a cell would break the table's line, so it becomes a blank. The
            // pair goes first, to give one blank and not "\r" and a blank. The text can only get
            // shorter by this, so the measured widths still suffice.
            t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            t.replace(QLatin1Char('\n'), QLatin1Char(' '));
            texts.append(t);
        }
        text += line(texts);
    }
    core::FileIo::writeAtomic(fileName, core::Cp1252::encode(text));
}

void SheetWriter::writeXml(const ExportSheet& sheet, const QString& fileName)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Grid"));
    xml.writeAttribute(QStringLiteral("Name"), sheet.name);
    xml.writeStartElement(QStringLiteral("Columns"));
    for (int c = 0; c < sheet.captions.size(); ++c) {
        xml.writeStartElement(QStringLiteral("Column"));
        // This zero-based index is what the cells' Column attribute refers to.
        xml.writeAttribute(QStringLiteral("Index"), QString::number(c));
        if (c < sheet.widths.size())
            xml.writeAttribute(QStringLiteral("Width"), QString::number(sheet.widths[c]));
        xml.writeCharacters(sheet.captions[c]);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("Rows"));
    for (const ExportRow& r : sheet.rows) {
        xml.writeStartElement(QStringLiteral("Row"));
        // A data row carries no Kind; its absence is what tells it from groups and footers.
        if (r.kind == ExportRow::Kind::Group) {
            xml.writeAttribute(QStringLiteral("Kind"), QStringLiteral("Group"));
            xml.writeAttribute(QStringLiteral("Level"), QString::number(r.level));
        } else if (r.kind == ExportRow::Kind::Footer) {
            xml.writeAttribute(QStringLiteral("Kind"), QStringLiteral("Footer"));
        }
        for (int c = 0; c < r.cells.size(); ++c) {
            xml.writeStartElement(QStringLiteral("Cell"));
            xml.writeAttribute(QStringLiteral("Column"), QString::number(c));
            // A Boolean as XML writes one (xs:boolean), not as the grid shows it.
            const core::Variant& v = r.cells[c].value;
            if (v.kind() == core::VariantKind::Boolean)
                xml.writeCharacters(v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
            else
                xml.writeCharacters(r.cells[c].text);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    core::FileIo::writeAtomic(fileName, bytes);
}

void SheetWriter::writeCsv(const ExportSheet& sheet, const QString& fileName, QChar separator, const QString& dateTimeFormat)
{
    // Puts a field in quotes when it holds the separator, a quote or a line break, and doubles the
    // quotes inside it: 5" pipe becomes "5"" pipe".
    auto field = [separator](const QString& text) -> QString {
        if (text.contains(separator) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
            QString t = text;
            t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + t + QLatin1Char('"');
        }
        return text;
    };
    QString text;
    QStringList captions;
    for (const QString& c : sheet.captions)
        captions.append(field(c));
    text += captions.join(separator) + QStringLiteral("\r\n");
    for (const ExportRow& r : sheet.rows) {
        // Headings and totals would read as records in a file of plain rows, so only data rows go
        // in.
        if (r.kind != ExportRow::Kind::Data)
            continue;
        QStringList fields;
        for (const ExportCell& cell : r.cells) {
            const core::Variant& v = cell.value;
            // Stays empty for the kinds without a text, but the field is still appended, so the
            // later ones keep their columns.
            QString t;
            switch (v.kind()) {
            case core::VariantKind::Unassigned:
            case core::VariantKind::Null:
            case core::VariantKind::Bytes: break;
            case core::VariantKind::Boolean: t = v.toBool() ? QStringLiteral("True") : QStringLiteral("False"); break;
            case core::VariantKind::Integer:
            case core::VariantKind::Int64: t = QString::number(v.toInt64()); break;
            case core::VariantKind::Double: t = FloatFormat::general(v.toDouble()); break;
            case core::VariantKind::DateTime: t = v.toDateTime().toQDateTime().toString(dateTimeFormat); break;
            case core::VariantKind::String: t = v.toString(); break;
            }
            // Quoting comes after the conversion, so it also covers a number or date whose text
            // holds the separator, such as 1,5 in a comma-separated file.
            fields.append(field(t));
        }
        text += fields.join(separator) + QStringLiteral("\r\n");
    }
    core::FileIo::writeAtomic(fileName, core::Cp1252::encode(text));
}

} // namespace widgets
