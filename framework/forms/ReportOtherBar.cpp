#include "framework/forms/ReportOtherBar.h"

#include "platform/widgets/BarManager.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;

widgets::BarManager* CreaBarraOtros(QWidget& form, QWidget& contenido, const QString& nombre)
{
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
    barras->build({item(u"barOtros"_s, Kind::Bar, {}, u"Otros"_s),
                   item(u"bbtnExportarInf"_s, Kind::Button, u"barOtros"_s, u"Exportar informe"_s),
                   item(u"bbtnImportarInf"_s, Kind::Button, u"barOtros"_s, u"Importar informe"_s)});
    for (QToolBar* bar : barras->bars()) {
        bar->setParent(&contenido);
        bar->setMovable(false);
        bar->setFloatable(false);
        if (auto* box = qobject_cast<QBoxLayout*>(contenido.layout()))
            box->insertWidget(0, bar);
    }
    return barras;
}
