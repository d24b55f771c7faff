#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The texts with which the HTTP transport reports that no server could be reached or that the
// connection broke (remoting::ConnectionError), which the channel handlers retry, fail over or turn
// into "No hay conexión". Built once when the client data module is created; read from any thread.

// The list as built, in the transport's code order.
QStringList ErroresHTTP();
// Empties the list and fills it with the transport's failure texts, leaving out empty ones.
void CargaErroresHTTP();
// Empties the list (program end).
void VaciaErroresHTTP();
// True when the message is exactly one of the texts (case and every character); false for an
// empty list.
bool EsErrorConexionHTTP(const QString& message);
