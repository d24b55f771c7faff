/*
 * Loads a JPEG into the incident picture dialog, accepts it, and reads the blob back from the demo
 * server's own database file to compare it byte for byte with the source. The dialog edits a table
 * built in the test, so the profile row, the menu name, the incident GUID and the table are all in
 * place before the dialog opens.
 */
#include "shipments/form/TfEdImgEnviosInc.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/widgets/DataSource.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/StoredImage.h"

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace shipmentstest;
using dataset::MemTable;

TEST(TfEdImgEnviosIncTest, APictureIsStoredOnTheServerUnderTheIncident)
{
    testsupport::TempDir dir;
    const QString database = dir.file(u"servidor.db"_s);
    OnDemoServer s(QString(), false, {u"--database"_s, database});
    ASSERT_TRUE(s.loggedIn);
    MemTable& perfiles = s.d->client.tbPerfiles;
    DataModules::openLocal(perfiles);
    // The profile row names the same menu that setNomMenu receives below; the two strings have to
    // stay equal.
    perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnEnviosAge"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
    MemTable imagenes;
    imagenes.setObjectName(u"tbEnvIncidenciasImg"_s);
    imagenes.setFields(dataset::FieldDefParser::parse(
        u"U_GUID g; U_GUID_ENV_INC g; V_NOM_FIC t100; V_TIPO_FIC t10; V_OBS m; IM_IMAGEN bl; D_FEC_HORA_ALTA dt"_s));
    imagenes.setFetchEnabled(false);
    imagenes.open();
    QImage golpe(64, 48, QImage::Format_RGB32);
    golpe.fill(Qt::darkGreen);
    const QString fichero = dir.file(u"golpe.jpg"_s);
    ASSERT_TRUE(golpe.save(fichero, "JPEG"));

    std::unique_ptr<TfEdImgEnviosInc> w(TfFormBase::Nuevo<TfEdImgEnviosInc>());
    EXPECT_EQ(fEdImgEnviosInc, w.get());
    EXPECT_EQ(w->windowTitle(), u"Imagen de incidencia"_s);
    w->setNomMenu(u"bbtnEnviosAge"_s);
    w->setValorGuidRel(u"{11111111-2222-3333-4444-555555555555}"_s);
    w->dsDADataSource()->setTable(&imagenes);
    w->setModo(TModoDatos::moInsercion);
    w->open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    MessageBoxRecorder boxes;
    w->CargaFichero(fichero);
    EXPECT_TRUE(w->bAcepta()->isEnabled());
    QTest::mouseClick(w->bAcepta(), Qt::LeftButton);
    // The recorded message texts go into the failure output, so a dialog that stays open also
    // shows what it complained about.
    EXPECT_FALSE(w->isVisible()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(imagenes.value(u"U_GUID_ENV_INC"_s).toString(), u"{11111111-2222-3333-4444-555555555555}"_s);

    QFile leido(fichero);
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    // The table holds the GUID in braces, while the database row is looked up without them.
    EXPECT_EQ(testsupport::storedBlob(database, u"SELECT IM_IMAGEN FROM IMAGENES_ENV_INCIDENCIAS "
                                                u"WHERE U_GUID_ENV_INC = '11111111-2222-3333-4444-555555555555'"_s),
              leido.readAll());
    // Destroying the dialog must also reset the global pointer that was checked after its
    // creation.
    w.reset();
    EXPECT_EQ(fEdImgEnviosInc, nullptr);
}
