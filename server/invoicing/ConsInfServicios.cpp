/*
 * Builds the services report in two passes over one fetched table of services. The first pass
 * drops rows outside the time windows or the requested state and remembers the courier of those
 * kept under a "branch/code" key. The urban lines of those codes are then fetched, filtered by
 * their own state and counted under the same key. The second pass writes the output services,
 * since only then is it known which still have a line and how many. The helpers in the inner
 * namespace derive states, windows and elapsed hours from single rows, and both result tables
 * leave as streams.
 */
#include "server/invoicing/ConsInfServicios.h"

#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "server/ServerContext.h"
#include "server/TableAccess.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <cmath>
#include <memory>

namespace server {

// Named, not anonymous: the unity build joins this file with others.
namespace infservicios {

using dataset::Field;
using dataset::FieldType;

// One column of a result table. The size is a width for String columns and 0 for the other types
// used here.
struct Columna {
    const char* nombre;
    FieldType tipo;
    int tamano;
};

// The columns of the two tables as the client's report tables hold them.
const Columna columnasServicios[] = {
    {"V_COD", FieldType::String, 7},
    {"V_COD_CLI", FieldType::String, 5},
    {"V_NOM_CLI", FieldType::String, 60},
    {"V_TLF_CLI", FieldType::String, 15},
    {"V_COD_CLI_DEP", FieldType::String, 40},
    {"V_NOM_DEP", FieldType::String, 60},
    {"V_COD_PRIOR", FieldType::String, 2},
    {"V_DES_PRIOR", FieldType::String, 60},
    {"V_COD_VEH", FieldType::String, 3},
    {"V_COD_REP", FieldType::String, 5},
    {"V_NOM_REP", FieldType::String, 60},
    {"D_FEC_HORA_ALTA", FieldType::DateTime, 0},
    {"D_FEC_HORA_ASIG_REP", FieldType::DateTime, 0},
    {"D_FEC_HORA_COMPLETO", FieldType::DateTime, 0},
    {"V_OBS", FieldType::String, 250},
    {"SD_HORA_INI_MANN", FieldType::DateTime, 0},
    {"SD_HORA_FIN_MANN", FieldType::DateTime, 0},
    {"SD_HORA_INI_TARDE", FieldType::DateTime, 0},
    {"SD_HORA_FIN_TARDE", FieldType::DateTime, 0},
    {"V_HORAS_ALTA_REP", FieldType::String, 26},
    {"V_HORAS_REP_COMP", FieldType::String, 26},
    {"I_NUM_SERV_DET", FieldType::Integer, 0},
    {"V_ESTADO", FieldType::String, 1},
};
// The state is not copied as it stands: run overwrites V_ESTADO with the value it derives from the
// line and its service.
const Columna columnasLocales[] = {
    {"V_COD_SERV", FieldType::String, 7},   {"I_ID", FieldType::Integer, 0},
    {"V_EMPRESA", FieldType::String, 60},   {"V_POB", FieldType::String, 60},
    {"V_DIR", FieldType::String, 60},       {"V_TIPO_VIA", FieldType::String, 5},
    {"V_NUM", FieldType::String, 10},       {"V_PISO", FieldType::String, 5},
    {"V_CP", FieldType::String, 5},         {"V_PERS_CONTACTO", FieldType::String, 60},
    {"V_TLF", FieldType::String, 15},       {"F_KMS", FieldType::Float, 0},
    {"V_COD_REP", FieldType::String, 5},    {"V_NOM_REP", FieldType::String, 60},
    {"V_OBS", FieldType::String, 250},      {"V_OBS_INCI", FieldType::String, 250},
    {"V_ESTADO", FieldType::String, 2},     {"V_NOM_ENTR", FieldType::String, 60},
    {"V_DNI_ENTR", FieldType::String, 15},  {"D_FEC_HORA_ENTR", FieldType::DateTime, 0},
    {"V_OBS_ENTR", FieldType::String, 250}, {"B_ACEPTADO_REP", FieldType::Boolean, 0},
};

// Builds an empty, open table with the fields in the order of the array, whose length N is
// deduced. The caller owns it and can append at once.
template <std::size_t N> std::unique_ptr<dataset::MemTable> tablaInfServicios(const char* nombre, const Columna (&columnas)[N])
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setLogicalName(QLatin1String(nombre));
    for (const Columna& c : columnas)
        t->addField(Field(QLatin1String(c.nombre), c.tipo, c.tamano));
    t->open();
    return t;
}

// Trims the value, so padded codes from the two tables still give equal keys and a field of blanks
// counts as empty.
QString texto(const dataset::MemTable& t, const char* campo)
{
    return t.value(QLatin1String(campo)).toString().trimmed();
}

// A day as the server's dialect reads it whatever the date setting.
QString diaLiteral(const QDate& dia)
{
    return u'\'' + dia.toString(QStringLiteral("yyyyMMdd")) + u'\'';
}

// SQL string literal of a value. Quotes inside are doubled so they don't end the literal early:
// O'Hara becomes 'O''Hara'.
QString comillas(const QString& valor)
{
    return u'\'' + QString(valor).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Minutes since midnight of a time-of-day value.
int minutos(const core::DateTime& valor)
{
    // Seconds are dropped, so a window ending at 14:00:45 counts as 840 and still fits a limit of
    // 14:00.
    const QTime t = valor.time();
    return t.hour() * 60 + t.minute();
}

// The window of the service (both bounds set) lies within the one asked for; none passes.
bool dentroDeVentana(const dataset::MemTable& s, const char* inicio, const char* fin, const core::DateTime& desde,
                     const core::DateTime& hasta)
{
    const core::Variant a = s.value(QLatin1String(inicio));
    const core::Variant b = s.value(QLatin1String(fin));
    if (a.isEmpty() || b.isEmpty())
        return true;
    // Both bounds are inclusive and only the time of day counts. Asked for 9:00 to 14:00 (540 to
    // 840), a service of 9:00 to 13:30 passes and one of 8:59 to 13:30 does not.
    return minutos(a.toDateTime()) >= minutos(desde) && minutos(b.toDateTime()) <= minutos(hasta);
}

// "h:mm" from one time to the other; empty while either is missing or the second comes first.
QString horasEntre(const core::Variant& desde, const core::Variant& hasta)
{
    if (desde.isEmpty() || hasta.isEmpty())
        return {};
    const double dias = hasta.toDateTime().days() - desde.toDateTime().days();
    if (dias < 0)
        return {};
    // Rounding to the nearest minute absorbs the floating-point error of the day fraction;
    // truncating could lose a minute. Hours are not wrapped at 24: 0.0625 days is 90 minutes,
    // "1:30", and 1.5 days is "36:00".
    const qint64 total = std::llround(dias * 24 * 60);
    return QStringLiteral("%1:%2").arg(total / 60).arg(total % 60, 2, 10, QLatin1Char('0'));
}

// Completion is tested first, so a completed service is "F" even without a courier. Otherwise the
// courier decides between "C" and "P".
QString estadoServicio(const dataset::MemTable& s)
{
    if (s.value(QStringLiteral("B_COMPLETO")).toBool())
        return QStringLiteral("F");
    return texto(s, "V_COD_REP").isEmpty() ? QStringLiteral("P") : QStringLiteral("C");
}

// The order of the tests is the precedence: a delivery time beats an incident note, which beats
// the courier's acceptance. A line delivered after an incident is therefore "F", not "I".
QString estadoLocal(const dataset::MemTable& u, const QString& repartidorServicio)
{
    if (!u.value(QStringLiteral("D_FEC_HORA_ENTR")).isEmpty())
        return QStringLiteral("F");
    if (!texto(u, "V_OBS_INCI").isEmpty())
        return QStringLiteral("I");
    if (u.value(QStringLiteral("B_ACEPTADO_REP")).toBool())
        return QStringLiteral("A");
    // A line without a courier of its own takes the service's into account, so it is "P" only when
    // both are missing.
    return texto(u, "V_COD_REP").isEmpty() && repartidorServicio.isEmpty() ? QStringLiteral("P") : QStringLiteral("C");
}

// The state a filter index asks for; empty for "Todos" (and any index out of range).
template <std::size_t N> QString estadoPedido(int indice, const char* const (&estados)[N])
{
    return indice >= 0 && std::size_t(indice) < N ? QLatin1String(estados[indice]) : QString();
}

// Copies the columns that the source also has and leaves the others unset for the caller to fill.
// The target must already be on an appended row, and derived values must be set after this call or
// the copy may overwrite them.
template <std::size_t N> void copiaFila(const dataset::MemTable& de, dataset::MemTable& a, const Columna (&columnas)[N])
{
    for (const Columna& c : columnas) {
        const QString nombre = QLatin1String(c.nombre);
        if (de.fieldIndex(nombre) >= 0)
            a.setValue(nombre, de.value(nombre));
    }
}

} // namespace infservicios

// Both outputs are assigned at the very end, and also when nothing passes: the streams are then
// written from tables without rows.
void ConsInfServicios::run(ServerContext& context, const Request& r, std::optional<QByteArray>& bServicios,
                           std::optional<QByteArray>& bLocales)
{
    using namespace infservicios;
    const Session session = context.currentSession();
    // The default indexes, 3 and 5, lie one past the end of their lists, so they give an empty
    // state and no filtering.
    const QString estadoS = estadoPedido(r.filtroVisualizar, estadosServicio);
    const QString estadoL = estadoPedido(r.filtroVisualizarLocales, estadosLocal);
    context.log.addDetail(session.clientId, QStringLiteral("%1-%2 %3 %4")
                                                .arg(r.fechaDesde.date().toString(Qt::ISODate), r.fechaHasta.date().toString(Qt::ISODate))
                                                .arg(r.filtroVisualizar)
                                                .arg(r.filtroVisualizarLocales));

    FetchRequest pedidoServicios;
    pedidoServicios.table = QStringLiteral("INF_SERVICIOS");
    // The upper bound is the day after the last one, exclusive, so services with a time of day on
    // the last day are included. Asking for the 1st to the 3rd reads from the 1st up to, but not
    // including, the 4th.
    pedidoServicios.fragment = QStringLiteral(" where S.D_FECHA >= %1 and S.D_FECHA < %2 order by "
                                              "S.V_COD_AGE, S.V_COD")
                                   .arg(diaLiteral(r.fechaDesde.date()), diaLiteral(r.fechaHasta.date().addDays(1)));
    // The limit goes with the fetch, ahead of the window and state filters, which run here on the
    // rows it returns.
    pedidoServicios.limit = maxServicios;
    const std::unique_ptr<dataset::MemTable> fuente = context.tables.fetch(pedidoServicios);

    // The services that pass the windows and the state, by branch and code, with their courier.
    QHash<QString, QString> repartidores;
    QStringList codigos;
    for (fuente->first(); !fuente->eof(); fuente->next()) {
        if (!dentroDeVentana(*fuente, "SD_HORA_INI_MANN", "SD_HORA_FIN_MANN", r.horaManIni, r.horaManFin)
            || !dentroDeVentana(*fuente, "SD_HORA_INI_TARDE", "SD_HORA_FIN_TARDE", r.horaTarIni, r.horaTarFin))
            continue;
        if (!estadoS.isEmpty() && estadoServicio(*fuente) != estadoS)
            continue;
        // The key joins branch and code because the same code may appear in more than one branch.
        // Later steps take the presence of a key as the sign that the service passed.
        repartidores.insert(texto(*fuente, "V_COD_AGE") + u'/' + texto(*fuente, "V_COD_SERV"), texto(*fuente, "V_COD_REP"));
        codigos.append(comillas(texto(*fuente, "V_COD_SERV")));
    }

    // Their urban lines in the state asked for, counted per service.
    const std::unique_ptr<dataset::MemTable> locales = tablaInfServicios("INF_SERV_URB", columnasLocales);
    // A key exists here only once a line has passed the filter, which the second pass relies on.
    QHash<QString, int> lineas;
    // With no services the list would give "in ()", which is not valid SQL, so the fetch is
    // skipped and the lines table stays empty.
    if (!codigos.isEmpty()) {
        FetchRequest pedidoLocales;
        pedidoLocales.table = QStringLiteral("INF_SERV_URB");
        pedidoLocales.fragment = QStringLiteral(" where U.V_COD_SERV in (%1) order by U.V_COD_SERV, U.I_ID").arg(codigos.join(u", "));
        const std::unique_ptr<dataset::MemTable> urb = context.tables.fetch(pedidoLocales);
        for (urb->first(); !urb->eof(); urb->next()) {
            const QString clave = texto(*urb, "V_COD_AGE") + u'/' + texto(*urb, "V_COD_SERV");
            const auto servicio = repartidores.constFind(clave);
            // The query matches by code alone, so it can bring lines of another branch's service
            // with the same code. The full key discards them.
            if (servicio == repartidores.cend())
                continue;
            const QString estado = estadoLocal(*urb, *servicio);
            if (!estadoL.isEmpty() && estado != estadoL)
                continue;
            ++lineas[clave];
            locales->append();
            copiaFila(*urb, *locales, columnasLocales);
            locales->setValue(QStringLiteral("V_ESTADO"), estado);
            locales->post();
        }
    }

    const std::unique_ptr<dataset::MemTable> servicios = tablaInfServicios("INF_SERVICIOS", columnasServicios);
    // Walks the same rows again, which keeps the branch and code order of the query.
    for (fuente->first(); !fuente->eof(); fuente->next()) {
        const QString clave = texto(*fuente, "V_COD_AGE") + u'/' + texto(*fuente, "V_COD_SERV");
        // A line filter also drops services left without lines. Asking for "F", a service with two
        // lines, one delivered, stays with a count of 1, and one with none delivered goes. Without
        // a line filter, a service that has no lines stays.
        if (!repartidores.contains(clave) || (!estadoL.isEmpty() && !lineas.contains(clave)))
            continue;
        servicios->append();
        copiaFila(*fuente, *servicios, columnasServicios);
        servicios->setValue(QStringLiteral("V_ESTADO"), estadoServicio(*fuente));
        servicios->setValue(QStringLiteral("V_HORAS_ALTA_REP"), horasEntre(fuente->value(QStringLiteral("D_FEC_HORA_ALTA")),
                                                                           fuente->value(QStringLiteral("D_FEC_HORA_ASIG_REP"))));
        servicios->setValue(QStringLiteral("V_HORAS_REP_COMP"), horasEntre(fuente->value(QStringLiteral("D_FEC_HORA_ASIG_REP")),
                                                                           fuente->value(QStringLiteral("D_FEC_HORA_COMPLETO"))));
        // Counts the lines that passed the filter, not all those of the service; a missing key
        // gives 0.
        servicios->setValue(QStringLiteral("I_NUM_SERV_DET"), lineas.value(clave));
        servicios->post();
    }
    servicios->first();
    locales->first();
    bServicios = dataset::TableStream::write(*servicios, {});
    bLocales = dataset::TableStream::write(*locales, {});
}

} // namespace server
