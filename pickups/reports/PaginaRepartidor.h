#pragma once

#include "framework/forms/ListaConTodos.h"
#include "pickups/reports/PaginaFiltroRecogidas.h"

namespace recogidas {

// "&Repartidor" (tsRepartidor): " Asignada a repartidor " (rgAsignadaRepartidor) and the courier
// list chlbCodRep under its box "Todos", enabled while "Si" is chosen and shown only where
// " Recogidas a consultar " applies. The tab is disabled while "Solicitadas" is chosen.
class PaginaRepartidor : public PaginaFiltroRecogidas {
    Q_OBJECT

public:
    explicit PaginaRepartidor(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void HabilitaBotones() override;
    void Lee(FiltroInfRecogidas& filtro) const override;
    QList<widgets::CheckList*> ListasPerfil() const override { return {m_repartidores.lista}; }
    QList<QObject*> OpcionesPerfil() const override;

    OpcionesRecogidas& Asignada() const { return *m_asignada; }
    widgets::CheckList& Repartidores() const { return *m_repartidores.lista; }

    // The user type's step: the courier assigned or not and, for user type "1", the pickups to
    // carry out from the agency (with the ticked couriers) or those it requested or is charged.
    static void AnadeRepartidor(QueryFragment& consulta, const FiltroInfRecogidas& filtro, const SesionInfRecogidas& sesion);

private:
    OpcionesRecogidas* m_asignada = nullptr;
    ListaConTodos m_repartidores;
};

} // namespace recogidas
