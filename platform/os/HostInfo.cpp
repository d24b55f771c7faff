#include "platform/os/HostInfo.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

namespace os {

namespace {

std::optional<QByteArray> rawHostName()
{
    std::array<char, 256> buffer{};
    if (::gethostname(buffer.data(), buffer.size() - 1) != 0)
        return std::nullopt;
    return QByteArray(buffer.data());
}

} // namespace

std::optional<QString> HostInfo::hostName()
{
    const auto name = rawHostName();
    if (!name)
        return std::nullopt;
    return QString::fromLocal8Bit(*name);
}

QString HostInfo::firstIPv4Address()
{
    const auto name = rawHostName();
    if (!name)
        return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* result = nullptr;
    if (::getaddrinfo(name->constData(), nullptr, &hints, &result) != 0 || !result)
        return {};
    QString address;
    if (result->ai_family == AF_INET) {
        std::array<char, INET_ADDRSTRLEN> text{};
        const auto* in = reinterpret_cast<const sockaddr_in*>(result->ai_addr);
        if (::inet_ntop(AF_INET, &in->sin_addr, text.data(), text.size()))
            address = QString::fromLatin1(text.data());
    }
    ::freeaddrinfo(result);
    return address;
}

} // namespace os
