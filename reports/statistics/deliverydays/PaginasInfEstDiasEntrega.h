#pragma once

#include "framework/forms/PaginaListaConTodos.h"
#include "framework/forms/PaginaRangoFechasPor.h"
#include "reports/statistics/deliverydays/FiltroEstCuadrDiasEntr.h"
#include "reports/statistics/deliverydays/FiltroInfEstDiasEntrega.h"

#include <QtCore/QList>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace widgets {
class RadioGroup;
}

namespace informes {

// "Rango de fechas" of the delivery-days windows: " Buscar por fecha de " ("Tránsito", "Entrega")
// above "&Desde" and "Hasta".
class PaginaFechasDiasEntrega : public PaginaRangoFechasPor {
    Q_OBJECT

public:
    explicit PaginaFechasDiasEntrega(QWidget* padre = nullptr);

    void Lee(FiltroDiasEntrega& filtro) const;
    FechaDiasEntrega Fecha() const;
};

// "&Cargo": the charge branches under "Todas" and the group " Filtro de clientes " ("Todos", the
// codes "&Desde" and "Hasta", disabled with their labels while "Todos" is ticked).
class PaginaCargoDiasEntrega : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    explicit PaginaCargoDiasEntrega(QWidget* padre = nullptr);

    void Lee(FiltroDiasEntrega& filtro) const;
    // The customer range enabled exactly while "Todos" is unticked.
    void HabilitaClientes();

    QCheckBox* chbCli = nullptr;
    QLineEdit* edCliDesde = nullptr;
    QLineEdit* edCliHasta = nullptr;

private:
    QList<QLabel*> m_etiquetas;
};

// A tab of one branch or service-type list under its box ("&Origen", "Desti&no", "&Tipo servicio").
using PaginaListaDiasEntrega = PaginaListaConTodos<>;
NombresListaConTodos NombresOrigenDiasEntrega();
NombresListaConTodos NombresDestinoDiasEntrega();
NombresListaConTodos NombresTipoServDiasEntrega();
// The lists' layout: the box above, the codes padded in a fixed font.
DisposicionListaConTodos DisposicionDiasEntrega();

// The group " Tipo de envío ": "Local" (unticked), "Regional" and "Nacional" (ticked).
struct TipoEnvioDiasEntrega {
    QCheckBox* chbLocal = nullptr;
    QCheckBox* chbReg = nullptr;
    QCheckBox* chbNac = nullptr;
    void Lee(FiltroDiasEntrega& filtro) const;
};
TipoEnvioDiasEntrega CreaTipoEnvioDiasEntrega(QWidget& padre, QLayout& layout);

// "Otras &tablas": the kinds of shipment.
class PaginaOtrasTablasDiasEntrega : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaOtrasTablasDiasEntrega(QWidget* padre = nullptr);
    const TipoEnvioDiasEntrega& Tipos() const { return m_tipos; }

private:
    TipoEnvioDiasEntrega m_tipos;
};

// "Resultados:": " Agrupar por: " ("Agencia cargo", "Agencia origen", "Agencia destino", "Envío").
class PaginaResultadosDiasEntrega : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaResultadosDiasEntrega(QWidget* padre = nullptr);
    AgrupacionDiasEntrega Agrupacion() const;

    widgets::RadioGroup* rgAgr = nullptr;
};

} // namespace informes

namespace informes {

// "&Datos a mostrar" of the delivery-days pivot: " Filas " (the row dimensions), " Datos a
// mostrar " ("Suma bultos", "Nº envíos", "Porcentaje", all ticked) and " Tipo de envío ".
class PaginaDatosCuadrDiasEntr : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaDatosCuadrDiasEntr(QWidget* padre = nullptr);

    void Lee(FiltroEstCuadrDiasEntr& filtro) const;
    FilasDiasEntr Filas() const;

    widgets::RadioGroup* rgFilas = nullptr;
    QCheckBox* chbBultos = nullptr;
    QCheckBox* chbEnvios = nullptr;
    QCheckBox* chbPorc = nullptr;
    const TipoEnvioDiasEntrega& Tipos() const { return m_tipos; }

private:
    TipoEnvioDiasEntrega m_tipos;
};

} // namespace informes
