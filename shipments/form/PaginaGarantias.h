#pragma once

#include "shipments/form/PaginaFormularioEnvio.h"
#include "shipments/form/RejillaSolicitud.h"

struct TClaveEnvio;

namespace envios {

// "Garantías": the guarantees of the shown shipment (tbEnvGarantias, with their documents,
// actions and notices), a tab of the charge branch, of an administrator and of a branch a
// guarantee names as the infringing one. The charge branch or an administrator records one (within
// the days the server allows); an administrator deletes one, a branch user of the charge branch one
// just received.
class PaginaGarantias : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsGarantias";
    static constexpr auto Barra = u"tbarEnvGarantias";
    static constexpr auto Rejilla = u"grdEnvGarantias";
    static constexpr auto Titulo = u"pbxEnvGarantias";
    static constexpr auto Nueva = u"tbtnNuevaGarantia";
    static constexpr auto Editar = u"tbtnEditarGarantia";
    static constexpr auto Borrar = u"tbtnBorrarGarantia";
    static constexpr auto Refrescar = u"tbtnRefrescarGarantia";

    explicit PaginaGarantias(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    void HabilitaBotones() override;
    QStringList BotonesReglas() const override;
    void PasoMostrar(bool sesionConPerfil) override;
    QList<GanchoDesplazar> GanchosDesplazar() override;
    void MarcaAnulado(bool anulado) override;
    void ReglasTrasMostrar() override;

    // Fetches the guarantees and their details again (the loader keyed by the page).
    void CargaGarantiasEnvio();
    void HabilitaBotonesGarantias();
    // The tab shows for a branch login of the charge branch, an administrator or a branch some
    // guarantee names as the infringing one (V_COD_AGE_INFR).
    void ConfiguraTabGarantias();
    // Puts the guarantees on the one of the shipment's key and id and refreshes the buttons.
    bool LocalizaGarantia(const TClaveEnvio& clave, int id);

private:
    RejillaSolicitud m_garantias;
};

} // namespace envios
