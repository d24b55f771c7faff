/*
 * Checks the agency profile editor over three tables, each with its own adapter: the profile, its
 * menu options and its advanced permissions. Showing the form reconciles the stored options with
 * the current menu: missing entries are added, stale ones dropped, and rights lowered to those of
 * the editing user. The advanced permissions are edited in a second window that shares the same
 * local table. Nothing reaches the server tables until the profile itself is accepted, which saves
 * the three together.
 */
#include "session/TfEdPerfilesAge.h"

#include "platform/widgets/DataSource.h"
#include "platform/widgets/GridTableView.h"
#include "session/TfConfVarPerfAgeAv.h"
#include "tests/session/ProfileTestSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TestTableAdapter.h"

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString camposPerfil = u"I_ID i K; V_COD_AGE t6 R; V_DES t60; CV_CREADO_POR t13 C"_s;
const QString camposOpciones = u"I_ID_PERF i KR; V_NOM_MENU t50 KR; V_TIPO t2 R; CB_NUEVO b C; CV_NOM_MENU t250 C"_s;
const QString camposAvanzados = u"I_ID_PERF i K; V_NOM t15 K; V_GRUPO t15; CV_GRUPO t60 C; CV_DES t100 C; V_VALOR t500; "
                                "CV_VALOR_DES t100 C; V_TIPO t1; B_REL_TABLA b; I_TAMANNO i"_s;

// The third argument names the parent, and the captions along that chain give the description of
// an option: acCargos under smEnvios becomes "Envíos > Cargos". The fixture lists acEnlace as an
// exception, so it must not become an option despite being in this menu.
QList<widgets::BarItem> menu()
{
    using K = widgets::BarItem::Kind;
    return {sessiontest::barItem(u"barAge"_s, K::Bar, {}, {}), sessiontest::barItem(u"smEnvios"_s, K::SubMenu, u"barAge"_s, u"Envíos"_s),
            sessiontest::barItem(u"acEnvios"_s, K::Button, u"smEnvios"_s, u"Envíos"_s), sessiontest::barItem(u"acCargos"_s, K::Button, u"smEnvios"_s, u"Cargos"_s),
            sessiontest::barItem(u"acRecogidas"_s, K::Button, u"smEnvios"_s, u"Recogidas"_s),
            sessiontest::barItem(u"acEnlace"_s, K::Button, u"smEnvios"_s, u"Enlace"_s)};
}

dataset::FieldValues opcion(const QString& menu, const QString& tipo)
{
    return {{u"I_ID_PERF"_s, 5}, {u"V_NOM_MENU"_s, menu}, {u"V_TIPO"_s, tipo}};
}

// Opens a profile with id 5 in edit mode. The editing user has "SL" on acEnvios, "LE" on
// acRecogidas and nothing on acCargos, which gives the tests three different ceilings for the
// rights on offer.
struct EdPerfilesFixture {
    explicit EdPerfilesFixture(const QString& codAgencia = u"000001"_s, const QString& derechoVentana = u"LE"_s)
        : rights({{u"bbtnPerfilesAge"_s, derechoVentana}, {u"acEnvios"_s, u"SL"_s}, {u"acRecogidas"_s, u"LE"_s}})
    {
        perfilServidor.addServerRow({{u"I_ID"_s, 5}, {u"V_COD_AGE"_s, codAgencia}, {u"V_DES"_s, u"Tráfico"_s}});
        // acViejo is no longer in the menu and must disappear. miEstablecePermisos is not in the
        // menu either, yet it has to survive, so being absent from the menu is not enough for a
        // row to be dropped.
        for (const auto& row : {opcion(u"acEnvios"_s, u"LE"_s), opcion(u"acViejo"_s, u"LE"_s), opcion(u"miEstablecePermisos"_s, u"SL"_s)})
            opcionesServidor.addServerRow(row);
        // One advanced permission that is still known and one that is not: after saving, the first
        // keeps its value and the second is gone.
        avanzadosServidor.addServerRow({{u"I_ID_PERF"_s, 5}, {u"V_NOM"_s, u"BorraEnvio"_s}, {u"V_VALOR"_s, u"True"_s}});
        avanzadosServidor.addServerRow({{u"I_ID_PERF"_s, 5}, {u"V_NOM"_s, u"Obsoleto"_s}, {u"V_VALOR"_s, u"True"_s}});
        // Each local table copies its name and fields from its own server table, so the pairs
        // cannot drift apart. This has to come before the open() calls, which need the fetcher.
        for (auto [t, a] : {std::pair{&perfiles, &perfilServidor}, {&opciones, &opcionesServidor}, {&avanzados, &avanzadosServidor}}) {
            t->setLogicalName(a->server().logicalName());
            t->setFields(a->server().declaredFields());
            t->setFetcher(a);
        }
        perfiles.open();
        opciones.open();
        avanzados.open();
        form.reset(TfFormBase::Nuevo<TfEdPerfilesAge>(opciones, avanzados));
        form->setNomMenu(u"bbtnPerfilesAge"_s);
        form->setMenuPrincipal(menu());
        form->setMenuExcepciones({u"acEnlace"_s});
        // Menu, exceptions, data source and mode are all in place before show(), as the tests read
        // the reconciled options as soon as the fixture is built.
        form->dsDADataSource()->setTable(&perfiles);
        form->setModo(TModoDatos::moEdicion);
        perfiles.edit();
        form->show();
    }
    QString tipo(const QString& menu) { return opciones.lookup(u"V_NOM_MENU"_s, {menu}, u"V_TIPO"_s).toString(); }
    // Grid rows may be ordered differently from table records, so each row is translated through
    // tablePositionOfRow() before reading. An unknown name records a failure and returns 0,
    // because a gtest ASSERT cannot be used in a function that returns a value.
    int fila(const QString& menu)
    {
        for (int i = 0; i < form->grdOpciones->rowCount(); ++i)
            if (opciones.valueAt(form->grdOpciones->tablePositionOfRow(i), opciones.fieldIndex(u"V_NOM_MENU"_s)).toString() == menu)
                return i;
        ADD_FAILURE() << "no row for " << menu.toStdString();
        return 0;
    }

    sessiontest::SessionValues values;
    sessiontest::OwnRights rights;
    TestTableAdapter perfilServidor{u"MantenimientosService"_s, u"ACC_PERFILES_AGE"_s, dataset::FieldDefParser::parse(camposPerfil)};
    TestTableAdapter opcionesServidor{u"MantenimientosService"_s, u"ACC_PERFILES_AGE_D"_s, dataset::FieldDefParser::parse(camposOpciones)};
    TestTableAdapter avanzadosServidor{u"MantenimientosService"_s, u"ACC_PERFILES_AGE_AV"_s,
                                       dataset::FieldDefParser::parse(camposAvanzados)};
    dataset::MemTable perfiles, opciones, avanzados;
    // Last member, so it is destroyed before the tables it was given.
    std::unique_ptr<TfEdPerfilesAge> form;
};

} // namespace

TEST(TfEdPerfilesAgeTest, TheOptionsFollowTheMenuCappedToTheEditorsRights)
{
    EdPerfilesFixture f;
    EXPECT_EQ(f.tipo(u"acEnvios"_s), u"SL"_s); // "LE" lowered to the editor's "SL"
    EXPECT_EQ(f.tipo(u"acCargos"_s), u"SA"_s);
    // A new option starts at "SA" even where the editor holds "LE": the editor's right is a
    // ceiling, not a default.
    EXPECT_EQ(f.tipo(u"acRecogidas"_s), u"SA"_s);
    EXPECT_EQ(f.tipo(u"miEstablecePermisos"_s), u"SL"_s);
    EXPECT_FALSE(f.opciones.locate(u"V_NOM_MENU"_s, u"acViejo"_s));
    EXPECT_FALSE(f.opciones.locate(u"V_NOM_MENU"_s, u"acEnlace"_s));
    EXPECT_TRUE(f.form->EsNueva(u"acCargos"_s));
    EXPECT_FALSE(f.form->EsNueva(u"acEnvios"_s));
    EXPECT_EQ(f.opciones.lookup(u"V_NOM_MENU"_s, {u"acCargos"_s}, u"CV_NOM_MENU"_s).toString(), u"Envíos > Cargos"_s);

    // The list runs NV, SA, SL, LE and stops at the editor's own right: three entries for "SL",
    // four for "LE", and only the first two where the editor has no right at all.
    EXPECT_EQ(f.form->DerechosOfrecidos(f.fila(u"acEnvios"_s)), (QStringList{u"NV"_s, u"SA"_s, u"SL"_s}));
    EXPECT_EQ(f.form->DerechosOfrecidos(f.fila(u"acCargos"_s)), (QStringList{u"NV"_s, u"SA"_s}));
    EXPECT_EQ(f.form->DerechosOfrecidos(f.fila(u"acRecogidas"_s)), (QStringList{u"NV"_s, u"SA"_s, u"SL"_s, u"LE"_s}));
    const widgets::GridColumn* tipo = f.form->grdOpciones->columnByName(u"grdOpcionesV_TIPO"_s);
    const auto propiedades = tipo->editPropertiesHandler()(f.fila(u"acCargos"_s));
    ASSERT_TRUE(propiedades);
    // The grid's editor must offer the same two entries as DerechosOfrecidos gives for this row;
    // index 1 is "SA".
    ASSERT_EQ(propiedades->imageItems.size(), 2);
    EXPECT_EQ(propiedades->imageItems[1].description, u"Sin acceso"_s);
    EXPECT_TRUE(f.form->bAcepta()->isEnabled());
}

TEST(TfEdPerfilesAgeTest, AcceptingSavesTheProfileWithItsOptionsAndAdvancedPermissions)
{
    EdPerfilesFixture f;
    // Registered before the click, since it has to act while the advanced window is up. The window
    // is closed with reject(), and the edit must survive that: here closing is not cancelling, and
    // the change waits in the shared table for the profile to be accepted.
    sessiontest::whenShown<TfConfVarPerfAgeAv>([](TfConfVarPerfAgeAv& w) {
        EXPECT_FALSE(w.bAcepta->isVisible());
        EXPECT_EQ(w.bCancela->text(), u"Cerrar"_s);
        ASSERT_TRUE(w.tabla().locate(u"V_NOM"_s, u"GestSiniestros"_s));
        EXPECT_EQ(w.tabla().value(u"CV_DES"_s).toString(), u"Permitir gestión de siniestros"_s);
        w.tabla().edit();
        w.tabla().setValue(u"V_VALOR"_s, u"True"_s);
        w.tabla().post();
        w.reject();
    });
    f.form->tbtnAvanzadosClick();
    // The server supplied two rows, so the rest were added by opening the window, GestSiniestros
    // among them.
    EXPECT_EQ(f.avanzados.recordCount(), 11);
    EXPECT_TRUE(f.form->HayCambios());

    MessageBoxRecorder boxes(QMessageBox::Yes);
    f.form->accept();
    EXPECT_EQ(f.form->result(), QDialog::Accepted) << boxes.texts().join(u'|').toStdString();
    // From here on the names refer to the server tables, hiding the idea of the local ones: these
    // checks are about what was really saved.
    dataset::MemTable& opciones = f.opcionesServidor.server();
    EXPECT_FALSE(opciones.locate(u"V_NOM_MENU"_s, u"acViejo"_s));
    ASSERT_TRUE(opciones.locate(u"V_NOM_MENU"_s, u"acCargos"_s));
    // Rows added locally must carry the id of the profile, or they would be saved without
    // belonging to it.
    EXPECT_EQ(opciones.value(u"I_ID_PERF"_s).toInt(), 5);
    EXPECT_EQ(opciones.value(u"V_TIPO"_s).toString(), u"SA"_s);
    EXPECT_EQ(opciones.lookup(u"V_NOM_MENU"_s, {u"acEnvios"_s}, u"V_TIPO"_s).toString(), u"SL"_s);
    dataset::MemTable& avanzados = f.avanzadosServidor.server();
    EXPECT_EQ(avanzados.recordCount(), 11);
    EXPECT_EQ(avanzados.lookup(u"V_NOM"_s, {u"GestSiniestros"_s}, u"V_VALOR"_s).toString(), u"True"_s);
    EXPECT_EQ(avanzados.lookup(u"V_NOM"_s, {u"GestSiniestros"_s}, u"I_ID_PERF"_s).toInt(), 5);
    EXPECT_EQ(avanzados.lookup(u"V_NOM"_s, {u"BorraEnvio"_s}, u"V_VALOR"_s).toString(), u"True"_s);
    EXPECT_FALSE(avanzados.locate(u"V_NOM"_s, u"Obsoleto"_s));
    // Being new means not yet saved, so the mark goes away after accepting.
    EXPECT_FALSE(f.form->EsNueva(u"acCargos"_s));
}

TEST(TfEdPerfilesAgeTest, AGeneralProfileOrAReadOnlyEditorCannotAccept)
{
    {
        // A blank agency code makes the profile a general one, which can be neither accepted nor
        // deleted here even with the "LE" right. The case below reverses it: an ordinary agency,
        // but a user with only "SL".
        EdPerfilesFixture f(u" "_s);
        EXPECT_FALSE(f.form->bAcepta()->isEnabled());
        EXPECT_FALSE(f.form->botonBarra(u"bbtnBorrar"_s)->isEnabled());
    }
    EdPerfilesFixture f(u"000001"_s, u"SL"_s);
    EXPECT_FALSE(f.form->bAcepta()->isEnabled());
}
