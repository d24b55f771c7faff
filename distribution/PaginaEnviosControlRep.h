#pragma once

#include "distribution/PanelesControlRep.h"
#include "framework/forms/PaginaFormulario.h"

namespace widgets {
class Grid;
class GridTableView;
class PaintBox;
} // namespace widgets

// "&Envíos" of the courier monitor (tsEnvios): the shipments behind a shipment counter of the
// focused courier (tbConsEnviosRep) or the branch's unassigned shipments of the day
// (tbConsEnviosRepNoAsig) in grdEnvios; assigns the focused courier, opens a shipment, prints.
class PaginaEnviosControlRep : public PaginaFormulario {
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

    void Crea(ComandosFormulario& comandos) override;
    void HabilitaBotones() override;
    QStringList BotonesReglas() const override;

    // A double click (or Enter) on the couriers grid's column of that field: the courier's
    // shipments of the counter; nothing for a column that is no shipment counter.
    void CargaEnviosRep(const QString& campo);
    void CargaEnviosNoAsig();
    void AsignaRepartidor();
    void IrAEnvio();
    void ImprimeEnvios();

    // Whether the grid shows the unassigned shipments.
    bool MuestraNoAsignados() const { return m_noAsignados; }
    QString Titulo() const;
    // The courier's table closed by a refresh of another day: the title loses its courier.
    void OlvidaRepartidor();
    widgets::GridTableView* Vista() const { return m_vista; }

private:
    dataset::MemTable& tablaActual() const;
    void enlaza(dataset::MemTable& tabla, bool noAsignados);

    ContextoPanelControlRep m_contexto;
    widgets::Grid* m_rejilla = nullptr;
    widgets::GridTableView* m_vista = nullptr;
    widgets::PaintBox* m_titulo = nullptr;
    bool m_noAsignados = false;
    QString m_repartidor;
    QString m_estado;
};
