#pragma once

#include "pickups/reports/PaginaFiltroRecogidas.h"

#include <array>

class QComboBox;

namespace recogidas {

// "&Mensajes" (tsMensajes): " Emails enviados " and " SMS enviados ", each "Alta", "Finalizada",
// "Incidencia", "Res. inci.", "Realización" ("Todos", "Sí", "No").
class PaginaMensajesInfRec : public PaginaFiltroRecogidas {
    Q_OBJECT

public:
    explicit PaginaMensajesInfRec(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre = nullptr);

    void Lee(FiltroInfRecogidas& filtro) const override;
    QList<QObject*> OpcionesPerfil() const override;

    // For each box not "Todos": a notice of its channel and type sent, or none sent.
    static void AnadeMensajes(QueryFragment& consulta, const FiltroInfRecogidas& filtro);

private:
    std::array<QComboBox*, 10> m_combos{};
};

} // namespace recogidas
