#pragma once

#include "pickups/form/PaginaFormularioRecogida.h"

namespace dataset {
class MemTable;
}

namespace recogidas {

// "&Cargos": the pickup's charges (dsCargosRec), whose price columns follow the user type. A branch
// user sees the tab only as a type "3" advanced administrator; a customer by the advanced profile.
// A new charge and the edit of the current one in the charge form of another folder (opened by
// class name from the window registry: while nobody registers it, their buttons stay disabled);
// the deletion of one or of every charge on the server, with the writing right and for charges the
// session's user type may edit (PermisosCargo).
class PaginaCargos : public PaginaFormularioRecogida {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsCargos";
    static constexpr auto Titulo = u"pbxCargos";
    static constexpr auto Rejilla = u"grdCargos";
    static constexpr auto Barra = u"tbarCargos";
    static constexpr auto Nuevo = u"tbtnNuevoCargo";
    static constexpr auto Editar = u"tbtnEditarCargo";
    static constexpr auto Borrar = u"tbtnBorrarCargo";
    static constexpr auto BorrarTodos = u"tbtnBorrarTodosCargo";
    static constexpr auto Refrescar = u"tbtnRefrescarCargos";
    static constexpr auto Perfil = u"PesRecCargos";
    // The charge form of the charges folder.
    static constexpr auto Dialogo = u"TfCargos";

    explicit PaginaCargos(ContextoPagina<RecogidaMostrada>& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    // The tab for a branch user, and the price columns by user type.
    void PasoMostrar(bool sesionConPerfil) override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    // "Nuevo" with a pickup shown; "Editar" over a charge; "Borrar cargo" with the writing right
    // over a charge the user type may edit, "Borrar todos los cargos" when it may edit them all.
    void HabilitaBotones() override;

    // Fetches the charges again for the shown pickup.
    void CargaCargosRecogida();

    // The fields of the columns shown to a type "1" user and hidden to the others, and the reverse.
    static QStringList ColumnasUsuarioAgencia();
    static QStringList ColumnasOtrosUsuarios();

private:
    void NuevoCargo();
    void EditaCargo();
    void BorraCargo();
    void BorraTodosCargos();
    // Closes a charge form left open, then opens a new one modally; the charges are fetched again
    // when it saved one.
    void abreCargos(bool insercion);
    dataset::MemTable* cargos() const;
    bool puedeEditar(bool todos) const;
};

} // namespace recogidas
