#pragma once

#include "shipments/form/PaginaFormularioEnvio.h"

#include <QtCore/QString>

namespace dataset {
class MemTable;
}

namespace envios {

// "Cargos": the shown shipment's charges (tbCargosEnvio). A new charge and the edit of the focused
// one in the charge form of another folder (opened by class name from the window registry: while
// nobody registers it, their buttons stay disabled), the deletion of one or of every charge on the
// server, a penalty chosen from the login's penalties ("PA_PENALIZA_ENVIO") and the reload.
class PaginaCargos : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsCargos";
    static constexpr auto Barra = u"tbarCargos";
    static constexpr auto Rejilla = u"grdCargos";
    static constexpr auto Vista = u"tvCargos";
    static constexpr auto Titulo = u"pbxCargos";
    static constexpr auto Nuevo = u"tbtnNuevoCargo";
    static constexpr auto Editar = u"tbtnEditarCargo";
    static constexpr auto Borrar = u"tbtnBorrarCargo";
    static constexpr auto BorrarTodos = u"tbtnBorrarTodosCargo";
    static constexpr auto Penalizar = u"tbtnPenalizarEnvio";
    static constexpr auto Refrescar = u"tbtnRefrescarCargos";
    // The charge form of the charges folder.
    static constexpr auto Dialogo = u"TfCargos";

    struct Contexto {
        // The settlement's charges follow a saved charge or penalty.
        std::function<void()> cargosCambiados;
    };

    PaginaCargos(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    QStringList BotonesReglas() const override;
    void PasoMostrar(bool sesionConPerfil) override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    void CompruebaPermisos(bool tienePerfil) override;
    void MarcaAnulado(bool anulado) override;
    void TrasMostrarEnvio() override;

    // Fetches the charges again for the shown shipment.
    void CargaCargosEnvio();
    // "Penalizar envío" is enabled by the editing right, the penalty switch of the branch user's
    // profile and a shipment of kind "N" or "R"; the charges are fetched when closed.
    void HabilitaPenalizarEnvio();
    // "Editar" needs the editing right on a shipment not cancelled and a current charge that is not
    // being edited; it follows the charges as they load, close or move.
    void HabilitaEditarCargo();

    // Whether the session's user type may edit the focused charge of the shown shipment
    // (PermisosCargo over the shipment's kind and charge branch).
    static bool PuedeEditarCargo(const dataset::MemTable& cargos, const dataset::MemTable& envios, dataset::MemTable& agencias);
    // The penalties list's filter for the shipment kind: blank regional centre for "N", the
    // login's regional centre for "R", none otherwise.
    static QString FiltroPenalizaciones(const QString& TipoEnv, const QString& CodCentroRegional);

private:
    void NuevoCargo();
    void EditaCargo();
    void BorraCargo();
    void BorraTodosCargos();
    void PenalizaEnvio();
    // Closes a charge form left open, then opens a new one modally; true when it saved a charge.
    bool abreCargos(bool insercion);
    void trasGrabar();
    void asignaBotonesVisibles(bool visibles);
    void asignaBotonesHabilitados(bool habilitados);

    Contexto m_propio;
    dataset::MemTable& m_cargos;
};

} // namespace envios
