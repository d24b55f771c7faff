// Rows that follow a master naming its key by columns of other names (an invoice's tax bases by
// I_NUM_FACT and V_SERIE_FACT), read through a query that joins the master, and the real server's
// QuoteName in a client's fragment.
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// The key columns of BASE_P and FACTURA_P share no name, so the two can be matched only by an
// explicit pairing. The query returns the columns of B alone, yet its join leaves F within reach
// of a client's fragment, which one of the cases uses.
const QString catalogoMaestroPorColumnas = s("table\tFACTURA_P\n"
                                   "column\tI_NUM\tlargeint\t\tkey\n"
                                   "column\tV_SERIE\tstring\t1\tkey\n"
                                   "column\tV_COD_AGE\tstring\t6\n"
                                   "column\tV_COD_CLI\tstring\t5\n"
                                   "alias\tF\n"
                                   "table\tBASE_P\n"
                                   "column\tI_NUM_FACT\tlargeint\t\tkey\n"
                                   "column\tV_SERIE_FACT\tstring\t1\tkey\n"
                                   "column\tV_COD_TIPO_IMP\tstring\t2\tkey\n"
                                   "query\tSELECT B.* FROM {rows} AS B JOIN FACTURA_P AS F ON F.I_NUM = B.I_NUM_FACT AND F.V_SERIE = B.V_SERIE_FACT\n");

// A branch reads the invoices whose V_COD_AGE is its own, an administrator all of them. The bases
// have no branch column and follow the invoice through the two columns listed, in the order of its
// key. Both are needed: 1 A and 1 B share the number but belong to different branches.
const QString derechosMaestroPorColumnas = s("FACTURA_P\tbranch\tr\tV_COD_AGE=branch\n"
                                   "FACTURA_P\tadmin\tr\t*\n"
                                   "BASE_P\tbranch,admin\tr\t@FACTURA_P=I_NUM_FACT,V_SERIE_FACT\n");

// Invoice 1 A of branch 000001 with a blank customer, 1 B (same number, another series) and 2 A
// of branch 000002, one with a customer holding a quote; their bases.
const QString semillaMaestroPorColumnas = s("row\tAGENCIAS\tV_COD=000001\tV_NOM=Uno\tV_COD_CR=CR0001\n"
                                  "row\tAGENCIAS\tV_COD=000002\tV_NOM=Dos\tV_COD_CR=CR0002\n"
                                  "login\tu\tkind=user\tcod=AGE1\tpass=x\tage=000001\ttipo=1\n"
                                  "login\ta\tkind=user\tcod=ADM1\tpass=x\tage=000001\ttipo=3\n"
                                  "row\tFACTURA_P\tI_NUM=1\tV_SERIE=A\tV_COD_CLI= \tV_COD_AGE=000001\n"
                                  "row\tFACTURA_P\tI_NUM=1\tV_SERIE=B\tV_COD_AGE=000002\tV_COD_CLI=O'1\n"
                                  "row\tFACTURA_P\tI_NUM=2\tV_SERIE=A\tV_COD_CLI= \tV_COD_AGE=000002\n"
                                  "row\tBASE_P\tI_NUM_FACT=1\tV_SERIE_FACT=A\tV_COD_TIPO_IMP=01\n"
                                  "row\tBASE_P\tI_NUM_FACT=1\tV_SERIE_FACT=A\tV_COD_TIPO_IMP=02\n"
                                  "row\tBASE_P\tI_NUM_FACT=1\tV_SERIE_FACT=B\tV_COD_TIPO_IMP=01\n"
                                  "row\tBASE_P\tI_NUM_FACT=2\tV_SERIE_FACT=A\tV_COD_TIPO_IMP=01\n");

// "number series[ type]" of every row the session reads, in the fragment's order.
QStringList filasMaestroPorColumnas(ServerTestClient& c, const QString& tabla, const QString& fragmento)
{
    // The column and value lists are empty, so the fragment is the only condition the client adds;
    // whatever else is missing from the result was withheld by the server.
    const std::unique_ptr<dataset::MemTable> t = servertest::loadTable(
        c.consultas->TraeRegAddSQL(tabla, servertest::strings({}), servertest::variants({}), fragmento), tabla);
    QStringList out;
    // Any table other than BASE_P is read with the invoice's column names.
    const bool bases = tabla == u"BASE_P";
    // Both branches of the conditional are turned into QString because it needs one common type,
    // and with Qt's string builder the two concatenations would have different ones.
    for (t->first(); !t->eof(); t->next())
        out.append(bases ? QString(t->value(s("I_NUM_FACT")).toString() + u' ' + t->value(s("V_SERIE_FACT")).toString() + u' '
                                   + t->value(s("V_COD_TIPO_IMP")).toString())
                         : QString(t->value(s("I_NUM")).toString() + u' ' + t->value(s("V_SERIE")).toString()));
    return out;
}

} // namespace

TEST(MasterByColumnsTest, TheBasesFollowTheInvoicesTheSessionSeesWhateverTheFragment)
{
    VeldaServer::Options o;
    o.catalogue = catalogoMaestroPorColumnas;
    o.rights = derechosMaestroPorColumnas;
    o.seed = semillaMaestroPorColumnas;
    VeldaServer server(o);
    // The rows are compared as an ordered list, so a case that expects several must fix their
    // order.
    const QString orden = s(" order by B.I_NUM_FACT, B.V_SERIE_FACT, B.V_COD_TIPO_IMP");
    // AGE1 may see only invoice 1 A, so conditions that pick 1 B or 2 A leave it nothing. In the
    // union, 1 = 0 empties the joined half and the other half names BASE_P directly, yet the same
    // two bases are expected. QuoteName with a quote as delimiter turns O'1 into 'O''1', written
    // '''O''''1''' as a literal; without a delimiter it gives [O'1], the inner quote left single.
    // In the last case the customer of 1 A is blank and 1 B belongs to the other branch, so no row
    // remains.
    const struct {
        const char* que;
        const char* usuario;
        QString tabla, fragmento;
        QStringList filas;
    } casos[] = {
        {"a branch, the bases of its invoice alone", "AGE1", s("BASE_P"), orden, {s("1 A 01"), s("1 A 02")}},
        {"an administrator, every invoice's", "ADM1", s("BASE_P"), orden, {s("1 A 01"), s("1 A 02"), s("1 B 01"), s("2 A 01")}},
        {"another branch named in the fragment", "AGE1", s("BASE_P"), s(" where F.V_COD_AGE = '000002'") + orden, {}},
        {"another invoice's bases named", "AGE1", s("BASE_P"), s(" where B.I_NUM_FACT = 2 or B.V_SERIE_FACT = 'B'") + orden, {}},
        {"the bases read past the invoices' join", "AGE1", s("BASE_P"), s(" where 1 = 0 union all select * from BASE_P order by 1, 2, 3"),
         {s("1 A 01"), s("1 A 02")}},
        {"a blank customer by QuoteName", "ADM1", s("FACTURA_P"),
         s(" where QuoteName(F.V_COD_CLI, '''') = QuoteName(' ', '''') order by F.I_NUM, F.V_SERIE"), {s("1 A"), s("2 A")}},
        {"a customer by QuoteName, its quote doubled", "ADM1", s("FACTURA_P"),
         s(" where QuoteName(F.V_COD_CLI, '''') = '''O''''1''' and QuoteName(F.V_COD_CLI) = '[O''1]'"), {s("1 B")}},
        {"a branch's invoices with a customer", "AGE1", s("FACTURA_P"), s(" where QuoteName(F.V_COD_CLI, '''') <> QuoteName(' ', '''')"),
         {}},
    };
    // The cases only read, so they share one server, each with a client and login of its own.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ServerTestClient client(server);
        const auto entrada = client.loginUser(QString::fromUtf8(c.usuario), s("x"));
        ASSERT_TRUE(entrada.ok) << entrada.error.toStdString();
        QString error;
        QStringList filas;
        // When the call raises, filas stays empty, which is also what several cases expect. The
        // check on clase is what tells a failed read from one that found no rows.
        const QString clase = servertest::serverException([&] { filas = filasMaestroPorColumnas(client, c.tabla, c.fragmento); }, &error);
        EXPECT_TRUE(clase.isEmpty()) << clase.toStdString() << ": " << error.toStdString();
        EXPECT_EQ(filas, c.filas);
    }
}
