#pragma once

#include "framework/forms/ContextoPagina.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/PaginaFormulario.h"
#include "settlements/reports/settlement/FiltroInformesLiq.h"

#include <array>

class PaginaRangoFechas;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace widgets {
class DateEdit;
}

// The panels of the settlement reports, each writing its part of the settings (Lee) and owning
// the rules of its controls.
namespace liquidaciones {

class ModeloInformesLiq;

// The data panel: the date range, the fee period, "Resumido" with its summary box and "Detallado"
// with the seven detailed reports; the customer-side choices follow the customers' "Todos".
class PaginaDatosLiq : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaDatosLiq(ContextoPagina<ModeloInformesLiq>& contexto, QWidget* padre = nullptr);

    // Today in an empty date, the current month and year, the hidden choices set and put away.
    void PasoMostrar();
    // The rules of the report boxes under the mode and the customers' "Todos".
    void HabilitaBotones() override;
    void rbtnResumidoClick();
    void rbtnDetalladoClick();
    void edMesExit();
    void edAnnoExit();
    void Lee(FiltroInformesLiq& filtro) const;

    QCheckBox* Detalle(DetalleLiq detalle) const { return m_detalles[std::size_t(detalle)]; }
    // The boxes that sit directly in a group of the panel.
    QList<QCheckBox*> CajasInforme() const;
    PaginaRangoFechas* Fechas() const { return m_fechas; }

    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    QGroupBox* gbPeriodo = nullptr;
    QLineEdit* edMes = nullptr;
    QLineEdit* edAnno = nullptr;
    QGroupBox* gbResumido = nullptr;
    QRadioButton* rbtnResumido = nullptr;
    QCheckBox* chbResAge = nullptr;
    QCheckBox* chbResCli = nullptr;
    QCheckBox* chbResProve = nullptr;
    QGroupBox* gbDetallado = nullptr;
    QRadioButton* rbtnDetallado = nullptr;
    QGroupBox* rgDatos = nullptr;
    QRadioButton* rbtnLiqAgencias = nullptr;
    QRadioButton* rbtnLiqCliFinal = nullptr;
    QGroupBox* rgbLiquidacion = nullptr;

private:
    void eligeModo(bool resumido);
    void todosClientesCambiado(bool todos);

    ContextoPagina<ModeloInformesLiq>& m_contexto;
    PaginaRangoFechas* m_fechas = nullptr;
    std::array<QCheckBox*, NumDetallesLiq> m_detalles{};
};

// "&Agencias": the customer-side and provider-side branches, the session branch alone, in two
// check lists in a fixed-pitch font; neither can be changed.
class PaginaAgenciasLiq : public PaginaFormulario {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsAgencias";
    explicit PaginaAgenciasLiq(ContextoPagina<ModeloInformesLiq>& contexto, QWidget* padre = nullptr);

    // Both lists from the agencies lookup under the model's list filter, each ticked by its box.
    void Carga();

    ListaConTodos AgeCli;
    ListaConTodos AgeProve;

private:
    ContextoPagina<ModeloInformesLiq>& m_contexto;
};

// "&Clientes": "Todos", or the customers from "Desde" to "Hasta" and those of "Lista".
class PaginaClientesLiq : public PaginaFormulario {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsClientes";
    explicit PaginaClientesLiq(ContextoPagina<ModeloInformesLiq>& contexto, QWidget* padre = nullptr);

    void chbCliClick();
    void Lee(FiltroInformesLiq& filtro) const;

    QCheckBox* chbCli = nullptr;
    QLabel* lbCliDesde = nullptr;
    QLabel* lbCliHasta = nullptr;
    QLabel* lbCliLista = nullptr;
    QLineEdit* edCliDesde = nullptr;
    QLineEdit* edCliHasta = nullptr;
    QLineEdit* edCliLista = nullptr;

private:
    ContextoPagina<ModeloInformesLiq>& m_contexto;
};

} // namespace liquidaciones
