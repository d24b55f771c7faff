#pragma once

#include "pickups/reports/PaginaFiltroRecogidas.h"

class QComboBox;
class QLabel;
class RejillaCondiciones;

namespace recogidas {

// "Campos &personalizados" (tsCamposPersonalizados): the grid grdFiltroDatos ("Campo", "Criterio",
// "Valor", "Conexión Lógica"), whose new rows start with the first field, "Contiene:" and "Y", and
// the box of the fifth custom field (cbbCampo5) under its name.
class PaginaCamposPersonalizados : public PaginaFiltroRecogidas {
    Q_OBJECT

public:
    explicit PaginaCamposPersonalizados(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre = nullptr);

    void Lee(FiltroInfRecogidas& filtro) const override;
    QList<QObject*> OpcionesPerfil() const override;
    // The four names the "Campo" column offers, and the fifth field's label.
    void asignaNombresCampos(const QStringList& nombres, const QString& quinto);

    RejillaCondiciones& Rejilla() const { return *m_rejilla; }

    // The rows with a value as one chained group; the fifth field's flag.
    static void AnadeCampos(QueryFragment& consulta, const FiltroInfRecogidas& filtro);
    static void AnadeCampo5(QueryFragment& consulta, const FiltroInfRecogidas& filtro);

private:
    RejillaCondiciones* m_rejilla = nullptr;
    QLabel* m_lbCampo5 = nullptr;
    QComboBox* m_campo5 = nullptr;
};

} // namespace recogidas
