#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

class EnvBultosModStructArray;

namespace server {

struct ServerContext;

// The changes of a stored shipment that the session's rights on ENVIOS allow: whether it may
// change or delete it, the image of its proof of delivery stored or deleted, its parcels changed.
class ModificacionEnvio {
public:
    explicit ModificacionEnvio(ServerContext& context) : m_context(context) {}

    // From the session's rights on ENVIOS, never from the client's values: 1 when the session may not
    // delete (boBorrar) or update the shipment, or not even read it; for a deletion, 2 when its date
    // is older than the server's days allowed (ServerSettings::daysToDelete) and 3, when asked, when
    // it has customer settlement rows (LIQ_CLI); 0 otherwise. Noted as "cargo;ori;albaran;borrar;liq".
    void PermisoModificarEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, bool boBorrar,
                               bool boCompruebaPermisoEnvioLiq, int& intCodErrorOut);
    // Stores the JPEG of the shipment's digitised proof of delivery in ENV_DIG_IMAGEN, replacing the
    // one before; 1 when the session may not update the shipment (as PermisoModificarEnvio), 2 when
    // no image came. The user of record is the session's, not the client's value. Noted as "cargo;ori;albaran;user;bytes".
    void GrabaImgComprobante(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                             const std::optional<QByteArray>& bComprobante, const QString& strCodUsuGraba, int& intCodErrorOut);
    // Changes the reference and remarks of, or deletes, parcels of one shipment (ENV_BULTOS), in
    // the records' order and in one transaction, under the session's rights: 1 when the session may
    // not update the shipment or the parcels (delete them, for a deletion) or cannot read the
    // shipment, 2 for a deletion on a shipment older than the days allowed; nothing changes then.
    // A deletion takes a package (I_PAQ) first, then a document (I_DOC); I_BUL is their sum.
    // A parcel that is not there, or records of several shipments, fail with a ServerError.
    // Noted as one "bul;ref;obs;elim" per record, joined by "|".
    void ModificaEnvBultos(const std::optional<EnvBultosModStructArray>& arrEnvBulMod, int& intCodError, int& intDoc,
                           int& intPaq);
    // The session's digitised proof of a shipment is deleted when the session may change the
    // shipment and its branch is the destination one or its own profile has "EdCompEntr" (the
    // client's boPermCambiar is not trusted): 0 done, 1 no proof, 2 not allowed.
    // Noted as "cargo;ori;albaran;permiso".
    void BorraImgComprobante(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, bool boPermCambiar,
                             int& intCodErrorOut);

private:
    ServerContext& m_context;
};

} // namespace server
