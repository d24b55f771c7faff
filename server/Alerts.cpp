#include "server/Alerts.h"

namespace server {

namespace {

// The switch that asks for each counter: the intervention counters share one.
constexpr std::array<int, Alerts::Count> SwitchOf = {0, 1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 7, 8, 9, 10};

} // namespace

void Alerts::set(const std::array<int, Count>& counters, int error)
{
    const std::lock_guard lock(m_mutex);
    m_counters = counters;
    m_error = error;
}

std::array<int, Alerts::Count> Alerts::counters(const std::array<bool, 11>& switches) const
{
    const std::lock_guard lock(m_mutex);
    std::array<int, Count> out{};
    for (int i = 0; i < Count; ++i)
        out[i] = switches[SwitchOf[i]] ? m_counters[i] : 0;
    return out;
}

int Alerts::error() const
{
    const std::lock_guard lock(m_mutex);
    return m_error;
}

} // namespace server
