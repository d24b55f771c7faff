#pragma once

#include "base/appGlobales.h"

#include <QtCore/QString>
#include <QtCore/QThread>

#include <array>
#include <functional>

namespace remoting {
class BinMessage;
}

// The alerts check of the session on a thread of its own: its own channel and message, a silent
// login, then the server's counts of pending items; counts above 0 are handed to Entrega on the
// worker's thread. A failed login or call, a non-zero error code or another server version leaves
// nothing to hand over.
class THiloCompruebaAlertas : public QThread {
public:
    static constexpr int NumContadores = 16;
    using Contadores = std::array<int, NumContadores>;

    // principal: the main message, whose settings the worker's message copies; sesion: the
    // session's copy, whose branch, customer, department and user type the check is for.
    THiloCompruebaAlertas(const remoting::BinMessage& principal, TSesion sesion);

    // Inputs, set before the start.
    std::array<bool, 11> Interruptores{};
    std::function<void(const Contadores&)> Entrega;

    // Outputs, read after the end.
    Contadores Contador{};
    int CodError = 0;

protected:
    void run() override;

private:
    void Comprueba();

    const remoting::BinMessage& m_principal;
    const TSesion m_sesion;
};
