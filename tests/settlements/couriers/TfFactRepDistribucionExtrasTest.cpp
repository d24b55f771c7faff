// "Facturación de repartidores distribución/extras" on the demo: the list shows the extras of the
// courier day alone; a new extra with a reason picked by its code and an amount is stored and
// listed with the server's code; edited and deleted; a settled day's extra is refused with its text
// and stays; letters in "Importe" store no amount; without a courier the list is closed and the
// commands do nothing.
#include "settlements/couriers/extras/TfFactRepDistribucionExtras.h"

#include "data/TfcdmMantenimientos.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Memo.h"
#include "settlements/couriers/extras/TfFactRepDistribucionExtrasDatos.h"
#include "tests/settlements/couriers/VentanasLiqRep.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/StoredImage.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace liqreptest {

// Opens the extras window for one courier and one day, given as an offset from today: -2 is the
// day before yesterday. Tests act through the window's commands and check the result twice, in the
// client's table with filas and in the server's database with guardados.
struct Extras : VentanasLiqRep {
    Extras(const QString& rep, int dia)
    {
        form.reset(TfFormBase::Nuevo<TfFactRepDistribucionExtras>());
        form->setNomMenu(u"bbtnFactRep"_s);
        form->setCaptionMenu(u"Facturar repartidores"_s);
        // Day and courier are both given before show(), so the window already has its courier day
        // when it appears.
        form->setFecha(core::DateTime::fromDate(QDate::currentDate().addDays(dia)));
        form->setCodRep(rep);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    dataset::MemTable& cargos() const { return fcdmMantenimientos->tbCargosExtraRep; }
    QStringList filas() const
    {
        QStringList out;
        // A closed table gives an empty list just as an open one without rows does, so tests that
        // care about the difference check isActive() as well.
        if (!cargos().isActive())
            return out;
        for (cargos().first(); !cargos().eof(); cargos().next())
            out.append(QStringList{cargos().value(u"V_COD"_s).toString(), QString::number(cargos().value(u"F_PRECIO_REP"_s).toDouble()),
                                   cargos().value(u"V_OBS"_s).toString()}
                           .join(u'|'));
        return out;
    }
    // The dialog the command opens, filled by rellena and accepted (or cancelled when rellena
    // answers false); what it showed in its boxes is noted.
    void conDialogo(const std::function<void()>& orden, const std::function<bool(TfFactRepDistribucionExtrasDatos&)>& rellena)
    {
        // Keeps rellena to a single run, as the timer goes on firing while the dialog is open.
        bool visto = false;
        // The command blocks in the dialog's modal loop until it closes. A zero-interval timer
        // started beforehand fires inside that loop, and so can fill and close the dialog from
        // within.
        QTimer espera;
        QObject::connect(&espera, &QTimer::timeout, &espera, [&] {
            // The cast gives null for other modal windows, such as a message box, and those ticks
            // are passed over.
            auto* d = qobject_cast<TfFactRepDistribucionExtrasDatos*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || visto)
                return;
            visto = true;
            if (rellena(*d))
                d->accept();
            // A refused accept leaves the dialog open, and so does a rellena that answers false.
            // Rejecting it here lets orden() return instead of hanging the test.
            if (d->isVisible())
                d->reject();
        });
        espera.start(0);
        orden();
        espera.stop();
        // Without this check a command that opened no dialog would pass unnoticed, with the
        // expectations inside rellena never run.
        EXPECT_TRUE(visto);
    }
    // Reads the server's database file directly, past the client's tables. Records come as
    // code:amount:remark in code order, parted by spaces; coalesce is needed because a null remark
    // would turn its whole record into null, which group_concat leaves out. No records give an
    // empty string.
    QString guardados(const QString& rep) const
    {
        return QString::fromUtf8(testsupport::storedBlob(
            o.server->databaseFile(), u"SELECT group_concat(V_COD || ':' || F_PRECIO_REP || ':' || coalesce(V_OBS, ''), ' ') FROM "
                                      "(SELECT * FROM CARGOS_EXTRA_REP WHERE V_COD_REP = '%1' ORDER BY V_COD)"_s.arg(rep)));
    }
    std::unique_ptr<TfFactRepDistribucionExtras> form;
};

TEST(TfFactRepDistribucionExtras, ANewExtraWithAReasonIsStoredListedEditedAndDeleted)
{
    Extras e(u"RT3"_s, -2);
    EXPECT_EQ(e.form->edCodRep->text(), u"Rita Toral"_s);
    EXPECT_TRUE(e.filas().isEmpty());
    // The empty list above must come from an open table without rows, not from a closed one.
    ASSERT_TRUE(e.cargos().isActive());

    // Held by pointer so that it can be ended in mid-test, before the recorder that answers the
    // delete question is created.
    auto cajas = std::make_unique<MessageBoxRecorder>();
    e.conDialogo([&] { e.form->tbtnNuevoClick(); },
                 [](TfFactRepDistribucionExtrasDatos& d) {
                     d.bebdCodMotivo->setText(u"01"_s);
                     // Setting the text moves no focus, so the exit handler, which brings the
                     // reason's description into the remark, is called by hand.
                     d.bebdCodMotivoExit();
                     EXPECT_EQ(d.mdbObs->value().toString(), u"Suplemento por zona de difícil acceso"_s);
                     d.cedbImporte->setValue(12.35);
                     return true;
                 });
    EXPECT_TRUE(cajas->boxes().isEmpty()) << cajas->texts().join(u' ').toStdString();
    const QStringList nuevas = e.filas();
    ASSERT_EQ(nuevas.size(), 1);
    EXPECT_TRUE(nuevas[0].endsWith(u"|12.35|Suplemento por zona de difícil acceso"_s)) << nuevas[0].toStdString();
    // The code is the part before the first bar. It is not known beforehand, so it is kept to
    // recognise the same record after the edit.
    const QString codigo = nuevas[0].section(u'|', 0, 0);
    EXPECT_FALSE(codigo.isEmpty());

    e.conDialogo([&] { e.form->tbtnEditarClick(); },
                 [](TfFactRepDistribucionExtrasDatos& d) {
                     d.cedbImporte->setValue(-2.5);
                     d.mdbObs->setValue(u"Ajuste del repartidor"_s);
                     d.cedbImporte->setFocus();
                     return true;
                 });
    // One record under the code noted before shows that the edit changed it and added no second
    // one; the amount may be negative.
    EXPECT_EQ(e.guardados(u"RT3"_s), codigo + u":-2.5:Ajuste del repartidor"_s);
    cajas.reset();

    MessageBoxRecorder borra(QMessageBox::Yes);
    e.form->tbtnBorrarClick();
    EXPECT_EQ(borra.texts(), QStringList{u"¿Desea eliminar el registro activo?"_s});
    EXPECT_TRUE(e.filas().isEmpty());
    EXPECT_EQ(e.guardados(u"RT3"_s), QString());
}

TEST(TfFactRepDistribucionExtras, ASettledDaysExtraIsRefusedWithItsTextAndStays)
{
    // This courier day has both a seeded extra and a settled mark, the pair the refusal needs.
    Extras e(u"RT2"_s, -3);
    EXPECT_EQ(e.filas(), QStringList{u"0000000501|4.35|Peaje de la autovía"_s});
    const QString antes = e.guardados(u"RT2"_s);
    {
        MessageBoxRecorder cajas;
        e.conDialogo([&] { e.form->tbtnEditarClick(); },
                     [](TfFactRepDistribucionExtrasDatos& d) {
                         d.cedbImporte->setValue(9);
                         // Accepted here so the dialog can be seen to stay open after the refusal.
                         // Answering false then keeps conDialogo from accepting again, which would
                         // record the message twice.
                         d.accept();
                         EXPECT_TRUE(d.isVisible());
                         return false;
                     });
        EXPECT_EQ(cajas.texts(), QStringList{u"La fecha indicada está marcada como liquidada y no se puede modificar."_s});
    }
    MessageBoxRecorder borra(QMessageBox::Yes);
    e.form->tbtnBorrarClick();
    // Text 0 is the delete question and text 1 the refusal; value(1) gives an empty string, not an
    // out-of-range access, when the second box is missing.
    EXPECT_EQ(borra.texts().value(1), u"La fecha indicada está marcada como liquidada y no se puede modificar."_s);
    EXPECT_EQ(e.filas(), QStringList{u"0000000501|4.35|Peaje de la autovía"_s});
    EXPECT_EQ(e.guardados(u"RT2"_s), antes);
}

TEST(TfFactRepDistribucionExtras, LettersInTheAmountStoreNoAmount)
{
    Extras e(u"RT3"_s, -2);
    MessageBoxRecorder cajas;
    e.conDialogo([&] { e.form->tbtnNuevoClick(); },
                 [](TfFactRepDistribucionExtrasDatos& d) {
                     d.cedbImporte->setFocus();
                     // Typed as key events, so the letters pass through the box's own input
                     // handling, which setValue would skip.
                     QTest::keyClicks(d.cedbImporte, u"doce"_s);
                     d.mdbObs->setValue(u"Otros"_s);
                     return true;
                 });
    // Sections 1 to 2 drop the server's code, which varies, and keep the amount and remark: an
    // amount without digits is stored as 0.0.
    EXPECT_EQ(e.guardados(u"RT3"_s).section(u':', 1, 2), u"0.0:Otros"_s);
}

TEST(TfFactRepDistribucionExtras, AnUnknownCourierEmptiesTheBoxClosesTheListAndTheCommandsDoNothing)
{
    // Starts from a courier that exists, so the list is open before the unknown code closes it.
    Extras e(u"RT3"_s, -2);
    e.form->beCodRep->setText(u"ZZ9"_s);
    e.form->beCodRepExit();
    EXPECT_TRUE(e.form->beCodRep->text().isEmpty());
    EXPECT_FALSE(e.cargos().isActive());
    MessageBoxRecorder cajas;
    // Taken after the exit handler, so any call made to look up the courier is not blamed on the
    // three commands.
    const qsizetype antes = e.metodos().size();
    e.form->tbtnNuevoClick();
    e.form->tbtnEditarClick();
    e.form->tbtnBorrarClick();
    EXPECT_TRUE(cajas.boxes().isEmpty());
    EXPECT_EQ(e.metodos().size(), antes);
}

} // namespace liqreptest
