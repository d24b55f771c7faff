/*
 * Turns the standing pickups' filter into one query fragment: branch, courier choice and weekdays,
 * failing when a required choice is empty.
 */
#include "distribution/assignment/FiltroInfAsigRepRecFijas.h"

#include <cstddef>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::array<const char16_t*, 7> kDiasRecFijas{u"B_LUN", u"B_MAR", u"B_MIER", u"B_JUEV", u"B_VIER", u"B_SAB", u"B_DOM"};

} // namespace

// ThreeWay::All adds no courier condition. The isnull tests treat a null courier and an empty one
// alike.
QueryFragment ConsultaInfAsigRepRecFijas(const FiltroInfAsigRepRecFijas& filtro, const QString& agencia)
{
    QueryFragment consulta;
    consulta.add(querytext::anyOf(querytext::equalsEach(u"R.V_COD_AGE_ORI"_s, {QString(), agencia})));
    if (filtro.asignada == ThreeWay::Yes) {
        if (filtro.todosRepartidores)
            consulta.add(u"isnull(R.V_COD_REP, '') <> ''"_s);
        else
            consulta.addCodes(u"R.V_COD_REP"_s, filtro.repartidores, false, u"Debe indicar al menos un repartidor"_s);
    } else if (filtro.asignada == ThreeWay::No) {
        consulta.add(u"isnull(R.V_COD_REP, '') = ''"_s);
    }
    // The flags and the column names share the index, Monday first. With only positions 0 and 2
    // set, the alternatives are B_LUN <> 0 and B_MIER <> 0, and a pickup on either day matches.
    QStringList dias;
    for (std::size_t i = 0; i < kDiasRecFijas.size(); ++i)
        if (filtro.dias[i])
            dias.append(QString::fromUtf16(kDiasRecFijas[i]) + u" <> 0"_s);
    if (dias.isEmpty())
        consulta.fail(u"Debe seleccionar al menos un día de la semana."_s);
    else
        consulta.addAnyOf(dias);
    return consulta;
}
