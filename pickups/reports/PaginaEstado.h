#pragma once

#include "framework/forms/ListaConTodos.h"
#include "pickups/reports/PaginaFiltroRecogidas.h"

class QComboBox;

namespace recogidas {

// "&Estado" (tsEstado): the last state (chlbEstadoUlt), the states passed or not passed
// ("Haya pasado por" chbEstadoPasado, "No haya pasado por" chbEstadoNoPasado, chlbEstadoPasado,
// enabled while either box is ticked, the two excluding each other) and " Estado leída "
// ("Leída" cbbLeida, "Leída rep." cbbLeidaRep).
class PaginaEstado : public PaginaFiltroRecogidas {
    Q_OBJECT

public:
    explicit PaginaEstado(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void HabilitaBotones() override;
    void Lee(FiltroInfRecogidas& filtro) const override;
    QList<widgets::CheckList*> ListasPerfil() const override { return {m_ultimo.lista, m_pasados}; }
    QList<QObject*> OpcionesPerfil() const override;

    widgets::CheckList& Ultimo() const { return *m_ultimo.lista; }
    widgets::CheckList& Pasados() const { return *m_pasados; }
    QCheckBox& HayaPasado() const { return *m_haya; }
    QCheckBox& NoHayaPasado() const { return *m_noHaya; }

    // " and R.B_LEIDA = 1/0", " and R.B_LEIDA_REP = 1/0".
    static void AnadeLeidas(QueryFragment& consulta, const FiltroInfRecogidas& filtro);
    static void AnadeUltimo(QueryFragment& consulta, const FiltroInfRecogidas& filtro);
    // One exists (or not exists) on REC_ESTADOS per ticked state.
    static void AnadePasados(QueryFragment& consulta, const FiltroInfRecogidas& filtro);

private:
    ListaConTodos m_ultimo;
    QCheckBox* m_haya = nullptr;
    QCheckBox* m_noHaya = nullptr;
    widgets::CheckList* m_pasados = nullptr;
    QComboBox* m_leida = nullptr;
    QComboBox* m_leidaRep = nullptr;
};

} // namespace recogidas
