#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QKeyEvent;
class QWidget;

// The application's keyboard conventions, as one event filter on the application: Enter and the
// arrows move between fields (a check list keeps them for its items), Esc closes or cancels, F12 accepts (by the dialog's "bAcepta" when it
// shows one), F3 opens an editor's lookup or list, F4 fits grid columns, F9 and F11 go to the
// shipment or pickup, + and Supr add and delete in list grids, Ctrl+Tab opens the registered
// ConmutadorVentanas; every tool bar gets the keys of widgets::ToolBarKeys. A key it acts on is
// swallowed; any other goes on.
//
// It knows the windows by small interfaces: BaseFormInterface (forms derived from the base form),
// ListFormInterface (list forms), dataset::GridView (grids), and by two dynamic properties:
// "ownKeyHandler" (an editor that handles its keys itself: Enter, the arrows and F3 are left to
// it) and "pivotGrid" (a pivot grid). Buttons and actions are found by their objectName.
class ManejaTeclado : public QObject {
    Q_OBJECT

public:
    // Installs itself on the application; removed when destroyed.
    explicit ManejaTeclado(QObject* parent = nullptr);
    ~ManejaTeclado() override;

    static constexpr const char* OwnKeyHandlerProperty = "ownKeyHandler";
    static constexpr const char* PivotGridProperty = "pivotGrid";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QWidget* focused, QWidget* window, const QKeyEvent& key);
};

// Esc and F12 apply to a form unless its name is on FormulariosSinEsc (compared without letter case).
bool PermiteTeclaCierre(const QString& formName);
