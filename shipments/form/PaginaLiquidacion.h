#pragma once

#include "shipments/form/PaginaFormularioEnvio.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QPushButton;
struct TMaestroDetalle;

namespace widgets {
class CurrencyEdit;
}

namespace envios {

// "Liquidación": the shown shipment's customer settlement (tbLiqCli), its delivery and pickup
// courier settlements (tbLiqProve) and the charges of each (the three charge tables of the query
// module, fetched in one request by the short code). The user type decides which settlements it
// sees (a hidden amount is bound to CF_CERO); each row's total is the price, the increments and
// the charges. "Cargos" beside each count lists that row's charges; "Liquidar envío" settles the
// shipment again ("PA_LIQ_CLI").
class PaginaLiquidacion : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsLiquidacion";
    static constexpr auto Barra = u"tbarLiquidacion";
    static constexpr auto Liquidar = u"tbtnLiqEnv";
    // The rows' panels: the customer's, the delivery courier's and the pickup courier's.
    static constexpr auto PanelCliente = u"pnEnvLiqCli";
    static constexpr auto PanelDistribucion = u"pnEnvLiqProveDis";
    static constexpr auto PanelRecogida = u"pnEnvLiqProveRec";
    // A row's amounts are named by a prefix ("cedb" bound to a table, "ce" set in place), the
    // amount and the row's suffix: "cedbPrecio", "cePrecioDis", "cedbTotalCargosRec".
    static constexpr auto SufijoDistribucion = u"Dis";
    static constexpr auto SufijoRecogida = u"Rec";
    // The lists of each row's charges.
    static constexpr auto CargosCliente = u"bCargos";
    static constexpr auto CargosDistribucion = u"bCargosDis";
    static constexpr auto CargosRecogida = u"bCargosRec";

    struct Contexto {
        // The fetch of tables of the query module in one request.
        std::function<void(const QList<TMaestroDetalle>&)> traeConsultas;
    };

    PaginaLiquidacion(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    QStringList BotonesReglas() const override;
    void PasoMostrar(bool sesionConPerfil) override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    void CompruebaPermisos(bool tienePerfil) override;
    void MarcaAnulado(bool anulado) override;
    void ReglasTrasMostrar() override;
    void TrasMostrarEnvio() override;

    // The charges, the customer and the courier settlements, the totals; the panels are enabled
    // with a shipment.
    void CargaLiquidacion();
    // The three charge tables, fetched again in one request.
    void CargaLiqCargos();
    // The customer settlement, fetched only while closed.
    void CargaLiqCli();
    // The courier settlements into the delivery and pickup edits: the last row of a kind wins.
    void CargaLiqProve();
    // Which settlements the user type may see: a branch user (type 1) those of the shipment's
    // branches that are its own (charge: customer, origin: pickup, destination: delivery), types
    // 2 and 3 all; customers and departments keep the designed bindings.
    void ConfiguraLiquidacion();
    void MuestraLiqCliente(bool muestra);
    void MuestraLiqDistribucion(bool muestra);
    void MuestraLiqRecogida(bool muestra);
    bool VerLiqCliente() const { return m_verCliente; }
    bool VerLiqDistribucion() const { return m_verDistribucion; }
    bool VerLiqRecogida() const { return m_verRecogida; }
    // The rows' figures rounded, each row only while its settlement is seen; emptied without a
    // shipment.
    void MuestraTotalesLiquidacion();

private:
    // One row's amounts.
    struct Importes {
        widgets::CurrencyEdit* precio = nullptr;
        widgets::CurrencyEdit* numInc = nullptr;
        widgets::CurrencyEdit* precioInc = nullptr;
        widgets::CurrencyEdit* totalInc = nullptr;
        widgets::CurrencyEdit* numCargos = nullptr;
        widgets::CurrencyEdit* totalCargos = nullptr;
        widgets::CurrencyEdit* total = nullptr;
        // The list of its charges.
        QPushButton* cargos = nullptr;
    };

    QWidget* panel(const QString& nombre, const QString& titulo, const QString& sufijo, const QString& cargos, Importes& importes);
    // The charge tables' parameters by the short code, and their fetch.
    void traeCargos(const QList<TMaestroDetalle>& entradas);
    // The totals of the settlements seen.
    void CalculaTotales();
    // Binds each row's edits to their fields (true) or to CF_CERO (false); none leaves them.
    void enlaza(std::optional<bool> cliente, std::optional<bool> distribucion, std::optional<bool> recogida);
    // The list of a row's charges when its count is above 0.
    void abreCargos(const widgets::CurrencyEdit& cuenta, bool soporte, bool distribucion);
    void LiquidaEnvio();

    Contexto m_propio;
    QWidget* m_panelCliente = nullptr;
    QWidget* m_panelDistribucion = nullptr;
    QWidget* m_panelRecogida = nullptr;
    Importes m_cliente;
    Importes m_distribucion;
    Importes m_recogida;
    bool m_verCliente = false;
    bool m_verDistribucion = false;
    bool m_verRecogida = false;
};

} // namespace envios
