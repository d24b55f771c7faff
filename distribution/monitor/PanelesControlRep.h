#pragma once

#include "base/appGlobales.h"
#include "framework/forms/TModoApertura.h"
#include "shipments/routines/RutasEnvio.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class ModeloInfControlRep;
class TfFormBase;

namespace dataset {
class MemTable;
}

// The tables of the courier monitor's shipments and pickups panes.
struct TablasPanelesControlRep {
    dataset::MemTable& envios;
    dataset::MemTable& enviosNoAsig;
    dataset::MemTable& recogidas;
    dataset::MemTable& recogidasNoAsig;
    dataset::MemTable& recAsignaEnv;
};

// What the shipments and pickups panes ask of the monitor: the couriers grid, the session's data
// and the calls outside the window, so that a page runs on local tables in its tests.
struct ContextoPanelControlRep {
    ContextoPanelControlRep(TfFormBase& v, ModeloInfControlRep& m, TablasPanelesControlRep t) : ventana(v), modelo(m), tablas(t) {}

    // The window the panes' commands run in (its menu name and caption for the shipment form).
    TfFormBase& ventana;
    ModeloInfControlRep& modelo;
    TablasPanelesControlRep tablas;
    // The couriers selected in the couriers grid, in selection order (the focused one first when
    // the grid is not in multiple selection), and the focused courier's name.
    std::function<QStringList()> repartidoresSeleccionados;
    std::function<QString(const QString& codigo)> nombreRepartidor;
    // Reloads the couriers keeping the focused one (after an assignment).
    std::function<void()> recargaRepartidores;
    // Opens a closed table with the parameters set (the server fetch).
    std::function<void(dataset::MemTable&)> abre;
    // A general variable's value ("" when missing) and a state type's description.
    std::function<QString(const QString& nombre)> variable;
    std::function<QString(const QString& estado)> descripcionEstado;
    std::function<void(const QString& texto, const QString& titulo)> mensaje;
    // Prints a report of the panes in the preview ("mMemoFecha" the last refresh's date).
    std::function<void(const QString& informe)> imprime;
    std::function<TResultadoAsignacion(const QString& ageCargo, const QString& ageOri, const QString& albaran, const QString& repartidor)>
        asignaEnvio;
    std::function<QList<int>(const QStringList& codigos, const QString& estado, const QString& repartidor)> generaEstadoRecogida;
    std::function<bool(const QString& codigo)> existeEnvio;
    std::function<void(const QString& ageCargo, const QString& ageOri, const QString& albaran, TModoApertura modo)> abreEnvio;
    std::function<void(const QString& codigo)> abreRecogida;
    // The shipment form modal in moaContRepRec for a new shipment of the pickup.
    std::function<void(const QString& codigo, const TStructRecAEnvio& recogida)> abreEnvioRecogida;
};

// The parameters of a counter of the couriers grid: the states and the pane's state title; valid
// false for a column that is no counter of the pane.
struct ContadorControlRep {
    bool valido = false;
    QString estado1;
    QString estado2;
    QString titulo;
};

// The shipment counters ("Env. en reparto", "Env. realizados", "Env. en incidencias", "Total
// envíos") by the couriers table's field; empty states become " ".
ContadorControlRep ContadorEnviosControlRep(const QString& campo, const ContextoPanelControlRep& contexto);
// The pickup counters ("Rec. realizadas", "Rec. en incidencias", "Rec. leídas" as "RL", "Rec. no
// leídas" as "RNL", "Total recogidas"); estado2 unused.
ContadorControlRep ContadorRecogidasControlRep(const QString& campo, const ContextoPanelControlRep& contexto);

// A pane's title: the caption, then " (Repartidor: code name - Estado: title)" when both are not blank.
QString TituloPanelControlRep(const QString& caption, const QString& repartidor, const QString& estado);

// Before a refresh: closes the open tables whose D_FECHA is not the monitor date and answers
// those that stay open, to be fetched again with their parameters.
QList<dataset::MemTable*> PanelesAbiertosControlRep(const QList<dataset::MemTable*>& tablas, const QDate& fecha);

// The panes' context in the monitor: the data modules' tables, the general variables and state
// types, the boxes, the preview and the calls outside the window; the couriers grid's selection
// and the couriers' reload are the window's.
ContextoPanelControlRep ContextoPanelesMonitor(TfFormBase& ventana, ModeloInfControlRep& modelo, std::function<QStringList()> seleccionados,
                                               std::function<void()> recargaRepartidores);
