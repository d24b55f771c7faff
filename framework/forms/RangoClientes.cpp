/*
 * Builds the three label and edit rows of a customer filter through one helper and returns
 * pointers to them; the widgets belong to the Qt parent.
 */
#include "framework/forms/RangoClientes.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kLongitudCodigoCliente = 5;

void filaRangoClientes(QGridLayout& rejilla, QWidget* padre, QLabel*& etiqueta, QLineEdit*& edit, const QString& nombre,
                       const QString& texto, int fila, int longitud)
{
    etiqueta = new QLabel(texto, padre);
    // Swaps the two-letter prefix: "edCliDesde" gives "lbCliDesde", so nombre must begin with two
    // characters to drop.
    etiqueta->setObjectName(u"lb"_s + nombre.mid(2));
    edit = new QLineEdit(padre);
    edit->setObjectName(nombre);
    // A length of 0 keeps QLineEdit's own limit, as the list row needs to hold more than one code.
    if (longitud > 0)
        edit->setMaxLength(longitud);
    etiqueta->setBuddy(edit);
    rejilla.addWidget(etiqueta, fila, 0);
    rejilla.addWidget(edit, fila, 1);
}

} // namespace

RangoClientes CreaRangoClientes(QGridLayout& rejilla, QWidget* padre, const QString& tituloDesde)
{
    RangoClientes out;
    filaRangoClientes(rejilla, padre, out.lbCliDesde, out.edCliDesde, u"edCliDesde"_s, tituloDesde, 1, kLongitudCodigoCliente);
    filaRangoClientes(rejilla, padre, out.lbCliHasta, out.edCliHasta, u"edCliHasta"_s, u"Hasta"_s, 2, kLongitudCodigoCliente);
    filaRangoClientes(rejilla, padre, out.lbCliLista, out.edCliLista, u"edCliLista"_s, u"Lista"_s, 3, 0);
    return out;
}
