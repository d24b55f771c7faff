#pragma once

#include "framework/forms/PropiedadVentana.h"
#include "framework/forms/TfInfBase.h"

#include <QtCore/QList>

class ComandosFormulario;
class QTabWidget;

namespace recogidas {
class ComandosInfRecogidas;
class FechasInfRecogidas;
class ModeloInfRecogidas;
class OpcionesRecogidas;
class PaginaFiltroRecogidas;
class PaginaRecogidasNoGen;
struct FiltroInfRecogidas;
struct SesionInfRecogidas;
} // namespace recogidas

namespace widgets {
class BarManager;
}

namespace props {
inline constexpr Propiedad<bool> BusquedaTralvo{u"BusquedaTralvo"};
inline constexpr Propiedad<bool> InformeRecogidas{u"Informe"};
} // namespace props

// "Informe de recogidas": the pickups report, or the modal pickup search (Modal, not Informe),
// and "Búsqueda de tralvo" (BusquedaTralvo). The host keeps the date box, " Recogidas a
// consultar ", the filter tabs in their order (one page each), the tabs "General" and "Recogidas
// fijas mal generadas" over the grids, and runs the query the pages' settings give.
class TfInfRecogidas : public TfInfBase {
    Q_OBJECT
    Q_PROPERTY(bool Modal READ Modal WRITE setModal)
    Q_PROPERTY(bool Informe READ Informe WRITE setInforme)
    Q_PROPERTY(bool BusquedaTralvo READ BusquedaTralvo WRITE setBusquedaTralvo)

public:
    explicit TfInfRecogidas(QWidget* parent = nullptr);
    ~TfInfRecogidas() override;

    bool Modal() const;
    void setModal(bool on);
    bool Informe() const;
    void setInforme(bool on);
    bool BusquedaTralvo() const;
    void setBusquedaTralvo(bool on);

    recogidas::ModeloInfRecogidas& Modelo() const { return *m_modelo; }
    ComandosFormulario& Comandos() const { return *m_comandos; }
    recogidas::ComandosInfRecogidas& ComandosInforme() const { return *m_comandosInforme; }
    recogidas::FechasInfRecogidas& Fechas() const { return *m_fechas; }
    recogidas::OpcionesRecogidas& rgRecogidas() const { return *m_rgRecogidas; }
    QTabWidget& Filtros() const { return *m_pcFiltros; }
    const QList<recogidas::PaginaFiltroRecogidas*>& Paginas() const { return m_paginas; }
    // A filter page by its tab sheet's name; null when none.
    recogidas::PaginaFiltroRecogidas* Pagina(const QString& nombre) const;
    recogidas::PaginaRecogidasNoGen& RecogidasNoGen() const { return *m_noGen; }
    widgets::BarManager& Otros() const { return *m_otros; }

    // The settings as the pages leave them.
    recogidas::FiltroInfRecogidas Filtro() const;
    recogidas::SesionInfRecogidas Sesion() const;

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaRejilla();
    void muestraPestanaResultados(bool general);

    recogidas::ModeloInfRecogidas* m_modelo = nullptr;
    ComandosFormulario* m_comandos = nullptr;
    recogidas::ComandosInfRecogidas* m_comandosInforme = nullptr;
    recogidas::FechasInfRecogidas* m_fechas = nullptr;
    recogidas::OpcionesRecogidas* m_rgRecogidas = nullptr;
    QTabWidget* m_pcFiltros = nullptr;
    QList<recogidas::PaginaFiltroRecogidas*> m_paginas;
    QTabWidget* m_pcResultados = nullptr;
    recogidas::PaginaRecogidasNoGen* m_noGen = nullptr;
    widgets::BarManager* m_otros = nullptr;
};
