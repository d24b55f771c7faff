#include "reports/incidents/TfEnvMarcaActuInciError.h"

#include "service/ErrorText.h"

using namespace Qt::Literals::StringLiterals;

TfEnvMarcaActuInciError::TfEnvMarcaActuInciError(QWidget* parent)
    : TfMarcaActuInciErrorBase({u"Información sobre solucionar actuaciones"_s,
                                {u"Ag. cargo"_s, u"Ag. origen"_s, u"Albarán"_s, u"Incidencia"_s, u"Tipo"_s, u"Error"_s},
                                {},
                                {}},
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
        filas.append({r.strCodAgeCargo, r.strCodAgeOri, r.strAlbaran, QString::number(r.intIdInci), r.strCodTipoInci, error});
    }
    setFilas(filas);
}
