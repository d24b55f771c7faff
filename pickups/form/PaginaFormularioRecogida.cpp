/*
 * Gives the pickup form's pages their common base: grids tied to a data source instead of a fixed
 * table, a loader that follows the opening mode, and default answers to the form's steps.
 * RejillaFuente notes each view with its source in m_vistas, and AsignaTablas uses those notes to
 * bind the views again when the mode changes the tables.
 */
#include "pickups/form/PaginaFormularioRecogida.h"

#include "base/appGlobales.h"
#include "framework/forms/CargadorPestanas.h"
#include "pickups/form/RecogidaMostrada.h"

#include "base/gorbvisual.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"

namespace recogidas {

PaginaFormularioRecogida::PaginaFormularioRecogida(const QString& nombre, const QString& caption,
                                                   ContextoPagina<RecogidaMostrada>& contexto, QWidget* padre)
    : PaginaFormularioRegistro(nombre, caption, contexto, padre), m_contexto(contexto)
{
}


void PaginaFormularioRecogida::PasoPerfil(const OpcionPerfil&)
{
    setVisibleEnPaginas(false);
}

void PaginaFormularioRecogida::HabilitaEdicion(bool) {}

void PaginaFormularioRecogida::ReglasTrasMostrar()
{
    // The call is virtual, so each page's own button rules run.
    HabilitaBotones();
}

void PaginaFormularioRecogida::AsignaTablas()
{
    // as_const keeps the loop from detaching the shared QList and copying it.
    for (const auto& [vista, fuente] : std::as_const(m_vistas))
        vista->setTable(recogida().Tabla(fuente));
}

widgets::Grid* PaginaFormularioRecogida::RejillaFuente(QWidget* padre, const QString& nombre, FuenteRecogida fuente,
                                                       const QString& columnas, bool autoAncho)
{
    // The source must have a table when the grid is built, because its reference goes to
    // NuevaRejilla.
    dataset::MemTable* tabla = recogida().Tabla(fuente);
    Q_ASSERT(tabla);
    widgets::Grid* rejilla = NuevaRejilla(padre, nombre, *tabla, columnas);
    for (const widgets::GridLevel* nivel : rejilla->levels())
        if (auto* vista = qobject_cast<widgets::GridTableView*>(nivel->view())) {
            ConfiguraRejilla(*vista, true, autoAncho, false, false);
            m_vistas.append({vista, fuente});
        }
    return rejilla;
}

void PaginaFormularioRecogida::RegistraCargador(const QList<std::pair<FuenteRecogida, std::optional<FuenteRecogida>>>& fuentes)
{
    // The sources are captured by value because the callbacks outlive this call.
    const auto entradas = [this, fuentes] {
        QList<TMaestroDetalle> lista;
        for (const auto& [fuente, maestro] : fuentes)
            if (dataset::MemTable* tabla = recogida().Tabla(fuente))
                lista.append({tabla, maestro ? recogida().Tabla(*maestro) : nullptr, {}});
        return lista;
    };
    // One source without a table idles the whole loader, even if the others have theirs.
    const auto omite = [this, fuentes] {
        for (const auto& f : fuentes)
            if (!recogida().Tabla(f.first))
                return true;
        return false;
    };
    cargador().Registra(this, {entradas, {}, [this] { HabilitaBotones(); }, omite});
}

bool PaginaFormularioRecogida::Administrador()
{
    return SesionActiva.TipoUsuario == u"3";
}

bool PaginaFormularioRecogida::Sucursal()
{
    // This looks at the kind of login, not the user type, so it can hold together with
    // Administrador.
    return SesionActiva.TipoLogin == LoginKind::Branch;
}

} // namespace recogidas
