#pragma once

#include "base/appGlobales.h"
#include "framework/forms/TfFormBase.h"
#include "platform/core/DateTime.h"

#include <QtCore/QString>

class QPushButton;

namespace widgets {
class ButtonEdit;
class CurrencyEdit;
class Memo;
} // namespace widgets

// "Facturación de repartidores distribución/extras", the dialog of one extra charge of a courier
// day: its reason (whose description becomes the remarks), amount and remarks, sent to the server
// on "Aceptar" (GrabaCargoExtraRep); a refusal keeps the dialog open with its text.
class TfFactRepDistribucionExtrasDatos : public TfFormBase {
    Q_OBJECT

public:
    explicit TfFactRepDistribucionExtrasDatos(QWidget* parent = nullptr);
    ~TfFactRepDistribucionExtrasDatos() override;

    TModoDatos Modo() const { return m_modo; }
    void setModo(TModoDatos modo) { m_modo = modo; }
    const QString& CodRep() const { return m_codRep; }
    void setCodRep(const QString& codRep) { m_codRep = codRep; }
    core::DateTime Fecha() const { return m_fecha; }
    void setFecha(core::DateTime fecha) { m_fecha = fecha; }

    void accept() override;
    void reject() override;
    void bebdCodMotivoExit();
    void bebdCodMotivoPropertiesButtonClick();

    widgets::ButtonEdit* bebdCodMotivo = nullptr;
    widgets::CurrencyEdit* cedbImporte = nullptr;
    widgets::Memo* mdbObs = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    // The reason's description into the remarks (memo and field); none empties them.
    void copiaMotivo(bool encontrado);

    TModoDatos m_modo = TModoDatos::moInsercion;
    QString m_codRep;
    core::DateTime m_fecha;
    bool m_enviando = false;
};
