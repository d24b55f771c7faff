#pragma once

#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfInfBase.h"
#include "reports/shipments/customers/FiltroInfEnvCli.h"

#include <QtCore/QStringList>

class CampoCodigo;
class QCheckBox;
class QComboBox;
class QLabel;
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

// The customers' shipments of the session's charge branch whose documentation, transit or
// delivery date lies in a range, narrowed by customers or department, branches, service types,
// last state, incidents, kind of transit, traceability and custom fields. By its "Modo" the same
// window is the report ("Informe de envíos de clientes"), the validation of shipments, where
// "Validar todos" validates every listed one, and that of carriage-forward shipments; a listed
// shipment opens in the mode's opening mode and the list prints under the mode's report.
class TfInfEnvCli : public TfInfBase {
    Q_OBJECT

public:
    static constexpr QStringView ValTodos = u"bbtnValTodos";
    static constexpr QStringView IrEnvio = u"bbtnEnvios";

    explicit TfInfEnvCli(QWidget* parent = nullptr);
    ~TfInfEnvCli() override;

    informes::TModo Modo() const { return m_modo; }
    void setModo(informes::TModo modo) { m_modo = modo; }
    dataset::MemTable& Tabla() const;

    informes::FiltroInfEnvCli Filtro() const;
    const QString& Consulta() const { return m_consulta; }
    // The date caption, "Desde" and "Hasta" of the last successful fetch.
    const QStringList& TextosImpresion() const { return m_textosImpresion; }
    // The 22-character codes of the rows the grid shows, after its own filter, in display order.
    QStringList CodigosMostrados() const;

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnValTodosClick();
    void acIrEnvioExecute();

    QTabWidget& pcFiltro() const { return *m_pcFiltro; }
    widgets::BarManager& barmngOtros() const { return *m_otros; }
    widgets::RadioGroup& rgBusqFecha() const { return *m_rgBusqFecha; }
    widgets::DateEdit& cdeDesde() const { return *m_cdeDesde; }
    widgets::DateEdit& cdeHasta() const { return *m_cdeHasta; }
    CampoCodigo& DesdeCli() const { return *m_desdeCli; }
    CampoCodigo& HastaCli() const { return *m_hastaCli; }
    CampoCodigo& Departamento() const { return *m_departamento; }
    QLabel& lbDepartamento() const { return *m_lbDepartamento; }
    const ListaConTodos& AgeOri() const { return m_ageOri; }
    const ListaConTodos& AgeDes() const { return m_ageDes; }
    const ListaConTodos& EstadoUlt() const { return m_estadoUlt; }
    const ListaConTodos& TipoServ() const { return m_tipoServ; }
    const ListaConTodos& Inci() const { return m_inci; }
    QCheckBox& chbSinInci() const { return *m_chbSinInci; }
    QCheckBox& chbConInciRes() const { return *m_chbConInciRes; }
    QCheckBox& chbConInciSinRes() const { return *m_chbConInciSinRes; }
    QCheckBox& chbPuente() const { return *m_chbPuente; }
    QCheckBox& chbRecogida() const { return *m_chbRecogida; }
    QCheckBox& chbInterciudad() const { return *m_chbInterciudad; }
    QComboBox& cbbTrazabilidad() const { return *m_cbbTrazabilidad; }
    informes::PaginaCamposEnvios& Campos() const { return *m_campos; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaFiltros();
    QWidget* creaClientes();
    QWidget* creaIncidencias();
    QWidget* creaOtras();
    void creaRejilla();
    void habilitaInci();
    // The bar's commands while the grid shows rows ("Validar todos" also with the writing right).
    void habilitaBotones();

    informes::TModo m_modo = informes::TModo::moInf;
    QString m_consulta;
    QStringList m_textosImpresion{QString(), QString(), QString()};
    bool m_permisoValidar = false;
    QTabWidget* m_pcRangoFechas = nullptr;
    QTabWidget* m_pcFiltro = nullptr;
    widgets::RadioGroup* m_rgBusqFecha = nullptr;
    widgets::DateEdit* m_cdeDesde = nullptr;
    widgets::DateEdit* m_cdeHasta = nullptr;
    CampoCodigo* m_desdeCli = nullptr;
    CampoCodigo* m_hastaCli = nullptr;
    CampoCodigo* m_departamento = nullptr;
    QLabel* m_lbDepartamento = nullptr;
    ListaConTodos m_ageOri, m_ageDes, m_estadoUlt, m_tipoServ, m_inci;
    QCheckBox* m_chbSinInci = nullptr;
    QCheckBox* m_chbConInciRes = nullptr;
    QCheckBox* m_chbConInciSinRes = nullptr;
    QCheckBox* m_chbPuente = nullptr;
    QCheckBox* m_chbRecogida = nullptr;
    QCheckBox* m_chbInterciudad = nullptr;
    QComboBox* m_cbbTrazabilidad = nullptr;
    informes::PaginaCamposEnvios* m_campos = nullptr;
    widgets::BarManager* m_otros = nullptr;
};
