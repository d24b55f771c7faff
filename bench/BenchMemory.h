#pragma once

#include <malloc.h>

#include <cstdio>
#include <cstring>

// The process's resident memory from /proc/self (Linux): what a piece of work holds and the peak
// it reaches, above what was resident before it.
namespace bench {

// VmRSS or VmHWM of /proc/self/status in bytes; 0 when unreadable.
inline double procStatusBytes(const char* key)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    double kib = 0;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') {
            kib = std::strtod(line + n + 1, nullptr);
            break;
        }
    }
    std::fclose(f);
    return kib * 1024.0;
}

// Measures resident memory from its construction: freed heap goes back to the system first, and
// the peak starts again from the resident size.
class RssMeter {
public:
    RssMeter()
    {
        malloc_trim(0);
        if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f); // resets VmHWM to VmRSS
            std::fclose(f);
        }
        m_base = procStatusBytes("VmRSS");
    }
    // Bytes resident now above the start.
    double held() const { return procStatusBytes("VmRSS") - m_base; }
    // The highest resident size since the start, above it.
    double peak() const { return procStatusBytes("VmHWM") - m_base; }

    static constexpr double kMiB = 1024.0 * 1024.0;

private:
    double m_base = 0;
};

} // namespace bench
