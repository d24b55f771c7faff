#pragma once

#include "tests/support/VeldaServer.h"

#include <QtCore/QFile>
#include <QtCore/QList>

#include <time.h>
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

// A process's CPU time so far, in seconds: every thread's, those that ended included, by the
// kernel's clock of the process (nanoseconds) rather than /proc's ticks (10 ms, some 33 µs a save
// over 300 saves); from /proc/PID/stat's user and system time when that clock cannot be read, 0
// when neither can.
inline double processCpuSeconds(qint64 pid)
{
    clockid_t clock;
    timespec now{};
    if (clock_getcpuclockid(pid_t(pid), &clock) == 0 && clock_gettime(clock, &now) == 0)
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command, which is in parentheses: utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// The calling thread's CPU time so far, in seconds.
inline double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace bench
