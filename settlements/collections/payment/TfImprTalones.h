#pragma once

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/PropiedadVentana.h"
#include "framework/forms/TfFormBase.h"
#include "platform/core/Amount.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <optional>

class CampoCodigo;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class CurrencyEdit;
class DateEdit;
class ImageComboBox;
} // namespace widgets

namespace props {
// What an opener of "Impresión de cheque/talón" sets before showing it, beside props::Agencia (the
// agency whose town is the place of issue): the payee's name and the amount.
inline constexpr Propiedad<QString> Beneficiario{u"Beneficiario"};
inline constexpr Propiedad<core::Amount> Importe{u"Importe"};
} // namespace props

// "Impresión de cheque/talón": one cheque typed by hand (payee, amount also in words, place and
// dates) printed with a format of "InfAuxTalones". Opened non-modal by the main window's action,
// one instance, or modal and prefilled by the collections of a shipment.
class TfImprTalones : public TfFormBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfImprTalones";

    explicit TfImprTalones(QWidget* parent = nullptr);
    ~TfImprTalones() override;

    QString Beneficiario() const { return m_beneficiario; }
    void setBeneficiario(const QString& beneficiario) { m_beneficiario = beneficiario; }
    QString Agencia() const { return m_agencia; }
    void setAgencia(const QString& agencia) { m_agencia = agencia; }
    core::Amount Importe() const { return m_importe; }
    void setImporte(core::Amount importe) { m_importe = importe; }
    bool Modal() const { return m_modal; }
    void setModal(bool modal) { m_modal = modal; }
    // The main window's action, unchecked when the non-modal window closes.
    void setAction(QAction* action) { m_action = action; }

    // Prints the typed cheque; true when it printed and the user said so.
    bool Imprime();

    widgets::DateEdit* cdeFecPago = nullptr;
    widgets::DateEdit* cdeFecVen = nullptr;
    CampoCodigo* beCodBan = nullptr;
    QLineEdit* edBeneficiario = nullptr;
    widgets::CurrencyEdit* ceImporte = nullptr;
    QLabel* lbFormato = nullptr;
    widgets::ImageComboBox* cbFormato = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construye();
    void FormClose();
    // The typed cheque appended to tbTalones.
    void CargaTalon();
    // False, with the message and the focus back, for an empty date.
    bool cdeFecPagoExit(widgets::DateEdit* fecha);
    void ceImporteExit();
    void bCancelaClick();

    QString m_beneficiario;
    QString m_agencia;
    core::Amount m_importe;
    bool m_modal = false;
    QPointer<QAction> m_action;
};

// Opens "Impresión de cheque/talón" modal over origen, prefilled with the payee's name, the agency
// and the amount; the dialog's result (Accepted once a cheque printed and was confirmed), or none
// while no folder registers the window.
std::optional<int> AbreImprTalones(const TfFormBase& origen, const QString& beneficiario, const QString& agencia, core::Amount importe);
