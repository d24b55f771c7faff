#pragma once

#include "framework/forms/PaginaFormularioRegistro.h"
#include "settlements/charges/ReglasCargo.h"

#include <functional>

class CampoCodigo;
class CargoMostrado;
class QLabel;

namespace widgets {
class CurrencyEdit;
class Memo;
class TextEdit;
} // namespace widgets

// "&Alta" ("Datos del cargo"): the charge's type, date, units, shipment, pickup, prices, remarks,
// courier, creator, weight and value. It owns the type filter, the price proposal and which of its
// controls each user may change.
class PaginaAlta : public PaginaFormularioRegistro {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsAlta";
    static constexpr auto TipoCargo = u"bedTipoCargo";
    static constexpr auto Unidades = u"cedUnidades";
    static constexpr auto CodigoEnvio = u"bedEnvio";
    static constexpr auto CodigoRecogida = u"bedRecogida";
    static constexpr auto PrecioRep = u"cedPrecioRep";
    static constexpr auto PrecioSop = u"cedPrecioSop";
    static constexpr auto Observaciones = u"meObs";

    explicit PaginaAlta(ContextoPagina<CargoMostrado>& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;

    // The filter on the charge types the login may type or pick now.
    QString FiltroTipos() const;
    // Prices (and whether they are typed) proposed for the type, the branch and the customer of
    // the charge's shipment or pickup.
    void ProponePrecio();
    // Shows the row: names, prices rounded, today as an empty date, what each user may change.
    void Muestra(bool proponer);
    // The shipment edit shows the row's shipment.
    void MuestraEnvio();
    // The branches of the row's shipment (else its pickup) as read now; none without either or
    // when it is not found.
    std::optional<cargos::AgenciasRelacion> LeeRelacion();
    CampoCodigo& Tipo() const { return *m_tipo; }
    QString DescripcionTipo() const;

private:
    void habilita();
    void envioExit();
    void recogidaExit();
    // The row's shipment (its kind, customer, branches and courier) read; false without it.
    bool leeEnvio(const QString& codigo);
    bool leeRecogida(const QString& codigo);

    CargoMostrado& m_cargo;
    CampoCodigo* m_tipo = nullptr;
    widgets::TextEdit* m_fecha = nullptr;
    widgets::CurrencyEdit* m_unidades = nullptr;
    widgets::TextEdit* m_envio = nullptr;
    widgets::TextEdit* m_recogida = nullptr;
    widgets::CurrencyEdit* m_precioRep = nullptr;
    widgets::CurrencyEdit* m_precioSop = nullptr;
    widgets::Memo* m_obs = nullptr;
    widgets::TextEdit* m_repartidor = nullptr;
    widgets::TextEdit* m_peso = nullptr;
    widgets::TextEdit* m_valor = nullptr;
    QLabel* m_lbPrecioRep = nullptr;
    QLabel* m_lbPrecioSop = nullptr;
};
