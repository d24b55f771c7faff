/*
 * Runs the collections window in its four modes over one grid and one model. FormShow applies the
 * mode's rules to tabs, buttons and data page; applying the filter reads the pages into the
 * model's filter, checks the resulting query and opens the mode's table. Deposit and validation
 * then go through Opera, which sends the marked rows to the server and brings the list back in
 * line with the answer, while payment is left to ComandoPagoInfAux. The tables and the bank lookup
 * belong to the shared module fcdmConsultas, so the window opens, closes and detaches them but
 * does not own them. HabilitaBotones has to run after whatever changes the rows, the kind or the
 * write right.
 */
#include "settlements/collections/TfInfAux.h"

#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "data/EjecutaServidor.h"
#include "data/FiltrosVisibilidad.h"
#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/AbridorAuxiliares.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/MarcadoRejilla.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "settlements/collections/OperacionInfAux.h"
#include "settlements/collections/PaginasInfAux.h"
#include "settlements/collections/payment/ComandoPagoInfAux.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

using widgets::ColumnTag::Fecha;
using widgets::ColumnTag::FechaHora;
using widgets::ColumnTag::Moneda;

// One grid column: its table field, its caption, the tag for the display format (0 where none of
// the named ones applies) and its initial visibility.
struct ColumnaInfAux {
    const char* campo;
    const char* titulo;
    int tag;
    bool visible;
};

// The order here is the order of the grid's columns. CB_MARCAR, V_ALBARAN and F_IMPORTE are also
// looked up by field name for the marks and the summaries, so they cannot be renamed or removed
// here alone.
constexpr ColumnaInfAux kColumnasInfAux[] = {
    {"CB_MARCAR", "Marcar", 0, true},
    {"V_COD_AGE_CARGO", "Agencia Cargo", 0, true},
    {"V_COD_AGE_ORI", "Agencia Origen", 0, true},
    {"V_ALBARAN", "Albarán", 0, true},
    {"V_COD_AGE_DES", "Agencia Destino", 0, true},
    {"F_IMPORTE", "Importe", Moneda, true},
    {"V_COD_TIPO_EST", "Estado", 0, true},
    {"V_COD_CLI", "Cód. cliente", 0, true},
    {"V_NOM_CLI", "Nombre cliente", 0, true},
    {"V_NOM_CLI_FISCAL", "Nombre cliente fiscal", 0, true},
    {"V_NOM_ORI", "Remitente", 0, true},
    {"V_NOM_DES", "Destinatario", 0, true},
    {"D_FEC_PAGO", "Fecha Pago", Fecha, true},
    {"D_FEC_VAL", "Fecha Validación", Fecha, true},
    {"D_FEC_ING", "Fecha Ingreso", Fecha, true},
    {"D_FECHA", "Fecha Tránsito", Fecha, true},
    {"D_FEC_ENTR", "Fecha Entrega", Fecha, true},
    {"V_NUM_DOC", "Número de Documento", 0, true},
    {"V_COD_BAN", "Banco", 0, true},
    {"V_COD_SUC", "Sucursal", 0, true},
    {"V_DC", "Dígitos Control", 0, true},
    {"V_CUENTA", "Cuenta", 0, true},
    {"V_REF", "Referencia", 0, true},
    {"D_FEC_POD", "Fecha POD", Fecha, true},
    {"I_ID_BAN_ING", "Id. Banco Ing.", 0, false},
    {"V_NOM_BAN_ING", "Nombre Banco Ing.", 0, true},
    {"V_COD_REP", "Código rep.", 0, true},
    {"V_NOM_REP", "Nombre repartidor", 0, true},
    {"V_POB_DES", "Población destinatario", 0, true},
    {"D_FEC_ENTR_PREVISTA", "Fecha servicio", FechaHora, true},
    {"V_REF_2", "Referencia 2", 0, true},
    {"V_REF_3", "Referencia 3", 0, true},
    {"V_COD_CLI_DEP", "Cód. departamento", 0, true},
    {"V_NOM_DEP", "Nombre departamento", 0, true},
    {"CB_ING", "Ingresado", 0, true},
    {"CB_VAL", "Validado", 0, true},
    {"CB_PAGO", "Pagado", 0, true},
    {"B_ALMACEN", "Almacén", 0, true},
    {"V_CP_DES", "Código postal destinatario", 0, true},
    {"D_FEC_HORA_ALTA_EST", "Fecha/hora alta último estado", Fecha, true},
};

// The buttons of "Otros", in order.
const QList<std::pair<QString, QString>> kBotonesInfAux = {
    {u"bbtnAbrirEnvios"_s, QString::fromUtf8("Abrir envíos")},
    {u"bbtnIrDatoAux"_s, u"Ir a dato auxiliar"_s},
    {u"bbtnIngresar"_s, u"Ingresar"_s},
    {u"bbtnValidar"_s, u"Validar"_s},
    {u"bbtnPagar"_s, u"Pago"_s},
    {u"bbtnPagarAlRemitente"_s, u"Pago al remitente"_s},
    {MarcadoRejilla::MarcarTodos.toString(), u"Marcar todos"_s},
    {u"bbtnImpHojaIng"_s, u"Imprimir hoja de ingreso"_s},
};
// Shown by the mode's rules; the other two in every mode.
const QStringList kBotonesModoInfAux = {u"bbtnIngresar"_s, u"bbtnValidar"_s, u"bbtnPagar"_s, u"bbtnPagarAlRemitente"_s,
                                        MarcadoRejilla::MarcarTodos.toString(), u"bbtnImpHojaIng"_s};

// Pieces of the keyboard hints, joined per control in CargaAyudasTeclado so that a key's wording
// is kept in one place.
const QString kIrEnvioInfAux = QString::fromUtf8("[F9] Ir a envío asociado");
const QString kFiltroInfAux = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarInfAux = u"[Espacio] Marcar/Desmarcar"_s;

QString u8InfAux(const char* texto)
{
    return QString::fromUtf8(texto);
}

} // namespace

// Builds pages, grid and bar before connecting anything to them. The model and the command helper
// are created with the window as parent, and Qt deletes them with it.
TfInfAux::TfInfAux(QWidget* parent) : TfInfBase(parent), m_modelo(new ModeloInfAux(this)), m_comandos(new ComandosFormulario(this))
{
    setObjectName(u"fInfAux"_s);
    setWindowTitle(u"Auxiliares"_s);
    setMinimumSize(756, 566);

    auto* fila = new QHBoxLayout(pnFiltro());
    pcFiltros = new QTabWidget(pnFiltro());
    pcFiltros->setObjectName(u"pcFiltros"_s);
    m_fechas = new PaginaFechasInfAux(pcFiltros);
    m_cargo = new PaginaAgenciasInfAux(PaginaAgenciasInfAux::Lado::Cargo, pcFiltros);
    m_origen = new PaginaAgenciasInfAux(PaginaAgenciasInfAux::Lado::Origen, pcFiltros);
    m_destino = new PaginaAgenciasInfAux(PaginaAgenciasInfAux::Lado::Destino, pcFiltros);
    m_ultEstado = new PaginaUltEstadoInfAux(pcFiltros);
    m_estado = new PaginaEstadoInfAux(pcFiltros);
    m_numDoc = new PaginaNumDocInfAux(pcFiltros);
    m_tiposEnvio = new PaginaTiposEnvioInfAux(pcFiltros);
    for (PaginaFormulario* p : std::initializer_list<PaginaFormulario*>{m_fechas, m_cargo, m_origen, m_destino, m_ultEstado, m_estado,
                                                                        m_numDoc, m_tiposEnvio})
        p->AnadeA(*pcFiltros);
    fila->addWidget(pcFiltros, 1);
    pcDatos = new QTabWidget(pnFiltro());
    pcDatos->setObjectName(u"pcDatos"_s);
    m_datos = new PaginaDatosInfAux(pcDatos);
    m_datos->AnadeA(*pcDatos);
    fila->addWidget(pcDatos, 1);
    // Must precede the marker created below, which works on the CB_MARCAR column of this grid.
    creaRejilla();

    barmngOtros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s, kBotonesInfAux);
    barcbbTipo = new QComboBox(this);
    barcbbTipo->setObjectName(u"barcbbTipo"_s);
    for (const TipoAux& t : TiposAux())
        barcbbTipo->addItem(t.texto);
    barcbbTipo->setToolTip(u"Tipo"_s);
    if (QToolBar* barra = barmngOtros->bar(u"barOtros"_s))
        barra->addWidget(barcbbTipo);
    m_marcado = std::make_unique<MarcadoRejilla>(*grdInfBase(), *barmngOtros->action(MarcadoRejilla::MarcarTodos.toString()), u"CB_MARCAR"_s,
                                                 m_modelo->TodosMarcados());
    // Ties a button of the bar to its command. The name must be one of those in kBotonesInfAux,
    // from which the bar was made.
    const auto registra = [this](const QString& nombre, std::function<void()> comando) {
        m_comandos->registra(barmngOtros->action(nombre), std::move(comando));
    };
    registra(u"bbtnAbrirEnvios"_s, [this] { acIrEnvioExecute(); });
    registra(u"bbtnIrDatoAux"_s, [this] { bbtnIrDatoAuxClick(); });
    registra(u"bbtnIngresar"_s, [this] { bbtnIngresarClick(); });
    registra(u"bbtnValidar"_s, [this] { bbtnValidarClick(); });
    registra(MarcadoRejilla::MarcarTodos.toString(), [this] { bbtnMarcarTodosClick(); });
    registra(u"bbtnImpHojaIng"_s, [this] { bbtnImpHojaIngClick(); });
    // Both payment buttons are handled by this object, which is why Opera knows just the deposit
    // and the validation.
    m_pago = new ComandoPagoInfAux(*this);
    m_pago->Registra(*m_comandos, *barmngOtros->action(u"bbtnPagar"_s), *barmngOtros->action(u"bbtnPagarAlRemitente"_s));
    // The keyboard route to the same command as "Abrir envíos"; testing the button keeps both
    // under one rule.
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] {
        if (barmngOtros->action(u"bbtnAbrirEnvios"_s)->isEnabled())
            EjecutaComando([this] { acIrEnvioExecute(); });
    });
    // Connected after the combo is filled: adding the first item moves its index from -1 to 0,
    // which would otherwise run CambiaTipo in the middle of construction.
    connect(barcbbTipo, &QComboBox::currentIndexChanged, this, [this] { EjecutaComando([this] { CambiaTipo(); }); });
    connect(m_datos->beNomBan, &widgets::ButtonEdit::exited, this, [this] { EjecutaComando([this] { beNomBanExit(); }); });
    connect(m_datos->beNomBan, &widgets::ButtonEdit::buttonClicked, this,
            [this] { EjecutaComando([this] { beNomBanPropertiesButtonClick(); }); });
}

// Defined here because the unique_ptr m_marcado needs the complete MarcadoRejilla type to delete
// it.
TfInfAux::~TfInfAux() = default;

void TfInfAux::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    for (const ColumnaInfAux& c : kColumnasInfAux) {
        const QString campo = u8InfAux(c.campo);
        // The column's name is the view's name plus the field, for example "grdInfBaseF_IMPORTE".
        widgets::GridColumn* columna = vista->addColumn(u"grdInfBase"_s + campo, campo, u8InfAux(c.titulo), c.tag);
        columna->setVisible(c.visible);
    }
    widgets::GridColumn* importe = vista->columnByField(u"F_IMPORTE"_s);
    // The note column carries the count and the amount column the sum, each both for the whole
    // list and per group.
    vista->setFooterSummary(vista->columnByField(u"V_ALBARAN"_s), widgets::SummaryKind::Count, QString::fromUtf8("Total: 0 envío/s"));
    vista->addGroupSummary(vista->columnByField(u"V_ALBARAN"_s), widgets::SummaryKind::Count, QString::fromUtf8("Nº de envíos: 0"));
    vista->setFooterSummary(importe, widgets::SummaryKind::Sum);
    vista->addGroupSummary(importe, widgets::SummaryKind::Sum);
    vista->setCellDoubleClickHandler([this] { EjecutaComando([this] { grdInfBaseCellDblClick(); }); });
}

// Loads the branches once, into the charge page, and copies them to the other two. Carga must
// therefore come before both CopiaDe calls.
void TfInfAux::FormCreate()
{
    TfInfBase::FormCreate();
    m_cargo->Carga();
    m_origen->CopiaDe(*m_cargo);
    m_destino->CopiaDe(*m_cargo);
    m_ultEstado->Carga();
    for (widgets::CheckList* lista : {m_cargo->chlbLista(), m_origen->chlbLista(), m_destino->chlbLista(), m_ultEstado->chlbLista()})
        GuardaListaChequeo(*lista, QString(), DirectorioUsuario(u"ini"_s));
}

// Puts the window into the state its mode asks for. Mode and opening must be set before it is
// shown, since the table, captions, tabs and buttons are all chosen from them here.
void TfInfAux::FormShow()
{
    TfInfBase::FormShow();
    const ReglasModoInfAux& r = ReglasModo(Modo());
    setWindowTitle(r.titulo);
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Tabla());
    vista->columnByField(u"CB_MARCAR"_s)->setCaption(r.marcar);
    pcFiltros->setCurrentIndex(0);
    pcDatos->setCurrentIndex(0);
    m_fechas->cbbTipoFecha->setCurrentIndex(0);
    m_fechas->PasoMostrar();
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    // Only empty dates are filled, so one entered earlier is kept; the deposit mode overrides this
    // further down for cdeFecha.
    for (widgets::DateEdit* fecha : {m_datos->cdeFecha, m_datos->cdeFecVenc})
        if (!fecha->date())
            fecha->setDate(hoy);
    {
        // With the signal blocked, the explicit call below runs CambiaTipo exactly once. Without
        // the blocker it would run twice when the index changes, and without the call not at all
        // when the index is 0 already.
        const QSignalBlocker bloqueo(barcbbTipo);
        barcbbTipo->setCurrentIndex(0);
    }
    CambiaTipo();
    barcbbTipo->setEnabled(r.tipo);
    // The boxes are set even when the tab is disabled below, because the filter reads them in
    // every mode.
    m_estado->MarcaEstadosAuxiliares(r.todosEstados, r.estados);
    pcFiltros->setTabEnabled(pcFiltros->indexOf(m_estado), r.pestanaEstado);
    m_numDoc->Fija(r.numDoc);
    pcFiltros->setTabEnabled(pcFiltros->indexOf(m_numDoc), r.pestanaNumDoc);
    // Hides as well as shows, so a window shown again in another mode does not keep the former
    // mode's buttons.
    for (const QString& boton : kBotonesModoInfAux)
        barmngOtros->action(boton)->setVisible(r.botones.contains(boton));
    // This button sits on the base window's bar, so the loop above cannot reach it.
    barmngInfBase()->action(u"bbtnImprimir"_s)->setVisible(r.botones.contains(u"bbtnImprimir"_s));
    pcDatos->setVisible(!r.datos.isEmpty());
    if (!r.datos.isEmpty())
        m_datos->AplicaModo(r);
    if (Modo() == TModoInfAux::moIngresar) {
        // A branch user deposits with today's date and cannot change it; other users start from
        // today and may edit it.
        m_datos->cdeFecha->setDate(hoy);
        m_datos->cdeFecha->setEnabled(!ModeloInfAux::Usuario().agencia);
    }
    // Hidden just for the picker over the plain report, where a double click chooses the row
    // instead of opening it.
    barmngOtros->action(u"bbtnIrDatoAux"_s)->setVisible(!(Modo() == TModoInfAux::moInforme && Apertura() == TApertura::AperConsulta));
    m_modelo->Tabla().close();
    HabilitaBotones();
}

// The table outlives the window, so it is closed and the view lets go of it before the base class
// finishes closing.
void TfInfAux::FormClose()
{
    m_modelo->Tabla().close();
    grdInfBase()->setTable(nullptr);
    TfInfBase::FormClose();
}

// Switches the collection kind. The list is closed first because Opera sends the model's letter
// along with the rows: rows fetched under one kind must not be sent under another.
void TfInfAux::CambiaTipo()
{
    m_modelo->Tabla().close();
    // 3 is the last index of the four kinds; a combo without selection (-1) falls back to 0.
    const int indice = qBound(0, barcbbTipo->currentIndex(), 3);
    m_modelo->setTipo(TiposAux()[size_t(indice)].letra);
    HabilitaBotones();
    // Outside the plain report a branch user is tied to shipments whose destination is the own
    // branch: that page is fixed and disabled, and the charge page is opened to "Todas" so that it
    // does not narrow the list by itself.
    if (Modo() != TModoInfAux::moInforme && ModeloInfAux::Usuario().agencia) {
        m_destino->FijaAgencia(SesionActiva.CodAgencia);
        // Moves to the dates page before the tab is disabled; otherwise the tab widget would pick
        // the next page on its own.
        if (pcFiltros->currentWidget() == m_destino)
            pcFiltros->setCurrentWidget(m_fechas);
        pcFiltros->setTabEnabled(pcFiltros->indexOf(m_destino), false);
        m_cargo->chbTodas()->setChecked(true);
        pcFiltros->setTabEnabled(pcFiltros->indexOf(m_cargo), true);
    }
}

void TfInfAux::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    // Writing needs both a profile and the right "LE". The base class runs first, and
    // HabilitaBotones last because it reads this flag.
    m_escritura = TienePerfil() && DerechoPerfil() == u"LE"_s;
    HabilitaBotones();
}

// Derives the buttons from the table, the kind and the write right. The buttons that open
// something need a row; the deposit and the validation depend on the right alone, and Opera does
// nothing when the list is empty.
void TfInfAux::HabilitaBotones()
{
    const dataset::MemTable& tabla = m_modelo->Tabla();
    const bool filas = tabla.isActive() && !tabla.isEmpty();
    barmngOtros->action(u"bbtnAbrirEnvios"_s)->setEnabled(filas);
    // Needs a row, the kind 'R' and a registered opener, all three.
    barmngOtros->action(u"bbtnIrDatoAux"_s)->setEnabled(filas && m_modelo->Tipo() == u'R' && HayAbridorAuxiliares());
    barmngOtros->action(u"bbtnIngresar"_s)->setEnabled(m_escritura);
    barmngOtros->action(u"bbtnValidar"_s)->setEnabled(m_escritura);
    m_pago->HabilitaBotones(m_escritura);
    accion(u"acIrEnvio"_s)->setEnabled(filas);
}

void TfInfAux::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    setAyudaTeclado(grInfBase(), kIrEnvioInfAux + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
    setAyudaTeclado(m_fechas->cbbTipoFecha, kIrEnvioInfAux + u", "_s + kFiltroInfAux);
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, kIrEnvioInfAux + u", [F3] Buscar fecha, "_s + kFiltroInfAux);
    for (QCheckBox* caja : {m_cargo->chbTodas(), m_origen->chbTodas(), m_destino->chbTodas(), m_ultEstado->chbTodas()})
        setAyudaTeclado(caja, kIrEnvioInfAux + u", "_s + kMarcarInfAux + u", "_s + kFiltroInfAux);
    for (widgets::CheckList* lista :
         {m_cargo->chlbLista(), m_origen->chlbLista(), m_destino->chlbLista(), m_ultEstado->chlbLista(), m_ultEstado->chlbPasado})
        setAyudaTeclado(lista, kIrEnvioInfAux + u", "_s + kMarcarInfAux + u", [F5] Aplicar filtro, [Esc] Cerrar"_s);
    for (QCheckBox* caja : m_estado->chbEstados)
        setAyudaTeclado(caja, kMarcarInfAux + u", "_s + kFiltroInfAux);
    setAyudaTeclado(m_numDoc->cbbNumDoc, kFiltroInfAux);
    for (widgets::DateEdit* fecha : {m_datos->cdeFecha, m_datos->cdeFecVenc})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kFiltroInfAux);
    setAyudaTeclado(m_datos->meObs, u"[F5] Aplicar filtro, [Esc] Cerrar"_s);
    setAyudaTeclado(m_datos->beNomBan, u"[F3] Buscar banco, "_s + kFiltroInfAux);
}

// Lists what is kept as a user preference. The strings are Qt property names, which the compiler
// does not check. The auxiliary state boxes are left out, since FormShow sets them from the mode.
void TfInfAux::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    for (QCheckBox* caja : {m_cargo->chbTodas(), m_origen->chbTodas(), m_destino->chbTodas(), m_ultEstado->chbTodas(), m_tiposEnvio->chbLocal,
                            m_tiposEnvio->chbRegional, m_tiposEnvio->chbNacional})
        RegistraPropiedades(caja, {u"checked"_s});
    RegistraPropiedades(m_fechas->cbbTipoFecha, {u"currentIndex"_s});
}

// Reads every page into the one filter, builds the query and fetches. Any page not read here would
// leave its previous values in the filter.
void TfInfAux::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    FiltroInfAux& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    m_cargo->Lee(filtro);
    m_origen->Lee(filtro);
    m_destino->Lee(filtro);
    m_ultEstado->Lee(filtro);
    m_estado->Lee(filtro);
    m_numDoc->Lee(filtro);
    m_tiposEnvio->Lee(filtro);
    const QueryFragment consulta = m_modelo->Consulta();
    // Nothing has been sent at this point, so after a rejected filter the list keeps the rows it
    // had.
    if (!consulta.isValid()) {
        // A widget on a hidden tab cannot take the focus, so the state page is brought to the
        // front before the messages are shown.
        for (const FilterMessage& m : consulta.messages())
            if (m.focus == m_estado->chbEstados[0])
                pcFiltros->setCurrentWidget(m_estado);
        consulta.showMessages();
        return;
    }
    {
        // Keeps the view's own signals quiet while its table is closed and reopened; the block
        // ends with this scope, before the marks are reset.
        const QSignalBlocker bloqueo(grdInfBase());
        // The result can be ignored because the user has been told about the row cap by then. The
        // date texts are taken from the boxes now, as the model keeps them for printing.
        m_modelo->Aplica(consulta, m_fechas->cdeDesde->dateText(), m_fechas->cdeHasta->dateText());
    }
    if (!m_modelo->Tabla().isEmpty())
        m_marcado->Reinicia();
    pcFiltros->setCurrentWidget(m_fechas);
    m_fechas->cbbTipoFecha->setFocus();
    HabilitaBotones();
}

// The base step runs in every mode, the report itself in moInforme alone. The range and date kind
// come from the model, not from the boxes, so the heading matches the rows listed even if the
// filter was edited after the last fetch.
void TfInfAux::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    if (Modo() != TModoInfAux::moInforme)
        return;
    // The report has to be loaded before its memos can be given their text.
    CargaInforme(u"InfAux"_s, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, m_modelo->TextoDesde());
    AsignaTextoInforme(u"mMemoHasta"_s, m_modelo->TextoHasta());
    AsignaTextoInforme(u"mMemoFecha"_s, m_modelo->TextoFecha());
    ImprimeInforme(u"InfAux"_s, grdInfBase(), 0, false, true, true, true);
}

bool TfInfAux::TeclaPrevia(const QKeyEvent& key)
{
    // The list itself (its inner view has no name of its own), not its filter row's editors.
    QWidget* foco = QApplication::focusWidget();
    // Climbs to the nearest widget with a name. From the grid's unnamed inner view it arrives at
    // the grid; a named editor stops the climb at itself, so Space still types a blank there.
    while (foco && foco->objectName().isEmpty())
        foco = foco->parentWidget();
    const bool enLista = foco == grdInfBase();
    if (key.key() == Qt::Key_Space && key.modifiers() == Qt::NoModifier && enLista && Modo() != TModoInfAux::moInforme) {
        const dataset::MemTable& tabla = m_modelo->Tabla();
        if (tabla.isActive() && !tabla.isEmpty())
            m_marcado->Invierte();
        // Space is consumed even when the list is empty, so it does not reach the base class or
        // the grid.
        return true;
    }
    return TfInfBase::TeclaPrevia(key);
}

void TfInfAux::bbtnMarcarTodosClick()
{
    const dataset::MemTable& tabla = m_modelo->Tabla();
    if (tabla.isActive() && !tabla.isEmpty())
        m_marcado->Marca();
}

// A double click has three meanings, tested in this order: in an operation mode it flips the row's
// mark, in the picker it chooses the row and closes the window, and in the plain report it opens
// the row's data.
void TfInfAux::grdInfBaseCellDblClick()
{
    const dataset::MemTable& tabla = m_modelo->Tabla();
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    if (Modo() != TModoInfAux::moInforme) {
        m_marcado->Invierte();
        return;
    }
    if (Apertura() == TApertura::AperConsulta) {
        // The keys are copied into the model before closing, because FormClose closes the table
        // they come from.
        m_modelo->Elige(tabla);
        done(QDialog::Accepted);
        return;
    }
    // Kind 'R' goes to the auxiliary data, the others to the shipment. Going through the button's
    // action keeps its visibility and enabling rules in force here too.
    const QString boton = m_modelo->Tipo() == u'R' ? u"bbtnIrDatoAux"_s : u"bbtnAbrirEnvios"_s;
    if (QAction* a = barmngOtros->action(boton); a && a->isVisible() && a->isEnabled())
        a->trigger();
}

void TfInfAux::acIrEnvioExecute()
{
    const dataset::MemTable& tabla = m_modelo->Tabla();
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    AbreEnvio(tabla.value(u"V_COD_AGE_CARGO"_s).toString(), tabla.value(u"V_COD_AGE_ORI"_s).toString(),
              tabla.value(u"V_ALBARAN"_s).toString(), TModoApertura::moaEnvio, u"tsEnvio"_s);
}

void TfInfAux::bbtnIrDatoAuxClick()
{
    const dataset::MemTable& tabla = m_modelo->Tabla();
    if (!tabla.isActive() || tabla.isEmpty() || !HayAbridorAuxiliares())
        return;
    AbreAuxiliares(tabla.value(u"V_COD_AGE_CARGO"_s).toString(), tabla.value(u"V_COD_AGE_ORI"_s).toString(),
                   tabla.value(u"V_ALBARAN"_s).toString(), QString(m_modelo->Tipo()), true);
}

namespace {

// Shared by the typed search and the picker, so both are limited to the banks of the session's
// branch.
QString filtroBancosInfAux()
{
    return querytext::equals(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
}

// Opens the bank lookup on first use; while it stays open, later calls reuse its rows without
// another fetch.
dataset::MemTable& bancosInfAux()
{
    dataset::MemTable& bancos = fcdmConsultas->tbConsBancosAge;
    if (!bancos.isActive())
        bancos.open();
    return bancos;
}

} // namespace

// Looks up the bank typed by name and fills the hidden id and the name together. strContenido
// holds the last text handled, so leaving the box without a change searches nothing.
void TfInfAux::beNomBanExit()
{
    if (m_datos->beNomBan->text() == strContenido())
        return;
    ValidaCodigoEdits(bancosInfAux(), {core::Variant(m_datos->beNomBan->text().trimmed())}, u"V_NOM_BAN"_s, filtroBancosInfAux(), true,
                      {m_datos->edIdBan, m_datos->beNomBan}, {u"I_ID"_s, u"V_NOM_BAN"_s});
    // Read back from the box, because the lookup may have replaced what the user typed.
    setStrContenido(m_datos->beNomBan->text());
}

void TfInfAux::beNomBanPropertiesButtonClick()
{
    if (!SeleccionaRegistroEdits(FabricaFormularioLista(u"TfManConsBancosAge"_s), {u"I_ID"_s, u"V_NOM_BAN"_s},
                                 {m_datos->edIdBan, m_datos->beNomBan}, NomMenu(), CaptionMenu(), u"V_NOM_BAN"_s, filtroBancosInfAux(), true))
        return;
    // Recorded as handled, so leaving the box afterwards does not search again. A cancelled picker
    // returns above and leaves both boxes as they were.
    setStrContenido(m_datos->beNomBan->text());
}

// Gives the bank's id only if the name is not blank, the id is a number and that id exists for the
// session's branch. The name is tested because the hidden id can outlast it: id "12" with a blank
// name yields nullopt. The tests stop at the first failure, so the lookup is not opened for an
// empty box.
std::optional<int> TfInfAux::BancoElegido() const
{
    bool esNumero = false;
    const int id = m_datos->edIdBan->text().toInt(&esNumero);
    if (m_datos->beNomBan->text().trimmed().isEmpty() || !esNumero
        || !bancosInfAux().find(u"I_ID;V_COD_AGE"_s, {id, SesionActiva.CodAgencia}).has_value())
        return std::nullopt;
    return id;
}

void TfInfAux::bbtnIngresarClick()
{
    Opera(OperacionAux::Ingreso);
}

void TfInfAux::bbtnValidarClick()
{
    Opera(OperacionAux::Validacion);
}

// Runs a deposit or a validation from start to end: check the inputs, take the marked rows, ask,
// call the server, then either remove the rows or rebuild the list. One selection serves the
// question, the call and the clean-up, so the rows confirmed are the rows sent.
void TfInfAux::Opera(OperacionAux operacion)
{
    dataset::MemTable& tabla = m_modelo->Tabla();
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    // The focused editor may hold text it has not yet handed over, and the date, observations and
    // bank are read from editors below.
    widgets::Editor::commitFocused();
    const std::optional<core::DateTime> fecha = m_datos->cdeFecha->date();
    if (!fecha) {
        MuestraMensaje(rsgInformacion, u"Debe indicar una fecha correcta"_s, MB_ICONINFORMATION, MB_OK);
        m_datos->cdeFecha->setFocus();
        return;
    }
    DatosOperacionAux datos;
    datos.tipo = m_modelo->Tipo();
    datos.observaciones = m_datos->meObs->text();
    // A branch user's deposit takes the server's date: the box shows today's, disabled.
    datos.fecha = fecha->date();
    if (operacion == OperacionAux::Ingreso) {
        const std::optional<int> banco = BancoElegido();
        if (!banco) {
            MuestraMensaje(rsgError, u"Debe elegir un banco para realizar correctamente el ingreso"_s, MB_ICONINFORMATION, MB_OK);
            m_datos->beNomBan->setFocus();
            return;
        }
        datos.idBanco = *banco;
    }
    // Taken after the input checks and not read again, so later changes to the marks cannot alter
    // what is sent.
    const SeleccionAux seleccion = SeleccionVisibleAux(*m_marcado);
    if (seleccion.filas.isEmpty()) {
        MuestraMensaje(rsgError, QString::fromUtf8("No ha elegido ningún envío, debe escoger al menos 1 envío"), MB_ICONINFORMATION, MB_OK);
        return;
    }
    // Any answer other than Yes leaves the list and its marks untouched.
    if (MuestraMensaje(rsgConfirmacion, ConfirmacionAux(operacion, seleccion), MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    const QString procedimiento = QString::fromUtf16(operacion == OperacionAux::Ingreso ? ProcIngresaEnvAux : ProcValidaEnvAux);
    try {
        const remoting::DataParameterArray salida = EjecutaProcedimiento(procedimiento, EntradasOperacionAux(operacion, seleccion, datos));
        const core::Variant codigo = ValorParametro(salida, u"iCodError");
        // An empty code counts as success, just like 0. Any other code, like an exception, carries
        // on to the recovery after the try block.
        if (codigo.isEmpty() || codigo.toInt() == 0) {
            QuitaFilasAux(tabla, seleccion);
            HabilitaBotones();
            return;
        }
    } catch (const std::exception&) {
        // Shown below with what the list says was recorded.
    }
    // Every row is checked before the first is written: a refused list records nothing. The list
    // shows the server's state again and the rows that are still there stay marked.
    QString texto = ErrorOperacionAux(operacion);
    // Copied before Refresca closes the table: if the reload fails, this is the only source for
    // restoring the list.
    const TCampoValorArrayArray copia = ExtraeRegistros(tabla);
    try {
        // Reopens with the text and kind of the last query, so the comparison below is made
        // against the same filter.
        m_modelo->Refresca();
        QSet<QString> claves;
        for (const FilaAux& f : seleccion.filas)
            claves.insert(f.Clave());
        int quedan = 0;
        // The grid is detached during the walk, so it does not follow the cursor row by row.
        tabla.disableControls();
        for (tabla.first(); !tabla.eof(); tabla.next()) {
            const QString clave = tabla.value(u"V_COD_AGE_CARGO"_s).toString() + tabla.value(u"V_COD_AGE_ORI"_s).toString()
                                  + tabla.value(u"V_ALBARAN"_s).toString();
            if (claves.contains(clave)) {
                // Invierte flips the mark of the current row, so this counts on the reloaded rows
                // arriving unmarked.
                m_marcado->Invierte();
                ++quedan;
            }
        }
        tabla.first();
        tabla.enableControls();
        // Rows that left the list are counted as recorded: with 5 sent and 2 still listed, the
        // message says 3 of 5.
        texto += QString::fromUtf8("\nEnvíos registrados: %1 de %2.").arg(seleccion.filas.size() - quedan).arg(seleccion.filas.size());
    } catch (const std::exception&) {
        // The server cannot be reached: the rows come back as they were, marks included. The
        // table opens empty without preparing a fetch.
        const dataset::MemTable::TableHandler alAbrir = tabla.beforeOpen();
        tabla.setBeforeOpen({});
        // The guard puts the handler back when the block ends, also if one of the next calls
        // throws; without it later opens would run without the handler.
        const auto devuelve = qScopeGuard([&tabla, &alAbrir] { tabla.setBeforeOpen(alAbrir); });
        AbreTablaVacia(tabla);
        InsertaRegistros(tabla, copia, true);
        tabla.first();
        texto += QString::fromUtf8("\nNo se ha podido comprobar qué envíos se registraron: actualice la lista.");
    }
    MuestraMensaje(rsgError, texto, MB_ICONINFORMATION, MB_OK);
    // The reloaded list may have become empty, which changes the buttons that need a row.
    HabilitaBotones();
}

// Prints the sheet of deposits already recorded for a date, a kind and a bank. It queries the
// server for them and does not use the marked rows or the list on screen.
void TfInfAux::bbtnImpHojaIngClick()
{
    widgets::Editor::commitFocused();
    const std::optional<core::DateTime> fecha = m_datos->cdeFecha->date();
    if (!fecha) {
        MuestraMensaje(rsgInformacion, u"Debe indicar un rango de fechas"_s, MB_ICONINFORMATION, MB_OK);
        m_datos->cdeFecha->setFocus();
        return;
    }
    if (m_datos->beNomBan->text().trimmed().isEmpty()) {
        MuestraMensaje(rsgError, u"Debe elegir un banco para realizar correctamente la impresion de la hoja de ingresos"_s, MB_ICONINFORMATION,
                       MB_OK);
        m_datos->beNomBan->setFocus();
        return;
    }
    // Continues the query of tbConsEnvAuxIng, which must supply the aliases E and EA. The leading
    // space separates the join from the text before it, and the named parameters are filled below.
    QString cola = u" left join AGENCIAS A on A.V_COD = E.V_COD_AGE_DES left join PROVINCIAS P on P.V_COD = A.V_COD_PRO"
                   " where EA.D_FEC_ING = :D_FEC_ING and EA.V_TIPO = :V_TIPO and EA.I_ID_BAN_ING = :I_ID_BAN_ING"_s;
    // The branch condition brings its own " and "; the visibility text is appended as it comes, so
    // it has to start with its own connector.
    cola += ModeloInfAux::Usuario().agencia ? u" and "_s + querytext::equals(u"E.V_COD_AGE_DES"_s, SesionActiva.CodAgencia)
                                            : FiltroVisibilidadEnvios(u"E"_s);
    dataset::MemTable& hoja = fcdmConsultas->tbConsEnvAuxIng;
    hoja.close();
    hoja.setParam(u"V_TIPO"_s, QString(m_modelo->Tipo()));
    // A name that does not resolve to a bank of the branch is sent as id 0.
    hoja.setParam(u"I_ID_BAN_ING"_s, BancoElegido().value_or(0));
    // Rebuilt from the date part alone, since the query compares D_FEC_ING by equality and a time
    // of day would prevent a match.
    hoja.setParam(u"D_FEC_ING"_s, core::DateTime::fromDate(fecha->date()));
    hoja.setParam(u"AddSQL"_s, cola);
    hoja.open();
    if (hoja.isEmpty()) {
        MuestraMensaje(rsgError, u"No hay ingresos disponibles para ser impresos con los datos suministrados"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    ImprimeInforme(u"ConsEnvAuxIng"_s, nullptr, 0, false, true, false, false);
}
