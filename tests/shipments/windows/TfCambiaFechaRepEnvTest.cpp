/*
 * Drives the window that changes a shipment's delivery date, in both of its modes. When scanning,
 * each code entered sends one call and empties the fields, whether or not the server accepts it.
 * In single mode the caller names the shipment beforehand and runs the window modally, and
 * accepting either hands the date back or sends the change. Expected dates are worked out from
 * today, so the tests hold on any day they run.
 */
#include "shipments/windows/TfCambiaFechaRepEnv.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "tests/shipments/VentanasLectura.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QDate>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using shipmentstest::Login;

namespace {

using Fecha = shipmentstest::VentanaLectura<TfCambiaFechaRepEnv>;

// Gives a Monday 7 to 13 days ahead: from a Monday exactly 7, from a Tuesday 13. It is therefore a
// working day that can equal neither today nor the next working day, so a date set by a test
// cannot be mistaken for a proposed one.
QDate proximoLunes()
{
    QDate dia = QDate::currentDate().addDays(7);
    while (dia.dayOfWeek() != 1)
        dia = dia.addDays(1);
    return dia;
}

// Moves on at least one day even from a working day: Thursday gives Friday, and Friday to Sunday
// give Monday. Only weekends are skipped, not holidays.
QDate siguienteHabil(QDate dia)
{
    do
        dia = dia.addDays(1);
    while (dia.dayOfWeek() > 5);
    return dia;
}

// The names and kinds a call sent, without its values.
QString nombresYTipos(const QString& llamada)
{
    // The first part is the procedure's name and stays whole. Each other part is cut at its first
    // colon, so vAlbaran=String:0000000001 becomes vAlbaran=String.
    QStringList partes = llamada.split(u';');
    for (qsizetype i = 1; i < partes.size(); ++i)
        partes[i] = partes[i].section(u':', 0, 0);
    return partes.join(u';');
}

} // namespace

TEST(TfCambiaFechaRepEnvTest, EachScannedShipmentGetsTheDateAndARefusalShowsItsTextAndScanningGoesOn)
{
    Fecha v(u"bbtnCambiaFechaRepEnv"_s);
    ASSERT_TRUE(v.o.loggedIn);
    // Set before the window is shown, as it hides the origin agency field. The calls then carry an
    // empty origin and search by cargo agency and number.
    SesionActiva.UsaCodigoCorto = true;
    TfCambiaFechaRepEnv& f = *v.form;
    v.muestra();
    EXPECT_FALSE(f.meCodAgeOri->isVisible()) << "the short code";
    EXPECT_FALSE(f.bAcepta->isVisible());
    EXPECT_TRUE(f.meCodAgeCargo->isEnabled());
    EXPECT_EQ(f.cdeFechaEntrega->date()->date(), QDate::currentDate());
    EXPECT_TRUE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(f.AyudaTeclado(f.meAlbaran), u"[Intro] Cambiar fecha, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    EXPECT_EQ(f.AyudaTeclado(f.meCodAgeCargo), u"[F3] Buscar agencia, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    f.cdeFechaEntrega->setDate(core::DateTime::fromDate(proximoLunes()));
    // Emptied after the window has opened, so that the calls counted below are those of the
    // readings alone.
    v.o.server->clearCallLog();

    const struct {
        const char* albaran;
        QList<int> errores;
        QList<QByteArray> sonido;
    } lecturas[] = {
        {"1", {}, {"RIFF-ok"}},
        {"3", {2}, {"RIFF-error"}}, // another destination branch
        {"99", {1}, {"RIFF-error"}},
        {"1", {}, {"RIFF-ok"}}, // the same again
    };
    for (const auto& c : lecturas) {
        SCOPED_TRACE(c.albaran);
        v.o.played.clear();
        v.errores.vistas.clear();
        // The agency has to be entered again for each reading, because a refused one empties both
        // fields too.
        f.meCodAgeCargo->setText(u"000001"_s);
        Fecha::lee(*f.meAlbaran, QString::fromLatin1(c.albaran));
        QList<int> errores;
        for (const auto& e : v.errores.vistas) {
            errores.append(e.error);
            EXPECT_EQ(e.operacion, TOperacionEnvError::CambiaFecEntr);
        }
        EXPECT_EQ(errores, c.errores);
        EXPECT_EQ(v.o.played, c.sonido);
        EXPECT_TRUE(f.meCodAgeCargo->text().isEmpty() && f.meAlbaran->text().isEmpty()) << "the next code is keyed at once";
    }
    // The list is cleared on each pass, so this speaks of the last reading only: repeating a
    // shipment already changed is accepted without an error window.
    ASSERT_EQ(v.errores.vistas.size(), 0);
    const QStringList llamadas = v.o.procedureCalls();
    // Four readings give four calls, so the two refused ones also reached the server.
    ASSERT_EQ(llamadas.size(), 4) << llamadas.join(u"\n"_s).toStdString();
    EXPECT_EQ(nombresYTipos(llamadas[0]),
              u"PA_CAMBIA_FEC_ENTR_ENVIO;dFecEntr=DateTime;vCodAgeCar=String;vCodAgeOri=String;vAlbaran=String;vCodAgeDes=String;"
              "bBorraCodRep=Boolean;bBuscaPorCargoAlbaran=Boolean;bIncidencia=Boolean;bEstPendNuevoRep=Boolean;bModoConsultaErrores=Boolean"_s);
    // The number keyed as 1 is sent filled with zeros to ten digits.
    EXPECT_TRUE(llamadas[0].contains(u";vCodAgeCar=String:000001;vCodAgeOri=String:;vAlbaran=String:0000000001;vCodAgeDes=String:000001;"
                                     "bBorraCodRep=Boolean:True;bBuscaPorCargoAlbaran=Boolean:True;bIncidencia=Boolean:False"_s))
        << llamadas[0].toStdString();

    // Without a date nothing is sent and the code stays.
    MessageBoxRecorder boxes;
    // The date is checked before anything is sent: the count stays at four, and the number stays
    // in its field, already filled with zeros, so it need not be keyed again.
    f.cdeFechaEntrega->setDate(std::nullopt);
    f.meCodAgeCargo->setText(u"000001"_s);
    Fecha::lee(*f.meAlbaran, u"1"_s);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, u"Información"_s);
    EXPECT_EQ(boxes.boxes()[0].text, u"Debe indicar una fecha correcta"_s);
    EXPECT_EQ(v.o.procedureCalls().size(), 4);
    EXPECT_EQ(f.meAlbaran->text(), u"0000000001"_s);
}

TEST(TfCambiaFechaRepEnvTest, TheSingleModeProposesTheNextWorkingDayAndReturnsOrChangesTheDate)
{
    {
        SCOPED_TRACE("only returning the date");
        Fecha v(u"bbtnNuevoEstado"_s);
        ASSERT_TRUE(v.o.loggedIn);
        TfCambiaFechaRepEnv& f = *v.form;
        f.setModoAsignacion(TModoAsignacion::moaSimple);
        f.setEsModal(true);
        f.setBorraRep(false);
        // With this set, accepting closes the window and sends no call. The next block leaves it
        // unset, and there accepting sends one.
        f.setGrabaDatosServidor(true);
        f.setCodAgeCargoSimple(u"000001"_s);
        f.setCodAgeOriSimple(u"000001"_s);
        f.setAlbaranSimple(u"0000000001"_s);
        v.o.server->clearCallLog();
        // Registered before exec(), which blocks until the step closes the window.
        alMostrarse<TfCambiaFechaRepEnv>([&](TfCambiaFechaRepEnv& w) {
            EXPECT_EQ(w.cdeFechaEntrega->date()->date(), siguienteHabil(QDate::currentDate()));
            EXPECT_FALSE(w.meAlbaran->isVisible());
            EXPECT_FALSE(w.chbBorraRep->isVisible());
            EXPECT_FALSE(w.chbMensaje->isVisible());
            EXPECT_EQ(w.bCerrar->text(), u"Cancelar"_s);
            EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
            w.cdeFechaEntrega->setDate(core::DateTime::fromDate(proximoLunes()));
            ASSERT_TRUE(w.bAcepta->isVisible() && w.bAcepta->isEnabled());
            w.bAcepta->click();
        });
        EXPECT_EQ(f.exec(), QDialog::Accepted);
        EXPECT_TRUE(f.CambiaFecEntr());
        // The window proposed the next working day, so this Monday proves that the date entered in
        // the step is the one returned.
        EXPECT_EQ(f.NuevaFecEntr().toDateTime().date(), proximoLunes());
        EXPECT_FALSE(f.CheckBorrarRep());
        EXPECT_TRUE(v.o.procedureCalls().isEmpty()) << "the caller changes it";
    }
    {
        SCOPED_TRACE("changing it");
        Fecha v(u"bbtnCambioEstado"_s);
        ASSERT_TRUE(v.o.loggedIn);
        MessageBoxRecorder boxes;
        TfCambiaFechaRepEnv& f = *v.form;
        f.setModoAsignacion(TModoAsignacion::moaSimple);
        f.setEsModal(true);
        // Makes the window propose today, even at a weekend, in place of the next working day.
        f.setDiaHoy(true);
        f.setCodAgeCargoSimple(u"000001"_s);
        f.setCodAgeOriSimple(u"000001"_s);
        f.setAlbaranSimple(u"0000000003"_s);
        alMostrarse<TfCambiaFechaRepEnv>([&](TfCambiaFechaRepEnv& w) {
            EXPECT_EQ(w.cdeFechaEntrega->date()->date(), QDate::currentDate());
            EXPECT_TRUE(w.chbBorraRep->isVisible() && w.chbBorraRep->isChecked());
            w.cdeFechaEntrega->setDate(core::DateTime::fromDate(proximoLunes()));
            // The server refuses shipment 3, which belongs to another destination branch. Since
            // the window stays open, the step must also press bCerrar, and that is why exec() ends
            // as Rejected.
            w.bAcepta->click();
            EXPECT_TRUE(w.isVisible()) << "a refused change keeps the window open";
            w.bCerrar->click();
        });
        EXPECT_EQ(f.exec(), QDialog::Rejected);
        // In single mode a refusal appears as a message box, not as the error window used when
        // scanning.
        EXPECT_EQ(boxes.texts(), QStringList{u"El envío no pertenece a la agencia del usuario"_s});
        EXPECT_EQ(boxes.boxes().value(0).title, u"Información"_s);
        EXPECT_EQ(v.o.procedureCalls().size(), 1);
    }
    {
        SCOPED_TRACE("a read-only right");
        Fecha v(u"bbtnCambioEstado"_s, Login::Staff, u"SL"_s);
        ASSERT_TRUE(v.o.loggedIn);
        v.form->setModoAsignacion(TModoAsignacion::moaSimple);
        v.form->setDiaHoy(true);
        // Shown without exec(), so no step is needed to close it.
        v.muestra();
        EXPECT_FALSE(v.form->bAcepta->isEnabled());
    }
}
