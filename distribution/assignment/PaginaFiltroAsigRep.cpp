#include "distribution/assignment/PaginaFiltroAsigRep.h"

#include "base/appListasChequeo.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaFiltroAsigRep::PaginaFiltroAsigRep(const QString& nombre, const QString& caption, ContextoPagina<ModeloInfAsigRep> contexto, QWidget* padre)
    : PaginaFormulario(nombre, caption, padre), m_contexto(contexto)
{
}

PaginaListaAsigRep::PaginaListaAsigRep(Definicion definicion, ContextoPagina<ModeloInfAsigRep> contexto, QWidget* padre)
    : PaginaFiltroAsigRep(definicion.pagina, definicion.caption, contexto, padre), m_definicion(std::move(definicion))
{
    auto* columna = new QVBoxLayout(this);
    m_todos = new QCheckBox(m_definicion.textoCaja, this);
    m_todos->setObjectName(m_definicion.caja);
    m_todos->setChecked(true);
    m_lista = new widgets::CheckList(this);
    m_lista->setObjectName(m_definicion.lista);
    m_lista->setAllBox(m_todos);
    QFont fija = m_lista->font();
    fija.setFamily(u"Courier New"_s);
    fija.setStyleHint(QFont::TypeWriter);
    m_lista->setFont(fija);
    columna->addWidget(m_todos);
    columna->addWidget(m_lista, 1);
}

void PaginaListaAsigRep::Crea(ComandosFormulario& comandos)
{
    PaginaFiltroAsigRep::Crea(comandos);
    dataset::MemTable& tabla = m_definicion.tabla();
    if (!tabla.isActive())
        tabla.open();
    m_lista->clearItems();
    m_codigos.clear();
    CargaListaChequeo(tabla, *m_lista, u"V_COD"_s, m_definicion.descripcion, m_codigos, m_definicion.filtro, QString(), u"V_COD"_s,
                      m_todos->isChecked(), true, 0, false);
}

void PaginaListaAsigRep::Lee(FiltroInfAsigRep& filtro) const
{
    CodigosInfAsigRep& destino = filtro.*(m_definicion.destino);
    destino = {m_todos->isChecked(), {}};
    for (int i = 0; i < m_lista->itemCount(); ++i)
        if (m_lista->isItemChecked(i))
            destino.codigos.append(m_codigos.value(i));
}

QList<std::pair<QObject*, QString>> PaginaListaAsigRep::PropiedadesPerfil() const
{
    return {{m_todos, u"checked"_s}};
}

} // namespace distribucion
