#pragma once

#include "shipments/form/PaginaFormularioEnvio.h"

class EnlacesEnvio;

namespace envios {

// "Datos adicionales" of the shipment page (an inner page): the four free fields (each with its
// extra destination's twin), the fifth as a flag, and the contact person.
class PaginaDatosAdicionales : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsDatosAdicionales";
    static constexpr auto Panel = u"pnDatosAdicPos";
    static constexpr auto Campo5 = u"chbdbCampo5";

    PaginaDatosAdicionales(ContextoPagina<EnvioMostrado>& contexto, EnlacesEnvio& enlaces, QWidget* padre = nullptr);

    QWidget* pnDatosAdicPos() const { return m_pos; }
    // The label of a free field, 1 to 4.
    QWidget* lbCampo(int i) const { return m_etiquetas.value(i - 1); }
    QWidget* chbdbCampo5() const { return m_campo5; }
    // A free field's editor, 1 to 4.
    QWidget* cdbeCampo(int i) const { return m_campos.value(i - 1); }

private:
    QWidget* m_pos = nullptr;
    QList<QWidget*> m_etiquetas;
    QList<QWidget*> m_campos;
    QWidget* m_campo5 = nullptr;
};

} // namespace envios
