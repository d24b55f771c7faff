#pragma once

#include "framework/forms/ReglasCampos.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

class ComandosFormulario;
class QLineEdit;
class RecFijaMostrada;
class TfFormBase;

namespace dataset {
class MemTable;
}
namespace widgets {
class ButtonEdit;
class DataSource;
} // namespace widgets

// The standing pickups form's header ("pnCabecera"): charge branch, customer, department, service
// type, the first and last days and the morning and afternoon windows. The customer and the
// department fill the customer's side (the recipient of a regular standing pickup, the sender of a
// Tralvo one) after "¿Desea cargar los datos del cliente en destino?" (or "… en origen?") when that
// side holds data; the charge branch, editable only on a new row, empties them; the service type
// decides the country. Enabled while editing.
class CabeceraRecFija : public QWidget {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"pnCabecera";

    struct Contexto {
        // A customer's or department's notice settings (its row), or cleared (limpiar).
        std::function<void(const dataset::MemTable* fila, bool limpiar)> cargaAvisosCliente;
        // The service type changed: the country controls follow it.
        std::function<void()> configuraPais;
        // The customer's side got an address: its branch resolved again.
        std::function<void(bool origen)> ladoCargado;
    };

    CabeceraRecFija(TfFormBase& ventana, RecFijaMostrada& recfija, widgets::DataSource& fuente, Contexto contexto,
                    QWidget* padre = nullptr);

    // The code fields' handlers, and the enabling by the editing state and the operation.
    void Crea(ComandosFormulario& comandos);

    // A control it built, by its system name; null when it has none.
    QWidget* Control(const QString& nombre) const { return findChild<QWidget*>(nombre); }
    // The first control an edit focuses: the customer, else the service type, else "Fecha inicio".
    QWidget* PrimerFoco() const;

    // The names of the codes looked up without changing the row (empty with limpiar).
    void CargaDescripciones(bool limpiar);
    // The customer's side is the origin for a Tralvo row.
    bool LadoClienteOrigen() const;
    // True when the customer's side holds no address; otherwise the answer to the question.
    bool ConfirmaSobrescribirDireccion(const QString& pregunta) const;
    // The customer's side from the row given (name, phone, postcode, town, street, street type,
    // number, floor; empty where it lacks a column), or emptied.
    void CargaOrigenCliente(const dataset::MemTable* fila, bool limpiar);
    void CargaDestinoCliente(const dataset::MemTable* fila, bool limpiar);

    static QString PreguntaCliente(bool origen);

    void bebdCodAgeCargoExit();
    void bebdCodAgeCargoPropertiesButtonClick();
    void bebdCodCliExit();
    void bebdCodCliPropertiesButtonClick();
    void bebdCodCliDepExit();
    void bebdCodCliDepPropertiesButtonClick();
    void bebdCodTipoServExit();
    void bebdCodTipoServPropertiesButtonClick();

private:
    widgets::ButtonEdit* codigo(const QString& nombre) const;
    QLineEdit* edit(const QString& nombre) const;
    dataset::MemTable& fila() const;
    bool cargoPropio() const;
    reglascampos::ReglaAgencia reglaCargo();
    void cambioAgenciaCargo();
    void cambioCliente(dataset::MemTable& tabla, bool propia);
    void cargaLado(const dataset::MemTable* origen, bool limpiar);
    void avisos(const dataset::MemTable* origen, bool limpiar);
    void cambioTipoServicio();
    void sigueEdicion();

    TfFormBase& m_ventana;
    RecFijaMostrada& m_recfija;
    Contexto m_contexto;
};
