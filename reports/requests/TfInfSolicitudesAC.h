#pragma once

#include "framework/forms/TfInfBase.h"
#include "reports/requests/FiltroInfSolicitudesAC.h"
#include "reports/requests/PaginasSolicitudesAC.h"
#include "reports/requests/PermisosSolicitudesAC.h"

#include <functional>
#include <memory>

class ComandosFormulario;
class QTabWidget;

namespace dataset {
class MemTable;
}
namespace solicitudes {
class PaginaCamposSolicitados;
class PaginaFechasSolicitudes;
class PaginaFiltroSolicitudes;
class PaginaListaSolicitudes;
class PaginaOtrosSolicitudes;
} // namespace solicitudes
namespace widgets {
class BarManager;
class Grid;
class GridTableView;
} // namespace widgets

// "Informe de solicitudes a atención al cliente": the change requests ("&Modificaciones") and the
// cancellation requests ("&Anulaciones") of the shipments the session sees, both fetched in one
// request; the rows are marked, opened as their shipment or request, and moved along their states
// by the commands of the bar "Otros", each enabled by one rule over the login and the row.
class TfInfSolicitudesAC : public TfInfBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfInfSolicitudesAC";

    explicit TfInfSolicitudesAC(QWidget* parent = nullptr);
    ~TfInfSolicitudesAC() override;

    // The list of that kind, and the one of the tab shown.
    solicitudes::PaginaListaSolicitudesAC& Lista(solicitudes::TipoSolicitudAC tipo) const;
    solicitudes::PaginaListaSolicitudesAC& ListaMostrada() const;
    void MuestraLista(solicitudes::TipoSolicitudAC tipo);

    // The bar "Otros" and the commands of its buttons.
    widgets::BarManager& Otros() const { return *m_otros; }
    ComandosFormulario& Comandos() const { return *m_comandos; }
    // "Aplicar" runs that command; until one is given the button stays disabled.
    void ConectaAplicar(std::function<void()> comando);
    void HabilitaBotones();

    // The panel's settings, and the two texts of the last fetch.
    solicitudes::FiltroInfSolicitudesAC Filtro() const;
    const solicitudes::ConsultasSolicitudesAC& Consultas() const { return m_consultas; }
    // The rule's view of the login and of the current row of the list shown.
    solicitudes::PermisosSesionSolicitudes Permisos() const;
    std::optional<solicitudes::FilaSolicitudAC> FilaActual() const;

    QTabWidget& pcSolicitudesAC() const { return *m_pcSolicitudesAC; }
    QTabWidget& pcFiltros() const { return *m_pcFiltros; }
    solicitudes::PaginaFechasSolicitudes& FechasEstados() const { return *m_fechas; }
    solicitudes::PaginaOtrosSolicitudes& Otras() const { return *m_otras; }
    solicitudes::PaginaCamposSolicitados& CamposSolicitados() const { return *m_campos; }
    // The check-list tab of that component name ("tsCargo" …).
    solicitudes::PaginaListaSolicitudes* PaginaLista(const QString& nombre) const;
    widgets::GridTableView& grdInfEnvAnulaciones() const { return *m_grdInfEnvAnulaciones; }

    void bbtnAplicarFiltroClick() override;
    void bbtnVerServicioClick();
    void bbtnVerSolicitudClick();
    void bbtnMarcarLeidaClick();
    // "Marcar como finalizada" (marca) and "Desmarcar como finalizada".
    void bbtnMarcarRealizadaClick(bool marca);
    void bbtnMarcarTodasModifClick();
    void bbtnMarcarTodasAnulClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;

private:
    class BotonesAlFinal;
    void creaListas();
    void creaFiltros();
    void CierraTablas();
    void TraeSolicitudes();

    bool m_permisoEscritura = false;
    bool m_aplicarConectado = false;
    QTabWidget* m_pcSolicitudesAC = nullptr;
    QTabWidget* m_pcFiltros = nullptr;
    solicitudes::PaginaFechasSolicitudes* m_fechas = nullptr;
    solicitudes::PaginaOtrosSolicitudes* m_otras = nullptr;
    solicitudes::PaginaCamposSolicitados* m_campos = nullptr;
    // Every filter page, the dates first, then the tabs in order.
    QList<solicitudes::PaginaFiltroSolicitudes*> m_paginas;
    solicitudes::ConsultasSolicitudesAC m_consultas;
    widgets::Grid* m_grInfEnvAnulaciones = nullptr;
    widgets::GridTableView* m_grdInfEnvAnulaciones = nullptr;
    widgets::BarManager* m_otros = nullptr;
    ComandosFormulario* m_comandos = nullptr;
    std::unique_ptr<solicitudes::PaginaEnvModificaciones> m_modificaciones;
    std::unique_ptr<solicitudes::PaginaEnvAnulaciones> m_anulaciones;
};
