#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

class EnvDocStructArray;

namespace server {

struct ServerContext;

// The documents of a shipment: their rows saved and removed, their files sent in pieces,
// downloaded, and those never sent removed.
class DocumentosEnvio {
public:
    explicit DocumentosEnvio(ServerContext& context) : m_context(context) {}

    // The documents of a shipment that the session may change (as PermisoModificarEnvio judges
    // it) and whose ENV_DOC rows its rights let it insert and delete: the removed ones
    // (arrEnvDocBorr, by intId) leave ENV_DOC with their files; the new ones get rows numbered by
    // the server (intIdOut) and dated now (dtFecHoraAltaOut), with the session's user, in one
    // transaction. 1 when the session may not; 2 for a new document whose GUID is not one; nothing
    // changes then. Noted as "cargo;ori;albaran;deleted ids;new GUIDs".
    void GrabaEnvDoc(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                     const std::optional<EnvDocStructArray>& arrEnvDocBorr, std::optional<EnvDocStructArray>& arrEnvDoc,
                     int& intCodErrorOut);
    // One piece of a document's file, stored under the files root (DocumentFiles): false for a
    // name of another shape, a GUID of no ENV_DOC row of a shipment the session may change, a later
    // piece without its first, or the piece the faults refuse. Noted as "guid;base;folder;first;bytes".
    bool TransfiereFraccionDocumento(const QString& strNomFichero, const QString& strRutaBaseFichero,
                                     const std::optional<QByteArray>& bFraccion, bool boPrimeraFraccion,
                                     const QString& strDirectorioDocumento);
    // The stored file of a document the session may read; false when there is none. Noted as "guid;folder".
    bool DescargaEnvDoc(const QString& strGuidDoc, const QString& strDirectorioDoc, std::optional<QByteArray>& bFic);
    // The rows of the documents whose files did not arrive leave ENV_DOC, with what arrived of their
    // files; a ServerError when the session may not change the shipment. Noted as "cargo;ori;albaran;ids".
    void BorraEnvDocNoTransferidos(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                   const std::optional<EnvDocStructArray>& arrEnvDocBorr);

private:
    ServerContext& m_context;
};

} // namespace server
