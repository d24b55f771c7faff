#pragma once

#include "tests/support/VeldaServer.h"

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

} // namespace bench
