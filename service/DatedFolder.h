#pragma once

#include <QtCore/QString>

class QDate;

namespace contract {

// The dated folder of a document as the server names it (strDirDocServ, strDirectorioDocumento,
// strDirectorioDoc): the year, a backslash, month and day, a backslash, "2013\0715\" for 15 July
// 2013. The backslashes are the server's format, whatever the local separator.
class DatedFolder {
public:
    DatedFolder() = delete;

    // Ten characters; empty for an invalid date.
    static QString wireText(const QDate& date);
};

} // namespace contract
