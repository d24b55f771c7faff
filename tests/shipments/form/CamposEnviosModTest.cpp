/*
 * Opens shipment 0000001003, fills the modification-requests table with a row for each entry of
 * CamposEnvMod, and compares what the V_NOM_CAMPO column shows with the descriptions of those
 * entries. The rows go straight into the local table, so the texts come from the column's own
 * items and not from a fetch.
 */
#include "framework/forms/CamposEnviosMod.h"

#include "data/TfcdmMantenimientos.h"
#include "base/CamposEnvMod.h"
#include "platform/widgets/GridTableView.h"
#include "shipments/form/TfEnvios.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/support/ShipmentsSupport.h"

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;

TEST(CamposEnviosMod, TheModificationRequestsGridShowsEachFieldsDescriptionInTableOrder)
{
    OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    EnviosRegistrados registrados{s.d->client};
    TfEnvios& form = EnviosRegistrados::abre(u"0000001003"_s);
    auto* vista = form.findChild<widgets::GridTableView*>(u"tvEnvModificaciones"_s);
    ASSERT_NE(vista, nullptr);
    widgets::GridColumn* campo = vista->columnByField(u"V_NOM_CAMPO"_s);
    EXPECT_EQ(campo->kind(), widgets::GridColumn::Kind::ImageCombo);

    // One request a field, in the table's order, as a fetch fills the table.
    MemTable& modificaciones = fcdmMantenimientos->tbEnvModificaciones;
    modificaciones.close();
    DataModules::openLocal(modificaciones);
    const MemTable::Handlers manejadores = modificaciones.handlers();
    // The table's handlers are set aside so they don't run for these rows, and go back on before
    // the grid is read.
    modificaciones.setHandlers({});
    QList<dataset::FieldValues> filas;
    QStringList esperadas;
    for (const TCampoEnvMod& c : CamposEnvMod) {
        // filas.size() is read before the append, so I_ID runs from 1 to 56.
        filas.append({{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"0000001003"_s},
                      {u"I_ID"_s, int(filas.size()) + 1}, {u"V_NOM_CAMPO"_s, QString::fromLatin1(c.Campo)}});
        esperadas.append(c.Descripcion.text());
    }
    modificaciones.insertRows(filas, true);
    modificaciones.setHandlers(manejadores);

    QStringList vistas;
    for (int fila = 0; fila < modificaciones.recordCount(); ++fila)
        vistas.append(vista->cellText(fila, campo));
    EXPECT_EQ(vistas, esperadas);
    EXPECT_EQ(vistas.size(), 56);

    // Filled again, the items are replaced, not added.
    CargaCamposEnviosMod(*campo);
    // Items added to the old ones would make 112.
    EXPECT_EQ(campo->imageItems().size(), 56);
}
