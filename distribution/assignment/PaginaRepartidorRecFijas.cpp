/*
 * Combines a three-way choice with a courier list that can be used only while "Sí" is on. The
 * constructor builds the controls and their enabling rule, Crea later fills the list for the
 * session's branch, and Escribe copies both the choice and the list selection into the filter. The
 * couriers come from a table shared through fcdmConsultas, so its branch parameter is checked
 * before the fill.
 */
#include "distribution/assignment/PaginaRepartidorRecFijas.h"

#include "data/TfcdmConsultas.h"
#include "distribution/assignment/FiltroInfAsigRepRecFijas.h"
#include "base/appGlobales.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

namespace {

// The group box must already have its layout, as the button is added through grupo->layout().
// Buttons with the same parent exclude each other, so no button group is needed.
QRadioButton* opcionRepartidorRecFijas(QGroupBox* grupo, const QString& nombre, const QString& caption)
{
    auto* b = new QRadioButton(caption, grupo);
    b->setObjectName(nombre);
    grupo->layout()->addWidget(b);
    return b;
}

} // namespace

PaginaRepartidorRecFijas::PaginaRepartidorRecFijas(ContextoPagina<ModeloInfAsigRepRecFijas> contexto, QWidget* padre)
    : PaginaInfAsigRepRecFijas(u"tsRepartidor"_s, u"&Repartidor"_s, contexto, padre)
{
    auto* fila = new QHBoxLayout(this);
    m_asignada = new QGroupBox(u" Asignada a repartidor "_s, this);
    m_asignada->setObjectName(u"rgAsignadaRepartidor"_s);
    // The layout installs itself on the group box, which is why the pointer isn't kept; the three
    // calls below depend on it.
    new QVBoxLayout(m_asignada);
    m_si = opcionRepartidorRecFijas(m_asignada, u"rbAsignadaSi"_s, u"Sí"_s);
    m_no = opcionRepartidorRecFijas(m_asignada, u"rbAsignadaNo"_s, u"No"_s);
    m_todos = opcionRepartidorRecFijas(m_asignada, u"rbAsignadaTodos"_s, u"Todos"_s);
    // Checked before the signals are connected, so it triggers no call to HabilitaBotones; the
    // constructor's last line makes that call instead.
    m_todos->setChecked(true);
    fila->addWidget(m_asignada);

    auto* lista = new QVBoxLayout;
    m_repartidores = ListaConTodos::Nueva(this, *lista, u"chlbCodRep"_s, u"chbTodosRep"_s, u"Todos"_s);
    fila->addLayout(lista, 1);
    for (QRadioButton* b : {m_si, m_no, m_todos})
        connect(b, &QRadioButton::toggled, this, [this] { HabilitaBotones(); });
    HabilitaBotones();
}

void PaginaRepartidorRecFijas::Crea(ComandosFormulario& comandos)
{
    PaginaInfAsigRepRecFijas::Crea(comandos);
    dataset::MemTable& repartidores = fcdmConsultas->tbConsRepartidores;
    // Closes the table only when its branch differs from the session's, so that rows fetched for
    // another branch aren't listed. With the same branch, the table is left as it is.
    if (repartidores.param(u"V_COD_AGE"_s) != std::optional(core::Variant(SesionActiva.CodAgencia))) {
        repartidores.close();
        repartidores.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    }
    m_repartidores.Carga(repartidores, u"V_NOM"_s);
}

void PaginaRepartidorRecFijas::HabilitaBotones()
{
    m_repartidores.asignaHabilitada(m_si->isChecked());
}

void PaginaRepartidorRecFijas::Escribe(FiltroInfAsigRepRecFijas& filtro) const
{
    // "Sí" gives Yes and "No" gives No; whatever remains counts as All.
    filtro.asignada = m_si->isChecked() ? ThreeWay::Yes : m_no->isChecked() ? ThreeWay::No : ThreeWay::All;
    const SeleccionConTodos repartidores = m_repartidores.Seleccion();
    filtro.todosRepartidores = repartidores.todos;
    filtro.repartidores = repartidores.codigos;
}

void PaginaRepartidorRecFijas::CargaAyudas()
{
    // The element type is spelled out because the controls are of different classes and their
    // common base wouldn't be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{m_si, m_no, m_todos, m_repartidores.todos, m_repartidores.lista})
        m_contexto.ventana.setAyudaTeclado(w, AyudaMarca());
}

QList<QAbstractButton*> PaginaRepartidorRecFijas::OpcionesPerfil() const
{
    return {m_si, m_no, m_todos, m_repartidores.todos};
}

} // namespace distribucion
