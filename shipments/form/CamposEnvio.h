#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;
class TfEnvios;

namespace dataset {
class MemTable;
}
namespace widgets {
class ButtonEdit;
class CurrencyEdit;
class ImageComboBox;
class TextEdit;
} // namespace widgets

// The header fields of a shipment as the user types them: the charge branch, customer and
// department (the customer's address and notices offered to the shipment), the service type,
// route exit, branches and country (with their effects on the country, return, customs and time
// window fields), and the field rules (delivery-note padding and paste, parcel and
// carriage-forward sums, attention colours, the agreed schedule, the customer's authorisation).
// The shipment form owns it; the handlers work on the shipment row, or on the current extra
// destination while the form shows several destinations.
class CamposEnvio {
public:
    explicit CamposEnvio(TfEnvios& form);

    // Binds the handlers to the form's controls (once, after they are made).
    void Conecta();

    // --- charge branch, customer and department ---
    void bebdCodAgeCargoExit();
    void bebdCodAgeCargoPropertiesButtonClick();
    void bebdCodCliExit();
    void bebdCodCliPropertiesButtonClick();
    void bebdCodCliDepExit();
    void bebdCodCliDepPropertiesButtonClick();

    // --- service type, route exit, branches and country ---
    void bebdCodTipoServExit();
    void bebdCodTipoServPropertiesButtonClick();
    void bebdCodSalRutaExit();
    void bebdCodSalRutaPropertiesButtonClick();
    void bebdCodAgeOriExit();
    void bebdCodAgeOriPropertiesButtonClick();
    void bebdCodAgeDesExit();
    void bebdCodAgeDesPropertiesButtonClick();
    void bebdCodAgeDesDestinosExit();
    void bebdCodAgeDesDestinosPropertiesButtonClick();
    void bebdCodPaisExit();
    void bebdCodPaisPropertiesButtonClick();
    void bebdCodPaisDestinosExit();
    void bebdCodPaisDestinosPropertiesButtonClick();
    // Recomputes the four time-window switches from the shown shipment's customer and service type.
    void ConfiguraFranjaHoraria();

    // The query tables of customers and departments fetched for the charge branch (and customer)
    // shown: their parameters set again, and the table closed, when they differ.
    void AlineaClientes() { alineaClientes(); }
    void AlineaDepartamentos() { alineaDepartamentos(); }

    // --- field rules ---
    void medbAlbaranExit();
    // Enter, Down and Up move the focus; Ctrl+V takes a delivery note or a whole shipment code
    // from the clipboard. True when the key was consumed.
    bool medbAlbaranKeyDown(const QKeyEvent& key);
    void cdbeDocExit(widgets::TextEdit* editado);
    void cdbeDocDestinosExit(widgets::TextEdit* editado);
    void cedbImpuestoExit();
    void cedbImpuestoDestinosExit();
    void cedbAnticipoPropertiesChange(widgets::CurrencyEdit* editor);
    void PintaMarcaAtencion(QCheckBox* marca);
    void chbHorarioClick();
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
    template <class T>
    T* control(const QString& nombre) const;
    dataset::MemTable& envios() const;
    dataset::MemTable& destinos() const;
    bool modoDestinos() const;
    // The row the destination panel edits: the current extra destination or the shipment.
    dataset::MemTable& filaDestino() const;
    bool agenciaPropia() const;
    QString agenciaCargo() const;
    QString contenido() const;
    void setContenido(const QString& texto);
    static void escribe(dataset::MemTable& tabla, const QString& campo, const core::Variant& valor);
    static QString codigoAgencia(const QString& texto);

    void alineaClientes();
    void alineaDepartamentos();
    void cambioAgenciaCargo();
    void finAgenciaCargo();
    void cambioCliente(const dataset::MemTable& fila, bool consulta, bool limpia);
    void aplicaCliente(const dataset::MemTable& fila);
    // Asks, then loads the department's address into the destination or the origin.
    void cargaDepartamento(const dataset::MemTable& departamentos, bool destino);
    void ReglaFranjaHoraria();
    QString filtroTiposServicio() const;
    void efectosTipoServicio();
    void sinTipoServicio();
    void cambioAgenciaDestino(bool destinos);
    void salidaAgenciaDestino(bool destinos, const QString& filtro);
    void listaAgenciaDestino(bool destinos);
    void agenciaPais(bool destinos);
    void salidaPais(bool destinos);
    void listaPais(bool destinos);
    void sumaBultos(dataset::MemTable& fila);
    void sumaPorteDebido(dataset::MemTable& fila);
    bool ejecutaLista(const QString& clase, dataset::MemTable* destino, const QStringList& origen, const QStringList& campos,
                      const QStringList& camposEdits, const QList<QLineEdit*>& edits, const QString& orden,
                      const QString& filtro, bool restaura, const QString& nomMenu = {}, const QString& captionMenu = {});

    TfEnvios& m_form;
    bool m_franjaCliente = false;
    bool m_horarioCliente = false;
    bool m_franjaServicio = false;
    bool m_horarioServicio = false;
    QString m_hintAgeCargo, m_hintAgeOri, m_hintAgeDes;
};
