/*
 * Edits one detail table of a distribution route in a grid whose columns, key fields and lookup
 * are given by the derived page. Crea builds the grid, and key cells are editable only while a row
 * is being inserted. Engancha puts handlers on the table that call the earlier ones, look up the
 * name of the code and hand the row to FilaGrabada or FilaBorrada; Restaura undoes it. Busca and
 * describe share m_descrito, the last code whose name was dealt with, so a code is not searched
 * twice in a row.
 */
#include "distribution/routes/PaginaDetalleRutaDis.h"

#include "data/TableOperations.h"
#include "distribution/routes/RutaDistribucionMostrada.h"
#include "base/gorbvisual.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace distribucion {

namespace {

bool enEdicionDetalleRutaDis(const MemTable& t)
{
    return t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert;
}

// Climbs through the parents, starting with the widget itself; a null widget is inside nothing.
bool dentroDeDetalleRutaDis(const QWidget* w, const QWidget* contenedor)
{
    for (; w; w = w->parentWidget())
        if (w == contenedor)
            return true;
    return false;
}

} // namespace

// The context and the table are kept by reference and must outlive the page.
PaginaDetalleRutaDis::PaginaDetalleRutaDis(const QString& nombre, const QString& caption,
                                           ContextoPagina<RutaDistribucionMostrada>& contexto, MemTable& tabla, Contexto propio,
                                           QWidget* padre)
    : PaginaFormulario(nombre, caption, padre), m_contexto(contexto), m_tabla(tabla), m_propio(std::move(propio))
{
    ConBarra(QString(), {});
}

PaginaDetalleRutaDis::~PaginaDetalleRutaDis()
{
    Restaura();
    if (m_vista)
        m_vista->setTable(nullptr);
}

void PaginaDetalleRutaDis::Crea(ComandosFormulario&)
{
    // The name of the grid is that of the page with its first two letters replaced by "grd".
    widgets::Grid* rejilla = NuevaRejilla(this, u"grd"_s + objectName().mid(2), m_tabla, Columnas());
    layout()->addWidget(rejilla);
    m_vista = rejilla->activeTableView();
    ConfiguraRejilla(*m_vista, false, true, false, true);
    const std::optional<Busqueda> b = BusquedaClave();
    for (widgets::GridColumn* columna : m_vista->columns()) {
        const QString campo = columna->fieldName();
        // The first field of the lookup is the code and the rest are filled from the chosen row,
        // so those are not typed. With fields {code, name}, the name column becomes read-only.
        if (b && b->campos.size() > 1 && b->campos.mid(1).contains(campo))
            columna->setEditable(false);
        if (!CamposClave().contains(campo))
            continue;
        // The button goes only to the key column that is the lookup's code, and only when the page
        // was given a function to choose with. Other key columns just get their length limit.
        const bool conBusqueda = b && !b->campos.isEmpty() && b->campos.first() == campo && m_propio.elige;
        columna->setEditPropertiesHandler([this, campo, conBusqueda](int) -> std::optional<widgets::GridColumn::EditProperties> {
            widgets::GridColumn::EditProperties p;
            // A key field missing from the table gets no length limit, as there is no field to
            // take the size from.
            if (m_tabla.fieldIndex(campo) >= 0)
                p.maxLength = m_tabla.field(campo).size();
            if (conBusqueda) {
                p.buttonText = u"..."_s;
                p.buttonClick = [this] { TfFormBase::EjecutaComando([this] { Busca(); }); };
            }
            return p;
        });
    }
    editables();
    // The key columns open and close with the table's state, so they are worked out again whenever
    // it changes.
    connect(&m_tabla, &MemTable::stateChanged, this, [this] { editables(); });
    m_vista->installEventFilter(this);
    // The focus is usually in a child of the view, such as the cell's editor, and F3 arrives
    // there.
    for (QWidget* hijo : m_vista->findChildren<QWidget*>())
        hijo->installEventFilter(this);
    // The focus gone elsewhere in the window; a lookup list or a message over it leaves the row.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
        if (m_vista && ahora && ahora->window() == m_vista->window() && dentroDeDetalleRutaDis(antes, m_vista) &&
            !dentroDeDetalleRutaDis(ahora, m_vista))
            TfFormBase::EjecutaComando([this] { GrabaPendiente(); });
    });
}

void PaginaDetalleRutaDis::editables()
{
    if (!m_vista)
        return;
    // Only an inserted row takes a key; in edit mode the key of an existing row stays closed.
    const bool insertando = m_tabla.state() == MemTable::State::Insert;
    for (const QString& campo : CamposClave())
        if (widgets::GridColumn* columna = m_vista->columnByField(campo))
            columna->setEditable(insertando);
}

void PaginaDetalleRutaDis::Engancha()
{
    // The saved handlers also serve as the sign that the page is hooked. Hooking twice would save
    // the page's own handlers as the earlier ones, and Restaura could not bring back the
    // originals.
    if (m_propios)
        return;
    m_propios = m_tabla.handlers();
    m_camposPropios = m_tabla.fieldChangeHandlers();
    const MemTable::TableHandler antesGrabar = m_propios->beforePost;
    const MemTable::TableHandler antesBorrar = m_propios->beforeDelete;
    // The order matters: the earlier handler may reject the row by throwing, then the name is
    // completed, and FilaGrabada sees the row last. It is called for edited rows as well as
    // inserted ones.
    m_tabla.setBeforePost([this, antesGrabar](MemTable& t) {
        if (antesGrabar)
            antesGrabar(t);
        // An edited row's code changes only by its field, which looked it up then.
        if (t.state() == MemTable::State::Insert)
            describe(t);
        FilaGrabada(t);
    });
    // FilaBorrada is called before the deletion, while the values of the row can still be read.
    m_tabla.setBeforeDelete([this, antesBorrar](MemTable& t) {
        if (antesBorrar)
            antesBorrar(t);
        FilaBorrada(t);
    });
    const std::optional<Busqueda> b = BusquedaClave();
    // Without a lookup there is no code to watch, and the post and delete handlers are enough.
    if (!b || b->campos.isEmpty())
        return;
    MemTable::FieldHandler previo;
    // Field names are compared ignoring case. The field's earlier handler, if it has one, keeps
    // running ahead of the lookup.
    for (const MemTable::FieldHandlerEntry& e : std::as_const(m_camposPropios))
        if (e.fieldName.compare(b->campos.first(), Qt::CaseInsensitive) == 0)
            previo = e.handler;
    m_tabla.setFieldChangeHandler(b->campos.first(), [this, previo](MemTable& t, const dataset::Field& f) {
        if (previo)
            previo(t, f);
        describe(t);
    });
}

void PaginaDetalleRutaDis::Restaura()
{
    if (!m_propios)
        return;
    m_tabla.setBeforePost(m_propios->beforePost);
    m_tabla.setBeforeDelete(m_propios->beforeDelete);
    // The page's handler is removed first, so that a field which had none before is left with
    // none.
    if (const std::optional<Busqueda> b = BusquedaClave(); b && !b->campos.isEmpty())
        m_tabla.setFieldChangeHandler(b->campos.first(), nullptr);
    m_tabla.restoreFieldChangeHandlers(m_camposPropios);
    // Emptying this last marks the page as unhooked, so Engancha can hook it again and a second
    // Restaura does nothing.
    m_propios.reset();
    m_camposPropios.clear();
}

void PaginaDetalleRutaDis::GrabaPendiente()
{
    if (enEdicionDetalleRutaDis(m_tabla))
        m_tabla.post();
}

bool PaginaDetalleRutaDis::Busca()
{
    const std::optional<Busqueda> b = BusquedaClave();
    if (!b || b->campos.isEmpty() || !m_propio.elige)
        return false;
    // The chosen values go into the current row, which is put into edit unless it already is;
    // without a row there is nothing to fill. The row is opened before the list, so a list closed
    // without a choice returns false and leaves it in edit.
    if (!enEdicionDetalleRutaDis(m_tabla)) {
        if (!TablaConFila(m_tabla))
            return false;
        m_tabla.edit();
    }
    if (!m_propio.elige(b->clase, m_tabla, b->origen, b->campos))
        return false;
    // The choice already filled the other fields, so the code is noted and describe does not look
    // it up again at the post.
    m_descrito = Texto(m_tabla, b->campos.first());
    return true;
}

void PaginaDetalleRutaDis::describe(MemTable& tabla)
{
    const std::optional<Busqueda> b = BusquedaClave();
    if (!b || b->campos.isEmpty() || !enEdicionDetalleRutaDis(tabla))
        return;
    const QString cod = Texto(tabla, b->campos.first());
    if (cod == m_descrito)
        return;
    // Blank codes are noted too, though not looked up: typing 12, clearing it and typing 12 again
    // searches twice, because the empty code came between.
    m_descrito = cod;
    if (cod.trimmed().isEmpty())
        return;
    BuscaNombre(tabla, cod);
}

QString PaginaDetalleRutaDis::Texto(const MemTable& tabla, const QString& campo)
{
    // An empty value gives an empty text, so that describe compares and trims plain strings.
    const core::Variant v = tabla.value(campo);
    return v.isEmpty() ? QString() : v.toString();
}

bool PaginaDetalleRutaDis::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3 && m_vista) {
        const std::optional<Busqueda> b = BusquedaClave();
        const widgets::GridColumn* columna = m_vista->focusedColumn();
        // F3 opens the lookup only on the code column of a row being inserted and is then
        // consumed. In any other case the key follows its normal path through the base class.
        if (b && !b->campos.isEmpty() && columna && columna->fieldName() == b->campos.first() && m_tabla.state() == MemTable::State::Insert &&
            m_propio.elige) {
            TfFormBase::EjecutaComando([this] { Busca(); });
            return true;
        }
    }
    return PaginaFormulario::eventFilter(watched, event);
}

} // namespace distribucion
