/*
 * Passes the session's branch to AlineaParametros as the table's only parameter to align,
 * V_COD_AGE.
 */
#include "distribution/assignment/RepartidoresAgencia.h"

#include "base/appGlobales.h"
#include "framework/forms/ReglasCampos.h"

using namespace Qt::Literals::StringLiterals;

void RepartidoresDeLaAgencia(dataset::MemTable& repartidores)
{
    reglascampos::AlineaParametros(repartidores, {{u"V_COD_AGE"_s, SesionActiva.CodAgencia}});
}
