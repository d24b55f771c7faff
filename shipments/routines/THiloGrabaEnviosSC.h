#pragma once

#include "base/appGlobales.h"

#include <QtCore/QString>
#include <QtCore/QThread>

#include <atomic>
#include <exception>

namespace dataset {
class MemTable;
}
namespace remoting {
class BinMessage;
}

// The upload of the shipments saved offline on a thread of its own: its own unmarked channel
// (which retries a lost connection while the session is logged in) and message, a silent login
// with the session's credentials, the version check, then the whole table in one
// MantenimientosService.GrabaEnviosSC. Every end of the run records its outcome and then sets
// Terminado.
class THiloGrabaEnviosSC : public QThread {
public:
    enum class Resultado {
        Pendiente,     // the run has not ended
        Grabado,       // GrabaEnviosSC returned normally
        SinLogin,      // the silent login was refused (or the login kind has none): nothing sent
        CambioVersion, // the server runs another version: nothing sent
        Fallo,         // an exception ended the run
    };

    // principal: the main message, whose settings the worker's message copies; sesion: the
    // session's copy whose credentials the silent login sends.
    THiloGrabaEnviosSC(const remoting::BinMessage& principal, TSesion sesion);

    // Inputs, set before the start; the UI thread leaves the table alone until the run ends.
    const dataset::MemTable* TablaEnvios = nullptr;
    QString IdLogin;

    // Outputs, written by the worker.
    std::atomic<bool> Terminado{false};
    std::atomic<Resultado> Estado{Resultado::Pendiente};
    // The worker message's client id without its braces (36 characters) once logged in; empty
    // before. Any thread.
    QString IdSesion() const;
    // What ended a run that failed or met another version; read once the thread has finished.
    std::exception_ptr Error() const { return m_error; }

protected:
    void run() override;

private:
    void Graba();

    const remoting::BinMessage& m_principal;
    const TSesion m_sesion;
    QString m_idSesion;
    std::atomic<bool> m_conSesion{false};
    std::exception_ptr m_error;
};
