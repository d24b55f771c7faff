/*
 * Lets the user filter shipments by their last state and by the states they have passed through.
 * Both lists hold the same states, the second copied from the first. The two "pasado por" boxes
 * behave as a radio pair that can also be left empty, and they decide whether the second list is
 * enabled. Lee turns all of it into filter fields.
 */
#include "distribution/reports/PaginaEstadoDis.h"

#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaEstadoDis::PaginaEstadoDis(ContextoPagina<ModeloInfEnviosDistribucion> contexto, QWidget* padre)
    : PaginaFormulario(u"tsEstado"_s, u"&Estado"_s, padre), m_contexto(contexto)
{
    auto* fila = new QHBoxLayout(this);
    auto* ultimo = new QVBoxLayout;
    ultimo->addWidget(new QLabel(u"Último estado"_s, this));
    const ListaConTodos lista = ListaConTodos::Nueva(this, *ultimo, u"chlbEstados"_s, u"chbTodosEstados"_s, u"Todos"_s);
    chbTodosEstados = lista.todos;
    chlbEstados = lista.lista;
    fila->addLayout(ultimo);
    chbHayaPasado = new QCheckBox(u"Haya pasado por"_s, this);
    chbHayaPasado->setObjectName(u"chbHayaPasado"_s);
    chbNoHayaPasado = new QCheckBox(u"No haya pasado por"_s, this);
    chbNoHayaPasado->setObjectName(u"chbNoHayaPasado"_s);
    chlbEstadosPaso = new widgets::CheckList(this);
    chlbEstadosPaso->setObjectName(u"chlbEstadosPaso"_s);
    auto* paso = new QVBoxLayout;
    paso->addWidget(chbHayaPasado);
    paso->addWidget(chbNoHayaPasado);
    paso->addWidget(chlbEstadosPaso, 1);
    fila->addLayout(paso);
    // Clicking one unticks the other.
    connect(chbHayaPasado, &QCheckBox::clicked, this, [this](bool marcado) {
        // Qt emits clicked for a user's click but not for setChecked, so unticking the other box
        // does not run its handler. The list is enabled or disabled afterwards, from the final
        // state of both boxes.
        if (marcado)
            chbNoHayaPasado->setChecked(false);
        HabilitaBotones();
    });
    connect(chbNoHayaPasado, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            chbHayaPasado->setChecked(false);
        HabilitaBotones();
    });
    HabilitaBotones();
}

void PaginaEstadoDis::HabilitaBotones()
{
    chlbEstadosPaso->setEnabled(chbHayaPasado->isChecked() || chbNoHayaPasado->isChecked());
}

void PaginaEstadoDis::Carga()
{
    // The parentheses keep the "or" together; without them an inactive state with V_APLICABLE "E"
    // would be listed too.
    const QString activos = u"B_ACTIVO <> 0 and (V_APLICABLE = "_s + querytext::quoted(u"A"_s) + u" or V_APLICABLE = "_s
                            + querytext::quoted(u"E"_s) + u')';
    Ultimo().Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s, activos, false);
    chlbEstadosPaso->clearItems();
    // Must follow the load above, as it copies the codes and texts of that list. The copies start
    // unticked.
    for (int i = 0; i < chlbEstados->itemCount(); ++i)
        chlbEstadosPaso->addItem(chlbEstados->itemCode(i), chlbEstados->itemText(i), false);
    HabilitaBotones();
}

void PaginaEstadoDis::Lee(FiltroInfEnviosDistribucion& filtro) const
{
    const SeleccionConTodos ultimo = Ultimo().Seleccion();
    filtro.todosEstados = ultimo.todos;
    filtro.estados = ultimo.codigos;
    // With neither box ticked the result is Ninguno.
    filtro.paso = chbHayaPasado->isChecked()     ? PasoEstadoInfEnviosDis::Haya
                  : chbNoHayaPasado->isChecked() ? PasoEstadoInfEnviosDis::NoHaya
                                                 : PasoEstadoInfEnviosDis::Ninguno;
    // Disabling the list does not clear its marks, so codes can be present together with Ninguno;
    // paso must be looked at before them.
    filtro.estadosPaso = chlbEstadosPaso->checkedCodes();
}

} // namespace distribucion
