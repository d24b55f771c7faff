/*
 * Builds a bar manager holding the single bar "Otros" and moves that bar into the window's
 * content. The shorter overload only supplies the two default buttons and hands over to the
 * general one.
 */
#include "framework/forms/ReportOtherBar.h"

#include "platform/widgets/BarManager.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;

widgets::BarManager* CreaBarraOtros(QWidget& form, QWidget& contenido, const QString& nombre)
{
    return CreaBarraOtros(form, contenido, nombre, {{u"bbtnExportarInf"_s, u"Exportar informe"_s}, {u"bbtnImportarInf"_s, u"Importar informe"_s}});
}

widgets::BarManager* CreaBarraOtros(QWidget& form, QWidget& contenido, const QString& nombre,
                                    const QList<std::pair<QString, QString>>& botones)
{
    // The caption doubles as the hint.
    const auto item = [](const QString& name, widgets::BarItem::Kind kind, const QString& parent, const QString& caption) {
        widgets::BarItem i;
        i.name = name;
        i.kind = kind;
        i.parent = parent;
        i.caption = caption;
        i.hint = caption;
        return i;
    };
    using Kind = widgets::BarItem::Kind;
    auto* barras = new widgets::BarManager(&form, nombre);
    QList<widgets::BarItem> items = {item(u"barOtros"_s, Kind::Bar, {}, u"Otros"_s)};
    // Buttons attach to the bar by its name, so this parent must equal the name of the bar item
    // above.
    for (const auto& [boton, titulo] : botones)
        items.append(item(boton, Kind::Button, u"barOtros"_s, titulo));
    barras->build(items);
    for (QToolBar* bar : barras->bars()) {
        bar->setParent(&contenido);
        bar->setMovable(false);
        bar->setFloatable(false);
        // Index 0 puts the bar before whatever the layout already holds. If the content has no box
        // layout, the bar becomes its child but is not placed.
        if (auto* box = qobject_cast<QBoxLayout*>(contenido.layout()))
            box->insertWidget(0, bar);
    }
    return barras;
}
