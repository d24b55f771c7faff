#pragma once

#include "framework/forms/TfInfBase.h"

#include <QtCore/QList>

class ComandosFormulario;
class ModeloInfAsigRep;
namespace distribucion {
class PaginaAsignacionRep;
class PaginaEstadoRep;
class PaginaFiltroAsigRep;
class PaginaListaAsigRep;
} // namespace distribucion
class QButtonGroup;
class QTabWidget;
class TfAsigRepManual;
struct FiltroInfAsigRep;

namespace widgets {
class BarManager;
class DateEdit;
class Grid;
class GridTableView;
} // namespace widgets

// "Asignación de repartidores": the shipments the session's branch delivers in a date range, in
// the list of those a courier may be assigned to and the list of those none may be now. A courier
// is typed once and each parcel label read assigns it to its shipment (the page "Asignación"),
// editing that row in memory. The host keeps the date box, the filter tabs in their order (one
// page each), the two lists' tabs and the bar "Otros".
class TfInfAsigRep : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfAsigRep(QWidget* parent = nullptr);
    ~TfInfAsigRep() override;

    ModeloInfAsigRep& Modelo() const { return *m_modelo; }
    ComandosFormulario& Comandos() const { return *m_comandos; }
    distribucion::PaginaAsignacionRep& Asignacion() const { return *m_asignacion; }
    distribucion::PaginaEstadoRep& Estado() const { return *m_estado; }
    // "Salida Ruta", "Últ. Estado Env." and "Tipo Servicio" in that order.
    const QList<distribucion::PaginaListaAsigRep*>& Listas() const { return m_listas; }
    const QList<distribucion::PaginaFiltroAsigRep*>& Paginas() const { return m_paginas; }
    QTabWidget& Filtros() const { return *m_pcFiltros; }
    QTabWidget& Resultados() const { return *m_pcResultados; }
    widgets::BarManager& Otros() const { return *m_otros; }

    // The settings as the date box and the pages leave them.
    FiltroInfAsigRep Filtro() const;

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    // A double click on a row of either list: the manual assignment, or "Abrir envíos".
    void AsignacionManual(widgets::GridTableView& vista);
    void bbtnAbrirEnviosClick();
    void bbtnAsigRepManualClick();

    QButtonGroup* rgFechas = nullptr;
    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    widgets::Grid* grNoPermiteAsig = nullptr;
    widgets::GridTableView* grdNoPermiteAsig = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaFiltro();
    void creaListas();
    void creaColumnas(widgets::GridTableView& vista, const QString& prefijo, bool noAsignable);
    // The grid of the list tab showing.
    widgets::GridTableView& vistaActual() const;

    ModeloInfAsigRep* m_modelo = nullptr;
    ComandosFormulario* m_comandos = nullptr;
    QTabWidget* m_pcFiltros = nullptr;
    QTabWidget* m_pcResultados = nullptr;
    distribucion::PaginaAsignacionRep* m_asignacion = nullptr;
    distribucion::PaginaEstadoRep* m_estado = nullptr;
    QList<distribucion::PaginaListaAsigRep*> m_listas;
    QList<distribucion::PaginaFiltroAsigRep*> m_paginas;
    widgets::BarManager* m_otros = nullptr;
    TfAsigRepManual* m_manual = nullptr;
};
