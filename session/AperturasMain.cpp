#include "session/AperturasMain.h"

#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbvisual.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/AperturaAccion.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/appPerfiles.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "session/AccionesMain.h"
#include "session/MainClientMenu.h"

#include <QtCore/QSet>
#include <QtGui/QAction>
#include <QtWidgets/QDialog>

using namespace Qt::Literals::StringLiterals;

namespace {

using Ejecuta = std::function<void(EjecucionAccion&)>;

// The bar and every entry below it, in build order.
QList<widgets::BarItem> itemsDeBarra(const widgets::BarManager& barras, const QString& barra)
{
    QList<widgets::BarItem> out;
    QSet<QString> dentro{barra};
    for (const widgets::BarItem& item : barras.items()) {
        if (item.name == barra || dentro.contains(item.parent)) {
            dentro.insert(item.name);
            out.append(item);
        }
    }
    return out;
}

void informa(const QString& texto)
{
    MuestraMensaje(u"Información"_s, texto, MB_ICONINFORMATION, MB_OK);
}

// Not on screen (just made, or made hidden by another opener): a new shipment, with the menu
// identity for the login kinds 0 to 2; on screen it is only brought to front.
void abreEnvios(EjecucionAccion& e)
{
    const TfFormBase* actual = RegistroVentanas::global().instancia(e.instancia);
    const bool fuera = !actual || !actual->isVisible();
    e.abre(
        [fuera](VentanaAbierta& ventana) {
            if (!fuera)
                return;
            ventana.asigna(props::ModoApertura, TModoApertura::moaEnvio);
            ventana.asigna(props::CierraTablasEnvio, true);
            ventana.ejecuta(props::ActualizaIconosAvisos);
        },
        [fuera](RegistroVentanas::Apertura& o) { o.copiaIdentidadMenu = fuera && SesionActiva.TipoLogin <= 2; });
}

// The undelivered-shipments notice: a new shipments report, as the agency's report entry and
// checking the report's action.
void abreAlertaEnvNoEntr(AccionesMain& acciones, EjecucionAccion& e)
{
    delete RegistroVentanas::global().instancia(e.instancia);
    const QString item = u"bbtnInfEnviosAge"_s;
    e.abre({}, [&](RegistroVentanas::Apertura& o) {
        o.accion = acciones.accion(u"acInfEnvios"_s);
        o.nomMenu = item;
        o.captionMenu = acciones.menu().caption(item);
    });
}

// Only on the current database and in the user's own branch.
void recargaTablasLocales(const AccionesMain::Anfitrion& anfitrion)
{
    if (SesionActiva.BaseDatosActiva != u"ACTUAL" || SesionActiva.CodAgencia != SesionActiva.CodAgenciaLogin) {
        informa(u"No se pueden recargar las tablas locales si se está conectado a una liquidación cerrada o si se ha hecho un cambio multidelegación"_s);
        return;
    }
    if (anfitrion.ActualizaTablasLocales())
        informa(u"Proceso finalizado"_s);
}

// The historical database: a change of database is applied when the data mode changed.
void abreHistorico(AccionesMain& acciones, EjecucionAccion& e)
{
    const QString antes = SesionActiva.BaseDatosActiva;
    e.abre([&acciones](VentanaAbierta& ventana) { ventana.asigna(props::TablaSisLiq, acciones.tabla(u"tbConsSisLiquidaciones"_s)); },
           {});
    if (SesionActiva.BaseDatosActiva != antes && acciones.anfitrion().CambiaBaseDatos)
        acciones.anfitrion().CambiaBaseDatos();
}

// The main window's copy of the users shows the new assignments.
void asignaPerfiles(AccionesMain& acciones, EjecucionAccion& e)
{
    e.qaction->setChecked(true);
    dataset::MemTable* usuarios = acciones.tabla(u"tbUsuariosPerf"_s);
    if (AbreAsigPerfUsuario(*usuarios, *acciones.tabla(u"tbAccPerfilesAge"_s), acciones.principal().NomMenu(),
                            acciones.principal().CaptionMenu())) {
        usuarios->close();
        usuarios->open();
    }
    e.qaction->setChecked(false);
}

// The profile lists open the branch's profiles and list the agency or the customer menu.
void abrePerfiles(AccionesMain& acciones, bool age, EjecucionAccion& e)
{
    if (dataset::MemTable* perfiles = acciones.tabla(age ? u"tbAccPerfilesAge"_s : u"tbAccPerfilesCli"_s)) {
        const std::optional<core::Variant> actual = perfiles->param(u"V_COD_AGE"_s);
        if (!actual || actual->toString() != SesionActiva.CodAgencia) {
            perfiles->close();
            perfiles->setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        }
    }
    const MainClientMenu& menu = acciones.menu();
    e.abre(
        [&menu, age](VentanaAbierta& ventana) {
            ventana.asigna(props::MenuPrincipal, itemsDeBarra(menu.bmngMain(), age ? MainClientMenu::BarMainAge : MainClientMenu::BarMainCli));
            ventana.asigna(props::MenuExcepciones, menu.ExcepcionesMenu());
        },
        {});
}

// Template maintenance: agency import templates or import and export ones, bound to the branch
// and to the user, or by the login kind to the customer or the department.
void abrePlantillas(AccionesMain& acciones, bool impAge, bool deCliente, EjecucionAccion& e)
{
    dataset::MemTable* plantillas = acciones.tabla(impAge ? u"tbPlantImpAge"_s : u"tbPlantImpExp"_s);
    dataset::MemTable* campos = acciones.tabla(impAge ? u"tbPlantImpAgeCampos"_s : u"tbPlantImpExpCampos"_s);
    if (plantillas) {
        plantillas->setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        if (!deCliente) {
            plantillas->setParam(u"V_COD_USU"_s, SesionActiva.CodUsuario);
            plantillas->setParam(u"V_AP"_s, u"CLIENT"_s);
        } else if (SesionActiva.TipoLogin == 1) {
            plantillas->setParam(u"V_COD_CLI"_s, SesionActiva.CodCliente);
            plantillas->setParam(u"V_AP"_s, u"CLIFIN"_s);
        } else if (SesionActiva.TipoLogin == 2) {
            plantillas->setParam(u"V_COD_CLI"_s, SesionActiva.CodCliente);
            plantillas->setParam(u"V_COD_CLI_DEP"_s, SesionActiva.CodDepartamento);
            plantillas->setParam(u"V_AP"_s, u"DEPFIN"_s);
        }
    }
    e.abre(
        [&](VentanaAbierta& ventana) {
            ventana.asigna(props::ImpAge, impAge);
            ventana.asigna(props::Plantillas, plantillas);
            ventana.asigna(props::PlantCampos, campos);
        },
        {});
}

// The rates lists open the branch's rates.
void abreTarifas(AccionesMain& acciones, const QString& tabla, EjecucionAccion& e)
{
    if (dataset::MemTable* t = acciones.tabla(tabla))
        t->setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    e.abre({}, {});
}

void imprimeNotaPaso(AccionesMain& acciones, EjecucionAccion& e)
{
    e.qaction->setChecked(true);
    dataset::MemTable* nota = acciones.tabla(u"tbConsNotaPaso"_s);
    nota->close();
    nota->setParam(u"V_COD_AGE_DES"_s, SesionActiva.CodAgencia);
    nota->open();
    acciones.anfitrion().ImprimeNotaPaso();
    e.qaction->setChecked(false);
}

// The first accepted user configuration of a session stops the next ones looking up their record.
void abreConfUsuario(const AccionesMain::Anfitrion& anfitrion, EjecucionAccion& e)
{
    bool* busca = anfitrion.BuscaConfUsuario;
    const int result = e.abre([busca](VentanaAbierta& ventana) { ventana.asigna(props::BuscaRegShow, busca && *busca); }, {});
    if (result == QDialog::Accepted && busca)
        *busca = false;
}

// One import window serves two actions: its caption says which.
void abreImportacion(EjecucionAccion& e)
{
    const QString pista = e.qaction->toolTip();
    e.abre([pista](VentanaAbierta& ventana) { ventana.form().setWindowTitle(pista); }, {});
}

void abreExpEnvios(EjecucionAccion& e)
{
    e.abre([](VentanaAbierta& ventana) { ventana.asigna(props::NomOpcion, SesionActiva.CodCliente.isEmpty() ? u"ExpEnvios"_s : u"ExpEnviosCli"_s); },
           {});
}

// The customers' templates for customer and department logins.
void abreImpRecogidas(AccionesMain& acciones, EjecucionAccion& e)
{
    const QString item = SesionActiva.TipoLogin != 0 ? u"bbtnPlantImpExpCli"_s : u"bbtnPlantImpExpAge"_s;
    const ElementoMenu plant{item, acciones.menu().caption(item)};
    e.abre([&plant](VentanaAbierta& ventana) { ventana.asigna(props::Plant, plant); }, {});
}

// The reports button neither checks its action nor copies the menu entry.
void abreInformes(EjecucionAccion& e)
{
    e.abre({}, [](RegistroVentanas::Apertura& o) {
        o.accion = nullptr;
        o.copiaIdentidadMenu = false;
    });
}

// The window unchecks its action when it closes.
void abreInformesLiq(EjecucionAccion& e)
{
    QAction* accion = e.qaction;
    e.abre([accion](VentanaAbierta& ventana) { ventana.asigna(props::Action, accion); }, {});
}

} // namespace

core::Registrations RegistraAperturasMain(AccionesMain& acciones)
{
    core::Registrations r;
    const auto registra = [&r](const QString& accion, Ejecuta ejecuta, std::function<bool()> disponible = {},
                               std::initializer_list<QStringView> propiedades = {}) {
        AperturaAccion apertura{std::move(ejecuta), std::move(disponible), {}};
        for (QStringView p : propiedades)
            apertura.propiedades.append(p.toString());
        r += core::Registry<AperturaAccion>::global().add(accion, std::move(apertura));
    };
    AccionesMain* a = &acciones;
    const AccionesMain::Anfitrion* anfitrion = &acciones.anfitrion();
    r += core::registerOne(AccesoMenuPrincipal{[a](const QString& nombre) { return a->accion(nombre); },
                                               [a](const QString& item) { return a->menu().caption(item); },
                                               [a]() -> QWidget* { return &a->principal(); }});

    registra(u"acEnvios"_s, abreEnvios, {},
             {props::ModoApertura.nombre, props::CierraTablasEnvio.nombre, props::ActualizaIconosAvisos.nombre});
    registra(u"acInfAlertaEnvNoEntr"_s, [a](EjecucionAccion& e) { abreAlertaEnvNoEntr(*a, e); });
    registra(u"acRectbLocales"_s, [anfitrion](EjecucionAccion&) { recargaTablasLocales(*anfitrion); },
             [anfitrion] { return bool(anfitrion->ActualizaTablasLocales); });
    registra(
        u"acBorratbLocales"_s,
        [anfitrion](EjecucionAccion&) {
            if (anfitrion->BorraFicherosTablasLocales())
                informa(u"Proceso finalizado"_s);
        },
        [anfitrion] { return bool(anfitrion->BorraFicherosTablasLocales); });
    for (const QString& accion : {u"acAccHistoricoAge"_s, u"acAccHistoricoCli"_s})
        registra(accion, [a](EjecucionAccion& e) { abreHistorico(*a, e); }, {}, {props::TablaSisLiq.nombre});
    registra(u"acAsigPerfUsuario"_s, [a](EjecucionAccion& e) { asignaPerfiles(*a, e); },
             [a] { return a->tabla(u"tbUsuariosPerf"_s) && a->tabla(u"tbAccPerfilesAge"_s); });
    for (const bool age : {true, false}) {
        registra(age ? u"acPerfilesAge"_s : u"acPerfilesCli"_s, [a, age](EjecucionAccion& e) { abrePerfiles(*a, age, e); }, {},
                 {props::MenuPrincipal.nombre, props::MenuExcepciones.nombre});
    }
    struct Plantillas {
        QString accion;
        bool impAge;
        bool deCliente;
    };
    for (const Plantillas& p : {Plantillas{u"acPlantImpAge"_s, true, false}, Plantillas{u"acPlantImpExpAge"_s, false, false},
                                Plantillas{u"acPlantImpExpCli"_s, false, true}}) {
        registra(p.accion, [a, p](EjecucionAccion& e) { abrePlantillas(*a, p.impAge, p.deCliente, e); }, {},
                 {props::ImpAge.nombre, props::Plantillas.nombre, props::PlantCampos.nombre});
    }
    for (const std::pair<QString, QString>& tarifas :
         {std::pair{u"acTarifasRep"_s, u"tbTarifasRep"_s}, std::pair{u"acTarifasRepExcCli"_s, u"tbTarifasRepExcCli"_s}}) {
        const QString tabla = tarifas.second;
        registra(tarifas.first, [a, tabla](EjecucionAccion& e) { abreTarifas(*a, tabla, e); });
    }
    registra(u"acNotaPaso"_s, [a](EjecucionAccion& e) { imprimeNotaPaso(*a, e); },
             [a] { return a->anfitrion().ImprimeNotaPaso && a->tabla(u"tbConsNotaPaso"_s); });
    registra(u"acConfUsuario"_s, [anfitrion](EjecucionAccion& e) { abreConfUsuario(*anfitrion, e); }, {}, {props::BuscaRegShow.nombre});
    registra(u"acConfiguracionLocal"_s, [](EjecucionAccion& e) {
        SesionActiva.ConfLocalDesdeMenu = true;
        e.abre({}, {});
    });
    registra(u"acImpEnvios"_s, abreImportacion);
    registra(u"acImpExtCli"_s, abreImportacion);
    registra(u"acExpEnvios"_s, abreExpEnvios, {}, {props::NomOpcion.nombre});
    registra(u"acImpRecogidas"_s, [a](EjecucionAccion& e) { abreImpRecogidas(*a, e); }, {}, {props::Plant.nombre});
    registra(u"acInformes"_s, abreInformes);
    registra(u"acInformesLiq"_s, abreInformesLiq, {}, {props::Action.nombre});
    registra(u"acCascada"_s, [](EjecucionAccion&) { CascadaVentanas(); }, [] { return CuentaFormulariosVisibles() > 1; });
    registra(u"acGuardaPreferencias"_s, [anfitrion](EjecucionAccion&) { anfitrion->GrabaPreferencias(); },
             [anfitrion] { return bool(anfitrion->GrabaPreferencias); });
    registra(u"acReconectar"_s, [](EjecucionAccion&) {}, [] { return false; });
    return r;
}
