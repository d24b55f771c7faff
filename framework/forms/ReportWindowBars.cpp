/*
 * Creates the main tool bar shared by report windows and runs the commands behind its standard
 * buttons. CreaBarrasInformes places the window's own items first, then the export, grid and
 * record-movement groups. EjecutaComandoBarraInformes later receives a button's name and either
 * triggers an action of the form or calls the grid. The two are tied only by those names, so a
 * button renamed in one has to be renamed in the other.
 */
#include "framework/forms/ReportWindowBars.h"

#include "framework/forms/TfFormBase.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// The caption also serves as hint; separators leave both empty.
widgets::BarItem item(const QString& name, widgets::BarItem::Kind kind, const QString& parent, const QString& caption = {})
{
    widgets::BarItem i;
    i.name = name;
    i.kind = kind;
    i.parent = parent;
    i.caption = caption;
    i.hint = caption;
    return i;
}

// Drop-down entries that run an action of the base form.
const std::pair<const char*, const char*> kAccionesBase[] = {
    {"bbtnExpExcel", "acExpExcel"},       {"bbtnExpHtml", "acExpHTML"},           {"bbtnExpTexto", "acExpTexto"},
    {"bbtnExpXML", "acExpXML"},           {"bbtnAutoajustar", "acAutoajustar"}, {"bbtnAjustarAncAdec", "acAjustarAncAdec"},
};

} // namespace

widgets::BarManager* CreaBarrasInformes(TfFormBase& form, const QString& nombre, const QList<widgets::BarItem>& propios, QLayout& layout)
{
    using Kind = widgets::BarItem::Kind;
    const QString bar = u"barPrincipal"_s;
    QList<widgets::BarItem> items{item(bar, Kind::Bar, {}, u"Principal"_s)};
    // Taken by value because the parent may be filled in, while the caller's list stays as it was.
    for (widgets::BarItem i : propios) {
        // An item without a parent goes straight onto the main bar. One that names a parent, such
        // as a submenu among propios, keeps it.
        if (i.parent.isEmpty())
            i.parent = bar;
        items.append(i);
    }
    items += {
        item(u"sepExportar"_s, Kind::Separator, bar),
        item(u"bbtnExportar"_s, Kind::SubMenu, bar, u"Exportar"_s),
        item(u"bbtnExpExcel"_s, Kind::Button, u"bbtnExportar"_s, u"Excel"_s),
        item(u"bbtnExpHtml"_s, Kind::Button, u"bbtnExportar"_s, u"HTML"_s),
        item(u"bbtnExpTexto"_s, Kind::Button, u"bbtnExportar"_s, u"Texto"_s),
        item(u"bbtnExpXML"_s, Kind::Button, u"bbtnExportar"_s, u"XML"_s),
        item(u"sepRejilla"_s, Kind::Separator, bar),
        item(u"bbtnRejilla"_s, Kind::SubMenu, bar, u"Configuración rejilla"_s),
        item(u"bbtnColapsar"_s, Kind::Button, u"bbtnRejilla"_s, u"Colapsar Grupos"_s),
        item(u"bbtnExpandir"_s, Kind::Button, u"bbtnRejilla"_s, u"Expandir Grupos"_s),
        item(u"bbtnAutoajustar"_s, Kind::Button, u"bbtnRejilla"_s, u"Autoajustar"_s),
        item(u"bbtnAjustarAncAdec"_s, Kind::Button, u"bbtnRejilla"_s, u"Ajustar ancho adecuado"_s),
        item(u"sepMovimientos"_s, Kind::Separator, bar),
        item(u"bbtnPrimero"_s, Kind::Button, bar, u"Ir al primer registro"_s),
        item(u"bbtnAnterior"_s, Kind::Button, bar, u"Ir al registro anterior"_s),
        item(u"bbtnSiguiente"_s, Kind::Button, bar, u"Ir al registro siguiente"_s),
        item(u"bbtnUltimo"_s, Kind::Button, bar, u"Ir al último registro"_s),
    };
    auto* barras = new widgets::BarManager(&form, nombre);
    barras->build(items);
    auto* box = qobject_cast<QBoxLayout*>(&layout);
    // Counts up so that the bars keep their order at the top of a box layout; inserting each at 0
    // would reverse them. Other layouts simply get them appended.
    int at = 0;
    for (QToolBar* toolBar : barras->bars()) {
        toolBar->setMovable(false);
        toolBar->setFloatable(false);
        if (box)
            box->insertWidget(at++, toolBar);
        else
            layout.addWidget(toolBar);
    }
    return barras;
}

// The result tells whether the name belongs to the standard buttons, so on false the caller can
// try its own. For example, "bbtnExpExcel" triggers acExpExcel and gives true, while the name of
// an item from propios that matches none of these gives false.
bool EjecutaComandoBarraInformes(TfFormBase& form, widgets::GridTableView& vista, const QString& nombre)
{
    for (const auto& [boton, accion] : kAccionesBase)
        if (nombre == QLatin1String(boton)) {
            // The form may lack the action. The name still counts as handled, and nothing runs.
            if (QAction* a = form.accion(QLatin1String(accion)))
                a->trigger();
            return true;
        }
    // These work on the grid directly and need no action in the form.
    if (nombre == u"bbtnColapsar")
        vista.collapseAll();
    else if (nombre == u"bbtnExpandir")
        vista.expandAll();
    else if (nombre == u"bbtnPrimero")
        vista.goFirst();
    else if (nombre == u"bbtnAnterior")
        vista.goPrior();
    else if (nombre == u"bbtnSiguiente")
        vista.goNext();
    else if (nombre == u"bbtnUltimo")
        vista.goLast();
    else
        return false;
    return true;
}
