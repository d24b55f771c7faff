#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace remoting {
class StringArray;
}

namespace server {

struct ServerContext;

// MantenimientosService.DescargaComprobantesPorPartes: a piece of the receipts ZIP that
// DescargaComprobantes gave the same session under the token strNomZIPServ, read at its position
// (intPositionZIP, intTamannoFraccion bytes, at most tamannoMaximo), so that a piece asked again
// gives the same bytes and nothing is stored. A token of no ZIP of the session, a piece outside
// the file or the piece the faults refuse (refuse-piece) answer false and no bytes. The last
// piece (boUltimaFraccion, reaching the end) lets the file go. The folder and temporary files the
// client sends back are not read. Needs a right on "bbtnDescComprobantes". Noted as
// "token;last;length;position".
class DescargaComprobantesPorPartes {
public:
    static constexpr int tamannoMaximo = 1'000'000;

    explicit DescargaComprobantesPorPartes(ServerContext& context) : m_context(context) {}

    void run(const QString& strRutaComprobantesServ, const QString& strNomZIPServ, bool boUltimaFraccion, int intTamannoFraccion,
             qint64 intPositionZIP, const std::optional<remoting::StringArray>& arrFicherosTempServ,
             std::optional<QByteArray>& bFraccion, bool& boCorrecto);

private:
    ServerContext& m_context;
};

} // namespace server
