#pragma once

#include <QtCore/QChar>
#include <QtCore/QString>

namespace widgets {

class ExportSheet;

// Writes an export sheet to a file of one format. Every file is written to a temporary name and
// renamed, so a failure never leaves half a file; core::IoError when it cannot be written.
class SheetWriter {
public:
    // A workbook (.xlsx) with one sheet: numbers as numbers in the cells' formats, dates as dates.
    static void writeXlsx(const ExportSheet& sheet, const QString& fileName);
    // One HTML table, UTF-8.
    static void writeHtml(const ExportSheet& sheet, const QString& fileName);
    // Columns padded to their widest text, no separator, Windows-1252, CRLF.
    static void writeText(const ExportSheet& sheet, const QString& fileName);
    // <Grid><Columns>...</Columns><Rows><Row><Cell>...</Cell></Row></Rows></Grid>, UTF-8.
    static void writeXml(const ExportSheet& sheet, const QString& fileName);
    // The captions, then one line per data row: texts as they are, numbers in the general form,
    // date-times in dateTimeFormat, flags True or False; fields quoted when they hold the separator,
    // a quote or a line break. Windows-1252, CRLF.
    static void writeCsv(const ExportSheet& sheet, const QString& fileName, QChar separator = QLatin1Char(','),
                         const QString& dateTimeFormat = QStringLiteral("dd/MM/yyyy H:mm:ss"));
};

} // namespace widgets
