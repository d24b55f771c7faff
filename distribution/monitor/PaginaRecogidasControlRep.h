#pragma once

#include "distribution/monitor/PaginaPanelControlRep.h"

namespace distribucion {

// "&Recogidas" of the courier monitor (tsRecogidas): the pickups behind a pickup counter of the
// focused courier (tbConsRecogidasRep) or the branch's unassigned pickups of the day
// (tbConsRecogidasRepNoAsig) in grdRecogidas; assigns the focused courier, opens a pickup,
// generates the shipment of a done pickup, prints.
class PaginaRecogidasControlRep : public PaginaPanelControlRep {
    Q_OBJECT

public:
    static constexpr const char* Imprimir = "tbtnImprimirRecogidas";
    static constexpr const char* FiltroAv = "tbtnFiltroAvRecogidas";
    static constexpr const char* BorraFiltros = "tbtnBorraFiltrosRecogidas";
    static constexpr const char* Primero = "tbtnPrimeroRecogidas";
    static constexpr const char* Anterior = "tbtnAnteriorRecogidas";
    static constexpr const char* Siguiente = "tbtnSiguienteRecogidas";
    static constexpr const char* Ultimo = "tbtnUltimoRecogidas";
    static constexpr const char* IrRecogida = "tbtnIrRecogida";
    static constexpr const char* AsignaRep = "tbtnRecogidaAsignaRep";
    static constexpr const char* NoAsignadas = "tbtnRecogidasNoAsig";
    static constexpr const char* GenerarEnvio = "tbtnGenerarEnvio";

    explicit PaginaRecogidasControlRep(ContextoPanelControlRep contexto, QWidget* padre = nullptr);

    void HabilitaBotones() override;
    QStringList BotonesReglas() const override;

    // A double click (or Enter) on the couriers grid's column of that field: the courier's pickups
    // of the counter; nothing for a column that is no pickup counter.
    void CargaRecogidasRep(const QString& campo);
    void CargaRecogidasNoAsig() { cargaNoAsignados(); }
    void AsignaRepartidor();
    void IrARecogida();
    void GeneraEnvio();
    void ImprimeRecogidas() { imprime(); }
    // After a refresh: the grid back on the courier's pickups.
    void VuelveARecogidasRep();

    bool MuestraNoAsignadas() const { return muestraNoAsignados(); }

protected:
    void RegistraPropios(const std::function<void(const char* boton, std::function<void()> comando)>& registra) override;

private:
    bool generaEnvioHabilitado() const;
};

} // namespace distribucion
