#include "tests/support/ServerTestClient.h"

#include "platform/remoting/DataParameterArray.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::VeldaServer;
using namespace Qt::StringLiterals;

namespace {

using servertest::parameters;

core::Variant output(const std::optional<remoting::DataParameterArray>& outputs, const QString& name)
{
    for (int i = 0; outputs && i < outputs->Count(); ++i) {
        if (outputs->ItemAt(i)->Name == name)
            return outputs->ItemAt(i)->Value;
    }
    return core::Variant();
}

} // namespace

TEST(ProceduresTest, RegisteredProceduresAnswerTheirOutputs)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    std::optional<remoting::DataParameterArray> out;
    EXPECT_EQ(servertest::serverException([&] {
                  client.mantenimientos->ExecuteCommandEx(QStringLiteral("PA_ES_AGE_PROPIA"), parameters({{QStringLiteral("vCodAge"), QStringLiteral("000001")}}), out);
              }),
              u"SessionNotFoundError");
    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));

    struct Case {
        const char* branch;
        bool own;
    };
    for (const Case& c : {Case{"000001", true}, Case{"000002", false}, Case{"999999", false}}) {
        SCOPED_TRACE(c.branch);
        out.reset();
        client.mantenimientos->ExecuteCommandEx(QStringLiteral("PA_ES_AGE_PROPIA"),
                                                parameters({{QStringLiteral("vCodAge"), QString::fromLatin1(c.branch)}}), out);
        EXPECT_EQ(output(out, QStringLiteral("bAgePropia")), core::Variant(c.own));
    }

    out.reset();
    client.consultas->ExecuteCommandEx(QStringLiteral("PA_SIS_PROGR_PROC_GET"),
                                       parameters({{QStringLiteral("vIdSesion"), QStringLiteral("X")}, {QStringLiteral("iIdProceso"), 1}}), out);
    EXPECT_EQ(output(out, QStringLiteral("iIdMensaje")), core::Variant(-1));
    EXPECT_EQ(output(out, QStringLiteral("iProgreso")), core::Variant(0));
    EXPECT_EQ(client.mantenimientos->ExecuteCommand(QStringLiteral("pa_sis_progr_proc_get"), parameters({})), 0);
}

TEST(ProceduresTest, AnUnknownProcedureIsAServerException)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    std::optional<remoting::DataParameterArray> out = parameters({{QStringLiteral("kept"), 1}});
    QString message;
    EXPECT_EQ(servertest::serverException([&] { client.mantenimientos->ExecuteCommandEx(QStringLiteral("PA_NO_EXISTE"), std::nullopt, out); },
                                          &message),
              u"ServerError");
    EXPECT_TRUE(message.contains(u"Unknown procedure \"PA_NO_EXISTE\"")) << message.toStdString();
    EXPECT_FALSE(out.has_value());
}

// A declaration that takes its parameters from a client's data file and checks each call against
// it: every input, in order, each of its kind (null and no value pass).
TEST(ProceduresTest, AStrictDeclarationRefusesACallThatDriftsFromItsParameterFile)
{
    VeldaServer::Options options = servertest::seeded();
    options.procedures = QStringLiteral("procedure\tPA_PRUEBA_ESTRICTA\nparams\tpa_graba_pod_envio.tsv\nstrict\n"
                                        "sql\tSELECT 0 AS iCodErrorOut, :vNom AS iCodInfoEstOut\n");
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    using Inputs = QList<std::pair<QString, core::Variant>>;
    const Inputs sound{{u"vCodAgeCargo"_s, u"000001"_s}, {u"vCodAgeOri"_s, u"000001"_s}, {u"vAlbaran"_s, u"0000000001"_s},
                       {u"vNom"_s, u"7"_s}, {u"vDNI"_s, core::Variant::null()}, {u"dFecHoraEntr"_s, core::Variant::null()},
                       {u"vObs"_s, core::Variant::null()}, {u"vCodUsuGraba"_s, u"USU1"_s}, {u"vCodAgeGraba"_s, QString()},
                       {u"vCodRepGraba"_s, QString()}, {u"bSobreescribe"_s, true}, {u"dFecHoraAlta"_s, core::Variant()},
                       {u"bEntregaParcial"_s, false}, {u"vTipoEntr"_s, u" "_s}, {u"vLatitud"_s, u"0"_s},
                       {u"vLongitud"_s, u"0"_s}, {u"iBulEntr"_s, u"0"_s}};
    const auto call = [&](const Inputs& inputs) {
        QString message;
        std::optional<remoting::DataParameterArray> out;
        const QString error = servertest::serverException(
            [&] { client.mantenimientos->ExecuteCommandEx(u"PA_PRUEBA_ESTRICTA"_s, parameters(inputs), out); }, &message);
        return error.isEmpty() ? output(out, u"iCodInfoEstOut"_s).toString() : message;
    };
    EXPECT_EQ(call(sound), u"7"_s);

    Inputs missing = sound;
    missing.removeLast();
    Inputs swapped = sound;
    swapped.swapItemsAt(3, 4);
    Inputs wrongKind = sound;
    wrongKind[10].second = 1;
    Inputs renamed = sound;
    renamed[16].first = u"ibulentr"_s;
    struct Case {
        const char* what;
        Inputs inputs;
        const char* says;
    };
    for (const Case& c : {Case{"one input short", missing, "takes 17 inputs, not 16"},
                          Case{"two inputs swapped", swapped, "input 4 is \"vDNI\", not \"vNom\""},
                          Case{"a flag sent as an integer", wrongKind, "input \"bSobreescribe\" is sent as"},
                          Case{"another case", renamed, "input 17 is \"ibulentr\", not \"iBulEntr\""}}) {
        SCOPED_TRACE(c.what);
        // Each right after a sound call, whose names a later call may share.
        EXPECT_EQ(call(sound), u"7"_s);
        EXPECT_TRUE(call(c.inputs).contains(QString::fromUtf8(c.says))) << call(c.inputs).toStdString();
    }
}

// An input's text is bounded by the column its parameter file names, else by the bound of every
// input; the bounds hold on every call, as the first.
TEST(ProceduresTest, AnInputLongerThanItsBoundIsRefusedOnEveryCall)
{
    VeldaServer::Options options = servertest::seeded();
    options.procedures = QStringLiteral("procedure\tPA_PRUEBA_COTAS\nparams\tpa_graba_envio.tsv\nsql\tSELECT 0 AS iCodErrorOut\n");
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    const auto call = [&](const QString& input, const QString& text) {
        QString message;
        std::optional<remoting::DataParameterArray> out;
        const QString error = servertest::serverException(
            [&] { client.mantenimientos->ExecuteCommandEx(u"PA_PRUEBA_COTAS"_s, parameters({{input, text}}), out); }, &message);
        return error.isEmpty() ? QString() : message;
    };
    struct Case {
        const char* input;
        int length;
        const char* says; // empty: answered
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : {Case{"vCodAgeCargo", 6, ""}, Case{"vCodAgeCargo", 7, "input \"vCodAgeCargo\" is longer than 6 characters"},
                              Case{"vCodUsuGraba", 8000, ""}, Case{"vCodUsuGraba", 8001, "input \"vCodUsuGraba\" is longer than 8000 characters"}}) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << c.input << " of " << c.length);
            const QString message = call(QString::fromUtf8(c.input), QString(c.length, u'7'));
            if (*c.says)
                EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
            else
                EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        }
        EXPECT_TRUE(call(u"vCodAgeCargo"_s, u"00\u00001"_s).contains(u"input \"vCodAgeCargo\" holds a NUL character"_s));
    }
}

// An indented line continues the statement above it with one space; errors keep naming the line an
// item starts on, and an indented line with nothing above to continue stops the server.
TEST(ProceduresTest, AStatementContinuesOverIndentedLines)
{
    VeldaServer::Options options = servertest::seeded();
    options.procedures = u"procedure\tPA_PRUEBA_CONTINUADA\n"
                         "in\tvTexto\tstring\n"
                         "out\tvSalida\tstring\n"
                         "sql\tSELECT :vTexto || '|' ||\n"
                         "    'dos' AS vSalida\n"
                         "\tWHERE 1 = 1\n"
                         "  AND 2 = 2\n"_s;
    {
        VeldaServer server(options);
        ServerTestClient client(server);
        ASSERT_TRUE(client.loginSimple(u"USU1"_s, u"secreto"_s));
        std::optional<remoting::DataParameterArray> out;
        client.mantenimientos->ExecuteCommandEx(u"PA_PRUEBA_CONTINUADA"_s, parameters({{u"vTexto"_s, u"uno"_s}}), out);
        EXPECT_EQ(output(out, u"vSalida"_s), core::Variant(u"uno|dos"_s));
    }

    struct Case {
        const char* what;
        QString procedures;
        const char* says;
    };
    const Case cases[] = {
        {"an indented first line", u"  procedure\tPA_X\n"_s, "procedures.tsv, line 1: an indented line continues no line"},
        {"after a comment", u"procedure\tPA_X\nsql\tSELECT 1\n# comment\n    AS uno\n"_s,
         "procedures.tsv, line 4: an indented line continues no line"},
        {"after a blank line", u"procedure\tPA_X\nsql\tSELECT 1\n\n    AS uno\n"_s,
         "procedures.tsv, line 4: an indented line continues no line"},
        {"an error after a continued statement", u"procedure\tPA_X\nsql\tSELECT 1\n    AS uno\n    , 2 AS dos\nfila\tX\n"_s,
         "procedures.tsv, line 5: unknown item \"fila\""},
        {"an error in a continued item", u"procedure\tPA_X\nin\tvUno\n    string\n"_s, "procedures.tsv, line 2: expected: in NAME KIND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VeldaServer::Options bad;
        bad.procedures = c.procedures;
        try {
            VeldaServer server(bad);
            ADD_FAILURE() << "the server started";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// The statements a procedure writes with are kept on the thread's writer: every call gives what the
// first gave, also after a call that failed halfway and after one that changed the schema (a
// trigger that makes the kept insert write a second table, whose rows get their U_GUID too).
TEST(ProceduresTest, KeptStatementsAnswerAsNewOnesAfterAFailedOrASchemaChangingCall)
{
    VeldaServer::Options options = servertest::seeded();
    options.catalogue = u"table\tPRUEBA_NUM\ncolumn\tV_COD\tstring\t4\tkey\ncolumn\tI_NUM\tinteger\n"
                        "table\tPRUEBA_ECO\ncolumn\tV_COD\tstring\t4\tkey\n"_s;
    options.rights = u"PRUEBA_NUM\tlookup\nPRUEBA_ECO\tlookup\n"_s;
    options.procedures = u"procedure\tPA_PRUEBA_ALTA\nin\tvCod\tstring\nout\tiNum\tinteger\nout\tvGuid\tstring\nout\tvEco\tstring\n"
                         "sql\tINSERT INTO PRUEBA_NUM (V_COD, I_NUM) SELECT :vCod, coalesce(max(I_NUM), 0) + 1 FROM PRUEBA_NUM\n"
                         "sql\tSELECT n.I_NUM AS iNum, n.U_GUID AS vGuid, CASE WHEN e.V_COD IS NULL THEN '-' WHEN length(e.U_GUID) = 38 THEN 'guid'"
                         " ELSE 'no guid' END AS vEco FROM PRUEBA_NUM n"
                         " LEFT JOIN PRUEBA_ECO e ON e.V_COD = n.V_COD WHERE n.V_COD = :vCod\n"
                         "procedure\tPA_PRUEBA_ECO\nout\tiHecho\tinteger\n"
                         "sql\tCREATE TRIGGER prueba_eco AFTER INSERT ON PRUEBA_NUM BEGIN INSERT INTO PRUEBA_ECO (V_COD) VALUES (new.V_COD); END\n"
                         "sql\tSELECT 1 AS iHecho\n"_s;
    // One thread: every call runs on the same writer.
    options.arguments = {u"--threads"_s, u"1"_s};
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(u"ADM"_s, u"x"_s));
    // The number, whether the row got its U_GUID, and whether its echo did ("-" for no echo).
    const auto alta = [&](const QString& code) {
        std::optional<remoting::DataParameterArray> out;
        client.mantenimientos->ExecuteCommandEx(u"PA_PRUEBA_ALTA"_s, parameters({{u"vCod"_s, code}}), out);
        return u"%1 %2 %3"_s.arg(output(out, u"iNum"_s).toString(), output(out, u"vGuid"_s).toString().size() == 38 ? u"guid"_s : u"no guid"_s,
                                 output(out, u"vEco"_s).toString());
    };
    EXPECT_EQ(alta(u"P1"_s), u"1 guid -");
    EXPECT_EQ(alta(u"P2"_s), u"2 guid -");
    EXPECT_EQ(servertest::serverException([&] { alta(u"P1"_s); }), u"ServerError");
    EXPECT_EQ(alta(u"P3"_s), u"3 guid -");
    std::optional<remoting::DataParameterArray> out;
    client.mantenimientos->ExecuteCommandEx(u"PA_PRUEBA_ECO"_s, parameters({}), out);
    EXPECT_EQ(alta(u"P4"_s), u"4 guid guid");
    EXPECT_EQ(alta(u"P5"_s), u"5 guid guid");
}

// A call whose own statement changes the schema has its later statements noted anew within the
// same transaction: the kept insert, made by an earlier call, then writes a second table too.
TEST(ProceduresTest, KeptStatementsAfterTheSchemaChangesWithinOneCall)
{
    VeldaServer::Options options = servertest::seeded();
    options.catalogue = u"table\tPRUEBA_NUM\ncolumn\tV_COD\tstring\t4\tkey\ncolumn\tI_NUM\tinteger\n"
                        "table\tPRUEBA_ECO\ncolumn\tV_COD\tstring\t4\tkey\n"_s;
    options.rights = u"PRUEBA_NUM\tlookup\nPRUEBA_ECO\tlookup\n"_s;
    const QString insert = u"sql\tINSERT INTO PRUEBA_NUM (V_COD, I_NUM) SELECT :vCod, coalesce(max(I_NUM), 0) + 1 FROM PRUEBA_NUM\n"_s;
    const QString answer = u"sql\tSELECT n.I_NUM AS iNum, n.U_GUID AS vGuid, CASE WHEN e.V_COD IS NULL THEN '-' WHEN length(e.U_GUID) = 38"
                           " THEN 'guid' ELSE 'no guid' END AS vEco FROM PRUEBA_NUM n LEFT JOIN PRUEBA_ECO e ON e.V_COD = n.V_COD"
                           " WHERE n.V_COD = :vCod\n"_s;
    const QString declared = u"in\tvCod\tstring\nout\tiNum\tinteger\nout\tvGuid\tstring\nout\tvEco\tstring\n"_s;
    options.procedures = u"procedure\tPA_PRUEBA_ALTA\n"_s + declared + insert + answer + u"procedure\tPA_PRUEBA_ECO_ALTA\n"_s + declared
        + u"sql\tCREATE TRIGGER prueba_eco AFTER INSERT ON PRUEBA_NUM BEGIN INSERT INTO PRUEBA_ECO (V_COD) VALUES (new.V_COD); END\n"_s
        + insert + answer;
    // One thread: every call runs on the same writer.
    options.arguments = {u"--threads"_s, u"1"_s};
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(u"ADM"_s, u"x"_s));
    const auto call = [&](const QString& procedure, const QString& code) {
        std::optional<remoting::DataParameterArray> out;
        client.mantenimientos->ExecuteCommandEx(procedure, parameters({{u"vCod"_s, code}}), out);
        return u"%1 %2 %3"_s.arg(output(out, u"iNum"_s).toString(), output(out, u"vGuid"_s).toString().size() == 38 ? u"guid"_s : u"no guid"_s,
                                 output(out, u"vEco"_s).toString());
    };
    EXPECT_EQ(call(u"PA_PRUEBA_ALTA"_s, u"P1"_s), u"1 guid -");
    EXPECT_EQ(call(u"PA_PRUEBA_ECO_ALTA"_s, u"P2"_s), u"2 guid guid");
    EXPECT_EQ(call(u"PA_PRUEBA_ALTA"_s, u"P3"_s), u"3 guid guid");
}

// Inputs and outputs are found by their names in any case: the statements' parameters, the
// columns that set the outputs and the inputs the client sends.
TEST(ProceduresTest, NamesOfInputsAndOutputsMatchInAnyCase)
{
    VeldaServer::Options options = servertest::seeded();
    options.procedures = QStringLiteral("procedure\tPA_PRUEBA_MAYUSCULAS\nin\tvNomEntrada\tstring\nin\tiNum\tinteger\n"
                                        "out\tvNomSalida\tstring\nout\tiNumOut\tinteger\nout\tbSinTocar\tboolean\n"
                                        "sql\tSELECT :VNOMENTRADA || '!' AS vnomsalida, :inum + 1 AS INUMOUT, 0 AS otra\n");
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    for (const QString& sent : {u"vNomEntrada"_s, u"VNOMENTRADA"_s, u"vnomentrada"_s}) {
        SCOPED_TRACE(sent.toStdString());
        std::optional<remoting::DataParameterArray> out;
        client.mantenimientos->ExecuteCommandEx(u"PA_PRUEBA_MAYUSCULAS"_s, parameters({{sent, u"hola"_s}, {u"INUM"_s, 41}}), out);
        EXPECT_EQ(output(out, u"vNomSalida"_s), core::Variant(u"hola!"_s));
        EXPECT_EQ(output(out, u"iNumOut"_s), core::Variant(42));
        EXPECT_TRUE(output(out, u"bSinTocar"_s).isNull());
    }
}

// A procedure's refusal and check read as the caller within the call's own transaction: the rows
// and columns the session may read of a table its rights restrict, whatever the text's form, and
// the stored table itself never.
TEST(ProceduresTest, TheRefusalAndTheCheckReadOnlyTheRowsAndColumnsTheSessionMayRead)
{
    VeldaServer::Options options = servertest::seeded();
    options.catalogue = u"table\tPRUEBA_RESTR\ncolumn\tV_COD\tstring\t4\tkey\ncolumn\tV_COD_AGE\tstring\t6\n"
                        "column\tV_PASS_PRUEBA\tstring\t10\n"_s;
    options.rights = u"PRUEBA_RESTR\tbranch\triud\tV_COD_AGE=branch\nPRUEBA_RESTR\tadmin\tr\t*\n"_s;
    options.seed += u"row\tPRUEBA_RESTR\tV_COD=P1\tV_COD_AGE=000001\tV_PASS_PRUEBA=clave\n"
                    "row\tPRUEBA_RESTR\tV_COD=P2\tV_COD_AGE=000002\tV_PASS_PRUEBA=clave\n"_s;
    // Each writes nothing, so that only its reads decide; iCodErrorOut carries a check's code.
    const QString tail = u"sql\tUPDATE PRUEBA_RESTR SET V_COD_AGE = V_COD_AGE WHERE 0\n"_s;
    const QString declaration = u"procedure\t%1\nin\tvCod\tstring\nout\tiCodErrorOut\tinteger\n%2\t%3\n"_s + tail;
    const QString exists = u"EXISTS (SELECT 1 FROM PRUEBA_RESTR WHERE V_COD = :vCod)"_s;
    options.procedures = declaration.arg(u"PA_PRUEBA_CHECK"_s, u"check"_s, u"SELECT CASE WHEN %1 THEN 0 ELSE 7 END"_s.arg(exists))
                         + declaration.arg(u"PA_PRUEBA_WITH"_s, u"check"_s,
                                           u"WITH t AS (SELECT V_COD FROM \"prueba_restr\") SELECT CASE WHEN EXISTS (SELECT 1 FROM t WHERE "
                                           "V_COD = :vCod) THEN 0 ELSE 7 END"_s)
                         + declaration.arg(u"PA_PRUEBA_CLAVE"_s, u"refuse"_s,
                                           u"SELECT CASE WHEN (SELECT V_PASS_PRUEBA FROM PRUEBA_RESTR WHERE V_COD = :vCod) IS NOT NULL "
                                           "THEN 'a password' WHEN NOT %1 THEN 'no row' END"_s.arg(exists))
                         + declaration.arg(u"PA_PRUEBA_MAIN"_s, u"refuse"_s,
                                           u"SELECT CASE WHEN EXISTS (SELECT 1 FROM main.PRUEBA_RESTR WHERE V_COD = :vCod) THEN 'seen' END"_s);
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(u"USU1"_s, u"secreto"_s)); // branch 000001
    // The code of the call, or the class of its exception and the end of its detail (the line the
    // user reads, when it has one, after it).
    const auto call = [&](ServerTestClient& caller, const QString& procedure, const QString& code) {
        std::optional<remoting::DataParameterArray> out;
        QString message;
        const QString failure = servertest::serverException(
            [&] { caller.mantenimientos->ExecuteCommandEx(procedure, parameters({{u"vCod"_s, code}}), out); }, &message);
        return failure.isEmpty() ? output(out, u"iCodErrorOut"_s).toString()
                                 : failure + u": "_s + message.section(u'\n', 0, 0).section(u": "_s, -1);
    };
    const struct {
        const char* procedure;
        const char* code;
        const char* answer;
    } cases[] = {
        {"PA_PRUEBA_CHECK", "P1", ""},
        {"PA_PRUEBA_CHECK", "P2", "7"}, // another branch's row is not there
        {"PA_PRUEBA_WITH", "P1", ""},
        {"PA_PRUEBA_WITH", "P2", "7"},
        {"PA_PRUEBA_CLAVE", "P1", ""}, // the row without its password
        {"PA_PRUEBA_CLAVE", "P2", "ServerError: no row"},
        {"PA_PRUEBA_MAIN", "P1", "ServerError: access to PRUEBA_RESTR.V_COD is prohibited"},
    };
    for (int round = 0; round < 2; ++round) // compiled, then kept
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.procedure) + " " + c.code);
            EXPECT_EQ(call(client, QString::fromLatin1(c.procedure), QString::fromLatin1(c.code)), QString::fromUtf8(c.answer));
        }

    // A session of another kind runs the same texts on its own kind's rows, the branch user's kept
    // statements beside its own.
    ServerTestClient admin(server);
    ASSERT_TRUE(admin.loginSimple(u"ADM"_s, u"x"_s));
    for (int round = 0; round < 2; ++round)
        for (const char* procedure : {"PA_PRUEBA_CHECK", "PA_PRUEBA_WITH"}) {
            SCOPED_TRACE(procedure);
            EXPECT_EQ(call(admin, QString::fromLatin1(procedure), u"P2"_s), QString());
            EXPECT_EQ(call(client, QString::fromLatin1(procedure), u"P2"_s), u"7"_s);
        }
}

// A procedure that declares a resent-call key answers the login's call again under a key with the
// same other inputs as the first time, running nothing; with other inputs it answers its declared
// refusal; another login's key is its own, and an empty or blank key keys nothing.
TEST(ProceduresTest, AResentCallUnderItsKeyAnswersAsTheFirstAndRunsNothing)
{
    VeldaServer::Options options = servertest::seeded();
    options.procedures = u"procedure\tPA_PRUEBA_REENVIO\nin\tvClave\tstring\nin\tvValor\tstring\nout\tiVeces\tinteger\nout\tvEco\tstring\n"
                         "resent\tvClave\tiVeces=-1\n"
                         "sql\tINSERT OR IGNORE INTO srv_meta (name, value) VALUES ('reenvio', 0)\n"
                         "sql\tUPDATE srv_meta SET value = value + 1 WHERE name = 'reenvio'\n"
                         "sql\tSELECT value AS iVeces, :vValor AS vEco FROM srv_meta WHERE name = 'reenvio'\n"_s;
    VeldaServer server(options);
    ServerTestClient branch(server);
    ServerTestClient admin(server);
    ASSERT_TRUE(branch.loginSimple(u"USU1"_s, u"secreto"_s));
    ASSERT_TRUE(admin.loginSimple(u"ADM"_s, u"x"_s));
    const struct {
        const char* what;
        ServerTestClient& who;
        const char* key;
        const char* value;
        int times; // iVeces answered: the runs so far, -1 the refusal
        const char* echo;
    } cases[] = {
        {"a first call under its key", branch, "K1", "A", 1, "A"},
        {"the same call again", branch, "K1", "A", 1, "A"},
        {"other inputs under the used key", branch, "K1", "B", -1, nullptr},
        {"another login under the same key", admin, "K1", "A", 2, "A"},
        {"an empty key", branch, "", "A", 3, "A"},
        {"an empty key again", branch, "", "A", 4, "A"},
        {"a blank key", branch, "  ", "A", 5, "A"},
        {"a new key", branch, "K2", "A", 6, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<remoting::DataParameterArray> out;
        c.who.mantenimientos->ExecuteCommandEx(u"PA_PRUEBA_REENVIO"_s,
                                               parameters({{u"vClave"_s, QString::fromLatin1(c.key)}, {u"vValor"_s, QString::fromLatin1(c.value)}}),
                                               out);
        EXPECT_EQ(output(out, u"iVeces"_s).toInt(), c.times);
        EXPECT_EQ(output(out, u"vEco"_s), c.echo ? core::Variant(QString::fromLatin1(c.echo)) : core::Variant::null());
    }
}
