#pragma once

#include "shipments/form/PaginaFormularioEnvio.h"

class QToolBar;

namespace dataset {
class MemTable;
}

namespace envios {

// "Actuaciones" of the incidents page (an inner page): the actions of the focused incident
// (tbEnvIncActuaciones). A new action and the detail of one through the action dialog of another
// folder (opened by class name from the window registry; unregistered, their buttons stay
// disabled); the read mark of an action addressed to the login's branch, sent to the server and
// mirrored without logging.
class PaginaIncActuaciones : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsIncActuaciones";
    static constexpr auto Barra = u"tbarActuaciones";
    static constexpr auto Rejilla = u"grdEnvIncActuaciones";
    static constexpr auto Titulo = u"pbxActuaciones";
    static constexpr auto Nueva = u"tbtnNuevaAct";
    static constexpr auto Editar = u"tbtnEditarAct";
    static constexpr auto Leida = u"tbtnLeidaAct";
    // The action dialog of another folder.
    static constexpr auto Dialogo = u"TfEnviosAct";

    explicit PaginaIncActuaciones(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    QStringList BotonesReglas() const override;
    // The rule with "Marcar como leída".
    void HabilitaBotones() override;
    // A customer's or department's advanced profile: the toolbar and "Nuevo" and "Ver detalle" as
    // its "MeterActu" says (hidden without it), "Marcar como leída" hidden.
    void PasoPerfil(const OpcionPerfil& opcion) override;

    // Everything it names disabled first; with a shipment "Ver detalle" over an action, "Nuevo"
    // (HabilitaNuevaActuacion) and, when leida, "Marcar como leída" for an action of the login's
    // branch or of a shipment it charged, with the editing right on a shipment not cancelled.
    void ReglaActuaciones(bool leida);
    // "Nuevo" over an incident not resolved, with the editing right on a shipment not cancelled and
    // PermiteActuacion asked again.
    void HabilitaNuevaActuacion();
    // May the user add an action to an incident of this shipment: an administrator or the charge
    // branch always, the origin or destination branch when an action type allows any branch ("A")
    // or that side ("O", "D"); first match wins.
    bool PuedeMeterActuacion() const;
    // The last answer of PuedeMeterActuacion.
    bool PermiteActuacion() const { return m_permiteActuacion; }
    // "Marcar como leída" follows the action scrolled to.
    void ActuacionesAfterScroll();

    // The action dialog on a new action of a new incident: the actions shown unfiltered, the row
    // on the shown shipment with no incident (-1). False, with nothing done, without a shipment
    // or with the incidents closed.
    bool NuevaActuacionSinIncidencia();

private:
    void NuevaActuacion();
    void EditaActuacion();
    void MarcaLeida();
    // The action dialog; a row it did not save is cancelled.
    void abreActuacion(bool insercion, bool sinIncidencia);
    // An action addressed to the login's branch or of a shipment it charged, with the editing
    // right on a shipment not cancelled.
    bool leible() const;

    dataset::MemTable& m_actuaciones;
    QToolBar* m_barra = nullptr;
    bool m_permiteActuacion = false;
};

} // namespace envios
