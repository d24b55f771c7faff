#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class ModeloInfControlRep;
class QTimer;

// The courier monitor's refresh cycle and its timer, on the monitor's model: the couriers query
// (the monitor date, the agency, the route groups), the one multi-table fetch of the messages and
// the open panes, the notice of unread messages and the local filter of couriers without services.
// A refresh refused for want of a route group keeps the rows and tells it once until a refresh runs.
class RefrescoControlRep : public QObject {
    Q_OBJECT

public:
    // What the refresh asks of the window.
    struct Contexto {
        std::function<bool()> todosGrupos;
        std::function<QStringList()> gruposMarcados;
        // Gives the couriers table the fragment and fetches it again, in place when open (the
        // first server call).
        std::function<void(const QString& addSql)> abreRepartidores;
        // Gives the messages table the agency and the day and fetches it with the open panes in
        // one multi-table call (the second), the open tables in place.
        std::function<void(const QDate& fecha)> traeMensajes;
        // The keys of the messages grid's selected rows, and those rows selected again once the
        // messages are filtered anew.
        std::function<QList<core::Variant>()> mensajesSeleccionados;
        std::function<void(const QList<core::Variant>&)> seleccionaMensajes;
        std::function<bool()> ocultaSinServicios;
        std::function<void()> avisaMensajesPendientes;
        std::function<void(const QString& texto, const QString& titulo)> mensaje;
        // Runs a step that may fail as the window's commands run (the failure shown there).
        std::function<void(const std::function<void()>&)> ejecuta;
    };

    // The shortest interval, in seconds, that starts the timer.
    static constexpr int MinimoSegundos = 60;

    RefrescoControlRep(ModeloInfControlRep& modelo, Contexto contexto, QObject* padre = nullptr);

    QTimer& Timer() const { return *m_timer; }

    // The refresh in its steps; false when it did not run to its end (refused, or a step failed:
    // the failure goes on to the caller, the busy mark cleared all the same).
    bool RefrescaControl();
    // Removes the couriers' local filter and, with "Ocultar repartidores sin servicios" checked,
    // keeps those with shipments or pickups; nothing while the table is closed or the filter is
    // already so.
    void OcultaRepSinServicios();
    // The refresh box's text applied: 60 seconds or more start the timer at that interval; less,
    // nothing or a number too large stop it. The text the box shows afterwards ("0" when stopped).
    QString AplicaIntervalo(const QString& texto);
    // A tick: the timer stopped, a refresh unless one runs, the timer started again in all cases.
    void TimerTimer();

private:
    ModeloInfControlRep& m_modelo;
    Contexto m_contexto;
    QTimer* m_timer = nullptr;
    bool m_gruposAvisado = false;
};
