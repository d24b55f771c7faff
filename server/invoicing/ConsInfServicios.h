#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QByteArray>

#include <optional>

namespace server {

struct ServerContext;

// SincFactuService.ConsInfServicios: the services report. The urban services the session reads (INF_SERVICIOS
// over SERVICIOS, under its rights: a customer its own, a department its department's) dated within the two
// days, whose morning and afternoon windows lie within the windows asked for (a service without a window
// passes), in the state asked for, each with the names of its customer, department, priority and courier, its
// state and the hours from entry to assignment and from assignment to completion; and their urban lines
// (INF_SERV_URB over SERV_URB, following their service) in the state asked for, a service kept while a line
// filter leaves it a line. Both come back as table streams; the inputs are typed values, none of them SQL.
class ConsInfServicios {
public:
    struct Request {
        core::DateTime fechaDesde, fechaHasta;
        core::DateTime horaManIni, horaManFin, horaTarIni, horaTarFin;
        int filtroVisualizar = 3;
        int filtroVisualizarLocales = 5;
    };
    // The services a call answers at most.
    static constexpr int maxServicios = 60000;

    // The states of a service ("P" pending, "C" under way, "F" finished) and of an urban line ("P" pending,
    // "C" under way, "A" accepted by the courier, "F" completed, "I" incident), in the order of the indexes
    // of the two filters.
    static constexpr const char* estadosServicio[] = {"P", "C", "F"};
    static constexpr const char* estadosLocal[] = {"P", "C", "A", "F", "I"};

    // The two streams, INF_SERVICIOS and INF_SERV_URB.
    static void run(ServerContext& context, const Request& request, std::optional<QByteArray>& servicios,
                    std::optional<QByteArray>& locales);
};

} // namespace server
