/*
 * Turns the names of toolbar entries into operations on a grid view and keeps those entries
 * enabled in step with it. accionBase, ejecutaEnVista and mueve each cover their own set of names
 * and report an unknown one by an empty string or false, so a caller can try them in turn.
 * sigueVista connects habilitaSegunVista to the view's signals.
 */
#include "framework/forms/ComandosRejilla.h"

#include "base/gorbvisual.h"
#include "platform/widgets/GridFilterDialog.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QHash>
#include <QtGui/QAction>

using namespace Qt::Literals::StringLiterals;
using widgets::GridTableView;

namespace ComandosRejilla {

QString accionBase(const QString& boton)
{
    static const QHash<QString, QString> acciones{
        {u"bbtnExpExcel"_s, u"acExpExcel"_s},     {u"bbtnExpHtml"_s, u"acExpHTML"_s},
        {u"bbtnExpTexto"_s, u"acExpTexto"_s},     {u"bbtnExpXML"_s, u"acExpXML"_s},
        {u"bbtnSelMultiple"_s, u"acSeleccionMultiple"_s}, {u"bbtnAutoajustar"_s, u"acAutoajustar"_s},
        {u"bbtnAjustarAncAdec"_s, u"acAjustarAncAdec"_s},
    };
    // An unlisted name gives an empty string, the default value of the hash.
    return acciones.value(boton);
}

bool ejecutaEnVista(const QString& boton, GridTableView& vista, bool agrupar, QWidget* ventana)
{
    if (boton == u"bbtnFiltroAv"_s)
        widgets::GridFilterDialog::edit(vista, ventana);
    else if (boton == u"bbtnBorraFiltros"_s)
        vista.clearFilter();
    else if (boton == u"bbtnAgrupar"_s)
        MuestraAgrupacion(vista, agrupar);
    else if (boton == u"bbtnColapsar"_s)
        vista.collapseAll();
    else if (boton == u"bbtnExpandir"_s)
        vista.expandAll();
    else
        return false;
    // True means the name was recognised, whatever came of it; a dialog that is dismissed also
    // ends here.
    return true;
}

bool mueve(const QString& boton, GridTableView& vista)
{
    static const QHash<QString, void (GridTableView::*)()> movimientos{
        {u"bbtnPrimero"_s, &GridTableView::goFirst},
        {u"bbtnAnterior"_s, &GridTableView::goPrior},
        {u"bbtnSiguiente"_s, &GridTableView::goNext},
        {u"bbtnUltimo"_s, &GridTableView::goLast},
    };
    // A name not in the table yields a null member pointer, which must be tested before the call
    // below.
    const auto movimiento = movimientos.value(boton);
    if (!movimiento)
        return false;
    (vista.*movimiento)();
    return true;
}

void habilitaSegunVista(const GridTableView& vista, const std::function<QAction*(const QString&)>& boton)
{
    const int filas = vista.rowCount();
    const int foco = vista.focusedRow();
    const auto habilita = [&boton](const QString& nombre, bool puede) {
        // A bar without this entry is skipped, so bars may carry just some of them.
        if (QAction* a = boton(nombre))
            a->setEnabled(puede);
    };
    habilita(u"bbtnBorraFiltros"_s, !vista.filter().isEmpty());
    // With 5 rows and the focus at 0, first and prior are off, next and last on; at 4 it is the
    // reverse. A negative focus leaves prior off and the other three on, and with no rows all four
    // are off.
    habilita(u"bbtnPrimero"_s, filas > 0 && foco != 0);
    habilita(u"bbtnAnterior"_s, filas > 0 && foco > 0);
    habilita(u"bbtnSiguiente"_s, filas > 0 && foco < filas - 1);
    habilita(u"bbtnUltimo"_s, filas > 0 && foco != filas - 1);
}

void sigueVista(QObject* contexto, GridTableView& vista, std::function<QAction*(const QString&)> boton)
{
    // The rule keeps its own copy of boton but only a reference to the view. Whatever boton
    // captures must stay valid as long as contexto does, since the connections end with contexto
    // or with the view.
    const auto regla = [&vista, boton = std::move(boton)] { habilitaSegunVista(vista, boton); };
    QObject::connect(&vista, &GridTableView::filterChanged, contexto, regla);
    QObject::connect(&vista, &GridTableView::focusedRowChanged, contexto, regla);
    QObject::connect(&vista, &GridTableView::contentChanged, contexto, regla);
    // The signals report only later changes, so the present state is applied once here.
    regla();
}

} // namespace ComandosRejilla
