/*
 * Assembles the standing pickups form from its panels and connects them: the code panel, the
 * header, the two address sides, the remaining data and the edit commands. They share one
 * RecFijaMostrada for state and one DataSource for the current mode's table, and reach each other
 * through the callbacks given here. A code typed or searched goes to MuestraRecFija, which opens
 * the table and then refreshes code, descriptions, branches and notice icons. The constructor
 * builds the parts, FormCreate registers their commands and FormShow resets the form to browsing.
 */
#include "pickups/standing/TfRecFijas.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PaginaRegistro.h"
#include "pickups/standing/AyudasTecladoRecFijas.h"
#include "pickups/standing/CabeceraRecFija.h"
#include "pickups/standing/DatosRecFija.h"
#include "pickups/standing/DireccionesRecFija.h"
#include "pickups/standing/GrabacionRecFija.h"
#include "pickups/standing/EdicionRecFija.h"
#include "pickups/standing/PanelCodigoRecFija.h"
#include "pickups/standing/RecFijaMostrada.h"
#include "pickups/standing/ServiciosRecFija.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/TextEdit.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using Lado = DireccionesRecFija::Lado;

TfRecFijas::TfRecFijas(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fRecFijas"_s);
    setWindowTitle(RecFijaMostrada::Titulo(moaRecFija));
    // Both data modules must exist before the form is created, as they are dereferenced just
    // below.
    Q_ASSERT(fcdmMantenimientos && fcdmConsultas);
    m_comandos = new ComandosFormulario(this);
    m_recfija = new RecFijaMostrada(*fcdmMantenimientos, *fcdmConsultas, this);
    m_fuente = new widgets::DataSource(this);
    m_fuente->setObjectName(u"dsRecFijas"_s);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    columna->setContentsMargins(4, 4, 4, 0);
    m_codigo = new PanelCodigoRecFija(*this, *m_recfija,
                                      {[this](const QString& codigo) { MuestraRecFija(codigo); }, [this] { buscaRecFija(); },
                                       [this] { CierraRecFija(); }},
                                      contenido);
    columna->addWidget(m_codigo);
    m_barra = construyeBarra(contenido);
    columna->addWidget(m_barra);
    // The record's panels on a page, as the pickup form shows its own.
    auto* pagina = new PaginaRegistro(contenido);
    pagina->setObjectName(u"pnRegistro"_s);
    auto* registro = new QVBoxLayout(pagina);
    registro->setContentsMargins(6, 6, 6, 6);
    columna->addWidget(pagina, 1);
    // These callbacks use m_direcciones, which is created further down. They read the member when
    // called, so they must not run before the constructor has set it.
    m_cabecera = new CabeceraRecFija(*this, *m_recfija, *m_fuente,
                                     {[this](const MemTable* fila, bool limpiar) { cargaAvisosCliente(fila, limpiar); },
                                      [this] { m_direcciones->ConfiguraPais(); },
                                      [this](bool) {
                                          m_direcciones->CalculaAgenciasDerivadas();
                                          muestraAgencias();
                                      }},
                                     pagina);
    registro->addWidget(m_cabecera);
    // The sides work with the header's client and charge branch edits, so the header has to be
    // built first. A control that is missing or is not a QLineEdit leaves a null pointer here.
    DireccionesRecFija::Contexto direcciones;
    direcciones.cliente = qobject_cast<QLineEdit*>(m_cabecera->Control(u"bebdCodCli"_s));
    direcciones.agenciaCargo = qobject_cast<QLineEdit*>(m_cabecera->Control(u"bebdCodAgeCargo"_s));
    direcciones.quitaRepartidor = [this] { m_datos->QuitaRepartidor(); };
    direcciones.avisosDireccion = [this](bool remitente) { cargaAvisosDireccion(remitente); };
    m_direcciones = new DireccionesRecFija(*this, *m_recfija, *m_fuente, direcciones, this);
    auto* lados = new QHBoxLayout;
    lados->addWidget(m_direcciones->Panel(Lado::Origen), 1);
    lados->addWidget(m_direcciones->Panel(Lado::Destino), 1);
    registro->addLayout(lados);
    // After the sides, in the Tab order too.
    m_datos = new DatosRecFija(*this, *m_recfija, *m_fuente, pagina);
    registro->addWidget(m_datos, 1);
    setContenido(contenido);

    EdicionRecFija::Contexto edicion;
    edicion.focoComando = m_codigo->bBuscarRecFija;
    edicion.primerFoco = [this] { return m_cabecera->PrimerFoco(); };
    edicion.codigoEscrito = [this] { return m_codigo->CodigoEscrito(); };
    // Uses muestraTrasCarga and not MuestraRecFija, so the table is not opened again and the
    // branches remembered for the edit are the ones shown.
    edicion.muestra = [this] { muestraTrasCarga(); };
    edicion.preparaDesplegables = [this] { m_direcciones->PreparaDesplegables(); };
    // Remembers both derived branches in the shared record; cargaDescripciones puts them back when
    // the row is shown again.
    edicion.guardaValoresEdicion = [this] {
        m_recfija->GuardaValoresEdicion(m_direcciones->AgenciaDerivada(Lado::Origen), m_direcciones->AgenciaDerivada(Lado::Destino));
    };
    // Mode, table and save key are read at the moment of saving, so a save repeated within one
    // edit sends the same key.
    edicion.grabaServidor = [this] { return serviciosrecfija::Graba(this, m_recfija->Tabla(), ModoApertura(), m_recfija->ClaveGrabacion()); };
    edicion.borraServidor = [this] { return serviciosrecfija::Borra(this, m_recfija->Tabla()); };
    edicion.refrescaBusqueda = [] { serviciosrecfija::RefrescaBusqueda(); };
    edicion.muestraAgencias = [this] { muestraAgencias(); };
    m_edicion = new EdicionRecFija(*m_recfija, std::move(edicion), this);
    AsignaTablaModo();
    // Wide enough for the two sides' addresses side by side, as tall as the panels where the
    // screen allows.
    resize(QSize(1100, 760).expandedTo(sizeHint()).boundedTo(screen()->availableGeometry().size()));
}

TfRecFijas::~TfRecFijas() = default;

// The object names matter: FormCreate and muestraIconos find the notice actions by them, and
// TeclaPrevia triggers Cancelar and Grabar by the same names.
QToolBar* TfRecFijas::construyeBarra(QWidget* padre)
{
    auto* barra = new QToolBar(padre);
    barra->setObjectName(u"barRecFijas"_s);
    const std::pair<const char16_t*, QString> botones[]{
        {EdicionRecFija::Nuevo, u"Nuevo"_s},       {EdicionRecFija::Editar, u"Editar"_s},
        {EdicionRecFija::Borrar, u"Borrar"_s},     {EdicionRecFija::Refrescar, u"Refrescar"_s},
        {EdicionRecFija::Grabar, u"Grabar"_s},     {EdicionRecFija::Cancelar, u"Cancelar"_s},
        {AvisosRem, u"Avisos al remitente"_s},     {AvisosDes, u"Avisos al destinatario"_s},
    };
    for (const auto& [nombre, caption] : botones) {
        QAction* a = barra->addAction(caption);
        a->setObjectName(QString::fromUtf16(nombre));
    }
    return barra;
}

void TfRecFijas::FormCreate()
{
    TfFormBase::FormCreate();
    m_codigo->Crea(*m_comandos);
    m_cabecera->Crea(*m_comandos);
    m_direcciones->Crea(*m_comandos);
    m_datos->Crea(*m_comandos);
    m_edicion->Crea(*m_comandos, m_barra->actions());
    // The same notices open from the bar and from a button on each side; the second argument of
    // abreAvisos tells which, as it decides where the focus goes. remitente is copied into the
    // handler, which outlives the loop.
    for (const auto& [nombre, remitente] : {std::pair{AvisosRem, true}, std::pair{AvisosDes, false}})
        for (QAction* a : m_barra->actions())
            if (a->objectName() == QStringView(nombre))
                m_comandos->registra(a, [this, rem = remitente] { abreAvisos(rem, true); });
    for (const auto& [nombre, remitente] : {std::pair{u"bAvisosRem"_s, true}, std::pair{u"bAvisosDes"_s, false}})
        if (auto* b = qobject_cast<QPushButton*>(m_direcciones->Control(nombre)))
            m_comandos->registra(b, [this, rem = remitente] { abreAvisos(rem, false); });
}

void TfRecFijas::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    ReglasAyudasTeclado::Aplica(*this, AyudasTecladoRecFijas::Reglas());
}

TModoAperturaRecFijas TfRecFijas::ModoApertura() const
{
    return m_recfija->ModoApertura();
}

void TfRecFijas::setModoApertura(TModoAperturaRecFijas modo)
{
    m_recfija->setModoApertura(modo);
    setWindowTitle(RecFijaMostrada::Titulo(modo));
    AsignaTablaModo();
}

// Has to run after each mode change, because the data source and the sides keep the table they
// were given.
void TfRecFijas::AsignaTablaModo()
{
    m_fuente->setTable(&m_recfija->Tabla());
    m_direcciones->AsignaTablas();
}

void TfRecFijas::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // Editing needs a profile whose right is exactly "LE". The setter signals the change, so
    // panels that follow edicionCambiada update at once.
    m_recfija->setPuedeEditar(TienePerfil() && DerechoPerfil() == u"LE");
}

void TfRecFijas::FormShow()
{
    TfFormBase::FormShow();
    setWindowTitle(RecFijaMostrada::Titulo(ModoApertura()));
    AsignaTablaModo();
    m_direcciones->PasoMostrar();
    m_edicion->ActivaEdicion(false);
    if (m_recfija->Cargado())
        m_direcciones->CalculaAgenciasDerivadas();
    muestraAgencias();
    // This first call makes sure m_avisos exists and belongs to the current mode, so Limpia has an
    // object to clear; the call after Limpia draws the icons from the cleared state.
    ActualizaIconosAvisos(false);
    m_avisos->Limpia();
    ActualizaIconosAvisos(false);
    m_codigo->meCod->setFocus();
}

void TfRecFijas::MuestraRecFija(const QString& codigo)
{
    m_recfija->AbreTablaRecFija(codigo);
    muestraTrasCarga();
    // Comes after muestraTrasCarga, which puts back the branches remembered from the last edit;
    // those may belong to another pickup.
    m_direcciones->CalculaAgenciasDerivadas();
    muestraAgencias();
}

void TfRecFijas::muestraTrasCarga()
{
    m_codigo->MuestraCodigo();
    m_direcciones->ConfiguraPais();
    // A row being inserted counts here, so its descriptions are loaded although MuestraCodigo
    // shows no code for it.
    cargaDescripciones(!m_recfija->ConFila());
    ActualizaIconosAvisos(true);
}

void TfRecFijas::cargaDescripciones(bool limpiar)
{
    m_cabecera->CargaDescripciones(limpiar);
    m_datos->CargaDescripciones(limpiar);
    // Without a row there are no remembered branches to put back, so the sides are cleared and the
    // rest is skipped.
    if (limpiar) {
        m_direcciones->LimpiaDescripciones();
        return;
    }
    m_direcciones->setAgenciaDerivada(Lado::Origen, m_recfija->AgenciaDerivadaOrigen());
    m_direcciones->setAgenciaDerivada(Lado::Destino, m_recfija->AgenciaDerivadaDestino());
    muestraAgencias();
}

void TfRecFijas::muestraAgencias()
{
    m_direcciones->MuestraAgencia(Lado::Origen);
    m_direcciones->MuestraAgencia(Lado::Destino);
}

// The table is closed directly, so the closing has to be announced here; AbreTablaRecFija does it
// by itself. The code edit is left alone, because this also runs when a new code has been typed
// and that code is about to be loaded.
void TfRecFijas::CierraRecFija()
{
    m_recfija->Tabla().close();
    m_recfija->AnunciaCerrado();
    cargaDescripciones(true);
}

// The notices object belongs to one mode, so a mode change replaces it and drops what it held. The
// functions below call this with false before using m_avisos, which guarantees that it exists and
// fits the mode.
void TfRecFijas::ActualizaIconosAvisos(bool leer)
{
    if (!m_avisos || m_avisos->Modo() != ModoApertura())
        m_avisos = std::make_unique<recfijas::AvisosRecFija>(ModoApertura());
    muestraIconos(m_avisos->ActualizaIconosAvisos(leer, m_recfija->Tabla(), fcdmMantenimientos->tbClientes, fcdmMantenimientos->tbCliDep));
}

void TfRecFijas::muestraIconos(const recfijas::AvisosRecFija::Iconos& iconos)
{
    // Takes a bar action or a push button; a null control fails both casts and is ignored.
    const auto pon = [&](QObject* boton, int imagen) {
        if (auto* a = qobject_cast<QAction*>(boton)) {
            a->setVisible(iconos.visibles);
            a->setIcon(recfijas::ImagenAvisoRecFija(imagen));
        } else if (auto* b = qobject_cast<QPushButton*>(boton)) {
            b->setVisible(iconos.visibles);
            b->setIcon(recfijas::ImagenAvisoRecFija(imagen));
        }
    };
    for (QAction* a : m_barra->actions()) {
        if (a->objectName() == QStringView(AvisosRem))
            pon(a, iconos.remitente);
        else if (a->objectName() == QStringView(AvisosDes))
            pon(a, iconos.destinatario);
    }
    pon(m_direcciones->Control(u"bAvisosRem"_s), iconos.remitente);
    pon(m_direcciones->Control(u"bAvisosDes"_s), iconos.destinatario);
}

void TfRecFijas::abreAvisos(bool remitente, bool barra)
{
    if (barra)
        m_codigo->bBuscarRecFija->setFocus();
    // Tested after the focus change, so a press on the bar moves the focus even when there is no
    // row to open notices for.
    if (!m_recfija->ConFila())
        return;
    ActualizaIconosAvisos(false);
    muestraIconos(m_avisos->AbreAvisos(remitente, *this, m_recfija->Tabla(), m_recfija->Editando()));
    // A side's own button sends the focus back to that side's name edit, for example bebdNomOri
    // for the sender.
    if (!barra)
        if (QWidget* nombre = m_direcciones->Control(remitente ? u"bebdNomOri"_s : u"bebdNomDes"_s))
            nombre->setFocus();
}

void TfRecFijas::cargaAvisosCliente(const dataset::MemTable* fila, bool limpiar)
{
    // Called for its guarantee that m_avisos exists; the icons it draws are replaced by the next
    // line's result.
    ActualizaIconosAvisos(false);
    muestraIconos(m_avisos->CargaAvisosCliente(fila, limpiar, m_recfija->Tabla()));
}

void TfRecFijas::cargaAvisosDireccion(bool remitente)
{
    ActualizaIconosAvisos(false);
    muestraIconos(m_avisos->CargaAvisosDireccionHabitual(remitente, fcdmMantenimientos->tbCliDirHab, m_recfija->Tabla()));
}

void TfRecFijas::buscaRecFija()
{
    if (const std::optional<QString> codigo = serviciosrecfija::Busca(this, ModoApertura())) {
        // Text and strContenido are set together, so leaving the edit does not take the picked
        // code for a typed change and close the row.
        m_codigo->meCod->setText(*codigo);
        setStrContenido(*codigo);
        MuestraRecFija(*codigo);
    }
    // The focus returns to the code after a cancelled search too.
    m_codigo->meCod->setFocus();
}

// Esc is offered in order: first to the address sides, then to the Cancelar command, and only if
// neither takes it does the form close. F12 is consumed whether or not Grabar could run, so it
// never reaches the focused control.
bool TfRecFijas::TeclaPrevia(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Escape:
        if (m_direcciones->TeclaPrevia(key))
            return true;
        if (!m_comandos->pulsa(QString::fromUtf16(EdicionRecFija::Cancelar)))
            close();
        return true;
    case Qt::Key_F12:
        m_comandos->pulsa(QString::fromUtf16(EdicionRecFija::Grabar));
        return true;
    default:
        return false;
    }
}

QAction* TfRecFijas::accionPrincipal() const
{
    return AccionPrincipal(m_recfija->Tralvo() ? u"acTralvoFijos"_s : u"acRecFijas"_s);
}

void TfRecFijas::closeEvent(QCloseEvent* event)
{
    // Unchecking the main window's action may close this form again; the nested call finds
    // m_cerrando set and goes straight to the base. The flag is restored at the end of the block,
    // before the outer call reaches the base.
    if (!m_cerrando) {
        const QScopedValueRollback cerrando(m_cerrando, true);
        setAttribute(Qt::WA_DeleteOnClose);
        // Cancels first, so an edit in progress ends through its own command while its table is
        // still open; CierraRecFija then closes the table.
        m_comandos->pulsa(QString::fromUtf16(EdicionRecFija::Cancelar));
        CierraRecFija();
        m_direcciones->Cierra();
        if (QAction* accion = accionPrincipal(); accion && accion->isChecked())
            accion->setChecked(false);
    }
    TfFormBase::closeEvent(event);
}
