#pragma once

#include "distribution/assignment/PaginaInfAsigRepRecFijas.h"

#include <array>

class QCheckBox;

namespace distribucion {

// "&Días de recogida" (tsDiasRecogida): " Días en los que se realiza recogida: ", Monday to Sunday,
// all checked at first.
class PaginaDiasRecogida : public PaginaInfAsigRepRecFijas {
    Q_OBJECT

public:
    explicit PaginaDiasRecogida(ContextoPagina<ModeloInfAsigRepRecFijas> contexto, QWidget* padre = nullptr);

    void Escribe(FiltroInfAsigRepRecFijas& filtro) const override;
    void CargaAyudas() override;
    QList<QAbstractButton*> OpcionesPerfil() const override;

    // Monday (0) to Sunday (6).
    QCheckBox* Dia(int dia) const { return m_dias[static_cast<std::size_t>(dia)]; }

private:
    std::array<QCheckBox*, 7> m_dias{};
};

} // namespace distribucion
