/*
 * Closes and refetches the tables behind the shipment form's tabs, and derives amounts,
 * permissions and the proof address from the same shipment row. A loader is looked up by name; its
 * tables are detached from their controls, closed, given the shipment's key and fetched together,
 * and then the registered follow-up steps run. The state shared throughout is the current row of
 * tbEnvios and the session in SesionActiva, so a shipment has to be loaded for a fetch to happen
 * or a right to be granted.
 */
#include "shipments/form/CargasPestanasEnvio.h"

#include "data/BranchLookups.h"
#include "data/DataModuleHandlers.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbFormatos.h"
#include "framework/base/gorbStrs.h"
#include "framework/base/gorbSistema.h"
#include "framework/forms/DireccionesWeb.h"
#include "framework/forms/appPerfiles.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataLink.h"
#include "shipments/routines/CargasEnvio.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/TfEnvios.h"

#include <QtGui/QAction>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <deque>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using widgets::DataLink;

namespace {

// The shipment before this date has its "0…" agencies written "9…" in the proof address.
const QDate cargasPestanasEnvioCorte(2010, 11, 12);

} // namespace

CargasPestanasEnvio::CargasPestanasEnvio(TfEnvios& form) : m_form(form)
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    // Builds a function that returns a one-table list with no master and no fragment. It keeps a
    // reference to the table, so the maintenance data module must exist before this object and
    // outlive its loads.
    const auto una = [](MemTable& t) { return [&t] { return QList<Entrada>{{&t, nullptr, QString()}}; }; };
    const QList<Cargador> cargadores{
        {u"CargaBultosEnvio"_s, true, una(m.tbEnvBultos), {}},
    };
    for (const Cargador& c : cargadores)
        m_cargadores.insert(c.nombre, c);
}

void CargasPestanasEnvio::CargaBultosEnvio() { carga(u"CargaBultosEnvio"_s); }

void CargasPestanasEnvio::setDespues(const QString& cargador, std::function<void()> paso)
{
    // Steps for one loader accumulate and run in the order they were added. The name must already
    // be registered, which the assertion checks in debug builds only.
    Q_ASSERT(m_cargadores.contains(cargador));
    m_despues[cargador].append(std::move(paso));
}

void CargasPestanasEnvio::carga(const QString& nombre)
{
    const auto encontrado = m_cargadores.constFind(nombre);
    if (encontrado == m_cargadores.cend())
        qFatal("No tab loader named %s", qPrintable(nombre));
    // The reference stays valid while the steps run because the loader map is filled only in the
    // constructor.
    const Cargador& c = *encontrado;
    // This return comes before anything is closed, so the tables keep their contents and no
    // follow-up step runs.
    if (c.saltaAnulado && m_form.EnvioAnulado())
        return;
    // Focus is moved before the tables close, and only when the button can take it.
    if (cargado() && m_form.bBuscarEnvio->isEnabled() && m_form.bBuscarEnvio->isVisible())
        m_form.bBuscarEnvio->setFocus();
    const QList<Entrada> entradas = c.entradas();
    QList<MemTable*> tablas;
    for (const Entrada& e : entradas)
        tablas.append(e.tabla);
    {
        // Attached again also when the fetch fails, so that a later load finds its grids.
        std::deque<dataset::FrozenControls> controles;
        // A deque grows at its end without relocating its elements, so each guard stays where it
        // was built. The enclosing block destroys them before the follow-up steps, which therefore
        // see the controls attached again.
        for (MemTable* t : tablas)
            controles.emplace_back(*t);
        // Closing happens even without a shipment, so the tab ends up empty instead of showing the
        // previous shipment's rows.
        for (MemTable* t : tablas)
            t->close();
        if (cargado()) {
            QList<TMaestroDetalle> peticion;
            for (const Entrada& e : entradas) {
                // Parameters are set before the table joins the request, since the single call
                // below fetches every entry with them.
                AsignaParametros(*e.tabla);
                peticion.append({e.tabla, e.maestro, e.fragmento});
            }
            fClientDataModule->TraeMaestroDetalle(peticion, ServiceKind::MantenimientosService);
        }
    }
    if (c.despues)
        c.despues();
    // The lookup returns a copy, empty for a loader without steps, so a step that registers
    // another does not disturb this loop.
    for (const std::function<void()>& paso : m_despues.value(nombre))
        paso();
}

// Tables are told apart by address, not by name, and any table not listed gets the plain shipment
// key. The key is read from the current shipment row, so callers need one loaded.
void CargasPestanasEnvio::AsignaParametros(MemTable& tabla) const
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    const TClaveEnvio clave{envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_COD_AGE_ORI"_s).toString(),
                            envios.value(u"V_ALBARAN"_s).toString()};
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    if (&tabla == &m.tbCargosEnvio)
        CargasEnvio::AsignaParamCargosEnvio(clave, tabla);
    else if (&tabla == &m.tbMensajesEnvio)
        CargasEnvio::AsignaParamMensajesEnvio(clave, tabla);
    else if (&tabla == &m.tbEnvGarantias || &tabla == &m.tbEnvGarantiasDoc)
        CargasEnvio::AsignaParamGarantias(clave, tabla);
    else
        CargasEnvio::AsignaParamClaveEnvio(clave, tabla);
}

void CargasPestanasEnvio::CargaSiCerrada(const QString& cargador)
{
    const auto encontrado = m_cargadores.constFind(cargador);
    if (encontrado == m_cargadores.cend())
        qFatal("No tab loader named %s", qPrintable(cargador));
    const Cargador& c = *encontrado;
    const QList<Entrada> entradas = c.entradas();
    // One closed table is enough to reload the whole group. Without a shipment the tables stay
    // closed, so each showing of the tab comes through here again.
    if (std::any_of(entradas.begin(), entradas.end(), [](const Entrada& e) { return !e.tabla->isActive(); })) {
        carga(cargador);
        // The load has already run the follow-up steps; going on would run them twice.
        return;
    }
    if (c.despues)
        c.despues();
    for (const std::function<void()>& paso : m_despues.value(cargador))
        paso();
}

bool CargasPestanasEnvio::cargado() const
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    return envios.isActive() && !envios.isEmpty();
}

QString CargasPestanasEnvio::variableGeneral(const QString& nombre) const
{
    return datamodule::generalVariable(fcdmConsultas->tbConsVarGen, nombre).toString();
}

void CargasPestanasEnvio::informa(const QString& mensaje) const
{
    MuestraMensaje(rsgInformacion.text(), mensaje, MB_ICONINFORMATION, MB_OK);
}

// --- amounts ---

void CargasPestanasEnvio::MuestraImportesEnvio()
{
    // Finds the edit by object name and skips it when it is missing, has no data link or its field
    // is not in the table.
    const auto muestra = [this](const QString& nombre, const MemTable& tabla, const QString& formato, int decimales) {
        auto* edit = m_form.findChild<widgets::CurrencyEdit*>(nombre);
        if (!edit || !edit->dataLink() || !tabla.hasField(edit->dataLink()->fieldName()))
            return;
        const core::Variant v = tabla.value(edit->dataLink()->fieldName());
        edit->setDisplayFormat(formato);
        // A null stays null, so the box does not show a zero that was never entered.
        edit->setValue(v.isNull() ? v : core::Variant(Redondea(decimales, v.toDouble())));
    };
    const QString moneda = FormatoImporte(SesionActiva.SimboloMoneda, SesionActiva.SimboloDelante, SesionActiva.DecimalesMoneda);
    if (cargado()) {
        const MemTable& envios = fcdmMantenimientos->tbEnvios;
        for (const QString& e : {u"cedbReembolso"_s, u"cedbValor"_s})
            muestra(e, envios, moneda, SesionActiva.DecimalesMoneda);
        const QString real = FormatoImporte(QString(), false, SesionActiva.DecimalesReal);
        for (const QString& e : {u"cedbPesoOri"_s, u"cedbAltoOri"_s, u"cedbAnchoOri"_s, u"cedbLargoOri"_s, u"cedbPesoVolpes"_s,
                                 u"cedbAltoVolpes"_s, u"cedbAnchoVolpes"_s, u"cedbLargoVolpes"_s})
            muestra(e, envios, real, SesionActiva.DecimalesReal);
        for (const QString& e : {u"cedbMetrosCubOri"_s, u"cedbMetrosCubVolpes"_s})
            muestra(e, envios, FormatoImporte(QString(), false, 4), 4);
    }
    // The extra destinations are checked apart from the shipment because they have their own table
    // and current row.
    const MemTable& destinos = fcdmMantenimientos->tbEnvDestinos;
    if (destinos.isActive() && !destinos.isEmpty())
        muestra(u"cedbReembolsoDestinos"_s, destinos, moneda, SesionActiva.DecimalesMoneda);
}

// --- rights ---

namespace {

// Whether the regional centre of one of the shipment's three branches is the session's.
bool cargasPestanasEnvioCentroRegional(const MemTable& envios)
{
    MemTable& agencias = fcdmConsultas->tbConsAgencias;
    for (const QString& campo : {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_COD_AGE_DES"_s}) {
        const QString centro = CodigoCentroRegional(agencias, envios.value(campo).toString());
        // An empty centre is rejected first, otherwise a branch without one would match a session
        // whose centre is also empty.
        if (!centro.isEmpty() && centro == SesionActiva.CodCentroRegional)
            return true;
    }
    return false;
}

} // namespace

// Customer and department logins need the session's branch to be the origin or the one
// AgenciaUsuarioAlta() returns. Branch logins depend on user type: "1" has that same condition,
// "2" needs a regional centre match and "3" needs only a loaded shipment. Any other login or type
// is refused, and the message appears only if muestra is set.
bool CargasPestanasEnvio::PuedeModificarEnvio(const QString& mensaje, bool muestra) const
{
    bool puede = false;
    if (cargado()) {
        const MemTable& envios = fcdmMantenimientos->tbEnvios;
        const bool propio = m_form.AgenciaUsuarioAlta() == SesionActiva.CodAgencia
                            || envios.value(u"V_COD_AGE_ORI"_s).toString() == SesionActiva.CodAgencia;
        if (SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department)
            puede = propio;
        else if (SesionActiva.TipoLogin == LoginKind::Branch) {
            const QString& tipo = SesionActiva.TipoUsuario;
            puede = (tipo == u"1" && propio) || (tipo == u"2" && cargasPestanasEnvioCentroRegional(envios)) || tipo == u"3";
        }
    }
    if (!puede && muestra)
        informa(mensaje);
    return puede;
}

bool CargasPestanasEnvio::PuedeModificarPOD(const QString& mensaje) const
{
    // Customers and departments never change a proof of delivery; the server refuses it too.
    bool puede = false;
    if (cargado() && SesionActiva.TipoLogin == LoginKind::Branch) {
        const MemTable& envios = fcdmMantenimientos->tbEnvios;
        const QString& tipo = SesionActiva.TipoUsuario;
        // Type "1" is tested against the destination here, not the origin. For a shipment from
        // 000012 to 000034, such a user of 000034 passes, while one of 000012 does not.
        puede = (tipo == u"1" && envios.value(u"V_COD_AGE_DES"_s).toString() == SesionActiva.CodAgencia)
                || (tipo == u"2" && cargasPestanasEnvioCentroRegional(envios)) || tipo == u"3";
    }
    if (!puede)
        informa(mensaje);
    return puede;
}

// --- addresses ---

namespace {

// Strips the braces, so "{AB-1}" goes into the address as "AB-1".
QString cargasPestanasEnvioGuid(const MemTable& envios)
{
    return envios.value(u"U_GUID"_s).toString().remove(u'{').remove(u'}');
}

} // namespace

QString CargasPestanasEnvio::DireccionComprobantePOD(const QString& plantilla) const
{
    if (plantilla.isEmpty() || !cargado())
        return {};
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    QString cargo = envios.value(u"V_COD_AGE_CARGO"_s).toString();
    QString origen = envios.value(u"V_COD_AGE_ORI"_s).toString();
    const core::Variant fecha = envios.value(u"D_FECHA"_s);
    // The comparison is strict: a shipment of 11 November 2010 has "000012" turned into "900012",
    // while one of the 12th keeps it. Only the local copies change, never the row, and a shipment
    // without a date is left as it is.
    if (!fecha.isEmpty() && fecha.toDateTime().date() < cargasPestanasEnvioCorte)
        for (QString* agencia : {&cargo, &origen})
            if (agencia->startsWith(u'0'))
                *agencia = u'9' + agencia->mid(1, 5);
    // The ENVIO value joins charge branch, origin branch and delivery note with no separator, so
    // it relies on the stored codes keeping their fixed width.
    return DireccionPlantilla(plantilla, {{u"GUID"_s, cargasPestanasEnvioGuid(envios)},
                                          {u"ENVIO"_s, cargo + origen + envios.value(u"V_ALBARAN"_s).toString()},
                                          {u"FECHA"_s, FechaDireccion(fecha)}});
}

void CargasPestanasEnvio::MuestraComprobantePOD(const QString& plantilla)
{
    // Without a template or a shipment the address passed on is empty.
    AbreDireccionWeb(DireccionComprobantePOD(plantilla));
}

// --- saved shipment ---

void CargasPestanasEnvio::RecuerdaEnvioGuardado()
{
    m_form.Envio().RecuerdaGuardado(variableGeneral(u"EstAltaEnv"_s));
}
