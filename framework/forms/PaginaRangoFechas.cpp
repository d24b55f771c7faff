/*
 * Lays two date boxes in a grid and hands their days to a report's filter. The constructor picks
 * the grid's parent and then places the boxes, unless the disposition defers that to a derived
 * class. PasoMostrar, Lee and LeeMostrado use the boxes unchecked, so ColocaCajas must have run
 * first.
 */
#include "framework/forms/PaginaRangoFechas.h"

#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/RangoFechas.h"
#include "platform/widgets/DateEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

PaginaRangoFechas::PaginaRangoFechas(const QString& nombre, const QString& caption, QWidget* padre)
    : PaginaRangoFechas(nombre, caption, Disposicion{}, padre)
{
}

PaginaRangoFechas::PaginaRangoFechas(const QString& nombre, const QString& caption, const Disposicion& d, QWidget* padre)
    : PaginaFormulario(nombre, caption, padre), m_disposicion(d), m_lienzo(this)
{
    if (d.enGrupo) {
        auto* columna = new QVBoxLayout(this);
        columna->setContentsMargins(0, 0, 0, 0);
        auto* grupo = new QGroupBox(Caption(), this);
        grupo->setObjectName(u"gbFechas"_s);
        columna->addWidget(grupo);
        // Has to change before the grid is created, since the grid is installed on this widget and
        // the boxes become its children.
        m_lienzo = grupo;
    }
    m_rejilla = new QGridLayout(m_lienzo);
    if (!d.diferida)
        ColocaCajas();
}

void PaginaRangoFechas::ColocaCajas()
{
    Q_ASSERT(!cdeDesde);
    const Disposicion& d = m_disposicion;
    cdeDesde = new widgets::DateEdit(m_lienzo);
    cdeDesde->setObjectName(u"cdeDesde"_s);
    cdeHasta = new widgets::DateEdit(m_lienzo);
    cdeHasta->setObjectName(u"cdeHasta"_s);
    // A whole date and its button show, however narrow the filter's group.
    const int ancho = cdeDesde->fontMetrics().horizontalAdvance(u"00/00/0000"_s) + 40;
    cdeDesde->setMinimumWidth(ancho);
    cdeHasta->setMinimumWidth(ancho);
    auto* desde = new QLabel(d.textoDesde, m_lienzo);
    if (d.textoDesde.contains(u'&'))
        desde->setBuddy(cdeDesde->lineEdit());
    // With fila 1 and columnas 2, "Desde" has its label at row 1, column 0 and its box over
    // columns 1 and 2; "Hasta" takes the same columns in row 2.
    m_rejilla->addWidget(desde, d.fila, 0);
    m_rejilla->addWidget(cdeDesde, d.fila, 1, 1, d.columnas);
    auto* hasta = new QLabel(d.textoHasta, m_lienzo);
    if (d.textoHasta.contains(u'&'))
        hasta->setBuddy(cdeHasta->lineEdit());
    m_rejilla->addWidget(hasta, d.fila + 1, 0);
    m_rejilla->addWidget(cdeHasta, d.fila + 1, 1, 1, d.columnas);
}

void PaginaRangoFechas::PasoMostrar()
{
    RangoFechasHoy(*cdeDesde, *cdeHasta);
}

void PaginaRangoFechas::Lee(FiltroRangoFechas& filtro) const
{
    // Typed text becomes the box's date only once accepted, so both boxes are accepted before
    // either is read.
    cdeDesde->acceptText();
    cdeHasta->acceptText();
    LeeMostrado(filtro);
}

void PaginaRangoFechas::LeeMostrado(FiltroRangoFechas& filtro) const
{
    // An empty box gives no day rather than an invalid one, and any time of day is dropped.
    const auto dia = [](const widgets::DateEdit& e) { return e.date() ? std::optional<QDate>(e.date()->date()) : std::nullopt; };
    filtro.desde = dia(*cdeDesde);
    filtro.hasta = dia(*cdeHasta);
    filtro.focoDesde = cdeDesde;
    filtro.focoHasta = cdeHasta;
}
