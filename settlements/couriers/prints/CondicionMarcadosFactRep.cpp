#include "settlements/couriers/prints/CondicionMarcadosFactRep.h"

#include "data/QueryFragment.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

QList<DiaMarcadoFactRep> DiasMarcadosFactRep(dataset::MemTable& factRep)
{
    QList<DiaMarcadoFactRep> dias;
    if (!factRep.isActive())
        return dias;
    for (factRep.first(); !factRep.eof(); factRep.next()) {
        if (!factRep.value(u"B_MARCAR"_s).toBool())
            continue;
        dias.append({factRep.value(u"D_FECHA"_s).toDateTime().date(), factRep.value(u"V_COD_REP"_s).toString()});
    }
    return dias;
}

QString CondicionMarcadosFactRep(const QList<DiaMarcadoFactRep>& dias, const QString& alias)
{
    if (dias.isEmpty())
        return {};
    QStringList pares;
    for (const DiaMarcadoFactRep& d : dias)
        pares.append(u"("_s + querytext::column(alias, u"D_FECHA"_s) + u" = "_s + querytext::dateLiteral(d.fecha)
                     + u" and "_s + querytext::equals(querytext::column(alias, u"V_COD_REP"_s), d.codRep) + u")"_s);
    return u" and ("_s + pares.join(u" or "_s) + u")"_s;
}

} // namespace liquidaciones
