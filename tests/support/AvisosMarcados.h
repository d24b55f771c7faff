#pragma once

#include "platform/dataset/MemTable.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace testsupport {

// A column name of a notices catalogue; empty for none.
inline QString campoAviso(const char* s)
{
    return s ? QString::fromLatin1(s) : QString();
}

// The notice flags (B_REM_…, B_DES_…) of the current row that are set, sorted.
inline QStringList avisosMarcados(const dataset::MemTable& t)
{
    QStringList out;
    for (const dataset::Field& f : t.fields())
        if ((f.name().startsWith(u"B_REM_") || f.name().startsWith(u"B_DES_")) && t.value(f.name()).toBool())
            out.append(f.name());
    out.sort();
    return out;
}

} // namespace testsupport
