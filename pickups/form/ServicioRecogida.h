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
class CurrencyEdit;
class ImageComboBox;
} // namespace widgets

namespace recogidas {

// The service data of a pickup, or of its current destination in the several-destinations layout,
// as the user types them: the service type and what it imposes (the country editable for an
// international type, "Retorno" ticked and greyed for a return type, its route exit, whether a
// time band may be chosen), the country and its distributing branch, the route exit, the vehicle,
// the time band, the carriage forward as base plus tax, and the flags and amounts painted red
// while set.
class ServicioRecogida {
public:
    // One layout's controls (the plain ones or their "Destinos" twins); a null one is left alone.
    struct Lado {
        widgets::ButtonEdit* tipoServicio = nullptr;
        QLineEdit* nombreTipoServicio = nullptr;
        QLabel* etiquetaPais = nullptr;
        widgets::ButtonEdit* pais = nullptr;
        QLineEdit* nombrePais = nullptr;
        QLineEdit* nombreAgenciaDestino = nullptr;
        widgets::ButtonEdit* salidaRuta = nullptr;
        QLineEdit* nombreSalidaRuta = nullptr;
        QCheckBox* retorno = nullptr;
        QLabel* etiquetaFranja = nullptr;
        widgets::ImageComboBox* franja = nullptr;
        widgets::CurrencyEdit* baseImponible = nullptr;
        widgets::CurrencyEdit* impuesto = nullptr;
    };

    struct Contexto {
        TfFormBase& form;
        RecogidaMostrada& recogida;
        Lado recogidaLado;
        Lado destinosLado;
        widgets::ButtonEdit* vehiculo = nullptr;
        QLineEdit* nombreVehiculo = nullptr;
        // Painted red while checked, and while not zero.
        QList<QCheckBox*> marcas;
        QList<widgets::CurrencyEdit*> importes;
        // The several-destinations layout is shown.
        std::function<bool()> modoDestinos;
    };

    explicit ServicioRecogida(Contexto contexto);

    // The time band's items, the handlers bound to the controls (once, after they are made).
    void Conecta();

    void bebdCodTipoServExit();
    void bebdCodTipoServPropertiesButtonClick();
    void bebdCodPaisExit();
    void bebdCodPaisPropertiesButtonClick();
    void bebdCodPaisDestinosExit();
    void bebdCodPaisDestinosPropertiesButtonClick();
    void bebdCodSalRutaExit();
    void bebdCodSalRutaPropertiesButtonClick();
    void bebdCodVehExit();
    void bebdCodVehPropertiesButtonClick();
    void cedbImpuestoExit();
    void cedbImpuestoDestinosExit();

    // The country editable only for an international service type.
    void HabilitaPais();
    // "Retorno" greyed for a return service type.
    void HabilitaRetorno();
    // Both time-band permissions from the pickup's customer and service type, then their rule.
    void ConfiguraFranjaHoraria();
    // The time band is offered while the service type allows one and the customer does too (or
    // the login is a branch user's); with limpiar an offer withdrawn empties the row's band.
    void ReglaFranjaHoraria(bool limpiar);

    // The pickup's customer allows a time band (the customer fields set it).
    void setFranjaHorariaCliente(bool permitida) { m_franjaCliente = permitida; }
    bool FranjaHorariaCliente() const { return m_franjaCliente; }
    bool FranjaHorariaTipoServ() const { return m_franjaTipoServ; }

    // The time band's items: " " none, "M" morning, "T" afternoon.
    static QList<std::pair<QString, QString>> Franjas();
    // The fields this class adds to the pickup tab's data panel.
    static const QList<CampoRecogida>& Campos();

private:
    dataset::MemTable& recogidas() const;
    bool enDestinos() const;
    dataset::MemTable& fila() const;
    const Lado& lado() const;
    QString contenido() const;
    QString filtroTipos() const;
    reglascampos::ReglaPais reglaPais(bool destinos) const;
    void efectosTipo(bool hay);
    void finTipo();

    Contexto m_c;
    bool m_franjaCliente = false;
    bool m_franjaTipoServ = false;
};

} // namespace recogidas
