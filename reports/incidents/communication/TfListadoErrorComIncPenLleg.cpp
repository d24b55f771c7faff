/*
 * Shows refused shipments in the error grid, turning each refusal into a row whose text is looked
 * up from its code.
 */
#include "reports/incidents/communication/TfListadoErrorComIncPenLleg.h"

#include "service/EnviosErrorStructArray.h"
#include "service/ErrorText.h"
#include "shipments/routines/TextosErrorEnvio.h"

#include <QtWidgets/QTableWidget>

using namespace Qt::Literals::StringLiterals;

// The 3 is the zero-based position of "Cód. Error", the hidden column; moving a title means moving
// this index and the values in filas too.
TfListadoErrorComIncPenLleg::TfListadoErrorComIncPenLleg(QWidget* parent)
    : TfMarcaActuInciErrorBase({u"Listado de errores"_s,
                                {u"Agencia cargo"_s, u"Agencia origen"_s, u"Albarán"_s, u"Cód. Error"_s, u"Error"_s},
                                {},
                                {},
                                {3},
                                QSize(756, 535)},
                               parent)
{
    setObjectName(u"fListadoErrorComIncPenLleg"_s);
    grdIncidencias->setObjectName(u"grdListadoComIncPenLlegError"_s);
}

QString TfListadoErrorComIncPenLleg::TextoError(int codigo)
{
    const contract::ErrorText texto =
        contract::ErrorText::of(u"MantenimientosService", u"ComunicaEstPenLleg", u"arrEnviosErrorOut[].intCodError", codigo);
    // Outcome Ref sends the code to the shared state-change texts; any other outcome uses the
    // contract's own text.
    return texto.outcome() == contract::ErrorOutcome::Ref ? TextoErrorCambioEstado(codigo) : texto.text();
}

void TfListadoErrorComIncPenLleg::setListadoErrorComIncPenLLeg(const EnviosErrorStructArray& rechazados)
{
    QList<QStringList> filas;
    for (int i = 0; i < rechazados.Count(); ++i) {
        const EnviosErrorStruct& r = *rechazados.ItemAt(i);
        filas.append({r.strCodAgeCargo, r.strCodAgeOri, r.strAlbaran, QString::number(r.intCodError), TextoError(r.intCodError)});
    }
    // With no refusals filas is empty and setFilas still runs.
    setFilas(filas);
}
