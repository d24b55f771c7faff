/*
 * Attaches two behaviours to a grid view, the drawing of the creator column and a sort order that
 * ties I_ID to the time column, and reads a table's field for a grid row. The drawing uses that
 * reader for the creator kind, so the kind needs to be a field of the table but not a column of
 * the grid.
 */
#include "framework/forms/ColumnasAlta.h"

#include "framework/forms/FormImageLists.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionViewItem>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

bool columnasAltaPrimera(const widgets::GridTableView& vista, const widgets::GridColumn* columna)
{
    // Only the first visible column found decides; hidden ones before it are skipped.
    for (const widgets::GridColumn* c : vista.columns())
        if (c->isVisible())
            return c == columna;
    return false;
}

} // namespace

void DibujaColumnaAlta(widgets::GridTableView& vista, TextoAlta texto, bool primeraEnBlanco)
{
    widgets::GridColumn* codigo = vista.columnByField(u"CV_COD_ALTA"_s);
    if (!codigo)
        return;
    widgets::GridTableView* v = &vista;
    codigo->setCustomDraw([v, codigo, texto, primeraEnBlanco](const widgets::GridColumn::CellPaint& celda) {
        // Checked at each paint, so moving or hiding columns takes effect without attaching the
        // drawing again. Returning true here leaves the cell without picture or text.
        if (primeraEnBlanco && columnasAltaPrimera(*v, codigo))
            return true;
        const QPalette& paleta = celda.option->palette;
        // The background is filled before the empty check, so an empty cell still shows the
        // selection colour.
        celda.painter->fillRect(celda.rect, celda.selected ? paleta.highlight() : paleta.base());
        if (celda.value.isEmpty())
            return true;
        const int tipo = ValorFilaRejilla(*v, celda.recordIndex, u"CI_TIPO_ALTA"_s).toInt();
        const QList<QIcon>& imagenes = imlstAlta();
        // A kind outside the list draws no picture, and the code keeps its indent. In a row 20
        // high the 16 pixel picture starts at 10 - 8 = 2, leaving 2 pixels above and below.
        if (tipo >= 0 && tipo < imagenes.size())
            imagenes[tipo].paint(celda.painter, QRect(celda.rect.left() + 5, celda.rect.top() + celda.rect.height() / 2 - 8, 16, 16));
        celda.painter->save();
        celda.painter->setPen(celda.selected ? paleta.highlightedText().color() : paleta.text().color());
        if (texto == TextoAlta::Caja)
            celda.painter->drawText(QRect(celda.rect.left() + 26, celda.rect.top() + 3, 250, 50), Qt::AlignLeft | Qt::AlignTop,
                                    celda.value.toString());
        else
            celda.painter->drawText(QRect(celda.rect.left() + 26, celda.rect.top(), 250, celda.rect.height()),
                                    Qt::AlignLeft | Qt::AlignVCenter, celda.value.toString());
        celda.painter->restore();
        return true;
    });
}

void OrdenaEstadosPorId(widgets::GridTableView& vista)
{
    // Set while the handler rebuilds the sorting, so that it does not answer its own changes. It
    // is shared because it must outlive this call together with the handler.
    auto ordenando = std::make_shared<bool>(false);
    widgets::GridTableView* v = &vista;
    QObject::connect(&vista, &widgets::GridTableView::sortingChanged, &vista, [v, ordenando] {
        widgets::GridColumn* fecha = v->columnByField(u"D_FEC_HORA_ALTA"_s);
        widgets::GridColumn* id = v->columnByField(u"I_ID"_s);
        if (*ordenando || !fecha || !id)
            return;
        QList<std::pair<widgets::GridColumn*, dataset::GridView::SortOrder>> claves;
        for (widgets::GridColumn* c : v->sortedColumns())
            if (c != id)
                claves.append({c, c->sortOrder()});
        const dataset::GridView::SortOrder orden = fecha->sortOrder();
        // Sorting by time alone, descending, gives one key; I_ID goes in at position 1 and the
        // result is time, then I_ID, both descending.
        if (orden != dataset::GridView::SortOrder::None)
            claves.insert(std::min<qsizetype>(1, claves.size()), {id, orden});
        *ordenando = true;
        v->clearSorting();
        for (const auto& [c, o] : claves)
            v->setSortOrder(c, o);
        *ordenando = false;
    });
}

core::Variant ValorFilaRejilla(const widgets::GridTableView& vista, int fila, const QString& campo)
{
    const dataset::MemTable* t = vista.table();
    if (!t || !t->isActive() || !t->hasField(campo))
        return {};
    // The grid's order can differ from the table's, so the row is translated first; a negative
    // position means no table row and gives an unassigned value.
    const int posicion = vista.model()->tablePosition(fila);
    return posicion < 0 ? core::Variant() : t->valueAt(posicion, t->fieldIndex(campo));
}
