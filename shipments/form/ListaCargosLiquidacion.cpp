/*
 * Builds the dialog that the settlement-charge lists derive from: a grid filled with columns from
 * a fixed table, above a close button. The constructor makes the widgets, and FormCreate later
 * applies the grid settings to the columns already added. No table is bound here, which leaves
 * that to the derived class.
 */
#include "shipments/form/ListaCargosLiquidacion.h"

#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbvisual.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// A null campo stands for the price field, which the derived class chooses through the
// constructor.
struct Columna {
    const char16_t* campo;
    const char16_t* caption;
    int tag;
};
// The array order is the order in which the columns are added to the grid.
const Columna columnas[] = {
    {u"V_COD_TIPO_CAR", u"Tipo cargo", widgets::ColumnTag::None},
    {u"V_DES", u"Descripción", widgets::ColumnTag::None},
    {u"F_UNIDADES", u"Unidades", widgets::ColumnTag::Real},
    {nullptr, u"Precio", widgets::ColumnTag::Moneda}, // the list's price
    {u"F_TOTAL", u"Total", widgets::ColumnTag::Moneda},
    {u"I_NUM", u"Número", widgets::ColumnTag::None},
    {u"CF_CERO", u"Cero", widgets::ColumnTag::None},
};

} // namespace

ListaCargosLiquidacion::ListaCargosLiquidacion(QWidget* parent, const QString& nombre, const QString& campoPrecio) : TfFormBase(parent)
{
    setObjectName(nombre);
    setWindowTitle(u"Listado de cargos de la liquidación"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(620, 320);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    grLiqCargos = new widgets::Grid(contenido);
    grLiqCargos->setObjectName(u"grLiqCargos"_s);
    tvLiqCargos = new widgets::GridTableView;
    tvLiqCargos->setObjectName(u"tvLiqCargos"_s);
    for (const Columna& c : columnas) {
        // The column's name is built from its field, as in tvLiqCargosF_TOTAL, so campoPrecio must
        // not repeat a field already in the array.
        const QString campo = c.campo ? QString::fromUtf16(c.campo) : campoPrecio;
        tvLiqCargos->addColumn(u"tvLiqCargos"_s + campo, campo, QString::fromUtf16(c.caption), c.tag);
    }
    // The column is looked up by field and used without a null test, so its entry must stay in the
    // array even though it is not shown.
    tvLiqCargos->columnByField(u"CF_CERO"_s)->setVisible(false);
    grLiqCargos->addLevel(tvLiqCargos, u"lvLiqCargos"_s);
    columna->addWidget(grLiqCargos, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bCerrar = new QPushButton(u"Cerrar"_s, contenido);
    bCerrar->setObjectName(u"bCerrar"_s);
    botones->addWidget(bCerrar);
    columna->addLayout(botones);
    setContenido(contenido);

    connect(bCerrar, &QPushButton::clicked, this, &ListaCargosLiquidacion::reject);
}

void ListaCargosLiquidacion::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(grLiqCargos, rsgTeclasCerrar.text());
    setAyudaTeclado(tvLiqCargos, rsgTeclasCerrar.text());
    setAyudaTeclado(bCerrar, rsTeclaIntroEscCerrar.text());
}

void ListaCargosLiquidacion::FormCreate()
{
    // The base step runs first; the settings need the columns, which exist since the constructor.
    TfFormBase::FormCreate();
    ConfiguraRejilla(*tvLiqCargos, true, true, true, false);
}
