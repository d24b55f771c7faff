#pragma once

#include "framework/forms/DireccionesFormulario.h"
#include "shipments/form/BloquesEnvio.h"
#include "shipments/form/EnlacesEnvio.h"
#include "shipments/form/PaginaFormularioEnvio.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class CampoCodigo;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace widgets {
class ImageComboBox;
} // namespace widgets

namespace envios {

class PaginaDatosAdicionales;
class PaginaDatosEnvio;
class PaginaDocumentos;

// "&Envío": the shown shipment itself. Its toolbar (whose commands the form's parts register), the
// date, branches, customer, service type and route exit, the origin and destination blocks (and the
// current extra destination's, shown instead of the destination while the form shows several),
// and a page control with the shipment's data and additional data as inner pages and the documents
// sheet. It shows the descriptions of the codes, the notice buttons' pictures, and enables its
// controls and buttons as the shipment is entered or edited.
class PaginaEnvio : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsEnvio";
    static constexpr auto Barra = u"tbarEnvio";
    static constexpr auto Nuevo = u"tbtnNuevoEnvio";
    static constexpr auto Editar = u"tbtnEditarEnvio";
    static constexpr auto Borrar = u"tbtnBorrarEnvio";
    static constexpr auto Grabar = u"tbtnGrabarEnvio";
    static constexpr auto GrabarImprimir = u"tbtnGrabarImprEnvio";
    static constexpr auto Cancelar = u"tbtnCancelarEnvio";
    static constexpr auto Refrescar = u"tbtnRefrescarEnvio";
    static constexpr auto SepImprimir = u"tbtnSepImprimir";
    static constexpr auto ImprEtiqueta = u"tbtnImprEtiqueta";
    static constexpr auto ImprEtiquetaA4 = u"tbtnImprEtiquetaA4";
    static constexpr auto ImprJust = u"tbtnImprJust";
    static constexpr auto DetalleBultos = u"tbtnDetalleBultos";
    static constexpr auto BultosEd = u"tbtnBultosEd";
    static constexpr auto VerEnvioAsoc = u"tbtnVerEnvioAsoc";
    static constexpr auto ModifDest = u"tbtnModifDest";
    static constexpr auto GenEtiqDev = u"tbtnGenEtiqDev";
    static constexpr auto GenRec = u"tbtnGenRec";
    static constexpr auto IrMantAlb = u"tbtnIrMantAlb";
    static constexpr auto IrMantAux = u"tbtnIrMantAux";
    static constexpr auto SepVerMapaDes = u"tbtnSepVerMapaDes";
    static constexpr auto VerMapaDes = u"tbtnVerMapaDes";
    static constexpr auto SepAvisos = u"tbtnSepAvisos";
    static constexpr auto AvisosRem = u"tbtnAvisosRem";
    static constexpr auto AvisosDes = u"tbtnAvisosDes";
    static constexpr auto PanelFecha = u"pnEnvioFecha";
    static constexpr auto PanelOriDest = BloquesEnvio::PanelOriDest;
    static constexpr auto PanelDatos = u"pnEnvioDatos";
    static constexpr auto PanelDestinos = BloquesEnvio::PanelDestinos;
    static constexpr auto Interiores = u"pcDatosEnvio";
    static constexpr auto Documentos = u"tsDocumentos";
    static constexpr auto BarraDocumentos = u"tbarDocumentos";
    static constexpr auto Transito = u"icbTransito";
    static constexpr auto Revision = u"chbdbEnvRevision";
    static constexpr auto Almacen = u"chbdbAlmacen";
    static constexpr auto AutorizaCargo = u"lbCliAutEnvASuCar";
    static constexpr auto Emails = BloquesEnvio::Emails;
    static constexpr auto EtiquetaEmails = BloquesEnvio::EtiquetaEmails;
    static constexpr auto Kilometros = BloquesEnvio::Kilometros;
    static constexpr auto BotonAvisosRem = BloquesEnvio::BotonAvisosRem;
    static constexpr auto BotonAvisosDes = BloquesEnvio::BotonAvisosDes;

    // What the page asks of the form's other parts.
    struct Contexto {
        // The condition on the service types a customer or department login may use.
        std::function<QString()> filtroTiposServicio;
        // The query tables of another branch's customers and departments, before their names.
        std::function<void()> alineaClientes;
        std::function<void()> alineaDepartamentos;
        // The hint of the destination's serving branch.
        std::function<void(const QString&)> hintAgenciaDestino;
        // The rules that follow the destination shown: country, return, time window, customs.
        std::function<void()> reglasDestino;
        // The navigation among the extra destinations.
        std::function<void()> muestraNavegacion;
    };

    PaginaEnvio(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre = nullptr);

    QStringList BotonesReglas() const override;
    void PasoMostrar(bool sesionConPerfil) override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    void CompruebaPermisos(bool tienePerfil) override;
    void MarcaAnulado(bool anulado) override;

    // Binds the editors to the shipment's and the destinations' tables.
    void EnlazaTablas();
    // The sender's name edit's buttons and its town edit's first one, for a session that may send
    // abroad.
    void MuestraBotonesInternacional(bool visibles);
    // The controls and buttons of the shipment's entry or edit (E) or of its browsing, by the
    // rights, the opening and data modes and the session.
    void ActivaEdicionEnvio(bool E);
    // The control an entry or edit begins in; none when none may take the focus.
    QWidget* FocoEdicion() const;
    // Every editor of the header, the blocks and the shipment's data takes the Tab key again.
    void RestauraTabStopEnvio();
    // The descriptions of the codes shown (or all emptied).
    void MuestraDescripcionesEnvio(bool limpia);
    // The descriptions of the destination shown (its country, service type, route exit and
    // branch), then the rules that follow from them.
    void MuestraDescripcionesDestino();
    // The notice buttons' pictures: a notice set for the sender, or for the recipient (the
    // current extra destination's with several destinations).
    void ActualizaIconosAvisos();
    // Shows the current extra destination in the destination panel (true) or the shipment's own.
    void MuestraDestinosMultiples(bool mostrar);
    // The address blocks' edits and rows on the page; the form adds its call-backs.
    DireccionesFormulario::Contexto ContextoDirecciones() const;
    // The origin and destination blocks share the width given.
    void AjustaBloques(int ancho);

    // The notice button of the sender's (true) or of the recipient's block.
    QPushButton* BotonAvisosBloque(bool remitente) const { return remitente ? m_bloques->avisosRem : m_bloques->avisosDes; }
    // The header's fields of the charge, origin and destination branches, the customer's, the
    // department's and the country of the shipment's destination or of the current extra one.
    CampoCodigo& CampoAgenciaCargo() const { return *m_ageCargo; }
    CampoCodigo& CampoAgenciaOrigen() const { return *m_bloques->ageOri; }
    CampoCodigo& CampoAgenciaDestino(bool destinos = false) const { return destinos ? *m_bloques->ageDesDestinos : *m_bloques->ageDes; }
    CampoCodigo& CampoCliente() const { return *m_cli; }
    CampoCodigo& CampoDepartamento() const { return *m_cliDep; }
    CampoCodigo& CampoPais(bool destinos) const { return destinos ? *m_bloques->paisDestinos : *m_bloques->pais; }
    // The service type and the route exit of the shipment or of the current extra destination.
    CampoCodigo& CampoTipoServicio(bool destinos) const { return destinos ? *m_tipoServDestinos : *m_tipoServ; }
    CampoCodigo& CampoSalidaRuta(bool destinos) const { return destinos ? *m_salRutaDestinos : *m_salRuta; }
    // The destination block's edits: the shipment's, or the current extra destination's.
    const BloquesEnvio::Bloque& BloqueDestino(bool destinos) const { return destinos ? m_bloques->bloqueDestinos : m_bloques->bloqueDes; }

    EnlacesEnvio& Enlaces() { return m_enlaces; }
    // The origin, destination and extra destination blocks.
    const BloquesEnvio& Bloques() const { return *m_bloques; }
    PaginaDatosEnvio& Datos() const { return *m_datos; }
    PaginaDatosAdicionales& Adicionales() const { return *m_adicionales; }
    QTabWidget* pcDatosEnvio() const { return m_interiores; }
    PaginaDocumentos& Documentacion() const { return *m_documentos; }
    QWidget* pnEnvioFecha() const { return m_fecha; }
    QWidget* pnEnvioOriDest() const { return m_bloques->oriDest; }
    QWidget* pnEnvioOrigen() const { return m_bloques->origen; }
    QWidget* pnEnvioOrigenPos() const { return m_bloques->origenPos; }
    QWidget* pnEnvioDestino() const { return m_bloques->destino; }
    QWidget* pnEnvioDestinoPos() const { return m_bloques->destinoPos; }
    QWidget* pnEnvioDestinoPosDestinos() const { return m_bloques->destinoDestinos; }
    QWidget* pnEnvioDatos() const { return m_panelDatos; }
    widgets::ImageComboBox* icbTransito() const { return m_transito; }
    QLabel* lbCliAutEnvASuCar() const { return m_autorizaCargo; }
    QLineEdit* edKmsCanDes() const { return m_bloques->kilometros; }
    QCheckBox* chbdbEnvRevision() const { return m_revision; }
    QCheckBox* chbdbAlmacen() const { return m_almacen; }

private:
    void construyeCabecera();

    Contexto m_propio;
    EnlacesEnvio m_enlaces;
    QWidget* m_fecha = nullptr;
    QWidget* m_panelDatos = nullptr;
    QTabWidget* m_interiores = nullptr;
    PaginaDocumentos* m_documentos = nullptr;
    PaginaDatosEnvio* m_datos = nullptr;
    PaginaDatosAdicionales* m_adicionales = nullptr;
    widgets::ImageComboBox* m_transito = nullptr;
    QLabel* m_autorizaCargo = nullptr;
    QCheckBox* m_revision = nullptr;
    QCheckBox* m_almacen = nullptr;
    CampoCodigo *m_ageCargo = nullptr, *m_cli = nullptr, *m_cliDep = nullptr, *m_tipoServ = nullptr, *m_salRuta = nullptr;
    // The extra destination's twins.
    CampoCodigo *m_tipoServDestinos = nullptr, *m_salRutaDestinos = nullptr;
    std::unique_ptr<BloquesEnvio> m_bloques;
};

} // namespace envios
