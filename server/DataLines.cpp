/*
 * Splits a text into trimmed lines numbered from 1, skipped ones counted, so that errors point at
 * the line in the source.
 */
#include "server/DataLines.h"

namespace server {

core::FormatError DataLine::bad(const QString& why) const
{
    return core::FormatError(QStringLiteral("%1, line %2: %3").arg(sourceName).arg(number).arg(why));
}

QList<DataLine> dataLines(const QString& text, const QString& sourceName, Continuations continuations)
{
    QList<DataLine> out;
    const QStringList lines = text.split(u'\n');
    bool open = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            open = false;
            continue;
        }
        // Looks at the raw line, as trimming removed the indent; it has a first character because
        // its trimmed form is not empty.
        const bool indented = lines[i].front() == u' ' || lines[i].front() == u'\t';
        if (continuations == Continuations::Joined && indented) {
            if (!open)
                throw DataLine{line, sourceName, i + 1}.bad(QStringLiteral("an indented line continues no line"));
            out.last().text += u' ' + line;
            continue;
        }
        out.append({line, sourceName, i + 1});
        open = true;
    }
    return out;
}

} // namespace server
