#pragma once

#include "tests/support/VeldaServer.h"

#include <QtCore/QFile>
#include <QtCore/QList>

#include <unistd.h>

namespace bench {

// The stand-in server as the benchmarks start it: no control endpoints, a time limit long enough
// for a run by hand, ended with the benchmark however it ends, the demo data when asked.
inline testsupport::VeldaServer::Options serverOptions(bool demo)
{
    testsupport::VeldaServer::Options options;
    options.demo = demo;
    options.controlEndpoints = false;
    options.timeLimitSeconds = 1800;
    options.endsWithCaller = true;
    return options;
}

// A process's user and system time so far, in seconds, from /proc; 0 when it cannot be read.
inline double processCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command, which is in parentheses: utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

} // namespace bench
