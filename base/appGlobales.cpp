/*
 * Answers questions about cached tables and shipment codes, and prepares or copies the session
 * record.
 */
#include "base/appGlobales.h"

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
    // The date is ignored for "ACTUAL"; a historical database starting exactly at 41456.0 already
    // counts as short.
    return database == QStringLiteral("ACTUAL") || !(firstDate < FechaCodigoCorto);
}

void applyDefaultSoundFiles(const QString& workingFolder)
{
    if (QFileInfo::exists(workingFolder + QStringLiteral("ini/general.ini")))
        return;
    // Replaces the relative default paths of TSesion with full ones.
    SesionActiva.FicheroSonidoOk = workingFolder + QStringLiteral("res/Ok.wav");
    SesionActiva.FicheroSonidoError = workingFolder + QStringLiteral("res/Error.wav");
}

TSesion takeSessionSnapshot()
{
    // Checked in debug builds only, and passes while no application object exists.
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
    return SesionActiva;
}
