#pragma once

#include <QtCore/QString>

#include <optional>

class QWidget;
class TfEnvios;

namespace widgets {
class CurrencyEdit;
}

// The shipment form's settlement tab: the customer settlement, the delivery and pickup courier settlements
// and their charges, which of them the user type may see (a hidden amount is bound to CF_CERO), the totals,
// and "Liquidar envío". The shipment form owns it.
class LiquidacionEnvio {
public:
    // Builds the tab's three panels.
    explicit LiquidacionEnvio(TfEnvios& form);

    // Binds the panels' edits to the settlement tables (the form's create step).
    void Enlaza();
    void RegistraComandos();

    void CargaLiquidacion();
    // The three charge tables, fetched again in one request.
    void CargaLiqCargos();
    // The customer settlement, fetched only while closed.
    void CargaLiqCli();
    // The courier settlements into the delivery and pickup edits: the last row of a kind wins.
    void CargaLiqProve();
    // Which settlements the user type may see.
    void ConfiguraLiquidacion();

    void MuestraLiqCliente(bool muestra);
    void MuestraLiqDistribucion(bool muestra);
    void MuestraLiqRecogida(bool muestra);

    // "Liquidar envío".
    void LiquidaEnvio();

    QWidget* pnEnvLiqCli = nullptr;
    QWidget* pnEnvLiqProveDis = nullptr;
    QWidget* pnEnvLiqProveRec = nullptr;

private:
    widgets::CurrencyEdit* edit(const QString& nombre) const;
    // The totals of the settlements shown.
    void CalculaTotales();
    // Binds each group's edits to their fields (true) or to CF_CERO (false); none leaves them.
    void enlaza(std::optional<bool> cliente, std::optional<bool> distribucion, std::optional<bool> recogida);

    TfEnvios& m_form;
};
