#pragma once

#include "distribution/assignment/PaginaInfAsigRepRecFijas.h"

class CampoCodigo;

namespace widgets {
class ButtonEdit;
class TextEdit;
} // namespace widgets

namespace distribucion {

// "Selección de repartidor" (tsSeleccionRepartidor): "Repartidor", the courier the selected standing
// pickups are given, by code and name; F3 or the ellipsis opens the branch's active couriers, and
// leaving a changed code looks it up there or empties both.
class PaginaSeleccionRepartidor : public PaginaInfAsigRepRecFijas {
    Q_OBJECT

public:
    explicit PaginaSeleccionRepartidor(ContextoPagina<ModeloInfAsigRepRecFijas> contexto, QWidget* padre = nullptr);

    void CargaAyudas() override;
    // The code and name emptied.
    void PasoMostrar() override;

    widgets::ButtonEdit* beCodRep() const;
    widgets::TextEdit* edNomRep() const;

private:
    CampoCodigo* m_repartidor = nullptr;
};

} // namespace distribucion
