#pragma once

#include "framework/forms/TfEdBase.h"

class QLabel;

namespace widgets {
class ButtonEdit;
class DateEdit;
class Memo;
class TextEdit;
} // namespace widgets

// "Edición de actuaciones masiva de envíos": one incident action (type, remarks and, for some
// types, an agreed date) recorded by the server on every shipment of the report's XML list in one
// call of GrabaActuacionEnvioMasiva. The actions table (tbEnvIncActuaciones) is only the edit
// buffer: nothing of it is applied.
class TfEnviosActMasiva : public TfEdBase {
    Q_OBJECT

public:
    explicit TfEnviosActMasiva(QWidget* parent = nullptr);
    ~TfEnviosActMasiva() override;

    const QString& XMLEnvios() const { return m_xmlEnvios; }
    void setXMLEnvios(const QString& xml) { m_xmlEnvios = xml; }
    // The rows of the report's (filtered) result, which the confirmation names.
    void setNumeroEnvios(int envios) { m_numeroEnvios = envios; }
    bool DiaSiguiente() const { return m_diaSiguiente; }

    bool GrabaRegistro() override;
    void bebdCodTipoActuExit();
    void bebdCodTipoActuPropertiesButtonClick();

    // The admissible action types: nothing or a date required, active, for every record or for
    // shipments, chosen by hand.
    static QString FiltroTiposActuacion();

    widgets::ButtonEdit* bebdCodTipoActu = nullptr;
    widgets::TextEdit* cdbeDesTipoActu = nullptr;
    widgets::Memo* mdbObs = nullptr;
    widgets::DateEdit* cdbdeFecHoraConcertada = nullptr;
    QLabel* lbFecHoraConcertada = nullptr;

protected:
    void FormShow() override;
    void InicializaFormulario(bool habilitaCodigo) override;
    void CargaAyudasTeclado() override;

private:
    // The agreed date's state after the chosen type.
    void AplicaTipoActuacion();

    QString m_xmlEnvios;
    int m_numeroEnvios = 0;
    bool m_diaSiguiente = false;
};
