/*
 * Turns keys and double clicks on registered grids into presses of named buttons, and chains extra
 * hooks onto table handlers. A key press arrives in eventFilter from the grid's site, whose
 * parents are climbed to find the grid and then its family. Each chaining notes the table's
 * earlier handler in m_previos, from which Restaura, also called by the destructor, puts it back.
 */
#include "framework/forms/RejillasFormulario.h"

#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QKeyEvent>

RejillasFormulario::RejillasFormulario(Context context, QObject* parent) : QObject(parent), m_context(std::move(context))
{
}

RejillasFormulario::~RejillasFormulario()
{
    Restaura();
}

void RejillasFormulario::AnadeFamilia(const Familia& familia)
{
    if (!familia.vista)
        return;
    m_familias.append(familia);
    if (!familia.dobleClic.isEmpty())
        familia.vista->setCellDoubleClickHandler([this, boton = familia.dobleClic] { m_context.pulsa(boton); });
    familia.vista->site()->installEventFilter(this);
}

// The pointer leads into m_familias, so it must not be kept across a call to AnadeFamilia.
const RejillasFormulario::Familia* RejillasFormulario::familiaDe(const widgets::GridTableView* vista) const
{
    for (const Familia& f : m_familias)
        if (f.vista == vista)
            return &f;
    return nullptr;
}

bool RejillasFormulario::TeclaNuevo(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Plus && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool RejillasFormulario::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* site = qobject_cast<widgets::GridSite*>(watched);
        widgets::GridTableView* vista = nullptr;
        // The event comes from the site and not from the grid, so the nearest grid among its
        // ancestors is taken. Any other watched object leaves vista null.
        for (QWidget* w = site ? site->parentWidget() : nullptr; w && !vista; w = w->parentWidget())
            vista = qobject_cast<widgets::GridTableView*>(w);
        if (const Familia* f = vista ? familiaDe(vista) : nullptr) {
            const auto* tecla = static_cast<QKeyEvent*>(event);
            QString boton;
            if (tecla->key() == Qt::Key_Delete)
                boton = f->supr;
            else if (TeclaNuevo(*tecla))
                boton = f->mas;
            // With no button named for the key, the event goes on to the grid. Otherwise it is
            // consumed, so the grid does not act on it as well.
            if (!boton.isEmpty()) {
                m_context.pulsa(boton);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// Keeps the first handler per table and kind. With own handler H and hooks g1 and g2, the second
// chaining finds the wrapper of H and g1 as its previous handler; recording that too would make
// Restaura put g1 back.
void RejillasFormulario::guardaPrevio(dataset::MemTable& tabla, bool despuesDesplazar, const dataset::MemTable::TableHandler& manejador)
{
    for (const Previo& p : std::as_const(m_previos))
        if (p.tabla == &tabla && p.despuesDesplazar == despuesDesplazar)
            return;
    m_previos.append({&tabla, despuesDesplazar, manejador});
}

// The earlier handler is captured by the new one, so repeated chaining nests: H runs first, then
// g1, then g2.
void RejillasFormulario::EncadenaDespuesDesplazar(dataset::MemTable& tabla, std::function<void()> gancho)
{
    dataset::MemTable::TableHandler previo = tabla.afterScroll();
    guardaPrevio(tabla, true, previo);
    tabla.setAfterScroll([previo, gancho = std::move(gancho)](dataset::MemTable& t) {
        if (previo)
            previo(t);
        gancho();
    });
}

void RejillasFormulario::EncadenaAntesBorrar(dataset::MemTable& tabla, dataset::MemTable::TableHandler gancho)
{
    dataset::MemTable::TableHandler previo = tabla.beforeDelete();
    guardaPrevio(tabla, false, previo);
    tabla.setBeforeDelete([previo, gancho = std::move(gancho)](dataset::MemTable& t) {
        if (previo)
            previo(t);
        gancho(t);
    });
}

// Overwrites whatever handler the table has by now, including one set by others after the
// chaining.
void RejillasFormulario::Restaura()
{
    for (const Previo& p : std::as_const(m_previos)) {
        if (!p.tabla)
            continue;
        if (p.despuesDesplazar)
            p.tabla->setAfterScroll(p.manejador);
        else
            p.tabla->setBeforeDelete(p.manejador);
    }
    // Makes Encadenados false and turns a second call, such as the destructor's, into a no-op.
    m_previos.clear();
}
