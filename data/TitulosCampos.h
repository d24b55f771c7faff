#pragma once

#include <QtCore/QString>

// The session's captions of the shipment's custom fields, reference and remarks, as the customer
// named them; printed delivery notes label those columns with them.
inline QString TituloCampo1 = QStringLiteral("Campo pers. 1");
inline QString TituloCampo2 = QStringLiteral("Campo pers. 2");
inline QString TituloCampo3 = QStringLiteral("Campo pers. 3");
inline QString TituloCampo4 = QStringLiteral("Campo pers. 4");
inline QString TituloCampo5 = QStringLiteral("Campo pers. 5");
inline QString TituloReferencia = QStringLiteral("Referencia");
inline QString TituloObservaciones = QStringLiteral("Observaciones");
