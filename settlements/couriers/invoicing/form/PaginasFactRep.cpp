/*
 * Builds the three parts of the filter panel and copies what their controls show into one
 * SeleccionFactRep. Each Lee writes its own fields and leaves the others, so the window calls all
 * three to get a complete selection. The two lists are filled by Carga from tables of the shared
 * data module, and this has to happen before there is a code to tick.
 */
#include "settlements/couriers/invoicing/form/PaginasFactRep.h"

#include "base/appGlobales.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

PaginaFechasFactRep::PaginaFechasFactRep(QWidget* padre)
    : PaginaRangoFechas(u"tsFechasFactRep"_s, u"Fecha de reparto"_s,
                        Disposicion{.textoDesde = u"Desde fec. rep."_s, .textoHasta = u"Hasta fec. rep."_s, .diferida = true}, padre)
{
    ColocaCajas();
    cbbLiquidado = new QComboBox(this);
    cbbLiquidado->setObjectName(u"cbbLiquidado"_s);
    // The order of the items is the order of LiquidadoFactRep, as Lee casts the index straight to
    // it.
    cbbLiquidado->addItems({u"Todos"_s, QString::fromUtf8("Sí"), u"No"_s});
    auto* etiqueta = new QLabel(u"Liquidado"_s, this);
    etiqueta->setObjectName(u"lbLiquidado"_s);
    etiqueta->setBuddy(cbbLiquidado);
    Rejilla().addWidget(etiqueta, 2, 0);
    Rejilla().addWidget(cbbLiquidado, 2, 1);
    // Row 3 is empty and takes the spare height, which keeps the rows above together.
    Rejilla().setRowStretch(3, 1);
}

void PaginaFechasFactRep::Lee(SeleccionFactRep& seleccion) const
{
    PaginaRangoFechas::Lee(seleccion);
    seleccion.liquidado = LiquidadoFactRep(qBound(0, cbbLiquidado->currentIndex(), 2));
}

PaginaRepartidoresFactRep::PaginaRepartidoresFactRep(QWidget* padre)
    : PaginaListaConTodos({u"tsRepartidores"_s, u"Repartidores"_s, u"chlbRepartidores"_s, u"chbRepartidores"_s, u"Todos"_s}, {}, padre)
{
}

void PaginaRepartidoresFactRep::Carga()
{
    // The qualified name is needed because this Carga hides the base's.
    PaginaListaConTodos::Carga(fcdmMantenimientos->tbRepartidores, u"V_NOM"_s, u"B_ACTIVO = 'True'"_s);
}

void PaginaRepartidoresFactRep::Lee(SeleccionFactRep& seleccion) const
{
    seleccion.repartidores = Seleccion();
}

PaginaProveedoresFactRep::PaginaProveedoresFactRep(QWidget* padre)
    : PaginaListaConTodos({u"tsProveedores"_s, u"Proveedores"_s, u"chlbProveedores"_s, u"chbProveedores"_s, u"Todos"_s}, {}, padre)
{
}

void PaginaProveedoresFactRep::Carga()
{
    dataset::MemTable& proveedores = fcdmMantenimientos->tbProveedoresRep;
    // The branch is set as parameter only while the table is closed; one that is already open is
    // used with the rows it has.
    if (!proveedores.isActive())
        proveedores.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    PaginaListaConTodos::Carga(proveedores, u"V_NOM"_s, QString(), false);
}

void PaginaProveedoresFactRep::Lee(SeleccionFactRep& seleccion) const
{
    seleccion.proveedores = Seleccion();
}

} // namespace liquidaciones
