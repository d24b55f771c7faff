#pragma once

#include "distribution/PanelesControlRep.h"
#include "framework/forms/PaginaFormulario.h"

namespace widgets {
class Grid;
class GridTableView;
class PaintBox;
} // namespace widgets

// "&Recogidas" of the courier monitor (tsRecogidas): the pickups behind a pickup counter of the
// focused courier (tbConsRecogidasRep) or the branch's unassigned pickups of the day
// (tbConsRecogidasRepNoAsig) in grdRecogidas; assigns the focused courier, opens a pickup,
// generates the shipment of a done pickup, prints.
class PaginaRecogidasControlRep : public PaginaFormulario {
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

    void Crea(ComandosFormulario& comandos) override;
    void HabilitaBotones() override;
    QStringList BotonesReglas() const override;

    // A double click (or Enter) on the couriers grid's column of that field: the courier's pickups
    // of the counter; nothing for a column that is no pickup counter.
    void CargaRecogidasRep(const QString& campo);
    void CargaRecogidasNoAsig();
    void AsignaRepartidor();
    void IrARecogida();
    void GeneraEnvio();
    void ImprimeRecogidas();
    // After a refresh: the grid back on the courier's pickups.
    void VuelveARecogidasRep();

    bool MuestraNoAsignadas() const { return m_noAsignadas; }
    QString Titulo() const;
    // The courier's table closed by a refresh of another day: the title loses its courier.
    void OlvidaRepartidor();
    widgets::GridTableView* Vista() const { return m_vista; }

private:
    dataset::MemTable& tablaActual() const;
    void enlaza(dataset::MemTable& tabla, bool noAsignadas);
    bool generaEnvioHabilitado() const;

    ContextoPanelControlRep m_contexto;
    widgets::Grid* m_rejilla = nullptr;
    widgets::GridTableView* m_vista = nullptr;
    widgets::PaintBox* m_titulo = nullptr;
    bool m_noAsignadas = false;
    QString m_repartidor;
    QString m_estado;
};
