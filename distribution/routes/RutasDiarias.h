#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace dataset {
class MemTable;
}

// The rules of the daily platform routes that need no window: the login's side of a route, the
// list's default date and filter, the remarks that late vehicles need and the columns each side
// may not change.
namespace rutasdiarias {

enum class Lado { Administrador, Origen, Destino, Otro };

// The side of the login (its branch and user type) on a route of those platforms.
Lado LadoRuta(const QString& codAgeOri, const QString& codAgeDes, const QString& codAgencia, const QString& tipoUsuario);

// The date the list opens on at that moment: today from the changeover time "hh:mm" on, yesterday
// before it; today when the time is empty or no time of day.
QDate FechaInicial(const QDateTime& ahora, const QString& horaCambioRuta);

enum class Plataformas { Todas, Salida, Llegada };

// The list's "AddSQL": the day, then the branch as origin, destination or either; an
// administrator whose branch is no platform gets every route of the day.
QString Consulta(const QDate& fecha, Plataformas plataformas, const QString& codAgencia, bool administrador, bool plataforma);

// Whether the branch is a platform (B_PLATAFORMA of the agencies lookup, opened when closed); false
// for a branch the lookup does not hold.
bool AgenciaPlataforma(dataset::MemTable& agencias, const QString& codAgencia);

// The whole minutes of arrival after the planned arrival (time-of-day values, an empty one 0),
// counted within the day.
int MinutosRetraso(const core::Variant& llegada, const core::Variant& prevista);

// "MinMaxReqObs" as a number of minutes: 0 when absent or empty; none when it is no whole number.
std::optional<int> MinutosObservaciones(const std::optional<QString>& valor);

// The vehicles (V_DES) that arrived more than the minutes late without remarks (V_OBS), as the
// message lists them: a carriage return, then each one followed by one; empty when none.
QString VehiculosSinObservaciones(const dataset::MemTable& vehiculos, int minutos);

// The vehicle columns a side may neither edit nor focus.
QStringList ColumnasBloqueadas(Lado lado);

// The values of the mass edit, as typed; a field counts only when given.
struct EdicionMasiva {
    QString codFactu;
    double coste = 0;
    double capacidad = 0;
    double capacidadSalida = 0;
    QTime horaSalPrevista;
    QTime horaSalida;
    double capacidadLlegada = 0;
    QString precinto;
    QTime horaLlegPrevista;
    QTime horaLlegada;
    QString observaciones;
};

// Writes the given fields of the side into every vehicle row (both sides for an administrator,
// none for another login; the billing code and cost only with "AdmRutas"), leaving them pending.
void AplicaEdicionMasiva(dataset::MemTable& vehiculos, const EdicionMasiva& valores, Lado lado, bool admRutas);

} // namespace rutasdiarias
