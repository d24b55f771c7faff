#pragma once

#include "shipments/form/PaginaFormularioEnvio.h"
#include "shipments/form/RejillaSolicitud.h"

struct TClaveEnvio;

namespace envios {

// "Parte de siniestro": the cover claims of the shown shipment (tbEnvPartesCobertura, with their
// actions and documents), the central branch's tab. A claim handler or an advanced administrator
// opens a new one while every claim is closed (a state the lookup does not know counts as closed);
// the central branch edits them; an advanced administrator deletes one once all are closed. The
// charges follow a new or edited claim.
class PaginaPartesCobertura : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsPartesCobertura";
    static constexpr auto Barra = u"tbarEnvPartesCobertura";
    static constexpr auto Rejilla = u"grdEnvPartesCobertura";
    static constexpr auto Titulo = u"pbxEnvPartesCobertura";
    static constexpr auto Nuevo = u"tbtnNuevoParteCobertura";
    static constexpr auto Editar = u"tbtnEditarParteCobertura";
    static constexpr auto Borrar = u"tbtnBorrarParteCobertura";
    static constexpr auto Refrescar = u"tbtnRefrescarParteCobertura";

    struct Contexto {
        // An option of the login's advanced profile ("GestSiniestros").
        OpcionPerfil opcionPerfil;
        // The charges follow a new or edited claim.
        std::function<void()> cargosCambiados;
    };

    PaginaPartesCobertura(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    void HabilitaBotones() override;
    QStringList BotonesReglas() const override;
    void MarcaAnulado(bool anulado) override;
    QList<GanchoDesplazar> GanchosDesplazar() override;
    void ReglasTrasMostrar() override;

    // Fetches the claims with their actions and documents again (the loader keyed by the page).
    void CargaPartesCoberturaEnvio();
    void HabilitaBotonesPartesCobertura();
    // The tab shows for the central branch ("CodAgeCentral") alone.
    void ConfiguraTabPartesCobertura();
    // Puts the claims on the one of the shipment's key and id and refreshes the buttons.
    bool LocalizaParteCobertura(const TClaveEnvio& clave, int id);

private:
    QString agenciaCentral() const;

    Contexto m_propio;
    RejillaSolicitud m_partes;
};

} // namespace envios
