#include "server/ConsultasService.h"

#include "server/CierreReparto.h"

#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/TableCatalog.h"

#include <QtCore/QDate>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>

#include <memory>

// The delivery closing's reads (InfCierreReparto): the couriers of the session's branch with their
// day's totals and the shipments they still have to bring back; the parked goods (InfEstacionados).
// They read as the session reads REPARTIDORES and ENVIOS (the report tables of server/tables.tsv).

namespace server {

// Named, not anonymous: the unity build joins this file with others.
namespace cierrereparto {

QJsonObject filtros(const QString& texto)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(texto.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw ServerError(QStringLiteral("The filters are no JSON object"));
    return document.object();
}

// A Boolean of the filters: true, false, or absent (false); anything else is a ServerError.
bool marca(const QJsonObject& filtros, const char* nombre)
{
    const QJsonValue v = filtros.value(QLatin1String(nombre));
    if (v.isUndefined() || v.isNull())
        return false;
    if (!v.isBool())
        throw ServerError(QStringLiteral("The filter %1 is no Boolean").arg(QLatin1String(nombre)));
    return v.toBool();
}

// The courier codes checked in the list, each trimmed and no longer than REPARTIDORES.V_COD.
QSet<QString> repartidores(const QJsonObject& filtros, const QString& lista, ServerContext& context)
{
    const TableDef& def = context.db.catalog().table(QStringLiteral("REPARTIDORES"));
    const int size = def.columns[def.columnIndex(QStringLiteral("V_COD"))].size;
    QSet<QString> out;
    const QJsonValue v = filtros.value(lista);
    if (!v.isUndefined() && !v.isArray())
        throw ServerError(QStringLiteral("The filter %1 is no list").arg(lista));
    for (const QJsonValue& item : v.toArray()) {
        const QString code = item.toString().trimmed();
        if (!item.isString() || code.isEmpty() || code.size() > size)
            throw ServerError(QStringLiteral("A courier of %1 is empty or longer than %2 characters").arg(lista).arg(size));
        out.insert(code);
    }
    return out;
}

std::unique_ptr<dataset::MemTable> filas(ServerContext& context, const QString& tabla,
                                         const QList<std::pair<QString, core::Variant>>& parametros)
{
    FetchRequest request;
    request.table = tabla;
    request.params = parametros;
    return context.tables.fetch(request);
}

// Keeps the rows whose courier is one of the chosen.
void deLosElegidos(dataset::MemTable& tabla, const QSet<QString>& elegidos)
{
    for (tabla.first(); !tabla.eof();) {
        if (elegidos.contains(tabla.value(QStringLiteral("V_COD_REP")).toString()))
            tabla.next();
        else
            tabla.deleteRecord();
    }
    tabla.first();
}

void fecha(const QJsonObject& filtros, const char* nombre)
{
    const QString text = filtros.value(QLatin1String(nombre)).toString().trimmed();
    for (const QString& format : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy"), QStringLiteral("dd/MM/yy")})
        if (QDate::fromString(text, format).isValid())
            return;
    throw ServerError(QStringLiteral("The filter %1 holds no date").arg(QLatin1String(nombre)));
}

// The columns of the printed report that the pending list leaves out, and the query's own.
const QStringList soloInforme = {
    QStringLiteral("F_PESO_ORI"), QStringLiteral("F_VALOR"),    QStringLiteral("V_TIPO_VIA_ORI"), QStringLiteral("V_DIR_ORI"),
    QStringLiteral("V_NUM_ORI"),  QStringLiteral("V_PISO_ORI"), QStringLiteral("V_CP_ORI"),       QStringLiteral("V_POB_ORI"),
    QStringLiteral("V_TIPO_VIA_DES"), QStringLiteral("V_COD_AGE_DES")};

} // namespace cierrereparto

void ConsultasService::InfCierreReparto(const QString& strJSONFiltros, std::optional<QByteArray>& bInfCierreReparto,
                                        std::optional<QByteArray>& bInfCierreRepartoPendientes,
                                        std::optional<QByteArray>& bInfCierreRepartoPendientesReport)
{
    using namespace cierrereparto;
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, strJSONFiltros.left(2000));
    if (session.kind != LoginKind::User || session.codAgencia.isEmpty())
        throw ServerError(QStringLiteral("Only a branch's staff close its couriers' deliveries"), noRightText);
    const QJsonObject f = filtros(strJSONFiltros);
    const bool todos = marca(f, "chbRep");
    const bool anteriores = marca(f, "chbVerAnteriores");
    const QSet<QString> elegidos = repartidores(f, QStringLiteral("chlbRep_marcados"), m_context);
    repartidores(f, QStringLiteral("chlbRep_desmarcados"), m_context);

    const QDate hoy = QDate::currentDate();
    const core::DateTime dia = core::DateTime::fromDate(hoy);
    const core::DateTime manana = core::DateTime::fromDate(hoy.addDays(1));
    // Earlier days' pending shipments: every assignment before tomorrow.
    const core::DateTime desde = anteriores ? core::DateTime::fromDate(QDate(1900, 1, 1)) : dia;
    const QString agencia = session.codAgencia;

    std::unique_ptr<dataset::MemTable> cuadre =
        filas(m_context, QStringLiteral("INF_CIERRE_REPARTO"),
              {{QStringLiteral("X_AGENCIA"), agencia}, {QStringLiteral("X_DESDE"), dia}, {QStringLiteral("X_HASTA"), manana},
               {QStringLiteral("X_DIA"), dia}});
    std::unique_ptr<dataset::MemTable> pendientes =
        filas(m_context, QStringLiteral("INF_CIERRE_REPARTO_PENDIENTES_REPORT"),
              {{QStringLiteral("X_AGENCIA"), agencia}, {QStringLiteral("X_DESDE"), desde}, {QStringLiteral("X_HASTA"), manana}});
    if (!todos) {
        deLosElegidos(*cuadre, elegidos);
        deLosElegidos(*pendientes, elegidos);
    }
    bInfCierreReparto = dataset::TableStream::write(*cuadre, {});
    dataset::TableStream::WriteOptions informe;
    informe.omitFields = {QStringLiteral("X_FINAL_")};
    bInfCierreRepartoPendientesReport = dataset::TableStream::write(*pendientes, informe);
    // The same rows under the pending list's name, without the report's columns.
    dataset::TableStream::WriteOptions lista = informe;
    lista.omitFields.append(soloInforme);
    pendientes->setLogicalName(QStringLiteral("INF_CIERRE_REPARTO_PENDIENTES"));
    bInfCierreRepartoPendientes = dataset::TableStream::write(*pendientes, lista);
}

void ConsultasService::InfEstacionados(const QString& strJSONFiltros, std::optional<QByteArray>& bInfEstacionadosOut)
{
    using namespace cierrereparto;
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, strJSONFiltros.left(2000));
    if (session.kind != LoginKind::User || session.codAgencia.isEmpty())
        throw ServerError(QStringLiteral("Only a branch's staff reintroduce its parked goods"), noRightText);
    const QJsonObject f = filtros(strJSONFiltros);
    // The hidden date filter is checked, not applied: every parked parcel waits to go back.
    fecha(f, "cdeDesde");
    fecha(f, "cdeHasta");
    std::unique_ptr<dataset::MemTable> estacionados =
        filas(m_context, QStringLiteral("INF_ESTACIONADOS"), {{QStringLiteral("X_AGENCIA"), session.codAgencia}});
    bInfEstacionadosOut = dataset::TableStream::write(*estacionados, {});
}

} // namespace server
