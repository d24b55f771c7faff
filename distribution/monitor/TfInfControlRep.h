#pragma once

#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfInfBase.h"

#include <QtCore/QPointer>

#include <memory>

class ComandosFormulario;
class LiquidacionControlRep;
class ModeloInfControlRep;
namespace distribucion {
class PaginaEnviosControlRep;
class PaginaMensajesRep;
class PaginaRecogidasControlRep;
} // namespace distribucion
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class RefrescoControlRep;
class TfgorbAviso;

namespace widgets {
class BarManager;
class DateEdit;
} // namespace widgets

// "Seguimiento repartidores movilidad": the agency's couriers of the mobile application on one
// day, their connection, battery, GPS, shipments and pickups by state, closing and settlement,
// refreshed on a timer; the couriers are marked or unmarked settled from the bar "Otros".
class TfInfControlRep : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfControlRep(QWidget* parent = nullptr);
    ~TfInfControlRep() override;

    static constexpr const char* PosicionRep = "bbtnPosicionRep";
    static constexpr const char* SeguimientoRep = "bbtnSeguimientoRep";
    static constexpr const char* TiempoEntrega = "bbtnTiempoEntregaAge";
    static constexpr const char* MarcaRepLiquidado = "bbtnMarcaRepLiquidado";
    static constexpr const char* DesmarcaRepLiquidado = "bbtnDesmarcaRepLiquidado";

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    // Ctrl+Tab and Ctrl+Shift+Tab in the panes walk them (the window switcher elsewhere).
    bool TeclaPrevia(const QKeyEvent& key) override;

    ModeloInfControlRep& Modelo() const { return *m_modelo; }
    RefrescoControlRep& Refresco() const { return *m_refresco; }
    ComandosFormulario& Comandos() const { return *m_comandos; }
    widgets::BarManager* barmngOtros() const { return m_otros; }
    // The panes under the couriers: "&Envíos", "&Recogidas" and "&Mensajes".
    QTabWidget* pcDetalles() const { return m_detalles; }
    distribucion::PaginaEnviosControlRep& Envios() const { return *m_envios; }
    distribucion::PaginaRecogidasControlRep& Recogidas() const { return *m_recogidas; }
    distribucion::PaginaMensajesRep& Mensajes() const { return *m_mensajes; }

    widgets::DateEdit* cdeFecha = nullptr;
    QLineEdit* mkedRefresco = nullptr;
    QLabel* imInfRefresco = nullptr;
    QCheckBox* chbOcultaRepSinServ = nullptr;
    ListaConTodos grupos;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaFiltro();
    void creaRejilla();
    void creaComandos();
    void CargaGruposRutaDis();
    void AvisaMensajesPendientes();
    void bbtnPosicionRepClick();
    void bbtnSeguimientoRepClick();
    // The selected couriers' codes in the grid's selection order.
    QStringList seleccionados() const;
    // The panes: the page control and its three pages, the counters' double click, and the
    // messages with the open panes' tables in the refresh's multi-table fetch.
    void creaDetalles();
    void traePaneles(const QDate& fecha);

    ModeloInfControlRep* m_modelo = nullptr;
    RefrescoControlRep* m_refresco = nullptr;
    // The notice of unread messages, shown again by each refresh that finds some.
    QPointer<TfgorbAviso> m_aviso;
    std::unique_ptr<LiquidacionControlRep> m_liquidacion;
    ComandosFormulario* m_comandos = nullptr;
    widgets::BarManager* m_otros = nullptr;
    QTabWidget* m_detalles = nullptr;
    distribucion::PaginaEnviosControlRep* m_envios = nullptr;
    distribucion::PaginaRecogidasControlRep* m_recogidas = nullptr;
    distribucion::PaginaMensajesRep* m_mensajes = nullptr;
    // The refresh box's text as the stored preferences left it, read at the show step.
    QString m_refrescoGuardado;
};
