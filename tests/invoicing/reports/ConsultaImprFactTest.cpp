// The branch invoices report's fragments, byte for byte as the server receives them, over a table
// of filter settings, and the one request they make: each family's invoices with its order, its
// tax bases inside the invoices' request under the same fragment.
#include "invoicing/reports/ModeloImprFact.h"

#include "data/TfClientDataModule.h"
#include "platform/dataset/MemTable.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both ends of the date range are inclusive, and dates are written as quoted yyyymmdd text. The
// branch condition is the last part of this prefix, and the customer conditions follow it.
const QString kRangoImprFact = u" where F.D_FECHA >= '20260105' and F.D_FECHA <= '20260131' and (F.V_COD_AGE = '000001')"_s;
// Differs from the fragment for invoices without a customer only in using <> where that one uses
// =, so no invoice can satisfy both.
const QString kConClienteImprFact = kRangoImprFact + u" and QuoteName(F.V_COD_CLI, '''') <> QuoteName(' ', '''')"_s;

// One row of the table: the filter settings first, then the fragments expected from them. An empty
// mensaje means the query must be valid. The defaults let a row stop early, but rows that set a
// later member have to spell out the ones before it, as the initialisation goes by position.
struct CasoImprFact {
    const char* nombre;
    bool todos;
    QString desde, hasta, lista;
    QString agencia = u"000001"_s;
    QString base = kRangoImprFact;
    QString conCliente;
    QString mensaje = {};
};

// The dates are the same for each case, so the expected texts vary only with the branch and the
// customer boxes. The expected members of the case are not read here.
FiltroImprFact FiltroDeCasoImprFact(const CasoImprFact& c)
{
    FiltroImprFact f;
    f.desde = QDate(2026, 1, 5);
    f.hasta = QDate(2026, 1, 31);
    f.todosClientes = c.todos;
    f.clienteDesde = c.desde;
    f.clienteHasta = c.hasta;
    f.listaClientes = c.lista;
    f.agencia = c.agencia;
    return f;
}

// Values are trimmed and their quotes doubled before quoting: " 001, 2 ,3" becomes ('001', '2',
// '3'), with leading zeros kept, and O'1 becomes 'O''1'. Boxes that are filled in together are
// joined with and, in the order from, to, list. Boxes holding nothing but blanks count as empty,
// which is an error unless every customer was asked for.
const CasoImprFact kCasosImprFact[] = {
    {"every customer", true, {}, {}, {}, u"000001"_s, kRangoImprFact, kConClienteImprFact},
    {"the boxes are ignored under Todos", true, u"00001"_s, u"00009"_s, u"1,2"_s, u"000001"_s, kRangoImprFact, kConClienteImprFact},
    {"a range trimmed", false, u" 00001 "_s, u"00009 "_s, {}, u"000001"_s, kRangoImprFact,
     kConClienteImprFact + u" and F.V_COD_CLI >= '00001' and F.V_COD_CLI <= '00009'"_s},
    {"from alone", false, u"00002"_s, {}, {}, u"000001"_s, kRangoImprFact, kConClienteImprFact + u" and F.V_COD_CLI >= '00002'"_s},
    {"a list trimmed and quoted", false, {}, {}, u" 001, 2 ,3"_s, u"000001"_s, kRangoImprFact,
     kConClienteImprFact + u" and F.V_COD_CLI in ('001', '2', '3')"_s},
    {"a quote doubled", false, {}, u"O'1"_s, u"00012, O'Brien"_s, u"000001"_s, kRangoImprFact,
     kConClienteImprFact + u" and F.V_COD_CLI <= 'O''1' and F.V_COD_CLI in ('00012', 'O''Brien')"_s},
    {"the three boxes", false, u"1"_s, u"9"_s, u"5"_s, u"000001"_s, kRangoImprFact,
     kConClienteImprFact + u" and F.V_COD_CLI >= '1' and F.V_COD_CLI <= '9' and F.V_COD_CLI in ('5')"_s},
    {"a branch with a quote", true, {}, {}, {}, u"00'001"_s,
     u" where F.D_FECHA >= '20260105' and F.D_FECHA <= '20260131' and (F.V_COD_AGE = '00''001')"_s,
     u" where F.D_FECHA >= '20260105' and F.D_FECHA <= '20260131' and (F.V_COD_AGE = '00''001') and QuoteName(F.V_COD_CLI, '''') <> QuoteName(' ', '''')"_s},
    {"blank boxes", false, u"  "_s, u" "_s, u" "_s, u"000001"_s, kRangoImprFact, kConClienteImprFact,
     u"Debe rellenar al menos un campo en el filtro de clientes"_s},
};

} // namespace

TEST(ConsultaImprFact, TheFragmentsOfEachCase)
{
    for (const CasoImprFact& c : kCasosImprFact) {
        SCOPED_TRACE(c.nombre);
        const ConsultaImprFact consulta = ConsultasImprFact(FiltroDeCasoImprFact(c));
        EXPECT_EQ(consulta.base.text(), c.base);
        // The customer boxes never narrow this fragment. It depends on the dates and the branch
        // alone, so it is built from the base text in each case.
        EXPECT_EQ(consulta.sinCliente.text(), c.base + u" and QuoteName(F.V_COD_CLI, '''') = QuoteName(' ', '''')"_s);
        EXPECT_EQ(consulta.conCliente.text(), c.conCliente);
        EXPECT_EQ(consulta.Valida(), c.mensaje.isEmpty());
        if (!c.mensaje.isEmpty()) {
            // The count is asserted, not just expected, because the next lines index the first
            // message. The message belongs to the customer fragment, whose text is still the one
            // without any box.
            ASSERT_EQ(consulta.conCliente.messages().size(), 1);
            EXPECT_EQ(consulta.conCliente.messages()[0].text, c.mensaje);
            EXPECT_EQ(consulta.conCliente.messages()[0].caption, u"Error"_s);
        }
    }
}

// The conditional picks which date gets filled, so the other one is missing: the first pass has no
// start date and the second no end date. The message sits on the base fragment, and the customer
// fragment must stay without one.
TEST(ConsultaImprFact, AMissingDateStopsBeforeTheCustomers)
{
    for (const bool sinDesde : {true, false}) {
        FiltroImprFact f;
        (sinDesde ? f.hasta : f.desde) = QDate(2026, 1, 5);
        f.todosClientes = false; // and no customer box filled: only the dates' message
        const ConsultaImprFact c = ConsultasImprFact(f);
        EXPECT_FALSE(c.Valida());
        ASSERT_EQ(c.base.messages().size(), 1);
        EXPECT_EQ(c.base.messages()[0].text, u"Debe indicar un rango de fechas"_s);
        EXPECT_EQ(c.base.messages()[0].caption, u"Información"_s);
        EXPECT_TRUE(c.conCliente.messages().isEmpty());
    }
}

TEST(ConsultaImprFact, OneRequestWithEachFamilysInvoicesThenItsBases)
{
    // Owns the tables, while the families hold plain pointers to them. Growing the vector moves
    // the owners but not the tables, so pointers handed out earlier stay valid. It is declared
    // before the model so that it outlives it.
    std::vector<std::unique_ptr<dataset::MemTable>> tablas;
    const auto tabla = [&](const QString& nombre) {
        tablas.push_back(std::make_unique<dataset::MemTable>());
        tablas.back()->setLogicalName(nombre);
        return tablas.back().get();
    };
    // The position of a pair decides its family, so this order has to match that of
    // FamiliasImprFact. A null second table means the family has no tax bases: four of the seven
    // have them, which makes eleven entries in the request.
    QList<TablasFamiliaImprFact> familias{
        {tabla(u"CONS_FACTURAS_CLI"_s), tabla(u"CONS_FACT_CLI_BASE_IMP"_s)},
        {tabla(u"CONS_FACTURAS_PROVE"_s), tabla(u"CONS_FACT_PROVE_BASE_IMP"_s)},
        {tabla(u"CONS_FACTURAS_MATERIALES"_s), tabla(u"CONS_FACT_MAT_BASE_IMP"_s)},
        {tabla(u"CONS_FACTURAS_MATERIALES_MAN"_s), nullptr},
        {tabla(u"CONS_FACTURAS_CLI_FINAL"_s), tabla(u"CONS_FACT_CLI_FINAL_BASE_IMP"_s)},
        {tabla(u"CONS_FACTURAS_ABONOS"_s), nullptr},
        {tabla(u"CONS_FACTURAS_EXTERNAS"_s), nullptr},
    };
    ModeloImprFact modelo(familias);
    // Only the filter half of this case is used. The customer list is there to show which families
    // it reaches.
    const CasoImprFact lista{"", false, {}, {}, u" 001, 2 ,3"_s, u"000001"_s, kRangoImprFact, {}};
    const QString finales = kConClienteImprFact + u" and F.V_COD_CLI in ('001', '2', '3')"_s;
    const QString sinCliente = kRangoImprFact + u" and QuoteName(F.V_COD_CLI, '''') = QuoteName(' ', '''')"_s;
    const QString orden = u" order by F.V_COD_AGE"_s;
    // The customer list narrows the final customers' two tables and no others. CONS_FACTURAS_CLI
    // takes the invoices without a customer, and the remaining families take the plain base
    // fragment. Only invoice tables carry an order by; a bases table gets the same condition
    // without it and names its invoices' table as master.
    const struct {
        const char* tabla;
        const char* maestro;
        QString addSql;
    } esperadas[] = {
        {"CONS_FACTURAS_CLI", nullptr, sinCliente + orden},
        {"CONS_FACT_CLI_BASE_IMP", "CONS_FACTURAS_CLI", sinCliente},
        {"CONS_FACTURAS_PROVE", nullptr, kRangoImprFact + orden},
        {"CONS_FACT_PROVE_BASE_IMP", "CONS_FACTURAS_PROVE", kRangoImprFact},
        {"CONS_FACTURAS_MATERIALES", nullptr, kRangoImprFact + orden},
        {"CONS_FACT_MAT_BASE_IMP", "CONS_FACTURAS_MATERIALES", kRangoImprFact},
        {"CONS_FACTURAS_MATERIALES_MAN", nullptr, kRangoImprFact + orden},
        {"CONS_FACTURAS_CLI_FINAL", nullptr, finales + u" order by F.V_COD_AGE, F.V_COD_CLI"_s},
        {"CONS_FACT_CLI_FINAL_BASE_IMP", "CONS_FACTURAS_CLI_FINAL", finales},
        {"CONS_FACTURAS_ABONOS", nullptr, kRangoImprFact + orden},
        {"CONS_FACTURAS_EXTERNAS", nullptr, kRangoImprFact + orden},
    };
    const QList<TMaestroDetalle> peticion = modelo.Peticion(ConsultasImprFact(FiltroDeCasoImprFact(lista)));
    // Stops the test on a size mismatch, since the loop indexes the expected array by the
    // request's own length.
    ASSERT_EQ(peticion.size(), qsizetype(std::size(esperadas)));
    for (qsizetype i = 0; i < peticion.size(); ++i) {
        SCOPED_TRACE(esperadas[i].tabla);
        EXPECT_EQ(peticion[i].Tabla->logicalName(), QString::fromLatin1(esperadas[i].tabla));
        // A null expected name converts to an empty string, which matches the empty string used
        // for an entry without a master.
        EXPECT_EQ(peticion[i].Maestro ? peticion[i].Maestro->logicalName() : QString(), QString::fromLatin1(esperadas[i].maestro));
        EXPECT_EQ(peticion[i].AddSQL, esperadas[i].addSql);
    }
    const QStringList claves{u"FactCli"_s, u"FactProve"_s, u"FactMat"_s, u"FactMatMan"_s, u"FactCliFin"_s, u"FactAbonos"_s, u"FactExterna"_s};
    QStringList informes, pestanas, ocultas;
    // The report keys and tab captions must come in the same family order as the tables above. The
    // hidden tabs are gathered by caption, so the mark & has to be part of the expected text.
    for (const FamiliaImprFact& f : FamiliasImprFact()) {
        informes << f.informe;
        pestanas << f.pestana;
        if (f.oculta)
            ocultas << f.pestana;
    }
    EXPECT_EQ(informes, claves);
    EXPECT_EQ(pestanas, (QStringList{u"&Clientes"_s, u"&Proveedores"_s, u"&Materiales"_s, u"M&ateriales manuales"_s, u"Clientes &finales"_s,
                                     u"A&bonos"_s, u"Externas"_s}));
    EXPECT_EQ(ocultas, (QStringList{u"&Materiales"_s, u"Clientes &finales"_s, u"A&bonos"_s}));
}
