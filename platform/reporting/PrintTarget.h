#pragma once

#include <QtCore/QString>

class QPrinter;
class QWidget;

namespace reporting {

class NoPrinterDestination;

// The registered NoPrinterDestination while no printer is installed; null while one is, or when
// none is registered.
NoPrinterDestination* noPrinterDestination();

// Sets up the printer for a print of the document, the one road of every print: with no printer
// installed and a destination registered, to the PDF file it names (one copy, no dialog);
// otherwise, with dialog, through the platform's print dialog over the printer (pages 1 to
// pageCount when given). False when no file was named or the dialog was cancelled. With no
// printer and no destination the printer is left as it is.
bool choosePrintTarget(QPrinter& printer, const QString& documentName, QWidget* parent, bool dialog, int pageCount = 0);

} // namespace reporting
