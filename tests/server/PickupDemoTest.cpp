/*
 * Logs in to a server started with the demo data as branch, regional, administrator, customer and
 * department logins, and checks which pickups each may read, print or delete. Each test opens its
 * own client on the fixture's server, logs in first, and then reads tables by name through a
 * shared fetch helper that returns them as memory tables. Rows therefore arrive already narrowed
 * to what that login may see, and the expected lists depend on who asked. One test takes its list
 * of required flags from the catalogue files in the source tree instead of from code. The last
 * test writes: it sends one delete per pickup and reads the dependent tables again after each.
 */
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "service/TablaStructArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QSet>

#include <optional>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::VeldaServer;
using testsupport::s;

namespace {

// The demo with its lookups, as the demo program starts it.
class PickupDemoTest : public ::testing::Test {
protected:
    // Static because it runs in the initialiser of the server member, while the fixture is still
    // being built.
    static VeldaServer::Options options()
    {
        return servertest::demoWithLookups();
    }

    // A demo login by kind: "user" DEMO, "customer" 00001 or 00003, "department" DEP1 of 00001.
    bool logIn(ServerTestClient& client, const char* kind, const char* cod)
    {
        // The login calls fill these by reference. The tests use just the success value, so the
        // profile, codes and messages are dropped here.
        std::optional<QByteArray> perfil;
        QString codAgeOut, codCliOut, codOut, nom, codCR, version, url, error;
        int dias = 0, duration = 0;
        bool demo = false;
        const QString code = QLatin1String(cod);
        // Wrapped in a QByteArray so that the text is compared; two plain char pointers would be
        // compared by address.
        if (QByteArray(kind) == "customer")
            return client.login->LoginCli(s("000001"), code, s("demo"), false, {}, {}, perfil, codAgeOut, codOut, nom, codCR, version, url,
                                          dias, duration, demo, error);
        if (QByteArray(kind) == "department")
            return client.login->LoginDep(s("000001"), s("00001"), code, s("demo"), false, {}, {}, perfil, codAgeOut, codCliOut, codOut,
                                          nom, codCR, version, url, dias, duration, demo, error);
        // Anything that is neither "customer" nor "department" is taken as a user code, so a
        // misspelt kind ends up here and shows as a failed login instead of an unknown kind.
        return client.loginUser(code, s("demo")).ok;
    }

    // Asks for one table and returns its rows. Parameters and values pair up by position: {V_COD}
    // with {0000000801} asks for that one pickup, and leaving both out asks for whatever the login
    // may see.
    std::unique_ptr<dataset::MemTable> fetch(ServerTestClient& client, const QString& table, const QStringList& params = {},
                                             const QList<core::Variant>& values = {})
    {
        TablaStructArray list;
        // The list takes ownership of the request, and the same table name is used afterwards to
        // pick the table out of the reply.
        list.AddValue(std::make_unique<TablaStruct>(servertest::request(table, params, values)));
        return servertest::loadTable(client.mantenimientos->GetDataTablas(list), table);
    }

    // gtest builds a new fixture for each test, so the deletes of one test go to a different
    // server object from the one the others read. Clients are locals of the test bodies and are
    // gone before it is destroyed.
    VeldaServer server{options()};
};

// Keeps the codes that start with 00000008, so 0000000801 and 0000000852 pass while 0000000101 is
// left out. The result is sorted, which makes comparisons independent of the order the server
// sends; expected lists must be written in ascending order.
QStringList demoPickups(dataset::MemTable& table)
{
    QStringList out;
    for (const QString& code : servertest::column(table, s("V_COD")))
        if (code.startsWith(u"00000008"))
            out.append(code);
    out.sort();
    return out;
}

// The required flags of the memory tables whose logical table is one of the pickup's, from the
// memory-table catalogue: logical table, its flags.
QMap<QString, QStringList> requiredPickupFlags()
{
    // Maps the memory table's name to its logical table. It is filled first because the columns
    // file names the memory table alone, and the result has to be keyed by the name the server is
    // asked for.
    QMap<QString, QString> logical;
    QFile tables(QStringLiteral(VELDA_SOURCE_DIR "/data/catalogues/datamodule_tables.tsv"));
    EXPECT_TRUE(tables.open(QIODevice::ReadOnly));
    for (const QByteArray& line : tables.readAll().split('\n')) {
        const QList<QByteArray> cells = line.split('\t');
        // The size check comes first: the empty piece after a final line break splits into a
        // single cell, and reading its second one would run past the end.
        if (cells.size() > 2 && (cells[1] == "tbRecogidas" || cells[1] == "tbRecTralvo" || cells[1] == "tbRecAvisos" ||
                                 cells[1] == "tbRecDestinos" || cells[1] == "tbRecIncidencias" || cells[1] == "tbRecIncActuaciones" ||
                                 cells[1] == "tbRecPlanRecogidas"))
            logical.insert(QString::fromLatin1(cells[1]), QString::fromLatin1(cells[2]));
    }
    QMap<QString, QStringList> flags;
    QFile columns(QStringLiteral(VELDA_SOURCE_DIR "/data/catalogues/datamodule_columns.tsv"));
    EXPECT_TRUE(columns.open(QIODevice::ReadOnly));
    for (const QByteArray& line : columns.readAll().split('\n')) {
        const QList<QByteArray> cells = line.split('\t');
        if (cells.size() < 3 || !logical.contains(QString::fromLatin1(cells[1])))
            continue;
        // The third cell holds a column as blank-separated parts. It counts as a required flag
        // when the second part begins with "b" and the third is exactly "R"; the first part is
        // then its name. Splitting keeps empty parts, so a doubled blank would shift them and drop
        // the column.
        const QList<QByteArray> columna = cells[2].split(' ');
        // The entry is created on the first flag found, so a table without required flags is
        // absent from the result instead of present with an empty list.
        if (columna.size() > 2 && columna[1].startsWith('b') && columna[2] == "R")
            flags[logical.value(QString::fromLatin1(cells[1]))].append(QString::fromLatin1(columna[0]));
    }
    return flags;
}

} // namespace

TEST_F(PickupDemoTest, EachDemoLoginSeesItsOwnPickupsOfTheDay)
{
    // The expected pickups and Tralvo pickups of each login. 0000000852 stands in both lists of
    // the three user logins because both tables hold a row with that code.
    const struct {
        const char* name;
        const char* kind;
        const char* cod;
        QStringList pickups;
        QStringList tralvo;
    } logins[] = {
        {"branch user", "user", "DEMO",
         {s("0000000801"), s("0000000802"), s("0000000803"), s("0000000804"), s("0000000805"), s("0000000806"), s("0000000851"),
          s("0000000852")},
         {s("0000000811"), s("0000000852")}},
        {"regional centre", "user", "CR01",
         {s("0000000801"), s("0000000802"), s("0000000803"), s("0000000804"), s("0000000805"), s("0000000806"), s("0000000851"),
          s("0000000852")},
         {s("0000000811"), s("0000000852")}},
        {"administrator", "user", "ADM01",
         {s("0000000801"), s("0000000802"), s("0000000803"), s("0000000804"), s("0000000805"), s("0000000806"), s("0000000851"),
          s("0000000852")},
         {s("0000000811"), s("0000000852")}},
        {"demo customer", "customer", "00001", {s("0000000801"), s("0000000803"), s("0000000804"), s("0000000805")}, {s("0000000811")}},
        {"department", "department", "DEP1", {s("0000000801")}, {}},
        {"customer with restricted incident types", "customer", "00003", {s("0000000806")}, {}},
    };
    // Dates travel as a count of days from 30 December 1899, so 1 January 1900 is 2. A whole
    // number means the date has no time of day.
    const double today = double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    for (const auto& l : logins) {
        SCOPED_TRACE(l.name);
        ServerTestClient client(server);
        ASSERT_TRUE(logIn(client, l.kind, l.cod));
        auto pickups = fetch(client, s("RECOGIDAS"));
        EXPECT_EQ(demoPickups(*pickups), l.pickups);
        for (pickups->first(); !pickups->eof(); pickups->next()) {
            // The other pickups in the demo are not tied to the current day, so the date is
            // checked just for the 00000008 ones.
            if (pickups->value(s("V_COD")).toString().startsWith(u"00000008")) {
                EXPECT_DOUBLE_EQ(pickups->value(s("D_FEC_REC")).toDouble(), today) << "dated the day the server started";
            }
        }
        EXPECT_EQ(demoPickups(*fetch(client, s("REC_TRALVO"))), l.tralvo);
    }
}

TEST_F(PickupDemoTest, TheDemoPickupsShowTheirCases)
{
    ServerTestClient client(server);
    ASSERT_TRUE(logIn(client, "user", "DEMO"));
    const QStringList code = {s("V_COD")};
    const QStringList codeRec = {s("V_COD_REC")};
    auto pending = fetch(client, s("RECOGIDAS"), code, {s("0000000801")});
    // Stops the test when the row is missing, since the field reads that follow need a current
    // row.
    ASSERT_EQ(pending->recordCount(), 1);
    EXPECT_FALSE(pending->value(s("B_VALIDADA")).toBool()) << "pending validation";
    auto moved = fetch(client, s("RECOGIDAS"), code, {s("0000000802")});
    EXPECT_TRUE(moved->value(s("B_MODIF_REC")).toBool());
    EXPECT_FALSE(moved->value(s("D_FEC_REC_MOD_REM")).isNull()) << "the sender changed the date";
    // Null and empty text both count as an unchanged postcode.
    EXPECT_TRUE(moved->value(s("V_CP_ORI_MOD_REM")).isNull() || moved->value(s("V_CP_ORI_MOD_REM")).toString().isEmpty()) << "and only the date";
    auto schedule = fetch(client, s("RECOGIDAS"), code, {s("0000000803")});
    EXPECT_TRUE(schedule->value(s("B_HORARIO_MOD")).toBool());
    EXPECT_FALSE(schedule->value(s("SD_HORA_REC_INI_ORI")).isNull());
    EXPECT_EQ(fetch(client, s("CONS_SEG_DIR_REC"), codeRec, {s("0000000804")})->recordCount(), 2);
    EXPECT_EQ(fetch(client, s("REC_DESTINOS"), codeRec, {s("0000000805")})->recordCount(), 3);
    EXPECT_EQ(fetch(client, s("REC_INCIDENCIAS"), codeRec, {s("0000000806")})->recordCount(), 2);

    ServerTestClient restricted(server);
    ASSERT_TRUE(logIn(restricted, "customer", "00003"));
    auto incidents = fetch(restricted, s("REC_INCIDENCIAS"), codeRec, {s("0000000806")});
    // The branch user above gets two incidents for this same pickup. Comparing the whole column
    // checks the number of rows as well as the type.
    EXPECT_EQ(servertest::column(*incidents, s("V_COD_TIPO_INC")), QStringList{s("AUS")}) << "its incident types only";
    EXPECT_EQ(fetch(restricted, s("REC_INC_ACTUACIONES"), codeRec, {s("0000000806")})->recordCount(), 1);
}

TEST_F(PickupDemoTest, NoRequiredFlagOfAPickupIsLeftNull)
{
    ServerTestClient client(server);
    ASSERT_TRUE(logIn(client, "user", "ADM01"));
    const QMap<QString, QStringList> flags = requiredPickupFlags();
    // A catalogue file that did not open, or a table whose flags were not recognised, would
    // shorten the map and leave the loop below with less to check.
    ASSERT_EQ(flags.size(), 7) << "RECOGIDAS, REC_TRALVO, REC_AVISOS, REC_DESTINOS, REC_INCIDENCIAS, REC_INC_ACTUACIONES, REC_PLAN_RECOGIDAS";
    for (auto it = flags.cbegin(); it != flags.cend(); ++it) {
        auto rows = fetch(client, it.key());
        // Without rows the null checks would pass having looked at nothing.
        EXPECT_GT(rows->recordCount(), 0) << it.key().toStdString();
        for (rows->first(); !rows->eof(); rows->next())
            for (const QString& flag : it.value())
                EXPECT_FALSE(rows->value(flag).isNull()) << it.key().toStdString() << " " << flag.toStdString() << " of row "
                                                         << rows->recNo();
    }
}

TEST_F(PickupDemoTest, ThePrintRowsTakeOnlyTheFragmentOfTheirCodes)
{
    ServerTestClient client(server);
    ASSERT_TRUE(logIn(client, "customer", "00001"));
    const QString table = s("INF_RECOGIDAS_EXTRA");
    // Sends the fragment as the client's print does, with no parameters, and returns the sorted
    // codes. A refusal leaves it as an exception, which the second table of cases relies on.
    const auto rows = [&](const QString& fragment) {
        auto t = servertest::loadTable(client.consultas->TraeRegAddSQL(table, strings({}), variants({}), fragment), table);
        QStringList codes = servertest::column(*t, s("V_COD"));
        codes.sort();
        return codes;
    };
    // Since 1 = 2 is never true, the codes joined with "or" alone select rows. The login still
    // narrows them: 0000000806 belongs to customer 00003, so the second case returns two of its
    // three codes. The doubled quote stands for the single code O'Brien, which matches no row and
    // gives an empty list, not an error.
    const struct {
        const char* name;
        QString fragment;
        QStringList codes;
    } accepted[] = {
        {"one code", s(" where 1 = 2 or R.V_COD = '0000000801'"), {s("0000000801")}},
        {"three codes, one of another customer", s(" where 1 = 2 or R.V_COD = '0000000801' or R.V_COD = '0000000806' or R.V_COD = '0000000805'"),
         {s("0000000801"), s("0000000805")}},
        {"a quote doubled inside the code", s(" where 1 = 2 or R.V_COD = 'O''Brien'"), {}},
    };
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows(c.fragment), c.codes);
    }
    // Each case departs in one point from the accepted form, which is the opening condition
    // followed by at least one quoted R.V_COD comparison.
    const struct {
        const char* name;
        QString fragment;
    } refused[] = {
        {"no code", s(" where 1 = 2")},
        {"no fragment", QString()},
        {"a condition after the codes", s(" where 1 = 2 or R.V_COD = '0000000801' or 1 = 1")},
        {"an unquoted code", s(" where 1 = 2 or R.V_COD = 801")},
        {"a quote closing the literal", s(" where 1 = 2 or R.V_COD = 'x' or '1' = '1'")},
        {"another column", s(" where 1 = 2 or R.V_COD_CLI = '00003'")},
        {"the repeated part without its blank", s(" where 1 = 2or R.V_COD = '0000000801'")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        QString message;
        EXPECT_EQ(servertest::serverException([&] { rows(c.fragment); }, &message), u"ServerError");
        EXPECT_TRUE(message.contains(u"takes no such fragment")) << message.toStdString();
    }
}

// The demo's branch user deletes each pickup its branch requested that its courier has not read
// (the client's own rule; the demo has no "EstLeido" variable), with all its rows, but the one that
// carries a charge the northern branch supports; the others' rows stay, and so do those of a
// pickup whose Tralvo twin holds them too.
TEST_F(PickupDemoTest, TheDemoBranchDeletesItsUnreadPickupsWithTheirRows)
{
    ServerTestClient client(server);
    ASSERT_TRUE(logIn(client, "user", "DEMO"));
    std::unique_ptr<dataset::MemTable> pickups = fetch(client, s("RECOGIDAS"));
    std::unique_ptr<dataset::MemTable> states = fetch(client, s("REC_ESTADOS"));
    const QStringList twins = servertest::column(*fetch(client, s("REC_TRALVO")), s("V_COD"));
    // A pickup counts as read if any of its states is LRP, whether or not that state is the
    // latest.
    QSet<QString> read;
    for (states->first(); !states->eof(); states->next())
        if (states->value(s("V_COD_TIPO_EST")).toString() == u"LRP")
            read.insert(states->value(s("V_COD_REC")).toString());
    // Collected before the first delete, so the loop does not depend on tables that it is
    // changing.
    QStringList deletable;
    for (pickups->first(); !pickups->eof(); pickups->next())
        if (pickups->value(s("V_COD_AGE_SOL")).toString() == u"000001" && !read.contains(pickups->value(s("V_COD")).toString()))
            deletable.append(pickups->value(s("V_COD")).toString());
    ASSERT_GE(deletable.size(), 10);
    const qsizetype seen = states->recordCount();
    QStringList refused;
    qsizetype gone = 0;
    for (const QString& code : deletable) {
        SCOPED_TRACE(code.toStdString());
        dataset::Delta delta;
        delta.tableName = s("RECOGIDAS");
        delta.fields = {dataset::Field(s("V_COD"), dataset::FieldType::String, 10, dataset::FieldFlag::Key)};
        dataset::DeltaChange change;
        change.id = 1;
        change.type = dataset::ChangeType::Delete;
        // The old values follow the order of the fields; with the key as sole field, the code
        // alone identifies the row.
        change.oldValues = {code};
        delta.changes.append(change);
        const QList<dataset::ChangeResult> results =
            dataset::TableStream::readResults(*client.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta)));
        ASSERT_EQ(results.size(), 1);
        // Read whether or not the delete was applied, because what may remain differs for a plain
        // pickup and one with a Tralvo twin.
        const qsizetype left = fetch(client, s("REC_ESTADOS"), {s("V_COD_REC")}, {code})->recordCount();
        // The refusal has to name the charges table, so a delete turned down for another reason
        // fails here.
        if (results.first().status != dataset::ChangeStatus::Resolved) {
            refused.append(code);
            EXPECT_TRUE(results.first().message.contains(u"\"CARGOS\"")) << results.first().message.toStdString();
            continue;
        }
        if (twins.contains(code)) {
            EXPECT_GT(left, 0) << "its Tralvo twin's";
            continue;
        }
        EXPECT_EQ(left, 0);
        EXPECT_EQ(fetch(client, s("REC_AVISOS"), {s("V_COD_REC")}, {code})->recordCount(), 0);
        EXPECT_EQ(fetch(client, s("REC_REPARTIDOR"), {s("V_COD_REC")}, {code})->recordCount(), 0);
        EXPECT_EQ(fetch(client, s("CONS_SEG_DIR_REC"), {s("V_COD_REC")}, {code})->recordCount(), 0);
        // Reached just by pickups deleted with no twin, so the final check on this count proves
        // that the empty-table checks above really ran.
        ++gone;
    }
    EXPECT_EQ(refused, QStringList{s("0000000802")});
    EXPECT_LT(fetch(client, s("REC_ESTADOS"))->recordCount(), seen);
    EXPECT_GT(fetch(client, s("REC_ESTADOS"))->recordCount(), 0) << "the other branches' and the read pickups' states stay";
    EXPECT_GT(gone, 0);
}
