#pragma once

#include "platform/dataset/Delta.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/TableCatalog.h"

#include <QtCore/QStringList>

#include <utility>

namespace server {

// The changes of one table over the named columns, applied at once through the session's tables
// (the write gate checks every row); a change the server does not resolve raises its message.
class CambiosTabla {
public:
    CambiosTabla(ServerContext& context, const QString& tabla, const QStringList& columnas) : m_context(context)
    {
        const TableDef& def = context.db.catalog().table(tabla);
        m_delta.tableName = def.name;
        for (const QString& nombre : columnas) {
            const ColumnDef& c = def.columns[def.columnIndex(nombre)];
            m_delta.fields.append(dataset::Field(c.name, c.type, c.size));
        }
    }

    void inserta(const QList<core::Variant>& nuevos) { anade(dataset::ChangeType::Insert, {}, nuevos); }
    void borra(const QList<core::Variant>& viejos) { anade(dataset::ChangeType::Delete, viejos, {}); }
    // The update of a row: viejos holds its key followed by nulls for the columns changed.
    void actualiza(const QList<core::Variant>& viejos, const QList<core::Variant>& nuevos)
    {
        anade(dataset::ChangeType::Update, viejos, nuevos);
    }
    bool vacio() const { return m_delta.changes.isEmpty(); }
    void aplica()
    {
        if (vacio())
            return;
        for (const dataset::ChangeResult& r : m_context.tables.apply(m_delta))
            if (r.status != dataset::ChangeStatus::Resolved)
                throw ServerError(r.message);
    }

private:
    void anade(dataset::ChangeType tipo, const QList<core::Variant>& viejos, const QList<core::Variant>& nuevos)
    {
        dataset::DeltaChange c;
        c.id = m_delta.changes.size() + 1;
        c.type = tipo;
        c.oldValues = viejos;
        c.newValues = nuevos;
        m_delta.changes.append(std::move(c));
    }

    ServerContext& m_context;
    dataset::Delta m_delta;
};

} // namespace server
