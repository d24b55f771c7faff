#pragma once

#include "distribution/assignment/PaginaFiltroAsigRep.h"

class QComboBox;

namespace distribucion {

// "Estado": "Estado repartidor" ("Sin asignar" by default), " Franja horaria / horario concertado "
// and " Modificados por destinatario ".
class PaginaEstadoRep : public PaginaFiltroAsigRep {
    Q_OBJECT

public:
    explicit PaginaEstadoRep(ContextoPagina<ModeloInfAsigRep> contexto, QWidget* padre = nullptr);

    void Lee(FiltroInfAsigRep& filtro) const override;
    QList<std::pair<QObject*, QString>> PropiedadesPerfil() const override;

    QComboBox* cbbEstadoRep = nullptr;
    QComboBox* cbbFranjaHoraria = nullptr;
    QComboBox* cbbHorarioConcertado = nullptr;
    QComboBox* cbbModificados = nullptr;
};

} // namespace distribucion
