/*
 * Keeps a typed reference to the context that is also handed to the base page, and gives both
 * shipment steps empty bodies, so pages override only those they need.
 */
#include "shipments/form/PaginaFormularioEnvio.h"

#include "shipments/form/EnvioMostrado.h"

namespace envios {

PaginaFormularioEnvio::PaginaFormularioEnvio(const QString& nombre, const QString& caption, ContextoPagina<EnvioMostrado>& contexto,
                                             QWidget* padre)
    : PaginaFormularioRegistro(nombre, caption, contexto, padre), m_contexto(contexto)
{
}

void PaginaFormularioEnvio::MarcaAnulado(bool) {}
void PaginaFormularioEnvio::TrasMostrarEnvio() {}

} // namespace envios
