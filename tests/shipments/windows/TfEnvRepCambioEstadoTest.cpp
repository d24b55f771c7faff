/*
 * Drives the window that gives scanned shipments a new state, with a server that records what it
 * was asked. A reading starts when `Estado::lee` enters a delivery note number, and its outcome is
 * then visible in three places: the procedure or method calls the server logged, the sound played
 * and the error windows collected. Both tests set the session's options before showing the window,
 * because the visible fields and the state filter depend on them. The logs keep growing, so they
 * are cleared before a group of readings whose calls or sounds are checked.
 */
#include "shipments/windows/TfEnvRepCambioEstado.h"

#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/windows/TfCambiaFechaRepEnv.h"
#include "tests/shipments/VentanasLectura.h"
#include "tests/support/AlMostrarse.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using shipmentstest::Login;

namespace {

using Estado = shipmentstest::VentanaLectura<TfEnvRepCambioEstado>;

// A state whose answer asks for a new delivery date (information code 5).
const QString estadoPideFecha = u"procedure\tPA_GRABA_ESTADO_ENVIO\n"
                                "in\tvAgeCar\tstring\nin\tvAgeOri\tstring\nin\tvAlbaran\tstring\nin\tvCodEst\tstring\n"
                                "in\tvCodUsuGraba\tstring\nin\tvCodCliGraba\tstring\nin\tvCodCliDepGraba\tstring\n"
                                "in\tvCodRepGraba\tstring\nin\tvCodAgeGraba\tstring\nin\tdFechaHora\tdatetime\n"
                                "in\tbImpDig\tboolean\nin\tbPantResInci\tboolean\nin\tbProcManual\tboolean\n"
                                "in\tbIncCambioEstado\tboolean\nout\tiCodError\tinteger\nout\tiCodInfo\tinteger\n"
                                "sql\tSELECT 0 AS iCodError, 5 AS iCodInfo\n"_s;

// Cuts each logged call down to its first four parameters: field 0 of the semicolon list is the
// procedure name, fields 1 to 4 are both branches, the delivery note and the state. User, date and
// flags stay out of the comparison, so the expected text does not depend on the clock.
QStringList estados(const shipmentstest::OnShipmentServer& o)
{
    QStringList out;
    for (const QString& llamada : o.procedureCalls())
        if (llamada.startsWith(u"PA_GRABA_ESTADO_ENVIO;"))
            out.append(llamada.section(u';', 1, 4));
    return out;
}

} // namespace

TEST(TfEnvRepCambioEstadoTest, EachScannedShipmentGetsTheStateAndOneItCannotTakeSaysWhy)
{
    Estado v(u"bbtnCambioEstado"_s);
    ASSERT_TRUE(v.o.loggedIn);
    // Set before the window is shown: without the short code the origin branch has its own visible
    // field, and with it the second test expects that field hidden.
    SesionActiva.UsaCodigoCorto = false;
    TfEnvRepCambioEstado& f = *v.form;
    v.muestra();
    EXPECT_TRUE(f.meCodAgeOri->isVisible());
    EXPECT_TRUE(f.meAlbaran->isEnabled());
    EXPECT_EQ(TfEnvRepCambioEstado::FiltroEstados(),
              u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')  and B_AUTOMATICO = 0"_s);

    // The state field: a known code shows its description, an unknown one empties both.
    for (const auto& [codigo, descripcion] : {std::pair{u"XYZ"_s, QString()}, std::pair{u"OLD"_s, QString()},
                                              std::pair{u"REP"_s, u"En reparto"_s}}) {
        // The code is entered while its field has the focus, and moving the focus on to the charge
        // branch is what resolves it. REP comes last on purpose, since the field must still hold a
        // valid state for the readings below.
        f.beCodEstado->setFocus(Qt::OtherFocusReason);
        f.beCodEstado->setText(codigo);
        f.meCodAgeCargo->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(f.edCodEstado->text(), descripcion) << codigo.toStdString();
        EXPECT_EQ(f.beCodEstado->text().isEmpty(), descripcion.isEmpty()) << codigo.toStdString();
    }
    // Drops whatever showing the window and looking up states has logged, so that the list
    // compared after the loop holds only calls made by the readings.
    v.o.server->clearCallLog();

    // An accepted reading opens no error window, while a refused one adds exactly one error number
    // and plays the other sound. Shipment 1 is read again at the end to show that three refusals
    // in a row do not block the next good reading.
    const struct {
        const char* cargo;
        const char* albaran;
        QList<int> errores;
        QList<QByteArray> sonido;
    } lecturas[] = {
        {"000001", "1", {}, {"RIFF-ok"}},
        {"000001", "99", {4}, {"RIFF-error"}},
        {"000002", "2", {4}, {"RIFF-error"}},  // a shipment the session cannot read
        {"000001", "3", {-1}, {"RIFF-error"}}, // another branch's to deliver
        {"000001", "1", {}, {"RIFF-ok"}},
    };
    for (const auto& c : lecturas) {
        SCOPED_TRACE(c.albaran);
        v.o.played.clear();
        v.errores.vistas.clear();
        // Both branches are entered again in each round, because the window empties all three
        // fields after a reading, whether it was accepted or refused.
        f.meCodAgeCargo->setText(QString::fromLatin1(c.cargo));
        f.meCodAgeOri->setText(QString::fromLatin1(c.cargo));
        Estado::lee(*f.meAlbaran, QString::fromLatin1(c.albaran));
        QList<int> errores;
        for (const auto& e : v.errores.vistas) {
            errores.append(e.error);
            EXPECT_EQ(e.operacion, TOperacionEnvError::Estado);
            EXPECT_EQ(e.nomMenu, u"bbtnCambioEstado"_s);
        }
        EXPECT_EQ(errores, c.errores);
        EXPECT_EQ(v.o.played, c.sonido);
        EXPECT_TRUE(f.meCodAgeCargo->text().isEmpty() && f.meCodAgeOri->text().isEmpty() && f.meAlbaran->text().isEmpty());
    }
    // Five readings leave two calls, both for shipment 1: the refused ones never reached the state
    // procedure. The typed "1" arrives padded to ten digits, as 0000000001.
    EXPECT_EQ(estados(v.o), (QStringList(2, u"vAgeCar=String:000001;vAgeOri=String:000001;vAlbaran=String:0000000001;vCodEst=String:REP"_s)));

    // Unchecked, a refusal only sounds.
    f.chbMensaje->setChecked(false);
    // Empties the list of the last round, so an error window seen below could only come from this
    // reading. Note 99 gave error 4 in the table while the box was checked.
    v.errores.vistas.clear();
    f.meCodAgeCargo->setText(u"000001"_s);
    Estado::lee(*f.meAlbaran, u"99"_s);
    EXPECT_TRUE(v.errores.vistas.isEmpty());
}

TEST(TfEnvRepCambioEstadoTest, AStateThatAsksForADateOpensTheDateWindowExceptInAHistoricalDatabase)
{
    // The last argument replaces the answer of the state procedure with information code 5 and
    // error code 0, so the state is accepted and a date is asked for as well.
    Estado v(u"bbtnCambioEstado"_s, Login::Staff, u"LE"_s, QString(), estadoPideFecha);
    ASSERT_TRUE(v.o.loggedIn);
    SesionActiva.UsaCodigoCorto = true;
    SesionActiva.TipoUsuario = u"3"_s;
    // With user type 3 the filter loses its condition on automatic states, which the first test
    // still sees. The trailing space belongs to the expected text.
    EXPECT_EQ(TfEnvRepCambioEstado::FiltroEstados(), u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E') "_s);
    TfEnvRepCambioEstado& f = *v.form;
    v.muestra();
    EXPECT_FALSE(f.meCodAgeOri->isVisible()) << "the short code";
    f.beCodEstado->setText(u"ENT"_s);

    // The expectations inside the callback run only if the date window appears, so this flag is
    // what makes the test fail when it does not. The callback is set up before the reading that
    // opens the window, and it closes the window itself so that the reading can finish.
    bool pedida = false;
    alMostrarse<TfCambiaFechaRepEnv>([&](TfCambiaFechaRepEnv& w) {
        pedida = true;
        EXPECT_EQ(w.ModoAsignacion(), TModoAsignacion::moaSimple);
        EXPECT_TRUE(w.EsModal());
        EXPECT_FALSE(w.chbBorraRep->isVisible());
        EXPECT_EQ(w.NomMenu(), u"bbtnCambioEstado"_s);
        w.bCerrar->click();
    });
    // Only the charge branch is filled in, as the origin field is hidden. The logged call still
    // carries vAgeOri=000001, which comes from the shipment that was looked up.
    f.meCodAgeCargo->setText(u"000001"_s);
    Estado::lee(*f.meAlbaran, u"1"_s);
    EXPECT_TRUE(pedida);
    EXPECT_EQ(estados(v.o).value(0), u"vAgeCar=String:000001;vAgeOri=String:000001;vAlbaran=String:0000000001;vCodEst=String:ENT"_s)
        << "the key of the shipment found";

    // A historical database: the window's own profile row, the historical method, no date.
    f.close();
    // The active database changes while the window is closed, and showing it again makes the
    // window work out its rights for the historical database.
    SesionActiva.BaseDatosActiva = u"HIST2020"_s;
    v.muestra();
    EXPECT_TRUE(f.meAlbaran->isEnabled()) << "the right of its menu entry";
    // Needed for the check that no state procedure was called: the earlier reading of the same
    // shipment is still in the log and would make it fail.
    v.o.server->clearCallLog();
    v.o.played.clear();
    f.meCodAgeCargo->setText(u"000001"_s);
    Estado::lee(*f.meAlbaran, u"1"_s);
    EXPECT_TRUE(v.o.methods().contains(u"MantenimientosService.AddEstadoEnvBDHist"_s));
    EXPECT_TRUE(estados(v.o).isEmpty());
    EXPECT_EQ(v.o.played, QList<QByteArray>{"RIFF-ok"});
    EXPECT_FALSE(QApplication::activeModalWidget()) << "no date is asked";
}
