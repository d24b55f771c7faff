#include "shipments/form/TfEnvios.h"

#include "shipments/form/RejillasEnvios.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/AvisosEnvio.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DireccionesEnvio.h"
#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "framework/forms/appDirecciones.h"
#include "framework/forms/appPerfiles.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/AccionesEnvio.h"
#include "shipments/form/BultosEnvio.h"
#include "shipments/form/EdicionEnvio.h"
#include "shipments/form/AyudasTecladoEnvios.h"
#include "shipments/form/CabeceraEnvio.h"
#include "shipments/form/CamposEnvio.h"
#include "framework/forms/CargadorPestanas.h"
#include "shipments/form/PaginaCargos.h"
#include "shipments/form/PaginaPOD.h"
#include "shipments/form/PaginaDatosEnvio.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/PaginaGarantias.h"
#include "shipments/form/PaginaIntervencionesAC.h"
#include "shipments/form/PaginaPartesCobertura.h"
#include "shipments/form/PaginaSolicitudAC.h"
#include "shipments/form/PaginaEstados.h"
#include "shipments/form/PaginaMensajes.h"
#include "shipments/form/PaginaTrazRep.h"
#include "shipments/form/PaginaTrazabilidad.h"
#include "shipments/form/PaginaImputaciones.h"
#include "shipments/form/PaginaOtrosDatos.h"
#include "shipments/form/PaginaSeguimiento.h"
#include "shipments/form/PaginaIncidencias.h"
#include "shipments/form/PaginaIncActuaciones.h"
#include "shipments/form/DescripcionesEnvio.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/ImpresionesEnvio.h"
#include "shipments/form/IndicadoresEnvio.h"
#include "shipments/form/ClaveEnvio.h"
#include "shipments/form/DevolucionesEnvio.h"
#include "shipments/form/OtrosComandosEnvio.h"
#include "shipments/form/PaginaLiquidacion.h"
#include "shipments/form/GrabacionEnvio.h"
#include "shipments/form/PreparacionEnvio.h"
#include "shipments/form/PreparacionEnvioRecogida.h"
#include "shipments/form/ComandosGrabarEnvio.h"
#include "shipments/form/SerieDestinos.h"
#include "shipments/form/MantenimientosEnvio.h"
#include "shipments/form/MostrarEnvio.h"

#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// A step of the header's indicators or the destination's rules, once the create step made them.
std::function<void()> indica(const TfEnvios& f, void (IndicadoresEnvio::*paso)())
{
    return [&f, paso] {
        if (IndicadoresEnvio* indicadores = f.IndicadoresHechos())
            (indicadores->*paso)();
    };
}

// The form's display steps and header controls for the parts that load, edit and save.
PresentacionEnvio presentacionDe(TfEnvios& f)
{
    return {[&f](const TClaveEnvio& clave, bool busca) { f.MuestraEnvio(clave, busca); }, [&f](bool completo) { f.CierraTablasEnvio(completo); },
            [&f] { f.Cabecera().MuestraCodigo(fcdmMantenimientos->tbEnvios); }, [&f] { f.MuestraImportesEnvio(); }, [&f](bool limpia) { f.PestanaEnvio().MuestraDescripcionesEnvio(limpia); },
            [&f](bool edicion) { f.ActivaEdicionEnvio(edicion); }, [&f] { f.ConfiguraPestanasEnvio(); }, indica(f, &IndicadoresEnvio::MuestraTipoAsociado),
            indica(f, &IndicadoresEnvio::MuestraSegundasDir), indica(f, &IndicadoresEnvio::MuestraPendienteValidar), indica(f, &IndicadoresEnvio::MuestraModificacionDestinatario),
            indica(f, &IndicadoresEnvio::MuestraCambioFechaCliente), indica(f, &IndicadoresEnvio::MuestraGenEtiqDev), indica(f, &IndicadoresEnvio::MuestraGenRecogida),
            indica(f, &IndicadoresEnvio::HabilitaRecogidaAsociada), indica(f, &IndicadoresEnvio::MuestraTipoTransito), indica(f, &IndicadoresEnvio::MuestraEstadoActual),
            indica(f, &IndicadoresEnvio::CalculaKmsDestino), indica(f, &IndicadoresEnvio::HabilitaPais), indica(f, &IndicadoresEnvio::HabilitaRetorno), [&f] { f.ConfiguraFranjaHoraria(); },
            indica(f, &IndicadoresEnvio::HabilitaPagosAduana)};
}

} // namespace

TfEnvios::TfEnvios(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEnvios"_s);
    setWindowTitle(u"Mantenimiento de envíos"_s);
    setMinimumSize(792, 700);
    resize(784, 713);
    m_comandos = new ComandosFormulario(this);
    Q_ASSERT(fClientDataModule && fcdmMantenimientos && fcdmConsultas);
    m_envio = new EnvioMostrado(*fcdmMantenimientos, *fcdmConsultas, this);
    m_cargador = std::make_unique<CargadorPestanas>(CargadorPestanas::Contexto{
        [this] { return m_envio->Cargado(); },
        [this](MemTable& tabla) { m_envio->AsignaParametros(tabla); },
        [this] { m_cabecera->EnfocaBuscar(); },
        [](const QList<TMaestroDetalle>& entradas) { fClientDataModule->TraeMaestroDetalle(entradas, ServiceKind::MantenimientosService); }});

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    columna->setContentsMargins(4, 4, 4, 0);
    columna->setSpacing(4);
    m_cabecera = new CabeceraEnvio(*this, contenido);
    m_contextoPaginas =
        std::make_unique<ContextoPaginaEnvio>(ContextoPaginaEnvio{*this, *m_envio, *m_comandos, *m_cargador, m_cabecera->bBuscarEnvio});
    columna->addWidget(m_cabecera);

    pcGeneral = new QTabWidget(contenido);
    pcGeneral->setObjectName(u"pcGeneral"_s);
    columna->addWidget(pcGeneral, 1);
    construyePestanaEnvio();
    m_mostrar = std::make_unique<MostrarEnvio>(*m_envio, *m_comandos, *m_cabecera, *pcGeneral,
        MostrarEnvio::Paginas{*m_paginaEnvio, *m_paginaEstados, *m_paginaCargos, *m_paginaPOD, *m_paginaIncidencias,
                              *m_paginaIntervencionesAC, *m_paginaTrazabilidad, *m_paginaTrazRep, *m_paginaMensajes, *m_paginaSolicitudAC,
                              *m_paginaPartesCobertura, *m_paginaImputaciones, *m_paginaGarantias, *m_paginaOtrosDatos, *m_paginaSeguimiento},
        *this);
    setContenido(contenido);
    m_campos = std::make_unique<CamposEnvio>(
        *m_contextoPaginas, *m_paginaEnvio, *m_cabecera->medbAlbaran, m_filtroTiposServicio,
        CamposEnvio::Contexto{[this](const MemTable* tabla, bool limpia) { m_avisos->CargaAvisosClienteEditable(tabla, limpia); }, indica(*this, &IndicadoresEnvio::HabilitaPagosAduana)});
    m_campos->Conecta();
    DireccionesEnvio::Context direcciones = m_paginaEnvio->ContextoDirecciones();
    direcciones.pagosAduana = indica(*this, &IndicadoresEnvio::HabilitaPagosAduana);
    direcciones.avisosDirHab = [this](bool remitente) { m_avisos->CargaAvisosDirHabEditable(remitente); };
    direcciones.propuestaAvisos = [this](bool remitente, bool destinoExtra, TStructCliDirHab& direccion) {
        m_avisos->PropuestaDirHab(remitente, destinoExtra, direccion);
    };
    // A destination whose branch handles no documents loses its unsaved ones.
    direcciones.reglaDocumentos = [this](int destino) {
        m_paginaDocumentos->ConfiguraTabDocumentos();
        if (!m_paginaDocumentos->TabDocumentosVisible())
            m_campos->BorraDocumentosDestino(destino);
    };
    direcciones.hintAgencia = [this](DireccionesEnvio::Bloque bloque, const QString& agencia) {
        bloque == DireccionesEnvio::Bloque::Origen ? m_campos->HintAgenciaOrigen(agencia) : m_campos->HintAgenciaDestino(agencia);
    };
    m_direcciones = new DireccionesEnvio(*fcdmConsultas, fcdmMantenimientos->tbCliDirHab, std::move(direcciones));
    m_grabacion = std::make_unique<GrabacionEnvio>(
        *m_contextoPaginas, presentacionDe(*this),
        GrabacionEnvio::Controles{*m_paginaEnvio, *m_paginaEstados, *m_paginaCargos, *m_paginaDocumentos, *m_paginaPartesCobertura,
                                  *m_paginaGarantias, *m_cabecera->bRefrescaTodo},
        GrabacionEnvio::Contexto{[this](const remoting::DataParameterArray& salidas) { m_serie->TrasGrabarEnvio(salidas); },
                                 [this] { m_envio->RecuerdaGuardado(); }, [this] { return m_bultos->EditaBultos(); },
                                 [this] { m_acciones->ConsolidaBultosEnvio(); },
                                 [this](bool mostrar) { m_campos->MuestraAutorizacionCargoCliente(mostrar); }, [this] { return m_codRecogida; },
                                 [this] { return m_estadoRealizadoRec; }, [this](const QString& codigo) { m_codEnvio = codigo; },
                                 [](const QString& envio, const QString& recogida, bool realizado) {
                                     return AsignaEnvioRecogida(envio, recogida, realizado, true);
                                 }});
    m_cabecera->medbAlbaran->installEventFilter(this);
    fEnvios = this;
}

TfEnvios::~TfEnvios()
{
    // The pages' handlers reach members that go before the pages.
    for (QTabWidget* paginas : findChildren<QTabWidget*>()) {
        disconnect(paginas, nullptr, this, nullptr);
        disconnect(paginas, &QTabWidget::currentChanged, nullptr, nullptr);
    }
    conservaDesplegables();
    restauraManejadores();
    if (fEnvios == this)
        fEnvios = nullptr;
}

void TfEnvios::anadePaginaEnvio(PaginaFormularioEnvio* pagina)
{
    pagina->AnadeA(*pcGeneral);
    m_pestanas.insert(pagina->objectName(), pagina);
    m_botones.insert(pagina->BotonesPagina());
    for (const PaginaFormulario* interior : pagina->findChildren<PaginaFormulario*>())
        m_botones.insert(interior->BotonesPagina());
    m_paginas.append(pagina);
}

void TfEnvios::construyePestanaEnvio()
{
    const auto opcionPerfil = [](const QString& opcion) { return OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, opcion); };
    m_paginaEnvio = anadePagina(new PaginaEnvio(*m_contextoPaginas,
                                                {[this] { return m_filtroTiposServicio; },
                                                 [this] { m_campos->AlineaClientes(); },
                                                 [this] { m_campos->AlineaDepartamentos(); },
                                                 [this](const QString& agencia) { m_campos->HintAgenciaDestino(agencia); },
                                                 [this] {
                                                     if (!m_indicadores)
                                                         return ConfiguraFranjaHoraria();
                                                     m_indicadores->HabilitaPais();
                                                     m_indicadores->HabilitaRetorno();
                                                     ConfiguraFranjaHoraria();
                                                     m_indicadores->HabilitaPagosAduana();
                                                 },
                                                 [this] {
                                                     if (m_serie)
                                                         m_serie->MuestraNavegacion();
                                                 }},
                                                pcGeneral));
    m_paginaDocumentos = &m_paginaEnvio->Documentacion();

    m_paginaEstados = anadePagina(new PaginaEstados(*m_contextoPaginas,
                                                    {indica(*this, &IndicadoresEnvio::MuestraEstadoActual),
                                                     [this] { m_paginaIncidencias->CargaIncidenciasEnvio(); },
                                                     [this] { m_comandos->pulsa(u"tbtnRefrescarEnvio"_s); },
                                                     [this] {
                                                         MuestraEnvio(m_cabecera->Clave(), false);
                                                         m_cabecera->EnfocaClave();
                                                     },
                                                     [this] { m_acciones->MuestraEnvioAsociado(); },
                                                     [this](int tipo) { m_acciones->OfreceServicioAsociado(tipo); }},
                                                    pcGeneral));
    m_paginaCargos = anadePagina(new PaginaCargos(*m_contextoPaginas, {[this] { m_paginaLiquidacion->CargaLiqCargos(); }}, pcGeneral));
    m_paginaSeguimiento = anadePagina(new PaginaSeguimiento(*m_contextoPaginas,
                                                            {[this](bool edicion) { bloqueaOtrasPestanas(m_paginaSeguimiento, edicion); },
                                                             [this] { return m_cancelaConfirmado; }},
                                                            pcGeneral));

    m_paginaPOD = anadePagina(new PaginaPOD(
        *m_contextoPaginas,
        {[this](int& codigoInfo) { return m_grabacion->GrabaPODEnvio(codigoInfo); },
         [this] { return ConfirmaCancelar({Entrada::POD}); },
         [this](bool edicion) { bloqueaOtrasPestanas(m_paginaPOD, edicion); },
         [this] { m_cabecera->EnfocaClave(); },
         [this] { m_acciones->MuestraEnvioAsociado(); },
         [this](int tipo) { m_acciones->OfreceServicioAsociado(tipo); },
         opcionPerfil},
        pcGeneral));

    m_paginaIncidencias = anadePagina(new PaginaIncidencias(
        *m_contextoPaginas,
        {.refresca = [this] { HabilitaBotonesIncidencias(); },
         .cargaEstados = [this] { m_paginaEstados->CargaEstadosEnvio(); },
         .estadoCambiado =
             [this] {
                 m_comandos->pulsa(QString::fromUtf16(PaginaEstados::Refrescar));
                 pcGeneral->setCurrentWidget(m_paginaEstados);
             },
         .fechaCambiada = [this] { m_comandos->pulsa(u"tbtnRefrescarEnvio"_s); },
         .ofreceServicioAsociado = [this](int tipo) { m_acciones->OfreceServicioAsociado(tipo); },
         .muestraEnvioAsociado =
             [this](const TClaveEnvio& clave, bool retorno) {
                 const std::optional<TClaveEnvio> asociado = m_cargas->BuscaEnvioAsociado(clave, retorno);
                 if (!asociado)
                     return;
                 MuestraEnvio(*asociado, false);
                 pcGeneral->setCurrentWidget(Pestana(u"tsEnvio"_s));
                 m_cabecera->meCodAgeCargo->setFocus();
             },
         .refrescaTodo = [this] { m_cabecera->bRefrescaTodo->click(); },
         .pulsaRefrescaTodo = [this] { m_comandos->pulsa(u"bRefrescaTodo"_s); },
         .olvidaImagenes = [this] { m_mostrar->OlvidaImagenesCargadas(); },
         .cargaDescripciones = [this] { CargaEnvDes(*m_envio); },
         .cargaHojaFax = CargaHojaFaxDes,
         .opcionPerfil = opcionPerfil},
        pcGeneral));

    m_paginaIntervencionesAC = anadePagina(new PaginaIntervencionesAC(*m_contextoPaginas, pcGeneral));
    m_paginaTrazabilidad = anadePagina(new PaginaTrazabilidad(*m_contextoPaginas, pcGeneral));
    m_paginaLiquidacion = anadePagina(new PaginaLiquidacion(
        *m_contextoPaginas,
        {[](const QList<TMaestroDetalle>& entradas) { fClientDataModule->TraeMaestroDetalle(entradas, ServiceKind::ConsultasService); }},
        pcGeneral));
    m_paginaTrazRep = anadePagina(new PaginaTrazRep(*m_contextoPaginas, pcGeneral));
    m_paginaMensajes = anadePagina(new PaginaMensajes(
        *m_contextoPaginas, {opcionPerfil}, pcGeneral));
    m_paginaSolicitudAC = anadePagina(new PaginaSolicitudAC(*m_contextoPaginas, pcGeneral));
    m_paginaPartesCobertura = anadePagina(new PaginaPartesCobertura(
        *m_contextoPaginas,
        {opcionPerfil,
         [this] { m_comandos->pulsa(QString::fromUtf16(PaginaCargos::Refrescar)); }},
        pcGeneral));
    m_paginaImputaciones = anadePagina(new PaginaImputaciones(*m_contextoPaginas, pcGeneral));
    m_paginaGarantias = anadePagina(new PaginaGarantias(*m_contextoPaginas, pcGeneral));
    m_paginaOtrosDatos =
        anadePagina(new PaginaOtrosDatos(*m_contextoPaginas, {[this] { pcGeneral->setCurrentWidget(Pestana(u"tsEnvio"_s)); }}, pcGeneral));
    m_paginaSolicitudAC->setVisibleEnPaginas(false);
}

// While a page edits its entry, the header and the other sheets but the other data wait.
void TfEnvios::bloqueaOtrasPestanas(const QWidget* pagina, bool edicion)
{
    m_cabecera->setEnabled(!edicion);
    for (int i = 0; i < pcGeneral->count(); ++i)
        if (QWidget* w = pcGeneral->widget(i); w != pagina && w != m_paginaOtrosDatos)
            pcGeneral->setTabEnabled(i, !edicion);
}

// --- create and show ---

void TfEnvios::FormCreate()
{
    TfFormBase::FormCreate();
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    m_cargas = std::make_unique<CargasEnvio>(*fClientDataModule, m, *fcdmConsultas);
    // A shipment loaded before the first show is judged by them too.
    m_envio->LeeEstadosEntregado();
    for (PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
        pagina->Crea(*m_comandos);
    m_paginaDocumentos->Crea(*m_comandos);
    m_indicadores = std::make_unique<IndicadoresEnvio>(
        *m_envio, *m_paginaEnvio, *m_paginaEstados, *m_direcciones, *m_campos, *m_cabecera);
    m_indicadores->InstalaPistas();
    m_campos->LimpiaFranjas();
    m_avisos = std::make_unique<AvisosEnvio>(AvisosEnvio::Context{this, m_paginaEnvio->pnEnvioFecha(), [this] { return m_envio->DestinosMultiples(); },
                                                                  [this] { ActualizaIconosAvisos(); }, &m.tbEnvios, &m.tbEnvAvisos,
                                                                  &m.tbEnvDestinos, &m.tbCliDirHab,
                                                                  {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s}});
    for (const auto& [boton, remitente] : {std::pair{PaginaEnvio::AvisosRem, true}, {PaginaEnvio::AvisosDes, false}}) {
        const auto abre = [this, remitente = remitente] { remitente ? m_avisos->AbreAvisosRemitente() : m_avisos->AbreAvisosDestinatario(); };
        m_comandos->registra(m_paginaEnvio->Boton(QString::fromUtf16(boton)), abre);
        m_comandos->registra(m_paginaEnvio->BotonAvisosBloque(remitente), abre);
    }
    m_paginaEnvio->EnlazaTablas();
    m_cabecera->Enlaza(m.tbEnvios);

    m_rejillas = new RejillasEnvios(*this, *m_comandos);
    m_rejillas->configura();

    // Create steps: customer service-type filter.
    m_filtroTiposServicio = m_envio->FiltroTiposServicioCliente();
    for (QWidget* b : {static_cast<QWidget*>(findChild<widgets::ButtonEdit*>(u"bebdNomOri"_s)),
                       static_cast<QWidget*>(findChild<widgets::ButtonEdit*>(u"bebdPobOri"_s))}) {
        auto* edit = static_cast<widgets::ButtonEdit*>(b);
        for (int i = 0; i < edit->buttons().size(); ++i)
            if (edit->objectName() == u"bebdNomOri" || i == 0)
                edit->setButtonVisible(i, SesionActiva.PermiteEnvioInt);
    }
    m_envio->setAnulado(false);

    connect(pcGeneral, &QTabWidget::currentChanged, this, [this] {
        if (auto* pagina = qobject_cast<PaginaFormulario*>(pcGeneral->currentWidget()))
            pagina->Muestra();
    });
    m_acciones = new AccionesEnvio(*m_contextoPaginas, *m_paginaEnvio, *m_paginaMensajes, *m_avisos, *m_cargas, *m_cabecera,
                                   {[this](const TClaveEnvio& c) { MuestraEnvio(c, false); },
                                    [this](const QString& destino, const QString& cargo, const QString& origen) {
                                        m_campos->HintAgenciaDestino(destino);
                                        m_campos->HintAgenciaCargo(cargo);
                                        m_campos->HintAgenciaOrigen(origen);
                                    }});
    m_acciones->Conecta();
    m_bultos = new BultosEnvio(*m_contextoPaginas, *m_paginaEnvio);
    m_bultos->RegistraComandos();
    m_devoluciones = std::make_unique<DevolucionesEnvio>(*m_contextoPaginas, *m_paginaEnvio, *m_cargas,
                                                         DevolucionesEnvio::Contexto{[this](const TClaveEnvio& c) { MuestraEnvio(c, false); }});
    m_devoluciones->RegistraComandos();
    m_otrosComandos = std::make_unique<OtrosComandosEnvio>(*m_contextoPaginas, *m_paginaEnvio, *m_bultos);
    m_otrosComandos->RegistraComandos();
    m_impresiones = std::make_unique<ImpresionesEnvio>(*m_contextoPaginas, *m_paginaEnvio, *m_cabecera->meCodAgeCargo, *m_cabecera->meCodAgeOri,
                                                       *m_cabecera->meAlbaran);
    m_impresiones->RegistraComandos();
    m_clave = new ClaveEnvio(*m_contextoPaginas, presentacionDe(*this),
                             {*m_cabecera, *m_cargas, *m_grabacion, *m_paginaCargos},
                             {[this] { m_acciones->MuestraAgenciasEnvio(); },
                              [this] {
                                  m_preparacion->VaciaTablaEnvios();
                                  m_avisos->VaciaTablaAvisos();
                                  PreparacionEnvio::VaciaTablaDoc();
                                  PreparacionEnvio::VaciaTablaAlbDev();
                                  PreparacionEnvio::VaciaTablaPlanEntregas();
                                  PreparacionEnvio::VaciaTablaDatosAdicionales();
                              }});
    m_clave->Conecta();
    m_edicion = std::make_unique<EdicionEnvio>(
        *m_contextoPaginas, presentacionDe(*this),
        EdicionEnvio::Controles{*m_cabecera, *m_paginaEnvio, *m_paginaEstados, *m_paginaPartesCobertura, *m_paginaGarantias,
                                *m_direcciones, *m_cargas, *m_grabacion},
        EdicionEnvio::Contexto{[this](const QString& mensaje, bool muestra) { return m_envio->PuedeModificar(mensaje, muestra); },
                               [this] { m_preparacion->FusionaRegistroNoImportado(); },
                               [this] { return ConfirmaCancelar({Entrada::Envio}); }, [this] { m_serie->CancelaEnvio(); },
                               [this](int destino) { m_campos->BorraDocumentosDestino(destino); },
                               [this](bool mostrar) { m_campos->MuestraAutorizacionCargoCliente(mostrar); },
                               [this](const QString& c) { m_campos->HintAgenciaCargo(c); }, [this](const QString& c) { m_campos->HintAgenciaOrigen(c); },
                               [this](const QString& c) { m_campos->HintAgenciaDestino(c); }, [this] { return RecogidaAutorizaKm(); }});
    m_edicion->RegistraComandos();
    m_mantenimientos = std::make_unique<MantenimientosEnvio>(*m_contextoPaginas, *m_paginaEnvio);
    m_mantenimientos->RegistraComandos();
    m_preparacion = std::make_unique<PreparacionEnvio>(
        *m_contextoPaginas, presentacionDe(*this),
        PreparacionEnvio::Controles{*m_cabecera, *m_paginaEnvio, *m_paginaEstados, *m_campos, *m_direcciones, *m_avisos, *m_cargas, *m_grabacion},
        PreparacionEnvio::Contexto{[this](const MemTable* tabla, bool limpia) { m_avisos->CargaAvisosClienteEditable(tabla, limpia); },
                                   [this](bool anulado) { MarcaEnvioAnulado(anulado); }, [this] { m_preparacionRecogida->PreparaEnvioRecogida(); }});
    m_preparacion->RegistraComandos();
    m_preparacionRecogida = std::make_unique<PreparacionEnvioRecogida>(
        *m_envio, PreparacionEnvioRecogida::Recogida{m_recogida, m_codRecogida},
        PreparacionEnvioRecogida::Controles{*m_paginaEnvio, *m_avisos, *m_preparacion},
        PreparacionEnvioRecogida::Contexto{[this](bool kmsAutorizados) {
                                               m_serie->Inicia(kmsAutorizados);
                                               m_serie->ActualizaContadorDestinos();
                                           },
                                           [this] {
                                               const auto& b = m_serie->Botones();
                                               return PreparacionEnvioRecogida::BotonesDestinos{b[4], b[0], b[1], b[2], b[3]};
                                           }});
    m_serie = new SerieDestinos(*m_contextoPaginas, presentacionDe(*this), {*m_paginaEnvio, *m_paginaDocumentos, *m_campos},
                                {[this] { return m_codRecogida; }, [this] { return m_estadoRealizadoRec; }, [this] { return m_codEnvio; },
                                 [this](const QString& codigo) { m_codEnvio = codigo; }});
    m_serie->Conecta();
    m_comandosGrabar = std::make_unique<ComandosGrabarEnvio>(*m_contextoPaginas, presentacionDe(*this), *m_paginaEnvio, *m_grabacion,
                                                             ComandosGrabarEnvio::Contexto{[this] { m_serie->PasoSerie(); }});
    m_comandosGrabar->Conecta();
    // Again, now that the grids and the proof's fields are there.
    CargaAyudasTeclado();
}

void TfEnvios::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    AyudasTecladoEnvios::Aplica(*this, {{u"pnDatosEnvPos"_s, m_paginaEnvio->Datos().pnEnvioDatosPos()}});
}

void TfEnvios::FormShow()
{
    TfFormBase::FormShow();
    // The page the opener asked for, which hiding and showing tabs below must not lose.
    QWidget* pedida = pcGeneral->currentWidget();
    m_envio->LeeEstadosEntregado();
    m_envio->setDestinosMultiples(false);
    m_direcciones->Arma();
    m_cabecera->AjustaCodigoCorto();
    m_envio->setPermisoPenaEnvio(false);

    m_paginaEstados->HabilitaNuevoEstado();
    ConfiguraPestanasEnvio();
    m_indicadores->MuestraEstadoActual();
    m_mostrar->HabilitaBotonesSolicitudes();

    const bool sesionConPerfil = SesionActiva.TipoLogin < LoginKind::Other;
    if (sesionConPerfil) {
        for (widgets::GridTableView* vista : findChildren<widgets::GridTableView*>()) {
            vista->setNavigatorVisible(false);
            vista->setFilterRowVisible(false);
            const QString n = vista->objectName();
            vista->setColumnAutoWidth(n != u"tvEnvIncidencias" && n != u"tvEnvIncActuaciones");
        }
        if (SesionActiva.TipoLogin == LoginKind::Branch) {
            m_envio->setPermisoPenaEnvio(OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, u"PenaEnvio"_s).value_or(false));
        }
    }

    m_filtroDirHab = fcdmMantenimientos->tbCliDirHab.filter();
    m_filtradoDirHab = fcdmMantenimientos->tbCliDirHab.isFiltered();
    ActivaEdicionEnvio(false);
    m_indicadores->MuestraPendienteValidar();
    m_indicadores->MuestraModificacionDestinatario();
    m_indicadores->MuestraCambioFechaCliente();

    for (PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
        pagina->PasoMostrar(sesionConPerfil);

    m_cabecera->bRefrescaTodo->setVisible(sesionConPerfil);

    if (pedida && PestanaVisible(pedida->objectName()))
        pcGeneral->setCurrentWidget(pedida);
    if (sesionConPerfil) {
        instalaManejadores();
        m_paginaSeguimiento->ActivaEdicionSeguimiento(false);
        m_paginaPOD->ActivaEdicionPOD(false);
        m_mostrar->PasoModoApertura(*m_cargas, SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department
                                                   ? fcdmMantenimientos->tbEnviosNoImpCliDep
                                                   : fcdmMantenimientos->tbEnviosNoImp);
        if (SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department)
            pasoPerfil();
        m_paginaPOD->MuestraGrabacionRapidaPOD();
    }
    if (!m_envio->Cargado())
        m_paginaEnvio->Datos().chbHorario()->setChecked(false);
    if (!m_cabecera->meCodAgeCargo->text().isEmpty() && m_cabecera->bBuscarEnvio->isEnabled())
        m_cabecera->bBuscarEnvio->setFocus();
    if (const QString central = m_envio->VariableGeneral(u"CodAgeCentral"_s); !central.isNull() && fcdmConsultas->tbConsVarGen.isActive()
        && fcdmConsultas->tbConsVarGen.find(u"V_NOM"_s, {core::Variant(u"CodAgeCentral"_s)})) {
        const bool propia = central == SesionActiva.CodAgencia;
        m_paginaEnvio->Datos().setValorVisible(propia);
        m_paginaIncidencias->MuestraSolucionado(propia);
        m_paginaPartesCobertura->setVisibleEnPaginas(propia);
    }
}

void TfEnvios::pasoPerfil()
{
    const MemTable* av = &fClientDataModule->tbPerfilesAv;
    const auto opcion = [av](const QString& nombre) { return OpcionPerfilAv(av, nombre); };
    for (PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
        pagina->PasoPerfil(opcion);
    for (int i = 0; i < pcGeneral->count(); ++i)
        if (pcGeneral->isTabVisible(i)) {
            pcGeneral->setCurrentIndex(i);
            break;
        }
}

// --- rights and editing states ---

void TfEnvios::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    bool edicion = false;
    if (TienePerfil())
        edicion = DerechoPerfil() == u"LE";
    bool seguimiento = edicion;
    MemTable* perfiles = tablaPerfiles();
    if (SesionActiva.BaseDatosActiva != u"ACTUAL" && !NomMenu().isEmpty() && perfiles && perfiles->isActive()
        && perfiles->locate(u"V_NOM_MENU"_s, {core::Variant(NomMenu())})) {
        const bool le = perfiles->value(u"V_TIPO"_s).toString() == u"LE";
        seguimiento = le;
    }
    bool mantAux = false;
    if (SesionActiva.TipoLogin < LoginKind::Other && perfiles && perfiles->isActive()) {
        if (const std::optional<int> fila = perfiles->find(u"V_NOM_MENU"_s, {core::Variant(u"bbtnAuxMantenimiento"_s)})) {
            const QString tipo = perfiles->valueAt(*fila - 1, perfiles->fieldIndex(u"V_TIPO"_s)).toString();
            mantAux = tipo == u"LE" || tipo == u"SL";
        }
    }
    m_envio->setPermisos(edicion, seguimiento, mantAux);
    // The pages read the rights just found.
    for (PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
        pagina->CompruebaPermisos(TienePerfil());
    // The imputation rules read the rights just set.
    m_paginaImputaciones->HabilitaBotonesImputaciones();
}

void TfEnvios::ActivaEdicionEnvio(bool E)
{
    m_envio->setEditando(E);
    m_cabecera->setEnabled(!E);
    m_paginaEnvio->ActivaEdicionEnvio(E);
    for (int i = 0; i < pcGeneral->count(); ++i)
        if (pcGeneral->widget(i) != m_paginaEnvio)
            pcGeneral->setTabEnabled(i, !E);
    pcGeneral->setFocusPolicy(E ? Qt::NoFocus : Qt::TabFocus);
    m_paginaOtrosDatos->HabilitaPestana();
    if (m_indicadores)
        m_indicadores->HabilitaRecogidaAsociada();
    m_paginaDocumentos->HabilitaBotones();

    QWidget* foco = E ? m_paginaEnvio->FocoEdicion() : m_cabecera->meCodAgeCargo;
    if (foco && foco->isEnabled())
        foco->setFocus();
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    if (E)
        m_inicialEnvio.capturaAlVolver(this, {&m.tbEnvios, &m.tbEnvAvisos, &m.tbEnvRef, &m.tbEnvDatosAdicionales, &m.tbEnvDestinos});
    else
        m_inicialEnvio.olvida();
}

void TfEnvios::ConfiguraPestanasEnvio()
{
    m_mostrar->ConfiguraPestanasEnvio();
}

// --- loading and the display operations ---

void TfEnvios::MuestraEnvio(const TClaveEnvio& clave, bool BuscaCargoAlbaran)
{
    m_mostrar->MuestraEnvio(*m_cargas, clave, BuscaCargoAlbaran);
}

void TfEnvios::CierraTablasEnvio(bool completo)
{
    m_mostrar->CierraTablasEnvio(completo);
}

void TfEnvios::MuestraImportesEnvio()
{
    if (creado())
        m_paginaEnvio->Datos().MuestraImportes();
}

void TfEnvios::ActualizaIconosAvisos()
{
    m_paginaEnvio->ActualizaIconosAvisos();
}

void TfEnvios::MarcaEnvioAnulado(bool anulado)
{
    m_envio->setAnulado(anulado);
    m_cabecera->MarcaAnulado(anulado);
    if (creado()) {
        CompruebaPermisos();
        ActivaEdicionEnvio(false);
        m_paginaPOD->ActivaEdicionPOD(false);
        m_paginaSeguimiento->ActivaEdicionSeguimiento(false);
        if (m_acciones)
            m_acciones->MuestraAgenciasEnvio();
    }
    if (creado()) {
        for (PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
            pagina->MarcaAnulado(anulado);
        // The tab configurations, the documents page's with its rule.
        m_paginaPartesCobertura->ConfiguraTabPartesCobertura();
        m_paginaSeguimiento->ConfiguraTabSeguimiento();
        m_paginaGarantias->ConfiguraTabGarantias();
        m_paginaDocumentos->MarcaAnulado(anulado);
        m_paginaMensajes->ConfiguraTabMensajes();
        m_paginaOtrosDatos->ConfiguraTabOtrosDatos();
        m_mostrar->HabilitaBotonesSolicitudes();
    }
}

void TfEnvios::HabilitaBotonesIncidencias()
{
    if (!creado())
        return;
    m_campos->HintAgenciaDestino(m_envio->Valor(u"V_COD_AGE_DES"_s));
    m_campos->HintAgenciaCargo(m_envio->Valor(u"V_COD_AGE_CARGO"_s));
    m_campos->HintAgenciaOrigen(m_envio->Valor(u"V_COD_AGE_ORI"_s));
    if (SesionActiva.TipoLogin >= LoginKind::Other)
        return;
    for (PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
        pagina->ReglasTrasMostrar();
    if (auto* pagina = qobject_cast<PaginaFormularioEnvio*>(pcGeneral->currentWidget()))
        pagina->TrasMostrarEnvio();
}

void TfEnvios::ConfiguraFranjaHoraria()
{
    m_campos->ConfiguraFranjaHoraria();
}

// --- images ---

// --- tabs and buttons ---

QWidget* TfEnvios::Pestana(const QString& nombre) const
{
    return m_pestanas.value(nombre);
}

bool TfEnvios::PestanaVisible(const QString& nombre) const
{
    QWidget* p = Pestana(nombre);
    return p && pcGeneral->isTabVisible(pcGeneral->indexOf(p));
}

void TfEnvios::setPestanaVisible(const QString& nombre, bool visible)
{
    if (QWidget* p = Pestana(nombre))
        pcGeneral->setTabVisible(pcGeneral->indexOf(p), visible);
}

QAction* TfEnvios::Boton(const QString& nombre) const
{
    return m_botones.value(nombre);
}

// --- table hooks ---

void TfEnvios::instalaManejadores()
{
    if (!m_rejillas || m_rejillas->Encadenados())
        return;
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    const QList<std::pair<MemTable*, std::function<void()>>> ganchos{
        {&m.tbEnvIncidencias, [this] { m_paginaIncidencias->IncidenciasAfterScroll(); }},
        {&m.tbEnvImputaciones, [this] { m_paginaImputaciones->FiltraImagenesImputacion(); }},
        {&m.tbEnvIncActuaciones, [this] { m_paginaIncidencias->Actuaciones().ActuacionesAfterScroll(); }},
        {&m.tbEnvTrazResLec, [this] { m_paginaTrazabilidad->FiltraDetalleTrazabilidad(); }},
        {&m.tbEnvTrazRepResLec, [this] { m_paginaTrazRep->FiltraDetalleTrazabilidadRep(); }},
        {&m.tbEnvModificaciones, [this] { m_paginaSolicitudAC->HabilitaFinalizarModificacion(); m_paginaSolicitudAC->HabilitaBotonesModificaciones(); }},
        {&m.tbEnvAnulaciones, [this] { m_paginaSolicitudAC->HabilitaFinalizarAnulacion(); m_paginaSolicitudAC->HabilitaBotonesAnulaciones(); }},
        {&m.tbEnvIntervenciones, [this] {
             m_paginaIntervencionesAC->FiltraTiposGestionIntervencion();
             m_paginaIntervencionesAC->FiltraResolucionesIntervencion();
             m_paginaIntervencionesAC->HabilitaBotonesIntervenciones();
             m_paginaIntervencionesAC->HabilitaBotonesResoluciones();
         }},
        {&m.tbEnvIntervResoluciones, [this] { m_paginaIntervencionesAC->HabilitaBotonesResoluciones(); }},
        {&m.tbEnvGarantias, [this] { m_paginaGarantias->HabilitaBotonesGarantias(); }},
        {&m.tbEnvPartesCobertura, [this] { m_paginaPartesCobertura->HabilitaBotonesPartesCobertura(); }},
    };
    for (const auto& [tabla, gancho] : ganchos)
        m_rejillas->EncadenaDespuesDesplazar(*tabla, gancho);
    m_rejillas->EncadenaAntesBorrar(m.tbEnvDoc, [this](MemTable& t) { m_paginaDocumentos->EnvDocBeforeDelete(t); });
    for (MemTable* t : {&m.tbEnvIncidencias, &m.tbEnvIncActuaciones, &m.tbEnvTrazResLec, &m.tbEnvTrazRepResLec, &m.tbEnvIntervenciones})
        if (t->isActive() && t->afterScroll())
            t->afterScroll()(*t);
}

void TfEnvios::restauraManejadores()
{
    if (m_rejillas)
        m_rejillas->Restaura();
}

// The shared drop-down grids outlive the form: the main window holds them.
void TfEnvios::conservaDesplegables()
{
    QWidget* principal = VentanaPrincipal();
    for (RejillaBusqueda* b : {&BusquedaDirHabituales, &BusquedaPoblaciones, &BusquedaCalles, &BusquedaPoblacionesCP, &BusquedaCallesCP})
        if (b->rejilla && b->rejilla->window() == this) {
            b->rejilla->hide();
            b->rejilla->setParent(principal);
        }
}

bool TfEnvios::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == m_cabecera->medbAlbaran
        && m_campos->medbAlbaranKeyDown(*static_cast<QKeyEvent*>(event)))
        return true;
    return TfFormBase::eventFilter(watched, event);
}

// --- keyboard, size and close ---

bool TfEnvios::TeclaPrevia(const QKeyEvent& key)
{
    QWidget* actual = pcGeneral->currentWidget();
    const bool envio = actual == Pestana(u"tsEnvio"_s);
    const bool seguimiento = actual == m_paginaSeguimiento;
    const bool pod = actual == m_paginaPOD;
    switch (key.key()) {
    case Qt::Key_Escape:
        // Esc closes an address drop-down first.
        if (m_direcciones->TeclaPrevia(key))
            return true;
        if (envio && m_comandos->pulsa(u"tbtnCancelarEnvio"_s))
            return true;
        if (seguimiento && m_comandos->pulsa(QString::fromUtf16(PaginaSeguimiento::Cancelar)))
            return true;
        if (pod && m_comandos->pulsa(QString::fromUtf16(PaginaPOD::Cancelar)))
            return true;
        close();
        return true;
    case Qt::Key_Delete:
        if (envio && !m_cabecera->ClaveConFoco())
            return m_comandos->pulsa(u"tbtnBorrarEnvio"_s);
        return false;
    case Qt::Key_Plus:
        // Either keyboard's +, so long as no command modifier is held.
        if (envio && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return m_comandos->pulsa(u"tbtnNuevoEnvio"_s);
        return false;
    case Qt::Key_F2:
        return envio && m_comandos->pulsa(u"tbtnEditarEnvio"_s);
    case Qt::Key_F11:
        return envio && m_comandos->pulsa(u"tbtnGrabarImprEnvio"_s);
    case Qt::Key_F12:
        if (envio)
            return m_comandos->pulsa(u"tbtnGrabarEnvio"_s);
        if (seguimiento)
            return m_comandos->pulsa(QString::fromUtf16(PaginaSeguimiento::Grabar));
        if (pod)
            return m_comandos->pulsa(QString::fromUtf16(PaginaPOD::Grabar));
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return pod && m_paginaPOD->IntroGrabar();
    default:
        return false;
    }
}

bool TfEnvios::ConfirmaCancelar(std::initializer_list<Entrada> entradas) const
{
    if (m_cancelaConfirmado)
        return true;
    // What is typed in the focused editor counts.
    widgets::Editor::commitFocused();
    for (const Entrada e : entradas) {
        const ValoresIniciales& v = e == Entrada::Envio ? m_inicialEnvio : e == Entrada::POD ? m_paginaPOD->Iniciales() : m_paginaSeguimiento->Inicial();
        if (v.cambiados())
            return ConfirmaCancelarCambios(v);
    }
    return true;
}

void TfEnvios::resizeEvent(QResizeEvent* event)
{
    TfFormBase::resizeEvent(event);
    m_paginaEnvio->AjustaBloques(width() / 2);
    // The layout places the edits once the event loop runs; the drop-downs follow them then.
    QTimer::singleShot(0, this, [this] { m_direcciones->Recoloca(); });
}

void TfEnvios::closeEvent(QCloseEvent* event)
{
    if (m_cerrando) {
        TfFormBase::closeEvent(event);
        return;
    }
    if (!ConfirmaCancelar({Entrada::Envio, Entrada::POD, Entrada::Seguimiento})) {
        event->ignore();
        return;
    }
    const QScopedValueRollback preguntado(m_cancelaConfirmado, true);
    m_cerrando = true;
    setAttribute(Qt::WA_DeleteOnClose);
    const RasgosModoAperturaEnvios& rasgos = Rasgos(m_envio->ModoApertura());
    const bool conPerfil = SesionActiva.TipoLogin < LoginKind::Other;
    if (conPerfil) {
        m_comandos->pulsa(QString::fromUtf16(PaginaSeguimiento::Cancelar));
        m_comandos->pulsa(QString::fromUtf16(PaginaPOD::Cancelar));
    }
    const bool ultimo = m_serie && m_serie->EsUltimoDestino();
    m_comandos->pulsa(u"tbtnCancelarEnvio"_s);
    if (rasgos.destinosRecogida && !ultimo) {
        restauraManejadores();
        setResult(QDialog::Rejected);
    } else {
        CierraTablasEnvio(true);
        m_cabecera->LimpiaCodigo();
        pcGeneral->setCurrentWidget(Pestana(u"tsEnvio"_s));
        m_paginaPOD->GrabacionRapidaPOD().setChecked(false);
        restauraManejadores();
        m_paginaDocumentos->BorraDocumentosTemporales();
        MemTable& dirHab = fcdmMantenimientos->tbCliDirHab;
        if (dirHab.filter() != m_filtroDirHab) {
            const QString indices = dirHab.indexFieldNames();
            dirHab.setIndexFieldNames(QString());
            dirHab.setFiltered(false);
            dirHab.setFilter(m_filtroDirHab);
            dirHab.setFiltered(m_filtradoDirHab);
            dirHab.setIndexFieldNames(indices);
        }
        conservaDesplegables();
        if (QAction* envios = AccionPrincipal(u"acEnvios"_s); envios && envios->isChecked())
            envios->setChecked(false);
    }
    m_paginaDocumentos->OlvidaDocumentosTemporales();
    m_cerrando = false;
    TfFormBase::closeEvent(event);
}
