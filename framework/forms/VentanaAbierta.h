#pragma once

#include "framework/forms/PropiedadVentana.h"
#include "framework/forms/RegistroVentanas.h"

#include <QtCore/QHash>

#include <any>
#include <functional>
#include <optional>
#include <typeindex>

class TfFormBase;

// A window being opened with what its registration lets openings set on it. A property the
// window does not have is not set (the action table's check test finds such names).
class VentanaAbierta {
public:
    VentanaAbierta(TfFormBase& form, QHash<QString, PropiedadVentana> propiedades)
        : m_form(form), m_propiedades(std::move(propiedades))
    {
    }

    TfFormBase& form() const { return m_form; }
    bool tiene(const QString& nombre) const { return m_propiedades.contains(nombre); }

    // False when the window has no such property.
    template <class T>
    bool asigna(const Propiedad<T>& propiedad, const T& valor) const
    {
        return asignaValor(propiedad.nombre.toString(), typeid(T), std::any(valor));
    }
    bool ejecuta(const Orden& orden) const { return asignaValor(orden.nombre.toString(), typeid(void), std::any()); }
    // A property from its text in the action table; false when the window has no such property or
    // the text is no value of its type.
    bool asignaTexto(const QString& nombre, const QString& texto, const ContextoTexto& contexto) const;

private:
    bool asignaValor(const QString& nombre, std::type_index tipo, const std::any& valor) const;

    TfFormBase& m_form;
    QHash<QString, PropiedadVentana> m_propiedades;
};

// Opens a registered window modally on a new instance, freed afterwards, with the opener's menu
// identity (NomMenu and CaptionMenu, so it applies the same profile right), after asigna has set
// its typed properties; the modal result, or none while no folder registers the class.
std::optional<int> AbreModalRegistrada(const QString& clase, const TfFormBase& origen,
                                       const std::function<void(const VentanaAbierta&)>& asigna);
// As AbreModalRegistrada, but the window is never shown: asigna sets its properties and runs its
// commands (Orden); the result they left, or none while no folder registers the class.
std::optional<int> EjecutaOcultaRegistrada(const QString& clase, const TfFormBase& origen,
                                           const std::function<void(const VentanaAbierta&)>& asigna);
