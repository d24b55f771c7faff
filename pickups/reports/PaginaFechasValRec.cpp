#include "pickups/reports/PaginaFechasValRec.h"

#include "data/QueryFragment.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/reports/ModeloInfRecCli.h"
#include "platform/widgets/DateEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace infreccli {

PaginaFechasValRec::PaginaFechasValRec(ContextoPaginaValRec contexto, QWidget* padre)
    : PaginaFormulario(u"tsFechas"_s, u"Rango de fechas"_s, padre), PaginaValRec(contexto)
{
    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(new QLabel(u"Buscar por fecha de"_s, this), 0, 0);
    m_solicitud = new QRadioButton(u"Solicitud"_s, this);
    m_solicitud->setObjectName(u"rbSolicitud"_s);
    m_recogida = new QRadioButton(u"Recogida"_s, this);
    m_recogida->setObjectName(u"rbRecogida"_s);
    m_recogida->setChecked(true);
    rejilla->addWidget(m_solicitud, 0, 1);
    rejilla->addWidget(m_recogida, 0, 2);
    m_desde = new widgets::DateEdit(this);
    m_desde->setObjectName(u"cdeDesde"_s);
    m_hasta = new widgets::DateEdit(this);
    m_hasta->setObjectName(u"cdeHasta"_s);
    rejilla->addWidget(new QLabel(u"Desde"_s, this), 1, 0);
    rejilla->addWidget(m_desde, 1, 1, 1, 2);
    rejilla->addWidget(new QLabel(u"Hasta"_s, this), 2, 0);
    rejilla->addWidget(m_hasta, 2, 1, 1, 2);
    rejilla->setColumnStretch(3, 1);
}

void PaginaFechasValRec::Escribe() const
{
    FiltroInfRecCli& f = m_contexto.modelo.Filtro();
    f.tipoFecha = m_solicitud->isChecked() ? FechaInfRecCli::Solicitud : FechaInfRecCli::Recogida;
    f.desde.reset();
    f.hasta.reset();
    if (m_desde->date())
        f.desde = m_desde->date()->date();
    if (m_hasta->date())
        f.hasta = m_hasta->date()->date();
    f.focoDesde = m_desde->focusTarget();
    f.focoHasta = m_hasta->focusTarget();
}

void PaginaFechasValRec::PasoMostrar()
{
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {m_desde, m_hasta}) {
        if (!fecha->date())
            fecha->setDate(hoy);
    }
}

void PaginaFechasValRec::CargaAyudas()
{
    for (widgets::DateEdit* fecha : {m_desde, m_hasta})
        m_contexto.ventana.setAyudaTeclado(fecha, u"[F3] Buscar fecha"_s);
}

void PaginaFechasValRec::AnadeFechas(QueryFragment& consulta, const FiltroInfRecCli& f)
{
    if (!f.desde || !f.hasta)
        consulta.fail(u"Debe indicar un rango de fechas"_s, u"Información"_s, !f.desde ? f.focoDesde : f.focoHasta);
    else if (f.tipoFecha == FechaInfRecCli::Recogida)
        consulta.addDateRange(u"R.D_FEC_REC"_s, *f.desde, *f.hasta, DateRange::Dates);
    else
        consulta.addDateRange(u"R.D_FEC_HORA_ALTA"_s, *f.desde, *f.hasta, DateRange::DayTimes);
}

} // namespace infreccli
