#include "distribution/reports/PaginaFechasDis.h"

#include "framework/forms/RangoFechas.h"
#include "platform/widgets/DateEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>

using namespace Qt::Literals::StringLiterals;

PaginaFechasDis::PaginaFechasDis(ContextoInfEnviosDistribucion contexto, QWidget* padre)
    : PaginaFormulario(u"tsRangoFechas"_s, u"Rango de fechas"_s, padre), m_contexto(contexto)
{
    auto* rejilla = new QGridLayout(this);
    const RangoFechas rango = CreaRangoFechasEn(this, *rejilla);
    cdeDesde = rango.desde;
    cdeHasta = rango.hasta;
    const BuscarPorFecha buscar = CreaBuscarPorFecha(this, u"rbServicio"_s, u"Servicio"_s, u"rbAltaUltEstado"_s, u"Alta últ. estado"_s);
    rbServicio = buscar.primera;
    rbAltaUltEstado = buscar.segunda;
    rbServicio->setChecked(true);
    rejilla->addWidget(buscar.grupo, 2, 0, 1, 2);
    rejilla->setRowStretch(3, 1);
    rejilla->setColumnStretch(2, 1);
}

void PaginaFechasDis::PasoMostrar()
{
    RangoFechasHoy(*cdeDesde, *cdeHasta);
}

void PaginaFechasDis::Lee(FiltroInfEnviosDistribucion& filtro) const
{
    filtro.desde = DiaFecha(*cdeDesde);
    filtro.hasta = DiaFecha(*cdeHasta);
    filtro.focoDesde = cdeDesde;
    filtro.focoHasta = cdeHasta;
    filtro.tipoFecha = rbAltaUltEstado->isChecked() ? FechaInfEnviosDis::AltaUltEstado : FechaInfEnviosDis::Servicio;
}
