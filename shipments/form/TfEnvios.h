#pragma once

#include "data/TableOperations.h"
#include "base/appGlobales.h"
#include "framework/forms/TModoApertura.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "shipments/form/AperturaEnvios.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/MostrarEnvio.h"
#include "shipments/form/PartesEnvio.h"
#include "shipments/routines/CargasEnvio.h"
#include "shipments/routines/CodigosEnvio.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <memory>

class AccionesEnvio;
class BultosEnvio;
class CabeceraEnvio;
class AvisosRegistro;
class CamposEnvio;
class CampoCodigo;
class ClaveEnvio;
class DireccionesFormulario;
class DevolucionesEnvio;
class OtrosComandosEnvio;
class ImpresionesEnvio;
class EdicionEnvio;
class GrabacionEnvio;
class PreparacionEnvio;
class PreparacionEnvioRecogida;
class ComandosFormulario;
class RejillasEnvios;
class CargadorPestanas;
template <class Modelo>
struct ContextoPagina;
class IndicadoresEnvio;
class MantenimientosEnvio;
class SerieDestinos;
class ComandosGrabarEnvio;
class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolBar;
class QWidget;

namespace envios {
class PaginaCargos;
class PaginaDocumentos;
class PaginaPOD;
class PaginaEnvio;
class PaginaSolicitudAC;
class PaginaIntervencionesAC;
class PaginaPartesCobertura;
class PaginaGarantias;
class PaginaLiquidacion;
class PaginaEstados;
class PaginaMensajes;
class PaginaTrazRep;
class PaginaTrazabilidad;
class PaginaImputaciones;
class PaginaOtrosDatos;
class PaginaSeguimiento;
class PaginaIncidencias;
class PaginaFormularioEnvio;
} // namespace envios

namespace widgets {
class ButtonEdit;
class CurrencyEdit;
class Editor;
class DataSource;
class Grid;
class GridTableView;
class TextEdit;
} // namespace widgets

// "Mantenimiento de envíos": one shipment at a time, looked up by its key, with its detail tabs
// (states, charges, follow-up, proof of delivery, incidents, traceability, settlement, messages,
// requests, interventions, imputations, cover claims, guarantees). The form frees itself when it
// closes. Its loads go through CargasEnvio; its commands are keyed by their buttons' names
// (Comandos()), so that keys and other commands press buttons and never run a hidden or disabled
// one.
class TfEnvios : public TfFormBase, public MostrarEnvio::Pasos, public AperturaEnvios::Formulario, public PartesEnvio::Formulario {
    Q_OBJECT

public:
    using TModoDatos = EnvioMostrado::TModoDatos;

    explicit TfEnvios(QWidget* parent = nullptr);
    ~TfEnvios() override;

    // The shown shipment.
    EnvioMostrado& Envio() const override { return *m_envio; }
    // The header: the key edits, the status labels and the associated pickup.
    CabeceraEnvio& Cabecera() const { return *m_cabecera; }
    // The shipment tab's page (tsEnvio).
    envios::PaginaEnvio& PestanaEnvio() const { return *m_paginaEnvio; }
    // The pages of the tab sheets in their order, and each by its class.
    const QList<envios::PaginaFormularioEnvio*>& Paginas() const { return m_paginas; }
    envios::PaginaCargos& Cargos() const { return *m_paginaCargos; }
    envios::PaginaDocumentos& Documentos() const { return *m_paginaDocumentos; }
    envios::PaginaPOD& POD() const { return *m_paginaPOD; }
    envios::PaginaSolicitudAC& SolicitudAC() const override { return *m_paginaSolicitudAC; }
    envios::PaginaIntervencionesAC& IntervencionesAC() const override { return *m_paginaIntervencionesAC; }
    envios::PaginaPartesCobertura& PartesCobertura() const override { return *m_paginaPartesCobertura; }
    envios::PaginaGarantias& Garantias() const override { return *m_paginaGarantias; }
    envios::PaginaLiquidacion& Liquidacion() const { return *m_paginaLiquidacion; }
    envios::PaginaEstados& Estados() const { return *m_paginaEstados; }
    envios::PaginaTrazabilidad& Trazabilidad() const { return *m_paginaTrazabilidad; }
    envios::PaginaTrazRep& TrazRep() const { return *m_paginaTrazRep; }
    envios::PaginaMensajes& Mensajes() const { return *m_paginaMensajes; }
    envios::PaginaImputaciones& Imputaciones() const override { return *m_paginaImputaciones; }
    envios::PaginaOtrosDatos& OtrosDatos() const { return *m_paginaOtrosDatos; }
    envios::PaginaSeguimiento& Seguimiento() const { return *m_paginaSeguimiento; }
    envios::PaginaIncidencias& Incidencias() const { return *m_paginaIncidencias; }
    TModoApertura ModoApertura() const { return m_envio->ModoApertura(); }
    void setModoApertura(TModoApertura modo) { m_envio->setModoApertura(modo); }
    TModoDatos ModoDatos() const { return m_envio->ModoDatos(); }
    void setModoDatos(TModoDatos modo) { m_envio->setModoDatos(modo); }
    const QString& CodRecogida() const { return m_partes->codRecogida; }
    void setCodRecogida(const QString& codigo) override { m_partes->codRecogida = codigo; }
    bool EstadoRealizadoRec() const { return m_partes->estadoRealizadoRec; }
    void setEstadoRealizadoRec(bool on) override { m_partes->estadoRealizadoRec = on; }
    // The pickup data's kilometres-authorised flag (B_AUT_KM), set by the pickup openers.
    bool RecogidaAutorizaKm() const { return m_partes->recogida.AutKm; }
    void setRecogidaAutorizaKm(bool on) { m_partes->recogida.AutKm = on; }
    // The pickup data that prefills a new shipment in the pickup modes.
    void setRecogida(const TStructRecAEnvio& recogida) override { m_partes->recogida = recogida; }

    ComandosFormulario& Comandos() const override { return *m_comandos; }
    CargasEnvio& Cargas() const { return *m_cargas; }
    bool DestinosMultiples() const { return m_envio->DestinosMultiples(); }
    // The delivered states ("EstEntregado", "EstEntrRep", "EstEntrRepPar") read when shown.
    QStringList EstadosEntregado() const { return m_envio->EstadosEntregado(); }
    // The header fields' handlers and rules.
    CamposEnvio& Campos() const { return *m_partes->campos; }
    // The address blocks' lookups and fills.
    DireccionesFormulario& Direcciones() const { return *m_partes->direcciones; }
    // The save of the shipment and of its proof of delivery.
    GrabacionEnvio& Grabacion() const { return *m_partes->grabacion; }
    // The loads, closes and image loads of the shown shipment.
    MostrarEnvio& Mostrar() const { return *m_mostrar; }
    // The parcel commands and the parcels' loader (after the create step).
    BultosEnvio& Bultos() const { return *m_partes->bultos; }
    // The header's buttons and copies, the associated-service offer and the parcels to
    // consolidate (after the create step).
    AccionesEnvio& Acciones() const { return *m_partes->acciones; }
    // The key edits' handlers and the header's reload and associated commands (after the create step).
    ClaveEnvio& Clave() const { return *m_partes->clave; }
    // The condition on the service types a customer or department login may use (empty for staff).
    const QString& FiltroTiposServicio() const { return m_filtroTiposServicio; }
    // The shipment's notice flags and their windows (after the create step).
    AvisosRegistro& Avisos() const { return *m_partes->avisos; }
    // "Nuevo" by opening mode and the merge of a not-imported record (after the create step).
    PreparacionEnvio& Preparacion() const { return *m_partes->preparacion; }
    // The series of a pickup's destinations and the navigation among the extra destinations (after
    // the create step).
    SerieDestinos& Serie() const { return *m_partes->serie; }
    // The header's indicators, field checks and agency hints (after the create step).
    IndicadoresEnvio& Indicadores() const { return *m_partes->indicadores; }

    // --- loading and showing ---
    void MuestraEnvio(const TClaveEnvio& clave, bool BuscaCargoAlbaran) override;
    void CierraTablasEnvio(bool completo) override;
    void MuestraImportesEnvio() override;
    void ActualizaIconosAvisos() override;
    void MarcaEnvioAnulado(bool anulado) override;
    bool EnvioAnulado() const { return m_envio->Anulado(); }

    // --- editing states, tabs and rights ---
    void ActivaEdicionEnvio(bool edicion) override;
    // The six tab sheets that follow the shipment shown: cover reports, follow-up, guarantees,
    // documents, messages (its page's) and other data, in this order.
    void ConfiguraPestanasEnvio() override;
    bool PermisoEdicion() const { return m_envio->PermisoEdicion(); }
    // Whether what is being entered in the shipment, proof or follow-up may be dropped: the question
    // is asked when the user changed it since its entry began, unless the close under way asked.
    enum class Entrada { Envio, POD, Seguimiento };
    bool ConfirmaCancelar(std::initializer_list<Entrada> entradas) const;
    bool ConfirmaCancelarEnvio() const override { return ConfirmaCancelar({Entrada::Envio}); }
    // An opening that replaces the open form drops its changes without the question.
    void setCancelaConfirmado(bool confirmado) override { m_cancelaConfirmado = confirmado; }
    bool ConfirmaCancelarEntradas() const override { return ConfirmaCancelar({Entrada::Envio, Entrada::POD, Entrada::Seguimiento}); }
    bool PermisoSeguimiento() const { return m_envio->PermisoSeguimiento(); }
    bool PermisoMantAux() const { return m_envio->PermisoMantAux(); }
    // The branch user's advanced-profile switch "PenaEnvio", read when the form is shown.
    bool PermisoPenaEnvio() const { return m_envio->PermisoPenaEnvio(); }

    // --- display operations of the header ---
    void HabilitaBotonesIncidencias() override;
    void ConfiguraFranjaHoraria() override;
    IndicadoresEnvio* IndicadoresHechos() const override { return m_partes ? m_partes->indicadores.get() : nullptr; }

    // The tab sheet of pcGeneral by component name.
    QWidget* Pestana(const QString& nombre) const override;
    QTabWidget& Pestanas() const override { return *pcGeneral; }
    bool PestanaVisible(const QString& nombre) const;
    void setPestanaVisible(const QString& nombre, bool visible);
    QAction* Boton(const QString& nombre) const;
    // The form keyboard, seen before the controls.
    bool TeclaPrevia(const QKeyEvent& key) override;

    QTabWidget* pcGeneral = nullptr;

private:
    void FormCreate() override;
    void CargaAyudasTeclado() override;
    void FormShow() override;
    void CompruebaPermisos() override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void construyePestanaEnvio();
    MostrarEnvio::Paginas paginasMostradas() const;
    void bloqueaOtrasPestanas(const QWidget* pagina, bool edicion);
    // Adds a page after the tab sheets made so far; its buttons are the form's too.
    template <class Pagina>
    Pagina* anadePagina(Pagina* pagina)
    {
        anadePaginaEnvio(pagina);
        return pagina;
    }
    void anadePaginaEnvio(envios::PaginaFormularioEnvio* pagina);
    void pasoPerfil();
    void instalaManejadores();
    void restauraManejadores();
    bool eventFilter(QObject* watched, QEvent* event) override;

    CabeceraEnvio* m_cabecera = nullptr;
    std::unique_ptr<CargasEnvio> m_cargas;
    std::unique_ptr<MostrarEnvio> m_mostrar;
    RejillasEnvios* m_rejillas = nullptr;
    std::unique_ptr<PartesEnvio> m_partes;
    ComandosFormulario* m_comandos = nullptr;
    EnvioMostrado* m_envio = nullptr;
    std::unique_ptr<CargadorPestanas> m_cargador;
    std::unique_ptr<ContextoPagina<EnvioMostrado>> m_contextoPaginas;
    QList<envios::PaginaFormularioEnvio*> m_paginas;
    envios::PaginaCargos* m_paginaCargos = nullptr;
    envios::PaginaDocumentos* m_paginaDocumentos = nullptr;
    envios::PaginaPOD* m_paginaPOD = nullptr;
    envios::PaginaEnvio* m_paginaEnvio = nullptr;
    envios::PaginaSolicitudAC* m_paginaSolicitudAC = nullptr;
    envios::PaginaIntervencionesAC* m_paginaIntervencionesAC = nullptr;
    envios::PaginaPartesCobertura* m_paginaPartesCobertura = nullptr;
    envios::PaginaGarantias* m_paginaGarantias = nullptr;
    envios::PaginaLiquidacion* m_paginaLiquidacion = nullptr;
    envios::PaginaEstados* m_paginaEstados = nullptr;
    envios::PaginaTrazabilidad* m_paginaTrazabilidad = nullptr;
    envios::PaginaTrazRep* m_paginaTrazRep = nullptr;
    envios::PaginaMensajes* m_paginaMensajes = nullptr;
    envios::PaginaImputaciones* m_paginaImputaciones = nullptr;
    envios::PaginaOtrosDatos* m_paginaOtrosDatos = nullptr;
    envios::PaginaSeguimiento* m_paginaSeguimiento = nullptr;
    envios::PaginaIncidencias* m_paginaIncidencias = nullptr;

    bool m_cerrando = false;
    bool m_cancelaConfirmado = false;
    ValoresIniciales m_inicialEnvio;
    QString m_filtroTiposServicio;

    QHash<QString, QWidget*> m_pestanas;
    QHash<QString, QAction*> m_botones;
};

inline TfEnvios* fEnvios = nullptr;
