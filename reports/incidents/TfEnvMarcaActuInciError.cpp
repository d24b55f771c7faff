/*
 * Gives the shared error window its title, column headers and key hints, and turns the rejected
 * incidents into rows of text for it. The layout and the grid belong to the base class; the cells
 * of a row have to follow the order of the headers passed in the constructor.
 */
#include "reports/incidents/TfEnvMarcaActuInciError.h"

#include "service/ErrorText.h"

using namespace Qt::Literals::StringLiterals;

TfEnvMarcaActuInciError::TfEnvMarcaActuInciError(QWidget* parent)
    : TfMarcaActuInciErrorBase({u"Información sobre solucionar actuaciones"_s,
                                {u"Agencia de cargo"_s, u"Agencia de origen"_s, u"Albarán"_s, u"Cód. tipo inci."_s, u"Fecha/Hora alta"_s,
                                 u"Mensaje de error"_s},
                                u"[Intro, Esc] Cerrar"_s,
                                u"[Esc] Cerrar"_s},
                               parent)
{
    setObjectName(u"fEnvMarcaActuInciError"_s);
}

void TfEnvMarcaActuInciError::setArrInciOutRej(const EnvIncidenciasMarcaActuStructArray& rechazadas)
{
    QList<QStringList> filas;
    for (int i = 0; i < rechazadas.Count(); ++i) {
        const EnvIncidenciasMarcaActuStruct& r = *rechazadas.ItemAt(i);
        const QString error = contract::ErrorText::of(u"MantenimientosService", u"MarcaActuacionesSolucionadasEnvio",
                                                      u"arrEnvIncidenciasOut[].intCodError", r.intCodError)
                                  .text();
        // A registration date whose day count is 0 is taken as no date and leaves its cell empty.
        filas.append({r.strCodAgeCargo, r.strCodAgeOri, r.strAlbaran, r.strCodTipoInci,
                      r.dtFecHoraAltaInci.days() == 0 ? QString() : r.dtFecHoraAltaInci.toText(u"dd/MM/yyyy HH:mm:ss"), error});
    }
    // The rows are handed over together, so an empty array passes an empty list.
    setFilas(filas);
}
