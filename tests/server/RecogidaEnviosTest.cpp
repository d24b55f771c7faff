// The procedures that record a pickup's destinations and link its shipments: the codes of an
// unknown or unseen shipment, pickup or destination (nothing written), the links and the pickup's
// state they write, and the check of PA_GRABA_REC_DESTINOS's inputs against its data file.
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

using RecogidaInputs = QList<std::pair<QString, core::Variant>>;

// Branches 000001 and 000002, the branch user DEMO of 000001, its shipment 0000001001, its pickup
// R000000001 with two destinations and a pickup of branch 000002, which DEMO does not see; the
// state of a pickup's generated shipments is "GEN".
const char* const recogidaSemilla =
    "row\tAGENCIAS\tV_COD=000001\tV_NOM=Central\tV_COD_CR=000001\tB_PROPIA=1\n"
    "row\tAGENCIAS\tV_COD=000002\tV_NOM=Norte\tV_COD_CR=000001\tB_PROPIA=1\n"
    "login\tdemo\tkind=user\tcod=DEMO\tnom=Usuario\tpass=demo\tage=000001\ttipo=1\n"
    "right\tdemo\tmenu=bbtnEnviosAge\ttipo=LE\n"
    "right\tdemo\tmenu=bbtnRecogidas\ttipo=LE\n"
    "row\tCONS_VAR_GEN\tV_NOM=EstRecGenEnv\tV_VALOR=GEN\tV_TIPO=TEXTO\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001001\tV_COD_AGE_DES=000001\tV_COD_CLI=00001\n"
    "row\tRECOGIDAS\tV_COD=R000000001\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tV_COD_AGE_DES=000001\t"
    "V_COD_CLI=00001\tB_VALIDADA=1\n"
    "row\tREC_DESTINOS\tV_COD_REC=R000000001\tI_ID=1\tV_NOM=Talleres Norte\n"
    "row\tREC_DESTINOS\tV_COD_REC=R000000001\tI_ID=2\tV_NOM=Librería Centro\n"
    "row\tRECOGIDAS\tV_COD=0000000954\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\t"
    "V_COD_AGE_SOL=000002\tV_COD_AGE_DES=000002\tB_VALIDADA=1\n"
    "row\tREC_DESTINOS\tV_COD_REC=0000000954\tI_ID=1\tV_NOM=Ajeno\n";

// The shipment's key as one text: charging branch 000001, origin branch 000001 and the ten digits
// of the note 0000001001, 22 characters together. It must match the ENVIOS row of the seed.
const char* const envioDemo = "0000010000010000001001";

VeldaServer::Options opciones()
{
    VeldaServer::Options o;
    // Decoded as UTF-8 because the seed holds an accented name.
    o.seed = QString::fromUtf8(recogidaSemilla);
    return o;
}

// PA_GRABA_REC_DESTINOS's inputs in the order of its data file, null but for those given.
RecogidaInputs entradasRecDestinos(const RecogidaInputs& valores)
{
    // The names and their order come from the service's own data file, so a test gives only the
    // values it cares about. A name in valores that the file lacks is not sent at all, so the
    // spelling must match exactly.
    QFile f(QStringLiteral(VELDA_SOURCE_DIR "/service/catalogues/pa_graba_rec_destinos.tsv"));
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // If the file does not open, the list comes out empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    RecogidaInputs out;
    for (const QByteArray& linea : f.readAll().split('\n')) {
        const QList<QByteArray> campos = linea.split('\t');
        // value() gives an empty field when the index is out of range, so a blank line, such as
        // the one after the last newline, is passed over like a row that is not an input.
        if (campos.value(0) != "in")
            continue;
        const QString nombre = QString::fromLatin1(campos.value(1));
        const auto it = std::find_if(valores.begin(), valores.end(), [&](const auto& v) { return v.first == nombre; });
        out.append({nombre, it != valores.end() ? it->second : core::Variant::null()});
    }
    return out;
}

// One session, DEMO of branch 000001, both runs the procedures and reads the tables back, so the
// checks see what that user is allowed to see.
class RecogidaEnviosTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(demo.loginSimple(s("DEMO"), s("demo"))); }

    // Runs a procedure and returns its iCodErrorOut. The outputs are found by name, not by
    // position, and id is written only when the procedure returns iIdOut.
    int codigo(const QString& procedimiento, const RecogidaInputs& entradas, core::Variant* id = nullptr)
    {
        std::optional<remoting::DataParameterArray> salidas;
        demo.mantenimientos->ExecuteCommandEx(procedimiento, servertest::parameters(entradas), salidas);
        // Stays at -1 when the output is missing, which no test takes for a code.
        int out = -1;
        for (int i = 0; salidas && i < salidas->Count(); ++i) {
            if (salidas->ItemAt(i)->Name == u"iCodErrorOut")
                out = salidas->ItemAt(i)->Value.toInt();
            if (id && salidas->ItemAt(i)->Name == u"iIdOut")
                *id = salidas->ItemAt(i)->Value;
        }
        return out;
    }
    // Reads a table with one request and no parameters; the server still limits the rows to the
    // session. REC_DESTINOS is seeded with three rows, yet DEMO gets the two of R000000001.
    std::unique_ptr<dataset::MemTable> filas(const QString& tabla)
    {
        remoting::StringArray nombres;
        nombres.AddValue(tabla);
        remoting::TableRequestInfoArray peticiones;
        peticiones.AddNew();
        return servertest::loadTable(demo.mantenimientos->GetData(nombres, peticiones), tabla);
    }
    // The key columns are one text separated by semicolons, with their values in the same order.
    // No matching row gives an empty variant, just as an empty field does.
    core::Variant valor(const QString& tabla, const QString& claves, const QList<core::Variant>& valores, const QString& campo)
    {
        const std::unique_ptr<dataset::MemTable> t = filas(tabla);
        return t->locate(claves, valores) ? t->value(campo) : core::Variant();
    }
    // One field of the demo's shipment, found by the three columns that make up envioDemo.
    core::Variant envio(const char* campo)
    {
        return valor(s("ENVIOS"), s("V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN"), {s("000001"), s("000001"), s("0000001001")},
                     QString::fromLatin1(campo));
    }

    // The client below is built on it, so this order of the two members must stay.
    VeldaServer server{opciones()};
    ServerTestClient demo{server};
};

} // namespace

TEST_F(RecogidaEnviosTest, AnUnseenShipmentPickupOrDestinationGivesItsCodeAndWritesNothing)
{
    const struct {
        const char* que;
        const char* procedimiento;
        const char* envio;
        const char* recogida;
        int destino;
        // 1 is an unknown shipment, 2 a pickup that is unknown or of another branch, 3 an unknown
        // destination. Another branch's pickup gets the same code as one that does not exist.
        int codigo;
    } casos[] = {
        {"unknown shipment", "PA_ASIGNA_ENVIO_REC_DESTINO", "0000010000019999999999", "R000000001", 1, 1},
        {"unknown pickup", "PA_ASIGNA_ENVIO_REC_DESTINO", envioDemo, "R000000077", 1, 2},
        {"another branch's pickup", "PA_ASIGNA_ENVIO_REC_DESTINO", envioDemo, "0000000954", 1, 2},
        {"unknown destination", "PA_ASIGNA_ENVIO_REC_DESTINO", envioDemo, "R000000001", 7, 3},
        {"unknown shipment", "PA_ASIGNA_ENVIO_RECOGIDA", "0000010000019999999999", "R000000001", 0, 1},
        {"another branch's pickup", "PA_ASIGNA_ENVIO_RECOGIDA", envioDemo, "0000000954", 0, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // The two procedures name the pickup differently, vCodRec and vCodRecogida, and only the
        // first takes a destination. The 0 in the other's rows is not sent.
        const bool destino = qstrcmp(c.procedimiento, "PA_ASIGNA_ENVIO_REC_DESTINO") == 0;
        RecogidaInputs entradas{{s("vCodEnvio"), QString::fromLatin1(c.envio)}, {destino ? s("vCodRec") : s("vCodRecogida"), QString::fromLatin1(c.recogida)}};
        if (destino)
            entradas.append({s("iIdRecDestino"), c.destino});
        entradas.append({{s("bEstRealizado"), false}, {s("bAddEstRecGenEnv"), true}});
        EXPECT_EQ(codigo(QString::fromLatin1(c.procedimiento), entradas), c.codigo);
    }
    // Checked once after the loop: one refused call that wrote a link or a state would show here,
    // although each of them asked for the state.
    EXPECT_TRUE(envio("V_COD_REC_ASOC").isEmpty());
    EXPECT_TRUE(filas(s("REC_ESTADOS"))->isEmpty());
    // This procedure has codes of its own: 1 for a pickup the session does not see, and below 2
    // for a destination the pickup lacks.
    const RecogidaInputs ajena = entradasRecDestinos({{s("vCodRec"), s("0000000954")}, {s("iId"), -1}, {s("bBorrar"), false}});
    EXPECT_EQ(codigo(s("PA_GRABA_REC_DESTINOS"), ajena), 1);
    // An identifier above zero names an existing destination; 7 is none of the pickup's 1 and 2,
    // and it must not be created instead.
    const RecogidaInputs sinDestino = entradasRecDestinos({{s("vCodRec"), s("R000000001")}, {s("iId"), 7}, {s("bBorrar"), false}});
    EXPECT_EQ(codigo(s("PA_GRABA_REC_DESTINOS"), sinDestino), 2);
    EXPECT_EQ(filas(s("REC_DESTINOS"))->recordCount(), 2) << "the pickup's own two";
}

TEST_F(RecogidaEnviosTest, TheLinksNameEachOtherAndOnlyTheLastOfASeriesGivesThePickupItsState)
{
    // A negative identifier asks for a new destination. The number sent is not kept: -5 comes back
    // as 3, the one after the seeded 1 and 2.
    const RecogidaInputs nuevo = entradasRecDestinos(
        {{s("vCodRec"), s("R000000001")}, {s("iId"), -5}, {s("vNom"), s("Nuevo destino")}, {s("bBorrar"), false}, {s("vFranjaHoraria"), s(" ")}});
    core::Variant id;
    ASSERT_EQ(codigo(s("PA_GRABA_REC_DESTINOS"), nuevo, &id), 0);
    EXPECT_EQ(id, core::Variant(3)) << "the pickup's next identifier";
    EXPECT_EQ(valor(s("REC_DESTINOS"), s("V_COD_REC;I_ID"), {s("R000000001"), 3}, s("V_NOM")).toString(), s("Nuevo destino"));

    // Linked to the destination just created, with bAddEstRecGenEnv false as for a shipment that
    // others of the series will follow.
    const RecogidaInputs enlace{{s("vCodEnvio"), s(envioDemo)}, {s("vCodRec"), s("R000000001")}, {s("iIdRecDestino"), 3},
                                {s("bEstRealizado"), false}, {s("bAddEstRecGenEnv"), false}};
    ASSERT_EQ(codigo(s("PA_ASIGNA_ENVIO_REC_DESTINO"), enlace), 0);
    // The link is written on both sides: the shipment names the pickup and the destination, and
    // the destination names the shipment.
    EXPECT_EQ(envio("V_COD_REC_ASOC").toString(), s("R000000001"));
    EXPECT_EQ(envio("I_ID_REC_DESTINO_ASOC").toInt(), 3);
    EXPECT_EQ(valor(s("REC_DESTINOS"), s("V_COD_REC;I_ID"), {s("R000000001"), 3}, s("V_COD_ENV")).toString(), s(envioDemo));
    EXPECT_TRUE(filas(s("REC_ESTADOS"))->isEmpty()) << "not the last of the series";

    // Now the pickup itself is linked, with bAddEstRecGenEnv true, and this call is the one that
    // writes the state.
    const RecogidaInputs recogida{{s("vCodEnvio"), s(envioDemo)}, {s("vCodRecogida"), s("R000000001")}, {s("bEstRealizado"), false},
                                  {s("bAddEstRecGenEnv"), true}};
    ASSERT_EQ(codigo(s("PA_ASIGNA_ENVIO_RECOGIDA"), recogida), 0);
    EXPECT_EQ(valor(s("RECOGIDAS"), s("V_COD"), {s("R000000001")}, s("V_COD_ENV")).toString(), s(envioDemo));
    const std::unique_ptr<dataset::MemTable> estados = filas(s("REC_ESTADOS"));
    // ASSERT, because the lines below read the current row. Exactly one row also shows that the
    // earlier link left none.
    ASSERT_EQ(estados->recordCount(), 1);
    // The seed's variable EstRecGenEnv supplies this code; the call does not send it.
    EXPECT_EQ(estados->value(s("V_COD_TIPO_EST")).toString(), s("GEN"));
    EXPECT_TRUE(estados->value(s("B_ULT")).toBool());
    // The user is the session's, as no input of the call carries one.
    EXPECT_EQ(estados->value(s("V_COD_USU_ALTA")).toString(), s("DEMO"));
}

TEST_F(RecogidaEnviosTest, ADestinationsCallMissingAnInputIsRefused)
{
    RecogidaInputs corta = entradasRecDestinos({{s("vCodRec"), s("R000000001")}, {s("iId"), -1}, {s("bBorrar"), false}});
    // Pins the number of inputs in the data file. If the file gains or loses one, the test stops
    // here and does not go on to drop an input from a list it did not expect.
    ASSERT_EQ(corta.size(), 50);
    // One input short with the rest in their order, so the refusal can only come from the missing
    // one.
    corta.removeLast();
    QString mensaje;
    EXPECT_EQ(servertest::serverException([&] { codigo(s("PA_GRABA_REC_DESTINOS"), corta); }, &mensaje), u"ServerError");
    // The call asked for a new destination, and the pickup still has its two seeded ones.
    EXPECT_EQ(filas(s("REC_DESTINOS"))->recordCount(), 2);
}
