/*
 * Keeps a check list and a parallel list of codes in step, so that item i of one belongs to code i
 * of the other. Carga or CopiaDe fills both, Lista reads the ticks back as codes, and
 * AnadeListaFiltro turns that result into a condition of the query.
 */
#include "pickups/reports/PaginaListaFiltro.h"

#include "data/QueryFragment.h"
#include "base/appListasChequeo.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>

using namespace Qt::Literals::StringLiterals;

void AnadeListaFiltro(QueryFragment& consulta, const QString& columna, const ListaFiltroRecogidas& lista,
                      const QString& falta)
{
    consulta.addCodes(columna, lista.codigos, lista.todas, falta);
}

PaginaListaFiltro::PaginaListaFiltro(const Nombres& nombres, QWidget* padre) : PaginaFormulario(nombres.pagina, nombres.caption, padre)
{
    auto* fila = new QHBoxLayout(this);
    m_todas = new QCheckBox(nombres.textoCaja, this);
    m_todas->setObjectName(nombres.caja);
    m_todas->setChecked(true);
    m_lista = new widgets::CheckList(this);
    m_lista->setObjectName(nombres.lista);
    m_lista->setAllBox(m_todas);
    fila->addWidget(m_todas, 0, Qt::AlignTop);
    fila->addWidget(m_lista, 1);
}

void PaginaListaFiltro::Carga(dataset::MemTable& tabla, const QString& campoCodigo, const QString& campoDescripcion,
                              const QString& filtro)
{
    // Both are emptied together: leftover codes would shift every index that Lista looks up.
    m_lista->clearItems();
    m_codigos.clear();
    CargaListaChequeo(tabla, *m_lista, campoCodigo, campoDescripcion, m_codigos, filtro, QString(), QString(), true, false, 0, false);
    MarcaListaChequeo(*m_lista, m_todas->isChecked());
}

// Ticks are not copied: each item starts as this page's own box says. The other page must not be
// this one, as the list is emptied before the source is read.
void PaginaListaFiltro::CopiaDe(const PaginaListaFiltro& otra)
{
    m_lista->clearItems();
    for (int i = 0; i < otra.m_lista->itemCount(); ++i)
        m_lista->addItem(otra.m_lista->itemCode(i), otra.m_lista->itemText(i), m_todas->isChecked());
    m_codigos = otra.m_codigos;
}

ListaFiltroRecogidas PaginaListaFiltro::Lista() const
{
    ListaFiltroRecogidas out{m_todas->isChecked(), {}};
    for (int i = 0; i < m_lista->itemCount(); ++i) {
        // value(i) gives an empty string, not a failure, if the codes ever ran shorter than the
        // items.
        if (m_lista->isItemChecked(i))
            out.codigos.append(m_codigos.value(i));
    }
    return out;
}
