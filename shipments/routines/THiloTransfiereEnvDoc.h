#pragma once

#include "base/appGlobales.h"
#include "service/EnvDocStruct.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QThread>

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>

class QDate;

namespace remoting {
class BinMessage;
}

class IMantenimientosService;

// The local copies of a shipment's documents: under the working folder, data/EnvDocTemp/yyyy/MMdd/
// of the day the file was attached, each named by the document's GUID and the extension of the
// file the user chose. The form keeps each copy as its folder followed by the GUID.

// The folder of the copies of that day.
QString CarpetaDocumentosLocal(const QString& directorio, const QDate& dia);
// The day of such a folder; invalid for a folder of another shape.
QDate DiaCarpetaDocumentos(const QString& carpeta);
// The folder of the first copy named by the GUID; empty when none is.
QString CarpetaDocumentoPendiente(const QStringList& rutas, const QString& guid);
// The folder of a document's copy: that of the first copy named by its GUID, else the folder of
// today in the working folder.
QString CarpetaDocumento(const QStringList& rutas, const QString& directorio, const QString& guid);
// The extension of a document's name as its copy takes it: its dot and the 1 to 8 letters and
// digits after the last dot; empty for a name without one of that shape.
QString ExtensionDocumento(const QString& nomFic);
// The file of a copy: its folder and GUID, followed by the extension of the file name.
QString FicheroDocumentoLocal(const QString& ruta, const QString& nomFic);

// The upload of a shipment's document files on a thread of its own: its own channel (one that
// gives up at the first transport failure) and message, a silent login by the session's kind,
// then each document's local copy in pieces of contract::TransferPlan. A document not stored whole
// for any reason (a refused login, a missing or unreadable copy, a refused piece, a transport
// failure, another server version) is listed in DocumentosNoTransferidos.
class THiloTransfiereEnvDoc : public QThread {
public:
    // principal: the main message, whose settings the worker's message copies; sesion: the
    // session's copy; directorio: the working folder.
    THiloTransfiereEnvDoc(const remoting::BinMessage& principal, TSesion sesion, QString directorio);

    // Inputs, set before the start: the documents as saved (intIdOut the server's identifier) and
    // the local copies, each a folder followed by a GUID.
    QList<EnvDocStruct> Documentos;
    QStringList RutasDocumentos;
    // Runs on the worker's thread before each piece is sent, the progress already set.
    std::function<void()> AlEnviarFraccion;

    // Progress, read while the worker runs.
    std::atomic<bool> Terminado{false};
    std::atomic<int> PorcentajeTotal{0};
    std::atomic<int> PorcentajeFichero{0};
    // strNomFic of the document being sent.
    QString FicheroActual() const;

    // Read after the end: intId is the server's identifier. CambioVersion: the server answered
    // another version, and nothing was sent; Error: what else ended the worker early (the
    // channel's failure), else nothing.
    QList<EnvDocStruct> DocumentosNoTransferidos;
    bool CambioVersion = false;
    std::exception_ptr Error;

protected:
    void run() override;

private:
    void Transfiere(QList<bool>& enviados);
    bool EnviaDocumento(IMantenimientosService& servicio, const EnvDocStruct& documento);

    const remoting::BinMessage& m_principal;
    const TSesion m_sesion;
    const QString m_directorio;
    mutable std::mutex m_mutex;
    QString m_ficheroActual;
};
