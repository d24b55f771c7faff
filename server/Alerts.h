#pragma once

#include <QtCore/QList>

#include <array>
#include <mutex>

namespace server {

// The pending items the alerts check answers, as a test sets them: sixteen counters in the order
// of CompruebaAlertas's outputs and its error code. Any thread.
class Alerts {
public:
    static constexpr int Count = 16;

    void set(const std::array<int, Count>& counters, int error);
    // The counters whose switch is on (eleven switches in the order of the inputs), 0 for the
    // others; the error code.
    std::array<int, Count> counters(const std::array<bool, 11>& switches) const;
    int error() const;

private:
    mutable std::mutex m_mutex;
    std::array<int, Count> m_counters{};
    int m_error = 0;
};

} // namespace server
