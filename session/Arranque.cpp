#include "session/Arranque.h"

#include "data/TfClientDataModule.h"
#include "framework/base/AppCom.h"
#include "framework/base/TfSplash.h"
#include "framework/base/gorbFormatos.h"
#include "framework/base/gorbSistema.h"
#include "service/RegistraClasesServicio.h"
#include "session/DialogosLogin.h"
#include "session/DialogosPerfiles.h"
#include "session/DialogosSesion.h"
#include "session/TfLogin.h"
#include "session/TfMainClient.h"
#include "session/VentanasSesion.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

QString DirectorioDeArgumentos(const QStringList& argumentos)
{
    QString directorio;
    for (const QString& argumento : argumentos)
        if (QFileInfo(argumento).isDir())
            directorio = IncluyeBarra(QDir::cleanPath(QFileInfo(argumento).absoluteFilePath()));
    return directorio;
}

void LeeDirectorioDatos()
{
    const QString directorio = DirectorioDeArgumentos(QCoreApplication::arguments().mid(1));
    if (!directorio.isEmpty())
        setDirectorioAplicacion(directorio);
}

void RegistraExcepcionesCliente()
{
    RegistraExcepciones();
}

void Arranca()
{
    RegistraClasesServicio();
    LeeDirectorioDatos();
    ConfiguraFormatoFecha();
    RegistraExcepcionesCliente();
    RegistraDialogosPerfiles();
    auto* principal = new TfMainClient();
    principal->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(principal, &QDialog::finished, qApp, &QCoreApplication::quit);
    principal->Crea();
    RegistraVentanas(principal->Menu());
    auto* modulo = new TfClientDataModule(qApp);
    RegistraDialogosSesion(*modulo);
    static DialogosLogin dialogosLogin;
    TfLogin::setDialogos(&dialogosLogin);
    TfSplash* splash = MuestraSplash(SplashDurationMs);
    QTimer::singleShot(SplashDurationMs, Qt::PreciseTimer, principal, [principal] { principal->show(); });
    Q_UNUSED(splash);
}

void FinalizaArranque()
{
    DesregistraVentanas();
    DesregistraClasesServicio();
}
