/*
 * Edits one detail table of a ramp in a grid, with code columns that can be looked up and name
 * columns filled from them. Crea builds the grid and keeps the code cells editable only in a row
 * being inserted. InstalaManejadores puts handlers on the shared table, which call the ones
 * already there, look up names and pass added and deleted rows to the ramp model through
 * TrasInsertar and AntesBorrar; RestauraManejadores puts the earlier ones back. The two derived
 * pages supply their columns and decide what reaches the model: ranges of branches or single
 * routes.
 */
#include "distribution/routes/PaginaDetalleRampa.h"

#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "distribution/routes/RampaMostrada.h"
#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbvisual.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <utility>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace distribucion {

namespace {

bool enEdicionDetalleRampa(const MemTable& t)
{
    return t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert;
}

// Climbs from the widget through its parents, the widget itself included. A null widget is inside
// nothing, which covers focus that came from no widget.
bool dentroDePaginaRampa(const QWidget* w, const QWidget* contenedor)
{
    for (; w; w = w->parentWidget())
        if (w == contenedor)
            return true;
    return false;
}

} // namespace

// The context and the detail table are kept by reference, so both must outlive the page.
PaginaDetalleRampa::PaginaDetalleRampa(const QString& nombre, const QString& caption, ContextoPagina<RampaMostrada>& contexto,
                                       Contexto propio, dataset::MemTable& detalle, QList<Codigo> codigos, QWidget* padre)
    : PaginaFormulario(nombre, caption, padre)
    , m_contexto(contexto)
    , m_propio(std::move(propio))
    , m_detalle(detalle)
    , m_codigos(std::move(codigos))
{
    // One entry per code column, at the same index: the code last looked up there. Describe and
    // Busca index this list without checking, so the two lists must keep the same length.
    for (qsizetype i = 0; i < m_codigos.size(); ++i)
        m_descritos.append(QString());
    new QVBoxLayout(this);
}

// The table is not the page's own and its handlers capture this page, so they are taken off before
// the page goes. The view is a child widget, destroyed only later by the base class, and can still
// be detached here.
PaginaDetalleRampa::~PaginaDetalleRampa()
{
    RestauraManejadores();
    if (m_vista)
        m_vista->setTable(nullptr);
}

void PaginaDetalleRampa::Crea(ComandosFormulario& comandos)
{
    PaginaFormulario::Crea(comandos);
    QStringList columnas;
    // Builds the column list as "field:heading" pairs joined by semicolons, such as
    // "V_COD_RUT_DIS:Cód. ruta distribución;V_DES_RUT_DIS:Ruta distribución". A heading must
    // therefore contain neither separator.
    for (const Codigo& c : std::as_const(m_codigos)) {
        columnas.append(c.campo + u':' + c.caption);
        if (!c.nombre.isEmpty())
            columnas.append(c.nombre + u':' + c.captionNombre);
    }
    // The grid's name swaps the "ts" of the page for "grd": tsRutasDistribucion gives
    // grdRutasDistribucion.
    widgets::Grid* rejilla = NuevaRejilla(this, u"grd"_s + objectName().mid(2), m_detalle, columnas.join(u';'));
    layout()->addWidget(rejilla);
    m_vista = rejilla->activeTableView();
    ConfiguraRejilla(*m_vista, false, false, false, true);
    for (qsizetype i = 0; i < m_codigos.size(); ++i) {
        const Codigo& c = m_codigos.at(i);
        // Names come from the lookup and are not typed; editables never touches these columns, so
        // they stay read-only.
        if (!c.nombre.isEmpty())
            m_vista->columnByField(c.nombre)->setEditable(false);
        widgets::GridColumn* columna = m_vista->columnByField(c.campo);
        // The handler captures the index and not the Codigo, and reads the list each time the cell
        // asks for its properties. The typed length is limited to the size of the table's field,
        // and the button appears only when a list form exists for the class.
        columna->setEditPropertiesHandler([this, i](int) -> std::optional<widgets::GridColumn::EditProperties> {
            widgets::GridColumn::EditProperties p;
            p.maxLength = m_detalle.field(m_codigos.at(i).campo).size();
            if (HayFormularioLista(m_codigos.at(i).clase)) {
                p.buttonText = u"..."_s;
                p.buttonClick = [this, i] { TfFormBase::EjecutaComando([this, i] { Busca(int(i)); }); };
            }
            return p;
        });
    }
    editables();
    // Being editable depends on the state of the table, so it is worked out again at each change
    // of state.
    connect(&m_detalle, &MemTable::stateChanged, this, [this] { editables(); });
    m_vista->installEventFilter(this);
    // Key events go to the child that has the focus, so the filter for F3 is needed on the view's
    // children as well as on the view.
    for (QWidget* hijo : m_vista->findChildren<QWidget*>())
        hijo->installEventFilter(this);
    // The focus gone elsewhere in the window; a lookup list or a message over it leaves the row.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
        if (m_vista && ahora && ahora->window() == m_vista->window() && dentroDePaginaRampa(antes, m_vista)
            && !dentroDePaginaRampa(ahora, m_vista))
            TfFormBase::EjecutaComando([this] { GrabaPendiente(); });
    });
}

void PaginaDetalleRampa::CargaAyudasTeclado()
{
    // There are no columns to give help to until Crea has run.
    if (!m_vista)
        return;
    for (const Codigo& c : std::as_const(m_codigos))
        m_contexto.ventana.setAyudaTeclado(m_vista->columnByField(c.campo), c.ayuda);
}

void PaginaDetalleRampa::editables()
{
    if (!m_vista)
        return;
    // Edit mode does not count: the code of an existing row stays fixed, and only the row being
    // inserted takes one.
    const bool insertando = m_detalle.state() == MemTable::State::Insert;
    for (const Codigo& c : std::as_const(m_codigos))
        m_vista->columnByField(c.campo)->setEditable(insertando);
}

bool PaginaDetalleRampa::eventFilter(QObject* objeto, QEvent* evento)
{
    // F3 does the same as the cell's button, under the same conditions as typing: a code column
    // has the focus, a row is being inserted and its list form exists. Otherwise the key goes on
    // to the base class.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3 && m_vista) {
        const widgets::GridColumn* columna = m_vista->focusedColumn();
        for (qsizetype i = 0; columna && i < m_codigos.size(); ++i)
            if (columna->fieldName() == m_codigos.at(i).campo && m_detalle.state() == MemTable::State::Insert &&
                HayFormularioLista(m_codigos.at(i).clase)) {
                TfFormBase::EjecutaComando([this, i] { Busca(int(i)); });
                return true;
            }
    }
    return PaginaFormulario::eventFilter(objeto, evento);
}

void PaginaDetalleRampa::InstalaManejadores()
{
    // A second installation would save the page's own handlers as the earlier ones, and they would
    // then call themselves without end.
    if (m_instalados)
        return;
    m_instalados = true;
    m_antesGrabar = m_detalle.beforePost();
    m_antesBorrar = m_detalle.beforeDelete();
    m_camposPrevios = m_detalle.fieldChangeHandlers();
    // The earlier handler runs first, so a row it rejects by throwing never reaches the model. The
    // names are completed next, and only then is an inserted row reported; an edited row is not.
    m_detalle.setBeforePost([this](MemTable& t) {
        if (m_antesGrabar)
            m_antesGrabar(t);
        for (qsizetype i = 0; i < m_codigos.size(); ++i)
            Describe(int(i));
        // Nothing fails after this handler: the row posts, an inserted one joins the added.
        if (t.state() == MemTable::State::Insert)
            TrasInsertar(t);
    });
    m_detalle.setBeforeDelete([this](MemTable& t) {
        if (m_antesBorrar)
            m_antesBorrar(t);
        // Called while the row still exists, because the derived pages read its codes to remove
        // them from the model.
        AntesBorrar(t);
    });
    for (qsizetype i = 0; i < m_codigos.size(); ++i) {
        MemTable::FieldHandler previo;
        // Finds the handler the field had before, ignoring case, so that the new one can call it
        // first. With none, previo stays empty and is skipped.
        for (const MemTable::FieldHandlerEntry& e : std::as_const(m_camposPrevios))
            if (e.fieldName.compare(m_codigos.at(i).campo, Qt::CaseInsensitive) == 0)
                previo = e.handler;
        m_detalle.setFieldChangeHandler(m_codigos.at(i).campo, [this, i, previo](MemTable& t, const dataset::Field& f) {
            if (previo)
                previo(t, f);
            Describe(int(i));
        });
    }
}

void PaginaDetalleRampa::RestauraManejadores()
{
    if (!m_instalados)
        return;
    m_instalados = false;
    m_detalle.setBeforePost(m_antesGrabar);
    m_detalle.setBeforeDelete(m_antesBorrar);
    // Each code field is cleared before the saved list goes back, so a field that had no handler
    // before does not keep the page's.
    for (const Codigo& c : std::as_const(m_codigos))
        m_detalle.setFieldChangeHandler(c.campo, nullptr);
    m_detalle.restoreFieldChangeHandlers(m_camposPrevios);
}

void PaginaDetalleRampa::Busca(int codigo)
{
    const Codigo& c = m_codigos.at(codigo);
    const ListFormFactory fabrica = FabricaFormularioLista(c.clase);
    if (!fabrica)
        return;
    // The chosen values are written into the current row, so it must be in edit or insert mode;
    // with no row there is nothing to fill and the list is not opened.
    if (!enEdicionDetalleRampa(m_detalle)) {
        if (!TablaConFila(m_detalle))
            return;
        m_detalle.edit();
    }
    MemTable& consulta = c.consulta();
    PreparaConsulta(consulta);
    const QString nomMenu = m_contexto.ventana.NomMenu();
    const QString captionMenu = m_contexto.ventana.CaptionMenu();
    // The two lists pair up by position: for a route, V_COD goes to V_COD_RUT_DIS and V_DES to
    // V_DES_RUT_DIS.
    QStringList origen{u"V_COD"_s}, destino{c.campo};
    if (!c.nombre.isEmpty()) {
        origen.append(c.campoNombreConsulta);
        destino.append(c.nombre);
    }
    // The choice brought its name along, so the code is noted as looked up and the post does not
    // search for it again.
    if (SeleccionaRegistroCampos(fabrica, &m_detalle, origen, destino, nomMenu, captionMenu, QString(), QString(), false))
        m_descritos[codigo] = m_detalle.value(c.campo).toString();
}

void PaginaDetalleRampa::Describe(int codigo)
{
    const Codigo& c = m_codigos.at(codigo);
    if (c.nombre.isEmpty() || !enEdicionDetalleRampa(m_detalle))
        return;
    const QString valor = m_detalle.value(c.campo).toString();
    if (valor == m_descritos.at(codigo))
        return;
    // Noted before the lookup: the field's handler looks the code up when it changes, and the call
    // made again before the post finds it unchanged and returns.
    m_descritos[codigo] = valor;
    // A code of exactly one blank is noted but not looked up.
    if (valor == u" "_s)
        return;
    MemTable& consulta = c.consulta();
    PreparaConsulta(consulta);
    // PreparaConsulta does nothing by default, so a lookup table still closed is opened here; the
    // routes page has already opened its own.
    if (!consulta.isActive())
        consulta.open();
    ValidaCodigoCampos(consulta, &m_detalle, {valor}, u"V_COD"_s, QString(), true, {c.campoNombreConsulta}, {c.nombre});
}

void PaginaDetalleRampa::GrabaPendiente()
{
    if (enEdicionDetalleRampa(m_detalle))
        m_detalle.post();
}

// Both codes search the same branch table: index 0 is the start of the range and index 1 its end,
// each with its own name field.
PaginaAgenciasRampa::PaginaAgenciasRampa(ContextoPagina<RampaMostrada>& contexto, Contexto propio, dataset::MemTable& detalle,
                                         std::function<dataset::MemTable&()> agencias, QWidget* padre)
    : PaginaDetalleRampa(u"tsAgenciaDistribucion"_s, u"&Agencia distribución"_s, contexto, std::move(propio), detalle,
                         {{u"V_COD_AGE_DIS_INI"_s, u"Cód. agencia distribución inicio"_s, u"V_NOM_AGE_DIS_INI"_s,
                           u"Agencia distribución inicio"_s, u"TfManConsAgencias"_s, agencias, u"V_NOM"_s,
                           rsTeclasAgencia.text() + u", "_s + rsgTeclasEdBase.text()},
                          {u"V_COD_AGE_DIS_FIN"_s, u"Cód. agencia distribución fin"_s, u"V_NOM_AGE_DIS_FIN"_s,
                           u"Agencia distribución fin"_s, u"TfManConsAgencias"_s, agencias, u"V_NOM"_s,
                           rsTeclasAgencia.text() + u", "_s + rsgTeclasEdBase.text()}},
                         padre)
{
}

void PaginaAgenciasRampa::TrasInsertar(const dataset::MemTable& fila)
{
    // A range is known to the model by its two ends together, so both are passed here and again
    // when it is deleted.
    Modelo().AnadeRangoAgencias(fila.value(u"V_COD_AGE_DIS_INI"_s).toString(), fila.value(u"V_COD_AGE_DIS_FIN"_s).toString());
}

void PaginaAgenciasRampa::AntesBorrar(const dataset::MemTable& fila)
{
    Modelo().BorraRangoAgencias(fila.value(u"V_COD_AGE_DIS_INI"_s).toString(), fila.value(u"V_COD_AGE_DIS_FIN"_s).toString());
}

PaginaRutasRampa::PaginaRutasRampa(ContextoPagina<RampaMostrada>& contexto, Contexto propio, dataset::MemTable& detalle,
                                   std::function<dataset::MemTable&()> rutas, QWidget* padre)
    : PaginaDetalleRampa(u"tsRutasDistribucion"_s, u"&Rutas distribución"_s, contexto, std::move(propio), detalle,
                         {{u"V_COD_RUT_DIS"_s, u"Cód. ruta distribución"_s, u"V_DES_RUT_DIS"_s, u"Ruta distribución"_s,
                           u"TfManConsRutasDistribucion"_s, rutas, u"V_DES"_s, rsgTeclasEdBase.text()}},
                         padre)
{
}

void PaginaRutasRampa::TrasInsertar(const dataset::MemTable& fila)
{
    Modelo().AnadeRutaDis(fila.value(u"V_COD_RUT_DIS"_s).toString());
}

void PaginaRutasRampa::AntesBorrar(const dataset::MemTable& fila)
{
    Modelo().BorraRutaDis(fila.value(u"V_COD_RUT_DIS"_s).toString());
}

void PaginaRutasRampa::PreparaConsulta(dataset::MemTable& rutas)
{
    // Without a function for the branch, the parameter is the empty text.
    const QString agencia = Propio().agencia ? Propio().agencia() : QString();
    // Routes are fetched again only when the branch has changed or the table is closed, since this
    // runs before each lookup. The table is closed before its parameter is set and opened after.
    if (rutas.param(u"V_COD_AGE"_s).value_or(core::Variant()).toString() == agencia && rutas.isActive())
        return;
    rutas.close();
    rutas.setParam(u"V_COD_AGE"_s, agencia);
    rutas.open();
}

} // namespace distribucion
