#pragma once

#include "framework/forms/PaginaListaConTodos.h"
#include "reports/statistics/deliverydays/PaginasInfEstDiasEntrega.h"
#include "reports/statistics/shipments/FiltroInfEstEnvios.h"

#include <QtCore/QList>

#include <utility>

class QCheckBox;
class QComboBox;

namespace widgets {
class CheckList;
class RadioGroup;
} // namespace widgets

// The filter tabs of "Estadística de envíos" that the delivery-days windows lack; each writes its
// settings into the filter (Lee).
namespace informes {

// "Tipo &servicio": the service types under "Todos".
NombresListaConTodos NombresTipoServEstEnvios();

// "&Estado": "Último estado" under "Todos"; beside it "Haya pasado por" and "No haya pasado por"
// (at most one checked) over the same states, that list enabled while the box last clicked is.
class PaginaEstadoEstEnvios : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    explicit PaginaEstadoEstEnvios(QWidget* padre = nullptr);
    // The passed-states list takes the last-state list's items, unchecked.
    void CopiaEstados();
    void Lee(FiltroInfEstEnvios& filtro) const;

    QCheckBox* chbEstadoPasado = nullptr;
    QCheckBox* chbEstadoNoPasado = nullptr;
    widgets::CheckList* chlbEstadoPasado = nullptr;

private:
    void pulsado(QCheckBox* caja, QCheckBox* otra);
};

// "&Incidencias": the incident types under "Todas" and " Estado de las incidencias " ("Resueltas",
// "Sin resolver", both checked).
class PaginaIncidenciasEstEnvios : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    explicit PaginaIncidenciasEstEnvios(QWidget* padre = nullptr);
    void Lee(FiltroInfEstEnvios& filtro) const;

    QCheckBox* chbResueltas = nullptr;
    QCheckBox* chbSinResolver = nullptr;
};

// A tab of three-way combos ("Todos", "Sí", "No"), each under its label; "Otras &tablas" adds the
// kinds of shipment. "Grave" is disabled while "Con seguimiento" is "No".
class PaginaCombosEstEnvios : public PaginaFormulario {
    Q_OBJECT

public:
    static PaginaCombosEstEnvios* Otras(QWidget* padre);
    static PaginaCombosEstEnvios* OtrasTablas(QWidget* padre);

    void Lee(FiltroInfEstEnvios& filtro) const;
    QComboBox* Combo(ComboEstEnvios combo) const;
    const QList<std::pair<ComboEstEnvios, QComboBox*>>& Combos() const { return m_combos; }
    // The kinds of shipment ("Otras &tablas" alone).
    const TipoEnvioDiasEntrega& Tipos() const { return m_tipos; }

private:
    struct Combo_ {
        ComboEstEnvios combo;
        const char* nombre;
        const char* etiqueta;
    };
    PaginaCombosEstEnvios(const QString& nombre, const QString& caption, const QList<Combo_>& combos, bool tipos, QWidget* padre);

    QList<std::pair<ComboEstEnvios, QComboBox*>> m_combos;
    TipoEnvioDiasEntrega m_tipos;
};

// "Resultados": " Agrupar por: " ("Agencias cargo", "Agencias origen", "Agencias destino") and
// "Ver medias".
class PaginaResultadosEstEnvios : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaResultadosEstEnvios(QWidget* padre = nullptr);
    AgrupacionEstEnvios Agrupacion() const;

    widgets::RadioGroup* rgAgr = nullptr;
    QCheckBox* chbVerMedias = nullptr;
};

} // namespace informes
