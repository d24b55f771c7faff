// The readings "PA_GRABA_TRAZA_ENVIO" records are the ones every report reads: the traceability
// report and the parcel reports see a reading at their next fetch; a call sent again stores one
// reading; validation waits for the shipment's last parcel; two sessions reading one shipment at
// once lose and double nothing.
#include "reports/traceability/parcels/FiltroBultos.h"
#include "reports/traceability/readings/FiltroInfTrazabilidad.h"
#include "tests/support/ServerTestClient.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"

#include "platform/dataset/MemTable.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

const QString kVistaDemoLecturas = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')"_s;

class LecturasRegistradas : public ::testing::Test {
protected:
    void SetUp() override
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        o.arguments << u"--database"_s << database;
        server = std::make_unique<VeldaServer>(o);
    }

    // A reading of the demo shipment 000001 000001 albaran at the point, as the scanning windows send
    // it: "iCodError=N leídos=M", or the exception's class.
    static QString lee(ServerTestClient& c, const QString& usuario, const QString& albaran, const QString& bulto,
                       const QString& punto = u"PL0001"_s, bool valida = false)
    {
        const core::Variant nulo = core::Variant::null();
        const QList<std::pair<QString, core::Variant>> entradas{
            {u"vAgeCar"_s, u"000001"_s},      {u"vAgeOri"_s, u"000001"_s},   {u"vAlbaran"_s, albaran},
            {u"vBulto"_s, bulto},             {u"vCodPto"_s, punto},         {u"vCodUsu"_s, usuario},
            {u"vCodRepAlta"_s, nulo},         {u"vCodAgeAlta"_s, QString()}, {u"vCodCliAlta"_s, QString()},
            {u"vCodCliDepAlta"_s, QString()}, {u"dFechaHora"_s, nulo},       {u"bVerificaEnvio"_s, true},
            {u"bValidaEnvio"_s, valida},      {u"bDevuelveLeidos"_s, true},  {u"bVerificaLeido"_s, true},
            {u"bBuscaPorCargoAlbaran"_s, false}};
        std::optional<remoting::DataParameterArray> salidas;
        const QString error = servertest::serverException(
            [&] { c.mantenimientos->ExecuteCommandEx(u"PA_GRABA_TRAZA_ENVIO"_s, servertest::parameters(entradas), salidas); });
        if (!error.isEmpty())
            return error;
        QString codigo, leidos;
        for (int i = 0; salidas && i < salidas->Count(); ++i) {
            if (salidas->ItemAt(i)->Name == u"iCodError")
                codigo = salidas->ItemAt(i)->Value.toString();
            if (salidas->ItemAt(i)->Name == u"iLeidos")
                leidos = salidas->ItemAt(i)->Value.toString();
        }
        return u"iCodError="_s + codigo + u" leídos="_s + leidos;
    }

    QString consulta(const QString& sql) const { return QString::fromUtf8(testsupport::storedBlob(database, sql)); }
    // The stored readings of the shipment (at the point and of the parcel, when given).
    int lecturas(const QString& albaran, const QString& punto = {}, const QString& bulto = {}) const
    {
        QString sql = u"SELECT count(*) FROM ENV_TRAZ_DET_BUL WHERE V_ALBARAN = '%1'"_s.arg(albaran);
        if (!punto.isEmpty())
            sql += u" AND V_COD_PUN_LEC = '%1'"_s.arg(punto);
        if (!bulto.isEmpty())
            sql += u" AND V_BUL = '%1'"_s.arg(bulto);
        return consulta(sql).toInt();
    }
    QString validado(const QString& albaran) const
    {
        return consulta(u"SELECT coalesce(B_VALIDADO, 0) FROM ENVIOS WHERE V_ALBARAN = '%1'"_s.arg(albaran));
    }

    // "note read-unread sides" of the traceability shipments (052x) INF_TRAZABILIDAD lists for DEMO.
    QString trazabilidad(const std::function<void(trazabilidad::FiltroInfTrazabilidad&)>& ajusta) const
    {
        trazabilidad::FiltroInfTrazabilidad f;
        f.desde = f.hasta = QDate::currentDate();
        ajusta(f);
        const trazabilidad::ConsultaTraz texto = trazabilidad::ConsultaInfTrazabilidad(f, false, kVistaDemoLecturas);
        EXPECT_TRUE(texto.valida());
        ServerTestClient c(*server);
        EXPECT_TRUE(c.loginUser(u"DEMO"_s, u"demo"_s).ok);
        QStringList out;
        servertest::serverException([&] {
            const auto t = servertest::loadTable(
                c.consultas->TraeRegAddSQL(u"INF_TRAZABILIDAD"_s, servertest::strings({}), servertest::variants({}), texto.texto),
                u"INF_TRAZABILIDAD"_s);
            for (t->first(); !t->eof(); t->next()) {
                const QString albaran = t->value(u"V_ALBARAN"_s).toString();
                if (!albaran.startsWith(u"000000052"_s))
                    continue;
                QString lados;
                for (const auto& [campo, letra] : {std::pair{"D_FEC_ORI", u'O'}, {"D_FEC_OTRAS", u'X'}, {"D_FEC_DES", u'D'}})
                    lados += t->value(QString::fromLatin1(campo)).isNull() ? u'-' : letra;
                out.append(albaran.right(4) + u' ' + t->value(u"I_BULTOS_LEIDOS"_s).toString() + u'-'
                           + t->value(u"I_BULTOS_NO_LEIDOS"_s).toString() + u' ' + lados);
            }
        });
        std::sort(out.begin(), out.end());
        return out.join(u',');
    }

    // "note/parcel" of the traceability shipments "Envíos no leídos en origen" lists for DEMO.
    QString noLeidosEnOrigen() const
    {
        informes::FiltroBultos f;
        f.desde = f.hasta = QDate::currentDate();
        const informes::UsuarioBultos demo{u"1"_s, u"000001"_s, kVistaDemoLecturas};
        ServerTestClient c(*server);
        EXPECT_TRUE(c.loginUser(u"DEMO"_s, u"demo"_s).ok);
        QStringList out;
        servertest::serverException([&] {
            const auto t = servertest::loadTable(c.consultas->TraeRegAddSQL(u"INF_FALTAS_ORI"_s, servertest::strings({}), servertest::variants({}),
                                                                            informes::ConsultaInfFaltasOri(f, demo).text()),
                                                 u"INF_FALTAS_ORI"_s);
            for (t->first(); !t->eof(); t->next())
                if (t->value(u"V_ALBARAN"_s).toString().startsWith(u"000000052"_s))
                    out.append(t->value(u"V_ALBARAN"_s).toString().right(4) + u'/' + t->value(u"V_BUL"_s).toString());
        });
        std::sort(out.begin(), out.end());
        return out.join(u',');
    }

    testsupport::TempDir dir;
    const QString database = dir.file(u"lecturas.db"_s);
    std::unique_ptr<VeldaServer> server;
};

} // namespace

// 0523's only parcel was read at the destination alone: read now at the origin's dock, the next
// fetch of "Informe de trazabilidad" shows its origin reading and no longer lists it as not read
// there, and "Envíos no leídos en origen" drops it.
TEST_F(LecturasRegistradas, AReadingShowsInTheTraceabilityAndParcelReportsAtTheNextFetch)
{
    const auto todo = [](trazabilidad::FiltroInfTrazabilidad&) {};
    const auto sinOrigen = [](trazabilidad::FiltroInfTrazabilidad& f) { f.origen.lectura = trazabilidad::Lectura::No; };
    EXPECT_EQ(trazabilidad(todo).toStdString(), "0521 2-0 OXD,0522 3-0 O-D,0523 1-0 --D,0524 0-2 ---");
    EXPECT_EQ(trazabilidad(sinOrigen).toStdString(), "0523 1-0 --D,0524 0-2 ---");
    const QString antes = noLeidosEnOrigen();
    EXPECT_TRUE(antes.contains(u"0523/001"_s)) << antes.toStdString();

    ServerTestClient demo(*server);
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    EXPECT_EQ(lee(demo, u"DEMO"_s, u"0000000523"_s, u"001"_s).toStdString(), "iCodError=0 leídos=1");

    EXPECT_EQ(trazabilidad(todo).toStdString(), "0521 2-0 OXD,0522 3-0 O-D,0523 1-0 O-D,0524 0-2 ---");
    EXPECT_EQ(trazabilidad(sinOrigen).toStdString(), "0524 0-2 ---");
    const QString despues = noLeidosEnOrigen();
    EXPECT_FALSE(despues.contains(u"0523/"_s)) << despues.toStdString();
    EXPECT_EQ(despues, QString(antes).remove(QRegularExpression(u"0523/001,?"_s)).remove(QRegularExpression(u",$"_s)));
}

// The server stops mid-call after storing the reading: the call sent again gets the first answer
// and stores nothing, as does the same call sent once more. A new
// reading of the parcel after another one is a reading of its own, counted once as a parcel read.
TEST_F(LecturasRegistradas, ACallSentAgainStoresOneReadingAndANewReadingOfTheParcelItsOwn)
{
    ServerTestClient demo(*server);
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    const int antes = lecturas(u"0000000522"_s);
    ASSERT_EQ(lecturas(u"0000000522"_s, u"PL0001"_s), 0);

    server->control(u"drop served 1"_s);
    bool perdida = false;
    try {
        lee(demo, u"DEMO"_s, u"0000000522"_s, u"003"_s);
    } catch (const std::exception&) {
        perdida = true;
    }
    EXPECT_TRUE(perdida) << "the reply was lost";
    EXPECT_EQ(lecturas(u"0000000522"_s, u"PL0001"_s, u"003"_s), 1) << "the server stored it";
    EXPECT_EQ(lee(demo, u"DEMO"_s, u"0000000522"_s, u"003"_s).toStdString(), "iCodError=0 leídos=3");
    EXPECT_EQ(lecturas(u"0000000522"_s, u"PL0001"_s, u"003"_s), 1) << "the same call sent again";
    EXPECT_EQ(lee(demo, u"DEMO"_s, u"0000000522"_s, u"003"_s).toStdString(), "iCodError=0 leídos=3");
    EXPECT_EQ(lecturas(u"0000000522"_s, u"PL0001"_s, u"003"_s), 1) << "and once more";

    EXPECT_EQ(lee(demo, u"DEMO"_s, u"0000000522"_s, u"001"_s).toStdString(), "iCodError=0 leídos=3");
    EXPECT_EQ(lee(demo, u"DEMO"_s, u"0000000522"_s, u"003"_s).toStdString(), "iCodError=0 leídos=3");
    EXPECT_EQ(lecturas(u"0000000522"_s, u"PL0001"_s, u"003"_s), 2) << "read again after another parcel";
    EXPECT_EQ(lee(demo, u"DEMO"_s, u"0000000522"_s, u"003"_s, u"PL0002"_s).toStdString(), "iCodError=0 leídos=3");
    EXPECT_EQ(lecturas(u"0000000522"_s), antes + 4);

    // Another clerk's same reading is a reading of its own.
    ServerTestClient admin(*server);
    ASSERT_TRUE(admin.loginUser(u"ADM01"_s, u"demo"_s).ok);
    EXPECT_EQ(lee(admin, u"ADM01"_s, u"0000000522"_s, u"003"_s, u"PL0002"_s).toStdString(), "iCodError=0 leídos=3");
    EXPECT_EQ(lecturas(u"0000000522"_s), antes + 5);
}

// "Validar envío si se leen todos sus bultos": the final-client shipment 0561 (three parcels, the
// first read) is validated by the reading of its last parcel, not before; unasked, never.
TEST_F(LecturasRegistradas, AShipmentIsValidatedOnceEveryParcelIsRead)
{
    ServerTestClient demo(*server);
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    ASSERT_EQ(validado(u"0000000561"_s), u"0"_s);
    EXPECT_EQ(lee(demo, u"DEMO"_s, u"0000000561"_s, u"002"_s, u"PL0001"_s, true).toStdString(), "iCodError=0 leídos=2");
    EXPECT_EQ(validado(u"0000000561"_s), u"0"_s) << "a parcel still unread";
    EXPECT_EQ(lee(demo, u"DEMO"_s, u"0000000561"_s, u"003"_s, u"PL0001"_s, false).toStdString(), "iCodError=0 leídos=3");
    EXPECT_EQ(validado(u"0000000561"_s), u"0"_s) << "validation not asked";
    EXPECT_EQ(lee(demo, u"DEMO"_s, u"0000000561"_s, u"001"_s, u"PL0001"_s, true).toStdString(), "iCodError=0 leídos=3");
    EXPECT_EQ(validado(u"0000000561"_s), u"1"_s);

    // 0562's single parcel validates it at once.
    EXPECT_EQ(lee(demo, u"DEMO"_s, u"0000000562"_s, u"001"_s, u"PL0001"_s, true).toStdString(), "iCodError=0 leídos=1");
    EXPECT_EQ(validado(u"0000000562"_s), u"1"_s);
}

// Two clerks reading the parcels of one shipment at the same time: every call answers, each
// reading is stored once, and the counts end at every parcel read.
TEST_F(LecturasRegistradas, TwoSessionsReadingOneShipmentAtOnceLoseAndDoubleNothing)
{
    ServerTestClient demo(*server);
    ServerTestClient admin(*server);
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    ASSERT_TRUE(admin.loginUser(u"ADM01"_s, u"demo"_s).ok);
    const int antes = lecturas(u"0000000561"_s);

    constexpr int porSesion = 20;
    QStringList deDemo, deAdmin;
    const auto lectura = [](ServerTestClient& c, const QString& usuario, int primero, QStringList& respuestas) {
        for (int k = primero; k < primero + porSesion; ++k)
            respuestas.append(lee(c, usuario, u"0000000561"_s, QString::number(k).rightJustified(3, u'0'), u"PL0002"_s, true));
    };
    std::thread hiloDemo(lectura, std::ref(demo), u"DEMO"_s, 1, std::ref(deDemo));
    std::thread hiloAdmin(lectura, std::ref(admin), u"ADM01"_s, 1 + porSesion, std::ref(deAdmin));
    hiloDemo.join();
    hiloAdmin.join();

    for (const QStringList* respuestas : {&deDemo, &deAdmin}) {
        ASSERT_EQ(respuestas->size(), porSesion);
        for (const QString& r : *respuestas)
            EXPECT_TRUE(r.startsWith(u"iCodError=0 leídos="_s)) << r.toStdString();
    }
    EXPECT_EQ(lecturas(u"0000000561"_s), antes + 2 * porSesion);
    EXPECT_EQ(lecturas(u"0000000561"_s, u"PL0002"_s), 2 * porSesion);
    EXPECT_EQ(consulta(u"SELECT count(DISTINCT V_BUL) FROM ENV_TRAZ_DET_BUL WHERE V_ALBARAN = '0000000561' AND V_COD_PUN_LEC = 'PL0002'"_s),
              QString::number(2 * porSesion));
    EXPECT_EQ(validado(u"0000000561"_s), u"1"_s);
    // The server still answers.
    EXPECT_EQ(lee(demo, u"DEMO"_s, u"0000000561"_s, u"001"_s).toStdString(), "iCodError=0 leídos=40");
}
