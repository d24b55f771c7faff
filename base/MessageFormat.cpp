/*
 * Copies the pattern in one pass from left to right, with next counting the arguments already
 * used; surplus arguments are ignored.
 */
#include "base/MessageFormat.h"

#include "platform/core/Exception.h"

QString formatMessage(const QString& pattern, const QStringList& arguments)
{
    QString out;
    out.reserve(pattern.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // The end test comes first, so a final "%" is copied and the character after it is never
        // read.
        if (c != QLatin1Char('%') || i + 1 == pattern.size()) {
            out.append(c);
            continue;
        }
        const QChar kind = pattern.at(i + 1);
        if (kind == QLatin1Char('%')) {
            out.append(c);
            ++i;
        } else if (kind == QLatin1Char('s') || kind == QLatin1Char('d')) {
            if (next == arguments.size())
                throw core::FormatError(QStringLiteral("Too few arguments for the message \"%1\"").arg(pattern));
            // Inserted text is not scanned again, so a "%s" inside an argument stays. "%s: 5%%"
            // with "Peso" gives "Peso: 5%".
            out.append(arguments.at(next++));
            ++i;
        } else {
            out.append(c);
        }
    }
    return out;
}
