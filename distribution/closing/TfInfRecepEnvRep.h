#pragma once

#include "framework/forms/TfInfBase.h"

#include <memory>

class ComandosFormulario;
class EditsCodigoEnvio;
class ModeloInfRecepEnvRep;
namespace distribucion {
class PaginaListaRecep;
class PaginaOtrasRecep;
class PaginaRangoFechasRecep;
} // namespace distribucion
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class RecepcionEnvRep;

namespace widgets {
class BarManager;
class DateEdit;
} // namespace widgets

// "Informe de recepción de envíos por repartidor": the shipments the branch's couriers took out,
// with what they had to collect, listed by the filter tabs; each one marked received (or the mark
// taken back) on the server as its code is typed, its row is double-clicked or "Asignar" is
// pressed, its row then changed in memory.
class TfInfRecepEnvRep : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfRecepEnvRep(QWidget* parent = nullptr);
    ~TfInfRecepEnvRep() override;

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    // The reception of the typed code (Enter in the delivery note).
    void RecibeCodigo();
    // The focused row's reception: by double click (the date checked first) or by "Asignar".
    void grdInfBaseDblClick();
    void bbtnAsignarClick();
    void bbtnAbrirEnviosClick();

    ModeloInfRecepEnvRep& Modelo() const { return *m_modelo; }
    RecepcionEnvRep& Recepcion() const { return *m_recepcion; }
    distribucion::PaginaRangoFechasRecep* Fechas() const { return m_fechas; }
    distribucion::PaginaListaRecep* Repartidores() const { return m_repartidores; }
    distribucion::PaginaListaRecep* UltEstado() const { return m_ultEstado; }
    distribucion::PaginaOtrasRecep* Otras() const { return m_otras; }
    EditsCodigoEnvio& Codigo() const { return *m_codigo; }

    QTabWidget* pcFiltros = nullptr;
    widgets::DateEdit* cdeFecRecep = nullptr;
    QLineEdit* mmObs = nullptr;
    QCheckBox* chbPasarEntregado = nullptr;
    QRadioButton* rbMarcar = nullptr;
    QRadioButton* rbDesmarcar = nullptr;
    widgets::BarManager* barmngOtros = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaPanelRecepcion(QWidget& padre);
    void creaRejilla();
    void marcarCambiado();
    void recibe(const QString& ageCargo, const QString& ageOri, const QString& albaran, bool porCargoAlbaran);
    bool escritura() const;

    ModeloInfRecepEnvRep* m_modelo = nullptr;
    std::unique_ptr<RecepcionEnvRep> m_recepcion;
    distribucion::PaginaRangoFechasRecep* m_fechas = nullptr;
    distribucion::PaginaListaRecep* m_repartidores = nullptr;
    distribucion::PaginaListaRecep* m_ultEstado = nullptr;
    distribucion::PaginaOtrasRecep* m_otras = nullptr;
    EditsCodigoEnvio* m_codigo = nullptr;
    ComandosFormulario* m_comandos = nullptr;
};
