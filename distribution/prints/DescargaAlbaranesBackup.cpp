/*
 * Reads the FTP settings of the backup server, derives the branch's file name and downloads that
 * file, turning the client's FtpError exceptions into a result code that the caller can show.
 */
#include "distribution/prints/DescargaAlbaranesBackup.h"

#include "data/AppComCanales.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/HttpChannel.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>

using namespace Qt::Literals::StringLiterals;

SitioBackup LeeSitioBackup()
{
    SitioBackup s;
    dataset::MemTable& variables = fcdmConsultas->tbConsVarGenFTP;
    variables.close();
    const auto cierra = qScopeGuard([&variables] { variables.close(); });
    variables.setParam(u"AddSQL"_s, u" where V_NOM like 'FTP%'"_s);
    variables.open();
    const auto valor = [&variables](const QString& nombre) {
        return variables.lookup(u"V_NOM"_s, {core::Variant(nombre)}, u"V_VALOR"_s).toString();
    };
    s.sitio.host = valor(u"FTPHost"_s);
    bool entero = false;
    const int puerto = valor(u"FTPPort"_s).trimmed().toInt(&entero);
    // "2121" is kept, while "abc", "0" and "70000" all end as 21.
    s.sitio.port = entero && puerto > 0 && puerto <= 65535 ? puerto : 21;
    s.sitio.user = valor(u"FTPUser"_s);
    s.sitio.password = valor(u"FTPPassword"_s);
    s.directorio = valor(u"FTPDirectorio"_s);
    s.sitio.caFile = CanalPrincipal()->caFile();
    return s;
}

QString NombreFicheroBackup(const QString& codAgencia)
{
    const QString nombre = codAgencia + u".dmt"_s;
    // The empty code is tested apart because the suffix alone would still make a non-empty name,
    // ".dmt".
    return !codAgencia.isEmpty() && remoting::FtpClient::isPlainName(nombre) ? nombre : QString();
}

ResultadoDescarga DescargaFicheroBackup(const SitioBackup& sitio, const QString& nombre, const QString& carpeta)
{
    remoting::FtpClient ftp(sitio.sitio);
    // Declared after the client, so it runs before the client is destroyed, also when connecting
    // fails.
    const auto desconecta = qScopeGuard([&ftp] { ftp.disconnect(); });
    try {
        ftp.connect();
    } catch (const remoting::FtpError&) {
        return ResultadoDescarga::ErrorConexion;
    }
    // A second try block keeps the two failures apart: once connected, a folder that can't be
    // entered counts as a download error, like a failed transfer.
    try {
        if (!sitio.directorio.trimmed().isEmpty())
            ftp.changeDirectory(sitio.directorio.trimmed());
        ftp.retrieve(nombre, QDir(carpeta).filePath(nombre));
    } catch (const remoting::FtpError&) {
        return ResultadoDescarga::ErrorDescarga;
    }
    return ResultadoDescarga::Descargado;
}
