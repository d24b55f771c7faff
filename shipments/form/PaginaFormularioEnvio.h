#pragma once

#include "framework/forms/PaginaFormularioRegistro.h"

class EnvioMostrado;

namespace envios {

// A tab sheet of the shipment form. Besides a record form's steps, the form asks each page, in page
// order, the cancelled mode and the refresh after a shipment is shown or closed.
class PaginaFormularioEnvio : public PaginaFormularioRegistro {
    Q_OBJECT

public:
    PaginaFormularioEnvio(const QString& nombre, const QString& caption, ContextoPagina<EnvioMostrado>& contexto,
                          QWidget* padre = nullptr);

    // The commands of the cancelled mode (after the shipment's own).
    virtual void MarcaAnulado(bool anulado);
    // The refresh after a shipment is shown or closed, while the page is the current one (after
    // every page's rules).
    virtual void TrasMostrarEnvio();

protected:
    EnvioMostrado& envio() const { return m_contexto.modelo; }

    ContextoPagina<EnvioMostrado>& m_contexto;
};

} // namespace envios
