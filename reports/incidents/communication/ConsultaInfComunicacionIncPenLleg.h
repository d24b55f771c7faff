#pragma once

#include <QtCore/QString>

// The text the pending-arrival communication report (TfInfComunicacionIncPenLleg) sends as "AddSQL"
// of INF_COMUNICACION_INC_PEN_LLEG: the last reading of each shipment (skipping the points reserved
// to administrators for every user type but "3"), the shipments due today at the login's agency,
// the visibility, and never read at a point of VAR_GEN_PUNTO_LEC_AUT_TRAZ_TSPL nor at the
// destination agency.
namespace comunicaciones {

QString ConsultaInfComunicacionIncPenLleg(const QString& tipoUsuario, const QString& codAgencia, const QString& visibilidad);

} // namespace comunicaciones
