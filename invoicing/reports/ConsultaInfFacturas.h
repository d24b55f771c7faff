#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The fragments of the customer's invoices report (TfInfFacturas) and of the print of its marked
// invoices, built from typed values alone. The server's queries name the invoices F, an invoice's
// delivery-note lines FA, the delivery notes A, the articles AR, the customers C and the
// departments CD.

namespace facturacion {

// "Tipo": "Todos", "Normal" ("N"), "Rectificativa" ("R").
enum class TipoInfFacturas { Todos, Normal, Rectificativa };

struct FiltroInfFacturas : FiltroRangoFechas {
    // The session's branch, customer and, for a department login, its department.
    QString agencia, cliente, departamento;
    bool esDepartamento = false;
    // "Serie": empty for "Todas".
    QString serie;
    TipoInfFacturas tipo = TipoInfFacturas::Todos;
    // The invoice numbers typed (one to ten digits), empty for none.
    QString numDesde, numHasta;
};

// The item of "Tipo" of that text; "Todos" for any other.
TipoInfFacturas TipoInfFacturasDe(const QString& texto);

// "AddSQL" of INF_FACTURAS; "Debe indicar un rango de fechas" while a date is missing.
QueryFragment ConsultaInfFacturas(const FiltroInfFacturas& filtro);

// An invoice's key as the server's rows give it.
struct ClaveFactura {
    int num = 0;
    QString serie, tipo, empresa;
};

// " where ((FA.I_NUM_FACT = n and FA.V_SERIE_FACT = 's' and ...)" then " or (...)" for each
// further invoice, closed by ")"; alias empty: the columns without it. Empty for no invoice.
QString ListaClavesFacturas(const QList<ClaveFactura>& claves, const QString& alias);

// The condition on zero-amount service lines by the general variable "ImprArtiCero".
QString CondicionArticulosCero(bool imprArtiCero);
// The condition on delivery notes whose service lines are all zero, likewise.
QString CondicionAlbaranesCero(bool imprArtiCero);

// The fragments of the four detail tables for the invoices listed. Past kMaxClavesDetalles
// invoices the keys' OR list would outgrow what a server evaluates (the stand-in's SQLite nests
// each " or " one level deeper, 1,000 at most) and the 4,000,000 characters a fetch takes: the
// details then go by the invoices' own fragment, which the detail queries complete under F.
inline constexpr qsizetype kMaxClavesDetalles = 500;
struct DetallesInfFacturas {
    QString albaranes, articulos, porcImp, vencimientos;
};
DetallesInfFacturas ConsultaDetallesInfFacturas(const QList<ClaveFactura>& claves, bool imprArtiCero,
                                                const QString& consultaFacturas = QString());

// " Informes a imprimir ": the customer's configuration or the boxes checked.
struct ModoInfFacturas {
    bool configurado = true;
    bool facturas = true;
    bool detalladas = true;
    // The conditions on the customer's configuration (C), empty under "Seleccionar impresión".
    QString CondicionFacturas() const;
    QString CondicionDetalladas() const;
};

// The fragments of the print tables of one invoice of the session's branch.
struct ImpresionFactura {
    QString facturas, articulos, porcImp, vencimientos;
    QString detalladas, detAlbaranes, detArticulos, detPorcImp, detVencimientos;
};
ImpresionFactura ConsultaImpresionFactura(const QString& agencia, const ClaveFactura& clave, const ModoInfFacturas& modo,
                                          bool imprArtiCero);

} // namespace facturacion
