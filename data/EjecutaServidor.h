#pragma once

#include <QtCore/QString>

class RemoteCommand;

namespace remoting {
class DataParameterArray;
}

// Stored procedures and SQL commands run by the server through a data module's remote command
// (rcRemoteCommand), synchronously on the UI thread. Nothing is caught: transport, session and
// server failures reach the caller, after the main channel's handlers.

// Runs the procedure with the inputs ("ExecuteCommandEx"); its outputs replace salida (empty when
// the server sent none), to be read by parameter name.
void EjecutaComandoServidor(const QString& procedimiento, const remoting::DataParameterArray& entrada,
                            remoting::DataParameterArray& salida, RemoteCommand& comando);
// Sends one SQL text ("SQLExecuteCommand", as "aSQLText") after TextoSQLServidor.
void EjecutaSQLServidor(const QString& sql, RemoteCommand& comando);
// The text as the server takes it: a backquote becomes two single quotes, and a colon inside
// double quotes is doubled (a double quote never closed doubles every later colon).
QString TextoSQLServidor(const QString& sql);
