#pragma once

#include "shipments/form/PaginaLecturas.h"

namespace envios {

// "Trazabilidad": the shown shipment's readings by reading point (tbEnvTrazResLec: the last
// reading, the count of readings and of parcels read there against the shipment's) and each
// parcel's readings (tbEnvTrazDetBul) at the point of the current row; the readings of the
// administration points only for the users who see them. "Imprimir" prints "ConsTraza".
class PaginaTrazabilidad : public PaginaLecturas {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsTrazabilidad";
    static constexpr auto Barra = u"tbarTrazResLec";
    static constexpr auto Refrescar = u"tbtnRefrescarTrazResLec";
    static constexpr auto Imprimir = u"tbtnImprTrazResLec";
    static constexpr auto Resumen = u"grdEnvTrazResLec";
    static constexpr auto TituloResumen = u"pbxTrazResLec";
    static constexpr auto Detalle = u"grdEnvTrazDetBul";
    static constexpr auto TituloDetalle = u"pbxTrazDetBul";
    static constexpr auto Informe = u"ConsTraza";

    explicit PaginaTrazabilidad(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre = nullptr);

    void CargaTrazabilidadEnvio() { CargaLecturas(); }
    void FiltraDetalleTrazabilidad() { FiltraDetalle(); }
    // The parcels read at the point of the summary's current row.
    QString FiltroDetalle() const override;

protected:
    QList<TMaestroDetalle> entradas() const override;
};

} // namespace envios
