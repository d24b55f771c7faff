/*
 * Runs the main window's actions and checks what each leaves behind. An action is started by a
 * menu item or by its name; it may record a menu entry on the main window and opens a window, for
 * which the tests register VentanaPrueba in place of the real classes. The results are read from
 * the window registry, from the counts and property copies that VentanaPrueba keeps per class, and
 * from the counters behind the host callbacks. SesionActiva is global and steers many of the
 * outcomes, so the tests set the login kind, customer or database before running the action.
 */
#include "session/AccionesMain.h"

#include "framework/forms/RegistroVentanas.h"
#include "platform/widgets/BarManager.h"
#include "session/MainClientMenu.h"
#include "tests/session/MenuSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtWidgets/QDialog>

using namespace Qt::Literals::StringLiterals;
using menutest::VentanaPrueba;

namespace {

class AccionesMainTest : public ::testing::Test {
protected:
    // The order matters: the menu is built on ventana, AccionesMain takes that menu and the filled
    // host callbacks, and enlaza ties the menu to the actions once both exist.
    AccionesMainTest()
        : ventanas({u"TfAccHistorico"_s, u"TfConfVarConfUsu"_s, u"TfEnvios"_s, u"TfInfEnvios"_s, u"TfImpCambiaEstado"_s, u"TfRepDefecto"_s, u"TfExpEnvios"_s,
                    u"TfManPlantImpExp"_s, u"TfMensajesPlantPrev"_s, u"TfInfAux"_s, u"TfImpEnvios"_s, u"TfImpRecogidas"_s,
                    u"TfManReports"_s})
    {
        // TfInfAux is opened under two instance names, so its two actions each get a window of
        // their own.
        ventanas.instancias = {u"TfInfAuxInforme"_s, u"TfInfAuxPagar"_s};
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodUsuario = u"U1"_s;
        ventana.Crea();
        menu = new MainClientMenu(&ventana);
        AccionesMain::Anfitrion anfitrion;
        // The templates table is the one table offered here; a request for another name gets null.
        anfitrion.tabla = [this](const QString& name) -> dataset::MemTable* {
            return name == u"tbPlantImpExp" ? &plantillas : nullptr;
        };
        // Returning true reports a successful reload, which leads to the "Proceso finalizado"
        // message; the counter shows whether the reload was reached at all.
        anfitrion.ActualizaTablasLocales = [this] {
            ++recargas;
            return true;
        };
        anfitrion.CambiaBaseDatos = [this] { ++cambiosBase; };
        // Passed by address because the actions also write it: an accepted user configuration sets
        // it to false.
        anfitrion.BuscaConfUsuario = &buscaConfUsuario;
        acciones = new AccionesMain(ventana, *menu, std::move(anfitrion));
        menu->enlaza(*acciones);
        menutest::abreLocal(plantillas, u"tbPlantImpExp"_s, u"I_ID i"_s);
    }

    QAction* accion(const QString& name) const { return acciones->accion(name); }
    // Goes through the menu item, as a click would, while ejecuta starts the action by its own
    // name. The item must exist, since its pointer is used directly.
    void pulsa(const QString& item) const { menu->bmngMain().action(item)->trigger(); }
    // Reads the copy of a window's properties kept by class, which is still there after the window
    // is gone. An unknown class or property gives an invalid QVariant, so it reads as an empty
    // string or false.
    QVariant vista(const QString& clase, const QString& prop) const { return VentanaPrueba::vistas.value(clase).value(prop); }

    menutest::SessionValuesGuard guard;
    menutest::VentanasRegistradas ventanas;
    TfFormBase ventana;
    MainClientMenu* menu = nullptr;
    AccionesMain* acciones = nullptr;
    dataset::MemTable plantillas;
    int recargas = 0;
    int cambiosBase = 0;
    bool buscaConfUsuario = true;
};

TEST_F(AccionesMainTest, TheListHoldsEveryActionWithItsCheckFlag)
{
    EXPECT_EQ(acciones->objectName(), u"aclMain"_s);
    // The exact size of the list: adding or removing an action changes this number.
    EXPECT_EQ(acciones->acciones().size(), 181);
    EXPECT_FALSE(acciones->autoCheck(u"acCascada"_s));
    EXPECT_TRUE(acciones->autoCheck(u"acEnvios"_s));
    EXPECT_EQ(accion(u"AcInfCargos"_s)->toolTip(), u"Informe de Cargos"_s);
    EXPECT_EQ(accion(u"acLiqRep"_s)->text(), u"Liq. tepartidores"_s);
}

TEST_F(AccionesMainTest, AnActionRecordsTheMainMenuItemOfItsAction)
{
    SesionActiva.TipoLogin = 0;
    // bbtnEnviosB is a second item of the same action. What gets recorded is the main menu's own
    // item, bbtnEnviosAge, and the opened window receives that name too.
    pulsa(u"bbtnEnviosB"_s);
    EXPECT_EQ(ventana.NomMenu(), u"bbtnEnviosAge"_s);
    EXPECT_EQ(ventana.CaptionMenu(), u"Envíos"_s);
    EXPECT_EQ(vista(u"TfEnvios"_s, u"NomMenu"_s).toString(), u"bbtnEnviosAge"_s);
    EXPECT_EQ(vista(u"TfEnvios"_s, u"ModoApertura"_s).toString(), u"moaEnvio"_s);

    // The item's own caption is what is recorded.
    pulsa(u"bbtnInfEnviosAge"_s);
    EXPECT_EQ(ventana.NomMenu(), u"bbtnInfEnviosAge"_s);
    EXPECT_EQ(ventana.CaptionMenu(), u"Informe"_s);

    // No item in the main menu: the previous entry stays.
    acciones->ejecuta(u"acImpCambiaEst"_s);
    EXPECT_EQ(ventana.NomMenu(), u"bbtnInfEnviosAge"_s);
    // The window still opens, and it takes over the entry recorded by the action before it.
    EXPECT_EQ(vista(u"TfImpCambiaEstado"_s, u"NomMenu"_s).toString(), u"bbtnInfEnviosAge"_s);

    // A hidden or disabled action runs nothing.
    accion(u"acInfEnvios"_s)->setVisible(false);
    EXPECT_FALSE(acciones->ejecuta(u"acInfEnvios"_s));
    EXPECT_EQ(ventana.NomMenu(), u"bbtnInfEnviosAge"_s);
    accion(u"acExpEnvios"_s)->setEnabled(false);
    // The copies are shared by all test windows, so they are emptied first; an older TfExpEnvios
    // entry would make the check below fail.
    VentanaPrueba::vistas.clear();
    EXPECT_FALSE(acciones->ejecuta(u"acExpEnvios"_s));
    EXPECT_FALSE(VentanaPrueba::vistas.contains(u"TfExpEnvios"_s));
}

TEST_F(AccionesMainTest, ACustomerRecordsTheCustomerMenuItem)
{
    SesionActiva.TipoLogin = 1;
    SesionActiva.CodCliente = u"C1"_s;
    // The entry is looked up in the bar set as the main one. With the customer's bar, acEnvios
    // gives bbtnEnviosCli whether it is run by name or through the second item, bbtnEnviosCliB.
    menu->setBarraPrincipal(MainClientMenu::BarMainCli);
    acciones->ejecuta(u"acEnvios"_s);
    EXPECT_EQ(ventana.NomMenu(), u"bbtnEnviosCli"_s);
    pulsa(u"bbtnEnviosCliB"_s);
    EXPECT_EQ(ventana.NomMenu(), u"bbtnEnviosCli"_s);
}

TEST_F(AccionesMainTest, AModelessWindowKeepsOneInstanceAndItsCheckMark)
{
    acciones->ejecuta(u"acInfEnvios"_s);
    TfFormBase* primera = RegistroVentanas::global().instancia(u"TfInfEnvios"_s);
    ASSERT_NE(primera, nullptr);
    EXPECT_TRUE(primera->isVisible());
    EXPECT_TRUE(accion(u"acInfEnvios"_s)->isChecked());
    EXPECT_TRUE(menu->bmngMain().action(u"bbtnInfEnviosAge"_s)->isChecked());
    acciones->ejecuta(u"acInfEnvios"_s);
    // The second run must bring back the same object: the pointer is equal and the creation count
    // stays at 1.
    EXPECT_EQ(RegistroVentanas::global().instancia(u"TfInfEnvios"_s), primera);
    EXPECT_EQ(VentanaPrueba::creadas.value(u"TfInfEnvios"_s), 1);
    EXPECT_EQ(vista(u"TfInfEnvios"_s, u"ModoApertura"_s).toString(), u"iemaNormal"_s);

    // Shared windows take the last action's properties; own instances stay apart.
    acciones->ejecuta(u"acPlantMens"_s);
    acciones->ejecuta(u"acPlantMensDev"_s);
    EXPECT_EQ(VentanaPrueba::creadas.value(u"TfMensajesPlantPrev"_s), 1);
    // Both actions share one window, so the mode set by acPlantMensDev replaces the one from
    // acPlantMens.
    EXPECT_EQ(RegistroVentanas::global().instancia(u"TfMensajesPlantPrev"_s)->property("ModoApertura").toString(), u"moaTipoServDev"_s);
    acciones->ejecuta(u"acAuxInf"_s);
    acciones->ejecuta(u"acAuxPagar"_s);
    EXPECT_EQ(VentanaPrueba::creadas.value(u"TfInfAux"_s), 2);
    EXPECT_NE(RegistroVentanas::global().instancia(u"TfInfAuxInforme"_s), RegistroVentanas::global().instancia(u"TfInfAuxPagar"_s));
    EXPECT_EQ(RegistroVentanas::global().instancia(u"TfInfAuxPagar"_s)->property("Modo").toString(), u"moPagar"_s);

    // Triggered directly, the action runs its steps and keeps its mark.
    accion(u"acInfEnvios"_s)->trigger();
    EXPECT_TRUE(accion(u"acInfEnvios"_s)->isChecked());
    accion(u"acCascada"_s)->trigger();
    EXPECT_FALSE(accion(u"acCascada"_s)->isChecked());

    primera->close();
    // Deferred deletes wait for an event loop, and the test runs none. Sending them by hand
    // completes the removal of the closed window before the registry and the marks are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(RegistroVentanas::global().instancia(u"TfInfEnvios"_s), nullptr);
    EXPECT_FALSE(accion(u"acInfEnvios"_s)->isChecked());
    EXPECT_FALSE(menu->bmngMain().action(u"bbtnInfEnviosAge"_s)->isChecked());
}

// Unlike a modeless window, a modal one is not reused: two runs create two instances, and after
// them none is registered and the action has no mark.
TEST_F(AccionesMainTest, ModalWindowsStartOnANewInstanceAndEndUnchecked)
{
    for (const QString& name : {u"acImpCambiaEst"_s, u"acInfDefecto"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QString clase = name == u"acImpCambiaEst" ? u"TfImpCambiaEstado"_s : u"TfRepDefecto"_s;
        acciones->ejecuta(name);
        acciones->ejecuta(name);
        EXPECT_EQ(VentanaPrueba::creadas.value(clase), 2);
        EXPECT_EQ(RegistroVentanas::global().instancia(clase), nullptr);
        EXPECT_FALSE(accion(name)->isChecked());
    }
    // Both windows are gone by now, so these values come from the copies kept by class.
    EXPECT_EQ(vista(u"TfImpCambiaEstado"_s, u"ModeloImp"_s).toString(), u"moiCambiaEstado"_s);
    EXPECT_EQ(vista(u"TfImpCambiaEstado"_s, u"NomOpcion"_s).toString(), u"ImpCambiaEstado"_s);
    EXPECT_EQ(vista(u"TfImpCambiaEstado"_s, u"NomMenuPlant"_s).toString(), u"bbtnPlantImpExpAge"_s);
    EXPECT_EQ(vista(u"TfImpCambiaEstado"_s, u"CaptionMenuPlant"_s).toString(), u"Plantillas de importación y exportación"_s);
}

TEST_F(AccionesMainTest, TheExportOptionAndTemplatesFollowTheLoginKind)
{
    struct Case {
        quint8 tipoLogin;
        const char* cliente;
        const char* opcion;
        const char* plant;
    };
    // Login kinds 1 and 2 share the customer's option and template entry, and kind 0 takes the
    // agency's. For example, kind 2 with department "D1" still exports as "ExpEnviosCli".
    for (const Case& c : {Case{0, "", "ExpEnvios", "bbtnPlantImpExpAge"}, Case{1, "C1", "ExpEnviosCli", "bbtnPlantImpExpCli"},
                          Case{2, "C1", "ExpEnviosCli", "bbtnPlantImpExpCli"}}) {
        SCOPED_TRACE(int(c.tipoLogin));
        SesionActiva.TipoLogin = c.tipoLogin;
        SesionActiva.CodCliente = QString::fromLatin1(c.cliente);
        // Cleared for the other kinds, so that no department is set while an agency or customer
        // case runs.
        SesionActiva.CodDepartamento = c.tipoLogin == 2 ? u"D1"_s : QString();
        acciones->ejecuta(u"acExpEnvios"_s);
        EXPECT_EQ(vista(u"TfExpEnvios"_s, u"NomOpcion"_s).toString(), QString::fromLatin1(c.opcion));
        acciones->ejecuta(u"acImpRecogidas"_s);
        EXPECT_EQ(vista(u"TfImpRecogidas"_s, u"NomMenuPlant"_s).toString(), QString::fromLatin1(c.plant));
        // This second entry does not follow the login kind: it is the same in all three cases.
        EXPECT_EQ(vista(u"TfImpRecogidas"_s, u"NomMenuPlantAge"_s).toString(), u"bbtnPlantImpAge"_s);
    }
}

TEST_F(AccionesMainTest, CustomerTemplatesAreBoundToTheCustomer)
{
    SesionActiva.TipoLogin = 1;
    SesionActiva.CodCliente = u"C1"_s;
    // A marker value: a customer's login must leave the department parameter alone, so "ANTES" has
    // to survive the action. The department's login further down replaces it with "D1".
    plantillas.setParam(u"V_COD_CLI_DEP"_s, u"ANTES"_s);
    acciones->ejecuta(u"acPlantImpExpCli"_s);
    EXPECT_EQ(plantillas.param(u"V_AP"_s)->toString(), u"CLIFIN"_s);
    EXPECT_EQ(plantillas.param(u"V_COD_CLI"_s)->toString(), u"C1"_s);
    EXPECT_EQ(plantillas.param(u"V_COD_AGE"_s)->toString(), u"000001"_s);
    EXPECT_EQ(plantillas.param(u"V_COD_CLI_DEP"_s)->toString(), u"ANTES"_s);
    // The window gets the very table whose parameters were just set, passed as a QObject pointer
    // inside the variant.
    EXPECT_EQ(vista(u"TfManPlantImpExp"_s, u"Plantillas"_s).value<QObject*>(), &plantillas);
    EXPECT_FALSE(vista(u"TfManPlantImpExp"_s, u"ImpAge"_s).toBool());

    SesionActiva.TipoLogin = 2;
    SesionActiva.CodDepartamento = u"D1"_s;
    acciones->ejecuta(u"acPlantImpExpCli"_s);
    EXPECT_EQ(plantillas.param(u"V_AP"_s)->toString(), u"DEPFIN"_s);
    EXPECT_EQ(plantillas.param(u"V_COD_CLI_DEP"_s)->toString(), u"D1"_s);

    SesionActiva.TipoLogin = 0;
    // The agency's action works on the same table, but sets "CLIENT" as the kind and fills in the
    // user's code.
    acciones->ejecuta(u"acPlantImpExpAge"_s);
    EXPECT_EQ(plantillas.param(u"V_AP"_s)->toString(), u"CLIENT"_s);
    EXPECT_EQ(plantillas.param(u"V_COD_USU"_s)->toString(), u"U1"_s);
}

TEST_F(AccionesMainTest, ActionsThatDoMore)
{
    // The two imports of one window say which they are.
    acciones->ejecuta(u"acImpExtCli"_s);
    EXPECT_EQ(vista(u"TfImpEnvios"_s, u"windowTitle"_s).toString(), u"Importación externa de clientes"_s);
    EXPECT_EQ(vista(u"TfImpEnvios"_s, u"NomMenuEq"_s).toString(), u"bbtnEquivTipoServ"_s);
    acciones->ejecuta(u"acImpEnvios"_s);
    EXPECT_EQ(vista(u"TfImpEnvios"_s, u"windowTitle"_s).toString(), u"Importación de envíos"_s);

    // The reports button neither checks nor copies the menu entry.
    pulsa(u"bbtnEnviosAge"_s);
    acciones->ejecuta(u"acInformes"_s);
    EXPECT_FALSE(accion(u"acInformes"_s)->isChecked());
    EXPECT_EQ(vista(u"TfManReports"_s, u"NomMenu"_s).toString(), QString());

    // The undelivered-shipments alert opens a new report as the agency's report entry.
    acciones->ejecuta(u"acInfEnvios"_s);
    acciones->ejecuta(u"acInfAlertaEnvNoEntr"_s);
    EXPECT_EQ(VentanaPrueba::creadas.value(u"TfInfEnvios"_s), 2);
    EXPECT_TRUE(accion(u"acInfEnvios"_s)->isChecked());
    EXPECT_FALSE(accion(u"acInfAlertaEnvNoEntr"_s)->isChecked());
    EXPECT_EQ(vista(u"TfInfEnvios"_s, u"NomMenu"_s).toString(), u"bbtnInfEnviosAge"_s);
    EXPECT_EQ(vista(u"TfInfEnvios"_s, u"ModoApertura"_s).toString(), u"iemaAlertaEnvNoEntr"_s);
}

TEST_F(AccionesMainTest, AVisibleShipmentFormKeepsItsModeAndEntry)
{
    SesionActiva.TipoLogin = 0;
    acciones->ejecuta(u"acEnvios"_s);
    TfFormBase* envios = RegistroVentanas::global().instancia(u"TfEnvios"_s);
    ASSERT_NE(envios, nullptr);
    // A mode that preparing a new shipment would overwrite, and then another recorded entry. If
    // the visible form were prepared again, both checks below would show it.
    envios->setProperty("ModoApertura", u"moaConsulta"_s);
    pulsa(u"bbtnInfEnviosAge"_s);
    acciones->ejecuta(u"acEnvios"_s);
    EXPECT_EQ(envios->property("ModoApertura").toString(), u"moaConsulta"_s);
    EXPECT_EQ(envios->NomMenu(), u"bbtnEnviosAge"_s);
    EXPECT_EQ(VentanaPrueba::creadas.value(u"TfEnvios"_s), 1);
    // Hidden again (another opener), it is prepared as a new shipment.
    envios->hide();
    acciones->ejecuta(u"acEnvios"_s);
    EXPECT_EQ(envios->property("ModoApertura").toString(), u"moaEnvio"_s);
}

TEST_F(AccionesMainTest, ReloadingTheLocalTablesNeedsTheCurrentDatabaseAndTheOwnBranch)
{
    struct Case {
        const char* base;
        const char* agencia;
        int recargas;
        const char* mensaje;
    };
    const char* rechazo =
        "No se pueden recargar las tablas locales si se está conectado a una liquidación cerrada o si se ha hecho un cambio multidelegación";
    SesionActiva.CodAgenciaLogin = u"000001"_s;
    // One condition fails at a time: the first case has another database, the second a branch
    // other than CodAgenciaLogin. The third meets both and is the only one that reaches the
    // reload.
    for (const Case& c : {Case{"HIST2020", "000001", 0, rechazo}, Case{"ACTUAL", "000002", 0, rechazo},
                          Case{"ACTUAL", "000001", 1, "Proceso finalizado"}}) {
        SCOPED_TRACE(c.base);
        recargas = 0;
        SesionActiva.BaseDatosActiva = QString::fromLatin1(c.base);
        SesionActiva.CodAgencia = QString::fromLatin1(c.agencia);
        // Created anew for each case, so the single box expected below belongs to this run.
        MessageBoxRecorder boxes;
        acciones->ejecuta(u"acRectbLocales"_s);
        EXPECT_EQ(recargas, c.recargas);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes().first().title, u"Información"_s);
        EXPECT_EQ(boxes.boxes().first().text, QString::fromUtf8(c.mensaje));
        EXPECT_FALSE(accion(u"acRectbLocales"_s)->isChecked());
    }
}

TEST_F(AccionesMainTest, DialogsOfTheSession)
{
    // The first accepted user configuration stops the next ones looking up their record.
    acciones->ejecuta(u"acConfUsuario"_s);
    // The first window opens while the flag is still true and gets BuscaRegShow from it; accepting
    // it clears the flag, so the second window gets false.
    EXPECT_TRUE(vista(u"TfConfVarConfUsu"_s, u"BuscaRegShow"_s).toBool());
    EXPECT_FALSE(buscaConfUsuario);
    acciones->ejecuta(u"acConfUsuario"_s);
    EXPECT_FALSE(vista(u"TfConfVarConfUsu"_s, u"BuscaRegShow"_s).toBool());

    // The historical database: a change of database is applied only when the mode changed.
    acciones->ejecuta(u"acAccHistoricoAge"_s);
    // The plain test window leaves BaseDatosActiva as it was, so no change is applied.
    EXPECT_EQ(cambiosBase, 0);
    // Registers another factory for the class, whose window switches the database when it is
    // accepted. The action then finds a different database after the dialog and calls the host
    // once.
    const core::Registration otra = RegistroVentanas::global().registra(u"TfAccHistorico"_s, [] {
        auto* w = new VentanaPrueba(u"TfAccHistorico"_s);
        QObject::connect(w, &QDialog::accepted, [] { SesionActiva.BaseDatosActiva = u"HIST2020"_s; });
        return w;
    });
    acciones->ejecuta(u"acAccHistoricoCli"_s);
    EXPECT_EQ(cambiosBase, 1);
    EXPECT_FALSE(accion(u"acAccHistoricoCli"_s)->isChecked());
}

} // namespace
