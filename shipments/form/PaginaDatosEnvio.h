#pragma once

#include "shipments/form/PaginaFormularioEnvio.h"

#include <QtCore/QList>

class EnlacesEnvio;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;

// "Datos del envío" of the shipment page (an inner page): the parcels, weights, amounts, dates,
// reference, time window, flags and remarks of the shipment, each with its extra destination's twin
// where a destination has one of its own. Enter in the remarks goes on to the next control.
class PaginaDatosEnvio : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsDatosEnvio";
    static constexpr auto Panel = u"pnEnvioDatosPos";
    static constexpr auto Documentos = u"cdbeDoc";
    static constexpr auto Bultos = u"cdbeBul";
    static constexpr auto Valor = u"cedbValor";
    static constexpr auto EtiquetaValor = u"lbValor";
    static constexpr auto Impuesto = u"cedbImpuesto";
    static constexpr auto BaseImponible = u"cedbBaseImp";
    static constexpr auto Referencia = u"cdbeRef";
    static constexpr auto EtiquetaReferencia = u"lbRef";
    static constexpr auto Franja = u"icbdbFranjaHoraria";
    static constexpr auto EtiquetaFranja = u"lbFranjaHoraria";
    static constexpr auto Retorno = u"chbdbRetorno";
    static constexpr auto Observaciones = u"mdbObs";
    static constexpr auto EtiquetaObservaciones = u"lbObs";
    static constexpr auto Horario = u"chbHorario";

    PaginaDatosEnvio(ContextoPaginaEnvio& contexto, EnlacesEnvio& enlaces, QWidget* padre = nullptr);

    // The sorter's measures: the weight never typed, the others by the branch user's right.
    void HabilitaVolumetricos();
    // The validation of a carriage-forward shipment: every datum read-only or disabled but the tax
    // and its base, the focus in the tax.
    void BloqueaPorteDebido();
    // The value shows for the central branch alone.
    void setValorVisible(bool visible);

    QWidget* pnEnvioDatosPos() const { return m_pos; }
    QWidget* cdbeDoc() const { return m_doc; }
    QLineEdit* cdbeRef() const { return m_ref; }
    QLabel* lbRef() const { return m_lbRef; }
    QLabel* lbObs() const { return m_lbObs; }
    QWidget* mdbObs() const { return m_obs; }
    QWidget* mdbObsDestinos() const { return m_obsDestinos; }
    QCheckBox* chbHorario() const { return m_horario; }
    QCheckBox* chbdbAcuse() const { return m_acuse; }
    QCheckBox* chbdbAcuseDestinos() const { return m_acuseDestinos; }
    QCheckBox* chbdbGestOri() const { return m_gestOri; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* m_pos = nullptr;
    QWidget* m_doc = nullptr;
    QList<QWidget*> m_volumetricos;
    QWidget* m_valor = nullptr;
    QLabel* m_lbValor = nullptr;
    QWidget* m_impuesto = nullptr;
    QWidget* m_baseImp = nullptr;
    QLineEdit* m_ref = nullptr;
    QLabel* m_lbRef = nullptr;
    QLabel* m_lbObs = nullptr;
    QWidget* m_obs = nullptr;
    QWidget* m_obsDestinos = nullptr;
    QCheckBox* m_horario = nullptr;
    QCheckBox* m_acuse = nullptr;
    QCheckBox* m_acuseDestinos = nullptr;
    QCheckBox* m_gestOri = nullptr;
};
