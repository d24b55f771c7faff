/*
 * Exercises profile rights at three points: applying them to the bars of a window, assigning
 * profiles to users, and opening the rights of one window for each profile. The dialogs are
 * replaced by a recording double that the tests put in the core registry, where the code under
 * test finds it; the assertions then read what the double was handed. Input comes from memory
 * tables filled by hand. Registrations and globals that point at test locals have to be released
 * before the test ends.
 */
#include "framework/forms/appPerfiles.h"

#include "SampleForm.h"
#include "platform/core/Registry.h"
#include "platform/widgets/BarManager.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

using appPerfilesTest = FormsTest;

// Opens a memory table that stands alone: with fetching switched off, open() brings no rows, and
// the fields must be set before it. The pointer returned is the caller's own table, so ownership
// does not change.
dataset::MemTable* localTable(dataset::MemTable& t, const QString& logical, const QString& fields)
{
    t.setLogicalName(logical);
    t.setFields(dataset::FieldDefParser::parse(fields));
    t.setFetchEnabled(false);
    t.setLogChanges(false);
    t.open();
    return &t;
}

void addFieldValues(dataset::MemTable& t, const dataset::FieldValues& row)
{
    t.insertRows({row}, false);
}

// Takes the place of the real dialogs. Calls are counted and their arguments copied into members,
// so they can be checked after the opening function has returned; a later call overwrites the
// earlier values.
struct AbridorDialogosPerfilesFalso : AbridorDialogosPerfiles {
    // What the assignment dialog reports back; AbreAsigPerfUsuario hands it on as its own result.
    bool answer = true;
    int asig = 0;
    int conf = 0;
    QList<dataset::FieldValues> rows;
    ConfPerfVentana datos;
    QStringList soloLectura;

    bool MuestraAsigPerfUsuario(const QString&, const QString&, dataset::MemTable&, dataset::MemTable& t,
                                const QStringList& ro) override
    {
        ++asig;
        rows = t.extractRows();
        soloLectura = ro;
        return answer;
    }
    void MuestraConfPerfVentana(const ConfPerfVentana& d, dataset::MemTable& t, const QStringList& ro) override
    {
        ++conf;
        datos = d;
        rows = t.extractRows();
        soloLectura = ro;
    }
};

// Compares names exactly and gives the first match. A field the row lacks yields an empty variant,
// so isEmpty() cannot tell an absent field from an empty one.
core::Variant valueOf(const dataset::FieldValues& row, const QString& field)
{
    for (const auto& v : row)
        if (v.fieldName == field)
            return v.value;
    return {};
}

} // namespace

TEST_F(appPerfilesTest, BarEntriesTakeTheirRights)
{
    QWidget window;
    widgets::BarManager bars(&window, QStringLiteral("bmAge"));
    using K = widgets::BarItem::Kind;
    // Two submenus on one bar: smEnvios keeps visible entries, while in smOcultos both buttons get
    // hidden and the separator is all that remains.
    bars.build({barItem(QStringLiteral("barPrincipal"), K::Bar),
                barItem(QStringLiteral("smEnvios"), K::SubMenu, QStringLiteral("barPrincipal"), QStringLiteral("Envíos")),
                barItem(QStringLiteral("acEnvios"), K::Button, QStringLiteral("smEnvios"), QStringLiteral("Envíos")),
                barItem(QStringLiteral("acRecogidas"), K::Button, QStringLiteral("smEnvios"), QStringLiteral("Recogidas")),
                barItem(QStringLiteral("acCargos"), K::Button, QStringLiteral("smEnvios"), QStringLiteral("Cargos")),
                barItem(QStringLiteral("acAlbaranes"), K::Button, QStringLiteral("smEnvios"), QStringLiteral("Albaranes")),
                barItem(QStringLiteral("smOcultos"), K::SubMenu, QStringLiteral("barPrincipal"), QStringLiteral("Ocultos")),
                barItem(QStringLiteral("acOculto1"), K::Button, QStringLiteral("smOcultos"), QStringLiteral("Uno")),
                barItem(QStringLiteral("sep1"), K::Separator, QStringLiteral("smOcultos")),
                barItem(QStringLiteral("acOculto2"), K::Button, QStringLiteral("smOcultos"), QStringLiteral("Dos"))});
    // LE and SL leave the button enabled, SA disables it and NV hides it. acAlbaranes gets no
    // right at all, the case that must end up visible but disabled.
    addRight(QStringLiteral("acEnvios"), QStringLiteral("LE"));
    addRight(QStringLiteral("acRecogidas"), QStringLiteral("SL"));
    addRight(QStringLiteral("acCargos"), QStringLiteral("SA"));
    addRight(QStringLiteral("acOculto1"), QStringLiteral("NV"));
    addRight(QStringLiteral("acOculto2"), QStringLiteral("NV"));
    AplicaPerfilBarra(bars, perfiles);

    using A = widgets::BarManager::Access;
    EXPECT_EQ(bars.access(QStringLiteral("acEnvios")), A::Enabled);
    EXPECT_EQ(bars.access(QStringLiteral("acRecogidas")), A::Enabled);
    EXPECT_EQ(bars.access(QStringLiteral("acCargos")), A::Disabled);
    EXPECT_EQ(bars.access(QStringLiteral("acAlbaranes")), A::Disabled); // no row
    EXPECT_TRUE(bars.action(QStringLiteral("acAlbaranes"))->isVisible());
    EXPECT_EQ(bars.access(QStringLiteral("acOculto1")), A::Hidden);
    EXPECT_FALSE(bars.action(QStringLiteral("acOculto1"))->isVisible());
    EXPECT_TRUE(bars.menu(QStringLiteral("smEnvios"))->menuAction()->isVisible());
    // A submenu disappears once its buttons are all hidden; sep1 does not keep it on the bar.
    EXPECT_FALSE(bars.menu(QStringLiteral("smOcultos"))->menuAction()->isVisible());
}

TEST_F(appPerfilesTest, TheAssignmentDialogListsEveryUserWithTheirProfile)
{
    AbridorDialogosPerfilesFalso dialogs;
    // The registry is given a pointer to the local double. Declared after it, the registration is
    // destroyed first when the test leaves early.
    core::Registration registration = core::registerOne<AbridorDialogosPerfiles*>(&dialogs);
    dataset::MemTable usuarios;
    localTable(usuarios, QStringLiteral("CONS_USUARIOS_PERF"),
               QStringLiteral("V_COD t5; V_NOM t50; V_COD_AGE t6; I_ID_PERF_ADM i; I_ID_PERF_AGE i; I_ID_PERF_CR i"));
    // The three users differ in I_ID_PERF_AGE: 7, 8 and 0, the last meaning no profile.
    addFieldValues(usuarios, {{QStringLiteral("V_COD"), QStringLiteral("ANA")}, {QStringLiteral("V_NOM"), QStringLiteral("Ana")},
                      {QStringLiteral("V_COD_AGE"), QStringLiteral("000123")}, {QStringLiteral("I_ID_PERF_AGE"), 7}});
    addFieldValues(usuarios, {{QStringLiteral("V_COD"), QStringLiteral("LUIS")}, {QStringLiteral("V_NOM"), QStringLiteral("Luis")},
                      {QStringLiteral("V_COD_AGE"), QStringLiteral("000123")}, {QStringLiteral("I_ID_PERF_AGE"), 8}});
    addFieldValues(usuarios, {{QStringLiteral("V_COD"), QStringLiteral("EVA")}, {QStringLiteral("V_NOM"), QStringLiteral("Eva")},
                      {QStringLiteral("V_COD_AGE"), QStringLiteral("000123")}, {QStringLiteral("I_ID_PERF_AGE"), 0}});
    dataset::MemTable perfilesAge;
    localTable(perfilesAge, QStringLiteral("ACC_PERFILES_AGE"), QStringLiteral("I_ID i; V_DES t50; V_COD_AGE t6"));
    // The agency code of a profile decides its creator: blank for id 7 gives Administrador, 000123
    // for id 8 gives Agencia.
    addFieldValues(perfilesAge, {{QStringLiteral("I_ID"), 7}, {QStringLiteral("V_COD_AGE"), QStringLiteral(" ")}});
    addFieldValues(perfilesAge, {{QStringLiteral("I_ID"), 8}, {QStringLiteral("V_COD_AGE"), QStringLiteral("000123")}});

    EXPECT_TRUE(AbreAsigPerfUsuario(usuarios, perfilesAge, QStringLiteral("acAsigPerfUsuario"), QStringLiteral("Asignación")));
    ASSERT_EQ(dialogs.rows.size(), 3);
    // The dialog gets rows of another layout: I_ID_PERF comes from the user's I_ID_PERF_AGE, and
    // V_CREADO_POR is worked out from the profile row with that id.
    EXPECT_EQ(valueOf(dialogs.rows[0], QStringLiteral("I_ID_PERF")).toInt(), 7);
    EXPECT_EQ(valueOf(dialogs.rows[0], QStringLiteral("V_CREADO_POR")).toString(), QStringLiteral("Administrador"));
    EXPECT_EQ(valueOf(dialogs.rows[1], QStringLiteral("V_CREADO_POR")).toString(), QStringLiteral("Agencia"));
    // Id 0 reaches the dialog as an empty value rather than as 0, and without a creator.
    EXPECT_TRUE(valueOf(dialogs.rows[2], QStringLiteral("I_ID_PERF")).isEmpty());
    EXPECT_EQ(valueOf(dialogs.rows[2], QStringLiteral("V_CREADO_POR")).toString(), QString());
    EXPECT_EQ(dialogs.soloLectura.size(), 4);

    dialogs.answer = false;
    EXPECT_FALSE(AbreAsigPerfUsuario(usuarios, perfilesAge, QStringLiteral("acAsigPerfUsuario"), QStringLiteral("Asignación")));
    registration.withdraw();
    // Without a registered dialog the result is false, the same as for a dialog that was
    // cancelled.
    EXPECT_FALSE(AbreAsigPerfUsuario(usuarios, perfilesAge, QStringLiteral("acAsigPerfUsuario"), QStringLiteral("Asignación")));
}

TEST_F(appPerfilesTest, ThePermissionCommandOpensTheWindowsRightsPerProfile)
{
    AbridorDialogosPerfilesFalso dialogs;
    core::Registration registration = core::registerOne<AbridorDialogosPerfiles*>(&dialogs);
    SesionActiva.NomMenuPerfiles = QStringLiteral("bbtnPerfilesAge");
    SesionActiva.CaptionMenuPerfiles = QStringLiteral("Perfiles");
    // The right goes under the session's profiles menu name, not under the form's own, and is in
    // place before the form is created.
    addRight(SesionActiva.NomMenuPerfiles, QStringLiteral("LE"));
    dataset::MemTable consPerf;
    localTable(consPerf, QStringLiteral("CONS_PERF_AGE"), QStringLiteral("I_ID i; V_DES t50; V_TIPO t2"));
    // Reopened by the command: the rows come back from the table's own store.
    consPerf.setFetchEnabled(true);
    // The second profile leaves V_TIPO unset: it has no right on this window yet.
    struct Fetch : dataset::TableFetcher {
        void fetch(dataset::MemTable& t) override
        {
            t.insertRows({{{QStringLiteral("I_ID"), 1}, {QStringLiteral("V_DES"), QStringLiteral("Tráfico")},
                           {QStringLiteral("V_TIPO"), QStringLiteral("LE")}},
                          {{QStringLiteral("I_ID"), 2}, {QStringLiteral("V_DES"), QStringLiteral("Nuevo")}}},
                         true);
        }
    } fetch;
    consPerf.setFetcher(&fetch);
    // The command reaches its profiles through this global, so it is set before the trigger and
    // goes back to null at the end, since consPerf dies with the test.
    TablaPerfilesVentana = &consPerf;

    auto form = std::unique_ptr<TfMuestra>(TfFormBase::Nuevo<TfMuestra>());
    // These two identify the window whose rights are edited and come out as NomMenuAcceso and
    // CaptionMenuAcceso, whereas NomMenu carries the session's profiles menu.
    form->setNomMenu(QStringLiteral("acMuestra"));
    form->setCaptionMenu(QStringLiteral("Muestra"));
    ASSERT_TRUE(form->accion(QStringLiteral("miEstablecePermisos"))->isEnabled());
    form->accion(QStringLiteral("miEstablecePermisos"))->trigger();
    ASSERT_EQ(dialogs.conf, 1);
    EXPECT_EQ(dialogs.datos.TipoPerf, TTipoPerf::tpAge);
    EXPECT_EQ(dialogs.datos.NomMenu, QStringLiteral("bbtnPerfilesAge"));
    EXPECT_EQ(dialogs.datos.NomMenuAcceso, QStringLiteral("acMuestra"));
    EXPECT_EQ(dialogs.datos.CaptionMenuAcceso, QStringLiteral("Muestra"));
    EXPECT_EQ(consPerf.param(QStringLiteral("V_NOM_MENU"))->toString(), QStringLiteral("acMuestra"));
    EXPECT_EQ(consPerf.param(QStringLiteral("V_COD_AGE"))->toString(), QStringLiteral("000123"));
    ASSERT_EQ(dialogs.rows.size(), 2);
    EXPECT_EQ(valueOf(dialogs.rows[0], QStringLiteral("V_TIPO")).toString(), QStringLiteral("LE"));
    // B_NUEVO follows from V_TIPO: false for the profile with LE, true for the one without a type.
    EXPECT_FALSE(valueOf(dialogs.rows[0], QStringLiteral("B_NUEVO")).toBool());
    EXPECT_TRUE(valueOf(dialogs.rows[1], QStringLiteral("B_NUEVO")).toBool());

    TablaPerfilesVentana = nullptr;
    registration.withdraw();
    SesionActiva.CaptionMenuPerfiles.clear();
}
