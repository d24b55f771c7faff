/*
 * Switches whole trees of controls on and off, closes windows in bulk, locates controls within
 * their form, copies the set-up of memory tables and lists the installed languages. Switching
 * keeps its memory in each control's Tag property: disabling marks what it found, and enabling
 * reads the marks to leave alone what was already off.
 */
#include "base/gorbFormularios.h"

#include "base/gorbvisual.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>

#include <algorithm>

namespace {

int tagOf(const QWidget* w)
{
    // A control that never had a Tag reads as 0, the same as one that enabling has reset.
    return w->property("Tag").toInt();
}

void setTag(QWidget* w, int tag)
{
    w->setProperty("Tag", tag);
}

bool isHelpImage(const QWidget* w)
{
    // A label with a picture and a Tag above 100 stays out of both passes, which would otherwise
    // overwrite that Tag with their own marks.
    const auto* label = qobject_cast<const QLabel*>(w);
    return label && !label->pixmap().isNull() && tagOf(w) > 100;
}

// The controls a control holds, when it is one that holds controls (panels, group boxes, pages).
QList<QWidget*> childControls(QWidget* w)
{
    QList<QWidget*> out;
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            out.append(tabs->widget(i));
        return out;
    }
    if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
        if (scroll->widget())
            out.append(scroll->widget());
        return out;
    }
    const QMetaObject* mo = w->metaObject();
    // Plain widgets and frames are matched by exact class, so a label, though derived from QFrame,
    // or a composite control with its own meta-object counts as one control and its inner parts
    // are not touched. The casts admit subclasses as well.
    const bool container = mo == &QWidget::staticMetaObject || mo == &QFrame::staticMetaObject || qobject_cast<QGroupBox*>(w)
        || qobject_cast<QSplitter*>(w) || qobject_cast<QStackedWidget*>(w);
    if (!container)
        return out;
    for (QObject* o : w->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow())
            out.append(c);
    return out;
}

// Returns false when the call must stop (a level found as it should be).
bool enable(QWidget* container)
{
    QList<QWidget*> children;
    for (QWidget* c : childControls(container))
        if (!isHelpImage(c))
            children.append(c);
    for (QWidget* c : children) {
        if (!childControls(c).isEmpty() && !enable(c))
            return false;
        // A control already enabled means there is nothing to undo here; the false ends the calls
        // further up too.
        if (c->isEnabled())
            return false;
    }
    for (QWidget* c : children) {
        // -2 marks a control that was off before disabling: only its mark is cleared, and it stays
        // off.
        if (tagOf(c) == -2) {
            setTag(c, 0);
        } else {
            c->setEnabled(true);
            setTag(c, 0);
        }
    }
    return true;
}

bool disable(QWidget* container)
{
    QList<QWidget*> children;
    for (QWidget* c : childControls(container))
        if (!isHelpImage(c))
            children.append(c);
    for (QWidget* c : children) {
        // Inner levels must go first: Qt reports the children of a disabled parent as disabled, so
        // in the other order they would all be marked -2 and never be enabled again.
        if (!childControls(c).isEmpty() && !disable(c))
            return false;
        // A negative Tag shows that this level is disabled already. Going on would turn its -1
        // marks into -2 and lose which controls to enable.
        if (tagOf(c) < 0)
            return false;
    }
    for (QWidget* c : children) {
        if (!c->isEnabled()) {
            setTag(c, -2);
        } else {
            c->setEnabled(false);
            setTag(c, -1);
        }
    }
    return true;
}

} // namespace

void HabilitaControles(QWidget* contenedor, bool habilitar)
{
    if (!contenedor)
        return;
    if (habilitar)
        enable(contenedor);
    else
        disable(contenedor);
}

void CierraFormularios(const QList<QWidget*>& mantener)
{
    // Guarded pointers, because closing one window may destroy others still in the list; those
    // read as null below.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || qobject_cast<QMenu*>(w))
            continue;
        windows.append(w);
    }
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        QWidget* w = it->data();
        if (!w || !w->isVisible() || w == mainForm())
            continue;
        // Asked before the mantener test, so a window of this kind has its action cleared even
        // when the caller also lists it.
        if (auto* kept = dynamic_cast<KeptOnBulkClose*>(w)) {
            kept->clearAction();
            continue;
        }
        if (mantener.contains(w))
            continue;
        // close() may itself destroy the window; the guard is then null and the delete does
        // nothing. A window that survives close(), even by refusing it, is deleted here.
        const QPointer<QWidget> guard(w);
        w->close();
        delete guard.data();
    }
}

int IzquierdaEnFormulario(const QWidget* control)
{
    if (!control)
        return 0;
    int left = control->x();
    // Stops below the window, whose own place on the screen is not added: a control at 10 inside a
    // panel at 50 gives 60.
    for (const QWidget* p = control->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        left += p->x();
    return left;
}

int ArribaEnFormulario(const QWidget* control)
{
    if (!control)
        return 0;
    int top = control->y();
    for (const QWidget* p = control->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        top += p->y();
    return top;
}

dataset::MemTable* ClonaTablaMemoria(const dataset::MemTable& origen)
{
    // The application owns the copy until somebody deletes it. Settings, fields and parameters are
    // carried over here, but no rows.
    auto* copy = new dataset::MemTable(QCoreApplication::instance());
    copy->setLogicalName(origen.logicalName());
    copy->setLogChanges(origen.logChanges());
    copy->setReadOnly(origen.isReadOnly());
    copy->setFetcher(origen.fetcher());
    copy->setFetchEnabled(origen.fetchEnabled());
    // An open table gives the fields in use, a closed one those declared for it.
    copy->setFields(origen.isActive() ? origen.fields() : origen.declaredFields());
    copy->setParams(origen.params());
    return copy;
}

QStringList ListaIdiomas(const QString& carpetaLocale)
{
    // The built-in language comes first and needs no catalogue, so the list is not empty even when
    // the folder is missing.
    QStringList out{QStringLiteral("es_ES_def")};
    const QString folder = carpetaLocale.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/locale") : carpetaLocale;
    QStringList languages;
    const QDir dir(folder);
    for (const QString& language : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFileInfo::exists(dir.filePath(language + QStringLiteral("/LC_MESSAGES/default.mo"))))
            languages.append(language);
    return out + languages;
}
