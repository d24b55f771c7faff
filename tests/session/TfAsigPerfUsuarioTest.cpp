#include "session/TfAsigPerfUsuario.h"

#include "platform/widgets/GridTableView.h"
#include "tests/session/ProfileTestSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList usuarios{u"ANA"_s, u"LUIS"_s, u"EVA"_s, u"PEPE"_s, u"RUTH"_s, u"JUAN"_s};

struct AsigPerfFixture {
    explicit AsigPerfFixture(bool administrador) : s(administrador)
    {
        sessiontest::openLocal(perfiles, u"ACC_PERFILES_AGE"_s, u"I_ID i; V_DES t60; V_COD_AGE t6"_s,
                               {{{u"I_ID"_s, 1}, {u"V_DES"_s, u"General"_s}, {u"V_COD_AGE"_s, u" "_s}},
                                {{u"I_ID"_s, 2}, {u"V_DES"_s, u"Tráfico"_s}, {u"V_COD_AGE"_s, u"000001"_s}}});
        QList<dataset::FieldValues> rows;
        for (const QString& cod : usuarios)
            rows.append({{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD"_s, cod}, {u"V_NOM"_s, cod.toLower()}, {u"I_ID_PERF"_s, 1},
                         {u"V_CREADO_POR"_s, u"Administrador"_s}});
        sessiontest::openLocal(tabla, u"tbAsigPerf"_s, u"V_COD_AGE t6; V_COD t5; V_NOM t60; I_ID_PERF i; V_CREADO_POR t15"_s, rows);
        form = std::make_unique<TfAsigPerfUsuario>(perfiles, tabla);
        form->setNomMenu(u"acAsigPerfUsuario"_s);
        form->Crea();
        form->show();
        form->tvAsigPerf->setFocusedRow(2);
        form->tvAsigPerf->selectRows({0, 1, 2, 3, 4});
    }
    QString valor(const QString& cod, const QString& campo)
    {
        return tabla.lookup(u"V_COD"_s, {cod}, campo).toString();
    }

    sessiontest::ProfileServer s;
    sessiontest::OwnRights rights{{{u"acAsigPerfUsuario"_s, u"LE"_s}}};
    dataset::MemTable perfiles;
    dataset::MemTable tabla;
    std::unique_ptr<TfAsigPerfUsuario> form;
};

} // namespace

TEST(TfAsigPerfUsuarioTest, AProfileChosenOnOneRowGoesToEverySelectedRowWithItsOwner)
{
    AsigPerfFixture f(true);
    // The grid's editor writes the focused row, one of the selected; the other selected rows follow.
    ASSERT_TRUE(usuarios.mid(0, 5).contains(f.tabla.value(u"V_COD"_s).toString()));
    f.tabla.edit();
    f.tabla.setValue(u"I_ID_PERF"_s, 2);
    f.tabla.post();
    QCoreApplication::processEvents();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(usuarios[i].toStdString());
        EXPECT_EQ(f.valor(usuarios[i], u"I_ID_PERF"_s), u"2"_s);
        EXPECT_EQ(f.valor(usuarios[i], u"V_CREADO_POR"_s), u"Agencia"_s);
    }
    EXPECT_EQ(f.valor(u"JUAN"_s, u"I_ID_PERF"_s), u"1"_s);

    f.form->tvAsigPerf->selectRows({0, 1, 2, 3, 4});
    f.form->AsignaPerfil(1);
    EXPECT_EQ(f.valor(u"EVA"_s, u"V_CREADO_POR"_s), u"Administrador"_s); // a general profile
    EXPECT_EQ(TfAsigPerfUsuario::ColumnaPerfil(u"ACC_PERFILES_CR"_s), u"I_ID_PERF_CR"_s);
    EXPECT_EQ(TfAsigPerfUsuario::ColumnaPerfil(u"ACC_PERFILES_ADM"_s), u"I_ID_PERF_ADM"_s);
}

TEST(TfAsigPerfUsuarioTest, AcceptingSendsOneUpdatePerChangedUser)
{
    AsigPerfFixture f(true);
    f.form->tvAsigPerf->selectRows({1});
    f.form->AsignaPerfil(2);
    f.tabla.locate(u"V_COD"_s, u"JUAN"_s);
    f.tabla.edit();
    f.tabla.setValue(u"V_COD"_s, u"JU'AN"_s);
    f.tabla.post();
    const QString esperado = u"UPDATE USUARIOS SET I_ID_PERF_AGE = 2 WHERE V_COD = 'LUIS' "
                             "UPDATE USUARIOS SET I_ID_PERF_AGE = 1 WHERE V_COD = 'JU''AN'"_s;
    EXPECT_EQ(TfAsigPerfUsuario::Sentencias(f.perfiles.logicalName(), f.tabla), esperado);

    MessageBoxRecorder boxes(QMessageBox::Yes);
    f.form->accept();
    EXPECT_EQ(f.form->result(), QDialog::Accepted);
    EXPECT_EQ(f.s.sqlSent(), QStringList{esperado});
    EXPECT_EQ(f.s.rows(u"USUARIOS"_s, u"V_COD t5 K; I_ID_PERF_AGE i"_s, {u"V_COD"_s, u"I_ID_PERF_AGE"_s}),
              (QStringList{u"ANA;1"_s, u"LUIS;2"_s}));
}

TEST(TfAsigPerfUsuarioTest, NoBatchWithoutChangesAndNoneAcceptedFromABranchUser)
{
    {
        AsigPerfFixture f(true);
        MessageBoxRecorder boxes;
        f.form->accept();
        EXPECT_TRUE(f.s.sqlSent().isEmpty());
        EXPECT_TRUE(boxes.texts().isEmpty());
    }
    AsigPerfFixture f(false);
    f.form->AsignaPerfil(2);
    MessageBoxRecorder boxes(QMessageBox::Yes);
    f.form->accept();
    EXPECT_EQ(f.s.sqlSent().size(), 1);
    EXPECT_TRUE(f.form->isVisible());
    EXPECT_EQ(f.s.rows(u"USUARIOS"_s, u"V_COD t5 K; I_ID_PERF_AGE i"_s, {u"I_ID_PERF_AGE"_s}), (QStringList{u"1"_s, u"1"_s}));
}
