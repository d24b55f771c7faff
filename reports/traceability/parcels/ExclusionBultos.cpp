#include "reports/traceability/parcels/ExclusionBultos.h"

namespace informes {

QList<FilaBulto> EnviosAExcluir(const QList<FilaBulto>& filas, bool excluir, bool soloCambian)
{
    QList<FilaBulto> envios;
    for (const FilaBulto& f : filas) {
        if (soloCambian && f.excluido == excluir)
            continue;
        const bool repetido = std::any_of(envios.begin(), envios.end(), [&f](const FilaBulto& e) {
            return e.codAgeCargo == f.codAgeCargo && e.codAgeOri == f.codAgeOri && e.albaran == f.albaran;
        });
        if (!repetido)
            envios.append({f.codAgeCargo, f.codAgeOri, f.albaran, excluir});
    }
    return envios;
}

} // namespace informes
