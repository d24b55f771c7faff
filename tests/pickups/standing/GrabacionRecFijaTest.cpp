#include "pickups/standing/GrabacionRecFija.h"

#include "data/EjecutaServidor.h"
#include "data/TfcdmConsultas.h"
#include "base/AppCom.h"
#include "base/appStrs.h"
#include "data/TfcdmMantenimientos.h"
#include "pickups/routines/ErroresRecogida.h"
#include "pickups/standing/RecFijaMostrada.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataLink.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/StoredImage.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using recfijas::ResultadoRecFija;

namespace {

// A branch user of 000001 whose profile only shows the standing pickups' windows ("SL").
const QString seedRecFijasSL = u"login\tdemosl\tkind=user\tcod=SL01\tnom=Consulta de fijas\tpass=demo\tage=000001\ttipo=1\n"
                               "right\tdemosl\tmenu=bbtnRecFijas\ttipo=SL\n"
                               "right\tdemosl\tmenu=bbtnTralvoFijos\ttipo=SL\n"_s;

// The demo server with its lookups, its database in a file, logged in as the demo's DEMO.
struct RecFijasEnDemo {
    testsupport::OnDemoServer s{seedRecFijasSL, true, {}, true};
    TfcdmMantenimientos& m = s.d->mantenimientos;

    MemTable& tabla(TModoAperturaRecFijas modo) { return modo == moaTralvoFijo ? m.tbTralvoFijos : m.tbRecFijas; }

    // The standing pickup of that code as the form asks for it: the code and an agency parameter.
    MemTable& abre(const QString& codigo, TModoAperturaRecFijas modo, const QString& agenciaUsuario = u"000001"_s)
    {
        MemTable& t = tabla(modo);
        t.close();
        t.setParam(u"V_COD"_s, codigo.isEmpty() ? u" "_s : codigo);
        t.setParam(u"V_COD_AGE_USU"_s, agenciaUsuario.isEmpty() ? u" "_s : agenciaUsuario);
        t.open();
        return t;
    }

    // A login of another demo user, the session of the one before ended (a client's session
    // keeps its login); the session values follow it.
    bool entraComo(const QString& codigo, const QString& agencia)
    {
        s.server->expireAllSessions();
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tipo, v, url, e;
        bool multi = false, demoMode = false;
        int days = 0, duration = 0;
        const bool ok = s.d->client.ServicioLogin()->Login(codigo, u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false, QString(),
                                                           perfil, cod, nom, age, cr, tipo, multi, v, url, days, duration, demoMode, e);
        EXPECT_TRUE(ok) << e.toStdString();
        SesionActiva.CodUsuario = codigo;
        SesionActiva.CodAgencia = agencia;
        return ok;
    }

    // The inputs of the calls of PA_GRABA_RECFIJA the server was sent, as its call log notes them.
    QStringList llamadas() const
    {
        QStringList out;
        for (const auto& e : s.server->callLog())
            if (e.method == u"ExecuteCommandEx" && e.detail.startsWith(u"PA_GRABA_RECFIJA;"))
                out.append(e.detail);
        return out;
    }

    QString guardado(const QString& sql) const { return QString::fromUtf8(testsupport::storedBlob(s.server->databaseFile(), sql)); }
};

// A time of day as the table holds it (AjustaCampoHora).
core::Variant horaRecFija(int h, int m)
{
    return core::Variant(core::DateTime::fromParts(1900, 1, 1, h, m).value());
}

// A new regular standing pickup of 000001 that the server accepts, built on the table's defaults.
void rellenaNueva(MemTable& t)
{
    t.append();
    const QList<std::pair<QString, core::Variant>> valores{
        {u"V_COD_CLI"_s, u"00001"_s},           {u"V_COD_TIPO_SERV"_s, u"24"_s},
        {u"V_NOM_ORI"_s, u"Cliente de demostración"_s}, {u"V_TIPO_VIA_ORI"_s, u"CL"_s},
        {u"V_DIR_ORI"_s, u"Mayor"_s},           {u"V_NUM_ORI"_s, u"3"_s},
        {u"V_POB_ORI"_s, u"Valdemora"_s},       {u"V_CP_ORI"_s, u"28001"_s},
        {u"V_NOM_DES"_s, u"Farmacia Santos"_s}, {u"V_DIR_DES"_s, u"Mayor"_s},
        {u"V_POB_DES"_s, u"Villanueva"_s},      {u"V_CP_DES"_s, u"28004"_s},
        {u"SD_HORA_REC_INI"_s, horaRecFija(9, 0)},      {u"SD_HORA_REC_FIN"_s, horaRecFija(12, 0)},
        {u"F_BASE_IMP"_s, 10.0},                {u"F_IMPUESTO"_s, 2.1},
        {u"B_LUN"_s, true},                     {u"B_JUEV"_s, true},
    };
    for (const auto& [campo, valor] : valores)
        t.setValue(campo, valor);
}

// A date of the demo relative to the day the server started, as the call log writes it.
QString diaDemoRecFija(int dias)
{
    return core::Variant(core::DateTime::fromDate(QDate::currentDate().addDays(dias))).toString();
}

// The inputs of the demo's 0000000001: its origin not forced though V_COD_AGE_ORI holds 000001,
// a morning from 09:30 to 13:00 and no afternoon, the notices of both sides.
QStringList doradaRecFija()
{
    return {u"vCod=String:0000000001"_s, u"vCodAgeOri=String:"_s, u"vCodAgeDes=String:000001"_s, u"vCodAgeCargo=String:000001"_s,
            u"sdHoraRecIni=String:01/01/1900 09:30"_s, u"sdHoraRecFin=String:01/01/1900 13:00"_s, u"sdHoraRecIniTarde=Null"_s,
            u"sdHoraRecFinTarde=Null"_s, u"iBul=Integer:3"_s, u"fPeso=Double:12.5"_s, u"fValor=Double:0"_s, u"fAnticipo=Double:0"_s,
            u"vCodVeh=String:FUR"_s, u"vNomOri=String:Cliente de demostración"_s, u"vTipoViaOri=String:CL"_s, u"vDirOri=String:Mayor"_s,
            u"vNumOri=String:12"_s, u"vPisoOri=String:Bajo"_s, u"vPobOri=String:Valdemora"_s, u"vCPOri=String:28001"_s,
            u"vTlfOri=String:910001014"_s, u"vCodProOri=String:28"_s, u"vNomDes=String:Distribuciones Río S.L."_s,
            u"vTipoViaDes=String:CL"_s, u"vDirDes=String:Real"_s, u"vNumDes=String:5"_s, u"vPisoDes=Null"_s,
            u"vPobDes=String:Puebla del Río"_s, u"vCPDes=String:28002"_s, u"vTlfDes=String:910020005"_s, u"vCodProDes=String:28"_s,
            u"vObs=String:Recoger en el muelle de carga"_s, u"vCodCli=String:00001"_s, u"vCodCliDep=String:DEP1"_s,
            u"vPersContacto=String:Lucía Moreno"_s, u"bAutKM=Boolean:False"_s, u"vCodTipoServ=String:24"_s, u"bSabado=Boolean:False"_s,
            u"vCodUsu=String:DEMO"_s, u"dFecIni=DateTime:"_s + diaDemoRecFija(-30), u"dFecFin=DateTime:"_s + diaDemoRecFija(180),
            u"bLun=Boolean:True"_s, u"bMar=Boolean:True"_s, u"bMier=Boolean:True"_s, u"bJuev=Boolean:True"_s, u"bVier=Boolean:True"_s,
            u"bSab=Boolean:False"_s, u"bDom=Boolean:False"_s, u"vCodRep=String:REP01"_s, u"bFuerzaCanAgeOri=Boolean:False"_s,
            u"bFuerzaCanAgeDes=Boolean:True"_s, u"vObsDes=String:Entregar en recepción"_s, u"fReembolso=Double:0"_s,
            u"fCobCli=Double:0"_s, u"fImpuesto=Double:2.63"_s, u"fBaseImp=Double:12.5"_s, u"bAcuse=Boolean:False"_s,
            u"bRetorno=Boolean:False"_s, u"bGestOri=Boolean:False"_s, u"bGestDes=Boolean:False"_s, u"vCodPais=String:ES"_s,
            u"vRef=String:R-SEMANAL"_s, u"vCodAgeAlta=String:"_s, u"vCodCliAlta=String:"_s, u"vCodCliDepAlta=String:"_s,
            u"bRecProgWeb=Boolean:False"_s, u"vRemMoviles=String:611234567;612345678"_s, u"vRemDirEmails=String:pedidos@clientedemo.es"_s,
            u"vDesMoviles=String:622000111"_s, u"vDesDirEmails=String:recepcion@distribucionesrio.es"_s, u"vClave=String:"_s};
}

// The inputs of the demo's Tralvo 0000000004: no recipient, no service type, four empty notices.
QStringList doradaTralvoFijo()
{
    return {u"vCod=String:0000000004"_s, u"vCodAgeOri=String:"_s, u"vCodAgeDes=String:"_s, u"vCodAgeCargo=String:000001"_s,
            u"sdHoraRecIni=String:01/01/1900 08:30"_s, u"sdHoraRecFin=String:01/01/1900 10:30"_s, u"sdHoraRecIniTarde=Null"_s,
            u"sdHoraRecFinTarde=Null"_s, u"iBul=Integer:1"_s, u"fPeso=Double:2"_s, u"fValor=Double:0"_s, u"fAnticipo=Double:0"_s,
            u"vCodVeh=Null"_s, u"vNomOri=String:Papelería Valdemora S.L."_s, u"vTipoViaOri=String:CL"_s, u"vDirOri=String:del Sol"_s,
            u"vNumOri=String:8"_s, u"vPisoOri=Null"_s, u"vPobOri=String:Valdemora"_s, u"vCPOri=String:28001"_s,
            u"vTlfOri=String:910002208"_s, u"vCodProOri=String:28"_s, u"vNomDes=Null"_s, u"vTipoViaDes=Null"_s, u"vDirDes=Null"_s,
            u"vNumDes=Null"_s, u"vPisoDes=Null"_s, u"vPobDes=Null"_s, u"vCPDes=Null"_s, u"vTlfDes=Null"_s, u"vCodProDes=Null"_s,
            u"vObs=Null"_s, u"vCodCli=String:00002"_s, u"vCodCliDep=Null"_s, u"vPersContacto=String:Elena Ruiz"_s,
            u"bAutKM=Boolean:False"_s, u"vCodTipoServ=Null"_s, u"bSabado=Boolean:False"_s, u"vCodUsu=String:DEMO"_s,
            u"dFecIni=DateTime:"_s + diaDemoRecFija(-20), u"dFecFin=DateTime:"_s + diaDemoRecFija(100), u"bLun=Boolean:True"_s,
            u"bMar=Boolean:False"_s, u"bMier=Boolean:False"_s, u"bJuev=Boolean:False"_s, u"bVier=Boolean:True"_s,
            u"bSab=Boolean:False"_s, u"bDom=Boolean:False"_s, u"vCodRep=Null"_s, u"bFuerzaCanAgeOri=Boolean:False"_s,
            u"bFuerzaCanAgeDes=Boolean:False"_s, u"vObsDes=Null"_s, u"fReembolso=Double:0"_s, u"fCobCli=Double:0"_s,
            u"fImpuesto=Double:0"_s, u"fBaseImp=Double:0"_s, u"bAcuse=Boolean:False"_s, u"bRetorno=Boolean:False"_s,
            u"bGestOri=Boolean:False"_s, u"bGestDes=Boolean:False"_s, u"vCodPais=Null"_s, u"vRef=Null"_s, u"vCodAgeAlta=String:"_s,
            u"vCodCliAlta=String:"_s, u"vCodCliDepAlta=String:"_s, u"bRecProgWeb=Boolean:True"_s, u"vRemMoviles=String:"_s,
            u"vRemDirEmails=String:"_s, u"vDesMoviles=String:"_s, u"vDesDirEmails=String:"_s, u"vClave=String:"_s};
}

} // namespace


// A demo record saved unchanged sends the golden 70 inputs and its save key (none here), in order,
// whatever mode it is of; the server takes them back as they were.
TEST(GrabacionRecFija, ADemoRecordTravelsAsItsGoldenInputs)
{
    struct Caso {
        const char* nombre;
        QString codigo;
        TModoAperturaRecFijas modo;
        QStringList dorada;
    };
    const QList<Caso> casos{{"regular", u"0000000001"_s, moaRecFija, doradaRecFija()},
                            {"Tralvo", u"0000000004"_s, moaTralvoFijo, doradaTralvoFijo()}};
    RecFijasEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_EQ(c.dorada.size(), 71);
        MemTable& t = e.abre(c.codigo, c.modo);
        ASSERT_EQ(t.recordCount(), 1);
        EXPECT_EQ(recfijas::EntradasGrabaRecFija(t, c.modo).size(), 71);
        e.s.server->clearCallLog();
        t.edit();
        const ResultadoRecFija r = recfijas::GrabaRecFija(t, c.modo);
        EXPECT_TRUE(r.grabada) << r.codError;
        const QStringList llamadas = e.llamadas();
        ASSERT_EQ(llamadas.size(), 1);
        EXPECT_EQ(llamadas[0].split(u';').mid(1).join(u';'), c.dorada.join(u';'));
        EXPECT_EQ(t.value(u"V_COD"_s).toString(), c.codigo);
        EXPECT_FALSE(t.hasChanges());
    }
    // The unforced origin stays unstored, the hours as they were.
    EXPECT_TRUE(e.guardado(u"SELECT V_COD_AGE_ORI FROM REC_FIJAS WHERE V_COD = '0000000001'"_s).isEmpty());
    e.abre(u"0000000001"_s, moaRecFija);
    EXPECT_EQ(e.m.tbRecFijas.value(u"SD_HORA_REC_FIN"_s).toDateTime().time(), QTime(13, 0));
}

// A new standing pickup of either mode gets the server's next code (padded to ten), creation stamp
// and carriage forward written into its row, nothing left to send; the server records the
// session's user whatever vCodUsu claims, and the search of its mode lists it.
TEST(GrabacionRecFija, ANewStandingPickupTakesTheServersCodeStampAndCarriage)
{
    RecFijasEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    struct Caso {
        TModoAperturaRecFijas modo;
        QString codigo;
        const char* tabla;
    };
    for (const Caso& c : {Caso{moaRecFija, u"0000000006"_s, "REC_FIJAS"}, Caso{moaTralvoFijo, u"0000000007"_s, "TRALVO_FIJOS"}}) {
        SCOPED_TRACE(c.tabla);
        MemTable& t = e.abre(QString(), c.modo);
        ASSERT_TRUE(t.isEmpty());
        rellenaNueva(t);
        if (c.modo == moaTralvoFijo)
            for (const QString& campo : {u"V_NOM_DES"_s, u"V_DIR_DES"_s, u"V_POB_DES"_s, u"V_CP_DES"_s, u"V_COD_TIPO_SERV"_s})
                t.setValue(campo, core::Variant::null());
        SesionActiva.CodUsuario = u"OTRO"_s;
        const core::DateTime antes = core::DateTime::now();
        const ResultadoRecFija r = recfijas::GrabaRecFija(t, c.modo);
        SesionActiva.CodUsuario = u"DEMO"_s;
        ASSERT_TRUE(r.grabada) << r.codError;
        EXPECT_EQ(t.value(u"V_COD"_s).toString(), c.codigo);
        const double alta = t.value(u"D_FEC_HORA_ALTA"_s).toDateTime().days();
        EXPECT_NEAR(alta, antes.days(), 2.0 / 1440) << "stamped now";
        EXPECT_DOUBLE_EQ(t.value(u"F_PORTE_DEB"_s).toDouble(), 12.1);
        EXPECT_FALSE(t.hasChanges());
        EXPECT_EQ(t.state(), MemTable::State::Browse);
        const QString tabla = QString::fromLatin1(c.tabla);
        EXPECT_EQ(e.guardado(u"SELECT V_COD_USU_ALTA FROM %1 WHERE V_COD = '%2'"_s.arg(tabla, c.codigo)), u"DEMO");
        EXPECT_EQ(e.guardado(u"SELECT B_REC_PROG_WEB FROM %1 WHERE V_COD = '%2'"_s.arg(tabla, c.codigo)),
                  c.modo == moaTralvoFijo ? u"1" : u"0");

        MemTable& lista = e.s.d->consultas.tbInfRecFijas;
        QStringList codigos;
        for (const bool tralvo : {false, true}) {
            lista.close();
            lista.setParam(u"V_COD_AGE_USU"_s, u"000001"_s);
            lista.setParam(u"B_REC_PROG_WEB"_s, tralvo);
            lista.open();
            for (lista.first(); !lista.eof(); lista.next())
                if (lista.value(u"V_COD"_s).toString() == c.codigo)
                    codigos.append(tralvo ? u"Tralvo"_s : u"regular"_s);
        }
        EXPECT_EQ(codigos, QStringList{c.modo == moaTralvoFijo ? u"Tralvo"_s : u"regular"_s});
    }
}

// The save posts the typed row and writes the server's values back with the bound controls frozen
// throughout: each editor reads the saved row once at most, and shows it.
TEST(GrabacionRecFija, TheBoundEditorsReadTheSavedRowOnceAtMost)
{
    RecFijasEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    MemTable& t = e.abre(QString(), moaRecFija);
    QWidget ventana;
    auto* codigo = new widgets::TextEdit(&ventana);
    codigo->bind(&t, u"V_COD"_s);
    auto* obs = new widgets::TextEdit(&ventana);
    obs->bind(&t, u"V_OBS"_s);
    auto* porte = new widgets::CurrencyEdit(&ventana);
    porte->bind(&t, u"F_PORTE_DEB"_s);
    rellenaNueva(t);
    t.setValue(u"V_OBS"_s, u"Llamar antes"_s);
    QSignalSpy lecturasCodigo(codigo->dataLink(), &widgets::DataLink::reload);
    QSignalSpy lecturasObs(obs->dataLink(), &widgets::DataLink::reload);
    QSignalSpy lecturasPorte(porte->dataLink(), &widgets::DataLink::reload);
    ASSERT_TRUE(recfijas::GrabaRecFija(t, moaRecFija).grabada);
    EXPECT_EQ(lecturasCodigo.count(), 1);
    EXPECT_LE(lecturasObs.count(), 1);
    EXPECT_LE(lecturasPorte.count(), 1);
    EXPECT_EQ(codigo->text(), t.value(u"V_COD"_s).toString());
    EXPECT_FALSE(codigo->text().trimmed().isEmpty());
    EXPECT_EQ(obs->text(), u"Llamar antes"_s);
    EXPECT_DOUBLE_EQ(porte->value().toDouble(), 12.1);
}

// A new standing pickup whose reply is lost is said to be of unknown outcome; saved again in the
// same edit, under the edit's key, it is stored once and takes the first save's code. Another entry
// sent under that key is refused, and the next edit has a key of its own.
TEST(GrabacionRecFija, ANewStandingPickupSavedAgainAfterALostReplyIsStoredOnce)
{
    RecFijasEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    RecFijaMostrada mostrada(e.m, e.s.d->consultas);
    mostrada.setEditando(true);
    const QString clave = mostrada.ClaveGrabacion();
    ASSERT_FALSE(clave.isEmpty());
    const QString cuantas = u"SELECT count(*) FROM REC_FIJAS WHERE V_NOM_ORI = 'Cliente de demostración' AND V_COD > '0000000005'"_s;
    MemTable& t = e.abre(QString(), moaRecFija);
    rellenaNueva(t);
    e.s.server->dropNext(testsupport::VeldaServer::Drop::Served);
    const ResultadoRecFija perdida = recfijas::GrabaRecFija(t, moaRecFija, mostrada.ClaveGrabacion());
    EXPECT_FALSE(perdida.grabada);
    EXPECT_EQ(perdida.codError, 0);
    EXPECT_TRUE(perdida.mensaje.contains(u"no se sabe si se ha grabado"_s)) << perdida.mensaje.toStdString();
    EXPECT_EQ(e.guardado(cuantas), u"1"_s) << "the lost save was stored";
    EXPECT_EQ(t.state(), MemTable::State::Edit) << "the entry stays";

    const ResultadoRecFija otra = recfijas::GrabaRecFija(t, moaRecFija, mostrada.ClaveGrabacion());
    ASSERT_TRUE(otra.grabada) << otra.codError;
    EXPECT_EQ(e.guardado(cuantas), u"1"_s) << "stored once";
    EXPECT_EQ(t.value(u"V_COD"_s).toString(), e.guardado(QString(cuantas).replace(u"count(*)"_s, u"V_COD"_s)));
    EXPECT_EQ(e.llamadas().size(), 2);
    for (const QString& llamada : e.llamadas())
        EXPECT_TRUE(llamada.endsWith(u";vClave=String:"_s + clave)) << llamada.toStdString();

    MemTable& nueva = e.abre(QString(), moaRecFija);
    rellenaNueva(nueva);
    nueva.setValue(u"V_NOM_ORI"_s, u"Otro remitente"_s);
    const ResultadoRecFija usada = recfijas::GrabaRecFija(nueva, moaRecFija, clave);
    EXPECT_FALSE(usada.grabada);
    EXPECT_EQ(usada.codError, 7) << "another entry under a used key";
    mostrada.setEditando(false);
    EXPECT_TRUE(mostrada.ClaveGrabacion().isEmpty());
    mostrada.setEditando(true);
    EXPECT_NE(mostrada.ClaveGrabacion(), clave);
    EXPECT_TRUE(recfijas::GrabaRecFija(nueva, moaRecFija, mostrada.ClaveGrabacion()).grabada);
}

// Each validation of the server comes back as its code with the text of the standing pickups'
// table; the row stays in edit with the values typed and nothing is stored. An empty required
// column is sent to no one.
TEST(GrabacionRecFija, EachRefusalComesBackWithItsTextAndKeepsTheTypedRow)
{
    struct Caso {
        const char* nombre;
        QString campo;
        core::Variant valor;
        int codigo;
        std::function<void(MemTable&)> ademas = {};
    };
    const QList<Caso> casos{
        {"no first day", u"D_FEC_INI"_s, core::Variant::null(), 1},
        {"last day before the first", u"D_FEC_FIN"_s, core::Variant(core::DateTime::fromDate(QDate::currentDate().addDays(-1))), 2},
        {"withdrawn service type", u"V_COD_TIPO_SERV"_s, u"OLD"_s, 3},
        {"forced origin closed", u"V_COD_AGE_ORI"_s, u"000009"_s, 4, [](MemTable& t) { t.setValue(u"B_MOD_AGE_ORI"_s, true); }},
        {"forced destination unknown", u"V_COD_AGE_DES"_s, u"999999"_s, 5},
        {"charge agency closed", u"V_COD_AGE_CARGO"_s, u"000009"_s, 6},
        {"customer of another agency", u"V_COD_CLI"_s, u"00011"_s, 8},
        {"department of another customer", u"V_COD_CLI_DEP"_s, u"LOG"_s, 9},
        {"unknown origin postcode", u"V_CP_ORI"_s, u"99999"_s, 10},
        {"no destination postcode", u"V_CP_DES"_s, core::Variant::null(), 11},
        {"unknown country", u"V_COD_PAIS"_s, u"ZZ"_s, 12},
        {"morning before the first hour", u"SD_HORA_REC_INI"_s, horaRecFija(7, 30), 13},
        {"afternoon after the last hour", u"SD_HORA_REC_FIN_TARDE"_s, horaRecFija(20, 30), 13,
         [](MemTable& t) { t.setValue(u"SD_HORA_REC_INI_TARDE"_s, horaRecFija(17, 0)); }},
    };
    RecFijasEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    const QString filas = e.guardado(u"SELECT count(*) FROM REC_FIJAS"_s);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        MemTable& t = e.abre(QString(), moaRecFija);
        rellenaNueva(t);
        t.setValue(c.campo, c.valor);
        if (c.ademas)
            c.ademas(t);
        const ResultadoRecFija r = recfijas::GrabaRecFija(t, moaRecFija);
        EXPECT_FALSE(r.grabada);
        EXPECT_EQ(r.codError, c.codigo);
        EXPECT_EQ(r.mensaje, TextoErrorRecFija(c.codigo));
        EXPECT_EQ(t.state(), MemTable::State::Edit);
        EXPECT_EQ(t.value(c.campo).toString(), c.valor.toString()) << "the typed value stays";
        EXPECT_EQ(e.guardado(u"SELECT count(*) FROM REC_FIJAS"_s), filas);
        t.cancel();
    }

    // A required column left empty stops the post: nothing is sent.
    MemTable& sinBultos = e.abre(QString(), moaRecFija);
    rellenaNueva(sinBultos);
    sinBultos.setValue(u"I_BUL"_s, core::Variant::null());
    e.s.server->clearCallLog();
    EXPECT_THROW(recfijas::GrabaRecFija(sinBultos, moaRecFija), EgoCampoRequerido);
    EXPECT_TRUE(e.llamadas().isEmpty());
    sinBultos.cancel();

    // The box of a refusal: titled "Error", the code's text.
    MessageBoxRecorder cajas;
    recfijas::MuestraErrorRecFija(nullptr, ResultadoRecFija{false, 13, TextoErrorRecFija(13)});
    recfijas::MuestraErrorRecFija(nullptr, ResultadoRecFija{true, 0, QString()});
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].title, u"Error");
    EXPECT_EQ(cajas.boxes()[0].text, u"Las horas de la recogida están fuera del rango horario de recogidas");
}

// Another branch's user gets no row of 000001 whatever agency it names, lists only its own, and
// neither its save nor its delete of a row of 000001 reaches the table; a user of 000001 whose
// profile gives the window "SL" reads the row and writes nothing either.
TEST(GrabacionRecFija, AnotherBranchOrAReadOnlyProfileNeitherSeesNorWritesTheRow)
{
    RecFijasEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    MemTable& t = e.abre(u"0000000001"_s, moaRecFija);
    ASSERT_EQ(t.recordCount(), 1);
    dataset::FieldValues fila;
    for (int i = 0; i < t.fieldCount(); ++i)
        fila.append({t.field(i).name(), t.value(i)});
    const QString antes = e.guardado(u"SELECT V_NOM_ORI || V_COD_AGE_CARGO FROM REC_FIJAS WHERE V_COD = '0000000001'"_s);

    struct Caso {
        const char* nombre;
        QString usuario;
        QString agencia;
        int filasVistas;
        QStringList lista;
        QStringList listaTralvo;
    };
    const QList<Caso> casos{
        {"branch 000002", u"NOR01"_s, u"000002"_s, 0, {u"0000000003"_s}, {u"0000000005"_s}},
        {"SL profile of 000001", u"SL01"_s, u"000001"_s, 1, {u"0000000001"_s, u"0000000002"_s}, {u"0000000004"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(e.entraComo(c.usuario, c.agencia));
        EXPECT_EQ(e.abre(u"0000000001"_s, moaRecFija, u"000001"_s).recordCount(), c.filasVistas);
        MemTable& lista = e.s.d->consultas.tbInfRecFijas;
        for (const bool tralvo : {false, true}) {
            lista.close();
            lista.setParam(u"V_COD_AGE_USU"_s, u"000001"_s);
            lista.setParam(u"B_REC_PROG_WEB"_s, tralvo);
            lista.open();
            QStringList codigos;
            for (lista.first(); !lista.eof(); lista.next())
                codigos.append(lista.value(u"V_COD"_s).toString());
            EXPECT_EQ(codigos, tralvo ? c.listaTralvo : c.lista) << (tralvo ? "Tralvo" : "regular");
        }

        // The row as the other session held it, sent as its own.
        DataModules::openLocal(t, {fila});
        t.clearChanges();
        t.edit();
        t.setValue(u"V_NOM_ORI"_s, u"Cambiado"_s);
        const ResultadoRecFija r = recfijas::GrabaRecFija(t, moaRecFija);
        EXPECT_FALSE(r.grabada);
        EXPECT_EQ(r.codError, 7);
        t.cancel();
        DataModules::openLocal(t, {fila});
        t.clearChanges();
        // The server refuses the delete as a row it cannot delete: the box, and the table as the
        // session sees it.
        MessageBoxRecorder cajas;
        EXPECT_FALSE(recfijas::BorraRecFija(nullptr, t));
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Error");
        EXPECT_EQ(t.recordCount(), c.filasVistas);
        EXPECT_EQ(e.guardado(u"SELECT V_NOM_ORI || V_COD_AGE_CARGO FROM REC_FIJAS WHERE V_COD = '0000000001'"_s), antes);
    }
}

// A delete applies the change log and the row leaves the server; a row already gone shows the
// message of EgoDeleteNoExiste under "Error" and the table is fetched again, empty.
TEST(GrabacionRecFija, DeletingRemovesTheRowAndARowAlreadyGoneShowsErrorAndReloads)
{
    RecFijasEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    MessageBoxRecorder cajas;
    MemTable& t = e.abre(u"0000000002"_s, moaRecFija);
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_TRUE(recfijas::BorraRecFija(nullptr, t));
    EXPECT_EQ(e.guardado(u"SELECT count(*) FROM REC_FIJAS WHERE V_COD = '0000000002'"_s), u"0");
    EXPECT_TRUE(cajas.boxes().isEmpty());

    e.abre(u"0000000001"_s, moaRecFija);
    ASSERT_EQ(t.recordCount(), 1);
    testsupport::storedExec(e.s.server->databaseFile(), u"DELETE FROM REC_FIJAS WHERE V_COD = '0000000001'"_s);
    EXPECT_FALSE(recfijas::BorraRecFija(nullptr, t));
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].title, u"Error");
    EXPECT_EQ(cajas.boxes()[0].text, rsDeleteNoExiste.text());
    EXPECT_TRUE(t.isActive());
    EXPECT_TRUE(t.isEmpty());
    EXPECT_FALSE(t.hasChanges());
}

// Remarks of 2,000 characters: the row holds the column's 250 and saves them; a call that sends
// the 2,000 itself is refused by the server and stores nothing, as is a text holding a NUL, the
// row left as typed.
TEST(GrabacionRecFija, RemarksLongerThanTheirColumnAreBoundedOrRefused)
{
    RecFijasEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    const QString largas(2000, u'x');
    MemTable& t = e.abre(u"0000000001"_s, moaRecFija);
    t.edit();
    t.setValue(u"V_OBS"_s, largas);
    remoting::DataParameterArray entradas = recfijas::ParametrosGrabaRecFija(t, moaRecFija);
    ASSERT_TRUE(recfijas::GrabaRecFija(t, moaRecFija).grabada);
    EXPECT_EQ(e.guardado(u"SELECT V_OBS FROM REC_FIJAS WHERE V_COD = '0000000001'"_s), largas.left(250));

    for (int i = 0; i < entradas.Count(); ++i)
        if (entradas.ItemAt(i)->Name == u"vObs")
            entradas.ItemAt(i)->Value = largas;
    EXPECT_ANY_THROW(EjecutaProcedimiento(u"PA_GRABA_RECFIJA"_s, entradas));
    EXPECT_EQ(e.guardado(u"SELECT length(V_OBS) FROM REC_FIJAS WHERE V_COD = '0000000001'"_s), u"250");

    // The server's refusal of the call itself (a text holding a NUL) reaches the caller with the
    // row in edit, as typed.
    t.edit();
    t.setValue(u"V_CP_ORI"_s, u"28004"_s);
    t.setValue(u"V_OBS"_s, u"con\u0000nulo"_s);
    EXPECT_ANY_THROW(recfijas::GrabaRecFija(t, moaRecFija));
    EXPECT_EQ(t.state(), MemTable::State::Edit);
    EXPECT_EQ(t.value(u"V_CP_ORI"_s).toString(), u"28004");
    EXPECT_EQ(e.guardado(u"SELECT V_CP_ORI FROM REC_FIJAS WHERE V_COD = '0000000001'"_s), u"28001");
}

// The server checks each call against the parameter file: an input left out, two inputs in each
// other's place or an input of another kind fail the call, and nothing is stored.
TEST(GrabacionRecFija, ACallMissingMovingOrRetypingAnInputIsRefused)
{
    struct Caso {
        const char* nombre;
        std::function<void(remoting::DataParameterArray&)> cambia;
    };
    const auto indice = [](const remoting::DataParameterArray& p, QStringView nombre) {
        for (int i = 0; i < p.Count(); ++i)
            if (p.ItemAt(i)->Name == nombre)
                return i;
        return -1;
    };
    const QList<Caso> casos{
        {"vObs left out", [&](remoting::DataParameterArray& p) { p.Delete(indice(p, u"vObs")); }},
        {"the two forced agencies moved",
         [&](remoting::DataParameterArray& p) {
             remoting::DataParameter& ori = *p.ItemAt(indice(p, u"vCodAgeOri"));
             remoting::DataParameter& des = *p.ItemAt(indice(p, u"vCodAgeDes"));
             std::swap(ori.Name, des.Name);
             std::swap(ori.Value, des.Value);
         }},
        {"parcels as a text", [&](remoting::DataParameterArray& p) { p.ItemAt(indice(p, u"iBul"))->Value = u"3"_s; }},
    };
    RecFijasEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    MemTable& t = e.abre(u"0000000001"_s, moaRecFija);
    t.edit();
    t.setValue(u"V_NOM_ORI"_s, u"Nombre cambiado"_s);
    const QString antes = e.guardado(u"SELECT group_concat(V_COD || V_NOM_ORI) FROM REC_FIJAS"_s);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        remoting::DataParameterArray entradas = recfijas::ParametrosGrabaRecFija(t, moaRecFija);
        c.cambia(entradas);
        EXPECT_ANY_THROW(EjecutaProcedimiento(u"PA_GRABA_RECFIJA"_s, entradas));
        EXPECT_EQ(e.guardado(u"SELECT group_concat(V_COD || V_NOM_ORI) FROM REC_FIJAS"_s), antes);
    }
    // The same inputs as built are taken.
    EXPECT_TRUE(recfijas::GrabaRecFija(t, moaRecFija).grabada);
    EXPECT_EQ(e.guardado(u"SELECT V_NOM_ORI FROM REC_FIJAS WHERE V_COD = '0000000001'"_s), u"Nombre cambiado");
}
