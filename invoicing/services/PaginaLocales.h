#pragma once

#include "invoicing/services/PaginaLineasServicio.h"

namespace facturacion {

// "&Locales": the service's urban lines, each entered and changed in the urban line editor
// (TfEdDetServUrb, opened by class name on the lines' table), deleted after a question; F6 adds a
// line with the customer's own address at once.
class PaginaLocales : public PaginaLineasServicio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsLocales";
    static constexpr auto Rejilla = u"grdLocales";
    static constexpr auto NuevoServUrb = u"tbtnNuevoServUrb";
    static constexpr auto EditarServUrb = u"tbtnEditarServUrb";
    static constexpr auto BorrarServUrb = u"tbtnBorrarServUrb";
    static constexpr auto RefrescarServUrb = u"tbtnRefrescarServUrb";
    static constexpr auto Edicion = u"TfEdDetServUrb";

    PaginaLocales(ContextoPagina<ServicioMostrado>& contexto, Contexto propio, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;

    // AnadeServUrbCliente: only while "Nuevo" is enabled and the service has a customer; false
    // when nothing was added.
    bool AnadeServUrbCliente();

protected:
    void Nuevo() override;
    void Editar() override;
    void Borrar() override;
    void FilaBorrada(const dataset::MemTable& tabla) override;

private:
    // The editor on the current line; the line is dropped or put back unless it saved.
    void abreEdicion(bool insercion);

    TfFormBase& m_ventana;
    ComandosFormulario* m_comandos = nullptr;
};

} // namespace facturacion
