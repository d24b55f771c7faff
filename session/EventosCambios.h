#pragma once

#include <QtCore/QObject>

class QTimer;

// The change events of the session: a timer that polls the server's events table and refreshes
// what others changed (the cached tables of each service, the bulletin board) or the polling
// interval itself. Works on the current database only. UI thread.
class EventosCambios : public QObject {
public:
    static constexpr int IntervaloDisenno = 15000;
    static constexpr int IntervaloDefecto = 180000;

    explicit EventosCambios(QObject* parent = nullptr);

    // The interval from the communication variables ("I_FRECUENCIA_EVENTOS"; the designed one
    // without that row), then the timer enabled.
    void ArmaEventos();
    // On leaving the current database (false) and on coming back to it (true).
    void Activa(bool activo);
    // One tick: the events after the version seen, each acted on; the timer enabled again on the
    // current database, also when the tick failed (the failure goes to the application's handler).
    void tiEventosTimer();

    QTimer* tiEventos = nullptr;

private:
    void LeeEventos();
};
