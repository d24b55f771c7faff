#pragma once

#include "base/appGlobales.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QThread>

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>

namespace remoting {
class BinMessage;
class StringArray;
}

class IMantenimientosService;

// The download of the delivery receipts of a range of days on a thread of its own: its own channel
// and message, logged in silently as the session's customer or department (never another party),
// then the server's ZIP built (DescargaComprobantes) and fetched in pieces of TamannoFraccion bytes
// into Directorio as "COMPROBANTES_<GUID>.zip". The file is written under a temporary name and
// takes its name only once whole, so a refused piece, a transport failure or another server
// version leave no file.
class THiloDescargaComprobantes : public QThread {
public:
    static constexpr qint64 TamannoFraccion = 1'000'000;

    // principal: the main message, whose settings the worker's message copies; sesion: the
    // session's copy taken before the start.
    THiloDescargaComprobantes(const remoting::BinMessage& principal, TSesion sesion);

    // Inputs, set before the start.
    QDate FechaIni;
    QDate FechaFin;
    QString Directorio;
    // Runs on the worker's thread before each piece is asked for, the progress already set.
    std::function<void()> AlPedirFraccion;

    // Progress, read while the worker runs.
    std::atomic<bool> Terminado{false};
    std::atomic<int> PorcentajeGenerado{0};
    std::atomic<int> PorcentajeDescargado{0};
    std::atomic<bool> HayComprobantes{false};
    // The server's name of its ZIP, set once before the first piece.
    QString NomZIPServidor() const;

    // Read after the end (Terminado is set last).
    qint64 TamannoZIP = 0;
    qint64 TamannoDescargado = 0;
    bool UltimaFraccion = false;
    bool FraccionCorrecta = false;
    // The ZIP written, with its folder; empty when none was.
    QString Fichero;
    // The server answered another version; Error: what else ended the worker early (the
    // channel's failure, the server's refusal).
    bool CambioVersion = false;
    std::exception_ptr Error;

    // The outcome to show once ended: no receipts, "Proceso finalizado" or the error.
    QString MensajeResultado() const;

protected:
    void run() override;

private:
    void Descarga();
    void DescargaFracciones(IMantenimientosService& servicio, const QString& ruta, const QString& nombre,
                            const std::optional<remoting::StringArray>& temporales);

    const remoting::BinMessage& m_principal;
    const TSesion m_sesion;
    mutable std::mutex m_mutex;
    QString m_nomZIPServidor;
};

// The local name of a download: the folder and "COMPROBANTES_" + a new GUID + ".zip".
QString FicheroComprobantes(const QString& directorio);
