/*
 * Opens the window registered as TfImprTalones modally on behalf of the calling form, and the
 * callback sets its Modal property to true on the opened window's handle.
 */
#include "settlements/collections/maintenance/ImpresionTalonAux.h"

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

void AbreTalonAux(const TfFormBase& origen, const QString& beneficiario, const QString& agencia, double importe)
{
    Q_UNUSED(beneficiario);
    Q_UNUSED(agencia);
    Q_UNUSED(importe);
    AbreModalRegistrada(u"TfImprTalones"_s, origen, [](const VentanaAbierta& ventana) { ventana.asigna(props::Modal, true); });
}

} // namespace liquidaciones
