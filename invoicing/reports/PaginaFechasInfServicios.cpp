/*
 * Sets up the shared date-range page with the name, title and accelerator labels of the services
 * report.
 */
#include "invoicing/reports/PaginaFechasInfServicios.h"

#include "platform/widgets/DateEdit.h"

#include <QtWidgets/QGridLayout>

using namespace Qt::Literals::StringLiterals;

namespace facturacion {

PaginaFechasInfServicios::PaginaFechasInfServicios(ContextoPagina<ModeloInfServicios> contexto, QWidget* padre)
    : PaginaRangoFechas(u"tsFechas"_s, u" Buscar por fecha "_s,
                        Disposicion{.textoDesde = u"&Desde"_s, .textoHasta = u"&Hasta"_s, .enGrupo = true}, padre),
      m_contexto(contexto)
{
    // Row 2 takes the spare height, which keeps the rows above it together.
    Rejilla().setRowStretch(2, 1);
}

} // namespace facturacion
