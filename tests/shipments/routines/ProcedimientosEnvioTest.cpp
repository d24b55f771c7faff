/*
 * Runs the shipment procedures against a test server and checks both directions: the parameters
 * each call sends, and the codes, messages, sounds and error windows that come back.
 * OnShipmentServer gives a test its logged-in session, whose party is written into the calls, and
 * a log of the procedures called. Message boxes and error windows go to recorders, which are
 * created before the calls that open them. The last test works on the global SesionActiva, set by
 * hand, and checks who may see a shipment or add a state to it.
 */
#include "shipments/routines/ProcedimientosEnvio.h"

#include "base/gorbFormatos.h"
#include "shipments/routines/ErroresEnvio.h"
#include "shipments/routines/RutasEnvio.h"
#include "shipments/routines/TextosErrorEnvio.h"
#include "shipments/routines/TfEnvError.h"
#include "tests/support/EnvErrorRecorder.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using shipmentstest::Login;
using shipmentstest::OnShipmentServer;

namespace {

// The label of parcel bulto of shipment 000001-000001-0000000001.
QString etiquetaProcedimientos(const char* bulto)
{
    // Six digits of charging branch, ten of shipment number, three of parcel and five more make 24
    // characters: "002" gives 000001000000000100228001. The origin branch is not part of it.
    return u"0000010000000001"_s + QString::fromLatin1(bulto) + u"28001"_s;
}

} // namespace

// Every party makes the same nine calls, and the log must match them in order, parameter by
// parameter and with the type of each value. Unassigned, Null and an empty String are three
// different things here, and the procedures differ in which one they get for a party that does not
// apply.
TEST(ProcedimientosEnvioTest, EachProcedureGetsItsNamesInOrderWithTheSessionsSavingParty)
{
    const DateSettings fechas = dateSettings();
    // The date settings are global, so they are put back on leaving the test, also when an ASSERT
    // returns early.
    const auto restaura = qScopeGuard([fechas] { setDateSettings(fechas); });
    setDateSettings(DateSettings{});

    // How each login signs its calls, in the form each procedure wants. Staff and administrator
    // give their user code alone. A customer gives branch 000001 and its customer code, and a
    // department adds DEP1. In the assignment, usuario is empty for both customer logins.
    const struct {
        Login login;
        const char* estado;
        const char* lectura;
        const char* email;
        const char* usuario;
    } parties[] = {
        {Login::Staff, "vCodUsuGraba=String:USU1;vCodCliGraba=Unassigned;vCodCliDepGraba=Unassigned;vCodRepGraba=String:;vCodAgeGraba=Unassigned",
         "vCodUsu=String:USU1;vCodRepAlta=Null;vCodAgeAlta=String:;vCodCliAlta=String:;vCodCliDepAlta=String:",
         "vCodUsuAlta=String:USU1;vCodAgeAlta=Unassigned;vCodRepAlta=String:;vCodCliAlta=Unassigned;vCodCliDepAlta=Unassigned", "USU1"},
        {Login::Customer,
         "vCodUsuGraba=Unassigned;vCodCliGraba=String:CLI1;vCodCliDepGraba=Unassigned;vCodRepGraba=String:;vCodAgeGraba=String:000001",
         "vCodUsu=String:;vCodRepAlta=Null;vCodAgeAlta=String:000001;vCodCliAlta=String:CLI1;vCodCliDepAlta=String:",
         "vCodUsuAlta=Unassigned;vCodAgeAlta=String:000001;vCodRepAlta=String:;vCodCliAlta=String:CLI1;vCodCliDepAlta=Unassigned", ""},
        {Login::Department,
         "vCodUsuGraba=Unassigned;vCodCliGraba=String:CLI1;vCodCliDepGraba=String:DEP1;vCodRepGraba=String:;vCodAgeGraba=String:000001",
         "vCodUsu=String:;vCodRepAlta=Null;vCodAgeAlta=String:000001;vCodCliAlta=String:CLI1;vCodCliDepAlta=String:DEP1",
         "vCodUsuAlta=Unassigned;vCodAgeAlta=String:000001;vCodRepAlta=String:;vCodCliAlta=String:CLI1;vCodCliDepAlta=String:DEP1", ""},
        {Login::Admin, "vCodUsuGraba=String:ADM;vCodCliGraba=Unassigned;vCodCliDepGraba=Unassigned;vCodRepGraba=String:;vCodAgeGraba=Unassigned",
         "vCodUsu=String:ADM;vCodRepAlta=Null;vCodAgeAlta=String:;vCodCliAlta=String:;vCodCliDepAlta=String:",
         "vCodUsuAlta=String:ADM;vCodAgeAlta=Unassigned;vCodRepAlta=String:;vCodCliAlta=Unassigned;vCodCliDepAlta=Unassigned", "ADM"},
    };
    for (const auto& p : parties) {
        SCOPED_TRACE(shipmentstest::loginName(p.login));
        // Each party gets a new server and session, so the count of parcels read starts again:
        // Leidos is 1 after the first reading in every round.
        OnShipmentServer o(p.login);
        ASSERT_TRUE(o.loggedIn);
        o.server->clearCallLog();

        // The last argument asks for a message box on a refusal. It is false here, so the
        // customer's refusal shows in the returned code alone.
        const TResultadoEstado estado = GrabaEstadoEnvio(u"000001"_s, u"000001"_s, u"0000000001"_s, u"ENT"_s, true, true, false);
        // A customer's or department's rights on the states are read-only: the server refuses (4).
        const bool personal = p.login == Login::Staff || p.login == Login::Admin;
        EXPECT_EQ(estado.CodError, personal ? 0 : 4);
        EXPECT_EQ(estado.CodInfo, 0);
        TLecturaBulto lectura;
        EXPECT_EQ(RegistraTraza(etiquetaProcedimientos("002"), u"PL1"_s, true, false, true, true, lectura, false), 0);
        EXPECT_EQ(lectura.Total, 3);
        EXPECT_EQ(lectura.Leidos, 1);
        lectura = {};
        // Kept in a lambda because the same call has to return for an administrator and throw for
        // the others. The time 15:30 is dropped on the way: dFecEntr goes out as
        // 2024-03-01T00:00:00.000.
        const auto controlSup = [&lectura] {
            return RegistraTrazaControlSup(etiquetaProcedimientos("003"), u"PL1"_s, true, u"000001"_s, true,
                                           core::DateTime::fromQDateTime(QDateTime(QDate(2024, 3, 1), QTime(15, 30))), lectura);
        };
        if (p.login == Login::Admin) {
            EXPECT_EQ(controlSup(), 0);
            EXPECT_EQ(lectura.Leidos, 2);
            EXPECT_EQ(lectura.CodErrorControl, 0);
        } else {
            // The exception comes after the call has gone out: the log compared below holds
            // PA_GRABA_TRAZ_CONTROL_SUP for every party.
            EXPECT_THROW(controlSup(), core::Exception) << "a supervisor's reading is an administrator's only";
        }
        EXPECT_EQ(GeneraEmailCliIncidencia(u"000001"_s, u"000001"_s, u"0000000001"_s, 1), 0);
        // The blanks given as reading point and the empty assignment time go out as Unassigned,
        // while 04/03/24 is read day first and becomes dFecEntr 2024-03-04.
        const TResultadoAsignacion asignacion = AsignaRepartidorEnvio(u"000001"_s, u"000001"_s, u"0000000001"_s, u"001"_s, u"REP01"_s, true,
                                                                      u"  "_s, QString(), u"04/03/24"_s);
        if (personal) {
            EXPECT_EQ(asignacion.OpcionError, 0);
            EXPECT_EQ(asignacion.CodError, 0);
        } else {
            EXPECT_EQ(asignacion.OpcionError, 1) << "a customer assigns no courier";
            EXPECT_EQ(asignacion.CodError, 2);
        }
        EXPECT_EQ(ConsultaTipoContenedor(u"000001"_s, u"000002"_s), u"Jaula"_s);
        EXPECT_EQ(ConsultaTipoRuta(u"000001"_s, u"000002"_s), u"Troncal"_s);
        EXPECT_EQ(ConsultaRutaDistribucion(u"000001"_s, u"28001"_s, u"24"_s),
                  (TRutaDistribucion{u"RD1"_s, u"Centro"_s, u"G1"_s, u"Madrid capital"_s}));
        EXPECT_EQ(ConsultaRutaDestino(u"000001"_s, u"0000000001"_s), (TRutaDestino{u"Central"_s, u"RD1"_s, u"Centro"_s, u"Z1"_s}));

        // Calls that start from the shipment's keys carry its origin branch. The two readings
        // start from a label, which has none, so their vAgeOri is an empty String and
        // bBuscaPorCargoAlbaran is True.
        const QString k = u"vAgeCar=String:000001;vAgeOri=String:000001;vAlbaran=String:0000000001;"_s;
        const QString lecturaKey = u"vAgeCar=String:000001;vAgeOri=String:;vAlbaran=String:0000000001;"_s;
        const QStringList golden{
            u"PA_GRABA_ESTADO_ENVIO;"_s + k + u"vCodEst=String:ENT;"_s + QString::fromLatin1(p.estado) +
                u";dFechaHora=Unassigned;bImpDig=Boolean:False;bPantResInci=Boolean:True;bProcManual=Boolean:True;bIncCambioEstado=Boolean:False"_s,
            u"PA_GRABA_TRAZA_ENVIO;"_s + lecturaKey + u"vBulto=String:002;vCodPto=String:PL1;"_s + QString::fromLatin1(p.lectura) +
                u";dFechaHora=Unassigned;bVerificaEnvio=Boolean:True;bValidaEnvio=Boolean:False;bDevuelveLeidos=Boolean:True;"
                "bVerificaLeido=Boolean:True;bBuscaPorCargoAlbaran=Boolean:True"_s,
            u"PA_GRABA_TRAZ_CONTROL_SUP;"_s + lecturaKey + u"vBulto=String:003;vCodPto=String:PL1;"_s + QString::fromLatin1(p.lectura) +
                u";dFechaHora=Unassigned;bVerificaEnvio=Boolean:False;bValidaEnvio=Boolean:False;bDevuelveLeidos=Boolean:True;"
                "bVerificaLeido=Boolean:False;bBuscaPorCargoAlbaran=Boolean:True;bCodAgeDes=Boolean:True;vCodAgeDes=String:000001;"
                "bFecEntr=Boolean:True;dFecEntr=DateTime:2024-03-01T00:00:00.000"_s,
            u"PA_GRABA_MENSAJE_GI_EMAIL_CLI;vCodAgeCargo=String:000001;vCodAgeOri=String:000001;vAlbaran=String:0000000001;"_s +
                QString::fromLatin1(p.email) + u";iIdEnvInc=Integer:1"_s,
            u"PA_ASIGNA_REP_ENVIO;"_s + k + u"vBulto=String:001;vAgeDes=String:000001;vCodRep=String:REP01;vCodPto=Unassigned;vCodUsuAlta=String:"_s +
                QString::fromLatin1(p.usuario) +
                u";vCodRepAlta=Null;vCodAgeAlta=Null;dFecEntr=DateTime:2024-03-04T00:00:00.000;dFecHoraAsigRep=Unassigned;"
                "bBuscaPorCargoAlbaran=Boolean:False;bAsigRepManual=Boolean:True;iProceso=Integer:0;bAsigRecAsoc=Boolean:True"_s,
            u"PA_TIPO_CONTENEDOR;vCodAgeOri=String:000001;vCodAgeDes=String:000002"_s,
            u"PA_TIPO_RUTA;vCodAgeOri=String:000001;vCodAgeDes=String:000002"_s,
            u"PA_CONSULTA_RUTA_DISTRIBUCION;vCodAge=String:000001;vCp=String:28001;vCodTipoServ=String:24"_s,
            u"PA_CONSULTA_RUTA_DESTINO;vCodAgeCargo=String:000001;vAlbaran=String:0000000001"_s,
        };
        const QStringList calls = o.procedureCalls();
        // The sizes are compared first because the loop below indexes calls by the size of golden.
        ASSERT_EQ(calls.size(), golden.size()) << calls.join(u'\n').toStdString();
        for (int i = 0; i < golden.size(); ++i)
            EXPECT_EQ(calls[i], golden[i]);
    }
}

// The reverse of the assignment above: the reading point and the assignment time are given and the
// delivery date is blank. The time comes before the delivery date in the arguments, so 04/03/24
// 10:15 lands in dFecHoraAsigRep with its minutes kept.
TEST(ProcedimientosEnvioTest, TheReadingPointAndTheDatesOfAnAssignmentGoOnlyWhenGiven)
{
    const DateSettings fechas = dateSettings();
    const auto restaura = qScopeGuard([fechas] { setDateSettings(fechas); });
    setDateSettings(DateSettings{});
    OnShipmentServer o;
    ASSERT_TRUE(o.loggedIn);
    o.server->clearCallLog();
    const TResultadoAsignacion r =
        AsignaRepartidorEnvio(u"000001"_s, u"000001"_s, u"0000000001"_s, u"001"_s, u"REP01"_s, false, u"PL1"_s, u"04/03/24 10:15"_s, u" "_s);
    EXPECT_EQ(r.OpcionError, 0);
    // value(0) gives an empty text when nothing was logged, so a missing call fails the checks
    // below without an index out of range.
    const QString call = o.procedureCalls().value(0);
    // The semicolons around each part make it match a whole parameter and not a piece of a longer
    // one.
    for (const char* part : {";vCodPto=String:PL1;", ";dFecEntr=Unassigned;", ";dFecHoraAsigRep=DateTime:2024-03-04T10:15:00.000;",
                             ";bAsigRepManual=Boolean:False;"})
        EXPECT_TRUE(call.contains(QLatin1StringView(part))) << part << " in " << call.toStdString();

    EXPECT_THROW(AsignaRepartidorEnvio(u"000001"_s, u"000001"_s, u"0000000001"_s, u"001"_s, u"REP01"_s, false, QString(), u"ayer"_s, QString()),
                 core::ConversionError);
    EXPECT_EQ(o.procedureCalls().size(), 1) << "a date that is none never reaches the server";
}

TEST(ProcedimientosEnvioTest, AStateIsTheShipmentsLastAndARefusalShowsItsMessage)
{
    OnShipmentServer o;
    ASSERT_TRUE(o.loggedIn);
    MessageBoxRecorder boxes;
    EXPECT_EQ(GrabaEstadoEnvio(u"000001"_s, u"000001"_s, u"0000000001"_s, u"REP"_s, false, true, true).CodError, 0);
    EXPECT_EQ(GrabaEstadoEnvio(u"000001"_s, u"000001"_s, u"0000000001"_s, u"ENT"_s, false, true, true).CodError, 0);
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // The history is read back by the shipment's three keys, which are set before the table is
    // opened. Both states are kept, and the mark B_ULT has to have moved from REP to ENT with the
    // second one.
    dataset::MemTable& estados = o.d->mantenimientos.tbEnvEstados;
    estados.setParam(u"V_COD_AGE_CARGO"_s, u"000001"_s);
    estados.setParam(u"V_COD_AGE_ORI"_s, u"000001"_s);
    estados.setParam(u"V_ALBARAN"_s, u"0000000001"_s);
    estados.open();
    ASSERT_EQ(estados.recordCount(), 2);
    QStringList ultimos;
    for (estados.first(); !estados.eof(); estados.next())
        if (estados.value(u"B_ULT"_s).toBool())
            ultimos.append(estados.value(u"V_COD_TIPO_EST"_s).toString());
    EXPECT_EQ(ultimos, QStringList{u"ENT"_s});

    // The calls are stored as functions so that each one runs after boxes is cleared, and the
    // single box found then belongs to it.
    const struct {
        const char* what;
        std::function<int()> call;
        const char* text;
    } refusals[] = {
        {"unknown state", [] { return GrabaEstadoEnvio(u"000001"_s, u"000001"_s, u"0000000001"_s, u"XYZ"_s, false, true, true).CodError; },
         "El estado no existe o está inactivo"},
        {"another branch's shipment",
         [] { return GrabaEstadoEnvio(u"000002"_s, u"000002"_s, u"0000000002"_s, u"ENT"_s, false, true, true).CodError; },
         "El envío no existe o el usuario no tiene suficientes permisos para emprender esta acción."},
        {"unknown reading point",
         [] {
             TLecturaBulto l;
             return RegistraTraza(etiquetaProcedimientos("001"), u"PL9"_s, true, false, true, false, l, true);
         },
         "El código del punto de lectura no existe o está inactivo."},
        {"shipment without customer", [] { return GeneraEmailCliIncidencia(u"000001"_s, u"000001"_s, u"0000000003"_s, 1); },
         "El cliente no está asignado o no existe"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        boxes.clear();
        EXPECT_NE(r.call(), 0);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, u"Error"_s);
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(r.text));
        EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Information);
    }

    boxes.clear();
    // The unknown state again, now with false as the last argument: the code still comes back, and
    // telling the user is left to the caller.
    EXPECT_EQ(GrabaEstadoEnvio(u"000001"_s, u"000001"_s, u"0000000001"_s, u"XYZ"_s, false, true, false).CodError, 2);
    // A supervisor's reading is an administrator's.
    o.logIn(Login::Admin);
    ASSERT_TRUE(o.loggedIn);
    TLecturaBulto l;
    EXPECT_EQ(RegistraTrazaControlSup(etiquetaProcedimientos("001"), u"PL9"_s, false, QString(), false, std::nullopt, l), 2);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << "asked for no message";
    o.logIn(Login::Staff);
    ASSERT_TRUE(o.loggedIn);

    // The assignment opens no box of its own. Its two codes are handed to MuestraErrorAsignacion,
    // and the one text recorded is from that function. A customer login would get code 2 even for
    // a valid courier, hence the return to staff.
    const TResultadoAsignacion asignacion =
        AsignaRepartidorEnvio(u"000001"_s, u"000001"_s, u"0000000001"_s, u"001"_s, u"REP77"_s, true, QString(), QString(), QString());
    EXPECT_EQ(asignacion.OpcionError, 1);
    EXPECT_EQ(asignacion.CodError, 3);
    MuestraErrorAsignacion(u"0000010000010000000001"_s, asignacion);
    EXPECT_EQ(boxes.texts(), QStringList{u"Envío: 0000010000010000000001.\nError: El repartidor no existe o está inactivo"_s});
}

// A good reading and a failed one each play their own sound, and the error window opens for a
// failed one when the caller asks for it. The label is checked before the server is called, so 20
// characters in place of 24 give NotAParcelLabel and cost no call.
TEST(ProcedimientosEnvioTest, AReadingWindowSoundsAndShowsTheErrorWindowAndATextThatIsNoLabelStaysHere)
{
    OnShipmentServer o;
    ASSERT_TRUE(o.loggedIn);
    // The two files differ in content because played holds the bytes of what was played, which is
    // how a case tells the sounds apart.
    const QString ok = o.dir.write(u"res/Ok.wav"_s, QByteArray("RIFF-ok"));
    const QString mal = o.dir.write(u"res/Error.wav"_s, QByteArray("RIFF-error"));
    SesionActiva.FicheroSonidoOk = ok;
    SesionActiva.FicheroSonidoError = mal;
    o.server->clearCallLog();
    EnvErrorRecorder ventanas;

    // sonido and ventana are what the call asks for; resultado and sonidos are what it must give.
    // llamadas is the number of server calls the case adds, and since the log is not cleared in
    // between, the expected total runs 1, 2, 2, 3, 4.
    const struct {
        const char* what;
        QString codigo;
        QString punto;
        bool sonido, ventana;
        int resultado;
        QList<QByteArray> sonidos;
        int llamadas;
    } cases[] = {
        {"a parcel read", etiquetaProcedimientos("001"), u"PL1"_s, true, true, 0, {"RIFF-ok"}, 1},
        {"in silence", etiquetaProcedimientos("002"), u"PL1"_s, false, true, 0, {}, 1},
        {"20 characters", u"00000100000000010012"_s, u"PL1"_s, true, true, ReadingError::NotAParcelLabel, {"RIFF-error"}, 0},
        {"a refused reading", etiquetaProcedimientos("001"), u"PL0"_s, true, true, 2, {"RIFF-error"}, 1},
        {"without window", etiquetaProcedimientos("001"), u"PL0"_s, true, false, 2, {"RIFF-error"}, 1},
    };
    int llamadas = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        o.played.clear();
        ventanas.vistas.clear();
        TLecturaBulto lectura;
        EXPECT_EQ(RegistraLecturaBulto(c.codigo, c.punto, u"bbtnLeerBultos"_s, u"Lectura de bultos"_s, false, c.ventana, lectura, c.sonido,
                                       true, false),
                  c.resultado);
        EXPECT_EQ(o.played, c.sonidos);
        llamadas += c.llamadas;
        EXPECT_EQ(o.procedureCalls().size(), llamadas);
        // No window is due after a good reading or when none was asked for, so there are no
        // contents to check.
        if (c.resultado == 0 || !c.ventana) {
            EXPECT_TRUE(ventanas.vistas.isEmpty());
            continue;
        }
        ASSERT_EQ(ventanas.vistas.size(), 1);
        EXPECT_EQ(ventanas.vistas[0].operacion, TOperacionEnvError::Traza);
        EXPECT_EQ(ventanas.vistas[0].error, c.resultado);
        EXPECT_EQ(ventanas.vistas[0].nomMenu, u"bbtnLeerBultos"_s);
        EXPECT_EQ(ventanas.vistas[0].captionMenu, u"Lectura de bultos"_s);
    }
    o.played.clear();
    ventanas.vistas.clear();
    TLecturaBulto lectura;
    // The supervisor's reading checks its label in the same way, and its window is of the Traza
    // kind as well. The log total stays at the 4 reached by the loop.
    EXPECT_EQ(RegistraLecturaControlSup(u"PK0001000000001001280U"_s, u"PL1"_s, u"bbtnControlSup"_s, QString(), false, QString(), false,
                                        std::nullopt, true, lectura, true),
              ReadingError::NotAParcelLabel);
    EXPECT_EQ(o.played, QList<QByteArray>{"RIFF-error"});
    ASSERT_EQ(ventanas.vistas.size(), 1);
    EXPECT_EQ(ventanas.vistas[0].operacion, TOperacionEnvError::Traza);
    EXPECT_EQ(ventanas.vistas[0].texto, u"Código de bulto no válido"_s);
    EXPECT_EQ(o.procedureCalls().size(), llamadas) << "a text that is no label never reaches the server";
}

TEST(ProcedimientosEnvioTest, PuedeVerEnvioAndPuedeInsertarEstadoFollowTheUserType)
{
    // Branches 000001 and 000002 share region CR0001, and 000003 is in CR0002. With the session
    // set to 000001 and CR0001, 000002 is within reach of type 2 but 000003 is foreign to types 1
    // and 2.
    OnShipmentServer o(Login::Staff, u"row\tCONS_AGENCIAS\tV_COD=000001\tV_COD_CR=CR0001\n"
                                     "row\tCONS_AGENCIAS\tV_COD=000002\tV_COD_CR=CR0001\n"
                                     "row\tCONS_AGENCIAS\tV_COD=000003\tV_COD_CR=CR0002\n"_s);
    o.d->consultas.tbConsAgencias.open();
    SesionActiva.CodAgencia = u"000001"_s;
    SesionActiva.CodCentroRegional = u"CR0001"_s;
    SesionActiva.CodCliente = u"CLI1"_s;
    SesionActiva.CodDepartamento = u"DEP1"_s;

    // Type 1 needs its own branch in the shipment and type 2 one of its region, unless the
    // destination is blank; type 3 sees even a wholly foreign one. Type 4 needs its branch as the
    // charging one and customer CLI1, type 5 needs CLI1 and DEP1 together, and a blank destination
    // helps neither. With no type, the blank destination decides.
    const struct {
        const char* tipo;
        const char *cargo, *ori, *des, *cliente, *departamento;
        bool ve;
    } ver[] = {
        {"1", "000003", "000003", "000001", "X", "", true},     {"1", "000003", "000003", "000003", "X", "", false},
        {"1", "000003", "000003", " ", "X", "", true},          {"2", "000003", "000002", "000003", "X", "", true},
        {"2", "000003", "000003", "000003", "X", "", false},    {"2", "000003", "000003", " ", "X", "", true},
        {"3", "000003", "000003", "000003", "X", "", true},     {"4", "000001", "000003", "000003", "CLI1", "", true},
        {"4", "000001", "000001", "000001", "CLI2", "", false}, {"4", "000001", "000001", " ", "CLI2", "", false},
        {"4", "000003", "000001", "000001", "CLI1", "", false}, {"5", "000001", "000003", "000003", "CLI1", "DEP1", true},
        {"5", "000001", "000001", "000001", "CLI1", "DEP2", false}, {"5", "000001", "000001", " ", "CLI2", "DEP1", false},
        {"", "000001", "000001", " ", "CLI1", "DEP1", true},    {"", "000001", "000001", "000001", "CLI1", "DEP1", false},
    };
    for (const auto& c : ver) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.cargo + "/" + c.ori + "/" + c.des + " " + c.cliente + " " + c.departamento);
        SesionActiva.TipoUsuario = QString::fromLatin1(c.tipo);
        EXPECT_EQ(PuedeVerEnvio(QString::fromLatin1(c.cargo), QString::fromLatin1(c.ori), QString::fromLatin1(c.des),
                                QString::fromLatin1(c.cliente), QString::fromLatin1(c.departamento), u"N"_s),
                  c.ve);
    }

    // PuedeInsertarEstado takes the shipment as a table, so one is built in memory with the three
    // branch fields. Fetching is turned off before it is opened, and the rows come from the cases.
    dataset::MemTable envio;
    envio.setFields({dataset::Field(u"V_COD_AGE_CARGO"_s, dataset::FieldType::String, 6), dataset::Field(u"V_COD_AGE_ORI"_s, dataset::FieldType::String, 6),
                     dataset::Field(u"V_COD_AGE_DES"_s, dataset::FieldType::String, 6)});
    envio.setFetchEnabled(false);
    envio.open();
    // Type 1 may add a state when the destination is its own branch; being charging and origin
    // branch is not enough, as 000001/000001/000003 shows. For type 2 an origin in its region will
    // do, and 999999, listed in no region, gives false. Types 4 and 5 are refused even when all
    // three branches are their own.
    const struct {
        const char* tipo;
        const char *cargo, *ori, *des;
        bool inserta;
    } insertar[] = {
        {"1", "000003", "000003", "000001", true},  {"1", "000001", "000001", "000003", false},
        {"2", "000003", "000002", "000003", true},  {"2", "000003", "000003", "000003", false},
        {"2", "000003", "000003", "999999", false}, {"3", "000003", "000003", "000003", true},
        {"4", "000001", "000001", "000001", false}, {"5", "000001", "000001", "000001", false},
    };
    for (const auto& c : insertar) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.cargo + "/" + c.ori + "/" + c.des);
        SesionActiva.TipoUsuario = QString::fromLatin1(c.tipo);
        // Each case appends a row and leaves it current, and that is the row the function judges;
        // the earlier rows stay in the table.
        envio.append();
        envio.setValue(u"V_COD_AGE_CARGO"_s, QString::fromLatin1(c.cargo));
        envio.setValue(u"V_COD_AGE_ORI"_s, QString::fromLatin1(c.ori));
        envio.setValue(u"V_COD_AGE_DES"_s, QString::fromLatin1(c.des));
        envio.post();
        EXPECT_EQ(PuedeInsertarEstado(envio), c.inserta);
    }
}
