/*
 * Builds the four tabs on which the quantities pivot is set up and copies their state into a
 * FiltroEstCuadrCant. Each constructor creates its widgets with their start values, and each Lee()
 * writes its own part of the filter, so one filter is passed through all four pages. Radio and
 * combo positions travel as plain indexes, which ties the order of the items here to the enums of
 * the filter. Nothing is checked at this stage: equal dimensions or no kind of shipment at all are
 * passed on as they stand.
 */
#include "reports/statistics/quantities/PaginasEstCuadrCant.h"

#include "data/TfcdmConsultas.h"
#include "reports/statistics/quantities/FiltroEstCuadrCant.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/RadioGroup.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

PaginaFechasCuadrante::PaginaFechasCuadrante(QWidget* padre)
    : PaginaRangoFechas(u"tsRangoFechas"_s, u"Rango de fechas"_s, Disposicion{.fila = 1, .textoDesde = u"&Desde"_s, .diferida = true},
                        padre)
{
    QGridLayout& rejilla = Rejilla();
    // The base is given fila 1, which leaves row 0 of the grid for this group; ColocaCajas() runs
    // once the group is in place.
    auto* grupo = new QGroupBox(u" Buscar por fecha de "_s, this);
    grupo->setObjectName(u"gbBuscarPor"_s);
    auto* fila = new QHBoxLayout(grupo);
    cbbFechas = new widgets::ComboBox(grupo);
    cbbFechas->setObjectName(u"cbbFechas"_s);
    cbbFechas->setListOnly(true);
    cbbFechas->addItems({u"Tránsito"_s, u"Entrega"_s});
    cbbFechas->setCurrentIndex(0);
    fila->addWidget(cbbFechas);
    rejilla.addWidget(grupo, 0, 0, 1, 2);
    ColocaCajas();
    rejilla.setRowStretch(3, 1);
}

void PaginaFechasCuadrante::Lee(FiltroEstCuadrCant& filtro) const
{
    PaginaRangoFechas::Lee(filtro);
    // Index 1 is "Entrega" by the order of addItems() in the constructor; any other index, -1 for
    // no selection included, reads as transit.
    filtro.fecha = cbbFechas->currentIndex() == 1 ? FiltroEstCuadrCant::Fecha::Entrega : FiltroEstCuadrCant::Fecha::Transito;
}

namespace {

widgets::RadioGroup* grupoRadio(QWidget* padre, const QString& nombre, const QString& titulo, const QStringList& items, int indice)
{
    auto* grupo = new widgets::RadioGroup(titulo, padre);
    grupo->setObjectName(nombre);
    for (const QString& item : items)
        grupo->addItem(item);
    grupo->setItemIndex(indice);
    return grupo;
}

// An item's position is stored as the filter's dimension: "Tipos servicio" is item 3 and
// Dimension::TiposServicio is 3. A change of order here needs the same change in the enum.
const QStringList kDimensiones{u"Agencias cargo"_s, u"Agencias origen"_s, u"Agencias destino"_s, u"Tipos servicio"_s,
                               u"Cen. regionales cargo"_s};

} // namespace

PaginaDatosCuadrante::PaginaDatosCuadrante(QWidget* padre) : PaginaFormulario(u"tsDatos"_s, u"&Datos"_s, padre)
{
    auto* fila = new QHBoxLayout(this);
    rgFilas = grupoRadio(this, u"rgFilas"_s, u" Filas "_s, kDimensiones, 0);
    // Starts on item 1 while the rows start on 0, because a pair with the same dimension twice has
    // no table.
    rgColumnas = grupoRadio(this, u"rgColumnas"_s, u" Columnas "_s, kDimensiones, 1);
    rgDatos = grupoRadio(this, u"rgDatos"_s, u" Datos a mostrar "_s, {u"Envíos"_s, u"Bultos"_s, u"Kilogramos"_s}, 0);
    for (widgets::RadioGroup* g : {rgFilas, rgColumnas, rgDatos})
        fila->addWidget(g);
}

void PaginaDatosCuadrante::Lee(FiltroEstCuadrCant& filtro) const
{
    filtro.filas = rgFilas->itemIndex();
    filtro.columnas = rgColumnas->itemIndex();
    filtro.datos = rgDatos->itemIndex();
}

PaginaTipoServCuadrante::PaginaTipoServCuadrante(QWidget* padre)
    : PaginaListaConTodos({u"tsTipoServ"_s, u"&Tipo de servicio"_s, u"chlbTipoServ"_s, u"chbTipoServ"_s, u"Todos"_s},
                          {.fuenteFija = true}, padre)
{
}

void PaginaTipoServCuadrante::Carga()
{
    // Reads through fcdmConsultas, which must exist by this call; the constructor leaves the list
    // unfilled.
    PaginaListaConTodos::Carga(fcdmConsultas->tbConsTipoServ, u"V_DES"_s);
}

void PaginaTipoServCuadrante::Lee(FiltroEstCuadrCant& filtro) const
{
    filtro.tiposServicio = Seleccion();
}

PaginaTipoEnvioCuadrante::PaginaTipoEnvioCuadrante(QWidget* padre) : PaginaFormulario(u"tsTipoEnvio"_s, u"Tipo de envío"_s, padre)
{
    auto* columna = new QVBoxLayout(this);
    auto caja = [this, columna](const QString& nombre, const QString& texto, bool marcada) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(nombre);
        c->setChecked(marcada);
        columna->addWidget(c);
        return c;
    };
    chbLocal = caja(u"chbLocal"_s, u"Local"_s, false);
    chbReg = caja(u"chbReg"_s, u"Regional"_s, true);
    chbNac = caja(u"chbNac"_s, u"Nacional"_s, true);
    columna->addStretch(1);
}

void PaginaTipoEnvioCuadrante::Lee(FiltroEstCuadrCant& filtro) const
{
    filtro.local = chbLocal->isChecked();
    filtro.regional = chbReg->isChecked();
    filtro.nacional = chbNac->isChecked();
}
