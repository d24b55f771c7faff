#pragma once

#include <QtCore/QString>

namespace server {

struct ServerContext;

// The control commands of tests, given on the command line (--fault) or sent to the control
// endpoint, one a line:
//
//   refuse-logins CODE          every login refused with CODE (0: checked as usual again)
//   expire-session CLIENT_ID    ends that client's session
//   expire-sessions             ends every session
//   drop before|after|served [COUNT|all]  the next COUNT (1) service requests, or all until
//                               "drop ... 0", lose their connection before any reply byte (before:
//                               not served; served: served, then cut before any reply byte) or
//                               after the first bytes of the reply (after: served)
//   delay MS [COUNT|all]        the next COUNT (1) service requests served, or all until
//                               "delay ... 0", wait MS milliseconds before their reply
//   version [TEXT]              the logins answer TEXT as the server's version (none: the
//                               configured one)
//   unreachable on|off          service requests get no answer while on
//   database-down on|off        every call raises EgoServNoConecta while on
//   down on|off                 the service address closes every connection, probes included
//   stream-error [TABLE]        GetData of that table fails with "Stream read error"; none without
//   refuse-piece N              the N-th document piece from now is refused (0: none)
//   reset                       every fault off
//   clear-log                   empties the call log
//   alerts N1 ... N16 [ERROR]   the counters (and error code, 0 when absent) of the alerts check
//   row<TAB>TABLE<TAB>FIELD=value...  a row added as a seed file's row line adds it
class Control {
public:
    // Runs one command; ServerError with the usage for a bad one.
    static void run(ServerContext& context, const QString& command);
};

} // namespace server
