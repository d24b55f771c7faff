/*
 * Keeps the replacement in a function-local static; without one, it flushes the C streams itself,
 * because _Exit need not do so.
 */
#include "session/FinProceso.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::function<void(int)>& fin()
{
    static std::function<void(int)> f;
    return f;
}

} // namespace

void FinProceso(int codigo)
{
    if (fin()) {
        fin()(codigo);
        return;
    }
    std::fflush(nullptr);
    std::_Exit(codigo);
}

void setFinProceso(std::function<void(int)> f)
{
    fin() = std::move(f);
}
