/*
 * Builds the folder text with one date pattern whose quoted backslashes come out literally.
 */
#include "service/DatedFolder.h"

#include <QtCore/QDate>

namespace contract {

QString DatedFolder::wireText(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return date.toString(u"yyyy'\\'MMdd'\\'");
}

} // namespace contract
