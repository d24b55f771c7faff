// Two clerks of one branch writing from the parcel and shipment reports at once: excluding surplus
// and missing parcels, validating shipments and deleting cancelled ones over overlapping lists, in
// calls of a few shipments each. Every shipment ends as both asked, none is written twice, and
// the server answers throughout.
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "service/EnviosAnulStructArray.h"
#include "service/EnviosStructArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <mutex>
#include <thread>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;
using namespace Qt::Literals::StringLiterals;

namespace {

// The ranges written into the queries below depend on this count: 9500 + 119 is 9619 and 9700 +
// 119 is 9819. Above 200 the live numbers would run into the cancelled ones.
constexpr int kEnvios = 120;
// Small calls make the two sessions alternate on the server many times: a range of 80 shipments
// takes 8 calls, one of 120 takes 12.
constexpr int kPorLlamada = 10;

// Shipments 0000009500 to 0000009619 of the demo branch, not validated nor excluded, and as many
// cancelled ones (0000009700 on), each with a cancelled incident.
QString semilla()
{
    QString out;
    for (int i = 0; i < kEnvios; ++i) {
        const QString vivo = QString::number(9500 + i).rightJustified(10, u'0');
        const QString anulado = QString::number(9700 + i).rightJustified(10, u'0');
        // The flags start at 0, so a later count of rows with 1 counts only what the clerks wrote.
        out += u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tD_FECHA=today\tV_COD_AGE_DES=000002\t"
               u"V_COD_TIPO_SERV=24\tV_COD_CLI=00001\tI_BUL=1\tB_VALIDADO=0\tB_EXCLUIR_SOBRA=0\tB_EXCLUIR_FALTA=0\tB_ANULADO=0\n"_s.arg(vivo);
        out += u"row\tCONS_ENVIO_ANUL\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tD_FECHA=today\tV_COD_AGE_DES=000002\t"
               u"V_COD_TIPO_SERV=24\tV_COD_CLI=00001\tI_BUL=1\tB_ANULADO=1\n"_s.arg(anulado);
        out += u"row\tCONS_ENV_INCIDENCIAS_ANUL\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tI_ID=1\tV_COD_TIPO_INC=AUS\t"
               u"D_FEC_HORA_ALTA=todayT09:00:00\n"_s.arg(anulado);
    }
    return out;
}

VeldaServer::Options demoEnFichero()
{
    VeldaServer::Options o = servertest::demoWithLookups();
    // The database has to be a file because cuenta() reads the stored rows from it directly, past
    // the server's own calls.
    o.databaseFile = true;
    // Appended, so that whatever the demo already seeds stays in place.
    o.seed += semilla();
    return o;
}

QString vivo(int i)
{
    return QString::number(9500 + i).rightJustified(10, u'0');
}

QString anulado(int i)
{
    return QString::number(9700 + i).rightJustified(10, u'0');
}

// The range is half open: envios(40, 50) holds shipments 0000009540 to 0000009549, so consecutive
// calls neither overlap nor leave a gap.
EnviosStructArray envios(int desde, int hasta)
{
    EnviosStructArray out;
    for (int i = desde; i < hasta; ++i) {
        EnviosStruct& e = out.AddNew();
        e.strCodAgeCargo = e.strCodAgeOri = u"000001"_s;
        e.strAlbaran = vivo(i);
    }
    return out;
}

// The two sessions' calls, each over its range in calls of kPorLlamada, started together.
void aLaVez(ServerTestClient& a, std::pair<int, int> deA, const std::function<void(ServerTestClient&, int, int)>& llamaA, ServerTestClient& b,
            std::pair<int, int> deB, const std::function<void(ServerTestClient&, int, int)>& llamaB, QStringList& errores)
{
    // Each thread counts down and then waits for the other, so neither gets through its calls
    // before the other has started.
    std::latch salida(2);
    std::mutex mutex;
    const auto corre = [&](ServerTestClient& c, std::pair<int, int> rango, const std::function<void(ServerTestClient&, int, int)>& llama) {
        salida.arrive_and_wait();
        // The end of each call is clipped to the range, so a range that is not a multiple of
        // kPorLlamada ends with a shorter call.
        for (int i = rango.first; i < rango.second; i += kPorLlamada) {
            // Server exceptions become text here because one that left the thread function would
            // end the whole program. The loop goes on after an error, so one failed call does not
            // hide the rest.
            const QString error = servertest::serverException([&] { llama(c, i, std::min(rango.second, i + kPorLlamada)); });
            if (!error.isEmpty()) {
                // Both threads append to the same list, so the lock is needed for each append.
                const std::lock_guard<std::mutex> cierre(mutex);
                errores.append(error);
            }
        }
    };
    // std::thread copies its arguments, so the clients and functions are passed by reference
    // wrappers. That holds because both threads are joined before this function returns.
    std::thread hiloA(corre, std::ref(a), deA, std::cref(llamaA));
    std::thread hiloB(corre, std::ref(b), deB, std::cref(llamaB));
    hiloA.join();
    hiloB.join();
}

// Gives the query's single value as text, which is why counts are compared with strings.
QString cuenta(const VeldaServer& server, const QString& sql)
{
    return QString::fromUtf8(testsupport::storedBlob(server.databaseFile(), sql));
}

// The shipments each call wrote, as the exclusions note them ("asked;written"), summed.
int escritos(const VeldaServer& server, const QString& metodo)
{
    int n = 0;
    for (const auto& e : server.callLog())
        if (e.method.endsWith(metodo))
            n += e.detail.section(u';', 1, 1).toInt();
    return n;
}

// Begins with a space and ends inside the where clause, so callers put a select list before it and
// further "and" conditions after it.
const QString kVivos = u" from ENVIOS where V_ALBARAN between '0000009500' and '0000009619'"_s;

} // namespace

TEST(ReportWritesAtOnce, TwoClerksExcludingTheSameParcelsWriteEachShipmentOnce)
{
    VeldaServer server(demoEnFichero());
    ServerTestClient demo(server), regional(server);
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    ASSERT_TRUE(regional.loginUser(u"CR01"_s, u"demo"_s).ok);
    // Starts the log afresh after the logins, so the sums below cover the exclusions alone.
    server.clearCallLog();
    QStringList errores;

    // Overlapping halves of the surplus list, then one clerk the surplus and the other the missing
    // parcels of every shipment: two columns of the same rows at once.
    const auto sobras = [](bool excluir) {
        // The flag is captured by value because the inner function is called after sobras has
        // returned.
        return [excluir](ServerTestClient& c, int desde, int hasta) { c.mantenimientos->ExcluyeSobrasEnvios(envios(desde, hasta), excluir); };
    };
    const auto faltas = [](ServerTestClient& c, int desde, int hasta) { c.mantenimientos->ExcluyeFaltasEnvios(envios(desde, hasta), true); };
    // Shipments 40 to 79 are in both ranges: 160 are asked for in all, yet only 120 may be
    // written.
    aLaVez(demo, {0, 80}, sobras(true), regional, {40, kEnvios}, sobras(true), errores);
    EXPECT_EQ(errores.join(u'\n').toStdString(), "");
    EXPECT_EQ(cuenta(server, u"select count(*)"_s + kVivos + u" and B_EXCLUIR_SOBRA = 1"_s), QString::number(kEnvios)) << "nothing lost";
    EXPECT_EQ(escritos(server, u"ExcluyeSobrasEnvios"_s), kEnvios) << "nothing written twice";

    aLaVez(demo, {0, kEnvios}, sobras(false), regional, {0, kEnvios}, faltas, errores);
    EXPECT_EQ(errores.join(u'\n').toStdString(), "");
    // Both conditions must hold on every row. If one clerk's write carried an old copy of the
    // whole row, it would undo the other's column and lower this count.
    EXPECT_EQ(cuenta(server, u"select count(*)"_s + kVivos + u" and B_EXCLUIR_SOBRA = 0 and B_EXCLUIR_FALTA = 1"_s), QString::number(kEnvios))
        << "each clerk's column as that clerk set it";
    EXPECT_EQ(escritos(server, u"ExcluyeFaltasEnvios"_s), kEnvios);
    EXPECT_TRUE(server.isRunning());
}

TEST(ReportWritesAtOnce, TwoClerksValidatingAndDeletingOverlappingListsLoseNothing)
{
    VeldaServer server(demoEnFichero());
    ServerTestClient demo(server), regional(server);
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    ASSERT_TRUE(regional.loginUser(u"CR01"_s, u"demo"_s).ok);
    const QString versiones = u"select group_concat(RV_VERSION, ',')"_s + kVivos;
    // Taken before any write, as the baseline that each row's version is compared with later.
    const QString antes = cuenta(server, versiones);
    QStringList errores;

    const auto valida = [](ServerTestClient& c, int desde, int hasta) {
        QStringList codigos;
        for (int i = desde; i < hasta; ++i)
            codigos.append(u"000001000001"_s + vivo(i));
        c.mantenimientos->ValidaEnvios(servertest::strings(codigos));
    };
    const auto borra = [](ServerTestClient& c, int desde, int hasta) {
        EnviosAnulStructArray arr;
        for (int i = desde; i < hasta; ++i) {
            EnviosAnulStruct& e = arr.AddNew();
            e.strCodAgeCargo = e.strCodAgeOri = u"000001"_s;
            e.strAlbaran = anulado(i);
        }
        c.mantenimientos->BorraEnviosAnul(arr);
    };
    aLaVez(demo, {0, 80}, valida, regional, {40, kEnvios}, valida, errores);
    EXPECT_EQ(errores.join(u'\n').toStdString(), "");
    EXPECT_EQ(cuenta(server, u"select count(*)"_s + kVivos + u" and B_VALIDADO = 1"_s), QString::number(kEnvios)) << "nothing lost";
    // Each row was written, whichever clerk got there first.
    const QStringList despues = cuenta(server, versiones).split(u',');
    // A size mismatch has to stop the test here, because at(i) below must not go past the end of
    // the list.
    ASSERT_EQ(despues.size(), kEnvios);
    const QStringList previas = antes.split(u',');
    for (int i = 0; i < kEnvios; ++i)
        EXPECT_NE(despues.at(i), previas.value(i)) << vivo(i).toStdString();

    // Shipments 40 to 79 are deleted by both clerks, so whoever comes second finds them gone, and
    // that must not raise an error.
    aLaVez(demo, {0, 80}, borra, regional, {40, kEnvios}, borra, errores);
    EXPECT_EQ(errores.join(u'\n').toStdString(), "");
    EXPECT_EQ(cuenta(server, u"select count(*) from CONS_ENVIO_ANUL where V_ALBARAN between '0000009700' and '0000009819'"_s), u"0"_s);
    EXPECT_EQ(cuenta(server, u"select count(*) from CONS_ENV_INCIDENCIAS_ANUL where V_ALBARAN between '0000009700' and '0000009819'"_s), u"0"_s)
        << "no twin outlives its shipment";
    // The seeded cancelled shipments share this branch, so the 5 left are the demo's, which shows
    // that the deletion kept to the keys it was given.
    EXPECT_EQ(cuenta(server, u"select count(*) from CONS_ENVIO_ANUL where V_COD_AGE_CARGO = '000001'"_s), u"5"_s) << "the demo's own stay";
    EXPECT_TRUE(server.isRunning());
}
