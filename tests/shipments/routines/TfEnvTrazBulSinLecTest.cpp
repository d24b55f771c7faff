/*
 * Drives the window that lists the parcels of a shipment still to be read, through its scan field,
 * a double click on the list and direct calls to its handlers. A label of a listed parcel is
 * recorded on the server, raises Lecturas and leaves the list, and the window closes when the list
 * is empty. A refused reading changes neither list nor counter. Any other text closes the window
 * unrecorded, handing back its parts if it is a label. The fixture supplies the session, the
 * server with its call log, the sounds and the error windows.
 */
#include "shipments/routines/TfEnvTrazBulSinLec.h"

#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/EnvErrorRecorder.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/ShipmentsSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A label has 24 digits: cargo agency (6), shipment number (10), parcel (3) and postcode (5). For
// "002" that is 000001, 0000000001, 002 and 28001, matching the shipment the fixture sets.
QString bultoSinLec(const char* bulto)
{
    return u"0000010000000001"_s + QString::fromLatin1(bulto) + u"28001"_s;
}

// The window over the first seeded shipment (3 parcels, "001" read), the login's right on its
// menu entry, the sounds played and the error windows noted.
struct BultosRestantes {
    explicit BultosRestantes(const QString& derecho = u"LE"_s)
    {
        SesionActiva.FicheroSonidoOk = o.dir.write(u"res/Ok.wav"_s, QByteArray("RIFF-ok"));
        SesionActiva.FicheroSonidoError = o.dir.write(u"res/Error.wav"_s, QByteArray("RIFF-error"));
        SesionActiva.SonidosActivos = true;
        dataset::MemTable& perfiles = o.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        // The right is stored under the same menu name that the form is given below, and before
        // the form exists, so it is in place when the form needs it.
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnInfAsigRep"_s}, {u"V_TIPO"_s, derecho}}}, true);
        form.reset(new TfEnvTrazBulSinLec);
        form->setNomMenu(u"bbtnInfAsigRep"_s);
        form->setCaptionMenu(u"Asignación de repartidores"_s);
        form->Crea();
        form->PuntoLect = u"PL1"_s;
        form->MostrarMensaje = true;
        form->ReproducirSonido = true;
        // Counting starts at 1, so one accepted reading shows as 2 and a refused one leaves 1.
        form->Lecturas = 1;
        form->setEnvio(u"000001"_s, u"0000000001"_s, u"28001"_s);
        form->setBultos({u"002"_s, u"003"_s});
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void lee(const QString& texto)
    {
        // Cleared first, so that played holds the sounds of this reading alone.
        o.played.clear();
        form->meEnvio->setText(texto);
        QTest::keyClick(form->meEnvio, Qt::Key_Return);
    }

    // Members are destroyed in reverse order: the form goes first, while the error recorder, the
    // server and the session it works with still exist.
    testsupport::SesionActivaGuard session;
    shipmentstest::OnShipmentServer o;
    EnvErrorRecorder errores;
    std::unique_ptr<TfEnvTrazBulSinLec> form;
};

TEST(TfEnvTrazBulSinLecTest, EachListedParcelReadLeavesTheListAndTheLastOneClosesTheWindow)
{
    BultosRestantes b;
    ASSERT_TRUE(b.o.loggedIn);
    TfEnvTrazBulSinLec& f = *b.form;
    EXPECT_EQ(f.AyudaTeclado(f.grdBulSinLec), u"[Intro] Leer bulto, [Esc] Cerrar"_s);
    EXPECT_EQ(f.AyudaTeclado(f.meEnvio), u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    EXPECT_TRUE(f.meEnvio->hasFocus());

    b.lee(bultoSinLec("002"));
    EXPECT_EQ(f.Bultos(), QStringList{u"003"_s});
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.meEnvio->text().isEmpty());
    EXPECT_EQ(f.Lecturas, 2);
    EXPECT_EQ(b.o.played, QList<QByteArray>{"RIFF-ok"});

    // The last number empties the list, which closes the window. Envio stays empty, which tells
    // this ending from the one where another label is handed back.
    b.lee(bultoSinLec("003"));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.Lecturas, 3);
    EXPECT_TRUE(f.Envio.isEmpty());
    EXPECT_TRUE(b.errores.vistas.isEmpty());
    const QStringList llamadas = b.o.procedureCalls();
    ASSERT_FALSE(llamadas.isEmpty());
    // The shipment and parcel come from the label and vCodPto from PuntoLect. The origin agency is
    // sent empty, as the label has no digits for it.
    EXPECT_TRUE(llamadas.last().startsWith(u"PA_GRABA_TRAZA_ENVIO;vAgeCar=String:000001;vAgeOri=String:;vAlbaran=String:0000000001;"
                                           "vBulto=String:003;vCodPto=String:PL1;"_s))
        << llamadas.last().toStdString();
    EXPECT_TRUE(llamadas.last().contains(u"bVerificaEnvio=Boolean:True;bValidaEnvio=Boolean:False;bDevuelveLeidos=Boolean:True;"
                                         "bVerificaLeido=Boolean:True"_s))
        << llamadas.last().toStdString();
}

TEST(TfEnvTrazBulSinLecTest, ADoubleClickReadsTheNumberAsItsLabel)
{
    BultosRestantes b;
    TfEnvTrazBulSinLec& f = *b.form;
    // Rows count from zero, so row 1 is parcel 003 and 002 remains. The field ends empty, as after
    // a scanned label.
    f.grdBulSinLecDblClick(1);
    EXPECT_EQ(f.Bultos(), QStringList{u"002"_s});
    EXPECT_EQ(f.Lecturas, 2);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.meEnvio->text(), QString());
    EXPECT_TRUE(b.o.procedureCalls().last().contains(u"vBulto=String:003;"_s)) << b.o.procedureCalls().last().toStdString();
}

TEST(TfEnvTrazBulSinLecTest, ARefusedReadingKeepsTheNumberAndTheText)
{
    BultosRestantes b;
    TfEnvTrazBulSinLec& f = *b.form;
    // This reading point replaces the fixture's PL1 and makes the reading fail. The label itself
    // is a valid one of a listed parcel, so the refusal comes from the recording and not from the
    // text.
    f.PuntoLect = u"PL0"_s;
    b.lee(bultoSinLec("002"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Bultos(), (QStringList{u"002"_s, u"003"_s}));
    EXPECT_EQ(f.meEnvio->text(), bultoSinLec("002"));
    EXPECT_EQ(f.Lecturas, 1);
    EXPECT_EQ(b.o.played, QList<QByteArray>{"RIFF-error"});
    ASSERT_EQ(b.errores.vistas.size(), 1);
    EXPECT_EQ(b.errores.vistas[0].operacion, TOperacionEnvError::Traza);
    EXPECT_EQ(b.errores.vistas[0].nomMenu, u"bbtnInfAsigRep"_s);
}

TEST(TfEnvTrazBulSinLecTest, AnotherTextClosesTheWindowHandingBackOnlyALabel)
{
    // The first text is split as 000001, 0000000003, 001 and 28005. The second names parcel 002,
    // which is on the list, yet its postcode differs from the window's 28001. The third has 14
    // digits, too few for a label, so all six results stay empty.
    const struct {
        QString texto;
        QStringList resultados; // AgeCargo, AgeOri, Albaran, Bulto, CPDes, Envio
    } casos[] = {
        {u"000001000000000300128005"_s,
         {u"000001"_s, u"000001"_s, u"0000000003"_s, u"001"_s, u"28005"_s, u"000001000000000300128005"_s}},
        // The same shipment for another postcode is another shipment's label.
        {u"000001000000000100228009"_s,
         {u"000001"_s, u"000001"_s, u"0000000001"_s, u"002"_s, u"28009"_s, u"000001000000000100228009"_s}},
        {u"00000100000000"_s, {QString(), QString(), QString(), QString(), QString(), QString()}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        BultosRestantes b;
        TfEnvTrazBulSinLec& f = *b.form;
        b.lee(c.texto);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ((QStringList{f.AgeCargo, f.AgeOri, f.Albaran, f.Bulto, f.CPDes, f.Envio}), c.resultados);
        // The counter, the sounds and the call log together show that the foreign label was only
        // handed back and not read here.
        EXPECT_EQ(f.Lecturas, 1);
        EXPECT_TRUE(b.o.played.isEmpty());
        for (const QString& llamada : b.o.procedureCalls())
            EXPECT_FALSE(llamada.startsWith(u"PA_GRABA_TRAZA_ENVIO"_s)) << llamada.toStdString();
    }
}

TEST(TfEnvTrazBulSinLecTest, WithoutTheWriteRightNeitherPathReads)
{
    BultosRestantes b(u"SL"_s);
    TfEnvTrazBulSinLec& f = *b.form;
    EXPECT_FALSE(f.meEnvio->isEnabled());
    // The field is disabled, so a key press would not get through. Calling the handlers directly
    // shows that they refuse by themselves too.
    f.meEnvioEnter();
    f.grdBulSinLecDblClick(0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Bultos(), (QStringList{u"002"_s, u"003"_s}));
    EXPECT_EQ(f.Lecturas, 1);
}

TEST(BultosSinLeer, TheNumbersNotReadInThreeDigitsWhateverTheOrderOfTheReadings)
{
    EXPECT_EQ(BultosSinLeer({u"001"_s}, 3), (QStringList{u"002"_s, u"003"_s}));
    EXPECT_EQ(BultosSinLeer({u"003"_s, u"001"_s}, 3), QStringList{u"002"_s});
    EXPECT_EQ(BultosSinLeer({u"001"_s, u"002"_s}, 2), QStringList{});
    EXPECT_EQ(BultosSinLeer({}, 1), QStringList{u"001"_s});
    // Of 120 parcels one is read, leaving 119 from 002 to 120. The 099 below checks the zero
    // padding just before the numbers reach three digits by themselves.
    const QStringList ciento = BultosSinLeer({u"001"_s}, 120);
    ASSERT_EQ(ciento.size(), 119);
    EXPECT_EQ(ciento.front(), u"002"_s);
    EXPECT_EQ(ciento.back(), u"120"_s);
    EXPECT_TRUE(ciento.contains(u"099"_s));
}

} // namespace
