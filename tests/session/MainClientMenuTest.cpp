#include "session/MainClientMenu.h"

#include "data/ManejaTeclado.h"
#include "framework/forms/appFicherosLocales.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/MenuBarKeys.h"
#include "session/AccionesMainDatos.h"
#include "session/AccionesMain.h"
#include "session/MenuPrincipalDatos.h"
#include "session/TfMainClient.h"
#include "platform/core/Translator.h"
#include "tests/session/MenuSupport.h"
#include "tests/session/SessionSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/Teclado.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include <map>

using namespace Qt::Literals::StringLiterals;
using menutest::SessionValuesGuard;

namespace {

// Finds the bar an entry hangs from by climbing the parent names until one has no parent.
// QHash::value gives an empty string for an unknown key, so a bar's own name, or a name missing
// from the table, comes back unchanged. The climb ends only if the table holds no cycle of
// parents.
QString barDe(const QString& name)
{
    QHash<QString, QString> parent;
    for (const MenuEntry& e : EntradasMenuPrincipal)
        parent.insert(QString::fromUtf8(e.name), QString::fromUtf8(e.parent));
    QString n = name;
    while (!parent.value(n).isEmpty())
        n = parent.value(n);
    return n;
}

// Pins the size of the menu data, so an entry lost, added or moved to another bar shows up as a
// changed total. Nested entries count for the bar at the top of their chain, not for their direct
// parent.
TEST(MainMenuDataTest, TotalsOfTheMenusBarsAndActions)
{
    std::map<std::pair<QString, int>, int> count;
    for (const MenuEntry& e : EntradasMenuPrincipal)
        ++count[{barDe(QString::fromUtf8(e.name)), int(e.kind)}];
    // The index operator adds a zero for a pair not yet counted, so a missing bar or kind reads as
    // 0 and fails its comparison instead of throwing. That insertion is why the map is captured by
    // reference and is not const.
    const auto n = [&](const char* bar, MenuEntry::Kind kind) { return count[{QString::fromUtf8(bar), int(kind)}]; };
    EXPECT_EQ(n("barMainAge", MenuEntry::Kind::Item), 160);
    EXPECT_EQ(n("barMainAge", MenuEntry::Kind::SubMenu), 28);
    EXPECT_EQ(n("barMainCli", MenuEntry::Kind::Item), 32);
    EXPECT_EQ(n("barMainCli", MenuEntry::Kind::SubMenu), 9);
    EXPECT_EQ(n("barBotonesAge", MenuEntry::Kind::Button), 149);
    // Dividers stand between groups, so n of them make n + 1 groups: 12 dividers give the 13
    // expected here, and 7 give the 8 of the customer bar.
    EXPECT_EQ(n("barBotonesAge", MenuEntry::Kind::Divider) + 1, 13);
    EXPECT_EQ(n("barBotonesCli", MenuEntry::Kind::Button), 32);
    EXPECT_EQ(n("barBotonesCli", MenuEntry::Kind::Divider) + 1, 8);

    // The three totals belong together: of 181 rows, 17 have autoCheck off, which leaves 164 with
    // it on, and 174 have an opening row, which leaves 7 without one. A new action changes the
    // first total and perhaps the others.
    EXPECT_EQ(FilasAccionesMain.size(), 181u);
    int sinAutoCheck = 0;
    int abren = 0;
    for (const ActionRow& row : FilasAccionesMain) {
        sinAutoCheck += row.autoCheck ? 0 : 1;
        abren += row.opening != OpeningRow::None ? 1 : 0;
    }
    EXPECT_EQ(sinAutoCheck, 17);
    EXPECT_EQ(abren, 174);
}

// Follows the link between the two tables in both directions. The first loop requires an existing
// action for each item and button; the second starts from the action rows and requires the items
// they name to lead back to them, under the right bar. Buttons are left out of the way back, since
// a row names menu items alone.
TEST(MainMenuDataTest, EveryItemRunsAnActionWhoseRowNamesThatItem)
{
    QHash<QString, const ActionRow*> acciones;
    for (const ActionRow& row : FilasAccionesMain)
        acciones.insert(QString::fromUtf8(row.name), &row);
    QHash<QString, QString> itemAccion;
    for (const MenuEntry& e : EntradasMenuPrincipal) {
        if (e.kind != MenuEntry::Kind::Item && e.kind != MenuEntry::Kind::Button)
            continue;
        const QString action = QString::fromUtf8(e.action);
        // Sub-menus and dividers were skipped above, so a missing or misspelt action name stops
        // the test here with the entry's name.
        ASSERT_TRUE(acciones.contains(action)) << e.name;
        if (e.kind == MenuEntry::Kind::Item)
            itemAccion.insert(QString::fromUtf8(e.name), action);
    }
    for (const ActionRow& row : FilasAccionesMain) {
        for (const auto& [item, bar] : {std::pair{row.itemAge, "barMainAge"}, std::pair{row.itemCli, "barMainCli"}}) {
            const QString name = QString::fromUtf8(item);
            // An action may have an item in one bar and none in the other; the empty side has
            // nothing to check.
            if (name.isEmpty())
                continue;
            SCOPED_TRACE(name.toStdString());
            // An item absent from the menu table yields an empty string here, so it fails against
            // the row's name instead of passing unnoticed.
            EXPECT_EQ(itemAccion.value(name), QString::fromUtf8(row.name));
            EXPECT_EQ(barDe(name), QString::fromLatin1(bar));
        }
    }
    // The 160 agency items plus the 32 customer items. The hash merges equal names, so the sum
    // also proves that no item name is used twice across the two bars.
    EXPECT_EQ(itemAccion.size(), 192);
}

// A menu linked to its actions, in a window that is not shown unless a test does so.
// ConfiguraMenus is left to the tests, so until then the entries reflect the data and the
// registered windows, with no profile applied.
class MainClientMenuTest : public ::testing::Test {
protected:
    MainClientMenuTest() : ventanas({u"TfEnvios"_s, u"TfManClientes"_s, u"TfInfEnvios"_s, u"TfManTarifasRep"_s,
                                     u"TfManTarifasRepExcCli"_s})
    {
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodUsuario = u"U1"_s;
        ventana.Crea();
        // Menu and actions need each other: the actions take the menu in their constructor, so the
        // menu comes first and learns of them afterwards through enlaza.
        menu = new MainClientMenu(&ventana);
        acciones = new AccionesMain(ventana, *menu);
        menu->enlaza(*acciones);
    }

    // The name must be one the manager holds, because visible and enabled use the result without a
    // null check.
    QAction* item(const QString& name) const { return menu->bmngMain().action(name); }
    bool visible(const QString& name) const { return item(name)->isVisible(); }
    bool enabled(const QString& name) const { return item(name)->isEnabled(); }

    // Members are destroyed in reverse order, so declaring the guard first keeps the temporary
    // folder and the session values in place until the windows are gone. For the same reason the
    // registrations below outlive the window that uses them.
    SessionValuesGuard guard;
    menutest::VentanasRegistradas ventanas;
    TfFormBase ventana;
    MainClientMenu* menu = nullptr;
    AccionesMain* acciones = nullptr;
    // Closed and empty until a test passes it to llenaPerfiles, which defines its fields and opens
    // it.
    dataset::MemTable perfiles;
};

TEST_F(MainClientMenuTest, TheBuiltBarsHoldTheDataInOrder)
{
    EXPECT_EQ(menu->bmngMain().objectName(), u"bmngMain"_s);
    // The agency and the customer have a menu bar and a button bar apiece. All four exist from the
    // start; ConfiguraMenus later decides which pair shows.
    EXPECT_EQ(menu->bmngMain().bars().size(), 4);
    QMenu* envios = menu->bmngMain().menu(u"bsiEnviosAge"_s);
    ASSERT_NE(envios, nullptr);
    EXPECT_EQ(envios->title(), u"Envíos"_s);
    EXPECT_EQ(envios->actions().first()->objectName(), u"bbtnEnviosAge"_s);
    EXPECT_EQ(menu->caption(u"bbtnTarifasRepExcCli"_s), u"Excepciones tarifas de repartidor"_s);
    // A button without a caption of its own shows its action's.
    EXPECT_EQ(menu->caption(u"bbtnEnviosB"_s), u"Envíos"_s);
    EXPECT_EQ(menu->accionDe(u"bbtnInfConsDatosRutasB"_s), u"acInfConsDatosRutas"_s);
    QComboBox* estilo = menu->combo(u"mncbEstiloAge"_s);
    ASSERT_NE(estilo, nullptr);
    EXPECT_EQ(estilo->count(), 5);
    EXPECT_EQ(estilo->currentIndex(), 1);
    EXPECT_EQ(estilo->itemText(1), u"OfficceXP"_s);
    // Each combo of "Útiles" under its caption.
    for (const auto& [nombre, caption] : {std::pair{u"mncbEstiloAge"_s, u"Estilo"_s}, {u"mncbIdiomaAge"_s, u"Idioma"_s},
                                          {u"mncbEstiloCli"_s, u"Estilo"_s}, {u"mncbIdiomaCli"_s, u"Idioma"_s}}) {
        SCOPED_TRACE(nombre.toStdString());
        QComboBox* combo = menu->combo(nombre);
        ASSERT_NE(combo, nullptr);
        // The label is searched from the combo's parent, so the two must share a container that
        // holds no other label. The buddy link checked below is what makes the label's mnemonic
        // move the focus to the combo.
        auto* etiqueta = combo->parentWidget()->findChild<QLabel*>();
        ASSERT_NE(etiqueta, nullptr);
        EXPECT_EQ(etiqueta->text(), caption);
        EXPECT_EQ(etiqueta->buddy(), combo);
    }
}

// The order of activation matters throughout, since the menu lists windows from the most recently
// active to the oldest.
TEST_F(MainClientMenuTest, TheWindowMenuListsTheOpenWindowsAndChoosingOneActivatesIt)
{
    // A failed assertion inside the lambda leaves only the lambda, and the test goes on. Waiting
    // for the activation is needed because the window system grants it later than the call.
    const auto activa = [](QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    };
    QWidget envios;
    envios.setWindowTitle(u"Envíos"_s);
    QWidget recogidas;
    recogidas.setWindowTitle(u"Recogidas"_s);
    activa(ventana);
    QMenu* menuVentana = menu->bmngMain().menu(u"dxBarSubItem21"_s);
    ASSERT_NE(menuVentana, nullptr);
    EXPECT_EQ(menuVentana->title(), u"Ventana"_s);
    // The list is brought up to date when the menu is about to show, so the signal is emitted by
    // hand and no popup has to open. Hidden entries are skipped, a separator reads "-" and a
    // checked entry gets " *".
    const auto entradas = [menuVentana] {
        Q_EMIT menuVentana->aboutToShow();
        QStringList textos;
        for (QAction* a : menuVentana->actions())
            if (a->isVisible())
                textos.append(a->isSeparator() ? u"-"_s : a->text() + (a->isChecked() ? u" *"_s : QString()));
        return textos;
    };
    EXPECT_EQ(entradas(), QStringList{u"Cascada"_s}) << "no window open";
    activa(envios);
    activa(recogidas);
    activa(ventana);
    // Activated in the order Envíos, Recogidas, main window: the main window is left out,
    // Recogidas comes first as the latest of the others and carries the check mark, and Envíos
    // follows.
    EXPECT_EQ(entradas(), (QStringList{u"Cascada"_s, u"-"_s, u"Recogidas *"_s, u"Envíos"_s}));
    EXPECT_EQ(entradas(), (QStringList{u"Cascada"_s, u"-"_s, u"Recogidas *"_s, u"Envíos"_s})) << "opened again, listed once";
    for (QAction* a : menuVentana->actions())
        if (a->text() == u"Envíos"_s)
            a->trigger();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&envios));
    recogidas.close();
    activa(ventana);
    // Choosing Envíos made it the last active window before the main one, so it now has the mark,
    // and the closed Recogidas is gone from the list.
    EXPECT_EQ(entradas(), (QStringList{u"Cascada"_s, u"-"_s, u"Envíos *"_s}));
}

// Runs without ConfiguraMenus, so what is disabled here comes from the registrations and the
// session's steps, not from a profile.
TEST_F(MainClientMenuTest, AnUnregisteredWindowLeavesItsEntriesDisabled)
{
    EXPECT_TRUE(enabled(u"bbtnEnviosAge"_s));
    EXPECT_FALSE(enabled(u"bbtnProveedoresRep"_s));
    // The action itself is disabled, not just its menu entry, so other controls that run it are
    // closed too.
    EXPECT_FALSE(acciones->accion(u"acProveedoresRep"_s)->isEnabled());
    // Without the session's step the action is disabled too.
    EXPECT_FALSE(acciones->accion(u"acRectbLocales"_s)->isEnabled());
    // With no window but the main one the cascade has nothing to arrange.
    EXPECT_FALSE(acciones->accion(u"acCascada"_s)->isEnabled());
}

TEST_F(MainClientMenuTest, TheAgencyProfileHidesAndDisablesEntriesAndAnEmptySubMenu)
{
    SesionActiva.TipoLogin = 0;
    SesionActiva.TipoUsuario = u"3"_s;
    // The rights lead to three outcomes, checked below: LE leaves the entry visible and enabled,
    // SA visible but disabled, and NV hidden.
    menutest::llenaPerfiles(perfiles, {{u"bbtnEnviosAge"_s, u"LE"_s},
                                       {u"bbtnInfEnviosAge"_s, u"NV"_s},
                                       {u"bbtnCliente"_s, u"SA"_s},
                                       {u"bbtnTarifasRep"_s, u"NV"_s},
                                       {u"bbtnTarifasRepExcCli"_s, u"NV"_s}});
    menu->ConfiguraMenus(*acciones, perfiles, nullptr);

    EXPECT_EQ(menu->barraPrincipal(), u"barMainAge"_s);
    EXPECT_TRUE(enabled(u"bbtnEnviosAge"_s));
    EXPECT_TRUE(visible(u"bbtnEnviosAge"_s));
    EXPECT_FALSE(visible(u"bbtnInfEnviosAge"_s));
    EXPECT_TRUE(visible(u"bbtnCliente"_s));
    EXPECT_FALSE(enabled(u"bbtnCliente"_s));
    // A registered window without a profile row: disabled.
    EXPECT_FALSE(enabled(u"bbtnInfEnviosDistribucion"_s));
    // With bbtnTarifasRep and bbtnTarifasRepExcCli both NV, the sub-menu that would open on
    // nothing is hidden as well. bsiEnviosAge stays, because bbtnEnviosAge is still visible in it.
    EXPECT_FALSE(menu->bmngMain().menu(u"bsiTarifas"_s)->menuAction()->isVisible());
    EXPECT_TRUE(menu->bmngMain().menu(u"bsiEnviosAge"_s)->menuAction()->isVisible());
    // The empty "Ayuda" sub-menu is hidden.
    EXPECT_FALSE(menu->bmngMain().menu(u"dxBarSubItem8"_s)->menuAction()->isVisible());
    // Buttons follow the main-menu item of their action.
    EXPECT_TRUE(visible(u"bbtnEnviosB"_s));
    EXPECT_TRUE(enabled(u"bbtnEnviosB"_s));
    EXPECT_FALSE(visible(u"bbtnInfEnviosAgeB"_s));
    EXPECT_FALSE(enabled(u"bbtnClienteB"_s));

    // The window has not been shown, so isVisible would be false for both bars; isVisibleTo tells
    // whether the bar would appear once its window does.
    EXPECT_FALSE(menu->bmngMain().bar(u"barMainCli"_s)->isVisibleTo(&ventana));
    EXPECT_TRUE(menu->bmngMain().bar(u"barMainAge"_s)->isVisibleTo(&ventana));
    // ConfiguraMenus also writes to the session which entry and caption stand for the profiles
    // window of this kind of login.
    EXPECT_EQ(SesionActiva.NomMenuPerfiles, u"bbtnPerfilesAge"_s);
    EXPECT_EQ(SesionActiva.CaptionMenuPerfiles, u"Perfiles de acceso agencias"_s);
}

TEST_F(MainClientMenuTest, TheUserTypeHidesTheStatistics)
{
    struct Case {
        const char* tipo;
        bool estadisticas;
        bool produccion;
    };
    // Type 1 sees no statistics, type 2 sees them without the production report, and type 3 sees
    // both. The same menu is set up three times, so what type 1 hid has to come back for type 2.
    for (const Case& c : {Case{"1", false, false}, Case{"2", true, false}, Case{"3", true, true}}) {
        SCOPED_TRACE(c.tipo);
        SesionActiva.TipoLogin = 0;
        SesionActiva.TipoUsuario = QString::fromLatin1(c.tipo);
        QList<QPair<QString, QString>> rows;
        // Every entry of the sub-menu is granted LE, so whatever is hidden afterwards is due to
        // the user type and not to the profile.
        for (const QString& name : menu->elementos(u"bsiEstadisticas"_s))
            rows.append({name, u"LE"_s});
        dataset::MemTable tabla;
        menutest::llenaPerfiles(tabla, rows);
        menu->ConfiguraMenus(*acciones, tabla, nullptr);
        EXPECT_EQ(menu->bmngMain().menu(u"bsiEstadisticas"_s)->menuAction()->isVisible(), c.estadisticas);
        EXPECT_EQ(acciones->accion(u"acInfProduccion"_s)->isVisible(), c.produccion);
        EXPECT_EQ(acciones->accion(u"acInfEstEnvios"_s)->isVisible(), c.estadisticas);
        EXPECT_EQ(visible(u"bbtnInfProduccion"_s), c.produccion);
    }
}

TEST_F(MainClientMenuTest, ACustomerWithoutShipmentReportsSeesNeitherEntryNorButton)
{
    SesionActiva.TipoLogin = 1;
    SesionActiva.CodCliente = u"C1"_s;
    menutest::llenaPerfiles(perfiles, {{u"bbtnEnviosCli"_s, u"LE"_s},
                                       {u"bbtnInfEnviosCli"_s, u"LE"_s},
                                       {u"bbtnValEnviosCli"_s, u"LE"_s}});
    dataset::MemTable avanzados;
    menutest::abreLocal(avanzados, u"tbPerfilesAv"_s, u"V_NOM t50; V_VALOR t10"_s);
    const auto fila = [&](const QString& nombre, const QString& valor) {
        avanzados.append();
        avanzados.setValue(u"V_NOM"_s, core::Variant(nombre));
        avanzados.setValue(u"V_VALOR"_s, core::Variant(valor));
        avanzados.post();
    };
    // The advanced values override the profile: bbtnInfEnviosCli and bbtnValEnviosCli hold LE
    // above and are hidden all the same, along with their buttons. The values are stored as the
    // texts "True" and "False", and DenegarModEnv ends as a flag in the session.
    fila(u"PesEnvios"_s, u"False"_s);
    fila(u"DenegarModEnv"_s, u"True"_s);
    menu->ConfiguraMenus(*acciones, perfiles, &avanzados);

    EXPECT_EQ(menu->barraPrincipal(), u"barMainCli"_s);
    EXPECT_TRUE(visible(u"bbtnEnviosCli"_s));
    for (const QString& name : {u"bbtnInfEnviosCli"_s, u"bbtnInfEnviosCliB"_s, u"bbtnEnvImprEtiqCli"_s, u"bbtnValEnviosCli"_s,
                                u"bbtnValEnviosCliB"_s})
        EXPECT_FALSE(visible(name)) << name.toStdString();
    EXPECT_TRUE(SesionActiva.DenegarModEnv);
    EXPECT_FALSE(menu->bmngMain().bar(u"barMainAge"_s)->isVisibleTo(&ventana));
}

// The layout file must be written whether or not the user's preferences are loaded automatically,
// so both settings are tried on the same menu.
TEST_F(MainClientMenuTest, WithoutAUserLayoutTheDefaultButtonsAreSavedAsIt)
{
    QStringList fullRights;
    for (const MenuEntry& e : EntradasMenuPrincipal)
        if (e.kind == MenuEntry::Kind::Item)
            fullRights.append(QString::fromUtf8(e.name));
    QList<QPair<QString, QString>> rows;
    for (const QString& n : fullRights)
        rows.append({n, u"LE"_s});
    menutest::llenaPerfiles(perfiles, rows);
    SesionActiva.TipoLogin = 0;
    SesionActiva.TipoUsuario = u"3"_s;
    for (const bool automatica : {false, true}) {
        SCOPED_TRACE(automatica);
        SesionActiva.CargaPreferenciasAuto = automatica;
        const QString ini = DirectorioUsuario(u"ini"_s) + u"bmngMainAge.ini"_s;
        // The first pass leaves the file behind; without removing it the second would start with a
        // user layout and prove nothing.
        QFile::remove(ini);
        menu->ConfiguraMenus(*acciones, perfiles, nullptr);
        ASSERT_TRUE(QFileInfo::exists(ini));
        EXPECT_TRUE(QFileInfo::exists(DirectorioUsuario(u"ini"_s) + u"bmngMainAge.dft"_s));
        // The user's file holds the default content.
        TfFormBase otra;
        // A second menu reads the file back, so the check depends on what was saved and not on the
        // state of the menu that saved it.
        MainClientMenu leido(&otra);
        ASSERT_TRUE(CargaBarras(leido.bmngMain(), u"bmngMainAge"_s, u".ini"_s));
        QStringList shown;
        // The bar's elements include dividers, and a name may have no action, so both are filtered
        // out before counting. Of the bar's 149 buttons the default shows 30.
        for (const QString& name : leido.elementos(u"barBotonesAge"_s))
            if (QAction* a = leido.bmngMain().action(name); a && !a->isSeparator() && a->isVisible())
                shown.append(name);
        EXPECT_EQ(shown.size(), 30);
        EXPECT_TRUE(shown.contains(u"bbtnEnviosB"_s));
        EXPECT_FALSE(shown.contains(u"bbtnInfComFiestaB"_s));
    }
    // Loaded automatically, the user's layout is what shows.
    EXPECT_TRUE(visible(u"bbtnEnviosB"_s));
    // This button has to show only while its action is enabled; with the action disabled either
    // state is accepted.
    EXPECT_TRUE(visible(u"bbtnAnunciosB"_s) || !acciones->accion(u"acAnuncios"_s)->isEnabled());
    EXPECT_FALSE(visible(u"bbtnInfComFiestaB"_s));
}

TEST_F(MainClientMenuTest, TheLanguageChangesOnlyWithNoOtherWindowOpen)
{
    QComboBox* idioma = menu->combo(u"mncbIdiomaAge"_s);
    ASSERT_NE(idioma, nullptr);
    EXPECT_EQ(idioma->itemText(0), u"es_ES_def"_s);
    // An extra last entry gives the test a language to change to, whatever the combo was filled
    // with.
    idioma->addItem(u"xx"_s);
    ventana.show();
    {
        // The inner block sets the lifetime: the second window is destroyed at its end, so the
        // same change can be tried again with only the main window open, which does not count as
        // an obstacle.
        TfFormBase informe;
        informe.show();
        MessageBoxRecorder boxes;
        idioma->setCurrentIndex(idioma->count() - 1);
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_EQ(boxes.texts().first(),
                  u"Para cambiar el idioma, debe cerrar primero todos los formularios de la aplicación."_s);
        // The refused change is undone in the combo, so it goes on showing the language in force.
        EXPECT_EQ(idioma->currentIndex(), 0);
    }
    MessageBoxRecorder boxes;
    idioma->setCurrentIndex(idioma->count() - 1);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(idioma->currentIndex(), idioma->count() - 1);
    EXPECT_EQ(menu->combo(u"mncbEstiloAge"_s)->currentIndex(), 1);
    // The translator is shared by the whole process, so the first language is chosen again and the
    // loaded texts are cleared, or later tests would compare captions in another language.
    idioma->setCurrentIndex(0);
    core::Translator::clear();
    ventana.hide();
}

// V_APLICABLE decides who gets a link: A goes to the agency, C to the customer and X to both. The
// rows get ids 1, 2 and 3 in that order and the buttons are named after them, so login 0 is
// offered bbtnBoton1 and bbtnBoton3, and login 1 bbtnBoton2 and bbtnBoton3.
TEST_F(MainClientMenuTest, LinkButtonsAreOfferedByTheSessionKind)
{
    struct Case {
        quint8 tipoLogin;
        QStringList offered;
        const char* padre;
    };
    for (const Case& c : {Case{0, {u"bbtnBoton1"_s, u"bbtnBoton3"_s}, "bsiUtilesAge"},
                          Case{1, {u"bbtnBoton2"_s, u"bbtnBoton3"_s}, "bsiUtilesCli"}}) {
        SCOPED_TRACE(int(c.tipoLogin));
        SesionActiva.TipoLogin = c.tipoLogin;
        TfFormBase otra;
        // A new menu for each case, because CreaBotonesUtiles adds buttons to it and those of the
        // first login would still be there for the second.
        MainClientMenu m(&otra);
        dataset::MemTable botones;
        menutest::abreLocal(botones, u"tbConsVarGenBotonesUtiles"_s, u"I_ID i; IM_ICONO bl; V_DES t30; V_URL t250; V_APLICABLE t1"_s);
        int id = 0;
        for (const QString& aplicable : {u"A"_s, u"C"_s, u"X"_s}) {
            botones.append();
            botones.setValue(u"I_ID"_s, core::Variant(++id));
            botones.setValue(u"V_DES"_s, core::Variant(u"Enlace "_s + aplicable));
            botones.setValue(u"V_URL"_s, core::Variant(u"https://example.net/"_s + aplicable));
            botones.setValue(u"V_APLICABLE"_s, core::Variant(aplicable));
            botones.post();
        }
        m.CreaBotonesUtiles(botones);
        EXPECT_EQ(m.ExcepcionesMenu(), c.offered);
        for (const QString& name : c.offered) {
            QAction* a = m.bmngMain().action(name);
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(m.bmngMain().menu(QString::fromLatin1(c.padre))->actions().contains(a));
        }
        EXPECT_EQ(m.caption(c.offered.last()), u"Enlace X"_s);
    }
}

} // namespace

namespace {

// Here the real main window sets up its own menu after a login, instead of the fixture calling
// ConfiguraMenus with a table made by the test.
TEST(MainClientMenuSession, ABranchLoginGetsTheAgencyMenusWithItsProfile)
{
    sessiontest::Session s;
    TfMainClient& w = s.mainWindow();
    MessageBoxRecorder boxes;
    w.show();
    // The wait also ends when the program asks to exit, so a failed login goes straight to the
    // checks below instead of using up the 30 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.BuscaConfUsuario() || !s.exits.isEmpty(); }, 30000));
    MainClientMenu& menu = w.Menu();
    EXPECT_EQ(menu.barraPrincipal(), MainClientMenu::BarMainAge);
    EXPECT_TRUE(menu.bmngMain().bar(MainClientMenu::BarMainAge)->isVisible());
    EXPECT_TRUE(menu.bmngMain().bar(MainClientMenu::BarBotonesAge)->isVisible());
    EXPECT_FALSE(menu.bmngMain().bar(MainClientMenu::BarMainCli)->isVisible());
    EXPECT_FALSE(menu.bmngMain().bar(MainClientMenu::BarBotonesCli)->isVisible());
    EXPECT_EQ(SesionActiva.NomMenuPerfiles, u"bbtnPerfilesAge"_s);
    EXPECT_TRUE(QFileInfo::exists(DirectorioUsuario(u"ini"_s) + u"bmngMainAge.dft"_s));
    EXPECT_TRUE(QFileInfo::exists(DirectorioUsuario(u"ini"_s) + u"bmngMainAge.ini"_s));
    // The reports action is enabled only with the reports window registered.
    EXPECT_EQ(w.Acciones().accion(u"acInformes"_s)->isEnabled(), RegistroVentanas::global().estaRegistrada(u"TfManReports"_s));
    // The answer is queued first, since a question asked during close has to find it ready.
    boxes.queue(QMessageBox::Yes);
    w.close();
}

} // namespace

// A clerk without a mouse reaches every menu of the session's set by F10 and the arrows, and by
// Alt with the title's letter (pressed again for the next title that shares it); Esc leaves the
// bar without closing the window, and Enter on an entry runs its action.
TEST_F(MainClientMenuTest, EveryMenuOfTheSessionsSetIsReachedByKeys)
{
    struct Titulo {
        const char* caption;
        Qt::Key letra;
        int pulsaciones; // the title's place among those that share its letter
    };
    struct Conjunto {
        int tipoLogin;
        QList<Titulo> titulos;
    };
    // The titles are listed in the order they have on the bar, which is compared too. In the
    // agency set R, I, C and E are shared by two titles each: Alt+R selects Reparto the first time
    // and Recogidas the second, hence the 2. The customer set shares no letter.
    const QList<Conjunto> conjuntos = {
        {0,
         {{"Mantenimientos", Qt::Key_M, 1}, {"Envíos", Qt::Key_E, 1}, {"Reparto", Qt::Key_R, 1}, {"Trazabilidad", Qt::Key_T, 1},
          {"Auxiliares", Qt::Key_A, 1}, {"Incidencias", Qt::Key_I, 1}, {"Cargos", Qt::Key_C, 1}, {"Recogidas", Qt::Key_R, 2},
          {"Informes", Qt::Key_I, 2}, {"Config.", Qt::Key_C, 2}, {"Útiles", Qt::Key_U, 1}, {"Estadísticas", Qt::Key_E, 2},
          {"Ventana", Qt::Key_V, 1}}},
        {1,
         {{"Mantenimientos", Qt::Key_M, 1}, {"Envíos", Qt::Key_E, 1}, {"Recogidas", Qt::Key_R, 1}, {"Trazabilidad", Qt::Key_T, 1},
          {"Configuración", Qt::Key_C, 1}, {"Útiles", Qt::Key_U, 1}, {"Servicios locales", Qt::Key_S, 1},
          {"Facturación", Qt::Key_F, 1}}},
    };
    ManejaTeclado teclado;
    // The fixture's window does not place the bars itself, so they are put at the top of its
    // layout, which has to be a box layout for this cast.
    static_cast<QBoxLayout*>(ventana.layout())->insertWidget(0, menu->zonaBarras());
    ventana.resize(1400, 600);
    QList<QPair<QString, QString>> derechos;
    for (const MenuEntry& e : EntradasMenuPrincipal)
        if (e.kind == MenuEntry::Kind::Item)
            derechos.append({QString::fromUtf8(e.name), u"LE"_s});
    // Items of both bars are granted, so one table serves both logins and no title is missing for
    // want of rights. User type 3, set next, keeps "Estadísticas" in the agency set.
    menutest::llenaPerfiles(perfiles, derechos);
    SesionActiva.TipoUsuario = u"3"_s;
    for (const Conjunto& conjunto : conjuntos) {
        SCOPED_TRACE(conjunto.tipoLogin);
        SesionActiva.TipoLogin = conjunto.tipoLogin;
        menu->ConfiguraMenus(*acciones, perfiles, nullptr);
        ASSERT_TRUE(testsupport::activaVentana(ventana));
        widgets::MenuBarKeys* teclas = menu->bmngMain().menuBarKeys();
        ASSERT_NE(teclas, nullptr);
        QStringList vistos;
        for (QToolButton* t : teclas->titles())
            vistos.append(t->defaultAction()->text());
        QStringList esperados;
        for (const Titulo& t : conjunto.titulos)
            esperados.append(QString::fromUtf8(t.caption));
        EXPECT_EQ(vistos, esperados);
        for (const Titulo& t : conjunto.titulos) {
            const QString caption = QString::fromUtf8(t.caption);
            SCOPED_TRACE(caption.toStdString());
            QMenu* abierto = testsupport::abreMenuPrincipal(caption);
            ASSERT_NE(abierto, nullptr) << "by F10 and the arrows";
            // The first Esc closes the open menu and the second leaves the bar. Both are needed so
            // that the next title starts with nothing selected.
            testsupport::pulsa(Qt::Key_Escape);
            testsupport::pulsa(Qt::Key_Escape);
            EXPECT_TRUE(testsupport::tituloSeleccionado().isEmpty());
            for (int i = 0; i < t.pulsaciones; ++i)
                testsupport::pulsa(t.letra, Qt::AltModifier);
            const bool compartida = std::count_if(conjunto.titulos.begin(), conjunto.titulos.end(),
                                                  [&](const Titulo& o) { return o.letra == t.letra; }) > 1;
            // A letter used by one title opens its menu at once, while a shared letter only
            // selects the title, so Down is needed to open it.
            if (compartida) {
                EXPECT_EQ(testsupport::tituloSeleccionado(), caption);
                testsupport::pulsa(Qt::Key_Down);
            }
            ASSERT_NE(testsupport::menuAbierto(), nullptr) << "by Alt and its letter";
            EXPECT_EQ(testsupport::menuAbierto()->title(), caption);
            testsupport::pulsa(Qt::Key_Escape);
            testsupport::pulsa(Qt::Key_Escape);
        }
        EXPECT_TRUE(ventana.isVisible()) << "Esc left the bar, not the window";
    }

    // The loop ended with the customer set, so the agency menus are set up again before an entry
    // is chosen.
    SesionActiva.TipoLogin = 0;
    menu->ConfiguraMenus(*acciones, perfiles, nullptr);
    ASSERT_TRUE(testsupport::activaVentana(ventana));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Envíos"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Envíos"_s}));
    // The fixture cleared this counter when it registered the windows, so exactly one TfEnvios
    // comes from the entry just chosen.
    EXPECT_EQ(menutest::VentanaPrueba::creadas.value(u"TfEnvios"_s), 1);
    ventana.hide();
}
