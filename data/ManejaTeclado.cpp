#include "data/ManejaTeclado.h"

#include "data/BaseFormInterface.h"
#include "data/ExceptionHandler.h"
#include "data/ListFormInterface.h"
#include "data/ConmutadorVentanas.h"
#include "base/appGlobales.h"
#include "platform/core/Registry.h"
#include "platform/dataset/GridView.h"
#include "platform/widgets/ActionTrigger.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/EscDeLista.h"
#include "platform/widgets/MenuBarKeys.h"
#include "platform/widgets/ToolBarKeys.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QToolBar>

#include <exception>

namespace {

bool ownsKeys(const QWidget* widget)
{
    return widget->property(ManejaTeclado::OwnKeyHandlerProperty).toBool();
}

// Spin boxes, date and time edits and editable combo boxes hand their focus to an inner line edit.
QWidget* editorOf(QWidget* focused)
{
    if (qobject_cast<QLineEdit*>(focused)) {
        QWidget* parent = focused->parentWidget();
        if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent))
            return parent;
    }
    return focused;
}

enum class GridKind { None, Grid, Pivot };

// The innermost grid the widget is or lies in, within its window.
GridKind gridKindOf(QWidget* widget, dataset::GridView** grid = nullptr)
{
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (w->property(ManejaTeclado::PivotGridProperty).toBool())
            return GridKind::Pivot;
        if (auto* view = dynamic_cast<dataset::GridView*>(w)) {
            if (grid)
                *grid = view;
            return GridKind::Grid;
        }
    }
    return GridKind::None;
}

dataset::GridView* gridOf(QWidget* widget)
{
    dataset::GridView* grid = nullptr;
    return gridKindOf(widget, &grid) == GridKind::Grid ? grid : nullptr;
}

// The editors whose Enter and arrows move between fields. Editors inside a grid are the grid's.
bool isFieldEditor(QWidget* editor)
{
    // A list box moves on; a check list is no list box: its arrows go through its items.
    return qobject_cast<QLineEdit*>(editor) || qobject_cast<QComboBox*>(editor) || qobject_cast<QDateTimeEdit*>(editor)
        || qobject_cast<QDoubleSpinBox*>(editor) || qobject_cast<QRadioButton*>(editor)
        || qobject_cast<QCheckBox*>(editor) || (qobject_cast<QListView*>(editor) && !qobject_cast<widgets::CheckList*>(editor));
}

// Qt's own dialogs keep their keys (a message box's Esc is its escape button).
bool isStockDialog(const QWidget* window)
{
    return qobject_cast<const QMessageBox*>(window) || qobject_cast<const QFileDialog*>(window)
        || qobject_cast<const QInputDialog*>(window) || qobject_cast<const QColorDialog*>(window)
        || qobject_cast<const QFontDialog*>(window) || qobject_cast<const QProgressDialog*>(window);
}

void runAction(QWidget* form, const char* name)
{
    QAction* action = form->findChild<QAction*>(QLatin1String(name));
    if (action && action->isEnabled())
        widgets::triggerAction(*action);
}

// A command runs only while its button is visible and enabled.
void clickButton(QWidget* form, const char* name)
{
    QObject* command = form->findChild<QObject*>(QLatin1String(name));
    if (auto* button = qobject_cast<QAbstractButton*>(command)) {
        if (button->isVisible() && button->isEnabled())
            button->click();
    } else if (auto* action = qobject_cast<QAction*>(command)) {
        if (action->isVisible() && action->isEnabled())
            widgets::triggerAction(*action);
    }
}

QAction* firstButton(const QLineEdit* edit)
{
    for (QAction* action : edit->actions())
        if (!action->objectName().startsWith(QLatin1String("_q_"))) // Qt's own clear button
            return action;
    return nullptr;
}

// A date edit drops its calendar down only for a press on its arrow.
void dropDownCalendar(QDateTimeEdit* date)
{
    QStyleOptionComboBox option;
    option.initFrom(date);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPointF arrow = date->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, date).center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, date->mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(date, &press);
}

} // namespace

ManejaTeclado::ManejaTeclado(QObject* parent) : QObject(parent)
{
    Q_ASSERT(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(this);
    widgets::VigilaEscListas();
}

ManejaTeclado::~ManejaTeclado()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool ManejaTeclado::eventFilter(QObject* watched, QEvent* event)
{
    // Every tool bar takes the keys of a Windows tool bar before it is first shown.
    if (event->type() == QEvent::Polish) {
        if (auto* bar = qobject_cast<QToolBar*>(watched))
            widgets::ToolBarKeys::attach(*bar);
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* focused = QApplication::focusWidget();
    // A key a widget leaves travels up to its parents: act on its first delivery only.
    if (focused ? widget != focused : !widget->isWindow())
        return false;
    // Exceptions must not cross the event loop.
    try {
        return handleKey(focused, widget->window(), *static_cast<QKeyEvent*>(event));
    } catch (...) {
        ManejaExcepcion(std::current_exception());
        return true;
    }
}

bool ManejaTeclado::handleKey(QWidget* focused, QWidget* window, const QKeyEvent& key)
{
    // Alt combinations are system keys; popups (menus, lists of combo boxes) keep their keys.
    if (key.modifiers() & Qt::AltModifier || window->windowType() == Qt::Popup)
        return false;
    if (auto* form = dynamic_cast<BaseFormInterface*>(window); form && form->TeclaPrevia(key))
        return true;
    // A menu bar in use keeps its keys (Esc leaves it rather than closing the window).
    if (widgets::MenuBarKeys::isTitle(focused))
        return false;
    // So does a grid that acts on the key itself (a row being inserted).
    if (const dataset::GridView* grid = focused ? gridOf(focused) : nullptr; grid && grid->keepsKey(key.key()))
        return false;
    switch (key.key()) {
    case Qt::Key_Tab: {
        ConmutadorVentanas* switcher = core::registered<ConmutadorVentanas*>();
        if (!(key.modifiers() & Qt::ControlModifier) || !switcher || switcher->estaAbierto())
            return false;
        // A modal dialog need not be the platform's active window: any open one counts.
        QWidget* active = QApplication::activeWindow();
        if (!active || active->isModal() || QApplication::activeModalWidget())
            return false;
        switcher->MuestraConmutaForm();
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
    case Qt::Key_Up: {
        if (!focused)
            return false;
        bool handled = false;
        bool moved = false;
        QWidget* editor = editorOf(focused);
        auto* form = dynamic_cast<BaseFormInterface*>(window);
        if (form && isFieldEditor(editor) && !ownsKeys(editor) && !ownsKeys(focused) && !gridOf(editor)) {
            if (qobject_cast<QDateTimeEdit*>(editor)) {
                // Leaving and coming back makes the date edit take the typed date.
                form->SeleccionaSiguiente(focused, true, true);
                form->SeleccionaSiguiente(QApplication::focusWidget(), false, true);
            }
            form->SeleccionaSiguiente(QApplication::focusWidget(), key.key() != Qt::Key_Up, true);
            moved = QApplication::focusWidget() != focused;
            handled = true;
        }
        if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !moved) {
            // A filter-row cell takes Enter itself: it applies the typed condition.
            dataset::GridView* grid = gridOf(focused);
            if (grid && grid->isFilterCell(focused))
                return false;
            if (grid && grid->hasCellDoubleClickHandler()) {
                grid->cellDoubleClick();
                return true;
            }
        }
        return handled;
    }
    case Qt::Key_Escape:
        // The drop-down list it closed had the key: the window stays.
        if (widgets::EscTomadaPorLista())
            return true;
        if (isStockDialog(window) || !PermiteTeclaCierre(window->objectName()))
            return false;
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && window->isModal())
            dialog->reject();
        else
            window->close();
        return true;
    case Qt::Key_F12:
        if (isStockDialog(window) || !PermiteTeclaCierre(window->objectName()) || !window->isModal())
            return false;
        if (auto* dialog = qobject_cast<QDialog*>(window)) {
            // The dialog's own "Aceptar" when it has one (named either way): what it does before
            // accepting (a save, handing back a value) is not skipped.
            auto* acepta = dialog->findChild<QAbstractButton*>(QStringLiteral("bAcepta"));
            if (!acepta)
                acepta = dialog->findChild<QAbstractButton*>(QStringLiteral("bAceptar"));
            if (acepta && acepta->window() == dialog && acepta->isVisible() && acepta->isEnabled())
                acepta->click();
            else
                dialog->accept();
            return true;
        }
        return false;
    case Qt::Key_F9:
    case Qt::Key_F11:
        if (!dynamic_cast<BaseFormInterface*>(window))
            return false;
        runAction(window, key.key() == Qt::Key_F9 ? "acIrEnvio" : "acIrRecogida");
        return true;
    case Qt::Key_F3: {
        if (!focused)
            return false;
        QWidget* editor = editorOf(focused);
        if (ownsKeys(editor) || ownsKeys(focused))
            return false;
        if (auto* date = qobject_cast<QDateTimeEdit*>(editor)) {
            if (!date->calendarPopup())
                return false;
            dropDownCalendar(date);
            return true;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            QAction* button = firstButton(edit);
            if (edit->isReadOnly() || !button || !button->isEnabled())
                return false;
            try {
                widgets::triggerAction(*button);
            } catch (const std::exception&) {
                // Swallowed, as the system's keyboard does: the button's own handler reports
                // what the user must see.
            }
            return true;
        }
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->showPopup();
            return true;
        }
        return false;
    }
    case Qt::Key_Plus:
    case Qt::Key_Delete: {
        if (!focused || !gridOf(focused))
            return false;
        auto* list = dynamic_cast<ListFormInterface*>(window);
        if (!list || !list->isDirectListForm())
            return false;
        clickButton(window, key.key() == Qt::Key_Plus ? "bbtnNuevo" : "bbtnBorrar");
        return true;
    }
    case Qt::Key_F4:
        if (!focused)
            return false;
        switch (gridKindOf(focused)) {
        case GridKind::Grid: runAction(window, "acAjustarAncAdec"); return true;
        case GridKind::Pivot: runAction(window, "acAjustarAncAdecPivot"); return true;
        case GridKind::None: return false;
        }
        return false;
    default:
        return false;
    }
}

bool PermiteTeclaCierre(const QString& formName)
{
    return !SesionActiva.FormulariosSinEsc.contains(formName, Qt::CaseInsensitive);
}
