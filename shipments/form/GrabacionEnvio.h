#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QString>

#include <optional>

class TfEnvios;

namespace remoting {
class DataParameterArray;
}

// The save of the shown shipment and of its proof of delivery (owned by TfEnvios). Neither applies
// its tables' change logs for an insertion or an edition: the rows are posted, sent as the inputs
// of their stored procedure ("PA_GRABA_ENVIO", "PA_GRABA_POD_ENVIO", built from the procedures'
// data files), and the server's outputs are written back with the change logs cleared. A refusal
// shows its text and puts the tables back into editing with the user's values. The shipment save
// is never sent twice: a transport failure after its request left says that the outcome is
// unknown and keeps the entries. UI thread only; the calls are synchronous.
class GrabacionEnvio {
public:
    explicit GrabacionEnvio(TfEnvios& form);

    // The save command of the shipment tab: commits the value being typed, marks a shipment of the
    // validation lists validated, offers to consolidate the parcels of a not-imported record, saves,
    // and after a success shows the saved shipment and brings the window that opened the form up to
    // date, by opening mode. True when the shipment was saved.
    bool GrabaEnvio(bool provisional);
    // Posts the shipment's tables; a deletion then applies the shipment's change log, anything else
    // runs the procedure (staff, customer and department logins only).
    bool GrabaTablasEnvio(bool provisional);
    bool GrabaEnvioServidor(bool provisional);
    // Posts the proof of delivery and saves it; codigoInfo gets the kind of associated service the
    // server asks for (0 none).
    bool GrabaPODEnvio(int& codigoInfo);
    bool GrabaPODServidor(int& codigoInfo);

    // The amounts of the shipment loaded for editing, sent as the previous ones with its save; a new
    // shipment's are 0.
    void GuardaValoresPrevios();
    void OlvidaValoresPrevios();
    // The destination kilometres text kept with the previous amounts ("0" for a new shipment).
    const QString& KmsCanDesAnterior() const { return m_kmsCanDesAnterior; }

    // The return delivery note the save returned, written into tbEnvAlbDev for the saved shipment
    // without logging; an empty one deletes the row.
    static void EscribeAlbaranDevolucion(const QString& albaranDev);

    // The value of a form source of the shipment save's inputs (form:NAME of its data file).
    core::Variant ValorFormulario(QStringView nombre, bool provisional) const;

private:
    void reabreTablasEnvio();
    bool trataError(const remoting::DataParameterArray& salidas, int codigo, bool provisional);
    std::optional<bool> grabaConTipoAlternativo(bool provisional);
    void trasEnvioUnico(const remoting::DataParameterArray& salidas);
    void trasGrabarEnModo();
    void refrescaPresentacion();

    TfEnvios& m_form;
    double m_reembolsoAnterior = 0;
    double m_anticipoAnterior = 0;
    double m_cobCliAnterior = 0;
    double m_porteDebAnterior = 0;
    QString m_kmsCanDesAnterior = QStringLiteral("0");
    // A save with the alternative service type of a refused one is under way.
    bool m_conTipoAlternativo = false;
};
