#pragma once

#include "service/RegistraClasesServicio.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <exception>

namespace bench {

// The main of a benchmark of the client's windows against the stand-in: an offscreen application,
// the service classes, libcurl and Google Benchmark set up, then run (which starts what it needs
// and runs the benchmarks). A failure ends the run through the destructors, the server's
// included, and is reported under the program's name.
inline int windowsBenchMain(int argc, char** argv, const char* name, int (*run)())
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegistraClasesServicio();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    int rc = 1;
    try {
        rc = run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
    }
    benchmark::Shutdown();
    DesregistraClasesServicio();
    return rc;
}

} // namespace bench
