#pragma once

#include "distribution/routes/PaginaDetalleRutaDis.h"

namespace distribucion {

// "&Repartidores": the route's couriers ("[F3] Buscar repartidor"), each name looked up in the
// couriers' lookup when its code changed, and "Predeterminado recogidas": ticking one courier
// unticks the others, every change reaching the route's list by the courier's code.
class PaginaRutaDisRep : public PaginaDetalleRutaDis {
    Q_OBJECT

public:
    PaginaRutaDisRep(ContextoPagina<RutaDistribucionMostrada>& contexto, dataset::MemTable& tabla, dataset::MemTable& repartidores,
                     Contexto propio = {}, QWidget* padre = nullptr);

protected:
    QString Columnas() const override;
    QStringList CamposClave() const override;
    std::optional<Busqueda> BusquedaClave() const override;
    void BuscaNombre(dataset::MemTable& tabla, const QString& cod) override;
    void FilaGrabada(dataset::MemTable& tabla) override;
    void FilaBorrada(dataset::MemTable& tabla) override;

private:
    // The other rows' default ticks taken off once the post of the ticked row is over.
    void QuitaOtrosPredeterminados(const QString& marcado);

    dataset::MemTable& m_repartidores;
    bool m_quitando = false;
};

} // namespace distribucion
