/*
 * Implements the lookups and copies made over the shared session values and constants.
 */
#include "framework/base/appGlobales.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

int localTableVersion(const QString& table)
{
    // The comparison is exact and case-sensitive: "tbClientes" gives 15, "tbclientes" gives -1.
    for (const auto& entry : TablasLocales) {
        if (entry.table == table)
            return entry.version;
    }
    return -1;
}

bool usesShortCodes(const QString& database, core::DateTime firstDate)
{
    // The boundary day is included: 01/07/2013 gives true, 30/06/2013 false. For "ACTUAL" the date
    // is not looked at.
    return database == QStringLiteral("ACTUAL") || !(firstDate < FechaCodigoCorto);
}

void applyDefaultSoundFiles(const QString& workingFolder)
{
    if (QFileInfo::exists(workingFolder + QStringLiteral("ini/general.ini")))
        return;
    SesionActiva.FicheroSonidoOk = workingFolder + QStringLiteral("res/Ok.wav");
    SesionActiva.FicheroSonidoError = workingFolder + QStringLiteral("res/Error.wav");
}

SessionSnapshot takeSessionSnapshot()
{
    // Passes when there is no application object, and is compiled out of builds without
    // assertions, where callers must keep to the thread themselves.
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
    SessionSnapshot s;
    // Copied field by field: a field added to SessionSnapshot keeps its default until it is also
    // assigned here.
    s.TipoLogin = SesionActiva.TipoLogin;
    s.BaseDatosActiva = SesionActiva.BaseDatosActiva;
    s.ServidorBaseDatos = SesionActiva.ServidorBaseDatos;
    s.EjecutaSQL = SesionActiva.EjecutaSQL;
    s.CodUsuario = SesionActiva.CodUsuario;
    s.ClaveUsuario = SesionActiva.ClaveUsuario;
    s.ClaveCliente = SesionActiva.ClaveCliente;
    s.ClaveDepartamento = SesionActiva.ClaveDepartamento;
    s.CodAgencia = SesionActiva.CodAgencia;
    s.CodCentroRegional = SesionActiva.CodCentroRegional;
    s.CodCliente = SesionActiva.CodCliente;
    s.CodDepartamento = SesionActiva.CodDepartamento;
    s.VersionPrograma = VersionPrograma;
    return s;
}
