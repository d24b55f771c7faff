#include "distribution/closing/PaginaRangoFechasRecep.h"

#include "framework/forms/RangoFechas.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaRangoFechasRecep::PaginaRangoFechasRecep(ContextoPagina<ModeloInfRecepEnvRep> contexto, QWidget* padre)
    : PaginaRangoFechas(u"tsRangoFechas"_s, u"Rango de fechas"_s, padre), m_contexto(contexto)
{
    QGridLayout& rejilla = Rejilla();
    const BuscarPorFecha buscar = CreaBuscarPorFecha(this, u"rbEntrega"_s, u"Entrega"_s, u"rbAsignacion"_s, u"Asignación"_s);
    rbEntrega = buscar.primera;
    rbAsignacion = buscar.segunda;
    rbAsignacion->setChecked(true);
    rejilla.addWidget(buscar.grupo, 2, 0, 1, 2);
    cbbRecibido = new QComboBox(this);
    cbbRecibido->setObjectName(u"cbbRecibido"_s);
    cbbRecibido->addItems({u"Todos"_s, u"Sí"_s, u"No"_s});
    cbbRecibido->setCurrentIndex(2);
    rejilla.addWidget(new QLabel(u"Recibido"_s, this), 3, 0);
    rejilla.addWidget(cbbRecibido, 3, 1);
    rejilla.setRowStretch(4, 1);
}

void PaginaRangoFechasRecep::Lee(FiltroInfRecepEnvRep& filtro) const
{
    PaginaRangoFechas::Lee(filtro);
    filtro.tipoFecha = rbEntrega->isChecked() ? FechaInfRecepEnvRep::Entrega : FechaInfRecepEnvRep::Asignacion;
    filtro.recibido = threeWayOf(cbbRecibido->currentText());
}

} // namespace distribucion
