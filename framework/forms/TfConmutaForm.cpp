/*
 * Shows the open windows in a small modal list, ordered by last activation, and brings the chosen
 * one to the front. An application-wide event filter keeps that order from RegistraConmutaForm on,
 * and FormShow copies it into the list each time the switcher opens. Keys reach the same two
 * handlers through the list's event filter or the form's own key events: Ctrl+Tab moves on,
 * releasing Ctrl accepts. MuestraConmutaForm then raises the window, after the switcher itself has
 * been destroyed.
 */
#include "framework/forms/TfConmutaForm.h"

#include "data/ConmutadorVentanas.h"
#include "framework/forms/FormStatusBar.h"
#include "base/gorbvisual.h"
#include "platform/widgets/PaintBox.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QListWidget>

#include <memory>

namespace {

// The application's windows in the order of their last activation, newest first.
class ActivationOrder : public QObject {
public:
    // A filter on qApp sees the events of the application's objects, so windows need no
    // registration of their own. It requires an existing QApplication, which is why the object is
    // created on demand and not as a plain global.
    ActivationOrder() { qApp->installEventFilter(this); }

    // Recorded windows come first, then the top-level widgets not yet in the result. With B and A
    // recorded and A, B and C existing, the result is B, A, C. Entries whose window has been
    // destroyed read as null and are skipped.
    QWidgetList forms() const
    {
        QWidgetList result;
        for (const QPointer<QWidget>& form : m_order) {
            if (form)
                result.append(form);
        }
        const QWidgetList all = QApplication::topLevelWidgets();
        for (QWidget* form : all) {
            if (!result.contains(form))
                result.append(form);
        }
        return result;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt hands WindowActivate on to child widgets as well, hence the isWindow test below.
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            auto* form = static_cast<QWidget*>(watched);
            if (form->isWindow()) {
                // Dropping the old entry before prepending keeps each window in the list once and
                // also clears out destroyed ones: B, null, A becomes A, B when A is activated.
                m_order.removeIf([form](const QPointer<QWidget>& w) { return w.isNull() || w == form; });
                m_order.prepend(form);
            }
        }
        // The filter only observes; returning true here would keep the activation from reaching
        // the window.
        return false;
    }

private:
    QList<QPointer<QWidget>> m_order;
};

ActivationOrder* activationOrder()
{
    // Parented to the application so that it goes with it.
    static QPointer<ActivationOrder> order;
    // The QPointer turns null when the application deletes the object, so a later call would build
    // a new one and not use a dangling pointer.
    if (!order) {
        order = new ActivationOrder;
        order->setParent(qApp);
    }
    return order;
}

class Conmutador final : public ConmutadorVentanas {
public:
    bool estaAbierto() const override { return fConmutaForm != nullptr; }
    // The leading :: selects the free function; without it the method would call itself without
    // end.
    void MuestraConmutaForm() override { ::MuestraConmutaForm(); }
};

// Registered by address, so it has static storage and outlives any single opening of the switcher.
Conmutador switcher;

// Windows and dialogs; menus, tooltips and notices are no forms to switch to.
bool isForm(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

QPixmap windows()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x20, 0x40, 0x80));
    p.setBrush(QColor(0xE8, 0xF0, 0xFF));
    p.drawRect(5, 1, 10, 8);
    p.drawRect(1, 6, 10, 8);
    p.fillRect(2, 7, 9, 2, QColor(0x20, 0x40, 0x80));
    return pixmap;
}

} // namespace

TfConmutaForm::TfConmutaForm(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(QStringLiteral("fConmutaForm"));
    setWindowTitle(QStringLiteral("Selección ventana"));
    setWindowFlag(Qt::FramelessWindowHint);
    resize(329, 318);
    imlstTitulo = {windows()};

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlConmuta"));
    setContenido(panel);

    pbxTitulo = new widgets::PaintBox(panel);
    pbxTitulo->setObjectName(QStringLiteral("pbxTitulo"));
    pbxTitulo->setGeometry(0, 0, 329, 25);
    pbxTitulo->setPaintHandler([this](widgets::PaintBox* box) { PintaTitulo(box, windowTitle(), &imlstTitulo, 0); });

    // The frame fills what the 25-pixel title leaves: 318 - 25 = 293 pixels. The list sits 5
    // pixels inside it on each side, at (5, 30) with a size of 319 by 283.
    lbFondo = new QFrame(panel);
    lbFondo->setObjectName(QStringLiteral("lbFondo"));
    lbFondo->setGeometry(0, 25, 329, 318 - 25);
    lbFondo->setFrameStyle(QFrame::Box | QFrame::Plain);

    lvForms = new QListWidget(panel);
    lvForms->setObjectName(QStringLiteral("lvForms"));
    lvForms->setGeometry(lbFondo->geometry().adjusted(5, 5, -5, -5));
    lvForms->setViewMode(QListView::ListMode);
    lvForms->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvForms->setSelectionMode(QAbstractItemView::SingleSelection);
    lvForms->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvForms->setMouseTracking(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    lvForms->setFont(font);
    // The list holds the focus while the switcher is open, so Ctrl and Tab arrive there and not at
    // the form.
    lvForms->installEventFilter(this);

    fConmutaForm = this;
}

TfConmutaForm::~TfConmutaForm()
{
    // Clears the global only if it still points to this instance, so destroying an older switcher
    // does not hide a newer one.
    if (fConmutaForm == this)
        fConmutaForm = nullptr;
}

QWidget* TfConmutaForm::FormularioElegido() const
{
    // Item n of lvForms stands for entry n of m_formularios. Without a current item the row is -1
    // and the result null; it is also null if the window was destroyed meanwhile.
    const int row = lvForms->currentRow();
    return row >= 0 && row < m_formularios.size() ? m_formularios.at(row).data() : nullptr;
}

void TfConmutaForm::FormCreate()
{
    TfFormBase::FormCreate();
    QPalette framePalette = lbFondo->palette();
    framePalette.setColor(QPalette::WindowText, office11Palette().titleFrame);
    lbFondo->setPalette(framePalette);
    sbBase()->hide();
}

void TfConmutaForm::FormShow()
{
    TfFormBase::FormShow();
    sbBase()->hide();
    pbxTitulo->show();
    // Both lists are emptied and refilled together, which keeps their indexes in step.
    lvForms->clear();
    m_formularios.clear();
    const QWidgetList forms = FormulariosPorActivacion();
    for (QWidget* form : forms) {
        if (form == this || qobject_cast<TfConmutaForm*>(form) || !form->isVisible() || !isForm(form))
            continue;
        lvForms->addItem(form->windowTitle());
        m_formularios.append(form);
    }
    // Row 0 is normally the window the user comes from, so row 1, the one used before it, is
    // preselected. A quick Ctrl+Tab and release thus swaps between the last two windows.
    if (lvForms->count() > 0)
        lvForms->setCurrentRow(lvForms->count() >= 2 ? 1 : 0);
    lvForms->setFocus();
}

bool TfConmutaForm::teclaPulsada(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Tab || !(key.modifiers() & Qt::ControlModifier) || lvForms->count() == 0)
        return false;
    // Wraps at the end: with three items, row 2 is followed by (2 + 1) % 3 = 0. The count test
    // above also rules out a division by zero.
    lvForms->setCurrentRow((lvForms->currentRow() + 1) % lvForms->count());
    return true;
}

bool TfConmutaForm::teclaSoltada(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Control)
        return false;
    accept();
    return true;
}

void TfConmutaForm::keyPressEvent(QKeyEvent* event)
{
    if (!teclaPulsada(*event))
        TfFormBase::keyPressEvent(event);
}

void TfConmutaForm::keyReleaseEvent(QKeyEvent* event)
{
    if (!teclaSoltada(*event))
        TfFormBase::keyReleaseEvent(event);
}

bool TfConmutaForm::eventFilter(QObject* watched, QEvent* event)
{
    // The form sees its list's keys first.
    if (watched == lvForms) {
        // Returning true consumes the key, so the list does not act on it as well.
        if (event->type() == QEvent::KeyPress && teclaPulsada(static_cast<const QKeyEvent&>(*event)))
            return true;
        if (event->type() == QEvent::KeyRelease && teclaSoltada(static_cast<const QKeyEvent&>(*event)))
            return true;
    }
    return TfFormBase::eventFilter(watched, event);
}

QWidgetList FormulariosPorActivacion()
{
    return activationOrder()->forms();
}

void MuestraConmutaForm()
{
    // Esc leaves the window that was active in front, whatever the list's parent is.
    QPointer<QWidget> elegido = QApplication::activeWindow();
    {
        // The inner block destroys the modal switcher before the chosen window is raised. The
        // choice must be read inside it, while the list still exists.
        const std::unique_ptr<TfConmutaForm> conmuta(TfFormBase::Nuevo<TfConmutaForm>());
        conmuta->setWindowModality(Qt::ApplicationModal);
        if (conmuta->exec() == QDialog::Accepted)
            elegido = conmuta->FormularioElegido();
    }
    // Null when no window was active or chosen, or when the window has been destroyed since; then
    // nothing is raised.
    if (elegido) {
        elegido->raise();
        elegido->activateWindow();
    }
}

core::Registration RegistraConmutaForm()
{
    // Starts recording now. Left to the first opening of the switcher, earlier activations would
    // be missing from the order.
    activationOrder();
    return core::registerOne<ConmutadorVentanas*>(&switcher);
}
