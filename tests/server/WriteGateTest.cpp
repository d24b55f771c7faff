// The stand-in's write gate: every procedure and method that writes keeps the table rights a delta
// keeps, for each kind of session; a refused call stores nothing at all.
#include "tests/support/ShipmentSeed.h"

#include "service/EnvBultosModStructArray.h"
#include "service/EnvDocStructArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QHash>

#include <functional>
#include <latch>
#include <stdexcept>
#include <thread>

using servertest::ServerTestClient;
using testsupport::VeldaServer;
using testsupport::s;

namespace {

using GateInputs = QList<std::pair<QString, core::Variant>>;

// A null variant stands for a party that is absent, such as the user of a customer's session. Some
// inputs below pass an empty QString() instead, which is a value and not a null, so the two can't
// be swapped freely when a case is edited.
const core::Variant gateNone = core::Variant::null();
// The GUIDs are written here without braces while the seed's U_GUID_DOC has them. gateGuidD is the
// document of 000003's shipment 0000000007, out of sight of branch 000001; gateGuidA hangs from
// shipment 0000000001 of 000001, which customer CLI1 sees. Changing one here means changing the
// matching seed row too.
const QString gateGuidD = s("0F0F0F0F-1111-2222-3333-444455556666");
const QString gateGuidA = s("0A0A0A0A-1111-2222-3333-444455556666");

// The shipment seed with branch 000003 of another centre and shipments to judge the roads by:
// D 000003's own, with its document; E 000003's delivered by 000001, with its notices; O 000003's
// sent from 000001; G two of 000003 under one
// short code, the first (origin 000002) out of 000001's sight, the second delivered by 000001; F
// two of 000001 under one short code; H customer CLI2's; a document of the seed's first shipment
// and a pickup of CLI1 with a destination; a pickup of 000002 and one of CLI1 not yet validated.
const QString gateSeed = servertest::shipmentSeed + s(
    "row\tAGENCIAS\tV_COD=000003\tV_NOM=Tercera\tV_COD_CR=CR0003\tB_PROPIA=1\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000003\tV_COD_AGE_ORI=000003\tV_ALBARAN=0000000007\tV_COD_AGE_DES=000003\tV_COD_CLI=CLI9\tI_BUL=1\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000003\tV_COD_AGE_ORI=000003\tV_ALBARAN=0000000008\tV_COD_AGE_DES=000001\tI_BUL=1\tV_OBS=de fuera\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000003\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000030\tV_COD_AGE_DES=000002\tI_BUL=1\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000003\tV_COD_AGE_ORI=000003\tV_ALBARAN=0000000030\tV_COD_AGE_DES=000001\tI_BUL=1\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000020\tV_COD_AGE_DES=000001\tI_BUL=1\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000020\tV_COD_AGE_DES=000001\tI_BUL=1\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000040\tV_COD_AGE_DES=000001\tV_COD_CLI=CLI2\tI_BUL=1\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000003\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000031\tV_COD_AGE_DES=000003\tI_BUL=1\n"
    "row\tENV_AVISOS\tV_COD_AGE_CARGO=000003\tV_COD_AGE_ORI=000003\tV_ALBARAN=0000000008\tV_DES_DIR_EMAILS=des@example.com\n"
    "row\tENV_DOC\tV_COD_AGE_CARGO=000003\tV_COD_AGE_ORI=000003\tV_ALBARAN=0000000007\tI_ID=1\tV_NOM_FIC=contrato.pdf\tU_GUID_DOC={"
    "0F0F0F0F-1111-2222-3333-444455556666}\n"
    "row\tENV_DOC\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tI_ID=2\tV_NOM_FIC=albaran.pdf\tU_GUID_DOC={"
    "0A0A0A0A-1111-2222-3333-444455556666}\n"
    "row\tRECOGIDAS\tV_COD=R000000001\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_CLI=CLI1\tB_VALIDADA=1\n"
    "row\tREC_DESTINOS\tV_COD_REC=R000000001\tI_ID=1\tV_NOM=Destino\n"
    "row\tRECOGIDAS\tV_COD=R000000002\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_COD_CLI=CLI2\tB_VALIDADA=0\n"
    "row\tRECOGIDAS\tV_COD=R000000003\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_CLI=CLI1\tB_VALIDADA=0\n"
    "row\tCONS_AGENCIAS\tV_COD=000001\tV_NOM=Uno\tB_ACTIVA=1\n"
    "row\tCONS_TIPO_SERV\tV_COD=24\tV_DES=24 horas\tB_ACTIVO=1\n");

// Chooses both the logged-in client (client()) and the saving party sent in the inputs
// (gateParty), so a case should use the same kind for the two. The first three count as staff and
// send a user code; Customer and Department send a customer code and a branch instead.
enum class GateKind { Branch, Region, Admin, Customer, Department };

// A new standing pickup of customer CLI1 of 000001 that passes every check of PA_GRABA_RECFIJA:
// only the write gate judges it.
GateInputs gateStandingPickup()
{
    // The same day is both start and end, taken from the clock at the time of the run, so the
    // period never becomes a past one as the test ages.
    const core::Variant today(core::DateTime::fromDate(QDate::currentDate()));
    return servertest::fileInputs("pa_graba_recfija.tsv",
                                  {{s("vCod"), s(" ")}, {s("vCodAgeCargo"), s("000001")}, {s("dFecIni"), today}, {s("dFecFin"), today},
                                   {s("vCodTipoServ"), s("24")}, {s("vCodCli"), s("CLI1")}, {s("vCPOri"), s("28001")}, {s("vCPDes"), s("28001")},
                                   {s("bRecProgWeb"), false}});
}

// The saving party of each kind's session, as the client sends it.
GateInputs gateParty(GateKind kind, const char* user, const char* customer, const char* department, const char* branch)
{
    // Staff kinds fill in the user and leave customer, department and branch null; the others do
    // the reverse. Branch gives USU1 with three nulls, while Department gives a null user, CLI1,
    // DEP1 and 000001. The codes are the ones SetUp logs in with. The input names come in as
    // arguments because the procedures call them differently: vCodUsuGraba in one, vCodUsuAlta or
    // vCodUsu in others.
    const bool staff = kind == GateKind::Branch || kind == GateKind::Region || kind == GateKind::Admin;
    return {{s(user), staff ? core::Variant(s(kind == GateKind::Branch ? "USU1" : kind == GateKind::Region ? "ADMCR" : "ADM")) : gateNone},
            {s(customer), staff ? gateNone : core::Variant(s("CLI1"))},
            {s(department), kind == GateKind::Department ? core::Variant(s("DEP1")) : gateNone},
            {s(branch), staff ? gateNone : core::Variant(s("000001"))}};
}

// A new shipment of PA_GRABA_ENVIO with one parcel, saved by the kind's session; changes by name.
GateInputs gateShipment(GateKind kind, const char* cargo, const char* ori, const char* albaran, const GateInputs& changes = {})
{
    // The destination defaults to the charge branch, so a shipment charged by 000001 is also
    // delivered by 000001 unless a change says otherwise. Cases that edit a stored shipment
    // delivered elsewhere must send vCodAgeDes themselves, or they would move it as well.
    GateInputs values{{s("vCodAgeCargo"), s(cargo)}, {s("vCodAgeOri"), s(ori)},   {s("vAlbaran"), s(albaran)},
                      {s("vCodAgeDes"), s(cargo)},   {s("vCPOri"), s("28001")},   {s("vCPDes"), s("28002")},
                      {s("iDoc"), 0},                {s("iPaq"), 1},              {s("bInsert"), true},
                      {s("bProvisional"), false},    {s("bRetorno"), false},      {s("vCodTipoServ"), s("24")}};
    // The shipment's own customer and department are set here, and the saver's come from gateParty
    // on the next step. They are separate inputs, which lets a case keep DEP1 as the saver and put
    // DEP2 on the shipment.
    if (kind == GateKind::Customer || kind == GateKind::Department)
        values += GateInputs{{s("vCodCli"), s("CLI1")}, {s("vCodCliDep"), kind == GateKind::Department ? core::Variant(s("DEP1")) : gateNone}};
    values += gateParty(kind, "vCodUsuGraba", "vCodCliGraba", "vCodCliDepGraba", "vCodAgeGraba");
    // Changes go in last and replace an input of the same name, so each name is sent once and a
    // change can override the party too. A name that is not in the list yet, such as vObs or
    // fReembolso, is appended.
    for (const auto& change : changes) {
        const auto it = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == change.first; });
        if (it != values.end())
            it->second = change.second;
        else
            values.append(change);
    }
    return servertest::fileInputs("pa_graba_envio.tsv", values);
}

// A reading of parcel 001 at PL1 by the kind's session, by short code unless an origin is given.
GateInputs gateReading(GateKind kind, const char* cargo, const char* albaran, const char* ori = nullptr)
{
    // The origin decides the kind of search: without one, vAgeOri is empty and
    // bBuscaPorCargoAlbaran is true, so the shipment is looked up by charge branch and note alone.
    // With one, the full key is sent and the flag is false. Passing an empty text instead of
    // nullptr would send an empty origin with the flag off.
    return GateInputs{{s("vAgeCar"), s(cargo)},      {s("vAgeOri"), ori ? s(ori) : QString()}, {s("vAlbaran"), s(albaran)},
                      {s("vBulto"), s("001")},       {s("vCodPto"), s("PL1")},                 {s("vCodRepAlta"), gateNone},
                      {s("dFechaHora"), gateNone},       {s("bVerificaEnvio"), true},              {s("bValidaEnvio"), true},
                      {s("bDevuelveLeidos"), true},  {s("bVerificaLeido"), false},             {s("bBuscaPorCargoAlbaran"), ori == nullptr}}
           + gateParty(kind, "vCodUsu", "vCodCliAlta", "vCodCliDepAlta", "vCodAgeAlta");
}

// Each test gets a new fixture, hence its own directory, database, server and five logged-in
// sessions; rows stored by one test are not seen by another.
class WriteGateTest : public ::testing::Test {
protected:
    // A failed login here is fatal, so Google Test doesn't run the test body. Otherwise a session
    // that never logged in could be refused for that reason and the cases would seem to pass.
    void SetUp() override
    {
        ASSERT_TRUE(branch.loginSimple(s("USU1"), s("secreto")));
        ASSERT_TRUE(region.loginSimple(s("ADMCR"), s("x")));
        ASSERT_TRUE(admin.loginSimple(s("ADM"), s("x")));
        ASSERT_TRUE(customer.loginCustomer(s("000001"), s("CLI1"), s("c")));
        ASSERT_TRUE(department.loginDepartment(s("000001"), s("CLI1"), s("DEP1"), s("d")));
    }

    // There is no default: Branch leaves the switch and takes the last return. A kind added to the
    // enum without a case of its own would also get the branch's session, so add its case here
    // together with its member and its login in SetUp.
    ServerTestClient& client(GateKind kind)
    {
        switch (kind) {
        case GateKind::Region: return region;
        case GateKind::Admin: return admin;
        case GateKind::Customer: return customer;
        case GateKind::Department: return department;
        case GateKind::Branch: break;
        }
        return branch;
    }

    // "OUTPUT=value" of the procedure's answer, "ServerError" when it raises one.
    static QString outcome(ServerTestClient& c, const char* procedure, const GateInputs& inputs, const char* output)
    {
        // Stays unset when the call raises before answering, which is why the loop below tests it
        // before reading a count.
        std::optional<remoting::DataParameterArray> outputs;
        const QString error = servertest::serverException(
            [&] { c.mantenimientos->ExecuteCommandEx(s(procedure), servertest::parameters(inputs), outputs); });
        // A raised error wins over any output, so a case can expect the error's name and a
        // returned code through the same string. An iCodErrorOut of 3 comes back as
        // "iCodErrorOut=3", a raised server error as "ServerError".
        if (!error.isEmpty())
            return error;
        for (int i = 0; outputs && i < outputs->Count(); ++i)
            if (outputs->ItemAt(i)->Name == QLatin1StringView(output))
                return s(output) + u'=' + outputs->ItemAt(i)->Value.toString();
        // A missing output gives a text of its own, which matches no expected answer, so a
        // misspelt output name fails the test. The settlement case passes "-" as the name because
        // it expects an error; if the call went through it would read "no -".
        return s("no ") + s(output);
    }

    // What each of sessions of branch user USU1 answered, each calling at the same time.
    QStringList atOnce(int sessions, const std::function<QString(ServerTestClient&, int)>& call)
    {
        // All the sessions are created and logged in one after another before any thread starts,
        // so the only thing that runs at once is the call under test. The pointers keep each
        // client at a fixed address while the vector grows.
        std::vector<std::unique_ptr<ServerTestClient>> clients;
        for (int i = 0; i < sessions; ++i) {
            clients.push_back(std::make_unique<ServerTestClient>(server));
            // ASSERT_TRUE can't be used in a function that returns a value, so a refused login
            // throws. No thread exists yet at this point, so nothing is left unjoined.
            if (!clients.back()->loginSimple(s("USU1"), s("secreto")))
                throw std::runtime_error("USU1 was refused");
        }
        // Holds every thread until the last one has arrived, then lets them go together. Without
        // it the first threads could finish before the last were created, and the calls would
        // hardly overlap. The count must equal the number of threads, or they would wait for ever.
        std::latch start(sessions);
        // Sized before the threads start: each thread writes only its own element and none
        // appends, so the list needs no lock. It must not be copied while they run, because a
        // shared QList would detach on the next write. Element i is the answer of session i, which
        // callers rely on to tell odd from even sessions.
        QStringList answers(sessions);
        std::vector<std::thread> threads;
        // The index is captured by value because the loop goes on changing its own; everything
        // else is by reference and outlives the threads, which are joined before the return. An
        // exception that left the thread's function would end the process, so call has to give its
        // result as text, as outcome does with a server error.
        for (int i = 0; i < sessions; ++i)
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                answers[i] = call(*clients[size_t(i)], i);
            });
        for (std::thread& t : threads)
            t.join();
        return answers;
    }

    // The whole stored content as text. Comparing it before and after a call shows a stray row in
    // any table it covers, not just in the one the call was meant to write.
    QString dump() const { return testsupport::storedDump(database); }
    // Reads the file directly, not through the server, so the session's rights do not filter what
    // it sees. Values of several rows are joined with '|'. SQLite's group_concat skips nulls, and
    // a null in a '||' expression makes the whole expression null, so columns that may be null
    // need coalesce or their row vanishes from the result.
    QString column(const char* table, const char* where, const char* what) const
    {
        return QString::fromUtf8(testsupport::storedBlob(database, QStringLiteral("SELECT group_concat(%1, '|') FROM %2 WHERE %3")
                                                                        .arg(QLatin1StringView(what), QLatin1StringView(table),
                                                                             QLatin1StringView(where))));
    }

    // The declaration order matters. Members are built from top to bottom and destroyed in
    // reverse: the directory must exist before the database path, the path before the server that
    // opens it, and the server before its clients. At the end the clients go first, then the
    // server, and the directory last.
    testsupport::TempDir dir;
    const QString database = dir.file(s("gate.db"));
    // The options are built in a lambda called on the spot, which reads database through this;
    // that works only while database is declared above. The seed and the file path go in together,
    // so the server and the direct reads of dump() and column() work on the same file.
    VeldaServer server{[this] {
        VeldaServer::Options o;
        o.seed = gateSeed;
        o.arguments = {s("--database"), database};
        return o;
    }()};
    ServerTestClient branch{server};
    ServerTestClient region{server};
    ServerTestClient admin{server};
    ServerTestClient customer{server};
    ServerTestClient department{server};
};

} // namespace

// Table of refusals. Each case names the session, makes one call and gives the exact answer
// expected; the loop at the end also checks that the stored content did not change. The form of
// refusal differs by procedure: an error code, a false, a refused delta or a raised error, and the
// same reason may have another number in another procedure.
TEST_F(WriteGateTest, EveryWriteOutsideTheSessionsRightsIsRefusedAndStoresNothing)
{
    const auto fecha = core::Variant(core::DateTime::fromDate(QDate::currentDate().addDays(14)));
    // An empty origin turns on the search by short code, as a null one does in gateReading. So
    // date("000003", "0000000007", "") looks for the note alone, and date("000003", "0000000007",
    // "000003") for the full key.
    const auto date = [&](const char* cargo, const char* albaran, const char* ori) {
        return GateInputs{{s("dFecEntr"), fecha},          {s("vCodAgeCar"), s(cargo)},           {s("vCodAgeOri"), s(ori)},
                          {s("vAlbaran"), s(albaran)},     {s("vCodAgeDes"), s("000001")},        {s("bBorraCodRep"), true},
                          {s("bBuscaPorCargoAlbaran"), QString::fromLatin1(ori).isEmpty()},     {s("bIncidencia"), false},
                          {s("bEstPendNuevoRep"), false},  {s("bModoConsultaErrores"), false}};
    };
    // The charge branch is also sent as the origin, so this fits only shipments where both are the
    // same, such as 000001/000001/0000000001.
    const auto state = [&](GateKind kind, const char* cargo, const char* albaran) {
        return GateInputs{{s("vAgeCar"), s(cargo)},         {s("vAgeOri"), s(cargo)},        {s("vAlbaran"), s(albaran)},
                          {s("vCodEst"), s("ENT")},         {s("vCodRepGraba"), QString()},  {s("dFechaHora"), gateNone},
                          {s("bImpDig"), false},            {s("bPantResInci"), false},      {s("bProcManual"), true},
                          {s("bIncCambioEstado"), false}}
               + gateParty(kind, "vCodUsuGraba", "vCodCliGraba", "vCodCliDepGraba", "vCodAgeGraba");
    };
    // The shipment is fixed and overwriting is asked for, so an existing proof is not what stops
    // the call. Kinds other than Branch send an empty user.
    const auto pod = [&](GateKind kind) {
        return servertest::fileInputs("pa_graba_pod_envio.tsv",
                                      {{s("vCodAgeCargo"), s("000001")}, {s("vCodAgeOri"), s("000001")}, {s("vAlbaran"), s("0000000001")},
                                       {s("vNom"), s("Receptor")}, {s("dFecHoraEntr"), core::Variant(core::DateTime::now())},
                                       {s("bSobreescribe"), true},
                                       {s("vCodUsuGraba"), kind == GateKind::Branch ? core::Variant(s("USU1")) : core::Variant(QString())}});
    };
    // Sends the charge branch as origin too. Sending and resending are both forced and an address
    // is given, which leaves the right to the shipment as the thing to judge.
    const auto message = [&](GateKind kind, const char* cargo, const char* albaran) {
        return GateInputs{{s("vCodAgeCargo"), s(cargo)}, {s("vCodAgeOri"), s(cargo)}, {s("vAlbaran"), s(albaran)},
                          {s("bForzarEnvio"), true},     {s("vVia"), s("E")},           {s("vRecep"), s("R")},
                          {s("vMoviles"), gateNone},         {s("vDirEmails"), s("a@b.es")}, {s("bReenviar"), true},
                          {s("vCodRepAlta"), gateNone},      {s("bAltaManual"), true}}
               + gateParty(kind, "vCodUsuAlta", "vCodCliAlta", "vCodCliDepAlta", "vCodAgeAlta");
    };
    // One new document row with id -1 and a server folder in the backslash form. The test's last
    // checks look for the same folder with forward slashes under the server's files.
    const auto document = [](const QString& guid) {
        EnvDocStructArray a;
        EnvDocStruct& d = a.AddNew();
        d.intId = -1;
        d.strGuidDoc = guid;
        d.strNomFic = s("otro.pdf");
        d.strDirDocServ = s("2026\\1217\\");
        return a;
    };
    // The target is always 000001/000001/0000000001, which every session here but the department's
    // case list reaches with its own rights, so what varies is the GUID and the kind of session.
    // The code starts at -1, so a call that left it unset would show as "intCodErrorOut=-1" and
    // match no case.
    const auto envDoc = [&](ServerTestClient& c, const QString& guid) {
        std::optional<EnvDocStructArray> nuevos = document(guid);
        int code = -1;
        c.mantenimientos->GrabaEnvDoc(s("000001"), s("000001"), s("0000000001"), EnvDocStructArray(), nuevos, code);
        return s("intCodErrorOut=%1").arg(code);
    };
    // A refused piece is answered with false and not with an error. It sends the same folder as
    // document(), and since the bytes would go to a file, the database comparison can't see them;
    // the file checks at the end of the test do.
    const auto piece = [&](ServerTestClient& c, const QString& guid) {
        return c.mantenimientos->TransfiereFraccionDocumento(guid, s("ENVDOC"), QByteArray("pieza"), true, s("2026\\1217\\"))
                   ? s("true") : s("false");
    };
    // The codes go in one call, so a mixed list tests whether one pickup out of sight stops the
    // others. A success gives "validated", which no case expects.
    const auto validates = [](ServerTestClient& c, const QStringList& codes) {
        const QString error = servertest::serverException([&] { c.mantenimientos->ValidaRecogidas(servertest::strings(codes)); });
        return error.isEmpty() ? s("validated") : error;
    };
    const auto closes = [](ServerTestClient& c, const core::DateTime& day) {
        const QString error =
            servertest::serverException([&] { c.mantenimientos->CierreRecogidasManual(servertest::strings({s("REP01")}), day); });
        return error.isEmpty() ? s("closed") : error;
    };
    // Builds an update of one row. Names, old values and new values are matched by position, so
    // the three lists need the same length and order. Old and new keep the same key; only the last
    // column differs in the cases below.
    const auto delta = [&](ServerTestClient& c, const char* table, const QStringList& names, const QList<core::Variant>& old,
                           const QList<core::Variant>& values) {
        dataset::Delta d;
        d.tableName = s(table);
        for (const QString& n : names)
            d.fields.append(dataset::Field(n, dataset::FieldType::String, 250));
        dataset::DeltaChange change;
        change.id = 1;
        change.type = dataset::ChangeType::Update;
        change.oldValues = old;
        change.newValues = values;
        d.changes.append(change);
        // The server reports on each change in the returned stream instead of raising. Only a
        // status of Resolved counts as applied, so any other status reads as "refused".
        const QByteArray results = c.mantenimientos->UpdateData(dataset::TableStream::writeDelta(d)).value_or(QByteArray());
        const QList<dataset::ChangeResult> r = dataset::TableStream::readResults(results);
        return r.value(0).status == dataset::ChangeStatus::Resolved ? s("applied") : s("refused");
    };

    // kind picks the session, what names the case in a failure, and answer must match the call's
    // text exactly. The calls capture the helpers above by reference, so they can be run only
    // inside this test. Cases should not depend on each other, as all are compared with the same
    // starting content.
    const struct {
        GateKind kind;
        const char* what;
        std::function<QString(ServerTestClient&)> call;
        const char* answer;
    } cases[] = {
        // No session of the seed has the standing pickups window's "LE" right; a customer or
        // department reads them only.
        {GateKind::Branch, "a standing pickup of its branch without the window's right",
         [&](auto& c) { return outcome(c, "PA_GRABA_RECFIJA", gateStandingPickup(), "iCodErrorOut"); }, "iCodErrorOut=7"},
        {GateKind::Admin, "a standing pickup of its branch without the window's right",
         [&](auto& c) { return outcome(c, "PA_GRABA_RECFIJA", gateStandingPickup(), "iCodErrorOut"); }, "iCodErrorOut=7"},
        {GateKind::Customer, "its own standing pickup",
         [&](auto& c) { return outcome(c, "PA_GRABA_RECFIJA", gateStandingPickup(), "iCodErrorOut"); }, "iCodErrorOut=7"},
        {GateKind::Department, "its customer's standing pickup",
         [&](auto& c) { return outcome(c, "PA_GRABA_RECFIJA", gateStandingPickup(), "iCodErrorOut"); }, "iCodErrorOut=7"},
        // Branch 000001.
        {GateKind::Branch, "a shipment charged, sent and delivered by another branch",
         [&](auto& c) { return outcome(c, "PA_GRABA_ENVIO", gateShipment(GateKind::Branch, "000002", "000002", "0000000501"), "iCodErrorOut"); },
         "iCodErrorOut=3"},
        {GateKind::Branch, "a shipment seen as destination moved to another",
         [&](auto& c) {
             // Shipment 0000000008 is charged and sent by 000003 and delivered by 000001, so the
             // branch sees it as destination alone. Naming 000002 as the new destination would
             // take it out of the session's own sight.
             return outcome(c, "PA_GRABA_ENVIO",
                            gateShipment(GateKind::Branch, "000003", "000003", "0000000008", {{s("bInsert"), false}, {s("vCodAgeDes"), s("000002")}}),
                            "iCodErrorOut");
         },
         "iCodErrorOut=3"},
        {GateKind::Branch, "a shipment seen only as destination given to another customer",
         [&](auto& c) {
             // The destination is sent as it is stored, 000001, because gateShipment would
             // otherwise put the charge branch 000003 there. That leaves the customer as the
             // change to be refused, and not a move of the shipment.
             return outcome(c, "PA_GRABA_ENVIO",
                            gateShipment(GateKind::Branch, "000003", "000003", "0000000008",
                                         {{s("bInsert"), false}, {s("vCodAgeDes"), s("000001")}, {s("vCodCli"), s("CLI1")}}),
                            "iCodErrorOut");
         },
         "iCodErrorOut=3"},
        {GateKind::Branch, "an incident of a shipment it only sends",
         [&](auto& c) {
             // Built by hand because the delta helper makes updates and this is an insert, with no
             // old values. Shipment 0000000031 is charged and delivered by 000003; 000001 appears
             // in its key as origin and nothing more.
             dataset::Delta d;
             d.tableName = s("ENV_INCIDENCIAS");
             for (const char* n : {"V_COD_AGE_CARGO", "V_COD_AGE_ORI", "V_ALBARAN", "I_ID", "V_COD_TIPO_INC"})
                 d.fields.append(dataset::Field(s(n), dataset::FieldType::String, 10));
             dataset::DeltaChange change;
             change.id = 1;
             change.type = dataset::ChangeType::Insert;
             change.newValues = {s("000003"), s("000001"), s("0000000031"), s("1"), s("AUS")};
             d.changes.append(change);
             const QByteArray results = c.mantenimientos->UpdateData(dataset::TableStream::writeDelta(d)).value_or(QByteArray());
             return dataset::TableStream::readResults(results).value(0).status == dataset::ChangeStatus::Resolved ? s("applied") : s("refused");
         },
         "refused"},
        {GateKind::Branch, "the notices of a shipment seen only as destination",
         [&](auto& c) {
             // The key and the old address equal the seeded ENV_AVISOS row, so the update can't be
             // refused as outdated; the new address is the single difference.
             return delta(c, "ENV_AVISOS", {s("V_COD_AGE_CARGO"), s("V_COD_AGE_ORI"), s("V_ALBARAN"), s("V_DES_DIR_EMAILS")},
                          {s("000003"), s("000003"), s("0000000008"), s("des@example.com")},
                          {s("000003"), s("000003"), s("0000000008"), s("otro@example.com")});
         },
         "refused"},
        {GateKind::Branch, "a reading of an unseen shipment", [&](auto& c) { return outcome(c, "PA_GRABA_TRAZA_ENVIO", gateReading(GateKind::Branch, "000003", "0000000007", "000003"), "iCodError"); },
         "iCodError=4"},
        {GateKind::Branch, "a reading by the short code of two seen shipments",
         [&](auto& c) { return outcome(c, "PA_GRABA_TRAZA_ENVIO", gateReading(GateKind::Branch, "000001", "0000000020"), "iCodError"); }, "iCodError=5"},
        {GateKind::Branch, "a delivery date by the short code of an unseen shipment",
         [&](auto& c) { return outcome(c, "PA_CAMBIA_FEC_ENTR_ENVIO", date("000003", "0000000007", ""), "iCodError"); }, "iCodError=1"},
        {GateKind::Branch, "a delivery date by the short code of two seen shipments",
         [&](auto& c) { return outcome(c, "PA_CAMBIA_FEC_ENTR_ENVIO", date("000001", "0000000020", ""), "iCodError"); }, "iCodError=3"},
        {GateKind::Branch, "a courier by the short code of two seen shipments",
         [&](auto& c) {
             // Note 0000000020 is stored twice under charge branch 000001, with origins 000001 and
             // 000002, and the session sees both. The short code can't choose between them, so the
             // call must refuse and not take the first. This procedure says so with 4, the reading
             // with 5 and the delivery date with 3.
             return outcome(c, "PA_ASIGNA_REP_ENVIO",
                            {{s("vAgeCar"), s("000001")}, {s("vAgeOri"), QString()}, {s("vAlbaran"), s("0000000020")}, {s("vAgeDes"), s("000001")},
                             {s("vCodRep"), s("REP01")}, {s("vCodUsuAlta"), s("USU1")}, {s("bBuscaPorCargoAlbaran"), true}},
                            "iCodError");
         },
         "iCodError=4"},
        {GateKind::Branch, "a message of an unseen shipment", [&](auto& c) { return outcome(c, "PA_GRABA_MENSAJE_AE", message(GateKind::Branch, "000003", "0000000007"), "bInsertado"); },
         "ServerError"},
        {GateKind::Branch, "another branch's document GUID on its own shipment", [&](auto& c) { return envDoc(c, gateGuidD); }, "intCodErrorOut=2"},
        {GateKind::Branch, "a piece of another branch's document", [&](auto& c) { return piece(c, gateGuidD); }, "false"},
        {GateKind::Branch, "a delta on an unseen shipment",
         [&](auto& c) {
             // The remark goes from null, as seeded, to a text. The old values match the stored
             // row, so what is left to refuse is the right to the shipment itself.
             return delta(c, "ENVIOS", {s("V_COD_AGE_CARGO"), s("V_COD_AGE_ORI"), s("V_ALBARAN"), s("V_OBS")},
                          {s("000003"), s("000003"), s("0000000007"), gateNone}, {s("000003"), s("000003"), s("0000000007"), s("mio")});
         },
         "refused"},
        {GateKind::Branch, "a penalty of an unseen shipment",
         [&](auto& c) {
             return outcome(c, "PA_PENALIZA_ENVIO",
                            {{s("vCodAgeCargo"), s("000003")}, {s("vCodAgeOri"), s("000003")}, {s("vAlbaran"), s("0000000007")},
                             {s("vCodCRPena"), s("CR0001")}, {s("vCodPena"), s("P1")}, {s("vCodUsuAlta"), s("USU1")}},
                            "iCodErrorOut");
         },
         "iCodErrorOut=1"},
        {GateKind::Branch, "the settlement of an unseen shipment",
         [&](auto& c) { return outcome(c, "PA_LIQ_CLI", {{s("vEnvio"), s("0000030000030000000007")}, {s("bPrecioCerrado"), false}}, "-"); },
         "ServerError"},
        {GateKind::Branch, "a digitised proof of an unseen shipment",
         [&](auto& c) {
             int code = -1;
             c.mantenimientos->GrabaImgComprobante(s("000003"), s("000003"), s("0000000007"), QByteArray("jpeg"), s("USU1"), code);
             return s("intCodErrorOut=%1").arg(code);
         },
         "intCodErrorOut=1"},
        // The regional centre of 000001.
        {GateKind::Region, "a shipment charged by another centre's branch",
         [&](auto& c) { return outcome(c, "PA_GRABA_ENVIO", gateShipment(GateKind::Region, "000003", "000003", "0000000502"), "iCodErrorOut"); },
         "iCodErrorOut=3"},
        {GateKind::Region, "a delivery date of another centre's shipment",
         [&](auto& c) { return outcome(c, "PA_CAMBIA_FEC_ENTR_ENVIO", date("000003", "0000000007", "000003"), "iCodError"); }, "iCodError=1"},
        // The administration reads every row, and still cannot take a GUID twice, store a text past its column or
        // read a short code that two shipments share.
        {GateKind::Admin, "a document GUID stored already", [&](auto& c) { return envDoc(c, gateGuidD); }, "intCodErrorOut=2"},
        {GateKind::Admin, "a supervisor's reading by the short code of two seen shipments",
         [&](auto& c) {
             // The supervisor's procedure takes the inputs of an ordinary reading plus four of its
             // own, all off or null here. The administration sees both shipments with note
             // 0000000020, so wide rights make the short code no less ambiguous.
             return outcome(c, "PA_GRABA_TRAZ_CONTROL_SUP",
                            gateReading(GateKind::Admin, "000001", "0000000020")
                                + GateInputs{{s("bCodAgeDes"), false}, {s("vCodAgeDes"), gateNone}, {s("bFecEntr"), false}, {s("dFecEntr"), gateNone}},
                            "iCodError");
         },
         "iCodError=5"},
        {GateKind::Admin, "a remark longer than its column",
         [&](auto& c) {
             // The administration may write this shipment, so the 300 characters are what is wrong
             // with it. The refusal is a raised error and not one of the procedure's codes, and
             // the text must not be cut and stored.
             return outcome(c, "PA_GRABA_ENVIO", gateShipment(GateKind::Admin, "000001", "000001", "0000000503", {{s("vObs"), QString(300, u'x')}}),
                            "iCodErrorOut");
         },
         "ServerError"},
        // Customer CLI1.
        {GateKind::Customer, "a reading of another customer's shipment",
         [&](auto& c) { return outcome(c, "PA_GRABA_TRAZA_ENVIO", gateReading(GateKind::Customer, "000002", "0000000002", "000002"), "iCodError"); },
         "iCodError=4"},
        {GateKind::Customer, "a reading by the short code of another customer's shipment",
         [&](auto& c) { return outcome(c, "PA_GRABA_TRAZA_ENVIO", gateReading(GateKind::Customer, "000001", "0000000040"), "iCodError"); }, "iCodError=4"},
        {GateKind::Customer, "a state of its own shipment",
         [&](auto& c) { return outcome(c, "PA_GRABA_ESTADO_ENVIO", state(GateKind::Customer, "000001", "0000000001"), "iCodError"); }, "iCodError=4"},
        {GateKind::Customer, "a state by hand",
         [&](auto& c) {
             // All three start at -1 so an output left unset can't pass for a zero. Only the first
             // is judged. The integer fecha hides the date of the same name declared at the top of
             // the test.
             int error = -1, info = -1, fecha = -1;
             c.mantenimientos->GrabaEnvEstados(s("000001"), s("000001"), s("0000000001"), s("ENT"), false, true, s("000001"), gateNone, error, info,
                                               fecha);
             return s("iCodError=%1").arg(error);
         },
         "iCodError=4"},
        {GateKind::Customer, "a proof of delivery", [&](auto& c) { return outcome(c, "PA_GRABA_POD_ENVIO", pod(GateKind::Customer), "iCodErrorOut"); },
         "iCodErrorOut=6"},
        {GateKind::Customer, "a pickup's destination",
         [&](auto& c) {
             // Points at the destination seeded for pickup R000000001, I_ID 1, whose name is
             // "Destino". The pickup belongs to CLI1, so the customer can see it; if the call went
             // through, the name would turn into "Cambiado" and the content comparison would fail.
             return outcome(c, "PA_GRABA_REC_DESTINOS",
                            servertest::fileInputs("pa_graba_rec_destinos.tsv",
                                                   {{s("vCodRec"), s("R000000001")}, {s("iId"), 1}, {s("vNom"), s("Cambiado")}, {s("bBorrar"), false}}),
                            "iCodErrorOut");
         },
         "iCodErrorOut=1"},
        {GateKind::Customer, "a state of its own pickup, whose states it reads only",
         [&](auto& c) {
             return outcome(c, "PA_GRABA_ESTADO_RECOGIDA",
                            servertest::fileInputs("pa_graba_estado_recogida.tsv",
                                                   {{s("vCod"), s("R000000001")}, {s("vCodEst"), s("ENT")}, {s("vCodUsuGraba"), QString()}}),
                            "iCodError");
         },
         "iCodError=4"},
        {GateKind::Customer, "a shipment charged by another branch",
         [&](auto& c) { return outcome(c, "PA_GRABA_ENVIO", gateShipment(GateKind::Customer, "000002", "000002", "0000000504"), "iCodErrorOut"); },
         "iCodErrorOut=3"},
        {GateKind::Customer, "another customer's delivery note",
         [&](auto& c) { return outcome(c, "PA_GRABA_ENVIO", gateShipment(GateKind::Customer, "000001", "000002", "0000000040"), "iCodErrorOut"); },
         "iCodErrorOut=12"},
        {GateKind::Customer, "a piece of its own shipment's document", [&](auto& c) { return piece(c, gateGuidA); }, "false"},
        {GateKind::Customer, "a document of its own shipment", [&](auto& c) { return envDoc(c, s("0B0B0B0B-1111-2222-3333-444455556666")); },
         "intCodErrorOut=1"},
        {GateKind::Customer, "a pickup's destination linked to its shipment",
         [&](auto& c) {
             // The shipment code is one text of 22 digits: two branch codes of six and a note of
             // ten, here 000001, 000001 and 0000000001. Both the shipment and the pickup are
             // within the customer's sight, so it is writing the link that is refused.
             return outcome(c, "PA_ASIGNA_ENVIO_REC_DESTINO",
                            {{s("vCodEnvio"), s("0000010000010000000001")}, {s("vCodRec"), s("R000000001")}, {s("iIdRecDestino"), 1},
                             {s("bEstRealizado"), false}, {s("bAddEstRecGenEnv"), false}},
                            "iCodErrorOut");
         },
         "iCodErrorOut=1"},
        {GateKind::Customer, "a message of another customer's shipment",
         [&](auto& c) {
             // Shipment 0000000040 belongs to CLI2, though its branch is the customer's own. The
             // party is written out by hand with the names this procedure uses; it refuses with a
             // code, while the two message procedures tested with message() raise an error.
             return outcome(c, "PA_GRABA_MENSAJE",
                            GateInputs{{s("iId"), gateNone}, {s("vTipo"), s("G")}, {s("vVia"), s("E")}, {s("vDirEmails"), s("a@b.es")},
                                       {s("vCodEnvio"), s("0000010000010000000040")}, {s("vTexto"), s("Hola")}, {s("vRecep"), s("R")},
                                       {s("bReenviar"), true}, {s("bInsert"), true}, {s("vCodRepAlta"), gateNone},
                                       {s("vCodAgeAlta"), s("000001")}}
                                + GateInputs{{s("vCodUsuAlta"), gateNone}, {s("vCodCliAlta"), s("CLI1")}, {s("vCodCliDepAlta"), gateNone}},
                            "iCodError");
         },
         "iCodError=6"},
        {GateKind::Customer, "a penalty", [&](auto& c) {
             return outcome(c, "PA_PENALIZA_ENVIO",
                            {{s("vCodAgeCargo"), s("000001")}, {s("vCodAgeOri"), s("000001")}, {s("vAlbaran"), s("0000000001")},
                             {s("vCodCRPena"), s("CR0001")}, {s("vCodPena"), s("P1")}},
                            "iCodErrorOut");
         },
         "ServerError"},
        {GateKind::Customer, "its shipment's parcels",
         [&](auto& c) {
             // Changes the reference of one parcel of a shipment the customer can see. The
             // document and parcel totals are outputs the method requires but are not part of the
             // answer.
             EnvBultosModStructArray cambios;
             EnvBultosModStruct& b = cambios.AddNew();
             b.strCodAgeCargo = s("000001");
             b.strCodAgeOri = s("000001");
             b.strAlbaran = s("0000000001");
             b.strBul = s("001");
             b.strRef = s("mia");
             int code = -1, doc = 0, paq = 0;
             c.mantenimientos->ModificaEnvBultos(cambios, code, doc, paq);
             return s("intCodError=%1").arg(code);
         },
         "intCodError=1"},
        // Department DEP1 of CLI1.
        {GateKind::Department, "its shipment moved to another department",
         [&](auto& c) {
             // The change replaces the shipment's department and leaves the saver's,
             // vCodCliDepGraba, at DEP1. The stored shipment is the department's own, so what must
             // be judged is the row as it would be after the save, not just the row as it was.
             return outcome(c, "PA_GRABA_ENVIO",
                            gateShipment(GateKind::Department, "000001", "000001", "0000000001", {{s("bInsert"), false}, {s("vCodCliDep"), s("DEP2")}}),
                            "iCodErrorOut");
         },
         "iCodErrorOut=3"},
        {GateKind::Department, "a shipment of another department",
         [&](auto& c) {
             // The same mismatch on a new shipment: bInsert stays true, so there is no stored row
             // to compare with and the refusal has to come from the values sent.
             return outcome(c, "PA_GRABA_ENVIO", gateShipment(GateKind::Department, "000001", "000001", "0000000505", {{s("vCodCliDep"), s("DEP2")}}),
                            "iCodErrorOut");
         },
         "iCodErrorOut=3"},
        {GateKind::Department, "a reading of a shipment without its customer",
         [&](auto& c) { return outcome(c, "PA_GRABA_TRAZA_ENVIO", gateReading(GateKind::Department, "000001", "0000000003", "000001"), "iCodError"); },
         "iCodError=4"},
        {GateKind::Department, "an incident of its shipment",
         [&](auto& c) {
             // The method fills many outputs, all of which need a variable here; the code alone is
             // judged. The department's own shipment is used, so the refusal is about incidents
             // and not about sight of the shipment.
             int code = -1, resInc = 0;
             bool resuelta = false;
             core::Variant id, tipo, des, alta, idActu, tipoActu, desActu, ageAct, nomAgeAct, resAbiertas;
             c.mantenimientos->GrabaIncidenciaEnvio(s("000001"), s("000001"), s("0000000001"), s("AUS"), s("obs"), gateNone, s("000001"),
                                                    false, core::DateTime(), code, id, tipo, des, alta, resuelta, idActu, tipoActu, desActu,
                                                    ageAct, nomAgeAct, resAbiertas, resInc);
             return s("intCodErrorOut=%1").arg(code);
         },
         "intCodErrorOut=1"},
        {GateKind::Department, "a message of a shipment without its customer",
         [&](auto& c) { return outcome(c, "PA_GRABA_MENSAJE_ET", message(GateKind::Department, "000001", "0000000003"), "bInsertado"); },
         "ServerError"},
        // The pickup reports' methods: a validation with one pickup out of sight validates none.
        {GateKind::Branch, "its pickup validated with another branch's",
         [&](auto& c) { return validates(c, {s("R000000003"), s("R000000002")}); }, "ServerError"},
        {GateKind::Region, "another centre's pickup validated", [&](auto& c) { return validates(c, {s("R000000002")}); }, "ServerError"},
        {GateKind::Customer, "its pickup validated with another customer's",
         [&](auto& c) { return validates(c, {s("R000000003"), s("R000000002")}); }, "ServerError"},
        {GateKind::Department, "a pickup of its customer but of no department validated",
         [&](auto& c) { return validates(c, {s("R000000003")}); }, "ServerError"},
        {GateKind::Branch, "a code longer than its column validated", [&](auto& c) { return validates(c, {s("R0000000031")}); }, "ServerError"},
        {GateKind::Customer, "its branch's pickups closed by hand", [&](auto& c) { return closes(c, core::DateTime::today()); }, "ServerError"},
        {GateKind::Branch, "yesterday's pickups closed by hand",
         [&](auto& c) { return closes(c, core::DateTime::fromDate(QDate::currentDate().addDays(-1))); }, "CodedServerError"},
    };
    // Taken once, after the logins of SetUp and before the first case, so whatever a login may
    // store is not blamed on a case. If one case did leave something behind, every later
    // comparison would fail as well: look at the first failure.
    const QString before = dump();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // EXPECT and not ASSERT, so one wrong answer does not hide the cases after it.
        EXPECT_EQ(c.call(client(c.kind)), QString::fromLatin1(c.answer));
        EXPECT_EQ(dump(), before) << "nothing of a refused call is stored";
    }
    // Document pieces go to files, which the database comparison does not cover. These are the two
    // GUIDs sent through piece(), one by the branch and one by the customer.
    EXPECT_FALSE(QFile::exists(server.filesRoot() + s("/ENVDOC/2026/1217/") + gateGuidD));
    EXPECT_FALSE(QFile::exists(server.filesRoot() + s("/ENVDOC/2026/1217/") + gateGuidA));
}

TEST_F(WriteGateTest, AllowedWritesStillWorkAndAShortCodeFindsTheShipmentTheSessionSees)
{
    // Branch 000001 sees only the second shipment of 000003's short code: the reading and the
    // validation go on that one, the other stays as it was.
    EXPECT_EQ(outcome(branch, "PA_GRABA_TRAZA_ENVIO", gateReading(GateKind::Branch, "000003", "0000000030"), "iCodError"), s("iCodError=0"));
    // The readings are filtered by note alone, so a row for the other shipment, with origin
    // 000002, would show up here as a second value.
    EXPECT_EQ(column("ENV_TRAZ_DET_BUL", "V_ALBARAN = '0000000030'", "V_COD_AGE_ORI"), s("000003"));
    // The pair stands for origins 000002 and 000003: the unseen shipment stays at 0 and the one
    // read goes to 1. The seed sets no B_VALIDADO for either, so without coalesce a null would be
    // skipped and the result would be just "1".
    EXPECT_EQ(column("ENVIOS", "V_ALBARAN = '0000000030' ORDER BY V_COD_AGE_ORI", "coalesce(B_VALIDADO, 0)"), s("0|1"));

    // A customer reads its own parcel by short code and saves its own shipment, with the notices
    // and the first state the save writes for it.
    EXPECT_EQ(outcome(customer, "PA_GRABA_TRAZA_ENVIO", gateReading(GateKind::Customer, "000001", "0000000001"), "iCodError"), s("iCodError=0"));
    EXPECT_EQ(outcome(customer, "PA_GRABA_ENVIO", gateShipment(GateKind::Customer, "000001", "000001", "0000000601",
                                                          {{s("vRemDirEmails"), s("cli@uno.es")}}),
                      "iCodErrorOut"),
              s("iCodErrorOut=0"));
    // Checks both the shipment's customer and the customer recorded as its creator; they are
    // separate columns, filled from separate inputs.
    EXPECT_EQ(column("ENVIOS", "V_ALBARAN = '0000000601'", "V_COD_CLI || ';' || V_COD_CLI_ALTA"), s("CLI1;CLI1"));
    EXPECT_EQ(column("ENV_AVISOS", "V_ALBARAN = '0000000601'", "V_REM_DIR_EMAILS"), s("cli@uno.es"));
    EXPECT_EQ(outcome(department, "PA_GRABA_ENVIO", gateShipment(GateKind::Department, "000001", "000001", "0000000602"), "iCodErrorOut"),
              s("iCodErrorOut=0"));
    // A foreign origin alone is no reason to refuse: charge branch and destination are both
    // 000001, the session's own. It is the counterpart of the refused case in which all three are
    // 000002.
    EXPECT_EQ(outcome(branch, "PA_GRABA_ENVIO", gateShipment(GateKind::Branch, "000001", "000002", "0000000603"), "iCodErrorOut"),
              s("iCodErrorOut=0"));

    // The offline upload takes the creator and the validation from the session, and leaves out a
    // row that the shipment save refuses and a note another customer's shipment holds.
    dataset::MemTable filas;
    filas.setObjectName(s("tbEnviosLocal"));
    // The order in which fields are added is the order of the values set further down: seven
    // texts, then I_PAQ, F_REEMBOLSO and B_VALIDADO. A field added in the middle would shift every
    // value after it.
    for (const char* campo : {"V_COD_AGE_CARGO", "V_COD_AGE_ORI", "V_ALBARAN", "V_CP_ORI", "V_CP_DES", "V_COD_USU_ALTA", "V_COD_CLI"})
        filas.addField(dataset::Field(QString::fromLatin1(campo), dataset::FieldType::String, 20));
    filas.addField(dataset::Field(s("I_PAQ"), dataset::FieldType::Integer));
    filas.addField(dataset::Field(s("F_REEMBOLSO"), dataset::FieldType::Float));
    filas.addField(dataset::Field(s("B_VALIDADO"), dataset::FieldType::Boolean));
    filas.open();
    // One row that should be stored, one with a negative cash on delivery and one whose note
    // CLI2's shipment already has. They travel in a single upload, so the test also shows that a
    // bad row does not take the good one with it.
    for (const auto& [albaran, reembolso] : {std::pair{"9000000001", 10.0}, std::pair{"9000000002", -5.0}, std::pair{"0000000040", 0.0}}) {
        filas.append();
        // The row with note 0000000040 gets origin 000002, while the stored shipment has 000001.
        // The full keys therefore differ, and it is the shared charge branch and note that must
        // keep the row out.
        const char* origen = albaran[0] == '0' ? "000002" : "000001";
        // The row claims ADM as its creator and says it is validated, neither of which a customer
        // may decide. The checks below expect no user, CLI1 as creating customer and 0 as
        // validation.
        const QList<core::Variant> valores{s("000001"), s(origen), s(albaran), s("28001"), s("28002"), s("ADM"), s("CLI1"), 1, reembolso, true};
        for (int i = 0; i < valores.size(); ++i)
            filas.setValue(i, valores[i]);
        filas.post();
    }
    customer.mantenimientos->GrabaEnviosSC(dataset::TableStream::write(filas, {}), s("L0001"));
    // The underscore matches any last digit, so both 9000000001 and 9000000002 would be listed if
    // stored. The missing user needs coalesce, since a null would blank the whole joined text and
    // hide the row. The final 1 is I_BUL, which comes from the one parcel sent in I_PAQ.
    EXPECT_EQ(column("ENVIOS", "V_ALBARAN LIKE '900000000_'",
                     "V_ALBARAN || ';' || coalesce(V_COD_USU_ALTA, '-') || ';' || V_COD_CLI_ALTA || ';' || B_VALIDADO || ';' || I_BUL"),
              s("9000000001;-;CLI1;0;1"))
        << "a negative cash on delivery is refused";
    // Filters by note alone, so a second row under origin 000002 would appear after a '|'. The
    // customer is still CLI2, which shows the upload did not overwrite it either.
    EXPECT_EQ(column("ENVIOS", "V_ALBARAN = '0000000040'", "V_COD_AGE_ORI || ';' || V_COD_CLI"), s("000001;CLI2"))
        << "another customer's note is stored once, as it was";
}

TEST_F(WriteGateTest, OneExplicitDeliveryNoteSavedByTwentySessionsAtOnceIsStoredOnce)
{
    constexpr int sessions = 20;
    const QStringList answers = atOnce(sessions, [](ServerTestClient& c, int i) {
        // Half of them from another origin: the note is the charge branch's, whatever the origin.
        return outcome(c, "PA_GRABA_ENVIO", gateShipment(GateKind::Branch, "000001", i % 2 ? "000002" : "000001", "0000000700"), "iCodErrorOut");
    });
    // One winner is required, whichever it is, and the other nineteen must get code 12. Counting
    // both answers leaves no room for a third kind of result, such as a raised error from a clash
    // between transactions. The joined answers are printed if the count is wrong.
    EXPECT_EQ(answers.count(s("iCodErrorOut=0")), 1) << answers.join(u' ').toStdString();
    EXPECT_EQ(answers.count(s("iCodErrorOut=12")), sessions - 1) << answers.join(u' ').toStdString();
    // Counts by charge branch and note and leaves the origin out, because half the sessions sent
    // another one. Two stored rows would read "000001|000001".
    EXPECT_EQ(column("ENVIOS", "V_COD_AGE_CARGO = '000001' AND V_ALBARAN = '0000000700'", "V_COD_AGE_CARGO"), s("000001"));
}

// Sessions saving at once take turns on the server's transactions: each stores its own rows with
// stamps of its own, and one whose rows the gate refuses leaves nothing, the others' rows staying.
TEST_F(WriteGateTest, SessionsSavingAtOnceStoreTheirOwnStampedRowsAndARefusedOneNothing)
{
    constexpr int sessions = 16;
    // Ten digits padded with zeros, so note(3) is "0000000803". The equal width also lets the
    // BETWEEN further down compare the notes as text.
    const auto note = [](int i) { return s("%1").arg(800 + i, 10, 10, QChar(u'0')); };
    const QStringList answers = atOnce(sessions, [&](ServerTestClient& c, int i) {
        // The odd ones save into branch 000002, which the branch's session may not write.
        const QByteArray albaran = note(i).toLatin1();
        // Even sessions use 000001 for charge and origin, odd ones 000002; the destination follows
        // the charge branch, so an odd shipment touches the session's branch nowhere. The two
        // kinds alternate so that refused saves run among accepted ones.
        return outcome(c, "PA_GRABA_ENVIO", gateShipment(GateKind::Branch, i % 2 ? "000002" : "000001", i % 2 ? "000002" : "000001", albaran.constData()),
                       "iCodErrorOut");
    });
    QStringList stored;
    // answers[i] belongs to session i whatever order they finished in, so parity tells what to
    // expect. Sixteen sessions leave eight notes in stored, 0000000800 to 0000000814 by twos,
    // already in ascending order.
    for (int i = 0; i < sessions; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers[i], i % 2 ? s("iCodErrorOut=3") : s("iCodErrorOut=0"));
        if (i % 2 == 0)
            stored.append(note(i));
    }
    const char* saved = "V_ALBARAN BETWEEN '0000000800' AND '0000000815' ORDER BY V_ALBARAN";
    // The join puts the branch in front of every note but the first, which gets it from the left
    // operand: "0000010000000800|0000010000000802" and so on. A row of a refused session would
    // begin with 000002 and break the match.
    EXPECT_EQ(column("ENVIOS", saved, "V_COD_AGE_CARGO || V_ALBARAN"), s("000001") + stored.join(s("|000001")));
    // Each row gives 1 when it has both stamps and 0 when either is missing, so eight ones are
    // expected.
    EXPECT_EQ(column("ENVIOS", saved, "U_GUID IS NOT NULL AND RV_VERSION IS NOT NULL"), QStringList(stored.size(), s("1")).join(u'|'));
    // Having a stamp is not enough, as two saves at once could have taken the same one. With eight
    // rows, "8;8" means that no GUID and no version is repeated; both places of the pattern take
    // the same number.
    EXPECT_EQ(QString::fromUtf8(testsupport::storedBlob(database, s("SELECT count(DISTINCT U_GUID) || ';' || count(DISTINCT RV_VERSION) FROM "
                                                                   "ENVIOS WHERE V_ALBARAN BETWEEN '0000000800' AND '0000000815'"))),
              s("%1;%1").arg(stored.size()))
        << "each save stamps its own rows alone";
    EXPECT_EQ(column("ENV_AVISOS", saved, "V_ALBARAN"), stored.join(u'|')) << "each save's notices, none of a refused one";
}

// A new shipment without a note takes the one after the highest of its charge branch as a number,
// whoever stored the rows (here beside the server, as an import would, one of them not padded), and
// sessions saving at once each take the next.
TEST_F(WriteGateTest, ANewShipmentsNoteIsTheOneAfterTheBranchsHighestAsANumberWhoeverStoredTheRows)
{
    // The oracle: every row of the branch read, no index.
    const auto nextByScan = [&] {
        // Works out the expected note apart from the server. The cast makes the comparison
        // numeric, and printf pads the result to the ten digits the server must answer. NOT
        // INDEXED makes SQLite read the table itself, so the result can't depend on an index the
        // server may use.
        return QString::fromUtf8(testsupport::storedBlob(
            database, s("SELECT printf('%010d', max(CAST(V_ALBARAN AS INTEGER)) + 1) FROM ENVIOS NOT INDEXED WHERE V_COD_AGE_CARGO = '000001'")));
    };
    const auto saveNew = [&](ServerTestClient& c) {
        // An empty note asks the server to choose one. The answer read is the note and not the
        // error code, so a refused save would also fail to match.
        return outcome(c, "PA_GRABA_ENVIO", gateShipment(GateKind::Branch, "000001", "000001", ""), "vAlbaranOut");
    };
    // Must be read before the save: afterwards the new shipment is the highest and the scan would
    // give the note after it.
    const QString first = nextByScan();
    EXPECT_EQ(saveNew(branch), s("vAlbaranOut=") + first);

    // As text "4999999" sorts after "0005000000"; as numbers it is lower. Another branch's higher
    // note does not count.
    testsupport::storedExec(database, s("INSERT INTO ENVIOS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN) VALUES "
                                        "('000001', '000002', '0005000000'), ('000001', '000001', '4999999'), ('000002', '000002', '0009000000')"));
    // Checks the expected value itself first. The branch's rows include 5000000 and 4999999, so
    // the next is 5000001; comparing as text would start from 4999999 and give 5000000, and
    // counting branch 000002 would give 9000001. It is fatal because the later numbers start from
    // this one.
    ASSERT_EQ(nextByScan(), s("0005000001"));
    EXPECT_EQ(saveNew(branch), s("vAlbaranOut=0005000001"));

    constexpr int sessions = 8;
    QStringList answers = atOnce(sessions, [&](ServerTestClient& c, int) { return saveNew(c); });
    // Which session gets which note depends on the order they ran in, so the answers are sorted
    // before comparing. Text order equals numeric order here because every note has the same
    // width.
    answers.sort();
    QStringList expected;
    // The save just before took 5000001, so eight sessions must get 5000002 to 5000009, each once.
    // A repeated note or a gap would change the sorted list.
    for (int i = 0; i < sessions; ++i)
        expected.append(s("vAlbaranOut=%1").arg(5000002 + i, 10, 10, QChar(u'0')));
    EXPECT_EQ(answers, expected);
    // The highest stored note is now 5000009 and the next 5000010, which confirms that the notes
    // answered are also those in the table.
    EXPECT_EQ(nextByScan(), s("%1").arg(5000002 + sessions, 10, 10, QChar(u'0')));
}

// Takes the list of text inputs from the procedure's catalogue instead of naming them, so an input
// added there is tested without touching this test. Each is sent alone at 102400 characters in an
// otherwise valid shipment, which must not be saved or leave anything behind.
TEST_F(WriteGateTest, AHundredKilobytesInAnyTextInputOfTheShipmentSaveAreRefused)
{
    const QString before = dump();
    const QString large(100 * 1024, u'x');
    QFile f(QStringLiteral(VELDA_SOURCE_DIR "/service/catalogues/pa_graba_envio.tsv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    int texts = 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // The cells are direction, name and type. value() gives an empty cell when the line is too
        // short, so the blank piece after the last line break is skipped like any line that is not
        // an input of type string.
        const QList<QByteArray> cells = line.split('\t');
        if (cells.value(0) != "in" || cells.value(2) != "string")
            continue;
        const QString name = QString::fromLatin1(cells.value(1));
        SCOPED_TRACE(name.toStdString());
        ++texts;
        // The large text replaces the usual value when gateShipment already sends that input and
        // is added when it does not. The same note can be used on every turn because no earlier
        // turn stored it.
        const QString answer = outcome(branch, "PA_GRABA_ENVIO", gateShipment(GateKind::Branch, "000001", "000001", "0000000800", {{name, large}}),
                                       "iCodErrorOut");
        // Any refusal will do, as the reason depends on the input: an oversized branch code may
        // fail a check with its own code before a length is looked at. What is ruled out is
        // success.
        EXPECT_NE(answer, s("iCodErrorOut=0"));
        EXPECT_EQ(dump(), before);
    }
    // Without this, a catalogue with another layout would give no matching lines and the test
    // would pass having tried nothing.
    EXPECT_GT(texts, 40);
    // A NUL and a count beyond a 32-bit integer are refused too.
    EXPECT_EQ(outcome(branch, "PA_GRABA_ENVIO", gateShipment(GateKind::Branch, "000001", "000001", "0000000801", {{s("vObs"), QString(s("a") + QChar(0) + s("b"))}}),
                      "iCodErrorOut"),
              s("ServerError"));
    // Each count fits a 32-bit integer by itself, but together they make 4294967294, about twice
    // the largest one. The sum must raise an error and not wrap round to a negative number of
    // parcels.
    EXPECT_EQ(outcome(branch, "PA_GRABA_ENVIO",
                      gateShipment(GateKind::Branch, "000001", "000001", "0000000802", {{s("iDoc"), 2147483647}, {s("iPaq"), 2147483647}}),
                      "iCodErrorOut"),
              s("ServerError"));
    // A negative cash on delivery is refused with a code of the procedure and not a raised error.
    // The offline upload above leaves out a row for the same reason.
    EXPECT_EQ(outcome(branch, "PA_GRABA_ENVIO", gateShipment(GateKind::Branch, "000001", "000001", "0000000803", {{s("fReembolso"), -1.0}}),
                      "iCodErrorOut"),
              s("iCodErrorOut=33"));
    // A finite number that a double can hold, so it arrives as a valid value and has to be refused
    // for its size.
    EXPECT_EQ(outcome(branch, "PA_GRABA_ENVIO", gateShipment(GateKind::Branch, "000001", "000001", "0000000804", {{s("fValor"), 1e308}}),
                      "iCodErrorOut"),
              s("ServerError"));
    // One comparison covers the last four calls together; if it fails, their separate answers are
    // the place to start.
    EXPECT_EQ(dump(), before);
}
