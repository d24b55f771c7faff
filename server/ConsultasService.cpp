#include "server/ConsultasService.h"

#include "server/ServerContext.h"
#include "service/VariablesGeneralesStructArray.h"

namespace server {

void ConsultasService::AsignaVariablesSistema(std::optional<VariablesGeneralesStructArray>& arrSisVarOut)
{
    VariablesGeneralesStructArray variables;
    VariablesGeneralesStruct& version = variables.AddNew();
    version.strNombre = QStringLiteral("VersionEventos");
    version.vValor = core::Variant(QStringLiteral("0"));
    arrSisVarOut = std::move(variables);
}

} // namespace server
