#pragma once

#include <QtCore/QObject>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace widgets {
class GridTableView;
class PivotGrid;
} // namespace widgets

// The grid pop-up menu (pumRejillas: exports, multiple selection, automatic and best width) and
// the pivot pop-up menu (pumPivot) of a window, acting on the view and pivot grid the window
// names as active; nothing happens while there is none. The actions are the window's children,
// found by their component names (acExpExcel, acAjustarAncAdec, ...).
class GridPopupMenus : public QObject {
    Q_OBJECT

public:
    GridPopupMenus(QWidget* window, std::function<widgets::GridTableView*()> vista, std::function<widgets::PivotGrid*()> pivot);

    QMenu* pumRejillas() const { return m_pumRejillas; }
    QMenu* pumPivot() const { return m_pumPivot; }
    // The checkable actions take the active view's state.
    void pumRejillasPopup();

private:
    void exportaVista(bool (*exporta)(widgets::GridTableView&, bool));
    void exportaExcel();

    std::function<widgets::GridTableView*()> m_vista;
    std::function<widgets::PivotGrid*()> m_pivot;
    QMenu* m_pumRejillas = nullptr;
    QMenu* m_pumPivot = nullptr;
    QAction* m_multi = nullptr;
    QAction* m_auto = nullptr;
};
