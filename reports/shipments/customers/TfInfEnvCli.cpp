/*
 * Builds the window that lists customers' shipments, fetches them by the filter, prints them,
 * opens one or validates those shown. The constructor makes the pages, grid and bar; FormCreate
 * loads the check lists; FormShow binds the grid to the mode's table and fits the pages to the
 * login. Applying the filter reads the controls into a FiltroInfEnvCli, builds the fragment and
 * opens the table with it as "AddSQL"; the other commands work on that result. m_modo selects
 * table, report and buttons through Rasgos, and habilitaBotones must follow any change of rows or
 * permission.
 */
#include "reports/shipments/customers/TfInfEnvCli.h"

#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "data/AppComCanales.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "framework/forms/appTitulosCampos.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/TextEdit.h"
#include "reports/shipments/PaginaCamposEnvios.h"
#include "service/IMantenimientosService.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using widgets::ColumnTag::Entero;
using widgets::ColumnTag::Fecha;

namespace {

// Pieces of the keyboard help; CargaAyudasTeclado joins them according to what each control
// accepts.
const QString kIrEnvioEnvCli = u"[F9] Ir a envío asociado"_s;
const QString kTeclasEnvCli = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarEnvCli = u"[Espacio] Marcar/Desmarcar"_s;
// Conditions under which FormCreate loads the branches, the states and the incident types into
// their check lists; the service types are loaded with an empty one.
const QString kFiltroAgenciasEnvCli = u"B_ACTIVA <> 0"_s;
const QString kFiltroTiposEnvCli = u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s;
const QString kFiltroIncEnvCli = u"B_ACTIVA <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s;

// One grid column: the dataset field, the caption it starts with and the tag handed to addColumn,
// 0 where the column asks for no special one.
struct ColumnaEnvCli {
    const char* campo;
    const char* titulo;
    int tag;
};
// The columns are added in this order. The fields looked up later with columnByField, such as the
// shipment's key and the summed amounts, must stay in the list. The custom fields start with the
// field name as caption.
const ColumnaEnvCli kColumnasEnvCli[] = {
    {"V_COD_AGE_CARGO", "Agencia cargo", 0}, {"V_NOM_AGE_CARGO", "Nombre age. cargo", 0}, {"V_COD_AGE_ORI", "Agencia origen", 0},
    {"V_NOM_AGE_ORI", "Nombre age. origen", 0}, {"V_ALBARAN", "Albarán", 0}, {"V_COD_AGE_DES", "Agencia destino", 0},
    {"V_NOM_AGE_DES", "Nombre age. destino", 0}, {"D_FEC_HORA_ALTA", "Fecha documentación", Fecha}, {"D_FECHA", "Fecha tránsito", Fecha},
    {"D_FEC_ENTR", "Fecha entrega", Fecha}, {"V_COD_CLI", "Cliente", 0}, {"V_COD_CLI_DEP", "Departamento", 0},
    {"V_NOM_DEP", "Nombre dep.", 0}, {"V_REF", "Referencia", 0}, {"V_COD_TIPO_SERV", "Tipo servicio", 0},
    {"V_DES_TIPO_SERV", "Descripción tipo serv.", 0}, {"V_NOM_ORI", "Remitente", 0}, {"V_NOM_DES", "Destinatario", 0},
    {"V_POB_DES", "Población destino", 0}, {"I_BUL", "Bultos", Entero}, {"F_PESO_ORI", "Kilos", 0}, {"F_M3_ORI", "M3 origen", 0},
    {"F_REEMBOLSO", "Reembolso", 0}, {"F_VALOR", "Valor", 0}, {"F_PORTE_DEB", "P. Debido", 0}, {"V_CAMPO_1", "V_CAMPO_1", 0},
    {"V_CAMPO_2", "V_CAMPO_2", 0}, {"V_CAMPO_3", "V_CAMPO_3", 0}, {"V_CAMPO_4", "V_CAMPO_4", 0}, {"B_CAMPO_5", "B_CAMPO_5", 0},
};

// A department is looked up by customer and branch together. The function is passed as a pointer,
// so the session is read when the filter is needed and not when the window is built.
QString filtroDepartamentosEnvCli()
{
    return u"V_COD_CLI = "_s + querytext::quoted(SesionActiva.CodCliente) + u" and V_COD_AGE = "_s
           + querytext::quoted(SesionActiva.CodAgencia);
}

} // namespace

TfInfEnvCli::TfInfEnvCli(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfEnvCli"_s);
    // The constructor receives no mode, so this caption comes from the initial value of m_modo;
    // FormShow sets it again from the mode then in force.
    setWindowTitle(Rasgos(m_modo).caption.toString());
    creaFiltros();
    creaRejilla();
    m_otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                             {{IrEnvio.toString(), u"Ir a envío"_s}, {ValTodos.toString(), u"Validar todos"_s}});
    connect(m_otros, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        QAction* boton = m_otros->action(nombre);
        if (!boton->isVisible() || !boton->isEnabled())
            return;
        if (nombre == IrEnvio)
            EjecutaComando([this] { acIrEnvioExecute(); });
        else if (nombre == ValTodos)
            EjecutaComando([this] { bbtnValTodosClick(); });
    });
    // The form's own action leads to the same command as the bar's button and obeys that button's
    // enabled state.
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] {
        if (m_otros->action(IrEnvio.toString())->isEnabled())
            EjecutaComando([this] { acIrEnvioExecute(); });
    });
}

TfInfEnvCli::~TfInfEnvCli() = default;

// Resolved on each call, so it follows m_modo; FormShow, the fetch, printing and FormClose must
// all see the same mode to work on the same table.
dataset::MemTable& TfInfEnvCli::Tabla() const
{
    return TablaModo(m_modo);
}

// The tabs appear in the order of the calls. FormShow finds "tsDepartamento" and "tsRangoClientes"
// by object name, so those names must match in both places.
void TfInfEnvCli::creaFiltros()
{
    pnFiltro()->setFixedHeight(230);
    auto* capa = new QHBoxLayout(pnFiltro());

    m_pcRangoFechas = new QTabWidget(pnFiltro());
    m_pcRangoFechas->setObjectName(u"pcRangoFechas"_s);
    auto* fechas = new QWidget(m_pcRangoFechas);
    fechas->setObjectName(u"tsRangoFechas"_s);
    auto* fl = new QVBoxLayout(fechas);
    m_rgBusqFecha = new widgets::RadioGroup(u" Buscar por fecha de "_s, fechas);
    m_rgBusqFecha->setObjectName(u"rgBusqFecha"_s);
    // The order fixes the index that Filtro reads: 0 is Documentación, 1 Tránsito and 2 Entrega.
    // Index 1, set below, agrees with the default of FiltroInfEnvCli.
    for (const QString& item : {u"Documentación"_s, u"Tránsito"_s, u"Entrega"_s})
        m_rgBusqFecha->addItem(item);
    m_rgBusqFecha->setColumns(3);
    m_rgBusqFecha->setItemIndex(1);
    fl->addWidget(m_rgBusqFecha);
    const RangoFechas rango = CreaRangoFechas(fechas, QString(), Qt::Vertical);
    m_cdeDesde = rango.desde;
    m_cdeHasta = rango.hasta;
    for (widgets::DateEdit* d : {m_cdeDesde, m_cdeHasta})
        d->setMinimumWidth(110);
    fl->addWidget(rango.grupo);
    fl->addStretch(1);
    m_pcRangoFechas->addTab(fechas, u"Rango de fechas"_s);
    capa->addWidget(m_pcRangoFechas);

    m_pcFiltro = new QTabWidget(pnFiltro());
    m_pcFiltro->setObjectName(u"pcFiltro"_s);
    capa->addWidget(m_pcFiltro, 1);
    m_pcFiltro->addTab(creaClientes(), u"Rango de &clientes"_s);

    auto* departamento = new QWidget(m_pcFiltro);
    departamento->setObjectName(u"tsDepartamento"_s);
    auto* df = new QHBoxLayout(departamento);
    m_lbDepartamento = new QLabel(u"Departamento"_s, departamento);
    m_lbDepartamento->setObjectName(u"lbDepartamento"_s);
    df->addWidget(m_lbDepartamento);
    // The table is given as a function, so fcdmMantenimientos is not touched until the field needs
    // it; the filter function limits the search to the departments of the session's customer.
    m_departamento = new CampoCodigo(*this, *departamento, u"beDepartamento"_s, u"edDepartamento"_s, u"[F3] Buscar departamento"_s,
                                     []() -> dataset::MemTable& { return fcdmMantenimientos->tbCliDep; }, u"TfManCliDep"_s,
                                     &filtroDepartamentosEnvCli);
    m_departamento->setCampoDescripcion(u"V_NOM"_s);
    m_departamento->setMenuLista(u"bbtnCliDep"_s, u"Departamento"_s);
    m_departamento->codigo()->setMaxLength(5);
    m_lbDepartamento->setBuddy(m_departamento->codigo());
    df->addLayout(m_departamento->fila(), 1);
    m_pcFiltro->addTab(departamento, u"De&partamento"_s);

    const DisposicionListaConTodos disposicion{.cajaAlLado = false, .cajaCentrada = false, .fuenteFija = true};
    // Makes a page with its check list and its "all" box. The tab is added inside, so each call
    // also settles the page's position among those added directly.
    const auto lista = [&](const QString& hoja, const QString& titulo, const QString& nombreLista, const QString& caja,
                           const QString& texto) {
        auto* w = new QWidget(m_pcFiltro);
        w->setObjectName(hoja);
        auto* l = new QVBoxLayout(w);
        m_pcFiltro->addTab(w, titulo);
        return ListaConTodos::Nueva(w, *l, nombreLista, caja, texto, disposicion);
    };
    m_ageOri = lista(u"tsAgeOri"_s, u"&Origen"_s, u"chlbAgeOri"_s, u"chbAgeOri"_s, u"Todas"_s);
    m_ageDes = lista(u"tsAgeDes"_s, u"Desti&no"_s, u"chlbAgeDes"_s, u"chbAgeDes"_s, u"Todas"_s);
    m_estadoUlt = lista(u"tsEstadoUlt"_s, u"&Último estado"_s, u"chlbEstadoUlt"_s, u"chbEstadoUlt"_s, u"Todos"_s);
    m_pcFiltro->addTab(creaIncidencias(), u"&Incidencias"_s);
    m_tipoServ = lista(u"tsTipoServ"_s, u"Tipo &servicio"_s, u"chlbTipoServ"_s, u"chbTipoServ"_s, u"Todos"_s);
    m_pcFiltro->addTab(creaOtras(), u"Otr&as"_s);
    m_campos = new PaginaCamposEnvios(m_pcFiltro);
    m_pcFiltro->addTab(m_campos, u"&Campos personalizados"_s);
}

QWidget* TfInfEnvCli::creaClientes()
{
    auto* clientes = new QWidget(m_pcFiltro);
    clientes->setObjectName(u"tsRangoClientes"_s);
    auto* columna = new QVBoxLayout(clientes);
    // Builds one end of the range, all its names coming from the suffix: "Desde" gives
    // "lbDesdeCli", "beDesdeCli" and "edDesdeCli". The field is returned so that Filtro can read
    // its code.
    const auto cliente = [&](const QString& etiqueta, const QString& sufijo) {
        auto* fila = new QHBoxLayout;
        auto* l = new QLabel(etiqueta, clientes);
        l->setObjectName(u"lb"_s + sufijo + u"Cli"_s);
        fila->addWidget(l);
        auto* campo = new CampoCodigo(*this, *clientes, u"be"_s + sufijo + u"Cli"_s, u"ed"_s + sufijo + u"Cli"_s, u"[F3] Buscar cliente"_s,
                                      []() -> dataset::MemTable& { return fcdmMantenimientos->tbClientes; }, u"TfManClientes"_s,
                                      [] { return QString(); });
        campo->setCampoDescripcion(u"V_NOM"_s);
        campo->setMenuLista(u"bbtnCliente"_s, u"Clientes"_s);
        campo->codigo()->setMaxLength(5);
        l->setBuddy(campo->codigo());
        fila->addLayout(campo->fila(), 1);
        columna->addLayout(fila);
        return campo;
    };
    m_desdeCli = cliente(u"Desde"_s, u"Desde"_s);
    m_hastaCli = cliente(u"Hasta"_s, u"Hasta"_s);
    columna->addStretch(1);
    return clientes;
}

QWidget* TfInfEnvCli::creaIncidencias()
{
    auto* w = new QWidget(m_pcFiltro);
    w->setObjectName(u"tsIncidencias"_s);
    auto* fila = new QHBoxLayout(w);
    auto* cajas = new QVBoxLayout;
    const auto caja = [&](const QString& nombre, const QString& texto) {
        auto* c = new QCheckBox(texto, w);
        c->setObjectName(nombre);
        // Ticked before any toggled signal is connected, so this does not reach habilitaInci;
        // FormCreate calls it once for the starting state.
        c->setChecked(true);
        cajas->addWidget(c);
        return c;
    };
    m_chbSinInci = caja(u"chbSinInci"_s, u"Sin incidencias"_s);
    m_chbConInciRes = caja(u"chbConInciRes"_s, u"Con incidencias resueltas"_s);
    m_chbConInciSinRes = caja(u"chbConInciSinRes"_s, u"Con incidencias sin resolver"_s);
    cajas->addStretch(1);
    fila->addLayout(cajas);
    auto* tipos = new QVBoxLayout;
    m_inci = ListaConTodos::Nueva(w, *tipos, u"chlbInci"_s, u"chbInci"_s, u"Todas"_s, {.fuenteFija = true});
    fila->addLayout(tipos, 1);
    // Connected after m_inci is assigned, because habilitaInci uses it. "Sin incidencias" is left
    // out: it has no bearing on whether the types apply.
    for (QCheckBox* c : {m_chbConInciRes, m_chbConInciSinRes})
        connect(c, &QCheckBox::toggled, this, [this] { habilitaInci(); });
    return w;
}

QWidget* TfInfEnvCli::creaOtras()
{
    auto* w = new QWidget(m_pcFiltro);
    w->setObjectName(u"tsOtras"_s);
    auto* fila = new QHBoxLayout(w);
    auto* transito = new QGroupBox(u" Tránsito "_s, w);
    transito->setObjectName(u"gbTransito"_s);
    auto* tl = new QVBoxLayout(transito);
    const auto caja = [&](const QString& nombre, const QString& texto) {
        auto* c = new QCheckBox(texto, transito);
        c->setObjectName(nombre);
        // All three start ticked, which AnadeTransitos takes as no condition at all; unticking one
        // makes it ask for the others by code.
        c->setChecked(true);
        tl->addWidget(c);
        return c;
    };
    m_chbPuente = caja(u"chbPuente"_s, u"Puente"_s);
    m_chbRecogida = caja(u"chbRecogida"_s, u"Recogida"_s);
    m_chbInterciudad = caja(u"chbInterciudad"_s, u"Interciudad"_s);
    fila->addWidget(transito);
    auto* traza = new QGroupBox(u" Trazabilidad "_s, w);
    traza->setObjectName(u"gbTrazabilidad"_s);
    auto* zl = new QHBoxLayout(traza);
    auto* lb = new QLabel(u"Con trazabilidad"_s, traza);
    lb->setObjectName(u"lbTrazabilidad"_s);
    m_cbbTrazabilidad = new QComboBox(traza);
    m_cbbTrazabilidad->setObjectName(u"cbbTrazabilidad"_s);
    // Filtro passes the text shown, not the index, to threeWayOf, so these captions are part of
    // what the filter understands and cannot be reworded here alone.
    m_cbbTrazabilidad->addItems({u"Todos"_s, u"Sí"_s, u"No"_s});
    lb->setBuddy(m_cbbTrazabilidad);
    zl->addWidget(lb);
    zl->addWidget(m_cbbTrazabilidad, 1);
    fila->addWidget(traza, 1);
    return w;
}

void TfInfEnvCli::habilitaInci()
{
    // The types only narrow the shipments that have incidents. With both boxes off,
    // AnadeIncidencias never reads the list, so it is disabled; its marks are not changed here.
    m_inci.asignaHabilitada(m_chbConInciRes->isChecked() || m_chbConInciSinRes->isChecked());
}

void TfInfEnvCli::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    // The column name is the grid's name followed by the field, as in "grdInfBaseV_ALBARAN".
    for (const ColumnaEnvCli& c : kColumnasEnvCli)
        vista->addColumn(u"grdInfBase"_s + QString::fromUtf8(c.campo), QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.tag);
    // Comes after the loop because columnByField can only find columns already added. The count is
    // hung on the first column; the group's count below belongs to no column.
    vista->setFooterSummary(vista->columnByField(u"V_COD_AGE_CARGO"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    // Each amount is summed twice with the same format, in the footer for the whole list and in
    // every group.
    const struct {
        const char* campo;
        const char* formato;
    } sumas[] = {{"I_BUL", "Total bultos: 0"},       {"F_PESO_ORI", "Total kilos: 0"},          {"F_REEMBOLSO", "Total reembolso: 0"},
                 {"F_VALOR", "Total valor: 0"},      {"F_PORTE_DEB", "Total porte debido: 0"}, {"F_M3_ORI", "0.0000"}};
    for (const auto& s : sumas) {
        widgets::GridColumn* columna = vista->columnByField(QString::fromUtf8(s.campo));
        vista->setFooterSummary(columna, widgets::SummaryKind::Sum, QString::fromUtf8(s.formato));
        vista->addGroupSummary(columna, widgets::SummaryKind::Sum, QString::fromUtf8(s.formato));
    }
    // Asks for the same visible and enabled state as the bar's button, so a double click on an
    // empty list opens nothing.
    vista->setCellDoubleClickHandler([this] {
        if (QAction* ir = m_otros->action(IrEnvio.toString()); ir && ir->isEnabled() && ir->isVisible())
            acIrEnvioExecute();
    });
}

void TfInfEnvCli::FormCreate()
{
    TfInfBase::FormCreate();
    m_ageOri.Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s, kFiltroAgenciasEnvCli);
    // Has to follow the load of m_ageOri, whose entries it takes; the destination list so offers
    // the same branches as the origin one.
    m_ageDes.CopiaDe(m_ageOri);
    m_tipoServ.Carga(fcdmConsultas->tbConsTipoServ, u"V_DES"_s, QString(), false);
    m_estadoUlt.Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s, kFiltroTiposEnvCli);
    m_inci.Carga(fcdmConsultas->tbConsTipoInc, u"V_DES"_s, kFiltroIncEnvCli);
    // Sets the items of each list to agree with its "all" box first and then saves the list, so
    // what is stored in the "ini" folder is that starting state.
    for (const ListaConTodos* l : {&m_ageOri, &m_ageDes, &m_estadoUlt, &m_tipoServ, &m_inci}) {
        MarcaListaChequeo(*l->lista, l->todos->isChecked());
        GuardaListaChequeo(*l->lista, QString(), DirectorioUsuario(u"ini"_s));
    }
    // The signals fire only on a change, so the list of types is brought into line with the boxes
    // by hand.
    habilitaInci();
}

void TfInfEnvCli::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    // The buttons get names built from the group's and their index, "rgBusqFecha0" to
    // "rgBusqFecha2", before they are registered, so each one is told apart.
    for (int i = 0; i < m_rgBusqFecha->itemCount(); ++i) {
        m_rgBusqFecha->button(i)->setObjectName(m_rgBusqFecha->objectName() + QString::number(i));
        RegistraPropiedades(m_rgBusqFecha->button(i), {u"checked"_s});
    }
    // Of the check lists only the "all" box is registered here, not the items. The dates are not
    // registered either, since FormShow sets them each time.
    for (QCheckBox* c : {m_ageOri.todos, m_ageDes.todos, m_estadoUlt.todos, m_tipoServ.todos, m_inci.todos, m_chbSinInci,
                         m_chbConInciRes, m_chbConInciSinRes, m_chbPuente, m_chbRecogida, m_chbInterciudad})
        RegistraPropiedades(c, {u"checked"_s});
    RegistraPropiedades(m_cbbTrazabilidad, {u"currentIndex"_s});
    // Code and description are registered as a pair, so that a restored code does not stand beside
    // an empty name.
    for (CampoCodigo* c : {m_desdeCli, m_hastaCli, m_departamento}) {
        RegistraPropiedades(c->codigo(), {u"text"_s});
        RegistraPropiedades(c->descripcion(), {u"text"_s});
    }
}

void TfInfEnvCli::FormShow()
{
    TfInfBase::FormShow();
    const RasgosModoInfEnvCli& rasgos = Rasgos(m_modo);
    setWindowTitle(rasgos.caption.toString());
    // Done here and not in creaRejilla because the table depends on the mode.
    grdInfBase()->setTable(&Tabla());
    // The table belongs to the data module and may still be open; closing it makes the window
    // start without rows until a filter is applied.
    if (Tabla().isActive())
        Tabla().close();
    m_otros->action(ValTodos.toString())->setVisible(rasgos.validarTodos);
    // One of the two pages is shown and the other hidden: the customers' range for a branch login,
    // the department for the rest. AnadeClientes makes the same split, so a change in one needs
    // the other.
    const bool agencia = SesionActiva.TipoLogin == LoginKind::Branch;
    m_pcFiltro->setTabVisible(m_pcFiltro->indexOf(m_pcFiltro->findChild<QWidget*>(u"tsDepartamento"_s)), !agencia);
    m_pcFiltro->setTabVisible(m_pcFiltro->indexOf(m_pcFiltro->findChild<QWidget*>(u"tsRangoClientes"_s)), agencia);
    // A department login is fixed to its own department: the code is written and the field
    // disabled, yet Filtro still reads its text, so the condition reaches the query.
    if (SesionActiva.TipoLogin == LoginKind::Department) {
        m_departamento->codigo()->setText(SesionActiva.CodDepartamento);
        dataset::MemTable& departamentos = fcdmMantenimientos->tbCliDep;
        // The table is shared, so it is opened only if nobody has done so; the parameters must be
        // set before open to take part in the fetch.
        if (!departamentos.isActive()) {
            departamentos.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
            departamentos.setParam(u"V_COD_CLI"_s, SesionActiva.CodCliente);
            departamentos.open();
        }
        m_departamento->Describe(fcdmMantenimientos->tbCliDep, u"V_NOM"_s, filtroDepartamentosEnvCli());
        m_lbDepartamento->setEnabled(false);
        m_departamento->setHabilitado(false);
    }
    // Every showing starts with today in both editors, replacing whatever they held.
    RangoFechasHoy(*m_cdeDesde, *m_cdeHasta);
    TitulosCamposEnvio(*grdInfBase());
    m_campos->Muestra();
    habilitaBotones();
}

void TfInfEnvCli::FormClose()
{
    TfInfBase::FormClose();
    // The table outlives the window in the data module, so its rows are dropped here; the test
    // covers a window closed without any fetch.
    if (Tabla().isActive())
        Tabla().close();
}

FiltroInfEnvCli TfInfEnvCli::Filtro() const
{
    FiltroInfEnvCli f;
    f.desde = DiaFecha(*m_cdeDesde);
    f.hasta = DiaFecha(*m_cdeHasta);
    f.focoDesde = m_cdeDesde;
    f.focoHasta = m_cdeHasta;
    const int fecha = m_rgBusqFecha->itemIndex();
    // Only 0 and 2 are tested, so any other index falls to Tránsito, the default of the filter.
    f.fecha = fecha == 0 ? FechaInfEnvCli::Documentacion : fecha == 2 ? FechaInfEnvCli::Entrega : FechaInfEnvCli::Transito;
    // Customers and department are both copied, even from a hidden page; ConsultaInfEnvCli decides
    // by the login which of them counts.
    f.cliDesde = m_desdeCli->codigo()->text();
    f.cliHasta = m_hastaCli->codigo()->text();
    f.departamento = m_departamento->codigo()->text();
    f.estadoUlt = m_estadoUlt.Seleccion();
    f.ageOri = m_ageOri.Seleccion();
    f.ageDes = m_ageDes.Seleccion();
    f.tipoServ = m_tipoServ.Seleccion();
    // Copied even when the list is disabled; the boxes below decide whether it is used.
    f.inci = m_inci.Seleccion();
    f.sinInci = m_chbSinInci->isChecked();
    f.conInciRes = m_chbConInciRes->isChecked();
    f.conInciSinRes = m_chbConInciSinRes->isChecked();
    f.puente = m_chbPuente->isChecked();
    f.recogida = m_chbRecogida->isChecked();
    f.interciudad = m_chbInterciudad->isChecked();
    f.trazabilidad = threeWayOf(m_cbbTrazabilidad->currentText());
    f.campos = m_campos->Filas();
    f.campo5 = m_campos->Campo5();
    return f;
}

// The printing texts are taken only when the fetch runs, so that a failed check keeps those of the
// last rows fetched, and the grid its rows.
void TfInfEnvCli::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    const FiltroInfEnvCli filtro = Filtro();
    // The alias "E" given to the visibility must be the one the fragment uses. The values follow
    // the order of the struct's members, so the branch code comes before the customer's.
    const SesionInfEnvCli sesion{SesionActiva.TipoLogin == LoginKind::Branch, SesionActiva.CodAgencia, SesionActiva.CodCliente,
                                 FiltroVisibilidadEnvios(u"E"_s)};
    const QueryFragment consulta = ConsultaInfEnvCli(filtro, m_modo, sesion);
    // All the messages gathered by the checks are shown together, and the return comes before any
    // member or table is touched.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    // The memos keep the dates as the editors show them; the fragment has its 'yyyymmdd' literals.
    const QString corta = widgets::displayFormats().date;
    // The order is caption, first day, last day, and printing reads it by index. Both dates are
    // dereferenced without a test, which relies on a valid fragment meaning that the range was
    // complete.
    m_textosImpresion = {TituloFechaInfEnvCli(filtro.fecha), filtro.desde->toString(corta), filtro.hasta->toString(corta)};
    m_consulta = consulta.text();
    dataset::MemTable& tabla = Tabla();
    // Closed first so that open runs a new fetch with the "AddSQL" just set, instead of leaving
    // the earlier rows in place.
    tabla.close();
    tabla.setParam(u"AddSQL"_s, m_consulta);
    tabla.open();
    habilitaBotones();
}

QStringList TfInfEnvCli::CodigosMostrados() const
{
    QStringList codigos;
    if (!Tabla().isActive())
        return codigos;
    const widgets::GridTableView* vista = grdInfBase();
    const widgets::GridColumn* cargo = vista->columnByField(u"V_COD_AGE_CARGO"_s);
    const widgets::GridColumn* ori = vista->columnByField(u"V_COD_AGE_ORI"_s);
    const widgets::GridColumn* albaran = vista->columnByField(u"V_ALBARAN"_s);
    // Joins the three key parts with no separator, always charge branch, origin branch and number:
    // "001", "002" and "12345" give "00100212345". ValidaEnvios receives the codes in this form,
    // so the order matters.
    for (int fila = 0; fila < vista->rowCount(); ++fila)
        codigos.append(vista->cellValue(fila, cargo).toString() + vista->cellValue(fila, ori).toString()
                       + vista->cellValue(fila, albaran).toString());
    return codigos;
}

// Every shipment the grid shows in one call, without a question; the list is then fetched again,
// so that the validated ones leave it. A failing call goes to the application's handler.
void TfInfEnvCli::bbtnValTodosClick()
{
    const QStringList codigos = CodigosMostrados();
    // With a closed table or no rows shown, the server is not called.
    if (codigos.isEmpty())
        return;
    remoting::StringArray arrEnvios;
    for (const QString& c : codigos)
        arrEnvios.AddValue(c);
    // The service has to be created before ServicioMantenimientos is used on the next line.
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->ValidaEnvios(arrEnvios);
    // Builds the filter again from the controls as they are now, not from m_consulta; if a check
    // fails, the rows already listed stay.
    bbtnAplicarFiltroClick();
}

void TfInfEnvCli::acIrEnvioExecute()
{
    dataset::MemTable& tabla = Tabla();
    // Needed for callers that do not look at the buttons: without an open table and a record there
    // is no key to read.
    if (!tabla.isActive() || tabla.recordCount() == 0)
        return;
    // Takes the key from the table's current record. The mode decides how it opens: moaEnvio for
    // the plain report, moaValEnv or moaValPorDeb for the validations.
    AbreEnvio(tabla.value(u"V_COD_AGE_CARGO"_s).toString(), tabla.value(u"V_COD_AGE_ORI"_s).toString(),
              tabla.value(u"V_ALBARAN"_s).toString(), Rasgos(m_modo).apertura, u"tsEnvio"_s);
}

// Printed by customer, then by the grid's sort, under the mode's report; the table's order is put
// back afterwards.
void TfInfEnvCli::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    dataset::MemTable& tabla = Tabla();
    const QString clave = Rasgos(m_modo).informe.toString();
    // Kept to be restored at the end, because the grid shows this same table and would otherwise
    // stay in the printing order.
    const QString indice = tabla.indexFieldNames();
    QStringList orden{u"V_COD_CLI"_s};
    // With the grid sorted by V_REF, the index becomes "V_COD_CLI;V_REF". The customer goes first
    // so that each one's shipments come out together.
    orden += grdInfBase()->sortedFields();
    tabla.setIndexFieldNames(orden.join(u';'));
    // The report is loaded before its memos are filled and printed after, all under the same key.
    // The texts are those of the last fetch, so they describe the rows printed even if the editors
    // have changed since.
    CargaInforme(clave, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, m_textosImpresion[1]);
    AsignaTextoInforme(u"mMemoHasta"_s, m_textosImpresion[2]);
    AsignaTextoInforme(u"mMemoFecha"_s, m_textosImpresion[0]);
    ImprimeInforme(clave, grdInfBase(), 0, false, true, true, false);
    tabla.setIndexFieldNames(indice);
}

void TfInfEnvCli::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    // Validating takes both a profile and the right "LE". The result is kept because
    // habilitaBotones needs it again after each fetch.
    m_permisoValidar = TienePerfil() && DerechoPerfil() == u"LE";
    habilitaBotones();
}

void TfInfEnvCli::habilitaBotones()
{
    // The count is asked only of an open table.
    const bool filas = Tabla().isActive() && Tabla().recordCount() > 0;
    m_otros->action(IrEnvio.toString())->setEnabled(filas);
    // The form's action and the bar's button change together, so neither way in is open without
    // rows.
    accion(u"acIrEnvio"_s)->setEnabled(filas);
    // Only the enabled state is set here; whether the button is seen at all depends on the mode
    // and is settled in FormShow.
    m_otros->action(ValTodos.toString())->setEnabled(m_permisoValidar && filas);
}

void TfInfEnvCli::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString filtro = kIrEnvioEnvCli + u", "_s + kTeclasEnvCli;
    setAyudaTeclado(grInfBase(), kIrEnvioEnvCli + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
    // The casts are needed because a braced list must have a single element type, and these
    // controls are of different classes.
    for (QWidget* w : {static_cast<QWidget*>(m_rgBusqFecha), static_cast<QWidget*>(m_ageOri.todos), static_cast<QWidget*>(m_ageDes.todos),
                       static_cast<QWidget*>(m_estadoUlt.todos), static_cast<QWidget*>(m_chbSinInci), static_cast<QWidget*>(m_chbConInciRes),
                       static_cast<QWidget*>(m_chbConInciSinRes), static_cast<QWidget*>(m_inci.todos), static_cast<QWidget*>(m_tipoServ.todos),
                       static_cast<QWidget*>(m_chbPuente), static_cast<QWidget*>(m_chbRecogida), static_cast<QWidget*>(m_chbInterciudad)})
        setAyudaTeclado(w, kIrEnvioEnvCli + u", "_s + kMarcarEnvCli + u", "_s + kTeclasEnvCli);
    for (const ListaConTodos* l : {&m_ageOri, &m_ageDes, &m_estadoUlt, &m_inci, &m_tipoServ})
        setAyudaTeclado(l->lista, kIrEnvioEnvCli + u", "_s + kMarcarEnvCli + u", [Esc] Cerrar"_s);
    for (widgets::DateEdit* d : {m_cdeDesde, m_cdeHasta})
        setAyudaTeclado(d, kIrEnvioEnvCli + u", [F3] Buscar fecha, "_s + kTeclasEnvCli);
    for (CampoCodigo* c : {m_desdeCli, m_hastaCli})
        setAyudaTeclado(c->codigo(), kIrEnvioEnvCli + u", [F3] Buscar cliente, "_s + kTeclasEnvCli);
    setAyudaTeclado(m_departamento->codigo(), kIrEnvioEnvCli + u", [F3] Buscar departamento, "_s + kTeclasEnvCli);
    // findChildren goes down through all levels, so the controls inside the page's layouts get the
    // help too; the page itself is not among them and is added in the list below.
    for (QWidget* w : m_campos->findChildren<QWidget*>())
        setAyudaTeclado(w, filtro);
    for (QWidget* w : {static_cast<QWidget*>(m_desdeCli->descripcion()), static_cast<QWidget*>(m_hastaCli->descripcion()),
                       static_cast<QWidget*>(m_departamento->descripcion()), static_cast<QWidget*>(m_cbbTrazabilidad),
                       static_cast<QWidget*>(m_campos)})
        setAyudaTeclado(w, filtro);
}
