#pragma once

#include <QtCore/QString>

#include <optional>

// The shared progress window (TfProcesando) as the data layer drives it. The forms layer
// registers its implementation as the one IndicadorProgreso* (core::Registry); without one no
// progress is shown. Every call but MuestraProcesando does nothing while the window is not shown.
class IndicadorProgreso {
public:
    enum class Barra { Primera = 1, Segunda = 2 };

    // Creates the window once and shows it with its bars at 0; the second bar only when
    // dosBarras.
    virtual void MuestraProcesando(const QString& titulo, int maximo1, const QString& etiqueta1, bool dosBarras, int maximo2,
                                   const QString& etiqueta2, bool cancelable) = 0;
    // Closes the window when it is open.
    virtual void CierraProcesando() = 0;
    // The bar that follows the transfer of HTTP answers (the one BarraProgresoHTTP gives).
    virtual void AsignaProgresoHTTP(Barra barra) = 0;
    // No label: the bar keeps its text.
    virtual void PosicionProgreso1(int posicion, const std::optional<QString>& etiqueta) = 0;
    virtual void AvanzaProgreso1(int pasos) = 0;
    virtual void ReiniciaProgreso2(int maximo, const QString& etiqueta) = 0;
    virtual void AvanzaProgreso2(int pasos) = 0;
    virtual void PosicionProgreso2(int posicion) = 0;

protected:
    ~IndicadorProgreso() = default;
};
