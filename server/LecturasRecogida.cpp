/*
 * Reads tables through context.tables, picking rows by the value of one column, and reduces them
 * to a variable's text or a pickup's last state. UltimoEstado fetches twice: first the pickup's
 * states, then the type of the one marked as last.
 */
#include "server/LecturasRecogida.h"

#include "platform/dataset/MemTable.h"
#include "server/ServerContext.h"
#include "server/TableAccess.h"

#include <memory>

namespace server {

namespace {

std::unique_ptr<dataset::MemTable> filasLecturaRecogida(ServerContext& context, const QString& tabla, const QString& columna,
                                                        const core::Variant& valor)
{
    return context.tables.fetchWhere(tabla, columna, valor);
}

} // namespace

QString VariableGeneralRecogidas(ServerContext& context, const QString& nombre)
{
    const std::unique_ptr<dataset::MemTable> v = filasLecturaRecogida(context, QStringLiteral("CONS_VAR_GEN"), QStringLiteral("V_NOM"), nombre);
    // Read without a call to first(), so this counts on the fetched table standing on its first
    // record.
    return v->isEmpty() ? QString() : v->value(QStringLiteral("V_VALOR")).toString();
}

std::optional<UltimoEstadoRecogida> UltimoEstado(ServerContext& context, const QString& codigoRecogida)
{
    const std::unique_ptr<dataset::MemTable> estados =
        filasLecturaRecogida(context, QStringLiteral("REC_ESTADOS"), QStringLiteral("V_COD_REC"), codigoRecogida);
    for (estados->first(); !estados->eof(); estados->next()) {
        // The first row marked B_ULT decides; rows after it are not looked at.
        if (!estados->value(QStringLiteral("B_ULT")).toBool())
            continue;
        UltimoEstadoRecogida out;
        out.tipo = estados->value(QStringLiteral("V_COD_TIPO_EST")).toString();
        const std::unique_ptr<dataset::MemTable> tipo =
            filasLecturaRecogida(context, QStringLiteral("CONS_TIPO_ESTADOS"), QStringLiteral("V_COD"), out.tipo);
        // A type code with no row in CONS_TIPO_ESTADOS counts as not final.
        out.final = !tipo->isEmpty() && tipo->value(QStringLiteral("B_FINAL")).toBool();
        return out;
    }
    return std::nullopt;
}

} // namespace server
