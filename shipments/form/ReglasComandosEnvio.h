#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class TfEnvios;
struct TClaveEnvio;

namespace dataset {
class MemTable;
}

// The shipment form's tab sheets as they are shown (each fetches its tables only while they are
// closed) and the rules that enable the commands of every tab by session, editing right, the
// shipment's agencies and last state, the cancelled mode and the current row of the tab's table.
// Each rule disables the commands it owns first (unless it says otherwise) and reports nothing: a
// missing lookup row, general variable or profile switch reads as empty or false. A button that
// opens another folder's dialog also needs that dialog registered; a button the form lacks is
// skipped. The rules that read the current row of an incident, action or tracking table run
// again as that table loads, closes or moves.
class ReglasComandosEnvio {
public:
    explicit ReglasComandosEnvio(TfEnvios& form);

    // The show handler of a tab sheet of the form (inner ones included) by its component name.
    void MuestraPestana(const QString& pestana);

    void tsSeguimientoShow();
    void tsIncidenciasShow();
    void tsIncImagenesShow();

    // The refresh after a shipment is shown or closed: hints, incident commands, the request tabs
    // and the tab showing.
    void HabilitaBotonesIncidencias();

    void HabilitaBotonesDocumentacion();
    // "Editar" over the charges and over the tracking: the editing right and a current row of the
    // grid's table that is not being edited.
    void HabilitaEditarSeguimiento();

    // The commands of the cancelled mode, in order (each page's among them), then the document
    // rules with the tab configurations between them.
    void MarcaEnvioAnulado(bool anulado);

    // May the user add an action to an incident of this shipment; first match wins.
    bool PuedeMeterActuacion() const;
    // The last answer of PuedeMeterActuacion, kept for the incident commands.
    bool PermiteActuacion() const { return m_permiteActuacion; }
    // "Nueva actuación" of the current incident, with PermiteActuacion asked again.
    void HabilitaNuevaActuacion();

private:
    // The incident rule: resolve, new incident, new action, new action on a new incident and,
    // when leida, "Marcar como leída"; everything it names disabled first.
    void reglaIncidencias(bool leida);
    // PermiteActuacion with "Nueva actuación", "Nueva act. sobre nueva inc." and, when leida,
    // "Marcar como leída".
    void reglaActuaciones(bool leida);
    void habilita(const QString& boton, bool habilitado);
    bool cargado() const;
    bool editable() const;
    bool loginAgencia() const;
    bool administrador() const;
    bool cargoPropio() const;
    bool origenPropio() const;
    bool destinoPropio() const;
    // Locates the last state (the states stay on it); its type code, empty without one.
    QString ultimoEstado() const;
    bool estadoFinalBloqueante() const;
    QString variableGeneral(const QString& nombre) const;
    bool pestanaMostrada(const QString& nombre) const;

    TfEnvios& m_form;
    bool m_permiteActuacion = false;
    // The context of the table connections, gone with the rules.
    QObject m_contexto;
};
