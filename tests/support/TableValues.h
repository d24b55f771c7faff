#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// Values of memory tables as the tests write and compare them.
namespace testsupport {

// A text value from the UTF-8 of the source.
inline core::Variant text(const char* s)
{
    return QString::fromUtf8(s);
}

// A column's values in row order, joined by commas.
inline QString column(dataset::MemTable& t, const char* field)
{
    QStringList out;
    for (int i = 0; i < t.recordCount(); ++i)
        out.append(t.valueAt(i, t.fieldIndex(QString::fromUtf8(field))).toString());
    return out.join(QLatin1Char(','));
}

} // namespace testsupport
