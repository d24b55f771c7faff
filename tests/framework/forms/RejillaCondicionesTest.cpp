/*
 * Covers a grid in which the user writes filter conditions, and the step that turns its rows into
 * SQL. The first test fixes the number of rows and has no navigator, the second adds and deletes
 * rows through the navigator's buttons. The last needs no widget: it passes rows to
 * EnlacesCondiciones and reads the text that QueryFragment builds from the chain.
 */
#include "framework/forms/RejillaCondiciones.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList cabeceras(const QTableWidget& tabla)
{
    QStringList out;
    for (int i = 0; i < tabla.columnCount(); ++i)
        out << tabla.horizontalHeaderItem(i)->text();
    return out;
}

// A cell without a combo box gives an empty list, since the loop condition tests the pointer
// first; the comparison then fails instead of crashing.
QStringList opciones(const QTableWidget& tabla, int fila, int columna)
{
    const auto* combo = qobject_cast<const QComboBox*>(tabla.cellWidget(fila, columna));
    QStringList out;
    for (int i = 0; combo && i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Compares the four parts of a condition, for use inside EXPECT_TRUE.
bool iguales(const FilaCondicion& a, const FilaCondicion& b)
{
    return a.campo == b.campo && a.criterio == b.criterio && a.valor == b.valor && a.conexion == b.conexion;
}

} // namespace

TEST(RejillaCondiciones, AGridOfFixedRowsStartsWithThemUnderItsCaptionsAndHasNoNavigator)
{
    DisposicionCondiciones disposicion;
    disposicion.campos = {u"Campo 1"_s, u"Campo 2"_s, u"Campo 3"_s, u"Campo 4"_s};
    disposicion.conexion = u"Conexión"_s;
    disposicion.filas = 4;
    disposicion.navegador = false;
    // Shows row numbers in the grid; the condition rows themselves are unaffected by it.
    disposicion.numerosFila = true;
    RejillaCondiciones rejilla(u"grdFiltroDatos"_s, disposicion);
    const QTableWidget& tabla = *rejilla.Tabla();

    EXPECT_EQ(cabeceras(tabla), (QStringList{u"Campo"_s, u"Criterio"_s, u"Valor"_s, u"Conexión"_s}));
    EXPECT_EQ(tabla.objectName(), u"grdFiltroDatosTabla"_s);
    EXPECT_EQ(rejilla.BotonAnadir(), nullptr);
    EXPECT_TRUE(rejilla.findChildren<QToolButton*>().isEmpty());
    EXPECT_EQ(tabla.currentRow(), -1) << "no cell current";
    ASSERT_EQ(rejilla.NumFilas(), 4);
    // Row 3 is the last of the four, so this shows that the choices were filled in down to the
    // end.
    EXPECT_EQ(opciones(tabla, 3, 0), disposicion.campos);
    EXPECT_EQ(opciones(tabla, 3, 1), (QStringList{u"Contiene:"_s, u"Comienza por:"_s, u"Es igual a:"_s}));
    EXPECT_EQ(opciones(tabla, 3, 3), (QStringList{u"Y"_s, u"O"_s}));
    for (const FilaCondicion& f : rejilla.Filas())
        EXPECT_TRUE(iguales(f, FilaCondicion())) << "the first field, \"Contiene:\", no value, \"Y\"";

    // The field is held as a position counted from 0, so 3 stands for the fourth one: "Campo 4"
    // before the captions change and "D" after it.
    const FilaCondicion escrita{3, CriterioCondicion::EsIgual, u"O'Brien"_s, Connector::Or};
    rejilla.setFila(2, escrita);
    // Replaces the captions while rows already hold choices. The new list has the same length, so
    // position 3 stays valid.
    rejilla.setCampos({u"A"_s, u"B"_s, u"C"_s, u"D"_s});
    EXPECT_EQ(opciones(tabla, 0, 0), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
    EXPECT_TRUE(iguales(rejilla.Filas().at(2), escrita)) << "each row keeps its field's position";
}

TEST(RejillaCondiciones, TheNavigatorAppendsARowAndDeletesTheCurrentOne)
{
    // Built with the default layout, which has the navigator and starts without rows.
    RejillaCondiciones rejilla(u"grdFiltroDatos"_s);
    rejilla.setCampos({u"Recogida"_s, u"Destinatario"_s});
    int cambios = 0;
    QObject::connect(&rejilla, &RejillaCondiciones::cambiada, [&cambios] { ++cambios; });
    ASSERT_NE(rejilla.BotonAnadir(), nullptr);
    EXPECT_EQ(rejilla.BotonAnadir()->objectName(), u"grdFiltroDatosAnadir"_s);
    EXPECT_EQ(cabeceras(*rejilla.Tabla()).last(), u"Conexión Lógica"_s);
    EXPECT_EQ(rejilla.NumFilas(), 0);

    rejilla.BotonAnadir()->click();
    rejilla.BotonAnadir()->click();
    EXPECT_EQ(rejilla.NumFilas(), 2);
    EXPECT_EQ(cambios, 2) << "one change a row";
    // Adding makes the new row current, and that is the row the delete button acts on next.
    EXPECT_EQ(rejilla.Tabla()->currentRow(), 1) << "the new row";
    rejilla.BotonBorrar()->click();
    EXPECT_EQ(rejilla.NumFilas(), 1);
    // Two additions and one deletion, with one signal for each.
    EXPECT_EQ(cambios, 3);
}

TEST(RejillaCondiciones, TheRowsChainOverTheirColumnsSkippingThoseWithoutACondition)
{
    // A row's connector joins it to the next row used, so the last one's has no effect. In the
    // third case the empty value and position 2, beyond the two columns, are skipped together with
    // their connectors, and the "or" of the first row joins it straight to 'b'. A quote inside a
    // value is doubled, as a'b shows, and no rows give no "where" at all.
    const struct {
        const char* nombre;
        QList<FilaCondicion> filas;
        QString texto;
    } casos[] = {
        {"none", {}, QString()},
        {"each criterion",
         {{0, CriterioCondicion::Contiene, u"a'b"_s, Connector::Or},
          {1, CriterioCondicion::ComienzaPor, u"c"_s, Connector::And},
          {0, CriterioCondicion::EsIgual, u"d"_s, Connector::And}},
         u" where (T.X like '%a''b%' or T.Y like 'c%' and T.X = 'd')"_s},
        {"an empty value and a field out of range",
         {{0, CriterioCondicion::Contiene, u"a"_s, Connector::Or},
          {1, CriterioCondicion::EsIgual, QString(), Connector::And},
          {2, CriterioCondicion::EsIgual, u"z"_s, Connector::And},
          {1, CriterioCondicion::EsIgual, u"b"_s, Connector::And}},
         u" where (T.X like '%a%' or T.Y = 'b')"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QueryFragment consulta;
        // Position 0 in a row stands for T.X and position 1 for T.Y.
        consulta.addChain(EnlacesCondiciones(c.filas, {u"T.X"_s, u"T.Y"_s}));
        EXPECT_EQ(consulta.text(), c.texto);
    }
}
