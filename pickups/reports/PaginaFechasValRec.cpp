/*
 * Collects the report's date range and whether it applies to the request or the pickup date.
 * Escribe copies the choice into the model's filter when called, since no widget signal is
 * connected here, and the static AnadeFechas turns a complete range into a condition on the
 * matching column.
 */
#include "pickups/reports/PaginaFechasValRec.h"

#include "data/QueryFragment.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/reports/ModeloInfRecCli.h"
#include "platform/widgets/DateEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

// Starting the range at row 1 leaves row 0 free for the label and the two buttons.
PaginaFechasValRec::PaginaFechasValRec(ContextoPagina<ModeloInfRecCli> contexto, QWidget* padre)
    : PaginaRangoFechas(u"tsFechas"_s, u"Rango de fechas"_s, Disposicion{.fila = 1, .columnas = 2, .diferida = true}, padre),
      PaginaValRec(contexto)
{
    QGridLayout& rejilla = Rejilla();
    rejilla.addWidget(new QLabel(u"Buscar por fecha de"_s, this), 0, 0);
    m_solicitud = new QRadioButton(u"Solicitud"_s, this);
    m_solicitud->setObjectName(u"rbSolicitud"_s);
    m_recogida = new QRadioButton(u"Recogida"_s, this);
    m_recogida->setObjectName(u"rbRecogida"_s);
    m_recogida->setChecked(true);
    rejilla.addWidget(m_solicitud, 0, 1);
    rejilla.addWidget(m_recogida, 0, 2);
    // The base was asked for a deferred layout, so the date boxes are placed here, after the
    // buttons.
    ColocaCajas();
    rejilla.setColumnStretch(3, 1);
}

void PaginaFechasValRec::Escribe() const
{
    FiltroInfRecCli& f = m_contexto.modelo.Filtro();
    f.tipoFecha = m_solicitud->isChecked() ? FechaInfRecCli::Solicitud : FechaInfRecCli::Recogida;
    LeeMostrado(f);
}

void PaginaFechasValRec::CargaAyudas()
{
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta})
        m_contexto.ventana.setAyudaTeclado(fecha, u"[F3] Buscar fecha"_s);
}

void PaginaFechasValRec::AnadeFechas(QueryFragment& consulta, const FiltroInfRecCli& f)
{
    if (!f.RangoCompleto(consulta))
        return;
    // The request column includes a time, so DayTimes is used there: with "Hasta" on 5 March, a
    // request made that day at 18:00 still counts.
    if (f.tipoFecha == FechaInfRecCli::Recogida)
        consulta.addDateRange(u"R.D_FEC_REC"_s, *f.desde, *f.hasta, DateRange::Dates);
    else
        consulta.addDateRange(u"R.D_FEC_HORA_ALTA"_s, *f.desde, *f.hasta, DateRange::DayTimes);
}

} // namespace recogidas
