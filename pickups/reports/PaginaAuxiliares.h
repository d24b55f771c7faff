#pragma once

#include "pickups/reports/PaginaFiltroRecogidas.h"

namespace recogidas {

// "Au&xiliares" (tsAuxiliares): " Con anticipo " rgAnticipo, " Con reembolso " rgReembolso,
// " Con cob. cte. " rgCobCli and " Con porte deb. " rgPorteDeb.
class PaginaAuxiliares : public PaginaFiltroRecogidas {
    Q_OBJECT

public:
    explicit PaginaAuxiliares(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre = nullptr);

    void Lee(FiltroInfRecogidas& filtro) const override;
    QList<QObject*> OpcionesPerfil() const override;

    // The amounts not "Todos" as one OR group: "R.F_ANTICIPO <> 0" for "Sí", "= 0" for "No" …
    static void AnadeImportes(QueryFragment& consulta, const FiltroInfRecogidas& filtro);

private:
    OpcionesRecogidas* m_anticipo = nullptr;
    OpcionesRecogidas* m_reembolso = nullptr;
    OpcionesRecogidas* m_cobCli = nullptr;
    OpcionesRecogidas* m_porteDeb = nullptr;
};

} // namespace recogidas
