#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QString>

#include <optional>

namespace remoting {
class StringArray;
}

namespace server {

struct ServerContext;
struct Session;

// MantenimientosService.DescargaComprobantes: the digitised proofs of delivery (ENV_DIG_IMAGEN)
// of the shipments the session reads whose date (D_FECHA) falls in a range of at most ten days,
// gathered into one ZIP under the files root (<root>/COMPROBANTES/), each proof stored as it is
// under "<charge branch>_<origin branch>_<note>.jpg" dated by its store. The ZIP is built from rows
// already read, outside any write transaction, and refused past tamannoMaximo. The session keeps
// it under an opaque token, answered as strNomZIPServ; no server folder or file name leaves the
// server (strRutaComprobantesServ and arrFicherosTempServ are empty). No proof: no file, false.
// Needs a right on "bbtnDescComprobantes" ("SL" suffices). Noted as "yyyyMMdd;yyyyMMdd".
class DescargaComprobantes {
public:
    static constexpr int diasMaximos = 10;
    static constexpr qint64 tamannoMaximo = 200'000'000;

    explicit DescargaComprobantes(ServerContext& context) : m_context(context) {}

    void run(core::DateTime dtFechaIni, core::DateTime dtFechaFin, QString& strRutaComprobantesServ, QString& strNomZIPServ,
             qint64& intTamannoZIPServ, std::optional<remoting::StringArray>& arrFicherosTempServ, bool& boHayComprobantes);

    // ServerError unless the session's profile gives the window a right ("SL" or "LE").
    static void compruebaDerecho(const Session& session);
    // The folder of the receipts ZIPs under the files root.
    static QString carpeta(const ServerContext& context);

private:
    ServerContext& m_context;
};

} // namespace server
