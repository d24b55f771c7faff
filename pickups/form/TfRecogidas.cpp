/*
 * Runs the pickup maintenance window: a header with the pickup's code above a set of tab pages
 * that share one RecogidaMostrada. A code typed, searched or refreshed goes through a load, after
 * which the header and the pages are told to redraw from the tables. Commands pass by button name
 * through ComandosFormulario, so keys, the opening mode and the buttons take the same path.
 * HabilitaEdicion switches the whole form between browsing and entry, and leaving an entry passes
 * through ConfirmaCancelar. The tables come from the shared data modules, so hooks placed on them
 * are given back at closing.
 */
#include "pickups/form/TfRecogidas.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RasgosModoAperturaRecogidas.h"
#include "framework/forms/RejillasFormulario.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/appPerfiles.h"
#include "pickups/form/AyudasTecladoRecogidas.h"
#include "pickups/form/CabeceraRecogida.h"
#include "pickups/form/PaginaAsignacion.h"
#include "pickups/form/PaginaCargos.h"
#include "pickups/form/PaginaEstados.h"
#include "pickups/form/PaginaIncidencias.h"
#include "pickups/form/PaginaIntervenciones.h"
#include "pickups/form/PaginaMensajes.h"
#include "pickups/form/PaginaOtrosDatos.h"
#include "pickups/form/PaginaPOD.h"
#include "pickups/form/DestinosRecogida.h"
#include "pickups/form/DocumentosRecogida.h"
#include "pickups/form/PaginaRecogida.h"
#include "pickups/form/PaginaSeguimiento.h"
#include "pickups/routines/BusquedaRecogidas.h"
#include "pickups/routines/appRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/TextEdit.h"
#include "service/IMantenimientosService.h"

#include <QtCore/QHash>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace recogidas;
using dataset::MemTable;

namespace {

const QString acRecogidas = u"acRecogidas"_s;
const QString acRecTralvo = u"acRecTralvo"_s;

// A window of another folder, opened modally through the registry.
void abreModal(const QString& clase)
{
    RegistroVentanas::Apertura apertura;
    apertura.clase = clase;
    apertura.tipo = TipoApertura::Modal;
    RegistroVentanas::global().abre(apertura);
}

} // namespace

TfRecogidas::TfRecogidas(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fRecogidas"_s);
    setWindowTitle(u"Mantenimiento de recogidas"_s);
    setMinimumSize(792, 700);
    Q_ASSERT(fClientDataModule && fcdmMantenimientos && fcdmConsultas);
    m_comandos = new ComandosFormulario(this);
    m_recogida = new RecogidaMostrada(*fcdmMantenimientos, *fcdmConsultas, this);
    // The loader's functions use m_recogida when they are called, so it is created first. The same
    // dependency orders the rest: the header takes the pickup, the page context takes the loader
    // and the header's search button, and the pages take that context.
    m_cargador = std::make_unique<CargadorPestanas>(CargadorPestanas::Contexto{
        [this] { return m_recogida->Cargado(); },
        [this](MemTable& tabla) { m_recogida->AsignaParametros(tabla); },
        {},
        [](const QList<TMaestroDetalle>& entradas) { fClientDataModule->TraeMaestroDetalle(entradas, ServiceKind::MantenimientosService); }});

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    columna->setContentsMargins(4, 4, 4, 0);
    m_cabecera = new CabeceraRecogida(*this, *m_recogida,
                                      {[this](const QString& codigo) {
                                           MuestraRecogida(codigo, 0);
                                           muestraTrasCarga();
                                           m_paginaIncidencias->HabilitaNuevos();
                                       },
                                       [this] {
                                           pcGeneral->setCurrentWidget(m_paginaRecogida);
                                           m_comandos->pulsa(QString::fromUtf16(PaginaRecogida::Nueva));
                                       },
                                       [this] { m_comandos->pulsa(QString::fromUtf16(CabeceraRecogida::Buscar)); },
                                       [this] { CierraTablasRecogida(true); }},
                                      contenido);
    columna->addWidget(m_cabecera);
    m_contexto = std::make_unique<ContextoPagina<RecogidaMostrada>>(
        ContextoPagina<RecogidaMostrada>{*this, *m_recogida, m_comandos, m_cargador.get(), m_cabecera->bBuscarRecogida});
    pcGeneral = new QTabWidget(contenido);
    pcGeneral->setObjectName(u"pcGeneral"_s);
    columna->addWidget(pcGeneral, 1);
    construyePaginas();
    // As tall as the pickup tab's fields where the screen allows (the base grows the window to
    // them when it first shows); a lower window scrolls them.
    setContenidoDesplazable(contenido);
    connect(m_recogida, &RecogidaMostrada::modoCambiado, this, [this] { AsignaTablas(); });
    // Wide enough for the sender's and the recipient's address side by side.
    resize(QSize(1000, 713).boundedTo(screen()->availableGeometry().size()));
}

TfRecogidas::~TfRecogidas()
{
    // The tab widget is a child, destroyed after this body and after the members of this class.
    // Removing its pages can emit currentChanged, whose handler would then run on a form already
    // half gone.
    disconnect(pcGeneral, nullptr, this, nullptr);
    // Called here as well as in closeEvent, for a form destroyed without having been closed. The
    // chained steps reach into the pages, which are about to go.
    if (m_rejillas)
        m_rejillas->Restaura();
}

void TfRecogidas::construyePaginas()
{
    // The callbacks given to the pages look up the other pages when they run, not now. That is why
    // some of them may name m_paginaMensajes or m_paginaOtrosDatos, created further down, and why
    // a page must not call them from its constructor.
    PaginaRecogida::Contexto recogida{[this] { cancelaRecogida(); }, [this] { refrescaRecogida(); }};
    PaginaRecogida::Contexto::Entrada& entrada = recogida.entrada;
    entrada.muestraRecogida = [this] { muestraTrasEntrada(); };
    entrada.habilitaEdicion = [this](bool edicion) { HabilitaEdicion(edicion); };
    entrada.codigoEscrito = [this] { return m_cabecera->CodigoEscrito(); };
    entrada.enfocaCodigo = [this] { m_cabecera->meCod->setFocus(); };
    entrada.refrescaTodo = [this] { m_cabecera->bRefrescaTodo->click(); };
    entrada.cierraTablas = [this] { CierraTablasRecogida(true); };
    entrada.cierra = [this] { close(); };
    entrada.terminaModal = [this](bool aceptado) { done(aceptado ? QDialog::Accepted : QDialog::Rejected); };
    m_paginaRecogida = anadePagina(new PaginaRecogida(*m_contexto, std::move(recogida), pcGeneral));
    PaginaRecogida::ContextoNuevo nuevo;
    nuevo.abreTablasVacias = [this] { CargaDatosRecogida(*fClientDataModule, *fcdmMantenimientos, {}, ModoApertura()); };
    nuevo.muestraCodigo = [this](const QString& codigo) { m_cabecera->meCod->setText(codigo); };
    // With false the pickup's own tables stay open for the new row, and just the detail tables
    // close; the entry's cierraTablas above passes true and closes both groups.
    nuevo.cierraDetalles = [this] { CierraTablasRecogida(false); };
    nuevo.muestraNueva = [this] {
        HabilitaEdicion(true);
        m_cabecera->MuestraPendienteValidar();
        m_cabecera->MuestraHorarioModificado();
        m_paginaMensajes->MuestraPestanaMensajes();
        m_paginaOtrosDatos->MuestraPestanaOtrosDatos();
        m_cabecera->MuestraModificacionRemitente();
    };
    nuevo.proxContador = [](const QString& nombre) {
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        // ProxContador writes the next number into valor, which starts at 0 so that it is defined
        // even if the call leaves it alone.
        qint64 valor = 0;
        fClientDataModule->ServicioMantenimientos()->ProxContador(nombre, valor);
        return valor;
    };
    m_paginaRecogida->AsignaContextoNuevo(std::move(nuevo));
    m_paginaEstados = anadePagina(new PaginaEstados(*m_contexto, pcGeneral));
    m_paginaCargos = anadePagina(new PaginaCargos(*m_contexto, pcGeneral));
    m_paginaSeguimiento = anadePagina(new PaginaSeguimiento(*m_contexto, {[this](bool h) { m_cabecera->setEnabled(h); }}, pcGeneral));
    m_paginaPOD = anadePagina(new PaginaPOD(*m_contexto,
                                            {[this](bool habilitada) { m_cabecera->setEnabled(habilitada); },
                                             [this] {
                                                 if (m_cabecera->meCod->isEnabled())
                                                     m_cabecera->meCod->setFocus();
                                             },
                                             [](const QString& nombre) { return OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, nombre); }},
                                            pcGeneral));
    m_paginaIncidencias = anadePagina(new PaginaIncidencias(*m_contexto, pcGeneral));
    // Solving an incident's action can touch data shown elsewhere, so the header's schedule mark
    // and the second addresses are redrawn after it.
    m_paginaIncidencias->asignaTrasActuacion([this] { m_cabecera->MuestraHorarioModificado(); m_paginaRecogida->MuestraSegundasDir(); });
    m_paginaIntervenciones = anadePagina(new PaginaIntervenciones(*m_contexto, pcGeneral));
    m_paginaMensajes = anadePagina(new PaginaMensajes(*m_contexto, pcGeneral));
    m_paginaOtrosDatos = anadePagina(new PaginaOtrosDatos(*m_contexto, pcGeneral));
    m_paginaAsignacion = anadePagina(new PaginaAsignacion(*m_contexto, pcGeneral));
}

void TfRecogidas::anadePaginaRecogida(PaginaFormularioRecogida* pagina)
{
    pagina->AnadeA(*pcGeneral);
    m_paginas.append(pagina);
}

QWidget* TfRecogidas::Pestana(const QString& nombre) const
{
    // Pages are found by object name; an unknown name gives null, which PestanaVisible reports as
    // not visible.
    for (PaginaFormularioRecogida* p : std::as_const(m_paginas))
        if (p->objectName() == nombre)
            return p;
    return nullptr;
}

bool TfRecogidas::PestanaVisible(const QString& nombre) const
{
    QWidget* p = Pestana(nombre);
    return p && pcGeneral->isTabVisible(pcGeneral->indexOf(p));
}

// --- create and show ---

void TfRecogidas::FormCreate()
{
    TfFormBase::FormCreate();
    // The pages register their commands first, then the form adds the header's and the documents'
    // ones. All of this has to precede deshabilitaSinComando, because a button without a command
    // at that moment is disabled there.
    for (PaginaFormularioRecogida* pagina : std::as_const(m_paginas))
        pagina->Crea(*m_comandos);
    CabeceraRecogida& c = *m_cabecera;
    m_comandos->registra(c.bRefrescaTodo, [this] {
        MuestraRecogida(m_cabecera->CodigoEscrito(), 0);
        muestraTrasCarga();
        m_cabecera->meCod->setFocus();
    });
    m_comandos->registra(c.bBuscarRecogida, [this] { bBuscarRecogidaClick(); });
    m_comandos->abreVentana(c.bBuscarRecogida->objectName(), busquedarecogidas::Clase.toString());
    // The digitised documents' list is another folder's window.
    m_comandos->registra(m_paginaRecogida->Boton(QString::fromUtf16(PaginaRecogida::DocDigitalizacion)), [this] { AbreDocumentosDigitalizacion(); });
    m_comandos->abreVentana(QString::fromUtf16(PaginaRecogida::DocDigitalizacion), u"TfManRecDocDig"_s);
    m_comandos->registra(c.bHorarioMod, [] { abreModal(u"TfHorarioModificado"_s); });
    m_comandos->abreVentana(c.bHorarioMod->objectName(), u"TfHorarioModificado"_s);
    m_rejillas = new RejillasFormulario({[this](const QString& boton) { m_comandos->pulsa(boton); }}, this);
    // Tells a page that it has become the current one. The cast gives null when there is no
    // current page, and then nothing is done.
    connect(pcGeneral, &QTabWidget::currentChanged, this, [this] {
        if (auto* pagina = qobject_cast<PaginaFormulario*>(pcGeneral->currentWidget()))
            pagina->Muestra();
    });
    deshabilitaSinComando();
    pcGeneral->setCurrentWidget(m_paginaRecogida);
    // Again, now that the pages' grids are there.
    CargaAyudasTeclado();
}

// A button whose command a later part of the form brings stays disabled until it has one.
void TfRecogidas::deshabilitaSinComando()
{
    for (PaginaFormularioRecogida* pagina : std::as_const(m_paginas))
        for (auto i = pagina->BotonesPagina().cbegin(); i != pagina->BotonesPagina().cend(); ++i)
            if (!i.value()->isSeparator() && !m_comandos->existe(i.key()))
                i.value()->setEnabled(false);
    // Push buttons are matched by object name, the key their commands go by. Unnamed ones are
    // skipped, since there is nothing to look up for them.
    for (QPushButton* boton : findChildren<QPushButton*>())
        if (!boton->objectName().isEmpty() && !m_comandos->existe(boton->objectName()))
            boton->setEnabled(false);
}

void TfRecogidas::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    QHash<QString, QObject*> alias;
    if (auto* datos = findChild<QWidget*>(QString::fromUtf16(PaginaRecogida::PaginasDatos)))
        alias.insert(u"pnRecogidaDatosDer"_s, datos);
    // The rules name their targets, and the alias lets the name pnRecogidaDatosDer stand for the
    // data pages' widget. If that widget does not exist yet, no alias is added.
    ReglasAyudasTeclado::Aplica(*this, AyudasTecladoRecogidas::Reglas(), alias);
}

void TfRecogidas::FormShow()
{
    TfFormBase::FormShow();
    QWidget* pedida = pcGeneral->currentWidget();
    const RasgosModoAperturaRecogidas& rasgos = Rasgos(ModoApertura());
    setWindowTitle(rasgos.tralvo ? u"Tralvo"_s : u"Mantenimientos de recogidas"_s);
    AsignaTablas();
    if (rasgos.ganchos)
        instalaGanchos();
    m_recogida->asignaFiltroTiposServicio();
    m_recogida->VaciaDestinosBorrados();
    // The comparison relies on the order of the LoginKind values: the kinds declared before Other
    // get true, so reordering them changes what the pages show.
    for (PaginaFormularioRecogida* pagina : std::as_const(m_paginas))
        pagina->PasoMostrar(SesionActiva.TipoLogin < LoginKind::Other);
    // Browsing is set before the opening mode's step, which may press Nueva or Editar; done
    // afterwards, it would throw the form out of the entry just begun.
    HabilitaEdicion(false);
    m_cabecera->MuestraPendienteValidar();
    m_cabecera->MuestraHorarioModificado();
    m_paginaMensajes->MuestraPestanaMensajes();
    m_paginaOtrosDatos->MuestraPestanaOtrosDatos();
    m_cabecera->MuestraModificacionRemitente();
    // The page the opener asked for, which hiding tabs above must not lose; the mode's step and a
    // customer's first visible tab come after it.
    if (pedida && PestanaVisible(pedida->objectName()))
        pcGeneral->setCurrentWidget(pedida);
    // The mode's step is split around the login's. With Cargos the first call selects the charges
    // tab, and a customer's login then moves to the first visible tab. With NuevoTrasPerfil the
    // first call does nothing and the last one presses Nueva, once the profile has settled the
    // tabs.
    pasoModoApertura(false);
    pasoTipoLogin();
    pasoModoApertura(true);
    if (m_recogida->Cargado())
        MuestraHintsAgencias();
    const MemTable& variables = fcdmConsultas->tbConsVarGen;
    // Without a CodAgeCentral row among the general variables the incidents page is not told
    // anything. With one, it gets true when the session's branch is the central one.
    if (variables.isActive() && variables.find(u"V_NOM"_s, {core::Variant(u"CodAgeCentral"_s)}))
        m_paginaIncidencias->MuestraSolucionado(m_recogida->VariableGeneral(u"CodAgeCentral"_s) == SesionActiva.CodAgencia);
}

void TfRecogidas::pasoModoApertura(bool trasPerfil)
{
    using P = RasgosModoAperturaRecogidas::PasoMuestra;
    const P paso = Rasgos(ModoApertura()).pasoMuestra;
    // A mode acts in one of the two calls: after the profile just NuevoTrasPerfil does something,
    // and in the switch below that same value does nothing.
    if (trasPerfil) {
        if (paso == P::NuevoTrasPerfil)
            m_comandos->pulsa(QString::fromUtf16(PaginaRecogida::Nueva));
        return;
    }
    switch (paso) {
    case P::Incidencia:
        pcGeneral->setCurrentWidget(m_paginaIncidencias);
        m_paginaIncidencias->HabilitaBotones();
        break;
    case P::Cargos: pcGeneral->setCurrentWidget(m_paginaCargos); break;
    case P::Nuevo: m_comandos->pulsa(QString::fromUtf16(PaginaRecogida::Nueva)); break;
    case P::Editar: m_comandos->pulsa(QString::fromUtf16(PaginaRecogida::Editar)); break;
    case P::Nada:
    case P::NuevoTrasPerfil: break;
    }
}

// The login kind's settings: a customer or department sees the tabs its advanced profile names,
// then the first visible one.
void TfRecogidas::pasoTipoLogin()
{
    m_paginaRecogida->AjustesTipoLogin();
    // Other logins keep the tabs as they are, together with the page chosen by the opener or the
    // mode.
    if (SesionActiva.TipoLogin != LoginKind::Customer && SesionActiva.TipoLogin != LoginKind::Department)
        return;
    const MemTable* av = &fClientDataModule->tbPerfilesAv;
    const auto opcion = [av](const QString& nombre) { return OpcionPerfilAv(av, nombre); };
    for (PaginaFormularioRecogida* pagina : std::as_const(m_paginas))
        pagina->PasoPerfil(opcion);
    // Picks the first visible tab by position. If the profile hides them all, the loop ends
    // without changing the current one.
    for (int i = 0; i < pcGeneral->count(); ++i)
        if (pcGeneral->isTabVisible(i)) {
            pcGeneral->setCurrentIndex(i);
            break;
        }
}

void TfRecogidas::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // Writing needs both a profile and the right "LE". Deleting is a separate option of the
    // advanced profile, and a missing option counts as no.
    const bool escritura = TienePerfil() && DerechoPerfil() == u"LE";
    const bool borrar = OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, u"BorraRecogida"_s).value_or(false);
    m_recogida->setPermisos(escritura, borrar);
    for (PaginaFormularioRecogida* pagina : std::as_const(m_paginas))
        pagina->CompruebaPermisos(TienePerfil());
}

// --- tables and loading ---

void TfRecogidas::AsignaTablas()
{
    // Runs when the form is shown and again whenever modoCambiado is emitted, so that the pages'
    // bindings follow the mode.
    for (PaginaFormularioRecogida* pagina : std::as_const(m_paginas))
        pagina->AsignaTablas();
}

void TfRecogidas::CierraTablasRecogida(bool todas)
{
    // The tables are taken from the current mode's set; a null or already closed one is passed
    // over, so this can be called again with no effect on them.
    const TablasRecogida& t = m_recogida->Tablas();
    if (todas) {
        for (MemTable* tabla : {t.tbRecogidas, t.tbRecAvisos, t.tbRecRef, t.tbRecPlanRecogidas, t.tbRecDestinos})
            if (tabla && tabla->isActive())
                tabla->close();
    }
    for (MemTable* tabla : {t.tbRecEstados, t.tbCargosRec, t.tbRecPod, t.tbRecIncidencias, t.tbRecIncActuaciones, t.tbMensajesRecogida,
                            t.tbConsSegDirRec, t.tbRecIntervenciones, t.tbRecIntervTipoGestion, t.tbRecIntervResoluciones,
                            t.tbRecRepartidor, t.tbRecSeguimiento})
        if (tabla && tabla->isActive())
            tabla->close();
    if (todas) {
        // The texts and marks are redrawn after the tables have closed, so they show the empty
        // state; the closing is announced last, when the form is already consistent.
        m_paginaRecogida->CargaDescripciones(true);
        m_cabecera->MuestraPendienteValidar();
        m_paginaRecogida->MuestraSegundasDir();
        m_cabecera->MuestraHorarioModificado();
        m_paginaMensajes->MuestraPestanaMensajes();
        m_paginaOtrosDatos->MuestraPestanaOtrosDatos();
        m_cabecera->MuestraModificacionRemitente();
        m_recogida->AnunciaCerrado();
    }
    // Done for either value of todas: the proof's table closes in both cases, so a receipt still
    // on view would no longer match it.
    if (m_paginaPOD->Actual())
        m_paginaPOD->AbreURLComprobante({});
}

void TfRecogidas::MuestraRecogida(const QString& codigo, int idDestino)
{
    // Loads the pickup and redraws the form, but leaves the editing state to the caller, which
    // follows with HabilitaEdicion(false). An idDestino of 0 means no particular destination;
    // another value opens the destinations view just when the loaded destination row has that id.
    CargaTablasRecogida(*fClientDataModule, *fcdmMantenimientos, codigo, ModoApertura(), idDestino);
    m_paginaIncidencias->HabilitaResolverCargada();
    m_cabecera->MuestraCodigo();
    m_paginaRecogida->MuestraPesoReembolso();
    m_paginaRecogida->MuestraSegundasDir();
    m_cabecera->MuestraHorarioModificado();
    m_paginaMensajes->MuestraPestanaMensajes();
    m_paginaOtrosDatos->MuestraPestanaOtrosDatos();
    // The Tralvo mode has no courier assignments.
    if (!m_recogida->Tralvo())
        m_cargador->Carga(m_paginaAsignacion);
    // A code that finds no pickup ends here: closing the tables also clears what the steps above
    // have drawn, and no load is announced.
    if (!m_recogida->Cargado()) {
        CierraTablasRecogida(true);
        return;
    }
    m_paginaRecogida->CargaDescripciones(false);
    m_cabecera->MuestraPendienteValidar();
    m_cabecera->MuestraModificacionRemitente();
    m_paginaPOD->AbreURLComprobante({});
    m_recogida->AnunciaCargado();
    // Asked for one of its destinations: the rows' view on it.
    if (const MemTable* destinos = m_recogida->Destinos();
        idDestino != 0 && destinos && destinos->isActive() && destinos->value(u"I_ID"_s).toInt() == idDestino) {
        m_paginaRecogida->Destinos().MuestraDestinosMultiples(true);
        m_paginaRecogida->Destinos().ActualizaContadorDestinos();
    }
}

// What the entry points do after a load: browsing, the tracking address when its tab shows, the
// branch hints.
void TfRecogidas::muestraTrasCarga()
{
    HabilitaEdicion(false);
    if (m_paginaOtrosDatos->Actual())
        m_paginaOtrosDatos->MuestraURLSeguimiento();
    MuestraHintsAgencias();
}

// The search of the form's kind; a chosen pickup is loaded. The hints and the focus whatever the result.
void TfRecogidas::bBuscarRecogidaClick()
{
    m_cabecera->bBuscarRecogida->setFocus();
    // Leaving the search without a choice keeps the pickup that was on view, still loaded.
    if (const std::optional<QString> codigo = BuscaRecogida(ModoApertura() == moaRecTralvo, *this)) {
        MuestraRecogida(*codigo, 0);
        HabilitaEdicion(false);
        if (m_paginaOtrosDatos->Actual())
            m_paginaOtrosDatos->MuestraURLSeguimiento();
    }
    MuestraHintsAgencias();
    m_cabecera->meCod->setFocus();
}

void TfRecogidas::MuestraHintsAgencias()
{
    m_paginaRecogida->MuestraHintAgenciaDestino(m_recogida->Valor(u"V_COD_AGE_DES"_s));
    m_paginaRecogida->MuestraHintAgenciaCargo(m_recogida->Valor(u"V_COD_AGE_CARGO"_s));
    m_paginaRecogida->MuestraHintAgenciaOrigen(m_recogida->Valor(u"V_COD_AGE_ORI"_s));
}

void TfRecogidas::ActualizaIconosAvisos()
{
    m_paginaRecogida->Avisos().ActualizaIconosAvisos();
}

void TfRecogidas::AbreDocumentosDigitalizacion()
{
    AbreDocumentosRecogida(*this, fcdmMantenimientos->tbRecDocDig, m_recogida->Clave());
}

void TfRecogidas::refrescaRecogida()
{
    // Takes the focus off whichever editor had it, so its exit step runs before the tables are
    // reloaded and not on the new data.
    m_cabecera->bBuscarRecogida->setFocus();
    CargaDatosRecogida(*fClientDataModule, *fcdmMantenimientos, m_cabecera->CodigoEscrito(), ModoApertura());
    m_cabecera->MuestraCodigo();
    m_paginaRecogida->MuestraPesoReembolso();
    m_paginaRecogida->MuestraSegundasDir();
    m_paginaMensajes->MuestraPestanaMensajes();
    m_paginaOtrosDatos->MuestraPestanaOtrosDatos();
    // Unlike MuestraRecogida, this reload does not announce a loaded pickup. If the pickup no
    // longer comes back, the full closing clears the form.
    if (!m_recogida->Cargado())
        CierraTablasRecogida(true);
    else
        m_paginaRecogida->CargaDescripciones(false);
}

void TfRecogidas::muestraTrasEntrada()
{
    m_cabecera->MuestraCodigo();
    m_paginaRecogida->MuestraPesoReembolso();
    m_paginaRecogida->MuestraSegundasDir();
    HabilitaEdicion(false);
    m_cabecera->MuestraPendienteValidar();
    // True clears the descriptions, as the full closing does, when the entry has left no pickup
    // loaded; otherwise they are read again. The tables are used as they stand, with no reload
    // here.
    m_paginaRecogida->CargaDescripciones(!m_recogida->Cargado());
    m_cabecera->MuestraHorarioModificado();
    m_paginaMensajes->MuestraPestanaMensajes();
    m_paginaOtrosDatos->MuestraPestanaOtrosDatos();
    m_cabecera->MuestraModificacionRemitente();
}

void TfRecogidas::cancelaRecogida()
{
    for (MemTable* tabla : m_recogida->TablasEntrada())
        if (tabla->isActive())
            CancelaTabla(*tabla);
    // The deleted destinations noted by the hook belong to the entry just cancelled, so the list
    // is emptied with it.
    m_recogida->VaciaDestinosBorrados();
    // The new destinations are gone with the rest: the pickup's own one shows.
    m_paginaRecogida->Destinos().MuestraDestinosMultiples(false);
    m_paginaRecogida->Destinos().ActualizaContadorDestinos();
    using C = RasgosModoAperturaRecogidas::TrasCancelar;
    switch (Rasgos(ModoApertura()).trasCancelar) {
    case C::VuelveRecogida:
        muestraTrasEntrada();
        // The trait was read in the switch before this change of mode. From here on the form works
        // as an ordinary pickup form, while a Tralvo one keeps its own mode.
        if (!m_recogida->Tralvo())
            m_recogida->setModoApertura(moaRecRecogida);
        m_paginaRecogida->RestauraValoresIniciales();
        break;
    case C::TerminaModal:
    case C::Cierra:
        // The entry ended with its cancel: closing the form asks nothing more.
        m_recogida->setEditando(false);
        // A modal opener gets Rejected as its result; the other case closes the window and so
        // passes through closeEvent.
        if (Rasgos(ModoApertura()).trasCancelar == C::TerminaModal)
            done(QDialog::Rejected);
        else
            close();
        break;
    }
}

// --- editing ---

void TfRecogidas::HabilitaEdicion(bool edicion)
{
    m_recogida->setEditando(edicion);
    // The code box lives in the header, so the header has to be enabled again before the focus
    // test below, or meCod would count as disabled. While an entry is open, disabling it keeps
    // another pickup from being loaded over the edited one.
    m_cabecera->setEnabled(!edicion);
    for (PaginaFormularioRecogida* pagina : std::as_const(m_paginas))
        pagina->HabilitaEdicion(edicion);
    pcGeneral->setFocusPolicy(edicion ? Qt::NoFocus : Qt::TabFocus);
    // During an entry the other tabs cannot be selected; the pickup tab is never disabled here.
    for (int i = 0; i < pcGeneral->count(); ++i)
        if (pcGeneral->widget(i) != m_paginaRecogida)
            pcGeneral->setTabEnabled(i, !edicion);
    QWidget* foco = edicion ? m_paginaRecogida->FocoEdicion() : m_cabecera->meCod;
    if (foco && foco->isEnabled())
        foco->setFocus();
    // Taken last, after the pages have entered editing, so that anything they set on the way
    // belongs to the starting values and ConfirmaCancelar does not see it as a change by the user.
    if (edicion)
        m_recogida->CapturaRecogida();
}

bool TfRecogidas::ConfirmaCancelar() const
{
    // Set by closeEvent once the question has been answered, so the cancels it presses afterwards
    // do not ask again.
    if (m_cancelaConfirmado)
        return true;
    // Text still in the focused editor has to be committed first, or the comparison with the
    // starting values would miss it.
    widgets::Editor::commitFocused();
    // The first changed set decides: the user is asked once, about the pickup or else about the
    // proof, and that answer is returned. With no changes there is no question.
    for (const ValoresIniciales* v : {&m_recogida->InicialRecogida(), &m_recogida->InicialPOD()})
        if (v->cambiados())
            return ConfirmaCancelarCambios(*v);
    return true;
}

// --- table hooks ---

void TfRecogidas::instalaGanchos()
{
    // The form can be shown more than once; chaining the same steps again would run them twice for
    // each move.
    if (!m_rejillas || m_rejillas->Encadenados())
        return;
    for (PaginaFormularioRecogida* pagina : std::as_const(m_paginas))
        for (const auto& [tabla, paso] : pagina->GanchosDesplazar())
            if (tabla)
                m_rejillas->EncadenaDespuesDesplazar(*tabla, paso);
    // The destination is noted before the row goes, while its values can still be read.
    if (MemTable* destinos = m_recogida->Destinos())
        m_rejillas->EncadenaAntesBorrar(*destinos, [this](MemTable& t) { m_recogida->AnotaDestinoBorrado(t); });
}

// --- keyboard, size and close ---

bool TfRecogidas::TeclaPrevia(const QKeyEvent& key)
{
    // Returns true when the key has been dealt with here. Escape tries the innermost thing first:
    // the addresses, then cancelling the entry of the current page, and closing the form when
    // there is nothing to cancel.
    QWidget* actual = pcGeneral->currentWidget();
    const bool recogida = actual == m_paginaRecogida;
    const bool seguimiento = actual == m_paginaSeguimiento;
    const bool pod = actual == m_paginaPOD;
    const auto pulsa = [this](const char16_t* boton) { return m_comandos->pulsa(QString::fromUtf16(boton)); };
    switch (key.key()) {
    case Qt::Key_Escape:
        if (recogida && m_paginaRecogida->TeclaPreviaDirecciones(key))
            return true;
        // Escape is used up even if the user chooses to go on editing; falling through would close
        // the form.
        if (recogida && m_comandos->disponible(QString::fromUtf16(PaginaRecogida::Cancelar))) {
            if (ConfirmaCancelar())
                pulsa(PaginaRecogida::Cancelar);
            return true;
        }
        // Tracking has no question to ask, so the result of pulsa is enough: when its cancel
        // button cannot be pressed, Escape goes on to close the form.
        if (seguimiento && pulsa(PaginaSeguimiento::Cancelar))
            return true;
        if (pod && m_comandos->disponible(QString::fromUtf16(PaginaPOD::Cancelar))) {
            if (ConfirmaCancelar())
                pulsa(PaginaPOD::Cancelar);
            return true;
        }
        close();
        return true;
    case Qt::Key_F12:
        if (recogida)
            pulsa(PaginaRecogida::Grabar);
        else if (seguimiento)
            pulsa(PaginaSeguimiento::Grabar);
        else if (pod)
            pulsa(PaginaPOD::Grabar);
        // F12 is consumed on the other pages too, where it saves nothing.
        return true;
    default:
        return false;
    }
}

QAction* TfRecogidas::accionPrincipal() const
{
    return AccionPrincipal(m_recogida->Tralvo() ? acRecTralvo : acRecogidas);
}

void TfRecogidas::closeEvent(QCloseEvent* event)
{
    // Cancelling the pickup below can end in cancelaRecogida calling close() again. A close event
    // arriving while this one is at work goes straight to the base, without a new question or a
    // second round of cancels.
    if (m_cerrando) {
        TfFormBase::closeEvent(event);
        return;
    }
    if (!ConfirmaCancelar()) {
        event->ignore();
        return;
    }
    // Both flags return to their former values when the method is left.
    const QScopedValueRollback preguntado(m_cancelaConfirmado, true);
    const QScopedValueRollback cerrando(m_cerrando, true);
    setAttribute(Qt::WA_DeleteOnClose);
    // In the moaRecDestinoNoImp mode the form goes without cancelling, closing tables or touching
    // the menu action. Otherwise both pages' cancels are pressed before the tables close, since
    // they need them open to undo their rows; a cancel that is not available does nothing.
    if (ModoApertura() != moaRecDestinoNoImp) {
        m_comandos->pulsa(QString::fromUtf16(PaginaPOD::Cancelar));
        m_comandos->pulsa(QString::fromUtf16(PaginaRecogida::Cancelar));
        CierraTablasRecogida(true);
        // The action may be missing, so it is tested before it is unchecked.
        if (QAction* accion = accionPrincipal(); accion && accion->isChecked())
            accion->setChecked(false);
    }
    if (m_rejillas)
        m_rejillas->Restaura();
    TfFormBase::closeEvent(event);
}
