#pragma once

#include "pickups/form/PaginaFormularioRecogida.h"

namespace recogidas {

// "&Estados": the pickup's states (dsRecEstados), with "Nuevo" for the form's writing right and
// "Refrescar", which fetches them again.
class PaginaEstados : public PaginaFormularioRecogida {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsEstados";
    static constexpr auto Titulo = u"pbxEstados";
    static constexpr auto Rejilla = u"grdRecEstados";
    static constexpr auto Barra = u"tbarEstados";
    static constexpr auto Nuevo = u"tbtnNuevoEstado";
    static constexpr auto Refrescar = u"tbtnRefrescarEstados";
    static constexpr auto Perfil = u"PesRecEstados";

    explicit PaginaEstados(ContextoPaginaRecogida& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    void CompruebaPermisos() override;

    // The states fetched again for the shown pickup.
    void RefrescaEstados();
};

} // namespace recogidas
