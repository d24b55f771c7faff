#pragma once

#include <QtCore/QString>

// Conditions that restrict a query to what the session may see, by the session's user type,
// branch, regional centre, customer and department. Each fragment starts with " and " so it can
// be appended to a query's conditions, or is empty; every value in it is a quoted literal. With an
// alias A each column is written "A.column".

QString FiltroVisibilidadEnvios(const QString& alias);
QString FiltroVisibilidadRecogidas(const QString& alias);
// variant 0: the shipment's branches; 1: the shipment's, else the pickup's, else the charge's own
// branches; 2: as 1, but charges of type 'A' take the shipment's branches. The query must join
// the shipment as E, the pickup as R and, for variant 2, the charge type as TC.
QString FiltroVisibilidadCargos(const QString& alias, int variante);
QString FiltroVisibilidadServEsp(const QString& alias);
QString FiltroVisibilidadMensajes(const QString& alias);

// Excludes the shipment (pickup) types "L", "R" and "N" whose flag is false.
QString FiltroTiposEnvio(bool incluyeL, bool incluyeR, bool incluyeN, const QString& alias);
QString FiltroTiposRecogida(bool incluyeL, bool incluyeR, bool incluyeN, const QString& alias);

namespace dataset {
class MemTable;
}

// The incident types a customer or department login may see, each quoted and joined by ", ":
// the V_COD_INC of the customer's incident-type table. Empty for no restriction: other logins,
// with the profile's option to see every type (verTodas), or when the table is empty.
QString TiposIncClienteEnv(bool verTodas, const dataset::MemTable& tiposCliente);

// The service types a customer or department login may use (MontaFiltroTiposServicio): not the
// ones end customers may not use ("(V_COD <> 'a' and …)" from cerrados) and, when the customer has
// its own, only those (" and (V_COD = 'b' or …)" from propios), each code quoted; empty for staff
// and where neither table holds a row. Both tables are read by their V_COD_TIPO_SERV when open.
QString FiltroTiposServicioCliente(const dataset::MemTable& cerrados, const dataset::MemTable& propios);
