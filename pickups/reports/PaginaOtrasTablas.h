#pragma once

#include "pickups/reports/PaginaFiltroRecogidas.h"

namespace recogidas {

// "Otr&as tablas" (tsOtrasTablas): " Con cargos " rgCargos, " Con incidencias " rgInci, " Con POD "
// rgPOD and " Resuelta " rgResuelta, disabled while " Con incidencias " is "No".
class PaginaOtrasTablas : public PaginaFiltroRecogidas {
    Q_OBJECT

public:
    explicit PaginaOtrasTablas(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre = nullptr);

    void HabilitaBotones() override;
    void Lee(FiltroInfRecogidas& filtro) const override;
    QList<QObject*> OpcionesPerfil() const override;

    OpcionesRecogidas& Incidencias() const { return *m_inci; }
    OpcionesRecogidas& Resuelta() const { return *m_resuelta; }

    static void AnadeCargos(QueryFragment& consulta, const FiltroInfRecogidas& filtro);
    static void AnadeIncidencias(QueryFragment& consulta, const FiltroInfRecogidas& filtro);
    static void AnadePOD(QueryFragment& consulta, const FiltroInfRecogidas& filtro);

private:
    OpcionesRecogidas* m_cargos = nullptr;
    OpcionesRecogidas* m_inci = nullptr;
    OpcionesRecogidas* m_pod = nullptr;
    OpcionesRecogidas* m_resuelta = nullptr;
};

} // namespace recogidas
