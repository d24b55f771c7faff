#pragma once

#include "distribution/assignment/FiltroInfAsigRep.h"
#include "framework/forms/ContextoPagina.h"
#include "framework/forms/PaginaFormulario.h"
#include "framework/forms/PaginaListaConTodos.h"

#include <QtCore/QStringList>

#include <functional>

class ModeloInfAsigRep;

namespace dataset {
class MemTable;
}
namespace widgets {
class CheckList;
}

namespace distribucion {

// A tab sheet of the courier assignment's filter: it builds its controls, fills what needs the
// tables at the create step (Crea), writes its settings into the filter (Lee) and owns the rules
// that enable its controls.
class PaginaFiltroAsigRep : public PaginaFormulario {
    Q_OBJECT

public:
    PaginaFiltroAsigRep(const QString& nombre, const QString& caption, ContextoPagina<ModeloInfAsigRep> contexto, QWidget* padre = nullptr);

    virtual void Lee(FiltroInfAsigRep& filtro) const = 0;
    // The lists whose ticks the window profile keeps.
    virtual QList<widgets::CheckList*> ListasPerfil() const { return {}; }
    // What else the window profile keeps: the object and its property.
    virtual QList<std::pair<QObject*, QString>> PropiedadesPerfil() const { return {}; }

protected:
    ContextoPagina<ModeloInfAsigRep> m_contexto;
};

// "Salida Ruta", "Últ. Estado Env." and "Tipo Servicio": a check list under its "Todas"/"Todos"
// box (ticked when the window opens), filled at the create step from a lookup table's active rows,
// each item the code padded to its column and its description.
class PaginaListaAsigRep : public PaginaListaConTodos<PaginaFiltroAsigRep> {
    Q_OBJECT

public:
    struct Definicion {
        QString pagina, caption, lista, caja, textoCaja;
        SeleccionConTodos FiltroInfAsigRep::* destino;
        std::function<dataset::MemTable&()> tabla;
        QString descripcion;
        QString filtro; // the table's filter for the fill
    };

    PaginaListaAsigRep(Definicion definicion, ContextoPagina<ModeloInfAsigRep> contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Lee(FiltroInfAsigRep& filtro) const override;
    QList<widgets::CheckList*> ListasPerfil() const override { return {chlbLista()}; }
    QList<std::pair<QObject*, QString>> PropiedadesPerfil() const override;

private:
    Definicion m_definicion;
};

} // namespace distribucion
