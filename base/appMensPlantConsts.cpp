/*
 * Turns the constant tables of the notices into lists of TCodDes that the caller owns. Whole
 * tables go through tabla, while the parameter lists hold only positions in one shared table and
 * go through parametros. Both build their rows with fila.
 */
#include "base/appMensPlantConsts.h"

#include "base/appMensPlantConstsTablas.h"

using namespace Qt::Literals::StringLiterals;

namespace {

TCodDes fila(const mensplant::FilaCodDes& f)
{
    return {QString::fromLatin1(f.Codigo), f.Descripcion.text(), f.Excluido};
}

// N is deduced from the array, so a table can grow without a change here.
template <std::size_t N>
TArrayCodDes tabla(const std::array<mensplant::FilaCodDes, N>& filas)
{
    TArrayCodDes r;
    r.reserve(qsizetype(N));
    for (const mensplant::FilaCodDes& f : filas)
        r.append(fila(f));
    return r;
}

template <std::size_t N>
TArrayCodDes parametros(const std::array<std::uint8_t, N>& indices)
{
    // Each index must lie inside ParametrosMensaje, as operator[] does not check it; a one-byte
    // index reaches rows 0 to 255.
    TArrayCodDes r;
    r.reserve(qsizetype(N));
    for (const std::uint8_t i : indices)
        r.append(fila(mensplant::ParametrosMensaje[i]));
    return r;
}

} // namespace

TArrayCodDes TiposMensaje()
{
    return tabla(mensplant::TiposMensaje);
}

TArrayCodDes ViasMensaje()
{
    return tabla(mensplant::ViasMensaje);
}

TArrayCodDes ReceptoresMensaje()
{
    return tabla(mensplant::ReceptoresMensaje);
}

TArrayCodDes ListaTiposMensaje()
{
    TArrayCodDes r;
    for (const mensplant::FilaCodDes& f : mensplant::TiposMensaje)
        if (!f.Excluido)
            r.append(fila(f));
    // Built once, but its text is asked for at each call.
    static const core::ResString general{"General"};
    r.append({u"G"_s, general.text(), false});
    return r;
}

// The one name serves as both function and index table, so the two must be spelled alike:
// ParamMensEE returns parametros(mensplant::ParamMensEE).
#define VELDA_PARAM_MENS(nombre) \
    TArrayCodDes nombre() { return parametros(mensplant::nombre); }
VELDA_PARAM_MENS(ParamMensAERem)
VELDA_PARAM_MENS(ParamMensAEDes)
VELDA_PARAM_MENS(ParamMensETRem)
VELDA_PARAM_MENS(ParamMensETDes)
VELDA_PARAM_MENS(ParamMensEE)
VELDA_PARAM_MENS(ParamMensGIRem)
VELDA_PARAM_MENS(ParamMensGIDes)
VELDA_PARAM_MENS(ParamMensIARem)
VELDA_PARAM_MENS(ParamMensIADes)
VELDA_PARAM_MENS(ParamMensRI)
VELDA_PARAM_MENS(ParamMensRRem)
VELDA_PARAM_MENS(ParamMensRDes)
VELDA_PARAM_MENS(ParamMensRDRem)
VELDA_PARAM_MENS(ParamMensRDDes)
VELDA_PARAM_MENS(ParamMensAR)
VELDA_PARAM_MENS(ParamMensRF)
VELDA_PARAM_MENS(ParamMensGIR)
VELDA_PARAM_MENS(ParamMensRIR)
VELDA_PARAM_MENS(ParamMensRR)
VELDA_PARAM_MENS(ParamMensDev)
VELDA_PARAM_MENS(ParamMensIRE)
VELDA_PARAM_MENS(ParamMensIRR)
#undef VELDA_PARAM_MENS
