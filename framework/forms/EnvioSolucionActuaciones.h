#pragma once

#include <functional>

// The steps that marking incident actions solved shares for shipments and pickups. Without rows:
// "Debe seleccionar al menos un registro" and false. Else the call, which answers how many
// incidents were refused; then "Actuaciones marcadas como solucionadas correctamente", or
// "Algunas actuaciones no han podido ser marcadas como solucionadas, se muestran a continuación"
// and muestraRechazadas; true, so that the caller reads its rows again. The call leaves at most
// once (sent again after a lost answer it would find its own marks made and list them refused): a
// lost answer shows that nothing is known of the marks and gives false; any other exception of the
// call goes to the caller, before any message.
bool EnviaSolucionActuaciones(bool hayFilas, const std::function<int()>& llamada, const std::function<void()>& muestraRechazadas);
