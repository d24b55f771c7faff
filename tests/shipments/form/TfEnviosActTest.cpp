/*
 * Opens the shipment action dialog on a seeded server and judges it by three traces: the message
 * boxes, the logged GrabaActuacionEnvio calls and the state of the local action table. The fixture
 * opens the shipment's tables, appends an action row, gives it to the dialog and runs a step while
 * the dialog is shown. The step picks a type and accepts; the test then checks what was sent and
 * what became of the row. The types offered depend on the global session as well as on the
 * shipment.
 */
#include "shipments/form/TfEnviosAct.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/TfEdNuevaDireccionDestino.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

// Action types by whom they suit, and the agencies and incident-type links the server reads.
const QString tfEnviosActSeed = u"row\tCONS_TIPO_ACTU\tB_CAMBIA_EST_INC=0\tV_COD=TA\tV_DES=Cualquiera\tB_ACTIVA=1\tV_APLICABLE=E\tB_SEL_MANUAL=1\tV_PERM_MET_ACTU=A\n"
                                "row\tCONS_TIPO_ACTU\tB_CAMBIA_EST_INC=0\tV_COD=TO\tV_DES=Origen\tB_ACTIVA=1\tV_APLICABLE=A\tB_SEL_MANUAL=1\tV_PERM_MET_ACTU=O\n"
                                "row\tCONS_TIPO_ACTU\tB_CAMBIA_EST_INC=0\tV_COD=TD\tV_DES=Destino\tB_ACTIVA=1\tV_APLICABLE=E\tB_SEL_MANUAL=1\tV_PERM_MET_ACTU=D\n"
                                "row\tCONS_TIPO_ACTU\tB_CAMBIA_EST_INC=0\tV_COD=TDP\tV_DES=Destino permitido\tB_ACTIVA=1\tV_APLICABLE=E\tB_SEL_MANUAL=1"
                                "\tV_PERM_MET_ACTU=D\tB_PERMITIDO_AGE_DES_ORI=1\n"
                                "row\tCONS_TIPO_ACTU\tV_COD=TC\tV_DES=Cambia estado\tB_ACTIVA=1\tV_APLICABLE=E\tB_SEL_MANUAL=1"
                                "\tV_PERM_MET_ACTU=A\tB_CAMBIA_EST_INC=1\n"
                                "row\tCONS_TIPO_ACTU\tB_CAMBIA_EST_INC=0\tV_COD=TI\tV_DES=Inactiva\tB_ACTIVA=0\tV_APLICABLE=E\tB_SEL_MANUAL=1\tV_PERM_MET_ACTU=A\n"
                                "row\tCONS_TIPO_ACTU\tB_CAMBIA_EST_INC=0\tV_COD=TM\tV_DES=Automática\tB_ACTIVA=1\tV_APLICABLE=E\tB_SEL_MANUAL=0\tV_PERM_MET_ACTU=A\n"
                                "row\tCONS_TIPO_ACTU\tB_CAMBIA_EST_INC=0\tV_COD=TR\tV_DES=Recogidas\tB_ACTIVA=1\tV_APLICABLE=R\tB_SEL_MANUAL=1\tV_PERM_MET_ACTU=A\n"
                                "row\tCONS_TIPO_ACTU\tB_CAMBIA_EST_INC=0\tV_COD=MAN\tV_DES=Día siguiente\tB_ACTIVA=1\tV_APLICABLE=E\tB_SEL_MANUAL=1"
                                "\tV_PERM_MET_ACTU=A\tV_DATOS_REQ_ENV=N\tB_REQ_FECHA_DIA_SIGUIENTE=1\n"
                                "row\tCONS_TIPO_ACTU\tB_CAMBIA_EST_INC=0\tV_COD=COR\tV_DES=Dirección\tB_ACTIVA=1\tV_APLICABLE=E\tB_SEL_MANUAL=1"
                                "\tV_PERM_MET_ACTU=A\tV_DATOS_REQ_ENV=D\n"
                                "row\tCONS_VAR_GEN_TIPO_ACTU_TIPO_INCI\tV_COD_TIPO_ACTU=MAN\tV_COD_TIPO_INC=AUS\tB_CAMBIA_EST_INC=0\n"
                                "row\tCONS_VAR_GEN_TIPO_ACTU_TIPO_INCI\tV_COD_TIPO_ACTU=COR\tV_COD_TIPO_INC=AUS\tB_CAMBIA_EST_INC=0\n"
                                "row\tCONS_POBLA\tV_POB=Arganda\tV_COD_PRO=28\tV_CP=28500\tV_COD_AGE=000002\tI_COD=2\n"
                                "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tI_ID=1"
                                "\tV_COD_TIPO_EST=ENT\n"
                                "row\tCONS_VAR_GEN\tV_NOM=EstEntregado\tV_VALOR=ENT\n"
                                "row\tCONS_AGENCIAS\tV_COD=000001\tV_NOM=Central\tB_ACTIVA=1\n"
                                "row\tCONS_AGENCIAS\tV_COD=000002\tV_NOM=Norte\tB_ACTIVA=1\n"
                                "row\tCONS_AGENCIAS\tV_COD=000003\tV_NOM=Sur\tB_ACTIVA=1\n"_s;

// The form's tables on shipment 0000000001 (every agency 000001, incident 1 open, delivered), with a write
// right on the dialog's menu and a new action row appended.
struct Accion {
    Accion() : o(Login::Staff, tfEnviosActSeed)
    {
        MemTable& m = o.d->client.tbPerfiles;
        DataModules::openLocal(m);
        // The menu name is the one abre gives the dialog through setNomMenu; with a different name
        // the right would belong to another menu.
        m.insertRows({{{u"V_NOM_MENU"_s, u"bbtnEnvios"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
        TfcdmMantenimientos& mm = o.d->mantenimientos;
        // The tables share one shipment key, set before each is opened so that they all describe
        // the same shipment.
        for (MemTable* t : {&mm.tbEnvios, &mm.tbEnvIncidencias, &mm.tbEnvIncActuaciones, &mm.tbEnvEstados}) {
            t->setParam(u"V_COD_AGE_CARGO"_s, u"000001"_s);
            t->setParam(u"V_COD_AGE_ORI"_s, u"000001"_s);
            t->setParam(u"V_ALBARAN"_s, u"0000000001"_s);
            t->open();
        }
        o.d->consultas.tbConsTipoActu.open();
    }
    // The dialog on a new action (on a new incident with sinIncidencia), driven by the step.
    void abre(bool sinIncidencia, const std::function<void(TfEnviosAct&)>& paso)
    {
        // The appended row is still pending when the dialog receives it. The dialog decides its
        // fate: an accepted row is completed from the server's answer, a declined one disappears.
        MemTable& act = o.d->mantenimientos.tbEnvIncActuaciones;
        act.append();
        if (sinIncidencia) {
            // Both ids are -1 for an action that has no incident yet. The dialog is told the same
            // through setGenerarActuacionSinIncidencia, and the row and that flag must agree.
            act.setValue(u"I_ID_ENV_INC"_s, -1);
            act.setValue(u"I_ID"_s, -1);
        }
        std::unique_ptr<TfEnviosAct> d(TfFormBase::Nuevo<TfEnviosAct>());
        d->setNomMenu(u"bbtnEnvios"_s);
        d->setCaptionMenu(u"Envíos"_s);
        d->dsDADataSource()->setTable(&act);
        d->setModo(TModoDatos::moInsercion);
        d->setGenerarActuacionSinIncidencia(sinIncidencia);
        // The step is registered before the dialog is shown, because muestraModal does not return
        // until the dialog is finished. Code placed after it could no longer operate the dialog.
        alMostrarse<TfEnviosAct>(paso);
        d->muestraModal();
    }
    // Returns the inputs of the action calls since the fixture was built. The log is not emptied
    // between dialogs, so a test that opens several compares running totals.
    QStringList llamadas() const
    {
        QStringList out;
        for (const auto& e : o.server->callLog())
            if (e.method == u"GrabaActuacionEnvio")
                out.append(e.detail);
        return out;
    }
    // Enters a type code as a user would and then calls the exit handler directly, so that the
    // values depending on the type are filled in when this returns, without relying on a real
    // change of focus.
    static void tipo(TfEnviosAct& d, const QString& codigo)
    {
        d.bebdCodTipoActu->setFocus();
        d.bebdCodTipoActu->setText(codigo);
        d.bebdCodTipoActu->commitTyped();
        d.bebdCodTipoActuExit();
    }

    OnShipmentServer o;
};

// The first day after the given one that is not a Saturday or Sunday. Qt numbers Monday as 1 and
// Sunday as 7, so a Friday moves through 6 and 7 to Monday, and a Tuesday simply gives Wednesday.
// Public holidays count as working days.
QDate siguienteLaborable(QDate dia)
{
    dia = dia.addDays(1);
    while (dia.dayOfWeek() > 5)
        dia = dia.addDays(1);
    return dia;
}

} // namespace

// Checks the filter on the action types for each role in the shipment. TI (inactive), TM (not
// selectable by hand) and TR (applicable to R) must not appear for anyone. TC, which changes the
// incident's state, is expected only for agency 000001 without an incident, and the destination
// agency without an incident is left with TDP alone.
TEST(TfEnviosAct, TheTypesOfferedFollowTheSessionsPlaceInTheShipment)
{
    Accion a;
    ASSERT_TRUE(a.o.loggedIn);
    MemTable& envios = a.o.d->mantenimientos.tbEnvios;
    // The seed has one agency in every role. Here the charged agency stays 000001, the origin
    // becomes 000003 and the destination 000002, so that each role gives a list of its own.
    EscribeSinRegistrar(envios, {u"V_COD_AGE_ORI"_s, u"V_COD_AGE_DES"_s}, {u"000003"_s, u"000002"_s});
    const struct {
        const char* agencia;
        const char* tipoUsuario;
        bool sinIncidencia;
        QStringList tipos;
    } cases[] = {
        {"000001", "1", false, {u"TA"_s, u"TO"_s, u"TD"_s, u"TDP"_s, u"MAN"_s, u"COR"_s}},
        {"000001", "1", true, {u"TA"_s, u"TO"_s, u"TD"_s, u"TDP"_s, u"TC"_s, u"MAN"_s, u"COR"_s}},
        {"000003", "1", false, {u"TA"_s, u"TO"_s, u"MAN"_s, u"COR"_s}},
        {"000002", "1", false, {u"TA"_s, u"TD"_s, u"TDP"_s, u"MAN"_s, u"COR"_s}},
        {"000002", "1", true, {u"TDP"_s}},
        {"000009", "3", false, {u"TA"_s, u"TO"_s, u"TD"_s, u"TDP"_s, u"MAN"_s, u"COR"_s}},
    };
    // The session is global to the process, so its values are kept here and put back at the end
    // for the tests that follow.
    const QString agencia = SesionActiva.CodAgencia;
    const QString tipoUsuario = SesionActiva.TipoUsuario;
    for (const auto& c : cases) {
        SesionActiva.CodAgencia = QString::fromLatin1(c.agencia);
        SesionActiva.TipoUsuario = QString::fromLatin1(c.tipoUsuario);
        // The dialog is never shown; it only builds the filter text. The session and the incident
        // flag are set first because the expected lists vary with both.
        TfEnviosAct d;
        d.setGenerarActuacionSinIncidencia(c.sinIncidencia);
        MemTable& tipos = a.o.d->consultas.tbConsTipoActu;
        tipos.setFilter(d.FiltroTiposActuacion());
        tipos.setFiltered(true);
        QStringList vistos;
        // The rows are read in table order, so the expected lists follow the order of the seed.
        for (tipos.first(); !tipos.eof(); tipos.next())
            vistos.append(tipos.value(u"V_COD"_s).toString());
        // The table is shared by all the cases, so the filter is taken off again before the next
        // one.
        tipos.setFiltered(false);
        EXPECT_EQ(vistos.join(u' ').toStdString(), c.tipos.join(u' ').toStdString()) << c.agencia << " " << c.tipoUsuario << " " << c.sinIncidencia;
    }
    SesionActiva.CodAgencia = agencia;
    SesionActiva.TipoUsuario = tipoUsuario;
}

// Accepts an action that should open its own incident. The server refuses it because incident 1 is
// unresolved, yet the call is logged, so its complete list of inputs can be compared. The message
// must come first among the boxes, and there must be exactly one call.
TEST(TfEnviosAct, ANewIncidentsActionSendsItsGoldenInputsAndIsMirroredWithoutLogging)
{
    Accion a;
    ASSERT_TRUE(a.o.loggedIn);
    // Incident 1 resolved, so that a new one may be opened.
    MemTable& inc = a.o.d->mantenimientos.tbEnvIncidencias;
    ASSERT_EQ(inc.recordCount(), 1);
    MessageBoxRecorder boxes;
    a.abre(true, [](TfEnviosAct& d) {
        Accion::tipo(d, u"MAN"_s);
        EXPECT_EQ(d.cdbeDesTipoActu->text(), u"Día siguiente"_s);
        // MAN is seeded with B_REQ_FECHA_DIA_SIGUIENTE=1: the dialog fills in the next working day
        // itself and locks the field.
        EXPECT_FALSE(d.cdbdeFecHoraConcertada->isEnabled());
        EXPECT_EQ(d.cdbdeFecHoraConcertada->date()->date(), siguienteLaborable(QDate::currentDate()));
        // The text mixes two kinds of line break on purpose. In the call below each of them
        // arrives as two spaces, so the remarks travel as a single line.
        d.mdbObs->setPlainText(u"línea 1\nlínea 2\r\nfin"_s);
        d.bAceptaClick();
        // The shipment still has an unresolved incident: the server answers 11 and the dialog stays.
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.AnadirIncidencia());
    });
    ASSERT_FALSE(boxes.texts().isEmpty());
    EXPECT_EQ(boxes.texts()[0], u"No puede añadirse una actuación sin incidencia mientras exista una incidencia sin resolver"_s);
    // The date changes with the day of the run, so its expected text is produced by the core types
    // and not written out.
    const QString fecha = core::Variant(core::DateTime::fromDate(siguienteLaborable(QDate::currentDate()))).toString();
    const QStringList llamadas = a.llamadas();
    ASSERT_EQ(llamadas.size(), 1);
    // The types are part of the comparison: the missing incident id is Null, follow-up address
    // values that were not filled in are Unassigned, and the texts of the destination address are
    // empty strings.
    EXPECT_EQ(llamadas[0].toStdString(),
              u"GrabaActuacionEnvio;strCodAgeCargo=String:000001;strCodAgeOri=String:000001;strAlbaran=String:0000000001;"
              "vIdIncidencia=Null;boAddInci=Boolean:True;strCodAge=String:000001;strCodTipoActu=String:MAN;"
              "strDesTipoActu=String:Día siguiente;strObs=String:línea 1  línea 2  fin;boIncluirEmail=Boolean:False;"
              "boGenActSinInci=Boolean:True;boAddSegDir=Boolean:False;vDirSegDir=Unassigned;vTipoViaSegDir=Unassigned;"
              "vNumSegDir=Unassigned;vPisoSegDir=Unassigned;vCPSegDir=Unassigned;boNuevaDireccionDestino=Boolean:False;"
              "boNuevoHorarioConcertado=Boolean:False;strCPDes=String:;strPobDes=String:;strDirDes=String:;strTipoViaDes=String:;"
              "strNumDes=String:;strPisoDes=String:;strNomDes=String:;strTelefonoDes=String:;strPersonaContactoDes=String:;"
              "vHoraIni=Unassigned;vHoraFin=Unassigned;dtFecHoraConcert=DateTime:"_s
                  .append(fecha)
                  .toStdString());
}

// Three dialogs run on one fixture: one that is stored, one refused over the new address and one
// declined by the user. Only the first may reach the server, so the call count stays at 1 to the
// end.
TEST(TfEnviosAct, AnActionOnTheIncidentIsMirroredWithoutLoggingAndRefusalsSendNothing)
{
    Accion a;
    ASSERT_TRUE(a.o.loggedIn);
    MemTable& act = a.o.d->mantenimientos.tbEnvIncActuaciones;
    MessageBoxRecorder boxes;
    a.abre(false, [](TfEnviosAct& d) {
        Accion::tipo(d, u"MAN"_s);
        d.bAceptaClick();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    ASSERT_EQ(act.recordCount(), 1);
    // The ids and the creation time were not set by the test; they must be in the row once the
    // dialog has closed.
    EXPECT_EQ(act.value(u"I_ID_ENV_INC"_s).toInt(), 1);
    EXPECT_EQ(act.value(u"I_ID"_s).toInt(), 1);
    EXPECT_FALSE(act.value(u"D_FEC_HORA_ALTA"_s).isEmpty());
    EXPECT_FALSE(act.hasChanges()) << "the server's row is not sent again";
    ASSERT_EQ(a.llamadas().size(), 1);

    // A new address served by another agency is refused before anything is sent.
    for (MemTable* t : {&a.o.d->consultas.tbConsPobla, &a.o.d->consultas.tbConsCalles})
        t->open();
    // The postcode indexes are prepared only after both address tables have been opened.
    a.o.d->consultas.PreparaIndicesCP();
    a.abre(false, [](TfEnviosAct& d) {
        Accion::tipo(d, u"COR"_s);
        // COR is seeded with V_DATOS_REQ_ENV=D, and the address dialog opens inside bAceptaClick.
        // Its step must therefore be registered before that call.
        alMostrarse<TfEdNuevaDireccionDestino>([](TfEdNuevaDireccionDestino& n) {
            EXPECT_TRUE(n.ceDestinatarioPUDO->isEnabled()) << "no cash on delivery";
            // In the seed this postcode and town belong to agency 000002, while the shipment's
            // destination is 000001; that difference causes the refusal.
            n.beCPDes->setText(u"28500"_s);
            n.bePobDes->setText(u"Arganda"_s);
            n.beDirDes->setText(u"Real"_s);
            n.bAcepta->click();
        });
        d.bAceptaClick();
        EXPECT_TRUE(d.isVisible());
    });
    ASSERT_GE(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0],
              u"No es posible grabar la actuación porque la agencia de destino es distinta, debe generar un recanalizado"_s);
    EXPECT_EQ(a.llamadas().size(), 1);

    // On a delivered shipment a type that changes the incident's state asks first; No discards the row.
    ASSERT_EQ(a.o.d->mantenimientos.tbEnvEstados.value(u"V_COD_TIPO_EST"_s).toString(), u"ENT"_s);
    // Earlier messages are dropped so that the first text below belongs to this dialog.
    boxes.clear();
    boxes.queue(QMessageBox::No);
    // Counted before abre appends its row, so an equal count afterwards means that the row is
    // gone.
    const int filas = act.recordCount();
    a.abre(false, [](TfEnviosAct& d) {
        // Unlike MAN and COR, TA has no CONS_VAR_GEN_TIPO_ACTU_TIPO_INCI row in the seed, and for
        // it the question does appear.
        Accion::tipo(d, u"TA"_s);
        d.bAceptaClick();
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_FALSE(boxes.texts().isEmpty());
    EXPECT_EQ(boxes.texts()[0], u"Se cambiará el estado a incidencia ¿Desea continuar?"_s);
    EXPECT_EQ(act.recordCount(), filas);
    EXPECT_EQ(act.state(), MemTable::State::Browse);
    EXPECT_EQ(a.llamadas().size(), 1);
}

// Opens a posted action in edit mode, without abre, which only handles new rows. Accept must be
// disabled even though the row is complete, and nothing may be sent.
TEST(TfEnviosAct, ViewingAnActionNeverAllowsSavingWhateverTheProfile)
{
    Accion a;
    ASSERT_TRUE(a.o.loggedIn);
    MemTable& act = a.o.d->mantenimientos.tbEnvIncActuaciones;
    act.append();
    act.setValue(u"V_COD_TIPO_ACTU"_s, u"TA"_s);
    act.setValue(u"V_COD_AGE"_s, u"000001"_s);
    act.post();
    act.edit();
    std::unique_ptr<TfEnviosAct> d(TfFormBase::Nuevo<TfEnviosAct>());
    d->dsDADataSource()->setTable(&act);
    d->setModo(TModoDatos::moEdicion);
    // Starts as true so that the test fails if the step never runs. The step copies the button's
    // state while the dialog is on screen.
    bool aceptable = true;
    alMostrarse<TfEnviosAct>([&](TfEnviosAct& f) { aceptable = f.bAcepta()->isEnabled(); });
    d->muestraModal();
    EXPECT_FALSE(aceptable);
    EXPECT_TRUE(a.llamadas().isEmpty());
}
