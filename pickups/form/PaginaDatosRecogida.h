#pragma once

#include "pickups/form/CamposRecogida.h"
#include "pickups/form/PaginaFormularioRecogida.h"

namespace recogidas {

// An inner page of the pickup tab's data: "Datos de destino" (tsDatosDerechaDes: the recipient's
// remarks and the further references) or "Datos adicionales" (tsDatosAdicionales: the customer's
// custom fields and the current destination's data), one class given its names and fields.
class PaginaDatosRecogida : public PaginaFormularioRecogida {
    Q_OBJECT

public:
    struct Diseno {
        const char16_t* nombre;
        const char16_t* caption;
        const char16_t* panel;
        const QList<CampoRecogida>& campos;
    };
    static const Diseno& DatosDestino();
    static const Diseno& DatosAdicionales();

    // Its fields are bound on the pickup tab's source.
    PaginaDatosRecogida(const Diseno& diseno, ContextoPagina<RecogidaMostrada>& contexto, widgets::DataSource* fuente,
                        QWidget* padre = nullptr);

    QWidget* PanelPosiciones() const { return m_panel; }

private:
    QWidget* m_panel = nullptr;
};

} // namespace recogidas
