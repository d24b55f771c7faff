/*
 * Turns a range of days into one ZIP of delivery proofs and hands it to the caller's session under
 * a random token. run checks the right and the range, comprobantes reads the images into memory,
 * escribeZip writes them to disk, and only then does the session take the file. The token is both
 * the ZIP's base name and the key by which DescargaComprobantesPorPartes later finds it among the
 * session's files.
 */
#include "server/invoicing/DescargaComprobantes.h"

#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <zip.h>

#include <memory>

namespace server {

namespace {

struct Comprobante {
    QString nombre;
    QByteArray bytes;
    QDateTime grabado;
};

QString nuevoToken()
{
    // Four 32-bit words from the system generator make 16 bytes, so the token is 32 hexadecimal
    // digits, usable as it stands in a file name.
    quint32 bits[4];
    QRandomGenerator::system()->fillRange(bits);
    return QByteArray(reinterpret_cast<const char*>(bits), sizeof bits).toHex();
}

QString literal(const QDate& dia)
{
    // The text goes straight into the SQL fragment. A valid day's text holds no quote of its own,
    // and run refuses invalid days before anything is read.
    return u'\'' + dia.toString(QStringLiteral("yyyyMMdd")) + u'\'';
}

// The proofs of the session's shipments of those days, in the shipments' order.
QList<Comprobante> comprobantes(ServerContext& context, const QDate& desde, const QDate& hasta)
{
    FetchRequest envios;
    envios.table = QStringLiteral("ENVIOS");
    // The upper bound is exclusive and one day later, so a shipment of the last day that carries a
    // time, such as 18:30, still counts.
    envios.fragment = QStringLiteral(" where D_FECHA >= %1 and D_FECHA < %2 order by V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN")
                          .arg(literal(desde), literal(hasta.addDays(1)));
    const std::unique_ptr<dataset::MemTable> filas = context.tables.fetch(envios);
    QList<Comprobante> out;
    qint64 total = 0;
    for (filas->first(); !filas->eof(); filas->next()) {
        const QString cargo = filas->value(QStringLiteral("V_COD_AGE_CARGO")).toString();
        const QString ori = filas->value(QStringLiteral("V_COD_AGE_ORI")).toString();
        const QString albaran = filas->value(QStringLiteral("V_ALBARAN")).toString();
        FetchRequest imagen;
        imagen.table = QStringLiteral("ENV_DIG_IMAGEN");
        imagen.params = {{QStringLiteral("V_COD_AGE_CARGO"), cargo}, {QStringLiteral("V_COD_AGE_ORI"), ori}, {QStringLiteral("V_ALBARAN"), albaran}};
        imagen.limit = 1;
        const std::unique_ptr<dataset::MemTable> fila = context.tables.fetch(imagen);
        // A shipment with no image row, or below with an empty image, is left out instead of
        // failing the download.
        if (fila->isEmpty())
            continue;
        const QByteArray bytes = fila->value(QStringLiteral("IM_COMPROBANTE")).toBytes();
        if (bytes.isEmpty())
            continue;
        // The sum is tested before the image joins the list, so the list never passes the limit;
        // exactly 200,000,000 bytes are still accepted.
        total += bytes.size();
        if (total > DescargaComprobantes::tamannoMaximo)
            throw ServerError(QStringLiteral("The receipts of the range are past %1 bytes").arg(DescargaComprobantes::tamannoMaximo),
                              QStringLiteral("Los comprobantes del rango de fechas superan el tamaño máximo de descarga"));
        const core::Variant grabado = fila->value(QStringLiteral("D_FEC_HORA_GRABA"));
        out.append({cargo + u'_' + ori + u'_' + albaran + QStringLiteral(".jpg"), bytes,
                    grabado.isEmpty() ? QDateTime() : grabado.toDateTime().toQDateTime(Qt::UTC)});
    }
    return out;
}

// The ZIP of the proofs at path, each stored as it is; false, with no file, when it cannot be written.
bool escribeZip(const QString& path, const QList<Comprobante>& lista)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    for (const Comprobante& c : lista) {
        // The buffers outlive the archive's close, which reads them.
        zip_source_t* fuente = zip_source_buffer(zip, c.bytes.constData(), zip_uint64_t(c.bytes.size()), 0);
        const zip_int64_t i = fuente ? zip_file_add(zip, c.nombre.toUtf8().constData(), fuente, ZIP_FL_ENC_UTF_8) : -1;
        // zip_file_add takes ownership of the source only when it succeeds, so a failure frees it
        // here. libzip also fails an entry whose name is already in the archive. zip_discard then
        // drops the archive without writing it.
        if (i < 0) {
            if (fuente)
                zip_source_free(fuente);
            zip_discard(zip);
            return false;
        }
        zip_set_file_compression(zip, zip_uint64_t(i), ZIP_CM_STORE, 0);
        // A ZIP dates from 1980 on.
        if (c.grabado.isValid() && c.grabado.date().year() >= 1980)
            zip_file_set_mtime(zip, zip_uint64_t(i), time_t(c.grabado.toSecsSinceEpoch()), 0);
    }
    // libzip writes the archive here, not while entries are added. A failed close leaves the
    // handle open, so it still has to be discarded.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        QFile::remove(path);
        return false;
    }
    return true;
}

} // namespace

void DescargaComprobantes::compruebaDerecho(const Session& session)
{
    const QString derecho = session.menuRights.value(QStringLiteral("bbtnDescComprobantes"));
    if (derecho != u"SL" && derecho != u"LE")
        throw ServerError(QStringLiteral("The profile gives no right on bbtnDescComprobantes"), noRightText);
}

QString DescargaComprobantes::carpeta(const ServerContext& context)
{
    return QDir(context.files.root()).filePath(QStringLiteral("COMPROBANTES"));
}

void DescargaComprobantes::run(core::DateTime dtFechaIni, core::DateTime dtFechaFin, QString& strRutaComprobantesServ,
                               QString& strNomZIPServ, qint64& intTamannoZIPServ,
                               std::optional<remoting::StringArray>& arrFicherosTempServ, bool& boHayComprobantes)
{
    const Session session = m_context.currentSession();
    const QDate desde = dtFechaIni.date();
    const QDate hasta = dtFechaFin.date();
    // Noted before the checks, so a call refused for its right or its range leaves its detail too.
    m_context.log.addDetail(session.clientId, desde.toString(QStringLiteral("yyyyMMdd")) + u';' + hasta.toString(QStringLiteral("yyyyMMdd")));
    compruebaDerecho(session);
    // Both ends count: the 1st to the 10th are 9 days apart and pass, the 1st to the 11th are 10
    // apart and are refused.
    if (!desde.isValid() || !hasta.isValid() || hasta < desde || desde.daysTo(hasta) >= diasMaximos)
        throw ServerError(QStringLiteral("The range of dates is not one of at most %1 days").arg(diasMaximos),
                          QStringLiteral("La diferencia entre fechas debe ser como máximo de 10 días"));
    strRutaComprobantesServ.clear();
    strNomZIPServ.clear();
    intTamannoZIPServ = 0;
    arrFicherosTempServ = remoting::StringArray();
    boHayComprobantes = false;
    const QList<Comprobante> lista = comprobantes(m_context, desde, hasta);
    if (lista.isEmpty())
        return;
    const QString token = nuevoToken();
    QDir().mkpath(carpeta(m_context));
    const QString path = QDir(carpeta(m_context)).filePath(token + QStringLiteral(".zip"));
    if (!escribeZip(path, lista))
        throw ServerError(QStringLiteral("The receipts ZIP could not be written"));
    auto fichero = std::make_shared<const SessionFile>(path, QFileInfo(path).size());
    // Read before the move below, which leaves fichero empty.
    const qint64 tamanno = fichero->size();
    if (!m_context.sessions.keepFile(session.clientId, token, std::move(fichero)))
        throw ServerError(QStringLiteral("The session ended"));
    // Reached only when the session has taken the file, so no token is answered for a file it did
    // not keep.
    strNomZIPServ = token;
    intTamannoZIPServ = tamanno;
    boHayComprobantes = true;
}

} // namespace server
