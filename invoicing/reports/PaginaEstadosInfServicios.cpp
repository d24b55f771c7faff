/*
 * Builds two radio groups side by side and copies their choices into the report's filter as plain
 * indices. Both groups come from one helper, which relies on the unrestricted item being the last
 * of the list. The filter is not touched until Lee is called.
 */
#include "invoicing/reports/PaginaEstadosInfServicios.h"

#include "platform/widgets/RadioGroup.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace facturacion {

namespace {

// The group's items, each button named after the group and its index, the last ("Todos") chosen.
widgets::RadioGroup* grupoInfServicios(const QString& nombre, const QString& titulo, std::initializer_list<QString> items, int columnas,
                                       QWidget* padre)
{
    auto* grupo = new widgets::RadioGroup(titulo, padre);
    grupo->setObjectName(nombre);
    grupo->setColumns(columnas);
    for (const QString& item : items) {
        const int indice = grupo->addItem(item);
        grupo->button(indice)->setObjectName(nombre + QString::number(indice));
    }
    // Index of the last item: 3 for the four service states, 5 for the six of the second group.
    grupo->setItemIndex(int(items.size()) - 1);
    return grupo;
}

} // namespace

PaginaEstadosInfServicios::PaginaEstadosInfServicios(ContextoPagina<ModeloInfServicios> contexto, QWidget* padre)
    : PaginaFormulario(u"tsEstados"_s, u" Visualizar servicios "_s, padre), m_contexto(contexto)
{
    auto* fila = new QHBoxLayout(this);
    rgVisualizar = grupoInfServicios(u"rgVisualizar"_s, u" Visualizar servicios "_s,
                                     {u"Pendientes"_s, u"En curso"_s, u"Finalizados"_s, u"Todos"_s}, 1, this);
    rgVisualizarLocales =
        grupoInfServicios(u"rgVisualizarLocales"_s, u" Visualizar locales "_s,
                          {u"Pendientes"_s, u"En curso"_s, u"Aceptados"_s, u"Completados"_s, u"Incidencias"_s, u"Todos"_s}, 2, this);
    fila->addWidget(rgVisualizar);
    fila->addWidget(rgVisualizarLocales);
}

void PaginaEstadosInfServicios::Lee(FiltroInfServicios& filtro) const
{
    // The position is the stored value: 2 is "Finalizados" in the first group but "Aceptados" in
    // the second. Reordering or inserting items changes what the filter means.
    filtro.servicios = rgVisualizar->itemIndex();
    filtro.locales = rgVisualizarLocales->itemIndex();
}

} // namespace facturacion
