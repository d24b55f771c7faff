#pragma once

#include "framework/forms/PropiedadVentana.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/RegistroVentanas.h"

#include <functional>
#include <utility>

// The registration of one window class as its folder writes it: how the window is made and the
// window's own setters and commands that openings reach through typed properties.
//   RegistroVentana<TfRepUsuAge>().propiedad(ModoUsuAge, &TfRepUsuAge::setModoUsuAge)
template <class Form>
class RegistroVentana {
public:
    RegistroVentana() : RegistroVentana([] { return TfFormBase::Nuevo<Form>(); }) {}
    explicit RegistroVentana(std::function<Form*()> crea) { m_registro.fabrica = [crea = std::move(crea)] { return crea(); }; }

    // The window outlives its closing (hidden, kept for the next opening).
    RegistroVentana& conservada()
    {
        m_registro.conservadaAlCerrar = true;
        return *this;
    }
    // A setter of the window (a member function or a callable on the window) that takes a T.
    template <class T, class Setter>
        requires std::is_invocable_v<Setter, Form&, const T&>
    RegistroVentana& propiedad(const Propiedad<T>& propiedad, Setter setter)
    {
        m_registro.propiedades.insert(propiedad.nombre.toString(), PropiedadVentana::de<T, Form>(std::move(setter)));
        return *this;
    }
    template <class Command>
        requires std::is_invocable_v<Command, Form&>
    RegistroVentana& orden(const Orden& orden, Command command)
    {
        m_registro.propiedades.insert(orden.nombre.toString(), PropiedadVentana::orden<Form>(std::move(command)));
        return *this;
    }

    operator RegistroVentanas::Registro() const { return m_registro; }

private:
    RegistroVentanas::Registro m_registro;
};
