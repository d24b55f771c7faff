/*
 * Lists a pickup's digitised documents in the generic maintenance window, with TfEdRecDocDig as
 * its record editor.
 */
#include "pickups/windows/TfManRecDocDig.h"

#include "data/TfcdmMantenimientos.h"
#include "pickups/windows/TfEdRecDocDig.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>

using namespace Qt::Literals::StringLiterals;

TfManRecDocDig::TfManRecDocDig(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManRecDocDig"_s);
    setWindowTitle(u"Documentos de digitalización"_s);
}

TfManRecDocDig::~TfManRecDocDig() = default;

void TfManRecDocDig::FormCreate()
{
    TfManBase::FormCreate();
    // The grid takes the address of a table inside the data module, so the module has to exist
    // before this form is created.
    Q_ASSERT(fcdmMantenimientos);
    widgets::GridTableView* vista = grdManBaseDatosVista();
    vista->setTable(&fcdmMantenimientos->tbRecDocDig);
    vista->addColumn(u"grdManBaseDatosV_DOC_DIG"_s, u"V_DOC_DIG"_s, u"Documento de digitalización"_s);
    vista->setGroupByBoxVisible(false);
    setClaseEdForm<TfEdRecDocDig>();
}

void TfManRecDocDig::FormShow()
{
    TfManBase::FormShow();
    // Hidden after the base's FormShow, so that nothing it does to the buttons undoes this.
    for (const QString& nombre : {u"bbtnEditar"_s, u"bbtnCopiar"_s, u"bbtnImprimir"_s})
        boton(nombre)->setVisible(false);
}

void TfManRecDocDig::CompruebaPermisos()
{
    TfManBase::CompruebaPermisos();
    // Adding needs a profile with the exact right \"LE\".
    boton(u"bbtnNuevo"_s)->setEnabled(TienePerfil() && DerechoPerfil() == u"LE"_s);
}
