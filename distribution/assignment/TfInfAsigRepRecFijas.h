#pragma once

#include "framework/forms/TfInfBase.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

class ComandosFormulario;
class ModeloInfAsigRepRecFijas;
namespace distribucion {
class PaginaDiasRecogida;
class PaginaInfAsigRepRecFijas;
class PaginaRepartidorRecFijas;
class PaginaSeleccionRepartidor;
} // namespace distribucion
class QTabWidget;

namespace widgets {
class BarManager;
}

// "Preasignación de repartidores de recogidas": the branch's standing pickups by courier and
// weekday (ConsultasService.TablaPreasignaRepRecogidas); the selected ones are given another
// courier in one step ("PA_CAMBIA_REP_REC_FIJAS") and a row opens its standing pickup. The host
// keeps the tabs in their order (one page each, writing the model's filter), the grid and the bar
// "Otros".
class TfInfAsigRepRecFijas : public TfInfBase {
    Q_OBJECT

public:
    // The bar's buttons.
    static constexpr QStringView RecFija = u"bbtnRecFija";
    static constexpr QStringView AsignarRep = u"bbtnAsignarRep";

    explicit TfInfAsigRepRecFijas(QWidget* parent = nullptr);
    ~TfInfAsigRepRecFijas() override;

    ModeloInfAsigRepRecFijas& Modelo() const { return *m_modelo; }
    ComandosFormulario& Comandos() const { return *m_comandos; }
    QTabWidget* pcFiltros() const { return m_pcFiltros; }
    widgets::BarManager* barmngOtros() const { return m_otros; }
    distribucion::PaginaRepartidorRecFijas& Repartidor() const { return *m_repartidor; }
    distribucion::PaginaDiasRecogida& Dias() const { return *m_dias; }
    distribucion::PaginaSeleccionRepartidor& Seleccion() const { return *m_seleccion; }

    // The standing pickup codes of the selected rows, in display order.
    QStringList CodigosSeleccionados() const;

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnAsignarRepClick();
    void bbtnRecFijaClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaRejilla();
    void habilitaBotones();

    ModeloInfAsigRepRecFijas* m_modelo = nullptr;
    ComandosFormulario* m_comandos = nullptr;
    QTabWidget* m_pcFiltros = nullptr;
    widgets::BarManager* m_otros = nullptr;
    distribucion::PaginaRepartidorRecFijas* m_repartidor = nullptr;
    distribucion::PaginaDiasRecogida* m_dias = nullptr;
    distribucion::PaginaSeleccionRepartidor* m_seleccion = nullptr;
    QList<distribucion::PaginaInfAsigRepRecFijas*> m_paginas;
};
