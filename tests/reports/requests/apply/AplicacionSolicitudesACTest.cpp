// "Aplicar" of the customer-service requests over HTTP against the stand-in: the checks and their
// messages, the shipments changed or cancelled before any request is finished, the answers in the
// rows and the marks, and the requests left open when the server refuses or fails.
#include "reports/requests/apply/AplicacionSolicitudesAC.h"

#include "platform/dataset/MemTable.h"
#include "service/EnvModificacionesMarcarRealizadaStructArray.h"
#include "service/TablaStructArray.h"
#include "tests/support/ShipmentSeed.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using servertest::ServerTestClient;
using solicitudes::FinAplicacion;
using solicitudes::TipoSolicitudAC;
using testsupport::VeldaServer;

namespace aplicarsolicitudes {

// Change requests on 000001 0000000001: 1 its recipient's name, 2 its parcels under management,
// 3 its delivery date unread, 4 its origin branch; a read cancellation of 0000000003.
const QString seed = servertest::shipmentSeed + QStringLiteral(
    "row\tCONS_TIPO_RESOLUCIONES\tV_COD=SOL\tV_DES=Solucionada\tV_APLICABLE=E\n"
    "row\tENV_MODIFICACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tI_ID=1\tV_NOM_CAMPO=V_NOM_DES"
    "\tV_VALOR_NUEVO=Talleres Vega\tV_ESTADO=L\n"
    "row\tENV_MODIFICACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tI_ID=2\tV_NOM_CAMPO=I_BUL"
    "\tV_VALOR_ANTERIOR=3\tV_VALOR_NUEVO=5\tV_ESTADO=P\n"
    "row\tENV_MODIFICACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tI_ID=3\tV_NOM_CAMPO=D_FEC_ENTR"
    "\tV_VALOR_NUEVO=04/03/2024\tV_ESTADO=A\n"
    "row\tENV_MODIFICACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tI_ID=4\tV_NOM_CAMPO=V_COD_AGE_ORI"
    "\tV_VALOR_NUEVO=000002\tV_ESTADO=A\n"
    "row\tENV_ANULACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000003\tI_ID=1\tV_MOTIVO=Duplicado\tV_ESTADO=L\n");

// The report's list as the window holds it: the request rows with the marking column.
std::unique_ptr<dataset::MemTable> lista(const dataset::MemTable& origen, const QList<int>& marcadas)
{
    auto t = std::make_unique<dataset::MemTable>();
    // The marking column goes after the copied fields, so that index i means the same field in
    // both tables in the loop below.
    QList<dataset::Field> campos = origen.fields();
    campos.append(dataset::Field(u"CB_MARCAR"_s, dataset::FieldType::Boolean, 0));
    t->setFields(campos);
    t->open();
    // The walk moves the source's cursor, which needs a non-const table; the source is left past
    // its last row.
    auto& o = const_cast<dataset::MemTable&>(origen);
    for (o.first(); !o.eof(); o.next()) {
        t->append();
        for (int i = 0; i < o.fieldCount(); ++i)
            t->setValue(i, o.value(i));
        // Marks by request number alone, without the shipment. The table given must therefore hold
        // one shipment's requests, or numbers that do not repeat; otherwise a second request with
        // the same number would be marked too.
        t->setValue(u"CB_MARCAR"_s, marcadas.contains(o.value(u"I_ID"_s).toInt()));
        t->post();
    }
    // Leaves the first row current, as the last one appended would be otherwise.
    t->first();
    return t;
}

// The general variables with "ResolModifAnul" of that value, or without it.
std::unique_ptr<dataset::MemTable> variables(const QString& resolucion)
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setFields({dataset::Field(u"V_NOM"_s, dataset::FieldType::String, 30), dataset::Field(u"V_VALOR"_s, dataset::FieldType::String, 250)});
    t->open();
    // A null text means no row at all, while a blank one such as two spaces still makes a row. The
    // two cases are different inputs for LeeResolModifAnul.
    if (!resolucion.isNull()) {
        t->append();
        t->setValue(u"V_NOM"_s, u"ResolModifAnul"_s);
        t->setValue(u"V_VALOR"_s, resolucion);
        t->post();
    }
    return t;
}

// Rows of a table by their states and fields alone, for the checks.
std::unique_ptr<dataset::MemTable> filas(const QList<std::tuple<const char*, const char*, bool>>& estadoCampoMarca)
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setFields({dataset::Field(u"I_ID"_s, dataset::FieldType::Integer, 0), dataset::Field(u"V_ESTADO"_s, dataset::FieldType::String, 1),
                  dataset::Field(u"V_NOM_CAMPO"_s, dataset::FieldType::String, 30),
                  dataset::Field(u"CB_MARCAR"_s, dataset::FieldType::Boolean, 0)});
    t->open();
    // Numbers follow the order of the list from 1 on, so the first tuple is request 1. No shipment
    // columns exist here, as the checks need just state, field and mark.
    int id = 0;
    for (const auto& [estado, campo, marca] : estadoCampoMarca) {
        t->append();
        t->setValue(u"I_ID"_s, ++id);
        t->setValue(u"V_ESTADO"_s, QString::fromUtf8(estado));
        t->setValue(u"V_NOM_CAMPO"_s, QString::fromUtf8(campo));
        t->setValue(u"CB_MARCAR"_s, marca);
        t->post();
    }
    return t;
}

// Two checks run in order over the marked rows, first for finished requests and then for unread
// ones, and the first that fails gives the text. With a marked R and a marked A the answer is the
// text for finished ones alone. The unread check leaves out a change of V_COD_AGE_ORI; for
// cancellations the field plays no part.
TEST(AplicacionSolicitudesACChecks, OnlyTheFirstFailingCheckSpeaks)
{
    struct Caso {
        const char* nombre;
        TipoSolicitudAC tipo;
        QList<std::tuple<const char*, const char*, bool>> filas;
        const char16_t* mensaje; // none when both checks pass
    };
    const QList<Caso> casos = {
        {"a finished and an unread change", TipoSolicitudAC::Modificacion, {{"R", "V_NOM_DES", true}, {"A", "I_BUL", true}},
         solicitudes::TextoModificacionesFinalizadas},
        {"an unread change", TipoSolicitudAC::Modificacion, {{"L", "V_NOM_DES", true}, {"A", "I_BUL", true}},
         solicitudes::TextoModificacionNoLeida},
        {"an unread change of the origin branch", TipoSolicitudAC::Modificacion, {{"A", "V_COD_AGE_ORI", true}, {"P", "I_BUL", true}},
         nullptr},
        {"a finished change of the charge branch", TipoSolicitudAC::Modificacion, {{"R", "V_COD_AGE_CARGO", true}},
         solicitudes::TextoModificacionesFinalizadas},
        {"unmarked rows do not count", TipoSolicitudAC::Modificacion, {{"R", "V_NOM_DES", false}, {"A", "I_BUL", false}, {"L", "V_OBS", true}},
         nullptr},
        {"a finished and an unread cancellation", TipoSolicitudAC::Anulacion, {{"A", "", true}, {"R", "", true}},
         solicitudes::TextoAnulacionesFinalizadas},
        {"an unread cancellation, whatever its field", TipoSolicitudAC::Anulacion, {{"A", "V_COD_AGE_ORI", true}},
         solicitudes::TextoAnulacionNoLeida},
        {"read cancellations", TipoSolicitudAC::Anulacion, {{"L", "", true}, {"P", "", true}}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto t = filas(c.filas);
        // CompruebaMarcadas returns its text instead of showing it, and an empty text means that
        // both checks pass.
        EXPECT_EQ(solicitudes::CompruebaMarcadas(c.tipo, *t), c.mensaje ? QString::fromUtf16(c.mensaje) : QString());
    }
}

// A blank value counts as no resolution, the same as a missing variable, so callers have one case
// to test for.
TEST(AplicacionSolicitudesACChecks, TheResolutionIsTheGeneralVariablesValue)
{
    EXPECT_EQ(solicitudes::LeeResolModifAnul(*variables(u"SOL"_s)), u"SOL"_s);
    EXPECT_EQ(solicitudes::LeeResolModifAnul(*variables(u"  "_s)), QString());
    EXPECT_EQ(solicitudes::LeeResolModifAnul(*variables(QString())), QString());
}

// Gives each test a server of its own with the seed above and a signed-in client. Two sources are
// kept apart by the helpers: envio and estado ask the server what is stored, while fila reads the
// local table that the window would show.
struct AplicacionSolicitudesACTest : ::testing::Test {
    AplicacionSolicitudesACTest()
    {
        VeldaServer::Options o;
        o.seed = seed;
        server = std::make_unique<VeldaServer>(o);
        client = std::make_unique<ServerTestClient>(*server);
        // An EXPECT because ASSERT returns from the function, which a constructor does not allow.
        // A failed sign-in is recorded and the test body still runs.
        EXPECT_TRUE(client->loginUser(u"USU1"_s, u"secreto"_s).ok);
    }

    std::unique_ptr<dataset::MemTable> lee(const QString& tabla, const QStringList& params = {}, const QList<core::Variant>& valores = {})
    {
        // Asks the server again at each call and returns a fresh table, so what it gives never
        // depends on rows that a test already holds.
        TablaStructArray top;
        top.AddValue(std::make_unique<TablaStruct>(servertest::request(tabla, params, valores)));
        return servertest::loadTable(client->mantenimientos->GetDataTablas(top), tabla);
    }
    // Shares its name with the namespace solicitudes. That works because before :: the compiler
    // looks just for namespaces, types and templates, so solicitudes::AplicaSolicitudes still
    // reaches the namespace from inside this struct.
    std::unique_ptr<dataset::MemTable> solicitudes(const char* tabla, const QList<int>& marcadas)
    {
        return lista(*lee(QString::fromUtf8(tabla)), marcadas);
    }
    QString envio(const char* columna, const char* albaran = "0000000001")
    {
        // The value comes as text, so a boolean column compares with "True" and a count with "5".
        // The default shipment is the one that holds the change requests of the seed.
        return lee(u"ENVIOS"_s, {u"V_ALBARAN"_s}, {QString::fromUtf8(albaran)})->value(QString::fromUtf8(columna)).toString();
    }
    QString estado(const char* tabla, const char* albaran, int id)
    {
        return lee(QString::fromUtf8(tabla), {u"V_ALBARAN"_s, u"I_ID"_s}, {QString::fromUtf8(albaran), id})->value(u"V_ESTADO"_s).toString();
    }
    static QString fila(dataset::MemTable& t, int id, const char* campo)
    {
        // Locating moves the table's cursor, so anything a test wants to know about the current
        // row must be checked before the first call. ASSERT is not possible in a function that
        // returns a value.
        EXPECT_TRUE(t.locate(u"I_ID"_s, id));
        return t.value(QString::fromUtf8(campo)).toString();
    }

    solicitudes::ResultadoAplicacion aplica(TipoSolicitudAC tipo, dataset::MemTable& t, bool si = true, const QString& resolucion = u"SOL"_s)
    {
        // Both lists start empty at each run, so after two runs in one test they hold the second
        // one's dialogs alone.
        preguntas.clear();
        mensajes.clear();
        const auto vars = variables(resolucion);
        return solicitudes::AplicaSolicitudes(tipo, t, *vars, *client->mantenimientos,
                                              {[&](const QString& p) {
                                                   // The question is noted and answered with the value
                                                   // of si; the other function just collects messages.
                                                   // Both capture by reference and serve during this
                                                   // call only.
                                                   preguntas.append(p);
                                                   return si;
                                               },
                                               [&](const QString& m) { mensajes.append(m); }});
    }

    // The server is declared before the client, so the client is destroyed first, while the server
    // it is connected to still exists.
    std::unique_ptr<VeldaServer> server;
    std::unique_ptr<ServerTestClient> client;
    QStringList preguntas, mensajes;
};

TEST_F(AplicacionSolicitudesACTest, ApplyingAReadChangeChangesTheShipmentAndFinishesTheRequest)
{
    // Request 3 is left unmarked because it is unread and would stop the whole run at the checks.
    // Request 4 is unread too but changes the origin branch, so it passes them and is then set
    // aside.
    const auto t = solicitudes("ENV_MODIFICACIONES", {1, 2, 4});
    // Puts the cursor away from the first row, so that a run which ended on the first row would be
    // noticed.
    t->setRecNo(3);
    const auto r = aplica(TipoSolicitudAC::Modificacion, *t);
    EXPECT_EQ(r.fin, FinAplicacion::Aplicada);
    // Checked before any fila call, since those move the cursor.
    EXPECT_EQ(t->recNo(), 3) << "the current row comes back";
    EXPECT_EQ(preguntas, QStringList{QString::fromUtf16(solicitudes::TextoConfirmaAplicar)});
    EXPECT_EQ(envio("V_NOM_DES"), u"Talleres Vega"_s);
    EXPECT_EQ(envio("I_BUL"), u"5"_s);
    EXPECT_EQ(envio("V_COD_AGE_ORI"), u"000001"_s) << "a change of the origin branch is not made here";
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(estado("ENV_MODIFICACIONES", "0000000001", id), u"R"_s);
        EXPECT_EQ(fila(*t, id, "V_ESTADO"), u"R"_s) << "the row takes the answer";
        EXPECT_EQ(fila(*t, id, "V_COD_USU_REALIZADA"), u"USU1"_s);
        EXPECT_EQ(fila(*t, id, "V_COD_TIPO_RESOL"), u"SOL"_s);
        // Clearing the mark of a finished row keeps a second run from taking it again, which
        // ApplyingTwiceAppliesNothingAgain relies on.
        EXPECT_EQ(fila(*t, id, "CB_MARCAR"), u"False"_s);
    }
    EXPECT_EQ(fila(*t, 4, "CB_MARCAR"), u"True"_s) << "kept marked";
    EXPECT_EQ(estado("ENV_MODIFICACIONES", "0000000001", 4), u"A"_s);
    // The run ends as Aplicada although request 4 stays open: a request that cannot be applied
    // here is told in a message and does not count as a failure.
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_TRUE(mensajes[0].startsWith(QString::fromUtf16(solicitudes::TextoNoAplicables)));
    EXPECT_TRUE(mensajes[0].contains(u"000001/000001/0000000001 (solicitud 4)"_s));
}

TEST_F(AplicacionSolicitudesACTest, ApplyingACancellationRequestCancelsTheShipment)
{
    const auto t = solicitudes("ENV_ANULACIONES", {1});
    EXPECT_EQ(aplica(TipoSolicitudAC::Anulacion, *t).fin, FinAplicacion::Aplicada);
    // Both effects are needed: the shipment is cancelled and the request is finished. Here the
    // state is read once from the server and once from the local row.
    EXPECT_EQ(envio("B_ANULADO", "0000000003"), u"True"_s);
    EXPECT_EQ(estado("ENV_ANULACIONES", "0000000003", 1), u"R"_s);
    EXPECT_EQ(fila(*t, 1, "V_ESTADO"), u"R"_s);
    EXPECT_TRUE(mensajes.isEmpty());
}

// Each case stops at a different gate, with its own result and at most one message. Answering No
// gives none, as the user already knows. The cases can share one server because none of them may
// change it.
TEST_F(AplicacionSolicitudesACTest, NothingIsSentBeforeTheQuestionTheResolutionAndTheChecksPass)
{
    struct Caso {
        const char* nombre;
        QList<int> marcadas;
        bool si;
        QString resolucion;
        FinAplicacion fin;
        const char16_t* mensaje;
    };
    const QList<Caso> casos = {
        {"nothing marked", {}, true, u"SOL"_s, FinAplicacion::NadaMarcado, solicitudes::TextoNadaMarcado},
        {"the answer No", {1}, false, u"SOL"_s, FinAplicacion::NoConfirmada, nullptr},
        {"no resolution", {1}, true, QString(), FinAplicacion::SinResolucion, solicitudes::TextoSinResolucion},
        {"an unread request", {1, 3}, true, u"SOL"_s, FinAplicacion::NoComprobada, solicitudes::TextoModificacionNoLeida},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Read anew for each case, so the marks are those of the case and nothing is carried over
        // from the one before.
        const auto t = solicitudes("ENV_MODIFICACIONES", c.marcadas);
        EXPECT_EQ(aplica(TipoSolicitudAC::Modificacion, *t, c.si, c.resolucion).fin, c.fin);
        EXPECT_EQ(mensajes, c.mensaje ? QStringList{QString::fromUtf16(c.mensaje)} : QStringList());
        // The recipient's name is what request 1 would change, so an empty name together with
        // state L shows that neither the shipment nor the request was touched.
        EXPECT_EQ(envio("V_NOM_DES"), QString());
        EXPECT_EQ(estado("ENV_MODIFICACIONES", "0000000001", 1), u"L"_s);
    }
}

// The shipment is changed first and its request finished after that, so a refused change must
// leave the request in its former state. The opposite order could show a request as finished with
// no change behind it.
TEST_F(AplicacionSolicitudesACTest, AFailedChangeFinishesNothingAndListsTheRequestsLeftOpen)
{
    for (const auto tipo : {TipoSolicitudAC::Modificacion, TipoSolicitudAC::Anulacion}) {
        const bool modificacion = tipo == TipoSolicitudAC::Modificacion;
        SCOPED_TRACE(modificacion ? "change" : "cancellation");
        const auto t = modificacion ? solicitudes("ENV_MODIFICACIONES", {1, 2}) : solicitudes("ENV_ANULACIONES", {1});
        // Refuses changes to shipments while reads keep working, so the stored states can still be
        // checked with the switch on. It is not turned off between the two rounds.
        server->control(u"refuse-shipment-change on"_s);
        const auto r = aplica(tipo, *t);
        EXPECT_EQ(r.fin, FinAplicacion::Fallida);
        // All the marked requests of the round come back as open: two changes in the first, one
        // cancellation in the second.
        EXPECT_EQ(r.abiertas.size(), modificacion ? 2 : 1);
        if (modificacion) {
            EXPECT_EQ(estado("ENV_MODIFICACIONES", "0000000001", 1), u"L"_s) << "not finished without its change";
            EXPECT_EQ(estado("ENV_MODIFICACIONES", "0000000001", 2), u"P"_s);
            EXPECT_EQ(envio("V_NOM_DES"), QString());
        } else {
            EXPECT_EQ(estado("ENV_ANULACIONES", "0000000003", 1), u"L"_s);
            EXPECT_NE(envio("B_ANULADO", "0000000003"), u"True"_s);
        }
        // The mark stays, so the user can try again without looking for the same rows.
        EXPECT_EQ(fila(*t, 1, "CB_MARCAR"), u"True"_s) << "still marked";
        ASSERT_EQ(mensajes.size(), 1);
        EXPECT_TRUE(mensajes[0].contains(QString::fromUtf16(solicitudes::TextoNoAplicadas)));
        EXPECT_TRUE(mensajes[0].contains(modificacion ? u"0000000001 (solicitud 1)"_s : u"0000000003 (solicitud 1)"_s));
    }
}

TEST_F(AplicacionSolicitudesACTest, ARequestTheServerDoesNotResolveIsListedAndNotFinished)
{
    // Loaded before the other manager acts, so the local row of request 1 still says L and passes
    // the checks; the conflict shows up when the server answers.
    const auto t = solicitudes("ENV_MODIFICACIONES", {1, 2});
    // Another manager finishes request 1 meanwhile: its resolution answers a negative id.
    std::optional<EnvModificacionesMarcarRealizadaStructArray> otra = EnvModificacionesMarcarRealizadaStructArray();
    // The reference points to the element inside the array, so the fields filled in below are the
    // ones that travel in the call.
    EnvModificacionesMarcarRealizadaStruct& e = otra->AddNew();
    e.strCodAgeCargo = e.strCodAgeOri = u"000001"_s;
    e.strAlbaran = u"0000000001"_s;
    e.intId = 1;
    e.boMarcaRealizada = true;
    client->mantenimientos->MarcaRealizadasEnvModificaciones(otra);
    const auto r = aplica(TipoSolicitudAC::Modificacion, *t);
    // One unresolved request is enough for Fallida, even though request 2 was finished. A caller
    // has to read abiertas to know which ones remain.
    EXPECT_EQ(r.fin, FinAplicacion::Fallida);
    ASSERT_EQ(r.abiertas.size(), 1);
    EXPECT_EQ(r.abiertas[0].id, 1);
    // The server already holds request 1 as finished, but the local row changes just with an
    // answer to this run, so it keeps L until the list is loaded again.
    EXPECT_EQ(fila(*t, 1, "V_ESTADO"), u"L"_s) << "its row untouched";
    EXPECT_EQ(fila(*t, 2, "V_ESTADO"), u"R"_s);
    EXPECT_EQ(fila(*t, 2, "CB_MARCAR"), u"False"_s);
}

TEST_F(AplicacionSolicitudesACTest, ApplyingTwiceAppliesNothingAgain)
{
    const auto t = solicitudes("ENV_MODIFICACIONES", {1});
    EXPECT_EQ(aplica(TipoSolicitudAC::Modificacion, *t).fin, FinAplicacion::Aplicada);
    // The first run cleared the only mark, so the second ends before the question. The lists
    // checked below belong to this second run, as aplica empties them at its start.
    EXPECT_EQ(aplica(TipoSolicitudAC::Modificacion, *t).fin, FinAplicacion::NadaMarcado);
    EXPECT_EQ(mensajes, QStringList{QString::fromUtf16(solicitudes::TextoNadaMarcado)});
    EXPECT_TRUE(preguntas.isEmpty());
}

TEST_F(AplicacionSolicitudesACTest, AStoppedServerLeavesTheRequestsOpenAndTold)
{
    const auto t = solicitudes("ENV_MODIFICACIONES", {1});
    server->control(u"down on"_s);
    const auto r = aplica(TipoSolicitudAC::Modificacion, *t);
    // The server has to answer again before estado is called, because that helper reads the stored
    // state through the same server.
    server->control(u"down off"_s);
    EXPECT_EQ(r.fin, FinAplicacion::Fallida);
    EXPECT_EQ(r.abiertas.size(), 1);
    EXPECT_EQ(estado("ENV_MODIFICACIONES", "0000000001", 1), u"L"_s);
    // The mark is still there, so the same request can be applied once the server is back.
    EXPECT_EQ(fila(*t, 1, "CB_MARCAR"), u"True"_s);
}

// The demo's read requests of today, applied by its request manager with the demo's resolution type.
TEST(AplicacionSolicitudesACDemo, TheDemosReadRequestsAreApplied)
{
    // Starts a server with the demo data, as the fixture's own has the seed of the tests above and
    // another user.
    VeldaServer::Options o;
    o.demo = true;
    o.arguments = {u"--demo-lookups"_s};
    VeldaServer server(o);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(u"DEMO"_s, u"demo"_s).ok);
    const auto lee = [&client](const QString& tabla, const QStringList& params = {}, const QList<core::Variant>& valores = {}) {
        TablaStructArray top;
        top.AddValue(std::make_unique<TablaStruct>(servertest::request(tabla, params, valores)));
        return servertest::loadTable(client.mantenimientos->GetDataTablas(top), tabla);
    };
    // Taken from the server and not built by variables(), so reading the resolution is tested
    // against a real table of general variables.
    const auto vars = lee(u"CONS_VAR_GEN"_s);
    EXPECT_EQ(solicitudes::LeeResolModifAnul(*vars), u"ENV"_s);
    QStringList mensajes;
    // Says yes to each question, so the run goes on to the end; a collected message is then a sign
    // of trouble, and the test expects none.
    const solicitudes::DialogosAplicacion dialogos{[](const QString&) { return true; }, [&](const QString& m) { mensajes.append(m); }};
    struct Caso {
        TipoSolicitudAC tipo;
        const char* tabla;
        const char* albaran;
        int id;
        const char* columna; // of the shipment, and its value afterwards
        const char* valor;
    };
    // Both cases act on shipment 0000001001 and run in this order on one server, so the change is
    // applied before the shipment is cancelled.
    for (const Caso& c : {Caso{TipoSolicitudAC::Modificacion, "ENV_MODIFICACIONES", "0000001001", 3, "B_SABADO", "True"},
                          Caso{TipoSolicitudAC::Anulacion, "ENV_ANULACIONES", "0000001001", 2, "B_ANULADO", "True"}}) {
        SCOPED_TRACE(c.tabla);
        const QString albaran = QString::fromUtf8(c.albaran);
        // Reading one shipment's requests is what makes the number enough for marking, since lista
        // looks at I_ID alone.
        const auto t = lista(*lee(QString::fromUtf8(c.tabla), {u"V_ALBARAN"_s}, {albaran}), {c.id});
        ASSERT_TRUE(t->locate(u"I_ID"_s, c.id));
        // Checks the starting point: the request must be read, or the run would stop at the checks
        // and say nothing about applying.
        EXPECT_EQ(t->value(u"V_ESTADO"_s).toString(), u"L"_s);
        EXPECT_EQ(solicitudes::AplicaSolicitudes(c.tipo, *t, *vars, *client.mantenimientos, dialogos).fin, FinAplicacion::Aplicada);
        EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(u'\n').toStdString();
        EXPECT_EQ(lee(u"ENVIOS"_s, {u"V_ALBARAN"_s}, {albaran})->value(QString::fromUtf8(c.columna)).toString(), QString::fromUtf8(c.valor));
        // Read again from the server, because t shows the answer written into the local row and
        // not what was stored.
        const auto guardada = lee(QString::fromUtf8(c.tabla), {u"V_ALBARAN"_s, u"I_ID"_s}, {albaran, c.id});
        EXPECT_EQ(guardada->value(u"V_ESTADO"_s).toString(), u"R"_s);
        // The same code that LeeResolModifAnul gave at the start, which shows the general variable
        // travelling as far as the stored request.
        EXPECT_EQ(guardada->value(u"V_COD_TIPO_RESOL"_s).toString(), u"ENV"_s);
        EXPECT_EQ(guardada->value(u"V_COD_USU_REALIZADA"_s).toString(), u"DEMO"_s);
    }
}

} // namespace aplicarsolicitudes
