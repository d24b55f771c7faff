/*
 * Saves and restores registered properties of Qt objects through an ini file. Writing and reading
 * both walk the registrations with forEach, which hands their lambdas the component, the same
 * component as a window when it is one, the section and the property name. Both lambdas test the
 * same five geometry names before falling back to Qt's property system, so a name treated
 * specially in one needs its counterpart in the other. Sections come from objectName() at the
 * moment of the walk, so a component must bear the same name when read as when written.
 */
#include "framework/forms/PropertiesStore.h"

#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"

#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// Qt can hold both flags at once: a window minimized while maximized is stored as "wsMinimized"
// because that test comes first. A state with neither flag, full screen included, becomes
// "wsNormal".
QString windowStateName(Qt::WindowStates state)
{
    if (state & Qt::WindowMinimized)
        return u"wsMinimized"_s;
    if (state & Qt::WindowMaximized)
        return u"wsMaximized"_s;
    return u"wsNormal"_s;
}

int readInt(const core::IniFile& ini, const QString& section, const QString& key)
{
    bool ok = false;
    // The ok flag tells a stored "0", which is returned, from text such as "12a", which throws.
    const int value = ini.readString(section, key).toInt(&ok);
    if (!ok)
        throw core::FormatError(u"El valor de %1 en %2 no es un número"_s.arg(key, section));
    return value;
}

// Null for a child widget as well as for a non-widget, so the "Height" of either is handled as an
// ordinary property.
QWidget* asWindow(QObject* o)
{
    auto* w = qobject_cast<QWidget*>(o);
    return w && w->isWindow() ? w : nullptr;
}

} // namespace

void PropertiesStore::registra(QObject* component, const QStringList& propiedades)
{
    m_registros.append({component, propiedades});
}

void PropertiesStore::forEach(const std::function<void(QObject*, QWidget*, const QString&, const QString&)>& f) const
{
    for (const Registro& r : m_registros) {
        // The QPointer turns null when its component is destroyed; the registration stays in the
        // list and is passed over.
        if (!r.component)
            continue;
        QWidget* window = asWindow(r.component);
        for (const QString& p : r.propiedades)
            f(r.component, window, r.component->objectName(), p);
    }
}

void PropertiesStore::write(core::IniFile& ini) const
{
    forEach([&ini](QObject* component, QWidget* window, const QString& section, const QString& p) {
        if (window && p == u"Height"_s) {
            ini.writeInteger(section, p, window->height());
        } else if (window && p == u"Width"_s) {
            ini.writeInteger(section, p, window->width());
        } else if (window && p == u"Left"_s) {
            ini.writeInteger(section, p, window->x());
        } else if (window && p == u"Top"_s) {
            ini.writeInteger(section, p, window->y());
        } else if (window && p == u"WindowState"_s) {
            ini.writeString(section, p, windowStateName(window->windowState()));
        } else {
            // Booleans get their own spelling because QVariant would write "true" and "false"; on
            // reading, Qt's conversion ignores case, so "False" gives false again.
            const QVariant value = component->property(p.toLatin1().constData());
            ini.writeString(section, p,
                            value.typeId() == QMetaType::Bool ? (value.toBool() ? u"True"_s : u"False"_s) : value.toString());
        }
    });
}

void PropertiesStore::read(const core::IniFile& ini) const
{
    forEach([&ini](QObject* component, QWidget* window, const QString& section, const QString& p) {
        // An absent key leaves the component's present value alone.
        if (!ini.valueExists(section, p))
            return;
        if (window && p == u"Height"_s) {
            // Each geometry key changes one dimension and keeps the other, so the keys may come in
            // any order or singly.
            window->resize(window->width(), readInt(ini, section, p));
        } else if (window && p == u"Width"_s) {
            window->resize(readInt(ini, section, p), window->height());
        } else if (window && p == u"Left"_s) {
            window->move(readInt(ini, section, p), window->y());
        } else if (window && p == u"Top"_s) {
            window->move(window->x(), readInt(ini, section, p));
        } else if (window && p == u"WindowState"_s) {
            const QString state = ini.readString(section, p);
            window->setWindowState(state == u"wsMaximized"_s   ? Qt::WindowMaximized
                                   : state == u"wsMinimized"_s ? Qt::WindowMinimized
                                                               : Qt::WindowNoState);
        } else {
            const QByteArray name = p.toLatin1();
            QVariant value(ini.readString(section, p));
            const QVariant current = component->property(name.constData());
            // The present value's type decides the conversion: for an int property "12" becomes 12
            // and "abc" throws. Properties applied earlier in the walk keep their new values then.
            if (current.isValid() && !value.convert(current.metaType()))
                throw core::FormatError(u"El valor de %1 en %2 no es válido"_s.arg(p, section));
            component->setProperty(name.constData(), value);
        }
    });
}
