#pragma once

#include "reports/statistics/base/TfEstBase.h"
#include "reports/statistics/quantities/FiltroEstCuadrCant.h"

class PaginaDatosCuadrante;
class PaginaFechasCuadrante;
class PaginaTipoEnvioCuadrante;
class PaginaTipoServCuadrante;

namespace widgets {
class PivotField;
}

// "Estadísticas de envíos por tipo de servicio y agencia de cargo": shipments, parcels or
// kilograms of a range of transit or delivery dates crossed by two of five dimensions (charge,
// origin and destination branch, service type, the charge branch's regional centre). The server
// sums them: each pair of dimensions and quantity is one report table of the consultation module,
// which F5 fetches with the fragment of the filter and binds to the pivot.
class TfEstCuadrCant : public TfEstBase {
    Q_OBJECT

public:
    explicit TfEstCuadrCant(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;

    // The settings as the tabs show them now (the session's visibility included).
    FiltroEstCuadrCant Filtro() const;
    // The table the pivot was last bound to, and the fragment it was fetched with.
    dataset::MemTable* TablaActual() const { return m_tabla; }
    const QString& ConsultaEnviada() const { return m_consulta; }

    PaginaFechasCuadrante* Fechas() const { return m_fechas; }
    PaginaDatosCuadrante* Datos() const { return m_datos; }
    PaginaTipoServCuadrante* TiposServicio() const { return m_tiposServicio; }
    PaginaTipoEnvioCuadrante* TiposEnvio() const { return m_tiposEnvio; }
    widgets::PivotField* V_FILAS() const { return m_filas; }
    widgets::PivotField* V_COLUMNAS() const { return m_columnas; }
    widgets::PivotField* I_RESULT() const { return m_resultado; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    // The pivot on the table of the query, its fields on the pair's and the quantity's columns.
    void enlazaPivot(dataset::MemTable& tabla, const FiltroEstCuadrCant& filtro);

    PaginaFechasCuadrante* m_fechas = nullptr;
    PaginaDatosCuadrante* m_datos = nullptr;
    PaginaTipoServCuadrante* m_tiposServicio = nullptr;
    PaginaTipoEnvioCuadrante* m_tiposEnvio = nullptr;
    widgets::PivotField* m_filas = nullptr;
    widgets::PivotField* m_columnas = nullptr;
    widgets::PivotField* m_resultado = nullptr;
    dataset::MemTable* m_tabla = nullptr;
    QString m_consulta;
};
