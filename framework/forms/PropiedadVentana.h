#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <any>
#include <array>
#include <functional>
#include <optional>
#include <type_traits>
#include <typeindex>

class TfFormBase;

// What the openings of a window may set on it, each bound by the folder that owns the window to
// one of the window's own setters or commands: a property has a name (the one the action table
// writes) and a value type, so that a caller sets it with a value of that type and the action
// table's text is read into that type.

template <class T>
struct Propiedad {
    QStringView nombre;
};

// A command without arguments that an opening runs on a window.
struct Orden {
    QStringView nombre;
};

// A main-menu entry handed to a window: its component name and its caption (the rights and title
// of a window the receiving window opens in turn).
struct ElementoMenu {
    QString nombre;
    QString caption;
};

// The names of an enumeration's values, in the system's order; specialised beside each
// enumeration that an action table names.
template <class E>
struct NombresEnum;

template <class E>
QString nombreDe(E valor)
{
    const auto& nombres = NombresEnum<E>::nombres;
    const auto i = static_cast<std::size_t>(valor);
    return i < nombres.size() ? nombres[i].toString() : QString();
}

template <class E>
std::optional<E> valorDe(QStringView nombre)
{
    const auto& nombres = NombresEnum<E>::nombres;
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        if (nombres[i] == nombre)
            return static_cast<E>(i);
    }
    return std::nullopt;
}

// What the reading of an action table's text needs of the main window.
struct ContextoTexto {
    // The caption of a main-menu entry by its component name.
    std::function<QString(const QString& item)> captionMenu;
};

// How a value type is written in the action table: "True"/"False", text, an enumeration value by
// its name, a main-menu entry by its component name. Other types cannot be given there.
template <class T>
struct TextoPropiedad {
    static constexpr bool legible = false;
};

template <>
struct TextoPropiedad<bool> {
    static constexpr bool legible = true;
    static std::optional<bool> lee(const QString& texto, const ContextoTexto&)
    {
        if (texto == u"True")
            return true;
        if (texto == u"False")
            return false;
        return std::nullopt;
    }
};

template <>
struct TextoPropiedad<QString> {
    static constexpr bool legible = true;
    static std::optional<QString> lee(const QString& texto, const ContextoTexto&) { return texto; }
};

template <>
struct TextoPropiedad<ElementoMenu> {
    static constexpr bool legible = true;
    static std::optional<ElementoMenu> lee(const QString& texto, const ContextoTexto& contexto)
    {
        if (texto.isEmpty())
            return std::nullopt;
        return ElementoMenu{texto, contexto.captionMenu ? contexto.captionMenu(texto) : QString()};
    }
};

template <class E>
    requires std::is_enum_v<E>
struct TextoPropiedad<E> {
    static constexpr bool legible = true;
    static std::optional<E> lee(const QString& texto, const ContextoTexto&) { return valorDe<E>(texto); }
};

// One property or command as a window's registration holds it.
struct PropiedadVentana {
    std::type_index tipo = typeid(void);
    // Sets the value (of type tipo; empty for a command) on a window of the registration.
    std::function<void(TfFormBase&, const std::any&)> asigna;
    // The value of a text of the action table; empty when the type cannot be given there, nullopt
    // when the text is no value of the type.
    std::function<std::optional<std::any>(const QString& texto, const ContextoTexto&)> lee;

    template <class T, class Form, class Setter>
    static PropiedadVentana de(Setter setter)
    {
        PropiedadVentana p;
        p.tipo = typeid(T);
        p.asigna = [setter](TfFormBase& form, const std::any& valor) {
            std::invoke(setter, static_cast<Form&>(form), std::any_cast<const T&>(valor));
        };
        if constexpr (TextoPropiedad<T>::legible) {
            p.lee = [](const QString& texto, const ContextoTexto& contexto) -> std::optional<std::any> {
                if (std::optional<T> valor = TextoPropiedad<T>::lee(texto, contexto))
                    return std::any(*valor);
                return std::nullopt;
            };
        }
        return p;
    }

    template <class Form, class Command>
    static PropiedadVentana orden(Command command)
    {
        PropiedadVentana p;
        p.asigna = [command](TfFormBase& form, const std::any&) { std::invoke(command, static_cast<Form&>(form)); };
        return p;
    }
};
