/*
 * Drives the address windows of a pickup: the dialog for a new origin, the dialog for a second
 * address and the read-only list of second addresses. Modal windows block the test, so it first
 * leaves a callback with alMostrarse, which reads, types and closes once the window appears, and
 * only then calls exec or opens the window. The right to accept comes from a profile table that
 * the fixture installs for all forms through a static pointer. Most tests work on local tables;
 * the last one opens the list by its registered name on the demo server.
 */
#include "pickups/windows/TfEdNuevaDireccionOrigen.h"
#include "pickups/RegistraRecogidas.h"
#include "pickups/windows/TfEdSegDir.h"
#include "pickups/windows/TfVerSegDir.h"

#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A profile table that gives the menu entry "acRecogidas" the right asked for.
class DialogosDireccionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The profile table is a static pointer shared by the forms, so the previous one is
        // remembered here.
        m_perfilesAntes = TfFormBase::tablaPerfiles();
        perfiles.setFields(dataset::FieldDefParser::parse(u"V_NOM_MENU t50; V_TIPO t2"_s));
        perfiles.open();
        SesionActiva.BaseDatosActiva = u"ACTUAL"_s;
        TfFormBase::setTablaPerfiles(&perfiles);
    }
    // The fixture's own table dies with the fixture; leaving the static pointer on it would give
    // later forms a dangling table.
    void TearDown() override { TfFormBase::setTablaPerfiles(m_perfilesAntes); }

    // Adds a row and replaces none, so a test that wants another right must empty the table first.
    void derecho(const QString& tipo)
    {
        perfiles.append();
        perfiles.setValue(u"V_NOM_MENU"_s, u"acRecogidas"_s);
        perfiles.setValue(u"V_TIPO"_s, tipo);
        perfiles.post();
    }

    testsupport::SesionActivaGuard sesion;
    // Has to outlive the forms that look up rights in it; the tests create and destroy their forms
    // within the test body.
    dataset::MemTable perfiles;
    DataModules modules;

private:
    dataset::MemTable* m_perfilesAntes = nullptr;
};

// Makes the dialog as a caller would, with its values set as properties before it is shown. It
// grants no right itself: a test that wants to accept calls derecho first.
std::unique_ptr<TfEdNuevaDireccionOrigen> nuevoOrigen()
{
    std::unique_ptr<TfEdNuevaDireccionOrigen> d(TfFormBase::Nuevo<TfEdNuevaDireccionOrigen>());
    // Must match the menu name that derecho writes, since it ties the dialog to its row in the
    // profile table.
    d->setNomMenu(u"acRecogidas"_s);
    d->CPOri = u"28001"_s;
    d->PobOri = u"Madrid"_s;
    d->DirOri = u"Gran Vía"_s;
    d->TipoViaOri = u"C/"_s;
    d->NumOri = u"12"_s;
    d->PisoOri = u"3º"_s;
    d->TelefonoOri = u"910000001"_s;
    return d;
}

} // namespace

// Follows the values both ways: properties into the fields on showing, fields back into the
// properties on accepting.
TEST_F(DialogosDireccionTest, TheNewOriginShowsItsSevenValuesAndGivesBackWhatWasTyped)
{
    derecho(u"LE"_s);
    auto d = nuevoOrigen();
    QStringList mostrados;
    alMostrarse<TfEdNuevaDireccionOrigen>([&](TfEdNuevaDireccionOrigen& f) {
        // Gathered before anything is typed, so the list holds what the dialog itself put in the
        // fields.
        for (QLineEdit* e : {f.beCPOri, f.bePobOri, f.beDirOri, f.ceTipoViaOri, f.ceNumOri, f.cePisoOri, f.ceTelefonoOri})
            mostrados.append(e->text());
        // Checked before the click, because clicking a disabled button does nothing and the dialog
        // would not be accepted.
        EXPECT_TRUE(f.bAcepta->isEnabled());
        f.beCPOri->setText(u" 28002 "_s);
        f.ceNumOri->setText(u"14"_s);
        f.ceTelefonoOri->clear();
        f.bAcepta->click();
    });
    ASSERT_EQ(d->exec(), QDialog::Accepted);
    EXPECT_EQ(mostrados, (QStringList{u"28001"_s, u"Madrid"_s, u"Gran Vía"_s, u"C/"_s, u"12"_s, u"3º"_s, u"910000001"_s}));
    // Three fields were changed and four were not. The cleared telephone compares equal to
    // QString(), because Qt treats null and empty strings as equal.
    EXPECT_EQ((QStringList{d->CPOri, d->PobOri, d->DirOri, d->TipoViaOri, d->NumOri, d->PisoOri, d->TelefonoOri}),
              (QStringList{u" 28002 "_s, u"Madrid"_s, u"Gran Vía"_s, u"C/"_s, u"14"_s, u"3º"_s, QString()}))
        << "copied as typed, untrimmed";
    EXPECT_EQ(d->windowTitle(), u"Nueva dirección origen"_s);
}

// Each case spoils one required field and leaves the other two filled, so a refusal can only come
// from that field. Fields of spaces count as empty here, although an accepted value is copied with
// its spaces.
TEST_F(DialogosDireccionTest, TheNewOriginNeedsPostcodeTownAndStreetAndChangesNothingOnCancel)
{
    derecho(u"LE"_s);
    const struct {
        const char* what;
        std::function<void(TfEdNuevaDireccionOrigen&)> teclea;
    } cases[] = {
        {"a postcode of spaces", [](TfEdNuevaDireccionOrigen& f) { f.beCPOri->setText(u"     "_s); }},
        {"no town", [](TfEdNuevaDireccionOrigen& f) { f.bePobOri->clear(); }},
        {"a street of spaces", [](TfEdNuevaDireccionOrigen& f) { f.beDirOri->setText(u"  "_s); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = nuevoOrigen();
        // Made anew in each pass, so exactly one box is expected per case.
        MessageBoxRecorder cajas;
        bool abierto = false;
        alMostrarse<TfEdNuevaDireccionOrigen>([&](TfEdNuevaDireccionOrigen& f) {
            c.teclea(f);
            // A valid edit in a field that is not required. If the refused accept or the cancel
            // copied anything, NumOri would read "99" and not "12".
            f.ceNumOri->setText(u"99"_s);
            f.bAcepta->click();
            // Taken between the two clicks: the dialog must still be open after the refusal, and
            // the cancel then closes it.
            abierto = f.isVisible();
            f.bCancela->click();
        });
        EXPECT_EQ(d->exec(), QDialog::Rejected);
        EXPECT_TRUE(abierto) << "the refusal keeps the dialog open";
        // Fatal, because the first box is read next.
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].text, u"El código postal, la población y la dirección son obligatorias"_s);
        EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
        EXPECT_EQ(cajas.boxes()[0].icon, QMessageBox::Information);
        EXPECT_EQ(d->CPOri, u"28001"_s);
        EXPECT_EQ(d->NumOri, u"12"_s) << "a cancel changes no property";
    }
}

TEST_F(DialogosDireccionTest, AcceptNeedsTheRightToWrite)
{
    // The empty string stands for no profile row at all, since derecho is not called for it. Of
    // the three cases only "LE" enables the button.
    for (const char* tipo : {"LE", "SL", ""}) {
        SCOPED_TRACE(tipo);
        // Drops the row of the previous pass; otherwise the "LE" row would still be there when
        // "SL" and the missing row are tried.
        perfiles.close();
        perfiles.open();
        if (*tipo)
            derecho(QString::fromLatin1(tipo));
        auto d = nuevoOrigen();
        bool aceptable = false;
        alMostrarse<TfEdNuevaDireccionOrigen>([&](TfEdNuevaDireccionOrigen& f) { aceptable = f.bAcepta->isEnabled(); });
        d->exec();
        // Wrapped in QByteArray to compare the text; comparing two char pointers would compare
        // addresses.
        EXPECT_EQ(aceptable, QByteArray(tipo) == "LE");
    }
}

// The dialog is inspected without being shown, so neither a right nor a callback is needed.
TEST_F(DialogosDireccionTest, TheNewOriginIsTheOriginSideOfTheNewAddress)
{
    auto origen = nuevoOrigen();
    QStringList nombres;
    // Collects every line edit below the dialog, so an extra, missing or reordered field fails,
    // not just a renamed one.
    for (const QLineEdit* e : origen->findChildren<QLineEdit*>())
        nombres.append(e->objectName());
    EXPECT_EQ(nombres, (QStringList{u"beCPOri"_s, u"bePobOri"_s, u"beDirOri"_s, u"ceTipoViaOri"_s, u"ceNumOri"_s, u"cePisoOri"_s,
                                    u"ceTelefonoOri"_s}));
    QStringList etiquetas;
    for (const QLabel* l : origen->findChildren<QLabel*>()) {
        // Only labels tied to a field as its buddy count as captions; other texts in the dialog
        // are ignored.
        if (l->buddy())
            etiquetas.append(l->text());
    }
    EXPECT_EQ(etiquetas, (QStringList{u"C.P."_s, u"Población"_s, u"Dirección"_s, u"Vía"_s, u"Nº"_s, u"Piso"_s, u"Teléfono"_s}));
    EXPECT_EQ(origen->lado(), TfEdNuevaDireccion::Lado::Origen);
    EXPECT_EQ(origen->objectName(), u"fEdNuevaDireccionOrigen"_s);
}

// This dialog has no separate properties: its result stays in the fields themselves, which is why
// a cancel has to empty them.
TEST_F(DialogosDireccionTest, TheSecondAddressKeepsItsFieldsOnAcceptAndEmptiesThemOnCancel)
{
    const struct {
        const char* what;
        std::function<void(TfEdSegDir&)> cierra;
        int result;
        QStringList fields;
    } cases[] = {
        {"Aceptar", [](TfEdSegDir& f) { f.bAcepta->click(); }, QDialog::Accepted,
         {u"Calle Mayor"_s, u"C/"_s, u"7"_s, u"2º"_s, u"28013"_s}},
        {"Cancelar", [](TfEdSegDir& f) { f.bCancela->click(); }, QDialog::Rejected, {QString(), QString(), QString(), QString(), QString()}},
        {"Esc", [](TfEdSegDir& f) { QTest::keyClick(f.edPiso, Qt::Key_Escape); }, QDialog::Rejected,
         {QString(), QString(), QString(), QString(), QString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TfEdSegDir> d(TfFormBase::Nuevo<TfEdSegDir>());
        alMostrarse<TfEdSegDir>([&](TfEdSegDir& f) {
            f.edDireccion->setFocus();
            QTest::keyClicks(f.edDireccion, u"Calle Mayor"_s);
            QTest::keyClicks(f.edTipoVia, u"C/"_s);
            QTest::keyClicks(f.edNumVia, u"7"_s);
            QTest::keyClicks(f.edPiso, u"2º"_s);
            QTest::keyClicks(f.meCP, u"28013"_s);
            c.cierra(f);
        });
        EXPECT_EQ(d->exec(), c.result);
        // Read after exec has returned; the dialog object still exists because d owns it.
        EXPECT_EQ((QStringList{d->edDireccion->text(), d->edTipoVia->text(), d->edNumVia->text(), d->edPiso->text(), d->meCP->text()}),
                  c.fields);
    }
    EXPECT_EQ(TfEdSegDir().windowTitle(), u"Añadir segunda dirección"_s);
}

// Keys are sent one at a time, because setText would not pass through the checks made on typing.
// In "2a8b0" the two letters are refused and "280" remains; in "280139" the sixth digit finds the
// field full and "28013" remains; "-12 3" loses the sign and the space.
TEST_F(DialogosDireccionTest, TheSecondPostcodeTakesAtMostFiveDigits)
{
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"28013", "28013"}, {"280139", "28013"}, {"2a8b0", "280"}, {"-12 3", "123"}, {"abc", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TfEdSegDir d;
        QTest::keyClicks(d.meCP, QString::fromLatin1(c.typed));
        EXPECT_EQ(d.meCP->text(), QString::fromLatin1(c.kept));
    }
    TfEdSegDir d;
    // The limit of each field in characters; the postcode's 5 is the one that stops the sixth
    // digit above.
    const QList<std::pair<QLineEdit*, int>> longitudes{{d.edDireccion, 60}, {d.edTipoVia, 5}, {d.edNumVia, 10}, {d.edPiso, 5}, {d.meCP, 5}};
    for (const auto& [e, n] : longitudes)
        EXPECT_EQ(e->maxLength(), n) << e->objectName().toStdString();
}

// The help text is asked of the form that owns the control, so a case carries both. No window has
// to be shown for it.
TEST_F(DialogosDireccionTest, EveryFieldAndButtonHasItsKeyHelp)
{
    // These owners must outlive the raw pointers kept in the cases below.
    auto origen = nuevoOrigen();
    std::unique_ptr<TfEdSegDir> segunda(TfFormBase::Nuevo<TfEdSegDir>());
    std::unique_ptr<TfVerSegDir> lista(TfFormBase::Nuevo<TfVerSegDir>());
    const QString campoOrigen = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    // The second address can be accepted with F12 from any field, which its help must say; the
    // help of the origin's fields offers no such key.
    const QString campoSegunda = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const QList<std::tuple<const TfFormBase*, const QObject*, QString>> cases{
        {origen.get(), origen->beCPOri, campoOrigen},
        {origen.get(), origen->bePobOri, campoOrigen},
        {origen.get(), origen->beDirOri, campoOrigen},
        {origen.get(), origen->ceTipoViaOri, campoOrigen},
        {origen.get(), origen->ceNumOri, campoOrigen},
        {origen.get(), origen->cePisoOri, campoOrigen},
        {origen.get(), origen->ceTelefonoOri, campoOrigen},
        {origen.get(), origen->bAcepta, u"[Intro] Aceptar"_s},
        {origen.get(), origen->bCancela, u"[Intro, Esc] Cancelar"_s},
        {segunda.get(), segunda->edDireccion, campoSegunda},
        {segunda.get(), segunda->edTipoVia, campoSegunda},
        {segunda.get(), segunda->edNumVia, campoSegunda},
        {segunda.get(), segunda->edPiso, campoSegunda},
        {segunda.get(), segunda->meCP, campoSegunda},
        {segunda.get(), segunda->bAcepta, u"[Intro] Aceptar, [Esc] Cancelar"_s},
        {segunda.get(), segunda->bCancela, u"[Intro, Esc] Cancelar, [F12] Aceptar"_s},
        {lista.get(), lista->grInfBase(), u"[F4] Autoajustar ancho columnas, [Esc] Cerrar"_s},
    };
    for (const auto& [form, control, ayuda] : cases) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(form->AyudaTeclado(control), ayuda);
    }
}

// The same window serves pickups and shipments: the origin letter picks both caption and table,
// while columns and commands stay the same.
TEST_F(DialogosDireccionTest, TheSecondAddressListShowsTheTableOfItsOriginAndOnlyCloses)
{
    TfcdmMantenimientos& m = modules.mantenimientos;
    // Filled locally, so no server is involved. The pickup's table gets one row and the shipment's
    // opens empty, which also covers a list without rows.
    DataModules::openLocal(m.tbConsSegDirRec, {{{u"V_COD_REC"_s, u"0000000007"_s}, {u"I_ID"_s, 1}, {u"V_CP"_s, u"28013"_s},
                                                {u"V_DIR"_s, u"Calle Mayor"_s}, {u"B_ULT"_s, true}}});
    DataModules::openLocal(m.tbConsSegDirEnv, {});
    const struct {
        const char* procedencia;
        QString caption;
        dataset::MemTable* tabla;
    } cases[] = {
        {"R", u"Segundas direcciones de la recogida"_s, &m.tbConsSegDirRec},
        {"E", u"Segundas direcciones del envío"_s, &m.tbConsSegDirEnv},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedencia);
        std::unique_ptr<TfVerSegDir> lista(TfFormBase::Nuevo<TfVerSegDir>());
        // Set before showing, because the caption and table checked below depend on it.
        lista->setProcedencia(QString::fromLatin1(c.procedencia));
        lista->show();
        EXPECT_EQ(lista->windowTitle(), c.caption);
        widgets::GridTableView& vista = *lista->grdInfBase();
        EXPECT_EQ(vista.table(), c.tabla);
        QStringList titulos, campos;
        for (const widgets::GridColumn* col : vista.columns()) {
            titulos.append(col->caption());
            campos.append(col->fieldName());
        }
        // Captions and fields are gathered in the same loop, so the two expected lists match by
        // position: "Última" heads B_ULT.
        EXPECT_EQ(titulos, (QStringList{u"Código postal"_s, u"Tipo vía"_s, u"Dirección"_s, u"Número"_s, u"Piso"_s, u"Fecha / hora alta"_s,
                                        u"Última"_s}));
        EXPECT_EQ(campos, (QStringList{u"V_CP"_s, u"V_TIPO_VIA"_s, u"V_DIR"_s, u"V_NUM"_s, u"V_PISO"_s, u"D_FEC_HORA_ALTA"_s, u"B_ULT"_s}));
        EXPECT_FALSE(lista->pnFiltro()->isVisible());
        QStringList activos;
        for (QAction* a : lista->barmngInfBase()->commandActions()) {
            // An action is left out only if it is both hidden and disabled; a hidden command that
            // is still enabled would be listed and fail the test.
            if (a->isVisible() || a->isEnabled())
                activos.append(a->objectName());
        }
        EXPECT_EQ(activos, QStringList{u"bbtnCerrar"_s});
        // A submenu is shown or hidden through the action that represents it in its parent, so
        // that action is checked and not the menu.
        for (const char* submenu : {"bbtnExportar", "bbtnRejilla"})
            EXPECT_FALSE(lista->barmngInfBase()->menu(QString::fromLatin1(submenu))->menuAction()->isVisible()) << submenu;
        lista->close();
        EXPECT_TRUE(c.tabla->isActive()) << "closing leaves the table open";
    }
    // The lists were only looked at: the pickup's row is still there after both have closed.
    EXPECT_EQ(m.tbConsSegDirRec.recordCount(), 1);
}

// A plain test without the fixture above: the data modules are those of the demo session, and the
// window is opened by class name through the registry, as a caller that does not know the class
// would do it.
TEST(VerSegDirEnDemo, TheRegisteredListShowsTheDemoSecondAddressesOfAPickupAndOfAShipment)
{
    testsupport::OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    // Held in a variable for the whole test, since the loop looks the class up in the registry and
    // opens it.
    const core::Registrations registros = RegistraRecogidas();
    TfcdmMantenimientos& m = s.d->mantenimientos;
    // Parameters come before the open, which fetches by them. A pickup is found by its code alone,
    // a shipment by two branches and its V_ALBARAN.
    m.tbConsSegDirRec.setParam(u"V_COD_REC"_s, u"R000000001"_s);
    m.tbConsSegDirRec.open();
    m.tbConsSegDirEnv.setParam(u"V_COD_AGE_CARGO"_s, u"000001"_s);
    m.tbConsSegDirEnv.setParam(u"V_COD_AGE_ORI"_s, u"000001"_s);
    m.tbConsSegDirEnv.setParam(u"V_ALBARAN"_s, u"0000001001"_s);
    m.tbConsSegDirEnv.open();
    const struct {
        const char* procedencia;
        QString caption;
        QStringList direcciones;
    } cases[] = {
        {"R", u"Segundas direcciones de la recogida"_s, {u"28002 C/ Calle del Almacén 3"_s, u"28003 AV Avenida de la Estación 21"_s}},
        {"E", u"Segundas direcciones del envío"_s, {u"28001 PZ Plaza de la Fuente 5"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedencia);
        const std::optional<RegistroVentanas::Registro> registro = RegistroVentanas::global().registro(u"TfVerSegDir"_s);
        // Fatal, because the properties of this entry are used to prepare the window.
        ASSERT_TRUE(registro);
        QString caption;
        QStringList filas;
        // Caption and rows are copied out while the window is open, since after the opening call
        // returns there may be no window left to ask.
        alMostrarse<TfVerSegDir>([&](TfVerSegDir& f) {
            caption = f.windowTitle();
            const widgets::GridTableView& vista = *f.grdInfBase();
            dataset::MemTable& t = *vista.table();
            // Reads the table bound to the view and joins four fields with spaces, so one row
            // gives "28001 PZ Plaza de la Fuente 5".
            for (int i = 0; i < t.recordCount(); ++i) {
                QStringList celdas;
                for (const char* campo : {"V_CP", "V_TIPO_VIA", "V_DIR", "V_NUM"})
                    celdas.append(t.valueAt(i, t.fieldIndex(QString::fromLatin1(campo))).toString());
                filas.append(celdas.join(u' '));
            }
            // Closes the window, without which the modal opening below would not return.
            QTest::keyClick(&f, Qt::Key_Escape);
        });
        RegistroVentanas::Apertura apertura;
        apertura.clase = u"TfVerSegDir"_s;
        apertura.instancia = u"fVerSegDir"_s;
        apertura.tipo = TipoApertura::ModalLiberada;
        // Runs on the new window before it is shown. It sets the origin through the registered
        // properties, so the value reaches the window without a cast to its class.
        apertura.prepara = [&](TfFormBase& ventana) {
            VentanaAbierta(ventana, registro->propiedades).asigna(props::Procedencia, QString::fromLatin1(c.procedencia));
        };
        RegistroVentanas::global().abre(apertura);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(filas, c.direcciones);
    }
    // Closing the registered window must leave the table open too, as it was the test that opened
    // it.
    EXPECT_TRUE(m.tbConsSegDirRec.isActive());
}
