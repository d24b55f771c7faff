#include "reports/traceability/readings/PaginaCargoTraz.h"

#include "platform/widgets/CheckList.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;

PaginaCargoTraz::PaginaCargoTraz(ContextoPagina<ModeloInfTrazabilidad> contexto, QWidget* padre)
    : PaginaListaConTodos({u"tsAgeCar"_s, u"&Cargo"_s, u"chlbAgeCar"_s, u"chbAgeCar"_s, u"Todas"_s}, {false, false, true}, padre),
      m_contexto(contexto)
{
    auto* grupo = new QGroupBox(u" Filtro de clientes "_s, this);
    grupo->setObjectName(u"gbCli"_s);
    auto* rejilla = new QGridLayout(grupo);
    chbCli = new QCheckBox(u"Todos"_s, grupo);
    chbCli->setObjectName(u"chbCli"_s);
    chbCli->setChecked(true);
    m_lbDesde = new QLabel(u"&Desde"_s, grupo);
    m_lbHasta = new QLabel(u"Hasta"_s, grupo);
    edCliDesde = new QLineEdit(grupo);
    edCliDesde->setObjectName(u"edCliDesde"_s);
    edCliHasta = new QLineEdit(grupo);
    edCliHasta->setObjectName(u"edCliHasta"_s);
    for (QLineEdit* e : {edCliDesde, edCliHasta})
        e->setMaxLength(5);
    m_lbDesde->setBuddy(edCliDesde);
    rejilla->addWidget(chbCli, 0, 0, 1, 2);
    rejilla->addWidget(m_lbDesde, 1, 0);
    rejilla->addWidget(edCliDesde, 1, 1);
    rejilla->addWidget(m_lbHasta, 2, 0);
    rejilla->addWidget(edCliHasta, 2, 1);
    rejilla->setRowStretch(3, 1);
    Fila().addWidget(grupo);
    connect(chbCli, &QCheckBox::toggled, this, [this] { chbCliClick(); });
    // Ticking the last branch left ticks "Todas" too; the test of the box avoids setting it again.
    connect(chlbLista(), &widgets::CheckList::itemCheckChanged, this, [this](int, bool marcado) {
        if (marcado && !chbTodas()->isChecked() && chlbLista()->allChecked())
            chbTodas()->setChecked(true);
    });
    // The box was ticked before its signal was connected, so the editors are disabled here for the
    // first time.
    chbCliClick();
}

void PaginaCargoTraz::chbCliClick()
{
    const bool rango = !chbCli->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_lbDesde, m_lbHasta, edCliDesde, edCliHasta})
        w->setEnabled(rango);
}

void PaginaCargoTraz::Lee(trazabilidad::FiltroInfTrazabilidad& filtro) const
{
    const SeleccionConTodos cargo = Seleccion();
    // Filled by position: the box first, then the codes.
    filtro.cargo = {cargo.todos, cargo.codigos};
    filtro.clientesTodos = chbCli->isChecked();
    filtro.clienteDesde = edCliDesde->text();
    filtro.clienteHasta = edCliHasta->text();
}
