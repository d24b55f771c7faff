#pragma once

#include "framework/forms/LectorPlantilla.h"
#include "framework/forms/ModelosImportacion.h"
#include "platform/core/Variant.h"

#include <QtCore/QString>

// How a template field row treats the text of its field before it is stored.
struct ReglasCampo {
    bool trim = false;
    bool elimCeros = false;
    QString pad;
    QString relleno;
};

// The field conversion: spaces cut, leading zeros stripped, the text padded to the size.
QString ConvierteCampo(const QString& texto, const ReglasCampo& reglas, int tamanno);

// A number's text with its decimal and thousands separators given as the template writes them,
// returned with "." as its decimal mark and no thousands mark.
QString NormalizaSeparadores(const QString& texto, QChar decimal, QChar miles);

// The value a column's text gives its model field, or why the text gives none (in the user's
// words): a number that is none, an impossible date or time, a text longer than its field. An
// empty text is null (0 for a number), as is a yes or no that neither word names.
struct ValorImportado {
    core::Variant valor;
    QString motivo; // empty when the value is sound
};
ValorImportado ValorColumna(const QString& texto, const TCampoModelo& campo, const FormatosPlantilla& formatos, const ReglasCampo& reglas);
