#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>


namespace server {

struct ServerContext;

// The service returns of a branch: the shipments waiting to be returned (InfDevolucionServicios),
// whose selection the session keeps under a token, the return of one of them
// (GeneraDevolucionServicio), and the next-day incident (ComunicaIncRepDiaSig). The writes are
// the statements of server/method-procedures.tsv, through the write gate.
class DevolucionServicios {
public:
    explicit DevolucionServicios(ServerContext& context) : m_context(context) {}

    // The shipments the session's branch has to return (INF_DEVOLUCION_SERVICIOS, read as the
    // session reads ENVIOS), whatever the JSON's hidden dates say once they are dates; strSQLOut
    // is a token naming the selection listed, kept in the session for GeneraDevolucionServicio.
    // Another filter text is a ServerError, a customer's or
    // department's session is refused.
    void InfDevolucionServicios(const QString& strJSONFiltros, std::optional<QByteArray>& bInfDevolucionServiciosOut,
                                QString& strSQLOut);

    // The return of a shipment of the selection that InfDevolucionServicios gave the session the
    // token strSQL of (server/method-procedures.tsv says how and its codes); a token the session
    // was not given, or an input longer than its column, is a ServerError.
    void GeneraDevolucionServicio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                  const QString& strBulto, const QString& strSQL, int& intCodErrorOut, int& intCodErrorEnvOut,
                                  int& intIdNoAdmOut, int& intCodErrorTrazOut, QString& strCodAgeCargoOut, QString& strCodAgeOriOut,
                                  QString& strAlbaranOut, bool& boEstacionarOut, QString& strEstacionarOut);
    // The incident of delivery on the next day of a shipment the session's branch delivers, with
    // the parcel read at the reading point (server/method-procedures.tsv gives its codes).
    void ComunicaIncRepDiaSig(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                              const QString& strBulto, const QString& strCodPuntoLect, int& intCodErrorOut,
                              int& intCodErrorTrazaOut);
    // The return label e-mailed to the recipient addresses (";" separated): the stand-in sends
    // nothing and notes "cargo;ori;albaran;emails". 4 without an address; a shipment the session
    // cannot read fails with a ServerError.
    void EnviaEtiquetaDevolucion(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                 const QString& strDesDirEmails, int& intCodErrorOut);

private:
    ServerContext& m_context;
};

} // namespace server
