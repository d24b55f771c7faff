#pragma once

#include "framework/forms/PropiedadVentana.h"
#include "framework/forms/TfInfBase.h"
#include "reports/incidents/pickups/FiltroInfInciRecogidas.h"
#include "reports/incidents/report/ModeloInfIncidencias.h"

#include <array>

class QTabWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class BarManager;
}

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
struct NombresEnum<informes::TInfIncRecogidasModoApertura> {
    static constexpr std::array<QStringView, 2> nombres{u"iemaIncRecNormal", u"iemaAlertaRecActuaciones"};
};

namespace props {
inline constexpr Propiedad<informes::TInfIncRecogidasModoApertura> ModoInfInciRecogidas{u"ModoApertura"};
} // namespace props

// "Informe de incidencias de recogidas": the incidents of the pickups with their actions, on the
// incidents reports' pages and model, fetched from INF_INCIDENCIAS_REC with the tail the client
// builds. Every showing presets the alert filter and runs it; opened as "Alertas actuaciones
// recogidas" it keeps to the actions of the alert. The central branch marks the actions of the
// selected rows solved; F11 and a double click open the pickup, F9 its shipment; "Imprimir"
// prints "InfInciRec".
class TfInfInciRecogidas : public TfInfBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfInfInciRecogidas";

    explicit TfInfInciRecogidas(QWidget* parent = nullptr);
    ~TfInfInciRecogidas() override;

    informes::TInfIncRecogidasModoApertura ModoApertura() const;
    void setModoApertura(informes::TInfIncRecogidasModoApertura modo);

    informes::FiltroInfInciRecogidas Filtro() const;
    const informes::ModeloInfIncidencias& Modelo() const { return m_modelo; }

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnSolucionadoClick();
    void acIrEnvioExecute();
    void acIrRecogidaExecute();

    informes::PaginaFechasInc& Fechas() const { return *m_fechas; }
    informes::PaginaCargoInc& Cargo() const { return *m_cargo; }
    informes::PaginaIncidenciasInc& Incidencias() const { return *m_incidencias; }
    informes::PaginaActuacionesInc& Actuaciones() const { return *m_actuaciones; }
    informes::PaginaCasillasInc& TiposRecogida() const { return *m_tiposRec; }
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
    QTabWidget* m_pcRangoAgencias = nullptr;
    informes::PaginaFechasInc* m_fechas = nullptr;
    informes::PaginaCargoInc* m_cargo = nullptr;
    informes::PaginaListaInc* m_ageOri = nullptr;
    informes::PaginaListaInc* m_ageDes = nullptr;
    informes::PaginaListaInc* m_ageSol = nullptr;
    informes::PaginaListaInc* m_estadoUlt = nullptr;
    informes::PaginaIncidenciasInc* m_incidencias = nullptr;
    informes::PaginaActuacionesInc* m_actuaciones = nullptr;
    informes::PaginaCasillasInc* m_tiposRec = nullptr;
    informes::PaginaCasillasInc* m_tipos = nullptr;
    // Every filter page, "Fechas" first, in tab order.
    QList<informes::PaginaFiltroInc*> m_paginas;
    widgets::BarManager* m_otros = nullptr;
};
