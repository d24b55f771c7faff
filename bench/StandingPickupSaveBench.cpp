// The standing pickup's save of the standing pickups form (GrabaRecFija: the row posted, its 70
// inputs and the edit's save key built from the parameter file, the one PA_GRABA_RECFIJA call, the server's code, date and
// carriage written back into the row with its bound controls frozen, which read it once), against
// the same request posted by a reused libcurl easy handle and its reply read into a message, on the
// demo server (with its lookups) on loopback, logged in as the demo branch user. The user's entry of
// each new standing pickup in the form ("Nuevo" and the typed values, with what the form's rules
// derive from them) runs outside the timed part, as the form's switch back to browsing after the
// save does. Before timing, a saved entry is read back from the server and checked to hold what the
// entry held, so that no save writes back other values than the new row's code and date; the
// save's request is captured at the channel and posted once by the peer; then the server is
// warmed. The two run in turns in one loop, each side's CPU the calling thread's around its own
// part; the machine is shared: compare within one run.
//
//   bench_standingsave --benchmark_repetitions=5 --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchHttp.h"
#include "bench/BenchMain.h"
#include "bench/BenchPickupForm.h"
#include "data/AppComCanales.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "pickups/standing/EdicionRecFija.h"
#include "pickups/standing/GrabacionRecFija.h"
#include "pickups/standing/RecFijaMostrada.h"
#include "pickups/standing/TfRecFijas.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/DataParameterArray.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Set up before any benchmark runs.
testsupport::VeldaServer* g_server = nullptr;
TfRecFijas* g_form = nullptr;
QByteArray g_saveRequest;

using CamposRecFija = QList<std::pair<QString, core::Variant>>;

core::Variant standingTime(int h, int m)
{
    return core::Variant(core::DateTime::fromParts(1900, 1, 1, h, m).value());
}

// A regular standing pickup of the demo branch and customer, Mondays and Thursdays from 09:00 to
// 12:00, between two towns of the branch; with what the form's rules derive from it: the sides'
// branches and provinces by their postcodes, the country and the carriage forward of base and tax.
const CamposRecFija& standingFields()
{
    static const CamposRecFija fields{
        {u"V_COD_AGE_CARGO"_s, u"000001"_s},
        {u"V_COD_CLI"_s, u"00001"_s},
        {u"V_COD_TIPO_SERV"_s, u"24"_s},
        {u"V_NOM_ORI"_s, u"Cliente de demostración"_s},
        {u"V_TIPO_VIA_ORI"_s, u"CL"_s},
        {u"V_DIR_ORI"_s, u"Mayor"_s},
        {u"V_NUM_ORI"_s, u"3"_s},
        {u"V_POB_ORI"_s, u"Valdemora"_s},
        {u"V_CP_ORI"_s, u"28001"_s},
        {u"V_COD_AGE_ORI"_s, u"000001"_s},
        {u"V_COD_PRO_ORI"_s, u"28"_s},
        {u"V_NOM_DES"_s, u"Farmacia Santos"_s},
        {u"V_DIR_DES"_s, u"Mayor"_s},
        {u"V_POB_DES"_s, u"Villanueva"_s},
        {u"V_CP_DES"_s, u"28004"_s},
        {u"V_COD_AGE_DES"_s, u"000001"_s},
        {u"V_COD_PRO_DES"_s, u"28"_s},
        {u"V_COD_PAIS"_s, u"ES"_s},
        {u"D_FEC_INI"_s, core::DateTime::fromDate(QDate::currentDate())},
        {u"D_FEC_FIN"_s, core::DateTime::fromDate(QDate::currentDate().addDays(90))},
        {u"SD_HORA_REC_INI"_s, standingTime(9, 0)},
        {u"SD_HORA_REC_FIN"_s, standingTime(12, 0)},
        {u"I_BUL"_s, 2},
        {u"F_PESO"_s, 7.5},
        {u"F_BASE_IMP"_s, 10.0},
        {u"F_IMPUESTO"_s, 2.1},
        {u"F_PORTE_DEB"_s, 12.1},
        {u"V_OBS"_s, u"Llamar antes de pasar"_s},
        {u"B_LUN"_s, true},
        {u"B_JUEV"_s, true},
    };
    return fields;
}

// The user's entry: "Nuevo", then the values typed.
void enterNewStandingPickup()
{
    g_form->Edicion().tbtnNuevoClick();
    MemTable& t = g_form->RecFija().Tabla();
    for (const auto& [name, value] : standingFields())
        t.setValue(name, value);
}

// The form's save of the entered row, numbered by the server, under the edit's save key (the
// peer's request is captured without one, so that each of its posts stores a row too).
void saveEnteredStandingPickup(bool keyed = true)
{
    const recfijas::ResultadoRecFija r = recfijas::GrabaRecFija(g_form->RecFija().Tabla(), g_form->ModoApertura(),
                                                                keyed ? g_form->RecFija().ClaveGrabacion() : QString());
    if (!r.grabada || g_form->RecFija().Clave().trimmed().isEmpty())
        throw std::runtime_error("the standing pickup was not saved: " + r.mensaje.toStdString());
}

// The form browsing the saved row again, as after its save.
void browseSavedStandingPickup()
{
    g_form->Edicion().ActivaEdicion(false);
}

// The reply of ExecuteCommandEx read into a message, as the client's proxy reads it.
void readStandingSaveReply(remoting::BinMessage& message, const QByteArray& reply)
{
    message.readReply(reply);
    int result = 0;
    std::optional<remoting::DataParameterArray> outputs;
    message.readInteger("Result"_L1, result);
    message.readArray("aOutputParameters"_L1, outputs);
    message.finishReading();
    message.releaseBody();
    benchmark::DoNotOptimize(outputs);
}

// The client's save and the peer's post of its bytes taking turns, one each an iteration; each
// side's CPU is the calling thread's around its own part, the user's entry outside both.
void BM_StandingPickupSaveBesideCurl(benchmark::State& state)
{
    bench::CurlPost post(g_server->binUrl(), g_saveRequest);
    remoting::BinMessage message;
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        enterNewStandingPickup();
        const double oursBefore = bench::threadCpuSeconds();
        saveEnteredStandingPickup();
        const double peerBefore = bench::threadCpuSeconds();
        ours += peerBefore - oursBefore;
        if (!post.perform()) {
            state.SkipWithError("curl failed");
            break;
        }
        readStandingSaveReply(message, post.reply());
        peer += bench::threadCpuSeconds() - peerBefore;
        browseSavedStandingPickup();
    }
    state.counters["ours_cpu_us"] = benchmark::Counter(ours * 1e6 / double(state.iterations()));
    state.counters["curl_cpu_us"] = benchmark::Counter(peer * 1e6 / double(state.iterations()));
    state.counters["request_bytes"] = double(g_saveRequest.size());
}
BENCHMARK(BM_StandingPickupSaveBesideCurl)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A saved entry read back from the server holds what the entry held; the save's request captured
// at the channel, the peer's post of it answered; the server warmed.
void standingSavePrepare()
{
    enterNewStandingPickup();
    saveEnteredStandingPickup();
    browseSavedStandingPickup();
    const QString code = g_form->RecFija().Clave();
    const MemTable& t = g_form->RecFija().Tabla();
    for (const auto& [name, value] : standingFields())
        if (!(t.value(name) == value))
            throw std::runtime_error("the save wrote back another " + name.toStdString() + " than the entry's");
    g_form->MuestraRecFija(code);
    if (g_form->RecFija().Clave() != code)
        throw std::runtime_error("the saved standing pickup cannot be read back");
    for (const auto& [name, value] : standingFields())
        if (!(t.value(name) == value))
            throw std::runtime_error("the server stored another " + name.toStdString() + " than the entry's: "
                                     + t.value(name).toString().toStdString());
    auto capture = std::make_shared<bench::CapturingChannel>(g_server->binUrl());
    fcdmMantenimientos->rsMantenimientos.setChannel(capture);
    {
        const auto back = qScopeGuard([] { fcdmMantenimientos->rsMantenimientos.setChannel(CanalPrincipal()); });
        enterNewStandingPickup();
        saveEnteredStandingPickup(false);
        browseSavedStandingPickup();
    }
    if (capture->requests.size() != 1 || !capture->request.contains("PA_GRABA_RECFIJA"))
        throw std::runtime_error("the save made " + std::to_string(capture->requests.size()) + " calls to the maintenance service");
    g_saveRequest = capture->request;
    bench::CurlPost post(g_server->binUrl(), g_saveRequest);
    if (!post.perform() || post.reply().isEmpty())
        throw std::runtime_error("curl failed");
    for (int i = 0; i < 20; ++i) {
        enterNewStandingPickup();
        saveEnteredStandingPickup();
        browseSavedStandingPickup();
    }
}

int standingSaveBenchRun()
{
    bench::DemoPickupSession session({u"bbtnRecFijas"_s});
    g_server = &session.server;
    // The lookups the descriptions beside the codes read, as the session caches them.
    TfcdmConsultas& consultas = session.modules.consultas;
    for (MemTable* t : {&consultas.tbConsAgencias, &consultas.tbConsTipoServ, &consultas.tbConsVarGen})
        t->open();
    QPointer<TfRecFijas> form = TfFormBase::Nuevo<TfRecFijas>();
    form->setNomMenu(u"bbtnRecFijas"_s);
    form->setModoApertura(moaRecFija);
    form->show();
    g_form = form.data();
    const auto done = qScopeGuard([&form] {
        g_form = nullptr;
        g_server = nullptr;
        delete form.data();
    });
    standingSavePrepare();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::windowsBenchMain(argc, argv, "bench_standingsave", standingSaveBenchRun);
}
