#pragma once

#include "data/ServiceKind.h"
#include "platform/core/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TfClientDataModule;

namespace dataset {
class MemTable;
}

// An entry of the pending-refresh list of the table events: a cached table whose refresh waits,
// and the flag that records that a refresh of its service took place meanwhile.
struct TTablaPendiente {
    QString NombreLogico;
    bool EventoRecibido = false;
};

// Filled by the forms that edit cached tables (RegistraTablasPendientes); marked by
// RefrescaTablasLocales.
inline QList<TTablaPendiente> TablasPendientes;

// What NuevoIdentificador answers: the login identifier and the login's counter of offline
// delivery notes.
struct TIdentificadorLogin {
    QString Id;
    qint64 ContEnvAlb = 0;
};

// The local files of the client data module: the cached lookup tables of each login, brought up
// to date by row version ("ActualizaTabla") and merged by U_GUID, with their version table
// "tbVersion.dmt" and the date of the last synchronisation; and the local login rows. Files are
// written to a temporary name and renamed; password columns and the general variables of the FTP
// sites ("FTP*") never reach them. A file that cannot be read or written raises EgoAccesoArchivo
// and leaves the table as it was. UI thread only.
class AlmacenTablasLocales {
public:
    explicit AlmacenTablasLocales(TfClientDataModule& modulo);

    void SincronizaTablasLocales(const QList<dataset::MemTable*>& tablas, ServiceKind servicio, bool SinProgreso,
                                 bool ControlFecha, core::DateTime Fecha);
    // Deletions first (ignored while the local table is empty), then every change row replaces the
    // columns both tables share of the row with its U_GUID, or is appended.
    void SincronizaTablasGuid(dataset::MemTable& local, dataset::MemTable* cambios, dataset::MemTable* borrados, bool SinProgreso);
    void RefrescaTablasLocales(const QStringList& nombres, const QString& servicio);

    static void BorraTablasLocales(const QList<dataset::MemTable*>& tablas);
    static void VaciaTablas(const QList<dataset::MemTable*>& tablas);
    // 0 when the folder has no "ConfTablasLocales.dmt".
    static core::DateTime FechaUltimaSincronizacion(const QString& carpeta);
    static void EscribeUltimaSincronizacion(const QString& carpeta, core::DateTime fecha);
    // -1 for a table that is not cached.
    static int VersionEstructura(const QString& componente);
    // The row-version column the server keeps for that logical table.
    static QString ColumnaVersion(const QString& nombreLogico);
    // The table's file in the folder: its component name and ".dmt".
    static QString FicheroTabla(const QString& carpeta, const dataset::MemTable& tabla);
    // The columns that hold passwords: never written to disk.
    static QStringList CamposClave(const dataset::MemTable& tabla);

    // The login rows of the current login kind (0 to 2), in the data folder itself.
    void CargaLoginLocal();
    void GrabaLoginLocal();
    QString IdentificadorLogin();
    TIdentificadorLogin NuevoIdentificador(core::DateTime Fecha);
    void RenuevaIdentificador(core::DateTime Fecha);

private:
    // SincronizaTablasGuid; with tomaCambios the rows of cambios may leave it (a table of the
    // synchronisation's own, taken whole by an empty local table).
    void fusionaPorGuid(dataset::MemTable& local, dataset::MemTable* cambios, dataset::MemTable* borrados, bool SinProgreso,
                        bool tomaCambios);
    void AbreTablaVersiones(const QString& carpeta);
    // The login table of TipoLogin, or null for other kinds.
    dataset::MemTable* tablaLogin() const;
    QString ficheroLogin(const dataset::MemTable& tabla) const;
    // Moves to the login's row; false when it has none.
    bool buscaLogin(dataset::MemTable& tabla) const;
    void guardaLogin(dataset::MemTable& tabla) const;

    TfClientDataModule& m_modulo;
};
