#include "reports/incidents/statistics/PaginasIncidenciasPorAgencia.h"

#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

DisposicionListaConTodos DisposicionIncPorAge()
{
    return {.cajaAlLado = false, .cajaCentrada = false, .fuenteFija = true};
}

QCheckBox* Casilla(QWidget* padre, QLayout& layout, const QString& nombre, const QString& texto, bool marcada)
{
    auto* c = new QCheckBox(texto, padre);
    c->setObjectName(nombre);
    c->setChecked(marcada);
    layout.addWidget(c);
    return c;
}

} // namespace

PaginaFechasIncPorAge::PaginaFechasIncPorAge(QWidget* padre) : PaginaRangoFechasPor({u"Tránsito"_s, u"Entrega"_s}, padre) {}

void PaginaFechasIncPorAge::Lee(FiltroIncidenciasPorAgencia& filtro) const
{
    PaginaRangoFechas::Lee(filtro);
    filtro.fecha = Fecha();
}

FechaIncidenciasPorAgencia PaginaFechasIncPorAge::Fecha() const
{
    return FechaElegida() == 1 ? FechaIncidenciasPorAgencia::Entrega : FechaIncidenciasPorAgencia::Transito;
}

PaginaDestinoIncPorAge::PaginaDestinoIncPorAge(QWidget* padre)
    : PaginaListaConTodos<>({u"tsAgeDes"_s, u"Desti&no"_s, u"chlbAgeDes"_s, u"chbAgeDes"_s, u"Todas"_s}, DisposicionIncPorAge(), padre)
{
}

PaginaEstadosIncPorAge::Nombres PaginaEstadosIncPorAge::Incidencias()
{
    return {{u"tsIncidencias"_s, u"&Incidencias"_s, u"chlbIncidencias"_s, u"chbIncidencias"_s, u"Todas"_s},
            u" Estado de las incidencias "_s,
            {u"chbResueltas"_s, u"Resueltas"_s},
            {u"chbSinResolver"_s, u"Sin resolver"_s},
            u"rgNumIncidencias"_s,
            u" Número de incidencias "_s};
}

PaginaEstadosIncPorAge::Nombres PaginaEstadosIncPorAge::Actuaciones()
{
    return {{u"tsActuaciones"_s, u"&Actuaciones"_s, u"chlbActuaciones"_s, u"chbActuaciones"_s, u"Todas"_s},
            u" Estado de las actuaciones "_s,
            {u"chbLeidas"_s, u"Leídas"_s},
            {u"chbSinLeer"_s, u"Sin leer"_s},
            u"rgNumActuaciones"_s,
            u" Número de Actuaciones "_s};
}

PaginaEstadosIncPorAge::PaginaEstadosIncPorAge(const Nombres& nombres, QWidget* padre)
    : PaginaListaConTodos<>(nombres.lista, DisposicionIncPorAge(), padre)
{
    auto* columna = new QVBoxLayout;
    auto* grupo = new QGroupBox(nombres.grupo, this);
    grupo->setObjectName(u"gb"_s + nombres.primero.first.mid(3));
    auto* estados = new QVBoxLayout(grupo);
    chbPrimero = Casilla(grupo, *estados, nombres.primero.first, nombres.primero.second, false);
    chbSegundo = Casilla(grupo, *estados, nombres.segundo.first, nombres.segundo.second, true);
    columna->addWidget(grupo);
    rgNumero = new widgets::RadioGroup(nombres.textoNumero, this);
    rgNumero->setObjectName(nombres.numero);
    rgNumero->addItem(u"Sólo una"_s);
    rgNumero->addItem(u"Más de una"_s);
    rgNumero->setItemIndex(0);
    columna->addWidget(rgNumero);
    columna->addStretch(1);
    // The states and counts come before the list, as the tab reads.
    Fila().insertLayout(0, columna);
}

bool PaginaEstadosIncPorAge::Primero() const
{
    return chbPrimero->isChecked();
}

bool PaginaEstadosIncPorAge::Segundo() const
{
    return chbSegundo->isChecked();
}

bool PaginaEstadosIncPorAge::SoloUna() const
{
    return rgNumero->itemIndex() == 0;
}

PaginaTiposEnvioIncPorAge::PaginaTiposEnvioIncPorAge(QWidget* padre) : PaginaFormulario(u"tsTiposEnvio"_s, u"Tipo de en&víos"_s, padre)
{
    auto* columna = new QVBoxLayout(this);
    chbLocal = Casilla(this, *columna, u"chbLocal"_s, u"Local"_s, false);
    chbReg = Casilla(this, *columna, u"chbReg"_s, u"Regional"_s, true);
    chbNac = Casilla(this, *columna, u"chbNac"_s, u"Nacional"_s, true);
    columna->addStretch(1);
}

void PaginaTiposEnvioIncPorAge::Lee(FiltroIncidenciasPorAgencia& filtro) const
{
    filtro.local = chbLocal->isChecked();
    filtro.regional = chbReg->isChecked();
    filtro.nacional = chbNac->isChecked();
}

PaginaPorcentajeIncPorAge::PaginaPorcentajeIncPorAge(QWidget* padre)
    : PaginaFormulario(u"tsPorcentaje"_s, u"&Porcentaje mínimo"_s, padre)
{
    auto* formulario = new QFormLayout(this);
    cePorcentaje = new widgets::CurrencyEdit(this);
    cePorcentaje->setObjectName(u"cePorcentaje"_s);
    cePorcentaje->setTag(1);
    cePorcentaje->setMaxLength(12);
    formulario->addRow(u"Porcentaje mínimo a mostrar"_s, cePorcentaje);
}

double PaginaPorcentajeIncPorAge::Porcentaje() const
{
    cePorcentaje->acceptText();
    const core::Variant valor = cePorcentaje->value();
    return valor.isEmpty() ? 0.0 : valor.toDouble();
}

} // namespace informes
