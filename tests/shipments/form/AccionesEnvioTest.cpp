/*
 * Drives the shipment form's actions on a real form: passing waiting parcels to the server,
 * offering an associated service, copying codes and fields, and searching for a shipment. Each
 * test builds a fixture, asserts activo and then acts by direct call, menu action or button press.
 * Results are read back from the form, the dataset tables or the clipboard, while
 * MessageBoxRecorder answers and notes the questions. The clipboard is shared by the whole
 * process, so it is cleared or preset before a copy is checked.
 */
#include "shipments/form/AccionesEnvio.h"

#include "framework/forms/ComandosFormulario.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/CabeceraEnvio.h"
#include "tests/shipments/NuevoEnvio.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using shipmentstest::Login;
using shipmentstest::NuevoEnvio;

namespace {

// The demo's shipment 0000001001 shown, not being edited.
struct AccionesEnvioFixture : NuevoEnvio {
    AccionesEnvioFixture() : NuevoEnvio(Login::Staff, TfEnvios::TModoDatos::modEdicion)
    {
        // A constructor cannot stop the test, so with no form it just returns; each test asserts
        // activo before it uses the form.
        if (!form)
            return;
        // Any edit still open on the shipments table is dropped first, and editing is turned off
        // last, so the tests meet a shipment that is only shown.
        envios().cancel();
        form->setModoDatos(TfEnvios::TModoDatos::modEdicion);
        form->ActivaEdicionEnvio(false);
    }
    AccionesEnvio& acciones() const { return form->Acciones(); }
    QPushButton* boton(const QString& nombre) const { return control<QPushButton>(nombre); }
};

// The shipment search: the demo's shipment 0000001003 chosen and the window accepted.
class AccionesConsultaEnvios : public TfFormBase {
protected:
    void FormShow() override
    {
        // The base handling runs first; then the chosen key is left in the shared tbConsEnvios
        // table as its one inserted row.
        TfFormBase::FormShow();
        MemTable& elegidos = fcdmConsultas->tbConsEnvios;
        elegidos.close();
        elegidos.setReadOnly(false);
        DataModules::openLocal(elegidos);
        elegidos.insertRows({{{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"0000001003"_s}}}, true);
        // The zero timer fires only once an event loop runs again, so the dialog closes itself
        // after FormShow has finished, with no user needed.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

// The search registered before the form is made.
struct AccionesBusquedaRegistrada {
    // Holding the Registration as a member ties it to the fixture's life; the factory makes a new
    // window at each call.
    core::Registration registro =
        RegistroVentanas::global().registra(u"TfConsEnvios"_s, [] { return static_cast<TfFormBase*>(new AccionesConsultaEnvios); });
};

// Base classes are built from left to right, so the window is registered before the form exists.
// With the bases swapped, the form would be made while no search window was registered.
struct AccionesBusquedaFixture : AccionesBusquedaRegistrada, AccionesEnvioFixture {};

} // namespace

TEST(AccionesEnvio, TheWaitingParcelsTakeTheShipmentsKeyAndReachTheServer)
{
    AccionesEnvioFixture f;
    ASSERT_TRUE(f.activo);
    MemTable& bultos = fcdmMantenimientos->tbEnvBultosConsolidar;
    // Reopens the table for one delivery note, with 000001 as both branches. The parameters are
    // set while it is closed, so that open() works with the new values.
    const auto abre = [&bultos](const QString& albaran) {
        bultos.close();
        bultos.setParam(u"V_COD_AGE_CARGO"_s, u"000001"_s);
        bultos.setParam(u"V_COD_AGE_ORI"_s, u"000001"_s);
        bultos.setParam(u"V_ALBARAN"_s, albaran);
        bultos.open();
    };
    abre(u"0000001001"_s);
    ASSERT_TRUE(bultos.isEmpty());
    bultos.setReadOnly(false);
    // The rows start with another key, 000009/000009/0000000009, so the shipment's key found later
    // can only come from the action. V_BUL runs from 001 to 003 and must stay as it is.
    for (const char* bulto : {"001", "002", "003"}) {
        bultos.append();
        bultos.setValue(u"V_COD_AGE_CARGO"_s, u"000009"_s);
        bultos.setValue(u"V_COD_AGE_ORI"_s, u"000009"_s);
        bultos.setValue(u"V_ALBARAN"_s, u"0000000009"_s);
        bultos.setValue(u"V_BUL"_s, QString::fromLatin1(bulto));
        bultos.post();
    }
    MessageBoxRecorder cajas;
    f.acciones().ConsolidaBultosEnvio();
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'\n').toStdString();
    QStringList claves;
    // Each row becomes one string: 000001 + 000001 + 0000001001 + / + 001 gives
    // 0000010000010000001001/001. One list comparison then checks key, parcel number and order
    // together.
    for (bultos.first(); !bultos.eof(); bultos.next())
        claves.append(bultos.value(u"V_COD_AGE_CARGO"_s).toString() + bultos.value(u"V_COD_AGE_ORI"_s).toString() +
                      bultos.value(u"V_ALBARAN"_s).toString() + u'/' + bultos.value(u"V_BUL"_s).toString());
    const QStringList esperadas{u"0000010000010000001001/001"_s, u"0000010000010000001001/002"_s, u"0000010000010000001001/003"_s};
    EXPECT_EQ(claves, esperadas);

    // Without this reopening, the count would only show the rows appended above.
    abre(u"0000001001"_s);
    EXPECT_EQ(bultos.recordCount(), 3) << "the rows reached the server under the shipment's key";
}

TEST(AccionesEnvio, AnAssociatedServiceIsOfferedByKindAndNoLeavesTheFormOnItsShipment)
{
    AccionesEnvioFixture f;
    ASSERT_TRUE(f.activo);
    const QString albaran = f.campo(u"V_ALBARAN"_s);
    ASSERT_EQ(albaran, u"0000001001"_s);
    f.form->pcGeneral->setCurrentWidget(f.form->Pestana(u"tsEstados"_s));
    {
        // The recorder has its own block, so its No answer is gone before the next recorder, which
        // answers Yes, is made.
        MessageBoxRecorder cajas(QMessageBox::No);
        f.acciones().OfreceServicioAsociado(2);
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes().first().title, u"Confirmación"_s);
        EXPECT_EQ(cajas.boxes().first().text, u"¿Desea generar el servicio de acuse correspondiente?"_s);
        EXPECT_EQ(cajas.boxes().first().icon, QMessageBox::Question);
        EXPECT_EQ(f.form->ModoApertura(), TModoApertura::moaEnvio);
        EXPECT_EQ(f.form->pcGeneral->currentWidget(), f.form->Pestana(u"tsEstados"_s));
        EXPECT_EQ(f.campo(u"V_ALBARAN"_s), albaran);
        EXPECT_EQ(f.form->Cabecera().meAlbaran->text(), albaran);
    }
    {
        MessageBoxRecorder cajas(QMessageBox::Yes);
        // Kind 6 must ask nothing; a question shown here would be noted and answered Yes.
        f.acciones().OfreceServicioAsociado(6);
        EXPECT_TRUE(cajas.boxes().isEmpty()) << "an existing associated shipment is its caller's";
        EXPECT_EQ(f.form->ModoApertura(), TModoApertura::moaEnvio);
    }
    const struct {
        int tipo;
        TModoApertura modo;
    } aceptados[] = {{1, TModoApertura::moaEnvRetorno}, {2, TModoApertura::moaEnvAcuse}, {3, TModoApertura::moaEnvDevuelto},
                     {4, TModoApertura::moaEnvRecanalizado}};
    for (const auto& c : aceptados) {
        SCOPED_TRACE(c.tipo);
        // The previous round left its own opening mode and the tsEnvio page behind. Both are put
        // back, so that each kind has to make the change itself.
        f.form->setModoApertura(TModoApertura::moaEnvio);
        f.form->pcGeneral->setCurrentWidget(f.form->Pestana(u"tsEstados"_s));
        MessageBoxRecorder cajas(QMessageBox::Yes);
        f.acciones().OfreceServicioAsociado(c.tipo);
        EXPECT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(f.form->ModoApertura(), c.modo);
        EXPECT_EQ(f.form->pcGeneral->currentWidget(), f.form->Pestana(u"tsEnvio"_s));
    }
}

TEST(AccionesEnvio, TheShipmentCodeIsCopiedWholeWhateverPartOfTheDeliveryNoteIsSelected)
{
    AccionesEnvioFixture f;
    ASSERT_TRUE(f.activo);
    ASSERT_NE(f.acciones().pumEnvios, nullptr);
    EXPECT_EQ(f.acciones().pumEnvios->objectName(), u"pumEnvios"_s);
    QAction* copiaEnvio = f.acciones().pumEnvios->findChild<QAction*>(u"acCopiaEnvio"_s);
    QAction* copiaAlbaran = f.acciones().pumEnvios->findChild<QAction*>(u"acCopiaAlbaran"_s);
    ASSERT_TRUE(copiaEnvio && copiaAlbaran);
    EXPECT_EQ(copiaEnvio->text(), u"Copiar envío"_s);
    EXPECT_EQ(copiaAlbaran->text(), u"Copiar albarán"_s);
    f.form->Cabecera().meCodAgeCargo->setText(u"000001"_s);
    f.form->Cabecera().meCodAgeOri->setText(u"000001"_s);
    f.form->Cabecera().meAlbaran->setText(u"0000001001"_s);
    // The expected code follows the form's layout: with the origin branch visible it is 6 + 6 + 10
    // = 22 digits, without it 6 + 10 = 16.
    const QString codigo = f.form->Cabecera().meCodAgeOri->isVisible() ? u"0000010000010000001001"_s : u"0000010000001001"_s;

    QClipboard* portapapeles = QGuiApplication::clipboard();
    // Start and length of the selection: nothing, four characters from the middle, and the whole
    // number. The trace value joins them, so {3, 4} shows as 304.
    for (const auto& [inicio, largo] : {std::pair{0, 0}, {3, 4}, {0, 10}}) {
        SCOPED_TRACE(inicio * 100 + largo);
        portapapeles->clear();
        f.form->Cabecera().meAlbaran->setSelection(inicio, largo);
        copiaEnvio->trigger();
        EXPECT_EQ(portapapeles->text(), codigo);
        EXPECT_FALSE(f.form->Cabecera().meAlbaran->hasSelectedText());
    }
    portapapeles->clear();
    copiaAlbaran->trigger();
    EXPECT_EQ(portapapeles->text(), u"0000001001"_s);
}

TEST(AccionesEnvio, TheCopyButtonsPutTheirEditsTextOnTheClipboardAndSitBesideThem)
{
    AccionesEnvioFixture f;
    ASSERT_TRUE(f.activo);
    QClipboard* portapapeles = QGuiApplication::clipboard();
    QWidget* pagina = f.form->Pestana(u"tsEnvio"_s);
    const struct {
        const char* boton;
        const char* edit;
    } cases[] = {
        {"bCopiarRef", "cdbeRef"},           {"bCopiarTlfOri", "cdbeTlfOri"},        {"bCopiarTlfDes", "cdbeTlfDes"},
        {"bCopiarNomDes", "bebdNomDes"},     {"bCopiarDirEmalis", "cdbeDirEmails"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boton);
        QPushButton* b = f.boton(QString::fromLatin1(c.boton));
        auto* edit = f.control<QLineEdit>(QString::fromLatin1(c.edit));
        ASSERT_TRUE(b && edit);
        EXPECT_EQ(b->parentWidget(), pagina);
        // The button belongs one pixel right of the edit and one below its top. The point is
        // mapped to the page because the edit may sit in a nested panel while the button's parent
        // is the page.
        const QPoint esquina = edit->mapTo(pagina, QPoint(edit->width() + 1, 1));
        EXPECT_EQ(b->pos(), esquina);
        // The last six characters of the name make the text differ from case to case: cdbeTlfOri
        // gives "T TlfOri" and cdbeTlfDes gives "T TlfDes". A button wired to the wrong edit is
        // then noticed.
        const QString texto = u"T "_s + edit->objectName().right(6);
        edit->setText(texto);
        portapapeles->clear();
        b->click();
        EXPECT_EQ(portapapeles->text(), texto);
    }
    f.control<QLineEdit>(u"bebdNomDes"_s)->setText(u"Destinatario, S.L."_s);
    portapapeles->clear();
    f.acciones().CopiaNombreDestinatario();
    EXPECT_EQ(portapapeles->text(), u"Destinatario, S.L."_s);

    auto* url = f.form->findChild<QLineEdit*>(u"edURLDetSegEnv"_s);
    ASSERT_NE(url, nullptr);
    QPushButton* copiaUrl = f.boton(u"bCopiarURLDetSegEnv"_s);
    ASSERT_NE(copiaUrl, nullptr);
    url->clear();
    // A known text is put there first, since a cleared clipboard could not show whether the empty
    // address had overwritten it.
    portapapeles->setText(u"anterior"_s);
    copiaUrl->click();
    EXPECT_EQ(portapapeles->text(), u"anterior"_s) << "an empty address copies nothing";
    url->setText(u"https://seguimiento.example/envio?id=0000010000010000001001"_s);
    copiaUrl->click();
    EXPECT_EQ(portapapeles->text(), url->text());
}

TEST(AccionesEnvio, TheSearchButtonNeedsTheSearchWindow)
{
    AccionesEnvioFixture f;
    ASSERT_TRUE(f.activo);
    // The test only means something while no search window is registered, so a registration left
    // by other code stops it here.
    ASSERT_FALSE(RegistroVentanas::global().estaRegistrada(u"TfConsEnvios"_s));
    EXPECT_FALSE(f.form->Cabecera().bBuscarEnvio->isEnabled());
    EXPECT_FALSE(f.form->Comandos().pulsa(u"bBuscarEnvio"_s));
}

TEST(AccionesEnvio, TheSearchShowsTheChosenShipment)
{
    AccionesBusquedaFixture f;
    ASSERT_TRUE(f.activo);
    ASSERT_TRUE(f.form->Cabecera().bBuscarEnvio->isEnabled());
    // Both controls are shown by hand, so that finding them hidden afterwards proves the search
    // hid them.
    f.form->Cabecera().lbAlbaran->show();
    f.form->Cabecera().medbAlbaran->show();
    EXPECT_TRUE(f.form->Comandos().pulsa(u"bBuscarEnvio"_s));
    EXPECT_EQ(f.campo(u"V_ALBARAN"_s), u"0000001003"_s);
    EXPECT_TRUE(f.form->Cabecera().lbAlbaran->isHidden());
    EXPECT_TRUE(f.form->Cabecera().medbAlbaran->isHidden());
    EXPECT_TRUE(f.form->Boton(u"tbtnGeneraMensaje"_s)->isEnabled()) << "a shipment charged to the session's branch";
}
