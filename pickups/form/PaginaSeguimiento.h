#pragma once

#include "pickups/form/PaginaFormularioRecogida.h"

#include <functional>

namespace widgets {
class CheckBox;
class Grid;
class Memo;
} // namespace widgets

namespace recogidas {

// "&Seguimiento": the pickup's tracking entries (tbRecSeguimiento, always the plain table). An entry
// is added or edited in place below the grid (its remarks and "Grave") and saved by GrabaTabla;
// while one is being entered the header, the grid and the other tab sheets wait, and a failed save
// keeps it entered. "Editar" and "Borrar" stay hidden, as the form's create step leaves them. The
// Tralvo mode has no table for the entries: the tab is hidden there and its loader idle.
class PaginaSeguimiento : public PaginaFormularioRecogida {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsSeguimiento";
    static constexpr auto Titulo = u"pbxSeguimiento";
    static constexpr auto PanelRejilla = u"pnRecSegRejilla";
    static constexpr auto PanelDatos = u"pnRecSegDatos";
    static constexpr auto Rejilla = u"grdRecSeguimiento";
    static constexpr auto Observaciones = u"mdbObsSeg";
    static constexpr auto Grave = u"chbdbGrave";
    static constexpr auto Barra = u"tbarSeguimiento";
    static constexpr auto Nuevo = u"tbtnNuevoSeguimiento";
    static constexpr auto Editar = u"tbtnEditarSeguimiento";
    static constexpr auto Borrar = u"tbtnBorrarSeguimiento";
    static constexpr auto Grabar = u"tbtnGrabarSeguimiento";
    static constexpr auto Cancelar = u"tbtnCancelarSeguimiento";
    static constexpr auto Refrescar = u"tbtnRefrescarSeguimiento";

    struct Contexto {
        // The header with the pickup code, enabled only while no entry is entered.
        std::function<void(bool habilitada)> habilitaCabecera;
    };

    explicit PaginaSeguimiento(ContextoPagina<RecogidaMostrada>& contexto, Contexto propio = {}, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    // Hidden in the Tralvo mode; the entry's editors off.
    void PasoMostrar(bool sesionConPerfil) override;
    void HabilitaBotones() override;

    // Enters (true) or leaves the entry: the header and grid panels, the data panel, the buttons,
    // the other tab sheets and the focus.
    void HabilitaEdicionSeguimiento(bool edicion);
    bool EditandoSeguimiento() const { return m_editando; }
    // Fetches the entries again for the shown pickup.
    void CargaSeguimientoRecogida();
    // "Borrar": after "¿Desea eliminar el registro activo?", an entry being inserted is dropped and
    // nothing is sent; a stored one is deleted on the server.
    void BorraSeguimiento();

private:
    void NuevoSeguimiento();
    void EditaSeguimiento();
    void GrabaSeguimiento();
    void CancelaSeguimiento();
    dataset::MemTable& seguimiento() const;

    Contexto m_propio;
    QWidget* m_panelRejilla = nullptr;
    QWidget* m_panelDatos = nullptr;
    widgets::Memo* m_observaciones = nullptr;
    widgets::CheckBox* m_grave = nullptr;
    widgets::Grid* m_rejilla = nullptr;
    bool m_editando = false;
};

} // namespace recogidas
