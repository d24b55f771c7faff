/*
 * Offers four combo boxes and turns their positions, not their texts, into filter values. The
 * order of the items given in the constructor is therefore a contract with Lee, which casts two of
 * the indices straight to enumerations and maps the other two through OpcionEstadoRep.
 * PropiedadesPerfil hands out positions as well.
 */
#include "distribution/assignment/PaginaEstadoRep.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

namespace {

// "Todos", "Sí", "No" in that order.
ThreeWay OpcionEstadoRep(int indice)
{
    // Anything but 1 or 2 gives All, including the -1 that a combo box reports when nothing is
    // selected.
    return indice == 1 ? ThreeWay::Yes : indice == 2 ? ThreeWay::No : ThreeWay::All;
}

} // namespace

PaginaEstadoRep::PaginaEstadoRep(ContextoPagina<ModeloInfAsigRep> contexto, QWidget* padre) : PaginaFiltroAsigRep(u"tsEstado"_s, u"Estado"_s, contexto, padre)
{
    // The items go in before the index is set, because an empty combo box has no position 2 to
    // select.
    const auto combo = [this](const QString& nombre, const QStringList& items, int indice) {
        auto* c = new QComboBox(this);
        c->setObjectName(nombre);
        c->addItems(items);
        c->setCurrentIndex(indice);
        return c;
    };
    const QStringList siNo{u"Todos"_s, u"Sí"_s, u"No"_s};
    cbbEstadoRep = combo(u"cbbEstadoRep"_s, {u"Todos"_s, u"Asignado"_s, u"Sin asignar"_s}, 2);
    cbbFranjaHoraria = combo(u"cbbFranjaHoraria"_s, {u"Todos"_s, u"(Sin franja)"_s, u"Mañana"_s, u"Tarde"_s}, 0);
    cbbHorarioConcertado = combo(u"cbbHorarioConcertado"_s, siNo, 0);
    cbbModificados = combo(u"cbbModificados"_s, siNo, 0);

    auto* fila = new QHBoxLayout(this);
    auto* estado = new QFormLayout;
    estado->addRow(u"Estado repartidor"_s, cbbEstadoRep);
    fila->addLayout(estado);
    auto* franja = new QGroupBox(u" Franja horaria / horario concertado "_s, this);
    franja->setObjectName(u"gbFranjaHoraria"_s);
    // Installing the layout on the group box makes the rows' combo boxes children of that box,
    // although they were created as children of the page.
    auto* capaFranja = new QFormLayout(franja);
    capaFranja->addRow(u"Franja horaria"_s, cbbFranjaHoraria);
    capaFranja->addRow(u"Horario concertado"_s, cbbHorarioConcertado);
    fila->addWidget(franja);
    auto* modificados = new QGroupBox(u" Modificados por destinatario "_s, this);
    modificados->setObjectName(u"gbModificados"_s);
    auto* capaModificados = new QFormLayout(modificados);
    capaModificados->addRow(u"Mostrar"_s, cbbModificados);
    fila->addWidget(modificados);
    fila->addStretch(1);
}

void PaginaEstadoRep::Lee(FiltroInfAsigRep& filtro) const
{
    // Plain casts without a range check: "Tarde" is index 3 and becomes the enumerator of value 3.
    // A new or moved item needs the same change in the enumeration.
    filtro.estadoRep = EstadoRepInfAsigRep(cbbEstadoRep->currentIndex());
    filtro.franja = FranjaInfAsigRep(cbbFranjaHoraria->currentIndex());
    filtro.concertado = OpcionEstadoRep(cbbHorarioConcertado->currentIndex());
    filtro.modificados = OpcionEstadoRep(cbbModificados->currentIndex());
}

QList<std::pair<QObject*, QString>> PaginaEstadoRep::PropiedadesPerfil() const
{
    // The property is the numeric position, so a kept 2 selects whatever item stands third when it
    // is set again.
    return {{cbbEstadoRep, u"currentIndex"_s}, {cbbFranjaHoraria, u"currentIndex"_s}, {cbbHorarioConcertado, u"currentIndex"_s}};
}

} // namespace distribucion
