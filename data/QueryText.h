#pragma once

#include <QtCore/QString>

// Pieces of the query texts sent to the server ("AddSQL" fragments).
namespace querytext {

// The value as a literal of the server's query language: in single quotes, each one inside doubled.
inline QString quoted(const QString& value)
{
    QString out = value;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// "alias.column", or the column alone without an alias.
inline QString column(const QString& alias, const QString& name)
{
    return alias.isEmpty() ? name : alias + QLatin1Char('.') + name;
}

} // namespace querytext
