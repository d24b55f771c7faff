#pragma once

#include "platform/core/Variant.h"
#include "shipments/form/PresentacionEnvio.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>
#include <utility>

class AvisosRegistro;
class CabeceraEnvio;
class CamposEnvio;
class CargasEnvio;
class EnvioMostrado;
template <class Modelo>
struct ContextoPagina;
class DireccionesFormulario;
struct DireccionResuelta;
class GrabacionEnvio;

namespace dataset {
class MemTable;
}

namespace envios {
class PaginaEnvio;
class PaginaEstados;
} // namespace envios

// Field values captured from a shipment row, written into a new row in this order.
using TCamposEnvio = QList<std::pair<QString, core::Variant>>;
using TCamposEnvioAvisos = TCamposEnvio;
using TCamposEnvioReferencias = TCamposEnvio;

// An address entry of a shipment's free XML field (attributes "N", "D", "P" and "C").
struct DireccionCampoLibre {
    QString nombre;
    QString direccion;
    QString poblacion;
    QString codPostal;
};

// "Nuevo" of the shipment tab: the new shipment prepared by the form's opening mode (empty, the
// acknowledgement, return, returned or re-channelled shipment of the shipment shown, or the copy
// of a not-imported record), with the customer's defaults for customer and department logins;
// and the merge of a not-imported record into the shipment being edited. The shipment form owns
// it; its command runs only while the button is visible and enabled.
class PreparacionEnvio {
public:
    // The header, the pages and the parts the preparation works on.
    struct Controles {
        CabeceraEnvio& cabecera;
        envios::PaginaEnvio& envio;
        envios::PaginaEstados& estados;
        CamposEnvio& campos;
        DireccionesFormulario& direcciones;
        AvisosRegistro& avisos;
        CargasEnvio& cargas;
        GrabacionEnvio& grabacion;
    };
    // What the preparation asks of the form.
    struct Contexto {
        // The notices of a customer's or department's row into the new shipment's, while they may
        // be edited.
        std::function<void(const dataset::MemTable* tabla, bool limpia)> cargaAvisosCliente;
        // The cancelled mode of the shown shipment.
        std::function<void(bool anulado)> marcaAnulado;
        // The new shipment prepared from the pickup of the pickup modes.
        std::function<void()> preparaEnvioRecogida;
    };

    PreparacionEnvio(ContextoPagina<EnvioMostrado>& pagina, PresentacionEnvio presentacion, const Controles& controles, Contexto propio);

    // Binds "tbtnNuevoEnvio" to tbtnNuevoEnvioClick (once, after the form's create step).
    void RegistraComandos();
    void tbtnNuevoEnvioClick();

    // Compares the shipment in edit with the current not-imported record (tbEnviosNoImpCliDep for
    // customer and department logins, tbEnviosNoImp otherwise): differing fields are cleared,
    // weights and sizes added, and the record's parcels join the parcels to consolidate.
    void FusionaRegistroNoImportado();

    // The place that serves a postcode alone: its branch, the branch's name (empty for a branch not
    // in tbConsAgencias) and the province.
    struct LugarCodPostal {
        QString agencia;
        QString nombreAgencia;
        QString provincia;
    };
    LugarCodPostal ResuelveCodPostal(const QString& codPostal) const;
    // The row of a customer of a charge branch: in tbClientes for the login's branch, else in
    // tbConsClientes, reopened for that branch when its parameter differs (and opened when closed);
    // none for an empty branch or a customer not there. The row is made current.
    static dataset::MemTable* LocalizaClienteCargo(const QString& ageCargo, const QString& codCli);

    // Each of these tables, when open, loses its rows without change log and its key parameters
    // become a single blank; emptying the shipments also clears the saved shipment of the returns
    // follow-up.
    void VaciaTablaEnvios();
    static void VaciaTablaRef();
    static void VaciaTablaDoc();
    static void VaciaTablaAlbDev();
    static void VaciaTablaPlanEntregas();
    static void VaciaTablaDatosAdicionales();

    // The last address entry of kind "DEVOLVERA" of an XML text holding DIR T="DEVOLVERA"; none
    // for another text or one that does not parse. Entities are not expanded.
    static std::optional<DireccionCampoLibre> DireccionDevolvera(const QString& xml);

private:
    enum class Asociado { Acuse, Retorno, Devuelto, Recanalizado };
    struct Capturas {
        TCamposEnvio envio;
        TCamposEnvioAvisos avisos;
        TCamposEnvioReferencias referencias;
    };

    Capturas captura(Asociado tipo) const;
    Capturas capturaRecanalizado() const;
    QString tipoServicioGenerado(Asociado tipo, const QString& tipoOrigen) const;
    void destinoAsociado(Asociado tipo, TCamposEnvio& campos) const;
    // The destination of a return postcode: the branch and province that serve it, the branch's
    // name as the town, no street.
    TCamposEnvio destinoCodPostal(const QString& codPostal) const;
    // The branch and province that serve a postcode alone.
    DireccionResuelta resuelveCodPostal(const QString& codPostal) const;
    // The customer's return postcode (V_CP_DEV, stored text) when its trimmed text is not empty.
    std::optional<QString> codPostalDevolucion(const QString& ageCargo, const QString& codCli) const;
    void copiaRegistroNoImportado(const dataset::MemTable& registro);
    // The record's parcels into tbEnvBultosConsolidar, opened empty first (copia) or as stored
    // for the shipment's key (merge, with the parcel renumbering).
    void bultosRegistroNoImportado(const dataset::MemTable& registro, bool copia);
    void valoresCliente();
    void preferenciasEnvio();
    dataset::MemTable& registroNoImportado() const;

    ContextoPagina<EnvioMostrado>& m_pagina;
    const PresentacionEnvio m_presentacion;
    const Controles m_controles;
    const Contexto m_propio;
};
