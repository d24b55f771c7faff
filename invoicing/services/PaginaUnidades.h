/*
 * Declares the units tab, which holds references to a model and a table it does not own and builds
 * its grid only in Crea.
 */
#pragma once

#include "framework/forms/PaginaFormularioRegistro.h"

namespace widgets {
class GridTableView;
}

namespace facturacion {

class ServicioMostrado;

// "&Unidades": the units per article of the service, read only.
class PaginaUnidades : public PaginaFormularioRegistro {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsUnidades";
    static constexpr auto Rejilla = u"grdUnidades";

    explicit PaginaUnidades(ContextoPagina<ServicioMostrado>& contexto, QWidget* padre = nullptr);
    ~PaginaUnidades() override;

    void Crea(ComandosFormulario& comandos) override;
    // Null until Crea has run.
    widgets::GridTableView* Vista() const { return m_vista; }

private:
    // Bound to the context's model, which must outlive the page.
    ServicioMostrado& m_servicio;
    widgets::GridTableView* m_vista = nullptr;
};

} // namespace facturacion
