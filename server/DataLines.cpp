#include "server/DataLines.h"

namespace server {

core::FormatError DataLine::bad(const QString& why) const
{
    return core::FormatError(QStringLiteral("%1, line %2: %3").arg(sourceName).arg(number).arg(why));
}

QList<DataLine> dataLines(const QString& text, const QString& sourceName)
{
    QList<DataLine> out;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            out.append({line, sourceName, i + 1});
    }
    return out;
}

} // namespace server
