/*
 * Fills a grid column's combo from the CamposEnvMod table and finds entries of that same table by
 * field name, so a value picked in the combo leads back to its entry.
 */
#include "framework/forms/CamposEnviosMod.h"

#include "base/CamposEnvMod.h"
#include "platform/widgets/GridColumn.h"

void CargaCamposEnviosMod(widgets::GridColumn& ericbCamposEnviosMod)
{
    QList<widgets::GridColumn::ImageItem> items;
    items.reserve(qsizetype(CamposEnvMod.size()));
    for (const TCampoEnvMod& c : CamposEnvMod)
        items.append({core::Variant(QString::fromLatin1(c.Campo)), c.Descripcion.text(), -1});
    ericbCamposEnviosMod.setKind(widgets::GridColumn::Kind::ImageCombo);
    ericbCamposEnviosMod.setImageItems(items);
}

const TCampoEnvMod* BuscaCampoEnvMod(const QString& nombre)
{
    // Iterating by reference matters: the address returned is that of the table's own entry, which
    // the caller does not own.
    for (const TCampoEnvMod& c : CamposEnvMod)
        if (nombre == QLatin1String(c.Campo))
            return &c;
    return nullptr;
}
