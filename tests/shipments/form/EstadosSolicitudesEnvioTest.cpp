/*
 * Opens the shipment form on a demo shipment, replaces the rows of its request tables with one row
 * per state code and reads back the text the grid cells display. The grids show the tables of the
 * global fcdmMantenimientos, so rows inserted there reach the form without a save. Codes and
 * descriptions are parallel lists compared in row order. The cover claim grid is then checked for
 * which state column is visible, and the panels for their captions.
 */
#include "shipments/form/EstadosSolicitudesEnvio.h"

#include "data/TfcdmMantenimientos.h"
#include "platform/widgets/GridTableView.h"
#include "shipments/form/TfEnvios.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/support/ShipmentsSupport.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;

// Each request grid shows the description of every state, never its letter; a cover claim shows
// the state its row describes.
TEST(EstadosSolicitudesEnvio, TheRequestGridsShowTheDescriptionOfEachState)
{
    OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    EnviosRegistrados registrados{s.d->client};
    TfEnvios& form = EnviosRegistrados::abre(u"0000001003"_s);
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    struct Caso {
        const char* vista;
        MemTable* tabla;
        QStringList codigos;
        QStringList descripciones;
    };
    // Three of the tables share these codes; guarantees have their own, where a letter can mean
    // something else: R is Finalizada here and Recibido there.
    const QStringList solicitud{u"A"_s, u"L"_s, u"P"_s, u"S"_s, u"R"_s};
    const QStringList solicitudTextos{u"No leída"_s, u"Leída"_s, u"En gestión"_s, u"En seguimiento"_s, u"Finalizada"_s};
    const Caso casos[] = {
        {"tvEnvModificaciones", &m.tbEnvModificaciones, solicitud, solicitudTextos},
        {"tvEnvAnulaciones", &m.tbEnvAnulaciones, solicitud, solicitudTextos},
        {"tvEnvIntervenciones", &m.tbEnvIntervenciones, solicitud, solicitudTextos},
        {"tvEnvGarantias",
         &m.tbEnvGarantias,
         {u"R"_s, u"G"_s, u"P"_s, u"N"_s, u"F"_s},
         {u"Recibido"_s, u"En gestión"_s, u"Pendiente de documentación"_s, u"Notificado"_s, u"Finalizado"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vista);
        auto* vista = form.findChild<widgets::GridTableView*>(QString::fromLatin1(c.vista));
        ASSERT_NE(vista, nullptr);
        MemTable& t = *c.tabla;
        // Closing drops what was loaded with the shipment, so recordCount further down counts the
        // test's rows alone.
        t.close();
        DataModules::openLocal(t);
        // The handlers are set aside so that the insertion doesn't set off the reactions meant for
        // real edits, and are put back before the cells are read.
        const MemTable::Handlers manejadores = t.handlers();
        t.setHandlers({});
        QList<dataset::FieldValues> filas;
        // I_ID is one more than the rows already in the list, so five codes give ids 1 to 5.
        for (const QString& codigo : c.codigos)
            filas.append({{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"0000001003"_s},
                          {u"I_ID"_s, int(filas.size()) + 1}, {u"V_ESTADO"_s, codigo}});
        t.insertRows(filas, true);
        t.setHandlers(manejadores);
        widgets::GridColumn* estado = vista->columnByField(u"V_ESTADO"_s);
        ASSERT_NE(estado, nullptr);
        EXPECT_TRUE(estado->isVisible());
        QStringList vistas;
        // Reads the cell as displayed; the field V_ESTADO itself still holds the letter.
        for (int fila = 0; fila < t.recordCount(); ++fila)
            vistas.append(vista->cellText(fila, estado));
        EXPECT_EQ(vistas, c.descripciones);
    }

    // Here the description is a field of its own, so the code's column is hidden instead of
    // showing a text. Visibility doesn't depend on rows, so none are inserted.
    auto* partes = form.findChild<widgets::GridTableView*>(u"tvEnvPartesCobertura"_s);
    ASSERT_NE(partes, nullptr);
    EXPECT_FALSE(partes->columnByField(u"V_ESTADO"_s)->isVisible()) << "the code gives way to its description";
    EXPECT_TRUE(partes->columnByField(u"V_DES_TIPO_ESTADO"_s)->isVisible());

    // The panels of the requests, guarantees and cover claims carry their captions.
    for (const auto& [caja, titulo] : {std::pair{u"pbxEnvModificaciones"_s, u"Modificaciones"_s},
                                       {u"pbxEnvAnulaciones"_s, u"Anulaciones"_s},
                                       {u"pbxEnvPartesCobertura"_s, u"Partes de siniestros"_s},
                                       {u"pbxEnvGarantias"_s, u"Garantías"_s}}) {
        SCOPED_TRACE(caja.toStdString());
        const QWidget* w = form.findChild<QWidget*>(caja);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->property("titulo").toString(), titulo);
    }
}
