/*
 * Sends a shipment's document copies to the server from a worker thread and lists those that did
 * not arrive whole. The free functions turn a document's GUID and name into the path of its local
 * copy, and that path's folder back into a day. run drives Transfiere, which connects and hands
 * one document at a time to EnviaDocumento; the flags in enviados carry the outcome back to run
 * even when an exception cuts the loop short. Percentages are atomics and the current file name
 * sits behind a mutex, so another thread can follow the work.
 */
#include "shipments/routines/THiloTransfiereEnvDoc.h"

#include "data/LoginSilencioso.h"
#include "base/AppCom.h"
#include "platform/remoting/HttpChannel.h"
#include "service/CoMantenimientosService.h"
#include "service/DatedFolder.h"
#include "service/IMantenimientosService.h"
#include "service/TransferPlan.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

QString CarpetaDocumentosLocal(const QString& directorio, const QDate& dia)
{
    return QDir(directorio).filePath(QStringLiteral("data/EnvDocTemp/") + dia.toString(QStringLiteral("yyyy")) + u'/'
                                     + dia.toString(QStringLiteral("MMdd")));
}

QDate DiaCarpetaDocumentos(const QString& carpeta)
{
    // cleanPath drops a trailing slash, without which the last part of the path would be empty.
    const QFileInfo dia(QDir::cleanPath(carpeta));
    const QString anio = QFileInfo(dia.path()).fileName();
    // Both lengths are checked before joining: a path ending in 203/10407 would otherwise yield
    // the same eight digits as 2031/0407 and pass as a day.
    if (anio.size() != 4 || dia.fileName().size() != 4)
        return {};
    return QDate::fromString(anio + dia.fileName(), QStringLiteral("yyyyMMdd"));
}

QString CarpetaDocumentoPendiente(const QStringList& rutas, const QString& guid)
{
    for (const QString& ruta : rutas) {
        const QFileInfo copia(ruta);
        // The routes carry no extension, so their last part is compared as the whole GUID. An
        // empty GUID is turned down first, since it would equal the empty last part of a route
        // that ends in a slash.
        if (!guid.isEmpty() && copia.fileName().compare(guid, Qt::CaseInsensitive) == 0)
            return copia.path();
    }
    return {};
}

QString CarpetaDocumento(const QStringList& rutas, const QString& directorio, const QString& guid)
{
    // The attached copy's own folder wins over today's, so a document attached before midnight and
    // sent after it is still found.
    const QString carpeta = CarpetaDocumentoPendiente(rutas, guid);
    return carpeta.isEmpty() ? CarpetaDocumentosLocal(directorio, QDate::currentDate()) : carpeta;
}

QString ExtensionDocumento(const QString& nomFic)
{
    // Anchored so that the whole ending must fit: "factura.PDF" gives ".PDF" and "a.tar.gz" gives
    // ".gz", while "nota." and "acta.v 2" give an empty text.
    static const QRegularExpression valida(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9]{1,8}")));
    const qsizetype punto = nomFic.lastIndexOf(u'.');
    if (punto < 0)
        return {};
    const QString extension = nomFic.mid(punto + 1);
    return valida.match(extension).hasMatch() ? u'.' + extension : QString();
}

QString FicheroDocumentoLocal(const QString& ruta, const QString& nomFic)
{
    return ruta + ExtensionDocumento(nomFic);
}

// The main message is kept by reference and must outlive the worker; the session and the folder
// are the worker's own.
THiloTransfiereEnvDoc::THiloTransfiereEnvDoc(const remoting::BinMessage& principal, TSesion sesion, QString directorio)
    : m_principal(principal), m_sesion(std::move(sesion)), m_directorio(std::move(directorio))
{
}

QString THiloTransfiereEnvDoc::FicheroActual() const
{
    std::lock_guard lock(m_mutex);
    return m_ficheroActual;
}

void THiloTransfiereEnvDoc::run()
{
    // Starts all false, so documents that were never reached count as not sent.
    QList<bool> enviados(Documentos.size(), false);
    try {
        Transfiere(enviados);
    } catch (const EgoCambioVersion&) {
        CambioVersion = true;
    } catch (...) {
        // The top of the worker: the documents not sent are listed below.
        Error = std::current_exception();
    }
    for (qsizetype i = 0; i < Documentos.size(); ++i) {
        if (enviados[i])
            continue;
        EnvDocStruct fallido;
        fallido.intId = Documentos[i].intIdOut;
        fallido.strGuidDoc = Documentos[i].strGuidDoc;
        fallido.strNomFic = Documentos[i].strNomFic;
        fallido.strDirDocServ = Documentos[i].strDirDocServ;
        DocumentosNoTransferidos.append(fallido);
    }
    // Set last: a reader that sees it true also sees the finished list, CambioVersion and Error.
    Terminado = true;
}

void THiloTransfiereEnvDoc::Transfiere(QList<bool>& enviados)
{
    const std::optional<ConexionHilo> conexion = ConectaHilo(false, m_principal, m_sesion);
    // Without a connection no flag is set and Error stays empty; run then lists every document.
    if (!conexion)
        return;
    const std::shared_ptr<IMantenimientosService> servicio = CoMantenimientosService::Create(conexion->mensaje, conexion->canal);
    const qsizetype n = Documentos.size();
    for (qsizetype i = 0; i < n; ++i) {
        const EnvDocStruct& documento = Documentos[i];
        // Counts the documents already dealt with: of four, the third starts at 50. The value does
        // not reach 100 here, so the end is told by Terminado.
        PorcentajeTotal = qRound(100.0 * double(i) / double(n));
        PorcentajeFichero = 0;
        {
            std::lock_guard lock(m_mutex);
            m_ficheroActual = documento.strNomFic;
        }
        // A false moves on to the next document; an exception leaves the loop and the rest unsent.
        enviados[i] = EnviaDocumento(*servicio, documento);
    }
}

bool THiloTransfiereEnvDoc::EnviaDocumento(IMantenimientosService& servicio, const EnvDocStruct& documento)
{
    const QString carpeta = CarpetaDocumento(RutasDocumentos, m_directorio, documento.strGuidDoc);
    // The server's name of the dated folder, whatever the local separator.
    const QString carpetaServidor = contract::DatedFolder::wireText(DiaCarpetaDocumentos(carpeta));
    QFile fichero(FicheroDocumentoLocal(QDir(carpeta).filePath(documento.strGuidDoc), documento.strNomFic));
    if (carpetaServidor.isEmpty() || !fichero.open(QIODevice::ReadOnly))
        return false;
    // The size is taken once; bytes added to the file later are not sent.
    const contract::TransferPlan plan(fichero.size());
    for (const contract::TransferPlan::Piece& pieza : plan.pieces()) {
        // An offset of 300 in 1200 bytes gives 25; the zero test keeps an empty file from dividing
        // by zero.
        PorcentajeFichero = plan.size() == 0 ? 0 : qRound(100.0 * double(pieza.offset) / double(plan.size()));
        if (AlEnviarFraccion)
            AlEnviarFraccion();
        // Each piece in a buffer of its own, released after its call.
        const QByteArray bytes = fichero.read(pieza.length);
        // A short read, as when the file shrank meanwhile, stops the document before that piece is
        // sent.
        if (bytes.size() != pieza.length
            || !servicio.TransfiereFraccionDocumento(documento.strGuidDoc, QStringLiteral("ENVDOC"), bytes, pieza.first, carpetaServidor))
            return false;
    }
    return true;
}
