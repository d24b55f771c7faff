/*
 * Builds the two pages of the filter panel and reads their controls back into a
 * FiltroEnviosPorAgencia. Each Lee writes only its own page's settings, so both pages must be read
 * into the same filter before the query is built. Radio choices travel as item indexes that become
 * enumeration values, which ties the order of the items to the order of the enumerations.
 */
#include "reports/statistics/agencies/PaginasEnviosPorAgencia.h"

#include "platform/widgets/RadioGroup.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

widgets::RadioGroup* Opciones(QWidget* padre, const QString& nombre, const QString& titulo, const QStringList& items, int elegido)
{
    auto* g = new widgets::RadioGroup(titulo, padre);
    g->setObjectName(nombre);
    for (const QString& item : items)
        g->addItem(item);
    // Chosen after the items are added, so that the index refers to an existing one.
    g->setItemIndex(elegido);
    return g;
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

PaginaFechasEnvPorAge::PaginaFechasEnvPorAge(QWidget* padre)
    : PaginaRangoFechasPor({u"Documentación"_s, u"Tránsito"_s, u"Entrega"_s}, padre)
{
    rgBusqFecha->setItemIndex(1);
}

void PaginaFechasEnvPorAge::Lee(FiltroEnviosPorAgencia& filtro) const
{
    // The base page fills in the range; only the kind of date is added here.
    PaginaRangoFechas::Lee(filtro);
    filtro.fecha = Fecha();
}

FechaEnviosPorAgencia PaginaFechasEnvPorAge::Fecha() const
{
    switch (FechaElegida()) {
    case 0: return FechaEnviosPorAgencia::Documentacion;
    case 2: return FechaEnviosPorAgencia::Entrega;
    // Covers index 1, Tránsito, and any unexpected index such as -1, matching the filter's own
    // default.
    default: return FechaEnviosPorAgencia::Transito;
    }
}

PaginaAgenciasEnvPorAge::PaginaAgenciasEnvPorAge(QWidget* padre) : PaginaFormulario(u"tsAgencias"_s, u"Agencias"_s, padre)
{
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    auto* opciones = new QVBoxLayout;
    // These items and those of rgMostrar follow the order of their enumerations, because Lee casts
    // the index directly. Reordering them here alone would change the meaning of a choice.
    rgAge = Opciones(this, u"rgAge"_s, u" Agencia "_s, {u"Agencias cargo"_s, u"Agencias origen"_s, u"Agencias destino"_s}, 0);
    rgMostrar = Opciones(this, u"rgMostrar"_s, u" Mostrar agencias "_s, {u"Solo con envíos"_s, u"Solo sin envíos"_s, u"Todas"_s}, 2);
    opciones->addWidget(rgAge);
    opciones->addWidget(rgMostrar);
    opciones->addStretch(1);
    fila->addLayout(opciones);
    Agencias = CreaListaConTodos(this, u" Agencia "_s, u"chlbAge"_s, u"chbAge"_s, u"Todas"_s);
    fila->addWidget(Agencias.grupo, 1);
    auto* tipos = new QGroupBox(u" Tipo de envío "_s, this);
    tipos->setObjectName(u"gbTipoEnvio"_s);
    auto* columna = new QVBoxLayout(tipos);
    // The three starting ticks repeat the defaults of FiltroEnviosPorAgencia; keep both in step.
    chbLocal = Casilla(tipos, *columna, u"chbLocal"_s, u"Local"_s, false);
    chbReg = Casilla(tipos, *columna, u"chbReg"_s, u"Regional"_s, true);
    chbNac = Casilla(tipos, *columna, u"chbNac"_s, u"Nacional"_s, true);
    columna->addStretch(1);
    fila->addWidget(tipos);
}

void PaginaAgenciasEnvPorAge::Lee(FiltroEnviosPorAgencia& filtro) const
{
    // The bound keeps the cast within the three values: an index of -1 becomes 0, Cargo, and 2
    // stays Destino. A fourth item would need a higher bound, or it would be read as the third.
    filtro.agrupa = static_cast<AgrupaEnviosPorAgencia>(qBound(0, rgAge->itemIndex(), 2));
    filtro.mostrar = static_cast<MostrarEnviosPorAgencia>(qBound(0, rgMostrar->itemIndex(), 2));
    filtro.agencias = Agencias.Seleccion();
    filtro.local = chbLocal->isChecked();
    filtro.regional = chbReg->isChecked();
    filtro.nacional = chbNac->isChecked();
}

} // namespace informes
