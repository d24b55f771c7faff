#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"

// The holidays report (TfInfDiasFiesta) as its date range leaves it, and the fragment ("AddSQL" of
// INF_DIAS_FIESTA) built from it: the holidays from the first day to the last, both included, in
// date order.
struct FiltroInfDiasFiesta : FiltroRangoFechas {};

QueryFragment ConsultaInfDiasFiesta(const FiltroInfDiasFiesta& filtro);
