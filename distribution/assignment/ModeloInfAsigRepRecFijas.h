#pragma once

#include "distribution/assignment/FiltroInfAsigRepRecFijas.h"

#include <QtCore/QObject>

namespace dataset {
class MemTable;
}

// The state of the standing pickups' courier pre-assignment that is not a control: the filter
// its pages write, the result table the grid shows and the right to assign. Pages read and change
// it; nothing else keeps that state.
class ModeloInfAsigRepRecFijas : public QObject {
    Q_OBJECT

public:
    explicit ModeloInfAsigRepRecFijas(QObject* parent = nullptr) : QObject(parent) {}

    FiltroInfAsigRepRecFijas& Filtro() { return m_filtro; }
    const FiltroInfAsigRepRecFijas& Filtro() const { return m_filtro; }

    // tbInfAsigRepRecFijas.
    dataset::MemTable* Tabla() const { return m_tabla; }
    void setTabla(dataset::MemTable* tabla) { m_tabla = tabla; }

    // The menu entry's writing right ("LE"), which "Asignar repartidor" needs.
    bool PermisoAsignar() const { return m_permisoAsignar; }
    void setPermisoAsignar(bool on) { m_permisoAsignar = on; }

private:
    FiltroInfAsigRepRecFijas m_filtro;
    dataset::MemTable* m_tabla = nullptr;
    bool m_permisoAsignar = false;
};
