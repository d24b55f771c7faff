/*
 * Starts the client in a fixed order and undoes the process-wide part of it at the end. Arranca
 * registers classes, settles the working folder and the regional formats, then builds the main
 * window and a timer that shows it, so it returns before the window is visible and relies on the
 * caller's message loop. FinalizaArranque reads back what Arranca left in two function-level
 * statics: the registrations and the earlier locale.
 */
#include "session/Arranque.h"

#include "data/TfClientDataModule.h"
#include "base/AppCom.h"
#include "base/appSonidos.h"
#include "base/TfSplash.h"
#include "base/gorbFormatos.h"
#include "base/gorbSistema.h"
#include "service/RegistraClasesServicio.h"
#include "session/RegistraSesion.h"
#include "session/TfMainClient.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QTimer>

using namespace Qt::Literals::StringLiterals;

QString DirectorioDeArgumentos(const QStringList& argumentos)
{
    QString directorio;
    // The loop doesn't stop at a match, so a later folder replaces an earlier one: "/a /b" gives
    // "/b/". Relative names are resolved against the current directory.
    for (const QString& argumento : argumentos)
        if (QFileInfo(argumento).isDir())
            directorio = IncluyeBarra(QDir::cleanPath(QFileInfo(argumento).absoluteFilePath()));
    return directorio;
}

QString DirectorioTrabajoDefecto()
{
    QString directorio = qEnvironmentVariable("VELDA_WORK_DIR");
    if (directorio.isEmpty())
        directorio = QDir::homePath() + u"/.local/share/velda-demo"_s;
    directorio = QDir::cleanPath(QFileInfo(directorio).absoluteFilePath());
    QDir().mkpath(directorio);
    return IncluyeBarra(directorio);
}

void LeeDirectorioDatos()
{
    const QString directorio = DirectorioDeArgumentos(QCoreApplication::arguments().mid(1));
    setDirectorioAplicacion(directorio.isEmpty() ? DirectorioTrabajoDefecto() : directorio);
    InstalaSonidosDefecto(DirectorioAplicacion());
}

void RegistraExcepcionesCliente()
{
    RegistraExcepciones();
}

namespace {

// What every folder registered at start-up, withdrawn at the end.
core::Registrations& registrosCliente()
{
    static core::Registrations registros;
    return registros;
}

// The default locale before the start-up set the program's, put back at the end.
QLocale& localeAnterior()
{
    static QLocale locale;
    return locale;
}

} // namespace

void Arranca()
{
    RegistraClasesServicio();
    LeeDirectorioDatos();
    // Must be read before the regional formats are set, since QLocale() copies whatever default is
    // in force at that moment.
    localeAnterior() = QLocale();
    ConfiguraFormatosRegionales();
    RegistraExcepcionesCliente();
    registrosCliente() = RegistraCliente();
    auto* principal = new TfMainClient();
    principal->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(principal, &QDialog::finished, qApp, &QCoreApplication::quit);
    principal->Crea();
    new TfClientDataModule(qApp);
    TfSplash* splash = MuestraSplash(SplashDurationMs);
    // The window is the timer's context object, so if it is destroyed first the call is dropped
    // instead of reaching a dead pointer.
    QTimer::singleShot(SplashDurationMs, Qt::PreciseTimer, principal, [principal] { principal->show(); });
    Q_UNUSED(splash);
}

void FinalizaArranque()
{
    registrosCliente().withdraw();
    DesregistraClasesServicio();
    QLocale::setDefault(localeAnterior());
}
