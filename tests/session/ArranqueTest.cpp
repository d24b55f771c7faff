#include "session/Arranque.h"

#include "framework/base/AppCom.h"
#include "platform/remoting/ServerExceptionRegistry.h"
#include "tests/support/TempDir.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(Arranque, TheLastArgumentNamingAnExistingFolderIsTheWorkingFolder)
{
    testsupport::TempDir dir;
    QDir().mkpath(dir.file(u"uno"_s));
    QDir().mkpath(dir.file(u"dos"_s));
    const QString fichero = dir.write(u"fichero.txt"_s, "x");
    const QString uno = dir.file(u"uno"_s);
    const QString dos = dir.file(u"dos"_s);
    struct Case {
        QStringList arguments;
        QString folder;
    };
    const Case cases[] = {
        {{uno, dos}, dos + u'/'},
        {{dos, fichero, dir.file(u"no-existe"_s)}, dos + u'/'},
        {{fichero}, QString()},
        {{dir.file(u"no-existe"_s)}, QString()},
        {{uno + u'/'}, uno + u'/'},
        {{}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(DirectorioDeArgumentos(c.arguments), c.folder);
    }
}

TEST(Arranque, ServerExceptionsOfTheClientsClassesArriveAsThoseClasses)
{
    RegistraExcepcionesCliente();
    const QStringList clases = remoting::ServerExceptionRegistry::instance().classNames();
    const QStringList esperadas = {u"EgoCampoRequerido"_s, u"EgoClaveDuplicada"_s, u"EgoUpdateModificado"_s, u"EgoDeleteNoExiste"_s,
                                   u"EgoNoHayConexion"_s,  u"EgoServNoConecta"_s,  u"EgoAccesoArchivo"_s,    u"EgoCambioVersion"_s};
    for (const QString& clase : esperadas)
        EXPECT_TRUE(clases.contains(clase)) << clase.toStdString();
    EXPECT_THROW(remoting::ServerExceptionRegistry::instance().raise(u"EgoCambioVersion"_s, u"otra versión"_s), EgoCambioVersion);
    EXPECT_THROW(remoting::ServerExceptionRegistry::instance().raise(u"EgoOtraCosa"_s, u"x"_s), remoting::UnregisteredServerException);
}
