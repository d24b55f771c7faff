#pragma once

#include "pickups/form/PaginaFormularioRecogida.h"

namespace recogidas {

// "&Cargos": the pickup's charges (dsCargosRec), whose price columns follow the user type. A branch
// user sees the tab only as a type "3" advanced administrator; a customer by the advanced profile.
class PaginaCargos : public PaginaFormularioRecogida {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsCargos";
    static constexpr auto Titulo = u"pbxCargos";
    static constexpr auto Rejilla = u"grdCargos";
    static constexpr auto Barra = u"tbarCargos";
    static constexpr auto Nuevo = u"tbtnNuevoCargo";
    static constexpr auto Editar = u"tbtnEditarCargo";
    static constexpr auto Perfil = u"PesRecCargos";

    explicit PaginaCargos(ContextoPaginaRecogida& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    // The tab for a branch user, and the price columns by user type.
    void PasoMostrar() override;
    void PasoPerfil(const OpcionPerfil& opcion) override;

    // The fields of the columns shown to a type "1" user and hidden to the others, and the reverse.
    static QStringList ColumnasUsuarioAgencia();
    static QStringList ColumnasOtrosUsuarios();
};

} // namespace recogidas
