/*
 * Builds the page that chooses the kind of date and its range, and copies them into the filter.
 * The base class owns the two day editors, and this class adds the kind and a time beside each
 * day. HabilitaHoras follows the kind chosen, and Lee gathers the values when asked.
 */
#include "reports/traceability/readings/PaginaFechasTraz.h"

#include "framework/forms/FiltroRangoFechas.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TimeEdit.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

PaginaFechasTraz::PaginaFechasTraz(ContextoPagina<ModeloInfTrazabilidad> contexto, QWidget* padre)
    : PaginaRangoFechas(u"tsFechas"_s, u"Fechas"_s, Disposicion{1, 1, u"&Desde"_s, u"Hasta"_s, false, false}, padre), m_contexto(contexto)
{
    cbbFechas = new QComboBox(this);
    cbbFechas->setObjectName(u"cbbFechas"_s);
    // The index is cast to TipoFecha, so the items have to keep the order of the enum: "Lectura
    // Origen" at index 3 is LecturaOrigen.
    cbbFechas->addItems({u"Documentación"_s, u"Tránsito"_s, u"Entrega"_s, u"Lectura Origen"_s, u"Lectura Otras"_s, u"Lectura Destino"_s});
    cbbFechas->setCurrentIndex(int(trazabilidad::TipoFecha::Transito));
    teDesdeHora = new widgets::TimeEdit(this);
    teDesdeHora->setObjectName(u"teDesdeHora"_s);
    teDesdeHora->setTime(QTime(0, 0));
    teHastaHora = new widgets::TimeEdit(this);
    teHastaHora->setObjectName(u"teHastaHora"_s);
    teHastaHora->setTime(QTime(23, 59));
    QGridLayout& rejilla = Rejilla();
    rejilla.addWidget(cbbFechas, 0, 0, 1, 4);
    rejilla.addWidget(new QLabel(u"de"_s, this), 1, 2);
    rejilla.addWidget(teDesdeHora, 1, 3);
    rejilla.addWidget(new QLabel(u"a"_s, this), 2, 2);
    rejilla.addWidget(teHastaHora, 2, 3);
    rejilla.setRowStretch(3, 1);
    rejilla.setColumnStretch(4, 1);
    // The times were created after the days, so the order is set by hand to visit each day and
    // then its time.
    setTabOrder(cbbFechas, cdeDesde);
    setTabOrder(cdeDesde, teDesdeHora);
    setTabOrder(teDesdeHora, cdeHasta);
    setTabOrder(cdeHasta, teHastaHora);
    connect(cbbFechas, &QComboBox::currentIndexChanged, this, [this] { HabilitaHoras(); });
    // The index was set before the connection, so the first state is applied here.
    HabilitaHoras();
}

void PaginaFechasTraz::HabilitaHoras()
{
    const bool lectura = trazabilidad::EsFechaLectura(trazabilidad::TipoFecha(cbbFechas->currentIndex()));
    teDesdeHora->setEnabled(lectura);
    teHastaHora->setEnabled(lectura);
}

void PaginaFechasTraz::Lee(trazabilidad::FiltroInfTrazabilidad& filtro, FiltroRangoFechas& foco) const
{
    PaginaRangoFechas::Lee(foco);
    filtro.tipoFecha = trazabilidad::TipoFecha(cbbFechas->currentIndex());
    // An empty day becomes a null QDate, which is not valid, and the query answers it with its
    // date message.
    filtro.desde = foco.desde.value_or(QDate());
    filtro.hasta = foco.hasta.value_or(QDate());
    // The times are read even while disabled; the query uses them only for the reading kinds.
    filtro.desdeHora = teDesdeHora->time();
    filtro.hastaHora = teHastaHora->time();
}
