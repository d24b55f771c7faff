/*
 * Reads the shown record's fields from whichever table the derived model names, answering with an
 * empty value instead of failing when there is nothing to read.
 */
#include "framework/forms/RegistroMostrado.h"

#include "data/DataModuleHandlers.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"

RegistroMostrado::RegistroMostrado(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, QObject* padre)
    : QObject(padre), m_mantenimientos(mantenimientos), m_consultas(consultas)
{
}

QString RegistroMostrado::Valor(const QString& campo) const
{
    // The table is asked for on each call, since it can differ with the opening mode.
    const dataset::MemTable& t = TablaRegistro();
    return ConFila() && t.hasField(campo) ? t.value(campo).toString() : QString();
}

bool RegistroMostrado::Marca(const QString& campo) const
{
    const dataset::MemTable& t = TablaRegistro();
    return ConFila() && t.hasField(campo) && t.value(campo).toBool();
}

// The order matters: emptiness and state are only asked of an open table.
bool RegistroMostrado::FilaGuardada(const dataset::MemTable& tabla)
{
    return tabla.isActive() && !tabla.isEmpty() && tabla.state() != dataset::MemTable::State::Insert;
}

QString RegistroMostrado::VariableGeneral(const QString& nombre) const
{
    return datamodule::generalVariable(m_consultas.tbConsVarGen, nombre).toString();
}
