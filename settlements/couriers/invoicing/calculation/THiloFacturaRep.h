#pragma once

#include "base/appGlobales.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QThread>

#include <atomic>
#include <exception>
#include <mutex>

namespace remoting {
class BinMessage;
}

// The computation of the couriers' invoicing on a thread of its own: its own channel and message
// (ConectaHilo: the silent login with the session's credentials and the version check), then one
// MantenimientosService.FacturasRep, which returns when the server has finished. Every end of the
// run records its outcome, then sets Terminado; nothing it raises leaves the thread.
class THiloFacturaRep : public QThread {
public:
    enum class Resultado {
        Pendiente,     // the run has not ended
        Facturado,     // FacturasRep returned normally
        SinLogin,      // the silent login was refused: nothing computed
        CambioVersion, // the server runs another version: nothing computed
        Fallo,         // the channel or the server failed the call
    };

    // principal: the main message, whose settings the worker's message copies; sesion: the
    // session's copy whose credentials the silent login sends.
    THiloFacturaRep(const remoting::BinMessage& principal, TSesion sesion);
    ~THiloFacturaRep() override;

    // Inputs, set before the start.
    bool TodosRep = true;
    QString XMLRep;
    QDate FechaIni;
    QDate FechaFin;
    bool TodosProve = true;
    QString XMLProve;

    // Shared outputs, written by the worker alone.
    std::atomic<bool> Terminado{false};
    // The worker's own percentage; it never raises it.
    std::atomic<int> Porcentaje{0};
    std::atomic<Resultado> Estado{Resultado::Pendiente};
    // The worker message's client id without its braces (36 characters) once logged in; empty
    // before. Any thread.
    QString IdSesion() const;
    // What ended a run that failed or met another version; read once the thread has finished.
    std::exception_ptr Error() const;

protected:
    void run() override;

private:
    void Factura();

    const remoting::BinMessage& m_principal;
    const TSesion m_sesion;
    mutable std::mutex m_mutex;
    QString m_idSesion;
    std::exception_ptr m_error;
};
