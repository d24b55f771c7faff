#pragma once

#include "shipments/form/ImagenesEnvio.h"
#include "shipments/form/PaginaFormularioEnvio.h"

namespace envios {

// "Imágenes" of the imputations page (an inner page): the pictures of the focused imputation, from
// the form's own list of the shown shipment's pictures, with their editor and their deletion.
class PaginaImpImagenes : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsImpImagenes";
    static constexpr auto Barra = u"tbarImpImagenes";
    static constexpr auto Rejilla = u"grdEnvImpImagenes";
    static constexpr auto Titulo = u"pbxImagenesImp";
    static constexpr auto Nueva = u"tbtnNuevaEnvImpImg";
    static constexpr auto Editar = u"tbtnEditarEnvImpImg";
    static constexpr auto Borrar = u"tbtnBorrarEnvImpImg";
    static constexpr auto Copiar = u"tbtnCopiarEnvImpImg";

    PaginaImpImagenes(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    // Shown, it fetches the shipment's pictures unless they are there.
    void Muestra() override;
    // New, delete and copy of a picture: the imputations' managers alone (Gestiona).
    void HabilitaBotones() override;
    QStringList BotonesReglas() const override;

    ImagenesEnvio& Imagenes() { return m_imagenes; }

    // An imputation is managed by a branch login of user type "3" with the editing right on a
    // shown shipment not cancelled.
    static bool Gestiona(const EnvioMostrado& envio);

private:
    ImagenesEnvio m_imagenes;
};

} // namespace envios
