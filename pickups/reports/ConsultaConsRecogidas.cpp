/*
 * Joins the conditions of the filter pages into the one fragment that TextoConsRecogidas places in
 * its statement.
 */
#include "pickups/reports/ConsultaConsRecogidas.h"

#include "data/FiltrosVisibilidad.h"
#include "pickups/reports/PaginaAgenciasCons.h"
#include "pickups/reports/PaginaAvanzadoCons.h"
#include "pickups/reports/PaginaFechasCons.h"

using namespace Qt::Literals::StringLiterals;

QueryFragment CondicionesConsRecogidas(const FiltroConsRecogidas& f)
{
    using namespace recogidas;
    // Starts with And because the text is appended straight after "where 1 = 1".
    QueryFragment consulta(QueryFragment::Start::And);
    PaginaAvanzadoCons::AnadeCondiciones(consulta, f);
    // The advanced page can leave dates and agencies out altogether.
    if (PaginaAvanzadoCons::IncluyeFechasAgencias(f)) {
        PaginaFechasCons::AnadeFechas(consulta, f);
        PaginaAgenciasCons::AnadeAgencias(consulta, f);
    }
    PaginaAvanzadoCons::AnadeCampo5(consulta, f);
    if (f.tralvo)
        consulta.add(u"(R.B_REC_PROG_WEB = 1)"_s);
    consulta.setVisibility(FiltroVisibilidadRecogidas(u"R"_s));
    return consulta;
}
