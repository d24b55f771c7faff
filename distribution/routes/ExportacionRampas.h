#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

class ExpRampasStructArray;

// The ramp export file of an operation: its name in the chosen folder and its lines.
namespace ExportacionRampas {

// "03" for "SAL", "04" for "CRU", "05" for "LL1", "06" for "LL2"; empty for any other.
QString Prefijo(const QString& operativa);
// The folder joined with the prefix, "_", the time as "ddMMyyyy_hhmm" and ".TAB".
QString NombreFichero(const QString& carpeta, const QString& operativa, const QDateTime& momento);
// One line a row in the order received, range start "_" range end, four spaces and the ramp, each
// ended by CR LF, in Windows-1252.
QByteArray Contenido(const ExpRampasStructArray& filas);
// Writes the file under a temporary name and renames it over any file of that name
// (core::IoError when it cannot).
void Escribe(const QString& fichero, const ExpRampasStructArray& filas);

} // namespace ExportacionRampas
