/*
 * Small helpers that open lookup tables, read one column as text and rebuild a one-row local table
 * for the prints. They work on the table handed in and on its current row, so a caller opens or
 * reopens a table before reading from it.
 */
#include "framework/forms/DescripcionesInforme.h"

#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace descripciones {

QString Texto(const MemTable& tabla, const QString& campo)
{
    return tabla.isActive() && !tabla.isEmpty() ? tabla.value(campo).toString() : QString();
}

void Abre(MemTable& tabla)
{
    if (!tabla.isActive())
        tabla.open();
}

void Reabre(MemTable& tabla, const QList<std::pair<QString, QString>>& parametros)
{
    // Closed first: the parameters count when the table opens, not while it is open.
    tabla.close();
    for (const auto& [nombre, valor] : parametros)
        tabla.setParam(nombre, valor);
    tabla.open();
}

void AbreTodas(MemTable& tabla)
{
    if (tabla.isActive())
        return;
    tabla.setParam(u"RV_VERSION"_s, 0);
    tabla.open();
}

QString Nombre(const MemTable& lookup, const QString& codigo, const QString& campo)
{
    // A closed lookup gives an empty name; it is not opened here.
    if (codigo.isEmpty() || !lookup.isActive())
        return {};
    return lookup.lookup(u"V_COD"_s, {core::Variant(codigo)}, campo).toString();
}

void FilaUnica(MemTable& tabla, const QList<std::pair<QString, QString>>& valores)
{
    tabla.close();
    tabla.open();
    tabla.append();
    for (const auto& [campo, valor] : valores)
        if (!valor.isEmpty())
            tabla.setValue(campo, valor);
    tabla.post();
}

} // namespace descripciones
