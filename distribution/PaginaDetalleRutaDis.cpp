/*
 * Implements the part that the route's detail tabs share: a row of key editors built from
 * CamposClave, a grid over the tab's table, and the handler chain that reports changes to the
 * derived class. A new row comes either from the typed keys (AnadeFila) or from a lookup (Busca);
 * both append, let CompletaFila add the rest, and post. The post then runs through the handlers
 * set by Engancha, so Engancha must have been called for FilaGrabada and FilaBorrada to be
 * reached.
 */
#include "distribution/PaginaDetalleRutaDis.h"

#include "data/ManejaTeclado.h"
#include "distribution/RutaDistribucionMostrada.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

PaginaDetalleRutaDis::PaginaDetalleRutaDis(const QString& nombre, const QString& caption, MemTable& tabla, RutaDistribucionMostrada& modelo,
                                           ContextoPaginaRutaDis contexto, QWidget* padre)
    : PaginaFormulario(nombre, caption, padre), m_tabla(tabla), m_modelo(modelo), m_contexto(std::move(contexto))
{
    ConBarra(QString(), {});
    m_entrada = new QWidget(this);
    // The first two characters of the page name are replaced: a page called tsX gets pnNuevoX here
    // and grdX for its grid in Crea.
    m_entrada->setObjectName(u"pnNuevo"_s + nombre.mid(2));
    auto* fila = new QHBoxLayout(m_entrada);
    fila->setContentsMargins(0, 0, 0, 0);
    layout()->addWidget(m_entrada);
}

PaginaDetalleRutaDis::~PaginaDetalleRutaDis()
{
    // The chained handlers capture this page, so they must leave the table before the page is
    // destroyed.
    Restaura();
}

void PaginaDetalleRutaDis::Crea(ComandosFormulario&)
{
    auto* fila = static_cast<QHBoxLayout*>(m_entrada->layout());
    for (const auto& [campo, caption] : CamposClave()) {
        auto* etiqueta = new QLabel(caption, m_entrada);
        auto* edit = new QLineEdit(m_entrada);
        edit->setObjectName(u"ed"_s + campo);
        // A field that is absent or has no size leaves the editor without a length limit of its
        // own.
        if (m_tabla.fieldIndex(campo) >= 0 && m_tabla.field(m_tabla.fieldIndex(campo)).size() > 0)
            edit->setMaxLength(m_tabla.field(m_tabla.fieldIndex(campo)).size());
        etiqueta->setBuddy(edit);
        edit->installEventFilter(this);
        fila->addWidget(etiqueta);
        fila->addWidget(edit);
        m_edits.append(edit);
    }
    fila->addStretch(1);
    // Enter on the last editor takes the row, which the keyboard's rule would not do.
    if (!m_edits.isEmpty())
        m_edits.last()->setProperty(ManejaTeclado::OwnKeyHandlerProperty, true);

    m_rejilla = NuevaRejilla(this, u"grd"_s + objectName().mid(2), m_tabla, Columnas());
    layout()->addWidget(m_rejilla);
    m_vista = m_rejilla->activeTableView();
    m_vista->setColumnAutoWidth(true);
    m_vista->setNavigatorVisible(true);
    m_vista->setFilterRowVisible(false);
    widgets::GridTableView::Options opciones = m_vista->options();
    opciones.inserting = false;
    opciones.appending = false;
    m_vista->setOptions(opciones);
    // An existing range, type or courier may be deleted, not changed.
    for (widgets::GridColumn* columna : m_vista->columns())
        if (columna->kind() != widgets::GridColumn::Kind::CheckBox)
            columna->setEditable(false);
}

void PaginaDetalleRutaDis::AnadeEntrada(QWidget* control)
{
    auto* fila = static_cast<QHBoxLayout*>(m_entrada->layout());
    // The last layout item is the stretch added by Crea, so this index puts the control after the
    // key editors and before the stretch.
    fila->insertWidget(fila->count() - 1, control);
}

QLineEdit* PaginaDetalleRutaDis::Entrada(const QString& campo) const
{
    for (QLineEdit* e : m_edits)
        if (e->objectName() == u"ed"_s + campo)
            return e;
    return nullptr;
}

void PaginaDetalleRutaDis::Engancha()
{
    // A second call would save the chained handlers as the table's own and run the tab's steps
    // twice for one post.
    if (m_propios)
        return;
    m_propios = m_tabla.handlers();
    const MemTable::TableHandler antesGrabar = m_propios->beforePost;
    const MemTable::TableHandler antesBorrar = m_propios->beforeDelete;
    // An exception from the table's own handler skips FilaGrabada, so a row it rejects is not
    // reported as posted.
    m_tabla.setBeforePost([this, antesGrabar](MemTable& t) {
        AntesGrabar(t);
        if (antesGrabar)
            antesGrabar(t);
        FilaGrabada(t);
    });
    m_tabla.setBeforeDelete([this, antesBorrar](MemTable& t) {
        if (antesBorrar)
            antesBorrar(t);
        FilaBorrada(t);
    });
}

void PaginaDetalleRutaDis::Restaura()
{
    if (!m_propios)
        return;
    m_tabla.setBeforePost(m_propios->beforePost);
    m_tabla.setBeforeDelete(m_propios->beforeDelete);
    // Emptying the saved copy lets Engancha chain again later.
    m_propios.reset();
}

void PaginaDetalleRutaDis::GrabaPendiente()
{
    if (m_tabla.state() == MemTable::State::Edit || m_tabla.state() == MemTable::State::Insert)
        m_tabla.post();
}

void PaginaDetalleRutaDis::AnadeFila()
{
    GrabaPendiente();
    m_tabla.append();
    try {
        // CamposClave is also what Crea built the editors from, so index i means the same field in
        // both lists; a subclass must keep its number and order constant.
        const QList<std::pair<QString, QString>> clave = CamposClave();
        for (qsizetype i = 0; i < clave.size(); ++i)
            m_tabla.setValue(clave[i].first, m_edits[i]->text().trimmed());
        CompletaFila(m_tabla);
        m_tabla.post();
    } catch (...) {
        // The row goes; the editors keep what was typed for a correction.
        m_tabla.cancel();
        throw;
    }
    // Reached only after a successful post.
    for (QLineEdit* e : m_edits)
        e->clear();
    if (!m_edits.isEmpty())
        m_edits.first()->setFocus(Qt::OtherFocusReason);
}

bool PaginaDetalleRutaDis::Busca()
{
    const std::optional<Busqueda> b = BusquedaClave();
    if (!b || !m_contexto.elige)
        return false;
    GrabaPendiente();
    m_tabla.append();
    try {
        // The row is already appended, because the lookup writes into it; declining the choice
        // therefore has to cancel it.
        if (!m_contexto.elige(b->clase, m_tabla, b->origen, b->campos)) {
            m_tabla.cancel();
            return false;
        }
        CompletaFila(m_tabla);
        m_tabla.post();
    } catch (...) {
        m_tabla.cancel();
        throw;
    }
    for (QLineEdit* e : m_edits)
        e->clear();
    return true;
}

QString PaginaDetalleRutaDis::Texto(const MemTable& tabla, const QString& campo)
{
    const core::Variant v = tabla.value(campo);
    return v.isEmpty() ? QString() : v.toString();
}

bool PaginaDetalleRutaDis::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !m_edits.isEmpty()) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // F3 is taken only when the tab has a lookup. Otherwise it goes on to the base class like
        // other keys, while returning true stops the key here.
        if (tecla == Qt::Key_F3 && watched == m_edits.first() && BusquedaClave()) {
            TfFormBase::EjecutaComando([this] { Busca(); });
            return true;
        }
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && watched == m_edits.last()) {
            TfFormBase::EjecutaComando([this] { AnadeFila(); });
            return true;
        }
    }
    return PaginaFormulario::eventFilter(watched, event);
}
