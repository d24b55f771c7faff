/*
 * Words a filter error with its position ahead of the message, and keeps position and kind.
 */
#include "platform/dataset/DatasetError.h"

namespace dataset {

FilterError::FilterError(const QString& message, int position, bool unsupported)
    : DatasetError(QStringLiteral("Filter expression error at position %1: %2").arg(position).arg(message)),
      m_position(position), m_unsupported(unsupported)
{
}

} // namespace dataset
