#pragma once

#include <exception>
#include <functional>

namespace widgets {

// Where the widgets of this library hand a failure of a user action (an edit that does not post,
// a filter value that does not fit), since exceptions must not cross the event loop. The
// application installs its message handler at start; without one a box titled "Error" shows the
// message. UI thread only.
using ErrorHandler = std::function<void(const std::exception& error)>;

void setErrorHandler(ErrorHandler handler);
void reportError(const std::exception& error);

// Runs an action of a widget, handing any failure to reportError. Returns whether it succeeded.
template <typename F>
bool guarded(F&& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    }
}

} // namespace widgets
