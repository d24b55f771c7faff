/*
 * Builds two pop-up menus whose actions work on whatever grid view or pivot grid is active at the
 * moment of the click. The window passes two functions instead of pointers; the handlers call them
 * each time, so a change of active view needs no reconnecting, and a null result makes the action
 * do nothing. Exports run through TfFormBase::EjecutaComando, while the width and selection
 * actions act directly. Before the grid menu opens, its two ticks are read from the view.
 */
#include "framework/forms/GridPopupMenus.h"

#include "base/gorbRejillas.h"
#include "framework/forms/FormImageLists.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PivotGrid.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>

using namespace Qt::Literals::StringLiterals;

GridPopupMenus::GridPopupMenus(QWidget* window, std::function<widgets::GridTableView*()> vista,
                               std::function<widgets::PivotGrid*()> pivot)
    : QObject(window), m_vista(std::move(vista)), m_pivot(std::move(pivot))
{
    // The window is the actions' parent, so they can be found in it by object name and are deleted
    // with it; the menu only shows them.
    auto addAction = [window](QMenu* menu, const QString& name, const QString& caption, const QIcon& icon) {
        auto* a = new QAction(icon, caption, window);
        a->setObjectName(name);
        a->setToolTip(caption);
        menu->addAction(a);
        return a;
    };
    // The indexes used below reach 10, so the list has to hold at least eleven icons.
    const auto& pics = imlstMenuPopup();
    m_pumRejillas = new QMenu(window);
    m_pumRejillas->setObjectName(u"pumRejillas"_s);
    // Wraps an export function in a click handler. The function pointer is captured by value
    // because the handler runs long after this constructor has returned.
    auto exporta = [this](bool (*f)(widgets::GridTableView&, bool)) {
        return [this, f] { TfFormBase::EjecutaComando([this, f] { exportaVista(f); }); };
    };
    connect(addAction(m_pumRejillas, u"acExpExcel"_s, u"Exportar a Excel"_s, pics[0]), &QAction::triggered, this,
            [this] { TfFormBase::EjecutaComando([this] { exportaExcel(); }); });
    connect(addAction(m_pumRejillas, u"acExpHTML"_s, u"Exportar a HTML"_s, pics[1]), &QAction::triggered, this,
            exporta(&ExportaRejillaHTML));
    connect(addAction(m_pumRejillas, u"acExpTexto"_s, u"Exportar a texto"_s, pics[2]), &QAction::triggered, this,
            exporta(&ExportaRejillaTexto));
    connect(addAction(m_pumRejillas, u"acExpXML"_s, u"Exportar a XML"_s, pics[3]), &QAction::triggered, this,
            exporta(&ExportaRejillaXML));
    // Has a handler of its own because this export takes the view alone, without the flag that
    // exportaVista passes.
    connect(addAction(m_pumRejillas, u"acExpCSV"_s, u"Exportar a CSV"_s, pics[10]), &QAction::triggered, this, [this] {
        TfFormBase::EjecutaComando([this] {
            if (m_vista())
                ExportaRejillaCSV(*m_vista());
        });
    });
    m_pumRejillas->addSeparator();
    m_multi = addAction(m_pumRejillas, u"acSeleccionMultiple"_s, u"Selección Múltiple"_s, pics[7]);
    m_multi->setCheckable(true);
    // Connected to triggered, not toggled: setChecked does not emit triggered, so refreshing the
    // tick in pumRejillasPopup does not write back to the view.
    connect(m_multi, &QAction::triggered, this, [this](bool on) {
        if (m_vista())
            m_vista()->setMultiSelect(on);
    });
    m_auto = addAction(m_pumRejillas, u"acAutoajustar"_s, u"Autoajustar columnas"_s, pics[8]);
    m_auto->setCheckable(true);
    connect(m_auto, &QAction::triggered, this, [this](bool on) {
        if (m_vista())
            m_vista()->setColumnAutoWidth(on);
    });
    connect(addAction(m_pumRejillas, u"acAjustarAncAdec"_s, u"Ajustar al ancho más adecuado [F4]"_s, pics[9]),
            &QAction::triggered, this, [this] {
                if (!m_vista())
                    return;
                // Automatic width goes off before the best fit, so the fitted widths are not set
                // under a mode that sizes the columns itself. The tick is cleared here as well,
                // because otherwise it would be refreshed only when the menu next opens.
                m_vista()->setColumnAutoWidth(false);
                m_auto->setChecked(false);
                m_vista()->applyBestFit();
            });
    connect(m_pumRejillas, &QMenu::aboutToShow, this, &GridPopupMenus::pumRejillasPopup);

    m_pumPivot = new QMenu(window);
    m_pumPivot->setObjectName(u"pumPivot"_s);
    // The pivot counterpart of exporta: the active pivot grid is looked up inside the command,
    // when it runs, not when the menu is built.
    auto forPivot = [this](bool (*f)(widgets::PivotGrid&)) {
        return [this, f] {
            TfFormBase::EjecutaComando([this, f] {
                if (m_pivot())
                    f(*m_pivot());
            });
        };
    };
    connect(addAction(m_pumPivot, u"acExpExcelPivot"_s, u"Exportar a Excel"_s, pics[0]), &QAction::triggered, this,
            forPivot(&ExportaPivotExcel));
    connect(addAction(m_pumPivot, u"acExpHTMLPivot"_s, u"Exportar a HTML"_s, pics[1]), &QAction::triggered, this,
            forPivot(&ExportaPivotHTML));
    connect(addAction(m_pumPivot, u"acExpTextoPivot"_s, u"Exportar a texto"_s, pics[2]), &QAction::triggered, this,
            forPivot(&ExportaPivotTexto));
    connect(addAction(m_pumPivot, u"acExpXMLPivot"_s, u"Exportar a XML"_s, pics[3]), &QAction::triggered, this,
            forPivot(&ExportaPivotXML));
    m_pumPivot->addSeparator();
    connect(addAction(m_pumPivot, u"acAjustarAncAdecPivot"_s, u"Ajustar al ancho más adecuado [F4]"_s, pics[9]),
            &QAction::triggered, this, [this] {
                if (m_pivot())
                    m_pivot()->applyBestFit();
            });
}

void GridPopupMenus::pumRejillasPopup()
{
    widgets::GridTableView* view = m_vista();
    // With no active view the ticks keep their last state.
    if (!view)
        return;
    m_multi->setChecked(view->multiSelect());
    m_auto->setChecked(view->columnAutoWidth());
}

void GridPopupMenus::exportaVista(bool (*exporta)(widgets::GridTableView&, bool))
{
    if (widgets::GridTableView* view = m_vista())
        exporta(*view, !view->multiSelect());
}

void GridPopupMenus::exportaExcel()
{
    widgets::GridTableView* view = m_vista();
    if (!view)
        return;
    // Percentages, reals and integers reach the workbook as plain numbers; money keeps its format.
    QList<widgets::GridColumn*> plain;
    // Columns with other tags are left alone and are not recorded, so the restoring step touches
    // only those changed here.
    for (widgets::GridColumn* c : view->columns()) {
        if (c->tag() == 2 || c->tag() == 3 || c->tag() == 4) {
            c->setPlainNumbers(true);
            plain.append(c);
        }
    }
    // The guard runs on return and also if the export throws, so the plain setting does not stay
    // on the grid. It refers to the list of changed columns, which is declared earlier and
    // therefore still exists when the guard runs.
    auto restore = qScopeGuard([&plain] {
        for (widgets::GridColumn* c : plain)
            c->setPlainNumbers(false);
    });
    ExportaRejillaExcel(*view, !view->multiSelect());
}
