/*
 * Carries out one import pass over a local folder. Pasa first fetches the remote files if asked,
 * then goes through the matching local files in name order and hands those that have stopped
 * changing and can be claimed to the importa callback. Its outcome decides whether the file is
 * deleted, after an optional backup, moved to the error folder or kept for later. m_vistos carries
 * the size and time of waiting files between passes, so successive passes must use the same
 * object.
 */
#include "pickups/imports/PasadaImportacion.h"

#include "platform/os/FileClaim.h"
#include "platform/remoting/FtpClient.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

#include <cstdio>
#include <exception>

namespace {

const QString BackupPasada = QStringLiteral("Backup");
const QString ErrorPasada = QStringLiteral("Error");

// Renames over an existing target in one step (rename(2)).
bool ReemplazaPorRenombrado(const QString& desde, const QString& hasta)
{
    // QFile::rename refuses an existing target, while rename(2) replaces it. It fails across file
    // systems, so the callers keep source and target under the same folder.
    return std::rename(QFile::encodeName(desde).constData(), QFile::encodeName(hasta).constData()) == 0;
}

// Makes "Backup" and the day's folder in the FTP folder unless listed; the day's remote path.
bool CreaBackupFTP(remoting::FtpClient& ftp, const QString& carpeta, QString* rutaDia)
{
    try {
        if (!ftp.list().contains(BackupPasada))
            ftp.makeDirectory(BackupPasada);
        // The day is fixed once, so a download running past midnight keeps one folder. For "/in/"
        // the path is "/in/Backup/dd-MM-yyyy/".
        const QString dia = PasadaImportacion::NombreDia(QDate::currentDate());
        *rutaDia = carpeta + BackupPasada + QLatin1Char('/') + dia + QLatin1Char('/');
        ftp.changeDirectory(BackupPasada);
        if (!ftp.list().contains(dia))
            ftp.makeDirectory(dia);
        // Back to the FTP folder, because the caller retrieves and renames by bare name.
        ftp.changeToParent();
        return true;
    } catch (const remoting::FtpError&) {
        return false;
    }
}

} // namespace

QString PasadaImportacion::NormalizaDirectorioFTP(const QString& directorio)
{
    QString d = directorio;
    // An empty text gains one slash here, which also satisfies the second test, and so gives "/".
    if (!d.startsWith(QLatin1Char('/')))
        d.prepend(QLatin1Char('/'));
    if (!d.endsWith(QLatin1Char('/')))
        d.append(QLatin1Char('/'));
    return d;
}

int PasadaImportacion::PuertoFTP(const QString& puerto)
{
    bool ok = false;
    const int valor = puerto.trimmed().toInt(&ok);
    // " 2121 " gives 2121; a blank text, "abc", "0" and "70000" all give 21, the standard FTP
    // port.
    return ok && valor > 0 && valor < 65536 ? valor : 21;
}

QString PasadaImportacion::NombreDia(const QDate& dia)
{
    return dia.toString(QStringLiteral("dd-MM-yyyy"));
}

QStringList PasadaImportacion::FicherosCarpeta(const QString& directorio, const QString& mascara)
{
    QStringList ficheros;
    // Only files are listed, so the Backup and Error folders inside are not taken as input; a
    // folder that does not exist gives an empty list.
    const QStringList nombres = QDir(directorio).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& nombre : nombres) {
        if (remoting::FtpClient::matchesMask(nombre, mascara))
            ficheros.append(nombre);
    }
    return ficheros;
}

PasadaImportacion::ResultadoDescarga PasadaImportacion::DescargaFTP(const AjustesImportacionAut& ajustes, const Progreso& progreso)
{
    ResultadoDescarga r;
    remoting::FtpSite sitio;
    sitio.host = ajustes.Host.trimmed();
    sitio.port = PuertoFTP(ajustes.Puerto);
    sitio.user = ajustes.Usuario;
    sitio.password = ajustes.Contrasenna;
    sitio.plain = ajustes.FTPSinCifrar;
    sitio.caFile = ajustes.FicheroCA;
    remoting::FtpClient ftp(sitio);
    try {
        ftp.connect();
        const QString carpeta = NormalizaDirectorioFTP(ajustes.DirectorioFTP);
        ftp.changeDirectory(carpeta);
        const QStringList nombres = ftp.list(ajustes.Extension);
        if (progreso)
            progreso(0, int(nombres.size()));
        QString rutaDia;
        // Without the day's folder nothing is fetched, as there would be nowhere to move the
        // remote file afterwards.
        if (!CreaBackupFTP(ftp, carpeta, &rutaDia)) {
            r.SinBackup = true;
        } else {
            int hechos = 0;
            for (const QString& nombre : nombres) {
                // A name without extension, such as a folder, is neither fetched nor moved.
                if (!QFileInfo(nombre).suffix().isEmpty()) {
                    // The fetch comes before the move: if it throws, the remote file is still in
                    // place for a later pass.
                    ftp.retrieve(nombre, QDir(ajustes.Directorio).filePath(nombre));
                    try {
                        ftp.remove(rutaDia + nombre);
                    } catch (const remoting::FtpError&) {
                        // Nothing of that name in the day's backup yet.
                    }
                    ftp.rename(nombre, rutaDia + nombre);
                    r.Descargados.append(nombre);
                }
                if (progreso)
                    progreso(++hechos, int(nombres.size()));
            }
        }
        ftp.disconnect();
    } catch (const remoting::FtpError& e) {
        // Makes Pasa return before it looks at the local folder; names fetched and moved before
        // the failure stay in Descargados.
        r.Sigue = false;
        r.SinAcceso = true;
        r.Detalle = QString::fromUtf8(e.what());
    }
    return r;
}

bool PasadaImportacion::CopiaBackupLocal(const QString& directorio, const QString& ruta) const
{
    const QString relativa = BackupPasada + QLatin1Char('/') + NombreDia(QDate::currentDate());
    QDir dir(directorio);
    if (!dir.mkpath(relativa))
        return false;
    const QDir backup(dir.filePath(relativa));
    const QString nombre = QFileInfo(ruta).fileName();
    // Copied under a temporary name and then renamed, so the final name never shows a half-written
    // copy. A leftover is removed first because QFile::copy does not overwrite.
    const QString parcial = backup.filePath(QStringLiteral(".copia-") + nombre);
    QFile::remove(parcial);
    if (!QFile::copy(ruta, parcial))
        return false;
    if (!ReemplazaPorRenombrado(parcial, backup.filePath(nombre))) {
        QFile::remove(parcial);
        return false;
    }
    return true;
}

bool PasadaImportacion::MueveAError(const QString& directorio, const QString& ruta) const
{
    QDir dir(directorio);
    if (!dir.mkpath(ErrorPasada))
        return false;
    return ReemplazaPorRenombrado(ruta, QDir(dir.filePath(ErrorPasada)).filePath(QFileInfo(ruta).fileName()));
}

PasadaImportacion::Resultado PasadaImportacion::Pasa(const AjustesImportacionAut& ajustes, const Importa& importa, const Progreso& progreso)
{
    Resultado r;
    QSet<QString> completos;
    if (ajustes.DescargaFTP) {
        r.Descarga = DescargaFTP(ajustes, progreso);
        // Returning here leaves m_vistos as it was, so files already waiting do not start again.
        if (!r.Descarga.Sigue)
            return r;
        // Their retrieval has finished, so they need not wait a pass to show that they have
        // stopped growing.
        completos = QSet<QString>(r.Descarga.Descargados.begin(), r.Descarga.Descargados.end());
    }
    const QDir dir(ajustes.Directorio);
    QHash<QString, Huella> vistos;
    for (const QString& nombre : FicherosCarpeta(ajustes.Directorio, ajustes.Extension)) {
        const QString ruta = dir.filePath(nombre);
        const QFileInfo info(ruta);
        const Huella huella{info.size(), info.lastModified()};
        const auto previa = m_vistos.constFind(nombre);
        // A file of 100 bytes at the first pass and 250 at the second waits both times; at the
        // third, still 250 with the same time, it counts as settled.
        const bool estable = completos.contains(nombre) || (previa != m_vistos.constEnd() && *previa == huella);
        // Once the server did not answer, the other files wait for the next pass, held still.
        if (!r.Pendientes.isEmpty() && estable) {
            vistos.insert(nombre, huella);
            r.Esperando.append(nombre);
            continue;
        }
        os::FileClaim reclamo;
        // The claim is tried only on a settled file, and reclamo lives to the end of the
        // iteration, through import, backup and delete or move.
        if (!estable || reclamo.claim(ruta) != os::FileClaim::Result::Claimed) {
            vistos.insert(nombre, huella);
            r.Esperando.append(nombre);
            continue;
        }
        Fin fin = Fin::Fallido;
        try {
            fin = importa(ruta);
        } catch (const std::exception&) {
            // An exception counts as a failed file, and the loop goes on with the next one.
            fin = Fin::Fallido;
        }
        switch (fin) {
        case Fin::Importado:
            if (ajustes.Backup)
                CopiaBackupLocal(ajustes.Directorio, ruta); // a failed copy is not a failed import
            QFile::remove(ruta);
            r.Importados.append(nombre);
            break;
        case Fin::Fallido:
            MueveAError(ajustes.Directorio, ruta);
            r.Fallidos.append(nombre);
            break;
        case Fin::Pendiente:
            // With its size and time kept, an unchanged file already counts as settled at the next
            // pass.
            vistos.insert(nombre, huella);
            r.Pendientes.append(nombre);
            break;
        }
    }
    // Replaced, not merged: names finished or gone drop out, so a later file of the same name
    // starts as new.
    m_vistos = vistos;
    return r;
}
