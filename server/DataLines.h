#pragma once

#include "platform/core/Exception.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace server {

// One line of the server's line-oriented data files (tables, rights, procedures, seeds): trimmed,
// neither blank nor a "#" comment.
struct DataLine {
    QString text;
    QString sourceName;
    int number = 0;

    // The error that names the file and the line.
    core::FormatError bad(const QString& why) const;
};

enum class Continuations { Refused, Joined };

// With Continuations::Joined an indented line continues the line above (joined with one space,
// the line keeping the number of its first line); a blank or comment line ends it. Without, an
// indented line is a line of its own.
QList<DataLine> dataLines(const QString& text, const QString& sourceName, Continuations continuations = Continuations::Refused);

} // namespace server
