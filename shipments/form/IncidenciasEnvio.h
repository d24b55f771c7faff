#pragma once

#include <QtCore/QString>

class TfEnvios;

// The commands of the incidents and actions toolbars of the shipment form: incidents and actions
// through their dialogs of other folders (opened by class name from the window registry;
// unregistered, their buttons stay disabled), the resolution of an incident, the read and solved
// marks of actions, the incident report and fax sheet, the customer e-mail and the incident's map.
// What the server stored by itself is mirrored into the memory tables without logging.
class IncidenciasEnvio {
public:
    explicit IncidenciasEnvio(TfEnvios& form);

    // The dialog buttons stay disabled while their classes are not registered.
    void RegistraComandos();

    static QString DialogoIncidencia() { return QStringLiteral("TfEnviosInc"); }
    static QString DialogoActuacion() { return QStringLiteral("TfEnviosAct"); }
    static QString DialogoErroresSolucion() { return QStringLiteral("TfEnvMarcaActuInciError"); }

private:
    void NuevaIncidencia();
    void EditaIncidencia();
    void ImprimeHojaFax();
    void Imprime();
    void EmailCliente();
    void Resuelve();
    void Mapa();
    void MarcaSolucionadas();
    void NuevaActuacion();
    void EditaActuacion();
    void MarcaLeida();
    void NuevaActuacionSinIncidencia();

    // The incident dialog on the focused incident; with insercion on the row just appended.
    void abreIncidencia(bool insercion, bool resIncAbiertas);
    // The action dialog; a row it did not save is cancelled.
    void abreActuacion(bool insercion, bool sinIncidencia);
    // CodAgeActu of the incident dialog.
    QString agenciaActuante() const;
    // V_COD_TIPO_EST of the last state, loading the states when closed.
    QString ultimoEstado() const;

    TfEnvios& m_form;
};
