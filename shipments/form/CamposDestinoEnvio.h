#pragma once

#include "framework/forms/ReglasCampos.h"

#include <QtCore/QString>

#include <functional>

class EnvioMostrado;
class QCheckBox;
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
class CurrencyEdit;
class TextEdit;
} // namespace widgets

// The fields the shipment tab shows for its destination as the user types them (the shipment's,
// or the current extra destination's while the form shows several): the service type (with its
// effects on the country, return, customs and time window fields), the route exit, the
// destination branch and the country (whose distributing branch it takes), and the origin branch
// beside them; the parcel and carriage-forward sums and the amounts and flags shown red while
// they ask for attention.
class CamposDestinoEnvio {
public:
    // What the fields ask of the customer's fields and of the form.
    struct Contexto {
        // The service type's time-window switches, and the time window's rule run again.
        std::function<void(bool franja, bool horario)> franjasServicio;
        std::function<void()> reglaFranja;
        // The customs-payment boxes follow the destination's province.
        std::function<void()> pagosAduana;
        // Removes the unsaved documents of a destination (0: the shipment's own).
        std::function<void(int destino)> borraDocumentos;
        // The hints of the origin and of the destination branch.
        std::function<void(const QString&)> hintOrigen;
        std::function<void(const QString&)> hintDestino;
    };

    // filtroTiposServicio: the condition on the service types a customer or department login may
    // use (empty for staff), read on each lookup.
    CamposDestinoEnvio(ContextoPagina<EnvioMostrado>& contexto, envios::PaginaEnvio& pagina, const QString& filtroTiposServicio,
                       Contexto propio);

    // Binds the handlers to the page's controls (once, after they are made).
    void Conecta();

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

    void cdbeDocExit(widgets::TextEdit* editado);
    void cdbeDocDestinosExit(widgets::TextEdit* editado);
    void cedbImpuestoExit();
    void cedbImpuestoDestinosExit();
    void cedbAnticipoPropertiesChange(widgets::CurrencyEdit* editor);
    void PintaMarcaAtencion(QCheckBox* marca);

private:
    dataset::MemTable& envios() const;
    dataset::MemTable& destinos() const;
    bool modoDestinos() const;
    // The row the destination panel edits: the current extra destination or the shipment.
    dataset::MemTable& filaDestino() const;
    QString contenido() const;
    void setContenido(const QString& texto);

    QString filtroTiposServicio() const;
    void efectosTipoServicio();
    void sinTipoServicio();
    // The return tick unlocked, then the effects of the type typed or chosen (of none when empty).
    void cambioTipoServicio(bool destinos, const QString& tipo);
    // A changed destination: the customs-payment boxes and the documents sheet follow it, and a
    // destination whose branch handles no documents loses its unsaved ones.
    void trasCambioDestino(bool hayDestino, const dataset::MemTable& fila);
    void cambioAgenciaDestino(bool destinos);
    // The origin's branch field, or the destination's (the extra destination's with destinos).
    reglascampos::ReglaAgencia reglaAgencia(bool origen, bool destinos) const;
    reglascampos::ReglaPais reglaPais(bool destinos) const;
    void salidaAgenciaDestino(bool destinos);
    void listaAgenciaDestino(bool destinos);
    void sumaBultos(dataset::MemTable& fila);

    TfFormBase& m_form;
    EnvioMostrado& m_envio;
    envios::PaginaEnvio& m_pagina;
    const QString& m_filtroTiposServicio;
    Contexto m_propio;
};
