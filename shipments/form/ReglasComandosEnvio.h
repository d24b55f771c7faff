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
// skipped. The rules that read the current row of a request, incident, action or
// guarantee table run again as that table loads, closes or moves.
class ReglasComandosEnvio {
public:
    explicit ReglasComandosEnvio(TfEnvios& form);

    // The show handler of a tab sheet of the form (inner ones included) by its component name.
    void MuestraPestana(const QString& pestana);

    void tsEstadosShow();
    void tsSeguimientoShow();
    void tsPODShow();
    void tsIncidenciasShow();
    void tsIncImagenesShow();
    void tsIntervencionesACShow();
    void tsTrazabilidadShow();
    void tsLiquidacionShow();
    void tsTrazRepShow();
    void tsMensajesShow();
    void tsSolicitudACShow();
    void tsPartesCoberturaShow();
    void tsGarantiasShow();

    // The refresh after a shipment is shown or closed: hints, incident commands, the request tabs
    // and the tab showing.
    void HabilitaBotonesIncidencias();
    void HabilitaNuevoEstado();
    // The last state's type is final (false without states); the states keep their position.
    bool UltimoEstadoFinal() const;

    void HabilitaBotonesModificaciones();
    void HabilitaFinalizarModificacion();
    void HabilitaBotonesAnulaciones();
    void HabilitaFinalizarAnulacion();
    void HabilitaNuevaIntervencion();
    void HabilitaBotonesIntervenciones();
    void HabilitaRealizadaIntervencion();
    void HabilitaBotonesResoluciones();
    // Some intervention is in a state other than "R"; the table keeps its position.
    bool HayIntervencionAbierta() const;
    void HabilitaBotonesPartesCobertura();
    void HabilitaBotonesGarantias();
    void HabilitaBotonesDocumentacion();

    // The commands of the cancelled mode, in order (each page's among them), then the request,
    // cover report, guarantee and document rules with the tab configurations between them.
    void MarcaEnvioAnulado(bool anulado);

    // Put the tab's table on the row of the shipment's key and id and refresh its commands.
    bool LocalizaModificacion(const TClaveEnvio& clave, int id);
    bool LocalizaParteCobertura(const TClaveEnvio& clave, int id);
    bool LocalizaGarantia(const TClaveEnvio& clave, int id);
    bool LocalizaAnulacion(const TClaveEnvio& clave, int id);
    bool LocalizaIntervencion(const TClaveEnvio& clave, int id);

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
