#pragma once

#include "framework/forms/ContextoPagina.h"
#include "framework/forms/PaginaFormulario.h"
#include "framework/forms/PaginaListaConTodos.h"
#include "reports/traceability/finalclient/FiltroInfTrazEnvCli.h"

class CampoCodigo;
class QCheckBox;
class QComboBox;

namespace widgets {
class ButtonEdit;
class DateEdit;
class RadioGroup;
class TextEdit;
} // namespace widgets

// The tabs of "Informe de trazabilidad de envíos de cliente final", each over the report's
// model, each writing its settings into the filter (Lee).
namespace informes {

class ModeloInfTrazEnvCli;

class PaginaFiltroTrazEnvCli : public PaginaFormulario {
    Q_OBJECT

public:
    PaginaFiltroTrazEnvCli(const QString& nombre, const QString& caption, ContextoPagina<ModeloInfTrazEnvCli> contexto, QWidget* padre = nullptr);

    virtual void Lee(FiltroInfTrazEnvCli& filtro) const = 0;

protected:
    ContextoPagina<ModeloInfTrazEnvCli> m_contexto;
};

// "Fechas": the kind cbbFechas ("Tránsito" at design), "&Desde" cdeDesde and "Hasta" cdeHasta.
class PaginaFechasTrazEnvCli : public PaginaFiltroTrazEnvCli {
    Q_OBJECT

public:
    explicit PaginaFechasTrazEnvCli(ContextoPagina<ModeloInfTrazEnvCli> contexto, QWidget* padre = nullptr);
    void Lee(FiltroInfTrazEnvCli& filtro) const override;

    QComboBox* cbbFechas = nullptr;
    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
};

// "&Origen", "Desti&no", "&Estado", "&Servicio": a check list under its box, read into one
// selection of the filter.
class PaginaListaTrazEnvCli : public PaginaListaConTodos<PaginaFiltroTrazEnvCli> {
    Q_OBJECT

public:
    PaginaListaTrazEnvCli(const NombresListaConTodos& nombres, SeleccionConTodos FiltroInfTrazEnvCli::* campo,
                          ContextoPagina<ModeloInfTrazEnvCli> contexto, QWidget* padre = nullptr);
    void Lee(FiltroInfTrazEnvCli& filtro) const override;

private:
    SeleccionConTodos FiltroInfTrazEnvCli::* m_campo;
};

// "&Clientes": "Desde" and "Hasta", each a code of the branch's customers (F3 "Buscar cliente"
// opens TfManConsClientes) with its name; a single blank is every customer ("Todos los clientes").
class PaginaClientesTrazEnvCli : public PaginaFiltroTrazEnvCli {
    Q_OBJECT

public:
    static constexpr auto TodosLosClientes = u"Todos los clientes";

    explicit PaginaClientesTrazEnvCli(ContextoPagina<ModeloInfTrazEnvCli> contexto, QWidget* padre = nullptr);
    void Lee(FiltroInfTrazEnvCli& filtro) const override;
    // A blank code shows "Todos los clientes".
    void MuestraTodos();

    widgets::ButtonEdit* beCodCliDesde = nullptr;
    widgets::TextEdit* edCodCliDesde = nullptr;
    widgets::ButtonEdit* beCodCliHasta = nullptr;
    widgets::TextEdit* edCodCliHasta = nullptr;

private:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    CampoCodigo* m_desde = nullptr;
    CampoCodigo* m_hasta = nullptr;
};

// "O&tros": " Lecturas " rgLecturas and " Validados " rgValidados.
class PaginaOtrosTrazEnvCli : public PaginaFiltroTrazEnvCli {
    Q_OBJECT

public:
    explicit PaginaOtrosTrazEnvCli(ContextoPagina<ModeloInfTrazEnvCli> contexto, QWidget* padre = nullptr);
    void Lee(FiltroInfTrazEnvCli& filtro) const override;

    widgets::RadioGroup* rgLecturas = nullptr;
    widgets::RadioGroup* rgValidados = nullptr;
};

// "Lecturas" of pcDatos: "Punto lect." (one of the branch's own active points of no customer,
// F3 "Buscar pto. de lectura"), "Mostrar mensajes de error", "Validar envío si se leen todos sus
// bultos" and "Envío", where labels are scanned.
class PaginaLecturasTrazEnvCli : public PaginaFormulario {
    Q_OBJECT

public:
    PaginaLecturasTrazEnvCli(ContextoPagina<ModeloInfTrazEnvCli> contexto, QWidget* padre = nullptr);

    // The points the login may read at.
    static QString FiltroPuntosLectura();

    widgets::ButtonEdit* beCodPuntoLect = nullptr;
    widgets::TextEdit* edCodPuntoLect = nullptr;
    QCheckBox* chbMensaje = nullptr;
    QCheckBox* chbValidarEnvio = nullptr;
    widgets::TextEdit* meEnvio = nullptr;

private:
    CampoCodigo* m_punto = nullptr;
};

} // namespace informes
