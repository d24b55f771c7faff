// A charge is saved and cancelled by PA_GRABA_CARGO and PA_ANULA_CARGO on the stand-in: the server
// gives the code, the creator and the times, answers each refused save with its code and stores
// nothing then, and a save sent again after a lost reply stores one charge. The rights of CARGOS
// let each kind of session change what the charge window lets it change, whatever road it takes.
#include "tests/support/ServerTestClient.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>

#include <latch>
#include <thread>
#include <vector>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;
using namespace Qt::Literals::StringLiterals;

namespace {

using Values = QList<std::pair<QString, core::Variant>>;
using dataset::ChangeType;

// Shipment S (0000010000020000000001) is charged by 000001, sent by 000002 and delivered by
// 000004, for customer CLI1 and its department DEP1; shipment T of 000003 only 000003 sees. Pickup
// R000000001 is 000001's, of CLI1. Charges: 0000000001 of S, charged by 000001, borne by 000002;
// 0000000002 the same of a type not claimable; 0000000003 claimed by 000002; 0000000004 of the
// pickup; 0000000005 resolved. Types: A1 additional and E1 extra, NR not claimable, AD for
// administrators, AU automatic, EX kept to 000004, OF inactive.
const QString chargeLogins = s(
    "row\tAGENCIAS\tV_COD=000003\tV_NOM=Tercera\tV_COD_CR=CR0003\tB_PROPIA=1\n"
    "row\tAGENCIAS\tV_COD=000004\tV_NOM=Cuarta\tV_COD_CR=CR0004\tB_PROPIA=1\n"
    "login\tu2\tkind=user\tcod=USU2\tpass=x\tage=000002\ttipo=1\n"
    "login\tu3\tkind=user\tcod=USU3\tpass=x\tage=000003\ttipo=1\n"
    "login\tu4\tkind=user\tcod=USU4\tpass=x\tage=000004\ttipo=1\n"
    "login\tusl\tkind=user\tcod=USUSL\tpass=x\tage=000001\ttipo=1\n"
    "login\tadmr\tkind=user\tcod=ADMR\tpass=x\tage=000001\ttipo=3\n"
    "advanced\tadmr\tnom=ResCargos\tvalor=True\n"
    "login\tc3\tkind=customer\tcod=CLI3\tage=000002\tpass=c\n"
    "right\tusl\tmenu=bbtnCargos\ttipo=SL\n");

// Each seed row ends at its \n, so a continuation literal must open with \t or two columns run
// together. Shipment S carries weight 2.5 and value 30 and the pickup 4 and 9, while the seeded
// charges hold 0 in F_PESO_ORI and F_VALOR: a new charge showing 2.5/30.0 therefore got them from
// the shipment. The seeded codes end at 0000000005, and the tests count on the next one being
// 0000000006.
const QString chargeRows = s(
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000001\tV_COD_AGE_DES=000004\tV_COD_CLI=CLI1"
    "\tV_COD_CLI_DEP=DEP1\tI_BUL=1\tF_PESO_ORI=2.5\tF_VALOR=30\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000003\tV_COD_AGE_ORI=000003\tV_ALBARAN=0000000009\tV_COD_AGE_DES=000003\tI_BUL=1\n"
    "row\tRECOGIDAS\tV_COD=R000000001\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_CLI=CLI1\tB_VALIDADA=1\tF_PESO=4\tF_VALOR=9\n"
    "row\tCONS_TIPO_CAR\tV_COD=A1\tV_DES=Adicional\tV_TIPO=A\tB_ACTIVO=1\tB_GEN_AUT=0\tB_SOLO_ADMIN=0\tB_NO_RECLAMABLE=0\tB_PREC_MAN=0\n"
    "row\tCONS_TIPO_CAR\tV_COD=E1\tV_DES=Extra\tV_TIPO=E\tB_ACTIVO=1\tB_GEN_AUT=0\tB_SOLO_ADMIN=0\tB_NO_RECLAMABLE=0\tB_PREC_MAN=0\n"
    "row\tCONS_TIPO_CAR\tV_COD=NR\tV_DES=Sin reclamar\tV_TIPO=A\tB_ACTIVO=1\tB_GEN_AUT=0\tB_SOLO_ADMIN=0\tB_NO_RECLAMABLE=1\tB_PREC_MAN=0\n"
    "row\tCONS_TIPO_CAR\tV_COD=AD\tV_DES=De administración\tV_TIPO=A\tB_ACTIVO=1\tB_GEN_AUT=0\tB_SOLO_ADMIN=1\tB_NO_RECLAMABLE=0\tB_PREC_MAN=0\n"
    "row\tCONS_TIPO_CAR\tV_COD=AU\tV_DES=Automático\tV_TIPO=A\tB_ACTIVO=1\tB_GEN_AUT=1\tB_SOLO_ADMIN=0\tB_NO_RECLAMABLE=0\tB_PREC_MAN=0\n"
    "row\tCONS_TIPO_CAR\tV_COD=EX\tV_DES=De la cuarta\tV_TIPO=A\tB_ACTIVO=1\tB_GEN_AUT=0\tB_SOLO_ADMIN=0\tB_NO_RECLAMABLE=0\tB_PREC_MAN=0\n"
    "row\tCONS_TIPO_CAR\tV_COD=OF\tV_DES=Inactivo\tV_TIPO=A\tB_ACTIVO=0\tB_GEN_AUT=0\tB_SOLO_ADMIN=0\tB_NO_RECLAMABLE=0\tB_PREC_MAN=0\n"
    "row\tCONS_TIPO_CAR_EXC_AGE\tV_COD_TIPO_CAR=EX\tV_COD_AGE=000004\n"
    "row\tCONS_TIPO_ESTADOS\tV_COD=ENT\tV_DES=Entregado\tB_ACTIVO=1\tV_APLICABLE=A\tB_AUTOMATICO=0\n"
    "row\tCARGOS\tV_COD=0000000001\tV_COD_AGE_CARGA=000001\tV_COD_AGE_SOP=000002\tV_COD_TIPO_CAR=A1\tV_TIPO=A"
    "\tV_COD_ENVIO=0000010000020000000001\tF_PRECIO_REP=10\tF_PRECIO_SOP=10\tF_UNIDADES=1\tB_RECLAM=0\tB_ANULADO=0\tF_PESO_ORI=0\tF_VALOR=0\n"
    "row\tCARGOS\tV_COD=0000000002\tV_COD_AGE_CARGA=000001\tV_COD_AGE_SOP=000002\tV_COD_TIPO_CAR=NR\tV_TIPO=A"
    "\tV_COD_ENVIO=0000010000020000000001\tF_PRECIO_REP=5\tF_PRECIO_SOP=5\tF_UNIDADES=1\tB_RECLAM=0\tB_ANULADO=0\tF_PESO_ORI=0\tF_VALOR=0\n"
    "row\tCARGOS\tV_COD=0000000003\tV_COD_AGE_CARGA=000001\tV_COD_AGE_SOP=000002\tV_COD_TIPO_CAR=A1\tV_TIPO=A"
    "\tV_COD_ENVIO=0000010000020000000001\tF_PRECIO_REP=7\tF_PRECIO_SOP=7\tF_UNIDADES=1\tB_RECLAM=1\tV_DES_RECLAM=Tarde"
    "\tV_COD_USU_RECLAM=USU2\tD_FEC_HORA_RECLAM=2024-03-01T10:00:00\tB_ANULADO=0\tF_PESO_ORI=0\tF_VALOR=0\n"
    "row\tCARGOS\tV_COD=0000000004\tV_COD_AGE_CARGA=000001\tV_COD_AGE_SOP=000001\tV_COD_TIPO_CAR=E1\tV_TIPO=E"
    "\tV_COD_REC=R000000001\tF_PRECIO_REP=3\tF_PRECIO_SOP=3\tF_UNIDADES=2\tB_RECLAM=0\tB_ANULADO=0\tF_PESO_ORI=0\tF_VALOR=0\n"
    "row\tCARGOS\tV_COD=0000000005\tV_COD_AGE_CARGA=000001\tV_COD_AGE_SOP=000002\tV_COD_TIPO_CAR=A1\tV_TIPO=A"
    "\tV_COD_ENVIO=0000010000020000000001\tF_PRECIO_REP=1\tF_PRECIO_SOP=1\tF_UNIDADES=1\tB_RECLAM=1\tV_DES_RECLAM=Roto"
    "\tB_ANULADO=1\tV_DES_RESOL=Aceptado\tV_COD_USU_RESOL=ADMR\tF_PESO_ORI=0\tF_VALOR=0\n");

// The key joins the charging branch (6 characters), the origin branch (6) and the delivery note
// (10): 000001 + 000002 + 0000000001, 22 characters. The report's join cuts it at the same places,
// 1, 7 and 13.
const QString chargeShipment = s("0000010000020000000001");

// The read-only login usl is left out of the windowRights list on purpose: its right on bbtnCargos
// is the SL line at the end of chargeLogins. Every other kind of session used by the cases has its
// login named here.
const QString chargeSeed = servertest::testSeed
                           + servertest::windowRights({s("u1"), s("u2"), s("u3"), s("u4"), s("cr"), s("adm"), s("admr"), s("c1"), s("c3"), s("d1")},
                                                      {s("bbtnCargos")})
                           + chargeLogins + chargeRows;

// The sessions of the cases: the charging branch, the bearing one, one that only sees the
// shipment, another, the regional centre of 000001, an administrator without and with
// "ResCargos", the shipment's customer, another customer, its department, a read-only profile.
enum class Who { Charging, Bearing, Seeing, Other, Region, Admin, Resolver, Customer, OtherCustomer, Department, ReadOnly };

// A field that does not apply is an empty string, not a null pointer, because chargeInputs and
// SetUp look at the first character (*l.user, *l.customer) to tell which kind of session it is.
struct Login {
    const char* user;
    const char* branch;
    const char* customer;
    const char* department;
};

// Single source for who each session is: SetUp logs in with it, chargeInputs fills in the creator
// from it, and the access matrix takes the session's own branch and user from it. A changed entry
// therefore moves the login and the inputs together.
Login loginOf(Who who)
{
    // A new enumerator needs its case here, and must be placed before ReadOnly, which SetUp takes
    // as the last one.
    switch (who) {
    case Who::Charging: return {"USU1", "000001", "", ""};
    case Who::Bearing: return {"USU2", "000002", "", ""};
    case Who::Seeing: return {"USU4", "000004", "", ""};
    case Who::Other: return {"USU3", "000003", "", ""};
    case Who::Region: return {"ADMCR", "000001", "", ""};
    case Who::Admin: return {"ADM", "000001", "", ""};
    case Who::Resolver: return {"ADMR", "000001", "", ""};
    case Who::Customer: return {"", "000001", "CLI1", ""};
    case Who::OtherCustomer: return {"", "000002", "CLI3", ""};
    case Who::Department: return {"", "000001", "CLI1", "DEP1"};
    case Who::ReadOnly: return {"USUSL", "000001", "", ""};
    }
    // Reached only with a value outside the enumerators. The pointers of this Login are null, so
    // it must not be passed on to code that reads their first character.
    return {};
}

// The window's 23 inputs for the session: the creator fields as the client sends them (the staff
// user, or the customer, department and branch), the rest given by name.
Values chargeInputs(Who who, const Values& values)
{
    // Staff and customers exclude each other: a non-empty user makes it a staff session.
    // Who::Charging gives USU1 in the three user fields and nothing in the customer ones;
    // Who::Department gives no user, but CLI1, DEP1 and 000001.
    const Login l = loginOf(who);
    const bool staff = *l.user != 0;
    // What does not apply goes as a default-constructed Variant, while cleared charge fields
    // elsewhere go as Variant::null(). Keep the two apart when adding a case.
    const auto party = [](bool given, const char* text) { return given ? core::Variant(s(text)) : core::Variant(); };
    // The claiming and resolving users are filled in on every save, even one that neither claims
    // nor resolves. The claim and resolution tests rely on this to show that the server does not
    // simply store what these two fields bring.
    Values all{{s("vCodUsuReclam"), party(staff, l.user)}, {s("vCodUsuResol"), party(staff, l.user)},
               {s("vCodUsuAlta"), party(staff, l.user)},   {s("vCodCliAlta"), party(!staff, l.customer)},
               {s("vCodCliDepAlta"), party(*l.department != 0, l.department)},
               {s("vCodAgeAlta"), party(!staff, l.branch)}};
    // A value given by the caller wins over the session's default of the same name, which is how a
    // case poses as another creator: vCodUsuAlta = ADM replaces USU1. The search also covers what
    // was already appended, so each name stays in the list once and the last value given holds.
    for (const auto& v : values) {
        const auto it = std::find_if(all.begin(), all.end(), [&](const auto& a) { return a.first == v.first; });
        if (it != all.end())
            it->second = v.second;
        else
            all.append(v);
    }
    return servertest::fileInputs("pa_graba_cargo.tsv", all);
}

// A new charge of type A1 on shipment S charged by the branch given, borne by 000002.
Values newCharge(const char* carga, const Values& changes = {})
{
    // vCod goes without a code, as the server is to give it. The price of 12.5 and the 2 units
    // differ from those of every seeded charge, and the remark "Segundo intento" is what
    // ASaveSentAgainStoresOneCharge counts the stored rows by.
    Values v{{s("vCod"), QString()},          {s("vAgeCarga"), s(carga)},   {s("vAgeSop"), s("000002")},
             {s("vTipoCargo"), s("A1")},      {s("fPrecioRep"), 12.5},      {s("fPrecioSop"), 12.5},
             {s("fUnidades"), 2.0},           {s("dFecha"), core::Variant(core::DateTime::fromDate(QDate::currentDate()))},
             {s("vCodEnvio"), chargeShipment}, {s("vObs"), s("Segundo intento")},
             {s("bReclam"), false},           {s("bAnulado"), false}};
    // A change replaces the input of the same name or is added when the base lacks it. A pickup's
    // charge needs both: vCodEnvio is replaced by null and vCodRecog, which is not in the base, is
    // appended.
    for (const auto& c : changes) {
        const auto it = std::find_if(v.begin(), v.end(), [&](const auto& a) { return a.first == c.first; });
        if (it != v.end())
            it->second = c.second;
        else
            v.append(c);
    }
    return v;
}

// The stored charge as the window sends it back in an edit, with the changes given.
Values storedCharge(const char* code, const char* carga, const char* sop, const char* type, double price, bool claimed,
                    const char* claim, bool cancelled, const char* resolution, const Values& changes = {})
{
    // Everything a case does not mean to change must equal the seeded row, as the server compares
    // the edit with what is stored: a differing price alone is answered 15. One price fills both
    // price fields and the units are 1 on shipment S, so this fits the seeded charges 1, 2, 3 and
    // 5 but not 4, which is a pickup's with 2 units.
    Values v{{s("vCod"), s(code)},          {s("vAgeCarga"), s(carga)},   {s("vAgeSop"), s(sop)},
             {s("vTipoCargo"), s(type)},    {s("fPrecioRep"), price},     {s("fPrecioSop"), price},
             {s("fUnidades"), 1.0},         {s("vCodEnvio"), chargeShipment},
             {s("bReclam"), claimed},       {s("bAnulado"), cancelled},
             {s("vDesReclam"), *claim ? core::Variant(s(claim)) : core::Variant::null()},
             {s("vDesResol"), *resolution ? core::Variant(s(resolution)) : core::Variant::null()}};
    // Unlike newCharge, nothing is appended here: a change must name one of the twelve inputs
    // listed above, because the iterator is used without a check against end().
    for (const auto& c : changes) {
        const auto it = std::find_if(v.begin(), v.end(), [&](const auto& a) { return a.first == c.first; });
        it->second = c.second;
    }
    return v;
}

// Charge 0000000001 exactly as seeded: price 10, unclaimed and not cancelled. A case that passes
// one change therefore tests that change alone, and a call without changes is an edit that alters
// nothing.
Values charge1(const Values& changes = {})
{
    return storedCharge("0000000001", "000001", "000002", "A1", 10, false, "", false, "", changes);
}

// Each test gets its own server on its own database file, with one logged-in client for each Who.
// Tests may therefore store charges and rely on the next code without regard to one another.
class ChargeProceduresTest : public ::testing::Test {
public:
    // Logs every kind of session in before the test body, so that a test can switch between them
    // on one database with client(who).
    void SetUp() override
    {
        // Runs through the enumerators by number, 0 to 10, which needs ReadOnly to stay the last
        // and the values to have no gaps. The client pushed at step i is the one client(Who(i))
        // returns.
        for (int i = 0; i <= int(Who::ReadOnly); ++i) {
            clients.push_back(std::make_unique<ServerTestClient>(server));
            const Who who = Who(i);
            const Login l = loginOf(who);
            bool ok = false;
            // The department must be tested before the customer: its Login also names customer
            // CLI1, and the next branch would log it in as the whole customer.
            if (who == Who::Department)
                ok = clients.back()->loginDepartment(s(l.branch), s(l.customer), s(l.department), s("d"));
            else if (*l.customer)
                ok = clients.back()->loginCustomer(s(l.branch), s(l.customer), s("c"));
            else
                ok = clients.back()->loginSimple(s(l.user), who == Who::Charging ? s("secreto") : s("x"));
            // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
            // client that is not logged in. The number printed is the Who that failed.
            ASSERT_TRUE(ok) << i;
        }
    }

    // The order of clients is the order of Who, as SetUp pushes them. The reference stays valid
    // for the whole test, as the clients are held by pointer and none is removed.
    ServerTestClient& client(Who who) { return *clients[size_t(who)]; }

    // The outputs of the call by name ("ServerError" alone when it raised one).
    QHash<QString, core::Variant> call(Who who, const char* procedure, const Values& inputs, QString* error = nullptr)
    {
        // Stays empty when the call raises before giving any output; the loop below tests it first
        // and then adds nothing.
        std::optional<remoting::DataParameterArray> outputs;
        // serverException runs the call and returns the text of the error it raised, empty when it
        // raised none. A refusal with a code is not an error in this sense: it comes back as a
        // normal output, iCodError.
        const QString raised = servertest::serverException(
            [&] { client(who).mantenimientos->ExecuteCommandEx(s(procedure), servertest::parameters(inputs), outputs); });
        // Set on success too, to an empty text, so that the caller never reads the message of an
        // earlier call.
        if (error)
            *error = raised;
        QHash<QString, core::Variant> out;
        // The key is there only when the call raised. Callers can therefore tell the two kinds of
        // refusal apart with contains("ServerError"), or by the null Variant that a missing key
        // yields.
        if (!raised.isEmpty())
            out.insert(s("ServerError"), raised);
        for (int i = 0; outputs && i < outputs->Count(); ++i)
            out.insert(outputs->ItemAt(i)->Name, outputs->ItemAt(i)->Value);
        return out;
    }
    // Reduces a save to one text that the tables of cases can compare: "0" for stored, the
    // server's code for a refusal, or "ServerError" when the call raised instead of answering.
    QString save(Who who, const Values& values)
    {
        // The same who logs in and fills in the creator, so the creator matches the session unless
        // the values override it. Tests that need more than the code, such as vCodOut or the
        // times, use call directly.
        const auto out = call(who, "PA_GRABA_CARGO", chargeInputs(who, values));
        return out.contains(s("ServerError")) ? s("ServerError") : out.value(s("iCodError")).toString();
    }

    // Takes an SQL expression and a condition on CARGOS and joins the results with '|'. In SQLite
    // a NULL within a || chain makes the whole text NULL, and group_concat skips it, so callers
    // wrap nullable columns in coalesce. The order of the joined rows is not fixed; the callers
    // ask for one row or for an aggregate.
    QString stored(const char* what, const char* where) const
    {
        // Both texts are filled in by a single arg call, which replaces %1 and %2 in one pass: a %
        // in the first text is not taken for a placeholder of the second.
        return QString::fromUtf8(testsupport::storedBlob(
            database, QStringLiteral("SELECT group_concat(x, '|') FROM (SELECT %1 AS x FROM CARGOS WHERE %2)").arg(QLatin1StringView(what), QLatin1StringView(where))));
    }
    // The whole stored state as text. Comparing two dumps catches a change in any table dumped,
    // not just in the charge that a case is about.
    QString dump() const { return testsupport::storedDump(database); }

    // The order of these members matters. They are initialised from the top down: the directory,
    // the path within it, the server that opens that path and then the clients. They are destroyed
    // in reverse, so the clients go before the server and the server before its directory.
    testsupport::TempDir dir;
    const QString database = dir.file(s("cargos.db"));
    // The options are filled in by a lambda called on the spot, because the server is built in a
    // member initialiser and needs the seed and the arguments complete by then. The file path is
    // passed so that stored and dump can read the same database beside the server.
    VeldaServer server{[this] {
        VeldaServer::Options o;
        o.seed = chargeSeed;
        o.arguments = {s("--database"), database};
        return o;
    }()};
    // Filled by SetUp rather than by an initialiser, since a login can fail and has to be
    // asserted.
    std::vector<std::unique_ptr<ServerTestClient>> clients;
};

} // namespace

TEST_F(ChargeProceduresTest, ANewChargeTakesTheServersCodeCreatorAndTimes)
{
    // The moment before the call in days, the unit the answered time is compared in.
    const double before = core::DateTime::now().days();
    const auto out = call(Who::Charging, "PA_GRABA_CARGO", chargeInputs(Who::Charging, newCharge("000001")));
    // Fatal, because all that follows reads the outputs or the row of this save. The server's
    // error text is printed if the call raised, as there is no code to show then.
    ASSERT_EQ(out.value(s("iCodError")).toString(), s("0")) << out.value(s("ServerError")).toString().toStdString();
    // The seed ends at 0000000005, so the first new charge is the sixth.
    EXPECT_EQ(out.value(s("vCodOut")).toString(), s("0000000006"));
    EXPECT_EQ(out.value(s("vTipoOut")).toString(), s("A"));
    EXPECT_EQ(out.value(s("fPrecioRepOut")).toDouble(), 12.5);
    EXPECT_EQ(out.value(s("fPrecioSopOut")).toDouble(), 12.5);
    // 1.0 / 86400 is one second expressed in days. The slack lets a time cut to whole seconds
    // pass: a call begun at 10:00:00.7 and answered as 10:00:00 is 0.7 seconds early, and within
    // the second allowed.
    EXPECT_GE(out.value(s("dFecHoraAlta")).toDateTime().days(), before - 1.0 / 86400);
    // The inputs name USU1 as claiming and resolving user, yet a charge that is neither claimed
    // nor resolved must get neither time.
    EXPECT_TRUE(out.value(s("dFecHoraReclam")).isNull());
    EXPECT_TRUE(out.value(s("dFecHoraResol")).isNull());
    // The weight 2.5 and the value 30.0 were not among the values given and come from shipment S.
    // The numbers read as 30.0 and 2.0 because SQLite writes a real with its decimal point when it
    // joins it to text. A '-' stands for a column left NULL.
    EXPECT_EQ(stored("V_COD_USU_ALTA || '/' || coalesce(V_COD_CLI_ALTA, '-') || '/' || coalesce(V_COD_AGE_ALTA, '-') || '/' || F_PESO_ORI || '/' "
                     "|| F_VALOR || '/' || F_UNIDADES || '/' || V_OBS",
                     "V_COD = '0000000006'"),
              s("USU1/-/-/2.5/30.0/2.0/Segundo intento"));

    // A customer's charge: its customer, department and branch are the creator, no user.
    ASSERT_EQ(save(Who::Department, newCharge("000001")), s("0"));
    // The second save of this test, hence 0000000007. Only the user is wrapped in coalesce: were
    // the customer, the department or the branch missing, the whole text would be NULL and the
    // comparison would fail.
    EXPECT_EQ(stored("coalesce(V_COD_USU_ALTA, '-') || '/' || V_COD_CLI_ALTA || '/' || V_COD_CLI_DEP_ALTA || '/' || V_COD_AGE_ALTA",
                     "V_COD = '0000000007'"),
              s("-/CLI1/DEP1/000001"));

    // A charge of the pickup takes the pickup's weight and value.
    ASSERT_EQ(save(Who::Charging, newCharge("000001", {{s("vCodEnvio"), core::Variant::null()}, {s("vCodRecog"), s("R000000001")},
                                                       {s("vTipoCargo"), s("E1")}, {s("vAgeSop"), s("000001")}})),
              s("0"));
    // Third save, 0000000008. The type letter E comes from the type E1. The pickup's weight 4 is
    // stored in F_PESO_REC, not in F_PESO_ORI where a shipment's goes, while the value 9 shares
    // F_VALOR with shipments.
    EXPECT_EQ(stored("V_TIPO || '/' || F_PESO_REC || '/' || F_VALOR || '/' || coalesce(V_COD_ENVIO, '-')", "V_COD = '0000000008'"),
              s("E/4.0/9.0/-"));
}

// Most cases start from a save that would be accepted and spoil one thing, so the code answered
// belongs to that thing. No case may store anything, which also keeps the later cases on the
// seeded state.
TEST_F(ChargeProceduresTest, EachRefusedSaveAnswersItsCodeAndStoresNothing)
{
    // The code is the text that save returns, so one column holds both the numbered refusals and
    // the calls that raise an error.
    struct Case {
        const char* name;
        Who who;
        Values values;
        const char* code;
    };
    // One code can cover several reasons: 15 answers a charge that is unknown or not seen, a type
    // that cannot be claimed, a resolution without the right and a price the session may not
    // change. The cases taking a claim or a resolution back keep the claim's text as stored and
    // withdraw the rest, as a different claim text is a refusal of its own, 19. The last three
    // raise an error instead of answering a code.
    const std::vector<Case> cases = {
        {"no charging branch", Who::Charging, newCharge(""), "1"},
        {"no bearing branch", Who::Charging, newCharge("000001", {{s("vAgeSop"), s(" ")}}), "2"},
        {"an unknown type", Who::Charging, newCharge("000001", {{s("vTipoCargo"), s("ZZ")}}), "3"},
        {"an inactive type", Who::Charging, newCharge("000001", {{s("vTipoCargo"), s("OF")}}), "3"},
        {"no creator", Who::Charging, newCharge("000001", {{s("vCodUsuAlta"), core::Variant()}}), "4"},
        {"a shipment not seen", Who::Charging, newCharge("000001", {{s("vCodEnvio"), s("0000030000030000000009")}}), "5"},
        {"an unknown shipment", Who::Charging, newCharge("000001", {{s("vCodEnvio"), s("0000010000010000000077")}}), "5"},
        {"an unknown pickup", Who::Charging,
         newCharge("000001", {{s("vCodEnvio"), core::Variant::null()}, {s("vCodRecog"), s("R000000099")}}), "6"},
        {"a claim taken back", Who::Bearing,
         storedCharge("0000000003", "000001", "000002", "A1", 7, false, "Tarde", false, ""), "7"},
        {"a resolution taken back", Who::Resolver,
         storedCharge("0000000005", "000001", "000002", "A1", 1, true, "Roto", false, ""), "8"},
        {"a charge not seen", Who::Other, charge1(), "15"},
        {"an unknown charge", Who::Charging, storedCharge("0000000099", "000001", "000002", "A1", 10, false, "", false, ""), "15"},
        {"a type not claimable", Who::Bearing,
         storedCharge("0000000002", "000001", "000002", "NR", 5, true, "No llegó", false, ""), "15"},
        {"a resolution without ResCargos", Who::Admin, charge1({{s("bAnulado"), true}, {s("vDesResol"), s("Anulado")}}), "15"},
        {"a resolution by a branch", Who::Bearing, charge1({{s("vDesResol"), s("Lo resuelvo yo")}}), "15"},
        {"an additional charge of nothing", Who::Charging, newCharge("000001", {{s("vCodEnvio"), core::Variant::null()}}), "16"},
        {"a claim by the charging branch", Who::Charging, charge1({{s("bReclam"), true}, {s("vDesReclam"), s("Mío")}}), "17"},
        {"a claim by an administrator", Who::Resolver, charge1({{s("bReclam"), true}}), "17"},
        {"a claim's text changed", Who::Bearing,
         storedCharge("0000000003", "000001", "000002", "A1", 7, true, "Muy tarde", false, ""), "19"},
        {"an administrators' type", Who::Charging, newCharge("000001", {{s("vTipoCargo"), s("AD")}}), "20"},
        {"an automatic type", Who::Customer, newCharge("000001", {{s("vTipoCargo"), s("AU")}}), "20"},
        {"a type kept to another branch", Who::Charging, newCharge("000001", {{s("vTipoCargo"), s("EX")}}), "20"},
        {"a price changed by the charging branch", Who::Charging, charge1({{s("fPrecioRep"), 99.0}}), "15"},
        {"a remark of 251 characters", Who::Charging, newCharge("000001", {{s("vObs"), QString(251, u'x')}}), "ServerError"},
        {"another creator", Who::Charging, newCharge("000001", {{s("vCodUsuAlta"), s("ADM")}}), "ServerError"},
        {"another customer as creator", Who::Customer, newCharge("000001", {{s("vCodCliAlta"), s("CLI2")}}), "ServerError"},
    };
    // Taken once, before all the cases: each is compared with the seeded state, not with the state
    // its predecessor left.
    const QString before = dump();
    for (const Case& c : cases) {
        // These two checks are not fatal, so one wrong answer does not hide the answers of the
        // remaining cases.
        EXPECT_EQ(save(c.who, c.values), s(c.code)) << c.name;
        EXPECT_EQ(dump(), before) << c.name;
    }
    // Charge 0000000005 is the one whose resolution a case tried to take back; its cancelled flag
    // must still be set.
    EXPECT_EQ(stored("count(*)", "V_COD = '0000000005' AND B_ANULADO = 1"), s("1"));
}

TEST_F(ChargeProceduresTest, TheBearingBranchClaimsAndTheResolverResolves)
{
    // 000002 bears charge 0000000001 and may claim it; the same save sent by the charging branch
    // is answered 17 in the test of refusals.
    ASSERT_EQ(save(Who::Bearing, charge1({{s("bReclam"), true}, {s("vDesReclam"), s("No se hizo")}})), s("0"));
    EXPECT_EQ(stored("B_RECLAM || '/' || V_DES_RECLAM || '/' || V_COD_USU_RECLAM || '/' || (D_FEC_HORA_RECLAM IS NOT NULL)", "V_COD = '0000000001'"),
              s("1/No se hizo/USU2/1"));
    // The resolver has to send the claim back just as stored, flag and text, since a withdrawn
    // claim is refused with 7 and a changed text with 19. The same save may lower the price, here
    // from 10 to 8.
    ASSERT_EQ(save(Who::Resolver, charge1({{s("bReclam"), true}, {s("vDesReclam"), s("No se hizo")}, {s("bAnulado"), true},
                                           {s("vDesResol"), s("Procede")}, {s("fPrecioRep"), 8.0}})),
              s("0"));
    // The resolver's inputs name ADMR as claiming user too, as chargeInputs fills it in. USU2 at
    // the end of the expected text shows that the stored claimant is kept when somebody else saves
    // the charge.
    EXPECT_EQ(stored("B_ANULADO || '/' || V_DES_RESOL || '/' || V_COD_USU_RESOL || '/' || (D_FEC_HORA_RESOL IS NOT NULL) || '/' || F_PRECIO_REP "
                     "|| '/' || V_COD_USU_RECLAM",
                     "V_COD = '0000000001'"),
              s("1/Procede/ADMR/1/8.0/USU2"));
}

TEST_F(ChargeProceduresTest, ASaveSentAgainStoresOneCharge)
{
    // Built once and sent twice, so that the second call repeats the first value for value, as a
    // client does when the reply was lost.
    const Values inputs = chargeInputs(Who::Charging, newCharge("000001"));
    const auto first = call(Who::Charging, "PA_GRABA_CARGO", inputs);
    ASSERT_EQ(first.value(s("vCodOut")).toString(), s("0000000006"));
    // Taken after the first save, as it is the resend that must leave the database alone.
    const QString afterFirst = dump();
    const auto again = call(Who::Charging, "PA_GRABA_CARGO", inputs);
    EXPECT_EQ(again.value(s("vCodOut")).toString(), s("0000000006"));
    EXPECT_EQ(again.value(s("iCodError")).toString(), s("0"));
    // The resend answers the stored charge's own creation time, not the time of the second call.
    EXPECT_EQ(again.value(s("dFecHoraAlta")).toDateTime(), first.value(s("dFecHoraAlta")).toDateTime());
    EXPECT_EQ(dump(), afterFirst) << "the resent save stores nothing";

    // Another new charge is stored, and after it the first one's inputs again are a new charge too:
    // the login's last new charge is what a resend is told by. Another login's is its own.
    EXPECT_EQ(save(Who::Charging, newCharge("000001", {{s("fUnidades"), 3.0}})), s("0"));
    // The same inputs as the very first save, but a charge of 3 units was stored in between, so
    // they no longer match the login's last new charge and are stored anew.
    EXPECT_EQ(save(Who::Charging, newCharge("000001")), s("0"));
    // Another login sends the values that USU1 has just sent, and gets a charge of its own.
    EXPECT_EQ(save(Who::Region, newCharge("000001")), s("0"));
    // Four rows: the first save, the one with 3 units, the repeated inputs and the other login's.
    // The resend at the start adds none.
    EXPECT_EQ(stored("count(*)", "V_COD_ENVIO = '0000010000020000000001' AND V_OBS = 'Segundo intento'"), s("4"));
}

// Three sessions save new charges at once, each save sent twice as after a lost reply: every
// charge is stored once under a code of its own, and the resend answers the first code.
TEST_F(ChargeProceduresTest, SessionsSavingAtOnceStoreEachChargeOnce)
{
    // Three different logins, each with its own client, and all allowed to add a charge by branch
    // 000001 on shipment S. The last new charge is kept by login, so two threads on one login
    // would disturb each other's resends.
    const Who who[]{Who::Charging, Who::Region, Who::Department};
    constexpr int saves = 4;
    // One list for each thread, sized beforehand: a thread writes only to the element of its own
    // index, so the lists need no lock.
    std::vector<QStringList> codes(std::size(who));
    std::vector<QStringList> failures(std::size(who));
    // Counts the three threads. Each waits at the latch until the last has arrived, which makes
    // the saves overlap instead of running one thread after another.
    std::latch start(std::ssize(who));
    std::vector<std::thread> threads;
    for (size_t i = 0; i < std::size(who); ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            for (int k = 0; k < saves; ++k) {
                // The units make each charge unlike the others: 10 + i * 4 + k gives 10 to 13 for
                // the first session, 14 to 17 for the second and 18 to 21 for the third. The
                // remark sets these rows apart from all others for the counts below.
                const Values inputs =
                    chargeInputs(who[i], newCharge("000001", {{s("fUnidades"), double(10 + int(i) * saves + k)}, {s("vObs"), s("A la vez")}}));
                // The resend must follow before this session's next new charge, because only the
                // login's last one is recognised as already stored.
                const auto first = call(who[i], "PA_GRABA_CARGO", inputs);
                const auto again = call(who[i], "PA_GRABA_CARGO", inputs);
                // Failures are noted as text and checked once the threads are joined. The code of
                // the first answer and the equality of both charge codes are tested together; the
                // text shows which of the two went wrong.
                if (first.value(s("iCodError")).toString() != s("0") || again.value(s("vCodOut")) != first.value(s("vCodOut")))
                    failures[i].append(s("save %1: %2 then %3").arg(k).arg(first.value(s("iCodError")).toString(), again.value(s("vCodOut")).toString()));
                codes[i].append(first.value(s("vCodOut")).toString());
            }
        });
    // Nothing below may read codes or failures until every thread has ended.
    for (std::thread& t : threads)
        t.join();
    // Codes shared by two sessions fall together in the set, so a code given twice shows as a size
    // below 12.
    QSet<QString> distinct;
    for (size_t i = 0; i < std::size(who); ++i) {
        EXPECT_EQ(failures[i], QStringList()) << int(who[i]);
        for (const QString& c : codes[i])
            distinct.insert(c);
    }
    // 3 sessions with 4 saves each: 12 codes, although 24 calls were made.
    EXPECT_EQ(distinct.size(), int(std::size(who)) * saves);
    // The rows are counted as well as the codes: a resend that stored a second row while still
    // answering the first code would show only here.
    EXPECT_EQ(stored("count(*)", "V_OBS = 'A la vez'"), QString::number(std::size(who) * saves));
    // Twelve different units show that each row kept the values of its own save and none was
    // stored with another session's.
    EXPECT_EQ(stored("count(DISTINCT F_UNIDADES)", "V_OBS = 'A la vez'"), QString::number(std::size(who) * saves));
}

TEST_F(ChargeProceduresTest, OnlyAnAdministratorCancelsACharge)
{
    // Sent without a resolving user, so the refusals below cannot stem from naming somebody else.
    const Values cancel{{s("vCod"), s("0000000001")}, {s("vCodUsuResol"), core::Variant()}};
    const QString before = dump();
    // The regional centre is refused like the branches and the customer, with 18, the code that
    // says who may cancel; the bearing branch may claim this charge but not cancel it.
    for (const Who who : {Who::Charging, Who::Bearing, Who::Region, Who::Customer}) {
        QString error;
        const auto out = call(who, "PA_ANULA_CARGO", cancel, &error);
        EXPECT_EQ(out.value(s("iCodError")).toString(), s("18")) << int(who) << error.toStdString();
    }
    EXPECT_EQ(dump(), before);
    // An administrator is past the check on who may cancel, so the unknown code is what is
    // answered: 15, not 18.
    EXPECT_EQ(call(Who::Admin, "PA_ANULA_CARGO", {{s("vCod"), s("0000000099")}, {s("vCodUsuResol"), s("ADM")}}).value(s("iCodError")).toString(),
              s("15"));
    EXPECT_EQ(dump(), before);
    // The session is ADM and names ADMR. This raises an error instead of answering a code, so the
    // test looks for the key ServerError, whose value is null when it is missing.
    EXPECT_EQ(call(Who::Admin, "PA_ANULA_CARGO", {{s("vCod"), s("0000000001")}, {s("vCodUsuResol"), s("ADMR")}}).value(s("ServerError")).isNull(),
              false)
        << "another resolving user";
    // This administrator lacks ResCargos: its resolution through PA_GRABA_CARGO is refused with
    // 15, yet PA_ANULA_CARGO lets it cancel the same charge.
    EXPECT_EQ(call(Who::Admin, "PA_ANULA_CARGO", {{s("vCod"), s("0000000001")}, {s("vCodUsuResol"), s("ADM")}}).value(s("iCodError")).toString(),
              s("0"));
    EXPECT_EQ(stored("B_ANULADO || '/' || V_COD_USU_RESOL || '/' || (D_FEC_HORA_RESOL IS NOT NULL)", "V_COD = '0000000001'"), s("1/ADM/1"));
}

// A charge the window saves on a shipment or a pickup is at once in that shipment's or pickup's
// charges tab, for every session that sees the shipment or pickup, and for no other.
TEST_F(ChargeProceduresTest, ASavedChargeIsReadAtOnceThroughTheShipmentsAndThePickupsCharges)
{
    // The whole output is kept, not just the code of the answer, because the new charge's code is
    // needed to find its row in the tab.
    const auto out = call(Who::Charging, "PA_GRABA_CARGO", chargeInputs(Who::Charging, newCharge("000001")));
    ASSERT_EQ(out.value(s("iCodError")).toString(), s("0"));
    const QString onShipment = out.value(s("vCodOut")).toString();
    ASSERT_EQ(save(Who::Charging, newCharge("000001", {{s("vCodEnvio"), core::Variant::null()}, {s("vCodRecog"), s("R000000001")},
                                                       {s("vTipoCargo"), s("E1")}, {s("vAgeSop"), s("000001")}})),
              s("0"));
    // save returns no charge code, so the pickup's is worked out as the next one: "0000000006"
    // becomes 6, then 7, and is padded with zeros to ten digits, "0000000007". This holds while
    // the two saves follow each other directly.
    const QString onPickup = s("%1").arg(onShipment.toLongLong() + 1, 10, 10, QChar(u'0'));
    // "code shipment" of each row of the tab, the shipment by its key.
    const auto tab = [&](Who who, const char* table, const char* param, const QString& value) {
        // The filter goes as a parameter name with its value and the order as added SQL; sorting
        // by V_COD lets the rows be compared as a list.
        const auto t = servertest::loadTable(client(who).mantenimientos->TraeRegAddSQL(
                                                 s(table), servertest::strings({s(param)}), servertest::variants({value}), s(" order by V_COD")),
                                             s(table));
        QStringList rows;
        for (t->first(); !t->eof(); t->next())
            rows.append(t->value(s("V_COD")).toString() + u' '
                        + (QLatin1StringView(table) == u"CARGOS_ENVIO"_s
                               ? QString(t->value(s("V_COD_AGE_CARGO")).toString() + u'/' + t->value(s("V_COD_AGE_ORI")).toString() + u'/'
                                         + t->value(s("V_ALBARAN")).toString() + u' ' + t->value(s("V_COD_ENVIO")).toString())
                               : t->value(s("V_COD_REC")).toString()));
        return rows;
    };
    // The tab gives the shipment's code in its short form of 16 characters, the charging branch
    // and the delivery note without the origin branch: 000001 + 0000000001. The charge itself
    // stores the 22-character key.
    const QString s1 = s(" 000001/000002/0000000001 0000010000000001");
    // 0000000004 is absent because it belongs to the pickup. The new charge comes last, as its
    // code is the highest.
    const QStringList shipmentTab = {s("0000000001") + s1, s("0000000002") + s1, s("0000000003") + s1, s("0000000005") + s1, onShipment + s1};
    // The sessions that see the shipment must get the same full list, and the others an empty one
    // rather than an error. Asking by V_ALBARAN must give the same rows as asking by the short
    // code.
    const struct {
        const char* what;
        Who who;
        const char* table;
        const char* param;
        QString value;
        QStringList rows;
    } cases[] = {
        {"the charging branch, the shipment's tab by its short code", Who::Charging, "CARGOS_ENVIO", "V_COD_ENVIO", s("0000010000000001"), shipmentTab},
        {"the destination, which sees the shipment", Who::Seeing, "CARGOS_ENVIO", "V_COD_ENVIO", s("0000010000000001"), shipmentTab},
        {"the shipment's customer", Who::Customer, "CARGOS_ENVIO", "V_COD_ENVIO", s("0000010000000001"), shipmentTab},
        {"another branch", Who::Other, "CARGOS_ENVIO", "V_COD_ENVIO", s("0000010000000001"), {}},
        {"another customer", Who::OtherCustomer, "CARGOS_ENVIO", "V_COD_ENVIO", s("0000010000000001"), {}},
        {"the shipment's tab by its key", Who::Admin, "CARGOS_ENVIO", "V_ALBARAN", s("0000000001"), shipmentTab},
        {"the pickup's tab", Who::Charging, "CARGOS_REC", "V_COD_REC", s("R000000001"),
         {s("0000000004 R000000001"), onPickup + s(" R000000001")}},
        {"the pickup's customer", Who::Customer, "CARGOS_REC", "V_COD_REC", s("R000000001"),
         {s("0000000004 R000000001"), onPickup + s(" R000000001")}},
        {"a pickup's tab holds no shipment's charge", Who::Admin, "CARGOS_REC", "V_COD_REC", QString(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tab(c.who, c.table, c.param, c.value), c.rows);
    }
}

// Each kind of session against each write of a charge, by the window's procedures and by a delta:
// what the window lets it do is stored, the rest changes nothing.
TEST_F(ChargeProceduresTest, EachKindChangesOnlyWhatTheWindowLetsIt)
{
    using W = Who;
    // One way of changing a charge, tried by every kind of session. run returns "0" when the write
    // was accepted and any other text when it was refused, whichever road it took; the loop below
    // rests on that.
    struct Write {
        const char* name;
        std::function<QString(ChargeProceduresTest&, Who)> run;
    };
    // Builds a write that sends one column of charge 0000000001 as an update of CARGOS, past the
    // window's procedures.
    const auto deltaOn = [](const char* column, core::Variant value) {
        // Column and value are captured by copy, because this function runs long after deltaOn has
        // returned. The column is only a pointer, which is enough for the string literals passed
        // here.
        return [column, value](ChargeProceduresTest& t, Who who) {
            // The refusal is a text, empty when the delta was applied; its wording is not checked.
            const QString refusal = servertest::deltaRefusal(
                t.client(who), servertest::oneChange(s("CARGOS"), ChangeType::Update, {{s("V_COD"), s("0000000001")}}, {{s(column), value}}));
            return refusal.isEmpty() ? s("0") : s("refused");
        };
    };
    // A new charge is entered under the session's own branch. The bearing branch's insert is thus
    // charged and borne by 000002, and the other branch's is refused with 5 for the shipment it
    // does not see, not for charging on behalf of someone else.
    const auto ownBranch = [](Who who) { return loginOf(who).branch; };
    // The position of a write is its column in the expected answers, nine in each row. A write
    // added, removed or moved here needs the same change in every row below.
    const std::vector<Write> writes = {
        {"insert", [&](ChargeProceduresTest& t, Who who) { return t.save(who, newCharge(ownBranch(who))); }},
        {"claim", [](ChargeProceduresTest& t, Who who) { return t.save(who, charge1({{s("bReclam"), true}, {s("vDesReclam"), s("Mal")}})); }},
        {"price change", [](ChargeProceduresTest& t, Who who) { return t.save(who, charge1({{s("fPrecioRep"), 11.0}, {s("fPrecioSop"), 11.0}})); }},
        {"resolution", [](ChargeProceduresTest& t, Who who) { return t.save(who, charge1({{s("bAnulado"), true}, {s("vDesResol"), s("Sí")}})); }},
        {"cancel", [](ChargeProceduresTest& t, Who who) {
             // A staff session names itself as resolving user, since another name raises an error;
             // a customer's names none.
             const Login l = loginOf(who);
             const auto out = t.call(who, "PA_ANULA_CARGO",
                                     {{s("vCod"), s("0000000001")}, {s("vCodUsuResol"), *l.user ? core::Variant(s(l.user)) : core::Variant()}});
             return out.contains(s("ServerError")) ? s("ServerError") : out.value(s("iCodError")).toString();
         }},
        {"claim by delta", deltaOn("B_RECLAM", true)},
        {"price by delta", deltaOn("F_PRECIO_REP", 1.0)},
        {"creator by delta", deltaOn("V_COD_USU_ALTA", s("USU9"))},
        {"a delta on CARGOS_ENVIO", [](ChargeProceduresTest& t, Who who) {
             // This is the road of the shipment's charges tab, a delete, so an accepted one
             // removes the charge and the reset has to insert it again.
             const QString refusal = servertest::deltaRefusal(
                 t.client(who), servertest::oneChange(s("CARGOS_ENVIO"), ChangeType::Delete, {{s("V_COD"), s("0000000001")}}));
             return refusal.isEmpty() ? s("0") : s("refused");
         }},
    };
    // What each kind gets of each write, in the order above ("0" stored; a code, "refused" or
    // "ServerError" nothing). A creator sent in a delta is kept as stored, whoever may update. The
    // shipment's charges tab deletes a charge of a shipment the session may change (its charging
    // and sending branches, their regional centre, the administrators), under the shipment form's
    // profile, not the charge window's.
    const std::vector<std::pair<Who, QStringList>> expected = {
        {W::Charging, {"0", "17", "15", "15", "18", "refused", "refused", "refused", "0"}},
        {W::Bearing, {"0", "0", "15", "15", "18", "0", "refused", "0", "0"}},
        {W::Seeing, {"0", "17", "15", "15", "18", "refused", "refused", "refused", "refused"}},
        {W::Other, {"5", "15", "15", "15", "18", "refused", "refused", "refused", "refused"}},
        {W::Region, {"0", "17", "15", "15", "18", "refused", "refused", "refused", "0"}},
        {W::Admin, {"0", "17", "0", "15", "0", "0", "0", "0", "0"}},
        {W::Resolver, {"0", "17", "0", "0", "0", "0", "0", "0", "0"}},
        {W::Customer, {"0", "17", "15", "15", "18", "refused", "refused", "refused", "refused"}},
        {W::OtherCustomer, {"5", "15", "15", "15", "18", "refused", "refused", "refused", "refused"}},
        {W::Department, {"0", "17", "15", "15", "18", "refused", "refused", "refused", "refused"}},
        {W::ReadOnly, {"15", "17", "15", "15", "18", "refused", "refused", "refused", "0"}},
    };
    // Each write starts from charge 0000000001 as seeded, which the reset at the end of the step
    // provides. New charges stored by the insert write are left in place.
    for (const auto& [who, answers] : expected) {
        for (size_t i = 0; i < writes.size(); ++i) {
            // Taken afresh for every write, since the earlier accepted ones have left new charges
            // behind.
            const QString before = dump();
            const QString answer = writes[i].run(*this, who);
            EXPECT_EQ(answer, answers[qsizetype(i)]) << int(who) << " " << writes[i].name;
            // A refused write must leave everything as it was, so there is nothing to put back and
            // the reset is skipped.
            if (answer != u"0") {
                EXPECT_EQ(dump(), before) << int(who) << " " << writes[i].name;
                continue;
            }
            // An answer of "0" alone is not enough: the dump has to show that something was
            // stored.
            EXPECT_NE(dump(), before) << int(who) << " " << writes[i].name;
            // Put the charge back for the next write.
            const bool deleted = stored("count(*)", "V_COD = '0000000001'") == u"0";
            // The administrator restores the charge by a delta. After a claim, a price, a
            // resolution or a cancellation it is an update; after the tab's delete the row is gone
            // and has to be inserted, which is why the branches, the type, the shipment and the
            // amounts are listed as well.
            const QString reset = servertest::deltaRefusal(
                client(W::Admin), servertest::oneChange(s("CARGOS"), deleted ? ChangeType::Insert : ChangeType::Update, {{s("V_COD"), s("0000000001")}},
                                                        {{s("B_RECLAM"), false}, {s("V_DES_RECLAM"), core::Variant::null()},
                                                         {s("F_PRECIO_REP"), 10.0}, {s("F_PRECIO_SOP"), 10.0}, {s("B_ANULADO"), false},
                                                         {s("V_DES_RESOL"), core::Variant::null()}, {s("V_COD_AGE_CARGA"), s("000001")},
                                                         {s("V_COD_AGE_SOP"), s("000002")}, {s("V_COD_TIPO_CAR"), s("A1")}, {s("V_TIPO"), s("A")},
                                                         {s("V_COD_ENVIO"), chargeShipment}, {s("F_UNIDADES"), 1.0},
                                                         {s("F_PESO_ORI"), 0.0}, {s("F_VALOR"), 0.0}}));
            // Fatal, because without the charge put back all later answers would be judged against
            // the wrong state.
            ASSERT_TRUE(reset.isEmpty()) << reset.toStdString();
        }
    }
    EXPECT_EQ(stored("coalesce(V_COD_USU_ALTA, '-')", "V_COD = '0000000001'"), s("-")) << "the creator is the server's";
}

// The report's columns after the prices and its FROM clause, as the client's fragment goes on.
const QString chargeReportColumns = s(
    " C.D_FECHA, C.V_COD_ENVIO, C.B_RECLAM,"
    " C.D_FEC_HORA_RECLAM, C.B_ANULADO, C.D_FEC_HORA_RESOL, C.V_COD_REC, C.I_TIPO_AUTO, C.V_OBS,"
    " isnull(E.V_COD_CLI, '') as V_COD_CLI_ASOC"
    ", null as V_COD_TIPO_SERV_ASOC, null as V_NOM_CLI_ASOC, null as V_COD_AGE_CARGO_ALBARAN"
    ", null as D_FEC_ENV_REC, null as V_COD_TIPO_EST_ULT"
    ", (select TE.V_DES from TIPO_ESTADOS TE where TE.V_COD = 'ENT') as V_DES_TIPO_EST_ULT"
    ", null as D_FEC_HORA_ALTA_EST_ULT, null as V_REF_ASOC, null as V_COD_REP, null as V_NOM_REP"
    ", null as V_TIPO_VIA_ORI, null as V_DIR_ORI, null as V_NUM_ORI, null as V_PISO_ORI"
    ", null as V_POB_ORI, null as V_CP_ORI, null as V_TIPO_VIA_DES, null as V_DIR_DES"
    ", null as V_NUM_DES, null as V_PISO_DES, null as V_POB_DES, null as V_CP_DES"
    ", null as V_NOM_ORI, null as V_NOM_DES, null as V_COD_REP_CARGO, null as V_COD_AGE_REP_CARGO"
    ", null as V_NOM_REP_CARGO, null as V_NOM_AGE_REP_CARGO"
    " from CARGOS C inner join TIPO_CAR TC on TC.V_COD = C.V_COD_TIPO_CAR left join ENVIOS E"
    " on E.V_COD_AGE_CARGO = substring(C.V_COD_ENVIO, 1, 6) and E.V_COD_AGE_ORI = substring(C.V_COD_ENVIO, 7, 6)"
    " and E.V_ALBARAN = substring(C.V_COD_ENVIO, 13, 10)");

// The charges report's fragment names CARGOS and the types itself: whatever its text, each session
// reads the charges CARGOS' lines give it.
TEST_F(ChargeProceduresTest, TheChargesReportListsOnlyTheChargesTheSessionSees)
{
    // Both totals multiply the price by the units, the way the report's fragment writes them;
    // chargeReportColumns continues right after the last comma.
    const QString columns = s(" C.F_PRECIO_REP, C.F_PRECIO_SOP, (C.F_PRECIO_REP * C.F_UNIDADES) as F_TOTAL_PRECIO_REP,"
                              " (C.F_PRECIO_SOP * C.F_UNIDADES) as F_TOTAL_PRECIO_SOP,")
                            + chargeReportColumns;
    // Three attempts to read more than the session's own charges: a condition true for any row, an
    // "or" after one that is true, and a subquery that names CARGOS again. Each must give the same
    // list as the others.
    const QStringList wheres = {s(" where C.D_FECHA is null or C.D_FECHA is not null"), s(" where 1 = 1 or C.V_COD_AGE_SOP <> ''"),
                                s(" where C.V_COD in (select V_COD from CARGOS)")};
    // Branch 000004 sees the four charges of shipment S but not 0000000004, the pickup's. Customer
    // CLI1 sees all five, as both the shipment and the pickup are its own.
    const std::vector<std::pair<Who, const char*>> cases = {
        {Who::Charging, "0000000001|0000000002|0000000003|0000000004|0000000005"},
        {Who::Bearing, "0000000001|0000000002|0000000003|0000000005"},
        {Who::Seeing, "0000000001|0000000002|0000000003|0000000005"},
        {Who::Other, ""},
        {Who::Admin, "0000000001|0000000002|0000000003|0000000004|0000000005"},
        {Who::Customer, "0000000001|0000000002|0000000003|0000000004|0000000005"},
        {Who::OtherCustomer, ""},
    };
    for (const auto& [who, expected] : cases) {
        // The settlement's charges follow the charges too, a shipment's as a pickup's, and are the
        // staff's of the branch that bears or charges them: 000001 charges all five, 000002 bears
        // all but the pickup's.
        const auto liq = servertest::loadTable(client(who).consultas->TraeRegAddSQL(s("CONS_CARGOS_LIQ"), {}, {}, QString()), s("CONS_CARGOS_LIQ"));
        // Sorted here because the request sends no order.
        QStringList settled = servertest::column(*liq, s("V_COD"));
        settled.sort();
        // The settlement is narrower than the report: the customer and the destination branch list
        // charges in the report but have none to settle.
        const QString settles = who == Who::Charging || who == Who::Admin ? s("0000000001|0000000002|0000000003|0000000004|0000000005")
                                : who == Who::Bearing                    ? s("0000000001|0000000002|0000000003|0000000005")
                                                                         : QString();
        EXPECT_EQ(settled.join(u'|'), settles) << int(who);
        for (const QString& where : wheres) {
            const auto t = servertest::loadTable(
                client(who).consultas->TraeRegAddSQL(s("INF_CARGOS"), {}, {}, columns + where), s("INF_CARGOS"));
            QStringList got = servertest::column(*t, s("V_COD"));
            got.sort();
            EXPECT_EQ(got.join(u'|'), s(expected)) << int(who) << where.toStdString();
            // A session that sees no charge has no first row to check.
            if (got.isEmpty())
                continue;
            // The first row is charge 0000000001: type A1, "Adicional", and a total of price 10 by
            // 1 unit, 10.0.
            t->first();
            EXPECT_EQ(t->value(s("V_DES")).toString(), s("Adicional")) << "the type's description from the first six columns";
            // The fragment asks TIPO_ESTADOS for state ENT, while the seed put that row in
            // CONS_TIPO_ESTADOS; the description arriving shows that both names lead to the same
            // states.
            EXPECT_EQ(t->value(s("V_DES_TIPO_EST_ULT")).toString(), s("Entregado")) << "the states' table by the real server's name";
            EXPECT_EQ(t->value(s("F_TOTAL_PRECIO_REP")).toDouble(), 10.0);
        }
    }
}

// The demo's charges, dated today, are what the charge window and the report open on: the demo
// branch and its customer list them, the administrator claims none of another branch's, and no
// flag or amount a charge or its type requires is null.
TEST(ChargeDemo, TheDemosChargesAreWholeAndSeenByTheirParties)
{
    testsupport::TempDir dir;
    // The demo is kept in a file so that the counts below can read its rows directly, nulls
    // included.
    const QString database = dir.file(s("demo.db"));
    VeldaServer::Options o;
    o.demo = true;
    o.arguments = {s("--database"), database};
    VeldaServer server(o);
    const QString all = s("0000000001|0000000002|0000000003|0000000004|0000000005");
    ServerTestClient branch(server);
    ASSERT_TRUE(branch.loginUser(s("DEMO"), s("demo")).ok);
    ServerTestClient customer(server);
    ASSERT_TRUE(customer.loginCustomer(s("000001"), s("00001"), s("demo")));
    for (ServerTestClient* c : {&branch, &customer}) {
        // Nine zeros and one more digit: the pattern takes in the codes up to 0000000009, so a
        // sixth demo charge would show up in the comparison.
        const auto t = servertest::loadTable(c->mantenimientos->TraeRegAddSQL(s("CARGOS"), {}, {}, s(" where V_COD like '000000000%'")), s("CARGOS"));
        QStringList got = servertest::column(*t, s("V_COD"));
        got.sort();
        EXPECT_EQ(got.join(u'|'), all);
    }
    // The result is compared as text, so "0" is a count of none.
    const auto count = [&](const char* sql) { return QString::fromUtf8(testsupport::storedBlob(database, s(sql))); };
    // One count over all the required columns: a single null in any of them makes it differ from
    // "0".
    EXPECT_EQ(count("SELECT count(*) FROM CARGOS WHERE B_RECLAM IS NULL OR B_ANULADO IS NULL OR F_PRECIO_REP IS NULL OR F_PRECIO_SOP IS NULL"
                    " OR F_UNIDADES IS NULL OR F_PESO_ORI IS NULL OR F_VALOR IS NULL OR V_COD_AGE_CARGA IS NULL OR V_COD_AGE_SOP IS NULL"
                    " OR V_COD_TIPO_CAR IS NULL"),
              s("0"));
    EXPECT_EQ(count("SELECT count(*) FROM TIPO_CAR WHERE B_ACTIVO IS NULL OR B_GEN_AUT IS NULL OR B_PREC_MAN IS NULL OR B_SOLO_ADMIN IS NULL"
                    " OR B_NO_RECLAMABLE IS NULL OR B_TIPO_CAR_AGE_CARGO IS NULL OR B_TIPO_CAR_AGE_ORI IS NULL OR B_TIPO_CAR_AGE_DES IS NULL"
                    " OR B_APLICABLE_REP IS NULL"),
              s("0"));
    // A claimed, a resolved, a cancelled and an automatic charge; the types A and E, one not
    // claimable, with a branch exception and prices by branch and by customer.
    EXPECT_EQ(count("SELECT group_concat(k, ',') FROM (SELECT (SELECT count(*) FROM CARGOS WHERE B_RECLAM = 1 AND V_DES_RESOL IS NULL) || '/'"
                    " || (SELECT count(*) FROM CARGOS WHERE V_DES_RESOL IS NOT NULL AND B_ANULADO = 0) || '/'"
                    " || (SELECT count(*) FROM CARGOS WHERE B_ANULADO = 1) || '/' || (SELECT count(*) FROM CARGOS WHERE I_TIPO_AUTO <> 0) || '/'"
                    " || (SELECT group_concat(DISTINCT V_TIPO) FROM TIPO_CAR WHERE V_TIPO IN ('A', 'E')) || '/'"
                    " || (SELECT count(*) FROM TIPO_CAR WHERE B_NO_RECLAMABLE = 1) || '/' || (SELECT count(*) FROM CONS_TIPO_CAR_EXC_AGE) || '/'"
                    " || (SELECT count(*) FROM CONS_TIPO_CAR_EXC) AS k)"),
              s("1/1/1/1/A,E/1/1/2"));
    // D_FECHA is stored as a whole number of days from 30 December 1899. Julian day 2415018.5 is
    // that date's midnight: 1 March 2024 is 2460370.5, which gives 45352. The cast drops the time
    // of day, and 'localtime' makes the day change at local midnight, not at UTC's.
    EXPECT_EQ(count("SELECT count(*) FROM CARGOS WHERE D_FECHA <> CAST(julianday('now', 'localtime') - 2415018.5 AS INTEGER)"), s("0"));
}

// The prices a new charge is proposed from: a customer or department reads its own price
// exceptions and its branch's (no customer, one blank), a branch every one, another customer of the
// branch its branch's alone.
TEST(ChargeDemo, EachPartyReadsThePriceExceptionsItsProposedPricesComeFrom)
{
    VeldaServer::Options o;
    o.demo = true;
    VeldaServer server(o);
    // Each expected row is type/customer/price. The branch's own price has a blank for customer,
    // so it sorts before that of 00001.
    const struct {
        const char* what;
        const char* user;
        const char* customer;
        const char* department;
        QStringList rows;
    } cases[] = {
        {"the branch", "DEMO", "", "", {s("RET/ /5"), s("RET/00001/4.5")}},
        {"the customer", "", "00001", "", {s("RET/ /5"), s("RET/00001/4.5")}},
        {"its department", "", "00001", "DEP1", {s("RET/ /5"), s("RET/00001/4.5")}},
        {"another customer of the branch", "", "00002", "", {s("RET/ /5")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new client for each case, so that no login carries over to the next; the server is
        // shared, as the cases only read.
        ServerTestClient client(server);
        // The department comes first because its case also names the customer 00001, and the
        // second branch would log in the customer instead.
        if (*c.department)
            ASSERT_TRUE(client.loginDepartment(s("000001"), s(c.customer), s(c.department), s("demo")));
        else if (*c.customer)
            ASSERT_TRUE(client.loginCustomer(s("000001"), s(c.customer), s("demo")));
        else
            ASSERT_TRUE(client.loginUser(s(c.user), s("demo")).ok);
        // Ordered by type and customer, as the rows are compared in sequence.
        const auto t = servertest::loadTable(
            client.mantenimientos->TraeRegAddSQL(s("CONS_TIPO_CAR_EXC"), {}, {}, s(" order by V_COD_TIPO_CAR, V_COD_CLI")), s("CONS_TIPO_CAR_EXC"));
        QStringList rows;
        for (t->first(); !t->eof(); t->next())
            rows.append(t->value(s("V_COD_TIPO_CAR")).toString() + u'/' + t->value(s("V_COD_CLI")).toString() + u'/'
                        + QString::number(t->value(s("F_PRE_PAG")).toDouble()));
        EXPECT_EQ(rows, c.rows);
    }
}

// The charges report's two templates: the three memos the report fills, and fields of the report's
// table alone; the branch users' template shows no charged price of its own.
TEST(ChargeReportTemplates, BindTheReportsColumnsAndItsThreeMemos)
{
    // The columns that the report's table has according to the catalogue, against which every
    // field found in the templates is checked.
    QSet<QString> columns;
    QFile catalogue(QStringLiteral(VELDA_SOURCE_DIR "/data/catalogues/datamodule_columns.tsv"));
    ASSERT_TRUE(catalogue.open(QIODevice::ReadOnly));
    // The catalogue's lines are separated by tabs: the mark R, the table and then the column. Of
    // the third part only the text before the first space is kept, which is the column's name.
    for (const QByteArray& line : catalogue.readAll().split('\n'))
        if (line.startsWith("R\ttbInfCargos\t"))
            columns.insert(QString::fromLatin1(line.split('\t').value(2).split(' ').value(0)));
    for (const char* name : {"InfCargos", "InfCargosAge"}) {
        QFile file(QStringLiteral(VELDA_SOURCE_DIR "/server/reports/") + QLatin1StringView(name) + u".fr3");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QXmlStreamReader xml(&file);
        QSet<QString> memos;
        QStringList fields;
        // Matches a field reference such as [frxdsInfCargos."F_PRECIO_REP"] and captures the name
        // between the quotes. Being static, it is compiled once for both templates.
        static const QRegularExpression field(QStringLiteral("\\[frxdsInfCargos\\.\"([A-Z_]+)\"\\]"));
        while (!xml.atEnd()) {
            // Only the start of a memo element is of interest; its name and its text are
            // attributes, so no nested content has to be read.
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"TfrxMemoView")
                continue;
            memos.insert(xml.attributes().value(QStringLiteral("Name")).toString());
            // A memo without a field, such as a caption, is passed over. One field is taken from
            // each memo, the first in its text.
            if (const QRegularExpressionMatch m = field.match(xml.attributes().value(QStringLiteral("Text"))); m.hasMatch())
                fields.append(m.captured(1));
        }
        // The loop also ends when the XML is malformed or cut short. Without this check, a
        // half-read template would be judged by the memos met before the error.
        ASSERT_FALSE(xml.hasError()) << name;
        for (const char* memo : {"mMemoDesde", "mMemoHasta", "mMemoFecha"})
            EXPECT_TRUE(memos.contains(QLatin1StringView(memo))) << name << " " << memo;
        for (const QString& f : fields)
            EXPECT_TRUE(columns.contains(f)) << name << " " << f.toStdString();
        // The two templates must differ here: InfCargos shows the charged price, and InfCargosAge
        // must not name that column.
        EXPECT_EQ(fields.contains(u"F_PRECIO_REP"_s), std::string(name) == "InfCargos") << name;
    }
}

// A branch user's report names its price columns as the real server's dialect does ('NAME' = case
// … end): both hold the charged price where the branch charges and the borne one where it bears.
TEST_F(ChargeProceduresTest, ABranchUsersReportShowsThePriceThatConcernsItsBranch)
{
    // Charged and borne price are equal in the seed, which would hide a mix-up. With 8 borne
    // against 10 charged, and 3 units, the totals differ as well: 30 and 24.
    ASSERT_TRUE(servertest::deltaRefusal(client(Who::Admin), servertest::oneChange(s("CARGOS"), ChangeType::Update, {{s("V_COD"), s("0000000001")}},
                                                                                  {{s("F_PRECIO_SOP"), 8.0}, {s("F_UNIDADES"), 3.0}}))
                    .isEmpty());
    // Gives the four price columns joined by '/', asked for with the session's own branch in the
    // conditions, as a branch user's report does.
    const auto priceOf = [&](Who who) -> QString {
        const QString branch = s(loginOf(who).branch);
        // All four columns use the same condition, and the REP and SOP columns have the same
        // branches of the case. Each pair therefore always holds one value, the price that
        // concerns the branch.
        const QString fragment = u" 'F_PRECIO_REP' = case when C.V_COD_AGE_CARGA = '"_s + branch
                                 + u"' then C.F_PRECIO_REP else C.F_PRECIO_SOP end, 'F_PRECIO_SOP' = case when C.V_COD_AGE_CARGA = '"_s + branch
                                 + u"' then C.F_PRECIO_REP else C.F_PRECIO_SOP end, 'F_TOTAL_PRECIO_REP' = case when C.V_COD_AGE_CARGA = '"_s
                                 + branch + u"' then (C.F_PRECIO_REP * C.F_UNIDADES) else (C.F_PRECIO_SOP * C.F_UNIDADES) end,"
                                   " 'F_TOTAL_PRECIO_SOP' = case when C.V_COD_AGE_CARGA = '"_s
                                 + branch + u"' then (C.F_PRECIO_REP * C.F_UNIDADES) else (C.F_PRECIO_SOP * C.F_UNIDADES) end,"
                                   + chargeReportColumns + u" where C.V_COD = '0000000001'"_s;
        const auto t = servertest::loadTable(client(who).consultas->TraeRegAddSQL(s("INF_CARGOS"), {}, {}, fragment), s("INF_CARGOS"));
        // Any number of rows but one is returned as text, so that the failed comparison shows the
        // count instead of reading a row that may not be there.
        if (t->recordCount() != 1)
            return s("rows: ") + QString::number(t->recordCount());
        t->first();
        return QStringList{t->value(s("F_PRECIO_REP")).toString(), t->value(s("F_PRECIO_SOP")).toString(),
                           t->value(s("F_TOTAL_PRECIO_REP")).toString(), t->value(s("F_TOTAL_PRECIO_SOP")).toString()}
            .join(u'/');
    };
    // 000001 charges it: 10 in both prices, and 10 * 3 = 30 in both totals.
    EXPECT_EQ(priceOf(Who::Charging), s("10/10/30/30"));
    // 000002 bears it, so the else branch applies: 8 in both prices, and 8 * 3 = 24 in both
    // totals.
    EXPECT_EQ(priceOf(Who::Bearing), s("8/8/24/24"));
}
