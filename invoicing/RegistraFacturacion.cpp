/*
 * Ties window names to the C++ forms behind them, so that a form can be opened by its string, as
 * AbreAlbaranDesdeServicio does with TfAlbaranes. Each call to registra yields registrations that
 * are added to one core::Registrations value, and the lookup lists add theirs through
 * RegistraListasFacturacion. Forms that need values from their opener also declare properties,
 * each pairing a key of props with a setter or a lambda that receives the value.
 */
#include "invoicing/RegistraFacturacion.h"

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/RegistroVentanas.h"
#include "invoicing/lists/RegistraListasFacturacion.h"
#include "invoicing/notes/form/TfAlbaranes.h"
#include "invoicing/reports/TfConsServicios.h"
#include "invoicing/reports/TfDescComprobantes.h"
#include "invoicing/reports/TfImprFact.h"
#include "invoicing/reports/TfImprFacturas.h"
#include "invoicing/reports/TfInfFacturas.h"
#include "invoicing/reports/TfInfServicios.h"
#include "invoicing/services/TfContadores.h"
#include "invoicing/services/TfEdDetServUrb.h"
#include "invoicing/services/TfServDatosEntr.h"
#include "invoicing/services/TfServicios.h"
#include "platform/widgets/DataSource.h"

using namespace Qt::Literals::StringLiterals;

core::Registrations RegistraFacturacion()
{
    core::Registrations r;
    // The registered string has to equal the class name an opening asks for, since the registry is
    // searched by that text.
    r += RegistroVentanas::global().registra(
        u"TfServicios"_s, RegistroVentana<TfServicios>().propiedad(props::ModoAperturaServ, &TfServicios::setModoApertura));
    r += RegistroVentanas::global().registra(
        u"TfServDatosEntr"_s, RegistroVentana<TfServDatosEntr>().propiedad(props::DataSource, &TfServDatosEntr::setDataSource));
    r += RegistroVentanas::global().registra(u"TfContadores"_s, RegistroVentana<TfContadores>());
    // The data source goes through a lambda because the table is not kept by a setter of the form
    // itself: it is handed to the form's own data source, to which its controls can stay bound.
    // The other two properties call setters directly.
    r += RegistroVentanas::global().registra(
        u"TfEdDetServUrb"_s, RegistroVentana<TfEdDetServUrb>()
                                 .propiedad(props::DataSource, [](TfEdDetServUrb& f, dataset::MemTable* t) { f.dsDADataSource()->setTable(t); })
                                 .propiedad(props::Modo, &TfEdDetServUrb::setModo)
                                 .propiedad(props::InsertServ, &TfEdDetServUrb::setInsertServ));
    // Opened by the bridge lines of the services form, modally on the line.
    r += RegistroVentanas::global().registra(u"TfAlbaranes"_s, RegistroVentana<TfAlbaranes>());
    // The branch invoices report.
    r += RegistroVentanas::global().registra(u"TfImprFact"_s, RegistroVentana<TfImprFact>());
    // The lists' registrations are merged into the same value, so the caller has a single result
    // to hold.
    r += RegistraListasFacturacion();
    // The services search, which the services form opens by "Buscar servicio", and the services report.
    r += RegistroVentanas::global().registra(u"TfConsServicios"_s, RegistroVentana<TfConsServicios>());
    r += RegistroVentanas::global().registra(u"TfInfServicios"_s, RegistroVentana<TfInfServicios>());
    // The customer's invoices report and the choice of its print.
    r += RegistroVentanas::global().registra(u"TfInfFacturas"_s, RegistroVentana<TfInfFacturas>());
    r += RegistroVentanas::global().registra(u"TfImprFacturas"_s, RegistroVentana<TfImprFacturas>());
    // The download of delivery receipts.
    r += RegistroVentanas::global().registra(u"TfDescComprobantes"_s, RegistroVentana<TfDescComprobantes>());
    return r;
}
