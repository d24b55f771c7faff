#pragma once

#include "framework/forms/ContextoPagina.h"
#include "framework/forms/TfFormBase.h"

#include <QtCore/QPointer>

#include <memory>

class QAction;
class QPushButton;
class QTabWidget;

namespace liquidaciones {
class ModeloInformesLiq;
class PaginaAgenciasLiq;
class PaginaClientesLiq;
class PaginaDatosLiq;
} // namespace liquidaciones

// "Informes de liquidación": the settlement of the session's branch over a range of dates and a
// fee period, as the agency summary or up to seven detailed reports, each previewed in turn.
class TfInformesLiq : public TfFormBase {
    Q_OBJECT
    Q_PROPERTY(QAction* Action READ Action WRITE setAction)

public:
    static constexpr auto Clase = u"TfInformesLiq";

    explicit TfInformesLiq(QWidget* parent = nullptr);
    ~TfInformesLiq() override;

    QAction* Action() const { return m_action; }
    void setAction(QAction* action) { m_action = action; }

    void bImprimirClick();

    liquidaciones::ModeloInformesLiq& Modelo() const { return *m_modelo; }
    liquidaciones::PaginaDatosLiq* Datos() const { return m_datos; }
    liquidaciones::PaginaAgenciasLiq* Agencias() const { return m_agencias; }
    liquidaciones::PaginaClientesLiq* Clientes() const { return m_clientes; }

    QTabWidget* pcFiltros = nullptr;
    QPushButton* bImprimir = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    void FormClose();

    QPointer<QAction> m_action;
    liquidaciones::ModeloInformesLiq* m_modelo = nullptr;
    std::unique_ptr<ContextoPagina<liquidaciones::ModeloInformesLiq>> m_contexto;
    liquidaciones::PaginaDatosLiq* m_datos = nullptr;
    liquidaciones::PaginaAgenciasLiq* m_agencias = nullptr;
    liquidaciones::PaginaClientesLiq* m_clientes = nullptr;
};
