#include "shipments/form/TfManConsPenalizaciones.h"

#include "data/TfcdmConsultas.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>

using namespace Qt::Literals::StringLiterals;

TfManConsPenalizaciones::TfManConsPenalizaciones(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsPenalizaciones"_s);
    setWindowTitle(u"Selecciona penalización"_s);
    widgets::GridTableView* vista = grdManBaseDatosVista();
    if (fcdmConsultas)
        vista->setTable(&fcdmConsultas->tbConsPenalizaciones);
    vista->addColumn(u"grdManBaseDatosV_COD_CR"_s, u"V_COD_CR"_s, u"Centro regional"_s);
    vista->addColumn(u"grdManBaseDatosV_COD"_s, u"V_COD"_s, u"Código"_s);
    vista->addColumn(u"grdManBaseDatosV_DES"_s, u"V_DES"_s, u"Descripción"_s);
    fManConsPenalizaciones = this;
}

TfManConsPenalizaciones::~TfManConsPenalizaciones()
{
    if (fManConsPenalizaciones == this)
        fManConsPenalizaciones = nullptr;
}

void TfManConsPenalizaciones::FormShow()
{
    TfManBase::FormShow();
    for (const QString& nombre : {u"bbtnNuevo"_s, u"bbtnEditar"_s, u"bbtnBorrar"_s, u"bbtnCopiar"_s})
        boton(nombre)->setVisible(false);
}
