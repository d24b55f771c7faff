// A read-only copy whose own lines follow a master (@MASTER) and whose query joins that master
// directly, the master shadowed by its rights and the stored table keeping a column from the
// sessions without a flag: each kind reads the copy's rows of the master rows it sees.
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// The masters (by branch) and their details; the details' lookup follows the masters by its own
// line, the report joins them in its query under the details' own lines, and the plain copy has
// none.
const QString copiasCatalogo = s("table\tMAESTRO_P\n"
                                 "column\tD_FECHA\tdatetime\t\tkey\n"
                                 "column\tV_COD\tstring\t4\tkey\n"
                                 "column\tV_COD_AGE\tstring\t6\n"
                                 "column\tV_NOM\tstring\t20\n"
                                 "table\tDETALLE_P\n"
                                 "column\tD_FECHA\tdatetime\t\tkey\n"
                                 "column\tV_COD\tstring\t4\tkey\n"
                                 "column\tI_ID\tinteger\t\tkey\n"
                                 "column\tF_COSTE\tfloat\n"
                                 "table\tCONS_DETALLE_P\n"
                                 "reads\tDETALLE_P\n"
                                 "column\tD_FECHA\tdatetime\t\tkey\n"
                                 "column\tV_COD\tstring\t4\tkey\n"
                                 "column\tI_ID\tinteger\t\tkey\n"
                                 "column\tF_COSTE\tfloat\n"
                                 "table\tINF_DETALLE_P\n"
                                 "reads\tDETALLE_P\n"
                                 "column\tD_FECHA\tdatetime\t\tkey\n"
                                 "column\tV_COD\tstring\t4\tkey\n"
                                 "column\tI_ID\tinteger\t\tkey\n"
                                 "column\tV_NOM\tstring\t20\n"
                                 "column\tF_COSTE\tfloat\n"
                                 "query\tSELECT D.D_FECHA, D.V_COD, D.I_ID, M.V_NOM, D.F_COSTE, D.U_GUID, D.RV_VERSION FROM {rows} AS D"
                                 " JOIN MAESTRO_P AS M ON M.D_FECHA = D.D_FECHA AND M.V_COD = D.V_COD\n"
                                 "table\tCOPIA_DETALLE_P\n"
                                 "reads\tDETALLE_P\n"
                                 "column\tD_FECHA\tdatetime\t\tkey\n"
                                 "column\tV_COD\tstring\t4\tkey\n"
                                 "column\tI_ID\tinteger\t\tkey\n");

const QString copiasDerechos = s("MAESTRO_P\tbranch\triud\tV_COD_AGE=branch\n"
                                 "MAESTRO_P\tadmin\triud\t*\n"
                                 "DETALLE_P\tbranch,admin\triud\t*\n"
                                 "DETALLE_P\thides\tF_COSTE\troutesAdmin\n"
                                 "CONS_DETALLE_P\tbranch,admin\tr\t@MAESTRO_P\n"
                                 "INF_DETALLE_P\tbranch,admin\tr\t@DETALLE_P\n");

const QString copiasSemilla = s("row\tAGENCIAS\tV_COD=000001\tV_NOM=Uno\tV_COD_CR=CR0001\n"
                                "row\tAGENCIAS\tV_COD=000002\tV_NOM=Dos\tV_COD_CR=CR0002\n"
                                "login\tu\tkind=user\tcod=AGE1\tpass=x\tage=000001\ttipo=1\n"
                                "login\ta\tkind=user\tcod=ADM1\tpass=x\tage=000001\ttipo=3\n"
                                "row\tMAESTRO_P\tD_FECHA=2026-12-21T00:00:00\tV_COD=M1\tV_COD_AGE=000001\tV_NOM=Propio\n"
                                "row\tMAESTRO_P\tD_FECHA=2026-12-21T00:00:00\tV_COD=M2\tV_COD_AGE=000002\tV_NOM=Ajeno\n"
                                "row\tDETALLE_P\tD_FECHA=2026-12-21T00:00:00\tV_COD=M1\tI_ID=1\tF_COSTE=10\n"
                                "row\tDETALLE_P\tD_FECHA=2026-12-21T00:00:00\tV_COD=M1\tI_ID=2\tF_COSTE=20\n"
                                "row\tDETALLE_P\tD_FECHA=2026-12-21T00:00:00\tV_COD=M2\tI_ID=1\tF_COSTE=30\n");

// "code/id value" of every row the session reads of the table, in the fragment's order.
QStringList filasCopia(ServerTestClient& c, const QString& tabla, const QString& columna, const QString& fragmento)
{
    const std::unique_ptr<dataset::MemTable> t = servertest::loadTable(
        c.consultas->TraeRegAddSQL(tabla, servertest::strings({}), servertest::variants({}), fragmento), tabla);
    QStringList out;
    for (t->first(); !t->eof(); t->next())
        out.append(t->value(s("V_COD")).toString() + u'/' + t->value(s("I_ID")).toString() + u' ' + t->value(columna).toString());
    return out;
}

} // namespace

TEST(CopyRightsTest, ACopyFollowingAShadowedMasterAndAQueryJoiningItReadTheMastersTheSessionSees)
{
    VeldaServer::Options o;
    o.catalogue = copiasCatalogo;
    o.rights = copiasDerechos;
    o.seed = copiasSemilla;
    VeldaServer server(o);
    const QString orden = s(" order by D.V_COD, D.I_ID");
    const struct {
        const char* que;
        const char* usuario;
        QString tabla, columna, fragmento;
        QStringList filas;
    } casos[] = {
        {"a branch, the lookup of its masters' details", "AGE1", s("CONS_DETALLE_P"), s("F_COSTE"), s(" order by V_COD, I_ID"),
         {s("M1/1 0"), s("M1/2 0")}},
        {"an administrator, every master's", "ADM1", s("CONS_DETALLE_P"), s("F_COSTE"), s(" order by V_COD, I_ID"),
         {s("M1/1 0"), s("M1/2 0"), s("M2/1 0")}},
        {"a branch, the report joining the masters it sees", "AGE1", s("INF_DETALLE_P"), s("V_NOM"), orden,
         {s("M1/1 Propio"), s("M1/2 Propio")}},
        {"the report narrowed on the joined master's date", "AGE1", s("INF_DETALLE_P"), s("V_NOM"),
         s(" where M.D_FECHA >= '20261221' and D.D_FECHA < '20261222'") + orden, {s("M1/1 Propio"), s("M1/2 Propio")}},
        {"an administrator, the report", "ADM1", s("INF_DETALLE_P"), s("V_NOM"), orden,
         {s("M1/1 Propio"), s("M1/2 Propio"), s("M2/1 Ajeno")}},
        {"a copy without lines of its own reads as its stored table", "AGE1", s("COPIA_DETALLE_P"), s("I_ID"),
         s(" order by V_COD, I_ID"), {s("M1/1 1"), s("M1/2 2"), s("M2/1 1")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ServerTestClient client(server);
        const auto entrada = client.loginUser(QString::fromUtf8(c.usuario), s("x"));
        ASSERT_TRUE(entrada.ok) << entrada.error.toStdString();
        QString error;
        QStringList filas;
        const QString clase = servertest::serverException([&] { filas = filasCopia(client, c.tabla, c.columna, c.fragmento); }, &error);
        EXPECT_TRUE(clase.isEmpty()) << clase.toStdString() << ": " << error.toStdString();
        EXPECT_EQ(filas, c.filas);
    }
}
