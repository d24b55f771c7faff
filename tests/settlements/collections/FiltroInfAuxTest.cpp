/*
 * Pins down the exact SQL condition that ConsultaInfAux builds from a filter, a mode, a user and a
 * visibility clause, and the messages it gives when the filter is incomplete. Each golden case
 * starts from filtroDeModo, which combines a fixed December range with the rules ReglasModo holds
 * for the mode; a small function then alters the filter, and the resulting text is compared whole.
 * The failure cases take the same path but expect an invalid fragment with its messages in order.
 * The last tests check the ReglasModo table itself, on which those filters rest, and the captions
 * of the date kinds.
 */
#include "settlements/collections/FiltroInfAux.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

using M = TModoInfAux;

// Passed to ConsultaInfAux as its visibility argument and expected back word for word at the end
// of the central user's text. An agency user gets it in the report, where the kind 'A' widens it
// with the origin branch; the agency cases of the other modes expect no trace of it.
const QString kVisibilidadInfAux = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_DES = '000001')"_s;
// The range set by filtroDeModo as the default date kind writes it: 1 and 31 December 2026 become
// '20261201' and '20261231', both ends included.
const QString kTransitoInfAux = u" and E.D_FECHA >= '20261201' and E.D_FECHA <= '20261231'"_s;
// Expected wherever a case leaves the kind of the filter untouched, so it also fixes the default
// kind.
const QString kReembolsoInfAux = u" and E.F_REEMBOLSO <> 0"_s;
// All six auxiliary states joined with "or". Taken together they hold for every row, since
// D_FEC_ING is either NULL or not, yet the clause is still written out, and its inner parentheses
// count in the comparison.
const QString kTodosEstadosInfAux =
    u" and ((A.D_FEC_ING is not NULL) or A.D_FEC_ING is NULL or (A.D_FEC_VAL is not NULL)"
    " or (A.D_FEC_ING is not null and A.D_FEC_VAL is NULL) or A.D_FEC_PAGO is not NULL or (A.D_FEC_PAGO is NULL))"_s;

// Both users carry the same branch code, so a difference between their expected texts comes from
// the agency flag alone.
const UsuarioInfAux kAgenciaInfAux{true, u"000001"_s};
const UsuarioInfAux kCentralInfAux{false, u"000001"_s};

// A filter as each mode's showing leaves it.
FiltroInfAux filtroDeModo(M modo)
{
    // Whatever is not assigned here keeps the filter's own default, so the golden texts check
    // those defaults too: the transit date, the kind, the shipment types and the unrestricted
    // lists.
    FiltroInfAux f;
    // Both ends are needed: a filter without its last day yields a message instead of a text, as
    // the SinFecha case shows.
    f.desde = QDate(2026, 12, 1);
    f.hasta = QDate(2026, 12, 31);
    const ReglasModoInfAux& r = ReglasModo(modo);
    // A mode that takes every state leaves the filter's default in place, and r.estados is not
    // read for it. The other modes replace the default with their fixed boxes, as moIngresar does
    // to get "A.D_FEC_ING is NULL".
    if (!r.todosEstados)
        f.estados = r.estados;
    // For moPagar this is ThreeWay::No, which becomes isnull(A.V_NUM_DOC, '') = ''; the modes with
    // ThreeWay::All add no document clause.
    f.numDoc = r.numDoc;
    return f;
}

SeleccionConTodos marcadosInfAux(QStringList codigos)
{
    // The false switches off "all", so the codes alone decide. An empty list made here therefore
    // means that nothing is marked, which ConsultaInfAux reports as an error rather than reading
    // it as no restriction.
    return {false, std::move(codigos)};
}

// One golden case: the mode and user to query with, a change to the mode's filter, and the
// complete text expected. The name becomes the suffix of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct CasoInfAux {
    const char* nombre;
    M modo;
    UsuarioInfAux usuario;
    // May be empty, which leaves the filter as filtroDeModo built it.
    std::function<void(FiltroInfAux&)> ajusta;
    QString esperado;
};

class ConsultaInfAuxGolden : public ::testing::TestWithParam<CasoInfAux> {};

TEST_P(ConsultaInfAuxGolden, GivesTheTextOfItsSettings)
{
    const CasoInfAux& caso = GetParam();
    FiltroInfAux f = filtroDeModo(caso.modo);
    // Calling an empty std::function throws std::bad_function_call, hence the check for the cases
    // that pass nada.
    if (caso.ajusta)
        caso.ajusta(f);
    // The mode counts twice: it has already shaped the filter, and here it also decides how the
    // user is restricted. That is why moValidar adds E.V_TIPO_ENV = 'L' for an agency user,
    // although the filter has no such setting.
    const QueryFragment c = ConsultaInfAux(f, caso.modo, caso.usuario, kVisibilidadInfAux);
    // Stops before the comparison, so that an invalid fragment shows its first message and not a
    // confusing difference of texts.
    ASSERT_TRUE(c.isValid()) << qPrintable(c.messages().value(0).text);
    // Compared as std::string because GoogleTest prints that as readable text when the two differ.
    EXPECT_EQ(c.text().toStdString(), caso.esperado.toStdString());
}

// Given a full type so that it can initialise the ajusta member directly; it stands for no change
// to the filter.
const auto nada = std::function<void(FiltroInfAux&)>{};

// The comparison is exact, so the order of the clauses is part of the contract: date, last state,
// passed state, kind, shipment type, auxiliary states, then the branch lists or the document, and
// the user's restriction last. For an agency user that last part depends on the mode: visibility
// in the report, the marked destination alone when depositing, local shipments when validating or
// paying.
INSTANTIATE_TEST_SUITE_P(
    ModosYTipos, ConsultaInfAuxGolden,
    ::testing::Values(
        CasoInfAux{"InformeCentral", M::moInforme, kCentralInfAux, nada, kTransitoInfAux + kReembolsoInfAux + kTodosEstadosInfAux + kVisibilidadInfAux},
        CasoInfAux{"InformeAgenciaReembolso", M::moInforme, kAgenciaInfAux, nada,
                   kTransitoInfAux + kReembolsoInfAux + kTodosEstadosInfAux
                       + u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_DES = '000001')"_s},
        CasoInfAux{"InformeAgenciaAnticipoAnadeOrigen", M::moInforme, kAgenciaInfAux, [](FiltroInfAux& f) { f.tipo = u'A'; },
                   kTransitoInfAux + u" and E.F_ANTICIPO <> 0"_s + kTodosEstadosInfAux
                       + u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_DES = '000001' or E.V_COD_AGE_ORI = '000001')"_s},
        CasoInfAux{"InformePorteDebido", M::moInforme, kCentralInfAux, [](FiltroInfAux& f) { f.tipo = u'P'; },
                   kTransitoInfAux + u" and E.F_PORTE_DEB <> 0"_s + kTodosEstadosInfAux + kVisibilidadInfAux},
        CasoInfAux{"InformeCobroCliente", M::moInforme, kCentralInfAux, [](FiltroInfAux& f) { f.tipo = u'C'; },
                   kTransitoInfAux + u" and E.F_COB_CLI <> 0"_s + kTodosEstadosInfAux + kVisibilidadInfAux},
        CasoInfAux{"Ingresar", M::moIngresar, kCentralInfAux, nada,
                   kTransitoInfAux + kReembolsoInfAux + u" and (A.D_FEC_ING is NULL)"_s + kVisibilidadInfAux},
        CasoInfAux{"IngresarAgenciaSinVisibilidad", M::moIngresar, kAgenciaInfAux,
                   [](FiltroInfAux& f) { f.destino = marcadosInfAux({u"000001"_s}); },
                   kTransitoInfAux + kReembolsoInfAux + u" and (A.D_FEC_ING is NULL) and (E.V_COD_AGE_DES = '000001')"_s},
        CasoInfAux{"Validar", M::moValidar, kCentralInfAux, nada,
                   kTransitoInfAux + kReembolsoInfAux + u" and ((A.D_FEC_ING is not NULL) and (A.D_FEC_ING is not null and A.D_FEC_VAL is NULL))"_s
                       + kVisibilidadInfAux},
        CasoInfAux{"ValidarAgenciaSoloLocales", M::moValidar, kAgenciaInfAux, nada,
                   kTransitoInfAux + kReembolsoInfAux + u" and ((A.D_FEC_ING is not NULL) and (A.D_FEC_ING is not null and A.D_FEC_VAL is NULL))"
                                                        " and E.V_TIPO_ENV = 'L'"_s},
        CasoInfAux{"PagarSinDocumento", M::moPagar, kCentralInfAux, nada,
                   kTransitoInfAux + kReembolsoInfAux + u" and ((A.D_FEC_PAGO is NULL)) and isnull(A.V_NUM_DOC, '') = ''"_s + kVisibilidadInfAux},
        CasoInfAux{"PagarAgencia", M::moPagar, kAgenciaInfAux, nada,
                   kTransitoInfAux + kReembolsoInfAux + u" and ((A.D_FEC_PAGO is NULL)) and isnull(A.V_NUM_DOC, '') = '' and E.V_TIPO_ENV = 'L'"_s},
        CasoInfAux{"ConDocumento", M::moInforme, kCentralInfAux, [](FiltroInfAux& f) { f.numDoc = ThreeWay::Yes; },
                   kTransitoInfAux + kReembolsoInfAux + kTodosEstadosInfAux + u" and isnull(A.V_NUM_DOC, '') <> ''"_s + kVisibilidadInfAux},
        CasoInfAux{"EstadosUnidosPorOEnInforme", M::moInforme, kCentralInfAux,
                   [](FiltroInfAux& f) { f.estados = {false, true, false, false, true, false}; },
                   kTransitoInfAux + kReembolsoInfAux + u" and (A.D_FEC_ING is NULL or A.D_FEC_PAGO is not NULL)"_s + kVisibilidadInfAux},
        CasoInfAux{"UltimoEstadoYPasadoPor", M::moInforme, kCentralInfAux,
                   [](FiltroInfAux& f) {
                       // Two marked codes give one parenthesised group joined with "or", placed
                       // straight after the date and before the kind.
                       f.ultEstado = marcadosInfAux({u"0010"_s, u"0020"_s});
                       // Adds a correlated "exists" over ENV_ESTADOS, tied to the shipment by
                       // charge branch, origin branch and delivery note.
                       f.pasadoPor = PasadoInfAux::HayaPasado;
                       // A single code keeps its own parentheses inside the subquery, as a longer
                       // list would.
                       f.pasado = marcadosInfAux({u"0005"_s});
                   },
                   kTransitoInfAux + u" and (T.V_COD_TIPO_EST = '0010' or T.V_COD_TIPO_EST = '0020')"
                                     " and exists(select EST.B_ULT from ENV_ESTADOS EST where E.V_COD_AGE_CARGO = EST.V_COD_AGE_CARGO"
                                     " and E.V_COD_AGE_ORI = EST.V_COD_AGE_ORI and E.V_ALBARAN = EST.V_ALBARAN"
                                     " and (EST.V_COD_TIPO_EST = '0005'))"_s
                       + kReembolsoInfAux + kTodosEstadosInfAux + kVisibilidadInfAux},
        CasoInfAux{"NoHayaPasadoPor", M::moInforme, kCentralInfAux,
                   [](FiltroInfAux& f) {
                       // Uses the same subquery under "not exists". With two codes joined by "or"
                       // inside it, a shipment qualifies only if it went through neither 0005 nor
                       // 0006.
                       f.pasadoPor = PasadoInfAux::NoHayaPasado;
                       f.pasado = marcadosInfAux({u"0005"_s, u"0006"_s});
                   },
                   kTransitoInfAux + u" and not exists(select EST.B_ULT from ENV_ESTADOS EST where E.V_COD_AGE_CARGO = EST.V_COD_AGE_CARGO"
                                     " and E.V_COD_AGE_ORI = EST.V_COD_AGE_ORI and E.V_ALBARAN = EST.V_ALBARAN"
                                     " and (EST.V_COD_TIPO_EST = '0005' or EST.V_COD_TIPO_EST = '0006'))"_s
                       + kReembolsoInfAux + kTodosEstadosInfAux + kVisibilidadInfAux},
        CasoInfAux{"TiposDeEnvio", M::moInforme, kCentralInfAux, [](FiltroInfAux& f) { f.local = false; f.nacional = false; },
                   kTransitoInfAux + kReembolsoInfAux + u" and E.V_TIPO_ENV <> 'L' and E.V_TIPO_ENV <> 'N'"_s + kTodosEstadosInfAux + kVisibilidadInfAux},
        CasoInfAux{"ListasDeAgenciasConComilla", M::moInforme, kCentralInfAux,
                   [](FiltroInfAux& f) {
                       // The quote inside a code is doubled, so O'NE is written 'O''NE'; otherwise
                       // it would end the SQL literal early.
                       f.cargo = marcadosInfAux({u"000001"_s, u"O'NE"_s});
                       // Set before the destination, yet expected after it: the text follows the
                       // builder's own order of charge, destination and origin.
                       f.origen = marcadosInfAux({u"000003"_s});
                       f.destino = marcadosInfAux({u"000002"_s});
                   },
                   kTransitoInfAux + kReembolsoInfAux + kTodosEstadosInfAux
                       + u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_CARGO = 'O''NE') and (E.V_COD_AGE_DES = '000002')"
                         " and (E.V_COD_AGE_ORI = '000003')"_s
                       + kVisibilidadInfAux},
        // The kinds of a date column end with "<=" on the last day, those of a time with "<" on the next.
        CasoInfAux{"FechaEntrega", M::moInforme, kCentralInfAux, [](FiltroInfAux& f) { f.tipoFecha = FechaInfAux::Entrega; },
                   u" and E.D_FEC_ENTR >= '20261201' and E.D_FEC_ENTR <= '20261231'"_s + kReembolsoInfAux + kTodosEstadosInfAux + kVisibilidadInfAux},
        CasoInfAux{"FechaIngreso", M::moInforme, kCentralInfAux, [](FiltroInfAux& f) { f.tipoFecha = FechaInfAux::Ingreso; },
                   u" and A.D_FEC_ING >= '20261201' and A.D_FEC_ING <= '20261231'"_s + kReembolsoInfAux + kTodosEstadosInfAux + kVisibilidadInfAux},
        CasoInfAux{"FechaValor", M::moInforme, kCentralInfAux, [](FiltroInfAux& f) { f.tipoFecha = FechaInfAux::Valor; },
                   u" and A.D_FEC_VAL >= '20261201' and A.D_FEC_VAL <= '20261231'"_s + kReembolsoInfAux + kTodosEstadosInfAux + kVisibilidadInfAux},
        CasoInfAux{"FechaPago", M::moInforme, kCentralInfAux, [](FiltroInfAux& f) { f.tipoFecha = FechaInfAux::Pago; },
                   u" and A.D_FEC_PAGO >= '20261201' and A.D_FEC_PAGO <= '20261231'"_s + kReembolsoInfAux + kTodosEstadosInfAux + kVisibilidadInfAux},
        CasoInfAux{"FechaPOD", M::moInforme, kCentralInfAux, [](FiltroInfAux& f) { f.tipoFecha = FechaInfAux::POD; },
                   u" and P.D_FEC_HORA_ENTR >= '20261201' and P.D_FEC_HORA_ENTR < '20270101'"_s + kReembolsoInfAux + kTodosEstadosInfAux
                       + kVisibilidadInfAux},
        CasoInfAux{"FechaEstado", M::moInforme, kCentralInfAux, [](FiltroInfAux& f) { f.tipoFecha = FechaInfAux::Estado; },
                   u" and T.D_FEC_HORA_ALTA >= '20261201' and T.D_FEC_HORA_ALTA < '20270101'"_s + kReembolsoInfAux + kTodosEstadosInfAux
                       + kVisibilidadInfAux},
        CasoInfAux{"FechaAsignacion", M::moInforme, kCentralInfAux, [](FiltroInfAux& f) { f.tipoFecha = FechaInfAux::Asignacion; },
                   u" and E.D_FEC_HORA_ASIG_REP >= '20261201' and E.D_FEC_HORA_ASIG_REP < '20270101'"_s + kReembolsoInfAux
                       + kTodosEstadosInfAux + kVisibilidadInfAux},
        CasoInfAux{"FechaServicio", M::moInforme, kCentralInfAux, [](FiltroInfAux& f) { f.tipoFecha = FechaInfAux::Servicio; },
                   u" and E.D_FEC_ENTR_PREVISTA >= '20261201' and E.D_FEC_ENTR_PREVISTA < '20270101'"_s + kReembolsoInfAux
                       + kTodosEstadosInfAux + kVisibilidadInfAux}),
    [](const ::testing::TestParamInfo<CasoInfAux>& info) { return std::string(info.param.nombre); });

// One incomplete filter and the messages it must give, in order. Its ajusta must not be empty,
// because the test calls it without checking.
struct FalloInfAux {
    const char* nombre;
    std::function<void(FiltroInfAux&)> ajusta;
    QStringList mensajes;
};

class ConsultaInfAuxFallos : public ::testing::TestWithParam<FalloInfAux> {};

// Every step runs and leaves its message; nothing is sent while one is there.
TEST_P(ConsultaInfAuxFallos, SendsNothingAndGivesEveryMessageInOrder)
{
    const FalloInfAux& caso = GetParam();
    FiltroInfAux f = filtroDeModo(M::moInforme);
    caso.ajusta(f);
    // Mode, user and visibility stay the same in each failure case, so the messages depend only on
    // what ajusta removed.
    const QueryFragment c = ConsultaInfAux(f, M::moInforme, kCentralInfAux, kVisibilidadInfAux);
    EXPECT_FALSE(c.isValid());
    // The texts are gathered first so that one comparison covers their number, wording and order.
    QStringList textos;
    for (const FilterMessage& m : c.messages())
        textos.append(m.text);
    EXPECT_EQ(textos, caso.mensajes);
}

INSTANTIATE_TEST_SUITE_P(
    Mensajes, ConsultaInfAuxFallos,
    ::testing::Values(
        FalloInfAux{"AgenciaDeCargoSinMarcar", [](FiltroInfAux& f) { f.cargo = marcadosInfAux({}); },
                    {u"Debe indicar al menos una agencia de cargo"_s}},
        FalloInfAux{"SinFecha", [](FiltroInfAux& f) { f.hasta.reset(); }, {u"Debe indicar un rango de fechas"_s}},
        FalloInfAux{"SinEstadoNiTipoNiEstadoAuxiliar",
                    [](FiltroInfAux& f) {
                        // No last state is marked, which gives the first "Debe indicar al menos un
                        // estado".
                        f.ultEstado = marcadosInfAux({});
                        // The list of passed states is left at its default. Asking for it with
                        // nothing marked gives the same message a second time, so the repetition
                        // in the expected list is intended.
                        f.pasadoPor = PasadoInfAux::HayaPasado;
                        f.local = f.regional = f.nacional = false;
                        // Value-initialises the array, clearing all six states.
                        f.estados = {};
                    },
                    {u"Debe indicar al menos un estado"_s, u"Debe indicar al menos un estado"_s,
                     QString::fromUtf8("Debe indicar al menos un tipo de envío(local, regional o nacional)"),
                     u"Debe seleccionar al menos un estado auxiliar"_s}},
        FalloInfAux{"TodasLasListasVacias",
                    [](FiltroInfAux& f) {
                        // The messages come back as charge, destination, origin, the order in
                        // which the clauses are built and not the one used here.
                        f.cargo = f.origen = f.destino = marcadosInfAux({});
                    },
                    {u"Debe indicar al menos una agencia de cargo"_s, u"Debe indicar al menos una agencia de destino"_s,
                     u"Debe indicar al menos una agencia de origen"_s}}),
    [](const ::testing::TestParamInfo<FalloInfAux>& info) { return std::string(info.param.nombre); });

// The fixed state boxes, the "&Estado" and "Nº &Doc." tabs, the kind and the buttons of each mode.
TEST(ReglasModoInfAux, EachModeFixesItsBoxesTabsAndButtons)
{
    using E = EstadoAux;
    struct Caso {
        M modo;
        const char* tabla;
        const char* titulo;
        bool todos;
        std::vector<E> marcadas;
        ThreeWay numDoc;
        bool pestanas;
        QStringList botones;
        const char* datos;
    };
    const Caso casos[] = {
        {M::moInforme, "tbInfAux", "Auxiliares -- Informe", true, {}, ThreeWay::All, true, {u"bbtnImprimir"_s}, ""},
        {M::moIngresar, "tbInfAuxIng", "Auxiliares -- Ingresar", false, {E::PendIngreso}, ThreeWay::All, false,
         {u"bbtnIngresar"_s, u"bbtnMarcarTodos"_s, u"bbtnImpHojaIng"_s}, "Datos de ingreso"},
        {M::moValidar, "tbInfAuxVal", "Auxiliares -- Validar", false, {E::Ingresado, E::PendValidacion}, ThreeWay::All, false,
         {u"bbtnValidar"_s, u"bbtnMarcarTodos"_s}, "Datos de validación"},
        {M::moPagar, "tbInfAuxPagar", "Auxiliares -- Pagar", false, {E::PendPago}, ThreeWay::No, false,
         {u"bbtnPagar"_s, u"bbtnPagarAlRemitente"_s, u"bbtnMarcarTodos"_s}, "Datos de pago"},
    };
    for (const Caso& c : casos) {
        const ReglasModoInfAux& r = ReglasModo(c.modo);
        EXPECT_EQ(r.tabla, QString::fromUtf8(c.tabla));
        EXPECT_EQ(r.titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(r.todosEstados, c.todos);
        EstadosAux esperadas{};
        // The enumerator is used directly as the index, so the order of EstadoAux must match the
        // positions in EstadosAux.
        for (E e : c.marcadas)
            esperadas[size_t(e)] = true;
        if (!c.todos) {
            EXPECT_EQ(r.estados, esperadas) << c.titulo;
        }
        EXPECT_EQ(r.numDoc, c.numDoc);
        EXPECT_EQ(r.pestanaEstado, c.pestanas);
        EXPECT_EQ(r.pestanaNumDoc, c.pestanas);
        EXPECT_EQ(r.tipo, c.modo == M::moInforme) << "only the report chooses the kind";
        EXPECT_EQ(r.botones, c.botones);
        EXPECT_EQ(r.datos, QString::fromUtf8(c.datos));
        // Depositing and paying both involve a bank, whereas a form of payment belongs to paying
        // alone; validating expects neither.
        EXPECT_EQ(r.banco, c.modo == M::moIngresar || c.modo == M::moPagar);
        EXPECT_EQ(r.formaPago, c.modo == M::moPagar);
    }
}

TEST(TextoFechaInfAux, ServiceKeepsThePreviousCaption)
{
    // The second argument is a marker: if it came back here, the previous caption would have been
    // used for a kind that has its own.
    EXPECT_EQ(TextoFechaInfAux(FechaInfAux::Estado, u"x"_s), QString::fromUtf8("Fec. últ. estado"));
    // The assignment date is captioned "Fecha servicio", while the kind called Servicio has no
    // caption of its own and returns the text it was given.
    EXPECT_EQ(TextoFechaInfAux(FechaInfAux::Asignacion, u"x"_s), u"Fecha servicio"_s);
    EXPECT_EQ(TextoFechaInfAux(FechaInfAux::Servicio, u"Fecha POD"_s), u"Fecha POD"_s);
}

} // namespace
