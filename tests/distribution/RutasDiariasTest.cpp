// The rules of the daily platform routes that need no window.
#include "distribution/routes/RutasDiarias.h"

#include "data/TfcdmMantenimientos.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/DataModulesSupport.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace rutasdiarias;

namespace {

// A time with no day part, as a fraction of 1440 minutes: 10:15 is 615 / 1440.
core::Variant horaRutas(int h, int m)
{
    return core::DateTime(double(h * 60 + m) / 1440.0);
}

} // namespace

TEST(RutasDiarias, TheSideOfALoginComesFromItsBranchAndUserType)
{
    // The login's branch is 000012 in every case; the route's two ends and the user type vary.
    const struct {
        const char* what;
        const char* ori;
        const char* des;
        const char* tipo;
        // The order of the decisions shows in two cases. Type "3" wins over the branch, as that
        // route starts at 000012 and would otherwise give Origen. A route with the branch at both
        // ends gives Origen, so the origin is looked at before the destination.
        Lado lado;
    } cases[] = {
        {"an administrator, whatever its branch", "000012", "000002", "3", Lado::Administrador},
        {"the origin platform", "000012", "000002", "1", Lado::Origen},
        {"the destination platform", "000002", "000012", "1", Lado::Destino},
        {"a route from and to the branch: origin", "000012", "000012", "1", Lado::Origen},
        {"a regional centre elsewhere", "000002", "000003", "2", Lado::Otro},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LadoRuta(QString::fromLatin1(c.ori), QString::fromLatin1(c.des), u"000012"_s, QString::fromLatin1(c.tipo)), c.lado);
    }
}

TEST(RutasDiarias, TheListOpensOnYesterdayBeforeTheChangeoverTime)
{
    const QDate hoy(2026, 12, 21);
    const struct {
        // The changeover time as text. One that is empty or cannot be read, such as "seis", means
        // no changeover, so the list opens on today even at 00:01. Spaces around it do not matter.
        const char* hora;
        QTime ahora;
        // The changeover minute itself belongs to the new day: 05:59:59 still gives 20 December,
        // 06:00 gives the 21st.
        QDate fecha;
    } cases[] = {
        {"06:00", QTime(5, 59, 59), hoy.addDays(-1)},
        {"06:00", QTime(6, 0), hoy},
        {"06:00", QTime(23, 0), hoy},
        {"", QTime(0, 1), hoy},
        {"seis", QTime(0, 1), hoy},
        {" 06:00 ", QTime(5, 0), hoy.addDays(-1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hora) + " at " + c.ahora.toString().toStdString());
        EXPECT_EQ(FechaInicial(QDateTime(hoy, c.ahora), QString::fromLatin1(c.hora)), c.fecha);
    }
}

TEST(RutasDiarias, TheListsFragmentNamesTheDayAndTheBranchAsEachSide)
{
    const QDate dia(2026, 12, 21);
    const struct {
        // Salida and Llegada name the branch on one side for administrators too. Todas names it on
        // both sides, joined by "or" inside parentheses so that the date condition holds for
        // either.
        Plataformas plataformas;
        bool administrador;
        // Matters for an administrator who asks for Todas: false leaves the branch out altogether,
        // true brings back the condition on both sides.
        bool plataforma;
        const char* consulta;
    } cases[] = {
        {Plataformas::Todas, false, true, " where RD.D_FECHA = '20261221' and (R.V_COD_AGE_ORI = 'O''1' or R.V_COD_AGE_DES = 'O''1')"},
        {Plataformas::Salida, false, true, " where RD.D_FECHA = '20261221' and R.V_COD_AGE_ORI = 'O''1'"},
        {Plataformas::Llegada, false, false, " where RD.D_FECHA = '20261221' and R.V_COD_AGE_DES = 'O''1'"},
        {Plataformas::Todas, true, false, " where RD.D_FECHA = '20261221'"},
        {Plataformas::Todas, true, true, " where RD.D_FECHA = '20261221' and (R.V_COD_AGE_ORI = 'O''1' or R.V_COD_AGE_DES = 'O''1')"},
        {Plataformas::Salida, true, false, " where RD.D_FECHA = '20261221' and R.V_COD_AGE_ORI = 'O''1'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.consulta);
        // The branch code holds an apostrophe on purpose. It must come out doubled, 'O''1', or the
        // quoted text would end early and break the query.
        EXPECT_EQ(Consulta(dia, c.plataformas, u"O'1"_s, c.administrador, c.plataforma), QString::fromLatin1(c.consulta));
    }
}

TEST(RutasDiarias, AVehicleIsLateByTheWholeMinutesAfterItsPlannedArrival)
{
    const struct {
        const char* what;
        core::Variant llegada;
        core::Variant prevista;
        // Arrival less planned, in minutes of the day: 10:16 is 616, 10:00 is 600, so 16. An empty
        // time counts as 0, which gives 640 - 0 and 0 - 600. In the last case 10.5 / 24 is 10:30,
        // and the day number 46012 is dropped, leaving 630 - 600 = 30.
        int minutos;
    } cases[] = {
        {"a quarter of an hour", horaRutas(10, 15), horaRutas(10, 0), 15},
        {"sixteen minutes", horaRutas(10, 16), horaRutas(10, 0), 16},
        {"early", horaRutas(9, 30), horaRutas(10, 0), -30},
        {"no planned arrival: the time of day", horaRutas(10, 40), core::Variant::null(), 640},
        {"no arrival yet", core::Variant::null(), horaRutas(10, 0), -600},
        {"the day left aside", core::DateTime(46012.0 + 10.5 / 24.0), horaRutas(10, 0), 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fractions such as 616 / 1440 have no exact double, so a difference that is cut off
        // rather than rounded could come out a minute short.
        EXPECT_EQ(MinutosRetraso(c.llegada, c.prevista), c.minutos);
    }
}

TEST(RutasDiarias, MinMaxReqObsIsAWholeNumberOfMinutes)
{
    // No value and an empty one both mean 0 minutes, whereas text that is not a whole number gives
    // no result at all. A caller has to tell these apart before using the number.
    EXPECT_EQ(MinutosObservaciones(std::nullopt), 0);
    EXPECT_EQ(MinutosObservaciones(u""_s), 0);
    EXPECT_EQ(MinutosObservaciones(u" 15 "_s), 15);
    EXPECT_EQ(MinutosObservaciones(u"1,5"_s), std::nullopt);
    EXPECT_EQ(MinutosObservaciones(u"quince"_s), std::nullopt);
}

TEST(RutasDiarias, TheLateVehiclesWithoutRemarksAreListedInOrder)
{
    DataModules d;
    dataset::MemTable& v = fcdmMantenimientos->tbRutasVehiculoDiarias;
    DataModules::openLocal(v, {
                                  {{u"I_ID"_s, 1}, {u"V_DES"_s, u"A tiempo"_s}, {u"SD_HORA_LLEG_PREVISTA"_s, horaRutas(10, 0)}, {u"SD_HORA_LLEGADA"_s, horaRutas(10, 15)}},
                                  {{u"I_ID"_s, 2}, {u"V_DES"_s, u"Tarde"_s}, {u"SD_HORA_LLEG_PREVISTA"_s, horaRutas(10, 0)}, {u"SD_HORA_LLEGADA"_s, horaRutas(10, 16)}},
                                  {{u"I_ID"_s, 3}, {u"V_DES"_s, u"Temprano"_s}, {u"SD_HORA_LLEG_PREVISTA"_s, horaRutas(10, 0)}, {u"SD_HORA_LLEGADA"_s, horaRutas(9, 30)}},
                                  {{u"I_ID"_s, 4}, {u"V_DES"_s, u"Tarde con obs"_s}, {u"SD_HORA_LLEG_PREVISTA"_s, horaRutas(10, 0)}, {u"SD_HORA_LLEGADA"_s, horaRutas(11, 0)}, {u"V_OBS"_s, u"Atasco"_s}},
                                  {{u"I_ID"_s, 5}, {u"V_DES"_s, u"Sin prevista"_s}, {u"SD_HORA_LLEGADA"_s, horaRutas(0, 20)}},
                              });
    // The limit itself is still on time: 15 minutes late is left out, 16 is listed. "Tarde con
    // obs" is an hour late but has its remark. "Sin prevista" has no planned time, so 00:20 counts
    // as 20 minutes. The text starts with a carriage return and has one after each name.
    EXPECT_EQ(VehiculosSinObservaciones(v, 15), u"\rTarde\rSin prevista\r"_s);
    // Nothing passes 60 minutes, and then even the leading carriage return is absent, so an empty
    // result can serve as the test for no late vehicles.
    EXPECT_EQ(VehiculosSinObservaciones(v, 60), QString());
}

TEST(RutasDiarias, EachSideLocksTheOthersColumns)
{
    const QStringList salida{u"SD_HORA_SALIDA"_s, u"SD_HORA_SAL_PREVISTA"_s, u"V_COD_FACTU"_s, u"V_DES"_s, u"V_MATRICULA"_s,
                             u"F_CAPACIDAD"_s, u"V_CONDUCTOR"_s, u"V_TLF_CONDUCTOR"_s, u"V_PROVEEDOR"_s, u"F_COSTE"_s,
                             u"B_ROTULACION"_s, u"B_UNIFORMIDAD"_s, u"F_CAPACIDAD_SALIDA"_s, u"B_NO_VIAJA"_s};
    const QStringList llegada{u"SD_HORA_LLEGADA"_s, u"SD_HORA_LLEG_PREVISTA"_s, u"F_CAPACIDAD_LLEGADA"_s, u"V_PRECINTO"_s, u"V_OBS"_s};
    // The lists are crossed: the destination gets the departure columns locked, the origin the
    // arrival ones. An empty list does not grant editing, since for Otro the mass edit further
    // down writes none of the checked fields.
    const std::pair<Lado, QStringList> cases[] = {
        {Lado::Destino, salida}, {Lado::Origen, llegada}, {Lado::Administrador, {}}, {Lado::Otro, {}}};
    for (const auto& [lado, columnas] : cases) {
        SCOPED_TRACE(int(lado));
        // The lists are compared with their order, so moving a column in one of them fails here
        // too.
        EXPECT_EQ(ColumnasBloqueadas(lado), columnas);
    }
}

TEST(RutasDiarias, AMassEditWritesOnlyTheGivenFieldsOfTheLoginsSide)
{
    DataModules d;
    dataset::MemTable& v = fcdmMantenimientos->tbRutasVehiculoDiarias;
    // Loads both rows anew before each edit, because the edit changes the table and a later case
    // would otherwise see the values of the one before.
    const auto vehiculos = [&v] {
        DataModules::openLocal(v, {{{u"V_COD_RUTA"_s, u"R1"_s}, {u"I_ID"_s, 1}, {u"V_DES"_s, u"Uno"_s}, {u"F_CAPACIDAD"_s, 5.0}, {u"F_COSTE"_s, 100.0}, {u"V_OBS"_s, u"previa"_s}},
                                   {{u"V_COD_RUTA"_s, u"R1"_s}, {u"I_ID"_s, 2}, {u"V_DES"_s, u"Dos"_s}, {u"F_CAPACIDAD"_s, 6.0}, {u"F_COSTE"_s, 200.0}}});
    };
    // Fills fields of all three kinds: capacity and departure time for the origin, seal, arrival
    // time and remarks for the destination, invoice code and cost for those with the right to
    // them.
    EdicionMasiva todo;
    todo.codFactu = u"FX"_s;
    todo.coste = 9;
    todo.capacidad = 12.5;
    todo.horaSalida = QTime(7, 30);
    todo.precinto = u"P1"_s;
    todo.horaLlegada = QTime(11, 0);
    todo.observaciones = u"nueva"_s;
    // Moves the table's cursor to the vehicle and then reads it. The id must exist, as the result
    // of locate is not looked at.
    const auto fila = [&v](int id, const QString& campo) {
        v.locate(u"I_ID"_s, id);
        return v.value(campo);
    };

    // Only "Capacidad", by the origin: that column and nothing else.
    vehiculos();
    EdicionMasiva capacidad;
    capacidad.capacidad = 20;
    AplicaEdicionMasiva(v, capacidad, Lado::Origen, true);
    for (int id : {1, 2}) {
        EXPECT_DOUBLE_EQ(fila(id, u"F_CAPACIDAD"_s).toDouble(), 20);
        // A time that was not given has to leave the column empty, not write a midnight.
        EXPECT_TRUE(fila(id, u"SD_HORA_SALIDA"_s).isEmpty());
    }
    EXPECT_DOUBLE_EQ(fila(2, u"F_COSTE"_s).toDouble(), 200);
    EXPECT_EQ(fila(1, u"V_OBS"_s).toString(), u"previa"_s);

    const struct {
        const char* what;
        Lado lado;
        bool admRutas;
        bool salida;
        bool llegada;
        // Cost and invoice code need more than the side: the origin writes them only with
        // admRutas, and the destination does not get them even with it.
        bool coste;
    } cases[] = {
        {"origin without the right", Lado::Origen, false, true, false, false},
        {"origin with it", Lado::Origen, true, true, false, true},
        {"destination", Lado::Destino, true, false, true, false},
        {"administrator", Lado::Administrador, true, true, true, true},
        {"another login", Lado::Otro, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vehiculos();
        AplicaEdicionMasiva(v, todo, c.lado, c.admRutas);
        // Comparing the test of the value with the flag checks both directions: 12.5 must be there
        // when the side may write it and must not be when it may not.
        EXPECT_EQ(fila(2, u"F_CAPACIDAD"_s).toDouble() == 12.5, c.salida);
        EXPECT_EQ(fila(2, u"SD_HORA_SALIDA"_s).isEmpty(), !c.salida);
        EXPECT_EQ(fila(2, u"V_PRECINTO"_s).toString() == u"P1", c.llegada);
        EXPECT_EQ(fila(1, u"V_OBS"_s).toString(), c.llegada ? u"nueva"_s : u"previa"_s);
        EXPECT_EQ(fila(1, u"V_COD_FACTU"_s).toString() == u"FX", c.coste);
        EXPECT_DOUBLE_EQ(fila(1, u"F_COSTE"_s).toDouble(), c.coste ? 9.0 : 100.0);
        if (c.salida) {
            EXPECT_EQ(fila(1, u"SD_HORA_SALIDA"_s).toDateTime().time(), QTime(7, 30));
        }
    }
}
