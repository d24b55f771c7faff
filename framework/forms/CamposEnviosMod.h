#pragma once

#include <QtCore/QString>

struct TCampoEnvMod;

namespace widgets {
class GridColumn;
}

// The field column of the shipment form's modification requests grid (its image combo,
// ericbCamposEnviosMod): one item per modifiable shipment field in table order, the field's
// name shown as its description.
void CargaCamposEnviosMod(widgets::GridColumn& ericbCamposEnviosMod);

// The modifiable field of that name, compared exactly (case too); none when the table lacks it.
const TCampoEnvMod* BuscaCampoEnvMod(const QString& nombre);
