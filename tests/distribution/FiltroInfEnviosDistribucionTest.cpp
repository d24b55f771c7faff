/*
 * Checks the SQL condition that ConsultaInfEnviosDistribucion builds from a filter, using one
 * table of cases for two tests. casosFiltroDis takes the day as a parameter: the first test passes
 * a fixed date and compares the text literally, the second passes tomorrow and runs the fragments
 * on the demo server. The rows in kFilasDis give that server two shipments, so each valid case
 * also states which of them must come back. A change to a condition therefore has to be made in
 * the case's text and, if it selects differently, in its list of notes and perhaps in the rows.
 */
#include "distribution/reports/FiltroInfEnviosDistribucion.h"

#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One row of the table. The first three members are given in each case; the defaulted ones can be
// left off the end of the braces, as the refused cases do with filas.
struct CasoFiltroDis {
    const char* que;
    FiltroInfEnviosDistribucion filtro;
    QString esperado; // after the date and the branch; empty: refused with mensajes
    // The tests tell a refused case by this list being non-empty. An empty esperado is not enough:
    // the defaults add no condition, yet they are valid and have to return both shipments.
    QStringList mensajes = {};
    // Last four digits of each note, sorted and joined by commas, as the server test composes
    // them.
    QString filas = {}; // the notes the stand-in answers for it
};

// Both ends fall on the same day and the other settings keep the struct's defaults, so a case
// shows just what it changes.
FiltroInfEnviosDistribucion filtroDiaDis(const QDate& dia)
{
    FiltroInfEnviosDistribucion f;
    f.desde = dia;
    f.hasta = dia;
    return f;
}

// Left open on purpose: the parenthesis is closed by each case, either at once with ")" or after a
// further condition such as " and I.B_RESUELTA = 1)". The three joined columns together are the
// shipment's key.
const QString kIncDis = u"select I.B_RESUELTA from ENV_INCIDENCIAS I where E.V_COD_AGE_CARGO = I.V_COD_AGE_CARGO"
                        " and E.V_COD_AGE_ORI = I.V_COD_AGE_ORI and E.V_ALBARAN = I.V_ALBARAN"_s;
// Open at the end like kIncDis, so that the grave condition can go inside the subquery.
const QString kSegDis = u"select S.B_GRAVE from ENV_SEGUIMIENTO S where E.V_COD_AGE_CARGO = S.V_COD_AGE_CARGO"
                        " and E.V_COD_AGE_ORI = S.V_COD_AGE_ORI and E.V_ALBARAN = S.V_ALBARAN"_s;

// One variable f serves all the cases. append stores a copy, so later changes do not reach earlier
// rows; where f is not assigned afresh, the next case inherits the settings before it, and moving
// a case can change its meaning.
QList<CasoFiltroDis> casosFiltroDis(const QDate& dia)
{
    QList<CasoFiltroDis> casos;
    casos.append({"the defaults", filtroDiaDis(dia), QString(), {}, u"8001,8002"_s});
    FiltroInfEnviosDistribucion f = filtroDiaDis(dia);
    // Two amount settings widen the result, since they are joined by "or" in one pair of
    // parentheses. 8001 meets both (10 on delivery, 0 forward) and 8002, with 0 and 5, meets
    // neither.
    f.reembolso = ThreeWay::Yes;
    f.porteDebido = ThreeWay::No;
    casos.append({"cash on delivery or no carriage forward", f, u" and (E.F_REEMBOLSO > 0 or E.F_PORTE_DEB = 0)"_s, {}, u"8001"_s});
    f = filtroDiaDis(dia);
    f.resuelta = ThreeWay::Yes;
    casos.append({"incidents Todos with Resuelta: resolved ones or none", f,
                  u" and (exists ("_s + kIncDis + u" and I.B_RESUELTA = 1) or not exists ("_s + kIncDis + u"))"_s, {}, u"8001,8002"_s});
    // The incident of 8001 has B_RESUELTA=1, so it fails both halves; 8002 still passes by the
    // second.
    f.resuelta = ThreeWay::No;
    casos.append({"incidents Todos with Resuelta No", f,
                  u" and (exists ("_s + kIncDis + u" and I.B_RESUELTA = 0) or not exists ("_s + kIncDis + u"))"_s, {}, u"8002"_s});
    // resuelta is still No from the case above, which shows that it is dropped once shipments
    // without incidents are asked for.
    f.incidencias = ThreeWay::No;
    casos.append({"no incidents: Resuelta is not asked", f, u" and not exists ("_s + kIncDis + u')', {}, u"8002"_s});
    f = filtroDiaDis(dia);
    f.resuelta = ThreeWay::Yes;
    // resuelta says Yes here, but the expected text has no incident condition at all: the disabled
    // flag wins over the value.
    f.resueltaHabilitada = false;
    f.seguimiento = ThreeWay::Yes;
    f.grave = ThreeWay::Yes;
    casos.append({"a disabled Resuelta counts not; a grave follow-up", f, u" and exists ("_s + kSegDis + u" and S.B_GRAVE = 1)"_s, {},
                  u"8001"_s});
    f = filtroDiaDis(dia);
    // CARGOS holds the shipment key in one column of 6 + 6 + 10 characters, and substring counts
    // from 1. 0000010000010000008001 splits into 000001, 000001 and 0000008001, which is how the
    // charge finds shipment 8001.
    f.cargos = ThreeWay::Yes;
    f.documentacion = ThreeWay::Yes;
    casos.append({"charges by the parts of their shipment code, documents by top 1", f,
                  u" and exists (select C.B_RECLAM from CARGOS C where substring(C.V_COD_ENVIO, 1, 6) = E.V_COD_AGE_CARGO"
                  " and substring(C.V_COD_ENVIO, 7, 6) = E.V_COD_AGE_ORI and substring(C.V_COD_ENVIO, 13, 10) = E.V_ALBARAN)"
                  " and exists (select top 1 EDOC.V_COD_USU_ALTA from ENV_DOC EDOC where E.V_COD_AGE_CARGO = EDOC.V_COD_AGE_CARGO"
                  " and E.V_COD_AGE_ORI = EDOC.V_COD_AGE_ORI and E.V_ALBARAN = EDOC.V_ALBARAN)"_s,
                  {}, u"8001"_s});
    f = filtroDiaDis(dia);
    // Each setting gives its own subquery, joined by "and", so one failure is enough to exclude.
    // The proof and imputation rows belong to 8001, which leaves 8002.
    f.pod = ThreeWay::No;
    f.trazabilidad = ThreeWay::Yes;
    f.trazabilidadRep = ThreeWay::No;
    f.imputacion = ThreeWay::No;
    casos.append({"proof, traceability, courier's traceability and imputations", f,
                  u" and not exists (select P.V_COD_USU_ALTA from ENV_POD P where E.V_COD_AGE_CARGO = P.V_COD_AGE_CARGO"
                  " and E.V_COD_AGE_ORI = P.V_COD_AGE_ORI and E.V_ALBARAN = P.V_ALBARAN)"
                  " and exists (select T.V_BUL from ENV_TRAZ T where E.V_COD_AGE_CARGO = T.V_COD_AGE_CARGO"
                  " and E.V_COD_AGE_ORI = T.V_COD_AGE_ORI and E.V_ALBARAN = T.V_ALBARAN)"
                  " and not exists (select T.V_BUL from ENV_TRAZ_REP T where E.V_COD_AGE_CARGO = T.V_COD_AGE_CARGO"
                  " and E.V_COD_AGE_ORI = T.V_COD_AGE_ORI and E.V_ALBARAN = T.V_ALBARAN)"
                  " and not exists (select EIM.I_ID from ENV_IMPUTACIONES EIM where E.V_COD_AGE_CARGO = EIM.V_COD_AGE_CARGO"
                  " and E.V_COD_AGE_ORI = EIM.V_COD_AGE_ORI and E.V_ALBARAN = EIM.V_ALBARAN)"_s,
                  {}, u"8002"_s});
    f = filtroDiaDis(dia);
    // Here the conditions are compared in a fixed order and with their exact parentheses; note
    // that B_MODIF_DEST comes last and has none. 8001 has its zero amounts written out in
    // kFilasDis because in SQL a null would not satisfy "= 0".
    f.acuse = ThreeWay::Yes;
    f.retorno = ThreeWay::No;
    f.valor = ThreeWay::No;
    f.comprobante = ThreeWay::Yes;
    f.pesoSorter = ThreeWay::No;
    f.franja = FranjaInfEnviosDis::Manana;
    f.horaConcertada = ThreeWay::No;
    f.modifDest = ThreeWay::Yes;
    casos.append({"the shipment's own flags and amounts in their order", f,
                  u" and (E.B_ACUSE = 1) and (E.B_RETORNO = 0) and (E.F_VALOR = 0) and (ED.D_FEC_HORA_DIG is not null)"
                  " and (E.F_PESO_VOLPES = 0) and (E.V_FRANJA_HORARIA = 'M')"
                  " and ((E.SD_HORA_ENV_INI is null) and (E.SD_HORA_ENV_FIN is null)) and E.B_MODIF_DEST = 1"_s,
                  {}, u"8001"_s});
    f = filtroDiaDis(dia);
    f.franja = FranjaInfEnviosDis::Tarde;
    // The opposite of the No case above, so "and" becomes "or": one filled end is enough. 8002 has
    // just SD_HORA_ENV_INI, and is found.
    f.horaConcertada = ThreeWay::Yes;
    casos.append({"the afternoon with an agreed time", f,
                  u" and (E.V_FRANJA_HORARIA = 'T') and ((E.SD_HORA_ENV_INI is not null) or (E.SD_HORA_ENV_FIN is not null))"_s, {},
                  u"8002"_s});
    f = filtroDiaDis(dia);
    f.todosTiposServ = false;
    f.tiposServ = {u"48"_s, u"2'4"_s};
    f.todosEstados = false;
    f.estados = {u"ENT"_s};
    // A state passed is looked for in the whole history, without asking for B_ULT. 8002 went
    // through REP (B_ULT=0) before ENT (B_ULT=1), so it satisfies both the last state and the
    // passed one.
    f.paso = PasoEstadoInfEnviosDis::Haya;
    f.estadosPaso = {u"REP"_s};
    casos.append({"service types, the last state and a state passed", f,
                  u" and (E.V_COD_TIPO_SERV = '48' or E.V_COD_TIPO_SERV = '2''4') and (EE.V_COD_TIPO_EST = 'ENT')"
                  " and exists (select EST.B_ULT from ENV_ESTADOS EST where E.V_COD_AGE_CARGO = EST.V_COD_AGE_CARGO"
                  " and E.V_COD_AGE_ORI = EST.V_COD_AGE_ORI and E.V_ALBARAN = EST.V_ALBARAN and (EST.V_COD_TIPO_EST = 'REP'))"_s,
                  {}, u"8002"_s});
    // estados still holds ENT, but the fragment no longer mentions it; the service types and
    // estadosPaso carry over and still count. 8001 has just the ALT state, so it is the one that
    // never passed REP.
    f.todosEstados = true;
    f.paso = PasoEstadoInfEnviosDis::NoHaya;
    casos.append({"a state not passed", f,
                  u" and (E.V_COD_TIPO_SERV = '48' or E.V_COD_TIPO_SERV = '2''4')"
                  " and not exists (select EST.B_ULT from ENV_ESTADOS EST where E.V_COD_AGE_CARGO = EST.V_COD_AGE_CARGO"
                  " and E.V_COD_AGE_ORI = EST.V_COD_AGE_ORI and E.V_ALBARAN = EST.V_ALBARAN and (EST.V_COD_TIPO_EST = 'REP'))"_s,
                  {}, u"8001"_s});
    f = filtroDiaDis(dia);
    // estadosPaso is empty, and a search for a passed state without any state is refused rather
    // than ignored.
    f.paso = PasoEstadoInfEnviosDis::Haya;
    casos.append({"passed states without marks", f, QString(), {u"Debe indicar al menos un estado"_s}});
    f = filtroDiaDis(dia);
    // Three faults at once: the messages accumulate in the order of the checks instead of stopping
    // at the first.
    f.hasta.reset();
    f.todosTiposServ = false;
    f.todosEstados = false;
    casos.append({"every fault in order", f, QString(),
                  {u"Debe indicar un rango de fechas"_s, u"Debe indicar al menos un tipo de servicio"_s,
                   u"Debe indicar al menos un estado"_s}});
    return casos;
}

// The start shared by the valid fragments. The upper limit is the next day with "<", which keeps
// any hour of the last day: for 31 December 2026 it gives >= '20261231' and < '20270101'.
QString inicioDis(const QDate& dia, const QString& columna = u"E.D_FEC_ENTR_PREVISTA"_s)
{
    return u" where %1 >= '%2' and %1 < '%3' and E.V_COD_AGE_DES = '000001'"_s.arg(columna, dia.toString(u"yyyyMMdd"_s),
                                                                                      dia.addDays(1).toString(u"yyyyMMdd"_s));
}

// Shipments 8001 and 8002 to distribute tomorrow at 000001, each holding what half the cases ask.
const char* const kFilasDis = R"(row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	D_FECHA=today	D_FEC_ENTR_PREVISTA=today+1	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=48	F_REEMBOLSO=10	F_PORTE_DEB=0	F_VALOR=0	F_PESO_VOLPES=0	B_ACUSE=1	B_RETORNO=0	V_FRANJA_HORARIA=M	B_MODIF_DEST=1	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008002	D_FECHA=today	D_FEC_ENTR_PREVISTA=today+1	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=48	F_REEMBOLSO=0	F_PORTE_DEB=5	B_ACUSE=0	V_FRANJA_HORARIA=T	SD_HORA_ENV_INI=1899-12-30T10:00:00	B_MODIF_DEST=0	B_ANULADO=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	I_ID=1	V_COD_TIPO_EST=ALT	D_FEC_HORA_ALTA=todayT08:00:00	B_ULT=1
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008002	I_ID=1	V_COD_TIPO_EST=REP	D_FEC_HORA_ALTA=todayT08:00:00	B_ULT=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008002	I_ID=2	V_COD_TIPO_EST=ENT	D_FEC_HORA_ALTA=todayT12:00:00	B_ULT=1
row	ENV_INCIDENCIAS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	I_ID=1	V_COD_TIPO_INC=AUS	B_RESUELTA=1	D_FEC_HORA_ALTA=todayT09:00:00
row	ENV_SEGUIMIENTO	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	I_ID=1	B_GRAVE=1	D_FEC_HORA_ALTA=todayT09:00:00
row	CARGOS	V_COD=C000008001	V_COD_AGE_CARGA=000001	V_COD_AGE_SOP=000001	V_COD_TIPO_CAR=PORT	V_COD_ENVIO=0000010000010000008001	B_RECLAM=0	B_ANULADO=0	F_PRECIO_REP=1	F_PRECIO_SOP=1	F_UNIDADES=1	F_PESO_ORI=0
row	ENV_DOC	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	I_ID=1	D_FEC_HORA_ALTA=todayT09:00:00
row	ENV_DIG	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	D_FEC_HORA_DIG=todayT13:00:00
row	ENV_POD	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	V_NOM=Ana	V_TIPO_ENTR= 
row	ENV_IMPUTACIONES	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	I_ID=1	V_COD_AGE_IMPUT=000001
row	ENV_TRAZ_DET_BUL	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008002	V_BUL=001
)";

} // namespace

// Text only, no server, so the day can be fixed at a year's end.
TEST(FiltroInfEnviosDistribucion, LosFragmentosDeUnaTablaDeFiltros)
{
    const QDate dia(2026, 12, 31);
    for (const CasoFiltroDis& c : casosFiltroDis(dia)) {
        SCOPED_TRACE(c.que);
        const QueryFragment q = ConsultaInfEnviosDistribucion(c.filtro, u"000001"_s, QString());
        // A refused case must give its messages whole and in order; a valid one must match
        // character for character, spaces included.
        if (!c.mensajes.isEmpty()) {
            EXPECT_FALSE(q.isValid());
            QStringList textos;
            for (const FilterMessage& m : q.messages())
                textos << m.text;
            EXPECT_EQ(textos, c.mensajes);
        } else {
            EXPECT_TRUE(q.isValid());
            EXPECT_EQ(q.text().toStdString(), QString(inicioDis(dia) + c.esperado).toStdString());
        }
    }
    // "Hasta" 31/12/26 goes as the day after, compared with " < ".
    EXPECT_TRUE(inicioDis(dia).contains(u"E.D_FEC_ENTR_PREVISTA < '20270101'"_s));
    FiltroInfEnviosDistribucion f = filtroDiaDis(dia);
    // The date now comes from the state's alias EE instead of the shipment's E. The branch is
    // quoted by the function, while the visibility text is appended last as it stands, so its
    // caller has to bring the leading " and " and its own doubled quotes.
    f.tipoFecha = FechaInfEnviosDis::AltaUltEstado;
    EXPECT_EQ(ConsultaInfEnviosDistribucion(f, u"O'1"_s, u" and (E.V_COD_AGE_CARGO = 'O''1')"_s).text(),
              u" where EE.D_FEC_HORA_ALTA >= '20261231' and EE.D_FEC_HORA_ALTA < '20270101' and E.V_COD_AGE_DES = 'O''1'"
              " and (E.V_COD_AGE_CARGO = 'O''1')"_s);
    f.desde.reset();
    const QueryFragment sinFecha = ConsultaInfEnviosDistribucion(f, u"000001"_s, QString());
    // ASSERT, because front() on an empty list would be undefined.
    ASSERT_EQ(sinFecha.messages().size(), 1);
    EXPECT_EQ(sinFecha.messages().front().caption, u"Información"_s);
}

// Proves that the server accepts each valid fragment and that it selects the intended shipments,
// which the text comparison cannot show.
TEST(FiltroInfEnviosDistribucion, CadaFragmentoCorreEnElServidor)
{
    testsupport::SesionActivaGuard sesion;
    // The rows give their dates relative to today: D_FEC_ENTR_PREVISTA=today+1 is the day the
    // cases are built for below.
    testsupport::OnDemoServer o(QString::fromUtf8(kFilasDis), true);
    ASSERT_TRUE(o.loggedIn);
    dataset::MemTable& tabla = fcdmConsultas->tbInfEnviosDistribucion;
    // A day apart from the demo's shipments due today.
    const QDate manana = QDate::currentDate().addDays(1);
    for (const CasoFiltroDis& c : casosFiltroDis(manana)) {
        if (!c.mensajes.isEmpty())
            continue;
        SCOPED_TRACE(c.que);
        // Closed before the parameter changes, so that open() asks again with the new fragment
        // instead of keeping the previous case's rows.
        tabla.close();
        tabla.setParam(u"AddSQL"_s, ConsultaInfEnviosDistribucion(c.filtro, u"000001"_s, FiltroVisibilidadEnvios(u"E"_s)).text());
        tabla.open();
        ASSERT_TRUE(tabla.isActive());
        QStringList albaranes;
        for (tabla.first(); !tabla.eof(); tabla.next())
            albaranes << tabla.value(u"V_ALBARAN"_s).toString().right(4);
        // The fragment sets no order, so the notes are sorted before comparing them with filas.
        albaranes.sort();
        EXPECT_EQ(albaranes.join(u','), c.filas);
    }
}
