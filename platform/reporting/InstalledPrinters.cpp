/*
 * Answers which printers exist, from Qt or from a process-wide replacement list that Override
 * installs. An engaged but empty list counts as a replacement and stands for a system without
 * printers.
 */
#include "platform/reporting/InstalledPrinters.h"

#include <QtPrintSupport/QPrinterInfo>

namespace reporting {

namespace {

std::optional<QStringList>& overridden()
{
    static std::optional<QStringList> names;
    return names;
}

} // namespace

QStringList InstalledPrinters::names()
{
    if (overridden())
        return *overridden();
    return QPrinterInfo::availablePrinterNames();
}

QString InstalledPrinters::defaultName()
{
    // value(0) gives an empty string for an empty list.
    if (overridden())
        return overridden()->value(0);
    return QPrinterInfo::defaultPrinterName();
}

InstalledPrinters::Override::Override(const QStringList& names) : m_previous(overridden())
{
    overridden() = names;
}

InstalledPrinters::Override::~Override()
{
    // Restoring the saved state lets overrides nest, provided they are destroyed in reverse order
    // of creation.
    overridden() = m_previous;
}

} // namespace reporting
