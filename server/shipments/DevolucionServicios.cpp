/*
 * Handles the return of shipments to their senders' side for a branch's staff, and two smaller
 * calls on single shipments. The report hands out its rows with a random token and keeps the keys
 * of those rows in the session under it. A later return call must bring that token back, and the
 * kept keys tell whether its shipment was among the rows. The database work of the return and of
 * the next-day report lies in named method procedures, whose outputs are read by name and turned
 * into the reply.
 */
#include "server/shipments/DevolucionServicios.h"

#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "server/CierreReparto.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/shipments/FilasEnvio.h"

#include <QtCore/QHash>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <algorithm>
#include <memory>

namespace server {

// Named, not anonymous: the unity build joins this file with others.
namespace devolucionservicios {

// A selection's key of a shipment: charge branch and delivery note, which identify it.
QString clave(const QString& cargo, const QString& albaran)
{
    return cargo + u'|' + albaran;
}

// 128 random bits in hex: a token no session can guess.
QString nuevoToken()
{
    // Four numbers of 32 bits make 16 bytes, written as 32 hex characters. The system generator is
    // used because the token must not be predictable from earlier ones.
    quint32 bits[4];
    QRandomGenerator::system()->fillRange(bits);
    return QByteArray(reinterpret_cast<const char*>(bits), sizeof bits).toHex();
}

// Throws unless the session is a user login with a branch. The text in que completes the sentence
// of the error, so it must start with a verb, as in "return its shipments".
void soloPersonal(const Session& session, const char* que)
{
    if (session.kind != LoginKind::User || session.codAgencia.isEmpty())
        throw ServerError(QStringLiteral("Only a branch's staff %1").arg(QLatin1String(que)), noRightText);
}

// Runs a method's statements with the named inputs; its outputs by name.
QHash<QString, core::Variant> ejecuta(ServerContext& context, const QString& nombre,
                                      const QList<std::pair<QString, core::Variant>>& valores)
{
    return context.methodProcedures.run(nombre, context.db, valores);
}

// An output that is absent or empty reads as 0, which callers cannot tell from a real 0.
int entero(const QHash<QString, core::Variant>& salida, const char* nombre)
{
    const core::Variant v = salida.value(QLatin1String(nombre));
    return v.isEmpty() ? 0 : v.toInt();
}

// An output that is absent or empty reads as an empty string.
QString texto(const QHash<QString, core::Variant>& salida, const char* nombre)
{
    const core::Variant v = salida.value(QLatin1String(nombre));
    return v.isEmpty() ? QString() : v.toString();
}

} // namespace devolucionservicios

// The order counts: the keys are stored in the session before the reply is filled, so a token is
// handed out only when the session holds its selection.
void DevolucionServicios::InfDevolucionServicios(const QString& strJSONFiltros, std::optional<QByteArray>& bInfDevolucionServiciosOut,
                                                 QString& strSQLOut)
{
    using namespace devolucionservicios;
    const Session session = m_context.currentSession();
    // Noted before the checks, so a refused call leaves its detail too; the cut at 2000 characters
    // bounds what a long filter can add to the log.
    m_context.log.addDetail(session.clientId, strJSONFiltros.left(2000));
    soloPersonal(session, "return its shipments");
    const QJsonObject f = cierrereparto::filtros(strJSONFiltros);
    // The hidden date filter is checked, not applied: every shipment to return waits for it.
    cierrereparto::fecha(f, "cdeDesde");
    cierrereparto::fecha(f, "cdeHasta");
    // The branch comes from the session and not from the filter, so the caller cannot ask for the
    // rows of another one.
    const std::unique_ptr<dataset::MemTable> filas = cierrereparto::filas(
        m_context, QStringLiteral("INF_DEVOLUCION_SERVICIOS"), {{QStringLiteral("X_AGENCIA"), session.codAgencia}});
    // Built from the very rows that are returned, so the selection matches what the user sees.
    // Several rows with the same charge branch and delivery note leave one key.
    QSet<QString> claves;
    const int cargo = filas->fieldIndex(QStringLiteral("V_COD_AGE_CARGO"));
    const int albaran = filas->fieldIndex(QStringLiteral("V_ALBARAN"));
    for (int i = 0; i < filas->recordCount(); ++i)
        claves.insert(clave(filas->valueAt(i, cargo).toString(), filas->valueAt(i, albaran).toString()));
    const QString token = nuevoToken();
    // The set is moved into the session and must not be used after this call.
    if (!m_context.sessions.keepSelection(session.clientId, token, std::move(claves)))
        throw ServerError(QStringLiteral("The session ended"));
    bInfDevolucionServiciosOut = dataset::TableStream::write(*filas, {});
    // Despite its name this output carries the token, not a statement; the client sends it back as
    // strSQL.
    strSQLOut = token;
}

// The token decides whether the call runs at all, while the shipment's place in the selection is
// only an input of the procedure. Its error codes are handed on as they come.
void DevolucionServicios::GeneraDevolucionServicio(const QString& strCodAgeCargo, const QString& strCodAgeOri,
                                                   const QString& strAlbaran, const QString& strBulto, const QString& strSQL,
                                                   int& intCodErrorOut, int& intCodErrorEnvOut, int& intIdNoAdmOut,
                                                   int& intCodErrorTrazOut, QString& strCodAgeCargoOut, QString& strCodAgeOriOut,
                                                   QString& strAlbaranOut, bool& boEstacionarOut, QString& strEstacionarOut)
{
    using namespace devolucionservicios;
    const Session session = m_context.currentSession();
    // 64 characters hold a whole token of 32 and keep an overlong value out of the log.
    m_context.log.addDetail(session.clientId, QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, strBulto, strSQL.left(64)}.join(u';'));
    soloPersonal(session, "return its shipments");
    // Looked up among this session's own selections, so a token given to another session is not
    // found.
    const auto seleccion = std::find_if(session.selections.cbegin(), session.selections.cend(),
                                        [&strSQL](const auto& s) { return s.first == strSQL; });
    if (strSQL.isEmpty() || seleccion == session.selections.cend())
        throw ServerError(QStringLiteral("The selection is none this session was given"));
    // A shipment outside the selection is not refused here: bSeleccionado goes in as false and the
    // procedure answers. The key leaves out strCodAgeOri, just as when the selection was built.
    const QHash<QString, core::Variant> salida =
        ejecuta(m_context, QStringLiteral("GeneraDevolucionServicio"),
                {{QStringLiteral("vCodAgeCargo"), strCodAgeCargo},
                 {QStringLiteral("vCodAgeOri"), strCodAgeOri},
                 {QStringLiteral("vAlbaran"), strAlbaran},
                 {QStringLiteral("vBul"), strBulto},
                 {QStringLiteral("bSeleccionado"), seleccion->second.contains(clave(strCodAgeCargo, strAlbaran))}});
    intCodErrorOut = entero(salida, "iCodErrorOut");
    intCodErrorEnvOut = entero(salida, "iCodErrorEnvOut");
    intIdNoAdmOut = 0;
    intCodErrorTrazOut = entero(salida, "iCodErrorTrazOut");
    strCodAgeCargoOut = texto(salida, "vCodAgeCargoOut");
    strCodAgeOriOut = texto(salida, "vCodAgeOriOut");
    strAlbaranOut = texto(salida, "vAlbaranOut");
    // The procedure gives the flag as a number; whatever is not 0 counts as true, and a missing
    // output as false.
    boEstacionarOut = entero(salida, "bEstacionarOut") != 0;
    strEstacionarOut = texto(salida, "vEstacionarOut");
}

// Needs no selection token, unlike the return of a shipment: the procedure gets the key, the
// package and the reading point as sent, after the check that the caller is branch staff.
void DevolucionServicios::ComunicaIncRepDiaSig(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                               const QString& strBulto, const QString& strCodPuntoLect, int& intCodErrorOut,
                                               int& intCodErrorTrazaOut)
{
    using namespace devolucionservicios;
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, strBulto, strCodPuntoLect}.join(u';'));
    soloPersonal(session, "report next-day deliveries");
    const QHash<QString, core::Variant> salida = ejecuta(m_context, QStringLiteral("ComunicaIncRepDiaSig"),
                                                         {{QStringLiteral("vCodAgeCargo"), strCodAgeCargo},
                                                          {QStringLiteral("vCodAgeOri"), strCodAgeOri},
                                                          {QStringLiteral("vAlbaran"), strAlbaran},
                                                          {QStringLiteral("vBul"), strBulto},
                                                          {QStringLiteral("vCodPuntoLect"), strCodPuntoLect}});
    // Two separate results, one for the call and one for the trace; both read 0 when the procedure
    // leaves them empty.
    intCodErrorOut = entero(salida, "iCodErrorOut");
    intCodErrorTrazaOut = entero(salida, "iCodErrorTrazaOut");
}

// Not limited to branch staff: what counts is whether the shipment can be read through filasEnvio.
// An unknown shipment is an exception, whereas a missing address is a code.
void DevolucionServicios::EnviaEtiquetaDevolucion(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                                  const QString& strDesDirEmails, int& intCodErrorOut)
{
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(),
                            QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, strDesDirEmails}.join(u';'));
    if (envios::filasEnvio(m_context, QStringLiteral("ENVIOS"), strCodAgeCargo, strCodAgeOri, strAlbaran)->isEmpty())
        throw ServerError(QStringLiteral("the shipment is unknown"));
    // An address list made only of blanks counts as empty and gives 4.
    intCodErrorOut = strDesDirEmails.trimmed().isEmpty() ? 4 : 0;
}

} // namespace server
