#pragma once

#include "framework/forms/PaginaFormularioRegistro.h"
#include "settlements/charges/ReglasCargo.h"

#include <functional>

class CampoCodigo;
class CargoMostrado;
class QCheckBox;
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
    static constexpr auto EnvioRevision = u"cbEnvRevision";
    static constexpr auto TipoAlta = u"lbTipoAlta";

    explicit PaginaAlta(ContextoPagina<CargoMostrado>& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;

    // The filter on the charge types the login may type or pick now.
    QString FiltroTipos() const;
    // Prices (and whether they are typed) proposed for the type, the branch and the customer of
    // the charge's shipment or pickup.
    void ProponePrecio();
    using PaginaFormularioRegistro::Muestra;
    // Shows the row: names, prices rounded, today as an empty date, what each user may change.
    void Muestra(bool proponer);
    // The shipment edit shows the row's shipment.
    void MuestraEnvio();
    // A new charge's shipment or pickup (the one the window was opened for) and the branches its
    // relation proposes.
    void DefectosInsercion();
    // A modal save: the cover report that gave the charge is done with.
    void TrasGrabarModal();
    // The creator's kind in front of its code and name, and the creation's date and time.
    void MuestraAlta();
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
    // The courier of the shipment's delivering (the pickup's origin) branch, when it is one of the
    // network's own.
    void proponeRepartidor(const QString& agencia, const QString& repartidor);
    void muestraRepartidor();
    void muestraRevision();

    CargoMostrado& m_cargo;
    CampoCodigo* m_tipo = nullptr;
    widgets::TextEdit* m_fecha = nullptr;
    widgets::CurrencyEdit* m_unidades = nullptr;
    widgets::TextEdit* m_envio = nullptr;
    widgets::TextEdit* m_recogida = nullptr;
    widgets::CurrencyEdit* m_precioRep = nullptr;
    widgets::CurrencyEdit* m_precioSop = nullptr;
    widgets::Memo* m_obs = nullptr;
    QCheckBox* m_revision = nullptr;
    widgets::TextEdit* m_ageRep = nullptr;
    widgets::TextEdit* m_repartidor = nullptr;
    QLabel* m_lbTipoAlta = nullptr;
    widgets::TextEdit* m_codAlta = nullptr;
    widgets::TextEdit* m_nomAlta = nullptr;
    widgets::TextEdit* m_fechaAlta = nullptr;
    widgets::TextEdit* m_horaAlta = nullptr;
    widgets::TextEdit* m_peso = nullptr;
    widgets::TextEdit* m_valor = nullptr;
    QLabel* m_lbPrecioRep = nullptr;
    QLabel* m_lbPrecioSop = nullptr;
};
