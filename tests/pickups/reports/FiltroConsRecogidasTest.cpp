/*
 * Compares the paged pickup query and its refusals with golden strings, without a database. Each
 * case takes two steps: CondicionesConsRecogidas turns the filter into conditions or messages, and
 * TextoConsRecogidas sets accepted conditions between the sort, the row numbering and the page
 * limits. The visibility comes from the global SesionActiva, so the fixture sets up a branch user
 * before the table of cases runs.
 */
#include "pickups/reports/ConsultaConsRecogidas.h"

#include "base/appGlobales.h"
#include "tests/support/SesionActivaGuard.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// These columns carry no table alias, and a chosen sort replaces the whole list instead of being
// put in front of it.
const QString kOrdenDefectoGolden =
    u" V_COD, V_COD_AGE_CARGO, V_COD_AGE_ORI, V_COD_AGE_DES, D_FEC_HORA_ALTA, D_FEC_REC, V_NOM_ORI, V_POB_ORI, V_DIR_ORI, "
    "V_NOM_DES, V_COD_CLI, V_REF, V_PERS_CONTACTO, V_CAMPO_1, V_CAMPO_2, V_CAMPO_3, V_CAMPO_4, B_CAMPO_5"_s;
// The first character closes a parenthesis that is opened before the text under test begins.
// "where 1 = 1" lets each condition start with "and", even if it is the first.
const QString kDesdeGolden = u") as ROWNUMBER from RECOGIDAS R left join REC_REF RR on R.V_COD = RR.V_COD_REC where 1 = 1"_s;
// Pages count from 0. With NReg = 50, page 0 gives rows 1 to 50 and page 1 gives rows 51 to 100,
// with no overlap.
const QString kHastaGolden = u") as RECOGIDAS where ROWNUMBER >= ((:NReg * :NPag) + 1) and ROWNUMBER <= (:NReg * (:NPag + 1))"_s;
// The pickup visibility of a branch user of 000001.
const QString kVisibilidadGolden =
    u" and (R.V_COD_AGE_CARGO = '000001' or R.V_COD_AGE_ORI = '000001' or R.V_COD_AGE_DES = '000001' or R.V_COD_AGE_SOL = '000001')"
    " and (R.B_VALIDADA = 1 or R.V_COD_AGE_CARGO = '000001')"_s;
const QString kDiaGolden = u" and R.D_FEC_REC >= '20261220' and R.D_FEC_REC <= '20261220'"_s;

FiltroConsRecogidas filtroHoy()
{
    FiltroConsRecogidas f;
    f.desde = QDate(2026, 12, 20);
    f.hasta = QDate(2026, 12, 20);
    return f;
}

struct CasoConsRecogidas {
    const char* nombre;
    std::function<void(FiltroConsRecogidas&)> prepara;
    QString texto; // empty: refused
    QStringList mensajes;
};

class FiltroConsRecogidasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = u"1"_s;
        SesionActiva.CodAgencia = u"000001"_s;
    }
    // As a member it is built before SetUp writes the global session and destroyed after the test
    // body ends.
    testsupport::SesionActivaGuard m_sesion;
};

} // namespace

TEST_F(FiltroConsRecogidasTest, EachFilterGivesItsGoldenText)
{
    const CasoConsRecogidas casos[] = {
        {"no sort: the default order, the day's pickups of every agency",
         [](FiltroConsRecogidas&) {}, kOrdenDefectoGolden + kDesdeGolden + kDiaGolden + kVisibilidadGolden + kHastaGolden, {}},
        {"\"Fecha recogida\" descending", [](FiltroConsRecogidas& f) { f.orden = u"D_FEC_REC"_s; f.descendente = true; },
         u" D_FEC_REC desc"_s + kDesdeGolden + kDiaGolden + kVisibilidadGolden + kHastaGolden, {}},
        {"a name ascending", [](FiltroConsRecogidas& f) { f.orden = u"V_NOM_ORI"_s; },
         u" V_NOM_ORI asc"_s + kDesdeGolden + kDiaGolden + kVisibilidadGolden + kHastaGolden, {}},
        {"\"Comienza por:\" on \"Recogida\" with a quote, dates and agencies left out",
         [](FiltroConsRecogidas& f) {
             // Column 0 is R.V_COD. "Starts with" puts the % at the end only, and the quote is
             // doubled.
             f.condiciones = {{0, CriterioCondicion::ComienzaPor, u"O'B"_s, Connector::And}};
             // With this off, the missing start date is no error and no date condition is written;
             // the visibility still is.
             f.incluirFechasAgencias = false;
             f.desde.reset();
         },
         kOrdenDefectoGolden + kDesdeGolden + u" and (R.V_COD like 'O''B%')"_s + kVisibilidadGolden + kHastaGolden, {}},
        {"a chain: an empty row skipped with its connector, the last connector unused",
         [](FiltroConsRecogidas& f) {
             // Here 1 selects V_NOM_DES and 13 selects V_CAMPO_4. The "or" of the first row
             // reaches the third, as the empty row between them is dropped.
             f.condiciones = {{1, CriterioCondicion::Contiene, u"Norte"_s, Connector::Or},
                              {4, CriterioCondicion::EsIgual, QString(), Connector::And},
                              {13, CriterioCondicion::EsIgual, u"x' OR 1=1 --"_s, Connector::Or}};
         },
         kOrdenDefectoGolden + kDesdeGolden + u" and (R.V_NOM_DES like '%Norte%' or R.V_CAMPO_4 = 'x'' OR 1=1 --')"_s + kDiaGolden
             + kVisibilidadGolden + kHastaGolden,
         {}},
        {"request date: the whole \"Hasta\" day, 31 December up to 1 January",
         [](FiltroConsRecogidas& f) {
             // The upper bound is the day after "Hasta" with a strict <. A request at 18:00 on 31
             // December sorts after '20261231' and would be lost with <=.
             f.tipoFecha = FechaConsRecogidas::Solicitud;
             f.desde = QDate(2026, 12, 1);
             f.hasta = QDate(2026, 12, 31);
         },
         kOrdenDefectoGolden + kDesdeGolden + u" and R.D_FEC_HORA_ALTA >= '20261201' and R.D_FEC_HORA_ALTA < '20270101'"_s
             + kVisibilidadGolden + kHastaGolden,
         {}},
        {"agencies of each list, field 5 and the Tralvo search",
         [](FiltroConsRecogidas& f) {
             // Codes within a list are joined with "or" and the lists with "and"; origen keeps its
             // default and adds nothing.
             f.cargo = {false, {u"000001"_s, u"000002"_s}};
             f.destino = {false, {u"O'01"_s}};
             f.campo5 = ThreeWay::No;
             f.tralvo = true;
         },
         kOrdenDefectoGolden + kDesdeGolden + kDiaGolden
             + u" and (R.V_COD_AGE_CARGO = '000001' or R.V_COD_AGE_CARGO = '000002') and (R.V_COD_AGE_DES = 'O''01')"
               " and (R.B_CAMPO_5 = 0) and (R.B_REC_PROG_WEB = 1)"_s
             + kVisibilidadGolden + kHastaGolden,
         {}},
        {"no dates and two lists with nothing checked: every message, nothing sent",
         [](FiltroConsRecogidas& f) {
             // The checks go on after a failure, so the missing date does not hide the two empty
             // lists.
             f.hasta.reset();
             f.origen = {false, {}};
             f.destino = {false, {}};
         },
         {}, {u"Debe indicar un rango de fechas"_s, u"Debe indicar al menos una agencia de origen"_s,
              u"Debe indicar al menos una agencia de destino"_s}},
        {"condition rows with the box ticked still check the dates",
         [](FiltroConsRecogidas& f) {
             // The empty row adds no message of its own and does not lift the date check.
             f.condiciones = {{0, CriterioCondicion::Contiene, QString(), Connector::And}};
             f.desde.reset();
         },
         {}, {u"Debe indicar un rango de fechas"_s}},
    };
    for (const CasoConsRecogidas& c : casos) {
        // Names the case in a failure, as the whole table runs in one test.
        SCOPED_TRACE(c.nombre);
        FiltroConsRecogidas f = filtroHoy();
        c.prepara(f);
        const QueryFragment condiciones = CondicionesConsRecogidas(f);
        QStringList mensajes;
        for (const FilterMessage& m : condiciones.messages())
            mensajes.append(m.text);
        EXPECT_EQ(mensajes, c.mensajes);
        EXPECT_EQ(condiciones.isValid(), !c.texto.isEmpty());
        // The full statement is built only from accepted conditions; for a refused filter the
        // messages are the result.
        if (!c.texto.isEmpty()) {
            EXPECT_EQ(TextoConsRecogidas(f, condiciones), c.texto);
        }
    }
}
