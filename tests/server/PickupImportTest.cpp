// The stand-in's pickup import (GrabaRecogidasImp): the rows that pass the pickup save's checks
// become pickups with the window's defaults, the others wait in RECOGIDAS_NO_IMP with their codes,
// and the importer, the creator and a customer's own codes come from the session.
#include "tests/support/PickupSeed.h"

#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "service/IntegerArray.h"
#include "service/RecDestinosOutStructArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>

using dataset::Field;
using dataset::FieldType;
using dataset::MemTable;
using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

const QString importSeed = servertest::shipmentSeed + servertest::pickupSeed + s(
    "row\tCONS_POBLA\tI_COD=101\tV_POB=Uno\tV_COD_PRO=28\tV_CP=28101\tV_COD_AGE=000001\n"
    "row\tCONS_POBLA\tI_COD=102\tV_POB=Dos\tV_COD_PRO=45\tV_CP=28102\tV_COD_AGE=000002\n"
    "row\tDIAS_FESTIVOS\tD_FECHA=2025-01-06T00:00:00\n");

// The rows of a file as the template reader builds them: the fields of the first row's names,
// each row's values by name (a name it lacks stays null).
using Row = QList<std::pair<QString, core::Variant>>;

QByteArray tableStream(const QList<Row>& rows)
{
    MemTable t;
    t.setLogicalName(s("tbTabla"));
    for (const auto& [name, value] : rows.value(0)) {
        const FieldType type = value.kind() == core::VariantKind::Integer  ? FieldType::Integer
                               : value.kind() == core::VariantKind::Double ? FieldType::Float
                               : value.kind() == core::VariantKind::DateTime ? FieldType::DateTime
                                                                           : FieldType::String;
        t.addField(Field(name, type, type == FieldType::String ? 250 : 0));
    }
    t.open();
    for (const Row& row : rows) {
        t.append();
        for (const auto& [name, value] : row)
            t.setValue(name, value);
        t.post();
    }
    return dataset::TableStream::write(t, {});
}

// The window's defaults table: V_NOM, V_VALOR, F_VALOR.
QByteArray defaultsStream(const QList<std::tuple<QString, QString, double>>& rows)
{
    MemTable t;
    t.setLogicalName(s("tbValoresDef0"));
    t.addField(Field(s("V_NOM"), FieldType::String, 30));
    t.addField(Field(s("V_VALOR"), FieldType::String, 250));
    t.addField(Field(s("F_VALOR"), FieldType::Float));
    t.open();
    for (const auto& [nombre, valor, real] : rows) {
        t.append();
        t.setValue(s("V_NOM"), nombre);
        if (!valor.isEmpty())
            t.setValue(s("V_VALOR"), valor);
        if (real != 0)
            t.setValue(s("F_VALOR"), real);
        t.post();
    }
    return dataset::TableStream::write(t, {});
}

Row pickupRow(const QString& sender, const QString& cpOri, const Row& more = {})
{
    Row r{{s("V_NOM_ORI"), sender}, {s("V_CP_ORI"), cpOri}, {s("V_POB_ORI"), s("Uno")}, {s("V_CP_DES"), s("28102")},
          {s("V_NOM_DES"), core::Variant::null()}, {s("I_BUL"), 0}, {s("V_COD_AGE_CARGO"), core::Variant::null()},
          {s("V_COD_CLI"), core::Variant::null()}};
    for (const auto& m : more)
        for (auto& f : r)
            if (f.first == m.first)
                f.second = m.second;
    return r;
}

class PickupImportTest : public ::testing::Test {
protected:
    struct Counts {
        int imported = -1;
        int refused = -1;
    };
    Counts import(ServerTestClient& client, const QList<Row>& rows, const QByteArray& defaults)
    {
        Counts c;
        // The importer's codes a hostile client names: never those stored.
        client.mantenimientos->GrabaRecogidasImp(tableStream(rows), s("OTRO"), s("000002"), s("CLI9"), s("DEP9"), defaults, c.imported,
                                                 c.refused);
        return c;
    }
    QString stored(const QString& sql) const { return QString::fromUtf8(testsupport::storedBlob(database, sql)); }

    testsupport::TempDir dir;
    const QString database = dir.file(s("import.db"));
    VeldaServer server{[this] {
        VeldaServer::Options o;
        o.seed = importSeed;
        o.arguments = {s("--database"), database};
        return o;
    }()};
    ServerTestClient branch{server};
    ServerTestClient customer{server};
};

} // namespace

TEST_F(PickupImportTest, StoresTheRowsThatPassWithTheDefaultsAndKeepsTheRefusedWithTheirCodes)
{
    ASSERT_TRUE(branch.loginSimple(s("USU1"), s("secreto")));
    const QByteArray defaults = defaultsStream({{s("D_FEC_REC"), s("2025-12-09"), 0},
                                                {s("V_NOM_DES"), s("Destinatario por defecto"), 0},
                                                {s("I_BUL"), s("3"), 0},
                                                {s("F_PESO"), QString(), 2.5},
                                                {s("V_OBS_DES"), s("Obs. por defecto"), 0}});
    const QList<Row> rows{
        pickupRow(s("Bueno"), s("28101")),
        pickupRow(s("Propio"), s("28101"), {{s("V_NOM_DES"), s("Su destinatario")}, {s("I_BUL"), 7}}),
        pickupRow(s("Sin pueblo"), s("28999")),
        pickupRow(s("Sin agencia"), s("28101"), {{s("V_COD_AGE_CARGO"), s("009999")}}),
        // Another branch's pickup, which the session's rights do not let it write.
        pickupRow(s("Ajena"), s("28102"), {{s("V_COD_AGE_CARGO"), s("000002")}, {s("V_POB_ORI"), s("Dos")}}),
    };
    const Counts c = import(branch, rows, defaults);
    EXPECT_EQ(c.imported, 2);
    EXPECT_EQ(c.refused, 3);

    EXPECT_EQ(stored(s("SELECT V_NOM_ORI || ';' || V_NOM_DES || ';' || I_BUL || ';' || F_PESO || ';' || V_OBS_DES || ';'"
                       " || V_COD_AGE_CARGO || ';' || V_COD_AGE_ORI || ';' || V_COD_AGE_DES || ';' || V_COD_USU_ALTA FROM RECOGIDAS"
                       " WHERE V_NOM_ORI = 'Bueno'")),
              s("Bueno;Destinatario por defecto;3;2.5;Obs. por defecto;000001;000001;000002;USU1"));
    EXPECT_EQ(stored(s("SELECT CAST(D_FEC_REC AS INTEGER) FROM RECOGIDAS WHERE V_NOM_ORI = 'Bueno'")),
              QString::number(qint64(core::DateTime::fromDate(QDate(2025, 12, 9)).days())));
    EXPECT_EQ(stored(s("SELECT V_NOM_DES || ';' || I_BUL FROM RECOGIDAS WHERE V_NOM_ORI = 'Propio'")), s("Su destinatario;7"));
    EXPECT_EQ(stored(s("SELECT count(*) FROM RECOGIDAS WHERE V_NOM_ORI IN ('Bueno', 'Propio') AND length(V_COD) = 10"
                       " AND D_FEC_REC = (SELECT D_FEC_REC FROM RECOGIDAS WHERE V_NOM_ORI = 'Bueno') AND D_FEC_HORA_ALTA > 0")),
              s("2"));
    EXPECT_EQ(stored(s("SELECT group_concat(V_NOM_ORI || ';' || I_COD_ERROR || ';' || V_COD_USU_IMP || ';' || V_COD_AGE_IMP || ';'"
                       " || coalesce(V_COD_CLI_IMP, '-') || ';' || V_NOM_DES, '|') FROM (SELECT * FROM RECOGIDAS_NO_IMP ORDER BY I_ID)")),
              s("Sin pueblo;16;USU1;000001;-;Destinatario por defecto|Sin agencia;10;USU1;000001;-;Destinatario por defecto"
                "|Ajena;3;USU1;000001;-;Destinatario por defecto"));

    // The branch's list: its parameters a single blank where it has no customer.
    auto list = servertest::loadTable(branch.mantenimientos->TraeRegPaginacion(s("RECOGIDAS_NO_IMP"), 50, 0,
                                                                              servertest::strings({s("V_COD_AGE_IMP"), s("V_COD_CLI_IMP"), s("V_COD_CLI_DEP_IMP")}),
                                                                              servertest::variants({s("000001"), s(" "), s(" ")}), QString()),
                                      s("RECOGIDAS_NO_IMP"));
    EXPECT_EQ(servertest::column(*list, s("V_NOM_ORI")), (QStringList{s("Sin pueblo"), s("Sin agencia"), s("Ajena")}));
}

TEST_F(PickupImportTest, ACustomersRowsAreItsOwnAndAnUnreadableDefaultDateRefusesThem)
{
    ASSERT_TRUE(customer.loginCustomer(s("000001"), s("CLI1"), s("c")));
    const QList<Row> rows{pickupRow(s("Del cliente"), s("28101"), {{s("V_COD_CLI"), s("CLI2")}, {s("V_COD_AGE_CARGO"), s("000002")}}),
                          pickupRow(s("Rechazada"), s("28999"))};
    Counts c = import(customer, rows, defaultsStream({}));
    EXPECT_EQ(c.imported, 1);
    EXPECT_EQ(c.refused, 1);
    EXPECT_EQ(stored(s("SELECT V_COD_CLI || ';' || V_COD_AGE_CARGO || ';' || coalesce(V_COD_USU_ALTA, '-') || ';' || V_COD_CLI_ALTA"
                       " FROM RECOGIDAS WHERE V_NOM_ORI = 'Del cliente'")),
              s("CLI1;000001;-;CLI1"));
    EXPECT_EQ(stored(s("SELECT coalesce(V_COD_USU_IMP, '-') || ';' || V_COD_AGE_IMP || ';' || V_COD_CLI_IMP || ';'"
                       " || coalesce(V_COD_CLI_DEP_IMP, '-') FROM RECOGIDAS_NO_IMP WHERE V_NOM_ORI = 'Rechazada'")),
              s("-;000001;CLI1;-"));

    c = import(customer, {pickupRow(s("Con fecha mala"), s("28101"))}, defaultsStream({{s("D_FEC_REC"), s("09/12/2025"), 0}}));
    EXPECT_EQ(c.imported, 0);
    EXPECT_EQ(c.refused, 1);
    EXPECT_EQ(stored(s("SELECT I_COD_ERROR FROM RECOGIDAS_NO_IMP WHERE V_NOM_ORI = 'Con fecha mala'")), s("4"));

    // Nothing read and no default: nothing stored.
    const QString antes = testsupport::storedDump(database);
    c = import(customer, {}, defaultsStream({}));
    EXPECT_EQ(c.imported, 0);
    EXPECT_EQ(c.refused, 0);
    EXPECT_EQ(testsupport::storedDump(database), antes);
}

// Rows that repeat a postcode, a charge branch or a day, between rows that differ: each row is
// judged by its own values, the reads the rows share made once for the call.
TEST_F(PickupImportTest, RowsRepeatingTheirValuesAreEachJudgedByTheirOwn)
{
    ASSERT_TRUE(branch.loginSimple(s("USU1"), s("secreto")));
    const core::Variant festivo{core::DateTime::fromDate(QDate(2025, 1, 6))};
    const core::Variant laborable{core::DateTime::fromDate(QDate(2025, 12, 9))};
    const auto fila = [](const QString& sender, const QString& cpOri, const core::Variant& day, const Row& more = {}) {
        Row r = pickupRow(sender, cpOri, more);
        r.append({s("D_FEC_REC"), day});
        return r;
    };
    const QList<Row> rows{
        fila(s("A1"), s("28101"), laborable),
        fila(s("B1"), s("28999"), laborable),
        fila(s("C1"), s("28101"), festivo),
        fila(s("D1"), s("28101"), laborable, {{s("V_COD_AGE_CARGO"), s("009999")}}),
        fila(s("A2"), s("28101"), laborable),
        fila(s("B2"), s("28999"), laborable),
        fila(s("C2"), s("28101"), festivo),
        fila(s("D2"), s("28101"), laborable, {{s("V_COD_AGE_CARGO"), s("009999")}}),
        fila(s("A3"), s("28101"), laborable),
    };
    const Counts c = import(branch, rows, defaultsStream({}));
    EXPECT_EQ(c.imported, 3);
    EXPECT_EQ(c.refused, 6);
    EXPECT_EQ(stored(s("SELECT group_concat(V_NOM_ORI || ';' || V_COD_AGE_ORI || ';' || V_COD_PRO_ORI, '|')"
                       " FROM (SELECT * FROM RECOGIDAS WHERE V_NOM_ORI GLOB '[A-D][0-9]' ORDER BY V_COD)")),
              s("A1;000001;28|A2;000001;28|A3;000001;28"));
    EXPECT_EQ(stored(s("SELECT group_concat(V_NOM_ORI || ';' || I_COD_ERROR, '|') FROM (SELECT * FROM RECOGIDAS_NO_IMP ORDER BY I_ID)")),
              s("B1;16|C1;32|D1;10|B2;16|C2;32|D2;10"));
}

// An imported pickup is one as the pickup save stores it: its code the next of the counter the
// save's codes come from (after a code the save reserved, and before the next save's), its
// creation state recorded by the session, a customer's through the write gate.
TEST_F(PickupImportTest, AnImportedPickupTakesTheSavesNextCodeAndItsCreationState)
{
    ASSERT_TRUE(branch.loginSimple(s("USU1"), s("secreto")));
    ASSERT_TRUE(customer.loginCustomer(s("000001"), s("CLI1"), s("c")));
    const auto save = [](ServerTestClient& client, const QString& reserved, const QString& sender) {
        int codError = 0, idNoAdm = 0, codErrorEst = 0;
        QString cod, guid, tipo, ageOri, proOri, ageDes, proDes, env;
        core::DateTime alta;
        double porte = 0;
        std::optional<RecDestinosOutStructArray> destinos;
        const std::optional<QByteArray> none;
        client.mantenimientos->GrabaRecogida(reserved, QString(), false,
                                             tableStream({pickupRow(sender, s("28101"), {{s("V_COD_AGE_CARGO"), s("000001")}})}), none,
                                             none, none, IntegerArray(), s("RECOGIDAS"), false, codError, idNoAdm, codErrorEst, cod, alta,
                                             guid, tipo, ageOri, proOri, ageDes, proDes, porte, destinos, env);
        EXPECT_EQ(codError, 0) << sender.toStdString();
        return cod;
    };
    qint64 drawn = 0;
    branch.mantenimientos->ProxContador(s("RECOGIDAS"), drawn);
    const QString reserved = s("%1").arg(drawn, 10, 10, QLatin1Char('0'));
    EXPECT_EQ(save(branch, reserved, s("Reservada")), reserved);

    const Counts c = import(customer, {pickupRow(s("Primera"), s("28101")), pickupRow(s("Segunda"), s("28101"))}, defaultsStream({}));
    EXPECT_EQ(c.imported, 2);
    const QString imported = stored(s("SELECT group_concat(V_COD, ';') FROM (SELECT V_COD FROM RECOGIDAS WHERE V_NOM_ORI IN ('Primera', 'Segunda')"
                                      " ORDER BY V_NOM_ORI)"));
    ASSERT_EQ(imported.size(), 21) << imported.toStdString();
    EXPECT_GT(imported.section(u';', 0, 0).toLongLong(), drawn);
    EXPECT_GT(imported.section(u';', 1, 1).toLongLong(), imported.section(u';', 0, 0).toLongLong());
    EXPECT_EQ(stored(s("SELECT group_concat(r.V_NOM_ORI || ';' || e.I_ID || ';' || e.V_COD_TIPO_EST || ';' || e.B_ULT || ';'"
                       " || coalesce(e.V_COD_USU_ALTA, '-') || ';' || e.V_COD_CLI_ALTA || ';' || (e.D_FEC_HORA_ALTA > 0), '|')"
                       " FROM (SELECT * FROM RECOGIDAS ORDER BY V_NOM_ORI) r JOIN REC_ESTADOS e ON e.V_COD_REC = r.V_COD"
                       " WHERE r.V_NOM_ORI IN ('Primera', 'Segunda')")),
              s("Primera;1;ALR;1;-;CLI1;1|Segunda;1;ALR;1;-;CLI1;1"));

    // The next save numbers after the imported pickups.
    const QString next = save(branch, QString(), s("Siguiente"));
    EXPECT_EQ(next.size(), 10);
    EXPECT_GT(next.toLongLong(), imported.section(u';', 1, 1).toLongLong());
}

// Rows the rights refuse among many, at either end of the batches the stand-in stores under one
// savepoint and in their middle: each fails alone with its code, in the file's order, and every
// other row is stored with its creation state, all under one row version.
TEST_F(PickupImportTest, RefusedRowsAmongManyFailAloneWhereverTheyFall)
{
    ASSERT_TRUE(branch.loginSimple(s("USU1"), s("secreto")));
    constexpr int total = 600;
    const QList<int> ajenas{1, 255, 256, 400, 511, 512, total - 1};
    QList<Row> rows;
    QStringList buenas, rechazadas;
    for (int i = 0; i < total; ++i) {
        if (ajenas.contains(i)) {
            const QString nombre = s("Ajena %1").arg(i, 3, 10, QLatin1Char('0'));
            rows.append(pickupRow(nombre, s("28102"), {{s("V_COD_AGE_CARGO"), s("000002")}, {s("V_POB_ORI"), s("Dos")}}));
            rechazadas.append(nombre + s(";3"));
        } else {
            const QString nombre = s("Buena %1").arg(i, 3, 10, QLatin1Char('0'));
            rows.append(pickupRow(nombre, s("28101")));
            buenas.append(nombre);
        }
    }
    const Counts c = import(branch, rows, defaultsStream({}));
    EXPECT_EQ(c.imported, total - int(ajenas.size()));
    EXPECT_EQ(c.refused, int(ajenas.size()));
    EXPECT_EQ(stored(s("SELECT group_concat(V_NOM_ORI, '|') FROM (SELECT V_NOM_ORI FROM RECOGIDAS WHERE V_NOM_ORI GLOB '[AB]* [0-9]*'"
                       " ORDER BY V_COD)")),
              buenas.join(u'|'));
    EXPECT_EQ(stored(s("SELECT group_concat(V_NOM_ORI || ';' || I_COD_ERROR, '|') FROM (SELECT * FROM RECOGIDAS_NO_IMP ORDER BY I_ID)")),
              rechazadas.join(u'|'));
    EXPECT_EQ(stored(s("SELECT count(*) || ';' || count(DISTINCT r.RV_VERSION) FROM RECOGIDAS r JOIN REC_ESTADOS e ON e.V_COD_REC = r.V_COD"
                       " AND e.I_ID = 1 AND e.B_ULT = 1 WHERE r.V_NOM_ORI GLOB 'Buena *'")),
              s("%1;1").arg(buenas.size()));
}

// Values only the write gate bounds (a NUL character, which no earlier check looks for, in a
// column the refused rows' table lacks) among rows stored one after another: the gate reads such runs of rows in one pass, and a bad row at
// either end of a run or in its middle still fails alone while its neighbours are stored.
TEST_F(PickupImportTest, ARowTheGateBoundsRefusesFailsAloneInARunOfNewRows)
{
    ASSERT_TRUE(branch.loginSimple(s("USU1"), s("secreto")));
    constexpr int total = 300;
    const QList<int> malas{0, 1, 128, 255, 256, total - 1};
    const QString nulo = s("A") + QChar(0) + s("B");
    QList<Row> rows;
    QStringList buenas, rechazadas;
    for (int i = 0; i < total; ++i) {
        const QString nombre = s("Fila %1").arg(i, 3, 10, QLatin1Char('0'));
        Row row = pickupRow(nombre, s("28101"));
        row.append({s("V_COD_REP"), malas.contains(i) ? core::Variant(nulo) : core::Variant(s("R01"))});
        rows.append(row);
        (malas.contains(i) ? rechazadas : buenas).append(malas.contains(i) ? nombre + s(";3") : nombre);
    }
    const Counts c = import(branch, rows, defaultsStream({}));
    EXPECT_EQ(c.imported, total - int(malas.size()));
    EXPECT_EQ(c.refused, int(malas.size()));
    EXPECT_EQ(stored(s("SELECT group_concat(V_NOM_ORI, '|') FROM (SELECT V_NOM_ORI FROM RECOGIDAS WHERE V_NOM_ORI GLOB 'Fila *' ORDER BY V_COD)")),
              buenas.join(u'|'));
    EXPECT_EQ(stored(s("SELECT group_concat(V_NOM_ORI || ';' || I_COD_ERROR, '|') FROM (SELECT * FROM RECOGIDAS_NO_IMP ORDER BY I_ID)")),
              rechazadas.join(u'|'));
    EXPECT_EQ(stored(s("SELECT count(*) || ';' || count(DISTINCT V_COD_REP) FROM RECOGIDAS WHERE V_NOM_ORI GLOB 'Fila *'")),
              s("%1;1").arg(buenas.size()));
    // Each new row, pickup or state, has an identifier of its own: upper-case hexadecimal, version 4.
    const auto hex = [](int n) { return s("[0-9A-F]").repeated(n); };
    const QString form = u'{' + hex(8) + u'-' + hex(4) + s("-4") + hex(3) + s("-[89AB]") + hex(3) + u'-' + hex(12) + u'}';
    EXPECT_EQ(stored(s("SELECT count(*) || ';' || count(DISTINCT U_GUID) || ';' || sum(U_GUID GLOB '%1') FROM ("
                       "SELECT U_GUID FROM RECOGIDAS WHERE V_NOM_ORI GLOB 'Fila *' UNION ALL SELECT e.U_GUID FROM REC_ESTADOS e"
                       " JOIN RECOGIDAS r ON r.V_COD = e.V_COD_REC WHERE r.V_NOM_ORI GLOB 'Fila *')")
                         .arg(form)),
              s("%1;%1;%1").arg(2 * buenas.size()));
}
