/*
 * Checks who may write courier settlements and turns lists of codes into the single text their
 * statements search.
 */
#include "server/settlements/LiquidacionRep.h"

#include "platform/remoting/StringArray.h"
#include "server/ServerError.h"
#include "server/Session.h"

namespace server::liquidacionrep {

void compruebaEscritura(const Session& session)
{
    if (session.kind != LoginKind::User || session.codAgencia.isEmpty())
        throw ServerError(QStringLiteral("Only a branch's staff settle its couriers"), noRightText);
    if (session.baseDatos != u"ACTUAL")
        throw ServerError(QStringLiteral("A historical database is not written"), noRightText);
}

QStringList codigos(const std::optional<remoting::StringArray>& lista, qsizetype size)
{
    QStringList out;
    if (!lista)
        return out;
    for (int i = 0; i < lista->Count(); ++i) {
        const QString codigo = lista->ItemAt(i);
        // A ";" inside a code would split it in two once listaSql has joined the list.
        if (codigo.isEmpty() || codigo.size() > size || codigo.contains(u';') || codigo.contains(QChar(0)))
            throw ServerError(QStringLiteral("A code is empty or longer than its column"));
        // Keeps the first of repeated codes, so the order asked for stays.
        if (!out.contains(codigo))
            out.append(codigo);
    }
    return out;
}

QString listaSql(const QStringList& codigos)
{
    // The outer separators let a search for ";A1;" find that code without also matching "A10".
    return codigos.isEmpty() ? QString() : u';' + codigos.join(u';') + u';';
}

} // namespace server::liquidacionrep
