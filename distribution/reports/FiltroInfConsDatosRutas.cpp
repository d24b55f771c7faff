/*
 * Builds the route report's conditions from the filter's values alone, without touching the form.
 */
#include "distribution/reports/FiltroInfConsDatosRutas.h"

using namespace Qt::Literals::StringLiterals;

QueryFragment ConsultaInfConsDatosRutas(const FiltroInfConsDatosRutas& f)
{
    QueryFragment c;
    // The dates are dereferenced just when the range is complete.
    if (f.RangoCompleto(c))
        c.add(u"RVD.D_FECHA >= "_s + querytext::dateLiteral(*f.desde) + u" and RVD.D_FECHA < "_s
              + querytext::dateLiteral(f.hasta->addDays(1)));
    c.addCodes(u"RVD.V_COD_RUTA"_s, f.rutas, f.todasRutas, u"Debe indicar al menos una ruta"_s);
    c.addFlag(f.doblaje, u"RVD.B_DOBLAJE"_s);
    const QString salida = querytext::equals(u"R.V_COD_AGE_ORI"_s, f.agencia);
    const QString llegada = querytext::equals(u"R.V_COD_AGE_DES"_s, f.agencia);
    // With no direction chosen, departures or arrivals both qualify, except for an administrator
    // outside a platform, who gets no branch condition.
    if (f.plataformas != ThreeWay::All)
        c.add(f.plataformas == ThreeWay::Yes ? salida : llegada);
    else if (!f.administrador || f.plataforma)
        c.addAnyOf({salida, llegada});
    return c;
}
