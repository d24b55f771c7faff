/*
 * Builds the sort checkboxes shared by the delivery note prints and turns the ticked ones into an
 * order, both from one table of terms. CreaCajasOrden has to run before Orden, which reads the box
 * pointers that it fills in.
 */
#include "distribution/prints/CajasOrdenAlbaranes.h"

#include "framework/forms/VentanaImpresion.h"

#include <QtWidgets/QCheckBox>

using namespace Qt::Literals::StringLiterals;

namespace {

// The boxes in the order of their terms: the server's column and the local table's field.
struct TerminoOrdenAlbaranes {
    QCheckBox* CajasOrdenAlbaranes::*caja;
    const char* nombre;
    const char* texto;
    const char* columna;
    const char* campo;
};
// The sequence of the rows is both the sequence of the boxes on screen and the priority of the
// terms in the sort.
const TerminoOrdenAlbaranes kTerminosOrdenAlbaranes[] = {
    {&CajasOrdenAlbaranes::chbCP, "chbCP", "Código postal", "E.V_CP_DES", "V_CP_DES"},
    {&CajasOrdenAlbaranes::chbPoblacion, "chbPoblacion", "Población", "E.V_POB_DES", "V_POB_DES"},
    {&CajasOrdenAlbaranes::chbDireccion, "chbDireccion", "Dirección", "E.V_DIR_DES", "V_DIR_DES"},
    {&CajasOrdenAlbaranes::chbDestinatario, "chbDestinatario", "Destinatario", "E.V_NOM_DES", "V_NOM_DES"},
    {&CajasOrdenAlbaranes::chbFecHoraAsig, "chbFecHoraAsig", "Fecha/hora asignación", "E.D_FEC_HORA_ASIG_REP", "D_FEC_HORA_ASIG_REP"},
    {&CajasOrdenAlbaranes::chbUltDireccion, "chbUltDireccion", "Última dirección", "V_ULT_DIR", "V_ULT_DIR"},
};

} // namespace

QGroupBox* CajasOrdenAlbaranes::CreaCajasOrden(QWidget* padre)
{
    QList<CajaOrden> cajas;
    for (const TerminoOrdenAlbaranes& t : kTerminosOrdenAlbaranes)
        cajas.append({QString::fromLatin1(t.nombre), QString::fromUtf8(t.texto)});
    QGroupBox* grupo = nullptr;
    const QList<QCheckBox*> creadas = ::CreaCajasOrden(padre, cajas, 3, grupo);
    // Boxes are matched to members by position, so the helper has to return them in the sequence
    // of the table.
    for (qsizetype i = 0; i < creadas.size(); ++i)
        this->*kTerminosOrdenAlbaranes[i].caja = creadas[i];
    return grupo;
}

// With "Código postal" and "Destinatario" ticked, the clause is " order by E.V_COD_REP,
// E.V_CP_DES, E.V_NOM_DES" and the index "V_COD_REP;V_CP_DES;V_NOM_DES". With nothing ticked only
// the courier remains.
OrdenAlbaranes CajasOrdenAlbaranes::Orden() const
{
    OrdenAlbaranes o{u" order by E.V_COD_REP"_s, u"V_COD_REP"_s};
    for (const TerminoOrdenAlbaranes& t : kTerminosOrdenAlbaranes) {
        if ((this->*t.caja)->isChecked()) {
            o.clausula += u", "_s + QString::fromLatin1(t.columna);
            o.campos += u';' + QString::fromLatin1(t.campo);
        }
    }
    return o;
}
