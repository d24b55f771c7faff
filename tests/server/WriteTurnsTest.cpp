// Sessions writing at once take turns on the stand-in's one transaction writer: nothing a request
// holds of it is touched out of its turn, whatever road writes, and a long list commits in steps
// that let the others' writes through.
#include "tests/support/PickupSeed.h"

#include "platform/remoting/StringArray.h"
#include "server/Database.h"
#include "service/IntegerArray.h"
#include "service/RecDestinosOutStructArray.h"
#include "tests/support/Sanitizer.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

using Inputs = QList<std::pair<QString, core::Variant>>;

// The pickup and shipment seeds with what the four roads check: a town map of 000001 (28101) for
// the pickup save, the active branch and service type and the standing pickups' right for
// PA_GRABA_RECFIJA.
const QString turnsSeed = servertest::shipmentSeed + servertest::pickupSeed + s(
    "right\tu1\tmenu=bbtnRecFijas\ttipo=LE\n"
    "row\tCONS_POBLA\tI_COD=101\tV_POB=Uno\tV_COD_PRO=28\tV_CP=28101\tV_COD_AGE=000001\n"
    "row\tCONS_AGENCIAS\tV_COD=000001\tV_NOM=Uno\tB_ACTIVA=1\n"
    "row\tCONS_TIPO_SERV\tV_COD=24\tV_DES=24 horas\tB_ACTIVO=1\n");

// How long the sessions write together: VELDA_STRESS_SECONDS, else three seconds.
std::chrono::milliseconds stressTime()
{
    const char* text = std::getenv("VELDA_STRESS_SECONDS");
    const double seconds = text ? std::atof(text) : 0;
    return std::chrono::milliseconds(qint64((seconds > 0 ? seconds : 3) * 1000));
}

// A new pickup of CLI1 from 000001's 28101, its sender naming it.
Inputs pickupRow(const QString& sender)
{
    return {{s("V_COD"), s(" ")},          {s("V_COD_AGE_CARGO"), s("000001")}, {s("V_COD_AGE_SOL"), s("000001")},
            {s("V_COD_CLI"), s("CLI1")},    {s("V_NOM_ORI"), sender},            {s("V_CP_ORI"), s("28101")},
            {s("V_POB_ORI"), s("Uno")},     {s("B_VALIDADA"), true},             {s("B_SABADO"), false},
            {s("D_FEC_REC"), core::Variant(core::DateTime::fromDate(QDate(2025, 12, 9)))}};
}

struct PickupSaved {
    bool result = false;
    int codError = 0;
    QString cod;
};

// GrabaRecogida of a new pickup with its notices and references rows.
PickupSaved savePickup(ServerTestClient& c, const QString& reserved, const QString& sender)
{
    const QString table = s("RECOGIDAS");
    PickupSaved out;
    int idNoAdm = 0, codErrorEst = 0;
    core::DateTime alta;
    QString guid, tipo, ageOri, proOri, ageDes, proDes, env;
    double porte = 0;
    std::optional<RecDestinosOutStructArray> destinos;
    out.result = c.mantenimientos->GrabaRecogida(reserved, QString(), false, servertest::rowStream(table, pickupRow(sender)),
                                                 servertest::rowStream(s("REC_AVISOS"), {{s("V_COD_REC"), s(" ")}}),
                                                 servertest::rowStream(s("REC_REF"), {{s("V_COD_REC"), s(" ")}}), std::nullopt,
                                                 IntegerArray(), table, false, out.codError, idNoAdm, codErrorEst, out.cod, alta, guid,
                                                 tipo, ageOri, proOri, ageDes, proDes, porte, destinos, env);
    return out;
}

// A pickup code the session draws from the counter, as the pickup form reserves one.
QString drawCode(ServerTestClient& c)
{
    qint64 value = 0;
    c.mantenimientos->ProxContador(s("RECOGIDAS"), value);
    return s("%1").arg(value, 10, 10, QChar(u'0'));
}

// The outputs of a procedure by name.
QHash<QString, core::Variant> run(ServerTestClient& c, const char* procedure, const Inputs& inputs)
{
    std::optional<remoting::DataParameterArray> outputs;
    c.mantenimientos->ExecuteCommandEx(s(procedure), servertest::parameters(inputs), outputs);
    QHash<QString, core::Variant> out;
    for (int i = 0; outputs && i < outputs->Count(); ++i)
        out.insert(outputs->ItemAt(i)->Name, outputs->ItemAt(i)->Value);
    return out;
}

// A new standing pickup of CLI1 that passes every check, its sender naming it, under a save key.
Inputs standingPickup(const QString& sender, const QString& key)
{
    const core::Variant today(core::DateTime::fromDate(QDate::currentDate()));
    return servertest::fileInputs("pa_graba_recfija.tsv",
                                  {{s("vCod"), s(" ")}, {s("vCodAgeCargo"), s("000001")}, {s("dFecIni"), today}, {s("dFecFin"), today},
                                   {s("vCodTipoServ"), s("24")}, {s("vCodCli"), s("CLI1")}, {s("vCPOri"), s("28001")},
                                   {s("vCPDes"), s("28001")}, {s("vNomOri"), sender}, {s("bRecProgWeb"), false}, {s("vClave"), key}});
}

// A new shipment of 000001 with one parcel and its own delivery note.
Inputs shipment(const QString& albaran)
{
    return servertest::fileInputs("pa_graba_envio.tsv",
                                  {{s("vCodAgeCargo"), s("000001")}, {s("vCodAgeOri"), s("000001")}, {s("vAlbaran"), albaran},
                                   {s("vCodAgeDes"), s("000001")}, {s("vCPOri"), s("28001")}, {s("vCPDes"), s("28002")}, {s("iDoc"), 0},
                                   {s("iPaq"), 1}, {s("bInsert"), true}, {s("bProvisional"), false}, {s("bRetorno"), false},
                                   {s("vCodTipoServ"), s("24")}, {s("vCodUsuGraba"), s("USU1")}});
}

// A state of the seed's pickup 0000000101.
Inputs pickupState()
{
    return servertest::fileInputs("pa_graba_estado_recogida.tsv",
                                  {{s("vCod"), s("0000000101")}, {s("vCodEst"), s("ALR")}, {s("vCodUsuGraba"), s("USU1")}});
}

// What the server's standard error tells of a crash or of a sanitizer's finding.
bool reportsAFault(const QByteArray& error)
{
    for (const char* sign : {"AddressSanitizer", "UndefinedBehaviorSanitizer", "ThreadSanitizer", "runtime error:", "malloc", "double free",
                             "free(): ", "corrupted", "Segmentation", "Aborted"})
        if (error.contains(sign))
            return true;
    return false;
}

class WriteTurnsTest : public ::testing::Test {
protected:
    QString stored(const QString& sql) const { return QString::fromUtf8(testsupport::storedBlob(database, sql)); }

    testsupport::TempDir dir;
    const QString database = dir.file(s("turns.db"));
    VeldaServer server{[this] {
        VeldaServer::Options o;
        o.seed = turnsSeed;
        o.arguments = {s("--database"), database};
        return o;
    }()};
};

} // namespace

// Twelve sessions write at once for a bounded time, six of them pickups (half with an empty
// reserved code, half with one of their own), the others standing pickups, shipments and a
// pickup's states, every third call sent twice as after a lost reply: the server neither crashes
// nor reports a fault, and each write it acknowledged is stored exactly once, a call sent again
// answered as the first.
TEST_F(WriteTurnsTest, SessionsWritingOnEveryRoadAtOnceStoreEachAcknowledgedWriteOnce)
{
    constexpr int sessions = 12;
    std::vector<std::unique_ptr<ServerTestClient>> clients;
    for (int i = 0; i < sessions; ++i) {
        clients.push_back(std::make_unique<ServerTestClient>(server));
        ASSERT_TRUE(clients.back()->loginSimple(s("USU1"), s("secreto")));
    }
    enum class Road { Pickup, Standing, Shipment, State };
    struct Acknowledged {
        Road road;
        QString mark; // the sender of a pickup or standing pickup, a shipment's note
        QString code; // the code the server answered
    };
    std::mutex lock;
    QList<Acknowledged> acknowledged;
    QStringList failures;
    std::atomic<int> states{0};
    const auto until = std::chrono::steady_clock::now() + stressTime();
    std::latch start(sessions);
    std::vector<std::thread> threads;
    for (int i = 0; i < sessions; ++i)
        threads.emplace_back([&, i] {
            ServerTestClient& c = *clients[size_t(i)];
            // Half of them save pickups, whose save keeps the most statements of the writer.
            const Road road = i < sessions / 2 ? Road::Pickup : Road(1 + i % 3);
            start.arrive_and_wait();
            for (int k = 0; std::chrono::steady_clock::now() < until; ++k) {
                const QString mark = s("S%1-%2").arg(i).arg(k);
                const int times = k % 3 == 2 ? 2 : 1;
                try {
                    QStringList answers;
                    const QString drawn = road == Road::Pickup && i % 2 == 0 ? drawCode(c) : QString();
                    for (int t = 0; t < times; ++t) {
                        switch (road) {
                        case Road::Pickup: {
                            const QString reserved = drawn;
                            // An empty reserved code keys nothing: a second call is another pickup.
                            const PickupSaved r = savePickup(c, reserved, reserved.isEmpty() ? mark + s("-%1").arg(t) : mark);
                            if (!r.result || r.codError != 0)
                                throw std::runtime_error(QStringLiteral("pickup refused with %1").arg(r.codError).toStdString());
                            answers.append(r.cod);
                            const std::lock_guard guard(lock);
                            if (!reserved.isEmpty() && t == 1)
                                break;
                            acknowledged.append({road, reserved.isEmpty() ? mark + s("-%1").arg(t) : mark, r.cod});
                            break;
                        }
                        case Road::Standing: {
                            const QString key = s("%1-%2").arg(i).arg(k);
                            const QHash<QString, core::Variant> out = run(c, "PA_GRABA_RECFIJA", standingPickup(mark, key));
                            if (out.value(s("iCodErrorOut")).toInt() != 0)
                                throw std::runtime_error(QStringLiteral("standing pickup refused with %1").arg(out.value(s("iCodErrorOut")).toInt()).toStdString());
                            answers.append(out.value(s("vCodOut")).toString());
                            const std::lock_guard guard(lock);
                            if (t == 0)
                                acknowledged.append({road, mark, answers.last()});
                            break;
                        }
                        case Road::Shipment: {
                            const QString albaran = s("%1").arg(6000000000LL + i * 100000LL + k, 10, 10, QChar(u'0'));
                            const QHash<QString, core::Variant> out = run(c, "PA_GRABA_ENVIO", shipment(albaran));
                            const int code = out.value(s("iCodErrorOut")).toInt();
                            // Sent again, the note is in use: the first is the one stored.
                            if (code != 0 && !(t == 1 && code == 12))
                                throw std::runtime_error(QStringLiteral("shipment refused with %1").arg(code).toStdString());
                            answers.append(albaran);
                            const std::lock_guard guard(lock);
                            if (t == 0)
                                acknowledged.append({road, albaran, albaran});
                            break;
                        }
                        case Road::State: {
                            const QHash<QString, core::Variant> out = run(c, "PA_GRABA_ESTADO_RECOGIDA", pickupState());
                            if (out.value(s("iCodError")).toInt() != 0)
                                throw std::runtime_error(QStringLiteral("state refused with %1").arg(out.value(s("iCodError")).toInt()).toStdString());
                            ++states;
                            break;
                        }
                        }
                    }
                    if (times == 2 && (road == Road::Standing || (road == Road::Pickup && i % 2 == 0)) && answers[0] != answers[1]) {
                        const std::lock_guard guard(lock);
                        failures.append(s("%1 sent again answered %2, not %3").arg(mark, answers[1], answers[0]));
                    }
                } catch (const std::exception& e) {
                    const std::lock_guard guard(lock);
                    failures.append(mark + s(": ") + QString::fromLocal8Bit(e.what()));
                    return;
                }
            }
        });
    for (std::thread& t : threads)
        t.join();

    EXPECT_TRUE(server.isRunning()) << server.standardError().toStdString();
    EXPECT_EQ(failures, QStringList());
    // What is stored under each mark: the count and the code.
    QHash<QString, QString> found;
    for (const char* sql : {"SELECT group_concat(m || '=' || n || ';' || c, '|') FROM (SELECT V_NOM_ORI AS m, count(*) AS n, min(V_COD) AS c"
                            " FROM RECOGIDAS WHERE V_NOM_ORI LIKE 'S%' GROUP BY V_NOM_ORI)",
                            "SELECT group_concat(m || '=' || n || ';' || c, '|') FROM (SELECT V_NOM_ORI AS m, count(*) AS n, min(V_COD) AS c"
                            " FROM REC_FIJAS WHERE V_NOM_ORI LIKE 'S%' GROUP BY V_NOM_ORI)",
                            "SELECT group_concat(m || '=' || n || ';' || m, '|') FROM (SELECT V_ALBARAN AS m, count(*) AS n FROM ENVIOS"
                            " WHERE V_COD_AGE_CARGO = '000001' AND V_ALBARAN LIKE '6%' GROUP BY V_ALBARAN)"})
        for (const QString& item : stored(s(sql)).split(u'|', Qt::SkipEmptyParts))
            found.insert(item.section(u'=', 0, 0), item.section(u'=', 1));
    int counts[4] = {};
    QStringList wrong;
    for (const Acknowledged& a : std::as_const(acknowledged)) {
        ++counts[int(a.road)];
        if (found.value(a.mark) != s("1;") + a.code)
            wrong.append(a.mark + s(": ") + found.value(a.mark));
    }
    EXPECT_EQ(wrong, QStringList()) << "each acknowledged write stored once";
    EXPECT_EQ(stored(s("SELECT count(*) FROM REC_ESTADOS WHERE V_COD_REC = '0000000101'")), QString::number(states.load() + 1))
        << "each acknowledged state once, beside the seed's";
    for (int r = 0; r < 3; ++r)
        EXPECT_GT(counts[r], 0) << "every road wrote, road " << r;
    EXPECT_GT(states.load(), 0);
    std::printf("acknowledged: %d pickups, %d standing pickups, %d shipments, %d states\n", counts[0], counts[1], counts[2], states.load());
    server.stop();
    EXPECT_FALSE(reportsAFault(server.standardError())) << server.standardError().toStdString();
}

// The longest list the validation window sends is validated in steps while another session saves
// pickups: each save answers within a second (three under AddressSanitizer, whose server runs
// each step several times slower), at least one while the list is half done, and the whole list
// ends validated; a longer list is refused before anything is written.
TEST_F(WriteTurnsTest, TheLongestValidationLetsAnotherSessionsSaveAnswerWithinASecond)
{
    constexpr int longest = 60000;
    testsupport::storedExec(database, testsupport::manyPickupsSql(longest, QDate::currentDate()));
    const QString listed = s("V_COD BETWEEN '7000000001' AND '7000060000'");
    testsupport::storedExec(database, s("UPDATE RECOGIDAS SET B_VALIDADA = 0 WHERE ") + listed);
    const auto validated = [&] { return stored(s("SELECT count(*) FROM RECOGIDAS WHERE B_VALIDADA = 1 AND ") + listed).toInt(); };
    QStringList codes;
    for (int i = 1; i <= longest; ++i)
        codes.append(s("%1").arg(7000000000LL + i, 10, 10, QChar(u'0')));

    ServerTestClient validating(server);
    ServerTestClient saving(server);
    ASSERT_TRUE(validating.loginSimple(s("USU1"), s("secreto")));
    ASSERT_TRUE(saving.loginSimple(s("USU1"), s("secreto")));
    QString message;
    EXPECT_EQ(servertest::serverException([&] { validating.mantenimientos->ValidaRecogidas(servertest::strings(codes + QStringList{s("7000060001")})); },
                                          &message),
              s("ServerError"));
    EXPECT_TRUE(message.contains(s("At most 60000"))) << message.toStdString();
    EXPECT_EQ(validated(), 0);

    std::atomic<bool> done{false};
    QString failure;
    std::thread validation([&] {
        failure = servertest::serverException([&] { validating.mantenimientos->ValidaRecogidas(servertest::strings(codes)); }, &message);
        done = true;
    });
    std::chrono::steady_clock::duration slowest{};
    int saves = 0;
    int meanwhile = 0;
    for (int k = 0; !done; ++k) {
        const auto before = std::chrono::steady_clock::now();
        const PickupSaved r = savePickup(saving, QString(), s("Durante %1").arg(k));
        slowest = std::max(slowest, std::chrono::steady_clock::now() - before);
        ASSERT_TRUE(r.result) << r.codError;
        ++saves;
        if (const int n = validated(); n > 0 && n < longest)
            ++meanwhile;
    }
    validation.join();
    EXPECT_EQ(failure, QString()) << message.toStdString();
    EXPECT_EQ(validated(), longest);
    EXPECT_GT(meanwhile, 0) << saves << " saves, none while the list was being validated";
    EXPECT_LT(slowest, std::chrono::seconds(VELDA_ADDRESS_SANITIZER ? 3 : 1)) << std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count() << " ms";
}

// The transaction writer's commits leave their log to be copied back into the database by the
// committing thread once it has given the turn back: after many saves the log stays near its bound
// of pages instead of holding every commit since the server started. The bound is the server's
// option, set small here so that a few saves pass it several times.
TEST_F(WriteTurnsTest, TheLogOfManyCommitsIsCopiedBackIntoTheDatabase)
{
    constexpr int bound = 400;
    const QString file = dir.file(s("log.db"));
    VeldaServer bounded([&] {
        VeldaServer::Options o;
        o.seed = turnsSeed;
        o.arguments = {s("--database"), file, s("--log-pages"), s("%1").arg(bound)};
        return o;
    }());
    ServerTestClient c(bounded);
    ASSERT_TRUE(c.loginSimple(s("USU1"), s("secreto")));
    // Each save writes a dozen pages or so into the log: together several times its bound.
    constexpr int saves = 3 * bound / 10;
    for (int i = 0; i < saves; ++i)
        ASSERT_EQ(run(c, "PA_GRABA_ENVIO", shipment(s("%1").arg(3000000001LL + i))).value(s("iCodErrorOut")).toInt(), 0) << i;
    const auto stored = [&file](const char* sql) { return QString::fromUtf8(testsupport::storedBlob(file, s(sql))); };
    EXPECT_EQ(stored("SELECT count(*) FROM ENVIOS WHERE V_ALBARAN LIKE '3%'").toInt(), saves);
    // The log's pages (each with its frame header) up to the bound, and those of a last commit.
    const qint64 frame = stored("PRAGMA page_size").toLongLong() + 24;
    const qint64 log = QFileInfo(file + s("-wal")).size();
    EXPECT_GT(log, 0);
    EXPECT_LT(log, (bound + 100) * frame) << log / frame << " pages in the log";
}
