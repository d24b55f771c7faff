/*
 * Writes a boolean mark column over the rows of a grid's table and reads it back. Marca and
 * RecorreMarcadasVisibles walk under a FiltroRejillaAplicado, which puts the table's earlier
 * filter back on scope exit, while Marcadas counts under the table's own filter. MarcadoRejilla
 * keeps references to the view, the button and the caller's flag, so all three must outlive it.
 */
#include "framework/forms/MarcadoRejilla.h"

#include "data/GridOperations.h"
#include "data/TableOperations.h"
#include "platform/core/Variant.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QScopeGuard>

#include <span>
#include <QtGui/QAction>

using namespace Qt::Literals::StringLiterals;

namespace {

bool abiertaMarcado(const dataset::MemTable* tabla)
{
    return tabla && tabla->isActive();
}

} // namespace

FiltroRejillaAplicado::FiltroRejillaAplicado(widgets::GridTableView& vista) : m_tabla(vista.table())
{
    // The call receives m_filtrado and m_filtro to carry the earlier filter; the destructor writes
    // them back only when it returned true, so a closed table is left alone.
    if (abiertaMarcado(m_tabla))
        m_aplicado = AplicaFiltroRejilla(vista, true, m_filtrado, m_filtro);
}

FiltroRejillaAplicado::~FiltroRejillaAplicado()
{
    if (m_aplicado) {
        m_tabla->setFilter(m_filtro);
        m_tabla->setFiltered(m_filtrado);
    }
}

MarcadoRejilla::MarcadoRejilla(widgets::GridTableView& vista, QAction& boton, QString campo, bool& todosMarcados)
    : m_vista(vista), m_boton(boton), m_campo(std::move(campo)), m_todosMarcados(todosMarcados)
{
}

MarcadoRejilla::~MarcadoRejilla()
{
    // The lambda captures this but is bound to the view, which can live longer; without the
    // disconnect a later click would reach a destroyed object.
    QObject::disconnect(m_pulsacion);
}

void MarcadoRejilla::InvierteAlPulsar()
{
    widgets::GridSite* site = m_vista.site();
    // A live connection ends the call, so calling twice does not invert a mark twice per click.
    if (!site || m_pulsacion)
        return;
    m_pulsacion = QObject::connect(site, &QAbstractItemView::clicked, &m_vista, [this] {
        const widgets::GridColumn* columna = m_vista.focusedColumn();
        if (columna && columna->fieldName() == m_campo)
            Invierte();
    });
}

bool MarcadoRejilla::Marca()
{
    dataset::MemTable* t = m_vista.table();
    if (!abiertaMarcado(t))
        return false;
    const dataset::MemTable::Bookmark actual = t->bookmark();
    m_vista.beginUpdate();
    t->disableControls();
    // Locals die in reverse order: filtro, declared below, first puts the earlier filter back,
    // then this guard runs. The bookmark must wait for that, because the current row may be one
    // the filter row hid. The guard also covers the early return on no rows.
    const auto restaura = qScopeGuard([&] {
        t->enableControls();
        m_vista.endUpdate();
        if (t->bookmarkValid(actual))
            t->gotoBookmark(actual);
    });
    const FiltroRejillaAplicado filtro(m_vista);
    if (t->recordCount() == 0)
        return false;
    // With the flag false marca is true, and rows holding true, false, false get two writes; the
    // flag then becomes true and the next press unmarks.
    const bool marca = !m_todosMarcados;
    // Only the rows whose mark changes are written: a query's fresh rows cost no write.
    const int campo = t->fieldIndex(m_campo);
    const core::Variant valor(marca);
    for (t->first(); !t->eof(); t->next())
        if (t->value(campo).toBool() != marca)
        {
            const CampoEscrito escrito{campo, &valor};
            EscribeSinRegistrar(*t, std::span<const CampoEscrito>(&escrito, 1));
        }
    const QString texto = marca ? u"Desmarcar todos"_s : u"Marcar todos"_s;
    m_boton.setText(texto);
    m_boton.setToolTip(texto);
    m_todosMarcados = marca;
    return true;
}

void MarcadoRejilla::Reinicia()
{
    // Marca negates the flag, so true here yields false marks.
    m_todosMarcados = true;
    Marca();
}

void MarcadoRejilla::Invierte()
{
    dataset::MemTable* t = m_vista.table();
    if (abiertaMarcado(t) && t->recordCount() > 0)
        EscribeSinRegistrar(*t, {m_campo}, {core::Variant(!t->value(m_campo).toBool())});
}

int MarcadoRejilla::Marcadas() const
{
    dataset::MemTable* t = m_vista.table();
    if (!abiertaMarcado(t))
        return 0;
    int n = 0;
    const dataset::MemTable::Bookmark actual = t->bookmark();
    t->disableControls();
    for (t->first(); !t->eof(); t->next())
        n += t->value(m_campo).toBool() ? 1 : 0;
    if (t->bookmarkValid(actual))
        t->gotoBookmark(actual);
    t->enableControls();
    return n;
}

bool MarcadoRejilla::RecorreMarcadasVisibles(const std::function<void(const dataset::MemTable&)>& visita) const
{
    dataset::MemTable* t = m_vista.table();
    if (!abiertaMarcado(t))
        return false;
    const dataset::MemTable::Bookmark actual = t->bookmark();
    t->disableControls();
    // The guard also restores the row when visita throws, after filtro has put the filter back.
    const auto restaura = qScopeGuard([&] {
        t->enableControls();
        if (t->bookmarkValid(actual))
            t->gotoBookmark(actual);
    });
    const FiltroRejillaAplicado filtro(m_vista);
    const int campo = t->fieldIndex(m_campo);
    for (t->first(); !t->eof(); t->next())
        if (t->value(campo).toBool())
            visita(*t);
    return true;
}
