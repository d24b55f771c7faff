/*
 * Shows the units per article of the service in a grid without edit commands. The constructor only
 * sets up a bar with no buttons; the grid and its view come with Crea, so the destructor must
 * allow for a page where Crea never ran.
 */
#include "invoicing/services/PaginaUnidades.h"

#include "base/gorbvisual.h"
#include "invoicing/services/ServicioMostrado.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtWidgets/QLayout>

using namespace Qt::Literals::StringLiterals;

namespace facturacion {

PaginaUnidades::PaginaUnidades(ContextoPagina<ServicioMostrado>& contexto, QWidget* padre)
    : PaginaFormularioRegistro(nombreSistema(Nombre), u"&Unidades"_s, contexto, padre), m_servicio(contexto.modelo)
{
    ConBarra(QString(), {});
}

PaginaUnidades::~PaginaUnidades()
{
    // The page does not own the table. The view lets go of it here, while the child widgets still
    // exist.
    if (m_vista)
        m_vista->setTable(nullptr);
}

void PaginaUnidades::Crea(ComandosFormulario&)
{
    widgets::Grid* rejilla = NuevaRejilla(this, nombreSistema(Rejilla), m_servicio.Tablas().artiConformeCli,
                                          u"V_COD_ARTI:Cód. servicio;V_DES_ARTI:Descripción servicio;F_UNIDADES:Unidades"_s);
    layout()->addWidget(rejilla);
    m_vista = rejilla->activeTableView();
    ConfiguraRejilla(*m_vista, true, false, false, false);
    if (widgets::GridColumn* unidades = m_vista->columnByField(u"F_UNIDADES"_s))
        unidades->setTag(3);
}

} // namespace facturacion
