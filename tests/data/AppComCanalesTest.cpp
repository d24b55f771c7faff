/*
 * Fills the communication tables in memory or from files, applies them to the HTTP channels of a
 * TfClientDataModule, and reads the result back through the channels' getters. Table rows become
 * dispatch options, frequencies and a shuffled list of server locators on the main channel. Worker
 * channels are then cloned from that channel and the variables last applied, and worker messages
 * are looked up by their channel's name. Some of this state, such as FrecuenciaEventos, lives
 * outside the module, so tests that build a module create a ModuleGuard before it.
 */
#include "data/AppComCanales.h"

#include "data/TfClientDataModule.h"
#include "platform/dataset/TableStream.h"
#include "tests/support/ClientModuleSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

#include <thread>

using namespace clienttest;
using dataset::FieldValues;
using dataset::MemTable;
using remoting::HttpChannel;
using remoting::ServerLocator;

namespace {

// Opens the table with fetching switched off, so that opening it does not ask for rows, then
// inserts the given ones. Closing first lets a test refill the same table: the case loop below
// counts on the rows of one case being gone in the next, since an absent row has to give the
// default.
void fill(MemTable& table, const QList<FieldValues>& rows)
{
    table.close();
    table.setFetchEnabled(false);
    table.open();
    table.setFetchEnabled(true);
    table.insertRows(rows, false);
}

// Both columns hold text, which is why flags and frequencies appear as strings such as "0" or
// "1500" in the tests.
FieldValues variable(const QString& name, const QString& value)
{
    return {{u"V_NOM_VAR"_s, name}, {u"V_VALOR"_s, value}};
}

// The port stays 0 because the address in V_HOST is given complete with its scheme. The two flags
// come back as disableOnFailure and loadBalance of the locator built from the row.
FieldValues server(const QString& kind, const QString& host, bool disable, bool balance)
{
    return {{u"V_CANAL"_s, kind}, {u"V_HOST"_s, host}, {u"I_PUERTO"_s, 0}, {u"B_DESACTIVA_FALLO"_s, disable}, {u"B_BALANCEA"_s, balance}};
}

// Keeps the order of the list. Callers that compare against a shuffled list have to sort the
// result first.
QStringList hosts(const QList<ServerLocator>& locators)
{
    QStringList out;
    for (const ServerLocator& l : locators)
        out.append(l.host);
    return out;
}

} // namespace

TEST(AppComCanales, CommunicationVariablesFollowTheirRowsAndDefaults)
{
    ModuleGuard guard;
    TfClientDataModule module;
    using O = HttpChannel::DispatchOption;
    // An absent row and a row that says no are different things. With no rows, fault tolerance,
    // balancing and probing are on; a value of "1" keeps a flag on, while "0", "1 " and "true"
    // turn it off, so the text is neither trimmed nor read as a word. A frequency that does not
    // parse, such as "abc", falls back to the same default as a missing one.
    const struct {
        const char* name;
        QList<FieldValues> rows;
        HttpChannel::DispatchOptions options;
        bool probing;
        int probeMs;
        int eventsMs;
    } cases[] = {
        {"no rows", {}, O::FaultTolerant | O::LoadBalanced, true, 60000, 180000},
        {"all off", {variable(u"B_TOLERA_FALLOS"_s, u"0"_s), variable(u"B_BALANCEA"_s, u"0"_s), variable(u"B_PROBAR_SERVERS"_s, u"0"_s)},
         {}, false, 60000, 180000},
        {"'1 ' and 'true' are off", {variable(u"B_TOLERA_FALLOS"_s, u"1 "_s), variable(u"B_BALANCEA"_s, u"true"_s)}, {}, true, 60000, 180000},
        {"fault tolerance alone", {variable(u"B_TOLERA_FALLOS"_s, u"1"_s), variable(u"B_BALANCEA"_s, u"0"_s)}, O::FaultTolerant, true, 60000,
         180000},
        {"load balancing alone", {variable(u"B_TOLERA_FALLOS"_s, u"0"_s), variable(u"B_BALANCEA"_s, u"1"_s)}, O::LoadBalanced, true, 60000,
         180000},
        {"frequencies", {variable(u"I_FRECUENCIA_PRUEBA"_s, u"1500"_s), variable(u"I_FRECUENCIA_EVENTOS"_s, u"5000"_s)},
         O::FaultTolerant | O::LoadBalanced, true, 1500, 5000},
        {"frequencies that are no numbers", {variable(u"I_FRECUENCIA_PRUEBA"_s, u"abc"_s), variable(u"I_FRECUENCIA_EVENTOS"_s, u"x"_s)},
         O::FaultTolerant | O::LoadBalanced, true, 60000, 180000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill(module.tbComVariables, c.rows);
        // A value that no case expects. Without it, the 180000 left by one case would let the next
        // pass even if the call wrote nothing.
        FrecuenciaEventos = 1;
        HttpChannel& canal = *module.canalHTTP;
        AplicaVariablesCom(canal);
        EXPECT_EQ(canal.dispatchOptions(), c.options);
        EXPECT_EQ(canal.probeServers(), c.probing);
        EXPECT_EQ(canal.probeFrequencyMs(), c.probeMs);
        EXPECT_EQ(FrecuenciaEventos.load(), c.eventsMs);
        // The applied values are also kept apart from the channel. Both copies are checked because
        // worker channels still get these settings once the table is closed.
        const VariablesCom kept = VariablesComAplicadas();
        EXPECT_EQ(kept.frecuenciaPrueba, c.probeMs);
        EXPECT_EQ(kept.frecuenciaEventos, c.eventsMs);
    }
}

TEST(AppComCanales, ServerListBuildsShuffledHttpLocators)
{
    ModuleGuard guard;
    TfClientDataModule module;
    HttpChannel& canal = *module.canalHTTP;

    // An empty list leaves the channel as it was.
    EstableceServidor(u"https://kept.example.net"_s);
    fill(module.tbComServerLocators, {});
    AplicaServidores();
    EXPECT_EQ(hosts(canal.serverLocators()), QStringList{u"https://kept.example.net/bin"_s});

    // Two of the four rows survive. The TCP row is dropped, and so is the one marked "http" in
    // lower case, because the match on V_CANAL is case-sensitive.
    fill(module.tbComServerLocators, {server(u"HTTP"_s, u"https://a.example.net"_s, true, false),
                                      server(u"TCP"_s, u"https://tcp.example.net"_s, true, true),
                                      server(u"http"_s, u"https://lower.example.net"_s, true, true),
                                      server(u"HTTP"_s, u"https://b.example.net/"_s, false, true)});
    QSet<QString> orders;
    // The order is random, so one call proves nothing. With two equally likely orders, the chance
    // that 60 rounds show just one of them is 2 to the power of -59.
    for (int i = 0; i < 60; ++i) {
        AplicaServidores();
        const QList<ServerLocator> locators = canal.serverLocators();
        // Stops the test on a wrong size, as locators[0] is read further down.
        ASSERT_EQ(locators.size(), 2);
        QStringList found = hosts(locators);
        orders.insert(found.join(u' '));
        found.sort();
        EXPECT_EQ(found, (QStringList{u"https://a.example.net/bin"_s, u"https://b.example.net//bin"_s}));
        for (const ServerLocator& l : locators) {
            EXPECT_TRUE(l.enabled);
            // The rows for a and b have opposite flags, so this shows that the flags move with
            // their host when the list is shuffled.
            EXPECT_EQ(l.disableOnFailure, l.host.startsWith(u"https://a"_s));
            EXPECT_EQ(l.loadBalance, l.host.startsWith(u"https://b"_s));
        }
        // Applying the list selects its first locator and copies that host to the target URL. The
        // shuffle therefore decides which server a client starts with.
        EXPECT_EQ(canal.currentLocatorIndex(), 0);
        EXPECT_EQ(canal.targetUrl(), locators[0].host);
    }
    EXPECT_EQ(orders.size(), 2) << "both orders appear";
}

// Needs no module, as the shuffle takes a list and returns a new one. A disabled state and a port
// are carried over, but the two probing flags come back true even where the source has them false,
// as in the first locator.
TEST(AppComCanales, ShuffledCopiesKeepTheLocatorsAndTheDefaultProbing)
{
    ServerLocator odd = locator(u"https://a/bin"_s, true, true);
    odd.enabled = false;
    odd.port = 8099;
    odd.probeWhenEnabled = false;
    odd.disableOnProbeFailure = false;
    const QList<ServerLocator> source{odd, locator(u"https://b/bin"_s), locator(u"https://c/bin"_s, false, true)};
    const QList<ServerLocator> copy = BarajaLocalizadores(source);
    ASSERT_EQ(copy.size(), 3);
    for (const ServerLocator& l : source) {
        ServerLocator expected = l;
        expected.probeWhenEnabled = expected.disableOnProbeFailure = true;
        // Three copies, with each of the three distinct sources found once, means that nothing was
        // lost or doubled. The order is left unchecked because it is random.
        EXPECT_EQ(copy.count(expected), 1) << l.host.toStdString();
    }
    EXPECT_TRUE(BarajaLocalizadores({}).isEmpty());
}

TEST(AppComCanales, OneServerAddressAndTheActiveLocator)
{
    ModuleGuard guard;
    TfClientDataModule module;
    HttpChannel& canal = *module.canalHTTP;
    EXPECT_TRUE(canal.targetUrl().isEmpty());

    // A single address becomes a list of one enabled locator with both flags on, and the target
    // URL follows at once.
    EstableceServidor(u"https://velda.example.net"_s);
    const QList<ServerLocator> locators = canal.serverLocators();
    ASSERT_EQ(locators.size(), 1);
    EXPECT_EQ(locators[0].host, u"https://velda.example.net/bin"_s);
    EXPECT_TRUE(locators[0].enabled);
    EXPECT_TRUE(locators[0].disableOnFailure);
    EXPECT_TRUE(locators[0].loadBalance);
    EXPECT_EQ(canal.targetUrl(), u"https://velda.example.net/bin"_s);

    LimpiaURLCanal();
    EXPECT_TRUE(canal.targetUrl().isEmpty());
    canal.setServerLocators({locator(u"https://a/bin"_s), locator(u"https://b/bin"_s)});
    // Copies the host of the current locator to the target URL. Moving the index to 1 and calling
    // it again switches the target from a to b.
    AplicaServidorActivo(canal);
    EXPECT_EQ(canal.currentLocatorIndex(), 0);
    EXPECT_EQ(canal.targetUrl(), u"https://a/bin"_s);
    canal.setCurrentLocatorIndex(1);
    AplicaServidorActivo(canal);
    EXPECT_EQ(canal.targetUrl(), u"https://b/bin"_s);

    // A channel without locators has nothing at its index, so its target URL must be left alone
    // rather than emptied.
    HttpChannel bare;
    bare.setTargetUrl(u"https://kept/bin"_s);
    AplicaServidorActivo(bare);
    EXPECT_EQ(bare.targetUrl(), u"https://kept/bin"_s);
}

TEST(AppComCanales, LocalFilesOfTheServerListAndVariables)
{
    ModuleGuard guard;
    testsupport::TempDir dir;
    // Both file paths are built from this directory, so it has to be set before they are asked
    // for. The temporary one starts without the two files, which the first half of the test needs.
    setDirectorioAplicacion(dir.path());
    TfClientDataModule module;
    HttpChannel& canal = *module.canalHTTP;
    EXPECT_EQ(FicheroServidores(), dir.path() + u"/data/Servers.dmt"_s);
    EXPECT_EQ(FicheroVariablesCom(), dir.path() + u"/data/VarCom.dmt"_s);

    // Missing files: empty tables, the channel as it was, every variable at its default.
    EstableceServidor(u"https://kept.example.net"_s);
    CargaServidores();
    EXPECT_TRUE(module.tbComServerLocators.isActive());
    EXPECT_TRUE(module.tbComServerLocators.isEmpty());
    EXPECT_EQ(hosts(canal.serverLocators()), QStringList{u"https://kept.example.net/bin"_s});
    CargaVariablesCom();
    // The variables table is closed after loading, as its values now live in the channel, whereas
    // the locator table stays open even when empty.
    EXPECT_FALSE(module.tbComVariables.isActive());
    EXPECT_EQ(canal.dispatchOptions(), HttpChannel::DispatchOption::FaultTolerant | HttpChannel::DispatchOption::LoadBalanced);

    // Files as the post-login set-up writes them.
    MemTable locators;
    locators.setLogicalName(u"SERVERLOCATORS"_s);
    // Borrowing the module's own field definitions gives the saved files the structure that its
    // tables expect on loading.
    locators.setFields(module.tbComServerLocators.declaredFields());
    fill(locators, {server(u"HTTP"_s, u"https://a.example.net"_s, true, true)});
    // The data directory does not exist yet in the temporary directory, and the files are saved
    // inside it.
    QDir().mkpath(dir.path() + u"/data"_s);
    dataset::TableStream::saveFile(locators, FicheroServidores());
    MemTable variables;
    variables.setLogicalName(u"VARIABLES"_s);
    variables.setFields(module.tbComVariables.declaredFields());
    fill(variables, {variable(u"B_BALANCEA"_s, u"0"_s), variable(u"I_FRECUENCIA_EVENTOS"_s, u"7000"_s)});
    dataset::TableStream::saveFile(variables, FicheroVariablesCom());

    CargaServidores();
    EXPECT_EQ(hosts(canal.serverLocators()), QStringList{u"https://a.example.net/bin"_s});
    EXPECT_EQ(canal.targetUrl(), u"https://a.example.net/bin"_s);
    CargaVariablesCom();
    // The file turns balancing off and has no row for fault tolerance, which therefore stays on by
    // default.
    EXPECT_EQ(canal.dispatchOptions(), HttpChannel::DispatchOption::FaultTolerant);
    EXPECT_EQ(FrecuenciaEventos.load(), 7000);
    // Puts back the default, since this variable outlives the module and would carry 7000 into
    // later tests.
    FrecuenciaEventos = 180000;
}

TEST(AppComCanales, WorkerChannelsCloneTheMainChannel)
{
    ModuleGuard guard;
    TfClientDataModule module;
    HttpChannel& main = *module.canalHTTP;
    const QString a = deadUrl();
    const QString b = deadUrl();
    main.setServerLocators({locator(a, true, true), locator(b, false, true)});
    // Deliberately not 0: the clones must start at index 0 of their own shuffled list instead of
    // inheriting this position.
    main.setCurrentLocatorIndex(1);
    main.setTimeoutMs(12345);
    main.setCaFile(u"/tmp/ca.pem"_s);
    main.setEncryption({remoting::EncryptionMethod::DES, u"0A1B"_s, u"2C3D"_s, true});
    main.setEncryptionApplied(true);
    fill(module.tbComVariables, {variable(u"B_BALANCEA"_s, u"0"_s), variable(u"B_PROBAR_SERVERS"_s, u"0"_s),
                                 variable(u"I_FRECUENCIA_PRUEBA"_s, u"900"_s)});
    AplicaVariablesCom(main);
    // The workers take what was applied, even after the table is gone.
    module.tbComVariables.close();

    // Taken once on the main thread, so that both workers start from the same session data.
    const TSesion session = takeSessionSnapshot();
    std::shared_ptr<HttpChannel> marked;
    std::shared_ptr<HttpChannel> unmarked;
    std::thread first([&] { marked = CreaCanalHilo(false, session); });
    std::thread second([&] { unmarked = CreaCanalHilo(true, session); });
    // The shared pointers are written by the threads, so they may be read only after both joins.
    first.join();
    second.join();
    ASSERT_TRUE(marked && unmarked);
    // Compared as a set because either thread may take number 0 first.
    EXPECT_EQ((QSet<QString>{marked->name(), unmarked->name()}), (QSet<QString>{u"tcCanal0"_s, u"tcCanal1"_s}));
    // The first argument of CreaCanalHilo works in reverse here: false gives a channel that gives
    // up, true one that does not.
    EXPECT_TRUE(marked->givesUp());
    EXPECT_FALSE(unmarked->givesUp());
    EXPECT_FALSE(main.givesUp());
    for (const auto& clone : {marked, unmarked}) {
        SCOPED_TRACE(clone->name().toStdString());
        EXPECT_EQ(clone->timeoutMs(), 12345);
        EXPECT_EQ(clone->caFile(), u"/tmp/ca.pem"_s);
        EXPECT_EQ(clone->encryption(), main.encryption());
        EXPECT_TRUE(clone->encryptionApplied());
        EXPECT_EQ(clone->dispatchOptions(), HttpChannel::DispatchOption::FaultTolerant);
        EXPECT_FALSE(clone->probeServers());
        EXPECT_EQ(clone->probeFrequencyMs(), 900);
        QStringList found = hosts(clone->serverLocators());
        found.sort();
        QStringList expected{a, b};
        expected.sort();
        EXPECT_EQ(found, expected);
        // Reset on creation: nothing answers, so both locators were probed and disabled.
        for (const ServerLocator& l : clone->serverLocators())
            EXPECT_FALSE(l.enabled);
        EXPECT_EQ(clone->currentLocatorIndex(), 0);
        EXPECT_EQ(clone->targetUrl(), clone->serverLocators()[0].host);
    }
    EXPECT_TRUE(main.serverLocators()[0].enabled) << "the main channel's own locators are left alone";

    const std::shared_ptr<HttpChannel> third = CreaCanalHilo(false, session);
    EXPECT_EQ(third->name(), u"tcCanal2"_s);
    // Restarts the numbering even though the earlier channels still exist, so tcCanal0 is handed
    // out a second time.
    ReiniciaCanalesHilo();
    EXPECT_EQ(CreaCanalHilo(false, session)->name(), u"tcCanal0"_s);
}

TEST(AppComCanales, WorkerMessagesAreFoundByTheirChannelUntilFreed)
{
    ModuleGuard guard;
    TfClientDataModule module;
    HttpChannel canal(u"tcCanal7"_s);
    // The lookup key is "msg" followed by the channel's name: tcCanal7 finds the message
    // registered as msgtcCanal7.
    EXPECT_EQ(BuscaMensajeHilo(canal), nullptr);

    auto message = CreaMensajeHilo(*module.Message, u"msgtcCanal7"_s);
    // A worker's message has its own client id but shares the main message's exception registry,
    // the same object and not a copy.
    EXPECT_NE(message->clientId(), module.Message->clientId());
    EXPECT_EQ(&message->exceptionRegistry(), &module.Message->exceptionRegistry());
    EXPECT_EQ(BuscaMensajeHilo(canal), message);
    auto later = CreaMensajeHilo(*module.Message, u"msgtcCanal7"_s);
    EXPECT_EQ(BuscaMensajeHilo(canal), later) << "the last registered wins";
    // Two messages may carry one name. Freeing the later uncovers the earlier, and freeing that
    // one leaves nothing, so registration does not keep a message alive.
    later.reset();
    EXPECT_EQ(BuscaMensajeHilo(canal), message);
    message.reset();
    EXPECT_EQ(BuscaMensajeHilo(canal), nullptr);

    // Many workers at once, each finding its own.
    std::vector<std::thread> workers;
    std::atomic<int> wrong{0};
    for (int w = 0; w < 8; ++w) {
        // The number w is captured by value because the loop changes it while the threads run. The
        // rest is captured by reference and stays valid until the joins below.
        workers.emplace_back([&, w] {
            HttpChannel own(u"tcHilo"_s + QString::number(w));
            for (int i = 0; i < 200; ++i) {
                // Released at the end of each round, so after 200 rounds the lookup that follows
                // the loop has to find nothing.
                auto mine = CreaMensajeHilo(*module.Message, u"msg"_s + own.name());
                if (BuscaMensajeHilo(own) != mine)
                    ++wrong;
            }
            if (BuscaMensajeHilo(own))
                ++wrong;
        });
    }
    for (std::thread& t : workers)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
}
