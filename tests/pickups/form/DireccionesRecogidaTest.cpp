/*
 * Types into the address edits of the pickup form, presses Enter, Esc, F3 and F4 in them, and
 * checks the dataset fields, the focus, the drop-downs and the number of requests that result.
 * Each test builds a RecogidaEditada, which sets the session, registers doubles for dialogs, opens
 * the pickup and puts it into editing. The session, the lookup tables and the drop-downs are
 * globals shared by the tests, so two fixtures must not be alive together, and a test that needs
 * another session value sets it after the fixture, whose constructor would overwrite it.
 */
#include "pickups/form/DireccionesRecogida.h"

#include "data/ListFormInterface.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/BusquedasDireccion.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/TStructCliDirHab.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/appDirecciones.h"
#include "masterdata/RegistraMaestros.h"
#include "masterdata/TfGrabaCliDirHab.h"
#include "pickups/RegistraRecogidas.h"
#include "pickups/form/AperturaRecogidas.h"
#include "pickups/form/PaginaRecogida.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/AvisosMarcados.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/ListaPrueba.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/Teclado.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using Bloque = DireccionesFormulario::Bloque;

namespace {

// The pointer is tested first because a search may have no grid yet; a grid that exists but is
// hidden counts as closed.
bool abierta(const RejillaBusqueda& b)
{
    return b.rejilla && b.rejilla->isVisible();
}

// A town of 12.25 km, whose round trip rounds half away from zero.
const QString semilla = u"row\tCONS_POBLA\tV_POB=Doce y Cuarto\tV_COD_PRO=28\tV_CP=28777\tV_COD_AGE=000001\tF_KM=12.25\tI_COD=77\n"_s;

// The demo pickup 0000000801 of branch 000001 and customer 00001 on the demo server with its
// lookups, shown in the pickup form of the branch user DEMO and put into editing through its
// model (the Edit command comes later); the town list and F3's dialog recorded instead of shown.
struct RecogidaEditada {
    // A constructor cannot use the ASSERT macros, so a failure is left in activo: it stays false
    // when there is no form or its window does not become active. Tests check it before anything
    // else, because the helpers below dereference form.
    explicit RecogidaEditada(bool canaliza = true) : s(semilla, true)
    {
        SesionActiva.AgenciaCanaliza = canaliza;
        SesionActiva.TamMinCodPostal = 5;
        SesionActiva.TamMinBusqAsist = 4;
        acRecogidas.setObjectName(u"acRecogidas"_s);
        acRecogidas.setCheckable(true);
        // The callbacks point into this object (the action and the main widget), so the fixture
        // has to stay where it was built. Any action name but acRecogidas gets null.
        acceso = core::registerOne(AccesoMenuPrincipal{[this](const QString& n) { return n == u"acRecogidas" ? &acRecogidas : nullptr; },
                                                       [](const QString&) { return u"Recogidas"_s; },
                                                       [this]() -> QWidget* { return &principal; }});
        registros = RegistraRecogidas();
        registros += RegistraMaestros();
        // Each request for the town list becomes one string of text, kind and search, such as
        // "28020|0|C.P.". It returns false, as if no town had been picked, and the tests expect
        // the side to stay as it was.
        registros += RegistraBusquedaPoblacion([this](MemTable*, const QStringList&, const QStringList&, const QStringList&,
                                                      const QList<QLineEdit*>&, const QString& dato, int tipo, bool porPoblacion) {
            listas.append(u"%1|%2|%3"_s.arg(dato).arg(tipo).arg(porPoblacion ? u"población"_s : u"C.P."_s));
            return false;
        });
        // clave is read when F3 asks for it, not when this is registered, so a test can change the
        // answer between two key presses. While unset, it answers with no key.
        registros += RegistraCargaDireccionHabitual([this] {
            ++dialogos;
            return clave;
        });
        MemTable& perfiles = s.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnRecogidas"_s}, {u"V_TIPO"_s, u"LE"_s}},
                             {{u"V_NOM_MENU"_s, u"bbtnCliente"_s}, {u"V_TIPO"_s, u"LE"_s}}},
                            true);
        TfFormBase::setTablaPerfiles(&perfiles);
        // The tables are closed before their parameters change and are left closed, so that the
        // next opening uses the session's branch and user type with a blank customer, not the rows
        // of an earlier opening.
        for (MemTable* t : {&fcdmMantenimientos->tbClientes, &fcdmMantenimientos->tbCliDep, &fcdmMantenimientos->tbCliDirHab}) {
            t->close();
            t->setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
            t->setParam(u"V_TIPO_USU"_s, SesionActiva.TipoUsuario);
            t->setParam(u"V_COD_CLI"_s, u" "_s);
        }
        fcdmMantenimientos->tbCliDep.setParam(u"V_COD_CLI_DEP"_s, u" "_s);
        // The branches as the session opens them at login.
        if (!fcdmConsultas->tbConsAgencias.isActive())
            fcdmConsultas->tbConsAgencias.open();
        // The steps above come first: opening the form may already consult the menu access, the
        // profiles and the lookup tables.
        AbreRecogidas(u"0000000801"_s, moaRecRecogida, u"tsRecogida"_s, 0);
        form = AperturaRecogidas::Instancia(moaRecRecogida);
        if (!form)
            return;
        MemTable& r = recogidas();
        // The read-only mark has to go before edit(), and the form's controls are enabled once the
        // dataset is in editing.
        r.setReadOnly(false);
        r.edit();
        form->HabilitaEdicion(true);
        // A domestic service type: the countries stay disabled.
        for (const QString& pais : {u"bebdCodPais"_s, u"bebdCodPaisDestinos"_s})
            edit(pais)->setEnabled(false);
        form->activateWindow();
        // Qt gives the keyboard focus to widgets of the active window; without this wait foco()
        // could be empty and the focus checks would fail for reasons unrelated to the form.
        activo = QTest::qWaitForWindowActive(form);
    }
    // Undoes the setup in reverse: pending edits are cancelled while the form still owns its data,
    // then the form goes, then the profiles table and the registrations it was using. It also has
    // to work when the constructor returned early and form is null.
    ~RecogidaEditada()
    {
        if (form) {
            recogidas().cancel();
            if (MemTable* d = form->Recogida().Destinos(); d && d->isActive())
                d->cancel();
            delete form.data();
        }
        // The profiles table belongs to s, which is destroyed after this body; the static pointer
        // must not outlive it.
        TfFormBase::setTablaPerfiles(nullptr);
        registros = {};
    }

    MemTable& recogidas() const { return form->Recogida().Recogidas(); }
    // A field with no value reads as an empty string, so comparing with QString() covers both null
    // and empty.
    QString campo(const QString& nombre) const { return recogidas().value(nombre).toString(); }
    // Null when the form has no edit of that name. escribe() checks for it; texto() and pulsa()
    // need a name that exists.
    QLineEdit* edit(const QString& nombre) const { return form->findChild<QLineEdit*>(nombre); }
    QString texto(const QString& nombre) const { return edit(nombre)->text(); }
    DireccionesFormulario& d() const { return *form->PestanaRecogida().Direcciones().Bloques(); }
    QString foco() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // Returns void so that it can use ASSERT. A failure there leaves this helper but not the
    // calling test, which goes on to its next line. The window is activated again in case a dialog
    // took the activation since the last key.
    void escribe(const QString& nombre, const QString& texto)
    {
        if (QApplication::activeWindow() != form) {
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        }
        QLineEdit* e = edit(nombre);
        ASSERT_TRUE(e) << nombre.toStdString();
        testsupport::reescribe(*e, texto);
    }
    // The key is sent to the edit itself and not to the grid of an open drop-down, so Enter and
    // Esc reach the drop-down by way of the edit, as when a user types.
    void pulsa(const QString& nombre, Qt::Key tecla) { QTest::keyClick(edit(nombre), tecla); }
    // The current destinations row, a new one being entered in the destinations' panel.
    MemTable& filaDestinos()
    {
        // Each call adds one more row with I_ID -1 and moves to it, so a test calls this once per
        // fixture. last() must precede edit(), otherwise another row could be the one edited.
        MemTable& d = *form->Recogida().Destinos();
        d.setReadOnly(false);
        if (!d.isActive())
            d.open();
        d.insertRows({{{u"V_COD_REC"_s, u"0000000801"_s}, {u"I_ID"_s, -1}}}, true);
        d.last();
        d.edit();
        // Hidden widgets cannot take the focus or keys typed by the user, so the edits of the row
        // are shown here. The town code edits are left out and keep their state, since the tests
        // just set their text.
        for (QWidget* w : form->PestanaRecogida().findChildren<QWidget*>())
            if (w->objectName().endsWith(u"Destinos") && !w->objectName().startsWith(u"edCodPob"))
                w->setVisible(true);
        // The two panels take turns: the one for the destinations row is shown and the single
        // recipient's is hidden.
        form->findChild<QWidget*>(u"pnRecogidaDestinoPosDestinos"_s)->setVisible(true);
        form->findChild<QWidget*>(u"pnRecogidaDestinoPos"_s)->setVisible(false);
        return d;
    }
    // The calls in the server's log so far.
    qsizetype llamadas() const { return s.server->callLog().size(); }

    // Declared first, hence built before the constructor changes the session and destroyed after
    // all the other members.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer s;
    QWidget principal;
    QAction acRecogidas;
    // Declared after principal and acRecogidas, so it is destroyed before them and its callbacks
    // cannot be reached once they are gone.
    core::Registration acceso;
    core::Registrations registros;
    // Becomes null by itself if the form is deleted elsewhere, which keeps the destructor from
    // deleting it twice.
    QPointer<TfRecogidas> form;
    bool activo = false;
    QStringList listas;
    std::optional<ClaveDirHab> clave;
    int dialogos = 0;
};

// The fields of a side by their base names.
struct Lado {
    const char* nombre;   // the edits' suffix
    const char* sufijo;   // the fields' suffix
    bool fila;            // the destinations row
};
// With base names "bebdCP" and "V_CP", the sides give bebdCPOri with V_CP_ORI, bebdCPDes with
// V_CP_DES, and bebdCPDesDestinos with plain V_CP in the destinations row.
const Lado lados[] = {{"Ori", "_ORI", false}, {"Des", "_DES", false}, {"DesDestinos", "", true}};

} // namespace

// Enter in a postcode, on each side: the town, province and branch of a postcode of one town, the
// branch and province of towns that agree, the town list when they disagree, a street's postcode.
// The origin shows the round trip of the town's distance; an unknown postcode writes nothing.
TEST(DireccionesRecogida, EnterInAPostcodeOfEachSideResolvesItsTownStreetOrOpensTheTownList)
{
    // 28010 differs from 28001 in that province and branch are written while the town stays as
    // typed. 28020 and 99999 leave the same fields empty; what tells them apart is the call to the
    // town list.
    const struct {
        const char* cp;
        const char* pob;
        const char* pro;
        const char* age;
        const char* kms;   // the origin's edKmsCanOri
        const char* dir;
        const char* lista; // the town list's call, if any
    } casos[] = {
        {"28001", "Valdemora", "28", "000001", "6", "", nullptr},
        {"28010", "Pueblo escrito", "28", "000001", "0", "", nullptr},
        {"28020", "Pueblo escrito", "", "", "0", "", "28020|0|C.P."},
        {"28100", "Valdemora", "28", "000002", "6", "del Parque", nullptr},
        {"99999", "Pueblo escrito", "", "", "0", "", nullptr},
    };
    // A new form for each of the 15 combinations of side and postcode, so nothing resolved for one
    // postcode can pass for the result of the next.
    for (const Lado& l : lados) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(l.nombre) + " " + c.cp);
            RecogidaEditada f;
            ASSERT_TRUE(f.activo);
            const QString s = QString::fromLatin1(l.sufijo);
            MemTable& t = l.fila ? f.filaDestinos() : f.recogidas();
            for (const QString& base : {u"V_COD_PRO"_s, u"V_COD_AGE"_s, u"V_DIR"_s, u"V_CP"_s})
                t.setValue(base + s, core::Variant());
            // A town that no table holds: if it is still there after Enter, nothing was written
            // over it. An empty field could not tell "left alone" from "emptied".
            t.setValue(u"V_POB"_s + s, u"Pueblo escrito"_s);
            f.edit(u"edKmsCanOri"_s)->setText(u"0"_s);
            // Longer than any postcode: no drop-down, so that Enter resolves.
            SesionActiva.TamMinCodPostal = 6;
            const QString cp = u"bebdCP"_s + QString::fromLatin1(l.nombre);
            f.escribe(cp, QString::fromLatin1(c.cp));
            f.pulsa(cp, Qt::Key_Return);
            EXPECT_EQ(t.value(u"V_POB"_s + s).toString(), QString::fromUtf8(c.pob));
            EXPECT_EQ(t.value(u"V_COD_PRO"_s + s).toString(), QString::fromLatin1(c.pro));
            EXPECT_EQ(t.value(u"V_COD_AGE"_s + s).toString(), QString::fromLatin1(c.age));
            EXPECT_EQ(t.value(u"V_DIR"_s + s).toString(), QString::fromUtf8(c.dir));
            // Resolving a recipient must leave the origin's distance at the "0" set above,
            // whatever the postcode.
            EXPECT_EQ(f.texto(u"edKmsCanOri"_s), QString::fromLatin1(std::string(l.nombre) == "Ori" ? c.kms : "0"));
            EXPECT_EQ(f.listas, c.lista ? QStringList{QString::fromUtf8(c.lista)} : QStringList());
            EXPECT_NE(f.foco(), cp) << "the focus moves on";
        }
    }
}

// "28001" opens the towns-by-postcode drop-down; Enter takes its row and goes to the street; after
// Esc the same Enter resolves through the server, and a second identical one fetches nothing.
// "2800" shows none; no channelling only moves the focus; a foreign recipient shows none.
TEST(DireccionesRecogida, ThePostcodeDropDownIsTakenClosedOrNotOfferedAsTheLoginAndTheServiceSay)
{
    {
        // Each block has its own scope so that one fixture is torn down before the next sets the
        // shared session again.
        RecogidaEditada f;
        ASSERT_TRUE(f.activo);
        // The constructor puts TamMinCodPostal at 5: "2800" has 4 characters and falls short,
        // "28001" has 5 and opens the list.
        f.escribe(u"bebdCPOri"_s, u"2800"_s);
        EXPECT_FALSE(abierta(BusquedaPoblacionesCP));
        f.escribe(u"bebdCPOri"_s, u"28001"_s);
        ASSERT_TRUE(abierta(BusquedaPoblacionesCP));
        // Counted after the typing, so that requests made to open the drop-down are not charged to
        // Enter.
        qsizetype antes = f.llamadas();
        f.pulsa(u"bebdCPOri"_s, Qt::Key_Return);
        EXPECT_EQ(f.campo(u"V_POB_ORI"_s), u"Valdemora"_s);
        EXPECT_EQ(f.campo(u"V_COD_AGE_ORI"_s), u"000001"_s);
        EXPECT_EQ(f.texto(u"edKmsCanOri"_s), u"6"_s);
        EXPECT_EQ(f.foco(), u"bebdDirOri"_s);
        EXPECT_EQ(f.llamadas(), antes) << "the drop-down's row needs no server";
        // A street's postcode: the streets-by-postcode row, then the number.
        f.escribe(u"bebdCPOri"_s, u"28100"_s);
        ASSERT_TRUE(abierta(BusquedaCallesCP));
        f.pulsa(u"bebdCPOri"_s, Qt::Key_Return);
        EXPECT_EQ(f.campo(u"V_DIR_ORI"_s), u"del Parque"_s);
        EXPECT_EQ(f.campo(u"V_COD_AGE_ORI"_s), u"000002"_s);
        // The row already brought the street, so the focus goes past it to the number; the
        // previous row had none and stopped at bebdDirOri.
        EXPECT_EQ(f.foco(), u"cdbeNumOri"_s);

        f.escribe(u"bebdCPDes"_s, u"28001"_s);
        ASSERT_TRUE(abierta(BusquedaPoblacionesCP));
        f.pulsa(u"bebdCPDes"_s, Qt::Key_Escape);
        EXPECT_FALSE(abierta(BusquedaPoblacionesCP));
        EXPECT_TRUE(f.form->isVisible()) << "Esc closed the drop-down, not the form";
        EXPECT_EQ(f.recogidas().state(), MemTable::State::Edit);
        // Counted again after Esc: with the drop-down closed, the same key now takes the path
        // through the server.
        antes = f.llamadas();
        f.pulsa(u"bebdCPDes"_s, Qt::Key_Return);
        EXPECT_EQ(f.campo(u"V_POB_DES"_s), u"Valdemora"_s);
        EXPECT_GT(f.llamadas(), antes) << "resolved through the server's channelling towns";
        f.escribe(u"bebdCPDes"_s, u"28001"_s);
        // Typing the postcode again can open the drop-down again. It has to be closed, or Enter
        // would take its row and the unchanged count would prove nothing about the repeated
        // lookup.
        f.pulsa(u"bebdCPDes"_s, Qt::Key_Escape);
        antes = f.llamadas();
        f.pulsa(u"bebdCPDes"_s, Qt::Key_Return);
        EXPECT_EQ(f.llamadas(), antes) << "the same fragment is not fetched again";
    }
    {
        RecogidaEditada f(false);
        ASSERT_TRUE(f.activo);
        f.recogidas().setValue(u"V_POB_ORI"_s, u"Pueblo escrito"_s);
        f.escribe(u"bebdCPOri"_s, u"28001"_s);
        EXPECT_FALSE(abierta(BusquedaPoblacionesCP));
        f.pulsa(u"bebdCPOri"_s, Qt::Key_Return);
        EXPECT_EQ(f.campo(u"V_POB_ORI"_s), u"Pueblo escrito"_s);
        EXPECT_NE(f.foco(), u"bebdCPOri"_s);
        // "Valde" has 5 characters and the minimum is 4, so it is the lack of channelling, not the
        // length, that keeps the town list shut.
        f.escribe(u"bebdPobOri"_s, u"Valde"_s);
        EXPECT_FALSE(abierta(BusquedaPoblaciones));
    }
    {
        RecogidaEditada f;
        ASSERT_TRUE(f.activo);
        // An international service enables the country.
        f.edit(u"bebdCodPais"_s)->setEnabled(true);
        f.recogidas().setValue(u"V_POB_DES"_s, u"Pueblo escrito"_s);
        // Again long enough for the drop-down: what stops it here is the recipient's enabled
        // country.
        f.escribe(u"bebdCPDes"_s, u"28001"_s);
        EXPECT_FALSE(abierta(BusquedaPoblacionesCP));
        f.pulsa(u"bebdCPDes"_s, Qt::Key_Return);
        EXPECT_EQ(f.campo(u"V_POB_DES"_s), u"Pueblo escrito"_s);
    }
}

// A usual address by the drop-down that follows the name, by Enter on a whole name shorter than
// the drop-down's start, and the list when a short name matches none ("O'B", its quote doubled).
TEST(DireccionesRecogida, AUsualAddressComesFromTheNamesDropDownOrFromEnterOnItsWholeName)
{
    RecogidaEditada f;
    ASSERT_TRUE(f.activo);
    int listas = 0;
    // listas is declared before the registration that refers to it, and the registration after the
    // fixture, so it is released first at the end of the test. The double counts its openings and
    // returns false, like a cancelled list.
    core::Registration lista = RegistraFormularioLista(u"TfManConsCliDirHab"_s, [&listas] {
        return std::unique_ptr<ListFormInterface>(new ListaPrueba(&fcdmMantenimientos->tbCliDirHab, [&listas](MemTable&) {
            ++listas;
            return false;
        }));
    });
    // "libr" has exactly the 4 characters that TamMinBusqAsist asks for, and it finds "Librería
    // Centro" regardless of case.
    f.escribe(u"bebdNomDes"_s, u"libr"_s);
    ASSERT_TRUE(abierta(BusquedaDirHabituales));
    f.pulsa(u"bebdNomDes"_s, Qt::Key_Return);
    EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Librería Centro"_s);
    EXPECT_EQ(f.campo(u"V_DIR_DES"_s), u"Plaza Nueva"_s);
    EXPECT_EQ(f.campo(u"V_CP_DES"_s), u"28001"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000001"_s);
    EXPECT_EQ(f.campo(u"V_COD_PRO_DES"_s), u"28"_s);
    EXPECT_NE(f.foco(), u"bebdNomDes"_s);

    // "Taller Monteviejo" has 17 characters, under this minimum of 30, so no drop-down opens and
    // Enter has to look the whole name up by itself.
    SesionActiva.TamMinBusqAsist = 30;
    f.escribe(u"bebdNomOri"_s, u"Taller Monteviejo"_s);
    f.pulsa(u"bebdNomOri"_s, Qt::Key_Return);
    EXPECT_EQ(f.campo(u"V_CP_ORI"_s), u"28020"_s);
    EXPECT_EQ(f.campo(u"V_POB_ORI"_s), u"Monteviejo"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_ORI"_s), u"000001"_s) << "resolved: the address does not force its own";
    EXPECT_EQ(f.texto(u"edKmsCanOri"_s), u"42"_s);
    // Both addresses so far were found without falling back on the customer's list.
    EXPECT_EQ(listas, 0);

    f.escribe(u"bebdNomOri"_s, u"O'B"_s);
    f.pulsa(u"bebdNomOri"_s, Qt::Key_Return);
    EXPECT_EQ(listas, 1) << "no address of that name: the customer's list";
    // The search by name narrows this shared filter; left narrowed, the next search would look
    // among the wrong addresses.
    EXPECT_EQ(fcdmMantenimientos->tbCliDirHab.filter(), u"V_COD_CLI = '00001'"_s) << "put back to the customer's";
}

// The name's first button, the customer's list: the chosen address into the sender with its
// contact and remarks, the branch resolved and its hint refreshed; Cancel on the recipient copies
// nothing.
TEST(DireccionesRecogida, TheNamesListButtonCopiesTheChosenAddressIntoItsSide)
{
    RecogidaEditada f;
    ASSERT_TRUE(f.activo);
    // Held by reference in the callback: setting it to false further down turns the same
    // registered list into one that is cancelled.
    bool acepta = true;
    core::Registration lista = RegistraFormularioLista(u"TfManConsCliDirHab"_s, [&acepta] {
        return std::unique_ptr<ListFormInterface>(new ListaPrueba(&fcdmMantenimientos->tbCliDirHab, [&acepta](MemTable& t) {
            // With acepta false, locate() is not run and the table stays on its row. With it true,
            // a FERRUIZ that is not found also counts as a cancelled list, and the checks on the
            // name fail.
            return acepta && t.locate(u"V_COD"_s, core::Variant(u"FERRUIZ"_s));
        }));
    });
    // Emptied first, so that a text found afterwards can only have come from the chosen address.
    f.form->PestanaRecogida().MuestraHintAgenciaOrigen(QString());
    auto* nombre = f.form->findChild<widgets::ButtonEdit*>(u"bebdNomOri"_s);
    nombre->setFocus();
    nombre->clickButton(0);
    EXPECT_EQ(f.campo(u"V_NOM_ORI"_s), u"Ferretería Hermanos Ruiz"_s);
    EXPECT_EQ(f.campo(u"V_PISO_ORI"_s), u"Bajo"_s);
    EXPECT_TRUE(f.campo(u"V_PERS_CONTACTO"_s).startsWith(u"Anton"_s));
    EXPECT_EQ(f.campo(u"V_COD_AGE_ORI"_s), u"000001"_s);
    EXPECT_FALSE(f.form->PestanaRecogida().HintAgenciaOrigen().isEmpty()) << "the origin branch's hint";

    acepta = false;
    const QString antes = f.campo(u"V_NOM_DES"_s);
    f.form->findChild<widgets::ButtonEdit*>(u"bebdNomDes"_s)->clickButton(0);
    EXPECT_EQ(f.campo(u"V_NOM_DES"_s), antes);
}

// Without channelling nothing is resolved: the sender keeps the address's own branch, a recipient
// its channelling one.
TEST(DireccionesRecogida, WithoutChannellingTheListGivesTheSenderItsOwnBranchAndTheRecipientTheChannellingOne)
{
    RecogidaEditada f(false);
    ASSERT_TRUE(f.activo);
    core::Registration lista = RegistraFormularioLista(u"TfManConsCliDirHab"_s, [] {
        return std::unique_ptr<ListFormInterface>(new ListaPrueba(&fcdmMantenimientos->tbCliDirHab, [](MemTable& t) {
            return t.locate(u"V_COD"_s, core::Variant(u"TALLMONTE"_s));
        }));
    });
    // Both sides take the same address, TALLMONTE, whose two branches differ. If the sides were
    // mixed up, one of the two codes would be wrong.
    for (const auto& [nombre, campo, agencia] : {std::tuple{u"bebdNomOri"_s, u"V_COD_AGE_ORI"_s, u"000001"_s},
                                                 std::tuple{u"bebdNomDes"_s, u"V_COD_AGE_DES"_s, u"000002"_s}}) {
        SCOPED_TRACE(nombre.toStdString());
        auto* e = f.form->findChild<widgets::ButtonEdit*>(nombre);
        e->setFocus();
        e->clickButton(0);
        EXPECT_EQ(f.campo(campo), agencia);
    }
}

// A postcode the local towns hold but the server's channelling does not: branch and province stay.
TEST(DireccionesRecogida, AnEmptyChannellingResultKeepsTheBranchAndProvince)
{
    RecogidaEditada f;
    ASSERT_TRUE(f.activo);
    // The extra town is added to the client's table once this has run. The server is not told of
    // it, which is what makes its channelling result empty.
    f.d().PreparaCallejero();
    MemTable& cp = fcdmConsultas->tbConsPoblaCP;
    cp.insertRows({{{u"V_POB"_s, u"Solo local"_s}, {u"V_COD_PRO"_s, u"45"_s}, {u"V_CP"_s, u"45999"_s}, {u"V_COD_AGE"_s, u"000002"_s},
                    {u"I_COD"_s, 999}}},
                  true);
    // Values unlike those of the added row (45 and 000002), so that a copy taken from the local
    // town would show in the checks.
    f.recogidas().setValue(u"V_COD_AGE_ORI"_s, u"000001"_s);
    f.recogidas().setValue(u"V_COD_PRO_ORI"_s, u"28"_s);
    SesionActiva.TamMinCodPostal = 6;
    f.escribe(u"bebdCPOri"_s, u"45999"_s);
    f.pulsa(u"bebdCPOri"_s, Qt::Key_Return);
    EXPECT_EQ(f.campo(u"V_COD_AGE_ORI"_s), u"000001"_s);
    EXPECT_EQ(f.campo(u"V_COD_PRO_ORI"_s), u"28"_s);
    // No rows is not the same as towns that disagree: the list is not offered.
    EXPECT_TRUE(f.listas.isEmpty());
}

// Enter in a town edit: a login of kind 3 or more filters the cached towns, without the server.
TEST(DireccionesRecogida, ATownSearchOfALoginOfKindThreeSendsNoRequest)
{
    RecogidaEditada f;
    ASSERT_TRUE(f.activo);
    f.recogidas().setValue(u"V_CP_ORI"_s, core::Variant());
    // Changed after the fixture, so that the pickup is opened under the usual login and just the
    // search runs under this one.
    SesionActiva.TipoLogin = LoginKind::Other;
    f.escribe(u"bebdPobOri"_s, u"L'Hospitalet"_s);
    // Closes any drop-down the typing opened; otherwise Enter would take its row and the search in
    // the cached towns would not run. The apostrophe of the name also has to get through the
    // filter's quoting.
    f.pulsa(u"bebdPobOri"_s, Qt::Key_Escape);
    const qsizetype antes = f.llamadas();
    f.pulsa(u"bebdPobOri"_s, Qt::Key_Return);
    EXPECT_EQ(f.llamadas(), antes);
    EXPECT_EQ(f.campo(u"V_CP_ORI"_s), u"08901"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_ORI"_s), u"000002"_s);
    EXPECT_EQ(f.texto(u"edKmsCanOri"_s), u"60"_s);
    EXPECT_EQ(fcdmConsultas->tbConsPobla.filter(), QString()) << "the cached towns' filter is put back";
}

// F3 on a name: nothing under another charge branch; the code beats the reference; a shared
// reference opens the list, whose Cancel copies nothing; a forced branch stays, another is resolved.
TEST(DireccionesRecogida, F3LoadsAUsualAddressByCodeOrReferenceOnlyForTheLoginBranchsCharges)
{
    RecogidaEditada f;
    ASSERT_TRUE(f.activo);
    // -1 means that the list was not opened, which a count of 0 addresses would not tell.
    int listadas = -1;
    core::Registration lista = RegistraFormularioLista(u"TfManConsCliDirHab"_s, [&listadas] {
        return std::unique_ptr<ListFormInterface>(new ListaPrueba(&fcdmMantenimientos->tbCliDirHab, [&listadas](MemTable& t) {
            listadas = t.recordCount();
            return false;
        }));
    });
    MemTable& r = f.recogidas();
    r.setValue(u"V_COD_AGE_CARGO"_s, u"000002"_s);
    f.clave = ClaveDirHab{u"ALMFUENTE"_s, {}};
    f.escribe(u"bebdNomOri"_s, u"x"_s);
    f.pulsa(u"bebdNomOri"_s, Qt::Key_F3);
    EXPECT_EQ(f.dialogos, 0) << "another branch's charge opens nothing";

    r.setValue(u"V_COD_AGE_CARGO"_s, u"000001"_s);
    // Code and reference point to different addresses, which is why the name loaded here is
    // compared with the one that the reference alone brings later.
    f.clave = ClaveDirHab{u"ALMFUENTE"_s, u"R-MONTE"_s};
    f.pulsa(u"bebdNomOri"_s, Qt::Key_F3);
    EXPECT_EQ(f.dialogos, 1);
    const QString almacen = f.campo(u"V_NOM_ORI"_s);
    EXPECT_FALSE(almacen.isEmpty());
    // The same side goes from 000002 to 000001 with the next address, so the second result cannot
    // be a leftover of the first.
    EXPECT_EQ(f.campo(u"V_COD_AGE_ORI"_s), u"000002"_s) << "B_MOD_AGE_CAN keeps the address's branch";

    f.clave = ClaveDirHab{{}, u"R-MONTE"_s};
    f.pulsa(u"bebdNomOri"_s, Qt::Key_F3);
    EXPECT_NE(f.campo(u"V_NOM_ORI"_s), almacen);
    EXPECT_EQ(f.campo(u"V_COD_AGE_ORI"_s), u"000001"_s) << "without the flag the resolved branch wins";

    const QString antes = f.campo(u"V_NOM_DES"_s);
    f.clave = ClaveDirHab{{}, u"R-CENTRO"_s};
    // Writes back the name already there, so that the field has a known value to compare after the
    // list is cancelled.
    f.escribe(u"bebdNomDes"_s, antes);
    f.pulsa(u"bebdNomDes"_s, Qt::Key_F3);
    EXPECT_EQ(listadas, 2) << "the addresses sharing the reference";
    EXPECT_EQ(f.campo(u"V_NOM_DES"_s), antes) << "Cancel copies nothing";

    // An unknown code is not treated like a cancelled list: Cancel left the name as it was, while
    // this clears the recipient's fields.
    f.clave = ClaveDirHab{u"NINGUNA"_s, {}};
    f.pulsa(u"bebdNomDes"_s, Qt::Key_F3);
    for (const QString& campo : {u"V_NOM_DES"_s, u"V_CP_DES"_s, u"V_POB_DES"_s, u"V_DIR_DES"_s, u"V_OBS_DES"_s})
        EXPECT_EQ(f.campo(campo), QString()) << campo.toStdString() << ": a code of no address empties the side";
    // The address taken brings its notice defaults into the recipient's notices.
    f.clave = ClaveDirHab{u"FERRUIZ"_s, {}};
    f.pulsa(u"bebdNomDes"_s, Qt::Key_F3);
    EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Ferretería Hermanos Ruiz"_s);
    const MemTable& avisos = *f.form->Recogida().Tablas().tbRecAvisos;
    const QStringList marcadas = testsupport::avisosMarcados(avisos);
    EXPECT_TRUE(marcadas.contains(u"B_DES_ALTA_SMS"_s) && marcadas.contains(u"B_DES_REP_EMAIL"_s)) << marcadas.join(u' ').toStdString();
    EXPECT_EQ(avisos.value(u"V_DES_MOVILES"_s).toString(), u"600123456"_s);
}

// The usual addresses filter quotes the customer's code; 12.25 km resolved for the origin shows 25.
TEST(DireccionesRecogida, TheCustomerFilterQuotesItsCodeAndTheOriginDistanceRoundsHalfAway)
{
    RecogidaEditada f;
    ASSERT_TRUE(f.activo);
    f.edit(u"bebdCodCli"_s)->setText(u"O'B"_s);
    f.d().FiltraDirHabCliente();
    EXPECT_EQ(fcdmMantenimientos->tbCliDirHab.filter(), u"V_COD_CLI = 'O''B'"_s);
    f.d().FiltraDirHabReferencia(u"R'1"_s);
    // Each quote inside a value is doubled, O'B becoming 'O''B', since a single one would end the
    // literal early. The reference is added to the customer's condition and does not replace it.
    EXPECT_EQ(fcdmMantenimientos->tbCliDirHab.filter(), u"V_COD_CLI = 'O''B' and V_REF = 'R''1'"_s);

    MemTable& r = f.recogidas();
    // Written straight into the dataset, without keys, so that the distance can only come from the
    // call to CalculaKmsOrigen() below.
    r.setValue(u"V_CP_ORI"_s, u"28777"_s);
    r.setValue(u"V_POB_ORI"_s, u"Doce y Cuarto"_s);
    r.setValue(u"V_DIR_ORI"_s, core::Variant());
    f.form->PestanaRecogida().Direcciones().CalculaKmsOrigen();
    // 2 x 12.25 is 24.5, shown as 25; rounding halves to the even number, or cutting the decimals,
    // would give 24.
    EXPECT_EQ(f.texto(u"edKmsCanOri"_s), u"25"_s);
}

// A drop-down hangs one pixel over its edit's bottom, as wide as the edit (the town's for a
// postcode), 100 high, its short columns fixed and the first taking the rest, at two widths.
TEST(DireccionesRecogida, TheDropDownsLieUnderTheirEditsAtAnyWidth)
{
    RecogidaEditada f;
    ASSERT_TRUE(f.activo);
    for (const int ancho : {1000, 1300}) {
        SCOPED_TRACE(ancho);
        f.form->resize(ancho, f.form->height());
        // Lets the layout settle after the resize; measured earlier, the edits could still have
        // their old positions.
        QCoreApplication::processEvents();
        // The first width leaves 28001 here; cleared, both widths start the town search alike.
        f.recogidas().setValue(u"V_CP_DES"_s, core::Variant());
        f.escribe(u"bebdPobDes"_s, u"Valde"_s);
        ASSERT_TRUE(abierta(BusquedaPoblaciones));
        const QLineEdit* pob = f.edit(u"bebdPobDes"_s);
        const QWidget* g = BusquedaPoblaciones.rejilla;
        const QPoint enForm = pob->mapTo(f.form, QPoint(0, 0));
        // Positions are compared in the form's coordinates, as edit and grid can have different
        // parents. An edit at y 200 and 21 high puts the grid at 220, over the edit's last line of
        // pixels.
        EXPECT_EQ(g->mapTo(f.form, QPoint(0, 0)), QPoint(enForm.x(), enForm.y() + pob->height() - 1));
        EXPECT_EQ(g->width(), pob->width());
        EXPECT_EQ(g->height(), 100);
        f.pulsa(u"bebdPobDes"_s, Qt::Key_Escape);
        f.escribe(u"bebdCPDes"_s, u"28001"_s);
        ASSERT_TRUE(abierta(BusquedaPoblacionesCP));
        const QLineEdit* cp = f.edit(u"bebdCPDes"_s);
        const QPoint cpForm = cp->mapTo(f.form, QPoint(0, 0));
        // The left side and the width come from the town's edit and the height from the
        // postcode's, so the list is wider than the field it serves.
        EXPECT_EQ(BusquedaPoblacionesCP.rejilla->mapTo(f.form, QPoint(0, 0)), QPoint(enForm.x(), cpForm.y() + cp->height() - 1));
        EXPECT_EQ(BusquedaPoblacionesCP.rejilla->width(), pob->width());
        f.pulsa(u"bebdCPDes"_s, Qt::Key_Escape);
    }
}

// Typing a street of the town taken offers its streets on each side; Enter takes the row, Esc
// closes the drop-down, leaving the edit hides it.
TEST(DireccionesRecogida, TheStreetDropDownIsTakenClosedAndHiddenOnEachSide)
{
    for (const Lado& l : lados) {
        SCOPED_TRACE(l.nombre);
        RecogidaEditada f;
        ASSERT_TRUE(f.activo);
        const QString n = QString::fromLatin1(l.nombre);
        const QString s = QString::fromLatin1(l.sufijo);
        MemTable& t = l.fila ? f.filaDestinos() : f.recogidas();
        // Fuentelsol, town 11, has CL Larga.
        f.edit(u"edCodPob"_s + n)->setText(u"11"_s);
        const QString dir = u"bebdDir"_s + n;
        // The town code alone decides whose streets are offered, with no town searched first;
        // "Larg" just reaches the minimum of 4 characters.
        f.escribe(dir, u"Larg"_s);
        ASSERT_TRUE(abierta(BusquedaCalles));
        f.pulsa(dir, Qt::Key_Escape);
        EXPECT_FALSE(abierta(BusquedaCalles));
        EXPECT_TRUE(f.form->isVisible());
        // Moves the focus away so that the second typing enters the street anew after Esc, and the
        // drop-down is offered again.
        f.edit(u"cdbeNum"_s + n)->setFocus();
        f.escribe(dir, u"Larga"_s);
        ASSERT_TRUE(abierta(BusquedaCalles));
        f.pulsa(dir, Qt::Key_Return);
        EXPECT_FALSE(abierta(BusquedaCalles));
        EXPECT_EQ(t.value(u"V_DIR"_s + s).toString(), u"Larga"_s);
        EXPECT_EQ(t.value(u"V_TIPO_VIA"_s + s).toString(), u"CL"_s);
        EXPECT_EQ(f.foco(), u"cdbeNum"_s + n);
        f.escribe(dir, u"Larg"_s);
        ASSERT_TRUE(abierta(BusquedaCalles));
        // No key this time: the loss of focus by itself has to hide the grid.
        f.edit(u"cdbeNum"_s + n)->setFocus();
        EXPECT_FALSE(abierta(BusquedaCalles)) << "leaving the street hides it";
    }
}

// F4 keeps the side's address as a usual address: the record of each side, which reaches
// CLI_DIR_HAB over HTTP.
TEST(DireccionesRecogida, F4ProposesTheSidesAddressWithItsNoticesAndKeepsIt)
{
    RecogidaEditada f;
    ASSERT_TRUE(f.activo);
    MemTable& r = f.recogidas();
    const std::pair<const char*, const char*> campos[] = {
        {"V_NOM_ORI", "Remite S.L."}, {"V_CP_ORI", "28001"},  {"V_POB_ORI", "Valdemora"},     {"V_COD_AGE_ORI", "000001"},
        {"V_NOM_DES", "Destino S.A."}, {"V_CP_DES", "28010"}, {"V_POB_DES", "Fuentelsol"},    {"V_COD_AGE_DES", "000002"},
        {"V_OBS", "Llamar antes"},   {"V_OBS_DES", "Muelle 3"}, {"V_PERS_CONTACTO", "Ana"},
    };
    for (const auto& [c, v] : campos)
        r.setValue(QLatin1String(c), QString::fromUtf8(v));
    // One flag and one contact are set for each party, so that a proposal that took the other
    // party's notices would show.
    MemTable& avisos = *f.form->Recogida().Tabla(FuenteRecogida::Avisos);
    avisos.setReadOnly(false);
    if (!avisos.isActive())
        avisos.open();
    // Values can only be set on a row being entered or edited, and the pickup may have no notices
    // row yet.
    avisos.isEmpty() ? avisos.append() : avisos.edit();
    avisos.setValue(u"B_REM_INCI_SMS"_s, true);
    avisos.setValue(u"B_DES_FIN_EMAIL"_s, true);
    avisos.setValue(u"V_REM_MOVILES"_s, u"600000001"_s);
    avisos.setValue(u"V_DES_DIR_EMAILS"_s, u"des@example.com"_s);

    // Holds copies, because the dialog whose values they are has closed by the time they are
    // compared.
    struct Propuesta {
        QString nombre, canaliza, obs, contacto, moviles, emails;
        bool remInci, desFin;
    };
    const auto propuesta = [&](const QString& edit, const QString& codigo) {
        Propuesta p;
        // Prepared before F4 is pressed: the dialog opens and is answered inside that key press,
        // so nothing after it could fill it in. The callback copies the proposal before typing the
        // code and accepting.
        testsupport::alMostrarse<TfGrabaCliDirHab>([&](TfGrabaCliDirHab& d) {
            const TStructCliDirHab& e = d.Estructura();
            p = {e.V_NOM, e.V_COD_AGE_CAN, e.V_OBS, e.V_PERS_CONTACTO, e.V_TLF_MOVILES, e.V_EMAILS,
                 e.Aviso(u"B_REC_AVI_RE_GEN_INC_SMS"), e.Aviso(u"B_REC_AVI_DEST_FIN_EMAIL")};
            EXPECT_EQ(e.V_COD_CLI, u"00001"_s);
            EXPECT_EQ(e.V_COD_AGE, u"000001"_s);
            EXPECT_FALSE(e.B_MOD_AGE_CAN);
            d.cdbeCodigo()->setFocus();
            QTest::keyClicks(d.cdbeCodigo(), codigo);
            QTest::mouseClick(d.findChild<QPushButton*>(u"bAcepta"_s), Qt::LeftButton);
        });
        MessageBoxRecorder cajas(QMessageBox::Yes);
        f.edit(edit)->setFocus();
        f.pulsa(edit, Qt::Key_F4);
        return p;
    };
    const Propuesta rem = propuesta(u"bebdNomOri"_s, u"REMREC"_s);
    EXPECT_EQ(rem.nombre, u"Remite S.L."_s);
    EXPECT_EQ(rem.canaliza, u"000001"_s);
    EXPECT_EQ(rem.obs, u"Llamar antes"_s);
    EXPECT_EQ(rem.contacto, u"Ana"_s);
    EXPECT_EQ(rem.moviles, u"600000001"_s);
    EXPECT_TRUE(rem.remInci);
    EXPECT_FALSE(rem.desFin);

    const Propuesta des = propuesta(u"bebdNomDes"_s, u"DESREC"_s);
    EXPECT_EQ(des.nombre, u"Destino S.A."_s);
    EXPECT_EQ(des.canaliza, u"000002"_s);
    EXPECT_EQ(des.obs, u"Muelle 3"_s);
    // The contact person belongs to the sender: "Ana" must not turn up in a recipient's address.
    EXPECT_EQ(des.contacto, QString());
    EXPECT_EQ(des.emails, u"des@example.com"_s);
    EXPECT_FALSE(des.remInci);
    EXPECT_TRUE(des.desFin);

    MemTable& d = f.filaDestinos();
    d.setValue(u"V_NOM"_s, u"Fila C.B."_s);
    d.setValue(u"V_COD_AGE"_s, u"000002"_s);
    d.setValue(u"V_OBS"_s, u"Puerta B"_s);
    d.setValue(u"V_DES_MOVILES"_s, u"600000003"_s);
    // The notices table still has this flag set to true, so false in the proposal shows that a
    // destinations row brings its own notices and not the pickup's.
    d.setValue(u"B_DES_FIN_EMAIL"_s, false);
    const Propuesta fila = propuesta(u"bebdNomDesDestinos"_s, u"FILAREC"_s);
    EXPECT_EQ(fila.nombre, u"Fila C.B."_s);
    EXPECT_EQ(fila.canaliza, u"000002"_s);
    EXPECT_EQ(fila.obs, u"Puerta B"_s);
    EXPECT_EQ(fila.contacto, QString());
    EXPECT_EQ(fila.moviles, u"600000003"_s);
    EXPECT_FALSE(fila.desFin);

    MemTable& dirHab = fcdmMantenimientos->tbCliDirHab;
    // Closing and opening loads the rows again, so the three codes are looked for among what was
    // stored and not among what the dialog left in memory.
    dirHab.close();
    dirHab.open();
    // The customer's filter, or a narrower one left by a search, could hide the new rows from
    // locate().
    dirHab.setFiltered(false);
    for (const QString& codigo : {u"REMREC"_s, u"DESREC"_s, u"FILAREC"_s})
        EXPECT_TRUE(dirHab.locate(u"V_COD"_s, core::Variant(codigo))) << codigo.toStdString();
}
