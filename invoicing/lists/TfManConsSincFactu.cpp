/*
 * Builds a pick list from a Descripcion, so that the lists differ in data and not in code. The
 * constructor takes the name and caption, FormCreate binds the table and adds the columns, and
 * FormShow hides the buttons a pick list has no use for.
 */
#include "invoicing/lists/TfManConsSincFactu.h"

#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>

using namespace Qt::Literals::StringLiterals;

TfManConsSincFactu::TfManConsSincFactu(Descripcion descripcion, QWidget* parent)
    : TfManBase(parent), m_descripcion(std::move(descripcion))
{
    // The component name is the class name without its "T".
    setObjectName(m_descripcion.clase.mid(1));
    setWindowTitle(m_descripcion.titulo);
}

void TfManConsSincFactu::FormCreate()
{
    TfManBase::FormCreate();
    widgets::GridTableView* vista = grdManBaseDatosVista();
    vista->setTable(&m_descripcion.tabla());
    // Column names join the grid's name and the field: V_COD gives "grdManBaseDatosV_COD".
    for (const auto& [campo, titulo] : m_descripcion.columnas)
        vista->addColumn(u"grdManBaseDatos"_s + campo, campo, titulo);
}

void TfManConsSincFactu::FormShow()
{
    TfManBase::FormShow();
    for (const QString& nombre : {u"bbtnNuevo"_s, u"bbtnEditar"_s, u"bbtnBorrar"_s, u"bbtnCopiar"_s, u"bbtnImprimir"_s})
        if (QAction* b = boton(nombre))
            b->setVisible(false);
}
