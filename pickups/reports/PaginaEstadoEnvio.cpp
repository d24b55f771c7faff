/*
 * Selects pickups by the last state of the shipments linked to them. The inherited list page
 * handles display and selection, and the constructor only supplies its names, the filter member
 * and the loader. AnadeEstadoEnvio then looks for a matching state on the pickup's own shipment or
 * on that of a destination.
 */
#include "pickups/reports/PaginaEstadoEnvio.h"

#include "data/TfcdmConsultas.h"

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaEstadoEnvio::PaginaEstadoEnvio(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre)
    : PaginaListaRecogidas({{u"tsEstadoEnvio"_s, u"&Estado del envío"_s, u"chlbEstadoUltEnv"_s, u"chbTodosEstadoUltEnv"_s, u"Todos"_s},
                            &FiltroInfRecogidas::estadoEnv},
                           contexto,
                           [](PaginaListaRecogidas& pagina) {
                               pagina.Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s,
                                            u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s);
                           },
                           padre)
{
}

void PaginaEstadoEnvio::AnadeEstadoEnvio(QueryFragment& consulta, const FiltroInfRecogidas& filtro)
{
    const SeleccionConTodos& estados = filtro.estadoEnv;
    if (estados.todos)
        return;
    if (estados.codigos.isEmpty()) {
        consulta.fail(u"Debe indicar al menos un estado del envío asociado"_s);
        return;
    }
    // The last state of a shipment whose 22-character code the column holds.
    const auto ultimoEstado = [&](const QString& codigo) -> QString {
        // SQL substring counts from 1, so the pieces are 6 + 6 + 10 characters:
        // "AAAAAABBBBBB0123456789" splits into AAAAAA, BBBBBB and 0123456789.
        return u"EE.V_COD_AGE_CARGO = substring("_s + codigo + u", 1, 6) and EE.V_COD_AGE_ORI = substring("_s + codigo
               + u", 7, 6) and EE.V_ALBARAN = substring("_s + codigo + u", 13, 10) and EE.B_ULT = 1 and "_s
               + querytext::equalsAny(u"EE.V_COD_TIPO_EST"_s, estados.codigos);
    };
    // One match on either side is enough; the outer parentheses keep the "or" from mixing with
    // neighbouring conditions.
    consulta.add(u"(exists (select EE.V_ALBARAN from ENV_ESTADOS EE where "_s + ultimoEstado(u"R.V_COD_ENV"_s)
                 + u") or exists (select EE.V_ALBARAN from REC_DESTINOS RD inner join ENV_ESTADOS EE on "_s
                 + ultimoEstado(u"RD.V_COD_ENV"_s) + u" where RD.V_COD_REC = R.V_COD))"_s);
}

} // namespace recogidas
