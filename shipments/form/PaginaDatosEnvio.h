#pragma once

#include "shipments/form/PaginaFormularioEnvio.h"

#include <QtCore/QList>

class EnlacesEnvio;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace widgets {
class CurrencyEdit;
class TextEdit;
} // namespace widgets

namespace envios {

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

    PaginaDatosEnvio(ContextoPagina<EnvioMostrado>& contexto, EnlacesEnvio& enlaces, QWidget* padre = nullptr);

    // The sorter's measures: the weight never typed, the others by the branch user's right.
    void HabilitaVolumetricos();
    // The validation of a carriage-forward shipment: every datum read-only or disabled but the tax
    // and its base, the focus in the tax.
    void BloqueaPorteDebido();
    // The value shows for the central branch alone.
    void asignaValorVisible(bool visible);
    // The shown shipment's amounts and weights, and the current extra destination's cash on
    // delivery, rounded and formatted by the session's currency and real decimals.
    void MuestraImportes();

    QWidget* pnEnvioDatosPos() const { return m_pos; }
    QWidget* cdbeDoc() const;
    QLineEdit* cdbeRef() const { return m_ref; }
    QLabel* lbRef() const { return m_lbRef; }
    QLabel* lbObs() const { return m_lbObs; }
    QWidget* mdbObs() const { return m_obs; }
    QWidget* mdbObsDestinos() const { return m_obsDestinos; }
    QCheckBox* chbHorario() const { return m_horario; }
    QCheckBox* chbdbAcuse() const { return m_acuses.principal; }
    QCheckBox* chbdbAcuseDestinos() const { return m_acuses.gemelo; }

    // The controls the field rules work on; with destinos, the extra destination's twin.
    widgets::TextEdit* cdbeDoc(bool destinos) const { return m_docs(destinos); }
    widgets::TextEdit* cdbePaq(bool destinos) const { return m_paqs(destinos); }
    widgets::CurrencyEdit* cedbImpuesto(bool destinos) const { return m_impuestos(destinos); }
    widgets::CurrencyEdit* cedbBaseImp(bool destinos) const { return m_basesImp(destinos); }
    widgets::CurrencyEdit* cedbAnticipo() const { return m_anticipo; }
    widgets::CurrencyEdit* cedbCobCli(bool destinos) const { return m_cobCli(destinos); }
    widgets::CurrencyEdit* cedbValor(bool destinos) const { return m_valores(destinos); }
    widgets::CurrencyEdit* cedbReembolso(bool destinos) const { return m_reembolsos(destinos); }
    QCheckBox* chbdbAcuse(bool destinos) const { return m_acuses(destinos); }
    QCheckBox* chbdbRetorno(bool destinos) const { return m_retornos(destinos); }
    QCheckBox* chbdbSabado(bool destinos) const { return m_sabados(destinos); }
    QCheckBox* chbdbGestOri() const { return m_gestOri; }
    QCheckBox* chbdbGestDes(bool destinos) const { return m_gestDes(destinos); }
    QCheckBox* chbdbPorteDebCli() const { return m_porteDebCli; }
    QCheckBox* chbdbPagoDUAImp(bool destinos) const { return m_pagosDUA(destinos); }
    QCheckBox* chbdbPagoImpDes(bool destinos) const { return m_pagosImpDes(destinos); }
    QCheckBox* chbHorario(bool destinos) const { return destinos ? m_horarioDestinos : m_horario; }
    QLabel* lbFranjaHoraria(bool destinos) const { return m_lbFranjas(destinos); }
    QWidget* icbdbFranjaHoraria(bool destinos) const { return m_franjas(destinos); }
    QWidget* tedbHoraEnvIni(bool destinos) const { return m_horasIni(destinos); }
    QLineEdit* cdbeAsociadoRet() const { return m_asociadoRet; }

private:
    // A control and its extra destination's twin.
    template <class T>
    struct ConGemelo {
        T* principal = nullptr;
        T* gemelo = nullptr;
        T* operator()(bool destinos) const { return destinos ? gemelo : principal; }
    };

    // The grid of the captioned data as it is being filled.
    struct Rejilla;
    // The construction's steps, in the order of the controls: the quantities, weights and amounts;
    // the delivery date, reference and time window; the flags (whose second row it returns); the
    // remarks.
    void creaImportes(Rejilla& r);
    void creaEntrega(Rejilla& r);
    QHBoxLayout* creaMarcas(Rejilla& r);
    void creaObservaciones(Rejilla& r);

    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* m_pos = nullptr;
    widgets::CurrencyEdit* m_pesoOri = nullptr;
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
    QCheckBox* m_horarioDestinos = nullptr;
    ConGemelo<widgets::TextEdit> m_docs, m_paqs;
    ConGemelo<widgets::CurrencyEdit> m_impuestos, m_basesImp, m_cobCli, m_valores, m_reembolsos;
    widgets::CurrencyEdit* m_anticipo = nullptr;
    ConGemelo<QCheckBox> m_acuses, m_retornos, m_sabados, m_gestDes, m_pagosDUA, m_pagosImpDes;
    QCheckBox* m_gestOri = nullptr;
    QCheckBox* m_porteDebCli = nullptr;
    ConGemelo<QLabel> m_lbFranjas;
    ConGemelo<QWidget> m_franjas, m_horasIni;
    QLineEdit* m_asociadoRet = nullptr;
};

} // namespace envios
