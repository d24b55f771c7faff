#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace remoting {
class StringArray;
}

namespace server {

struct Session;

// What the courier settlement's methods share: who may call them and how their code lists travel
// to their statements.
namespace liquidacionrep {

// A branch's staff on the current database; a ServerError for a customer's session or a historical
// database, which write nothing here.
void compruebaEscritura(const Session& session);
// The distinct codes of the list, each at most size characters and without ";" (a ServerError
// otherwise).
QStringList codigos(const std::optional<remoting::StringArray>& lista, qsizetype size);
// ";A;B;" for the statements' instr() tests; empty for no code.
QString listaSql(const QStringList& codigos);

} // namespace liquidacionrep

} // namespace server
