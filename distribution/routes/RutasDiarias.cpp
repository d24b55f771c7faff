/*
 * Turns the login's branch, the clock and the vehicle rows into answers that the route windows
 * apply. The side from LadoRuta drives two of them: ColumnasBloqueadas picks the grid columns to
 * lock and AplicaEdicionMasiva picks the fields to write. Lateness comes from times held as
 * fractions of a day and feeds the list of vehicles that need remarks. No state is kept between
 * calls, but AgenciaPlataforma may open its table and AplicaEdicionMasiva moves the cursor of the
 * one it changes.
 */
#include "distribution/routes/RutasDiarias.h"

#include "data/QueryFragment.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "service/LoginCodes.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace rutasdiarias {

namespace {

constexpr qint64 msDia = 86400000;

double diasDe(const core::Variant& hora)
{
    return hora.isEmpty() ? 0.0 : hora.toDateTime().days();
}

// Stores the time as a fraction of a day: 06:00 is 21600000 ms of 86400000, so 0.25. diasDe reads
// the same scale back.
core::Variant horaDelDia(const QTime& hora)
{
    return core::DateTime(double(hora.msecsSinceStartOfDay()) / double(msDia));
}

// Midnight stands for "not typed", so a mass edit cannot set 00:00. The seconds are not in the
// format, so 00:00:30 counts as not given too.
bool horaDada(const QTime& hora)
{
    return hora.isValid() && hora.toString(u"hh:mm"_s) != u"00:00"_s;
}

} // namespace

// The order of the tests matters: an administrator stays Administrador even in the origin branch,
// and a route that starts and ends in the same branch gives Origen.
Lado LadoRuta(const QString& codAgeOri, const QString& codAgeDes, const QString& codAgencia, const QString& tipoUsuario)
{
    if (tipoUsuario == contract::UserType::Admin)
        return Lado::Administrador;
    if (codAgeOri == codAgencia)
        return Lado::Origen;
    if (codAgeDes == codAgencia)
        return Lado::Destino;
    return Lado::Otro;
}

QDate FechaInicial(const QDateTime& ahora, const QString& horaCambioRuta)
{
    const QTime cambio = QTime::fromString(horaCambioRuta.trimmed(), u"hh:mm"_s);
    if (!cambio.isValid())
        return ahora.date();
    // The changeover minute belongs to the new day: with "06:00", 05:59 on the 10th gives the 9th
    // and 06:00 gives the 10th.
    return ahora.time() >= cambio ? ahora.date() : ahora.date().addDays(-1);
}

bool AgenciaPlataforma(dataset::MemTable& agencias, const QString& codAgencia)
{
    if (!agencias.isActive())
        agencias.open();
    return agencias.lookup(u"V_COD"_s, {codAgencia}, u"B_PLATAFORMA"_s).toBool();
}

QString Consulta(const QDate& fecha, Plataformas plataformas, const QString& codAgencia, bool administrador, bool plataforma)
{
    QueryFragment consulta;
    consulta.add(u"RD.D_FECHA = "_s + querytext::dateLiteral(fecha));
    switch (plataformas) {
    case Plataformas::Salida:
        consulta.add(querytext::equals(u"R.V_COD_AGE_ORI"_s, codAgencia));
        break;
    case Plataformas::Llegada:
        consulta.add(querytext::equals(u"R.V_COD_AGE_DES"_s, codAgencia));
        break;
    case Plataformas::Todas:
        // Only an administrator whose branch is no platform skips this condition; every other
        // login is held to its own branch, whichever end of the route it is.
        if (!administrador || plataforma)
            consulta.add(querytext::anyEquals({u"R.V_COD_AGE_ORI"_s, u"R.V_COD_AGE_DES"_s}, codAgencia));
        break;
    }
    return consulta.text();
}

int MinutosRetraso(const core::Variant& llegada, const core::Variant& prevista)
{
    // Counted in milliseconds, so that 16 minutes are not 15.999.
    const qint64 ms = std::llround((diasDe(llegada) - diasDe(prevista)) * double(msDia));
    // The remainder keeps its sign and the division drops the seconds: 10:16 against 10:00 is
    // 960000 ms, so 16, while 09:50 gives -10 and 59 seconds late gives 0.
    return int((ms % msDia) / 60000);
}

std::optional<int> MinutosObservaciones(const std::optional<QString>& valor)
{
    if (!valor || valor->trimmed().isEmpty())
        return 0;
    bool ok = false;
    const int minutos = valor->trimmed().toInt(&ok);
    // Kept apart from 0, because 0 switches the remarks check off when a route is saved, while no
    // value makes that save stop with a message.
    if (!ok)
        return std::nullopt;
    return minutos;
}

QString VehiculosSinObservaciones(const dataset::MemTable& vehiculos, int minutos)
{
    QString lista;
    const int llegada = vehiculos.fieldIndex(u"SD_HORA_LLEGADA"_s);
    const int prevista = vehiculos.fieldIndex(u"SD_HORA_LLEG_PREVISTA"_s);
    const int obs = vehiculos.fieldIndex(u"V_OBS"_s);
    const int des = vehiculos.fieldIndex(u"V_DES"_s);
    for (int i = 0; i < vehiculos.recordCount(); ++i) {
        // The limit itself is still allowed: with 15, a delay of 15 passes and 16 is listed. A
        // vehicle without an arrival time counts as 0, so against a planned 10:00 it gives -600
        // and is not listed.
        if (MinutosRetraso(vehiculos.valueAt(i, llegada), vehiculos.valueAt(i, prevista)) > minutos
            && vehiculos.valueAt(i, obs).toString().isEmpty())
            lista += vehiculos.valueAt(i, des).toString() + u'\r';
    }
    return lista.isEmpty() ? QString() : u'\r' + lista;
}

// Keep in step with AplicaEdicionMasiva: the fields it writes for one side are locked here for the
// other.
QStringList ColumnasBloqueadas(Lado lado)
{
    switch (lado) {
    case Lado::Destino:
        return {u"SD_HORA_SALIDA"_s,  u"SD_HORA_SAL_PREVISTA"_s, u"V_COD_FACTU"_s,    u"V_DES"_s,
                u"V_MATRICULA"_s,     u"F_CAPACIDAD"_s,          u"V_CONDUCTOR"_s,    u"V_TLF_CONDUCTOR"_s,
                u"V_PROVEEDOR"_s,     u"F_COSTE"_s,              u"B_ROTULACION"_s,   u"B_UNIFORMIDAD"_s,
                u"F_CAPACIDAD_SALIDA"_s, u"B_NO_VIAJA"_s};
    case Lado::Origen:
        return {u"SD_HORA_LLEGADA"_s, u"SD_HORA_LLEG_PREVISTA"_s, u"F_CAPACIDAD_LLEGADA"_s, u"V_PRECINTO"_s, u"V_OBS"_s};
    case Lado::Administrador:
    case Lado::Otro:
        break;
    }
    return {};
}

void AplicaEdicionMasiva(dataset::MemTable& vehiculos, const EdicionMasiva& valores, Lado lado, bool admRutas)
{
    const bool salida = lado == Lado::Origen || lado == Lado::Administrador;
    const bool llegada = lado == Lado::Destino || lado == Lado::Administrador;
    const auto texto = [&vehiculos](const char16_t* campo, const QString& valor) {
        if (!valor.trimmed().isEmpty())
            vehiculos.setValue(QString::fromUtf16(campo), valor);
    };
    const auto importe = [&vehiculos](const char16_t* campo, double valor) {
        // Zero means "not given", so a mass edit cannot reset an amount to 0. The absolute value
        // lets negative amounts through.
        if (std::abs(valor) >= 0.005) // shown as "0,00" otherwise
            vehiculos.setValue(QString::fromUtf16(campo), valor);
    };
    const auto hora = [&vehiculos](const char16_t* campo, const QTime& valor) {
        if (horaDada(valor))
            vehiculos.setValue(QString::fromUtf16(campo), horaDelDia(valor));
    };
    // Each row is edited and posted on its own, and the cursor is left past the last row. The
    // caller must have posted any row still being edited.
    for (vehiculos.first(); !vehiculos.eof(); vehiculos.next()) {
        vehiculos.edit();
        if (salida) {
            if (admRutas) {
                texto(u"V_COD_FACTU", valores.codFactu);
                importe(u"F_COSTE", valores.coste);
            }
            importe(u"F_CAPACIDAD", valores.capacidad);
            importe(u"F_CAPACIDAD_SALIDA", valores.capacidadSalida);
            hora(u"SD_HORA_SAL_PREVISTA", valores.horaSalPrevista);
            hora(u"SD_HORA_SALIDA", valores.horaSalida);
        }
        if (llegada) {
            importe(u"F_CAPACIDAD_LLEGADA", valores.capacidadLlegada);
            texto(u"V_PRECINTO", valores.precinto);
            hora(u"SD_HORA_LLEG_PREVISTA", valores.horaLlegPrevista);
            hora(u"SD_HORA_LLEGADA", valores.horaLlegada);
            texto(u"V_OBS", valores.observaciones);
        }
        vehiculos.post();
    }
}

} // namespace rutasdiarias
