#pragma once

#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfInfBase.h"
#include "reports/shipments/FiltroInfEnviosEstados.h"

#include <QtCore/QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class BarManager;
class DateEdit;
class RadioGroup;
} // namespace widgets

namespace informes {
class PaginaCamposEnvios;
}

// "Informe de envíos por estados": the state records of the shipments whose transit or delivery
// date lies in a range, narrowed by charge, origin and destination branches, customers, the last
// state, states passed or not, the proof of delivery and custom fields, fetched from
// INF_ENVIOS_ESTADOS; each row shows who entered the state. The user opens a shipment and prints
// "InfEnvEst". The filter choices and the lists' ticks are kept in the window profile.
class TfInfEnviosEstados : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfEnviosEstados(QWidget* parent = nullptr);
    ~TfInfEnviosEstados() override;

    informes::FiltroInfEnviosEstados Filtro() const;
    const QString& Consulta() const { return m_consulta; }
    // The caption of the date kind, "Desde" and "Hasta" of the last successful fetch.
    const QStringList& TextosImpresion() const { return m_textosImpresion; }

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void acIrEnvioExecute();

    widgets::RadioGroup& rgBusqFecha() const { return *m_rgBusqFecha; }
    widgets::DateEdit& cdeDesde() const { return *m_cdeDesde; }
    widgets::DateEdit& cdeHasta() const { return *m_cdeHasta; }
    const ListaConTodos& AgeCar() const { return m_ageCar; }
    const ListaConTodos& AgeOri() const { return m_ageOri; }
    const ListaConTodos& AgeDes() const { return m_ageDes; }
    const ListaConTodos& EstadoUlt() const { return m_estadoUlt; }
    QCheckBox& chbCli() const { return *m_chbCli; }
    QLineEdit& edCliDesde() const { return *m_edCliDesde; }
    QLineEdit& edCliHasta() const { return *m_edCliHasta; }
    QCheckBox& chbEstadoPasado() const { return *m_chbEstadoPasado; }
    QCheckBox& chbEstadoNoPasado() const { return *m_chbEstadoNoPasado; }
    widgets::CheckList& chlbEstadoPasado() const { return *m_chlbEstadoPasado; }
    widgets::RadioGroup& rgPOD() const { return *m_rgPOD; }
    informes::PaginaCamposEnvios& Campos() const { return *m_campos; }
    void setMaxRegistros(int filas) { m_maxRegistros = filas; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaFiltros();
    void creaRejilla();
    void habilitaClientes();
    void pasadoPulsado(QCheckBox* pulsado);

    dataset::MemTable* m_tabla = nullptr;
    QString m_consulta;
    QStringList m_textosImpresion{QString(), QString(), QString()};
    int m_maxRegistros;
    QTabWidget* m_pcRangoFechas = nullptr;
    QTabWidget* m_pcRangoAgencias = nullptr;
    widgets::RadioGroup* m_rgBusqFecha = nullptr;
    widgets::DateEdit* m_cdeDesde = nullptr;
    widgets::DateEdit* m_cdeHasta = nullptr;
    ListaConTodos m_ageCar, m_ageOri, m_ageDes, m_estadoUlt;
    QCheckBox* m_chbCli = nullptr;
    QLineEdit* m_edCliDesde = nullptr;
    QLineEdit* m_edCliHasta = nullptr;
    QList<QLabel*> m_etiquetasCli;
    QCheckBox* m_chbEstadoPasado = nullptr;
    QCheckBox* m_chbEstadoNoPasado = nullptr;
    widgets::CheckList* m_chlbEstadoPasado = nullptr;
    widgets::RadioGroup* m_rgPOD = nullptr;
    informes::PaginaCamposEnvios* m_campos = nullptr;
    widgets::BarManager* m_otros = nullptr;
};
