#pragma once

class EnvioMostrado;

// The names behind the shown shipment's codes, for the prints that read them: one row of tbEnvDes
// (the charge, origin and destination branches, customer, department, the proof's user, service
// type and route exit). The table holds that row alone, so a print never shows an earlier
// shipment's names.
void CargaEnvDes(const EnvioMostrado& envio);

// The fax sheet's row of tbHojaFaxDes for the focused incident: the traffic phones of the charge
// and destination branches and the incident type's description; alone in its table likewise.
void CargaHojaFaxDes();
