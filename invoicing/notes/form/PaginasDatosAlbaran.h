#pragma once

#include "framework/forms/PaginaFormularioRegistro.h"

#include <functional>

class CampoCodigo;

namespace widgets {
class DataSource;
}

namespace facturacion {

class AlbaranMostrado;

// A data page of a national or international note: one panel, enabled while editing, whose
// contents a local note (sub-number "000") hides.
class PaginaDatosNota : public PaginaFormularioRegistro {
    Q_OBJECT

public:
    struct Contexto {
        widgets::DataSource& fuente;
        std::function<QString()> subalbaran;
    };

    void Crea(ComandosFormulario& comandos) override;
    void HabilitaBotones() override;
    void ReglasTrasMostrar() override { HabilitaBotones(); }
    QWidget* Panel() const { return m_panel; }

protected:
    PaginaDatosNota(const QString& nombre, const QString& caption, const QString& panel, ContextoPagina<AlbaranMostrado>& contexto,
                    Contexto propio, QWidget* padre);
    // A code box of the panel, bound to its field in the create step. Its ellipsis has no lookup yet.
    CampoCodigo* campoCodigo(const QString& sufijo, const QString& caption, const QString& campo);

private:
    AlbaranMostrado& m_albaran;
    Contexto m_c;
    QWidget* m_panel = nullptr;
    QList<std::pair<CampoCodigo*, QString>> m_enlaces;
};

// "Datos del albarán": weights, amounts and flags of the note, and its country.
class PaginaDatosAlbaran : public PaginaDatosNota {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsDatosAlbaran";
    static constexpr auto NombrePanel = u"pnAlbaranDatosPosEnabled";

    PaginaDatosAlbaran(ContextoPagina<AlbaranMostrado>& contexto, Contexto propio, QWidget* padre = nullptr);

    CampoCodigo* Pais = nullptr;
};

// "Datos adicionales": the route departure and the custom fields.
class PaginaDatosAdicionales : public PaginaDatosNota {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsDatosAdicionales";
    static constexpr auto NombrePanel = u"pnDatosAdicPosEnabled";

    PaginaDatosAdicionales(ContextoPagina<AlbaranMostrado>& contexto, Contexto propio, QWidget* padre = nullptr);

    CampoCodigo* SalidaRuta = nullptr;
};

} // namespace facturacion
