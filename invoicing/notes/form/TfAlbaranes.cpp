/*
 * Runs the note window: it builds the number boxes, the tabs and their helpers around one shared
 * AlbaranMostrado, and carries out the toolbar's commands on the note's tables. Function keys and
 * number boxes press the toolbar's commands instead of calling the methods, so they share the
 * toolbar's route. Starting or editing a note puts its rows in insert or edit state, shows the
 * number, fills the transit list, applies the article rules and switches the controls. Several
 * steps read the kind of note from the sub-number box, so the number has to be shown before them.
 */
#include "invoicing/notes/form/TfAlbaranes.h"

#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/ReglasAyudasTeclado.h"
#include "framework/forms/appPerfiles.h"
#include "framework/forms/appTitulosCampos.h"
#include "invoicing/notes/bridge/PuenteAlbaran.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/form/AvisosAlbaran.h"
#include "invoicing/notes/form/AyudasTecladoAlbaran.h"
#include "invoicing/notes/form/CodigosAlbaran.h"
#include "invoicing/notes/form/DatosClienteAlbaran.h"
#include "invoicing/notes/form/DescripcionesAlbaran.h"
#include "invoicing/notes/form/DireccionesAlbaran.h"
#include "invoicing/notes/form/NumeroAlbaran.h"
#include "invoicing/notes/form/PaginaAlbaran.h"
#include "invoicing/notes/form/PaginasDatosAlbaran.h"
#include "invoicing/notes/form/ReglasAlbaran.h"
#include "invoicing/notes/routines/appAlbaranes.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/TextEdit.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using facturacion::AlbaranMostrado;

namespace {

// Without a length, fromUtf16 reads up to the terminating zero, so this suits the literal name
// constants it is used with.
QString nombreAlbaranes(const char16_t* n)
{
    return QString::fromUtf16(n);
}

// The tables go by position and have one type, so the compiler would not notice two of them
// swapped. They follow the order of the fields given to DescripcionesAlbaran in the constructor,
// where the two branches share the one branch lookup.
facturacion::DescripcionesAlbaran::Tablas tablasDescripciones()
{
    TfcdmSincFactu& m = *fcdmSincFactu;
    return {m.tbConsClientes, fcdmConsultas->tbConsCliDep, m.tbConsRepartidores, m.tbConsRutas, fcdmConsultas->tbConsAgencias,
            m.tbConsArticulos, m.tbConsSalRuta, fcdmConsultas->tbConsPaises};
}

// The result refers to the data module's own tables, so what the form changes through it is
// changed for whoever else uses that module. The order is that of TablasAlbaran, and a swap would
// compile.
facturacion::TablasAlbaran tablasAlbaranes(TfcdmSincFactu& m)
{
    return {m.tbAlbaranes,   m.tbAlbAvisos, m.tbServPuente, m.tbConsClientes, m.tbConsArticulos, m.tbConsRepartidores,
            m.tbConsRutas,   m.tbConsVarGen};
}

} // namespace

// The order of construction follows the references: the model comes before the data source, these
// before the pages, and the pages before the helpers that take their boxes. The data modules must
// exist already.
TfAlbaranes::TfAlbaranes(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fAlbaranes"_s);
    setWindowTitle(nombreAlbaranes(Titulo));
    Q_ASSERT(fcdmMantenimientos && fcdmConsultas && fcdmSincFactu);
    m_comandos = new ComandosFormulario(this);
    m_albaran = new AlbaranMostrado(*fcdmMantenimientos, *fcdmConsultas, tablasAlbaranes(*fcdmSincFactu), this);
    m_fuente = new widgets::DataSource(this);
    m_fuente->setObjectName(u"dsAlbaranes"_s);
    // The pages bind their fields to this one source, so they all show the current row of the note
    // table.
    m_fuente->setTable(&m_albaran->Tablas().albaranes);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    columna->setContentsMargins(4, 4, 4, 0);
    auto* numero = new QWidget(contenido);
    numero->setObjectName(nombreAlbaranes(PanelNumero));
    auto* filaNumero = new QHBoxLayout(numero);
    filaNumero->setContentsMargins(0, 0, 0, 0);
    meAlbaran = new widgets::TextEdit(numero);
    meAlbaran->setObjectName(nombreAlbaranes(Numero));
    meSubAlbaran = new widgets::TextEdit(numero);
    meSubAlbaran->setObjectName(nombreAlbaranes(Subalbaran));
    bBuscarAlbaran = new QPushButton(numero);
    bBuscarAlbaran->setObjectName(nombreAlbaranes(BuscarAlbaran));
    bBuscarAlbaran->setToolTip(u"Buscar albarán"_s);
    bBuscarAlbaran->setText(u"Buscar albarán"_s);
    // In a dialog an auto-default button answers Enter, which here belongs to the number boxes.
    bBuscarAlbaran->setAutoDefault(false);
    // Searches the note of the two boxes, as Enter on the sub-number does for a typed number.
    connect(bBuscarAlbaran, &QPushButton::clicked, this, [this] {
        if (meAlbaran->text().trimmed().isEmpty())
            meAlbaran->setFocus();
        else
            facturacion::MuestraAlbaran(*this, meAlbaran->text().trimmed(), meSubAlbaran->text().trimmed());
    });
    bRefrescaTodo = new QPushButton(numero);
    bRefrescaTodo->setObjectName(nombreAlbaranes(RefrescaTodo));
    bRefrescaTodo->setText(u"Refrescar todo"_s);
    // It refreshes nothing yet: shown, disabled, saying so.
    bRefrescaTodo->setToolTip(u"Refrescar todo (todavía no refresca nada)"_s);
    bRefrescaTodo->setAutoDefault(false);
    bRefrescaTodo->setEnabled(false);
    filaNumero->addWidget(meAlbaran);
    filaNumero->addWidget(meSubAlbaran);
    filaNumero->addWidget(bBuscarAlbaran);
    filaNumero->addWidget(bRefrescaTodo);
    filaNumero->addStretch(1);
    columna->addWidget(numero);

    pcGeneral = new QTabWidget(contenido);
    pcGeneral->setObjectName(u"pcGeneral"_s);
    columna->addWidget(pcGeneral, 2);
    pcDatosAlbaran = new QTabWidget(contenido);
    pcDatosAlbaran->setObjectName(u"pcDatosAlbaran"_s);
    columna->addWidget(pcDatosAlbaran, 1);
    m_cargador = std::make_unique<CargadorPestanas>(CargadorPestanas::Contexto{
        [this] { return m_albaran->Cargado(); }, [](MemTable&) {}, {}, [](const QList<TMaestroDetalle>&) {}});
    // The pages share this context, which holds the loader by plain pointer, so the loader has to
    // be made before it and live as long as the pages.
    m_contexto = std::make_unique<ContextoPagina<AlbaranMostrado>>(
        ContextoPagina<AlbaranMostrado>{*this, *m_albaran, m_comandos, m_cargador.get(), bBuscarAlbaran});
    // Reads the box when it is called and not now, so a page's rules see the sub-number on screen
    // at that moment.
    const auto subalbaran = [this] { return meSubAlbaran->text(); };
    m_general = new facturacion::PaginaAlbaran(*m_contexto,
                                               {*m_fuente, subalbaran, [this](bool local) { NuevoAlbaran(local); },
                                                [this] { EditarAlbaran(); }, [this] { BorrarAlbaran(); }, [this] { GrabarAlbaran(); },
                                                [this] { CancelarAlbaran(); }},
                                               pcGeneral);
    m_datos = new facturacion::PaginaDatosAlbaran(*m_contexto, {*m_fuente, subalbaran}, pcDatosAlbaran);
    m_adicionales = new facturacion::PaginaDatosAdicionales(*m_contexto, {*m_fuente, subalbaran}, pcDatosAlbaran);
    m_general->AnadeA(*pcGeneral);
    m_datos->AnadeA(*pcDatosAlbaran);
    m_adicionales->AnadeA(*pcDatosAlbaran);
    // A new note asked for from the number boxes presses the toolbar's command and does not call
    // NuevoAlbaran directly, so it goes the same way as a click.
    m_numero = new facturacion::NumeroAlbaran(
        {*meAlbaran, *meSubAlbaran, [this] { CierraAlbaran(); },
         [this](const QString& n, const QString& s) { facturacion::MuestraAlbaran(*this, n, s); },
         [this](bool local) { m_comandos->pulsa(nombreAlbaranes(local ? facturacion::PaginaAlbaran::NuevoUrbano : facturacion::PaginaAlbaran::Nuevo)); },
         [this](bool siguiente) { SeleccionaSiguiente(focusWidget(), siguiente, true); }},
        this);
    // Made before CodigosAlbaran, which keeps a reference to it.
    m_datosCliente = std::make_unique<facturacion::DatosClienteAlbaran>(facturacion::DatosClienteAlbaran::Contexto{
        *m_albaran, fcdmConsultas->tbConsClientes, fcdmConsultas->tbConsCliDep, fcdmConsultas->tbConsAgencias,
        m_general->Avisos().Registro(),
        [this] { ReglasArticulo(); }, m_general->Articulo->descripcion(), m_general->Cliente->descripcion(),
        m_general->Repartidor->descripcion(), m_general->Ruta->descripcion()});
    m_descripciones = std::make_unique<facturacion::DescripcionesAlbaran>(facturacion::DescripcionesAlbaran::Campos{
        m_general->Cliente, m_general->Departamento, m_general->Repartidor, m_general->Ruta, m_general->AgenciaOrigen,
        m_general->AgenciaDestino, m_general->Articulo, m_adicionales->SalidaRuta, m_datos->Pais}, tablasDescripciones());
    m_direcciones = std::make_unique<facturacion::DireccionesAlbaran>(facturacion::DireccionesAlbaran::Contexto{
        *this, *m_albaran, *m_general, m_datos->Pais->codigo(), findChild<QWidget*>(u"mdbObs"_s), &m_general->Avisos().Registro()});
    // The boxes go by position here too, in an order different from the one DescripcionesAlbaran
    // uses. The branch callback ignores its argument because MuestraDatosAgencias takes no side.
    // CajaNombre(false) is the sender's box and CajaNombre(true) the recipient's.
    m_codigos = std::make_unique<facturacion::CodigosAlbaran>(
        facturacion::CodigosAlbaran::Campos{m_general->AgenciaOrigen, m_general->AgenciaDestino, m_general->Articulo, m_general->Cliente,
                                            m_general->Departamento, m_datos->Pais, m_general->Repartidor, m_general->Ruta,
                                            m_adicionales->SalidaRuta},
        facturacion::CodigosAlbaran::Contexto{*this, *m_albaran, *m_datosCliente, fcdmConsultas->tbConsAgencias, fcdmConsultas->tbConsPaises,
                                              fcdmConsultas->tbConsCliDep, fcdmSincFactu->tbConsCliDep, fcdmSincFactu->tbConsSalRuta,
                                              [this] { ReglasArticulo(); }, [this](bool) { MuestraDatosAgencias(); },
                                              m_general->CajaNombre(false), m_general->CajaNombre(true)});
    setContenido(contenido);
    // As large as its pages and toolbar ask, within the screen.
    resize(sizeHint().expandedTo(QSize(1000, 700)).boundedTo(screen()->availableGeometry().size()));
    // GrabarAlbaran hands this check to GrabaAlbaran, so saving uses whatever function the member
    // holds at that time.
    m_comprueba = facturacion::CompruebaAlbaranServidor;
}

// Defaulted here because destroying the unique_ptr members needs their complete types, which this
// file includes.
TfAlbaranes::~TfAlbaranes() = default;

// The pages bind their fields and set up their commands first; the handlers below are connected
// afterwards, so they don't react to that setup.
void TfAlbaranes::FormCreate()
{
    m_general->Crea(*m_comandos);
    m_datos->Crea(*m_comandos);
    m_adicionales->Crea(*m_comandos);
    m_codigos->Conecta();
    TfFormBase::FormCreate();
    // Passes on the current editing state, so a change of mode refreshes the controls without
    // starting or ending an edit.
    connect(m_albaran, &AlbaranMostrado::modoCambiado, this, [this] { HabilitaControles(m_albaran->Editando()); });
    connect(m_general->icbdbTransito, &widgets::ImageComboBox::changed, this, [this] {
        const QString nuevo = m_general->icbdbTransito->value().toString();
        // An empty choice leaves before GuardaTransito, so the last real transit stays remembered
        // for the next comparison.
        if (nuevo.isEmpty())
            return;
        // P↔R swaps the sides of a note being entered; the page comes to front either way.
        MemTable& nota = m_albaran->Tablas().albaranes;
        if (TablaConFila(nota) && facturacion::IntercambiaAlCambiarTransito(m_albaran->TransitoAnterior(), nuevo)) {
            if (nota.state() == MemTable::State::Edit || nota.state() == MemTable::State::Insert) {
                // The swap comes first, since the descriptions and the branch data have to be
                // shown from the row as it is after it.
                m_datosCliente->IntercambiaDirecciones();
                m_descripciones->Muestra(false);
                MuestraDatosAgencias();
            }
            pcGeneral->setCurrentWidget(m_general);
        }
        // Must follow the comparison above; saved earlier, the previous and the new transit would
        // be equal and no swap would happen. After "P" to "R" it holds "R", so going back to "P"
        // swaps the sides again.
        m_albaran->GuardaTransito();
    });
    // A code typed shows its name; a new article its time and country rules.
    m_descripciones->AlCambiar([this](CampoCodigo* campo) {
        if (campo == m_general->Articulo)
            ReglasArticulo();
        if (campo == m_general->AgenciaOrigen || campo == m_general->AgenciaDestino)
            MuestraDatosAgencias();
    });
}

void TfAlbaranes::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    ReglasAyudasTeclado::Aplica(*this, facturacion::AyudasTecladoAlbaran());
}

void TfAlbaranes::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // The rights are kept in the model. Editing needs a profile whose right is exactly "LE"; for
    // deleting, an option that is not found counts as not granted.
    m_albaran->setPuedeEditar(TienePerfil() && DerechoPerfil() == u"LE");
    m_albaran->setPuedeBorrar(TienePerfil() && OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, u"BorraAlbaran"_s).value_or(false));
}

// The caller chooses the mode with setModoDatos before showing the window. The resting state is
// set up first, and the command pressed afterwards moves the form into editing if it succeeds.
void TfAlbaranes::FormShow()
{
    TfFormBase::FormShow();
    HabilitaControles(false);
    // The department is the session's own for a department's login.
    for (QWidget* w : m_general->Departamento->controles())
        w->setEnabled(SesionActiva.TipoLogin != LoginKind::Department);
    m_albaran->CompletaOrigen = true;
    m_albaran->CompletaCalleDestino = true;
    m_direcciones->PasoMostrar();
    // Insertion presses "new", and any other mode presses "edit". With no row loaded,
    // EditarAlbaran returns at once and the window waits for a number.
    m_comandos->pulsa(nombreAlbaranes(m_albaran->ModoDatos() == AlbaranMostrado::TModoDatos::modInsercion ? facturacion::PaginaAlbaran::Nuevo
                                                                                                        : facturacion::PaginaAlbaran::Editar));
    MuestraDatosAgencias();
    const QList<QWidget*> campos = m_adicionales->TitulosCampos();
    TitulosControlesEnvio(campos[0], campos[1], campos[2], campos[3], campos[4], m_general->EtiquetaReferencia,
                          m_datos->EtiquetaObservaciones, nullptr, nullptr);
}

// Switches the whole form between looking up a number and entering a note: the number panel is
// enabled exactly when the note is not being edited.
void TfAlbaranes::HabilitaControles(bool editando)
{
    // Set before the pages are refreshed, because their HabilitaBotones read the state from the
    // model.
    m_albaran->setEditando(editando);
    QWidget* panelNumero = meAlbaran->parentWidget();
    // Enabled before the focus moves, since a box inside a disabled panel can't take it.
    if (!editando)
        panelNumero->setEnabled(true);
    m_general->HabilitaBotones();
    m_datos->HabilitaBotones();
    m_adicionales->HabilitaBotones();
    // The focus moves before the number panel is disabled, or leaving a number box would close the
    // note being started.
    QWidget* foco = editando ? static_cast<QWidget*>(m_general->Fecha) : meAlbaran;
    if (isVisible() && foco->isEnabled() && foco->isVisible())
        foco->setFocus();
    if (editando)
        panelNumero->setEnabled(false);
}

// Rebuilds the list for the kind of note in the sub-number box, so that box must be set first. A
// transit already stored is kept; just an empty one gets the default, "U" for "000" and "P"
// otherwise.
void TfAlbaranes::CargaTiposTransito()
{
    widgets::ImageComboBox* transito = m_general->icbdbTransito;
    // Refilling the list would otherwise reach the change handler, which could take it for a
    // choice by the user and swap the sender and the recipient.
    const QSignalBlocker sinCambio(transito);
    const bool local = AlbaranMostrado::EsLocal(meSubAlbaran->text());
    using Item = widgets::ImageComboBox::Item;
    // A national or international note goes as a shipment, a pickup or between cities; a local
    // one is local.
    if (local)
        transito->setItems({Item{u"U"_s, u"Local"_s}});
    else
        transito->setItems({Item{u"P"_s, u"Envío"_s}, Item{u"R"_s, u"Recogida"_s}, Item{u"I"_s, u"Interciudad"_s}});
    MemTable& nota = m_albaran->Tablas().albaranes;
    if (TablaConFila(nota) && nota.value(u"V_TRANSITO"_s).toString().isEmpty())
        nota.setValue(u"V_TRANSITO"_s, local ? u"U"_s : u"P"_s);
    transito->setValue(TablaConFila(nota) ? nota.value(u"V_TRANSITO"_s) : core::Variant::null());
}

void TfAlbaranes::MuestraDatosAgencias()
{
    m_direcciones->MuestraDatosAgencias();
}

void TfAlbaranes::ReglasArticulo()
{
    m_datos->HabilitaHorario();
    m_datos->HabilitaPais();
}

// The order matters throughout: the rows are appended, the bridge line's values copied, the number
// shown, the transit settled, the customer's data loaded and the defaults filled in. The controls
// are switched after that, when the row is complete.
void TfAlbaranes::NuevoAlbaran(bool local)
{
    const facturacion::TablasAlbaran& t = m_albaran->Tablas();
    // Leaving a number box can close the note, so the focus goes elsewhere before the new rows
    // exist.
    bBuscarAlbaran->setFocus();
    meAlbaran->clear();
    // The sub-number stands for the kind of note from here on: "000" is local, and "001" starts a
    // national or international one.
    meSubAlbaran->setText(local ? nombreAlbaranes(AlbaranMostrado::SubalbaranLocal) : u"001"_s);
    // A blank number fetches no row: the note's tables open empty on its key without a request.
    for (MemTable* tabla : {&t.albaranes, &t.albAvisos}) {
        // A local note has no notices row, so that table is neither opened nor appended to.
        if (local && tabla == &t.albAvisos)
            continue;
        facturacion::AsignaParamAlbaran(QString(), meSubAlbaran->text(), *tabla);
        AbreTablaVacia(*tabla);
    }
    t.albaranes.append();
    if (!local)
        t.albAvisos.append();
    m_albaran->setModoDatos(AlbaranMostrado::TModoDatos::modInsercion);
    if (TablaConFila(t.servPuente)) {
        // The number goes into both tables so that the notices belong to the same note.
        for (const QString& campo : {u"V_ALBARAN"_s, u"V_SUBALBARAN"_s}) {
            t.albaranes.setValue(campo, t.servPuente.value(campo));
            if (!local)
                t.albAvisos.setValue(campo, t.servPuente.value(campo));
        }
        for (const QString& campo : {u"V_COD_CLI"_s, u"V_COD_CLI_DEP"_s, u"V_COD_CLI_OPEN"_s, u"V_COD_REP"_s, u"B_FACT_MAN_REP"_s})
            t.albaranes.setValue(campo, t.servPuente.value(campo));
    }
    // Set after the bridge line's values are copied: a new note starts from the session's branch
    // whatever the line holds.
    t.albaranes.setValue(u"V_COD_AGE_ORI"_s, SesionActiva.CodAgencia);
    const QString sub = t.albaranes.value(u"V_SUBALBARAN"_s).toString();
    // A row without a sub-number keeps the one already in the box: with no bridge line "001"
    // stays, while a line with "002" shows "002".
    MuestraNumeroAlbaran(t.albaranes.value(u"V_ALBARAN"_s).toString(), sub.isEmpty() ? meSubAlbaran->text() : sub);
    // Comes after the number, which decides the kind, and before the customer's data, which reads
    // V_TRANSITO to choose the province's side.
    CargaTiposTransito();
    if (TablaConFila(t.servPuente))
        CargaClienteNuevoAlbaran();
    // Runs after the customer's data so that a route the row has by then is kept. The date, the
    // route departure, the transit and the carriage are overwritten regardless.
    facturacion::InicializaAlbaran(t.albaranes, meSubAlbaran->text(),
                                   [&t](const QString& n) { return facturacion::LeeVarGenSincFactu(t.consVarGen, n); });
    ReglasArticulo();
    m_descripciones->Muestra(false);
    // The transit is settled by now, so the user's first change is compared with the value the
    // note starts from.
    m_albaran->GuardaTransito();
    HabilitaControles(true);
    MuestraDatosAgencias();
}

// Completes the new row from the customer code that came with the bridge line. If the customer is
// not in the list it stops early, and the row keeps just the codes copied from the line.
void TfAlbaranes::CargaClienteNuevoAlbaran()
{
    const facturacion::TablasAlbaran& t = m_albaran->Tablas();
    const QString cliente = t.albaranes.value(u"V_COD_CLI"_s).toString();
    // A list of the customer's is fetched again when either of its parameters differs.
    const auto prepara = [&cliente](MemTable& lista) {
        // Used for comparing as well as for setting. An empty value is sent as " ", and comparing
        // the bare empty text with it would fetch the list again every time.
        const auto parametro = [](const QString& valor) { return core::Variant(valor.isEmpty() ? u" "_s : valor); };
        if (lista.isActive() && (lista.param(u"V_COD_CLI"_s) != parametro(cliente) ||
                                 lista.param(u"V_COD_AGE"_s) != parametro(SesionActiva.CodAgencia)))
            lista.close();
        if (!lista.isActive()) {
            lista.setParam(u"V_COD_CLI"_s, parametro(cliente));
            lista.setParam(u"V_COD_AGE"_s, parametro(SesionActiva.CodAgencia));
            lista.open();
        }
    };
    prepara(t.consClientes);
    if (!t.consClientes.locate(u"V_COD"_s, core::Variant(cliente)))
        return;
    m_datosCliente->CargaDatosCliente(false);
    const core::Variant departamento = t.albaranes.value(u"V_COD_CLI_DEP"_s);
    MemTable& departamentos = fcdmConsultas->tbConsCliDep;
    bool conDepartamento = false;
    if (!departamento.toString().isEmpty()) {
        prepara(departamentos);
        // The list holds the customer's departments only.
        conDepartamento = departamentos.locate(u"V_COD"_s, departamento);
    }
    // The department's address and notices win when its code is in the customer's list. A blank or
    // unknown department falls back to the customer's own.
    if (conDepartamento) {
        m_datosCliente->CargaDireccionDepartamento(false, false);
        m_datosCliente->CargaAvisosCliente(departamentos, false);
    } else {
        m_datosCliente->CargaDireccionCliente(false, false);
        m_datosCliente->CargaAvisosCliente(fcdmConsultas->tbConsClientes, false);
    }
    const QString transito = t.albaranes.value(u"V_TRANSITO"_s).toString();
    // Only these two transits get a province here, with the flag true for "R" and false for "P";
    // "U" and "I" are left alone.
    if (transito == u"P" || transito == u"R")
        m_datosCliente->AsignaProvincia(transito == u"R");
}

void TfAlbaranes::EditarAlbaran()
{
    const facturacion::TablasAlbaran& t = m_albaran->Tablas();
    if (!TablaConFila(t.albaranes))
        return;
    // Checked before edit(), so an invoiced note stays in its browsing state.
    if (!facturacion::CompruebaNoFacturado(t.albaranes, u"No se puede modificar este albarán porque está facturado"_s)) {
        meAlbaran->setFocus();
        return;
    }
    t.albaranes.edit();
    if (!AlbaranMostrado::EsLocal(meSubAlbaran->text())) {
        // A note that is not local leaves this block with a notices row in insert or edit state,
        // whether or not it had one before.
        if (!t.albAvisos.isActive())
            AbreTablaVacia(t.albAvisos);
        if (t.albAvisos.isEmpty())
            t.albAvisos.append();
        else
            t.albAvisos.edit();
    }
    m_albaran->setModoDatos(AlbaranMostrado::TModoDatos::modEdicion);
    m_albaran->GuardaTransito();
    MuestraNumeroAlbaran(t.albaranes.value(u"V_ALBARAN"_s).toString(), t.albaranes.value(u"V_SUBALBARAN"_s).toString());
    // A note the bridge loaded was not shown through the fetch: its transit list comes here.
    CargaTiposTransito();
    HabilitaControles(true);
    // The row is already in edit state, so values the article does not allow go at once: with an
    // article without a time band, V_FRANJA_HORARIA becomes " " before the user types anything.
    ReglasArticulo();
    m_descripciones->Muestra(false);
}

void TfAlbaranes::BorrarAlbaran()
{
    const facturacion::TablasAlbaran& t = m_albaran->Tablas();
    if (!TablaConFila(t.albaranes))
        return;
    if (MuestraMensaje(u"Confirmación"_s, u"¿Desea eliminar el registro activo?"_s, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    // A row still being inserted is just dropped. It has no invoice to check, and the bridge line
    // is left as it is.
    if (t.albaranes.state() == MemTable::State::Insert) {
        t.albaranes.cancel();
    } else {
        if (!facturacion::CompruebaNoFacturado(t.albaranes, QString::fromUtf16(facturacion::MensajeBorrarFacturado)))
            return;
        m_albaran->setModoDatos(AlbaranMostrado::TModoDatos::modBorrado);
        // The note is deleted with its bridge line: the services form lists the line's sub-number
        // as it is deleted, and the service's save deletes the note on the server.
        if (facturacion::EsLineaDelAlbaran(t.servPuente, t.albaranes)) {
            // Pending changes to the line are discarded before it is deleted.
            if (t.servPuente.state() == MemTable::State::Edit)
                t.servPuente.cancel();
            t.servPuente.deleteRecord();
        }
        CierraAlbaran();
    }
    MuestraNumeroAlbaran(QString(), QString());
    HabilitaControles(false);
}

void TfAlbaranes::GrabarAlbaran()
{
    // Takes the focus from the box being typed in, so whatever that box does on losing it happens
    // before the rows are saved.
    m_general->setFocus();
    const facturacion::TablasAlbaran& t = m_albaran->Tablas();
    // If saving is refused the window stays open with the note still being edited, so nothing
    // typed is lost.
    if (!facturacion::GrabaAlbaran(t.albaranes, t.albAvisos, t.servPuente, meSubAlbaran->text(), m_comprueba))
        return;
    HabilitaControles(false);
    // closeEvent looks for this result and skips the cancel after a save.
    done(QDialog::Accepted);
}

// Does the work of the toolbar's cancel command. CancelaAlbaran, nearly its namesake, presses that
// command from outside.
void TfAlbaranes::CancelarAlbaran()
{
    const facturacion::TablasAlbaran& t = m_albaran->Tablas();
    CancelaTabla(t.albaranes);
    CancelaTabla(t.albAvisos);
    HabilitaControles(false);
    // The row has its former values back, so the time box and its controls are worked out again
    // from them.
    m_datos->HabilitaHorario();
    // The argument depends on what cancelling leaves: true when there is no row, as after a
    // cancelled insertion, and false when an edited row is still there to describe.
    m_descripciones->Muestra(!TablaConFila(t.albaranes));
    // closeEvent presses this command too, and ending the dialog again from there would re-enter
    // the closing.
    if (!m_cerrando)
        done(QDialog::Rejected);
}

void TfAlbaranes::setModoDatos(AlbaranMostrado::TModoDatos modo)
{
    m_albaran->setModoDatos(modo);
}

void TfAlbaranes::CancelaAlbaran()
{
    m_comandos->pulsa(nombreAlbaranes(facturacion::PaginaAlbaran::Cancelar));
}

// NumeroMostrado is called once both texts are in place, so NumeroAlbaran learns of the pair as a
// whole and not halfway through.
void TfAlbaranes::MuestraNumeroAlbaran(const QString& numero, const QString& subalbaran)
{
    meAlbaran->setText(numero);
    meSubAlbaran->setText(subalbaran);
    m_numero->NumeroMostrado();
}

// Closes the tables before the descriptions are refreshed, and keeps the editing state as it is;
// callers that end an edit switch it themselves.
void TfAlbaranes::CierraAlbaran()
{
    const facturacion::TablasAlbaran& t = m_albaran->Tablas();
    t.albaranes.close();
    t.albAvisos.close();
    m_descripciones->Muestra(true);
    HabilitaControles(m_albaran->Editando());
}

// Expects the note's tables to be loaded and the number boxes to be set. The row is not put into
// edit state here, so on a note being browsed the article rules adjust the controls without
// clearing values.
void TfAlbaranes::MuestraAlbaranCargado()
{
    CargaTiposTransito();
    HabilitaControles(false);
    m_descripciones->Muestra(false);
    ReglasArticulo();
    MuestraDatosAgencias();
}

bool TfAlbaranes::TeclaPrevia(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Escape:
        // Escape is offered in turn to the address entry, to the cancel command and, if that
        // command does not run, to closing the window.
        if (m_direcciones->TeclaPrevia(key))
            return true;
        if (!m_comandos->pulsa(nombreAlbaranes(facturacion::PaginaAlbaran::Cancelar)))
            close();
        return true;
    case Qt::Key_F11:
        // The key counts as handled even when the command does not run, so it goes no further.
        m_comandos->pulsa(nombreAlbaranes(facturacion::PaginaAlbaran::GrabarImpr));
        return true;
    case Qt::Key_F12:
        m_comandos->pulsa(nombreAlbaranes(facturacion::PaginaAlbaran::Grabar));
        return true;
    default:
        return TfFormBase::TeclaPrevia(key);
    }
}

void TfAlbaranes::closeEvent(QCloseEvent* event)
{
    if (!m_cerrando) {
        // Tells CancelarAlbaran not to call done. The old value comes back at the end of this
        // block, so the window can be closed again after a later showing.
        const QScopedValueRollback cerrando(m_cerrando, true);
        if (result() != QDialog::Accepted)
            m_comandos->pulsa(nombreAlbaranes(facturacion::PaginaAlbaran::Cancelar));
        // After any cancel the tables are closed and the boxes emptied, so the next showing does
        // not start with this note's number.
        CierraAlbaran();
        meAlbaran->clear();
        meSubAlbaran->clear();
        pcGeneral->setCurrentWidget(m_general);
        m_direcciones->AlCerrar();
    }
    // Passed on outside the block, so the base class also gets a close event that arrives while
    // another is being handled.
    TfFormBase::closeEvent(event);
}
