/*
 * Lists tbRepartidores by code and name, and takes the maintenance buttons out of sight each time
 * the form is shown.
 */
#include "masterdata/TfManRepartidores.h"

#include "data/TfcdmMantenimientos.h"
#include "masterdata/ListasMaestros.h"

#include <QtGui/QAction>

using namespace Qt::Literals::StringLiterals;

TfManRepartidores::TfManRepartidores(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManRepartidores"_s);
    setWindowTitle(u"Repartidores"_s);
}

void TfManRepartidores::FormCreate()
{
    TfManBase::FormCreate();
    Q_ASSERT(fcdmMantenimientos);
    MuestraCodigoYNombre(*this, fcdmMantenimientos->tbRepartidores, u"V_NOM"_s, u"Nombre"_s);
}

void TfManRepartidores::FormShow()
{
    TfManBase::FormShow();
    // Runs after the base FormShow, so the hiding has the last word; a name for which boton gives
    // null is skipped.
    for (const QString& nombre : {u"bbtnNuevo"_s, u"bbtnEditar"_s, u"bbtnBorrar"_s, u"bbtnCopiar"_s})
        if (QAction* b = boton(nombre))
            b->setVisible(false);
}
