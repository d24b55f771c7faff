#pragma once

#include "pickups/reports/PaginaValRec.h"

class QCheckBox;

namespace recogidas {

// "Incidencias" (tsIncidencias): "Sin incidencias" (chbSinInc), "Con incidencias resueltas"
// (chbIncResueltas) and "Con incidencias sin resolver" (chbIncSinResolver), all checked, beside
// the incident types (chlbTiposInc under "Todas"), enabled only while one of the two kinds with
// incidents is checked.
class PaginaIncidenciasValRec : public PaginaListaValRec {
    Q_OBJECT

public:
    PaginaIncidenciasValRec(ContextoPagina<ModeloInfRecCli> contexto, std::function<void(PaginaListaConTodos&)> carga, QWidget* padre = nullptr);

    void HabilitaBotones() override;
    void Escribe() const override;

    QCheckBox& SinIncidencias() const { return *m_sin; }
    QCheckBox& Resueltas() const { return *m_resueltas; }
    QCheckBox& SinResolver() const { return *m_sinResolver; }

    // Nothing when none or all three are checked; else not exists, exists (resolved or not, of the
    // checked types), or either.
    static void AnadeIncidencias(QueryFragment& consulta, const FiltroInfRecCli& filtro);

private:
    QCheckBox* m_sin = nullptr;
    QCheckBox* m_resueltas = nullptr;
    QCheckBox* m_sinResolver = nullptr;
};

} // namespace recogidas
