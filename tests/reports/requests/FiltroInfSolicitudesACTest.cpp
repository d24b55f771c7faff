/*
 * These tests pin, character for character, the SQL conditions that ConsultaInfSolicitudesAC
 * builds from a report filter and a user session. Each test takes the filter from deHoy, changes
 * some fields, runs the function once and reads the result: two texts, Modificaciones and
 * Anulaciones, and a list of messages. A valid run is checked on its texts; a stopped run must
 * give the expected messages and leave both texts empty. The cancellation text carries its
 * conditions twice, around the block that archivadas returns. Nothing is sent to a database here.
 */
#include "reports/requests/FiltroInfSolicitudesAC.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace solicitudes;

namespace {

// A branch user (type "1") of agency 000001. The visibility text begins with " and " because it is
// joined as it stands behind conditions that already exist, so it can never come first after
// "where".
const SesionConsultaSolicitudes sesion{u"000001"_s, u"1"_s, u" and (E.V_COD_AGE_CARGO = '000001')"_s};

// Sets only the two dates and leaves every other field at its default. The first test relies on
// those defaults adding no condition, so a new filter field whose default narrows the query would
// break it. The range is all of January 2027, which is why an exclusive upper bound reads
// '20270201' and an inclusive one '20270131'.
FiltroInfSolicitudesAC deHoy()
{
    FiltroInfSolicitudesAC f;
    f.Desde = QDate(2027, 1, 1);
    f.Hasta = QDate(2027, 1, 31);
    return f;
}

// What the archived cancellation requests add after A before A again.
QString archivadas()
{
    // Compared exactly, so the runs of two and three spaces count. It starts with a space to
    // follow the first set of conditions and stops right after the last join, because the second
    // set brings its own " where ". The row alias is SA here too, which lets one condition text
    // serve both halves of the union.
    return u" union all select SA.V_COD_AGE_CARGO, SA.V_COD_AGE_ORI, SA.V_ALBARAN, SA.I_ID,   SA.V_MOTIVO, SA.V_RESOLUCION, SA.V_ESTADO,"
           " SA.V_COD_USU_ALTA,   SA.D_FEC_HORA_ALTA, SA.D_FEC_HORA_LEIDA, SA.D_FEC_HORA_PENDIENTE,   SA.D_FEC_HORA_REALIZADA,"
           " SA.V_COD_USU_GESTOR, SA.V_COD_TIPO_RESOL,   UA.V_NOM as V_NOM_USU_ALTA, UG.V_NOM as V_NOM_USU_GESTOR,   TR.V_DES as"
           " V_DES_TIPO_RESOL, E.D_FECHA as D_FECHA_ENVIO,   SA.V_COD_USU_LEIDA, UL.V_NOM as V_NOM_USU_LEIDA,   SA.V_COD_USU_PENDIENTE,"
           " UP.V_NOM as V_NOM_USU_PENDIENTE,   SA.V_COD_USU_REALIZADA, UR.V_NOM as V_NOM_USU_REALIZADA from ENV_ANULACIONES_ANUL SA"
           " inner join ENVIOS_ANUL E   on E.V_COD_AGE_CARGO = SA.V_COD_AGE_CARGO  and E.V_COD_AGE_ORI = SA.V_COD_AGE_ORI  and"
           " E.V_ALBARAN = SA.V_ALBARAN left join USUARIOS UA   on UA.V_COD = SA.V_COD_USU_ALTA left join USUARIOS UG   on UG.V_COD ="
           " SA.V_COD_USU_GESTOR left join USUARIOS UL   on UL.V_COD = SA.V_COD_USU_LEIDA left join USUARIOS UP   on UP.V_COD ="
           " SA.V_COD_USU_PENDIENTE left join USUARIOS UR   on UR.V_COD = SA.V_COD_USU_REALIZADA left join TIPO_RESOLUCIONES TR   on"
           " TR.V_COD = SA.V_COD_TIPO_RESOL"_s;
}

// Joins caption and text, as in "Error: Debe indicar al menos un estado", so that one list
// comparison checks the wording, the caption, the number and the order of the messages.
QStringList textos(const ConsultasSolicitudesAC& c)
{
    QStringList out;
    for (const FilterMessage& m : c.Mensajes)
        out.append(m.caption + u": "_s + m.text);
    return out;
}

} // namespace

// Every box checked: the dates, the visibility and nothing else; the archived cancellations under
// the same conditions. Each date kind bounds its own column, the day after the last excluded but
// for the transit date, which takes the last day itself.
TEST(FiltroInfSolicitudesAC, TheDefaultTextsOfEachDateKind)
{
    // Each row holds the expected conditions for changes (alias SM) and for cancellations (alias
    // SA). The transit date is a column of the shipment, alias E, so its two texts are identical.
    const struct {
        TipoFechaSolicitud tipo;
        const char16_t* m;
        const char16_t* a;
    } casos[] = {
        {TipoFechaSolicitud::Alta, u" where SM.D_FEC_HORA_ALTA >= '20270101' and SM.D_FEC_HORA_ALTA < '20270201'",
         u" where SA.D_FEC_HORA_ALTA >= '20270101' and SA.D_FEC_HORA_ALTA < '20270201'"},
        {TipoFechaSolicitud::Lectura, u" where SM.D_FEC_HORA_LEIDA >= '20270101' and SM.D_FEC_HORA_LEIDA < '20270201'",
         u" where SA.D_FEC_HORA_LEIDA >= '20270101' and SA.D_FEC_HORA_LEIDA < '20270201'"},
        {TipoFechaSolicitud::Gestion, u" where SM.D_FEC_HORA_PENDIENTE >= '20270101' and SM.D_FEC_HORA_PENDIENTE < '20270201'",
         u" where SA.D_FEC_HORA_PENDIENTE >= '20270101' and SA.D_FEC_HORA_PENDIENTE < '20270201'"},
        {TipoFechaSolicitud::Finalizacion, u" where SM.D_FEC_HORA_REALIZADA >= '20270101' and SM.D_FEC_HORA_REALIZADA < '20270201'",
         u" where SA.D_FEC_HORA_REALIZADA >= '20270101' and SA.D_FEC_HORA_REALIZADA < '20270201'"},
        {TipoFechaSolicitud::TransitoEnvio, u" where E.D_FECHA >= '20270101' and E.D_FECHA <= '20270131'",
         u" where E.D_FECHA >= '20270101' and E.D_FECHA <= '20270131'"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.tipo));
        FiltroInfSolicitudesAC f = deHoy();
        f.Fechas = c.tipo;
        const ConsultasSolicitudesAC r = ConsultaInfSolicitudesAC(f, sesion);
        ASSERT_TRUE(r.Valida());
        // Visibility comes straight after the dates. The whole text is then used on both sides of
        // the archived block, so archived rows are held to the same dates and visibility as
        // current ones.
        const QString a = QString::fromUtf16(c.a) + sesion.Visibilidad;
        EXPECT_EQ(r.Modificaciones, QString::fromUtf16(c.m) + sesion.Visibilidad);
        EXPECT_EQ(r.Anulaciones, a + archivadas() + a);
    }
}

// Every list and choice narrowed at once: the fragments in their order, the codes quoted with their
// quotes doubled, the requested fields on the change requests alone.
TEST(FiltroInfSolicitudesAC, EveryStepInItsOrderWithItsLiterals)
{
    FiltroInfSolicitudesAC f = deHoy();
    f.Estado = u"A"_s;
    // In these pairs, false switches off "all" and the codes that follow become the condition. The
    // code O'B must come out as 'O''B', otherwise its quote would end the SQL literal early.
    f.UsuariosGestores = {false, {u"GES"_s, u"O'B"_s}};
    f.AgenciasCargo = {false, {u"000001"_s, u"000002"_s}};
    f.AgenciasOrigen = {false, {u"000001"_s}};
    f.AgenciasDestino = {false, {u"000003"_s, u"000004"_s}};
    f.TiposServ = {false, {u"24H"_s}};
    f.UltimosEstados = {false, {u"0001"_s, u"0002"_s}};
    // Yes and No give opposite tests: the refund flag becomes "<> 0" and the account flag "= 0",
    // while for tracking and digitised documents the choice is between "not exists" and "exists".
    f.Reembolso = ThreeWay::Yes;
    f.CobroCte = ThreeWay::No;
    f.Trazabilidad = ThreeWay::No;
    f.Digitalizado = ThreeWay::Yes;
    f.Incidencias = {false, {u"I1"_s}};
    // Unchecking one box of a pair leaves its partner as the condition: without SinResolver only
    // resolved incidents remain, B_RESUELTA = 1. In the same way, NoLeidas off gives B_LEIDA = 1
    // and Solucionadas off gives B_SOLUCIONADO = 0.
    f.SinResolver = false;
    f.ServiciosRecibidos = false;
    f.Actuaciones = {false, {u"A1"_s, u"A2"_s}};
    f.NoLeidas = false;
    f.Solucionadas = false;
    f.ActuRecibidas = false;
    f.Solicitado = SolicitadoPor::Origen;
    f.Sorter = ThreeWay::No;
    f.CamposSolicitados = {false, {u"V_NOM_DES"_s, u"D_FECHA"_s}};
    const ConsultasSolicitudesAC r = ConsultaInfSolicitudesAC(f, sesion);
    ASSERT_TRUE(r.Valida()) << textos(r).join(u'\n').toStdString();

    // Builds the conditions both kinds of request share, with x as the alias of the request row.
    // Fields of the request take x, while those of the shipment stay on E. Visibility falls
    // between the managing users and the charge agencies, not at the end. The declared QString
    // return type matters: with Qt's string builder enabled, + yields an expression that may refer
    // to temporaries already gone by the time it is read.
    const auto comun = [](const QString& x) -> QString {
        return u" where "_s + x + u".D_FEC_HORA_ALTA >= '20270101' and "_s + x + u".D_FEC_HORA_ALTA < '20270201' and "_s + x
            + u".V_ESTADO = 'A' and ("_s + x + u".V_COD_USU_GESTOR = 'GES' or "_s + x + u".V_COD_USU_GESTOR = 'O''B')"_s
            + u" and (E.V_COD_AGE_CARGO = '000001')"_s + u" and (("_s + x + u".V_COD_AGE_CARGO = '000001' or "_s + x
            + u".V_COD_AGE_CARGO = '000002')) and ("_s + x + u".V_COD_AGE_ORI = '000001')"_s
            + u" and ((E.V_COD_AGE_DES = '000003' or E.V_COD_AGE_DES = '000004')) and (E.V_COD_TIPO_SERV = '24H')"
              " and exists(select EE.B_ULT from ENV_ESTADOS EE where EE.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
              " and EE.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EE.V_ALBARAN = E.V_ALBARAN and EE.B_ULT = 1"
              " and (EE.V_COD_TIPO_EST = '0001' or EE.V_COD_TIPO_EST = '0002'))"
              " and E.F_REEMBOLSO <> 0 and E.F_COB_CLI = 0"
              " and not exists(select T.V_ALBARAN from ENV_TRAZ T where T.V_COD_AGE_CARGO = "_s
            + x + u".V_COD_AGE_CARGO and T.V_COD_AGE_ORI = "_s + x + u".V_COD_AGE_ORI and T.V_ALBARAN = "_s + x + u".V_ALBARAN)"_s
            + u" and exists(select D.V_ALBARAN from ENV_DIG D where D.V_COD_AGE_CARGO = "_s + x
            + u".V_COD_AGE_CARGO and D.V_COD_AGE_ORI = "_s + x + u".V_COD_AGE_ORI and D.V_ALBARAN = "_s + x + u".V_ALBARAN)"_s
            + u" and exists(select EI.I_ID from ENV_INCIDENCIAS EI where EI.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
              " and EI.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EI.V_ALBARAN = E.V_ALBARAN and (EI.V_COD_TIPO_INC = 'I1')"
              " and EI.B_RESUELTA = 1 and EI.V_COD_AGE_CARGO = '000001')"
              " and exists(select EIA.I_ID from ENV_INC_ACTUACIONES EIA inner join USUARIOS U on U.V_COD = EIA.V_COD_USU_ALTA"
              " where EIA.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and EIA.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EIA.V_ALBARAN = E.V_ALBARAN"
              " and (EIA.V_COD_TIPO_ACTU = 'A1' or EIA.V_COD_TIPO_ACTU = 'A2') and EIA.B_LEIDA = 1 and EIA.B_SOLUCIONADO = 0"
              " and U.V_COD_AGE = '000001')"_s;
    };
    // Besides the requested fields, the requester's agency and the four sorter measures are also
    // expected on changes only; the cancellation text below has none of them.
    EXPECT_EQ(r.Modificaciones, QString(comun(u"SM"_s)
                                    + u" and UA.V_COD_AGE = E.V_COD_AGE_ORI"
                                      " and E.F_PESO_VOLPES = 0 and E.F_ANCHO_VOLPES = 0 and E.F_ALTO_VOLPES = 0 and E.F_LARGO_VOLPES = 0"
                                      " and (SM.V_NOM_CAMPO = 'V_NOM_DES' or SM.V_NOM_CAMPO = 'D_FECHA')"_s));
    EXPECT_EQ(r.Anulaciones, QString(comun(u"SA"_s) + archivadas() + comun(u"SA"_s)));
}

// The checks in their order: a list left empty stops the run after its step; the incident and
// action steps show each of their failures before stopping; the date check is "Información".
TEST(FiltroInfSolicitudesAC, ChecksStopTheRunWithTheirMessagesInOrder)
{
    // Some rows break a later step as well, to prove the stop. "managing users" also empties the
    // charge agencies, yet only the message about users may appear.
    const struct {
        const char* caso;
        std::function<void(FiltroInfSolicitudesAC&)> cambia;
        QStringList mensajes;
    } casos[] = {
        {"no from date", [](FiltroInfSolicitudesAC& f) { f.Desde.reset(); }, {u"Información: Debe indicar un rango de fechas"_s}},
        {"no to date", [](FiltroInfSolicitudesAC& f) { f.Hasta.reset(); }, {u"Información: Debe indicar un rango de fechas"_s}},
        {"managing users", [](FiltroInfSolicitudesAC& f) { f.UsuariosGestores = {false, {}}; f.AgenciasCargo = {false, {}}; },
         {u"Error: Debe indicar al menos un usuario gestor"_s}},
        {"charge", [](FiltroInfSolicitudesAC& f) { f.AgenciasCargo = {false, {}}; f.TiposServ = {false, {}}; },
         {u"Error: Debe indicar al menos una agencia de cargo"_s}},
        {"origin", [](FiltroInfSolicitudesAC& f) { f.AgenciasOrigen = {false, {}}; }, {u"Error: Debe indicar al menos una agencia de origen"_s}},
        {"destination", [](FiltroInfSolicitudesAC& f) { f.AgenciasDestino = {false, {}}; },
         {u"Error: Debe indicar al menos una agencia de destino"_s}},
        {"service type", [](FiltroInfSolicitudesAC& f) { f.TiposServ = {false, {}}; }, {u"Error: Debe indicar al menos un tipo de servicio"_s}},
        {"last state", [](FiltroInfSolicitudesAC& f) { f.UltimosEstados = {false, {}}; }, {u"Error: Debe indicar al menos un estado"_s}},
        {"incidents twice",
         [](FiltroInfSolicitudesAC& f) {
             // An empty list and no state checked are both reported, since the two checks belong
             // to one step. The emptied Actuaciones must add nothing, because the run ends before
             // reaching it.
             f.Incidencias = {false, {}};
             f.Resueltas = f.SinResolver = false;
             f.Actuaciones = {false, {}};
         },
         {u"Error: Debe indicar al menos una incidencia"_s, u"Error: Debe marcar al menos un estado de incidencia"_s}},
        {"actions four times",
         [](FiltroInfSolicitudesAC& f) {
             f.Actuaciones = {false, {}};
             // Clears all three pairs, giving one message each after the one for the empty list.
             // The fourth repeats the wording of the first but comes from the own/received pair,
             // and it appears only because the session is of type "1".
             f.Leidas = f.NoLeidas = f.Solucionadas = f.NoSolucionadas = f.ActuPropias = f.ActuRecibidas = false;
             f.CamposSolicitados = {false, {}};
         },
         {u"Error: Debe indicar al menos una actuación"_s, u"Error: Debe marcar al menos un check de lectura"_s,
          u"Error: Debe marcar al menos un check de solución"_s, u"Error: Debe indicar al menos una actuación"_s}},
        {"requested fields", [](FiltroInfSolicitudesAC& f) { f.CamposSolicitados = {false, {}}; },
         {u"Error: Debe indicar al menos un campo solicitado"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A fresh filter for each row, so that one row's change cannot leak into the next.
        FiltroInfSolicitudesAC f = deHoy();
        c.cambia(f);
        const ConsultasSolicitudesAC r = ConsultaInfSolicitudesAC(f, sesion);
        EXPECT_EQ(textos(r), c.mensajes);
        EXPECT_TRUE(r.Modificaciones.isEmpty());
        EXPECT_TRUE(r.Anulaciones.isEmpty());
    }
}

// Neither own nor received actions asks for one only of a branch user; the others get no condition.
TEST(FiltroInfSolicitudesAC, NeitherOwnNorReceivedActionsStopsOnlyABranchUser)
{
    for (const QString& tipo : {u"1"_s, u"2"_s, u"3"_s}) {
        SCOPED_TRACE(tipo.toStdString());
        FiltroInfSolicitudesAC f = deHoy();
        f.ActuPropias = f.ActuRecibidas = false;
        // The session has an empty visibility text, so the actions condition is the last thing in
        // the query and its ending can be checked below.
        const ConsultasSolicitudesAC r = ConsultaInfSolicitudesAC(f, {u"000001"_s, tipo, {}});
        EXPECT_EQ(r.Valida(), tipo != u"1");
        if (r.Valida()) {
            // The subquery closes right after matching the shipment, with no agency test behind
            // it. It is still present, so a shipment without any action stays out.
            EXPECT_TRUE(r.Modificaciones.endsWith(u"EIA.V_ALBARAN = E.V_ALBARAN)"_s)) << r.Modificaciones.toStdString();
        }
    }
}
