#pragma once

#include "pickups/reports/PaginaFiltroRecogidas.h"

#include <functional>
#include <optional>

namespace recogidas {

// A filter tab that is one check list under its box ("Desti&no", "&Origen", "&Solicitud",
// "&Tipo servicio", "&Estado del envío"): the list's ticks go to one setting of the filter.
class PaginaListaRecogidas : public PaginaFiltroRecogidas {
    Q_OBJECT

public:
    struct Definicion {
        QString pagina;
        QString caption;
        QString lista;
        QString caja;
        QString textoCaja;
        ListaRecogidas FiltroInfRecogidas::*ajuste;
        // Where " Recogidas a consultar " applies, the tab is enabled only with this choice.
        std::optional<RecogidasAConsultar> soloCon = std::nullopt;
    };
    // carga fills the list at the create step.
    PaginaListaRecogidas(const Definicion& definicion, ContextoPagina<ModeloInfRecogidas> contexto, std::function<void(widgets::CheckList&)> carga,
                         QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void HabilitaBotones() override;
    void Lee(FiltroInfRecogidas& filtro) const override;
    QList<widgets::CheckList*> ListasPerfil() const override { return {m_lista}; }
    widgets::CheckList& ListaChequeo() const { return *m_lista; }

    // A step of the list: its checked codes as an OR group on the column, nothing while its box is
    // ticked, "falta" when none is ticked.
    static void AnadeLista(QueryFragment& consulta, const ListaRecogidas& lista, const QString& columna, const QString& falta);

protected:
    QBoxLayout* Columna() const { return m_columna; }

private:
    ListaRecogidas FiltroInfRecogidas::*m_ajuste;
    std::optional<RecogidasAConsultar> m_soloCon;
    std::function<void(widgets::CheckList&)> m_carga;
    QBoxLayout* m_columna = nullptr;
    widgets::CheckList* m_lista = nullptr;
};

} // namespace recogidas
