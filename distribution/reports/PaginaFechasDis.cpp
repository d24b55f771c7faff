/*
 * Adds to the common date range a choice of which date it applies to, the service date or the
 * entry of the last state, and writes both into the filter.
 */
#include "distribution/reports/PaginaFechasDis.h"

#include "framework/forms/RangoFechas.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaFechasDis::PaginaFechasDis(ContextoPagina<ModeloInfEnviosDistribucion> contexto, QWidget* padre)
    : PaginaRangoFechas(u"tsRangoFechas"_s, u"Rango de fechas"_s, padre), m_contexto(contexto)
{
    const BuscarPorFecha buscar = CreaBuscarPorFecha(this, u"rbServicio"_s, u"Servicio"_s, u"rbAltaUltEstado"_s, u"Alta últ. estado"_s);
    rbServicio = buscar.primera;
    rbAltaUltEstado = buscar.segunda;
    rbServicio->setChecked(true);
    // Row 2, across the first two columns; the stretch on the empty row 3 and column 2 takes the
    // spare room.
    Rejilla().addWidget(buscar.grupo, 2, 0, 1, 2);
    Rejilla().setRowStretch(3, 1);
    Rejilla().setColumnStretch(2, 1);
}

void PaginaFechasDis::Lee(FiltroInfEnviosDistribucion& filtro) const
{
    PaginaRangoFechas::Lee(filtro);
    filtro.tipoFecha = rbAltaUltEstado->isChecked() ? FechaInfEnviosDis::AltaUltEstado : FechaInfEnviosDis::Servicio;
}

} // namespace distribucion
