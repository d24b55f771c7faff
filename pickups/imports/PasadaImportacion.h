#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// The settings of the automatic pickup import that a pass reads.
struct AjustesImportacionAut {
    QString Directorio;
    QString Extension = QStringLiteral("*.*");
    bool Backup = true;
    bool DescargaFTP = false;
    QString Host;
    QString Puerto;
    QString Usuario;
    QString Contrasenna;
    QString DirectorioFTP;
    bool FTPSinCifrar = false; // plain FTP, an explicit choice of the site
    QString FicheroCA;         // authorities trusted for the site's certificate; empty: the system's
};

// One pass of the automatic pickup import over the local folder, optionally after fetching the
// FTP folder's files into it. A local file is taken only when its size and modification time held
// since the previous pass (a file fetched by this pass is complete) and an advisory flock on it
// succeeds; it is imported by the caller's import, and only once that import returned is it
// copied to "Backup/<day>" (when the backup is on) and deleted; a file whose import failed moves
// to "Error" under the folder. A file whose save did not reach the server, or whose answer was
// lost, stays for the next pass, which takes it at once; the files after it wait too. The day is
// "dd-MM-yyyy" of today (05-03-2026).
class PasadaImportacion {
public:
    // What became of one file's import.
    enum class Fin {
        Importado, // the server's save returned
        Fallido,   // the file could not be read, or nothing of it could be sent
        Pendiente, // the server could not be reached or did not answer: try again later
    };
    using Importa = std::function<Fin(const QString& ruta)>;
    // The FTP download's progress: names handled, of how many (shown while total > 0).
    using Progreso = std::function<void(int hechos, int total)>;

    struct ResultadoDescarga {
        bool Sigue = true;        // the local folder may be processed
        bool SinAcceso = false;   // connection, login, folder, listing, fetch or move failed
        bool SinBackup = false;   // the remote backup folder could not be made: nothing fetched
        QStringList Descargados;
        QString Detalle;
    };

    struct Resultado {
        ResultadoDescarga Descarga;
        QStringList Importados;
        QStringList Fallidos;  // moved to "Error"
        QStringList Esperando; // growing, new or held by another process: left for a later pass
        QStringList Pendientes; // their save did not reach the server: left for the next pass
    };

    // "in" is used as "/in/", "in/out" as "/in/out/", empty as "/".
    static QString NormalizaDirectorioFTP(const QString& directorio);
    // The integer of the text, 21 when it is not a positive number.
    static int PuertoFTP(const QString& puerto);
    static QString NombreDia(const QDate& dia);

    // The FTP step alone: fetches the folder's files that match the mask into the local folder and
    // moves each into the remote backup of the day.
    ResultadoDescarga DescargaFTP(const AjustesImportacionAut& ajustes, const Progreso& progreso = {});
    // The whole pass.
    Resultado Pasa(const AjustesImportacionAut& ajustes, const Importa& importa, const Progreso& progreso = {});

    // The files of the folder that match the mask, in name order.
    static QStringList FicherosCarpeta(const QString& directorio, const QString& mascara);

private:
    struct Huella {
        qint64 Tamanno = -1;
        QDateTime Modificado;
        bool operator==(const Huella&) const = default;
    };
    bool CopiaBackupLocal(const QString& directorio, const QString& ruta) const;
    bool MueveAError(const QString& directorio, const QString& ruta) const;

    QHash<QString, Huella> m_vistos;
};
