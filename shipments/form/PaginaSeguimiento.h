#pragma once

#include "data/TableOperations.h"
#include "shipments/form/PaginaFormularioEnvio.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

namespace dataset {
class MemTable;
}

namespace widgets {
class CheckBox;
class Grid;
class Memo;
} // namespace widgets

namespace envios {

// "Seguimiento": the follow-up remarks of the shown shipment (tbEnvSeguimiento). A remark is added
// or edited in place below the grid (its text and "Grave") and saved by GrabaTabla; while one is
// being entered the grid, the header and the other tab sheets wait. "Editar" and "Borrar" are
// hidden unless a rule shows them. A branch login sees the tab for an administrator or the
// shipment's charge branch; a customer's or department's advanced profile decides it by "PesSeg".
class PaginaSeguimiento : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsSeguimiento";
    static constexpr auto Barra = u"tbarSeguimiento";
    static constexpr auto PanelRejilla = u"pnEnvSegRejilla";
    static constexpr auto PanelDatos = u"pnEnvSegDatos";
    static constexpr auto Rejilla = u"grdEnvSeguimiento";
    static constexpr auto Titulo = u"pbxSeguimiento";
    static constexpr auto Observaciones = u"mdbObsSeg";
    static constexpr auto Grave = u"chbdbGrave";
    static constexpr auto Nuevo = u"tbtnNuevoSeguimiento";
    static constexpr auto Editar = u"tbtnEditarSeguimiento";
    static constexpr auto Borrar = u"tbtnBorrarSeguimiento";
    static constexpr auto Grabar = u"tbtnGrabarSeguimiento";
    static constexpr auto Cancelar = u"tbtnCancelarSeguimiento";
    static constexpr auto Refrescar = u"tbtnRefrescarSeguimiento";

    struct Contexto {
        // A remark's entry begins (true) or ends: the form's header and its other tab sheets follow.
        std::function<void(bool)> edicion;
        // The close or the opening under way has already asked whether to drop what is entered.
        std::function<bool()> cancelaConfirmado;
    };

    PaginaSeguimiento(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    QStringList BotonesReglas() const override;
    void PasoMostrar(bool sesionConPerfil) override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    void MarcaAnulado(bool anulado) override;

    // Fetches the follow-up again for the shown shipment.
    void CargaSeguimientoEnvio();
    // Enters (true) or leaves the entry of a remark: the panels, the buttons, the focus and the
    // values the entry starts from.
    void ActivaEdicionSeguimiento(bool edicion);
    // A branch login sees the tab as an administrator or as the shipment's charge branch.
    void ConfiguraTabSeguimiento();
    // "Editar" needs the editing right on a shipment not cancelled and a current remark that is not
    // being edited; it follows the remarks as they load, close or move.
    void HabilitaEditarSeguimiento();

    // The values the remark being entered started from (empty outside an entry).
    const ValoresIniciales& Inicial() const { return m_inicial; }
    // Whether the remark being entered may be dropped: asked only when it changed since its entry
    // began, and not when the close under way asked already.
    bool ConfirmaCancelar() const;

private:
    void NuevoSeguimiento();
    void EditaSeguimiento();
    void BorraSeguimiento();
    void GrabaSeguimiento();
    void CancelaSeguimiento();

    Contexto m_propio;
    dataset::MemTable& m_seguimiento;
    QWidget* m_panelRejilla = nullptr;
    QWidget* m_panelDatos = nullptr;
    widgets::Memo* m_observaciones = nullptr;
    widgets::CheckBox* m_grave = nullptr;
    QPointer<widgets::Grid> m_rejilla;
    ValoresIniciales m_inicial;
};

} // namespace envios
