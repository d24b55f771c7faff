/*
 * Builds the filter tabs that the delivery-days list and its pivot share, and reads their controls
 * back into the filter structs. The constructors create the controls with their starting state and
 * object names; the Lee methods copy that state into parts of a filter, so a window completes one
 * filter by calling several of them. Nothing is validated here: texts and ticks go as they stand.
 * Radio groups are read by position, which ties the order of their items to the code that reads
 * them.
 */
#include "reports/statistics/deliverydays/PaginasInfEstDiasEntrega.h"

#include "framework/forms/RangoClientes.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace informes {

PaginaFechasDiasEntrega::PaginaFechasDiasEntrega(QWidget* padre) : PaginaRangoFechasPor({u"Tránsito"_s, u"Entrega"_s}, padre) {}

void PaginaFechasDiasEntrega::Lee(FiltroDiasEntrega& filtro) const
{
    // The qualified name is needed: a plain Lee(filtro) would find this same method and call
    // itself without end.
    PaginaRangoFechas::Lee(filtro);
    filtro.fecha = Fecha();
}

FechaDiasEntrega PaginaFechasDiasEntrega::Fecha() const
{
    // Index 1 is "Entrega", the second caption the constructor gives; index 0 and a group with no
    // choice made both read as transit.
    return FechaElegida() == 1 ? FechaDiasEntrega::Entrega : FechaDiasEntrega::Transito;
}

DisposicionListaConTodos DisposicionDiasEntrega()
{
    return {.cajaAlLado = false, .cajaCentrada = false, .fuenteFija = true};
}

PaginaCargoDiasEntrega::PaginaCargoDiasEntrega(QWidget* padre)
    : PaginaListaConTodos<>({u"tsAgeCar"_s, u"&Cargo"_s, u"chlbAgeCar"_s, u"chbAgeCar"_s, u"Todas"_s}, DisposicionDiasEntrega(), padre)
{
    auto* grupo = new QGroupBox(u" Filtro de clientes "_s, this);
    grupo->setObjectName(u"gbClientes"_s);
    auto* rejilla = new QGridLayout(grupo);
    chbCli = new QCheckBox(u"Todos"_s, grupo);
    chbCli->setObjectName(u"chbCli"_s);
    chbCli->setChecked(true);
    rejilla->addWidget(chbCli, 0, 0, 1, 2);
    const RangoClientes rango = CreaRangoClientes(*rejilla, grupo, u"&Desde"_s);
    edCliDesde = rango.edCliDesde;
    edCliHasta = rango.edCliHasta;
    // This range has no list of codes.
    rango.lbCliLista->hide();
    rango.edCliLista->hide();
    m_etiquetas = {rango.lbCliDesde, rango.lbCliHasta};
    rejilla->setRowStretch(4, 1);
    Fila().addWidget(grupo);
    // The box was ticked before this connection exists, so no signal has set the range yet; the
    // direct call that follows gives it its first state, disabled.
    connect(chbCli, &QCheckBox::toggled, this, [this] { HabilitaClientes(); });
    HabilitaClientes();
}

void PaginaCargoDiasEntrega::Lee(FiltroDiasEntrega& filtro) const
{
    filtro.ageCar = Seleccion();
    filtro.todosClientes = chbCli->isChecked();
    filtro.cliDesde = edCliDesde->text();
    filtro.cliHasta = edCliHasta->text();
}

void PaginaCargoDiasEntrega::HabilitaClientes()
{
    const bool rango = !chbCli->isChecked();
    edCliDesde->setEnabled(rango);
    edCliHasta->setEnabled(rango);
    for (QLabel* l : m_etiquetas)
        l->setEnabled(rango);
}

NombresListaConTodos NombresOrigenDiasEntrega()
{
    return {u"tsAgeOri"_s, u"&Origen"_s, u"chlbAgeOri"_s, u"chbAgeOri"_s, u"Todas"_s};
}

NombresListaConTodos NombresDestinoDiasEntrega()
{
    return {u"tsAgeDes"_s, u"Desti&no"_s, u"chlbAgeDes"_s, u"chbAgeDes"_s, u"Todas"_s};
}

NombresListaConTodos NombresTipoServDiasEntrega()
{
    return {u"tsTipoServ"_s, u"&Tipo servicio"_s, u"chlbTipoServ"_s, u"chbTipoServ"_s, u"Todos"_s};
}

// Needs the struct CreaTipoEnvioDiasEntrega returned: in a default one the three pointers are null
// and would be dereferenced here.
void TipoEnvioDiasEntrega::Lee(FiltroDiasEntrega& filtro) const
{
    filtro.local = chbLocal->isChecked();
    filtro.regional = chbReg->isChecked();
    filtro.nacional = chbNac->isChecked();
}

// The struct returned owns nothing: the group is a child of padre and the boxes are children of
// the group, so its pointers are good only as long as padre lives. A copy of it points to the same
// boxes.
TipoEnvioDiasEntrega CreaTipoEnvioDiasEntrega(QWidget& padre, QLayout& layout)
{
    auto* grupo = new QGroupBox(u" Tipo de envío "_s, &padre);
    grupo->setObjectName(u"gbTipoEnvio"_s);
    auto* columna = new QVBoxLayout(grupo);
    const auto caja = [&](const QString& nombre, const QString& texto, bool marcada) {
        auto* c = new QCheckBox(texto, grupo);
        c->setObjectName(nombre);
        c->setChecked(marcada);
        columna->addWidget(c);
        return c;
    };
    TipoEnvioDiasEntrega tipos;
    tipos.chbLocal = caja(u"chbLocal"_s, u"Local"_s, false);
    tipos.chbReg = caja(u"chbReg"_s, u"Regional"_s, true);
    tipos.chbNac = caja(u"chbNac"_s, u"Nacional"_s, true);
    columna->addStretch(1);
    layout.addWidget(grupo);
    return tipos;
}

PaginaOtrasTablasDiasEntrega::PaginaOtrasTablasDiasEntrega(QWidget* padre)
    : PaginaFormulario(u"tsOtrasTablas"_s, u"Otras &tablas"_s, padre)
{
    auto* fila = new QHBoxLayout(this);
    m_tipos = CreaTipoEnvioDiasEntrega(*this, *fila);
    fila->addStretch(1);
}

PaginaResultadosDiasEntrega::PaginaResultadosDiasEntrega(QWidget* padre)
    : PaginaFormulario(u"tsResultados"_s, u"Resultados:"_s, padre)
{
    auto* columna = new QVBoxLayout(this);
    rgAgr = new widgets::RadioGroup(u" Agrupar por: "_s, this);
    rgAgr->setObjectName(u"rgAgr"_s);
    // Agrupacion() reads these items by position, 0 to 3, so a new or moved item needs its case
    // there too.
    for (const QString& item : {u"Agencia cargo"_s, u"Agencia origen"_s, u"Agencia destino"_s, u"Envío"_s})
        rgAgr->addItem(item);
    // One row, so that the arrows go along the choices (Down goes to the next control).
    rgAgr->setColumns(4);
    rgAgr->setItemIndex(0);
    columna->addWidget(rgAgr);
    columna->addStretch(1);
}

AgrupacionDiasEntrega PaginaResultadosDiasEntrega::Agrupacion() const
{
    // With no item chosen the index matches no case, and the grouping falls back to the charge
    // branch, the same as item 0.
    switch (rgAgr->itemIndex()) {
    case 1: return AgrupacionDiasEntrega::AgenciaOrigen;
    case 2: return AgrupacionDiasEntrega::AgenciaDestino;
    case 3: return AgrupacionDiasEntrega::Envio;
    default: return AgrupacionDiasEntrega::AgenciaCargo;
    }
}

} // namespace informes

namespace informes {

PaginaDatosCuadrDiasEntr::PaginaDatosCuadrDiasEntr(QWidget* padre)
    : PaginaFormulario(u"tsOtrasTablas"_s, u"&Datos a mostrar"_s, padre)
{
    auto* fila = new QHBoxLayout(this);
    rgFilas = new widgets::RadioGroup(u" Filas "_s, this);
    rgFilas->setObjectName(u"rgFilas"_s);
    for (const QString& item : {u"Agencias cargo"_s, u"Agencias origen"_s, u"Agencias destino"_s, u"Clientes age. usuario"_s, u"Fecha entrega"_s})
        rgFilas->addItem(item);
    // Gives the buttons the names "rgFilas0" to "rgFilas4", in the order of the items.
    for (int i = 0; i < rgFilas->itemCount(); ++i)
        rgFilas->button(i)->setObjectName(u"rgFilas"_s + QString::number(i));
    // Nothing outside can be connected to the group yet, so a window that reacts to the choice has
    // to set its own first state.
    rgFilas->setItemIndex(0);
    fila->addWidget(rgFilas);
    auto* datos = new QGroupBox(u" Datos a mostrar "_s, this);
    datos->setObjectName(u"gbDatos"_s);
    auto* columna = new QVBoxLayout(datos);
    const auto caja = [&](const QString& nombre, const QString& texto) {
        auto* c = new QCheckBox(texto, datos);
        c->setObjectName(nombre);
        c->setChecked(true);
        columna->addWidget(c);
        return c;
    };
    chbBultos = caja(u"chbBultos"_s, u"Suma bultos"_s);
    chbEnvios = caja(u"chbEnvios"_s, u"Nº envíos"_s);
    chbPorc = caja(u"chbPorc"_s, u"Porcentaje"_s);
    columna->addStretch(1);
    fila->addWidget(datos);
    // The kinds of shipment sit on this tab, so its Lee reads them too, whereas the window using
    // PaginaOtrasTablasDiasEntrega has to read them through Tipos().
    m_tipos = CreaTipoEnvioDiasEntrega(*this, *fila);
    fila->addStretch(1);
}

void PaginaDatosCuadrDiasEntr::Lee(FiltroEstCuadrDiasEntr& filtro) const
{
    filtro.filas = Filas();
    filtro.bultos = chbBultos->isChecked();
    filtro.envios = chbEnvios->isChecked();
    filtro.porcentaje = chbPorc->isChecked();
    m_tipos.Lee(filtro);
}

// The index is cast straight to the enum, so the items must stand in the order of its values, with
// "Fecha entrega" last. An index of -1, no choice, fails the range check and gives the charge
// branches.
FilasDiasEntr PaginaDatosCuadrDiasEntr::Filas() const
{
    const int i = rgFilas->itemIndex();
    return i >= 0 && i <= int(FilasDiasEntr::FechaEntrega) ? FilasDiasEntr(i) : FilasDiasEntr::AgenciasCargo;
}

} // namespace informes
