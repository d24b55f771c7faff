/*
 * Drives the dialog that records one action for all the shipments listed in a report, and a small
 * dialog that asks for a start and an end time. `Masiva` prepares the report, and its `graba`
 * presses the report's button while a step given by the test fills in and accepts the dialog. The
 * confirmation and the result are message boxes answered and recorded by `MessageBoxRecorder`,
 * which must exist before the button is pressed. What was really sent is read from the server's
 * call log.
 */
#include "shipments/windows/TfEnviosActMasiva.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"
#include "shipments/form/TfEdNuevoHorarioConcertado.h"
#include "shipments/windows/TfInfEnvios.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The report of March 2024 on the demo (its four shipments with incidents, one more without),
// the mass-action limit 5.
struct Masiva {
    // Sets the limit to 5 and adds note 0000009001, which brings the March report to exactly that
    // number. The order matters: the profile row must exist before the report window is shown, and
    // both dates must be set before the filter is applied.
    Masiva()
        : s(u"row\tCONS_SIS_VAR_ADM\tV_NOM=iMaxActuInfEnv\tV_VALOR=5\n"
            "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000009001\tD_FECHA=2024-03-20T00:00:00"
            "\tV_COD_AGE_DES=000001\tV_COD_CLI=00001\tB_ANULADO=0\n"_s,
            true)
    {
        DataModules::openLocal(s.d->client.tbPerfiles);
        // Gives the menu entry the right LE. The window is tied to this row by the same name
        // passed to `setNomMenu` below.
        s.d->client.tbPerfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnInfEnviosAge"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
        w.reset(TfFormBase::Nuevo<TfInfEnvios>());
        w->setNomMenu(u"bbtnInfEnviosAge"_s);
        w->setCaptionMenu(u"Informe de envíos"_s);
        w->show();
        w->findChild<widgets::DateEdit*>(u"cdeDesde"_s)->setDate(core::DateTime::fromDate(QDate(2024, 3, 1)));
        w->findChild<widgets::DateEdit*>(u"cdeHasta"_s)->setDate(core::DateTime::fromDate(QDate(2024, 3, 31)));
        w->bbtnAplicarFiltroClick();
    }
    // The mass action with the dialog driven by the step; the details the server noted.
    QStringList graba(const std::function<void(TfEnviosActMasiva&)>& paso)
    {
        // The step is registered first because the click opens the dialog and the step has to work
        // inside that call. The log is not cleared beforehand, so the result holds every mass
        // action since the fixture was built; each test calls this once.
        alMostrarse<TfEnviosActMasiva>(paso);
        w->bbtnGrabaActuacionMasivaClick();
        QStringList out;
        for (const auto& e : s.server->callLog())
            if (e.method == u"GrabaActuacionEnvioMasiva")
                out.append(e.detail);
        return out;
    }
    static void tipo(TfEnviosActMasiva& d, const QString& codigo)
    {
        // Imitates a user typing a code and leaving the field. Changing the text alone does not
        // run the exit step, which is called here directly and brings in the description and the
        // rules of the type.
        d.bebdCodTipoActu->setFocus();
        d.bebdCodTipoActu->setText(codigo);
        d.bebdCodTipoActu->commitTyped();
        d.bebdCodTipoActuExit();
    }

    // Members are destroyed in reverse order: the window goes first, while the server and the data
    // modules still exist, and the saved session is restored last.
    testsupport::SesionActivaGuard guard;
    testsupport::OnDemoServer s;
    std::unique_ptr<TfInfEnvios> w;
};

} // namespace

TEST(TfEnviosActMasiva, TheActionReachesEveryListedShipmentAtTheLimitWithItsRemarksOnOneLine)
{
    Masiva m;
    // Five shipments against a limit of five shows that the limit itself is still allowed. It also
    // guards the numbers expected below, which would mean nothing with another list.
    ASSERT_EQ(fcdmConsultas->tbInfEnvios.recordCount(), 5);
    MessageBoxRecorder boxes;
    // Answers the confirmation. The second box only reports the result.
    boxes.queue(QMessageBox::Yes);
    const QStringList enviados = m.graba([](TfEnviosActMasiva& d) {
        Masiva::tipo(d, u"LLA"_s);
        EXPECT_EQ(d.cdbeDesTipoActu->text(), u"Llamada al destinatario"_s);
        EXPECT_FALSE(d.cdbdeFecHoraConcertada->isEnabled());
        d.mdbObs->setPlainText(u"línea 1\nlínea 2\nlínea 3"_s);
        d.bAceptaClick();
        EXPECT_FALSE(d.isVisible());
    });
    // The detail reads shipments, type, remarks and next-day flag. The three lines of remarks
    // arrive joined by single spaces.
    EXPECT_EQ(enviados.join(u"|"_s).toStdString(), "5;LLA;línea 1 línea 2 línea 3;0");
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(boxes.texts()[0],
              u"¿Desea aplicar una generación masiva de actuaciones a los envíos filtrados?\nNúmero de envíos filtrados: 5"_s);
    // Four and one add up to the five sent: the shipment without an incident is sent too, and the
    // server counts it as not affected.
    EXPECT_EQ(boxes.texts()[1], u"Envíos afectados: 4\nEnvíos no afectados: 1"_s);
    EXPECT_FALSE(fcdmMantenimientos->tbEnvIncActuaciones.isActive());
}

TEST(TfEnviosActMasiva, TheTypeDecidesTheAgreedDateAndTheNextDayFlag)
{
    Masiva m;
    MessageBoxRecorder boxes;
    boxes.queue(QMessageBox::Yes);
    const QStringList enviados = m.graba([](TfEnviosActMasiva& d) {
        // NEN comes first so that a date can be entered. Changing to MAN must then erase that date
        // as well as disable the field, otherwise a date of the former type could be sent along.
        Masiva::tipo(d, u"NEN"_s);
        EXPECT_TRUE(d.cdbdeFecHoraConcertada->isEnabled());
        d.cdbdeFecHoraConcertada->setDate(core::DateTime::fromDate(QDate(2024, 4, 2)));
        Masiva::tipo(d, u"MAN"_s);
        EXPECT_TRUE(d.DiaSiguiente());
        EXPECT_FALSE(d.cdbdeFecHoraConcertada->isEnabled());
        EXPECT_FALSE(d.cdbdeFecHoraConcertada->date());
        d.bAceptaClick();
    });
    // The empty third part is the remarks, which were left blank, and the final 1 is the next-day
    // flag set by MAN.
    EXPECT_EQ(enviados, QStringList{u"5;MAN;;1"_s});
}

TEST(TfEnviosActMasiva, AnsweringNoClosesWithoutACall)
{
    Masiva m;
    MessageBoxRecorder boxes(QMessageBox::No);
    bool cerrado = false;
    const QStringList enviados = m.graba([&](TfEnviosActMasiva& d) {
        Masiva::tipo(d, u"LLA"_s);
        d.bAceptaClick();
        // Noted inside the step, the only place where the test has hold of the dialog.
        cerrado = !d.isVisible();
    });
    EXPECT_TRUE(cerrado);
    EXPECT_TRUE(enviados.isEmpty());
}

TEST(TfEdNuevoHorarioConcertado, BothTimesAreRequired)
{
    TfEdNuevoHorarioConcertado w;
    w.Crea();
    w.show();
    MessageBoxRecorder boxes;
    // Only the end time is set, so the first attempt to accept must fail. The day is merely a
    // carrier, since the checks below compare the time alone.
    w.teHoraEnvFin->setValue(core::DateTime::fromQDateTime(QDateTime(QDate(1899, 12, 30), QTime(10, 0))));
    // Accepting with a missing time gives the message and leaves the window open, so the user can
    // complete it. The second call, with both times set, closes it.
    w.done(QDialog::Accepted);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(boxes.texts(), QStringList{u"Las horas de inicio y fin son obligatorias"_s});
    w.teHoraEnvIni->setValue(core::DateTime::fromQDateTime(QDateTime(QDate(1899, 12, 30), QTime(9, 0))));
    w.done(QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.HoraInicio().toDateTime().time(), QTime(9, 0));
    EXPECT_EQ(w.HoraFin().toDateTime().time(), QTime(10, 0));
}
