#pragma once

#include <QtCore/QString>

namespace dataset {
class MemTable;
}

// Questions about branches and currency answered from the lookup tables, and the digitised
// documents (images) of a record.

// When the currencies table (opened if closed) has the code, the session's currency values take
// that row; otherwise they stay as they are.
void CargaDatosMoneda(const QString& codMoneda, dataset::MemTable& monedas);
// The regional centre of the branch (V_COD_CR of its row), empty when there is none.
QString CodigoCentroRegional(dataset::MemTable& agencias, const QString& codAgencia);
// " " when the first code equals both others, "P" when it equals the second only, "R" the third
// only, "I" neither.
QString TipoRelacionAgencia(const QString& primera, const QString& segunda, const QString& tercera);
// Whether the branch is one of the network's own: "PA_ES_AGE_PROPIA" on the maintenance data
// module's remote command.
bool EsAgenciaPropia(const QString& codAgencia);

// Fills the target (closed, then opened empty) with the images the server holds for the logical
// name's rows that the where text keeps: U_GUID, the key field, V_NOM_FIC, V_TIPO_FIC, V_OBS,
// D_FEC_HORA_ALTA, and IM_IMAGEN (empty for a row without a picture).
void TraeImagenes(dataset::MemTable& destino, const QString& nombreLogico, const QString& campoClave, const QString& where);
// "tbConsulta" plus the first number from 0 that no component of the application is named.
QString NombreTablaConsulta();
