#pragma once

#include "shipments/routines/SolucionaActuaciones.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class EnvioMostrado;
template <class Modelo>
struct ContextoPagina;
struct TClaveEnvio;

namespace widgets {
class GridTableView;
}

// The commands of the incidents page's own toolbar: incidents through their dialog of another
// folder (opened by class name from the window registry; unregistered, their buttons stay
// disabled), the resolution of an incident, the solved mark of the selected incidents' actions,
// the incident report and fax sheet, the customer e-mail and the incident's map. What the server
// stored by itself is mirrored into the memory tables without logging.
class IncidenciasEnvio {
public:
    // What the incidents page asks of the form and of the other pages.
    struct Contexto {
        // The form's refresh after the shown shipment's incidents changed.
        std::function<void()> refresca;
        // The shown shipment's states fetched again.
        std::function<void()> cargaEstados;
        // A resolution added a state: the states fetched again and their tab shown.
        std::function<void()> estadoCambiado;
        // A resolution changed the delivery date: the shipment refreshed.
        std::function<void()> fechaCambiada;
        // The offer of the associated service of the kind the server answered.
        std::function<void(int)> ofreceServicioAsociado;
        // The shipment associated with that one (as a return's when retorno) shown on the
        // shipment tab with its key focused; nothing when the server finds none.
        std::function<void(const TClaveEnvio&, bool retorno)> muestraEnvioAsociado;
        // "Refrescar todo" clicked, after the actions are marked solved.
        std::function<void()> refrescaTodo;
        // "Refrescar todo" pressed, after the incidents' pictures are shown.
        std::function<void()> pulsaRefrescaTodo;
        // The next loads of the pictures of incidents and imputations fetch again.
        std::function<void()> olvidaImagenes;
        // The names of the shown shipment's codes for the prints (tbEnvDes).
        std::function<void()> cargaDescripciones;
        // The fax sheet's row for the focused incident (tbHojaFaxDes).
        std::function<void()> cargaHojaFax;
        // An option of the login's advanced profile; none when the profile does not name it.
        std::function<std::optional<bool>(const QString&)> opcionPerfil;
    };

    // vista: the incidents' grid view, whose selection the solved mark sends; filtraActuaciones:
    // the focused incident's actions alone in their table.
    IncidenciasEnvio(ContextoPagina<EnvioMostrado>& pagina, const Contexto& propio, const widgets::GridTableView& vista,
                     std::function<void()> filtraActuaciones);

    static QString DialogoIncidencia() { return QStringLiteral("TfEnviosInc"); }
    static QString DialogoErroresSolucion() { return QString::fromLatin1(kErroresSolucionEnvio); }

    void NuevaIncidencia();
    void EditaIncidencia();
    void ImprimeHojaFax();
    void Imprime();
    void EmailCliente();
    void Resuelve();
    void Mapa();
    // Takes the write right on a shipment not cancelled.
    void MarcaSolucionadas();

private:
    // The incident dialog on the focused incident; with insercion on the row just appended.
    void abreIncidencia(bool insercion, bool resIncAbiertas);
    // CodAgeActu of the incident dialog.
    QString agenciaActuante() const;
    // V_COD_TIPO_EST of the last state, loading the states when closed.
    QString ultimoEstado() const;
    bool preparaComando() const;

    ContextoPagina<EnvioMostrado>& m_pagina;
    const Contexto& m_propio;
    const widgets::GridTableView& m_vista;
    std::function<void()> m_filtraActuaciones;
};
