#pragma once

#include "framework/forms/PaginaFormularioRegistro.h"

#include <QtCore/QList>

#include <optional>

enum class FuenteRecogida;
class RecogidaMostrada;

namespace widgets {
class Grid;
class GridTableView;
} // namespace widgets

namespace recogidas {

// A tab sheet of the pickup form. Besides a record form's steps, the form asks each page, in page
// order, the switch between browsing and editing and the binding of its grids to the opening
// mode's tables; the rules after a pickup is shown or closed are the page's button rules.
class PaginaFormularioRecogida : public PaginaFormularioRegistro {
    Q_OBJECT

public:
    PaginaFormularioRecogida(const QString& nombre, const QString& caption, ContextoPagina<RecogidaMostrada>& contexto,
                             QWidget* padre = nullptr);

    // A customer's or department's advanced profile: the page hides its tab unless its key is on
    // (a tab without a key stays hidden).
    void PasoPerfil(const OpcionPerfil& opcion) override;
    // The page's share of the switch between browsing (false) and editing (true).
    virtual void HabilitaEdicion(bool edicion);
    void ReglasTrasMostrar() override;
    // Binds the page's grids to the tables of the opening mode.
    virtual void AsignaTablas();

protected:
    // The terms A3 (user type "3") and K (a branch user's login).
    static bool Administrador();
    static bool Sucursal();
    RecogidaMostrada& recogida() const { return m_contexto.modelo; }
    // A read-only grid over a data source's table (the plain one until AsignaTablas), with the
    // columns "FIELD:Caption" joined by ";", without navigator or filter row.
    widgets::Grid* RejillaFuente(QWidget* padre, const QString& nombre, FuenteRecogida fuente, const QString& columnas,
                                 bool autoAncho);
    // The loader of the page's tab: its data sources' tables in request order, each under the one
    // given (or none), with the rules after it; idle where the mode has no table for them.
    void RegistraCargador(const QList<std::pair<FuenteRecogida, std::optional<FuenteRecogida>>>& fuentes);

    ContextoPagina<RecogidaMostrada>& m_contexto;

private:
    QList<std::pair<widgets::GridTableView*, FuenteRecogida>> m_vistas;
};

} // namespace recogidas
