#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class TfEnvios;

// "Nuevo" of the shipment form's states tab: a state type picked from the state list (filtered by
// the user type and, for a destination agency while the shipment waits for emission, by the
// states allowed then), the question when it resolves open incidents, a new delivery date for the
// pending-new-courier state where the service type allows one, the state recorded on the server
// (in a historical database without question or date) and the shipment or its states shown again.
class EstadosEnvio {
public:
    explicit EstadosEnvio(TfEnvios& form);

    // Binds the button to its command (once, in the create step).
    void RegistraComandos();

    // The state list's filter: active manual states (automatic ones too for user type "3"),
    // restricted to soloEstos when that list is not empty.
    static QString FiltroEstados(const QString& tipoUsuario, const QStringList& soloEstos);
    // The filter for the shown shipment and the session.
    QString FiltroEstadosEnvio() const;

    void tbtnNuevoEstadoClick();

private:
    // The state type of the latest state (the first of equal times); empty without states.
    QString ultimoEstado() const;
    // False when an open incident resolved by such a state is there and the user does not go on.
    bool confirmaIncidencias(const QString& estado);
    // The new delivery date of the pending-new-courier state: true with nothing to ask; false
    // when the date dialog was due and gave none.
    bool pideFecha(const QString& estado, core::Variant& fecha);

    TfEnvios& m_form;
};
