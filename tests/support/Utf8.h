#pragma once

#include <QtCore/QString>

namespace testsupport {

// A text from a UTF-8 literal, for expected values with accents.
inline QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace testsupport
