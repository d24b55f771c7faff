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

QList<DataLine> dataLines(const QString& text, const QString& sourceName);

} // namespace server
