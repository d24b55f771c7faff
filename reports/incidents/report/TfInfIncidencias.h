#pragma once

#include "framework/forms/PropiedadVentana.h"
#include "framework/forms/TfInfBase.h"
#include "reports/incidents/report/FiltroInfIncidencias.h"
#include "reports/incidents/report/ModeloInfIncidencias.h"

#include <QtCore/QStringList>

#include <array>

class QCheckBox;
class QComboBox;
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
class PaginaCargoInc;
class PaginaCasillasInc;
class PaginaFechasInc;
class PaginaFiltroInc;
class PaginaIncidenciasInc;
class PaginaListaInc;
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

    informes::TInfIncidenciasModoApertura ModoApertura() const;
    void setModoApertura(informes::TInfIncidenciasModoApertura modo);

    informes::FiltroInfIncidencias Filtro() const;
    const QString& Consulta() const { return m_modelo.Consulta(); }
    // The date kind's label, "Desde" and "Hasta" of the last query.
    QStringList TextosImpresion() const;
    const QString& CodAgeCentral() const { return m_modelo.CodAgeCentral(); }
    const informes::ModeloInfIncidencias& Modelo() const { return m_modelo; }

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnSolucionadoClick();
    void acIrEnvioExecute();

    QComboBox& cbbFechas() const;
    widgets::DateEdit& cdeDesde() const;
    widgets::DateEdit& cdeHasta() const;
    informes::PaginaIncidenciasInc& Incidencias() const { return *m_incidencias; }
    informes::PaginaActuacionesInc& Actuaciones() const { return *m_actuaciones; }
    QLineEdit& edCliLista() const;
    QCheckBox& chbCli() const;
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
    void presets();
    QString variable(const QString& nombre) const;

    informes::ModeloInfIncidencias m_modelo;
    dataset::MemTable* m_tabla = nullptr;
    bool m_escritura = false;
    QTabWidget* m_pcFechas = nullptr;
    QTabWidget* m_pcRangoAgencias = nullptr;
    informes::PaginaFechasInc* m_fechas = nullptr;
    informes::PaginaCargoInc* m_cargo = nullptr;
    informes::PaginaListaInc* m_ageOri = nullptr;
    informes::PaginaListaInc* m_ageDes = nullptr;
    informes::PaginaListaInc* m_estadoUlt = nullptr;
    // Every filter page, "Fechas" first, in tab order.
    QList<informes::PaginaFiltroInc*> m_paginas;
    informes::PaginaIncidenciasInc* m_incidencias = nullptr;
    informes::PaginaActuacionesInc* m_actuaciones = nullptr;
    informes::PaginaCasillasInc* m_tiposEnvio = nullptr;
    informes::PaginaCasillasInc* m_tipos = nullptr;
    widgets::BarManager* m_otros = nullptr;
};
