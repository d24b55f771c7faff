// Marking customer-service requests read and finishing them on the stand-in, by who asks: a
// manager of the requests, a branch without that profile, a customer and a read-only profile.
#include "server/requests/LecturaSolicitudesAC.h"

#include "service/EnvModificacionesMarcarLeidaStructArray.h"
#include "tests/support/ShipmentSeed.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

// u1 manages the requests; u2 of branch 000003 and the read-only u3 of 000001 do not; c1 is the
// customer of the first shipment. Branch 000003 charges 0000000004 and receives 0000000005 of 000001.
const QString seed = servertest::shipmentSeed
    + u"row\tAGENCIAS\tV_COD=000003\tV_NOM=Norte\tV_COD_CR=CR0001\tB_PROPIA=1\n"
      "row\tENVIOS\tV_COD_AGE_CARGO=000003\tV_COD_AGE_ORI=000003\tV_ALBARAN=0000000004\tV_COD_AGE_DES=000003\tI_BUL=1\n"
      "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000005\tV_COD_AGE_DES=000003\tI_BUL=1\n"
      "row\tENV_MODIFICACIONES\tV_COD_AGE_CARGO=000003\tV_COD_AGE_ORI=000003\tV_ALBARAN=0000000004\tI_ID=1\tV_NOM_CAMPO=V_OBS\tV_ESTADO=A\n"
      "row\tENV_MODIFICACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000005\tI_ID=1\tV_NOM_CAMPO=V_OBS\tV_ESTADO=A\n"
      "row\tENV_ANULACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000005\tI_ID=1\tV_ESTADO=R\n"
      "login\tu2\tkind=user\tcod=USU2\tnom=Usuario Norte\tpass=x\tage=000003\ttipo=1\tmultidel=0\n"
      "right\tu2\tmenu=bbtnInfSolicitudesAC\ttipo=LE\n"
      "login\tu3\tkind=user\tcod=USU3\tnom=Usuaria Consulta\tpass=x\tage=000001\ttipo=1\tmultidel=0\n"
      "right\tu3\tmenu=bbtnInfSolicitudesAC\ttipo=SL\n"
      "advanced\tu3\tnom=GestSolicitudAC\tvalor=True\n"
      "right\tc1\tmenu=bbtnInfSolicitudesAC\ttipo=LE\n"
      "row\tENV_MODIFICACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tI_ID=1\tV_NOM_CAMPO=V_NOM_DES\tV_ESTADO=A\n"
      "row\tENV_MODIFICACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tI_ID=2\tV_NOM_CAMPO=B_SABADO\tV_ESTADO=L"
      "\tV_COD_USU_LEIDA=OTRO\tV_NOM_USU_LEIDA=Otra\tD_FEC_HORA_LEIDA=2024-03-01T10:00:00\n"
      "row\tENV_MODIFICACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000003\tI_ID=1\tV_NOM_CAMPO=V_OBS\tV_ESTADO=A\n"
      "row\tENV_MODIFICACIONES\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000002\tI_ID=1\tV_NOM_CAMPO=V_OBS\tV_ESTADO=A\n"
      "row\tENV_ANULACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000003\tI_ID=1\tV_ESTADO=R"
      "\tD_FEC_HORA_PENDIENTE=2024-03-01T09:00:00\tV_COD_USU_REALIZADA=USU1\tD_FEC_HORA_REALIZADA=2024-03-01T10:00:00\n"_s;

struct LecturaSolicitudesACTest : ::testing::Test {
    LecturaSolicitudesACTest()
    {
        VeldaServer::Options o;
        o.seed = seed;
        o.arguments = {u"--database"_s, database};
        server = std::make_unique<VeldaServer>(o);
    }
    ServerTestClient& como(const QString& quien)
    {
        auto& c = clientes[quien];
        if (!c) {
            c = std::make_unique<ServerTestClient>(*server);
            const bool ok = quien == u"c1" ? c->loginCustomer(u"000001"_s, u"CLI1"_s, u"c"_s)
                                           : c->loginUser(quien == u"u1" ? u"USU1"_s : quien == u"u2" ? u"USU2"_s : u"USU3"_s,
                                                          quien == u"u1" ? u"secreto"_s : u"x"_s)
                                                 .ok;
            EXPECT_TRUE(ok) << quien.toStdString();
        }
        return *c;
    }
    static EnvModificacionesMarcarLeidaStructArray lista(std::initializer_list<std::tuple<const char16_t*, const char16_t*, int>> claves)
    {
        EnvModificacionesMarcarLeidaStructArray out;
        for (const auto& [cargo, albaran, id] : claves) {
            EnvModificacionesMarcarLeidaStruct& s = out.AddNew();
            s.strCodAgeCargo = s.strCodAgeOri = QString::fromUtf16(cargo);
            s.strAlbaran = QString::fromUtf16(albaran);
            s.intId = id;
        }
        return out;
    }
    QString finaliza(const QString& quien, const QString& cargo, const QString& albaran, bool marca, const char* tabla = "M")
    {
        core::Variant pend, real, cp, np, cr, nr, ca, na, a, cl, nl, l;
        QString estado, cg, ng;
        IMantenimientosService& m = *como(quien).mantenimientos;
        const QString error = servertest::serverException([&] {
            if (*tabla == 'M')
                m.MarcaRealizadaEnvModificacion(cargo, cargo, albaran, 1, marca, pend, real, estado, cg, ng, cp, np, cr, nr, ca, na, a, cl, nl, l);
            else
                m.MarcaRealizadaEnvAnulacion(cargo, cargo, albaran, 1, marca, pend, real, estado, cg, ng, cp, np, cr, nr, ca, na, a, cl, nl, l);
        });
        return error.isEmpty() ? estado : error;
    }
    QString dump() const { return testsupport::storedDump(database); }

    testsupport::TempDir dir;
    const QString database = dir.file(u"solicitudes.db"_s);
    std::unique_ptr<VeldaServer> server;
    std::map<QString, std::unique_ptr<ServerTestClient>> clientes;
};

} // namespace

// A manager's list: the unread request becomes read by the session's user, who becomes its
// manager; the read one comes back as it stood.
TEST_F(LecturaSolicitudesACTest, AManagerMarksTheUnreadRequestsReadAndTheOthersComeBackAsTheyStand)
{
    std::optional<EnvModificacionesMarcarLeidaStructArray> l = lista({{u"000001", u"0000000001", 1}, {u"000001", u"0000000001", 2}});
    como(u"u1"_s).mantenimientos->MarcaLeidaEnvModificacion(l);
    ASSERT_TRUE(l);
    ASSERT_EQ(l->Count(), 2);
    const EnvModificacionesMarcarLeidaStruct& leida = *l->ItemAt(0);
    EXPECT_EQ(leida.strEstado, u"L"_s);
    EXPECT_EQ(leida.strCodUsuLeida, u"USU1"_s);
    EXPECT_EQ(leida.strNomUsuLeida, u"Usuaria Núñez"_s);
    EXPECT_EQ(leida.strCodUsuGestor, u"USU1"_s);
    EXPECT_FALSE(leida.vFecHoraLeida.isNull());
    const EnvModificacionesMarcarLeidaStruct& yaLeida = *l->ItemAt(1);
    EXPECT_EQ(yaLeida.strEstado, u"L"_s);
    EXPECT_EQ(yaLeida.strCodUsuLeida, u"OTRO"_s);
}

// Who may not: a branch without the profile reads nothing, a read-only profile writes nothing, a
// customer neither reads nor finishes; a branch finishes its own agency's request alone; only a
// manager takes a finished one back. Each refusal leaves the database as it was.
TEST_F(LecturaSolicitudesACTest, EachPartyChangesOnlyWhatItMay)
{
    const struct {
        const char* caso;
        const char16_t* quien;
        std::function<QString(LecturaSolicitudesACTest&)> llamada;
        const char* respuesta; // the state answered, or the exception's class
    } casos[] = {
        {"branch without the profile reads", u"u2",
         [](LecturaSolicitudesACTest& t) {
             std::optional<EnvModificacionesMarcarLeidaStructArray> l = lista({{u"000003", u"0000000004", 1}});
             return servertest::serverException([&] { t.como(u"u2"_s).mantenimientos->MarcaLeidaEnvModificacion(l); });
         },
         "ServerError"},
        {"read-only manager reads", u"u3",
         [](LecturaSolicitudesACTest& t) {
             std::optional<EnvModificacionesMarcarLeidaStructArray> l = lista({{u"000001", u"0000000001", 1}});
             return servertest::serverException([&] { t.como(u"u3"_s).mantenimientos->MarcaLeidaEnvModificacion(l); });
         },
         "ServerError"},
        {"read-only manager finishes", u"u3", [](LecturaSolicitudesACTest& t) { return t.finaliza(u"u3"_s, u"000001"_s, u"0000000001"_s, true); },
         "ServerError"},
        {"branch finishes another agency's", u"u2",
         [](LecturaSolicitudesACTest& t) { return t.finaliza(u"u2"_s, u"000001"_s, u"0000000005"_s, true); }, "ServerError"},
        {"customer finishes its own shipment's", u"c1",
         [](LecturaSolicitudesACTest& t) { return t.finaliza(u"c1"_s, u"000001"_s, u"0000000001"_s, true); }, "ServerError"},
        {"customer finishes another's", u"c1",
         [](LecturaSolicitudesACTest& t) { return t.finaliza(u"c1"_s, u"000002"_s, u"0000000002"_s, true); }, "ServerError"},
        {"branch takes a finished one back", u"u2",
         [](LecturaSolicitudesACTest& t) { return t.finaliza(u"u2"_s, u"000001"_s, u"0000000005"_s, false, "A"); }, "ServerError"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString antes = dump();
        EXPECT_EQ(c.llamada(*this), QString::fromLatin1(c.respuesta));
        EXPECT_EQ(dump(), antes);
    }
    EXPECT_EQ(finaliza(u"u2"_s, u"000003"_s, u"0000000004"_s, true), u"R"_s) << "its own agency's";
    EXPECT_EQ(finaliza(u"u1"_s, u"000001"_s, u"0000000003"_s, false, "A"), u"P"_s) << "back in management";
}

// A list longer than a call takes is refused whole.
TEST_F(LecturaSolicitudesACTest, AListLongerThanTheReportsRowsIsRefused)
{
    std::optional<EnvModificacionesMarcarLeidaStructArray> l = EnvModificacionesMarcarLeidaStructArray();
    for (int i = 0; i <= server::LecturaSolicitudesAC::MaxSolicitudes; ++i) {
        EnvModificacionesMarcarLeidaStruct& s = l->AddNew();
        s.strCodAgeCargo = s.strCodAgeOri = u"000001"_s;
        s.strAlbaran = u"0000000001"_s;
        s.intId = 1;
    }
    const QString antes = dump();
    EXPECT_EQ(servertest::serverException([&] { como(u"u1"_s).mantenimientos->MarcaLeidaEnvModificacion(l); }), u"ServerError"_s);
    EXPECT_EQ(dump(), antes);
}
