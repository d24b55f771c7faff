/*
 * Moves between a record's own destination and the rows of its table, keeping view, edit state and
 * counter in step. A move to a row runs PostDestino, the table step, editaFila and muestraFila, in
 * that order, and closes with finPaso. The owner supplies the behaviour through Contexto:
 * muestraFilas and enFilas are called unchecked and must be set, while the other callbacks may be
 * empty.
 */
#include "framework/forms/NavegacionDestinos.h"

#include "data/TableOperations.h"
#include "platform/dataset/MemTable.h"

#include <QtWidgets/QLabel>

using dataset::MemTable;

namespace {

bool editando(const MemTable& t)
{
    return t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert;
}

} // namespace

NavegacionDestinos::NavegacionDestinos(Contexto contexto) : m_c(std::move(contexto)) {}

MemTable* NavegacionDestinos::tabla() const
{
    return m_c.tabla ? m_c.tabla() : nullptr;
}

bool NavegacionDestinos::HayFilas() const
{
    const MemTable* t = tabla();
    return t && t->isActive() && !t->isEmpty();
}

void NavegacionDestinos::PostDestino() const
{
    if (MemTable* t = tabla(); t && t->isActive() && editando(*t))
        t->post();
}

void NavegacionDestinos::editaFila() const
{
    MemTable* t = tabla();
    // Runs after the move, so PostDestino has dealt with the old row and this edit concerns the
    // new one. An absent callback means yes.
    if (HayFilas() && !editando(*t) && (!m_c.editaFila || m_c.editaFila()))
        t->edit();
}

void NavegacionDestinos::muestraFila()
{
    m_c.muestraFilas(true);
    ActualizaContadorDestinos();
    if (m_c.trasMover)
        m_c.trasMover(true);
}

void NavegacionDestinos::muestraPropia()
{
    m_c.muestraFilas(false);
    ActualizaContadorDestinos();
    if (m_c.trasMover)
        m_c.trasMover(false);
}

void NavegacionDestinos::finPaso() const
{
    if (m_c.trasPaso)
        m_c.trasPaso();
}

void NavegacionDestinos::PrimerDestino()
{
    // The first row counts as the first destination only when principalHecho says so; with no
    // callback or no rows the own destination is shown.
    if (m_c.principalHecho && m_c.principalHecho() && HayFilas()) {
        PostDestino();
        tabla()->first();
        editaFila();
        muestraFila();
    } else {
        // The row is left as it is: leaving the rows' view posts nothing.
        muestraPropia();
    }
    finPaso();
}

void NavegacionDestinos::DestinoAnterior()
{
    if (m_c.enFilas()) {
        // A row being appended takes its place first.
        PostDestino();
        // From row 3 this goes to row 2; from row 1 it falls to the own destination, unless
        // principalHecho returns true, and then the rows' view stays.
        if (HayFilas() && tabla()->recNo() > 1) {
            tabla()->prior();
            editaFila();
            muestraFila();
        } else if (!m_c.principalHecho || !m_c.principalHecho()) {
            muestraPropia();
        }
    }
    finPaso();
}

void NavegacionDestinos::DestinoSiguiente()
{
    if (HayFilas()) {
        PostDestino();
        // From the own destination to the first row; on the last row the cursor stays.
        if (m_c.enFilas())
            tabla()->next();
        else
            tabla()->first();
        editaFila();
        muestraFila();
    }
    finPaso();
}

void NavegacionDestinos::UltimoDestino()
{
    if (HayFilas()) {
        PostDestino();
        tabla()->last();
        editaFila();
        muestraFila();
    }
    finPaso();
}

void NavegacionDestinos::NuevoDestino()
{
    MemTable* t = tabla();
    if (!t)
        return;
    PostDestino();
    // A row can only be appended to an open table, so a closed one is first opened empty.
    if (!t->isActive())
        AbreTablaVacia(*t);
    t->append();
    if (m_c.nuevaFila)
        m_c.nuevaFila();
    m_c.muestraFilas(true);
    ActualizaContadorDestinos();
    if (m_c.trasNuevo)
        m_c.trasNuevo();
    finPaso();
}

QString NavegacionDestinos::TextoContador() const
{
    const MemTable* t = tabla();
    const bool activa = t && t->isActive();
    const bool insertando = activa && t->state() == MemTable::State::Insert;
    // A total callback is taken as it is; the additions belong to the default only. With
    // recordCount 3 the default is 4, and the second row by position reads 3/4.
    const int total = m_c.total ? m_c.total() : (activa ? t->recordCount() : 0) + 1 + (insertando ? 1 : 0);
    int n = 1;
    if (activa && m_c.enFilas())
        n = insertando ? total : (m_c.numeracion == Numeracion::Creacion ? t->recId() : t->recNo()) + 1;
    return QString::number(n) + u'/' + QString::number(total);
}

void NavegacionDestinos::ActualizaContadorDestinos()
{
    // QPointer turns null when the label is deleted, so a late update does nothing.
    if (!m_contador)
        return;
    m_contador->setText(TextoContador());
    m_contador->repaint();
}
