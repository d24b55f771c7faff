#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The start of the updater program when the server reports another program version.

// The Program Files folder (DirectorioProgramas) + name + "/" + name.
QString RutaActualizador(const QString& NombreActualizador);
bool ExisteActualizador(const QString& NombreActualizador);
// The updater's four arguments, in order: title, new version, client program, package address.
// Each is one argument of its own whatever it holds.
QStringList ArgumentosActualizador(const QString& Titulo, const QString& Version, const QString& RutaPrograma,
                                   const QString& URLPaquete);
// Starts the updater on its own, with its folder as working folder, never through a shell and
// never asking for elevation. A missing updater is told in a box titled "Información". False when
// nothing was started.
bool ArrancaActualizador(const QString& Titulo, const QString& Version, const QString& RutaPrograma, const QString& URLPaquete,
                         const QString& NombreActualizador);
