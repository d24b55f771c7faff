#pragma once

#include "shipments/form/PaginaLecturas.h"

namespace envios {

// "Trazabilidad-Repartidor": the shown shipment's readings by courier (tbEnvTrazRepResLec) and the
// parcels of the current row's reading (tbEnvTrazRepDetBul, by its id, courier and courier
// branch). "Imprimir" prints "ConsTrazaRep".
class PaginaTrazRep : public PaginaLecturas {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsTrazRep";
    static constexpr auto Barra = u"ToolBar1";
    static constexpr auto Refrescar = u"tbtnRefrescarTrazRepResLec";
    static constexpr auto Imprimir = u"tbtnImprTrazRepResLec";
    static constexpr auto Resumen = u"grdEnvTrazRepResLec";
    static constexpr auto TituloResumen = u"pbxTrazRepResLec";
    static constexpr auto Detalle = u"grdEnvTrazRepDetBul";
    static constexpr auto TituloDetalle = u"pbxTrazRepDetBul";
    static constexpr auto Informe = u"ConsTrazaRep";

    explicit PaginaTrazRep(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre = nullptr);

    void CargaTrazabilidadRepEnvio() { CargaLecturas(); }
    void FiltraDetalleTrazabilidadRep() { FiltraDetalle(); }
    // The parcels of the summary's current reading; none without one.
    QString FiltroDetalle() const override;
};

} // namespace envios
