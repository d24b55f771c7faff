/*
 * Applies a manager's decision to one customer-service request, moving its state from "L" or "P"
 * to "P" with a resolution, or to "R" when finished. Both operations read the row by its four-part
 * key, test its state, and pass their column changes to one writer that returns the resulting row.
 * An empty result tells the caller that nothing was applied, whereas exigeGestor throws to stop
 * the whole call. The caller runs that check itself, as neither operation repeats it.
 */
#include "server/requests/AplicacionSolicitudesAC.h"

#include "platform/core/DateTime.h"
#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/WindowRights.h"
#include "server/shipments/FilasEnvio.h"

namespace server::AplicacionSolicitudesAC {

namespace {

// The order matters: leeSolicitud pairs these names by index with cargo, ori, albaran and id. The
// same list gives actualizaFila the key columns of the update.
const QStringList clavesSolicitud{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                  QStringLiteral("I_ID")};

// A user without a login record gives an empty name, so the write goes ahead with the code alone.
QString nombreUsuario(ServerContext& context, const QString& codUsuario)
{
    const std::optional<LoginRecord> login = context.logins.find(LoginKind::User, {}, {}, codUsuario);
    return login ? login->nom : QString();
}

// "P" counts as well as "L", so a resolved request can be resolved again with other values, and a
// request can be finished straight from "L".
bool leida(const dataset::MemTable& fila)
{
    const QString estado = fila.value(QStringLiteral("V_ESTADO")).toString();
    return estado == u"L" || estado == u"P";
}

// Writes the changes on the request's row; the row as it stands afterwards (a read would not see
// the open step), none when the gate refuses it (nothing of it is stored then).
std::optional<Fila> escribe(ServerContext& context, const Clave& clave, const dataset::MemTable& fila,
                            const QList<std::pair<QString, core::Variant>>& cambios)
{
    const TableDef& def = context.db.catalog().table(clave.tabla);
    try {
        envios::aplica(context, envios::actualizaFila(def, fila, clavesSolicitud, cambios));
    } catch (const ServerError&) {
        // Only a ServerError turns into "none"; any other exception passes through to the caller.
        return std::nullopt;
    }
    // Starts from the values read earlier and lays the changes over them: a row read with V_ESTADO
    // "L" comes back with "P", its untouched columns as they were read.
    Fila out = comoFila(fila);
    for (const auto& [columna, valor] : cambios)
        out.insert(columna, valor);
    return out;
}

} // namespace

Fila comoFila(const dataset::MemTable& tabla)
{
    Fila fila;
    for (int i = 0; i < tabla.fieldCount(); ++i)
        fila.insert(tabla.field(i).name(), tabla.value(i));
    return fila;
}

void exigeGestor(ServerContext& context, qsizetype elementos)
{
    if (!context.currentSession().requestsManager)
        throw ServerError(QStringLiteral("The session does not manage customer-service requests"), noRightText);
    // A null road means that no window right refuses the call; otherwise its name goes into the
    // message.
    if (const WindowRights::Road* road = WindowRights::refusedNow())
        throw ServerError(QStringLiteral("The session's profile gives no window of %1 \"LE\"").arg(road->name), noRightText);
    // The limit itself is allowed: 60000 elements pass, 60001 are refused.
    if (elementos > MaxSolicitudes)
        throw ServerError(QStringLiteral("The list holds %1 requests, more than %2").arg(elementos).arg(MaxSolicitudes), outOfBoundsText);
}

std::unique_ptr<dataset::MemTable> leeSolicitud(ServerContext& context, const Clave& clave)
{
    FetchRequest request;
    request.table = clave.tabla;
    request.params = {{clavesSolicitud[0], clave.cargo}, {clavesSolicitud[1], clave.ori}, {clavesSolicitud[2], clave.albaran},
                      {clavesSolicitud[3], clave.id}};
    return context.tables.fetch(request);
}

std::optional<Fila> resuelve(ServerContext& context, const Clave& clave, const QString& codTipoResol,
                                            const QString& resolucion)
{
    const std::unique_ptr<dataset::MemTable> fila = leeSolicitud(context, clave);
    // The emptiness test must come first, because leida reads the state from the focused row. A
    // resolution type made only of blanks counts as missing.
    if (fila->isEmpty() || !leida(*fila) || codTipoResol.trimmed().isEmpty())
        return std::nullopt;
    const std::unique_ptr<dataset::MemTable> tipo =
        context.tables.fetchWhere(QStringLiteral("CONS_TIPO_RESOLUCIONES"), QStringLiteral("V_COD"), codTipoResol, 1);
    if (tipo->isEmpty())
        return std::nullopt;
    const Session session = context.currentSession();
    const core::Variant texto = resolucion.isEmpty() ? core::Variant::null() : core::Variant(resolucion);
    const auto igual = [&fila](const char* columna, const QString& valor) {
        return fila->value(QString::fromLatin1(columna)).toString() == valor;
    };
    // All four values must match. The same resolution sent by another user goes on to the write,
    // which makes that user the manager and renews the pending time; a true repeat keeps the first
    // time.
    if (igual("V_ESTADO", QStringLiteral("P")) && igual("V_COD_TIPO_RESOL", codTipoResol) && igual("V_RESOLUCION", resolucion)
        && igual("V_COD_USU_GESTOR", session.codUsuario))
        return comoFila(*fila);
    const QString nombre = nombreUsuario(context, session.codUsuario);
    return escribe(context, clave, *fila,
                   {{QStringLiteral("V_ESTADO"), QStringLiteral("P")},
                    {QStringLiteral("V_COD_TIPO_RESOL"), codTipoResol},
                    {QStringLiteral("V_DES_TIPO_RESOL"), tipo->value(QStringLiteral("V_DES"))},
                    {QStringLiteral("V_RESOLUCION"), texto},
                    {QStringLiteral("V_COD_USU_GESTOR"), session.codUsuario},
                    {QStringLiteral("V_NOM_USU_GESTOR"), nombre},
                    {QStringLiteral("V_COD_USU_PENDIENTE"), session.codUsuario},
                    {QStringLiteral("V_NOM_USU_PENDIENTE"), nombre},
                    {QStringLiteral("D_FEC_HORA_PENDIENTE"), core::DateTime::now()}});
}

std::optional<Fila> finaliza(ServerContext& context, const Clave& clave)
{
    const std::unique_ptr<dataset::MemTable> fila = leeSolicitud(context, clave);
    if (fila->isEmpty())
        return std::nullopt;
    // This has to precede the leida test, which does not accept "R" and would turn a repeated call
    // into "none". Returning here also keeps the first finishing user and time.
    if (fila->value(QStringLiteral("V_ESTADO")).toString() == u"R")
        return comoFila(*fila);
    if (!leida(*fila))
        return std::nullopt;
    const Session session = context.currentSession();
    // The manager and pending columns are not in the list, so what resuelve recorded there
    // remains.
    return escribe(context, clave, *fila,
                   {{QStringLiteral("V_ESTADO"), QStringLiteral("R")},
                    {QStringLiteral("V_COD_USU_REALIZADA"), session.codUsuario},
                    {QStringLiteral("V_NOM_USU_REALIZADA"), nombreUsuario(context, session.codUsuario)},
                    {QStringLiteral("D_FEC_HORA_REALIZADA"), core::DateTime::now()}});
}

} // namespace server::AplicacionSolicitudesAC
