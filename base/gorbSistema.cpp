/*
 * Gives the program its working folder, file helpers, the opening of files and addresses, registry
 * values and a message box that speaks in Windows codes. The working folder is the only state kept
 * here: the setter stores it, DirectorioAplicacion reads it and a restart passes it on as an
 * argument. Failures mostly come back as a plain result, such as empty bytes or -1, or go
 * unreported; AbreFichero shows its own through MuestraMensaje and NombreEquipo throws.
 */
#include "base/gorbSistema.h"

#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "platform/core/Exception.h"
#include "platform/os/HostInfo.h"
#include "platform/os/Opener.h"
#include "platform/reporting/InstalledPrinters.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QSysInfo>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

namespace {

// Empty while no folder has been chosen, otherwise ending in "/", because the setter is the only
// writer and adds it. Callers can therefore append a file name directly.
QString workingFolder;

} // namespace

QString DirectorioAplicacion()
{
    if (!workingFolder.isEmpty())
        return workingFolder;
    return IncluyeBarra(QCoreApplication::applicationDirPath());
}

void setDirectorioAplicacion(const QString& folder)
{
    // "/datos" is stored as "/datos/". The empty text must skip IncluyeBarra, which would turn it
    // into "/", the root folder.
    workingFolder = folder.isEmpty() ? QString() : IncluyeBarra(folder);
}

QString IncluyeBarra(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString IncluyeBarraURL(const QString& address)
{
    return address.endsWith(QLatin1Char('/')) ? address : address + QLatin1Char('/');
}

QStringList ArgumentosReinicio()
{
    if (workingFolder.isEmpty())
        return {};
    return {workingFolder};
}

void ReiniciaAplicacion()
{
    os::Opener::restartApplication(ArgumentosReinicio());
}

void AbreFichero(const QString& fileName)
{
    // Builds the common message: the error text and the file name on one line, the reason on the
    // next.
    const auto falla = [&fileName](const QString& motivo) {
        MuestraMensaje(rsgInformacion, rsErrorAbrirFichero.text() + QLatin1Char(' ') + fileName + QLatin1Char('\n') + motivo,
                       MB_ICONINFORMATION, MB_OK);
    };
    // Tested first so that a missing opener gets a different reason from one that fails to start.
    if (!os::Opener::hasHandler()) {
        falla(QStringLiteral("No está instalado el programa que abre los ficheros con su aplicación (xdg-open)."));
        return;
    }
    try {
        // Only core::IoError becomes a message; an exception of another type goes on to the
        // caller.
        os::Opener::openFile(fileName);
    } catch (const core::IoError&) {
        falla(QStringLiteral("No se pudo iniciar el programa que abre los ficheros con su aplicación (xdg-open)."));
    }
}

void AbreURL(const QString& address)
{
    // Stands before both launches below, so neither gets anything but a web address.
    if (!os::Opener::isWebUrl(address))
        return;
    // The registered command is only tested for presence; its text is never run.
    const QString command = LeeValorRegistro(os::RootKey::LocalMachine,
                                             QStringLiteral("\\SOFTWARE\\Classes\\HTTP\\shell\\open\\command"), QString())
                                .toString();
    if (!command.isEmpty())
        os::Opener::openUrl(address);
    else
        os::Opener::startDetached(QStringLiteral("x-www-browser"), {address});
}

void BorraDirectorio(const QString& folder)
{
    QDir dir(folder);
    // Subfolders are not in this list. When there is one, rmdir refuses the folder because it is
    // not empty, and both stay.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : files)
        dir.remove(name);
    QDir().rmdir(folder);
}

void CopiaFichero(const QString& source, const QString& destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return;
    // QSaveFile puts its temporary file in the destination's folder, so that folder must exist
    // before the open. A failure here shows up as a failed open.
    QDir().mkpath(QFileInfo(destination).absolutePath());
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return;
    QByteArray chunk;
    // Copies in pieces of 65536 bytes, so the memory used does not grow with the file. An empty
    // piece means either the end or a read error.
    while (!(chunk = in.read(1 << 16)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            break;
        }
    }
    // Tells the two apart: after a read error the partial copy must not replace the destination.
    if (in.error() != QFileDevice::NoError)
        out.cancelWriting();
    // Once cancelWriting has been called, commit discards the temporary file and leaves the
    // destination as it was.
    out.commit();
}

QByteArray LeeFichero(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    // A read that breaks off half way gives empty bytes, not the part already read. An empty file
    // gives the same result.
    return file.error() == QFileDevice::NoError ? content : QByteArray();
}

qint64 TamanoFicheroKB(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        return -1;
    // Whole division rounds down: 1023 bytes give 0 and 1536 give 1. A folder has already returned
    // -1.
    return info.size() / 1024;
}

QString NombreEquipo()
{
    const auto name = os::HostInfo::hostName();
    if (!name)
        throw core::Exception(rsgErrorNombreEquipo);
    return name->left(15);
}

QString DireccionIPLocal()
{
    return os::HostInfo::firstIPv4Address();
}

QString DirectorioProgramas()
{
    return IncluyeBarra(LeeValorRegistro(os::RootKey::LocalMachine,
                                         QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion"),
                                         QStringLiteral("ProgramFilesDir"))
                            .toString());
}

core::Variant LeeValorRegistro(os::RootKey root, const QString& keyPath, const QString& valueName)
{
    const core::Variant value = os::Registry().readValue(root, keyPath, valueName);
    // A missing value becomes an empty text, so callers can use toString() and isEmpty() without
    // testing for an unassigned value.
    return value.isUnassigned() ? core::Variant(QString()) : value;
}

QString ImpresoraActual()
{
    return reporting::InstalledPrinters::defaultName();
}

int VersionWindows()
{
    // Takes what stands before the first dot, so "4.2.1" gives 4; a text that is not a number
    // gives 0.
    return QSysInfo::kernelVersion().section(QLatin1Char('.'), 0, 0).toInt();
}

int MuestraMensaje(const QString& caption, const QString& text, int iconFlags, int buttonFlags)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(caption);
    // Otherwise Qt may take a text with tags for rich text and draw it as markup.
    box.setTextFormat(Qt::PlainText);
    // The system's messages join lines with a carriage return alone, which Qt would draw as a blank.
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    switch (iconFlags) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    // The first button is the default one, as in the Windows box.
    switch (buttonFlags) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    // A button flag not listed above gives a box with OK alone.
    default:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    }
    box.exec();
    // A box closed without a recognised button also ends as IDCANCEL, so a caller asking for
    // consent should compare with IDYES instead of ruling out IDNO.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
    }
}
