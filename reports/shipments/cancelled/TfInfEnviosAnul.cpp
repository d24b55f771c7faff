/*
 * Runs the cancelled shipments report: it reads the filter pages, fetches the matching shipments
 * into a grid, and lets the user open, delete or print them. Applying the filter stores the query
 * text and the printing texts together; fetching, the refetch after a deletion and printing work
 * from these stored values and not from the controls. The lists are loaded when the form is
 * created, the login's kind shapes the tabs when it is shown, and the permissions decide which
 * commands respond.
 */
#include "reports/shipments/cancelled/TfInfEnviosAnul.h"

#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "data/AppComCanales.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appPerfiles.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "framework/forms/appTitulosCampos.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/shipments/PaginaCamposEnvios.h"
#include "reports/shipments/cancelled/PaginasInfEnviosAnul.h"
#include "service/EnviosAnulStructArray.h"
#include "service/IMantenimientosService.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using widgets::ColumnTag::Fecha;

namespace {

const QString kIrEnvioAnul = u"[F9] Ir a envío asociado"_s;
const QString kTeclasAnul = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
// Names the report both when it is loaded and when it is printed, so the two calls refer to the
// same one.
const QString kInformeAnul = u"InfEnviosAnul"_s;
// Applied when the charge list is loaded; origin and destination copy that list and so offer the
// same active branches.
const QString kFiltroAgenciasAnul = u"B_ACTIVA = 'True'"_s;
const QString kFiltroTiposServAnul = u"B_ACTIVO = 'True'"_s;

// The field name has two uses, binding the column and naming it: V_ALBARAN becomes
// "grdInfBaseV_ALBARAN". Code below finds columns by field, so a renamed field must be changed
// there too.
struct ColumnaAnul {
    const char* campo;
    const char* titulo;
    int tag;
};
// "Fecha documentación" fifth, after "Agencia destino".
constexpr ColumnaAnul kColumnasAnul[] = {
    {"V_COD_AGE_CARGO", "Agencia cargo", 0}, {"V_COD_AGE_ORI", "Agencia origen", 0}, {"V_ALBARAN", "Albarán", 0},
    {"V_COD_AGE_DES", "Agencia destino", 0}, {"D_FEC_HORA_ALTA", "Fecha documentación", Fecha}, {"D_FECHA", "Fecha tránsito", 0},
    {"D_FEC_ENTR", "Fecha entrega", 0},      {"V_COD_TIPO_SERV", "Tipo servicio", 0}, {"V_NOM_DES", "Destinatario", 0},
    {"V_POB_DES", "Población destino", 0},   {"V_NOM_ORI", "Remitente", 0},        {"V_REF", "Referencia", 0},
    {"V_COD_CLI", "Cliente", 0},             {"V_DIR_DES", "Dirección destino", 0}, {"V_CAMPO_1", "V_CAMPO_1", 0},
    {"V_CAMPO_2", "V_CAMPO_2", 0},           {"V_CAMPO_3", "V_CAMPO_3", 0},         {"V_CAMPO_4", "V_CAMPO_4", 0},
    {"B_CAMPO_5", "B_CAMPO_5", 0},
};

} // namespace

TfInfEnviosAnul::TfInfEnviosAnul(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfEnviosAnul"_s);
    setWindowTitle(u"Informe de envíos anulados"_s);
    creaFiltros();
    creaRejilla();
    m_otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                             {{u"bbtnEnvios"_s, u"Ir a envío"_s}, {u"bbtnBorrar"_s, u"Borrar"_s}});
    // Deleting stays off until CompruebaPermisos finds the right to it.
    m_otros->action(u"bbtnBorrar"_s)->setEnabled(false);
    connect(m_otros, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        QAction* boton = m_otros->action(nombre);
        // The permissions may have disabled or hidden the button, and then its command must not
        // run even if the bar reports it.
        if (!boton->isVisible() || !boton->isEnabled())
            return;
        EjecutaComando([this, nombre] {
            if (nombre == u"bbtnEnvios")
                acIrEnvioExecute();
            else if (nombre == u"bbtnBorrar")
                bbtnBorrarClick();
        });
    });
    // The keyboard action reaches the same command as the bar's button but is a separate QAction,
    // so CompruebaPermisos has to set the state of both.
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
}

TfInfEnviosAnul::~TfInfEnviosAnul() = default;

void TfInfEnviosAnul::creaFiltros()
{
    pnFiltro()->setFixedHeight(153);
    auto* fila = new QHBoxLayout(pnFiltro());
    auto* pcFechas = new QTabWidget(pnFiltro());
    pcFechas->setObjectName(u"pcRangoFechas"_s);
    m_fechas = new PaginaFechasEnviosAnul(pcFechas);
    m_fechas->AnadeA(*pcFechas);
    fila->addWidget(pcFechas);

    m_pcFiltros = new QTabWidget(pnFiltro());
    m_pcFiltros->setObjectName(u"pcFiltros"_s);
    m_cargo = new PaginaCargoEnviosAnul(m_pcFiltros);
    m_origen = new PaginaListaConTodos<>(NombresOrigenEnviosAnul(), DisposicionEnviosAnul(), m_pcFiltros);
    m_destino = new PaginaListaConTodos<>(NombresDestinoEnviosAnul(), DisposicionEnviosAnul(), m_pcFiltros);
    m_tipoServ = new PaginaListaConTodos<>(NombresTipoServEnviosAnul(), DisposicionEnviosAnul(), m_pcFiltros);
    // The list is typed with the common base because the charge page has a class of its own; its
    // order is the order of the tabs.
    for (PaginaFormulario* p : std::initializer_list<PaginaFormulario*>{m_cargo, m_origen, m_destino, m_tipoServ})
        p->AnadeA(*m_pcFiltros);
    m_campos = new PaginaCamposEnvios(m_pcFiltros);
    m_pcFiltros->addTab(m_campos, u"Campos &personalizados"_s);
    m_otrasTablas = new PaginaOtrasTablasEnviosAnul(m_pcFiltros);
    m_otrasTablas->AnadeA(*m_pcFiltros);
    fila->addWidget(m_pcFiltros, 1);
}

void TfInfEnviosAnul::creaRejilla()
{
    // The table belongs to the query module and the window only points to it, so it is never
    // deleted here.
    m_tabla = &fcdmConsultas->tbInfEnviosAnul;
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(m_tabla);
    for (const ColumnaAnul& c : kColumnasAnul)
        vista->addColumn(u"grdInfBase"_s + QString::fromUtf8(c.campo), QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.tag);
    vista->setFooterSummary(vista->columnByField(u"V_COD_AGE_CARGO"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    // "Borrar" works on all selected rows, whereas "Ir a envío" uses the table's current record.
    vista->setMultiSelect(true);
    // A double click obeys the same permission as the button. The handler looks m_otros up when it
    // runs, since the bar is created after the grid.
    vista->setCellDoubleClickHandler([this] {
        if (QAction* ir = m_otros->action(u"bbtnEnvios"_s); ir && ir->isEnabled() && ir->isVisible())
            acIrEnvioExecute();
    });
}

void TfInfEnviosAnul::FormCreate()
{
    TfInfBase::FormCreate();
    // The charge list has to be filled first, because the origin and destination lists are copied
    // from it instead of being read from the table again.
    m_cargo->Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s, kFiltroAgenciasAnul);
    m_origen->CopiaDe(*m_cargo);
    m_destino->CopiaDe(*m_cargo);
    m_tipoServ->Carga(fcdmConsultas->tbConsTipoServ, u"V_DES"_s, kFiltroTiposServAnul);
    for (PaginaListaConTodos<>* p : {static_cast<PaginaListaConTodos<>*>(m_cargo), m_origen, m_destino, m_tipoServ}) {
        MarcaListaChequeo(*p->chlbLista(), p->chbTodas()->isChecked());
        GuardaListaChequeo(*p->chlbLista(), QString(), DirectorioUsuario(u"ini"_s));
    }
    m_cargo->HabilitaClientes();
}

void TfInfEnviosAnul::FormShow()
{
    TfInfBase::FormShow();
    m_fechas->PasoMostrar();
    // Only a branch login filters by the charge branch.
    const bool sucursal = SesionActiva.TipoLogin == LoginKind::Branch;
    m_pcFiltros->setTabVisible(m_pcFiltros->indexOf(m_cargo), sucursal);
    // With the charge tab hidden, the origin page is the first one left to show.
    m_pcFiltros->setCurrentWidget(sucursal ? static_cast<QWidget*>(m_cargo) : m_origen);
    if (SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department)
        aplicaPerfilCliente();
    TitulosCamposEnvio(*grdInfBase());
    m_campos->Muestra();
}

void TfInfEnviosAnul::aplicaPerfilCliente()
{
    const dataset::MemTable* perfil = &fClientDataModule->tbPerfilesAv;
    // The condition tests whether the option has a value, not whether that value is true: an
    // option set to false still reaches AplicaPerfil and disables its combos, while an absent one
    // leaves them as they are.
    for (const QString& opcion : {u"PesCargos"_s, u"PesSeg"_s, u"PesInci"_s, u"PesTraz"_s, u"PesTrazRep"_s})
        if (const std::optional<bool> v = OpcionPerfilAv(perfil, opcion))
            m_otrasTablas->AplicaPerfil(opcion, *v);
}

FiltroInfEnviosAnul TfInfEnviosAnul::Filtro() const
{
    FiltroInfEnviosAnul f;
    m_fechas->Lee(f);
    // A hidden charge tab keeps its "Todas" ticked: no charge condition.
    f.ageCargo = m_cargo->Seleccion();
    f.ageOri = m_origen->Seleccion();
    f.ageDes = m_destino->Seleccion();
    f.tipoServ = m_tipoServ->Seleccion();
    f.campos = m_campos->Filas();
    f.campo5 = m_campos->Campo5();
    m_otrasTablas->Lee(f);
    // The alias must be the E under which ConsultaInfEnviosAnul writes its other conditions.
    f.visibilidad = FiltroVisibilidadEnvios(u"E"_s);
    return f;
}

void TfInfEnviosAnul::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    const FiltroInfEnviosAnul filtro = Filtro();
    const QueryFragment consulta = ConsultaInfEnviosAnul(filtro);
    // A filter that fails its checks shows its messages and leaves the rows, the stored query and
    // the printing texts of the last fetch as they were.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    // Kept beside the query so that a printout names the range its rows were fetched with, even if
    // the user has changed the dates since. bbtnImprimirClick relies on this order: from, to, date
    // caption.
    m_textosImpresion = {m_fechas->TextoDesde(), m_fechas->TextoHasta(), TituloFechaEnviosAnul(filtro.fecha)};
    m_consulta = consulta.text();
    refresca();
}

void TfInfEnviosAnul::refresca()
{
    // The table is closed before the parameter changes and opened afterwards, so that the new text
    // takes effect. The stored query is used, so a refetch ignores controls changed but not yet
    // applied.
    m_tabla->close();
    m_tabla->setParam(u"AddSQL"_s, m_consulta);
    m_tabla->open();
    AvisaMaxRegistros(*m_tabla);
}

// The selected cancelled shipments after the question, in one call; the server answers nothing
// per shipment, so the list is fetched again rather than trimmed here.
void TfInfEnviosAnul::bbtnBorrarClick()
{
    if (!m_tabla->isActive() || m_tabla->recordCount() == 0)
        return;
    widgets::GridTableView* vista = grdInfBase();
    // Taken before the question; an empty selection ends here without asking anything.
    const QList<int> filas = vista->selectedRows();
    if (filas.isEmpty())
        return;
    if (MuestraMensaje(rsgConfirmacion, u"¿Desea eliminar el registro activo?"_s, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    EnviosAnulStructArray arrEnviosAnul;
    const widgets::GridColumn* cargo = vista->columnByField(u"V_COD_AGE_CARGO"_s);
    const widgets::GridColumn* origen = vista->columnByField(u"V_COD_AGE_ORI"_s);
    const widgets::GridColumn* albaran = vista->columnByField(u"V_ALBARAN"_s);
    // The selection holds rows of the view, so the codes are read through the view and not from
    // the table's current record. The three codes together identify one shipment.
    for (int fila : filas) {
        EnviosAnulStruct& e = arrEnviosAnul.AddNew();
        e.strCodAgeCargo = vista->cellValue(fila, cargo).toString();
        e.strCodAgeOri = vista->cellValue(fila, origen).toString();
        e.strAlbaran = vista->cellValue(fila, albaran).toString();
    }
    // The service has to be created before the next line asks for it.
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->BorraEnviosAnul(arrEnviosAnul);
    // The selection holds row numbers, which would point to other shipments after the refetch. If
    // rows 0 and 2 are deleted and the order stays, the shipment of row 3 returns as row 1.
    vista->selectRows({});
    refresca();
}

void TfInfEnviosAnul::acIrEnvioExecute()
{
    // The button, the keyboard action and the double click all arrive here, and each can do so
    // before the first fetch or with no rows.
    if (!m_tabla->isActive() || m_tabla->recordCount() == 0)
        return;
    AbreEnvio(m_tabla->value(u"V_COD_AGE_CARGO"_s).toString(), m_tabla->value(u"V_COD_AGE_ORI"_s).toString(),
              m_tabla->value(u"V_ALBARAN"_s).toString(), TModoApertura::moaEnvio, u"tsEnvio"_s);
}

void TfInfEnviosAnul::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    // The report is loaded first, then its three texts are filled in, and only then is it printed
    // from the grid.
    CargaInforme(kInformeAnul, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, m_textosImpresion[0]);
    AsignaTextoInforme(u"mMemoHasta"_s, m_textosImpresion[1]);
    AsignaTextoInforme(u"mMemoFecha"_s, m_textosImpresion[2]);
    ImprimeInforme(kInformeAnul, grdInfBase(), 0, false, true, true, true);
}

// "Borrar" only with "LE" on the window's profile; the shipments entry of the login's kind rules
// "Ir a envío": enabled with "LE" or "SL", hidden with "NV", as designed without an entry.
void TfInfEnviosAnul::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    // Both conditions are needed: a window without a profile of its own never allows deleting.
    m_otros->action(u"bbtnBorrar"_s)->setEnabled(TienePerfil() && DerechoPerfil() == u"LE");
    // The profile entry depends on the login's kind. Another kind gets an empty name and leaves
    // below with "Ir a envío" untouched.
    const QString boton = SesionActiva.TipoLogin == LoginKind::Branch ? u"bbtnEnviosAge"_s
                          : SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department
                              ? u"bbtnEnviosCli"_s
                              : QString();
    dataset::MemTable* perfiles = tablaPerfiles();
    if (boton.isEmpty() || !perfiles || !perfiles->isActive())
        return;
    // The search moves the table's current record, so the position is kept and put back at the
    // end.
    const dataset::MemTable::Bookmark actual = perfiles->bookmark();
    for (perfiles->first(); !perfiles->eof(); perfiles->next()) {
        if (perfiles->value(u"V_NOM_MENU"_s).toString() != boton)
            continue;
        const QString tipo = perfiles->value(u"V_TIPO"_s).toString();
        // "LE" and "SL" leave both actions enabled and visible, "NV" disabled and hidden, and
        // another value disabled but visible. Setting the two together keeps the keyboard and the
        // button in step.
        for (QAction* a : {accion(u"acIrEnvio"_s), m_otros->action(u"bbtnEnvios"_s)}) {
            a->setEnabled(tipo == u"LE" || tipo == u"SL");
            a->setVisible(tipo != u"NV");
        }
        // The first entry with the name decides; later ones are not read.
        break;
    }
    // Going back is tried only while the bookmark still holds.
    if (perfiles->bookmarkValid(actual))
        perfiles->gotoBookmark(actual);
}

void TfInfEnviosAnul::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    // The part shared by most controls. The date boxes put "[F3] Buscar fecha" before it and the
    // tick boxes "[Espacio] Marcar/Desmarcar".
    const QString filtro = kIrEnvioAnul + u", "_s + kTeclasAnul;
    const QString marcar = u"[Espacio] Marcar/Desmarcar, "_s;
    setAyudaTeclado(grInfBase(), kIrEnvioAnul + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
    for (widgets::DateEdit* d : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(d, u"[F3] Buscar fecha, "_s + filtro);
    for (PaginaListaConTodos<>* p : {static_cast<PaginaListaConTodos<>*>(m_cargo), m_origen, m_destino, m_tipoServ}) {
        setAyudaTeclado(p->chbTodas(), marcar + filtro);
        // The lists get a shorter text, without the [Intro, Abajo] and [Arriba] hints: in a list
        // the arrow keys move between its items.
        setAyudaTeclado(p->chlbLista(), marcar + kIrEnvioAnul + u", [F5] Aplicar filtro, [Esc] Cerrar"_s);
    }
    setAyudaTeclado(m_cargo->chbCli, marcar + filtro);
    setAyudaTeclado(m_fechas->rgBusqFecha, filtro);
    for (QLineEdit* e : {m_cargo->edCliDesde, m_cargo->edCliHasta, m_cargo->edCliLista})
        setAyudaTeclado(e, filtro);
    // The search also goes into nested widgets, so the help reaches each control of the custom
    // fields page without naming it.
    for (QWidget* w : m_campos->findChildren<QWidget*>())
        setAyudaTeclado(w, filtro);
    for (QComboBox* c : m_otrasTablas->Combos())
        setAyudaTeclado(c, filtro);
}
