#pragma once

#include "framework/forms/ListaConTodos.h"
#include "framework/forms/PaginaFormulario.h"
#include "reports/traceability/readings/ModeloInfTrazabilidad.h"

#include <QtCore/QHash>

class QLineEdit;

namespace widgets {
class RadioGroup;
}

// One side of the traceability report ("&Origen", "Desti&no", "Otras &agencias"): its branches
// under "Todas" with their typed pattern, the reading points of the branches checked under "Todos"
// with theirs, " Lectura " and, but for the other branches, " Bultos ". Checking a branch lists its
// points (the administrators' only for them); unchecking it takes them away; "No" checks and locks
// every point.
class PaginaLadoTraz : public PaginaFormulario {
    Q_OBJECT

public:
    PaginaLadoTraz(trazabilidad::Lado lado, ContextoPagina<ModeloInfTrazabilidad> contexto, QWidget* padre = nullptr);

    trazabilidad::Lado Cual() const { return m_lado; }
    // The branches from tbConsAgencias (the items of another side when given), then the points of
    // the branches as the boxes say.
    void Carga(const PaginaLadoTraz* otra = nullptr);
    // Every box and list unchecked, the points list empty (before a saved filter is read).
    void Reinicia();
    // The checks of a profile or saved filter (suffix: none, or the filter's number).
    void Restaura(const QString& sufijo);
    void Lee(trazabilidad::LadoTraz& lado) const;
    // The controls a window profile keeps, by component and properties.
    QList<std::pair<QObject*, QStringList>> Preferencias() const;

    ListaConTodos agencias;
    ListaConTodos puntos;
    QLineEdit* edFilAvAge = nullptr;
    QLineEdit* edFilAvPun = nullptr;
    widgets::RadioGroup* rgLectura = nullptr;
    widgets::RadioGroup* rgBultos = nullptr; // null for the other branches

private:
    // The listable points of the branches not yet listed, at the end: by code, or branch after branch
    // in the order given (each's by code) when porAgencia.
    void anadePuntos(const QStringList& agencias, bool porAgencia = false);
    void quitaPuntos(const QString& agencia);
    void aplicaLectura();

    trazabilidad::Lado m_lado;
    ContextoPagina<ModeloInfTrazabilidad> m_contexto;
    // The branch of each point listed.
    QHash<QString, QString> m_agenciaDe;
    // The label and help icon beside each advanced filter, enabled with it.
    QList<QWidget*> m_conFiltroAge;
    QList<QWidget*> m_conFiltroPun;
};
