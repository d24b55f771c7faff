#pragma once

#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "service/RepReembolsosStructArray.h"

#include <QtCore/QStringList>

#include <optional>

class QLineEdit;
class QPushButton;

namespace widgets {
class ButtonEdit;
class GridTableView;
} // namespace widgets

// "Total de reembolsos a ingresar de forma automática": the couriers to settle with the server's
// totals of their cash on delivery, and the branch's bank the amount is paid into (IdBancoIng),
// confirmed. The opener fills it and shows it modally.
class TfRepIngresos : public TfFormBase {
    Q_OBJECT

public:
    explicit TfRepIngresos(QWidget* parent = nullptr);

    // The couriers' monitor's opening through the window registry, with the owner's menu name and
    // caption: the chosen bank's I_ID after OK; none after Cancel or while the window is not
    // registered.
    static std::optional<int> EligeBanco(const TfFormBase& dueno, const QStringList& repartidores, const RepReembolsosStructArray& totales);

    QStringList Repartidores;
    RepReembolsosStructArray RepReembolsos;
    int IdBancoIng = 0;
    void setRepartidores(const QStringList& repartidores) { Repartidores = repartidores; }
    void setRepReembolsos(const RepReembolsosStructArray& totales) { RepReembolsos = totales; }
    // Where IdBancoIng is written when the dialog closes with OK.
    void setDestinoIdBancoIng(int* destino) { m_destino = destino; }

    void beNomBanExit();
    void beNomBanButtonClick();
    void bAceptaClick();

    widgets::GridTableView* grdRepartidores = nullptr;
    widgets::ButtonEdit* beNomBan = nullptr;
    QLineEdit* edIdBan = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    // "V_COD_AGE = 'branch'": the session's branch's banks.
    static QString filtroBancos();

    dataset::MemTable m_totales;
    int* m_destino = nullptr;
};
