#pragma once

#include <benchmark/benchmark.h>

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

// One side alone: what it prepares (the user's entry, the peer's draw of a number) outside the timed
// part; a side that answers false stops the benchmark.
template <class Prepare, class Run>
void timedAlone(benchmark::State& state, Prepare prepare, Run run)
{
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        if (!run()) {
            state.SkipWithError("curl failed");
            break;
        }
    }
}

// The client's part and the peer's taking turns, one each an iteration, so that both meet the
// machine as it is at that moment; each side's CPU is the calling thread's around its own part,
// what each prepares (the user's entry, the peer's draw of a number) outside both. A peer that
// answers false stops the benchmark.
template <class PrepareOurs, class Ours, class PreparePeer, class Peer>
void cpuInTurns(benchmark::State& state, PrepareOurs prepareOurs, Ours ours, PreparePeer preparePeer, Peer peer)
{
    double oursSeconds = 0;
    double peerSeconds = 0;
    for (auto _ : state) {
        prepareOurs();
        const double oursBefore = threadCpuSeconds();
        ours();
        oursSeconds += threadCpuSeconds() - oursBefore;
        preparePeer();
        const double peerBefore = threadCpuSeconds();
        if (!peer()) {
            state.SkipWithError("curl failed");
            break;
        }
        peerSeconds += threadCpuSeconds() - peerBefore;
    }
    state.counters["ours_cpu_us"] = benchmark::Counter(oursSeconds * 1e6 / double(state.iterations()));
    state.counters["curl_cpu_us"] = benchmark::Counter(peerSeconds * 1e6 / double(state.iterations()));
}

} // namespace bench
