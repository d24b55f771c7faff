#pragma once

#include <QtCore/QString>

namespace server {

struct ServerContext;

// The progress a long call notes of its process in srv_progreso (PA_SIS_PROGR_PROC_GET reads it
// for the sessions of the same login): keyed by the caller's client id without braces, in capitals.
QString SesionProgreso(const QString& clientId);
// The message and percentage of the process, replacing what it noted before; on the writer, so
// inside a step it is seen once the step commits.
void AnotaProgreso(ServerContext& context, const QString& sesion, int proceso, int mensaje, int progreso);
// The note removed when the process ends.
void TerminaProgreso(ServerContext& context, const QString& sesion, int proceso);

} // namespace server
