#pragma once

#include "framework/forms/ReglasCampos.h"
#include "pickups/form/CamposRecogida.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class RecogidaMostrada;
class TfFormBase;

namespace dataset {
class MemTable;
}
namespace widgets {
class ButtonEdit;
}

namespace recogidas {

// The pickup's header fields as the user types them: the charge branch, customer and department
// (the customer side's address and notices filled from the customer or department chosen, after a
// question when the block holds data), the branches of both sides, the "Interciudad" box they
// decide, the customer's authorisation of pickups at its charge and the copy buttons. It works on
// the pickup row, or on the current destinations row while the form shows several destinations.
class CamposClienteRecogida {
public:
    // The controls the rules read and write; a null one is left alone.
    struct Controles {
        widgets::ButtonEdit* agenciaCargo = nullptr;
        QLineEdit* nombreAgenciaCargo = nullptr;
        widgets::ButtonEdit* cliente = nullptr;
        QLineEdit* nombreCliente = nullptr;
        widgets::ButtonEdit* departamento = nullptr;
        QLineEdit* nombreDepartamento = nullptr;
        widgets::ButtonEdit* agenciaOrigen = nullptr;
        QLineEdit* nombreAgenciaOrigen = nullptr;
        widgets::ButtonEdit* agenciaDestino = nullptr;
        QLineEdit* nombreAgenciaDestino = nullptr;
        widgets::ButtonEdit* agenciaDestinos = nullptr;
        QLineEdit* nombreAgenciaDestinos = nullptr;
        QLineEdit* nombrePais = nullptr;
        QLineEdit* nombrePaisDestinos = nullptr;
        // The origin's out-and-back kilometres.
        QLineEdit* kmsOrigen = nullptr;
        QCheckBox* interciudad = nullptr;
        QLabel* autorizacion = nullptr;
    };

    struct Contexto {
        TfFormBase& form;
        RecogidaMostrada& recogida;
        Controles controles;
        // The several-destinations layout is shown.
        std::function<bool()> modoDestinos;
        // The notice settings from a customer's or department's row; limpiar empties them.
        std::function<void(const dataset::MemTable* origen, bool limpiar)> cargaAvisosCliente;
        // The customer allows a time band; the time-band rule applied to the layout in use.
        std::function<void(bool)> franjaCliente;
        std::function<void()> reglaFranja;
        // The branch hints of the charge, origin and destination branch.
        std::function<void()> hintCargo;
        std::function<void()> hintOrigen;
        std::function<void()> hintDestino;
    };

    explicit CamposClienteRecogida(Contexto contexto);

    // Binds the handlers to the controls (once, after they are made).
    void Conecta();

    void bebdCodAgeCargoExit();
    void bebdCodAgeCargoPropertiesButtonClick();
    void bebdCodAgeOriExit();
    void bebdCodAgeOriPropertiesButtonClick();
    void bebdCodAgeDesExit();
    void bebdCodAgeDesPropertiesButtonClick();
    void bebdCodAgeDesDestinosExit();
    void bebdCodAgeDesDestinosPropertiesButtonClick();
    void bebdCodCliExit();
    void bebdCodCliPropertiesButtonClick();
    void bebdCodCliDepExit();
    void bebdCodCliDepPropertiesButtonClick();
    // A click on "Interciudad": checking it empties the destination and its country.
    void chbInterciudadClick(bool marcado);

    // True when the customer side's block holds no address; otherwise the answer to the question
    // in a "Confirmación" box (false without a question).
    bool ConfirmaSobrescribirDireccion(const QString& pregunta);
    // The origin block from the table's current row (name, telephone, postcode, town, street type,
    // street, number, floor), its branch, province and distance resolved; or emptied.
    void CargaOrigenCliente(const dataset::MemTable* origen, bool limpiar);
    // The same for the destination block, or the current destinations row; a customer that
    // collects its returns ("C") gives its returns postcode to the pickup's destination.
    void CargaDestinoCliente(const dataset::MemTable* origen, bool limpiar);
    // "El cliente (no) autoriza recogidas a su cargo.", shown to users of type "3".
    void MuestraAutorizacionCargoCliente(bool mostrar);
    // "Interciudad" checked when the charge, origin and destination branches are three different
    // ones, unchecked when two are equal, left when one is empty.
    void CalculaInterciudad();

    // The seven copy buttons: each button, its hint and the edit whose text it puts on the
    // clipboard.
    struct BotonCopiar {
        QString boton;
        QString pista;
        QString edit;
    };
    static const QList<BotonCopiar>& BotonesCopiar();
    static void Copia(const QLineEdit& edit);
    // The controls this class adds to the header (the authorisation label).
    static const QList<CampoRecogida>& Campos();

    // The questions, as the user reads them.
    static QString PreguntaCliente(bool origen);
    static QString PreguntaDepartamento(bool origen);

private:
    dataset::MemTable& recogidas() const;
    dataset::MemTable& filaDestino() const;
    bool enDestinos() const;
    bool web() const;
    bool agenciaPropia() const;
    QString contenido() const;
    void setContenido(const QString& texto);
    reglascampos::ReglaAgencia reglaAgencia(const QString& campo, bool destinos) const;
    // An origin or destination branch's exit and list: then its hint and "Interciudad".
    void salidaAgencia(const QString& campo, bool destinos, const std::function<void()>& hint);
    void listaAgencia(const QString& campo, bool destinos, const std::function<void()>& hint);
    dataset::MemTable& clientes(bool propia);
    dataset::MemTable& departamentos(bool propia);
    void alineaClientes();
    void alineaDepartamentos();
    void cambioAgenciaCargo();
    void finAgenciaCargo();
    void cambioCliente(dataset::MemTable& tabla, bool propia, bool limpiar);
    void cargaDepartamento(dataset::MemTable& tabla, bool propia);
    void cargaLado(const dataset::MemTable* origen, bool limpiar, bool limpiarAvisos);
    void validaAgencia(dataset::MemTable& fila, const QString& campo, QLineEdit* nombre);
    void horasConcertadasNulas();

    Contexto m_c;
};

} // namespace recogidas
