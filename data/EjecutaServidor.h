#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QString>

class RemoteCommand;

namespace remoting {
class DataParameterArray;
}

// Stored procedures and SQL commands run by the server through a data module's remote command
// (rcRemoteCommand), synchronously on the UI thread. Nothing is caught: transport, session and
// server failures reach the caller, after the main channel's handlers.

// Runs the procedure with the inputs ("ExecuteCommandEx"); its outputs replace salida (empty when
// the server sent none), to be read by parameter name. The inputs are taken: a caller done with
// them moves them in.
void EjecutaComandoServidor(const QString& procedimiento, remoting::DataParameterArray entrada, remoting::DataParameterArray& salida,
                            RemoteCommand& comando);
// EjecutaComandoServidor on the maintenance data module's remote command (fcdmMantenimientos),
// where the client runs its procedures; the outputs.
remoting::DataParameterArray EjecutaProcedimiento(const QString& procedimiento, remoting::DataParameterArray entrada);
// Appends a named input; a parameter given no value travels unassigned, which the server keeps
// apart from null.
void AnadeParametro(remoting::DataParameterArray& parametros, const QString& nombre, const core::Variant& valor = {});
// The value of the parameter of that name, without regard to case; unassigned when there is none.
core::Variant ValorParametro(const remoting::DataParameterArray& parametros, QStringView nombre);
// Sends one SQL text ("SQLExecuteCommand", as "aSQLText") after TextoSQLServidor.
void EjecutaSQLServidor(const QString& sql, RemoteCommand& comando);
// The text as the server takes it: a backquote becomes two single quotes, and a colon inside
// double quotes is doubled (a double quote never closed doubles every later colon).
QString TextoSQLServidor(const QString& sql);
