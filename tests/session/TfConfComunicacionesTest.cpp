#include "session/TfConfComunicaciones.h"

#include "base/gorbSistema.h"
#include "platform/core/IniFile.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempDir.h"

#include <QtCore/QDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(TfConfComunicaciones, TheKeysAreKeptScrambledAndComeBackAsTyped)
{
    testsupport::TempDir dir;
    setDirectorioAplicacion(dir.path());
    const QString clave = u"A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6"_s;
    {
        std::unique_ptr<TfConfComunicaciones> w(TfFormBase::Nuevo<TfConfComunicaciones>());
        w->cbEncriptHTTP->setCurrentIndex(2);
        w->edKeyEnvHTTP->setText(clave);
        w->chbUsarCompHTTP->setChecked(true);
    }
    const QByteArray perfil = dir.read(u"ini/fConfComunicaciones.ini"_s);
    EXPECT_FALSE(perfil.isEmpty());
    EXPECT_FALSE(perfil.contains(clave.toUtf8()));
    {
        std::unique_ptr<TfConfComunicaciones> w(TfFormBase::Nuevo<TfConfComunicaciones>());
        EXPECT_EQ(w->edKeyEnvHTTP->text(), clave);
        EXPECT_TRUE(w->edKeyRecHTTP->text().isEmpty());
        EXPECT_EQ(TfConfComunicaciones::MetodoDeLista(w->cbEncriptHTTP->currentIndex()), remoting::EncryptionMethod::DES);
        EXPECT_TRUE(w->chbUsarCompHTTP->isChecked());
    }
    setDirectorioAplicacion(QString());
}

TEST(TfConfComunicaciones, ClosingWithChangesAsksAndCancellingPutsTheValuesBack)
{
    testsupport::TempDir dir;
    setDirectorioAplicacion(dir.path());
    std::unique_ptr<TfConfComunicaciones> w(TfFormBase::Nuevo<TfConfComunicaciones>());
    w->show();
    w->edKeyRecTCP->setText(u"otra"_s);
    MessageBoxRecorder boxes(QMessageBox::No);
    w->reject();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(boxes.texts(), QStringList{u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s});
    boxes.queue(QMessageBox::Yes);
    w->reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->edKeyRecTCP->text().isEmpty());
    w.reset();
    setDirectorioAplicacion(QString());
}

TEST(TfConfComunicaciones, TheEncryptionGoesOntoTheChannel)
{
    remoting::HttpChannel canal;
    AplicaEncriptacionCanal(canal, remoting::EncryptionMethod::Rijndael, u"41"_s, u"42"_s, true);
    const remoting::ChannelEncryption e = canal.encryption();
    EXPECT_EQ(e.method, remoting::EncryptionMethod::Rijndael);
    EXPECT_EQ(e.sendKey, u"41"_s);
    EXPECT_EQ(e.receiveKey, u"42"_s);
    EXPECT_TRUE(e.compress);
}
