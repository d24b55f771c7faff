#include "session/AperturasMain.h"

#include "framework/base/appGlobales.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbvisual.h"
#include "framework/forms/AperturaAccion.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/appPerfiles.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "session/MainActions.h"
#include "session/MainClientMenu.h"

#include <QtCore/QSet>
#include <QtGui/QAction>
#include <QtWidgets/QDialog>

using namespace Qt::Literals::StringLiterals;

namespace {

using Prepara = std::function<void(VentanaAbierta&)>;
using Ajusta = std::function<void(WindowRegistry::Opening&)>;

QStringList nombres(std::initializer_list<QStringView> propiedades)
{
    QStringList out;
    for (QStringView p : propiedades)
        out.append(p.toString());
    return out;
}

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

// The import-export template tables bound to the session: branch, and user or customer by the
// action and the login kind.
void vinculaPlantillas(dataset::MemTable* plantillas, bool deCliente)
{
    if (!plantillas)
        return;
    plantillas->setParam(u"V_COD_AGE"_s, CodAgencia);
    if (!deCliente) {
        plantillas->setParam(u"V_COD_USU"_s, CodUsuario);
        plantillas->setParam(u"V_AP"_s, u"CLIENT"_s);
    } else if (TipoLogin == 1) {
        plantillas->setParam(u"V_COD_CLI"_s, CodCliente);
        plantillas->setParam(u"V_AP"_s, u"CLIFIN"_s);
    } else if (TipoLogin == 2) {
        plantillas->setParam(u"V_COD_CLI"_s, CodCliente);
        plantillas->setParam(u"V_COD_CLI_DEP"_s, CodDepartamento);
        plantillas->setParam(u"V_AP"_s, u"DEPFIN"_s);
    }
}

} // namespace

core::Registrations RegistraAperturasMain(MainActions& acciones)
{
    core::Registrations r;
    core::Registry<AperturaAccion>& registro = core::Registry<AperturaAccion>::global();
    const auto registra = [&](const QString& accion, AperturaAccion apertura) { r += registro.add(accion, std::move(apertura)); };
    const MainActions::Anfitrion& anfitrion = acciones.anfitrion();
    MainClientMenu& menu = acciones.menu();

    // Not on screen (just made, or made hidden by another opener): a new shipment, with the menu
    // identity for the login kinds 0 to 2; on screen it is only brought to front.
    registra(u"acEnvios"_s, {[](EjecucionAccion& e) {
                                 const TfFormBase* actual = WindowRegistry::global().instance(e.instancia);
                                 const bool fuera = !actual || !actual->isVisible();
                                 e.abre(
                                     [fuera](VentanaAbierta& ventana) {
                                         if (!fuera)
                                             return;
                                         ventana.asigna(props::ModoApertura, TModoApertura::moaEnvio);
                                         ventana.asigna(props::CierraTablasEnvio, true);
                                         ventana.ejecuta(props::ActualizaIconosAvisos);
                                     },
                                     [fuera](WindowRegistry::Opening& o) { o.copyMenuIdentity = fuera && TipoLogin <= 2; });
                             },
                             {},
                             nombres({props::ModoApertura.nombre, props::CierraTablasEnvio.nombre, props::ActualizaIconosAvisos.nombre})});

    // The undelivered-shipments notice: a new shipments report, as the agency's report entry.
    registra(u"acInfAlertaEnvNoEntr"_s, {[&acciones, &menu](EjecucionAccion& e) {
                                             delete WindowRegistry::global().instance(e.instancia);
                                             const QString item = u"bbtnInfEnviosAge"_s;
                                             e.abre({}, [&](WindowRegistry::Opening& o) {
                                                 o.action = acciones.accion(u"acInfEnvios"_s);
                                                 o.nomMenu = item;
                                                 o.captionMenu = menu.caption(item);
                                             });
                                         },
                                         {},
                                         {}});

    registra(u"acRectbLocales"_s, {[&anfitrion](EjecucionAccion&) {
                                       if (BaseDatosActiva != u"ACTUAL" || CodAgencia != CodAgenciaLogin) {
                                           informa(u"No se pueden recargar las tablas locales si se está conectado a una liquidación cerrada o si se ha hecho un cambio multidelegación"_s);
                                           return;
                                       }
                                       if (anfitrion.ActualizaTablasLocales())
                                           informa(u"Proceso finalizado"_s);
                                   },
                                   [&anfitrion] { return bool(anfitrion.ActualizaTablasLocales); },
                                   {}});
    registra(u"acBorratbLocales"_s, {[&anfitrion](EjecucionAccion&) {
                                         if (anfitrion.BorraFicherosTablasLocales())
                                             informa(u"Proceso finalizado"_s);
                                     },
                                     [&anfitrion] { return bool(anfitrion.BorraFicherosTablasLocales); },
                                     {}});

    // The historical database: a change of database is applied when the data mode changed.
    const AperturaAccion historico{[&acciones, &anfitrion](EjecucionAccion& e) {
                                       const QString antes = BaseDatosActiva;
                                       e.abre(
                                           [&acciones](VentanaAbierta& ventana) {
                                               ventana.asigna(props::TablaSisLiq, acciones.tabla(u"tbConsSisLiquidaciones"_s));
                                           },
                                           {});
                                       if (BaseDatosActiva != antes && anfitrion.CambiaBaseDatos)
                                           anfitrion.CambiaBaseDatos();
                                   },
                                   {},
                                   nombres({props::TablaSisLiq.nombre})};
    registra(u"acAccHistoricoAge"_s, historico);
    registra(u"acAccHistoricoCli"_s, historico);

    registra(u"acAsigPerfUsuario"_s, {[&acciones](EjecucionAccion& e) {
                                          e.qaction->setChecked(true);
                                          dataset::MemTable* usuarios = acciones.tabla(u"tbUsuariosPerf"_s);
                                          if (AbreAsigPerfUsuario(*usuarios, *acciones.tabla(u"tbAccPerfilesAge"_s), acciones.principal().NomMenu(),
                                                                  acciones.principal().CaptionMenu())) {
                                              usuarios->close();
                                              usuarios->open();
                                          }
                                          e.qaction->setChecked(false);
                                      },
                                      [&acciones] { return acciones.tabla(u"tbUsuariosPerf"_s) && acciones.tabla(u"tbAccPerfilesAge"_s); },
                                      {}});

    // The profile lists open the branch's profiles and list the agency or the customer menu.
    for (const bool age : {true, false}) {
        registra(age ? u"acPerfilesAge"_s : u"acPerfilesCli"_s,
                 {[&acciones, &menu, age](EjecucionAccion& e) {
                      if (dataset::MemTable* perfiles = acciones.tabla(age ? u"tbAccPerfilesAge"_s : u"tbAccPerfilesCli"_s)) {
                          const std::optional<core::Variant> actual = perfiles->param(u"V_COD_AGE"_s);
                          if (!actual || actual->toString() != CodAgencia) {
                              perfiles->close();
                              perfiles->setParam(u"V_COD_AGE"_s, CodAgencia);
                          }
                      }
                      e.abre(
                          [&menu, age](VentanaAbierta& ventana) {
                              ventana.asigna(props::MenuPrincipal,
                                             itemsDeBarra(menu.bmngMain(), age ? MainClientMenu::BarMainAge : MainClientMenu::BarMainCli));
                              ventana.asigna(props::MenuExcepciones, menu.ExcepcionesMenu());
                          },
                          {});
                  },
                  {},
                  nombres({props::MenuPrincipal.nombre, props::MenuExcepciones.nombre})});
    }

    // Template maintenance: agency import templates or import and export ones, bound to the session.
    struct Plantillas {
        const char* accion;
        bool impAge;
        bool deCliente;
    };
    for (const Plantillas& p : {Plantillas{"acPlantImpAge", true, false}, Plantillas{"acPlantImpExpAge", false, false},
                                Plantillas{"acPlantImpExpCli", false, true}}) {
        registra(QString::fromLatin1(p.accion),
                 {[&acciones, p](EjecucionAccion& e) {
                      dataset::MemTable* plantillas = acciones.tabla(p.impAge ? u"tbPlantImpAge"_s : u"tbPlantImpExp"_s);
                      dataset::MemTable* campos = acciones.tabla(p.impAge ? u"tbPlantImpAgeCampos"_s : u"tbPlantImpExpCampos"_s);
                      vinculaPlantillas(plantillas, p.deCliente);
                      e.abre(
                          [&](VentanaAbierta& ventana) {
                              ventana.asigna(props::ImpAge, p.impAge);
                              ventana.asigna(props::Plantillas, plantillas);
                              ventana.asigna(props::PlantCampos, campos);
                          },
                          {});
                  },
                  {},
                  nombres({props::ImpAge.nombre, props::Plantillas.nombre, props::PlantCampos.nombre})});
    }

    // The rates lists open the branch's rates.
    for (const auto& [accion, tabla] : {std::pair{u"acTarifasRep"_s, u"tbTarifasRep"_s}, std::pair{u"acTarifasRepExcCli"_s, u"tbTarifasRepExcCli"_s}}) {
        registra(accion, {[&acciones, tabla](EjecucionAccion& e) {
                                                   if (dataset::MemTable* t = acciones.tabla(tabla))
                                                       t->setParam(u"V_COD_AGE"_s, CodAgencia);
                                                   e.abre({}, {});
                                               },
                                               {},
                                               {}});
    }

    registra(u"acNotaPaso"_s, {[&acciones, &anfitrion](EjecucionAccion& e) {
                                   e.qaction->setChecked(true);
                                   dataset::MemTable* nota = acciones.tabla(u"tbConsNotaPaso"_s);
                                   nota->close();
                                   nota->setParam(u"V_COD_AGE_DES"_s, CodAgencia);
                                   nota->open();
                                   anfitrion.ImprimeNotaPaso();
                                   e.qaction->setChecked(false);
                               },
                               [&acciones, &anfitrion] { return anfitrion.ImprimeNotaPaso && acciones.tabla(u"tbConsNotaPaso"_s); },
                               {}});

    // The first accepted user configuration of a session stops the next ones looking up their record.
    registra(u"acConfUsuario"_s, {[&anfitrion](EjecucionAccion& e) {
                                      bool* busca = anfitrion.BuscaConfUsuario;
                                      const int result =
                                          e.abre([busca](VentanaAbierta& ventana) { ventana.asigna(props::BuscaRegShow, busca && *busca); }, {});
                                      if (result == QDialog::Accepted && busca)
                                          *busca = false;
                                  },
                                  {},
                                  nombres({props::BuscaRegShow.nombre})});

    registra(u"acConfiguracionLocal"_s, {[](EjecucionAccion& e) {
                                             ConfLocalDesdeMenu = true;
                                             e.abre({}, {});
                                         },
                                         {},
                                         {}});

    // One import window serves two actions: its caption says which.
    for (const QString& accion : {u"acImpEnvios"_s, u"acImpExtCli"_s}) {
        registra(accion, {[](EjecucionAccion& e) {
                              const QString pista = e.qaction->toolTip();
                              e.abre([pista](VentanaAbierta& ventana) { ventana.form().setWindowTitle(pista); }, {});
                          },
                          {},
                          {}});
    }

    registra(u"acExpEnvios"_s, {[](EjecucionAccion& e) {
                                    e.abre(
                                        [](VentanaAbierta& ventana) {
                                            ventana.asigna(props::NomOpcion, CodCliente.isEmpty() ? u"ExpEnvios"_s : u"ExpEnviosCli"_s);
                                        },
                                        {});
                                },
                                {},
                                nombres({props::NomOpcion.nombre})});

    registra(u"acImpRecogidas"_s, {[&menu](EjecucionAccion& e) {
                                       e.abre(
                                           [&menu](VentanaAbierta& ventana) {
                                               const QString item = TipoLogin != 0 ? u"bbtnPlantImpExpCli"_s : u"bbtnPlantImpExpAge"_s;
                                               ventana.asigna(props::Plant, ElementoMenu{item, menu.caption(item)});
                                           },
                                           {});
                                   },
                                   {},
                                   nombres({props::Plant.nombre})});

    // The reports button neither checks its action nor copies the menu entry.
    registra(u"acInformes"_s, {[](EjecucionAccion& e) {
                                   e.abre({}, [](WindowRegistry::Opening& o) {
                                       o.action = nullptr;
                                       o.copyMenuIdentity = false;
                                   });
                               },
                               {},
                               {}});

    registra(u"acInformesLiq"_s, {[](EjecucionAccion& e) {
                                      QAction* accion = e.qaction;
                                      e.abre([accion](VentanaAbierta& ventana) { ventana.asigna(props::Action, accion); }, {});
                                  },
                                  {},
                                  nombres({props::Action.nombre})});

    registra(u"acCascada"_s, {[](EjecucionAccion&) { CascadaVentanas(); }, [] { return CuentaFormulariosVisibles() > 1; }, {}});
    registra(u"acGuardaPreferencias"_s, {[&anfitrion](EjecucionAccion&) { anfitrion.GrabaPreferencias(); },
                                         [&anfitrion] { return bool(anfitrion.GrabaPreferencias); },
                                         {}});
    registra(u"acReconectar"_s, {[](EjecucionAccion&) {}, [] { return false; }, {}});
    return r;
}
