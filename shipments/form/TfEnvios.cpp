/*
 * Runs the shipment window: it builds the header and the tab pages, joins them through callbacks,
 * and shares one displayed shipment, m_envio, among them. The constructor creates the widgets,
 * FormCreate wires commands, grids and tables, and FormShow resets the state and applies the
 * login's limits at each showing. Loading and display are passed on to m_mostrar, while rights and
 * editing states are worked out here and pushed to the pages. Closing asks about unsaved changes,
 * cancels pending edits and takes the table hooks off again.
 */
#include "shipments/form/TfEnvios.h"

#include "shipments/form/RejillasEnvios.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DireccionesFormulario.h"
#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "framework/forms/appDirecciones.h"
#include "framework/forms/appPerfiles.h"
#include "framework/forms/RejillasFormulario.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/AccionesEnvio.h"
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
#include "shipments/form/IndicadoresEnvio.h"
#include "shipments/form/PaginaLiquidacion.h"
#include "shipments/form/GrabacionEnvio.h"
#include "shipments/form/SerieDestinos.h"
#include "shipments/form/MostrarEnvio.h"
#include "shipments/form/PartesEnvio.h"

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

TfEnvios::TfEnvios(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEnvios"_s);
    setWindowTitle(u"Mantenimiento de envíos"_s);
    setMinimumSize(792, 700);
    resize(784, 713);
    m_comandos = new ComandosFormulario(this);
    // The three data modules must exist before the form does: the next line dereferences two of
    // them, and Q_ASSERT checks nothing in a release build.
    Q_ASSERT(fClientDataModule && fcdmMantenimientos && fcdmConsultas);
    m_envio = new EnvioMostrado(*fcdmMantenimientos, *fcdmConsultas, this);
    // The callbacks read m_envio and m_cabecera when they are called, not here. That is why the
    // loader can be built before the header, which is created further down, as long as nothing
    // calls it in between.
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
    // Needs the loader and the header's search button, whose pointers it holds, so both are
    // created first. The pages built by construyePestanaEnvio receive this same object.
    m_contextoPaginas =
        std::make_unique<ContextoPagina<EnvioMostrado>>(ContextoPagina<EnvioMostrado>{*this, *m_envio, m_comandos, m_cargador.get(), m_cabecera->bBuscarEnvio});
    columna->addWidget(m_cabecera);

    pcGeneral = new QTabWidget(contenido);
    pcGeneral->setObjectName(u"pcGeneral"_s);
    columna->addWidget(pcGeneral, 1);
    construyePestanaEnvio();
    // paginasMostradas dereferences the page pointers, so this and m_partes below have to wait
    // until construyePestanaEnvio has set them.
    m_mostrar = std::make_unique<MostrarEnvio>(*m_envio, *m_comandos, *m_cabecera, *pcGeneral, paginasMostradas(), *this);
    // The address blocks keep their boxes' height: a window lower than the tab needs scrolls it.
    setContenidoDesplazable(contenido);
    m_partes = std::make_unique<PartesEnvio>(*this, *m_contextoPaginas, *m_cabecera, paginasMostradas(), m_filtroTiposServicio);
    // Lets eventFilter see the keys typed in this edit before the edit does.
    m_cabecera->medbAlbaran->installEventFilter(this);
    fEnvios = this;
}

TfEnvios::~TfEnvios()
{
    // The pages' handlers reach members that go before the pages.
    for (QTabWidget* paginas : findChildren<QTabWidget*>()) {
        // The tab widgets are children, destroyed by the base's destructor after this class's
        // members are gone, and removing their pages can emit currentChanged. The first call cuts
        // their links to this form, the second cuts currentChanged from whatever else receives it.
        disconnect(paginas, nullptr, this, nullptr);
        disconnect(paginas, &QTabWidget::currentChanged, nullptr, nullptr);
    }
    m_partes->direcciones->ConservaDesplegables(*this, VentanaPrincipal());
    restauraManejadores();
    // A newer form may have taken the global pointer, and then it must stay.
    if (fEnvios == this)
        fEnvios = nullptr;
}

// Registers a page under its object name, which must therefore be set before this call, and
// collects its buttons and those of pages nested inside it, so that Boton finds them by name. The
// loops over m_paginas later run in the order of these calls.
void TfEnvios::anadePaginaEnvio(envios::PaginaFormularioEnvio* pagina)
{
    pagina->AnadeA(*pcGeneral);
    m_pestanas.insert(pagina->objectName(), pagina);
    m_botones.insert(pagina->BotonesPagina());
    for (const PaginaFormulario* interior : pagina->findChildren<PaginaFormulario*>())
        m_botones.insert(interior->BotonesPagina());
    m_paginas.append(pagina);
}

MostrarEnvio::Paginas TfEnvios::paginasMostradas() const
{
    return {*m_paginaEnvio,      *m_paginaEstados,     *m_paginaCargos,           *m_paginaPOD,          *m_paginaIncidencias,
            *m_paginaIntervencionesAC, *m_paginaTrazabilidad, *m_paginaTrazRep,    *m_paginaMensajes,     *m_paginaSolicitudAC,
            *m_paginaPartesCobertura,  *m_paginaImputaciones, *m_paginaGarantias,  *m_paginaOtrosDatos,   *m_paginaSeguimiento};
}

// Creates the pages and ties them together with callbacks that capture this and read the member
// pointers only when called. A page can so refer to one created later: the charges page reloads
// m_paginaLiquidacion, which is built several steps below. None of these callbacks may run before
// the object it uses exists.
void TfEnvios::construyePestanaEnvio()
{
    const auto opcionPerfil = [](const QString& opcion) { return OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, opcion); };
    m_paginaEnvio = anadePagina(new envios::PaginaEnvio(*m_contextoPaginas,
                                                        {[this] { return m_filtroTiposServicio; },
                                                         [this] { m_partes->campos->AlineaClientes(); },
                                                         [this] { m_partes->campos->AlineaDepartamentos(); },
                                                         [this](const QString& agencia) { m_partes->campos->HintAgenciaDestino(agencia); },
                                                         [this] {
                                                             // The indicators are created in FormCreate, after
                                                             // the pages. Until then only the time slot can be
                                                             // set up; afterwards it runs between the country and
                                                             // return rules and the customs payments.
                                                             if (!m_partes->indicadores)
                                                                 return ConfiguraFranjaHoraria();
                                                             m_partes->indicadores->HabilitaPais();
                                                             m_partes->indicadores->HabilitaRetorno();
                                                             ConfiguraFranjaHoraria();
                                                             m_partes->indicadores->HabilitaPagosAduana();
                                                         },
                                                         [this] {
                                                             // Both tests are needed because m_partes is built
                                                             // after this page and its series may not exist.
                                                             if (m_partes && m_partes->serie)
                                                                 m_partes->serie->MuestraNavegacion();
                                                         }},
                                                        pcGeneral));
    // The documents page lives inside the shipment page and is not in m_paginas, so the loops over
    // the pages pass it by. FormCreate and MarcaEnvioAnulado therefore call it on their own.
    m_paginaDocumentos = &m_paginaEnvio->Documentacion();

    m_paginaEstados = anadePagina(new envios::PaginaEstados(*m_contextoPaginas,
                                                            {[this] { m_partes->Indica(&IndicadoresEnvio::MuestraEstadoActual)(); },
                                                             [this] { m_paginaIncidencias->CargaIncidenciasEnvio(); },
                                                             [this] { m_comandos->pulsa(u"tbtnRefrescarEnvio"_s); },
                                                             [this] {
                                                                 MuestraEnvio(m_cabecera->Clave(), false);
                                                                 m_cabecera->EnfocaClave();
                                                             },
                                                             [this] { m_partes->acciones->MuestraEnvioAsociado(); },
                                                             [this](int tipo) { m_partes->acciones->OfreceServicioAsociado(tipo); }},
                                                            pcGeneral));
    m_paginaCargos = anadePagina(new envios::PaginaCargos(*m_contextoPaginas, {[this] { m_paginaLiquidacion->CargaLiqCargos(); }},
                                                          pcGeneral));
    // The page locks the other tabs while it edits, and reads m_cancelaConfirmado to learn that
    // closeEvent has already had its answer about unsaved changes.
    m_paginaSeguimiento = anadePagina(new envios::PaginaSeguimiento(*m_contextoPaginas,
                                                                    {[this](bool edicion) { bloqueaOtrasPestanas(m_paginaSeguimiento, edicion); },
                                                                     [this] { return m_cancelaConfirmado; }},
                                                                    pcGeneral));

    m_paginaPOD = anadePagina(new envios::PaginaPOD(
        *m_contextoPaginas,
        {[this](int& codigoInfo) { return m_partes->grabacion->GrabaPODEnvio(codigoInfo); },
         [this] { return ConfirmaCancelar({Entrada::POD}); },
         [this](bool edicion) { bloqueaOtrasPestanas(m_paginaPOD, edicion); },
         [this] { m_cabecera->EnfocaClave(); },
         [this] { m_partes->acciones->MuestraEnvioAsociado(); },
         [this](int tipo) { m_partes->acciones->OfreceServicioAsociado(tipo); },
         opcionPerfil},
        pcGeneral));

    m_paginaIncidencias = anadePagina(new envios::PaginaIncidencias(
        *m_contextoPaginas,
        {.refresca = [this] { HabilitaBotonesIncidencias(); },
         .cargaEstados = [this] { m_paginaEstados->CargaEstadosEnvio(); },
         .estadoCambiado =
             [this] {
                 m_comandos->pulsa(QString::fromUtf16(envios::PaginaEstados::Refrescar));
                 pcGeneral->setCurrentWidget(m_paginaEstados);
             },
         .fechaCambiada = [this] { m_comandos->pulsa(u"tbtnRefrescarEnvio"_s); },
         .ofreceServicioAsociado = [this](int tipo) { m_partes->acciones->OfreceServicioAsociado(tipo); },
         .muestraEnvioAsociado =
             [this](const TClaveEnvio& clave, bool retorno) {
                 // With no associated shipment found, the one on screen and the current tab stay
                 // as they are.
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

    m_paginaIntervencionesAC = anadePagina(new envios::PaginaIntervencionesAC(*m_contextoPaginas, pcGeneral));
    m_paginaTrazabilidad = anadePagina(new envios::PaginaTrazabilidad(*m_contextoPaginas, pcGeneral));
    m_paginaLiquidacion = anadePagina(new envios::PaginaLiquidacion(
        *m_contextoPaginas,
        {[](const QList<TMaestroDetalle>& entradas) { fClientDataModule->TraeMaestroDetalle(entradas, ServiceKind::ConsultasService); }},
        pcGeneral));
    m_paginaTrazRep = anadePagina(new envios::PaginaTrazRep(*m_contextoPaginas, pcGeneral));
    m_paginaMensajes = anadePagina(new envios::PaginaMensajes(
        *m_contextoPaginas, {opcionPerfil}, pcGeneral));
    m_paginaSolicitudAC = anadePagina(new envios::PaginaSolicitudAC(*m_contextoPaginas, pcGeneral));
    m_paginaPartesCobertura = anadePagina(new envios::PaginaPartesCobertura(
        *m_contextoPaginas,
        {opcionPerfil,
         [this] { m_comandos->pulsa(QString::fromUtf16(envios::PaginaCargos::Refrescar)); }},
        pcGeneral));
    m_paginaImputaciones = anadePagina(new envios::PaginaImputaciones(*m_contextoPaginas, pcGeneral));
    m_paginaGarantias = anadePagina(new envios::PaginaGarantias(*m_contextoPaginas, pcGeneral));
    m_paginaOtrosDatos =
        anadePagina(new envios::PaginaOtrosDatos(*m_contextoPaginas, {[this] { pcGeneral->setCurrentWidget(Pestana(u"tsEnvio"_s)); }},
                                                 pcGeneral));
    m_paginaSolicitudAC->setVisibleEnPaginas(false);
}

// While a page edits its entry, the header and the other sheets but the other data wait.
void TfEnvios::bloqueaOtrasPestanas(const QWidget* pagina, bool edicion)
{
    m_cabecera->setEnabled(!edicion);
    // Tabs are disabled, not hidden. The other-data tab is left alone both when locking and when
    // unlocking, so its state is whatever its own rule gave it.
    for (int i = 0; i < pcGeneral->count(); ++i)
        if (QWidget* w = pcGeneral->widget(i); w != pagina && w != m_paginaOtrosDatos)
            pcGeneral->setTabEnabled(i, !edicion);
}

// --- create and show ---

void TfEnvios::FormCreate()
{
    // Second building stage, and its order matters: the load operations exist before the commands
    // that take them, the pages create their commands before the indicators come, and the grids
    // are configured before instalaManejadores can chain hooks through m_rejillas.
    TfFormBase::FormCreate();
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    m_cargas = std::make_unique<CargasEnvio>(*fClientDataModule, m, *fcdmConsultas);
    // A shipment loaded before the first show is judged by them too.
    m_envio->LeeEstadosEntregado();
    for (envios::PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
        pagina->Crea(*m_comandos);
    m_paginaDocumentos->Crea(*m_comandos);
    m_partes->CreaIndicadores();
    m_paginaEnvio->EnlazaTablas();
    m_cabecera->Enlaza(m.tbEnvios);

    m_rejillas = new RejillasEnvios(*this, *m_comandos);
    m_rejillas->configura();

    // Create steps: customer service-type filter.
    m_filtroTiposServicio = m_envio->FiltroTiposServicioCliente();
    m_paginaEnvio->MuestraBotonesInternacional(SesionActiva.PermiteEnvioInt);
    m_envio->setAnulado(false);

    // Connected only now, after the constructor has added the tabs, so that adding them does not
    // call Muestra on pages still being built. Pages that are no PaginaFormulario are passed over.
    connect(pcGeneral, &QTabWidget::currentChanged, this, [this] {
        if (auto* pagina = qobject_cast<PaginaFormulario*>(pcGeneral->currentWidget()))
            pagina->Muestra();
    });
    m_partes->CreaComandos(*m_cargas);
    // Again, now that the grids and the proof's fields are there.
    CargaAyudasTeclado();
}

void TfEnvios::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    AyudasTecladoEnvios::Aplica(*this, {{u"pnDatosEnvPos"_s, m_paginaEnvio->Datos().pnEnvioDatosPos()}});
}

// Prepares the window for each showing. Later steps override earlier ones: the tabs are configured
// first, then the pages apply their own show step, then the opening mode and, for customers and
// departments, the profile options; the rule of the central agency comes last.
void TfEnvios::FormShow()
{
    TfFormBase::FormShow();
    // The page the opener asked for, which hiding and showing tabs below must not lose.
    QWidget* pedida = pcGeneral->currentWidget();
    m_envio->LeeEstadosEntregado();
    m_envio->setDestinosMultiples(false);
    m_partes->direcciones->Arma();
    m_cabecera->AjustaCodigoCorto();
    // Starts as denied, and further down only a branch login can be granted it.
    m_envio->setPermisoPenaEnvio(false);

    m_paginaEstados->HabilitaNuevoEstado();
    ConfiguraPestanasEnvio();
    m_partes->indicadores->MuestraEstadoActual();
    m_mostrar->HabilitaBotonesSolicitudes();

    // Relies on the order of LoginKind: the kinds below Other are the ones that get the grids'
    // settings, the table hooks and the opening mode. Branch, Customer and Department are handled
    // by name inside that group.
    const bool sesionConPerfil = SesionActiva.TipoLogin < LoginKind::Other;
    if (sesionConPerfil) {
        for (widgets::GridTableView* vista : findChildren<widgets::GridTableView*>()) {
            vista->setNavigatorVisible(false);
            vista->setFilterRowVisible(false);
            const QString n = vista->objectName();
            // The incident grid and its actions grid are the two exceptions to automatic column
            // widths.
            vista->setColumnAutoWidth(n != u"tvEnvIncidencias" && n != u"tvEnvIncActuaciones");
        }
        if (SesionActiva.TipoLogin == LoginKind::Branch) {
            // A profile without this option gives an empty optional, which counts as denied.
            m_envio->setPermisoPenaEnvio(OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, u"PenaEnvio"_s).value_or(false));
        }
    }

    m_partes->direcciones->RecuerdaFiltroDirHab();
    // Each showing starts out of editing, which also forgets the values remembered from an earlier
    // edit.
    ActivaEdicionEnvio(false);
    m_partes->indicadores->MuestraPendienteValidar();
    m_partes->indicadores->MuestraModificacionDestinatario();
    m_partes->indicadores->MuestraCambioFechaCliente();

    for (envios::PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
        pagina->PasoMostrar(sesionConPerfil);

    m_cabecera->bRefrescaTodo->setVisible(sesionConPerfil);

    // The page asked for is restored only if the steps above left its tab visible.
    if (pedida && PestanaVisible(pedida->objectName()))
        pcGeneral->setCurrentWidget(pedida);
    if (sesionConPerfil) {
        instalaManejadores();
        m_paginaSeguimiento->ActivaEdicionSeguimiento(false);
        m_paginaPOD->ActivaEdicionPOD(false);
        // Customer and department logins work on their own table of unprinted shipments; other
        // logins with a profile use the general one.
        m_mostrar->PasoModoApertura(*m_cargas, SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department
                                                   ? fcdmMantenimientos->tbEnviosNoImpCliDep
                                                   : fcdmMantenimientos->tbEnviosNoImp);
        // For these two logins the current tab changes once more: pasoPerfil ends on the first
        // visible tab, whatever page was restored above.
        if (SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department)
            pasoPerfil();
        m_paginaPOD->MuestraGrabacionRapidaPOD();
    }
    if (!m_envio->Cargado())
        m_paginaEnvio->Datos().chbHorario()->setChecked(false);
    if (!m_cabecera->meCodAgeCargo->text().isEmpty() && m_cabecera->bBuscarEnvio->isEnabled())
        m_cabecera->bBuscarEnvio->setFocus();
    // Both conditions must hold, a central agency code and its row in the open table of general
    // variables. If either fails, nothing here runs and the visibility set by the earlier steps
    // stands. Otherwise the session's agency is compared with the code, and only a match shows the
    // three items.
    if (const QString central = m_envio->VariableGeneral(u"CodAgeCentral"_s); !central.isNull() && fcdmConsultas->tbConsVarGen.isActive()
        && fcdmConsultas->tbConsVarGen.find(u"V_NOM"_s, {core::Variant(u"CodAgeCentral"_s)})) {
        const bool propia = central == SesionActiva.CodAgencia;
        m_paginaEnvio->Datos().asignaValorVisible(propia);
        m_paginaIncidencias->MuestraSolucionado(propia);
        m_paginaPartesCobertura->setVisibleEnPaginas(propia);
    }
}

// Lets each page apply the profile's options, which may hide tabs, and then moves to the first tab
// still visible. With tabs 0 and 1 hidden it selects 2; with none visible the current one stays.
void TfEnvios::pasoPerfil()
{
    const MemTable* av = &fClientDataModule->tbPerfilesAv;
    const auto opcion = [av](const QString& nombre) { return OpcionPerfilAv(av, nombre); };
    for (envios::PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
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
    // Works out three rights: editing the shipment, follow-up and auxiliary maintenance. Each is
    // recomputed from the profile on every call, so nothing is carried over from the last one.
    TfFormBase::CompruebaPermisos();
    bool edicion = false;
    if (TienePerfil())
        edicion = DerechoPerfil() == u"LE";
    // Follow-up equals the editing right unless the active database is not ACTUAL and the menu has
    // a profile row. Then that row's V_TIPO alone decides: with LE, follow-up is granted even
    // where editing came out false.
    bool seguimiento = edicion;
    MemTable* perfiles = tablaPerfiles();
    if (SesionActiva.BaseDatosActiva != u"ACTUAL" && !NomMenu().isEmpty() && perfiles && perfiles->isActive()
        && perfiles->locate(u"V_NOM_MENU"_s, {core::Variant(NomMenu())})) {
        const bool le = perfiles->value(u"V_TIPO"_s).toString() == u"LE";
        seguimiento = le;
    }
    bool mantAux = false;
    if (SesionActiva.TipoLogin < LoginKind::Other && perfiles && perfiles->isActive()) {
        // find counts rows from 1 and valueAt from 0, so a row found as 3 is read at 2. Reading by
        // index also avoids depending on the table's current row, which the locate above may have
        // moved.
        if (const std::optional<int> fila = perfiles->find(u"V_NOM_MENU"_s, {core::Variant(u"bbtnAuxMantenimiento"_s)})) {
            const QString tipo = perfiles->valueAt(*fila - 1, perfiles->fieldIndex(u"V_TIPO"_s)).toString();
            // Either LE or SL is enough here, unlike the editing right, which needs LE.
            mantAux = tipo == u"LE" || tipo == u"SL";
        }
    }
    m_envio->setPermisos(edicion, seguimiento, mantAux);
    // The pages read the rights just found.
    for (envios::PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
        pagina->CompruebaPermisos(TienePerfil());
    // The imputation rules read the rights just set.
    m_paginaImputaciones->HabilitaBotonesImputaciones();
}

// Switches the whole window between showing and editing a shipment. While editing, the header and
// the other tabs are disabled so that the user cannot move to another shipment halfway.
void TfEnvios::ActivaEdicionEnvio(bool E)
{
    m_envio->setEditando(E);
    m_cabecera->setEnabled(!E);
    m_paginaEnvio->ActivaEdicionEnvio(E);
    for (int i = 0; i < pcGeneral->count(); ++i)
        if (pcGeneral->widget(i) != m_paginaEnvio)
            pcGeneral->setTabEnabled(i, !E);
    // While editing, the Tab key no longer stops on the tab bar.
    pcGeneral->setFocusPolicy(E ? Qt::NoFocus : Qt::TabFocus);
    // Has to follow the loop above, which has just switched this tab like the others and would
    // overwrite the page's own rule.
    m_paginaOtrosDatos->HabilitaPestana();
    // The indicators do not exist before FormCreate has made them.
    if (m_partes->indicadores)
        m_partes->indicadores->HabilitaRecogidaAsociada();
    m_paginaDocumentos->HabilitaBotones();

    QWidget* foco = E ? m_paginaEnvio->FocoEdicion() : m_cabecera->meCodAgeCargo;
    // A disabled widget cannot take the focus. The header's edit can receive it when editing ends
    // because the header was enabled again above.
    if (foco && foco->isEnabled())
        foco->setFocus();
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    // These five tables are what counts as the shipment's entry: ConfirmaCancelar asks
    // m_inicialEnvio whether they have changed. Leaving edit mode drops the remembered values, so
    // that a saved or cancelled entry raises no question later.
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

// Sets the cancelled flag before anything is recomputed, then takes the shipment, proof and
// follow-up out of editing, and only then lets the pages apply their rules. Before the form is
// created, only the flag and the header's mark change.
void TfEnvios::MarcaEnvioAnulado(bool anulado)
{
    m_envio->setAnulado(anulado);
    m_cabecera->MarcaAnulado(anulado);
    if (creado()) {
        CompruebaPermisos();
        ActivaEdicionEnvio(false);
        m_paginaPOD->ActivaEdicionPOD(false);
        m_paginaSeguimiento->ActivaEdicionSeguimiento(false);
        if (m_partes->acciones)
            m_partes->acciones->MuestraAgenciasEnvio();
    }
    if (creado()) {
        for (envios::PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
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

// Despite its name it refreshes more than the incident buttons: the hints of the three agencies
// for any login, then the after-show rules of the pages for logins with a profile. Nothing happens
// before the form is created.
void TfEnvios::HabilitaBotonesIncidencias()
{
    if (!creado())
        return;
    m_partes->campos->HintAgenciaDestino(m_envio->Valor(u"V_COD_AGE_DES"_s));
    m_partes->campos->HintAgenciaCargo(m_envio->Valor(u"V_COD_AGE_CARGO"_s));
    m_partes->campos->HintAgenciaOrigen(m_envio->Valor(u"V_COD_AGE_ORI"_s));
    if (SesionActiva.TipoLogin >= LoginKind::Other)
        return;
    for (envios::PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
        pagina->ReglasTrasMostrar();
    // Only the page on screen gets this step now. The others get Muestra from the currentChanged
    // handler when the user opens them.
    if (auto* pagina = qobject_cast<envios::PaginaFormularioEnvio*>(pcGeneral->currentWidget()))
        pagina->TrasMostrarEnvio();
}

void TfEnvios::ConfiguraFranjaHoraria()
{
    m_partes->campos->ConfiguraFranjaHoraria();
}

// --- images ---

// --- tabs and buttons ---

QWidget* TfEnvios::Pestana(const QString& nombre) const
{
    // An unknown name gives a null pointer; PestanaVisible then answers false and
    // setPestanaVisible does nothing.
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
    // Gives null for a name no page registered, so callers must test the result.
    return m_botones.value(nombre);
}

// --- table hooks ---

void TfEnvios::instalaManejadores()
{
    // FormShow can run several times between two calls to restauraManejadores. Without this test
    // the page steps would be chained again and run twice for each scroll.
    if (!m_rejillas || m_rejillas->Encadenados())
        return;
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    // Each page's, in page order; the documents page's before a delete.
    for (envios::PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
        for (const auto& [tabla, paso] : pagina->GanchosDesplazar())
            m_rejillas->EncadenaDespuesDesplazar(*tabla, paso);
    m_rejillas->EncadenaAntesBorrar(m.tbEnvDoc, [this](MemTable& t) { m_paginaDocumentos->EnvDocBeforeDelete(t); });
    // Tables already open were positioned before their hooks were chained, so their handlers are
    // run once by hand to bring the dependent controls up to date. Closed tables and those without
    // a handler are skipped.
    for (MemTable* t : {&m.tbEnvIncidencias, &m.tbEnvIncActuaciones, &m.tbEnvTrazResLec, &m.tbEnvTrazRepResLec, &m.tbEnvIntervenciones})
        if (t->isActive() && t->afterScroll())
            t->afterScroll()(*t);
}

void TfEnvios::restauraManejadores()
{
    // m_rejillas is still null if the form is destroyed before FormCreate has run.
    if (m_rejillas)
        m_rejillas->Restaura();
}

bool TfEnvios::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested first, which makes the cast to QKeyEvent valid. Returning true
    // swallows the key, so the edit never sees it; a key not handled here goes on to the base.
    if (event->type() == QEvent::KeyPress && watched == m_cabecera->medbAlbaran
        && m_partes->campos->medbAlbaranKeyDown(*static_cast<QKeyEvent*>(event)))
        return true;
    return TfFormBase::eventFilter(watched, event);
}

// --- keyboard, size and close ---

bool TfEnvios::TeclaPrevia(const QKeyEvent& key)
{
    // Returning true means the key has been used up. Most keys act only on the tab that owns the
    // command, so the current tab is worked out first and the same key, such as F12, saves the
    // shipment, the follow-up or the proof.
    QWidget* actual = pcGeneral->currentWidget();
    const bool envio = actual == Pestana(u"tsEnvio"_s);
    const bool seguimiento = actual == m_paginaSeguimiento;
    const bool pod = actual == m_paginaPOD;
    switch (key.key()) {
    case Qt::Key_Escape:
        // Esc closes an address drop-down first.
        if (m_partes->direcciones->TeclaPrevia(key))
            return true;
        // Esc works in stages: after the drop-downs it tries the cancel command of the current
        // tab, and only when pulsa reports that nothing was done does it close the window.
        if (envio && m_comandos->pulsa(u"tbtnCancelarEnvio"_s))
            return true;
        if (seguimiento && m_comandos->pulsa(QString::fromUtf16(envios::PaginaSeguimiento::Cancelar)))
            return true;
        if (pod && m_comandos->pulsa(QString::fromUtf16(envios::PaginaPOD::Cancelar)))
            return true;
        close();
        return true;
    case Qt::Key_Delete:
        // With the focus in the key's boxes, Delete must edit their text and not delete the
        // shipment.
        if (envio && !m_cabecera->ClaveConFoco())
            return m_comandos->pulsa(u"tbtnBorrarEnvio"_s);
        return false;
    case Qt::Key_Plus:
        if (envio && RejillasFormulario::TeclaNuevo(key))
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
            return m_comandos->pulsa(QString::fromUtf16(envios::PaginaSeguimiento::Grabar));
        if (pod)
            return m_comandos->pulsa(QString::fromUtf16(envios::PaginaPOD::Grabar));
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On the proof tab the page decides whether Enter saves; on the other tabs the key is left
        // to normal handling.
        return pod && m_paginaPOD->IntroGrabar();
    default:
        return false;
    }
}

// Tells whether the named entries may be abandoned. The first one with changes raises the
// question, and its answer settles the whole call: with changes in both proof and follow-up,
// closing asks once, about the proof. Without changes it returns true and asks nothing.
bool TfEnvios::ConfirmaCancelar(std::initializer_list<Entrada> entradas) const
{
    // closeEvent has already asked, so the cancel commands it presses must not ask again.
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
    // The address blocks get half the window's width: 800 pixels give 400.
    m_paginaEnvio->AjustaBloques(width() / 2);
    // The layout places the edits once the event loop runs; the drop-downs follow them then.
    QTimer::singleShot(0, this, [this] { m_partes->direcciones->Recoloca(); });
}

// Closes in two ways, depending on the opening mode. Nothing is touched until the user has agreed
// to lose the changes; a refusal ignores the event and leaves the window as it was.
void TfEnvios::closeEvent(QCloseEvent* event)
{
    // The steps below press commands and uncheck a menu action, which could ask the window to
    // close again. Such a nested call goes straight to the base instead of repeating the cleanup.
    if (m_cerrando) {
        TfFormBase::closeEvent(event);
        return;
    }
    if (!ConfirmaCancelar({Entrada::Envio, Entrada::POD, Entrada::Seguimiento})) {
        event->ignore();
        return;
    }
    // Reset to its former value when the function returns, by whichever path, so the answer holds
    // for this close only.
    const QScopedValueRollback preguntado(m_cancelaConfirmado, true);
    m_cerrando = true;
    setAttribute(Qt::WA_DeleteOnClose);
    const RasgosModoAperturaEnvios& rasgos = Rasgos(m_envio->ModoApertura());
    const bool conPerfil = SesionActiva.TipoLogin < LoginKind::Other;
    if (conPerfil) {
        // Follow-up and proof are cancelled only for logins with a profile, the same ones for
        // which FormShow prepares their editing state.
        m_comandos->pulsa(QString::fromUtf16(envios::PaginaSeguimiento::Cancelar));
        m_comandos->pulsa(QString::fromUtf16(envios::PaginaPOD::Cancelar));
    }
    const bool ultimo = m_partes->serie && m_partes->serie->EsUltimoDestino();
    m_comandos->pulsa(u"tbtnCancelarEnvio"_s);
    // In a mode with destinosRecogida set, any destination but the last takes the short path: the
    // hooks come off and the result is Rejected, but the tables stay open and the header keeps its
    // key. The last destination, and any other mode, go through the full cleanup.
    if (rasgos.destinosRecogida && !ultimo) {
        restauraManejadores();
        setResult(QDialog::Rejected);
    } else {
        // The tables are closed while the page hooks are still chained; those come off a few lines
        // below.
        CierraTablasEnvio(true);
        m_cabecera->LimpiaCodigo();
        pcGeneral->setCurrentWidget(Pestana(u"tsEnvio"_s));
        m_paginaPOD->GrabacionRapidaPOD().setChecked(false);
        restauraManejadores();
        m_paginaDocumentos->BorraDocumentosTemporales();
        m_partes->direcciones->RestauraFiltroDirHab();
        m_partes->direcciones->ConservaDesplegables(*this, VentanaPrincipal());
        // Unchecks the main window's entry for this form, if there is one and it is checked. This
        // happens with m_cerrando still set, so a close request it may cause takes the short way
        // out above.
        if (QAction* envios = AccionPrincipal(u"acEnvios"_s); envios && envios->isChecked())
            envios->setChecked(false);
    }
    // Done on both paths, whereas the deletion of the temporary documents belongs to the full
    // cleanup alone.
    m_paginaDocumentos->OlvidaDocumentosTemporales();
    m_cerrando = false;
    TfFormBase::closeEvent(event);
}
