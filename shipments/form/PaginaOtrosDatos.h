#pragma once

#include "shipments/form/PaginaFormularioEnvio.h"

#include <QtCore/QString>

#include <functional>

class QLineEdit;

namespace envios {

// "Otros datos": the shown shipment's extra data (tbEnvDatosAdicionales) and the address of its
// tracking detail ("URLDetSegEnv" of the general variables over the shipment's GUID and date),
// to open or to copy. The tab is there while the shipment's destination branch is not the
// session's; a cancelled shipment has it disabled and leaves it.
class PaginaOtrosDatos : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsOtrosDatos";
    static constexpr auto Rejilla = u"grdEnvDatosAdicionales";
    static constexpr auto Panel = u"pnOtrosDatos";
    static constexpr auto Url = u"edURLDetSegEnv";
    static constexpr auto IrUrl = u"bIrURLDetSegEnv";
    static constexpr auto CopiarUrl = u"bCopiarURLDetSegEnv";
    // The general variable of the address template.
    static constexpr auto Plantilla = u"URLDetSegEnv";

    struct Contexto {
        // Takes the page control to the shipment's own tab.
        std::function<void()> muestraEnvio;
    };

    PaginaOtrosDatos(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre = nullptr);
    ~PaginaOtrosDatos() override;

    void Crea(ComandosFormulario& comandos) override;
    // Shown, it shows the tracking address.
    void Muestra() override;
    void MarcaAnulado(bool anulado) override;
    void TrasMostrarEnvio() override;

    // The tracking address of the shown shipment, built again when its GUID or date changed; the
    // panel is enabled with a shipment and cleared and disabled without one.
    void MuestraURLSeguimiento();
    const QString& URLSeguimiento() const { return m_urlSeguimiento; }
    // Visible for a login with a profile while no shipment is shown or its destination branch is
    // another's.
    void ConfiguraTabOtrosDatos();
    // Enabled while the shipment is neither being edited nor cancelled.
    void HabilitaPestana();

private:
    // A cancelled shipment leaves the tab before it is disabled, which would bring up its neighbour.
    void habilitaPestana(bool habilitada);

    Contexto m_propio;
    QWidget* m_panel = nullptr;
    QLineEdit* m_url = nullptr;
    QString m_guidSeguimiento;
    QString m_fechaSeguimiento;
    QString m_plantillaSeguimiento;
    bool m_plantillaLeida = false;
    QString m_urlSeguimiento;
};

} // namespace envios
