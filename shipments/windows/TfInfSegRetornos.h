#pragma once

#include "framework/forms/TfInfBase.h"

#include <QtCore/QStringList>

class CampoCodigo;
class QCheckBox;
class QPushButton;
class QTabWidget;
class QueryFragment;

namespace widgets {
class ButtonEdit;
class CheckList;
class DateEdit;
class RadioGroup;
} // namespace widgets

// "Informe de seguimiento de retornos": the shipments that ask for an acknowledgement or a return
// beside their associated shipments ("SEG_RETORNOS" of fcdmConsultas, filtered by "AddSQL"); from
// a row the user opens either shipment and generates the missing acknowledgement or return.
class TfInfSegRetornos : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfSegRetornos(QWidget* parent = nullptr);

    // The fragment the filter gives, with the messages of its failed checks.
    QueryFragment Filtro();
    // The printing texts of the last application: the date kind, "Desde", "Hasta".
    const QString& TituloFecha() const { return m_tituloFecha; }
    // The status bar's panel with the colours' legend.
    int PanelLeyenda() const { return m_panelLeyenda; }

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnEnviosClick();
    void bbtnEnviosRetClick();
    void bbtnGeneraAcuseClick();
    void bbtnGeneraRetornoClick();
    // The two generation buttons after the focused row.
    void ActualizaBotones();

    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    widgets::RadioGroup* rgBusqFecha = nullptr;
    QTabWidget* pcFiltros = nullptr;
    widgets::ButtonEdit* beDesdeCli = nullptr;
    widgets::ButtonEdit* beHastaCli = nullptr;
    QCheckBox* chbPropios = nullptr;
    QCheckBox* chbARealizar = nullptr;
    QCheckBox* chbAcuse = nullptr;
    QCheckBox* chbRetorno = nullptr;
    QCheckBox* chbDevuelto = nullptr;
    QCheckBox* chbRecanalizado = nullptr;
    QCheckBox* chbSinServRet = nullptr;
    QCheckBox* chbConServRet = nullptr;
    widgets::CheckList* chlbAgeCargo = nullptr;
    widgets::CheckList* chlbAgeOri = nullptr;
    widgets::CheckList* chlbAgeDes = nullptr;
    widgets::CheckList* chlbEstados = nullptr;
    widgets::CheckList* chlbRepartidores = nullptr;
    QCheckBox* chbAgeCargo = nullptr;
    QCheckBox* chbAgeOri = nullptr;
    QCheckBox* chbAgeDes = nullptr;
    QCheckBox* chbEstados = nullptr;
    QCheckBox* chbRepartidores = nullptr;
    QPushButton* bbtnEnvios = nullptr;
    QPushButton* bbtnEnviosRet = nullptr;
    QPushButton* bbtnGeneraAcuse = nullptr;
    QPushButton* bbtnGeneraRetorno = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    // The filter panel's rules between its boxes.
    void conectaReglas();
    void generaServicio(int tipo);

    CampoCodigo* m_desdeCli = nullptr;
    CampoCodigo* m_hastaCli = nullptr;
    QStringList m_agencias, m_estados, m_repartidores;
    QString m_tituloFecha, m_desde, m_hasta;
    int m_panelLeyenda = -1;
};
