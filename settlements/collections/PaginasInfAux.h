#pragma once

#include "framework/forms/PaginaListaConTodos.h"
#include "framework/forms/PaginaRangoFechas.h"
#include "settlements/collections/FiltroInfAux.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace widgets {
class ButtonEdit;
class CheckList;
class DateEdit;
class TextEdit;
} // namespace widgets

// The filter tabs of the collections report, each writing its settings into FiltroInfAux (Lee),
// and its data page.
namespace liquidaciones {

// "&Fechas": the date kind above the range.
class PaginaFechasInfAux : public PaginaRangoFechas {
    Q_OBJECT

public:
    explicit PaginaFechasInfAux(QWidget* padre = nullptr);
    void Lee(FiltroInfAux& filtro) const;

    QComboBox* cbbTipoFecha = nullptr;
};

// "&Cargo", "&Origen", "Desti&no": every branch under "Todas".
class PaginaAgenciasInfAux : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    enum class Lado { Cargo, Origen, Destino };
    PaginaAgenciasInfAux(Lado lado, QWidget* padre = nullptr);

    // Every branch of the cached lookup.
    void Carga();
    // Only the own branch checked, "Todas" unchecked.
    void FijaAgencia(const QString& codigo);
    void Lee(FiltroInfAux& filtro) const;

private:
    Lado m_lado;
};

// "&Últ. estado": the state types under "Todos", and "Haya pasado por" / "No haya pasado por"
// over the second list, enabled by either.
class PaginaUltEstadoInfAux : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    explicit PaginaUltEstadoInfAux(QWidget* padre = nullptr);

    void Carga();
    void HabilitaBotones() override;
    void Lee(FiltroInfAux& filtro) const;

    QCheckBox* chbHayaPasado = nullptr;
    QCheckBox* chbNoHayaPasado = nullptr;
    widgets::CheckList* chlbPasado = nullptr;
};

// "&Estado": " Estado auxiliar " and its six boxes.
class PaginaEstadoInfAux : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaEstadoInfAux(QWidget* padre = nullptr);

    // MarcaEstadosAuxiliares: with todos every box checked and enabled; else only the given ones.
    void MarcaEstadosAuxiliares(bool todos, const EstadosAux& estados);
    void Lee(FiltroInfAux& filtro) const;

    QGroupBox* gbEstadoAux = nullptr;
    std::array<QCheckBox*, NumEstadosAux> chbEstados{};
};

// "Nº &Doc.": "Número de documento" ("Todos", "Sí", "No").
class PaginaNumDocInfAux : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaNumDocInfAux(QWidget* padre = nullptr);
    void Fija(ThreeWay valor);
    void Lee(FiltroInfAux& filtro) const;

    QComboBox* cbbNumDoc = nullptr;
};

// "Tipo de en&víos": "Local", "Regional", "Nacional".
class PaginaTiposEnvioInfAux : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaTiposEnvioInfAux(QWidget* padre = nullptr);
    void Lee(FiltroInfAux& filtro) const;

    QCheckBox* chbLocal = nullptr;
    QCheckBox* chbRegional = nullptr;
    QCheckBox* chbNacional = nullptr;
};

// The data page of the operation modes ("Datos de ingreso", "Datos de validación", "Datos de
// pago"): payment form, date, due date, observations, bank and grouping.
class PaginaDatosInfAux : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaDatosInfAux(QWidget* padre = nullptr);

    // The mode's caption and controls.
    void AplicaModo(const ReglasModoInfAux& reglas);
    // "F. Venc." only for "Cheque" where the payment form shows.
    void HabilitaBotones() override;

    QComboBox* cbbFormaPago = nullptr;
    widgets::DateEdit* cdeFecha = nullptr;
    QLabel* lbFecVenc = nullptr;
    widgets::DateEdit* cdeFecVenc = nullptr;
    widgets::TextEdit* meObs = nullptr;
    widgets::ButtonEdit* beNomBan = nullptr;
    QLineEdit* edIdBan = nullptr;
    QCheckBox* chbAgruparCli = nullptr;

private:
    QLabel* m_lbFormaPago = nullptr;
    QLabel* m_lbBanco = nullptr;
    bool m_formaPago = false;
};

} // namespace liquidaciones
