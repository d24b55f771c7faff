/*
 * Turns the rejected incidents returned by the service into the text rows of an error list. The
 * base class receives the window's texts and column titles at construction, and the rows through
 * setFilas.
 */
#include "pickups/form/TfRecMarcaActuInciError.h"

#include "base/gorbFormatos.h"
#include "service/ErrorText.h"

using namespace Qt::Literals::StringLiterals;

TfRecMarcaActuInciError::TfRecMarcaActuInciError(QWidget* parent)
    : TfMarcaActuInciErrorBase({u"Listado de errores al solucionar actuaciones"_s,
                                {u"Recogida"_s, u"Cód. tipo inci."_s, u"Fecha/Hora alta"_s, u"Mensaje de error"_s},
                                u"[Intro, Esc] Cerrar"_s,
                                u"[Esc] Cerrar"_s},
                               parent)
{
    setObjectName(u"fRecMarcaActuInciError"_s);
}

void TfRecMarcaActuInciError::setArrInciOutRej(const RecIncidenciasMarcaActuStructArray& rechazadas)
{
    QList<QStringList> filas;
    for (int i = 0; i < rechazadas.Count(); ++i) {
        const RecIncidenciasMarcaActuStruct& r = *rechazadas.ItemAt(i);
        // The code is looked up under its service, method and output field, which together select
        // the text for the number.
        const QString error = contract::ErrorText::of(u"MantenimientosService", u"MarcaActuacionesSolucionadasRecogida",
                                                      u"arrRecIncidenciasOut[].intCodError", r.intCodError)
                                  .text();
        // The cells follow the order of the four column titles given in the constructor.
        filas.append({r.strCodRecogida, r.strCodTipoInci, shortDateTimeText(r.dtFecHoraAltaInci, true), error});
    }
    setFilas(filas);
}
