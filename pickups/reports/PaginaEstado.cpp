/*
 * Filters pickups by their last state, by states they have or have not passed through, and by two
 * read flags. Crea loads the state types into the first list and copies them into the second, so
 * both offer the same choices. Lee gathers the widgets into the filter, and the three static steps
 * turn that filter into conditions independently of the page. An empty choice of states makes the
 * query fail only where that choice is actually in use.
 */
#include "pickups/reports/PaginaEstado.h"

#include "data/TfcdmConsultas.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

namespace {

// Lee passes the selected text, not the index, to threeWayOf, so these captions are part of the
// logic and not just display.
QComboBox* comboTresEstado(QWidget* padre, const QString& nombre)
{
    auto* combo = new QComboBox(padre);
    combo->setObjectName(nombre);
    combo->addItems({u"Todos"_s, u"Sí"_s, u"No"_s});
    return combo;
}

} // namespace

PaginaEstado::PaginaEstado(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre)
    : PaginaFiltroRecogidas(u"tsEstado"_s, u"&Estado"_s, contexto, padre)
{
    auto* fila = new QHBoxLayout(this);
    auto* ultimo = new QVBoxLayout;
    m_ultimo = ListaConTodos::Nueva(this, *ultimo, u"chlbEstadoUlt"_s, u"chbTodosEstadoUlt"_s, u"Todos"_s, {.fuenteFija = true});
    fila->addLayout(ultimo, 1);
    auto* pasados = new QVBoxLayout;
    m_haya = new QCheckBox(u"Haya pasado por"_s, this);
    m_haya->setObjectName(u"chbEstadoPasado"_s);
    m_noHaya = new QCheckBox(u"No haya pasado por"_s, this);
    m_noHaya->setObjectName(u"chbEstadoNoPasado"_s);
    m_pasados = new widgets::CheckList(this);
    m_pasados->setObjectName(u"chlbEstadoPasado"_s);
    // Takes the font from the first list, created with fuenteFija, so that the two lists look
    // alike.
    m_pasados->setFont(m_ultimo.lista->font());
    pasados->addWidget(m_haya);
    pasados->addWidget(m_noHaya);
    pasados->addWidget(m_pasados, 1);
    fila->addLayout(pasados, 1);
    auto* leida = new QGroupBox(u" Estado leída "_s, this);
    leida->setObjectName(u"gbEstadoLeida"_s);
    auto* formulario = new QFormLayout(leida);
    m_leida = comboTresEstado(leida, u"cbbLeida"_s);
    m_leidaRep = comboTresEstado(leida, u"cbbLeidaRep"_s);
    formulario->addRow(u"Leída"_s, m_leida);
    formulario->addRow(u"Leída rep."_s, m_leidaRep);
    fila->addWidget(leida, 0, Qt::AlignTop);
    // Ticking one box unticks the other. That nested toggle arrives with on false and merely
    // refreshes the list, so the handlers do not chase each other; both boxes may also end up
    // unticked.
    for (QCheckBox* caja : {m_haya, m_noHaya}) {
        connect(caja, &QCheckBox::toggled, this, [this, caja](bool on) {
            if (on)
                (caja == m_haya ? m_noHaya : m_haya)->setChecked(false);
            HabilitaBotones();
        });
    }
    // Both boxes start unticked and no signal has fired yet, so this call is what disables the
    // list at first.
    HabilitaBotones();
}

void PaginaEstado::Crea(ComandosFormulario& comandos)
{
    PaginaFiltroRecogidas::Crea(comandos);
    m_ultimo.Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s, u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'R')"_s);
    // Copies from the list just loaded, so Carga has to come first; before it there would be
    // nothing to copy.
    for (int i = 0; i < m_ultimo.lista->itemCount(); ++i)
        m_pasados->addItem(m_ultimo.lista->itemCode(i), m_ultimo.lista->itemText(i), true);
}

void PaginaEstado::HabilitaBotones()
{
    m_pasados->setEnabled(m_haya->isChecked() || m_noHaya->isChecked());
}

QList<QObject*> PaginaEstado::OpcionesPerfil() const
{
    return {m_leida, m_leidaRep};
}

void PaginaEstado::Lee(FiltroInfRecogidas& filtro) const
{
    filtro.leida = threeWayOf(m_leida->currentText());
    filtro.leidaRep = threeWayOf(m_leidaRep->currentText());
    filtro.estadoUlt = m_ultimo.Seleccion();
    // The boxes exclude each other, so the order of these tests does not matter; with neither
    // ticked the result is Ninguno.
    filtro.pasadoPor = m_haya->isChecked()     ? PasadoPorRecogidas::Haya
                       : m_noHaya->isChecked() ? PasadoPorRecogidas::NoHaya
                                               : PasadoPorRecogidas::Ninguno;
    // The codes are stored even when neither box is ticked; AnadePasados then disregards them.
    filtro.estadosPasados = m_pasados->checkedCodes();
}

void PaginaEstado::AnadeLeidas(QueryFragment& consulta, const FiltroInfRecogidas& filtro)
{
    consulta.addFlag(filtro.leida, u"R.B_LEIDA"_s).addFlag(filtro.leidaRep, u"R.B_LEIDA_REP"_s);
}

void PaginaEstado::AnadeUltimo(QueryFragment& consulta, const FiltroInfRecogidas& filtro)
{
    consulta.addCodes(u"EST.V_COD_TIPO_EST"_s, filtro.estadoUlt.codigos, filtro.estadoUlt.todos, u"Debe indicar al menos un estado"_s);
}

void PaginaEstado::AnadePasados(QueryFragment& consulta, const FiltroInfRecogidas& filtro)
{
    if (filtro.pasadoPor == PasadoPorRecogidas::Ninguno)
        return;
    // Reached only with one of the boxes ticked, where an empty list would otherwise add no
    // condition and silently drop the filter.
    if (filtro.estadosPasados.isEmpty()) {
        consulta.fail(u"Debe indicar al menos un estado"_s);
        return;
    }
    const ThreeWay existe = filtro.pasadoPor == PasadoPorRecogidas::Haya ? ThreeWay::Yes : ThreeWay::No;
    // Each state gets its own subquery, tied to the outer pickup through R.V_COD. With states 1
    // and 2 ticked, "Haya" asks for a pickup that passed through both, while "No haya" rules out
    // one that passed through either.
    for (const QString& estado : filtro.estadosPasados)
        consulta.addExists(existe, u"select EST2.I_ID from REC_ESTADOS EST2 where R.V_COD = EST2.V_COD_REC and "_s
                                       + querytext::equals(u"EST2.V_COD_TIPO_EST"_s, estado));
}

} // namespace recogidas
