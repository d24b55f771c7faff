#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QWidget;

namespace core {
class IniFile;
}

// The properties part of a window profile (psBase): registered components, each a section named
// after it with one key per registered property. A window's own "Height", "Width", "Left", "Top"
// and "WindowState" are its geometry and state; any other name is a Qt property of the component.
class PropertiesStore {
public:
    void registra(QObject* component, const QStringList& propiedades);
    // Writes every registered component in registration order.
    void write(core::IniFile& ini) const;
    // Applies the keys present; a value that does not fit its property is a core::FormatError.
    void read(const core::IniFile& ini) const;

private:
    void forEach(const std::function<void(QObject* component, QWidget* window, const QString& section, const QString& property)>& f) const;

    struct Registro {
        QPointer<QObject> component;
        QStringList propiedades;
    };
    QList<Registro> m_registros;
};
