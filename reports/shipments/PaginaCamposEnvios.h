#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/RejillaCondiciones.h"

#include <QtWidgets/QWidget>

class QComboBox;
class QLabel;

namespace informes {

// "&Campos personalizados" of the shipment reports (tsCamposPersonalizados): the grid of conditions
// grdFiltroDatos ("Campo", "Criterio", "Valor", "Conexión Lógica", rows added and deleted by its
// navigator) and the fifth custom field's "Todos"/"Sí"/"No" (cbbCampo5) under its name (lbCampo5).
class PaginaCamposEnvios : public QWidget {
    Q_OBJECT

public:
    explicit PaginaCamposEnvios(QWidget* padre = nullptr);

    // The names of the shipment preferences: fields 1 to 4 for "Campo", the fifth's label.
    void Muestra();

    QList<FilaCondicion> Filas() const { return m_rejilla->Filas(); }
    ThreeWay Campo5() const;

    RejillaCondiciones& Rejilla() const { return *m_rejilla; }
    QComboBox& cbbCampo5() const { return *m_campo5; }
    QLabel& lbCampo5() const { return *m_lbCampo5; }

private:
    RejillaCondiciones* m_rejilla = nullptr;
    QLabel* m_lbCampo5 = nullptr;
    QComboBox* m_campo5 = nullptr;
};

} // namespace informes
