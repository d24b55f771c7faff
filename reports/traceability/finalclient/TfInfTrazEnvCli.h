#pragma once

#include "framework/forms/TfInfBase.h"
#include "reports/traceability/finalclient/FiltroInfTrazEnvCli.h"
#include "reports/traceability/finalclient/LecturaInfTrazEnvCli.h"
#include "reports/traceability/finalclient/ModeloInfTrazEnvCli.h"

#include <QtCore/QStringList>

#include <memory>

class QTabWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class BarManager;
}

namespace informes {
class PaginaClientesTrazEnvCli;
class PaginaFechasTrazEnvCli;
class PaginaFiltroTrazEnvCli;
class PaginaLecturasTrazEnvCli;
class PaginaListaTrazEnvCli;
class PaginaOtrosTrazEnvCli;
} // namespace informes

// "Informe de trazabilidad de envíos de cliente final": the final-client shipments the branch
// charges, one row per shipment and agency of its parcels' latest readings, with their parcels
// read and pending (INF_TRAZ_ENV_CLI), narrowed by a date kind, origin, destination, last state,
// service, customers, readings and validation. Parcels are read at one of the branch's points by
// a label scanned into "Envío" or a double click (LecturaInfTrazEnvCli); F9 opens the shipment;
// "Imprimir" prints "InfTrazEnvCli".
class TfInfTrazEnvCli : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfTrazEnvCli(QWidget* parent = nullptr);
    ~TfInfTrazEnvCli() override;

    informes::FiltroInfTrazEnvCli Filtro() const;
    informes::OpcionesLecturaTrazEnvCli OpcionesLectura() const;
    const informes::ModeloInfTrazEnvCli& Modelo() const { return m_modelo; }
    dataset::MemTable& Tabla() const { return *m_tabla; }

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void acIrEnvioExecute();
    void grdInfBaseCellDblClick();
    void meEnvioEnter();

    informes::PaginaFechasTrazEnvCli& Fechas() const { return *m_fechas; }
    informes::PaginaClientesTrazEnvCli& Clientes() const { return *m_clientes; }
    informes::PaginaOtrosTrazEnvCli& Otros() const { return *m_otros; }
    informes::PaginaLecturasTrazEnvCli& Lecturas() const { return *m_lecturas; }
    // "&Origen", "Desti&no", "&Estado", "&Servicio".
    informes::PaginaListaTrazEnvCli& Lista(int i) const { return *m_listas.at(i); }
    QTabWidget& pcRangoAgencias() const { return *m_pcRangoAgencias; }
    widgets::BarManager& BarraOtros() const { return *m_barraOtros; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaFiltros();
    void creaRejilla();

    informes::ModeloInfTrazEnvCli m_modelo;
    dataset::MemTable* m_tabla = nullptr;
    QTabWidget* m_pcRangoAgencias = nullptr;
    informes::PaginaFechasTrazEnvCli* m_fechas = nullptr;
    QList<informes::PaginaListaTrazEnvCli*> m_listas;
    informes::PaginaClientesTrazEnvCli* m_clientes = nullptr;
    informes::PaginaOtrosTrazEnvCli* m_otros = nullptr;
    informes::PaginaLecturasTrazEnvCli* m_lecturas = nullptr;
    // Every filter page, "Fechas" first.
    QList<informes::PaginaFiltroTrazEnvCli*> m_paginas;
    widgets::BarManager* m_barraOtros = nullptr;
    std::unique_ptr<informes::LecturaInfTrazEnvCli> m_lectura;
};
