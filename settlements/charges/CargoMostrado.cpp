/*
 * Holds the state of the charge on show, reading the row straight from the maintenance table, and
 * detects changes by comparing that row with a copy of its values taken by RecuerdaValores.
 */
#include "settlements/charges/CargoMostrado.h"

#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"

using dataset::MemTable;

MemTable& CargoMostrado::TablaRegistro() const
{
    return m_mantenimientos.tbCargos;
}

bool CargoMostrado::Cargado() const
{
    return FilaGuardada(TablaRegistro());
}

bool CargoMostrado::ConFila() const
{
    const MemTable& t = TablaRegistro();
    return t.isActive() && (!t.isEmpty() || t.state() == MemTable::State::Insert);
}

void CargoMostrado::setModo(TModoAperturaCargos modo)
{
    if (m_modo == modo)
        return;
    // Stored before the signal, so a slot that calls Modo gets the new value.
    m_modo = modo;
    Q_EMIT modoCambiado();
}

void CargoMostrado::setRelacion(const cargos::AgenciasRelacion& relacion)
{
    m_relacion = relacion;
    // The letter is derived here so that it cannot drift from the relation.
    m_tipoRelacion = cargos::LetraRelacion(relacion);
}

void CargoMostrado::LimpiaRelacion()
{
    m_relacion = {};
    m_tipoRelacion.clear();
}

void CargoMostrado::RecuerdaValores()
{
    m_valoresIniciales.clear();
    const MemTable& t = TablaRegistro();
    if (!ConFila())
        return;
    for (int i = 0; i < t.fieldCount(); ++i)
        m_valoresIniciales.append(t.value(i));
}

bool CargoMostrado::HayCambios() const
{
    const MemTable& t = TablaRegistro();
    if (!ConFila())
        return false;
    // A column with no remembered value counts as changed, so a row that appeared after an empty
    // snapshot is reported as a change.
    for (int i = 0; i < t.fieldCount(); ++i)
        if (i >= m_valoresIniciales.size() || !(t.value(i) == m_valoresIniciales[i]))
            return true;
    return false;
}
