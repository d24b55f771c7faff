#pragma once

#include <QtCore/QString>
#include <QtCore/QVarLengthArray>

namespace server {

// lookup(the name in upper case): on the stack for an ASCII name, as method and procedure names
// are, else through QString::toUpper. The text handed over lives only during the call.
template <class Lookup>
auto withUpperName(QStringView name, Lookup lookup)
{
    QVarLengthArray<char16_t, 64> upper(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c >= 0x80)
            return lookup(name.toString().toUpper());
        upper[i] = c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
    }
    return lookup(QString::fromRawData(reinterpret_cast<const QChar*>(upper.constData()), upper.size()));
}

} // namespace server
