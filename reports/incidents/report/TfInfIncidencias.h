#pragma once

#include "framework/forms/ListaConTodos.h"
#include "framework/forms/PropiedadVentana.h"
#include "framework/forms/TfInfBase.h"
#include "reports/incidents/report/FiltroInfIncidencias.h"

#include <QtCore/QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class BarManager;
class DateEdit;
} // namespace widgets

namespace informes {
class PaginaActuacionesInc;
class PaginaCasillasInc;
class PaginaIncidenciasInc;
} // namespace informes

template <>
struct NombresEnum<informes::TInfIncidenciasModoApertura> {
    static constexpr std::array<QStringView, 2> nombres{u"iemaIncNormal", u"iemaAlertaEnvActuaciones"};
};

namespace props {
inline constexpr Propiedad<informes::TInfIncidenciasModoApertura> ModoInfIncidencias{u"ModoApertura"};
} // namespace props

// "Informe de incidencias": one row per action of the incidents of the shipments, narrowed by
// dates of five kinds, branches, customers, last states, the incidents' and actions' states, kinds
// and types, fetched from INF_INCIDENCIAS. Every showing presets the alert filter (the actions of
// the last "DiasMaxAlertas" days of the alert types) and runs it; opened as "Alerta actuaciones
// envíos" it keeps to the actions addressed to the branch. The central branch marks the actions
// of the selected rows solved; F9 opens the shipment; "Imprimir" prints "InfIncidencias".
class TfInfIncidencias : public TfInfBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfInfIncidencias";

    explicit TfInfIncidencias(QWidget* parent = nullptr);
    ~TfInfIncidencias() override;

    informes::TInfIncidenciasModoApertura ModoApertura() const { return m_modo; }
    void setModoApertura(informes::TInfIncidenciasModoApertura modo) { m_modo = modo; }

    informes::FiltroInfIncidencias Filtro() const;
    const QString& Consulta() const { return m_consulta; }
    const QStringList& TextosImpresion() const { return m_textosImpresion; }
    const QString& CodAgeCentral() const { return m_codAgeCentral; }

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnSolucionadoClick();
    void acIrEnvioExecute();

    QComboBox& cbbFechas() const { return *m_cbbFechas; }
    widgets::DateEdit& cdeDesde() const { return *m_cdeDesde; }
    widgets::DateEdit& cdeHasta() const { return *m_cdeHasta; }
    informes::PaginaIncidenciasInc& Incidencias() const { return *m_incidencias; }
    informes::PaginaActuacionesInc& Actuaciones() const { return *m_actuaciones; }
    QLineEdit& edCliLista() const { return *m_edCliLista; }
    QCheckBox& chbCli() const { return *m_chbCli; }
    widgets::BarManager& Otros() const { return *m_otros; }
    dataset::MemTable& Tabla() const { return *m_tabla; }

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
    void presets();
    QString variable(const QString& nombre) const;

    informes::TInfIncidenciasModoApertura m_modo = informes::TInfIncidenciasModoApertura::iemaIncNormal;
    dataset::MemTable* m_tabla = nullptr;
    QString m_consulta;
    QString m_codAgeCentral;
    QStringList m_textosImpresion{QString(), QString(), QString()};
    bool m_escritura = false;
    QTabWidget* m_pcFechas = nullptr;
    QTabWidget* m_pcRangoAgencias = nullptr;
    QComboBox* m_cbbFechas = nullptr;
    widgets::DateEdit* m_cdeDesde = nullptr;
    widgets::DateEdit* m_cdeHasta = nullptr;
    ListaConTodos m_ageCar, m_ageOri, m_ageDes, m_estadoUlt;
    QCheckBox* m_chbCli = nullptr;
    QLineEdit* m_edCliDesde = nullptr;
    QLineEdit* m_edCliHasta = nullptr;
    QLineEdit* m_edCliLista = nullptr;
    QList<QLabel*> m_etiquetasCli;
    informes::PaginaIncidenciasInc* m_incidencias = nullptr;
    informes::PaginaActuacionesInc* m_actuaciones = nullptr;
    informes::PaginaCasillasInc* m_tiposEnvio = nullptr;
    informes::PaginaCasillasInc* m_tipos = nullptr;
    widgets::BarManager* m_otros = nullptr;
};
