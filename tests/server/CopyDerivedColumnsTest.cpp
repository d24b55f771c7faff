// A copy that writes its stored table through columns of its own: the columns a stored column
// holds joined are read out of it and written back into it, another derived column is read and
// compared but never written, and the copy's rows are its stored table's under that table's lines.
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <stdexcept>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// PIEZAS holds a part's place in V_CLAVE: its shelf (4) and box (8); the copy shows them apart
// and a short code (the shelf's first two and the box's first four).
const QString derivadasCatalogo = s("table\tPIEZAS\n"
                                    "column\tV_COD\tstring\t6\tkey\n"
                                    "column\tV_CLAVE\tstring\t12\n"
                                    "column\tV_COD_AGE\tstring\t6\n"
                                    "column\tV_OBS\tstring\t20\n"
                                    "table\tPIEZAS_SITIO\n"
                                    "reads\tPIEZAS\n"
                                    "writes\n"
                                    "column\tV_COD\tstring\t6\tkey\n"
                                    "column\tV_ESTANTE\tstring\t4\n"
                                    "column\tV_CAJA\tstring\t8\n"
                                    "column\tV_CORTO\tstring\t6\n"
                                    "column\tV_COD_AGE\tstring\t6\n"
                                    "column\tV_OBS\tstring\t20\n"
                                    "joins\tV_CLAVE\tV_ESTANTE,V_CAJA\n"
                                    "derive\tV_CORTO\tsubstr(V_CLAVE, 1, 2) || substr(V_CLAVE, 5, 4)\n"
                                    "where\tcoalesce(V_CLAVE, '') <> ''\n");

const QString derivadasDerechos = s("PIEZAS\tbranch\triud\tV_COD_AGE=branch\n"
                                    "PIEZAS\tadmin\triud\t*\n");

const QString derivadasSemilla = s("row\tAGENCIAS\tV_COD=000001\tV_NOM=Uno\tV_COD_CR=CR0001\n"
                                   "row\tAGENCIAS\tV_COD=000002\tV_NOM=Dos\tV_COD_CR=CR0002\n"
                                   "login\tu\tkind=user\tcod=AGE1\tpass=x\tage=000001\ttipo=1\n"
                                   "row\tPIEZAS_SITIO\tV_COD=P1\tV_ESTANTE=E001\tV_CAJA=C0000001\tV_COD_AGE=000001\n"
                                   "row\tPIEZAS_SITIO\tV_COD=P2\tV_ESTANTE=E1\tV_CAJA=C0000002\tV_COD_AGE=000001\n"
                                   "row\tPIEZAS_SITIO\tV_COD=P3\tV_ESTANTE=E001\tV_CAJA=C0000003\tV_COD_AGE=000002\n"
                                   "row\tPIEZAS\tV_COD=P4\tV_COD_AGE=000001\n");

VeldaServer::Options derivadas(const QString& catalogo = derivadasCatalogo)
{
    VeldaServer::Options o;
    o.catalogue = catalogo;
    o.rights = derivadasDerechos;
    o.seed = derivadasSemilla;
    o.databaseFile = true;
    return o;
}

// "code shelf/box short" of every row the session reads of the copy with the parameters.
QStringList filasSitio(ServerTestClient& c, const QStringList& nombres = {}, const QList<core::Variant>& valores = {})
{
    const std::unique_ptr<dataset::MemTable> t = servertest::loadTable(
        c.consultas->TraeRegAddSQL(s("PIEZAS_SITIO"), servertest::strings(nombres), servertest::variants(valores), s(" order by V_COD")),
        s("PIEZAS_SITIO"));
    QStringList out;
    for (t->first(); !t->eof(); t->next())
        out.append(t->value(s("V_COD")).toString() + u' ' + t->value(s("V_ESTANTE")).toString() + u'/' + t->value(s("V_CAJA")).toString()
                   + u' ' + t->value(s("V_CORTO")).toString());
    return out;
}

// "code key" of every stored row.
QString guardadas(const VeldaServer& server)
{
    return QString::fromUtf8(testsupport::storedBlob(
        server.databaseFile(), s("SELECT group_concat(V_COD || ' ' || coalesce(V_CLAVE, '-'), ', ') FROM (SELECT * FROM PIEZAS ORDER BY V_COD)")));
}

} // namespace

// The seeds wrote the joined key, a short shelf padded to its size; each kind reads the copy's
// rows of the stored rows it sees, with their parts and short code, by any of them.
TEST(CopyDerivedColumnsTest, TheJoinedColumnsAreReadOutOfTheStoredColumnAndCompared)
{
    VeldaServer server(derivadas());
    EXPECT_EQ(guardadas(server), s("P1 E001C0000001, P2 E1  C0000002, P3 E001C0000003, P4 -"));
    ServerTestClient client(server);
    const auto entrada = client.loginUser(s("AGE1"), s("x"));
    ASSERT_TRUE(entrada.ok) << entrada.error.toStdString();
    const struct {
        const char* que;
        QStringList nombres;
        QList<core::Variant> valores;
        QStringList filas;
    } casos[] = {
        {"every row of its branch with a key", {}, {}, {s("P1 E001/C0000001 E0C000"), s("P2 E1  /C0000002 E1C000")}},
        {"by a joined column", {s("V_CAJA")}, {s("C0000002")}, {s("P2 E1  /C0000002 E1C000")}},
        {"by the derived column", {s("V_CORTO")}, {s("E0C000")}, {s("P1 E001/C0000001 E0C000")}},
        {"by a column of the stored table", {s("V_COD")}, {s("P1")}, {s("P1 E001/C0000001 E0C000")}},
        {"another branch's row, by its part", {s("V_CAJA")}, {s("C0000003")}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(filasSitio(client, c.nombres, c.valores), c.filas);
    }
}

// A delta of the copy writes the stored row: the parts joined into the stored column, the derived
// column left out, a change of one part without the others refused and nothing written; a row of
// another branch is refused under the stored table's lines.
TEST(CopyDerivedColumnsTest, ADeltaWritesThePartsJoinedIntoTheStoredColumn)
{
    VeldaServer server(derivadas());
    ServerTestClient client(server);
    const auto entrada = client.loginUser(s("AGE1"), s("x"));
    ASSERT_TRUE(entrada.ok) << entrada.error.toStdString();
    using dataset::ChangeType;
    const struct {
        const char* que;
        dataset::Delta delta;
        bool aplicado;
        const char* despues;
    } casos[] = {
        {"a new row by its parts, the short code sent ignored",
         servertest::oneChange(s("PIEZAS_SITIO"), ChangeType::Insert, {{s("V_COD"), s("P5")}},
                               {{s("V_ESTANTE"), s("E002")}, {s("V_CAJA"), s("C9")}, {s("V_CORTO"), s("XXXXXX")}, {s("V_COD_AGE"), s("000001")}}),
         true, "P1 E001C0000001, P2 E1  C0000002, P3 E001C0000003, P4 -, P5 E002C9"},
        {"both parts changed",
         servertest::oneChange(s("PIEZAS_SITIO"), ChangeType::Update, {{s("V_COD"), s("P1")}},
                               {{s("V_ESTANTE"), s("E003")}, {s("V_CAJA"), s("C0000009")}, {s("V_COD_AGE"), s("000001")}}),
         true, "P1 E003C0000009, P2 E1  C0000002, P3 E001C0000003, P4 -, P5 E002C9"},
        {"one part without the other",
         servertest::oneChange(s("PIEZAS_SITIO"), ChangeType::Update, {{s("V_COD"), s("P1")}}, {{s("V_CAJA"), s("C0000008")}}), false,
         "P1 E003C0000009, P2 E1  C0000002, P3 E001C0000003, P4 -, P5 E002C9"},
        {"a column of the stored table alone", servertest::oneChange(s("PIEZAS_SITIO"), ChangeType::Update, {{s("V_COD"), s("P2")}},
                                                                     {{s("V_OBS"), s("Nota")}, {s("V_COD_AGE"), s("000001")}}),
         true, "P1 E003C0000009, P2 E1  C0000002, P3 E001C0000003, P4 -, P5 E002C9"},
        {"another branch's row", servertest::oneChange(s("PIEZAS_SITIO"), ChangeType::Delete, {{s("V_COD"), s("P3")}}), false,
         "P1 E003C0000009, P2 E1  C0000002, P3 E001C0000003, P4 -, P5 E002C9"},
        {"its own row by its key", servertest::oneChange(s("PIEZAS_SITIO"), ChangeType::Delete, {{s("V_COD"), s("P2")}}), true,
         "P1 E003C0000009, P3 E001C0000003, P4 -, P5 E002C9"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const QString refusal = servertest::deltaRefusal(client, c.delta);
        EXPECT_EQ(refusal.isEmpty(), c.aplicado) << refusal.toStdString();
        EXPECT_EQ(guardadas(server), QString::fromUtf8(c.despues));
    }
}

// A catalogue that joins or derives what it cannot is refused when the server starts.
TEST(CopyDerivedColumnsTest, ACatalogueThatCannotJoinOrDeriveIsRefused)
{
    const QString copia = s("table\tPIEZAS\n"
                            "column\tV_COD\tstring\t6\tkey\n"
                            "column\tV_CLAVE\tstring\t12\n"
                            "column\tV_COD_AGE\tstring\t6\n"
                            "table\tPIEZAS_SITIO\n"
                            "reads\tPIEZAS\n");
    const struct {
        const char* que;
        QString catalogo;
        const char* mensaje;
    } casos[] = {
        {"joins without writes", copia + s("column\tV_A\tstring\t4\njoins\tV_CLAVE\tV_A\n"), "joins STORED"},
        {"a part of no size but the last", copia + s("writes\ncolumn\tV_A\tstring\ncolumn\tV_B\tstring\t8\njoins\tV_CLAVE\tV_A,V_B\n"),
         "no column of a size"},
        {"a stored column the stored table lacks", copia + s("writes\ncolumn\tV_A\tstring\t4\njoins\tV_OTRA\tV_A\n"), "joins into V_OTRA"},
        {"derive on a stored table", s("table\tPIEZAS\ncolumn\tV_COD\tstring\t6\tkey\nderive\tV_A\tV_COD\n"), "derive COLUMN"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        VeldaServer::Options o = derivadas(c.catalogo);
        o.seed.clear();
        try {
            VeldaServer server(o);
            ADD_FAILURE() << "the server started";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.mensaje))) << e.what();
        }
    }
}
