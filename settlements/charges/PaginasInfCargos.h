#pragma once

#include "framework/forms/ContextoPagina.h"
#include "framework/forms/PaginaListaConTodos.h"
#include "framework/forms/PaginaRangoFechas.h"
#include "settlements/charges/ModeloInfCargos.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace widgets {
class RadioGroup;
}

// The filter tabs of the charges report, each writing its settings into FiltroInfCargos (Lee).
namespace liquidaciones {

// "Fechas de cargo": " Buscar por fecha de " ("Cargo", "Alta últ. estado") above the range.
class PaginaFechasInfCargos : public PaginaRangoFechas {
    Q_OBJECT

public:
    explicit PaginaFechasInfCargos(QWidget* padre = nullptr);

    void Lee(FiltroInfCargos& filtro) const;

    widgets::RadioGroup* rgBuscarFecha = nullptr;
};

// "&Tipos de cargo": the charge types under "Todos", " Tipo " (which reloads them) and
// " Auto. o manual ".
class PaginaTiposInfCargos : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    explicit PaginaTiposInfCargos(QWidget* padre = nullptr);

    // The active types of the kind " Tipo " says, each ticked as "Todos" is.
    void Carga();
    void Lee(FiltroInfCargos& filtro) const;
    // The types list's filter of a kind.
    static QString FiltroTipos(TipoInfCargos tipo);

    widgets::RadioGroup* rgTipo = nullptr;
    widgets::RadioGroup* rgAutoManual = nullptr;
};

// "Age. &Carga" and "Age. &Sop.": the branches under "Todas".
class PaginaAgenciasInfCargos : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    enum class Lado { Carga, Soporta };
    PaginaAgenciasInfCargos(Lado lado, QWidget* padre = nullptr);

    // The active branches of the lookup.
    void Carga();
    void Lee(FiltroInfCargos& filtro) const;

private:
    Lado m_lado;
};

// "C&lientes": "Todos", and "&Desde", "Hasta" and "Lista", enabled while "Todos" is not ticked.
class PaginaClientesInfCargos : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaClientesInfCargos(QWidget* padre = nullptr);

    void HabilitaBotones() override;
    void Lee(FiltroInfCargos& filtro) const;

    QCheckBox* chbTodosCli = nullptr;
    QLineEdit* edCliDesde = nullptr;
    QLineEdit* edCliHasta = nullptr;
    QLineEdit* edCliLista = nullptr;
};

// "&Estado": "Último estado", the state types under "Todos".
class PaginaEstadoInfCargos : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    explicit PaginaEstadoInfCargos(QWidget* padre = nullptr);

    // The active state types of shipments and pickups.
    void Carga();
    void Lee(FiltroInfCargos& filtro) const;
};

// "&Otros": " Reclamados ", " Anulados ", " Con resolución ", each "Sí", "No", "Todos".
class PaginaOtrosInfCargos : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaOtrosInfCargos(QWidget* padre = nullptr);

    void Lee(FiltroInfCargos& filtro) const;

    widgets::RadioGroup* rgReclamados = nullptr;
    widgets::RadioGroup* rgAnulados = nullptr;
    widgets::RadioGroup* rgResolucion = nullptr;
};

// "Cargos" (branch users): " Elija cargos a consultar " ("Soportados", "Repercutidos", "Todos").
class PaginaCargosInfCargos : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaCargosInfCargos(QWidget* padre = nullptr);

    CargosInfCargos Cargos() const;
    void Lee(FiltroInfCargos& filtro) const;

    widgets::RadioGroup* rgCargos = nullptr;
};

// The radio groups of the tabs, their items in order and the last chosen; each button named
// after the group and its index.
widgets::RadioGroup* GrupoInfCargos(QWidget* padre, const QString& nombre, const QString& titulo, const QStringList& items);
// "Sí", "No", "Todos" as read from such a group.
ThreeWay OpcionInfCargos(const widgets::RadioGroup& grupo);

} // namespace liquidaciones
