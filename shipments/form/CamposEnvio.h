#pragma once

#include "framework/forms/ReglasCampos.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class CamposDestinoEnvio;
class EnvioMostrado;
class QKeyEvent;
class TfFormBase;
template <class Modelo>
struct ContextoPagina;

namespace dataset {
class MemTable;
}
namespace envios {
class PaginaEnvio;
} // namespace envios

namespace widgets {
class TextEdit;
}

// The header fields of a shipment as the user types them: the charge branch, customer and
// department (the customer's address and notices offered to the shipment, its authorisation of
// shipments at its charge), the time window and the agreed schedule, the delivery note's padding
// and paste, and the branches' hints; the destination's fields are its own part (Destino()). The
// form owns it; the handlers work on the shipment row, or on the current extra destination while
// the form shows several destinations.
class CamposEnvio {
public:
    // What the fields ask of the form.
    struct Contexto {
        // Copies the notice settings of a customer's or department's row into the shipment's
        // notices; limpia empties them instead.
        std::function<void(const dataset::MemTable* tabla, bool limpia)> cargaAvisosCliente;
        // The customs-payment boxes follow the destination's province.
        std::function<void()> pagosAduana;
    };

    // albaran: the header's delivery-note edit of a new shipment; filtroTiposServicio: the
    // condition on the service types a customer or department login may use (empty for staff).
    CamposEnvio(ContextoPagina<EnvioMostrado>& contexto, envios::PaginaEnvio& pagina, widgets::TextEdit& albaran,
                const QString& filtroTiposServicio, Contexto propio);
    ~CamposEnvio();

    // Binds the handlers to the controls (once, after they are made).
    void Conecta();

    // The service type, route exit, branches and country of the destination, its sums and colours.
    CamposDestinoEnvio& Destino() const { return *m_destino; }

    // --- charge branch, customer and department ---
    void bebdCodAgeCargoExit();
    void bebdCodAgeCargoPropertiesButtonClick();
    void bebdCodCliExit();
    void bebdCodCliPropertiesButtonClick();
    void bebdCodCliDepExit();
    void bebdCodCliDepPropertiesButtonClick();

    // The query tables of customers and departments fetched for the charge branch (and customer)
    // shown: their parameters set again, and the table closed, when they differ.
    void AlineaClientes() { alineaClientes(); }
    void AlineaDepartamentos() { alineaDepartamentos(); }

    // --- the time window ---
    // Recomputes the four time-window switches from the shown shipment's customer and service type.
    void ConfiguraFranjaHoraria();
    void chbHorarioClick();

    // --- the delivery note ---
    void medbAlbaranExit();
    // Enter, Down and Up move the focus; Ctrl+V takes a delivery note or a whole shipment code
    // from the clipboard. True when the key was consumed.
    bool medbAlbaranKeyDown(const QKeyEvent& key);

    void MuestraAutorizacionCargoCliente(bool mostrar);

    // --- the customer's address ---
    // Copies name, phone, postcode, town, street type, street, number and floor of the table's
    // current row into the origin block; with limpia the block is emptied instead.
    void CargaOrigenCliente(const dataset::MemTable* tabla, bool limpia);
    // The same for the destination (the current extra destination with several destinations),
    // whose branch becomes the charge branch; emptying also empties the branch.
    void CargaDestinoCliente(const dataset::MemTable* tabla, bool limpia);
    // True when the block holds no address; otherwise the answer to the question in a
    // "Confirmación" box (false without a question).
    bool ConfirmaSobrescribirDireccion(const QString& pregunta, bool destino);

    // --- the branches' hints and the destination's documents ---
    void HintAgenciaCargo(const QString& codigo);
    void HintAgenciaOrigen(const QString& codigo);
    void HintAgenciaDestino(const QString& codigo);
    // Removes the unsaved documents of a destination (0: the shipment's own destination) and drops
    // the pending removals of its saved ones; its saved documents stay.
    void BorraDocumentosDestino(int destino);

    bool FranjaCliente() const { return m_franjaCliente; }
    bool HorarioCliente() const { return m_horarioCliente; }
    bool FranjaServicio() const { return m_franjaServicio; }
    bool HorarioServicio() const { return m_horarioServicio; }
    void LimpiaFranjas();
    const QString& HintAgeCargo() const { return m_hintAgeCargo; }
    const QString& HintAgeOri() const { return m_hintAgeOri; }
    const QString& HintAgeDes() const { return m_hintAgeDes; }

private:
    dataset::MemTable& envios() const;
    dataset::MemTable& destinos() const;
    bool modoDestinos() const;
    bool enInsercion() const;
    // The row the destination panel edits: the current extra destination or the shipment.
    dataset::MemTable& filaDestino() const;
    bool agenciaPropia() const;
    QString agenciaCargo() const;
    QString clienteTecleado() const;
    QString contenido() const;
    void setContenido(const QString& texto);

    reglascampos::ReglaAgencia reglaCargo();
    void alineaClientes();
    void alineaDepartamentos();
    void cambioAgenciaCargo();
    void finAgenciaCargo();
    void cambioCliente(const dataset::MemTable& fila, bool consulta, bool limpia);
    void aplicaCliente(const dataset::MemTable& fila);
    // Asks, then loads the department's address into the destination or the origin.
    void cargaDepartamento(const dataset::MemTable& departamentos, bool destino);
    void ReglaFranjaHoraria();

    TfFormBase& m_form;
    EnvioMostrado& m_envio;
    envios::PaginaEnvio& m_pagina;
    widgets::TextEdit& m_albaran;
    Contexto m_propio;
    std::unique_ptr<CamposDestinoEnvio> m_destino;
    bool m_franjaCliente = false;
    bool m_horarioCliente = false;
    bool m_franjaServicio = false;
    bool m_horarioServicio = false;
    QString m_hintAgeCargo, m_hintAgeOri, m_hintAgeDes;
};
