/*
 * Loads a service and its lines into the data module's tables, shows it in the services form, and
 * tells whether records are invoiced. AbreServicios() closes a visible form and opens a new one;
 * unless the service is new, MuestraServicio() then sets the parameters, fetches the rows and
 * fills the boxes. There is one set of tables for everyone, so loading a service replaces the one
 * loaded before.
 */
#include "invoicing/routines/appServicios.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/TfFormBase.h"
#include "invoicing/routines/VentanaServicios.h"
#include "platform/dataset/FrozenControls.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

#include <array>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString claseServicios = u"TfServicios"_s;

// The data module must exist before any of these routines runs; the assertion checks this in debug
// builds.
TfcdmSincFactu& modulo()
{
    Q_ASSERT(fcdmSincFactu);
    return *fcdmSincFactu;
}

// An empty value becomes a single blank, so "" is sent as " " while "A1" stays as it is. Only the
// header's parameters pass through here; those of the line tables are set unchanged.
core::Variant conBlanco(const QString& valor)
{
    return valor.isEmpty() ? u" "_s : valor;
}

void asignaDetalle(MemTable& tabla, const QString& codigo)
{
    tabla.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    tabla.setParam(u"V_COD_SERV"_s, codigo);
}

// The header table must stay first: CargaServicioCompleto() takes index 0 as the master of the
// other three.
std::array<MemTable*, 4> tablasServicio()
{
    TfcdmSincFactu& m = modulo();
    return {&m.tbServicios, &m.tbServUrb, &m.tbServPuente, &m.tbServArtiConformeCli};
}

// The open test comes first, so a closed table counts as having no rows.
bool tieneFilas(const MemTable& tabla)
{
    return tabla.isActive() && !tabla.isEmpty();
}

} // namespace

void AsignaParamsServicios(const QString& codigo)
{
    MemTable& t = modulo().tbServicios;
    t.setParam(u"V_COD_AGE"_s, conBlanco(SesionActiva.CodAgencia));
    t.setParam(u"V_COD_SERV"_s, conBlanco(codigo));
    t.setParam(u"V_TIPO_USU"_s, conBlanco(SesionActiva.TipoUsuario));
    t.setParam(u"V_COD_CLI"_s, conBlanco(SesionActiva.CodCliente));
    t.setParam(u"V_COD_CLI_DEP"_s, conBlanco(SesionActiva.CodDepartamento));
}

void AsignaParamsServUrb(const QString& codigo) { asignaDetalle(modulo().tbServUrb, codigo); }
void AsignaParamsServPuente(const QString& codigo) { asignaDetalle(modulo().tbServPuente, codigo); }
void AsignaParamsServArtiConformeCli(const QString& codigo) { asignaDetalle(modulo().tbServArtiConformeCli, codigo); }

void CargaServicio(const QString& codigo)
{
    MemTable& servicios = modulo().tbServicios;
    // The table's controls stay frozen until this object goes out of scope, which covers the whole
    // fetch.
    dataset::FrozenControls congelados(servicios);
    AsignaParamsServicios(codigo);
    fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&servicios, nullptr, {}}}, ServiceKind::SincFactuService);
}

void CargaServicioCompleto(const QString& codigo)
{
    const std::array<MemTable*, 4> t = tablasServicio();
    // Declared in the tables' order: their controls come back in the reverse one.
    dataset::FrozenControls c0(*t[0]), c1(*t[1]), c2(*t[2]), c3(*t[3]);
    AsignaParamsServicios(codigo);
    AsignaParamsServUrb(codigo);
    AsignaParamsServPuente(codigo);
    AsignaParamsServArtiConformeCli(codigo);
    // An empty code asks for no service: the four tables are reopened with fetching turned off and
    // nothing is requested through the client module. Each table then gets back the fetch setting
    // it had.
    if (codigo.isEmpty()) {
        for (MemTable* tabla : t) {
            tabla->close();
            const bool fetch = tabla->fetchEnabled();
            tabla->setFetchEnabled(false);
            tabla->open();
            tabla->setFetchEnabled(fetch);
        }
        return;
    }
    // One call brings all four tables; the header has no master and the other three name it as
    // theirs.
    fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{t[0], nullptr, {}}, TMaestroDetalle{t[1], t[0], {}},
                                           TMaestroDetalle{t[2], t[0], {}}, TMaestroDetalle{t[3], t[0], {}}},
                                          ServiceKind::SincFactuService);
}

void MuestraServicio(VentanaServicios& ventana, const QString& codigo, bool completo)
{
    if (completo)
        CargaServicioCompleto(codigo);
    else
        CargaServicio(codigo);
    MemTable& servicios = modulo().tbServicios;
    const bool hay = tieneFilas(servicios);
    // The number shown comes from the loaded row, not from the requested code, so a service that
    // was not found leaves the box empty.
    ventana.MuestraCodigoServicio(hay ? servicios.value(u"V_COD"_s).toString() : QString());
    if (!hay) {
        for (MemTable* tabla : tablasServicio())
            tabla->close();
        ventana.LimpiaNombres();
        return;
    }
    ventana.RellenaNombres();
    ventana.EstadoNavegacion();
}

int AbreServicios(const QString& codigo, TModoAperturaServ modo)
{
    RegistroVentanas& registro = RegistroVentanas::global();
    if (TfFormBase* abierto = registro.instancia(claseServicios); abierto && abierto->isVisible()) {
        // The form's pending changes are dropped before it is closed.
        if (auto* ventana = dynamic_cast<VentanaServicios*>(abierto))
            ventana->CancelaServicio();
        abierto->close();
        // The closed form frees itself: its deletion runs before the new one is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const ElementoMenu menu = ElementoMenuPrincipal(u"bbtnServicios"_s);
    RegistroVentanas::Apertura apertura;
    apertura.clase = claseServicios;
    apertura.tipo = modo == TModoAperturaServ::moaServicio ? TipoApertura::NoModal : TipoApertura::ModalLiberada;
    apertura.nomMenu = menu.nombre;
    apertura.captionMenu = menu.caption;
    // The lambda holds codigo by reference, so it may run only while this call lasts, that is,
    // inside registro.abre().
    apertura.prepara = [&codigo, modo](TfFormBase& form) {
        auto* ventana = dynamic_cast<VentanaServicios*>(&form);
        Q_ASSERT(ventana);
        ventana->setModoApertura(modo);
        // The mode is set before any data is shown; a new service has nothing to load here.
        if (modo != TModoAperturaServ::moaNuevoServicio)
            MuestraServicio(*ventana, codigo, true);
    };
    return registro.abre(apertura);
}

// Either part is enough: number 15 with no series counts as invoiced, and so does number 0 with
// series "A". Number 0 with an empty series does not.
bool EstaFacturado(const core::Variant& numFact, const core::Variant& serieFact)
{
    return (!numFact.isEmpty() && numFact.toInt64() != 0) || (!serieFact.isEmpty() && !serieFact.toString().isEmpty());
}

bool EstaFacturado(const MemTable& tabla)
{
    return EstaFacturado(tabla.value(u"I_NUM_FACT"_s), tabla.value(u"V_SERIE_FACT"_s));
}

bool AlgunaLineaFacturada(const MemTable& tabla)
{
    if (!tabla.isActive())
        return false;
    // The field positions are looked up once, ahead of the loop. Rows are read by position, not
    // through the current one, and the first invoiced line ends the search.
    const int num = tabla.fieldIndex(u"I_NUM_FACT"_s);
    const int serie = tabla.fieldIndex(u"V_SERIE_FACT"_s);
    for (int fila = 0; fila < tabla.recordCount(); ++fila)
        if (EstaFacturado(tabla.valueAt(fila, num), tabla.valueAt(fila, serie)))
            return true;
    return false;
}
