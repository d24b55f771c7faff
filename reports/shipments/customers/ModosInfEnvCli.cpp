/*
 * Keeps what sets the three modes apart and resolves a mode to its row and to its result table.
 */
#include "reports/shipments/customers/ModosInfEnvCli.h"

#include "data/TfcdmConsultas.h"

namespace informes {

namespace {

using enum TModoApertura;

// Indexed by the value of TModo, so the rows must keep the enum's order: moInfValEnv is 1 and
// takes the "ValEnv" row.
const RasgosModoInfEnvCli kRasgos[] = {
    {u"Informe de envíos de clientes", u"INF_ENV_CLI", u"", u"InfEnvCli", u"acInfEnvCli", moaEnvio, false, false},
    {u"Validación de envíos", u"INF_VAL_ENV", u"(E.B_VALIDADO = 0)", u"ValEnv", u"acValEnv", moaValEnv, true, true},
    {u"Validación de portes debidos", u"INF_VAL_POR_DEB", u"(E.B_PORTE_DEB_CLI = 1 and E.F_PORTE_DEB = 0)", u"ValPorDeb",
     u"acValPorDeb", moaValPorDeb, true, false},
};

} // namespace

const RasgosModoInfEnvCli& Rasgos(TModo modo)
{
    return kRasgos[static_cast<int>(modo)];
}

dataset::MemTable& TablaModo(TModo modo)
{
    // fcdmConsultas must exist before this is called.
    switch (modo) {
    case TModo::moInfValEnv:
        return fcdmConsultas->tbInfValEnv;
    case TModo::moInfValPorDeb:
        return fcdmConsultas->tbInfValPorDeb;
    case TModo::moInf:
        break;
    }
    return fcdmConsultas->tbInfEnvCli;
}

} // namespace informes
