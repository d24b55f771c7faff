#pragma once

#include "distribution/routes/PaginaDetalleRutaDis.h"

namespace distribucion {

// "&Tipo servicio": the route's service types, each code's description looked up in the service
// types' lookup when it changed, the code typed or chosen by F3 ("[F3] Buscar tipo servicio").
class PaginaRutaDisTipoServ : public PaginaDetalleRutaDis {
    Q_OBJECT

public:
    PaginaRutaDisTipoServ(ContextoPagina<RutaDistribucionMostrada>& contexto, dataset::MemTable& tabla, dataset::MemTable& tiposServ,
                          Contexto propio = {}, QWidget* padre = nullptr);

protected:
    QString Columnas() const override;
    QStringList CamposClave() const override;
    std::optional<Busqueda> BusquedaClave() const override;
    void BuscaNombre(dataset::MemTable& tabla, const QString& cod) override;
    void FilaGrabada(dataset::MemTable& tabla) override;
    void FilaBorrada(dataset::MemTable& tabla) override;

private:
    dataset::MemTable& m_tiposServ;
};

} // namespace distribucion
