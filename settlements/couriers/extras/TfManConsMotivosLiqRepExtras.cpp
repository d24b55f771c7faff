/*
 * Shows the reasons for courier extras in the common list window, for looking up and choosing
 * only. FormCreate ties the grid to the table and its columns, and FormShow hides the buttons that
 * would change records.
 */
#include "settlements/couriers/extras/TfManConsMotivosLiqRepExtras.h"

#include "data/TfcdmConsultas.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>

using namespace Qt::Literals::StringLiterals;

TfManConsMotivosLiqRepExtras::TfManConsMotivosLiqRepExtras(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsMotivosLiqRepExtras"_s);
    setWindowTitle(u"Mantenimiento de motivos liquidación repartidores extras"_s);
}

void TfManConsMotivosLiqRepExtras::FormCreate()
{
    TfManBase::FormCreate();
    Q_ASSERT(fcdmConsultas);
    widgets::GridTableView* vista = grdManBaseDatosVista();
    // The charge dialog reads this same table, so the row chosen here is the one it copies.
    vista->setTable(&fcdmConsultas->tbConsMotivosLiqRepExtras);
    vista->addColumn(u"grdManBaseDatosV_COD"_s, u"V_COD"_s, u"Código"_s);
    vista->addColumn(u"grdManBaseDatosV_DES"_s, u"V_DES"_s, u"Descripción"_s);
    vista->addColumn(u"grdManBaseDatosB_DES_LIBRE"_s, u"B_DES_LIBRE"_s, u"Descripción libre"_s);
}

void TfManConsMotivosLiqRepExtras::FormShow()
{
    TfManBase::FormShow();
    // Runs after the base FormShow; a name without a button is skipped.
    for (const QString& nombre : {u"bbtnNuevo"_s, u"bbtnEditar"_s, u"bbtnBorrar"_s, u"bbtnCopiar"_s})
        if (QAction* b = boton(nombre))
            b->setVisible(false);
}
