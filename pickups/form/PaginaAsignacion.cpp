/*
 * Shows the couriers assigned to a pickup in a read-only grid and lets the user fetch them again.
 * The constructor declares the button, Crea then builds the grid and attaches the command and the
 * loader, and the button reaches that loader through CargaRepartidoresRecogida.
 */
#include "pickups/form/PaginaAsignacion.h"

#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ColumnasAlta.h"
#include "framework/forms/ComandosFormulario.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"

#include <QtWidgets/QBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaAsignacion::PaginaAsignacion(ContextoPagina<RecogidaMostrada>& contexto, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"&Asignación"_s, contexto, padre)
{
    ConBarra(nombreSistema(Barra), {{nombreSistema(Refrescar), u"Refrescar"_s}});
}

void PaginaAsignacion::Crea(ComandosFormulario& comandos)
{
    static_cast<QBoxLayout*>(layout())->insertWidget(0, CajaTitulo(this, nombreSistema(Titulo), u"Asignación"_s, 16));
    widgets::Grid* rejilla = RejillaFuente(this, nombreSistema(Rejilla), FuenteRecogida::Repartidor,
                                           u"D_FEC_HORA_ASIG_REC:Fecha/hora asignación;V_COD_REP:Repartidor;V_NOM_REP:Nombre;CV_COD_ALTA:Alta"_s,
                                           true);
    static_cast<QBoxLayout*>(layout())->addWidget(rejilla, 1);
    // A level may hold another kind of view; the cast gives null for it and the level is skipped.
    for (const widgets::GridLevel* nivel : rejilla->levels())
        if (auto* vista = qobject_cast<widgets::GridTableView*>(nivel->view()))
            DibujaColumnaAlta(*vista, TextoAlta::Caja, false);
    comandos.registra(Boton(nombreSistema(Refrescar)), [this] { CargaRepartidoresRecogida(); });
    // The couriers hang from no master table, hence the empty second value.
    RegistraCargador({{FuenteRecogida::Repartidor, std::nullopt}});
}

void PaginaAsignacion::CargaRepartidoresRecogida()
{
    m_contexto.cargador->Carga(this);
}

void PaginaAsignacion::Muestra()
{
    CargaSiCerrada();
}

void PaginaAsignacion::PasoMostrar(bool)
{
    // This step can only hide the tab: outside the Tralvo mode it leaves the visibility as it was.
    if (recogida().Tralvo())
        setVisibleEnPaginas(false);
}

} // namespace recogidas
