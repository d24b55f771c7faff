#pragma once

// The window switcher (Ctrl+Tab) as the keyboard handler sees it; the forms library registers
// the implementation as the one ConmutadorVentanas* (core::Registry).
class ConmutadorVentanas {
public:
    virtual bool estaAbierto() const = 0;
    // MuestraConmutaForm: shows the switcher modally and brings the chosen window to the front.
    virtual void MuestraConmutaForm() = 0;

protected:
    ~ConmutadorVentanas() = default;
};
