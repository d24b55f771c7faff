#pragma once

#include "framework/forms/PaginaListaConTodos.h"
#include "pickups/reports/PaginaFiltroRecogidas.h"

#include <functional>
#include <optional>

namespace recogidas {

// A filter tab that is one check list under its box ("Desti&no", "&Origen", "&Solicitud",
// "&Tipo servicio", "&Estado del envío"): the list's ticks go to one setting of the filter.
class PaginaListaRecogidas : public PaginaListaConTodos<PaginaFiltroRecogidas> {
    Q_OBJECT

public:
    struct Definicion {
        NombresListaConTodos nombres;
        SeleccionConTodos FiltroInfRecogidas::*ajuste;
        // Where " Recogidas a consultar " applies, the tab is enabled only with this choice.
        std::optional<RecogidasAConsultar> soloCon = std::nullopt;
    };
    // carga fills the list at the create step.
    PaginaListaRecogidas(const Definicion& definicion, ContextoPagina<ModeloInfRecogidas> contexto,
                         std::function<void(PaginaListaRecogidas&)> carga, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void HabilitaBotones() override;
    void Lee(FiltroInfRecogidas& filtro) const override;
    QList<widgets::CheckList*> ListasPerfil() const override { return {chlbLista()}; }

private:
    SeleccionConTodos FiltroInfRecogidas::*m_ajuste;
    std::optional<RecogidasAConsultar> m_soloCon;
    std::function<void(PaginaListaRecogidas&)> m_carga;
};

} // namespace recogidas
