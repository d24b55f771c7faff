#include "distribution/closing/PaginaListaRecep.h"

#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appListasChequeo.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaListaRecep::PaginaListaRecep(Lista lista, ContextoPagina<ModeloInfRecepEnvRep> contexto, QWidget* padre)
    : PaginaFormulario(lista == Lista::Repartidores ? u"tsRepartidores"_s : u"tsUltEstado"_s,
                       lista == Lista::Repartidores ? u"Repartidores"_s : u"Últ. estado"_s, padre),
      m_lista(lista), m_contexto(contexto)
{
    auto* columna = new QVBoxLayout(this);
    const bool repartidores = lista == Lista::Repartidores;
    chbTodos = new QCheckBox(u"Todos"_s, this);
    chbTodos->setObjectName(repartidores ? u"chbTodosRep"_s : u"chbTodosEst"_s);
    chlbLista = new widgets::CheckList(this);
    chlbLista->setObjectName(repartidores ? u"chlbRepartidores"_s : u"chlbEstados"_s);
    chlbLista->setAllBox(chbTodos);
    chbTodos->setChecked(true);
    columna->addWidget(chbTodos);
    columna->addWidget(chlbLista, 1);
}

void PaginaListaRecep::Carga()
{
    chlbLista->clearItems();
    m_codigos.clear();
    const bool marcado = chbTodos->isChecked();
    if (m_lista == Lista::Repartidores)
        CargaListaChequeo(fcdmMantenimientos->tbRepartidores, *chlbLista, u"V_COD"_s, u"V_NOM"_s, m_codigos, QString(), QString(),
                          u"V_COD"_s, marcado, true, 0, false);
    else
        CargaListaChequeo(fcdmConsultas->tbConsTipoEstados, *chlbLista, u"V_COD"_s, u"V_DES"_s, m_codigos,
                          u"B_ACTIVO <> 0 and (V_APLICABLE = "_s + querytext::quoted(u"A"_s) + u" or V_APLICABLE = "_s
                              + querytext::quoted(u"E"_s) + u')',
                          QString(), QString(), marcado, false, 0, false);
}

void PaginaListaRecep::Lee(FiltroInfRecepEnvRep& filtro) const
{
    QStringList marcados;
    for (int i = 0; i < chlbLista->count() && i < m_codigos.size(); ++i)
        if (chlbLista->isItemChecked(i))
            marcados << m_codigos.at(i);
    if (m_lista == Lista::Repartidores) {
        filtro.todosRepartidores = chbTodos->isChecked();
        filtro.repartidores = marcados;
    } else {
        filtro.todosEstados = chbTodos->isChecked();
        filtro.estados = marcados;
    }
}

} // namespace distribucion
