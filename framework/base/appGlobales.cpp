#include "framework/base/appGlobales.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

int localTableVersion(const QString& table)
{
    for (const auto& entry : TablasLocales) {
        if (entry.table == table)
            return entry.version;
    }
    return -1;
}

bool usesShortCodes(const QString& database, core::DateTime firstDate)
{
    return database == QStringLiteral("ACTUAL") || !(firstDate < FechaCodigoCorto);
}

void applyDefaultSoundFiles(const QString& workingFolder)
{
    if (QFileInfo::exists(workingFolder + QStringLiteral("ini/general.ini")))
        return;
    FicheroSonidoOk = workingFolder + QStringLiteral("res/Ok.wav");
    FicheroSonidoError = workingFolder + QStringLiteral("res/Error.wav");
}

SessionSnapshot takeSessionSnapshot()
{
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
    SessionSnapshot s;
    s.TipoLogin = TipoLogin;
    s.BaseDatosActiva = BaseDatosActiva;
    s.ServidorBaseDatos = ServidorBaseDatos;
    s.EjecutaSQL = EjecutaSQL;
    s.CodUsuario = CodUsuario;
    s.ClaveUsuario = ClaveUsuario;
    s.ClaveCliente = ClaveCliente;
    s.ClaveDepartamento = ClaveDepartamento;
    s.CodAgencia = CodAgencia;
    s.CodCentroRegional = CodCentroRegional;
    s.CodCliente = CodCliente;
    s.CodDepartamento = CodDepartamento;
    s.VersionPrograma = VersionPrograma;
    return s;
}
