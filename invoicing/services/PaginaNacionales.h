#pragma once

#include "invoicing/services/PaginaLineasServicio.h"

namespace facturacion {

// "&Nacionales e internacionales": the service's bridge lines, delivery notes of the network
// numbered 001, 002 … within the service. "Nuevo" and "Editar" open the delivery-note form on the
// line (TfAlbaranes, by class name: disabled while no folder registers it); an invoiced line is
// neither changed nor deleted.
class PaginaNacionales : public PaginaLineasServicio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsNacionales";
    static constexpr auto Rejilla = u"grdNacionales";
    static constexpr auto NuevoServPuente = u"tbtnNuevoServPuente";
    static constexpr auto EditarServPuente = u"tbtnEditarServPuente";
    static constexpr auto BorrarServPuente = u"tbtnBorrarServPuente";
    static constexpr auto RefrescarServPuente = u"tbtnRefrescarServPuente";
    static constexpr auto Albaran = u"TfAlbaranes";

    // The form's date box, which takes the focus after an invoiced line's notice.
    PaginaNacionales(ContextoPagina<ServicioMostrado>& contexto, Contexto propio, std::function<void()> enfocaFecha,
                     QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;

    static QString TextoNoModificable();
    static QString TextoNoBorrable();

protected:
    void Nuevo() override;
    void Editar() override;
    void Borrar() override;
    void FilaBorrada(const dataset::MemTable& tabla) override;

private:
    // The delivery-note form on the current line; a new line is dropped unless it was accepted.
    void abreAlbaran(bool nueva);

    std::function<void()> m_enfocaFecha;
};

} // namespace facturacion
