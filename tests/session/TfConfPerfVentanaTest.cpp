#include "session/TfConfPerfVentana.h"

#include "platform/widgets/GridTableView.h"
#include "session/DialogosPerfiles.h"
#include "tests/session/ProfileTestSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TestTableAdapter.h"

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString camposVentana = u"I_ID i; V_DES t60; V_TIPO t2; B_NUEVO b"_s;

QList<dataset::FieldValues> filas()
{
    return {{{u"I_ID"_s, 1}, {u"V_DES"_s, u"Tráfico"_s}, {u"V_TIPO"_s, u"LE"_s}, {u"B_NUEVO"_s, false}},
            {{u"I_ID"_s, 2}, {u"V_DES"_s, u"Nuevo"_s}, {u"V_TIPO"_s, u"SA"_s}, {u"B_NUEVO"_s, true}},
            {{u"I_ID"_s, 3}, {u"V_DES"_s, u"Almacén"_s}, {u"V_TIPO"_s, u"SA"_s}, {u"B_NUEVO"_s, true}}};
}

void cambia(dataset::MemTable& t, int id, const QString& tipo)
{
    ASSERT_TRUE(t.locate(u"I_ID"_s, id));
    t.edit();
    t.setValue(u"V_TIPO"_s, tipo);
    t.post();
}

struct Dialog {
    Dialog(dataset::MemTable& t, const QString& nomMenuAcceso)
        : form(new TfConfPerfVentana(t))
    {
        form->setNomMenu(u"bbtnPerfilesAge"_s);
        form->setTipoPerf(TTipoPerf::tpAge);
        form->setNomMenuAcceso(nomMenuAcceso);
        form->setCaptionMenuAcceso(u"Muestra"_s);
        form->Crea();
        form->show();
    }
    std::unique_ptr<TfConfPerfVentana> form;
};

// The dialog on tbConfPerf over the stand-in, for a user with the right "LE" on profile maintenance.
struct ServerDialog {
    explicit ServerDialog(bool administrador) : s(administrador)
    {
        sessiontest::openLocal(t, u"tbConfPerf"_s, camposVentana, filas());
        d = std::make_unique<Dialog>(t, u"acMuestra"_s);
    }
    QStringList tipos() { return s.rows(u"ACC_PERFILES_AGE_D"_s, u"I_ID_PERF i K; V_NOM_MENU t50 K; V_TIPO t2"_s, {u"V_TIPO"_s}); }

    sessiontest::ProfileServer s;
    sessiontest::OwnRights rights{{{u"bbtnPerfilesAge"_s, u"LE"_s}}};
    dataset::MemTable t;
    std::unique_ptr<Dialog> d;
};

} // namespace

TEST(TfConfPerfVentanaTest, ChangedRowsBecomeInsertsOrUpdatesInLogOrder)
{
    dataset::MemTable t;
    sessiontest::openLocal(t, u"tbConfPerf"_s, camposVentana, filas());
    EXPECT_EQ(TfConfPerfVentana::Sentencias(TTipoPerf::tpAge, u"acMuestra"_s, t), QString());

    cambia(t, 2, u"SL"_s);
    cambia(t, 1, u"NV"_s);
    EXPECT_EQ(TfConfPerfVentana::Sentencias(TTipoPerf::tpAge, u"ac'Muestra"_s, t),
              u"insert into ACC_PERFILES_AGE_D (I_ID_PERF, V_NOM_MENU, V_TIPO) values (2,'ac''Muestra','SL') "
              "update ACC_PERFILES_AGE_D set V_TIPO = 'NV' where I_ID_PERF = 1 and V_NOM_MENU = 'ac''Muestra'"_s);

    const std::pair<TTipoPerf, const char*> tablas[] = {{TTipoPerf::tpAdm, "ACC_PERFILES_ADM_D"},
                                                        {TTipoPerf::tpAge, "ACC_PERFILES_AGE_D"},
                                                        {TTipoPerf::tpCR, "ACC_PERFILES_CR_D"},
                                                        {TTipoPerf::tpFactu, "ACC_PERFILES_D"}};
    for (const auto& [tipo, tabla] : tablas)
        EXPECT_EQ(TfConfPerfVentana::TablaDerechos(tipo), QString::fromLatin1(tabla));
}

TEST(TfConfPerfVentanaTest, OkNeedsTheRightToWriteOnProfileMaintenance)
{
    sessiontest::SessionValues values;
    SesionActiva.TipoLogin = 0;
    dataset::MemTable t;
    sessiontest::openLocal(t, u"tbConfPerf"_s, camposVentana, filas());
    for (const char* derecho : {"SL", "LE"}) {
        sessiontest::OwnRights rights({{u"bbtnPerfilesAge"_s, QString::fromLatin1(derecho)}});
        Dialog d(t, u"acMuestra"_s);
        EXPECT_EQ(d.form->bAcepta->isEnabled(), QByteArray(derecho) == "LE") << derecho;
        if (!d.form->bAcepta->isEnabled()) {
            d.form->accept();
            EXPECT_TRUE(d.form->isVisible()); // refused
        }
    }
}

TEST(TfConfPerfVentanaTest, AnAdministratorsChangesReachTheServerInOneBatch)
{
    ServerDialog f(true);
    sessiontest::ProfileServer& s = f.s;
    Dialog& d = *f.d;
    ASSERT_TRUE(d.form->bAcepta->isEnabled());

    cambia(f.t, 1, u"SL"_s);
    cambia(f.t, 2, u"LE"_s);
    MessageBoxRecorder boxes(QMessageBox::Yes);
    d.form->accept();
    EXPECT_EQ(boxes.texts(), QStringList{u"Se van a aplicar los cambios realizados. ¿Desea continuar?"_s}) << boxes.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(d.form->result(), QDialog::Accepted);
    EXPECT_FALSE(d.form->isVisible());
    EXPECT_EQ(s.sqlSent(), QStringList{u"update ACC_PERFILES_AGE_D set V_TIPO = 'SL' where I_ID_PERF = 1 and V_NOM_MENU = 'acMuestra' "
                                       "insert into ACC_PERFILES_AGE_D (I_ID_PERF, V_NOM_MENU, V_TIPO) values (2,'acMuestra','LE')"_s});
    EXPECT_EQ(s.rows(u"ACC_PERFILES_AGE_D"_s, u"I_ID_PERF i K; V_NOM_MENU t50 K; V_TIPO t2"_s,
                     {u"I_ID_PERF"_s, u"V_NOM_MENU"_s, u"V_TIPO"_s}),
              (QStringList{u"1;acMuestra;SL"_s, u"2;acMuestra;LE"_s}));
}

TEST(TfConfPerfVentanaTest, WithoutChangesAnEmptyBatchIsSentWithoutAsking)
{
    ServerDialog f(true);
    MessageBoxRecorder boxes;
    f.d->form->accept();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(f.s.sqlSent(), QStringList{QString()});
    EXPECT_FALSE(f.d->form->isVisible());
}

TEST(TfConfPerfVentanaTest, TheServerRefusesTheBatchOfAUserWhoIsNoAdministrator)
{
    ServerDialog f(false);
    cambia(f.t, 1, u"NV"_s);
    MessageBoxRecorder boxes(QMessageBox::Yes);
    f.d->form->accept();
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(f.s.sqlSent().size(), 1);
    // The error is shown; the dialog stays open with its change pending.
    EXPECT_TRUE(f.d->form->isVisible());
    EXPECT_TRUE(f.t.hasChanges());
    EXPECT_EQ(f.tipos(), QStringList{u"LE"_s});
}

TEST(TfConfPerfVentanaTest, TheServerRunsNothingOutsideTheProfileTables)
{
    sessiontest::ProfileServer s(true);
    const char* refused[] = {
        "delete from ACC_PERFILES_AGE_D",
        "update USUARIOS set V_NOM = 'x' where V_COD = 'ANA'",
        "insert into USUARIOS (V_COD) values ('EVA')",
        "update ACC_PERFILES_AGE_D set V_TIPO = (select V_VALOR from VARIABLES)",
        "update ACC_PERFILES_AGE_D set V_TIPO = 'LE'; drop table USUARIOS",
        "update ACC_PERFILES_AGE_D set V_TIPO = 'NV' where I_ID_PERF = 1; update USUARIOS set V_NOM = 'x'",
        "pragma writable_schema = 1",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        EXPECT_ANY_THROW(s.rcRemoteCommand.SQLExecuteCommand(QString::fromLatin1(sql)));
    }
    // All or none: the first statement of a refused batch left nothing behind.
    EXPECT_EQ(s.rows(u"ACC_PERFILES_AGE_D"_s, u"I_ID_PERF i K; V_NOM_MENU t50 K; V_TIPO t2"_s, {u"V_TIPO"_s}), QStringList{u"LE"_s});
    EXPECT_EQ(s.rows(u"USUARIOS"_s, u"V_COD t5 K; V_NOM t60"_s, {u"V_NOM"_s}), (QStringList{u"Ana"_s, u"Luis"_s}));
}

TEST(TfConfPerfVentanaTest, TheWindowPermissionsCommandOpensItAndTheChangeReachesTheServer)
{
    sessiontest::ProfileServer s(true);
    core::Registration registrados = RegistraDialogosPerfiles();
    const QString nomMenuPerfiles = SesionActiva.NomMenuPerfiles;
    SesionActiva.NomMenuPerfiles = u"bbtnPerfilesAge"_s;
    sessiontest::OwnRights rights({{u"bbtnPerfilesAge"_s, u"LE"_s}});
    TestTableAdapter consulta{u"ConsultasService"_s, u"CONS_PERF_AGE"_s, dataset::FieldDefParser::parse(u"I_ID i; V_DES t60; V_TIPO t2"_s)};
    consulta.addServerRow({{u"I_ID"_s, 1}, {u"V_DES"_s, u"Tráfico"_s}, {u"V_TIPO"_s, u"LE"_s}});
    consulta.addServerRow({{u"I_ID"_s, 2}, {u"V_DES"_s, u"Nuevo"_s}});
    dataset::MemTable perfiles;
    perfiles.setLogicalName(u"CONS_PERF_AGE"_s);
    perfiles.setFields(consulta.server().declaredFields());
    perfiles.setFetcher(&consulta);
    TablaPerfilesVentana = &perfiles;

    MessageBoxRecorder boxes(QMessageBox::Yes);
    sessiontest::whenShown<TfConfPerfVentana>([](TfConfPerfVentana& w) {
        EXPECT_EQ(w.NomMenuAcceso(), u"acMuestra"_s);
        dataset::MemTable& t = *w.tvConfPerf->table();
        EXPECT_EQ(t.lookup(u"I_ID"_s, {2}, u"V_TIPO"_s).toString(), u"SA"_s); // no right yet: "Sin acceso"
        cambia(t, 2, u"SL"_s);
        w.accept();
    });
    AbreConfPerfVentana(u"acMuestra"_s, u"Muestra"_s);
    EXPECT_EQ(s.sqlSent(),
              QStringList{u"insert into ACC_PERFILES_AGE_D (I_ID_PERF, V_NOM_MENU, V_TIPO) values (2,'acMuestra','SL')"_s});
    EXPECT_EQ(s.rows(u"ACC_PERFILES_AGE_D"_s, u"I_ID_PERF i K; V_NOM_MENU t50 K; V_TIPO t2"_s, {u"I_ID_PERF"_s, u"V_TIPO"_s}),
              (QStringList{u"1;LE"_s, u"2;SL"_s}));
    TablaPerfilesVentana = nullptr;
    registrados.withdraw();
    SesionActiva.NomMenuPerfiles = nomMenuPerfiles;
}
