#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class QWidget;

namespace reporting {

// The printers installed on the system, as Qt's print support lists them; a test may stand in a
// list of its own.
class InstalledPrinters {
public:
    static QStringList names();
    // Empty when there is no default printer.
    static QString defaultName();

    // While it lives, names() answers the list given and defaultName() its first.
    class Override {
    public:
        explicit Override(const QStringList& names);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        std::optional<QStringList> m_previous;
    };
};

// Where a print goes when no printer is installed. The layer that speaks to the user registers
// one (core::registerOne<NoPrinterDestination*>): it says so and names the PDF file. Without one,
// a print without printers fails as a missing printer does.
class NoPrinterDestination {
public:
    virtual ~NoPrinterDestination() = default;
    // The PDF file the document is written to; empty when the user gave none.
    virtual QString pdfFile(const QString& documentName, QWidget* parent) = 0;
};

} // namespace reporting
