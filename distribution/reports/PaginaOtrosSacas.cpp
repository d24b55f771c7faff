/*
 * Builds a tab with two three-way lists in its constructor and turns their visible texts into
 * filter values in Lee.
 */
#include "distribution/reports/PaginaOtrosSacas.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaOtrosSacas::PaginaOtrosSacas(ContextoPagina<ModeloInfTrazSacas> contexto, QWidget* padre)
    : PaginaFormulario(u"tsOtros"_s, u"&Otros"_s, padre), m_contexto(contexto)
{
    auto* rejilla = new QGridLayout(this);
    int fila = 0;
    // Iterates over the addresses of the member pointers, so that assigning through combo sets the
    // members that Lee uses later.
    for (QComboBox** combo : {&cbbSacasLeidas, &cbbLeidaOtrasAgencias}) {
        const bool leidas = combo == &cbbSacasLeidas;
        *combo = new QComboBox(this);
        (*combo)->setObjectName(leidas ? u"cbbSacasLeidas"_s : u"cbbLeidaOtrasAgencias"_s);
        (*combo)->addItems({u"Todos"_s, u"Sí"_s, u"No"_s});
        auto* etiqueta = new QLabel(leidas ? u"Sacas leidas"_s : u"Leida otras agencias"_s, this);
        etiqueta->setBuddy(*combo);
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(*combo, fila, 1);
        ++fila;
    }
    // After the loop fila is 2, the row below both lists, which takes the spare height and keeps
    // them at the top.
    rejilla->setRowStretch(fila, 1);
    rejilla->setColumnStretch(2, 1);
}

void PaginaOtrosSacas::Lee(FiltroInfTrazSacas& filtro) const
{
    // The conversion goes by the item's text, so the captions above can't be reworded on their
    // own.
    filtro.leidas = threeWayOf(cbbSacasLeidas->currentText());
    filtro.otrasAgencias = threeWayOf(cbbLeidaOtrasAgencias->currentText());
}

} // namespace distribucion
