// The follow-up commands of the pickup toolbar against the stand-in: the shipment generated from a
// pickup (which opening, with what record), "Ir a envío", "Marcar como realizada" and "Asignar
// repartidor".
#include "pickups/form/EnvioRecogida.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/form/EstadosRecogida.h"
#include "pickups/form/PaginaFormularioRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/routines/appRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/ListaPrueba.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PickupSeed.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/ShipmentsSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using recogidas::EnvioRecogida;
using recogidas::EstadosRecogida;
using shipmentstest::Login;
using shipmentstest::OnShipmentServer;

namespace {

// Beside the pickup seed (0000000101 has three destinations): 0000000401 whose shipment exists,
// 0000000402 without one and B_AUT_KM, 0000000403 plain, 0000000404 with extra destinations and a
// shipment of its own destination, 0000000405 done already, 0000000406 scheduled on the web, all of
// origin 000001; and the couriers of 000001.
const QString seguimientoSeed = servertest::pickupSeed + QStringLiteral(
    "row\tCONS_TIPO_ESTADOS\tV_COD=REA\tV_DES=Realizada\tB_ACTIVO=1\tB_FINAL=1\tV_APLICABLE=R\tB_AUTOMATICO=0\n"
    "row\tCONS_TIPO_ESTADOS\tV_COD=ASG\tV_DES=Asignada\tB_ACTIVO=1\tB_FINAL=0\tV_APLICABLE=R\tB_AUTOMATICO=0\n"
    "row\tREPARTIDORES\tV_COD=REP01\tV_COD_AGE=000001\tV_NOM=Repartidor Uno\tB_ACTIVO=1\n"
    "row\tCONS_REPARTIDORES\tV_COD_AGE=000001\tV_COD=REP01\tV_NOM=Repartidor Uno\tB_ACTIVO=1\n"
    "row\tCONS_REPARTIDORES\tV_COD_AGE=000001\tV_COD=REP09\tV_NOM=De baja\tB_ACTIVO=1\n"
    "row\tRECOGIDAS\tV_COD=0000000401\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1"
    "\tV_COD_ENV=0000010000010000000001\tB_AUT_KM=0\tB_REC_PROG_WEB=0\n"
    "row\tRECOGIDAS\tV_COD=0000000402\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\tB_AUT_KM=1"
    "\tB_REC_PROG_WEB=0\n"
    "row\tRECOGIDAS\tV_COD=0000000403\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\tB_AUT_KM=0"
    "\tB_REC_PROG_WEB=0\tI_BUL=3\tF_PESO=6.5\tI_NUM_ENVIOS=1\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000403\tI_ID=1\tV_COD_TIPO_EST=ALR\tB_ULT=1\n"
    "row\tRECOGIDAS\tV_COD=0000000404\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1"
    "\tV_COD_ENV=0000010000010000000001\tB_AUT_KM=1\tB_REC_PROG_WEB=0\n"
    "row\tREC_DESTINOS\tV_COD_REC=0000000404\tI_ID=1\tV_NOM=Con envío\tV_COD_ENV=0000010000010000000777\n"
    "row\tREC_DESTINOS\tV_COD_REC=0000000404\tI_ID=2\tV_NOM=Sin envío\n"
    "row\tRECOGIDAS\tV_COD=0000000405\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\tB_AUT_KM=0"
    "\tB_REC_PROG_WEB=0\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000405\tI_ID=1\tV_COD_TIPO_EST=REA\tB_ULT=1\n"
    "row\tRECOGIDAS\tV_COD=0000000406\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\tB_AUT_KM=0"
    "\tB_REC_PROG_WEB=1\tI_BUL=2\tF_PESO=4\tI_NUM_ENVIOS=1\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000406\tI_ID=1\tV_COD_TIPO_EST=ALR\tB_ULT=1\n");

// The openings of the shipment form asked for, each as one line.
struct AbridorGrabado : AbridorEnvios {
    // The order of the arguments matters: shipment codes are split as branch, origin branch and
    // delivery note, so 0000010000010000000001 is recorded as "moaEnvio 000001 000001 0000000001
    // tsEnvio".
    void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo,
                   const QString& Pestana) override
    {
        aperturas.append(u"%1 %2 %3 %4 %5"_s.arg(nombreDe(Modo), AgeCargo, AgeOri, Albaran, Pestana));
    }
    // No shipment form exists in these tests, so callers get a null widget.
    QWidget* FormularioEnvios() const override { return nullptr; }
    // The two unnamed strings are not recorded, so no expectation covers them. The return value is
    // whatever the test put in resultado, which is how a test plays a saved or an unsaved shipment
    // form.
    int AbreEnvioRecogida(TModoApertura Modo, const QString& CodRecogida, const TStructRecAEnvio& Recogida, bool EstadoRealizadoRec,
                          const QString&, const QString&, bool SinEsperar) override
    {
        datos = Recogida;
        // The two flags bring their own leading space and are empty when false, so an ordinary
        // opening reads "moaRec 0000000403" with nothing trailing, and one that does not wait
        // reads "moaRec 0000000402 sin esperar".
        aperturas.append(u"%1 %2%3%4"_s.arg(nombreDe(Modo), CodRecogida, EstadoRealizadoRec ? u" realizada"_s : QString(),
                                             SinEsperar ? u" sin esperar"_s : QString()));
        return resultado;
    }
    // Counts the question as well as answering it, so a test can tell "asked and refused" from
    // "not asked at all".
    bool ConfirmaCierreEnvio() override
    {
        ++confirmaciones;
        return confirma;
    }

    // The handle is a member, so it lives as long as the object whose address it registers. The
    // commands receive no opener as an argument; this registration is what lets them reach this
    // one.
    core::Registration registro = core::registerOne<AbridorEnvios*>(this);
    QStringList aperturas;
    TStructRecAEnvio datos;
    // A test that sets nothing plays a shipment form closed without saving.
    int resultado = QDialog::Rejected;
    bool confirma = true;
    int confirmaciones = 0;
};

// The pickup commands' context on the data modules logged in to the stand-in.
struct SeguimientoEnServidor : OnShipmentServer {
    // The base class logs in and loads the seed first. Only then are the data modules behind d
    // used here and in the member initialisers below.
    explicit SeguimientoEnServidor(Login login = Login::Staff) : OnShipmentServer(login, seguimientoSeed)
    {
        // Filled with literal rows instead of a fetch. The codes must match the CONS_TIPO_ESTADOS
        // rows of the seed: REA is the state expected after marking a pickup done, so changing it
        // means changing the seed and the expected state lists too.
        DataModules::openLocal(d->consultas.tbConsVarGen, {{{u"V_NOM"_s, u"EstRealizado"_s}, {u"V_VALOR"_s, u"REA"_s}},
                                                          {{u"V_NOM"_s, u"EstAsigRepR"_s}, {u"V_VALOR"_s, u"ASG"_s}}});
    }
    // Fills the tables of d->mantenimoentos that recogida reads, so after a successful call the
    // commands act on this pickup. Calling it again switches to another pickup within the same
    // context.
    bool carga(const QString& codigo)
    {
        return CargaTablasRecogida(d->client, d->mantenimientos, codigo, moaRecRecogida, 0);
    }
    // Lists the state codes as the server holds them, with a star on the one flagged as latest: a
    // pickup in ALR that is then marked done gives "ALR", "REA*". It leaves tbRecEstados open, so
    // any check on whether a command closed that table has to come before this call.
    QStringList estados(const QString& codigo)
    {
        MemTable& t = d->mantenimientos.tbRecEstados;
        // Closing first drops the rows in memory; the reopening with the parameter then reads what
        // was really stored, not what the command left in the table.
        t.close();
        t.setParam(u"V_COD_REC"_s, codigo);
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out.append(t.value(u"V_COD_TIPO_EST"_s).toString() + (t.value(u"B_ULT"_s).toBool() ? u"*"_s : QString()));
        return out;
    }

    testsupport::SesionActivaGuard sesion;
    TfFormBase ventana;
    // Built on the same module tables that carga fills, so nothing has to be handed over after
    // loading.
    RecogidaMostrada recogida{d->mantenimientos, d->consultas};
    ComandosFormulario comandos{&ventana};
    // The callbacks reach recogida and d through this: whether a pickup is loaded, the parameters
    // of a detail table, and the master-detail fetch from the maintenance service. The third
    // callback is left empty.
    CargadorPestanas cargador{{[this] { return recogida.Cargado(); },
                               [this](MemTable& tabla) { recogida.AsignaParametros(tabla); },
                               {},
                               [this](const QList<TMaestroDetalle>& e) { d->client.TraeMaestroDetalle(e, ServiceKind::MantenimientosService); }}};
    // Takes the window, the pickup, the commands and the loader declared above. Members are built
    // in declaration order and destroyed in reverse, so this one has to stay below them.
    ContextoPagina<RecogidaMostrada> contexto{ventana, recogida, &comandos, &cargador, nullptr};
    AbridorGrabado abridor;
};

} // namespace

// Each case runs on a fresh server and context, so tables closed or openings recorded by one case
// cannot affect the next. Pickup 0000000404 is the telling one: it has a shipment code and
// B_AUT_KM set, yet its extra destinations win, giving a plain "moaRec" that waits for the form.
TEST(EnvioRecogida, TheShipmentIsOpenedOrPreparedAsThePickupsShipmentAndDestinationsSay)
{
    const struct {
        const char* nombre;
        const char* codigo;
        // What the shipment form returns. It decides between the two cases of 0000000403: accepted
        // closes the states table, rejected leaves it open.
        int resultado;
        bool confirma;
        QStringList aperturas;
        // Whether the states and charges tables are still open afterwards. A closed table is one
        // the command has dropped so that it is fetched again; only the pickup with extra
        // destinations loses its charges too.
        bool estadosAbiertos, cargosAbiertos;
    } casos[] = {
        {"its shipment exists: opened, none created", "0000000401", QDialog::Accepted, true,
         {u"moaRecEnvioAsoc 000001 000001 0000000001 tsEnvio"_s}, true, true},
        {"extra destinations: a new one per destination, the tables fetched again", "0000000404", QDialog::Accepted, true,
         {u"moaRec 0000000404"_s}, false, false},
        {"B_AUT_KM: the pickup form stays usable", "0000000402", QDialog::Rejected, true, {u"moaRec 0000000402 sin esperar"_s}, true, true},
        {"saved: the states fetched again", "0000000403", QDialog::Accepted, true, {u"moaRec 0000000403"_s}, false, true},
        {"not saved: the states kept", "0000000403", QDialog::Rejected, true, {u"moaRec 0000000403"_s}, true, true},
        {"the open shipment form keeps its changes: nothing opens", "0000000403", QDialog::Accepted, false, {}, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        SeguimientoEnServidor s;
        ASSERT_TRUE(s.loggedIn);
        ASSERT_TRUE(s.carga(QString::fromLatin1(c.codigo)));
        // The answers must be in place before the command runs, since it consults the opener
        // during the call.
        s.abridor.resultado = c.resultado;
        s.abridor.confirma = c.confirma;
        EnvioRecogida::GeneraEnvio(s.contexto, false);
        // One question in every case, including the one that only opens an existing shipment and
        // the one where the answer stops everything.
        EXPECT_EQ(s.abridor.confirmaciones, 1);
        EXPECT_EQ(s.abridor.aperturas, c.aperturas);
        EXPECT_EQ(s.d->mantenimientos.tbRecEstados.isActive(), c.estadosAbiertos);
        EXPECT_EQ(s.d->mantenimientos.tbCargosRec.isActive(), c.cargosAbiertos);
    }
}

// carga is not called, so the context has no pickup. The commands must notice this before they ask
// about closing the open shipment form, hence zero questions and not merely zero openings.
TEST(EnvioRecogida, WithoutAPickupNothingIsAskedOrOpened)
{
    SeguimientoEnServidor s;
    ASSERT_TRUE(s.loggedIn);
    EnvioRecogida::GeneraEnvio(s.contexto, true);
    EnvioRecogida::IrEnvio(s.contexto, false);
    EXPECT_EQ(s.abridor.confirmaciones, 0);
    EXPECT_TRUE(s.abridor.aperturas.isEmpty());
}

// The flag of IrEnvio chooses the source of the code: false takes the pickup's own shipment, true
// takes the current row of the destinations table. Four calls are made and three openings
// expected, because the last one stands on a row without a shipment.
TEST(EnvioRecogida, GoingToTheShipmentOpensTheOwnDestinationsOrWhileTheRowsShowTheRowsAndARowWithoutOneNothing)
{
    SeguimientoEnServidor s;
    ASSERT_TRUE(s.loggedIn);
    ASSERT_TRUE(s.carga(u"0000000401"_s));
    EnvioRecogida::IrEnvio(s.contexto, false);
    // The opener is kept, so its list goes on growing. This pickup has the same shipment code as
    // 0000000401, which is why the first two expected lines are equal.
    ASSERT_TRUE(s.carga(u"0000000404"_s));
    MemTable& destinos = s.d->mantenimientos.tbRecDestinos;
    // Moves the cursor to the row holding shipment 0000000777; the calls with true depend on this
    // position.
    ASSERT_TRUE(destinos.locate(u"I_ID"_s, {core::Variant(1)}));
    // The pickup's own destination shows: its own shipment, though a row has one.
    EnvioRecogida::IrEnvio(s.contexto, false);
    EnvioRecogida::IrEnvio(s.contexto, true);
    ASSERT_TRUE(destinos.locate(u"I_ID"_s, {core::Variant(2)}));
    // Row 2 has no V_COD_ENV in the seed, so the code comes back empty, and the IrEnvio call below
    // must open nothing.
    EXPECT_TRUE(EnvioRecogida::CodigoEnvio(s.recogida, true).isEmpty());
    EXPECT_EQ(EnvioRecogida::CodigoEnvio(s.recogida, false), u"0000010000010000000001"_s);
    EnvioRecogida::IrEnvio(s.contexto, true);
    EXPECT_EQ(s.abridor.aperturas, (QStringList{u"moaEnvio 000001 000001 0000000001 tsEnvio"_s, u"moaEnvio 000001 000001 0000000001 tsEnvio"_s,
                                                u"moaEnvio 000001 000001 0000000777 tsEnvio"_s}));
}

TEST(EnvioRecogida, TheShipmentsRecordTakesTheFiftyFourFieldsOfThePickupAndItsNotices)
{
    SeguimientoEnServidor s;
    ASSERT_TRUE(s.loggedIn);
    ASSERT_TRUE(s.carga(u"0000000101"_s));
    MemTable& avisos = s.d->mantenimientos.tbRecAvisos;
    // Written into the loaded rows after the fetch, so the record has to be built from the tables
    // in memory. These two values come back at the end of the expected text as DesDirEmails and
    // DesMoviles.
    EscribeSinRegistrar(avisos, {u"V_DES_DIR_EMAILS"_s, u"V_DES_MOVILES"_s}, {u"a@b.es"_s, u"600111222"_s});
    // 30 December 1899 is day zero of OLE automation dates, the usual way to hold a bare time of
    // day. Only the 10:30 counts, and the text below prints only hours and minutes.
    EscribeSinRegistrar(s.d->mantenimientos.tbRecogidas, {u"SD_HORA_CONC_INI"_s, u"V_CAMPO_3"_s, u"B_CAMPO_5"_s, u"V_COD_ENV_DEV"_s},
                        {core::DateTime::fromQDateTime(QDateTime(QDate(1899, 12, 30), QTime(10, 30))), u"C3"_s, true, u"DEV9"_s});
    const TStructRecAEnvio r = EnvioRecogida::CargaStructRecAEnvio(s.recogida);
    QStringList campos;
    // Walks the field table by index, so the expected text follows its order: adding, removing or
    // moving a field there changes this result.
    for (int i = 0; i < int(CamposRecAEnvio.size()); ++i) {
        const core::Variant v = ValorCampo(r, i);
        // Empty values print nothing after the equals sign, as in "HoraConcFin=", while a zero or
        // a false is a value and prints as "Valor=0" or "Sabado=False". The text thus tells an
        // unset field from a zero one.
        campos.append(QString::fromUtf16(CamposRecAEnvio[i].campo) + u'='
                      + (v.isEmpty() ? QString() : v.kind() == core::VariantKind::DateTime ? v.toDateTime().toQDateTime().toString(u"hh:mm"_s)
                                                                                          : v.toString()));
    }
    EXPECT_EQ(campos.join(u';').toStdString(),
              std::string("CodAgeCargo=000001;CodAgeOri=000001;CodAgeDes=000002;Bultos=2;Peso=3.5;Valor=0;Anticipo=0;NomOri=Almacenes O'Brien;"
              "TipoViaOri=;DirOri=;NumOri=;PisoOri=;PobOri=Madrid;CPOri=28001;TlfOri=;CodProOri=;NomDes=;TipoViaDes=;DirDes=;NumDes=;"
              "PisoDes=;PobDes=;CPDes=;TlfDes=;CodProDes=;CodCli=CLI1;CodCliDep=DEP1;CodTipoServ=;Sabado=False;Ref=;AutKm=False;ObsDes=;"
              "Reembolso=0;CobCli=0;Impuesto=0;BaseImp=0;PorteDeb=0;Acuse=False;Retorno=False;GestOri=False;GestDes=False;CodPais=;"
              "Campo1=;Campo2=;Campo3=C3;Campo4=;Campo5=True;HoraConcIni=10:30;HoraConcFin=;FranjaHoraria=;CodSalRuta=;"
              "DesDirEmails=a@b.es;DesMoviles=600111222;CodEnvDev=DEV9"));
}

TEST(EnvioRecogida, MarkingDoneRecordsTheDoneStateOnceAndOffersTheShipment)
{
    // The expected boxes are written as title and text joined by a bar, and the expected states in
    // the form that estados returns. In the first case the star passes from ALR to REA, so the
    // earlier state must lose its latest flag; in the second the single REA row shows that no
    // duplicate was added.
    const struct {
        const char* nombre;
        const char* codigo;
        QMessageBox::StandardButton respuesta;
        QStringList cajas;
        QStringList estados;
        QStringList aperturas;
    } casos[] = {
        {"recorded, No", "0000000403", QMessageBox::No, {u"Confirmación|¿Desea generar el envío?"_s}, {u"ALR"_s, u"REA*"_s}, {}},
        {"done already: nothing recorded, Yes generates it", "0000000405", QMessageBox::Yes, {u"Confirmación|¿Desea generar el envío?"_s},
         {u"REA*"_s}, {u"moaRec 0000000405 realizada"_s}},
        {"another origin branch", "0000000102", QMessageBox::Yes,
         {u"Error|El usuario no tiene suficientes permisos para realizar esta acción"_s}, {u"ALR*"_s}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        SeguimientoEnServidor s;
        ASSERT_TRUE(s.loggedIn);
        // An administrator of 000001 is refused too on a pickup of 000002.
        SesionActiva.TipoUsuario = u"3"_s;
        s.logIn(Login::Staff);
        // Loading may fail only for 0000000102, which belongs to another branch; the other pickups
        // must load or the case stops here.
        ASSERT_TRUE(s.carga(QString::fromLatin1(c.codigo)) || QByteArray(c.codigo) == "0000000102");
        // Without a row the command would have no pickup to refuse. One with origin 000002 is
        // added by hand, just enough to reach the permission check.
        if (!s.recogida.Cargado())
            AnadeSinRegistrar(s.d->mantenimientos.tbRecogidas, {u"V_COD"_s, u"V_COD_AGE_ORI"_s}, {u"0000000102"_s, u"000002"_s});
        // Must exist before the command runs, as it both answers the question with the case's
        // button and keeps the boxes shown.
        MessageBoxRecorder cajas(c.respuesta);
        EstadosRecogida::MarcaRealizada(s.contexto);
        QStringList vistas;
        for (const MessageBoxRecorder::Box& b : cajas.boxes())
            vistas.append(b.title + u'|' + b.text);
        EXPECT_EQ(vistas, c.cajas);
        EXPECT_EQ(s.abridor.aperturas, c.aperturas);
        if (QByteArray(c.codigo) != "0000000102") {
            EXPECT_EQ(s.estados(QString::fromLatin1(c.codigo)), c.estados);
        }
    }
}

// Pickup 0000000406 has B_REC_PROG_WEB set, so marking it done goes through the charge data
// dialog. Both buttons are tried, each on a fresh server.
TEST(EnvioRecogida, AWebScheduledPickupAsksForItsChargeDataAndCancelRecordsNothing)
{
    for (const bool acepta : {false, true}) {
        SCOPED_TRACE(acepta ? "OK" : "Cancel");
        SeguimientoEnServidor s;
        ASSERT_TRUE(s.loggedIn);
        ASSERT_TRUE(s.carga(u"0000000406"_s));
        // Forgets the calls made while logging in and loading, so that those counted below come
        // from marking the pickup done.
        s.server->clearCallLog();
        QStringList vistos;
        // Set up before the command, because the handler has to act on the dialog while
        // MarcaRealizada is still running.
        alMostrarse<TfDatosCargoAutoTralvo>([&](TfDatosCargoAutoTralvo& d) {
            vistos = {d.windowTitle(), d.meNumEnvios->text(), d.meBul->text()};
            if (acepta)
                d.meBul->setText(u"5"_s);
            QTest::mouseClick(acepta ? d.bAcepta : d.bCancela, Qt::LeftButton);
        });
        MessageBoxRecorder cajas;
        EstadosRecogida::MarcaRealizada(s.contexto);
        // The dialog starts from the pickup's I_NUM_ENVIOS of 1 and I_BUL of 2. The list would be
        // empty had the dialog not appeared, so this also proves that the handler ran.
        EXPECT_EQ(vistos, (QStringList{u"Datos del cargo"_s, u"1"_s, u"2"_s}));
        EXPECT_TRUE(cajas.boxes().isEmpty()) << "no shipment question for a pickup of the web";
        EXPECT_TRUE(s.abridor.aperturas.isEmpty());
        const QStringList llamadas = s.procedureCalls();
        if (acepta) {
            ASSERT_EQ(llamadas.size(), 1);
            // The package count is the 5 typed in the dialog, not the stored 2, while the shipment
            // count of 1 and the weight of 4 go through unchanged.
            EXPECT_TRUE(llamadas.first().contains(u"bModDatosTralvo=Boolean:True;iNumEnviosMDR=Integer:1;fPesoMDR=Double:4;iBultosMDR=Integer:5"_s))
                << llamadas.first().toStdString();
        } else {
            EXPECT_TRUE(llamadas.isEmpty());
        }
    }
}

// REP09 is in CONS_REPARTIDORES, which the list shows, but not in REPARTIDORES. It can therefore
// be chosen and still be turned down by the server, which gives the failing case.
TEST(EnvioRecogida, AssigningACourierWritesItUnloggedAndShowsTheServersCode)
{
    const struct {
        const char* nombre;
        const char* repartidor;
        QString caja;
        QString enFila;
        QString nombreMostrado;
    } casos[] = {
        {"an active courier: 0", "REP01", u"Información|Proceso finalizado"_s, u"REP01"_s, u"Repartidor Uno"_s},
        {"one the server does not know as active: 1", "REP09",
         u"Error|No se ha asignado el repartidor ni grabado el estado de la recogida"_s, QString(), QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        SeguimientoEnServidor s;
        ASSERT_TRUE(s.loggedIn);
        ASSERT_TRUE(s.carga(u"0000000403"_s));
        QString filtro;
        // The command obtains its courier list by this form name. The handle is kept in a variable
        // so that it outlives the call to AsignaRepartidor.
        const core::Registration lista = RegistraFormularioLista(u"TfManConsRepartidores"_s, [&] {
            return std::unique_ptr<ListFormInterface>(new ListaPrueba(&s.d->consultas.tbConsRepartidores, [&](MemTable& t) {
                // Read at the moment of choosing, when the command has already prepared the table;
                // the check further down shows that only active couriers are offered.
                filtro = t.filter();
                return t.locate(u"V_COD"_s, {core::Variant(QString::fromLatin1(c.repartidor))});
            }));
        });
        MessageBoxRecorder cajas;
        QString mostrado;
        // The callback receives the name to display. For the refused courier mostrado must remain
        // empty, so a name shown before the server's answer would fail the test.
        EstadosRecogida::AsignaRepartidor(s.contexto, [&](const QString& nombre) { mostrado = nombre; });
        EXPECT_EQ(filtro, u"B_ACTIVO <> 0"_s);
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes().first().title + u'|' + cajas.boxes().first().text, c.caja);
        MemTable& recogidas = s.d->mantenimientos.tbRecogidas;
        EXPECT_EQ(recogidas.value(u"V_COD_REP"_s).toString(), c.enFila);
        EXPECT_EQ(recogidas.hasChanges(), false) << "the courier is the server's value, no change to send";
        EXPECT_EQ(mostrado, c.nombreMostrado);
        // Both tables are expected closed in the two cases, so a refusal too leaves them to be
        // fetched again.
        EXPECT_FALSE(s.d->mantenimientos.tbRecEstados.isActive());
        EXPECT_FALSE(s.d->mantenimientos.tbRecRepartidor.isActive());
    }
}
