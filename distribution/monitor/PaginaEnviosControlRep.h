#pragma once

#include "distribution/monitor/PaginaPanelControlRep.h"

namespace distribucion {

// "&Envíos" of the courier monitor (tsEnvios): the shipments behind a shipment counter of the
// focused courier (tbConsEnviosRep) or the branch's unassigned shipments of the day
// (tbConsEnviosRepNoAsig) in grdEnvios; assigns the focused courier, opens a shipment, prints.
class PaginaEnviosControlRep : public PaginaPanelControlRep {
    Q_OBJECT

public:
    static constexpr const char* Imprimir = "tbtnImprimirEnvios";
    static constexpr const char* FiltroAv = "tbtnFiltroAvEnvios";
    static constexpr const char* BorraFiltros = "tbtnBorraFiltrosEnvios";
    static constexpr const char* Primero = "tbtnPrimeroEnvios";
    static constexpr const char* Anterior = "tbtnAnteriorEnvios";
    static constexpr const char* Siguiente = "tbtnSiguienteEnvios";
    static constexpr const char* Ultimo = "tbtnUltimoEnvios";
    static constexpr const char* IrEnvio = "tbtnIrEnvio";
    static constexpr const char* AsignaRep = "tbtnEnvioAsignaRep";
    static constexpr const char* NoAsignados = "tbtnEnviosNoAsig";

    explicit PaginaEnviosControlRep(ContextoPanelControlRep contexto, QWidget* padre = nullptr);

    // A double click (or Enter) on the couriers grid's column of that field: the courier's
    // shipments of the counter; nothing for a column that is no shipment counter.
    void CargaEnviosRep(const QString& campo);
    void CargaEnviosNoAsig() { cargaNoAsignados(); }
    void AsignaRepartidor();
    void IrAEnvio();
    void ImprimeEnvios() { imprime(); }

    // Whether the grid shows the unassigned shipments.
    bool MuestraNoAsignados() const { return muestraNoAsignados(); }

protected:
    void RegistraPropios(const std::function<void(const char* boton, std::function<void()> comando)>& registra) override;
};

} // namespace distribucion
