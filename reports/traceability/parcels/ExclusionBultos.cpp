#include "reports/traceability/parcels/ExclusionBultos.h"

#include <QtCore/QSet>

namespace informes {

// The keys met so far in a set: a selection of a whole report (60,000 rows) stays linear.
QList<FilaBulto> EnviosAExcluir(const QList<FilaBulto>& filas, bool excluir, bool soloCambian)
{
    QList<FilaBulto> envios;
    QSet<QString> vistos;
    for (const FilaBulto& f : filas) {
        if (soloCambian && f.excluido == excluir)
            continue;
        const QString clave = f.codAgeCargo + QChar(u'\x1f') + f.codAgeOri + QChar(u'\x1f') + f.albaran;
        if (vistos.contains(clave))
            continue;
        vistos.insert(clave);
        envios.append({f.codAgeCargo, f.codAgeOri, f.albaran, excluir});
    }
    return envios;
}

} // namespace informes
