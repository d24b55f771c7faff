#include "shipments/form/TfEnvios.h"

#include "shipments/form/RejillasEnvios.h"

#include "data/DataModuleHandlers.h"
#include "data/TfClientDataModule.h"
#include "data/QueryFragment.h"
#include "data/ManejaTeclado.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbFormularios.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbvisual.h"
#include "framework/forms/AbridorAuxiliares.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/AvisosEnvio.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DireccionesEnvio.h"
#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "framework/forms/appDirecciones.h"
#include "framework/forms/appPerfiles.h"
#include "framework/forms/appTitulosCampos.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/RegularMask.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"
#include "shipments/form/AccionesEnvio.h"
#include "shipments/form/BultosEnvio.h"
#include "shipments/form/EdicionEnvio.h"
#include "shipments/form/AyudasTecladoEnvios.h"
#include "shipments/form/CamposEnvio.h"
#include "framework/forms/CargadorPestanas.h"
#include "shipments/form/PaginaCargos.h"
#include "shipments/form/PaginaDatosEnvio.h"
#include "shipments/form/PaginaDatosAdicionales.h"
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
#include "shipments/form/DocumentosEnvio.h"
#include "shipments/form/ComprobanteEnvio.h"
#include "shipments/form/ImagenesEnvio.h"
#include "shipments/form/ImpresionesEnvio.h"
#include "shipments/form/IncidenciasEnvio.h"
#include "shipments/form/IndicadoresEnvio.h"
#include "shipments/form/ClaveEnvio.h"
#include "shipments/form/DevolucionesEnvio.h"
#include "shipments/form/OtrosComandosEnvio.h"
#include "shipments/form/PaginaLiquidacion.h"
#include "shipments/form/GrabacionEnvio.h"
#include "shipments/form/CargasPestanasEnvio.h"
#include "shipments/form/PreparacionEnvio.h"
#include "shipments/form/PreparacionEnvioRecogida.h"
#include "shipments/form/ReglasComandosEnvio.h"
#include "shipments/form/ComandosGrabarEnvio.h"
#include "shipments/form/SeguimientoEnvio.h"
#include "shipments/form/SerieDestinos.h"
#include "shipments/form/MantenimientosEnvio.h"
#include "shipments/form/TransferenciaDocumentos.h"
#include "shipments/form/TfEnviosBultosEd.h"

#include <QtCore/QSet>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The toolbars of the tab sheets: button name and caption; "-" starts a separator named so.
using Botones = QList<std::pair<QString, QString>>;

// A grid of a tab sheet: its table (component name) and columns ("FIELD:Caption", ";"-joined;
// empty: every field of the table).
struct RejillaEnvios {
    const char* pestana;
    const char* rejilla;
    const char* tabla;
    const char* columnas;
};

// The caption bars over the grids: paint box and caption.
const QHash<QString, std::pair<QString, QString>> titulosRejillas{
    {u"grdEnvSeguimiento"_s, {u"pbxSeguimiento"_s, u"Seguimiento"_s}},
    {u"grdEnvIncidencias"_s, {u"pbxIncidencias"_s, u"Incidencias"_s}},
    {u"grdEnvIncActuaciones"_s, {u"pbxActuaciones"_s, u"Actuaciones"_s}},
    {u"grdEnvIncImagenes"_s, {u"pbxImagenesInc"_s, u"Imágenes"_s}},
};

// A caption bar drawn as the system's titles are.
widgets::PaintBox* cajaTitulo(QWidget* padre, const QString& nombre, const QString& titulo)
{
    return PaginaFormulario::CajaTitulo(padre, nombre, titulo);
}


// The value of a lookup table's row by V_COD; none when the table is closed or lacks the field.
core::Variant buscaValor(const MemTable& tabla, const QString& codigo, const QString& campo)
{
    if (!tabla.isActive() || !tabla.hasField(campo) || !tabla.hasField(u"V_COD"_s))
        return {};
    return tabla.lookup(u"V_COD"_s, {core::Variant(codigo)}, campo);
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
        [this](MemTable& tabla) { m_cargasPestanas->AsignaParametros(tabla); },
        [this] {
            if (bBuscarEnvio->isEnabled() && bBuscarEnvio->isVisible())
                bBuscarEnvio->setFocus();
        },
        [](const QList<TMaestroDetalle>& entradas) { fClientDataModule->TraeMaestroDetalle(entradas, ServiceKind::MantenimientosService); }});

    m_imagenesInc = std::make_unique<ImagenesEnvio>(*this, *m_envio, ImagenesEnvio::Tipo::Incidencia);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    columna->setContentsMargins(4, 4, 4, 0);
    columna->setSpacing(4);
    construyeCabecera(contenido);
    m_contextoPaginas = std::make_unique<ContextoPaginaEnvio>(ContextoPaginaEnvio{*this, *m_envio, *m_comandos, *m_cargador, bBuscarEnvio});
    columna->addWidget(pnEnvioCodigo);

    pcGeneral = new QTabWidget(contenido);
    pcGeneral->setObjectName(u"pcGeneral"_s);
    columna->addWidget(pcGeneral, 1);
    construyePestanaEnvio();
    setContenido(contenido);
    m_campos = std::make_unique<CamposEnvio>(*this);
    m_campos->Conecta();
    DireccionesEnvio::Context direcciones = m_paginaEnvio->ContextoDirecciones();
    direcciones.pagosAduana = [this] { HabilitaPagosAduana(); };
    direcciones.avisosDirHab = [this](bool remitente) { CargaAvisosDirHab(remitente); };
    direcciones.propuestaAvisos = [this](bool remitente, bool destinoExtra, TStructCliDirHab& direccion) {
        m_avisos->PropuestaDirHab(remitente, destinoExtra, direccion);
    };
    // A destination whose branch handles no documents loses its unsaved ones.
    direcciones.reglaDocumentos = [this](int destino) {
        ConfiguraTabDocumentos();
        if (!TabDocumentosVisible())
            m_campos->BorraDocumentosDestino(destino);
    };
    direcciones.hintAgencia = [this](DireccionesEnvio::Bloque bloque, const QString& agencia) {
        bloque == DireccionesEnvio::Bloque::Origen ? m_campos->HintAgenciaOrigen(agencia) : m_campos->HintAgenciaDestino(agencia);
    };
    m_direcciones = new DireccionesEnvio(*fcdmConsultas, fcdmMantenimientos->tbCliDirHab, std::move(direcciones));
    m_grabacion = std::make_unique<GrabacionEnvio>(*this);
    m_transferencia = std::make_unique<TransferenciaDocumentos>(*this);
    medbAlbaran->installEventFilter(this);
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

void TfEnvios::construyeCabecera(QWidget* padre)
{
    pnEnvioCodigo = new QWidget(padre);
    pnEnvioCodigo->setObjectName(u"pnEnvioCodigo"_s);
    auto* filas = new QVBoxLayout(pnEnvioCodigo);
    filas->setContentsMargins(0, 0, 0, 0);
    filas->setSpacing(2);
    auto* fila = new QHBoxLayout;
    filas->addLayout(fila);
    auto* etiqueta = new QLabel(u"Envío"_s, pnEnvioCodigo);
    etiqueta->setObjectName(u"lbCodigoEnvio"_s);
    fila->addWidget(etiqueta);
    const auto clave = [&](const QString& nombre, int digitos) {
        auto* e = new widgets::TextEdit(pnEnvioCodigo);
        e->setObjectName(nombre);
        // The mask bounds what is typed; a text set from a row or the clipboard is shown whole.
        widgets::setRegularMask(*e, u"[0-9]{0, %1}"_s.arg(digitos));
        e->setFixedWidth(fontMetrics().horizontalAdvance(QString(digitos + 2, u'0')));
        fila->addWidget(e);
        return e;
    };
    meCodAgeCargo = clave(u"meCodAgeCargo"_s, 6);
    meCodAgeOri = clave(u"meCodAgeOri"_s, 6);
    meAlbaran = clave(u"meAlbaran"_s, 10);
    bBuscarEnvio = new QPushButton(u"Buscar envío"_s, pnEnvioCodigo);
    bBuscarEnvio->setObjectName(u"bBuscarEnvio"_s);
    bRefrescaTodo = new QPushButton(u"Refrescar todo"_s, pnEnvioCodigo);
    bRefrescaTodo->setObjectName(u"bRefrescaTodo"_s);
    fila->addWidget(bBuscarEnvio);
    fila->addWidget(bRefrescaTodo);
    // The delivery note of a new shipment, shown while one is typed.
    lbAlbaran = new QLabel(u"Albarán"_s, pnEnvioCodigo);
    lbAlbaran->setObjectName(u"lbAlbaran"_s);
    lbAlbaran->hide();
    medbAlbaran = new widgets::TextEdit(pnEnvioCodigo);
    medbAlbaran->setObjectName(u"medbAlbaran"_s);
    widgets::setRegularMask(*medbAlbaran, u"[0-9]{0, 10}"_s);
    medbAlbaran->hide();
    fila->addWidget(lbAlbaran);
    fila->addWidget(medbAlbaran);

    const auto indicador = [&](const QString& nombre, const QString& texto) {
        auto* l = new QLabel(texto, pnEnvioCodigo);
        l->setObjectName(nombre);
        l->hide();
        fila->addWidget(l);
        return l;
    };
    auto* clave2 = fila;
    fila = new QHBoxLayout;
    filas->addLayout(fila);
    lbTipoAsoc = indicador(u"lbTipoAsoc"_s, {});
    lbEstadoEnvio = indicador(u"lbEstadoEnvio"_s, u"Pend. de validar"_s);
    lbModDestinatario = indicador(u"lbModDestinatario"_s, u"Modificado por el destinatario"_s);
    lbFecEntrCli = indicador(u"lbFecEntrCli"_s, u"Fecha indicada por el cliente"_s);
    lbVerDirecciones = indicador(u"lbVerDirecciones"_s, u"Tiene 2ª direcciones"_s);
    bVerDirecciones = new QPushButton(u"Ver direcciones"_s, pnEnvioCodigo);
    bVerDirecciones->setObjectName(u"bVerDirecciones"_s);
    bVerDirecciones->hide();
    fila->addWidget(bVerDirecciones);
    lbAvisos = indicador(u"lbAvisos"_s, {});
    lbEstadoActual = new QLabel(pnEnvioCodigo);
    lbEstadoActual->setObjectName(u"lbEstadoActual"_s);
    lbEstadoActual->setStyleSheet(u"font-weight: bold;"_s);
    fila->addWidget(lbEstadoActual);
    lbFecHorUltEst = indicador(u"lbFecHorUltEst"_s, {});
    fila->addStretch(1);
    fila = clave2;
    fila->addStretch(1);
    auto* recAsoc = new QLabel(u"Recogida"_s, pnEnvioCodigo);
    recAsoc->setObjectName(u"lbCodRecAsoc"_s);
    fila->addWidget(recAsoc);
    cdbeCodRecAsoc = new widgets::TextEdit(pnEnvioCodigo);
    cdbeCodRecAsoc->setObjectName(u"cdbeCodRecAsoc"_s);
    cdbeCodRecAsoc->setReadOnly(true);
    cdbeCodRecAsoc->setFixedWidth(fontMetrics().horizontalAdvance(QString(18, u'0')));
    fila->addWidget(cdbeCodRecAsoc);
    bRecAsoc = new QPushButton(u"Ver recogida asociada"_s, pnEnvioCodigo);
    bRecAsoc->setObjectName(u"tbtnRecAsoc"_s);
    bRecAsoc->setEnabled(false);
    fila->addWidget(bRecAsoc);
}

QWidget* TfEnvios::nuevaPestana(const QString& nombre, const QString& caption)
{
    auto* pagina = new QWidget(pcGeneral);
    pagina->setObjectName(nombre);
    pcGeneral->addTab(pagina, caption);
    m_pestanas.insert(nombre, pagina);
    return pagina;
}

void TfEnvios::habilitaBotonesSolicitudes()
{
    for (PaginaFormularioEnvio* pagina : std::initializer_list<PaginaFormularioEnvio*>{m_paginaSolicitudAC, m_paginaIntervencionesAC, m_paginaGarantias,
                                                                  m_paginaPartesCobertura})
        pagina->HabilitaBotones();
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

QToolBar* TfEnvios::nuevaBarra(QWidget* padre, const QString& nombre, const Botones& botones)
{
    return PaginaFormulario::NuevaBarra(padre, nombre, botones, &m_botones);
}

QWidget* TfEnvios::paginaConBarra(QWidget* pagina, const QString& barra, const Botones& botones)
{
    new QVBoxLayout(pagina);
    if (!botones.isEmpty())
        pagina->layout()->addWidget(nuevaBarra(pagina, barra, botones));
    return pagina;
}

QWidget* TfEnvios::paginaInterior(QTabWidget* paginas, const QString& nombre, const QString& caption, const QString& barra,
                                  const Botones& botones)
{
    auto* pagina = new QWidget(paginas);
    pagina->setObjectName(nombre);
    paginaConBarra(pagina, barra, botones);
    paginas->addTab(pagina, caption);
    return pagina;
}

widgets::Grid* TfEnvios::nuevaRejilla(QWidget* padre, const QString& nombre, MemTable& tabla, const QString& columnas)
{
    return PaginaFormulario::NuevaRejilla(padre, nombre, tabla, columnas);
}

void TfEnvios::construyePestanaEnvio()
{
    m_paginaEnvio = anadePagina(new PaginaEnvio(*m_contextoPaginas,
                                                {[this] { return m_filtroTiposServicio; },
                                                 [this] { m_campos->AlineaClientes(); },
                                                 [this] { m_campos->AlineaDepartamentos(); },
                                                 [this](const QString& agencia) { m_campos->HintAgenciaDestino(agencia); },
                                                 [this] {
                                                     HabilitaPais();
                                                     HabilitaRetorno();
                                                     ConfiguraFranjaHoraria();
                                                     HabilitaPagosAduana();
                                                 },
                                                 [this](int destino) { FiltraDocumentosDestino(destino); },
                                                 [this] { ConfiguraTabDocumentos(); },
                                                 [this] {
                                                     if (m_serie)
                                                         m_serie->MuestraNavegacion();
                                                 }},
                                                pcGeneral));
    pnEnvioFecha = m_paginaEnvio->pnEnvioFecha();
    icbTransito = m_paginaEnvio->icbTransito();
    pnEnvioDestino = m_paginaEnvio->pnEnvioDestino();
    pnEnvioOrigenPos = m_paginaEnvio->pnEnvioOrigenPos();
    pnEnvioDestinoPos = m_paginaEnvio->pnEnvioDestinoPos();
    pnEnvioDestinoPosDestinos = m_paginaEnvio->pnEnvioDestinoPosDestinos();
    lbCliAutEnvASuCar = m_paginaEnvio->lbCliAutEnvASuCar();
    pnEnvioDatosPos = m_paginaEnvio->Datos().pnEnvioDatosPos();
    pnDatosEnvPos = pnEnvioDatosPos;
    pnDatosAdicPos = m_paginaEnvio->Adicionales().pnDatosAdicPos();
    pcDatosEnvio = m_paginaEnvio->pcDatosEnvio();
    bAvisosRem = m_paginaEnvio->BotonAvisosBloque(true);
    bAvisosDes = m_paginaEnvio->BotonAvisosBloque(false);
    chbHorario = m_paginaEnvio->Datos().chbHorario();

    m_paginaEstados = anadePagina(new PaginaEstados(*m_contextoPaginas,
                                                    {[this] { MuestraEstadoActual(); },
                                                     [this] { m_cargasPestanas->CargaIncidenciasEnvio(); },
                                                     [this] { m_comandos->pulsa(u"tbtnRefrescarEnvio"_s); },
                                                     [this] {
                                                         MuestraEnvio({meCodAgeCargo->text().trimmed(), meCodAgeOri->text().trimmed(),
                                                                       meAlbaran->text().trimmed()},
                                                                      false);
                                                         if (meCodAgeCargo->isEnabled())
                                                             meCodAgeCargo->setFocus();
                                                     },
                                                     [this] { m_acciones->MuestraEnvioAsociado(); },
                                                     [this](int tipo) { m_acciones->OfreceServicioAsociado(tipo); }},
                                                    pcGeneral));
    m_paginaCargos = anadePagina(new PaginaCargos(*m_contextoPaginas, {[this] { m_paginaLiquidacion->CargaLiqCargos(); }}, pcGeneral));
    QWidget* p = paginaConBarra(nuevaPestana(u"tsSeguimiento"_s, u"&Seguimiento"_s), u"tbarSeguimiento"_s,
                       {{u"tbtnNuevoSeguimiento"_s, u"Nuevo"_s},
                        {u"tbtnEditarSeguimiento"_s, u"Editar"_s},
                        {u"tbtnBorrarSeguimiento"_s, u"Borrar"_s},
                        {u"tbtnGrabarSeguimiento"_s, u"Grabar"_s},
                        {u"tbtnCancelarSeguimiento"_s, u"Cancelar"_s},
                        {u"tbtnRefrescarSeguimiento"_s, u"Refrescar"_s}});
    pnEnvSegRejilla = new QWidget(p);
    pnEnvSegRejilla->setObjectName(u"pnEnvSegRejilla"_s);
    new QVBoxLayout(pnEnvSegRejilla);
    pnEnvSegRejilla->layout()->setContentsMargins(0, 0, 0, 0);
    p->layout()->addWidget(pnEnvSegRejilla);
    pnEnvSegDatos = new QWidget(p);
    pnEnvSegDatos->setObjectName(u"pnEnvSegDatos"_s);
    auto* seg = new QVBoxLayout(pnEnvSegDatos);
    seg->setContentsMargins(0, 0, 0, 0);
    auto* obsSeg = new widgets::Memo(pnEnvSegDatos);
    obsSeg->setObjectName(u"mdbObsSeg"_s);
    obsSeg->setMaximumHeight(80);
    seg->addWidget(obsSeg);
    mdbObsSeg = obsSeg;
    obsSeguimiento = obsSeg;
    chbdbGrave = new widgets::CheckBox(u"Grave"_s, pnEnvSegDatos);
    chbdbGrave->setObjectName(u"chbdbGrave"_s);
    seg->addWidget(chbdbGrave);
    p->layout()->addWidget(pnEnvSegDatos);

    p = paginaConBarra(nuevaPestana(u"tsPOD"_s, u"Com&probante"_s), u"tbarPOD"_s,
                       {{u"tbtnEditarPOD"_s, u"Editar"_s},
                        {u"tbtnGrabarPOD"_s, u"Grabar"_s},
                        {u"tbtnCancelarPOD"_s, u"Cancelar"_s},
                        {u"tbtnRefrescarPOD"_s, u"Refrescar"_s},
                        {u"tbtnVerPOD"_s, u"Ver POD"_s},
                        {u"tbtnAgregaPOD"_s, u"Grabar comprobante"_s},
                        {u"tbtnBorrarPOD"_s, u"Borrar comprobante"_s},
                        {u"tbtnMapPOD"_s, u"Ver ubicación de la entrega"_s}});
    p->layout()->addWidget(cajaTitulo(p, u"pbxPOD"_s, u"POD"_s));
    chbGrabacionRapidaPOD = new QCheckBox(u"Activar grabación rápida de PODs"_s, p);
    chbGrabacionRapidaPOD->setObjectName(u"chbGrabacionRapidaPOD"_s);
    p->layout()->addWidget(chbGrabacionRapidaPOD);
    pnEnvPODOriDest = new QWidget(p);
    pnEnvPODOriDest->setObjectName(u"pnEnvPODOriDest"_s);
    pnEnvPODOriDest->hide();
    pnEnvPODComprobante = new QWidget(p);
    pnEnvPODComprobante->setObjectName(u"pnEnvPODComprobante"_s);
    // The proof's fields stay in view with quick saving, which swaps the digitised proof for the
    // addresses.
    pnEnvPODDatos = new QWidget(p);
    pnEnvPODDatos->setObjectName(u"pnEnvPODDatos"_s);
    auto* capaPOD = new QVBoxLayout(pnEnvPODComprobante);
    capaPOD->setContentsMargins(0, 0, 0, 0);
    capaPOD->addWidget(cajaTitulo(pnEnvPODComprobante, u"pbxComprobante"_s, u"Comprobante"_s));
    capaPOD->addStretch(1);
    p->layout()->addWidget(pnEnvPODDatos);
    p->layout()->addWidget(pnEnvPODOriDest);
    static_cast<QVBoxLayout*>(p->layout())->addWidget(pnEnvPODComprobante, 1);

    p = paginaConBarra(nuevaPestana(u"tsIncidencias"_s, u"&Incidencias"_s), u"tbarIncidencias"_s,
                       {{u"tbtnNuevaInc"_s, u"Nuevo"_s},
                        {u"tbtnEditarInc"_s, u"Ver detalle"_s},
                        {u"tbtnRefrescarInc"_s, u"Refrescar"_s},
                        {u"tbtnImprimirHojaFaxInc"_s, u"Imprimir hoja fax"_s},
                        {u"tbtnImprimirInc"_s, u"Imprimir"_s},
                        {u"tbtnGenEmailCliInc"_s, u"Generar email al cliente"_s},
                        {u"-tbtnSepResolverInci"_s, {}},
                        {u"tbtnResolverInc"_s, u"Marcar como resuelta"_s},
                        {u"tbtnNuevaActSinInci"_s, u"Nueva act. sobre nueva inc."_s},
                        {u"tbtnMapInc"_s, u"Ver ubicación de la incidencia"_s},
                        {u"-tbtnSepSolu"_s, {}},
                        {u"tbtnSolucionado"_s, u"Marcar actuaciones como solucionadas"_s}});
    pcIncidencias = new QTabWidget(p);
    pcIncidencias->setObjectName(u"pcIncidencias"_s);
    paginaInterior(pcIncidencias, u"tsIncActuaciones"_s, u"Actuaciones"_s, u"tbarActuaciones"_s,
                   {{u"tbtnNuevaAct"_s, u"Nuevo"_s}, {u"tbtnEditarAct"_s, u"Ver detalle"_s}, {u"tbtnLeidaAct"_s, u"Marcar como leída"_s}});
    paginaInterior(pcIncidencias, u"tsIncImagenes"_s, u"Imágenes"_s, u"tbarImagenes"_s,
                   {{u"tbtnNuevaEnvIncImg"_s, u"Nuevo"_s},
                    {u"tbtnEditarEnvIncImg"_s, u"Editar"_s},
                    {u"tbtnBorrarEnvIncImg"_s, u"Borrar"_s},
                    {u"tbtnCopiarEnvIncImg"_s, u"Copiar"_s}});
    p->layout()->addWidget(pcIncidencias);

    m_paginaIntervencionesAC = anadePagina(new PaginaIntervencionesAC(*m_contextoPaginas, pcGeneral));
    m_paginaTrazabilidad = anadePagina(new PaginaTrazabilidad(*m_contextoPaginas, pcGeneral));
    m_paginaLiquidacion = anadePagina(new PaginaLiquidacion(
        *m_contextoPaginas,
        {[](const QList<TMaestroDetalle>& entradas) { fClientDataModule->TraeMaestroDetalle(entradas, ServiceKind::ConsultasService); }},
        pcGeneral));
    m_paginaTrazRep = anadePagina(new PaginaTrazRep(*m_contextoPaginas, pcGeneral));
    m_paginaMensajes = anadePagina(new PaginaMensajes(
        *m_contextoPaginas, {[](const QString& opcion) { return OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, opcion); }}, pcGeneral));
    m_paginaSolicitudAC = anadePagina(new PaginaSolicitudAC(*m_contextoPaginas, pcGeneral));
    m_paginaPartesCobertura = anadePagina(new PaginaPartesCobertura(
        *m_contextoPaginas,
        {[](const QString& opcion) { return OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, opcion); },
         [this] { m_comandos->pulsa(QString::fromUtf16(PaginaCargos::Refrescar)); }},
        pcGeneral));
    m_paginaImputaciones = anadePagina(new PaginaImputaciones(*m_contextoPaginas, pcGeneral));
    m_paginaGarantias = anadePagina(new PaginaGarantias(*m_contextoPaginas, pcGeneral));
    m_paginaOtrosDatos =
        anadePagina(new PaginaOtrosDatos(*m_contextoPaginas, {[this] { pcGeneral->setCurrentWidget(Pestana(u"tsEnvio"_s)); }}, pcGeneral));
    m_paginaSolicitudAC->setVisibleEnPaginas(false);
}

// --- create and show ---

void TfEnvios::FormCreate()
{
    TfFormBase::FormCreate();
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    m_cargas = std::make_unique<CargasEnvio>(*fClientDataModule, m, *fcdmConsultas);
    m_reglas = std::make_unique<ReglasComandosEnvio>(*this);
    // A shipment loaded before the first show is judged by them too.
    leeEstadosEntregado();
    for (PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
        pagina->Crea(*m_comandos);
    m_documentos = std::make_unique<DocumentosEnvio>(*this);
    m_documentos->RegistraComandos();
    m_comprobante = std::make_unique<ComprobanteEnvio>(*this);
    m_comprobante->RegistraComandos();
    m_imagenesInc->RegistraComandos(*m_comandos, m_botones);
    m_incidencias = std::make_unique<IncidenciasEnvio>(*this);
    m_incidencias->RegistraComandos();
    m_indicadores = std::make_unique<IndicadoresEnvio>(*this);
    m_indicadores->InstalaPistas();
    m_campos->LimpiaFranjas();
    m_avisos = std::make_unique<AvisosEnvio>(AvisosEnvio::Context{this, pnEnvioFecha, [this] { return m_envio->DestinosMultiples(); },
                                                                  [this] { ActualizaIconosAvisos(); }, &m.tbEnvios, &m.tbEnvAvisos,
                                                                  &m.tbEnvDestinos, &m.tbCliDirHab,
                                                                  {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s}});
    for (const auto& [boton, remitente] : {std::pair{PaginaEnvio::AvisosRem, true}, {PaginaEnvio::AvisosDes, false}}) {
        const auto abre = [this, remitente = remitente] { remitente ? m_avisos->AbreAvisosRemitente() : m_avisos->AbreAvisosDestinatario(); };
        m_comandos->registra(m_paginaEnvio->Boton(QString::fromUtf16(boton)), abre);
        m_comandos->registra(m_paginaEnvio->BotonAvisosBloque(remitente), abre);
    }
    m_paginaEnvio->EnlazaTablas();
    cdbeCodRecAsoc->bind(&m.tbEnvios, u"V_COD_REC_ASOC"_s);
    medbAlbaran->bind(&m.tbEnvios, u"V_ALBARAN"_s);

    const RejillaEnvios rejillas[] = {
        {"tsDocumentos", "grdEnvDoc", "tbEnvDoc", "V_NOM_FIC:Documento;D_FEC_HORA_ALTA:Fecha alta;V_COD_USU_ALTA:Usuario alta"},
        {"pnEnvSegRejilla", "grdEnvSeguimiento", "tbEnvSeguimiento", "D_FEC_HORA_ALTA:Fecha;T_OBS:Observaciones;B_GRAVE:Grave;"
                                                                     "CV_COD_ALTA:Cód. alta;V_NOM_ALTA:Nombre alta"},
        {"tsIncidencias", "grdEnvIncidencias", "tbEnvIncidencias", "D_FEC_HORA_ALTA:Fecha;V_COD_TIPO_INC:Incidencia;"
                                                                   "LV_DES_TIPO_INC:Descripción;B_RESUELTA:Resuelta;T_OBS:Observaciones;"
                                                                   "CV_COD_ALTA:Cód. alta"},
        {"tsIncActuaciones", "grdEnvIncActuaciones", "tbEnvIncActuaciones", "D_FEC_HORA_ALTA:Fecha;V_COD_TIPO_ACTU:Actuación;"
                                                                            "V_DES_TIPO_ACTU:Descripción;B_LEIDA:Leída;T_OBS:Observaciones;"
                                                                            "CV_COD_ALTA:Cód. alta"},
        {"tsIncImagenes", "grdEnvIncImagenes", "", "V_NOM_FIC:Fichero;V_OBS:Observaciones;D_FEC_HORA_ALTA:Fecha alta"},
    };
    QHash<QString, MemTable*> tablas;
    for (const CargasEnvio::TablaEnvio& t : m_cargas->Tablas())
        tablas.insert(t.tabla->objectName(), t.tabla);
    for (const RejillaEnvios& r : rejillas) {
        const QString nombre = QString::fromLatin1(r.pestana);
        auto* padre = findChild<QWidget*>(nombre);
        Q_ASSERT(padre && padre->layout());
        MemTable* tabla = r.tabla[0] ? tablas.value(QString::fromLatin1(r.tabla)) : &ImagenesIncidencias();
        Q_ASSERT(tabla);
        widgets::Grid* rejilla = nuevaRejilla(padre, QString::fromLatin1(r.rejilla), *tabla, QString::fromUtf8(r.columnas));
        // Above the tab's inner pages and panels, under its caption bar.
        auto* capa = static_cast<QBoxLayout*>(padre->layout());
        int posicion = capa->count();
        for (int i = 0; i < capa->count(); ++i)
            if (QWidget* w = capa->itemAt(i)->widget(); w && (qobject_cast<QTabWidget*>(w) || w->objectName().startsWith(u"pn"))) {
                posicion = i;
                break;
            }
        if (const auto titulo = titulosRejillas.find(rejilla->objectName()); titulo != titulosRejillas.end())
            capa->insertWidget(posicion++, cajaTitulo(padre, titulo->first, titulo->second));
        capa->insertWidget(posicion, rejilla, 1);
        if (rejilla->objectName() == u"grdEnvSeguimiento")
            grEnvSeguimiento = rejilla;
    }
    m_rejillas = new RejillasEnvios(*this, *m_comandos);
    m_rejillas->configura();
    if (auto* incidencias = findChild<widgets::GridTableView*>(u"tvEnvIncidencias"_s))
        connect(incidencias, &widgets::GridTableView::focusedRowChanged, this, [this] {
            if (pcGeneral->currentWidget() == Pestana(u"tsIncidencias"_s))
                ConfiguraEmailCliIncidencia();
            setHabilitado(u"tbtnResolverInc"_s, m_envio->PermisoEdicion() && !m_envio->Anulado() && SesionActiva.AdminAvanzado);
        });

    // The proof of delivery's fields.
    auto* f = new QFormLayout(pnEnvPODDatos);
    const auto pod = [&](widgets::Editor* e, QWidget* w, const QString& nombre, const QString& caption, const QString& campo) {
        w->setObjectName(nombre);
        e->bind(&m.tbEnvPOD, campo);
        auto* l = new QLabel(caption, pnEnvPODDatos);
        l->setObjectName(u"lb"_s + nombre.mid(4));
        f->addRow(l, w);
        return w;
    };
    auto* nom = new widgets::TextEdit(pnEnvPODDatos);
    cdbeNomPOD = pod(nom, nom, u"cdbeNomPOD"_s, u"Receptor"_s, u"V_NOM"_s);
    auto* dni = new widgets::TextEdit(pnEnvPODDatos);
    pod(dni, dni, u"cdbeDNIPOD"_s, u"DNI"_s, u"V_DNI"_s);
    auto* fecha = new widgets::DateEdit(pnEnvPODDatos);
    pod(fecha, fecha, u"cdbdeFecEntrPOD"_s, u"Fecha entrega"_s, u"D_FEC_HORA_ENTR"_s);
    auto* horaEntr = new widgets::TimeEdit(pnEnvPODDatos);
    pod(horaEntr, horaEntr, u"tedbHoraEntrPOD"_s, u"Hora entrega"_s, u"D_FEC_HORA_ENTR"_s);
    // Enter is the edit's own (quick saving); the other keys stay the time edit's.
    horaEntr->setProperty(ManejaTeclado::OwnKeyHandlerProperty, true);
    horaEntr->installEventFilter(this);
    auto* obs = new widgets::Memo(pnEnvPODDatos);
    obs->setMaximumHeight(60);
    pod(obs, obs, u"mdbObsPOD"_s, u"Observaciones"_s, u"V_OBS"_s);
    obs->installEventFilter(this);
    if (auto* barra = findChild<QToolBar*>(u"tbarPOD"_s))
        barra->setFocusPolicy(Qt::StrongFocus);
    auto* alta = new widgets::TextEdit(pnEnvPODDatos);
    alta->setReadOnly(true);
    pod(alta, alta, u"bebdCodUsuAlta"_s, u"Grabado por"_s, u"CV_COD_ALTA"_s);
    lbTipoAltaPOD = new QLabel(pnEnvPODDatos);
    lbTipoAltaPOD->setObjectName(u"lbTipoAlta"_s);
    f->addRow(QString(), lbTipoAltaPOD);
    connect(alta, &QLineEdit::textChanged, this, [this] {
        const MemTable& p = fcdmMantenimientos->tbEnvPOD;
        if (!p.isActive() || p.isEmpty() || !p.hasField(u"CI_TIPO_ALTA"_s))
            return;
        const core::Variant tipo = p.value(u"CI_TIPO_ALTA"_s);
        static const QStringList tipos{u"Repartidor"_s, u"Departamento"_s, u"Cliente"_s, u"Usuario"_s};
        if (tipo.isEmpty())
            lbTipoAltaPOD->clear();
        else if (const int t = tipo.toInt(); t >= 0 && t < tipos.size())
            lbTipoAltaPOD->setText(tipos[t]);
    });

    // Create steps: the follow-up edit and delete buttons are hidden; customer service-type filter.
    setVisibleBoton(u"tbtnEditarSeguimiento"_s, false);
    setVisibleBoton(u"tbtnBorrarSeguimiento"_s, false);
    m_filtroTiposServicio = FiltroTiposServicioCliente();
    for (QWidget* b : {static_cast<QWidget*>(findChild<widgets::ButtonEdit*>(u"bebdNomOri"_s)),
                       static_cast<QWidget*>(findChild<widgets::ButtonEdit*>(u"bebdPobOri"_s))}) {
        auto* edit = static_cast<widgets::ButtonEdit*>(b);
        for (int i = 0; i < edit->buttons().size(); ++i)
            if (edit->objectName() == u"bebdNomOri" || i == 0)
                edit->setButtonVisible(i, SesionActiva.PermiteEnvioInt);
    }
    m_envio->setAnulado(false);

    m_cargasPestanas = std::make_unique<CargasPestanasEnvio>(*this);
    for (QTabWidget* paginas : {pcGeneral, pcIncidencias})
        connect(paginas, &QTabWidget::currentChanged, this, [this, paginas] {
            if (QWidget* pestana = paginas->currentWidget())
                m_reglas->MuestraPestana(pestana->objectName());
        });
    connect(chbGrabacionRapidaPOD, &QCheckBox::toggled, this, [this] { m_cargasPestanas->MuestraGrabacionRapidaPOD(); });
    m_cargasPestanas->setDespues(u"CargaPODEnvio"_s, [this] { m_comprobante->HabilitaMapaPOD(); });
    m_cargasPestanas->setDespues(u"CargaIncidenciasEnvio"_s, [this] { m_indicadores->HabilitaMapaIncidencia(); });
    m_acciones = new AccionesEnvio(*this);
    m_acciones->Conecta();
    m_bultos = new BultosEnvio(*this);
    m_bultos->RegistraComandos();
    m_devoluciones = std::make_unique<DevolucionesEnvio>(*this);
    m_devoluciones->RegistraComandos();
    m_otrosComandos = std::make_unique<OtrosComandosEnvio>(*this);
    m_otrosComandos->RegistraComandos();
    m_impresiones = std::make_unique<ImpresionesEnvio>(*this);
    m_impresiones->RegistraComandos();
    m_clave = new ClaveEnvio(*this);
    m_clave->Conecta();
    m_edicion = std::make_unique<EdicionEnvio>(*this);
    m_edicion->RegistraComandos();
    m_mantenimientos = std::make_unique<MantenimientosEnvio>(*this);
    m_mantenimientos->RegistraComandos();
    m_preparacion = std::make_unique<PreparacionEnvio>(*this);
    m_preparacion->RegistraComandos();
    m_preparacionRecogida = std::make_unique<PreparacionEnvioRecogida>(*this);
    m_serie = new SerieDestinos(*this);
    m_serie->Conecta();
    m_comandosGrabar = std::make_unique<ComandosGrabarEnvio>(*this);
    m_comandosGrabar->Conecta();
    obsSeguimiento->bind(&m.tbEnvSeguimiento, u"T_OBS"_s);
    chbdbGrave->bind(&m.tbEnvSeguimiento, u"B_GRAVE"_s);
    m_seguimiento = std::make_unique<SeguimientoEnvio>(*this);
    m_seguimiento->RegistraComandos();
    // Again, now that the grids and the proof's fields are there.
    CargaAyudasTeclado();
}

void TfEnvios::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    AyudasTecladoEnvios::Aplica(*this, {{u"pnDatosEnvPos"_s, pnDatosEnvPos}});
}

QString TfEnvios::variableGeneral(const QString& nombre) const
{
    if (!fcdmConsultas)
        return {};
    return datamodule::generalVariable(fcdmConsultas->tbConsVarGen, nombre).toString();
}

void TfEnvios::leeEstadosEntregado()
{
    m_envio->setEstadosEntregado(
        {variableGeneral(u"EstEntregado"_s), variableGeneral(u"EstEntrRep"_s), variableGeneral(u"EstEntrRepPar"_s)});
}

bool TfEnvios::cargado() const
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    return envios.isActive() && !envios.isEmpty();
}

void TfEnvios::FormShow()
{
    TfFormBase::FormShow();
    // The page the opener asked for, which hiding and showing tabs below must not lose.
    QWidget* pedida = pcGeneral->currentWidget();
    leeEstadosEntregado();
    m_estParaDev = variableGeneral(u"EstParaDev"_s);
    m_estDevuelto = variableGeneral(u"EstDevuelto"_s);
    m_envio->setDestinosMultiples(false);
    m_direcciones->Arma();
    AjustaCodigoCorto();
    m_envio->setPermisoPenaEnvio(false);

    m_paginaEstados->HabilitaNuevoEstado();
    ConfiguraPestanasEnvio();
    MuestraEstadoActual();
    habilitaBotonesSolicitudes();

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
        if (SesionActiva.TipoLogin != LoginKind::Branch)
            setPestanaVisible(u"tsSeguimiento"_s, true);
        else
            ConfiguraTabSeguimiento();
        for (const QString& t : {u"tsPOD"_s, u"tsIncidencias"_s})
            setPestanaVisible(t, true);
    }

    m_filtroDirHab = fcdmMantenimientos->tbCliDirHab.filter();
    m_filtradoDirHab = fcdmMantenimientos->tbCliDirHab.isFiltered();
    ActivaEdicionEnvio(false);
    MuestraPendienteValidar();
    MuestraModificacionDestinatario();
    MuestraCambioFechaCliente();

    for (PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
        pagina->PasoMostrar(sesionConPerfil);

    bRefrescaTodo->setVisible(sesionConPerfil);

    if (pedida && PestanaVisible(pedida->objectName()))
        pcGeneral->setCurrentWidget(pedida);
    if (sesionConPerfil) {
        instalaManejadores();
        ActivaEdicionSeguimiento(false);
        ActivaEdicionPOD(false);
        pasoModoApertura();
        if (SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department)
            pasoPerfil();
        pnEnvPODOriDest->setVisible(chbGrabacionRapidaPOD->isChecked());
        pnEnvPODComprobante->setVisible(!chbGrabacionRapidaPOD->isChecked());
    }
    if (!cargado())
        chbHorario->setChecked(false);
    if (!meCodAgeCargo->text().isEmpty() && bBuscarEnvio->isEnabled())
        bBuscarEnvio->setFocus();
    if (const QString central = variableGeneral(u"CodAgeCentral"_s); !central.isNull() && fcdmConsultas->tbConsVarGen.isActive()
        && fcdmConsultas->tbConsVarGen.find(u"V_NOM"_s, {core::Variant(u"CodAgeCentral"_s)})) {
        const bool propia = central == SesionActiva.CodAgencia;
        m_paginaEnvio->Datos().setValorVisible(propia);
        setVisibleBoton(u"tbtnSepSolu"_s, propia);
        setVisibleBoton(u"tbtnSolucionado"_s, propia);
        m_paginaPartesCobertura->setVisibleEnPaginas(propia);
    }
}

void TfEnvios::AjustaCodigoCorto()
{
    meCodAgeOri->setVisible(!SesionActiva.UsaCodigoCorto);
}

void TfEnvios::pasoModoApertura()
{
    using P = RasgosModoAperturaEnvios::PasoMuestra;
    switch (Rasgos(m_envio->ModoApertura()).pasoMuestra) {
    case P::Nada:
        break;
    case P::Editar:
        m_comandos->pulsa(u"tbtnEditarEnvio"_s);
        break;
    case P::EditarPorteDebido:
        m_comandos->pulsa(u"tbtnEditarEnvio"_s);
        m_paginaEnvio->Datos().BloqueaPorteDebido();
        break;
    case P::Incidencia:
        if (pcGeneral->currentWidget() == Pestana(u"tsIncidencias"_s))
            m_reglas->tsIncidenciasShow();
        else
            pcGeneral->setCurrentWidget(Pestana(u"tsIncidencias"_s));
        break;
    case P::Trazabilidad:
        pcGeneral->setCurrentWidget(Pestana(u"tsTrazabilidad"_s));
        break;
    case P::TrazabilidadRep:
        pcGeneral->setCurrentWidget(Pestana(u"tsTrazRep"_s));
        break;
    case P::RegistroNoImportado:
        AbreRegistroNoImportado(SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department
                                    ? fcdmMantenimientos->tbEnviosNoImpCliDep
                                    : fcdmMantenimientos->tbEnviosNoImp);
        break;
    case P::Cargos:
        pcGeneral->setCurrentWidget(Pestana(u"tsCargos"_s));
        break;
    case P::Nuevo:
        m_comandos->pulsa(u"tbtnNuevoEnvio"_s);
        break;
    }
}

void TfEnvios::AbreRegistroNoImportado(MemTable& tabla)
{
    if (tabla.isActive() && !tabla.isEmpty() && tabla.value(u"B_AGRUPAR"_s).toBool()) {
        bBuscarEnvio->setFocus();
        MuestraEnvio({tabla.value(u"V_COD_AGE_CARGO"_s).toString(), tabla.value(u"V_COD_AGE_ORI"_s).toString(),
                      tabla.value(u"V_ALBARAN"_s).toString()},
                     false);
        m_comandos->pulsa(cargado() ? u"tbtnEditarEnvio"_s : u"tbtnNuevoEnvio"_s);
        return;
    }
    m_comandos->pulsa(u"tbtnNuevoEnvio"_s);
}

void TfEnvios::pasoPerfil()
{
    const MemTable* av = &fClientDataModule->tbPerfilesAv;
    const auto opcion = [av](const QString& nombre) { return OpcionPerfilAv(av, nombre); };
    const auto pestana = [&](const QString& t, const QString& o) { setPestanaVisible(t, opcion(o).value_or(false)); };
    for (PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
        pagina->PasoPerfil(opcion);
    pestana(u"tsSeguimiento"_s, u"PesSeg"_s);
    setPestanaVisible(u"tsPOD"_s, true);
    if (!SesionActiva.CodCliente.isEmpty())
        for (const QString& b : {u"tbtnEditarPOD"_s, u"tbtnAgregaPOD"_s, u"tbtnBorrarPOD"_s}) {
            setHabilitado(b, false);
            setVisibleBoton(b, false);
        }
    pestana(u"tsIncidencias"_s, u"PesInci"_s);
    for (const QString& b : {u"tbtnNuevaInc"_s, u"tbtnEditarInc"_s, u"tbtnGenEmailCliInc"_s, u"tbtnSepResolverInci"_s, u"tbtnResolverInc"_s,
                             u"tbtnNuevaAct"_s, u"tbtnEditarAct"_s, u"tbtnLeidaAct"_s, u"tbtnNuevaActSinInci"_s})
        setVisibleBoton(b, false);
    auto* actuaciones = findChild<QToolBar*>(u"tbarActuaciones"_s);
    actuaciones->setVisible(false);
    if (const std::optional<bool> meter = opcion(u"MeterActu"_s)) {
        setVisibleBoton(u"tbtnNuevaAct"_s, *meter);
        setVisibleBoton(u"tbtnEditarAct"_s, *meter);
        actuaciones->setVisible(*meter);
        setVisibleBoton(u"tbtnNuevaActSinInci"_s,
                        cargado() && fcdmMantenimientos->tbEnvios.value(u"V_COD_AGE_CARGO"_s).toString() == SesionActiva.CodAgencia);
    }
    for (const QString& b : {u"tbtnNuevaEnvIncImg"_s, u"tbtnEditarEnvIncImg"_s, u"tbtnBorrarEnvIncImg"_s, u"tbtnCopiarEnvIncImg"_s})
        setVisibleBoton(b, false);
    findChild<QToolBar*>(u"tbarImagenes"_s)->setVisible(false);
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
    const QStringList editan{u"tbtnGenEmailCliInc"_s, u"tbtnNuevaEnvIncImg"_s,
                             u"tbtnBorrarEnvIncImg"_s, u"tbtnCopiarEnvIncImg"_s};
    bool edicion = false;
    for (const QString& b : editan)
        setHabilitado(b, false);
    if (TienePerfil()) {
        edicion = DerechoPerfil() == u"LE";
        for (const QString& b : editan)
            setHabilitado(b, edicion && !m_envio->Anulado());
    }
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

bool TfEnvios::GrabaEnvio(bool provisional)
{
    return m_grabacion->GrabaEnvio(provisional);
}

bool TfEnvios::GrabaTablasEnvio(bool provisional)
{
    return m_grabacion->GrabaTablasEnvio(provisional);
}

bool TfEnvios::GrabaEnvioServidor(bool provisional)
{
    return m_grabacion->GrabaEnvioServidor(provisional);
}

bool TfEnvios::GrabaPODEnvio(int& codigoInfo)
{
    return m_grabacion->GrabaPODEnvio(codigoInfo);
}

bool TfEnvios::GrabaPODServidor(int& codigoInfo)
{
    return m_grabacion->GrabaPODServidor(codigoInfo);
}

bool TfEnvios::BultosConsolidarValidos()
{
    return TfEnviosBultosEd::BultosValidos(fcdmMantenimientos->tbEnvBultosConsolidar, fcdmMantenimientos->tbEnvios.value(u"I_BUL"_s).toInt());
}

void TfEnvios::ActivaEdicionEnvio(bool E)
{
    m_envio->setEditando(E);
    pnEnvioCodigo->setEnabled(!E);
    m_paginaEnvio->ActivaEdicionEnvio(E);
    for (int i = 0; i < pcGeneral->count(); ++i)
        if (pcGeneral->widget(i) != m_paginaEnvio)
            pcGeneral->setTabEnabled(i, !E);
    pcGeneral->setFocusPolicy(E ? Qt::NoFocus : Qt::TabFocus);
    m_paginaOtrosDatos->HabilitaPestana();
    HabilitaRecogidaAsociada();
    HabilitaBotonesDocumentacion();

    QWidget* foco = E ? m_paginaEnvio->FocoEdicion() : meCodAgeCargo;
    if (foco && foco->isEnabled())
        foco->setFocus();
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    if (E)
        m_inicialEnvio.capturaAlVolver(this, {&m.tbEnvios, &m.tbEnvAvisos, &m.tbEnvRef, &m.tbEnvDatosAdicionales, &m.tbEnvDestinos});
    else
        m_inicialEnvio.olvida();
}

void TfEnvios::ActivaEdicionPOD(bool E)
{
    const bool A = m_envio->Anulado();
    pnEnvioCodigo->setEnabled(!E);
    pnEnvPODDatos->setEnabled(E);
    const MemTable& pod = fcdmMantenimientos->tbEnvPOD;
    const bool porRepartidor = pod.isActive() && !pod.isEmpty() && !pod.value(u"V_COD_REP_ALTA"_s).toString().trimmed().isEmpty();
    for (const QString& n : {u"lbFecEntrPOD"_s, u"cdbdeFecEntrPOD"_s, u"lbHoraEntrPOD"_s, u"tedbHoraEntrPOD"_s})
        if (auto* w = findChild<QWidget*>(n))
            w->setEnabled(!E || !porRepartidor);
    setHabilitado(u"tbtnEditarPOD"_s, m_envio->PermisoEdicion() && !E && !A);
    for (const QString& b : {u"tbtnRefrescarPOD"_s, u"tbtnVerPOD"_s, u"tbtnAgregaPOD"_s, u"tbtnBorrarPOD"_s})
        setHabilitado(b, !E && !A);
    setHabilitado(u"tbtnGrabarPOD"_s, E);
    setHabilitado(u"tbtnCancelarPOD"_s, E);
    for (int i = 0; i < pcGeneral->count(); ++i) {
        QWidget* w = pcGeneral->widget(i);
        if (w != Pestana(u"tsPOD"_s) && w != Pestana(u"tsOtrosDatos"_s))
            pcGeneral->setTabEnabled(i, !E);
    }
    QWidget* foco = E ? cdbeNomPOD : static_cast<QWidget*>(meCodAgeCargo);
    if (foco->isEnabled())
        foco->setFocus();
    if (E)
        m_inicialPOD.capturaAlVolver(this, {&fcdmMantenimientos->tbEnvPOD});
    else
        m_inicialPOD.olvida();
}

void TfEnvios::ActivaEdicionSeguimiento(bool E)
{
    const bool A = m_envio->Anulado();
    pnEnvioCodigo->setEnabled(!E);
    pnEnvSegRejilla->setEnabled(!E);
    pnEnvSegDatos->setEnabled(E);
    setHabilitado(u"tbtnNuevoSeguimiento"_s, m_envio->PermisoSeguimiento() && !E && !A);
    m_reglas->HabilitaEditarSeguimiento();
    setHabilitado(u"tbtnBorrarSeguimiento"_s, m_envio->PermisoEdicion() && !E && !A);
    setHabilitado(u"tbtnRefrescarSeguimiento"_s, !E && !A);
    setHabilitado(u"tbtnGrabarSeguimiento"_s, E);
    setHabilitado(u"tbtnCancelarSeguimiento"_s, E);
    for (int i = 0; i < pcGeneral->count(); ++i) {
        QWidget* w = pcGeneral->widget(i);
        if (w != Pestana(u"tsSeguimiento"_s) && w != Pestana(u"tsOtrosDatos"_s))
            pcGeneral->setTabEnabled(i, !E);
    }
    QWidget* foco = E ? mdbObsSeg : grEnvSeguimiento;
    // Never into a hidden tab: the focus would leave the controls the user sees.
    if (foco && foco->isEnabled() && foco->isVisible())
        foco->setFocus();
    if (E)
        m_inicialSeguimiento.capturaAlVolver(this, {&fcdmMantenimientos->tbEnvSeguimiento});
    else
        m_inicialSeguimiento.olvida();
}

void TfEnvios::ConfiguraPestanasEnvio()
{
    m_paginaPartesCobertura->ConfiguraTabPartesCobertura();
    ConfiguraTabSeguimiento();
    m_paginaGarantias->ConfiguraTabGarantias();
    ConfiguraTabDocumentos();
    m_paginaMensajes->ConfiguraTabMensajes();
    m_paginaOtrosDatos->ConfiguraTabOtrosDatos();
}

void TfEnvios::ConfiguraTabDocumentos()
{
    bool visible = false;
    if (SesionActiva.TipoLogin == LoginKind::Branch && cargado()) {
        const QString ageDes = fcdmMantenimientos->tbEnvios.value(u"V_COD_AGE_DES"_s).toString();
        const MemTable& ageDoc = fcdmConsultas->tbConsVarGenAgeDesDoc;
        visible = ageDoc.isActive() && ageDoc.find(u"V_COD_AGE"_s, {core::Variant(ageDes)}).has_value();
    }
    pcDatosEnvio->setTabVisible(pcDatosEnvio->indexOf(m_paginaEnvio->tsDocumentos()), visible);
}

void TfEnvios::ConfiguraTabSeguimiento()
{
    if (SesionActiva.TipoLogin != LoginKind::Branch)
        return;
    setPestanaVisible(u"tsSeguimiento"_s,
                      SesionActiva.TipoUsuario == u"3"
                          || (cargado() && fcdmMantenimientos->tbEnvios.value(u"V_COD_AGE_CARGO"_s).toString() == SesionActiva.CodAgencia));
}

QString TfEnvios::AgenciaUsuarioAlta() const
{
    if (!cargado())
        return {};
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    const QString usuario = envios.value(u"V_COD_USU_ALTA"_s).toString();
    if (usuario.isEmpty())
        return envios.value(u"V_COD_AGE_ALTA"_s).toString();
    return buscaValor(fcdmConsultas->tbConsUsuarios, usuario, u"V_COD_AGE"_s).toString();
}

// --- loading and the display operations ---

void TfEnvios::MuestraEnvio(const TClaveEnvio& clave, bool BuscaCargoAlbaran)
{
    OlvidaImagenesCargadas();
    CargasEnvio::Resultado r;
    if (SesionActiva.TipoLogin <= LoginKind::Department) {
        if (pcGeneral->currentWidget() == Pestana(u"tsPOD"_s) && chbGrabacionRapidaPOD->isChecked()) {
            CierraTablasEnvio(false);
            r = m_cargas->CargaEnvioPOD(clave, BuscaCargoAlbaran);
        } else {
            r = m_cargas->CargaEnvioCompleto(clave, BuscaCargoAlbaran);
        }
        LimpiaEnvioGuardado();
        MarcaEnvioAnulado(r.anulado);
    }
    MuestraCodigoEnvio();
    MuestraImportesEnvio();
    if (!cargado()) {
        CierraTablasEnvio(true);
    } else {
        MuestraDescripcionesEnvio(false);
        ActualizaIconosAvisos();
        MuestraTipoAsociado();
        MuestraSegundasDir();
        HabilitaBotonesIncidencias();
        HabilitaPais();
        HabilitaRetorno();
        ConfiguraFranjaHoraria();
        HabilitaPagosAduana();
        m_paginaEstados->HabilitaNuevoEstado();
        m_paginaPartesCobertura->ConfiguraTabPartesCobertura();
        m_paginaGarantias->ConfiguraTabGarantias();
        ConfiguraTabDocumentos();
        ConfiguraTabSeguimiento();
        m_paginaMensajes->ConfiguraTabMensajes();
        m_paginaOtrosDatos->ConfiguraTabOtrosDatos();
        MuestraPendienteValidar();
        MuestraModificacionDestinatario();
        MuestraCambioFechaCliente();
        MuestraGenEtiqDev();
        MuestraGenRecogida();
        ConfiguraEmailCliIncidencia();
        MuestraTipoTransito();
        HabilitaRecogidaAsociada();
        MuestraEstadoActual();
        FiltraActuacionesIncidencia();
        m_paginaTrazabilidad->FiltraDetalleTrazabilidad();
        m_paginaTrazRep->FiltraDetalleTrazabilidadRep();
        m_paginaIntervencionesAC->FiltraTiposGestionIntervencion();
        m_paginaIntervencionesAC->FiltraResolucionesIntervencion();
    }
    CalculaKmsDestino();
    bRecAsoc->setEnabled(!cdbeCodRecAsoc->text().isEmpty());
    habilitaBotonesSolicitudes();
    if (cargado())
        m_envio->AnunciaCargado();
}

void TfEnvios::CierraTablasEnvio(bool completo)
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    TfcdmConsultas& c = *fcdmConsultas;
    if (completo) {
        for (MemTable* t : {&m.tbEnvios, &m.tbEnvAvisos, &m.tbEnvDoc, &m.tbEnvAlbDev, &m.tbEnvDatosAdicionales, &m.tbEnvRef})
            t->close();
        MuestraDescripcionesEnvio(true);
        MarcaEnvioAnulado(false);
        MuestraPendienteValidar();
        MuestraModificacionDestinatario();
        MuestraCambioFechaCliente();
        ActualizaIconosAvisos();
        MuestraTipoAsociado();
        MuestraSegundasDir();
        m_paginaEstados->HabilitaNuevoEstado();
        ConfiguraPestanasEnvio();
        MuestraGenEtiqDev();
        MuestraGenRecogida();
        HabilitaRecogidaAsociada();
    }
    for (MemTable* t : {&m.tbEnvEstados, &m.tbCargosEnvio, &m.tbEnvSeguimiento, &m.tbEnvPOD, &m.tbEnvDig, &m.tbEnvIncidencias,
                        &m.tbEnvIncActuaciones, &m.tbEnvTrazResLec, &m.tbEnvTrazDetBul, &m.tbEnvTrazRepResLec, &m.tbEnvTrazRepDetBul,
                        &m.tbMensajesEnvio, &m.tbLiqCli, &m.tbLiqProve, &c.tbConsLiqCargosSop, &c.tbConsLiqCargosRepD,
                        &c.tbConsLiqCargosRepR, &m.tbConsSegDirEnv, &m.tbEnvModificaciones, &m.tbEnvAnulaciones, &m.tbEnvIntervenciones,
                        &m.tbEnvIntervTipoGestion, &m.tbEnvIntervResoluciones, &m.tbEnvImputaciones, &m.tbEnvPartesCobertura,
                        &m.tbEnvPartesCoberturaActu, &m.tbEnvPartesCoberturaDoc, &m.tbEnvGarantias, &m.tbEnvGarantiasActu,
                        &m.tbEnvGarantiasActuAdmin, &m.tbEnvGarantiasDoc, &m.tbEnvGarantiasNoti, &m.tbEnvGarantiasNotiMedidasCorr})
        t->close();
    if (completo)
        HabilitaBotonesIncidencias();
    habilitaBotonesSolicitudes();
    if (completo)
        m_envio->AnunciaCerrado();
}

void TfEnvios::MuestraCodigoEnvio()
{
    meCodAgeCargo->clear();
    meCodAgeOri->clear();
    meAlbaran->clear();
    if (!cargado())
        return;
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    meCodAgeCargo->setText(envios.value(u"V_COD_AGE_CARGO"_s).toString());
    meCodAgeOri->setText(envios.value(u"V_COD_AGE_ORI"_s).toString());
    meAlbaran->setText(envios.value(u"V_ALBARAN"_s).toString());
    // Leaving the focused key edit is then no change of the key.
    for (QLineEdit* e : {static_cast<QLineEdit*>(meCodAgeCargo), static_cast<QLineEdit*>(meCodAgeOri), static_cast<QLineEdit*>(meAlbaran)})
        if (e->hasFocus())
            setStrContenido(e->text());
}

void TfEnvios::MuestraImportesEnvio()
{
    if (m_cargasPestanas)
        m_cargasPestanas->MuestraImportesEnvio();
}

void TfEnvios::MuestraDescripcionesEnvio(bool limpia)
{
    m_paginaEnvio->MuestraDescripcionesEnvio(limpia);
    for (const auto& [nombre, agencia] : {std::pair{u"edCodAgeOriPOD"_s, &m_paginaEnvio->CampoAgenciaOrigen()},
                                          {u"edCodAgeDesPOD"_s, &m_paginaEnvio->CampoAgenciaDestino()}})
        if (auto* pod = findChild<QLineEdit*>(nombre))
            limpia ? pod->clear() : pod->setText(agencia->descripcion()->text());
}

void TfEnvios::MuestraDescripcionesDestino()
{
    m_paginaEnvio->MuestraDescripcionesDestino();
}

void TfEnvios::ActualizaIconosAvisos()
{
    m_paginaEnvio->ActualizaIconosAvisos();
}

void TfEnvios::RestauraTabStopEnvio()
{
    m_paginaEnvio->RestauraTabStopEnvio();
}

bool TfEnvios::EditaBultos()
{
    return m_bultos->EditaBultos();
}

void TfEnvios::LimpiaEnvioGuardado()
{
    m_envio->LimpiaGuardado();
}

void TfEnvios::MarcaEnvioAnulado(bool anulado)
{
    m_envio->setAnulado(anulado);
    const QString estilo = anulado ? u"color: #c00000;"_s : QString();
    for (QLineEdit* e : {static_cast<QLineEdit*>(meCodAgeCargo), static_cast<QLineEdit*>(meCodAgeOri), static_cast<QLineEdit*>(meAlbaran)})
        e->setStyleSheet(estilo);
    if (anulado) {
        lbEstadoEnvio->setText(u"Anulado"_s);
        lbEstadoEnvio->setStyleSheet(estilo);
    }
    lbEstadoEnvio->setVisible(anulado);
    if (creado()) {
        CompruebaPermisos();
        ActivaEdicionEnvio(false);
        ActivaEdicionPOD(false);
        ActivaEdicionSeguimiento(false);
        if (m_acciones)
            m_acciones->MuestraAgenciasEnvio();
    }
    if (creado()) {
        m_reglas->MarcaEnvioAnulado(anulado);
        habilitaBotonesSolicitudes();
    }
}

void TfEnvios::MuestraTipoAsociado()
{
    if (m_indicadores)
        m_indicadores->MuestraTipoAsociado();
}

void TfEnvios::MuestraSegundasDir()
{
    if (m_indicadores)
        m_indicadores->MuestraSegundasDir();
}

void TfEnvios::MuestraPendienteValidar()
{
    if (m_indicadores)
        m_indicadores->MuestraPendienteValidar();
}

void TfEnvios::MuestraModificacionDestinatario()
{
    if (m_indicadores)
        m_indicadores->MuestraModificacionDestinatario();
}

void TfEnvios::MuestraCambioFechaCliente()
{
    if (m_indicadores)
        m_indicadores->MuestraCambioFechaCliente();
}

void TfEnvios::MuestraGenEtiqDev()
{
    if (m_indicadores)
        m_indicadores->MuestraGenEtiqDev();
}

void TfEnvios::MuestraGenRecogida()
{
    if (m_indicadores)
        m_indicadores->MuestraGenRecogida();
}

void TfEnvios::MuestraTipoTransito()
{
    if (m_indicadores)
        m_indicadores->MuestraTipoTransito();
}

void TfEnvios::MuestraEstadoActual()
{
    if (m_indicadores)
        m_indicadores->MuestraEstadoActual();
}

void TfEnvios::HabilitaBotonesIncidencias()
{
    if (m_reglas)
        m_reglas->HabilitaBotonesIncidencias();
}

void TfEnvios::HabilitaPais()
{
    if (m_indicadores)
        m_indicadores->HabilitaPais();
}

void TfEnvios::HabilitaRetorno()
{
    if (m_indicadores)
        m_indicadores->HabilitaRetorno();
}

void TfEnvios::HabilitaPagosAduana()
{
    if (m_indicadores)
        m_indicadores->HabilitaPagosAduana();
}

void TfEnvios::HabilitaRecogidaAsociada()
{
    if (m_indicadores)
        m_indicadores->HabilitaRecogidaAsociada();
}

void TfEnvios::HabilitaBotonesDocumentacion()
{
    if (m_reglas)
        m_reglas->HabilitaBotonesDocumentacion();
}

void TfEnvios::ConfiguraFranjaHoraria()
{
    m_campos->ConfiguraFranjaHoraria();
}

// Only the shipment being entered or edited takes notices, in its notices row (appended when it
// has none) and, for the recipient with several destinations, the current one's.
bool TfEnvios::avisosEditables(bool destinoExtra)
{
    const auto editable = [](MemTable& t, bool nueva) {
        if (!t.isActive() || t.isReadOnly())
            return false;
        if (t.state() == MemTable::State::Browse) {
            if (!t.isEmpty())
                t.edit();
            else if (nueva)
                t.append();
        }
        return t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert;
    };
    return pnEnvioFecha->isEnabled() && editable(fcdmMantenimientos->tbEnvAvisos, true)
           && (!destinoExtra || editable(fcdmMantenimientos->tbEnvDestinos, false));
}

void TfEnvios::CargaAvisosCliente(const MemTable* tabla, bool limpia)
{
    if ((!tabla && !limpia) || !avisosEditables(m_envio->DestinosMultiples())) {
        ActualizaIconosAvisos();
        return;
    }
    // Clearing reads no table.
    m_avisos->CargaAvisosCliente(tabla ? *tabla : fcdmMantenimientos->tbClientes, limpia);
}

void TfEnvios::CargaAvisosDirHab(bool remitente)
{
    if (!avisosEditables(!remitente && m_envio->DestinosMultiples())) {
        ActualizaIconosAvisos();
        return;
    }
    m_avisos->CargaAvisosDirHab(remitente, false);
}

CampoCodigo& TfEnvios::CampoAgenciaCargo() const
{
    return m_paginaEnvio->CampoAgenciaCargo();
}

CampoCodigo& TfEnvios::CampoAgenciaOrigen() const
{
    return m_paginaEnvio->CampoAgenciaOrigen();
}

CampoCodigo& TfEnvios::CampoAgenciaDestino() const
{
    return m_paginaEnvio->CampoAgenciaDestino();
}

CampoCodigo& TfEnvios::CampoPais(bool destinos) const
{
    return m_paginaEnvio->CampoPais(destinos);
}

bool TfEnvios::TabDocumentosVisible() const
{
    return pcDatosEnvio->isTabVisible(pcDatosEnvio->indexOf(m_paginaEnvio->tsDocumentos()));
}

void TfEnvios::MuestraDestinosMultiples(bool mostrar)
{
    m_paginaEnvio->MuestraDestinosMultiples(mostrar);
}

void TfEnvios::ConfiguraEmailCliIncidencia()
{
    if (m_cargasPestanas)
        m_cargasPestanas->ConfiguraEmailCliIncidencia();
}

void TfEnvios::CalculaKmsDestino()
{
    if (m_indicadores)
        m_indicadores->CalculaKmsDestino();
}

bool TfEnvios::PuedeMeterActuacion() const
{
    return m_reglas && m_reglas->PuedeMeterActuacion();
}

// --- detail filters ---

void TfEnvios::aplicaFiltro(MemTable& detalle, const QString& filtro)
{
    AplicaFiltro(detalle, filtro);
}

namespace {

QString filtroEntero(const char* campo, const MemTable& maestro, const char* campoMaestro)
{
    const bool vacio = !maestro.isActive() || maestro.isEmpty();
    return QString::fromLatin1(campo) + u" = "_s + (vacio ? u"-1"_s : QString::number(maestro.value(QString::fromLatin1(campoMaestro)).toInt64()));
}

} // namespace

void TfEnvios::FiltraActuacionesIncidencia()
{
    aplicaFiltro(fcdmMantenimientos->tbEnvIncActuaciones, filtroEntero("I_ID_ENV_INC", fcdmMantenimientos->tbEnvIncidencias, "I_ID"));
}

void TfEnvios::FiltraDocumentosDestino(int destino)
{
    aplicaFiltro(fcdmMantenimientos->tbEnvDoc, u"I_ID_ENV_DES = "_s + QString::number(destino));
}

void TfEnvios::FiltraImagenesIncidencia()
{
    aplicaFiltro(m_imagenesInc->Lista(), m_imagenesInc->Filtro());
}

// --- images ---

void TfEnvios::CargaImagenesIncidencias()
{
    m_imagenesInc->Carga();
}

void TfEnvios::OlvidaImagenesCargadas()
{
    m_imagenesInc->Olvida();
    m_paginaImputaciones->OlvidaImagenes();
}

dataset::MemTable& TfEnvios::ImagenesIncidencias()
{
    return m_imagenesInc->Lista();
}

// --- record lookups ---

QString TfEnvios::FiltroTiposServicioCliente() const
{
    if (SesionActiva.TipoLogin == LoginKind::Branch)
        return {};
    const auto lista = [](const MemTable& t, const QString& op, const QString& union_) {
        QStringList partes;
        const int campo = t.fieldIndex(u"V_COD_TIPO_SERV"_s);
        for (int i = 0; campo >= 0 && i < t.recordCount(); ++i)
            partes.append(u"V_COD "_s + op + u" '"_s + t.valueAt(i, campo).toString().replace(u'\'', u"''"_s) + u'\'');
        return partes.isEmpty() ? QString() : u'(' + partes.join(union_) + u')';
    };
    QString texto;
    const MemTable& cerrados = fcdmConsultas->tbConsVarGenTipoServCliFin;
    if (cerrados.isActive())
        texto = lista(cerrados, u"<>"_s, u" and "_s);
    const MemTable& propios = fcdmMantenimientos->tbCliTipoServ;
    if (propios.isActive())
        if (const QString p = lista(propios, u"="_s, u" or "_s); !p.isEmpty())
            texto += (texto.isEmpty() ? QString() : u" and "_s) + p;
    return texto;
}

void TfEnvios::BorraDocumentosTemporales()
{
    // The day and year folders of the remembered copies and the working folder's temporary
    // documents folder: each loses its files, and goes when no subfolder is left in it. Nothing
    // outside that folder is touched.
    const QString base = QDir::cleanPath(QDir(DirectorioAplicacion()).filePath(u"data/EnvDocTemp"_s));
    const auto borra = [&base](const QString& carpeta) {
        const QString limpia = QDir::cleanPath(carpeta);
        if (limpia != base && !limpia.startsWith(base + u'/'))
            return;
        QDir d(limpia);
        if (!d.exists())
            return;
        for (const QString& f : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
            d.remove(f);
        QDir().rmdir(limpia);
    };
    for (const QString& ruta : std::as_const(m_documentosTemporales)) {
        const QFileInfo documento(QDir::cleanPath(ruta));
        const QString dia = documento.absolutePath();
        borra(dia);
        borra(QFileInfo(dia).absolutePath());
    }
    borra(base);
}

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

void TfEnvios::setHabilitado(const QString& boton, bool habilitado)
{
    if (QAction* a = Boton(boton))
        a->setEnabled(habilitado);
}

void TfEnvios::setVisibleBoton(const QString& boton, bool visible)
{
    if (QAction* a = Boton(boton))
        a->setVisible(visible);
}

// --- table hooks ---

void TfEnvios::instalaManejadores()
{
    if (!m_rejillas || m_rejillas->Encadenados())
        return;
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    const QList<std::pair<MemTable*, std::function<void()>>> ganchos{
        {&m.tbEnvIncidencias, [this] { IncidenciasAfterScroll(); }},
        {&m.tbEnvImputaciones, [this] { m_paginaImputaciones->FiltraImagenesImputacion(); }},
        {&m.tbEnvIncActuaciones, [this] { ActuacionesAfterScroll(); }},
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
    m_rejillas->EncadenaAntesBorrar(m.tbEnvDoc, [this](MemTable& t) { EnvDocBeforeDelete(t); });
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

void TfEnvios::IncidenciasAfterScroll()
{
    FiltraActuacionesIncidencia();
    FiltraImagenesIncidencia();
    m_reglas->HabilitaNuevaActuacion();
    if (m_indicadores)
        m_indicadores->HabilitaMapaIncidencia();
}

void TfEnvios::ActuacionesAfterScroll()
{
    const MemTable& act = fcdmMantenimientos->tbEnvIncActuaciones;
    bool leida = false;
    if (act.isActive() && !act.isEmpty())
        leida = m_envio->PermisoEdicion() && !m_envio->Anulado()
                && (act.value(u"V_COD_AGE"_s).toString() == SesionActiva.CodAgencia
                    || (act.hasField(u"V_COD_AGE_CARGO"_s) && act.value(u"V_COD_AGE_CARGO"_s).toString() == SesionActiva.CodAgencia));
    setHabilitado(u"tbtnLeidaAct"_s, leida);
}

// A document already on the server that the user removes goes into the list the save sends.
void TfEnvios::EnvDocBeforeDelete(MemTable& tabla)
{
    const int id = tabla.value(u"I_ID"_s).toInt();
    if (id <= 0)
        return;
    EnvDocStruct documento;
    documento.intId = id;
    documento.intIdEnvDes = tabla.value(u"I_ID_ENV_DES"_s).toInt();
    documento.strGuidDoc = tabla.value(u"U_GUID_DOC"_s).toString().remove(u'{').remove(u'}');
    documento.strDirDocServ = CarpetaDocumentoServidor();
    m_documentosBorrados.append(documento);
}

void TfEnvios::TransfiereDocumentos(const QString& CodAgeCargo, const QString& CodAgeOri, int IdEnvDes, const QString& Albaran)
{
    m_transferencia->TransfiereDocumentos(CodAgeCargo, CodAgeOri, Albaran, IdEnvDes);
}

QString TfEnvios::CarpetaDocumentoServidor() const
{
    const MemTable& doc = fcdmMantenimientos->tbEnvDoc;
    if (!doc.isActive() || doc.isEmpty() || doc.value(u"D_FEC_HORA_ALTA"_s).isEmpty())
        return {};
    const QDate fecha = doc.value(u"D_FEC_HORA_ALTA"_s).toDateTime().date();
    // The server's own folder notation.
    return fecha.toString(u"yyyy"_s) + u'\\' + fecha.toString(u"MMdd"_s) + u'\\';
}

bool TfEnvios::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        const QString nombre = watched->objectName();
        if (watched == medbAlbaran && m_campos->medbAlbaranKeyDown(*static_cast<QKeyEvent*>(event)))
            return true;
        if (intro && nombre == u"mdbObsPOD") {
            focusNextChild();
            m_comprobante->MarcaGrabarPOD();
            return true;
        }
        if (intro && (nombre == u"tedbHoraEntrPOD" || nombre == u"tedbHoraDigPOD")) {
            m_comprobante->tedbHoraEntrPODKeyDown(*static_cast<QWidget*>(watched));
            return true;
        }
    }
    return TfFormBase::eventFilter(watched, event);
}

bool TfEnvios::DibujaDesplegableDestino(const widgets::GridColumn::CellPaint& celda) const
{
    return m_direcciones->DibujaDesplegable(DireccionesEnvio::Bloque::Destino, celda);
}

bool TfEnvios::DibujaDesplegableDestinoExtra(const widgets::GridColumn::CellPaint& celda) const
{
    return m_direcciones->DibujaDesplegable(DireccionesEnvio::Bloque::DestinoExtra, celda);
}

bool TfEnvios::DibujaDesplegableOrigen(const widgets::GridColumn::CellPaint& celda) const
{
    return m_direcciones->DibujaDesplegable(DireccionesEnvio::Bloque::Origen, celda);
}

// --- keyboard, size and close ---

bool TfEnvios::TeclaPrevia(const QKeyEvent& key)
{
    QWidget* actual = pcGeneral->currentWidget();
    const bool envio = actual == Pestana(u"tsEnvio"_s);
    const bool seguimiento = actual == Pestana(u"tsSeguimiento"_s);
    const bool pod = actual == Pestana(u"tsPOD"_s);
    switch (key.key()) {
    case Qt::Key_Escape:
        // Esc closes an address drop-down first.
        if (m_direcciones->TeclaPrevia(key))
            return true;
        if (envio && m_comandos->pulsa(u"tbtnCancelarEnvio"_s))
            return true;
        if (seguimiento && m_comandos->pulsa(u"tbtnCancelarSeguimiento"_s))
            return true;
        if (pod && m_comandos->pulsa(u"tbtnCancelarPOD"_s))
            return true;
        close();
        return true;
    case Qt::Key_Delete:
        if (envio && !meCodAgeCargo->hasFocus() && !meCodAgeOri->hasFocus() && !meAlbaran->hasFocus())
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
            return m_comandos->pulsa(u"tbtnGrabarSeguimiento"_s);
        if (pod)
            return m_comandos->pulsa(u"tbtnGrabarPOD"_s);
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (pod && findChild<QToolBar*>(u"tbarPOD"_s)->hasFocus() && Boton(u"tbtnGrabarPOD"_s)->property("marcado").toBool()) {
            Boton(u"tbtnGrabarPOD"_s)->setProperty("marcado", false);
            return m_comandos->pulsa(u"tbtnGrabarPOD"_s);
        }
        return false;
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
        const ValoresIniciales& v = e == Entrada::Envio ? m_inicialEnvio : e == Entrada::POD ? m_inicialPOD : m_inicialSeguimiento;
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
        m_comandos->pulsa(u"tbtnCancelarSeguimiento"_s);
        m_comandos->pulsa(u"tbtnCancelarPOD"_s);
    }
    const bool ultimo = m_serie && m_serie->EsUltimoDestino();
    m_comandos->pulsa(u"tbtnCancelarEnvio"_s);
    if (rasgos.destinosRecogida && !ultimo) {
        restauraManejadores();
        setResult(QDialog::Rejected);
    } else {
        CierraTablasEnvio(true);
        meCodAgeCargo->clear();
        meCodAgeOri->clear();
        meAlbaran->clear();
        pcGeneral->setCurrentWidget(Pestana(u"tsEnvio"_s));
        chbGrabacionRapidaPOD->setChecked(false);
        restauraManejadores();
        BorraDocumentosTemporales();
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
    m_documentosTemporales.clear();
    m_cerrando = false;
    TfFormBase::closeEvent(event);
}
