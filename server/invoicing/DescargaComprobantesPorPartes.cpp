/*
 * Serves the ZIP piece by piece: each call repeats the right check, looks the token up among the
 * session's own files and reads the asked bytes from disk. Failures found after the right check
 * answer boCorrecto false instead of throwing, and no position is remembered between calls.
 */
#include "server/invoicing/DescargaComprobantesPorPartes.h"

#include "platform/remoting/StringArray.h"
#include "server/ServerContext.h"
#include "server/invoicing/DescargaComprobantes.h"

#include <QtCore/QFile>

#include <algorithm>

namespace server {

void DescargaComprobantesPorPartes::run(const QString& /*strRutaComprobantesServ*/, const QString& strNomZIPServ, bool boUltimaFraccion,
                                        int intTamannoFraccion, qint64 intPositionZIP,
                                        const std::optional<remoting::StringArray>& /*arrFicherosTempServ*/,
                                        std::optional<QByteArray>& bFraccion, bool& boCorrecto)
{
    const Session session = m_context.currentSession();
    // Only the first 8 characters of the token are noted, not the whole key to the file.
    m_context.log.addDetail(session.clientId, QStringList{strNomZIPServ.left(8), boUltimaFraccion ? QStringLiteral("1") : QStringLiteral("0"),
                                                          QString::number(intTamannoFraccion), QString::number(intPositionZIP)}
                                                  .join(u';'));
    DescargaComprobantes::compruebaDerecho(session);
    bFraccion.reset();
    boCorrecto = false;
    const auto kept = std::find_if(session.files.cbegin(), session.files.cend(),
                                   [&strNomZIPServ](const auto& f) { return f.first == strNomZIPServ; });
    if (strNomZIPServ.isEmpty() || kept == session.files.cend())
        return;
    const SessionFile& fichero = *kept->second;
    if (intTamannoFraccion < 0 || intTamannoFraccion > tamannoMaximo || intPositionZIP < 0
        || intPositionZIP + intTamannoFraccion > fichero.size())
        return;
    if (m_context.faults.takeRefusedPiece())
        return;
    QFile f(fichero.path());
    if (!f.open(QIODevice::ReadOnly) || !f.seek(intPositionZIP))
        return;
    QByteArray bytes = f.read(intTamannoFraccion);
    // A short read counts as a failure, so boCorrecto true means exactly the length asked for.
    if (bytes.size() != intTamannoFraccion)
        return;
    bFraccion = std::move(bytes);
    boCorrecto = true;
    // For a ZIP of 2,500,000 bytes the third piece, 500,000 bytes at 2,000,000, meets the size;
    // the mark alone on an earlier piece drops nothing.
    if (boUltimaFraccion && intPositionZIP + intTamannoFraccion == fichero.size())
        m_context.sessions.dropFile(session.clientId, strNomZIPServ);
}

} // namespace server
