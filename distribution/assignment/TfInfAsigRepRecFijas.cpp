/*
 * Fills a grid with the pickups that match the filter tabs and sends a new courier for the
 * selected rows to the server. The constructor binds the model to a table of fcdmConsultas, which
 * the grid shows and which applying the filter reloads. For that, each page writes its part into
 * the model's filter, and the query is built from the result. Assigning combines the code typed on
 * the selection page with the codes read from the grid's selected rows. The state of the bar's
 * buttons is worked out in habilitaBotones alone, from the grid's rows and the right kept in the
 * model.
 */
#include "distribution/assignment/TfInfAsigRepRecFijas.h"

#include "data/AppComCanales.h"
#include "data/EjecutaServidor.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "distribution/assignment/ModeloInfAsigRepRecFijas.h"
#include "distribution/assignment/PaginaDiasRecogida.h"
#include "distribution/assignment/PaginaRepartidorRecFijas.h"
#include "distribution/assignment/PaginaSeleccionRepartidor.h"
#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "base/gorbTextos.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "service/IConsultasService.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using widgets::ColumnTag::FechaHora;
using widgets::ColumnTag::Hora;

namespace {

// One row of the constant column table. The texts are plain UTF-16 pointers so that the table can
// be constexpr, and creaRejilla turns them into QString. The tag is FechaHora or Hora for the date
// and time columns and 0 for the rest.
struct ColumnaInfAsigRepRecFijas {
    const char16_t* campo;
    const char16_t* titulo;
    int tag;
};

// The grid's columns in their order; the weekday flags and B_REC_PROG_WEB stay hidden.
constexpr ColumnaInfAsigRepRecFijas infAsigRepRecFijasColumnas[] = {
    {u"V_COD", u"Código", 0},
    {u"D_FEC_HORA_ALTA", u"Fecha/hora alta", FechaHora},
    {u"SD_HORA_REC_INI", u"Hora recogida mín.", Hora},
    {u"SD_HORA_REC_FIN", u"Hora recogida máx.", Hora},
    {u"V_COD_REP", u"Código repartidor", 0},
    {u"V_NOM_REP", u"Nombre repartidor", 0},
    {u"B_AUT_KM", u"Autoriza Kms", 0},
    {u"V_COD_TIPO_SERV", u"Servicio", 0},
    {u"V_COD_AGE_CARGO", u"Agencia cargo", 0},
    {u"V_COD_AGE_ORI", u"Agencia origen", 0},
    {u"V_COD_AGE_DES", u"Agencia destino", 0},
    {u"V_NOM_ORI", u"Remitente", 0},
    {u"V_TIPO_VIA_ORI", u"Vía origen", 0},
    {u"V_DIR_ORI", u"Dirección origen", 0},
    {u"V_NUM_ORI", u"Número origen", 0},
    {u"V_PISO_ORI", u"Piso origen", 0},
    {u"V_POB_ORI", u"Población origen", 0},
    {u"V_CP_ORI", u"C. P. origen", 0},
    {u"V_TLF_ORI", u"Teléfono origen", 0},
    {u"V_OBS", u"Observaciones", 0},
};

const QString kTeclasGridInfAsigRepRecFijas = u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s;

// The texts of "PA_CAMBIA_REP_REC_FIJAS"'s codes; other codes show nothing.
QString textoCambiaRepRecFijas(int codigo)
{
    switch (codigo) {
    case 0:
        return u"Proceso finalizado"_s;
    case 1:
        return u"El repartidor elegido no existe o no está activo."_s;
    case 2:
        return u"Error en los datos de entrada."_s;
    // An empty text tells bbtnAsignarRepClick to open no message box: code 2 gives the text about
    // the input data, while a code such as 7 ends silently.
    default:
        return QString();
    }
}

} // namespace

TfInfAsigRepRecFijas::TfInfAsigRepRecFijas(QWidget* parent)
    : TfInfBase(parent), m_modelo(new ModeloInfAsigRepRecFijas(this)), m_comandos(new ComandosFormulario(this))
{
    setObjectName(u"fInfAsigRepRecFijas"_s);
    setWindowTitle(u"Preasignación de repartidores de recogidas"_s);
    // The table must be set before creaRejilla, which hands m_modelo->Tabla() to the grid.
    m_modelo->setTabla(&fcdmConsultas->tbInfAsigRepRecFijas);

    auto* layout = new QHBoxLayout(pnFiltro());
    m_pcFiltros = new QTabWidget(pnFiltro());
    m_pcFiltros->setObjectName(u"pcFiltros"_s);
    layout->addWidget(m_pcFiltros);
    pnFiltro()->setFixedHeight(170);

    const ContextoPagina<ModeloInfAsigRepRecFijas> contexto{*this, *m_modelo};
    m_repartidor = new distribucion::PaginaRepartidorRecFijas(contexto);
    m_dias = new distribucion::PaginaDiasRecogida(contexto);
    m_seleccion = new distribucion::PaginaSeleccionRepartidor(contexto);
    // This order is the order of the tabs and of every later loop over the pages, so a page added
    // here takes part in creation, help, preferences and filter without further changes.
    m_paginas = {m_repartidor, m_dias, m_seleccion};
    for (distribucion::PaginaInfAsigRepRecFijas* p : std::as_const(m_paginas))
        p->AnadeA(*m_pcFiltros);

    creaRejilla();
    // The actions are looked up by the same two names given here, in this constructor and in
    // habilitaBotones, so a button's name has to stay equal to its constant in the header.
    m_otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                             {{RecFija.toString(), u"Recogida fija"_s}, {AsignarRep.toString(), u"Asignar repartidor"_s}});
    m_comandos->registra(m_otros->action(RecFija.toString()), [this] { bbtnRecFijaClick(); });
    m_comandos->registra(m_otros->action(AsignarRep.toString()), [this] { bbtnAsignarRepClick(); });
}

TfInfAsigRepRecFijas::~TfInfAsigRepRecFijas() = default;

void TfInfAsigRepRecFijas::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(m_modelo->Tabla());
    for (const ColumnaInfAsigRepRecFijas& c : infAsigRepRecFijasColumnas) {
        const QString campo = QString::fromUtf16(c.campo);
        // The column's name is the grid's name followed by the field, as in "grdInfBaseV_COD",
        // while the field alone is what columnByField looks up.
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf16(c.titulo), c.tag);
    }
    // The footer count hangs on the V_COD column, so it can be added only after the loop has
    // created that column.
    vista->setFooterSummary(vista->columnByField(u"V_COD"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    // Whenever the grid's content changes the buttons are worked out again, so "Recogida fija"
    // follows the number of rows without each loader having to see to it.
    connect(vista, &widgets::GridTableView::contentChanged, this, [this] { habilitaBotones(); });
    // A double click (or Enter) on a row assigns the courier.
    vista->setCellDoubleClickHandler([this] { m_comandos->pulsa(AsignarRep.toString()); });
}

// --- create step ---

void TfInfAsigRepRecFijas::FormCreate()
{
    TfInfBase::FormCreate();
    for (distribucion::PaginaInfAsigRepRecFijas* p : std::as_const(m_paginas))
        p->Crea(*m_comandos);
    // The couriers' selection as the window's preferences keep it.
    GuardaListaChequeo(*m_repartidor->chlbCodRep(), QString(), DirectorioUsuario(u"ini"_s));
    // A second loop, because the pages' buttons are to reflect the couriers' list as it stands
    // after the step above, with all the pages already created.
    for (distribucion::PaginaInfAsigRepRecFijas* p : std::as_const(m_paginas))
        p->HabilitaBotones();
}

void TfInfAsigRepRecFijas::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    // Each page names its own option buttons and only their checked state is registered, so a new
    // option is remembered once its page returns it from OpcionesPerfil.
    for (distribucion::PaginaInfAsigRepRecFijas* p : std::as_const(m_paginas))
        for (QAbstractButton* b : p->OpcionesPerfil())
            RegistraPropiedades(b, {u"checked"_s});
}

void TfInfAsigRepRecFijas::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    // Without the tabs there are no pages to give help to, so only the base's help is loaded.
    if (!m_pcFiltros)
        return;
    for (distribucion::PaginaInfAsigRepRecFijas* p : std::as_const(m_paginas))
        p->CargaAyudas();
    setAyudaTeclado(grInfBase(), kTeclasGridInfAsigRepRecFijas);
}

// --- show step ---

void TfInfAsigRepRecFijas::FormShow()
{
    TfInfBase::FormShow();
    // The window opens on the courier tab, whichever tab was current before.
    m_pcFiltros->setCurrentWidget(m_repartidor);
    for (distribucion::PaginaInfAsigRepRecFijas* p : std::as_const(m_paginas))
        p->PasoMostrar();
    // Several rows can be selected at once, which is what lets CodigosSeleccionados return more
    // than one code for a single assignment.
    grdInfBase()->setMultiSelect(true);
    habilitaBotones();
}

// --- commands ---

void TfInfAsigRepRecFijas::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    FiltroInfAsigRepRecFijas& filtro = m_modelo->Filtro();
    // The filter is emptied first because it lives in the model between runs: a value that a page
    // does not write this time would otherwise remain from the previous one.
    filtro = {};
    for (distribucion::PaginaInfAsigRepRecFijas* p : std::as_const(m_paginas))
        p->Escribe(filtro);
    const QueryFragment consulta = ConsultaInfAsigRepRecFijas(filtro, SesionActiva.CodAgencia);
    // With an invalid query the messages are shown and the server is not called, so the table
    // keeps the rows of the last successful run.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    dataset::MemTable& tabla = *m_modelo->Tabla();
    const QString nombre = tabla.logicalName();
    std::optional<QByteArray> flujo;
    // The service is created before each call, since the next line uses it straight away.
    fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
    fClientDataModule->ServicioConsultas()->TablaPreasignaRepRecogidas(nombre, consulta.text(), SesionActiva.CodAgencia, flujo);
    // The answer is optional: when the server leaves it unset, an empty byte array is loaded in
    // its place.
    CargaTablaDeStream(tabla, flujo.value_or(QByteArray()));
    tabla.first();
    habilitaBotones();
}

QStringList TfInfAsigRepRecFijas::CodigosSeleccionados() const
{
    QStringList codigos;
    const widgets::GridTableView* vista = grdInfBase();
    // With the table closed there are no rows to read, and the empty list makes the caller report
    // that nothing is selected.
    if (!m_modelo->Tabla()->isActive())
        return codigos;
    const widgets::GridColumn* cod = vista->columnByField(u"V_COD"_s);
    for (int fila : vista->selectedRows())
        codigos.append(vista->cellValue(fila, cod).toString());
    return codigos;
}

void TfInfAsigRepRecFijas::bbtnAsignarRepClick()
{
    widgets::ButtonEdit* codigo = m_seleccion->beCodRep();
    // The code is trimmed, so one made of blanks counts as empty and " 12 " is looked up and sent
    // as "12".
    const QString repartidor = codigo->text().trimmed();
    if (repartidor.isEmpty()) {
        MuestraMensaje(rsgInformacion, u"Debe escoger un repartidor para realizar la asignación."_s, MB_ICONINFORMATION, MB_OK);
        // The tab is brought to the front before the focus is set, because a field on a hidden
        // page cannot take it visibly.
        m_pcFiltros->setCurrentWidget(m_seleccion);
        codigo->setFocus();
        return;
    }
    dataset::MemTable& repartidores = fcdmConsultas->tbConsRepartidores;
    // The couriers' table is shared through fcdmConsultas and may hold another branch's list or
    // have no branch set yet. Only then is it closed and given the session's branch; otherwise an
    // open list is reused without asking the server again.
    if (repartidores.param(u"V_COD_AGE"_s) != std::optional(core::Variant(SesionActiva.CodAgencia))) {
        repartidores.close();
        repartidores.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    }
    if (!repartidores.isActive())
        repartidores.open();
    // Both fields must match in one row, so an inactive courier is not found either and gets the
    // same message as an unknown code.
    if (!repartidores.locate(u"V_COD;B_ACTIVO"_s, {core::Variant(repartidor), core::Variant(true)})) {
        MuestraMensaje(rsgError, u"El repartidor no existe o está inactivo"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    // The selection is read after the courier has been accepted, so a wrong courier is reported
    // first even when no row is selected.
    const QStringList seleccionadas = CodigosSeleccionados();
    if (seleccionadas.isEmpty()) {
        MuestraMensaje(rsgInformacion, u"No hay registros seleccionados, por lo que no se puede realizar la solicitada."_s,
                       MB_ICONINFORMATION, MB_OK);
        return;
    }
    // The codes escaped, so that any code gives well-formed XML.
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"arrCod"_s, ListaXMLSeleccion({}, seleccionadas, true));
    AnadeParametro(entrada, u"strRep"_s, repartidor);
    const core::Variant codigoError = ValorParametro(EjecutaProcedimiento(u"PA_CAMBIA_REP_REC_FIJAS"_s, std::move(entrada)), u"iCodError");
    // A missing code is kept apart from 0, since 0 would announce that the process had finished.
    const QString texto = codigoError.isUnassigned() ? QString() : textoCambiaRepRecFijas(codigoError.toInt());
    if (!texto.isEmpty())
        MuestraMensaje(rsgInformacion, texto, MB_ICONINFORMATION, MB_OK);
}

void TfInfAsigRepRecFijas::bbtnRecFijaClick()
{
    // This works on the table's current row, not on the grid's selection, so with several rows
    // selected a single pickup is opened.
    dataset::MemTable& tabla = *m_modelo->Tabla();
    if (!TablaConFila(tabla))
        return;
    const QString codigo = tabla.value(u"V_COD"_s).toString();
    if (codigo.isEmpty())
        return;
    // The flag is read from the table, as the grid has no column for it; it decides in which of
    // the two modes the pickup opens.
    AbreRecFijas(codigo, tabla.value(u"B_REC_PROG_WEB"_s).toBool() ? moaTralvoFijo : moaRecFija);
}

void TfInfAsigRepRecFijas::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    // With no current row there is nothing to print and the report is not started.
    if (!TablaConFila(*m_modelo->Tabla()))
        return;
    ImprimeInforme(u"InfAsigRepRF"_s, grdInfBase(), 0, false, true, false, false);
}

// "Asignar repartidor" only with the menu entry's writing right.
void TfInfAsigRepRecFijas::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    // The right is kept in the model instead of being set on the button, because habilitaBotones
    // runs again at each change of content and needs it every time.
    m_modelo->setPermisoAsignar(TienePerfil() && DerechoPerfil() == u"LE");
    habilitaBotones();
}

void TfInfAsigRepRecFijas::habilitaBotones()
{
    // The grid and its contentChanged connection are made before the bar, so a change arriving in
    // between finds no buttons to set.
    if (!m_otros)
        return;
    // Only "Recogida fija" depends on there being rows; "Asignar repartidor" depends on the right
    // alone, and an empty selection is answered by its own command.
    const bool filas = m_modelo->Tabla()->isActive() && grdInfBase()->rowCount() > 0;
    m_otros->action(AsignarRep.toString())->setEnabled(m_modelo->PermisoAsignar());
    m_otros->action(RecFija.toString())->setEnabled(filas);
}
