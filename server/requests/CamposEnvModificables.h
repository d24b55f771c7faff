#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace server {

// The shipment fields a modification request may change, read from the client's own table of
// them (base/CamposEnvMod.tsv, built in as a resource): the field, the type of its value (S text,
// D date, I integer, F real, B flag, H time of day) and the most characters of a text.
namespace CamposEnvModificables {

struct Campo {
    QString nombre;
    char tipo = 'S';
    int longitud = 0;
};

// The field of that name (case-insensitive); none when it is not one of the table's.
const Campo* campo(const QString& nombre);
// Every field, in the table's order.
const QList<Campo>& campos();

// The text as the field's value: a text within its length (empty: null), a date "dd/MM/yyyy"
// with an optional time or "yyyy-MM-dd[THH:mm:ss]", an integer of 32 bits, a real with a comma or
// a point, a flag (1/0, S/N, Sí/No, True/False) or a time "HH:mm[:ss]"; none when the text is not
// one of those or is too long.
std::optional<core::Variant> convierte(const Campo& campo, const QString& texto);

} // namespace CamposEnvModificables

} // namespace server
