#pragma once

#include "platform/core/Variant.h"
#include "shipments/form/PresentacionEnvio.h"

#include <QtCore/QString>

#include <functional>
#include <initializer_list>
#include <optional>

class EnvioMostrado;
template <class Modelo>
struct ContextoPagina;
class QPushButton;
class QWidget;

namespace envios {
class PaginaCargos;
class PaginaDocumentos;
class PaginaEnvio;
class PaginaEstados;
class PaginaGarantias;
class PaginaPartesCobertura;
} // namespace envios

namespace remoting {
class DataParameterArray;
}

// The save of the shown shipment and of its proof of delivery (owned by the shipment form). Neither applies
// its tables' change logs for an insertion or an edition: the rows are posted, sent as the inputs
// of their stored procedure ("PA_GRABA_ENVIO", "PA_GRABA_POD_ENVIO", built from the procedures'
// data files), and the server's outputs are written back with the change logs cleared. A refusal
// shows its text and puts the tables back into editing with the user's values. The shipment save
// is never sent twice: a transport failure after its request left says that the outcome is
// unknown and keeps the entries. UI thread only; the calls are synchronous.
class GrabacionEnvio {
public:
    // The pages and controls the save reads and refreshes.
    struct Controles {
        envios::PaginaEnvio& envio;
        envios::PaginaEstados& estados;
        envios::PaginaCargos& cargos;
        envios::PaginaDocumentos& documentos;
        envios::PaginaPartesCobertura& partesCobertura;
        envios::PaginaGarantias& garantias;
        // "Refrescar todo": clicked when the shipment to delete is no longer there.
        QPushButton& refrescaTodo;
    };
    // What the save asks of the form's other parts.
    struct Contexto {
        // A pickup's series takes over after each accepted save.
        std::function<void(const remoting::DataParameterArray&)> trasGrabarSerie;
        // The shown shipment becomes the one saved last.
        std::function<void()> recuerdaGuardado;
        // The parcels dialog of a not-imported record; true when accepted.
        std::function<bool()> editaBultos;
        std::function<void()> consolidaBultos;
        std::function<void(bool)> muestraAutorizacionCargoCliente;
        // The pickup the form was opened from, whether its state becomes done, and the code of the
        // shipment saved for it.
        std::function<QString()> codRecogida;
        std::function<bool()> estadoRealizadoRec;
        std::function<void(const QString&)> setCodEnvio;
        // The link of the saved shipment to the pickup ("PA_ASIGNA_ENVIO_RECOGIDA"); a refusal is said.
        // True when linked.
        std::function<bool(const QString& codEnvio, const QString& codRecogida, bool estRealizado)> asignaEnvioRecogida;
    };

    GrabacionEnvio(ContextoPagina<EnvioMostrado>& pagina, PresentacionEnvio presentacion, const Controles& controles, Contexto propio);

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

    // Takes the focus to the first of the controls that can take it in the window (so that the
    // editor being typed in stores its value); none when none can.
    static void EnfocaPrimero(const QWidget& ventana, std::initializer_list<QWidget*> controles);

private:
    void reabreTablasEnvio();
    bool trataError(const remoting::DataParameterArray& salidas, int codigo, bool provisional);
    std::optional<bool> grabaConTipoAlternativo(bool provisional);
    void trasEnvioUnico(const remoting::DataParameterArray& salidas);
    void trasGrabarEnModo();
    void refrescaPresentacion();

    ContextoPagina<EnvioMostrado>& m_pagina;
    const PresentacionEnvio m_presentacion;
    const Controles m_controles;
    const Contexto m_propio;
    double m_reembolsoAnterior = 0;
    double m_anticipoAnterior = 0;
    double m_cobCliAnterior = 0;
    double m_porteDebAnterior = 0;
    QString m_kmsCanDesAnterior = QStringLiteral("0");
    // A save with the alternative service type of a refused one is under way.
    bool m_conTipoAlternativo = false;
};
