/*
 * Fills check lists from the rows of a table and sets their checks from a stored window profile,
 * the rows of a detail table or one value compared with the codes. Loading leaves two parallel
 * records: code and text in the list, and the raw code at the same position in valores.
 * MarcaListaValor depends on that order, while MarcaListaDesdeTabla compares whole item texts.
 * Writing and reading the profile share the section name and the choice of an item's code, so a
 * change to either has to suit both. The marking routines add no items, so the list must be filled
 * first.
 */
#include "base/appListasChequeo.h"

#include "base/appStrs.h"
#include "base/gorbTextos.h"
#include "platform/core/IniFile.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"

#include <QtCore/QHash>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QWidget>

namespace {

// A table without the field counts as active, so both spellings can be tested on tables that have
// one or neither.
bool inactive(const dataset::MemTable& t, const char* field)
{
    const QString name = QString::fromLatin1(field);
    return t.hasField(name) && !t.value(name).toBool();
}

// An empty code is laid out as a single blank. Only the text changes; the item and valores still
// keep the raw code.
QString padded(const QString& code, int width)
{
    const QString text = code.isEmpty() ? QStringLiteral(" ") : code;
    return RellenaDerecha(text, QStringLiteral(" "), width);
}

} // namespace

void CargaListaChequeo(dataset::MemTable& tabla, widgets::CheckList& lista, const QString& campoCodigo,
                       const QString& campoDescripcion, QStringList& valores, const QString& filtro,
                       const QString& campoCorchetes, const QString& camposIndice, bool marcado, bool soloActivos,
                       int anchoRelleno, bool anadirGeneral)
{
    // Declared first and so released last: the guards below run in reverse order, which puts
    // filter, index and row back before the table's controls are let go.
    const dataset::FrozenControls frozen(tabla);
    lista.setUpdatesEnabled(false);
    const auto restoreUpdates = qScopeGuard([&lista] { lista.setUpdatesEnabled(true); });

    if (anadirGeneral) {
        lista.addItem(QStringLiteral(" "), rsGeneral, marcado);
        valores.append(QStringLiteral(" "));
    }
    if (!tabla.isActive())
        tabla.open();
    // Taken before the filter, the index and the loop move the current row.
    const dataset::MemTable::Bookmark current = tabla.bookmark();
    const bool hadFilter = !filtro.isEmpty();
    const QString oldFilter = tabla.filter();
    const bool oldFiltered = tabla.isFiltered();
    const QString oldIndex = tabla.indexFieldNames();
    // Runs on every way out, an exception included. The row comes last because a change of filter
    // or index can move it, and a bookmark that is null or no longer valid is not followed.
    const auto restore = qScopeGuard([&] {
        if (hadFilter) {
            tabla.setFiltered(false);
            tabla.setFilter(oldFilter);
            tabla.setFiltered(oldFiltered);
        }
        tabla.setIndexFieldNames(oldIndex);
        if (!current.isNull() && tabla.bookmarkValid(current))
            tabla.gotoBookmark(current);
    });
    // Without filtro the table's own filter stays in force and still limits the rows loaded.
    if (hadFilter) {
        tabla.setFiltered(false);
        tabla.setFilter(filtro);
        tabla.setFiltered(true);
    }
    tabla.setIndexFieldNames(camposIndice.isEmpty() ? campoCodigo : camposIndice);
    // With anchoRelleno 0 and a code field of size 6, the code "12" gets four blanks, so what
    // follows the code lines up.
    const int width = anchoRelleno > 0 ? anchoRelleno : tabla.field(campoCodigo).size();
    for (tabla.first(); !tabla.eof(); tabla.next()) {
        if (soloActivos && (inactive(tabla, "B_ACTIVO") || inactive(tabla, "B_ACTIVA")))
            continue;
        const QString code = tabla.value(campoCodigo).toString();
        QString text = padded(code, width);
        if (!campoCorchetes.isEmpty())
            text += QStringLiteral(" - [") + tabla.value(campoCorchetes).toString() + QLatin1Char(']');
        if (!campoDescripcion.isEmpty())
            text += QStringLiteral(" - ") + tabla.value(campoDescripcion).toString();
        const int index = lista.addItem(code, text, marcado);
        // Keeps valores parallel to a list that already held items: with two earlier items and an
        // empty valores, the first row gets index 2, two null strings are added and its code lands
        // at position 2.
        while (valores.size() < index)
            valores.append(QString());
        valores.insert(index, code);
    }
}

void MarcaListaChequeo(widgets::CheckList& lista, bool marcado)
{
    lista.checkAll(marcado);
}

// Both the writer and the reader of the profile build the section here, so stored checks are found
// again only while the list keeps its objectName.
QString seccionListaChequeo(const widgets::CheckList& lista)
{
    return lista.objectName() + QStringLiteral(": TcxPropertiesStoreComponent");
}

namespace {

// The code an item is stored by: the code kept beside it, else the one its text begins with (a
// code holding "-" is cut short by its text).
QString codigoGuardadoListaChequeo(const widgets::CheckList& lista, int i)
{
    const QString code = lista.itemCode(i);
    return code.isEmpty() ? widgets::CheckList::codeOfText(lista.itemText(i)) : code;
}

} // namespace

void writeCheckListValues(const widgets::CheckList& lista, core::IniFile& ini)
{
    if (lista.itemCount() == 0 || lista.allChecked())
        return;
    // Checked items "01" and "03" give "01;03;". With no item checked the key is still written,
    // with an empty value.
    QString value;
    for (int i = 0; i < lista.itemCount(); ++i)
        if (lista.isItemChecked(i))
            value += codigoGuardadoListaChequeo(lista, i) + QLatin1Char(';');
    ini.writeString(seccionListaChequeo(lista), QStringLiteral("valores"), value);
}

void checkStoredValues(widgets::CheckList& lista, const core::IniFile& ini)
{
    const QString stored = ini.readString(seccionListaChequeo(lista), QStringLiteral("valores"));
    // An empty value also stands for a list saved with nothing checked, so there is nothing to
    // restore.
    if (stored.isEmpty())
        return;
    // The first item of each code, by the code kept beside it or the one its text begins with: one
    // pass over the items, however many codes are stored.
    QHash<QString, int> primero;
    // Room for two keys per item, the kept code and the one taken from its text.
    primero.reserve(lista.itemCount() * 2);
    // The contains test keeps the earliest item, since insert would replace it: of two items with
    // the same code only the first gets checked.
    for (int i = 0; i < lista.itemCount(); ++i)
        for (const QString& code : {codigoGuardadoListaChequeo(lista, i), widgets::CheckList::codeOfText(lista.itemText(i))})
            if (!primero.contains(code))
                primero.insert(code, i);
    // A stored code that no item has any longer is passed over.
    for (const QString& code : SeparaTexto(stored, QLatin1Char(';')))
        if (const auto it = primero.constFind(code); it != primero.cend())
            lista.setItemChecked(it.value(), true);
}

// Reads the profile and writes nothing to it; items that are already checked stay so.
void GuardaListaChequeo(widgets::CheckList& lista, const QString& sufijo, const QString& carpetaIni)
{
    // The list must already sit inside its form: without a parent, window() returns the list
    // itself and the file would take the list's name.
    const QWidget* form = lista.window();
    QString folder = carpetaIni;
    // The slash is added only when missing, and an empty folder stays empty, which leaves a bare
    // file name.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const core::IniFile ini(folder + form->objectName() + sufijo + QStringLiteral(".ini"));
    checkStoredValues(lista, ini);
}

// Moves the current row of both tables and does not put it back.
void MarcaListaDesdeTabla(dataset::MemTable& busqueda, dataset::MemTable& detalle, widgets::CheckList& lista,
                          const QString& campoCodigoBusqueda, const QString& campoDescripcionBusqueda,
                          const QString& campoCodigoDetalle)
{
    if (!detalle.isActive() || !busqueda.isActive())
        return;
    const int width = busqueda.field(campoCodigoBusqueda).size();
    for (detalle.first(); !detalle.eof(); detalle.next()) {
        if (!busqueda.locate(campoCodigoBusqueda, detalle.value(campoCodigoDetalle)))
            continue;
        // Has to equal the item text character by character, so it finds items that
        // CargaListaChequeo built with the field's own width, the same description field and no
        // bracket field.
        const QString text = RellenaDerecha(busqueda.value(campoCodigoBusqueda).toString(), QStringLiteral(" "), width)
            + QStringLiteral(" - ") + busqueda.value(campoDescripcionBusqueda).toString();
        // No stop at the first match: every item with this text is checked.
        for (int i = 0; i < lista.itemCount(); ++i)
            if (lista.itemText(i) == text)
                lista.setItemChecked(i, true);
    }
}

void MarcaListaValor(widgets::CheckList& lista, const QString& valor, const QStringList& valores)
{
    // The size test comes first, so valores may be shorter than the list. With valores "A", "B"
    // and valor "B", only item 1 of three ends up checked.
    for (int i = 0; i < lista.itemCount(); ++i)
        lista.setItemChecked(i, i < valores.size() && valores[i] == valor);
}
