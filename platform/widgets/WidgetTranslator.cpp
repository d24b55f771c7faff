/*
 * Rewrites the visible texts of an object tree in the language in force. The text found on the
 * first pass is stored on the object itself as a dynamic property, and later passes translate from
 * that copy, never from an earlier translation. The first pass therefore has to run while the
 * object still shows its source texts. The tree walk hands each object to translateObject, which
 * picks the properties by type and leaves storing and comparing to two helpers.
 */
#include "platform/widgets/WidgetTranslator.h"

#include "platform/core/Translator.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"

#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBox>
#include <QtWidgets/QWidget>

#include <QtCore/QPointer>

#include <functional>

namespace widgets {

namespace {

// Translates one text property from its remembered original.
void translateText(QObject* o, const char* key, const QString& current, const std::function<void(const QString&)>& set)
{
    // The key keeps the stored originals of one object apart: a widget's tooltip goes to
    // _veldaOriginal_toolTip and its title to _veldaOriginal_windowTitle.
    const QByteArray name = QByteArray("_veldaOriginal_") + key;
    QVariant original = o->property(name.constData());
    // An invalid variant means that nothing is stored yet. An empty text is stored too, as a valid
    // value, and ends at the check below.
    if (!original.isValid()) {
        original = current;
        o->setProperty(name.constData(), original);
    }
    const QString spanish = original.toString();
    if (spanish.isEmpty())
        return;
    const QString translated = core::Translator::translate(spanish);
    // The setter is skipped when the text already matches, so a repeated pass in the same language
    // sets nothing again.
    if (translated != current)
        set(translated);
}

void translateList(QObject* o, const char* key, const QStringList& current, const std::function<void(int, const QString&)>& set)
{
    const QByteArray name = QByteArray("_veldaOriginal_") + key;
    QVariant original = o->property(name.constData());
    // A change in the number of items makes the current texts the new originals: with 3 remembered
    // and 4 now in the combo, all 4 are stored afresh. With an equal count the remembered list
    // stays in use, matched by position.
    if (!original.isValid() || original.toStringList().size() != current.size()) {
        original = current;
        o->setProperty(name.constData(), original);
    }
    const QStringList spanish = original.toStringList();
    for (int i = 0; i < spanish.size(); ++i) {
        if (spanish[i].isEmpty())
            continue;
        const QString translated = core::Translator::translate(spanish[i]);
        if (translated != current.value(i))
            set(i, translated);
    }
}

} // namespace

void WidgetTranslator::translateObject(QObject* o)
{
    // The type tests are independent and not an else chain, because one object can match several:
    // a push button gets its title, tooltip and status tip here and its text below.
    if (auto* w = qobject_cast<QWidget*>(o)) {
        translateText(w, "windowTitle", w->windowTitle(), [w](const QString& t) { w->setWindowTitle(t); });
        translateText(w, "toolTip", w->toolTip(), [w](const QString& t) { w->setToolTip(t); });
        translateText(w, "statusTip", w->statusTip(), [w](const QString& t) { w->setStatusTip(t); });
    }
    if (auto* b = qobject_cast<QAbstractButton*>(o))
        translateText(b, "text", b->text(), [b](const QString& t) { b->setText(t); });
    if (auto* l = qobject_cast<QLabel*>(o))
        translateText(l, "text", l->text(), [l](const QString& t) { l->setText(t); });
    if (auto* g = qobject_cast<QGroupBox*>(o))
        translateText(g, "title", g->title(), [g](const QString& t) { g->setTitle(t); });
    if (auto* e = qobject_cast<QLineEdit*>(o))
        translateText(e, "placeholder", e->placeholderText(), [e](const QString& t) { e->setPlaceholderText(t); });
    if (auto* m = qobject_cast<QMenu*>(o))
        translateText(m, "title", m->title(), [m](const QString& t) { m->setTitle(t); });
    if (auto* a = qobject_cast<QAction*>(o)) {
        translateText(a, "text", a->text(), [a](const QString& t) { a->setText(t); });
        translateText(a, "toolTip", a->toolTip(), [a](const QString& t) { a->setToolTip(t); });
    }
    if (auto* c = qobject_cast<QComboBox*>(o)) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items.append(c->itemText(i));
        // Items are rewritten in place by index, so their data and the current selection are kept.
        translateList(c, "items", items, [c](int i, const QString& t) { c->setItemText(i, t); });
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(o)) {
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i)
            texts.append(tabs->tabText(i));
        translateList(tabs, "tabs", texts, [tabs](int i, const QString& t) { tabs->setTabText(i, t); });
    }
    if (auto* box = qobject_cast<QToolBox*>(o)) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts.append(box->itemText(i));
        translateList(box, "items", texts, [box](int i, const QString& t) { box->setItemText(i, t); });
    }
    if (auto* col = qobject_cast<GridColumn*>(o))
        translateText(col, "caption", col->caption(), [col](const QString& t) { col->setCaption(t); });
    if (auto* level = qobject_cast<GridLevel*>(o))
        translateText(level, "caption", level->caption(), [level](const QString& t) { level->setCaption(t); });
}

void WidgetTranslator::translate(QObject* root)
{
    if (!root)
        return;
    // findChildren returns the descendants without the root, which is why the root is handled
    // apart.
    translateObject(root);
    // Setting a text can run slots that delete other objects of the list. The guarded pointers
    // turn null in that case and the loop below passes over them.
    QList<QPointer<QObject>> all;
    for (QObject* o : root->findChildren<QObject*>())
        all.append(o);
    for (const QPointer<QObject>& o : all)
        if (o)
            translateObject(o.data());
}

} // namespace widgets
