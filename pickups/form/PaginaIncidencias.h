#pragma once

#include "pickups/form/PaginaFormularioRecogida.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <utility>

class QResizeEvent;

namespace recogidas {

class ActuacionesRecogida;
class IncidenciasRecogida;

// "&Incidencias": the pickup's incidents (dsRecIncidencias) and, under them, the actions of the one
// focused (dsRecIncActuaciones), each grid under its caption bar and toolbar. It owns the incident
// buttons' rule and the actions' "Marcar como leída" rule.
class PaginaIncidencias : public PaginaFormularioRecogida {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsIncidencias";
    static constexpr auto Panel = u"pnIncIncidencias";
    static constexpr auto Titulo = u"pbxIncidencias";
    static constexpr auto Rejilla = u"grdRecIncidencias";
    static constexpr auto Barra = u"tbarIncidencias";
    static constexpr auto NuevaInc = u"tbtnNuevaInc";
    static constexpr auto EditarInc = u"tbtnEditarInc";
    static constexpr auto RefrescarInc = u"tbtnRefrescarInc";
    static constexpr auto HojaFaxInc = u"tbtnImprimirHojaFaxInc";
    static constexpr auto ImprimirInc = u"tbtnImprimirInc";
    static constexpr auto MapaInc = u"tbtnMapInc";
    static constexpr auto SepResolver = u"tbtnSepResolverInci";
    static constexpr auto Resolver = u"tbtnResolverInc";
    static constexpr auto SepSolucionado = u"tbtnSepSolu";
    static constexpr auto Solucionado = u"tbtnSolucionado";
    static constexpr auto NuevaActSobreInc = u"tbtnNuevaActSobreInc";
    static constexpr auto PanelActuaciones = u"pnIncActuaciones";
    static constexpr auto TituloActuaciones = u"pbxActuaciones";
    static constexpr auto RejillaActuaciones = u"grdRecIncActuaciones";
    static constexpr auto BarraActuaciones = u"tbarActuaciones";
    static constexpr auto NuevaAct = u"tbtnNuevaAct";
    static constexpr auto EditarAct = u"tbtnEditarAct";
    static constexpr auto SepLeida = u"tbtnSepLeidaAct";
    static constexpr auto Leida = u"tbtnLeidaAct";
    static constexpr auto Perfil = u"PesRecInci";
    static constexpr auto PerfilActuaciones = u"MeterRecActu";

    explicit PaginaIncidencias(ContextoPagina<RecogidaMostrada>& contexto, QWidget* padre = nullptr);
    ~PaginaIncidencias() override;

    // The texts the actions grid shows for the kinds of an action (V_TIPO), by code.
    static QList<std::pair<QString, QString>> TiposActuacion();

    void Crea(ComandosFormulario& comandos) override;
    // Its tables when closed, then, every time, the incident buttons' rule.
    void Muestra() override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    // The incident buttons' rule: the five buttons off, then each by its term while a pickup is shown.
    void HabilitaBotones() override;
    // The rule of the two buttons a typed and loaded code sets: "Nuevo" of the incidents and of
    // the actions.
    void HabilitaNuevos();
    // The load's "Marcar como resuelta": the writing right on a pickup collected by the session's
    // branch (and an open incident focused, as always).
    void HabilitaResolverCargada();
    // After a move in the actions: "Marcar como leída" for a branch user's own unread action.
    void HabilitaLeidaActuacion();
    // "Marcar como solucionadas" and its separator, shown exactly for the central branch.
    void MuestraSolucionado(bool visible);
    // A move among the incidents sets "Nuevo" of the actions again; among the actions, "Marcar
    // como leída".
    QList<GanchoDesplazar> GanchosDesplazar() override;
    // The actions' commands and filter (made at the create step).
    ActuacionesRecogida& Actuaciones() const { return *m_actuaciones; }
    // After an action dialog closed with OK: the pickup's marks it may change (the form's).
    void asignaTrasActuacion(std::function<void()> paso) { m_trasActuacion = std::move(paso); }
    // The actions of the focused incident alone ("I_ID_REC_INC = " and its id, -1 without one);
    // the filter is set again only when its text changes.
    void filtraActuaciones();
    // "Ver ubicación de la incidencia": the focused incident has a position.
    void HabilitaMapaIncidencia();
    // The incidents' grid.
    widgets::Grid* RejillaIncidencias() const { return m_rejilla; }
    // The incidents panel takes half the tab's height.
    // Run at each resize of the tab itself: a hidden tab keeps its own size until shown.
    void Ajusta();


protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool nuevaInc() const;
    bool nuevaAct() const;
    bool leida() const;
    // Refresh, prints, map and solved mark by the shown pickup and its incidents.
    void habilitaOtros();
    // The buttons that act on the focused incident or action, each only while it can: "Detalle"
    // and the report on an incident, "Marcar como resuelta" on an open one, actions "Nuevo" by its
    // rule, "Detalle" on an action, "Marcar como leída" on an unread one, the map on a position.
    void habilitaPorFilas();
    // The branch term of "Marcar como resuelta" its last rule gave: the charge branch, or the
    // origin branch after a load.
    bool m_resolverRama = false;
    QWidget* m_panel = nullptr;
    ActuacionesRecogida* m_actuaciones = nullptr;
    std::function<void()> m_trasActuacion;
    widgets::Grid* m_rejilla = nullptr;
    std::unique_ptr<IncidenciasRecogida> m_comandos;
};

} // namespace recogidas
