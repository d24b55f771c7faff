#include "platform/os/HostInfo.h"

#include "tests/support/PythonRunner.h"

#include <gtest/gtest.h>

TEST(HostInfo, GivesTheHostNameAndItsFirstIPv4Address)
{
    const QByteArray reference = testsupport::runPython(
        "import socket\n"
        "name = socket.gethostname()\n"
        "try:\n"
        "    addr = socket.getaddrinfo(name, None, socket.AF_INET)[0][4][0]\n"
        "except OSError:\n"
        "    addr = ''\n"
        "print(name)\n"
        "print(addr)\n");
    const QList<QByteArray> lines = reference.split('\n');
    ASSERT_GE(lines.size(), 2);

    const auto name = os::HostInfo::hostName();
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(*name, QString::fromLocal8Bit(lines[0]));
    EXPECT_EQ(os::HostInfo::firstIPv4Address(), QString::fromLatin1(lines[1]));
}
