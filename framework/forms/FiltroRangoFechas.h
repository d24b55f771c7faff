#pragma once

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class QueryFragment;

// What every report's filter settings start with: the days of its date range and the editors the
// message of a missing bound focuses.
struct FiltroRangoFechas {
    std::optional<QDate> desde, hasta;
    QPointer<QWidget> focoDesde, focoHasta;

    // False after failing the query with "Debe indicar un rango de fechas" (the first empty bound
    // focused) while a bound is missing.
    bool RangoCompleto(QueryFragment& consulta) const;
};
