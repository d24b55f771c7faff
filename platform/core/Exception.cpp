#include "platform/core/Exception.h"

#include <utility>

namespace core {

Exception::Exception(QString message)
    : m_message(std::move(message)), m_what(m_message.toUtf8())
{
}

} // namespace core
