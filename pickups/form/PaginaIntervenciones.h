#pragma once

#include "framework/forms/PropiedadVentana.h"
#include "pickups/form/PaginaFormularioRecogida.h"

class QResizeEvent;
class RejillasFormulario;

namespace dataset {
class MemTable;
}

namespace props {
// The tables the intervention and resolution dialogs work on besides their own.
inline constexpr Propiedad<dataset::MemTable*> TablaTiposGestion{u"dsRecIntervTipoGestion"};
inline constexpr Propiedad<dataset::MemTable*> TablaIntervenciones{u"dsRecIntervenciones"};
inline constexpr Propiedad<dataset::MemTable*> TablaRecogidas{u"dsRecogidas"};
} // namespace props

namespace recogidas {

// "Intervenciones AC": the pickup's customer-service interventions (dsRecIntervenciones) with their
// kinds of handling and, under them, the resolutions of the intervention focused. No branch user
// sees it; a customer by the advanced profile. A branch login with the writing right asks for one
// (the charge branch or a manager, "GestSolicitudAC") while every other is finished, deletes one,
// finishes it or, as a manager, puts a read or managed one under follow-up, and resolves it; the
// dialogs open from the window registry, disabled while nobody registers them.
class PaginaIntervenciones : public PaginaFormularioRecogida {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsIntervencionesAC";
    static constexpr auto Panel = u"pnIntervenciones";
    static constexpr auto Titulo = u"pbxRecIntervenciones";
    static constexpr auto Rejilla = u"grdRecIntervenciones";
    static constexpr auto PanelResoluciones = u"pnIntervResoluciones";
    static constexpr auto TituloResoluciones = u"pbxRecIntervResoluciones";
    static constexpr auto RejillaResoluciones = u"grdRecResoluciones";
    static constexpr auto Barra = u"tbarIntervenciones";
    static constexpr auto Nueva = u"tbtnNuevaIntervencion";
    static constexpr auto Editar = u"tbtnEditarIntervencion";
    static constexpr auto Borrar = u"tbtnBorrarIntervencion";
    static constexpr auto Refrescar = u"tbtnRefrescarIntervencion";
    static constexpr auto Seguimiento = u"tbtnSeguimientoIntervencion";
    static constexpr auto Realizada = u"tbtnRealizadaIntervencion";
    static constexpr auto BarraResoluciones = u"tbarResoluciones";
    static constexpr auto NuevaResolucion = u"tbtnNuevaResolucion";
    static constexpr auto EditarResolucion = u"tbtnEditarResolucion";
    static constexpr auto BorrarResolucion = u"tbtnBorrarResolucion";
    static constexpr auto Perfil = u"PesIntACRec";
    static constexpr auto DialogoIntervencion = u"TfRecogidasIntervenciones";
    static constexpr auto DialogoResolucion = u"TfRecogidasResoluciones";

    explicit PaginaIntervenciones(ContextoPagina<RecogidaMostrada>& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    // Its tables when closed, then the four rules.
    void Muestra() override;
    void PasoMostrar(bool sesionConPerfil) override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    // The four rules of the interventions' buttons.
    void HabilitaBotones() override;
    void HabilitaNuevaIntervencion();
    void HabilitaBorrarIntervencion();
    void HabilitaBotonesResolucion();
    void HabilitaEstadosIntervencion();
    // A move among the interventions filters their kinds and resolutions, then its rules run.
    QList<GanchoDesplazar> GanchosDesplazar() override;
    void FiltraTiposGestionIntervencion();
    void FiltraResolucionesIntervencion();
    // CargaIntervencionesRecogida: the three tables fetched again, then the rules.
    void CargaIntervencionesRecogida();
    // Puts the interventions on the one of that pickup and id; false when there is none.
    bool SeleccionaIntervencion(const QString& codRec, int id);
    // The interventions panel takes half the tab's height.
    // Run at each resize of the tab itself: a hidden tab keeps its own size until shown.
    void Ajusta();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    dataset::MemTable& intervenciones() const;
    dataset::MemTable& resoluciones() const;
    // A branch login with the writing right on a shown pickup; the charge branch or a manager.
    bool gestiona() const;
    bool cargoOGestor() const;
    QString estado() const;
    bool prepara(const dataset::MemTable& tabla) const;
    // Opens a dialog of the registry modally on its table; true when it saved. A row it did not
    // save is cancelled.
    bool abreDialogo(const char16_t* clase, dataset::MemTable& tabla, bool insercion);

    void NuevaIntervencion();
    void EditaIntervencion();
    void BorraIntervencion();
    void PonEnSeguimiento();
    void Finaliza();
    void NuevaRes();
    void EditaResolucion();
    void BorraResolucion();

    QWidget* m_panel = nullptr;
    QWidget* m_panelResoluciones = nullptr;
    RejillasFormulario* m_rejillas = nullptr;
};

} // namespace recogidas
