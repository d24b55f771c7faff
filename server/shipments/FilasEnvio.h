#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QHash>
#include <QtCore/QtGlobal>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <utility>

namespace dataset {
struct Delta;
struct DeltaChange;
class Field;
class MemTable;
enum class ChangeType : quint8;
} // namespace dataset

namespace server {

struct ServerContext;
struct TableDef;

// The reads and writes of a shipment's rows that the shipment methods share.
namespace envios {

// The delta's fields: the table's columns of those names.
QList<dataset::Field> camposDelta(const TableDef& def, const QStringList& campos);

// The rows of the table with the shipment's key that the session may read.
std::unique_ptr<dataset::MemTable> filasEnvio(ServerContext& context, const QString& tabla, const QString& cargo, const QString& ori,
                                             const QString& albaran);

// The shipment's row when the session may change it (delete, with borrar), else none.
std::unique_ptr<dataset::MemTable> envioModificable(ServerContext& context, const QString& cargo, const QString& ori, const QString& albaran,
                                                    bool borrar);

// A change of the delta: the named columns with their old and new values (none for a deletion).
dataset::DeltaChange cambioFila(dataset::Delta& delta, const TableDef& def, dataset::ChangeType tipo,
                                const QList<std::pair<QString, core::Variant>>& viejos, const QList<core::Variant>& nuevos);

void aplica(ServerContext& context, const dataset::Delta& delta);

// The highest integer of the column among the rows, 0 for none.
int mayorEntero(dataset::MemTable& filas, const QString& columna);

// Runs a stored procedure of the catalogue with the named inputs; its outputs by name.
QHash<QString, core::Variant> ejecuta(ServerContext& context, const QString& nombre,
                                      const QList<std::pair<QString, core::Variant>>& valores);

// Records a state of the shipment as the session's user; the procedure's error and information codes.
std::pair<int, int> grabaEstado(ServerContext& context, const QString& cargo, const QString& ori, const QString& albaran,
                                const QString& estado, bool pantallaResolucion, bool manual);

// The update of the focused row of filas: its key columns kept, the named columns set.
dataset::Delta actualizaFila(const TableDef& def, const dataset::MemTable& filas, const QStringList& claves,
                             const QList<std::pair<QString, core::Variant>>& cambios);

} // namespace envios

} // namespace server
