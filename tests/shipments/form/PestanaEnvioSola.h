#pragma once

#include "shipments/form/PaginaEnvio.h"
#include "tests/shipments/form/ContextoPaginaSola.h"

namespace shipmentstest {

// The shipment page alone on a page context of its own, for the form's parts that work on its
// buttons and controls; its call-backs to the form do nothing.
struct PestanaEnvioSola : ContextoPaginaSola {
    envios::PaginaEnvio* pagina =
        crea<envios::PaginaEnvio>(envios::PaginaEnvio::Contexto{[] { return QString(); }, [] {}, [] {}, [](const QString&) {}, [] {}, [] {}});

    QAction* boton(const char16_t* nombre) const { return pagina->Boton(QString::fromUtf16(nombre)); }
};

} // namespace shipmentstest
