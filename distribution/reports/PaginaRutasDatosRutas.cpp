/*
 * Adds two radio groups beside a checkable list of routes and reads all three into the filter. The
 * constructor builds the groups, Carga fills the list, and Lee combines the list's selection with
 * both groups, which share one conversion from position to three-way value.
 */
#include "distribution/reports/PaginaRutasDatosRutas.h"

#include "data/TfcdmConsultas.h"
#include "platform/widgets/RadioGroup.h"

#include <QtWidgets/QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

namespace {

// The items of both groups in the order All, Yes, No.
ThreeWay opcionDatosRutas(const widgets::RadioGroup& grupo)
{
    // For the platforms group "Salida" is Yes and "Llegada" is No. Any other index, including no
    // selection, counts as All.
    switch (grupo.itemIndex()) {
    case 1:
        return ThreeWay::Yes;
    case 2:
        return ThreeWay::No;
    default:
        return ThreeWay::All;
    }
}

widgets::RadioGroup* grupoDatosRutas(const QString& nombre, const QString& titulo, std::initializer_list<QString> items, QWidget* padre)
{
    auto* grupo = new widgets::RadioGroup(titulo, padre);
    grupo->setObjectName(nombre);
    // As many columns as items puts the buttons in a single row.
    grupo->setColumns(int(items.size()));
    for (const QString& item : items) {
        const int indice = grupo->addItem(item);
        // Each button's name is the group's name followed by its index, as in rgDoblaje followed
        // by 1.
        grupo->button(indice)->setObjectName(nombre + QString::number(indice));
    }
    grupo->setItemIndex(0);
    return grupo;
}

} // namespace

PaginaRutasDatosRutas::PaginaRutasDatosRutas(ContextoPagina<ModeloInfConsDatosRutas> contexto, QWidget* padre)
    : PaginaListaConTodos({u"tsRutas"_s, u"&Rutas"_s, u"chlbCodRutas"_s, u"chbTodas"_s, u"Todas"_s}, {}, padre), m_contexto(contexto)
{
    rgDoblaje = grupoDatosRutas(u"rgDoblaje"_s, u" Doblaje "_s, {u"Todos"_s, u"Sí"_s, u"No"_s}, this);
    rgPlataformas = grupoDatosRutas(u"rgPlataformas"_s, u" Plataformas "_s, {u"Todas"_s, u"Salida"_s, u"Llegada"_s}, this);
    auto* grupos = new QVBoxLayout;
    grupos->addWidget(rgDoblaje);
    grupos->addWidget(rgPlataformas);
    grupos->addStretch(1);
    Fila().addLayout(grupos);
}

void PaginaRutasDatosRutas::Carga()
{
    // Qualified because this Carga hides the base's. It dereferences fcdmConsultas, so that module
    // must exist by then.
    PaginaListaConTodos::Carga(fcdmConsultas->tbConsRutas, u"V_NOM"_s, QString(), false);
}

void PaginaRutasDatosRutas::Lee(FiltroInfConsDatosRutas& filtro) const
{
    const SeleccionConTodos rutas = Seleccion();
    filtro.todasRutas = rutas.todos;
    filtro.rutas = rutas.codigos;
    filtro.doblaje = opcionDatosRutas(*rgDoblaje);
    filtro.plataformas = opcionDatosRutas(*rgPlataformas);
}

} // namespace distribucion
