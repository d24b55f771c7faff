#pragma once

#include "invoicing/routines/TModoAperturaServ.h"
#include "platform/core/Variant.h"

#include <QtCore/QString>

class VentanaServicios;

namespace dataset {
class MemTable;
}

// The routines that load an urban service into the invoicing module's tables (fcdmSincFactu)
// and open the services form at one. The session is SesionActiva; UI thread only; fetch
// failures reach the caller.

// The parameters of tbServicios for the code: the branch, the code, the user type, the customer
// and the department, each empty value sent as a single blank.
void AsignaParamsServicios(const QString& codigo);
// The branch and the code on tbServUrb, tbServPuente and tbServArtiConformeCli, as they are.
void AsignaParamsServUrb(const QString& codigo);
void AsignaParamsServPuente(const QString& codigo);
void AsignaParamsServArtiConformeCli(const QString& codigo);

// The header alone, in one multi-table request of SincFactuService, its controls suspended.
void CargaServicio(const QString& codigo);
// The header with its urban lines, bridge lines and units, in one request, the four tables'
// controls suspended meanwhile. An empty code opens the four tables empty without a request.
void CargaServicioCompleto(const QString& codigo);
// The service loaded (completo: with its lines) and shown on the form: the number box takes the
// loaded number; an empty header closes the four tables and empties the name boxes, else the
// name boxes are filled and the form goes to browse state.
void MuestraServicio(VentanaServicios& ventana, const QString& codigo, bool completo);

// The services form at the service: a form on screen drops its changes and closes first; the
// form takes the main window's "Servicios" entry as its menu name and caption. moaServicio loads
// the service and shows the form non-modally (0); moaNuevoServicio shows it modally and
// moaEditaServicio loads the service first, both returning the modal result. Nothing happens
// while no window is registered as TfServicios.
int AbreServicios(const QString& codigo, TModoAperturaServ modo);

// Whether a bridge line (or a delivery note) is invoiced: an invoice number other than 0, or an
// invoice series. A null number counts as 0, a null series as none.
bool EstaFacturado(const core::Variant& numFact, const core::Variant& serieFact);
// The same for the current row of a table with I_NUM_FACT and V_SERIE_FACT.
bool EstaFacturado(const dataset::MemTable& tabla);
// Whether any row of the table is invoiced; the current row stays where it is.
bool AlgunaLineaFacturada(const dataset::MemTable& tabla);
