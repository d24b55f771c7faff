// The applying of customer-service requests on the stand-in: the shipments changed or cancelled
// and the requests resolved and finished as the request manager's session, the refusal of a bad
// field or value and of a session that may not apply with nothing stored, and a call sent again
// storing nothing twice.
#include "tests/support/ShipmentSeed.h"
#include "tests/support/StoredImage.h"

#include "platform/dataset/MemTable.h"
#include "service/EnvAnulacionesAplicarStructArray.h"
#include "service/EnvAnulacionesMarcarRealizadaStructArray.h"
#include "service/EnvModificacionesAplicarStructArray.h"
#include "service/EnvModificacionesMarcarRealizadaStructArray.h"
#include "service/EnvModificacionesStructArray.h"
#include "service/EnviosAnulStructArray.h"
#include "service/TablaStructArray.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace aplicacionsolicitudes {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Requests on the first shipment (000001 0000000001): 1 its recipient's name, 2 its parcels, both
// read, 3 its date not read yet; a read cancellation of 0000000003. USU3 is a clerk of 000001
// who does not manage requests, USUSL a manager whose profile gives the report only "SL".
const QString aplicacionSeed = servertest::shipmentSeed + servertest::windowRights({s("u3")}, servertest::staffWriteWindows) + s(
    "login\tu3\tkind=user\tcod=USU3\tnom=Sin gestión\tpass=x\tage=000001\ttipo=1\n"
    "login\tsl\tkind=user\tcod=USUSL\tnom=Solo lectura\tpass=x\tage=000001\ttipo=1\n"
    "advanced\tsl\tnom=GestSolicitudAC\tvalor=True\n"
    "right\tsl\tmenu=bbtnInfSolicitudesAC\ttipo=SL\n"
    "row\tCONS_TIPO_RESOLUCIONES\tV_COD=SOL\tV_DES=Solucionada\tV_APLICABLE=E\n"
    "row\tENV_MODIFICACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tI_ID=1\tV_NOM_CAMPO=V_NOM_DES"
    "\tV_VALOR_NUEVO=Talleres Vega\tV_ESTADO=L\tV_COD_USU_ALTA=USU3\tV_NOM_USU_ALTA=Sin gestión\n"
    "row\tENV_MODIFICACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tI_ID=2\tV_NOM_CAMPO=I_BUL"
    "\tV_VALOR_ANTERIOR=3\tV_VALOR_NUEVO=5\tV_ESTADO=P\n"
    "row\tENV_MODIFICACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tI_ID=3\tV_NOM_CAMPO=D_FEC_ENTR"
    "\tV_VALOR_NUEVO=04/03/2024\tV_ESTADO=A\n"
    "row\tENV_ANULACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000003\tI_ID=1\tV_MOTIVO=Duplicado\tV_ESTADO=L\n");

struct Modificacion {
    const char* campo;
    const char* valor;
    const char* albaran = "0000000001";
    const char* cargo = "000001";
};

EnvModificacionesStructArray cambios(const QList<Modificacion>& lista)
{
    EnvModificacionesStructArray a;
    for (const Modificacion& m : lista) {
        EnvModificacionesStruct& e = a.AddNew();
        e.strCodAgeCargo = s(m.cargo);
        e.strCodAgeOri = s(m.cargo);
        e.strAlbaran = s(m.albaran);
        e.strCampoAModificar = s(m.campo);
        e.vValorNuevo = s(m.valor);
    }
    return a;
}

EnvModificacionesAplicarStructArray resoluciones(const QList<int>& ids, const QString& tipo = s("SOL"))
{
    EnvModificacionesAplicarStructArray a;
    for (int id : ids) {
        EnvModificacionesAplicarStruct& e = a.AddNew();
        e.strCodAgeCargo = e.strCodAgeOri = s("000001");
        e.strAlbaran = s("0000000001");
        e.intId = id;
        e.strCodTipoResol = tipo;
    }
    return a;
}

EnvModificacionesMarcarRealizadaStructArray finales(const QList<int>& ids)
{
    EnvModificacionesMarcarRealizadaStructArray a;
    for (int id : ids) {
        EnvModificacionesMarcarRealizadaStruct& e = a.AddNew();
        e.strCodAgeCargo = e.strCodAgeOri = s("000001");
        e.strAlbaran = s("0000000001");
        e.intId = id;
        e.boMarcaRealizada = true;
    }
    return a;
}

EnviosAnulStructArray anulaciones(const char* albaran)
{
    EnviosAnulStructArray a;
    EnviosAnulStruct& e = a.AddNew();
    e.strCodAgeCargo = e.strCodAgeOri = s("000001");
    e.strAlbaran = s(albaran);
    return a;
}

// The finish of the read cancellation request of 0000000003.
EnvAnulacionesMarcarRealizadaStructArray finalAnulacion()
{
    EnvAnulacionesMarcarRealizadaStructArray a;
    EnvAnulacionesMarcarRealizadaStruct& m = a.AddNew();
    m.strCodAgeCargo = m.strCodAgeOri = s("000001");
    m.strAlbaran = s("0000000003");
    m.intId = 1;
    m.boMarcaRealizada = true;
    return a;
}

struct AplicacionSolicitudesACTest : ::testing::Test {
    AplicacionSolicitudesACTest()
    {
        VeldaServer::Options o;
        o.seed = aplicacionSeed;
        o.databaseFile = true;
        server = std::make_unique<VeldaServer>(o);
        gestor = std::make_unique<ServerTestClient>(*server);
        EXPECT_TRUE(gestor->loginUser(s("USU1"), s("secreto")).ok);
    }

    core::Variant valor(const char* tabla, const char* columna, const QStringList& params, const QList<core::Variant>& valores)
    {
        TablaStructArray top;
        top.AddValue(std::make_unique<TablaStruct>(servertest::request(s(tabla), params, valores)));
        const std::unique_ptr<dataset::MemTable> t = servertest::loadTable(gestor->mantenimientos->GetDataTablas(top), s(tabla));
        return t->isEmpty() ? core::Variant(s("(none)")) : t->value(s(columna));
    }
    QString envio(const char* columna, const char* albaran = "0000000001")
    {
        return valor("ENVIOS", columna, {s("V_COD_AGE_CARGO"), s("V_ALBARAN")}, {s("000001"), s(albaran)}).toString();
    }
    QString solicitud(const char* tabla, const char* columna, const char* albaran, int id)
    {
        return valor(tabla, columna, {s("V_ALBARAN"), s("I_ID")}, {s(albaran), id}).toString();
    }
    QString dump() const { return testsupport::storedDump(server->databaseFile()); }

    // The road of the requests' report: the shipments changed first, then the requests resolved
    // and finished.
    void aplicaModificaciones(ServerTestClient& c, const QList<Modificacion>& lista, const QList<int>& ids)
    {
        c.mantenimientos->ModificaEnviosAC(cambios(lista));
        std::optional<EnvModificacionesAplicarStructArray> r = resoluciones(ids);
        c.mantenimientos->GrabaModificacionesEnvios(r);
        std::optional<EnvModificacionesMarcarRealizadaStructArray> f = finales(ids);
        c.mantenimientos->MarcaRealizadasEnvModificaciones(f);
        resueltas = *r;
        finalizadas = *f;
    }
    void aplicaAnulacion(ServerTestClient& c)
    {
        c.mantenimientos->AnulaEnviosAC(anulaciones("0000000003"));
        std::optional<EnvAnulacionesAplicarStructArray> r = EnvAnulacionesAplicarStructArray();
        EnvAnulacionesAplicarStruct& e = r->AddNew();
        e.strCodAgeCargo = e.strCodAgeOri = s("000001");
        e.strAlbaran = s("0000000003");
        e.intId = 1;
        e.strCodTipoResol = s("SOL");
        c.mantenimientos->GrabaAnulacionesEnvios(r);
        std::optional<EnvAnulacionesMarcarRealizadaStructArray> f = finalAnulacion();
        c.mantenimientos->MarcaRealizadasEnvAnulaciones(f);
        anulacionResuelta = r->ItemAt(0)->strEstadoOut;
        anulacionFinal = f->ItemAt(0)->strEstado;
    }

    std::unique_ptr<VeldaServer> server;
    std::unique_ptr<ServerTestClient> gestor;
    EnvModificacionesAplicarStructArray resueltas;
    EnvModificacionesMarcarRealizadaStructArray finalizadas;
    QString anulacionResuelta, anulacionFinal;
};

TEST_F(AplicacionSolicitudesACTest, ApplyingChangesTheShipmentsAndFinishesTheRequestsAsTheSession)
{
    aplicaModificaciones(*gestor, {{"V_NOM_DES", "Talleres Vega"}, {"I_BUL", "5"}}, {1, 2});
    EXPECT_EQ(envio("V_NOM_DES"), s("Talleres Vega"));
    EXPECT_EQ(envio("I_BUL"), s("5"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const EnvModificacionesAplicarStruct& r = *resueltas.ItemAt(i);
        EXPECT_EQ(r.intIdOut, i + 1);
        EXPECT_EQ(r.strEstadoOut, s("P"));
        EXPECT_EQ(r.strCodUsuGestorOut, s("USU1")) << "the session's user, not one the client names";
        EXPECT_EQ(r.strNomUsuGestorOut, s("Usuaria Núñez"));
        EXPECT_EQ(r.strDesTipoResolOut, s("Solucionada"));
        EXPECT_FALSE(r.vFecHoraPendOut.isEmpty());
        const EnvModificacionesMarcarRealizadaStruct& f = *finalizadas.ItemAt(i);
        EXPECT_EQ(f.strEstado, s("R"));
        EXPECT_EQ(f.vCodUsuRealizada.toString(), s("USU1"));
        EXPECT_FALSE(f.vFechaHoraRealizada.isEmpty());
        EXPECT_EQ(solicitud("ENV_MODIFICACIONES", "V_ESTADO", "0000000001", i + 1), s("R"));
        EXPECT_EQ(solicitud("ENV_MODIFICACIONES", "V_COD_TIPO_RESOL", "0000000001", i + 1), s("SOL"));
    }
    EXPECT_EQ(resueltas.ItemAt(0)->strNomUsuAltaOut, s("Sin gestión")) << "the requester's columns answered as stored";

    aplicaAnulacion(*gestor);
    EXPECT_EQ(envio("B_ANULADO", "0000000003"), s("True"));
    EXPECT_EQ(anulacionResuelta, s("P"));
    EXPECT_EQ(anulacionFinal, s("R"));
    EXPECT_EQ(solicitud("ENV_ANULACIONES", "V_ESTADO", "0000000003", 1), s("R"));
    EXPECT_NE(envio("B_ANULADO"), s("True")) << "only the listed shipment is cancelled";
}

TEST_F(AplicacionSolicitudesACTest, ACallSentAgainStoresNothingTwice)
{
    aplicaModificaciones(*gestor, {{"V_NOM_DES", "Talleres Vega"}, {"I_BUL", "5"}}, {1, 2});
    aplicaAnulacion(*gestor);
    const QString antes = dump();
    aplicaModificaciones(*gestor, {{"V_NOM_DES", "Talleres Vega"}, {"I_BUL", "5"}}, {1, 2});
    aplicaAnulacion(*gestor);
    EXPECT_EQ(dump(), antes);
    EXPECT_EQ(finalizadas.ItemAt(1)->strEstado, s("R")) << "a finished request is answered as stored";
    EXPECT_EQ(anulacionFinal, s("R"));
}

TEST_F(AplicacionSolicitudesACTest, ABadFieldOrValueRefusesTheWholeListWithNothingStored)
{
    struct Caso {
        const char* nombre;
        QList<Modificacion> lista;
    };
    const QList<Caso> casos = {
        {"a field outside the modifiable ones", {{"V_COD_REP", "REP01"}}},
        {"a column name with statement text", {{"V_NOM_DES = 'x', V_OBS", "y"}}},
        {"a text longer than its field", {{"V_CP_DES", "280011"}}},
        {"letters for an integer", {{"I_BUL", "cinco"}}},
        {"letters for a real", {{"F_PESO_ORI", "3,5 kg"}}},
        {"a date that does not exist", {{"D_FEC_ENTR", "31/02/2024"}}},
        {"a flag that is no flag", {{"B_SABADO", "quizá"}}},
        {"a key field", {{"V_COD_AGE_CARGO", "000002"}}},
        {"a shipment the session does not see", {{"V_NOM_DES", "Otro", "0000000002", "000002"}}},
        {"a good change before a bad one", {{"V_NOM_DES", "Talleres Vega"}, {"I_BUL", "5.5"}}},
    };
    const QString antes = dump();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QString mensaje;
        EXPECT_EQ(servertest::serverException([&] { gestor->mantenimientos->ModificaEnviosAC(cambios(c.lista)); }, &mensaje),
                  s("ServerError"));
        EXPECT_TRUE(mensaje.endsWith(s("Algún dato es demasiado largo o no es válido para su campo"))
                    || mensaje.endsWith(s("No tiene permiso para realizar estos cambios")))
            << mensaje.toStdString();
        EXPECT_EQ(dump(), antes);
    }
}

TEST_F(AplicacionSolicitudesACTest, EachKindOfValueIsStoredByItsFieldsType)
{
    struct Caso {
        const char* campo;
        const char* texto;
        const char* guardado; // as read back
    };
    for (const Caso& c : {Caso{"V_OBS", "Llamar antes", "Llamar antes"}, Caso{"F_PESO_ORI", "12,75", "12.75"},
                          Caso{"B_SABADO", "Sí", "True"}, Caso{"I_BUL", "7", "7"}}) {
        SCOPED_TRACE(c.campo);
        gestor->mantenimientos->ModificaEnviosAC(cambios({{c.campo, c.texto}}));
        EXPECT_EQ(envio(c.campo), s(c.guardado));
    }
    gestor->mantenimientos->ModificaEnviosAC(cambios({{"D_FEC_ENTR", "04/03/2024"}}));
    EXPECT_EQ(valor("ENVIOS", "D_FEC_ENTR", {s("V_ALBARAN")}, {s("0000000001")}).toDateTime().date(), QDate(2024, 3, 4));
}

TEST_F(AplicacionSolicitudesACTest, OnlyARequestManagerWhoseProfileGivesTheReportLEApplies)
{
    using Llamada = std::function<void(IMantenimientosService&)>;
    const QList<std::pair<const char*, Llamada>> llamadas = {
        {"ModificaEnviosAC", [](IMantenimientosService& m) { m.ModificaEnviosAC(cambios({{"V_NOM_DES", "Talleres Vega"}})); }},
        {"GrabaModificacionesEnvios",
         [](IMantenimientosService& m) {
             std::optional<EnvModificacionesAplicarStructArray> a = resoluciones({1});
             m.GrabaModificacionesEnvios(a);
         }},
        {"MarcaRealizadasEnvModificaciones",
         [](IMantenimientosService& m) {
             std::optional<EnvModificacionesMarcarRealizadaStructArray> a = finales({1});
             m.MarcaRealizadasEnvModificaciones(a);
         }},
        {"AnulaEnviosAC", [](IMantenimientosService& m) { m.AnulaEnviosAC(anulaciones("0000000003")); }},
        {"GrabaAnulacionesEnvios",
         [](IMantenimientosService& m) {
             std::optional<EnvAnulacionesAplicarStructArray> a = EnvAnulacionesAplicarStructArray();
             EnvAnulacionesAplicarStruct& e = a->AddNew();
             e.strCodAgeCargo = e.strCodAgeOri = s("000001");
             e.strAlbaran = s("0000000003");
             e.intId = 1;
             e.strCodTipoResol = s("SOL");
             m.GrabaAnulacionesEnvios(a);
         }},
        {"MarcaRealizadasEnvAnulaciones",
         [](IMantenimientosService& m) {
             std::optional<EnvAnulacionesMarcarRealizadaStructArray> a = EnvAnulacionesMarcarRealizadaStructArray();
             EnvAnulacionesMarcarRealizadaStruct& e = a->AddNew();
             e.strCodAgeCargo = e.strCodAgeOri = s("000001");
             e.strAlbaran = s("0000000003");
             e.intId = 1;
             e.boMarcaRealizada = true;
             m.MarcaRealizadasEnvAnulaciones(a);
         }},
    };
    ServerTestClient clerk(*server), soloLectura(*server), cliente(*server);
    ASSERT_TRUE(clerk.loginUser(s("USU3"), s("x")).ok);
    ASSERT_TRUE(soloLectura.loginUser(s("USUSL"), s("x")).ok);
    ASSERT_TRUE(cliente.loginCustomer(s("000001"), s("CLI1"), s("c")));
    const QString antes = dump();
    for (const auto& [sesion, c] : {std::pair{"a clerk without GestSolicitudAC", &clerk}, {"an \"SL\" profile", &soloLectura},
                                    {"a customer", &cliente}})
        for (const auto& [metodo, llamada] : llamadas) {
            SCOPED_TRACE(std::string(sesion) + ": " + metodo);
            QString mensaje;
            EXPECT_EQ(servertest::serverException([&l = llamada, sesionCliente = c] { l(*sesionCliente->mantenimientos); }, &mensaje), s("ServerError"));
            EXPECT_TRUE(mensaje.endsWith(s("No tiene permiso para realizar estos cambios"))) << mensaje.toStdString();
            EXPECT_EQ(dump(), antes);
        }
}

TEST_F(AplicacionSolicitudesACTest, AnUnreadRequestIsNeitherResolvedNorFinished)
{
    const QString antes = dump();
    std::optional<EnvModificacionesAplicarStructArray> r = resoluciones({3, 9});
    gestor->mantenimientos->GrabaModificacionesEnvios(r);
    EXPECT_EQ(r->ItemAt(0)->intIdOut, -1) << "not read yet";
    EXPECT_EQ(r->ItemAt(1)->intIdOut, -1) << "no such request";
    std::optional<EnvModificacionesMarcarRealizadaStructArray> f = finales({3});
    gestor->mantenimientos->MarcaRealizadasEnvModificaciones(f);
    EXPECT_TRUE(f->ItemAt(0)->strEstado.isEmpty());
    std::optional<EnvModificacionesAplicarStructArray> sinTipo = resoluciones({1}, s("XXX"));
    gestor->mantenimientos->GrabaModificacionesEnvios(sinTipo);
    EXPECT_EQ(sinTipo->ItemAt(0)->intIdOut, -1) << "an unknown resolution type";
    EXPECT_EQ(dump(), antes);
}

TEST_F(AplicacionSolicitudesACTest, AFailedChangeStoresNothing)
{
    const QString antes = dump();
    server->control(s("refuse-shipment-change on"));
    EXPECT_EQ(servertest::serverException([&] { gestor->mantenimientos->ModificaEnviosAC(cambios({{"V_NOM_DES", "Talleres Vega"}})); }),
              s("ServerError"));
    EXPECT_EQ(dump(), antes);
    gestor->mantenimientos->ModificaEnviosAC(cambios({{"V_NOM_DES", "Talleres Vega"}}));
    EXPECT_EQ(envio("V_NOM_DES"), s("Talleres Vega")) << "the fault hits one call";
}

// Two sessions of request managers applying the same requests at once: the shipments changed
// and cancelled, each request finished once (both answered the same finish), no row lost or
// stored twice, and the server answering afterwards.
TEST_F(AplicacionSolicitudesACTest, TwoSessionsApplyingTheSameRequestsAtOnceFinishEachOnce)
{
    ServerTestClient otro(*server);
    ASSERT_TRUE(otro.loginUser(s("USU1"), s("secreto")).ok);
    struct Respuestas {
        QStringList modificaciones, anulacion;
        QString error;
    };
    constexpr int vueltas = 6;
    const auto aplica = [](ServerTestClient& c, Respuestas& r) {
        try {
            for (int i = 0; i < vueltas; ++i) {
                c.mantenimientos->ModificaEnviosAC(cambios({{"V_NOM_DES", "Talleres Vega"}, {"I_BUL", "5"}}));
                std::optional<EnvModificacionesAplicarStructArray> res = resoluciones({1, 2});
                c.mantenimientos->GrabaModificacionesEnvios(res);
                std::optional<EnvModificacionesMarcarRealizadaStructArray> fin = finales({1, 2});
                c.mantenimientos->MarcaRealizadasEnvModificaciones(fin);
                for (int j = 0; j < fin->Count(); ++j)
                    if (fin->ItemAt(j)->strEstado == u"R")
                        r.modificaciones.append(QString::number(fin->ItemAt(j)->intId) + u'=' + fin->ItemAt(j)->vFechaHoraRealizada.toString());
                c.mantenimientos->AnulaEnviosAC(anulaciones("0000000003"));
                std::optional<EnvAnulacionesMarcarRealizadaStructArray> anul = finalAnulacion();
                c.mantenimientos->MarcaRealizadasEnvAnulaciones(anul);
                if (anul->ItemAt(0)->strEstado == u"R")
                    r.anulacion.append(anul->ItemAt(0)->vFechaHoraRealizada.toString());
            }
        } catch (const std::exception& e) {
            r.error = QString::fromUtf8(e.what());
        }
    };
    Respuestas deA, deB;
    std::thread hiloA(aplica, std::ref(*gestor), std::ref(deA));
    std::thread hiloB(aplica, std::ref(otro), std::ref(deB));
    hiloA.join();
    hiloB.join();
    ASSERT_TRUE(deA.error.isEmpty()) << deA.error.toStdString();
    ASSERT_TRUE(deB.error.isEmpty()) << deB.error.toStdString();

    EXPECT_EQ(envio("V_NOM_DES"), s("Talleres Vega"));
    EXPECT_EQ(envio("I_BUL"), s("5"));
    EXPECT_EQ(envio("B_ANULADO", "0000000003"), s("True"));
    for (int id : {1, 2})
        EXPECT_EQ(solicitud("ENV_MODIFICACIONES", "V_ESTADO", "0000000001", id), s("R")) << id;
    EXPECT_EQ(solicitud("ENV_ANULACIONES", "V_ESTADO", "0000000003", 1), s("R"));
    // A request finished once is answered with that finish by every later call of either session.
    const QStringList todas = deA.modificaciones + deB.modificaciones;
    EXPECT_EQ(todas.size(), 2 * 2 * vueltas) << "every finish answered";
    for (const char* id : {"1=", "2="}) {
        const QStringList deLaSolicitud = todas.filter(QRegularExpression(u'^' + s(id)));
        EXPECT_EQ(QSet<QString>(deLaSolicitud.begin(), deLaSolicitud.end()).size(), 1) << id << " finished once";
    }
    const QStringList anuladas = deA.anulacion + deB.anulacion;
    EXPECT_EQ(anuladas.size(), 2 * vueltas);
    EXPECT_EQ(QSet<QString>(anuladas.begin(), anuladas.end()).size(), 1) << "the cancellation request finished once";

    const QString despues = dump();
    aplicaModificaciones(*gestor, {{"V_NOM_DES", "Talleres Vega"}, {"I_BUL", "5"}}, {1, 2});
    aplicaAnulacion(*gestor);
    EXPECT_EQ(dump(), despues) << "nothing left to apply, nothing stored twice";
    EXPECT_EQ(finalizadas.ItemAt(0)->strEstado, s("R")) << "the server still answers";
}

} // namespace aplicacionsolicitudes
