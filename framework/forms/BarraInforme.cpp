/*
 * Builds the window's button bar as one flat list of items in which entries name their parent,
 * then hands it to a BarManager and puts the resulting bar at the top of a new content widget. The
 * caller's entries are merged in at three points among the fixed ones. Clicks travel through the
 * manager's triggered signal to the caller's callback, and F5 joins the same path by triggering an
 * action. The content widget is a child of the form, so contenido and layout last no longer than
 * it does.
 */
#include "framework/forms/BarraInforme.h"

#include "framework/forms/TfFormBase.h"
#include "platform/widgets/EscDeLista.h"

#include <QtGui/QAction>
#include <QtGui/QShortcut>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using widgets::BarItem;
using widgets::barItem;

namespace {

// Takes propios by value, so filling in a parent changes only this copy. An entry of consulta
// without a parent ends up on barBotones, while one that names its own parent keeps it.
void anade(QList<BarItem>& items, QList<BarItem> propios, const QString& padre)
{
    for (BarItem& item : propios)
        if (item.parent.isEmpty())
            item.parent = padre;
    items += propios;
}

} // namespace

BarraInforme CreaBarraInforme(TfFormBase& form, const QString& nombreContenido, const QString& nombreBarras,
                              const PartesBarraInforme& partes, std::function<void(const QString&)> comando)
{
    using K = BarItem::Kind;
    const QString bar = u"barBotones"_s;
    const QString exportar = u"bbtnExportar"_s;
    const QString rejilla = u"bbtnRejilla"_s;
    QList<BarItem> items{
        barItem(bar, K::Bar, {}, u"Principal"_s),
        barItem(u"bbtnAplicarFiltro"_s, K::Button, bar, u"Aplicar filtro"_s),
    };
    anade(items, partes.consulta, bar);
    items += {
        barItem(u"sepFiltros"_s, K::Separator, bar, {}),
        barItem(partes.filtroAvanzado, K::Button, bar, u"Filtro avanzado"_s),
        barItem(u"bbtnBorraFiltros"_s, K::Button, bar, u"Eliminar filtros"_s),
        barItem(u"sepExportar"_s, K::Separator, bar, {}),
        barItem(exportar, K::SubMenu, bar, u"Exportar"_s),
        barItem(u"bbtnExpExcel"_s, K::Button, exportar, u"Exportar a Excel"_s),
        barItem(u"bbtnExpHtml"_s, K::Button, exportar, u"Exportar a HTML"_s),
        barItem(u"bbtnExpTexto"_s, K::Button, exportar, u"Exportar a texto"_s),
        barItem(u"bbtnExpXML"_s, K::Button, exportar, u"Exportar a XML"_s),
        barItem(u"sepRejilla"_s, K::Separator, bar, {}),
        barItem(rejilla, K::SubMenu, bar, u"Configuración rejilla"_s),
    };
    anade(items, partes.rejilla, rejilla);
    anade(items, partes.finales, bar);
    items += {
        barItem(u"sepCerrar"_s, K::Separator, bar, {}),
        barItem(u"bbtnCerrar"_s, K::Button, bar, u"Cerrar"_s),
    };

    BarraInforme b;
    b.contenido = new QWidget(&form);
    b.contenido->setObjectName(nombreContenido);
    b.layout = new QVBoxLayout(b.contenido);
    b.layout->setContentsMargins(0, 0, 0, 0);
    b.layout->setSpacing(0);
    b.barras = new widgets::BarManager(&form, nombreBarras);
    b.barras->build(items);
    b.barras->menu(exportar)->setObjectName(u"barpumExport"_s);
    b.barras->menu(rejilla)->setObjectName(u"barpumRejilla"_s);
    b.layout->addWidget(b.barras->bar(bar));
    // With the form as context object the connection ends when the form is destroyed. The outer
    // lambda owns comando, so the inner one can hold a reference to it while the command runs.
    QObject::connect(b.barras, &widgets::BarManager::triggered, &form, [comando = std::move(comando)](const QString& name) {
        TfFormBase::EjecutaComando([&comando, name] { comando(name); });
    });

    widgets::BarManager* barras = b.barras;
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), &form);
    // Going through the action makes F5 reach comando with the name bbtnAplicarFiltro, as a click
    // does, and does nothing while that action is disabled.
    QObject::connect(f5, &QShortcut::activated, &form, [barras] { barras->action(u"bbtnAplicarFiltro"_s)->trigger(); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), &form);
    widgets::VigilaEscListas();
    // An Esc that a list has taken leaves the form open.
    QObject::connect(esc, &QShortcut::activated, &form, [&form] {
        if (!widgets::EscTomadaPorLista())
            form.close();
    });
    return b;
}
