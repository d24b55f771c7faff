/*
 * Compares the SQL text and the messages that the report's filter builder produces with texts
 * written out by hand, without a server or a database. Small helpers assemble the repeated parts
 * of the expected text: cabeza opens a side's derived table, a test adds its conditions, and cola
 * closes and joins it. The table-driven tests start from a default filter, let a case's function
 * change it, build the query and compare. Because the comparison is of exact text, a changed space
 * or a reordered condition fails here even where the SQL would mean the same.
 */
#include "reports/traceability/readings/FiltroInfTrazabilidad.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace trazabilidad;

namespace {

// Two different days, so that a swap of the two ends shows up. The documentation case also relies
// on the day after kHasta, 6 March.
const QDate kDesde(2024, 3, 1);
const QDate kHasta(2024, 3, 5);
// Closes every full query text, so tests can check the conditions just before it with endsWith. A
// column added to the report's grouping has to be added here too.
const QString kGrupo = u" group by E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN, E.V_COD_AGE_DES, EE.V_COD_TIPO_EST, E.D_FECHA,"
                       " E.D_FEC_ENTR, ETORI.D_FEC_HORA_LEC, ETDES.D_FEC_HORA_LEC, E.V_COD_CLI, E.V_NOM_ORI, E.V_NOM_DES, E.V_POB_DES,"
                       " E.V_COD_TIPO_SERV, E.I_BUL, E.V_CP_DES, E.D_FEC_HORA_ALTA, isnull(ETL.I_BULTOS_LEIDOS, 0),"
                       " (E.I_BUL - isnull(ETL.I_BULTOS_LEIDOS, 0)), C.V_NOM, E.V_COD_CLI_DEP, CD.V_NOM, E.V_REF"_s;
// Handed to the builder ready-made, beginning with " and ". It is expected unchanged between the
// date condition and the grouping.
const QString kVisibilidad = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')"_s;

// Sets the dates and nothing else, so whatever a case does not change is tested at the filter's
// own defaults.
FiltroInfTrazabilidad rango()
{
    FiltroInfTrazabilidad f;
    f.desde = kDesde;
    f.hasta = kHasta;
    return f;
}

// The select of a side's latest readings up to its "from" and the points' "where".
QString cabeza(const char* union_, bool conPunto = false)
{
    // The parenthesis opened here stays open until cola closes it. conPunto adds the reading point
    // to the selected columns, and cola must get the same value because a selected column that is
    // not aggregated has to be grouped as well.
    return QString::fromLatin1(union_) + u" (select ET.V_COD_AGE_CARGO, ET.V_COD_AGE_ORI, ET.V_ALBARAN, PL.V_COD_AGE,"
                                         " max(ET.D_FEC_HORA_LEC) as D_FEC_HORA_LEC"_s
           + (conPunto ? u", ET.V_COD_PUN_LEC"_s : QString()) + u" from ENV_TRAZ ET inner join PUNTO_LECT PL on PL.V_COD = ET.V_COD_PUN_LEC"_s;
}

// Closes the derived table and joins it to the shipment by its three key columns: charge branch,
// origin branch and delivery note. The agencia text then ties the side to its branch. With
// conPunto a space comes before the closing parenthesis, and the exact comparison needs it.
QString cola(const char* alias, const char* agencia, bool conPunto = false)
{
    const QString a = QString::fromLatin1(alias);
    return u" group by ET.V_COD_AGE_CARGO, ET.V_COD_AGE_ORI, ET.V_ALBARAN, PL.V_COD_AGE"_s + (conPunto ? u", ET.V_COD_PUN_LEC "_s : QString())
           + u") as "_s + a + u" on "_s + a + u".V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and "_s + a + u".V_COD_AGE_ORI = E.V_COD_AGE_ORI and "_s
           + a + u".V_ALBARAN = E.V_ALBARAN"_s + QString::fromLatin1(agencia);
}

// These three decide to which side a reading belongs, by the branch of its reading point: the
// shipment's origin, neither origin nor destination, or its destination.
const char* const kOri = " and ETORI.V_COD_AGE = E.V_COD_AGE_ORI";
const char* const kOtras = " and ETOTRAS.V_COD_AGE <> E.V_COD_AGE_ORI and ETOTRAS.V_COD_AGE <> E.V_COD_AGE_DES";
const char* const kDes = " and ETDES.V_COD_AGE = E.V_COD_AGE_DES";

} // namespace

// The defaults: every side "Todos" with every point, dates of transit; the whole text as sent.
TEST(ConsultaInfTrazabilidad, LosValoresDeDisenoDanElTextoEntero)
{
    // For a user who is not an administrator, the clause on PL.B_SOLO_ADMIN comes once in each of
    // the three joins. The joins follow the order ETORI, ETOTRAS, ETDES, and the where clause
    // starts only after the last one.
    const ConsultaTraz c = ConsultaInfTrazabilidad(rango(), false, kVisibilidad);
    ASSERT_TRUE(c.valida());
    const QString esperado = cabeza(" left join") + u" and PL.B_SOLO_ADMIN = 0"_s + cola("ETORI", kOri) + cabeza(" left join")
                             + u" and PL.B_SOLO_ADMIN = 0"_s + cola("ETOTRAS", kOtras) + cabeza(" left join") + u" and PL.B_SOLO_ADMIN = 0"_s
                             + cola("ETDES", kDes) + u" where E.D_FECHA >= '20240301' and E.D_FECHA <= '20240305'"_s + kVisibilidad + kGrupo;
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(c.texto.toStdString(), esperado.toStdString());
    const ConsultaTraz admin = ConsultaInfTrazabilidad(rango(), true, kVisibilidad);
    EXPECT_FALSE(admin.texto.contains(u"B_SOLO_ADMIN"_s)) << "an administrator counts every point";
}

// Each date kind's condition, the days as 'yyyymmdd' and the reading times as 'yyyymmdd hh:mm',
// with the caption printed for it.
TEST(ConsultaInfTrazabilidad, CadaTipoDeFechaSuCondicionYSuTitulo)
{
    // The documentation range ends before the following day: up to 5 March becomes < '20240306',
    // which takes in the whole of the 5th whatever the time of day. Transit and delivery compare
    // with the last day itself, and the reading kinds go down to the minute.
    const struct {
        TipoFecha tipo;
        const char* condicion;
        const char* titulo;
    } casos[] = {
        {TipoFecha::Documentacion, " where E.D_FEC_HORA_ALTA >= '20240301' and E.D_FEC_HORA_ALTA < '20240306'", "Fecha documentación"},
        {TipoFecha::Transito, " where E.D_FECHA >= '20240301' and E.D_FECHA <= '20240305'", "Fecha tránsito"},
        {TipoFecha::Entrega, " where E.D_FEC_ENTR >= '20240301' and E.D_FEC_ENTR <= '20240305'", "Fecha entrega"},
        {TipoFecha::LecturaOrigen, " where ETORI.D_FEC_HORA_LEC >= '20240301 07:30' and ETORI.D_FEC_HORA_LEC <= '20240305 18:05'",
         "Fec. lect. origen"},
        {TipoFecha::LecturaOtras, " where ETOTRAS.D_FEC_HORA_LEC >= '20240301 07:30' and ETOTRAS.D_FEC_HORA_LEC <= '20240305 18:05'",
         "Fec. lect. otras"},
        {TipoFecha::LecturaDestino, " where ETDES.D_FEC_HORA_LEC >= '20240301 07:30' and ETDES.D_FEC_HORA_LEC <= '20240305 18:05'",
         "Fec. lect. destino"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        FiltroInfTrazabilidad f = rango();
        f.tipoFecha = c.tipo;
        // Set for every kind on purpose of the comparison: the first three conditions must come
        // out without any time, while the reading ones must carry 07:30 and 18:05.
        f.desdeHora = QTime(7, 30);
        f.hastaHora = QTime(18, 5);
        const ConsultaTraz consulta = ConsultaInfTrazabilidad(f, true, QString());
        ASSERT_TRUE(consulta.valida());
        // With an empty visibility text nothing stands between the date condition and the
        // grouping, so the end of the text pins the whole where clause.
        EXPECT_TRUE(consulta.texto.endsWith(QString::fromUtf8(c.condicion) + kGrupo)) << consulta.texto.toStdString();
        EXPECT_EQ(TituloFecha(c.tipo), QString::fromUtf8(c.titulo));
        // Ties the function to the order of the enum: the reading kinds come from LecturaOrigen
        // on. A kind of another sort placed after it would fail here.
        EXPECT_EQ(EsFechaLectura(c.tipo), c.tipo >= TipoFecha::LecturaOrigen);
    }
}

// A side's join by its " Lectura " choice, its points and their typed pattern, and for the origin
// and the destination the parcels condition of " Bultos ".
TEST(ConsultaInfTrazabilidad, CadaLadoPorLecturaPuntosFiltroAvanzadoYBultos)
{
    // The common middle of the parcels subquery, used for the origin as well as the destination.
    // It refers to the outer row E, so it counts the readings of that one shipment. Each case adds
    // the count before it and the branch condition after it.
    const QString bultosDes = u" from ENV_TRAZ ETR inner join PUNTO_LECT PUN on ETR.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
                              " and ETR.V_COD_AGE_ORI = E.V_COD_AGE_ORI and ETR.V_ALBARAN = E.V_ALBARAN and ETR.V_COD_PUN_LEC = PUN.V_COD"_s;
    const struct {
        const char* que;
        Lado cual;
        std::function<void(LadoTraz&)> ajusta;
        bool administrador;
        QString esperado;
    } casos[] = {
        {"Sí with every point: no where", Lado::Destino, [](LadoTraz& l) { l.lectura = Lectura::Si; }, true,
         cabeza(" inner join") + cola("ETDES", kDes)},
        {"Sí, two points, Parciales at the destination", Lado::Destino,
         [](LadoTraz& l) {
             l.lectura = Lectura::Si;
             // The false switches off "every point", so the list applies and its points are joined
             // with or. The administrator clause belongs to the join's on and therefore comes
             // before the where.
             l.puntos = {false, {u"PL0002"_s, u"PL0004"_s}};
             l.bultosHabilitado = true;
             // The inner join already demands a reading at this side, so "greater than" means some
             // parcels but not all: with 3 parcels and 2 read, 3 > 2 keeps the shipment. The count
             // is distinct, so a parcel read twice counts once.
             l.bultos = Bultos::Parciales;
         },
         false,
         cabeza(" inner join") + u" and PL.B_SOLO_ADMIN = 0 where ET.V_COD_PUN_LEC = 'PL0002' or ET.V_COD_PUN_LEC = 'PL0004'"_s
             + cola("ETDES", kDes) + u" and E.I_BUL > (select count(distinct V_BUL)"_s + bultosDes
             + u" and PUN.B_SOLO_ADMIN = 0 and PUN.V_COD_AGE = E.V_COD_AGE_DES) "_s},
        {"Sí, Todos at the origin: every parcel read there", Lado::Origen,
         [](LadoTraz& l) {
             l.lectura = Lectura::Si;
             // The kind of parcels condition is left at its default, which gives the equality: 3
             // parcels need 3 different ones read.
             l.bultosHabilitado = true;
         },
         true, cabeza(" inner join") + cola("ETORI", kOri) + u" and E.I_BUL = (select count(distinct V_BUL)"_s + bultosDes
                   + u" and PUN.V_COD_AGE = E.V_COD_AGE_ORI) "_s},
        {"No: a row that never matches, points and pattern ignored", Lado::Origen,
         [](LadoTraz& l) {
             // The derived table's keys are null, and a comparison with null is never true, so the
             // left join finds no match and the side's columns stay null. The shipments without
             // readings are picked out by a separate condition of the full query.
             l.lectura = Lectura::No;
             l.puntos = {false, {}};
             l.avanzadoPuntos = u"PL%"_s;
         },
         false,
         u" left join (select null as V_COD_AGE_CARGO, null as V_COD_AGE_ORI, null as V_ALBARAN, null as V_COD_AGE,"
         " max('19000101') as D_FEC_HORA_LEC from ENV_TRAZ ET inner join PUNTO_LECT PL on PL.V_COD = ET.V_COD_PUN_LEC"
         " and PL.B_SOLO_ADMIN = 0"_s + cola("ETORI", kOri)},
        {"Todos with a points list keeps the point in the derived table", Lado::Otras,
         [](LadoTraz& l) { l.puntos = {false, {u"PL0012"_s}}; }, true,
         cabeza(" left join", true) + u" where ET.V_COD_PUN_LEC = 'PL0012'"_s + cola("ETOTRAS", kOtras, true)},
        {"every point and a pattern: the pattern alone, its wildcards kept", Lado::Otras,
         [](LadoTraz& l) { l.avanzadoPuntos = u"  PL_0% "_s; }, true,
         cabeza(" left join") + u" where ET.V_COD_PUN_LEC like 'PL_0%'"_s + cola("ETOTRAS", kOtras)},
        {"a list and a pattern with a quote", Lado::Origen,
         [](LadoTraz& l) {
             // The list goes in parentheses because "and" binds tighter than "or"; without them
             // the pattern would apply to the last point alone. The quote in P'% is doubled to
             // P''% to stay inside the SQL literal.
             l.lectura = Lectura::Si;
             l.puntos = {false, {u"PL0001"_s}};
             l.avanzadoPuntos = u"P'%"_s;
         },
         true, cabeza(" inner join") + u" where (ET.V_COD_PUN_LEC = 'PL0001') and ET.V_COD_PUN_LEC like 'P''%'"_s + cola("ETORI", kOri)},
        {"Bultos disabled (Todos) adds no parcels condition", Lado::Origen,
         [](LadoTraz& l) {
             // The parcels choice is enabled and set to Parciales, yet no condition appears: it
             // takes effect here only together with a reading choice of Sí.
             l.lectura = Lectura::Todos;
             l.bultosHabilitado = true;
             l.bultos = Bultos::Parciales;
         },
         true, cabeza(" left join") + cola("ETORI", kOri)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        LadoTraz lado;
        c.ajusta(lado);
        // None of these cases may leave a message, not even the one with No and an empty points
        // list.
        QList<FilterMessage> mensajes;
        EXPECT_EQ(UnionLado(lado, c.cual, c.administrador, &mensajes).toStdString(), c.esperado.toStdString());
        EXPECT_TRUE(mensajes.isEmpty());
    }
}

// Every check runs, in its order, and leaves its message; nothing is to be sent then.
TEST(ConsultaInfTrazabilidad, LasComprobacionesDejanSusMensajesEnOrden)
{
    // The expected messages stand in the order of the checks, so moving one check in the builder
    // fails the second case even if the same messages come out.
    const struct {
        const char* que;
        std::function<void(FiltroInfTrazabilidad&)> ajusta;
        QStringList mensajes;
        bool faltanFechas;
    } casos[] = {
        {"no dates", [](FiltroInfTrazabilidad& f) { f.hasta = {}; }, {u"Debe indicar un rango de fechas"_s}, true},
        {"every list empty, with the dates missing too",
         [](FiltroInfTrazabilidad& f) {
             // One missing end is enough for the dates message; the first case leaves out the
             // other end.
             f.desde = {};
             f.cargo = f.estados = f.tiposServicio = {false, {}};
             // Goes through pointers so that the filter's own sides are changed. Emptying both
             // lists gives each side two messages, one for its points and one for its branches.
             for (LadoTraz* l : {&f.origen, &f.otras, &f.destino})
                 l->agencias = l->puntos = {false, {}};
             f.clientesTodos = false;
             // Blanks alone count as an empty field, so the customer message is still expected.
             f.clienteDesde = u"  "_s;
         },
         {u"Debe indicar al menos un punto de lectura de agencia origen"_s, u"Debe indicar al menos un punto de lectura de otras agencias"_s,
          u"Debe indicar al menos un punto de lectura de agencia destino"_s, u"Debe indicar un rango de fechas"_s,
          u"Debe indicar al menos un estado"_s, u"Debe rellenar al menos un campo en el filtro de clientes"_s,
          u"Debe indicar al menos un tipo de servicio"_s, u"Debe indicar al menos una agencia de cargo"_s,
          u"Debe indicar al menos una agencia de origen"_s, u"Debe indicar al menos una agencia de destino"_s,
          u"Debe indicar al menos una agencia que no sea de cargo, origen o destino"_s},
         true},
        {"a side with No asks for no points", [](FiltroInfTrazabilidad& f) {
             // The same empty list brings a message in the case above, where the side keeps its
             // default choice.
             f.origen.lectura = Lectura::No;
             f.origen.puntos = {false, {}};
         },
         {}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        FiltroInfTrazabilidad f = rango();
        c.ajusta(f);
        const ConsultaTraz consulta = ConsultaInfTrazabilidad(f, false, kVisibilidad);
        QStringList textos;
        for (const FilterMessage& m : consulta.mensajes) {
            textos << m.text;
            // The dates message is the only one expected under "Información"; the others are
            // errors.
            EXPECT_EQ(m.caption, m.text == u"Debe indicar un rango de fechas" ? u"Información"_s : u"Error"_s);
        }
        // Joining the texts checks their number, wording and order in one comparison.
        EXPECT_EQ(textos.join(u'|').toStdString(), c.mensajes.join(u'|').toStdString());
        EXPECT_EQ(consulta.faltanFechas, c.faltanFechas);
        EXPECT_EQ(consulta.valida(), c.mensajes.isEmpty());
    }
}

// The conditions after the dates: last states, the customer range with either end alone, the
// service types, the branches with their typed patterns, the sides without readings; quotes doubled.
TEST(ConsultaInfTrazabilidad, LasCondicionesDeListasClientesAgenciasYSinLecturas)
{
    const QString fechas = u" where E.D_FECHA >= '20240301' and E.D_FECHA <= '20240305'"_s;
    // Left open at the end: each side adds the administrator clause, its branch condition and the
    // closing parenthesis.
    const QString sinLectura = u" and not exists(select 1 from ENV_TRAZ T inner join PUNTO_LECT PL on PL.V_COD = T.V_COD_PUN_LEC"
                               " where T.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and T.V_COD_AGE_ORI = E.V_COD_AGE_ORI and T.V_ALBARAN = E.V_ALBARAN"_s;
    const struct {
        const char* que;
        std::function<void(FiltroInfTrazabilidad&)> ajusta;
        QString condicion; // after the dates, before the grouping
    } casos[] = {
        {"states and service types", [](FiltroInfTrazabilidad& f) {
             f.estados = {false, {u"TRA"_s, u"REP"_s}};
             f.tiposServicio = {false, {u"10"_s}};
         },
         u" and (EE.V_COD_TIPO_EST = 'TRA' or EE.V_COD_TIPO_EST = 'REP') and (E.V_COD_TIPO_SERV = '10')"_s},
        {"customers from alone", [](FiltroInfTrazabilidad& f) {
             f.clientesTodos = false;
             // The blanks around the code are trimmed, and the empty upper end adds no condition.
             f.clienteDesde = u" 00001 "_s;
         },
         u" and E.V_COD_CLI >= '00001'"_s},
        {"customers to alone, with a quote", [](FiltroInfTrazabilidad& f) {
             f.clientesTodos = false;
             f.clienteHasta = u"0'9"_s;
         },
         u" and E.V_COD_CLI <= '0''9'"_s},
        {"charge, origin and destination branches and the patterns", [](FiltroInfTrazabilidad& f) {
             // The conditions come out as charge, origin, destination, others, whatever the order
             // of these assignments. The last ones test the joined table ETOTRAS, so a shipment
             // without such a reading, whose column is null there, drops out.
             f.cargo = {false, {u"000001"_s}};
             f.origen.agencias = {false, {u"000001"_s, u"000012"_s}};
             f.destino.avanzadoAgencias = u"0000%"_s;
             f.otras.agencias = {false, {u"000012"_s}};
             f.otras.avanzadoAgencias = u"00'%"_s;
         },
         u" and (E.V_COD_AGE_CARGO = '000001') and (E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_ORI = '000012')"
         " and E.V_COD_AGE_DES like '0000%' and (ETOTRAS.V_COD_AGE = '000012') and ETOTRAS.V_COD_AGE like '00''%'"_s},
        {"no readings at the origin and the others", [](FiltroInfTrazabilidad& f) {
             // Each side set to No adds its own "not exists", the origin first. This is what
             // excludes the shipments that were read, since the side's left join removes no rows.
             f.origen.lectura = Lectura::No;
             f.otras.lectura = Lectura::No;
         },
         sinLectura + u" and PL.B_SOLO_ADMIN = 0 and PL.V_COD_AGE = E.V_COD_AGE_ORI)"_s + sinLectura
             + u" and PL.B_SOLO_ADMIN = 0 and PL.V_COD_AGE <> E.V_COD_AGE_ORI and PL.V_COD_AGE <> E.V_COD_AGE_DES)"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        FiltroInfTrazabilidad f = rango();
        c.ajusta(f);
        const ConsultaTraz consulta = ConsultaInfTrazabilidad(f, false, QString());
        ASSERT_TRUE(consulta.valida());
        // Matching from the dates to the grouping also proves that the case added no other
        // condition.
        EXPECT_TRUE(consulta.texto.endsWith(fechas + c.condicion + kGrupo)) << consulta.texto.toStdString();
    }
}
