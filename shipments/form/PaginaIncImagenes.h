#pragma once

#include "shipments/form/ImagenesEnvio.h"
#include "shipments/form/PaginaFormularioEnvio.h"

#include <functional>

class QToolBar;

namespace envios {

// "Imágenes" of the incidents page (an inner page): the pictures of the focused incident, from the
// form's own list of the shown shipment's pictures, with their editor and their deletion. New,
// delete and copy take the editing right on a shipment not cancelled; the edit, a shipment not
// cancelled.
class PaginaIncImagenes : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsIncImagenes";
    static constexpr auto Barra = u"tbarImagenes";
    static constexpr auto Rejilla = u"grdEnvIncImagenes";
    static constexpr auto Titulo = u"pbxImagenesInc";
    static constexpr auto Nueva = u"tbtnNuevaEnvIncImg";
    static constexpr auto Editar = u"tbtnEditarEnvIncImg";
    static constexpr auto Borrar = u"tbtnBorrarEnvIncImg";
    static constexpr auto Copiar = u"tbtnCopiarEnvIncImg";

    // mostrada: the step of the form after the page fetched its pictures on being shown.
    PaginaIncImagenes(ContextoPagina<EnvioMostrado>& contexto, std::function<void()> mostrada, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    // Fetches the shipment's pictures unless they are there, then the form's step.
    void Muestra() override;
    QStringList BotonesReglas() const override;
    // A customer's or department's advanced profile hides the toolbar and its buttons.
    void PasoPerfil(const OpcionPerfil& opcion) override;
    void CompruebaPermisos(bool tienePerfil) override;
    void MarcaAnulado(bool anulado) override;

    ImagenesEnvio& Imagenes() { return m_imagenes; }

private:
    // New, delete and copy: the editing right on a shipment not cancelled.
    void habilitaEdicion(bool habilitado);

    ImagenesEnvio m_imagenes;
    std::function<void()> m_mostrada;
    QToolBar* m_barra = nullptr;
};

} // namespace envios
