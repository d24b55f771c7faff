#pragma once

#include "framework/forms/TfInfBase.h"
#include "reports/shipments/FiltroInfEnviosGeneral.h"

#include <QtCore/QStringList>

class CampoCodigo;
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

// "Informe general de envíos": the shipments delivered in a range, by how the branch stands to them,
// their kind, " Tec. dest. ", service type, charge branch and custom fields, fetched from
// INF_ENVIOS_GENERAL; from the rows the user opens a shipment, sends a message about the own
// branch's selected shipments and prints "InfEnvGeneral".
class TfInfEnviosGeneral : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfEnviosGeneral(QWidget* parent = nullptr);
    ~TfInfEnviosGeneral() override;

    // The filter as the controls leave it.
    informes::FiltroInfEnviosGeneral Filtro() const;
    informes::SesionInfEnviosGeneral Sesion() const;
    // The fragment of the last fetch, and its texts for printing: the caption, "Desde", "Hasta".
    const QString& Consulta() const { return m_consulta; }
    const QStringList& TextosImpresion() const { return m_textosImpresion; }

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void acIrEnvioExecute();
    void bbtnGenerarMensajeClick();

    widgets::DateEdit& cdeDesde() const { return *m_cdeDesde; }
    widgets::DateEdit& cdeHasta() const { return *m_cdeHasta; }
    widgets::RadioGroup& rgEnvios() const { return *m_rgEnvios; }
    widgets::RadioGroup& rgTipoEnvios() const { return *m_rgTipoEnvios; }
    widgets::RadioGroup& rgTipoInc() const { return *m_rgTipoInc; }
    widgets::RadioGroup& rgTecDest() const { return *m_rgTecDest; }
    CampoCodigo& beCodTipoServ() const { return *m_tipoServ; }
    CampoCodigo& beCodAgeCargo() const { return *m_ageCargo; }
    informes::PaginaCamposEnvios& Campos() const { return *m_campos; }
    widgets::BarManager& Otros() const { return *m_otros; }
    // The rows the report's server statement returns at most (a test lowers it).
    void setMaxRegistros(int filas) { m_maxRegistros = filas; }

protected:
    void FormShow() override;
    void FormClose() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;

private:
    void creaFiltros();
    void creaRejilla();
    void habilitaMensaje();

    dataset::MemTable* m_tabla = nullptr;
    QString m_consulta;
    QStringList m_textosImpresion{QString(), QString(), QString()};
    int m_maxRegistros;
    QTabWidget* m_pcFiltros = nullptr;
    widgets::DateEdit* m_cdeDesde = nullptr;
    widgets::DateEdit* m_cdeHasta = nullptr;
    widgets::RadioGroup* m_rgEnvios = nullptr;
    widgets::RadioGroup* m_rgTipoEnvios = nullptr;
    widgets::RadioGroup* m_rgTipoInc = nullptr;
    widgets::RadioGroup* m_rgTecDest = nullptr;
    CampoCodigo* m_tipoServ = nullptr;
    CampoCodigo* m_ageCargo = nullptr;
    informes::PaginaCamposEnvios* m_campos = nullptr;
    widgets::BarManager* m_otros = nullptr;
};
