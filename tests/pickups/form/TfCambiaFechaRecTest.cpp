/*
 * Runs the dialog that changes a pickup's date, against a test server holding seeded pickups. The
 * dialog either hands the chosen date back to its caller or sends it to the server itself, where
 * it can be refused. Because exec blocks, each test first registers with alMostrarse what to do
 * once the dialog shows, then calls exec and checks the result, the recorded calls and the stored
 * date.
 */
#include "pickups/form/TfCambiaFechaRec.h"

#include "platform/dataset/MemTable.h"
#include "tests/support/DataModulesSupport.h"
#include "platform/widgets/DateEdit.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PickupSeed.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/ShipmentsSupport.h"

#include <QtCore/QDate>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using shipmentstest::Login;

namespace {

// The date dialog of the seed's clerk USU1 of branch 000001, with that right on its menu entry, on
// the pickup 0000000101 of origin 000001.
struct CambiaFechaRec {
    // The right is a row in the profiles table under the menu entry bbtnRecogidas, the same name
    // given to the form, which is how the two are matched. LE, the default, lets the dialog
    // accept.
    explicit CambiaFechaRec(const QString& derecho = u"LE"_s)
    {
        // The sound file's content is what the tests later find in the list of played sounds.
        SesionActiva.FicheroSonidoError = o.dir.write(u"res/Error.wav"_s, QByteArray("RIFF-error"));
        SesionActiva.SonidosActivos = true;
        dataset::MemTable& perfiles = o.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnRecogidas"_s}, {u"V_TIPO"_s, derecho}}}, true);
        TfFormBase::setTablaPerfiles(&perfiles);
        form.reset(TfFormBase::Nuevo<TfCambiaFechaRec>());
        form->setNomMenu(u"bbtnRecogidas"_s);
        form->setCaptionMenu(u"Recogidas"_s);
        form->setCodRec(u"0000000101"_s);
        form->setCodAgeOri(u"000001"_s);
        // Forgets the calls made so far, login included, so that procedureCalls holds just what
        // the dialog sends.
        o.server->clearCallLog();
    }
    // The forms share a static pointer to a table owned by the member o. It is cleared here,
    // before the members are destroyed, so that no later form finds a dangling table.
    ~CambiaFechaRec() { TfFormBase::setTablaPerfiles(nullptr); }
    // Closes and reopens the table by code, so the date comes from the server and not from rows
    // loaded earlier. A pickup without a date gives an invalid QDate.
    QDate fechaGuardada() const
    {
        dataset::MemTable& t = o.d->mantenimientos.tbRecogidas;
        t.close();
        t.setParam(u"V_COD"_s, u"0000000101"_s);
        t.open();
        return t.value(u"D_FEC_REC"_s).isEmpty() ? QDate() : t.value(u"D_FEC_REC"_s).toDateTime().date();
    }

    // Members are destroyed in reverse order: the form goes first, while its server and tables
    // still exist, and the session guard last.
    testsupport::SesionActivaGuard session;
    shipmentstest::OnShipmentServer o{Login::Staff, servertest::pickupSeed};
    std::unique_ptr<TfCambiaFechaRec> form;
};

} // namespace

TEST(TfCambiaFechaRecTest, ItProposesTomorrowAndOnlyHandsTheDateBackWhenTheCallerStoresIt)
{
    CambiaFechaRec f;
    ASSERT_TRUE(f.o.loggedIn);
    // With this set the caller does the storing: the dialog closes as accepted and sends nothing.
    f.form->setGrabaDatosServidor(true);
    const QDate pasado = QDate::currentDate().addDays(5);
    alMostrarse<TfCambiaFechaRec>([&](TfCambiaFechaRec& w) {
        EXPECT_EQ(w.windowTitle(), u"Cambio de fecha de recogida"_s);
        EXPECT_EQ(w.cdeFechaRecogida->date()->date(), QDate::currentDate().addDays(1));
        EXPECT_TRUE(w.chbMensaje->isChecked() && w.chbBorraRep->isChecked());
        // Both boxes start ticked, so unticking one and choosing a day other than tomorrow proves
        // that the results come from the controls and not from the defaults.
        w.chbBorraRep->setChecked(false);
        w.cdeFechaRecogida->setDate(core::DateTime::fromDate(pasado));
        ASSERT_TRUE(w.bAceptar->isEnabled());
        w.bAceptar->click();
    });
    EXPECT_EQ(f.form->exec(), QDialog::Accepted);
    EXPECT_TRUE(f.form->CambiaFechaRec());
    EXPECT_EQ(f.form->NuevaFecRec().toDateTime().date(), pasado);
    EXPECT_FALSE(f.form->BorraRep());
    EXPECT_TRUE(f.o.procedureCalls().isEmpty()) << "nothing is sent";

    // Cancelled, it changes nothing.
    alMostrarse<TfCambiaFechaRec>([](TfCambiaFechaRec& w) { w.bCancelar->click(); });
    EXPECT_EQ(f.form->exec(), QDialog::Rejected);
    // The same form was accepted a moment ago, so this also shows that a cancelled run does not
    // keep the earlier answer.
    EXPECT_FALSE(f.form->CambiaFechaRec());
}

// The next calendar day, not the next working one. The suite runs it a second time with the clock
// of libfaketime on a Friday (tests/pickups/CMakeLists.txt).
TEST(TfCambiaFechaRecTest, OnAFridayItProposesTheSaturday)
{
    const QDate hoy = QDate::currentDate();
    // On other days the check has no meaning, so it is skipped and not passed.
    if (hoy.dayOfWeek() != Qt::Friday)
        GTEST_SKIP() << "today is not a Friday";
    DataModules d;
    const std::unique_ptr<TfCambiaFechaRec> w(TfFormBase::Nuevo<TfCambiaFechaRec>());
    w->show();
    ASSERT_TRUE(w->cdeFechaRecogida->date());
    const QDate propuesta = w->cdeFechaRecogida->date()->date();
    EXPECT_EQ(propuesta.dayOfWeek(), Qt::Saturday);
    EXPECT_EQ(hoy.daysTo(propuesta), 1);
}

// A refusal must leave the dialog visible and the stored date unset. With messages on, its text
// appears in a box and no sound plays; with them off, the error sound plays and no box appears.
TEST(TfCambiaFechaRecTest, ItStoresTheDateWithItsFiveInputsAndARefusalKeepsItOpenWithItsTextOrTheErrorSound)
{
    CambiaFechaRec f;
    ASSERT_TRUE(f.o.loggedIn);
    MessageBoxRecorder cajas;
    const QDate manana = QDate::currentDate().addDays(1);
    // dias is counted from today, so -1 is yesterday. The expected box is written as title, bar,
    // text.
    const struct {
        const char* what;
        const char* agencia;
        int dias;
        bool mensajes;
        QStringList textos;
        QList<QByteArray> sonidos;
    } casos[] = {
        {"another origin branch, messages shown", "000002", 1, true, {u"Información|La recogida no pertenece a la agencia del usuario."_s}, {}},
        {"a day gone, messages shown", "000001", -1, true, {u"Información|Error de edición de la recogida"_s}, {}},
        {"another origin branch, messages off", "000002", 1, false, {}, {"RIFF-error"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        cajas.clear();
        f.o.played.clear();
        f.form->setCodAgeOri(QString::fromLatin1(c.agencia));
        bool abierta = false;
        alMostrarse<TfCambiaFechaRec>([&](TfCambiaFechaRec& w) {
            w.chbMensaje->setChecked(c.mensajes);
            w.cdeFechaRecogida->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(c.dias)));
            w.bAceptar->click();
            // Read straight after the click, while exec is still running, because once it returns
            // the dialog is no longer shown whatever the outcome.
            abierta = w.isVisible();
        });
        EXPECT_EQ(f.form->exec(), QDialog::Rejected);
        EXPECT_TRUE(abierta);
        QStringList textos;
        for (const MessageBoxRecorder::Box& b : cajas.boxes())
            textos.append(b.title + u'|' + b.text);
        EXPECT_EQ(textos, c.textos);
        EXPECT_EQ(f.o.played, c.sonidos);
        EXPECT_FALSE(f.fechaGuardada().isValid());
    }

    // The refused attempts were sent too; without this the count of one call below would not hold.
    f.o.server->clearCallLog();
    f.form->setCodAgeOri(u"000001"_s);
    // Nothing is changed in the dialog, so the date sent is the proposed one, tomorrow.
    alMostrarse<TfCambiaFechaRec>([](TfCambiaFechaRec& w) { w.bAceptar->click(); });
    EXPECT_EQ(f.form->exec(), QDialog::Accepted);
    const QStringList llamadas = f.o.procedureCalls();
    ASSERT_EQ(llamadas.size(), 1);
    // The whole call is compared as one string, which fixes the names, types and order of the
    // inputs. The date is formatted through the same Variant conversion, so the expectation does
    // not depend on its text format.
    EXPECT_EQ(llamadas[0], u"PA_CAMBIA_FEC_REC_RECOGIDA;dFecRec=DateTime:%1;vCodRec=String:0000000101;vCodAgeOri=String:000001;"
                           "bBorraCodRep=Boolean:True;bModoConsultaErrores=Boolean:False"_s
                               .arg(core::Variant(core::DateTime::fromDate(manana)).toString()));
    EXPECT_EQ(f.fechaGuardada(), manana);
    EXPECT_TRUE(f.form->CambiaFechaRec());
}

TEST(TfCambiaFechaRecTest, WithoutTheWritingRightAcceptIsDisabled)
{
    // Neither SL nor an empty right enables the button. Closing the window then ends exec as a
    // rejection.
    for (const QString& derecho : {u"SL"_s, QString()}) {
        SCOPED_TRACE(derecho.toStdString());
        CambiaFechaRec f(derecho);
        ASSERT_TRUE(f.o.loggedIn);
        alMostrarse<TfCambiaFechaRec>([](TfCambiaFechaRec& w) {
            EXPECT_FALSE(w.bAceptar->isEnabled());
            w.close();
        });
        EXPECT_EQ(f.form->exec(), QDialog::Rejected);
        EXPECT_FALSE(f.form->CambiaFechaRec());
    }
}

// Codes 1 to 3 have a fixed text. Others get the text of code 3 with the number appended, so 4
// ends in "(código de error 4)", and a negative code is shown with its sign.
TEST(TfCambiaFechaRecTest, EachRefusalCodeHasItsTextAndAnyOtherTheGeneralOneWithItsCode)
{
    const std::pair<int, const char*> casos[] = {
        {1, "La recogida no existe"},
        {2, "La recogida no pertenece a la agencia del usuario."},
        {3, "Error de edición de la recogida"},
        {4, "Error de edición de la recogida (código de error 4)"},
        {-1, "Error de edición de la recogida (código de error -1)"},
    };
    for (const auto& [codigo, texto] : casos)
        EXPECT_EQ(TfCambiaFechaRec::TextoError(codigo), QString::fromUtf8(texto)) << codigo;
}

// The date box and the check boxes combine their own key with a common navigation text, while the
// two buttons have a complete text of their own. No login is needed, as the help depends only on
// the control.
TEST(TfCambiaFechaRecTest, EachControlCarriesItsKeyHelp)
{
    const std::unique_ptr<TfCambiaFechaRec> w(TfFormBase::Nuevo<TfCambiaFechaRec>());
    const QString navega = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const std::pair<QObject*, QString> casos[] = {
        {w->cdeFechaRecogida, u"[F3] Buscar fecha, "_s + navega},
        {w->chbMensaje, u"[Espacio] Marcar/Desmarcar, "_s + navega},
        {w->chbBorraRep, u"[Espacio] Marcar/Desmarcar, "_s + navega},
        {w->bAceptar, u"[Intro] Aceptar"_s},
        {w->bCancelar, u"[Intro, Esc] Cancelar"_s},
    };
    for (const auto& [control, ayuda] : casos)
        EXPECT_EQ(w->AyudaTeclado(control), ayuda) << control->objectName().toStdString();
}
