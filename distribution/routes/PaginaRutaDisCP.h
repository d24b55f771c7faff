#pragma once

#include "distribution/routes/PaginaDetalleRutaDis.h"

namespace distribucion {

// "&Código postal": the route's postcode ranges ("CP inicio", "CP fin").
class PaginaRutaDisCP : public PaginaDetalleRutaDis {
    Q_OBJECT

public:
    PaginaRutaDisCP(ContextoPagina<RutaDistribucionMostrada>& contexto, dataset::MemTable& tabla, Contexto propio = {},
                    QWidget* padre = nullptr);

protected:
    QString Columnas() const override;
    QStringList CamposClave() const override;
    void FilaGrabada(dataset::MemTable& tabla) override;
    void FilaBorrada(dataset::MemTable& tabla) override;
};

} // namespace distribucion
