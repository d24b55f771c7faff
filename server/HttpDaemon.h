#pragma once

#include <microhttpd.h>

namespace server {

// How velda-server runs its HTTP daemon (and how a benchmark's peer runs one alike). A thread for
// each connection serves its requests itself: no request waits for another thread to take it up,
// nor for one to send its reply. Turbo: a new connection is read at once, without waiting to be
// woken for it first, and closed without a shutdown before.
inline constexpr unsigned kHttpDaemonFlags = MHD_USE_AUTO_INTERNAL_THREAD | MHD_USE_THREAD_PER_CONNECTION | MHD_USE_ERROR_LOG | MHD_USE_TURBO;
// An idle connection closes after this many seconds.
inline constexpr unsigned kHttpConnectionTimeoutSeconds = 120;

} // namespace server
