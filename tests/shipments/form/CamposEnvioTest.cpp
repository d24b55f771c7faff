/*
 * Checks what typing, picking or pasting a code does to the shipment and to the fields that depend
 * on it. Tests whose name starts with "Alone" run the rules over the local tables of
 * CamposEnvioSolos; the others drive the whole form through NuevoEnvio. The codes form a chain
 * from charge branch to customer to department: a change above empties or refills what lies below,
 * and the address of a customer or department goes to the origin or the destination depending on
 * its branch and on whether the shipment is being entered or edited. The time window, the delivery
 * note and a destination's documents are covered too.
 */
#include "shipments/form/CamposEnvio.h"

#include "shipments/form/CamposDestinoEnvio.h"
#include "framework/forms/CampoCodigo.h"
#include "shipments/form/PaginaDatosEnvio.h"

#include "data/ListFormInterface.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/GridView.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DataLink.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/AperturaEnvios.h"
#include "shipments/RegistraEnvios.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/TfEnvios.h"
#include "tests/shipments/NuevoEnvio.h"
#include "tests/shipments/form/CamposEnvioSolos.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/Printers.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace shipmentstest;
using dataset::MemTable;

TEST(CamposEnvio, BranchCodesArePaddedAndAChangedChargeBranchEmptiesCustomerAndDepartment)
{
    // The shipment starts with charge branch 000001, so typing 1 pads to the same code and changes
    // nothing. An unknown or closed branch is stored as empty, which is a change too, so the
    // customer goes with it. A null name means that the description is not checked.
    const struct {
        const char* tecleado;
        const char* guardado; // the charge branch stored
        const char* nombre;
        bool vacia; // customer and department emptied
    } casos[] = {
        {"12", "000012", "Agencia Doce", true},
        {"99", "", "", true},           // unknown
        {"13", "", "", true},           // closed
        {"1", "000001", nullptr, false}, // unchanged
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        NuevoEnvio f;
        ASSERT_TRUE(f.activo);
        MemTable& e = f.envios();
        // Customer, department and description are set directly, without their exits, so no lookup
        // runs and the only thing that can empty them is the charge branch typed next.
        e.setValue(u"V_COD_CLI"_s, u"00001"_s);
        e.setValue(u"V_COD_CLI_DEP"_s, u"DEP1"_s);
        f.control<QLineEdit>(u"edCodCli"_s)->setText(u"Cliente de demostración"_s);
        f.teclea(u"bebdCodAgeCargo"_s, QString::fromLatin1(c.tecleado));
        EXPECT_EQ(f.campo(u"V_COD_AGE_CARGO"_s), QString::fromLatin1(c.guardado));
        if (c.nombre) {
            EXPECT_EQ(f.texto(u"edCodAgeCargo"_s), QString::fromUtf8(c.nombre));
        }
        EXPECT_EQ(f.campo(u"V_COD_CLI"_s).isEmpty(), c.vacia);
        EXPECT_EQ(f.campo(u"V_COD_CLI_DEP"_s).isEmpty(), c.vacia);
        EXPECT_EQ(f.texto(u"edCodCli"_s).isEmpty(), c.vacia);
    }

    // The destination and origin branches pad the same way; a branch's hint is its phone and fax.
    // (The destination branch comes from the route while editing: its exit runs unasked.)
    NuevoEnvio f;
    ASSERT_TRUE(f.activo);
    // The window remembers the text an edit had when it was entered, and an equal text on leaving
    // is no change. Emptying it makes the 7 count as typed.
    f.form->setStrContenido(QString());
    f.control<QLineEdit>(u"bebdCodAgeDes"_s)->setText(u"7"_s);
    f.form->Campos().Destino().bebdCodAgeDesExit();
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000007"_s);
    EXPECT_EQ(f.texto(u"edCodAgeDes"_s), u"Agencia Siete"_s);
    EXPECT_EQ(f.form->Campos().HintAgeDes(), u"Tlf. 910700700\rFax 910700701"_s);
    // The same hint serves twice: its lines are split by a carriage return in the stored text and
    // by a line feed in the tooltip.
    EXPECT_EQ(f.control(u"bebdCodAgeDes"_s)->toolTip(), u"Tlf. 910700700\nFax 910700701"_s);
    f.teclea(u"bebdCodAgeOri"_s, u"2"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_ORI"_s), u"000002"_s);
}

TEST(CamposEnvio, ACustomerFillsTheEmptyAddressAndAsksBeforeOverwritingOne)
{
    // No is the answer to a question for which nothing else has been queued.
    MessageBoxRecorder cajas(QMessageBox::No);
    {
        // Another branch's customer, while entering: its address goes to the destination, whose
        // branch becomes the charge branch.
        NuevoEnvio f;
        ASSERT_TRUE(f.activo);
        // The charge branch has to come first: the customer is looked up under it, and changing it
        // afterwards would empty the customer.
        f.teclea(u"bebdCodAgeCargo"_s, u"2"_s);
        f.teclea(u"bebdCodCli"_s, u"00011"_s);
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(f.texto(u"edCodCli"_s), u"Almacenes Norte S.A."_s);
        EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Almacenes Norte S.A."_s);
        EXPECT_EQ(f.campo(u"V_PISO_DES"_s), u"2º A"_s);
        EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000002"_s);
        EXPECT_EQ(f.texto(u"edCodAgeDes"_s), u"Agencia Norte"_s);
        // The address goes to one block only, so the origin stays empty.
        EXPECT_TRUE(f.campo(u"V_NOM_ORI"_s).isEmpty());
        // Its notice defaults come too: the sender's numbers and flags, the recipient's flags.
        const MemTable& avisos = fcdmMantenimientos->tbEnvAvisos;
        EXPECT_EQ(avisos.value(u"V_REM_MOVILES"_s).toString(), u"655678901"_s);
        EXPECT_TRUE(avisos.value(u"V_DES_MOVILES"_s).toString().isEmpty());
        EXPECT_TRUE(avisos.value(u"B_DES_ALTA_SMS"_s).toBool());
        EXPECT_FALSE(avisos.value(u"B_DES_REP_SMS"_s).toBool());
        // Entering another branch's customer shows whether it allows shipments at its charge.
        auto* autorizacion = f.control<QLabel>(u"lbCliAutEnvASuCar"_s);
        EXPECT_TRUE(autorizacion->isVisibleTo(f.form));
        EXPECT_EQ(autorizacion->text(), u"El cliente autoriza envíos a su cargo"_s);

        // Over data the question comes; No keeps the address.
        f.teclea(u"bebdCodCli"_s, u"00012"_s);
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Confirmación"_s);
        EXPECT_EQ(cajas.boxes()[0].text, u"¿Desea cargar los datos del cliente en destino?"_s);
        EXPECT_EQ(f.campo(u"V_COD_CLI"_s), u"00012"_s);
        EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Almacenes Norte S.A."_s);
        EXPECT_EQ(autorizacion->text(), u"El cliente no autoriza envíos a su cargo"_s);
    }
    cajas.clear();
    {
        // The own branch's customer goes to the origin; Yes overwrites it.
        NuevoEnvio f;
        ASSERT_TRUE(f.activo);
        // One filled field in the origin is enough to bring up the question.
        f.envios().setValue(u"V_NOM_ORI"_s, u"Remitente anterior"_s);
        // The answer must be queued before the code is typed, because the question is raised and
        // answered inside that call.
        cajas.queue(QMessageBox::Yes);
        f.teclea(u"bebdCodCli"_s, u"00002"_s);
        EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea cargar los datos del cliente en origen?"_s});
        EXPECT_EQ(f.campo(u"V_NOM_ORI"_s), u"Papelería Valdemora S.L."_s);
        EXPECT_EQ(f.campo(u"V_TLF_ORI"_s), u"910002208"_s);
        EXPECT_TRUE(f.campo(u"V_NOM_DES"_s).isEmpty());
        EXPECT_FALSE(f.control(u"lbCliAutEnvASuCar"_s)->isVisibleTo(f.form)) << "own branch";
        // The customer's customs defaults come with it.
        EXPECT_TRUE(f.envios().value(u"B_PAGO_DUA_IMP"_s).toBool() || !f.control(u"chbdbPagoDUAImp"_s)->isEnabled());
        // An emptied customer empties the origin without asking.
        cajas.clear();
        f.teclea(u"bebdCodCli"_s, QString());
        EXPECT_TRUE(f.campo(u"V_COD_CLI"_s).isEmpty());
        EXPECT_TRUE(f.texto(u"edCodCli"_s).isEmpty());
    }
}

TEST(CamposEnvio, ADepartmentOfAnotherBranchGoesToTheDestinationWhenEnteringAndToTheOriginWhenEditing)
{
    const struct {
        const char* nombre;
        TfEnvios::TModoDatos modo;
        const char* lado; // the address block that receives it
        const char* otro;
    } casos[] = {
        {"entering", TfEnvios::TModoDatos::modInsercion, "V_NOM_DES", "V_NOM_ORI"},
        {"editing", TfEnvios::TModoDatos::modEdicion, "V_NOM_ORI", "V_NOM_DES"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        MessageBoxRecorder cajas(QMessageBox::Yes);
        NuevoEnvio f(Login::Staff, c.modo);
        ASSERT_TRUE(f.activo);
        MemTable& e = f.envios();
        // Both blocks are emptied field by field, as a single text left in the receiving one would
        // raise the question that must not appear here.
        for (const char* campo : {"V_NOM_ORI", "V_TIPO_VIA_ORI", "V_DIR_ORI", "V_NUM_ORI", "V_PISO_ORI", "V_POB_ORI", "V_CP_ORI",
                                  "V_TLF_ORI", "V_NOM_DES", "V_TIPO_VIA_DES", "V_DIR_DES", "V_NUM_DES", "V_PISO_DES", "V_POB_DES",
                                  "V_CP_DES", "V_TLF_DES"})
            e.setValue(QString::fromLatin1(campo), QString());
        // Branch and customer are written straight to the row. Typing them would run their exits
        // and load the customer's address into a block that has to be empty.
        e.setValue(u"V_COD_AGE_CARGO"_s, u"000002"_s);
        e.setValue(u"V_COD_CLI"_s, u"00011"_s);
        f.teclea(u"bebdCodCliDep"_s, u"LOG"_s);
        EXPECT_EQ(f.campo(u"V_COD_CLI_DEP"_s), u"LOG"_s);
        EXPECT_EQ(f.texto(u"edCodCliDep"_s), u"Logística"_s);
        EXPECT_EQ(f.campo(QString::fromLatin1(c.lado)), u"Logística"_s);
        EXPECT_TRUE(f.campo(QString::fromLatin1(c.otro)).isEmpty());
        EXPECT_TRUE(cajas.boxes().isEmpty()) << "the block was empty";
        // Editing never shows the customer's authorisation.
        if (c.modo == TfEnvios::TModoDatos::modEdicion) {
            // Asked outright to show the authorisation, the form still keeps the label hidden in
            // this mode.
            f.form->Campos().MuestraAutorizacionCargoCliente(true);
            EXPECT_FALSE(f.control(u"lbCliAutEnvASuCar"_s)->isVisibleTo(f.form));
        }
        // A department of another customer is not found.
        f.teclea(u"bebdCodCliDep"_s, u"DEP1"_s);
        EXPECT_TRUE(f.campo(u"V_COD_CLI_DEP"_s).isEmpty());
    }
}

TEST(CamposEnvio, TheCustomersTimeWindowFollowsItsSwitchesAndTheLogin)
{
    // Service type 10 has a time window; customer 00002 allows one, 00001 does not.
    const struct {
        const char* nombre;
        Login login;
        bool trasCancelar; // the window stays enabled once the customer list is cancelled
    } casos[] = {
        {"staff", Login::Staff, true},
        {"customer", Login::Customer, false},
        {"department", Login::Department, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The list includes 10 so that customer and department logins, which are held to it, can
        // type that service type.
        NuevoEnvio f(c.login, TfEnvios::TModoDatos::modInsercion, {u"10"_s, u"24"_s});
        ASSERT_TRUE(f.activo);
        MemTable& e = f.envios();
        CamposEnvio& campos = f.form->Campos();
        f.teclea(u"bebdCodTipoServ"_s, u"10"_s);
        ASSERT_EQ(f.campo(u"V_COD_TIPO_SERV"_s), u"10"_s);
        EXPECT_TRUE(campos.FranjaServicio());
        EXPECT_EQ(f.campo(u"V_COD_SAL_RUTA"_s), u"M"_s) << "the type's route exit";
        EXPECT_EQ(f.texto(u"edCodSalRuta"_s), u"Salida de mañana"_s);
        auto* franja = f.control(u"icbdbFranjaHoraria"_s);
        // For staff the type's time window is enough; a customer or department login also needs
        // the customer's own switch.
        EXPECT_EQ(franja->isEnabled(), c.login == Login::Staff) << "no customer yet";

        // A value to lose: after the list is cancelled it shows whether the window was kept, as M,
        // or emptied to a single space.
        e.setValue(u"V_FRANJA_HORARIA"_s, u"M"_s);
        // Returning false stands for closing the list without choosing a customer.
        f.lista(u"TfManClientes"_s, fcdmMantenimientos->tbClientes, [](MemTable&) { return false; });
        // (A customer's or department's own customer field is locked: its list runs unasked.)
        campos.bebdCodCliPropertiesButtonClick();
        EXPECT_FALSE(campos.FranjaCliente());
        EXPECT_EQ(franja->isEnabled(), c.trasCancelar);
        EXPECT_EQ(f.campo(u"V_FRANJA_HORARIA"_s), c.trasCancelar ? u"M"_s : u" "_s);

        // The agreed schedule turns the time window off.
        if (c.login == Login::Staff) {
            auto* horario = f.control<QCheckBox>(u"chbHorario"_s);
            horario->setChecked(true);
            // setChecked does not emit clicked, so the handler is called by hand.
            campos.chbHorarioClick();
            EXPECT_FALSE(franja->isEnabled());
            EXPECT_EQ(f.campo(u"V_FRANJA_HORARIA"_s), u" "_s);
        }
    }
}

TEST(CamposEnvio, ThePickedCustomerComesFromItsRegisteredList)
{
    MessageBoxRecorder cajas(QMessageBox::Yes);
    NuevoEnvio f;
    ASSERT_TRUE(f.activo);
    f.teclea(u"bebdCodTipoServ"_s, u"10"_s);
    // The callback places the table on 00002, and the true returned by locate counts as accepting
    // that row.
    f.lista(u"TfManClientes"_s, fcdmMantenimientos->tbClientes,
            [](MemTable& t) { return t.locate(u"V_COD"_s, core::Variant(u"00002"_s)); });
    f.pulsaBoton(u"bebdCodCli"_s);
    EXPECT_EQ(f.campo(u"V_COD_CLI"_s), u"00002"_s);
    EXPECT_EQ(f.texto(u"edCodCli"_s), u"Papelería Valdemora S.L."_s);
    // The customer belongs to the form's own branch, so its address goes to the origin.
    EXPECT_EQ(f.campo(u"V_NOM_ORI"_s), u"Papelería Valdemora S.L."_s);
    // Both switches are read from the customer picked, unlike after a cancelled list, where the
    // window's switch is off.
    EXPECT_TRUE(f.form->Campos().FranjaCliente());
    EXPECT_TRUE(f.form->Campos().HorarioCliente());
    EXPECT_TRUE(f.control(u"icbdbFranjaHoraria"_s)->isEnabled());
}

TEST(CamposEnvio, TheDeliveryNoteIsPaddedAndAPastedCodeFillsTheKey)
{
    NuevoEnvio f;
    ASSERT_TRUE(f.activo);
    MemTable& e = f.envios();
    auto* albaran = f.control<QLineEdit>(u"medbAlbaran"_s);
    albaran->setText(u"123"_s);
    // Delivery notes are padded to ten digits, while branch codes are padded to six.
    f.form->Campos().medbAlbaranExit();
    EXPECT_EQ(f.campo(u"V_ALBARAN"_s), u"0000000123"_s);

    // The key reaches the edit through the form's filter, as typed.
    const auto pega = [&](const QString& texto) {
        QGuiApplication::clipboard()->setText(texto);
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, u"v"_s);
        QApplication::sendEvent(albaran, &tecla);
    };
    // The whole code has 22 characters and is cut as 6 + 6 + 10: 000002, 000003 and 0000000456.
    // Eleven characters are ignored and leave the key as it was. A note alone is stored as pasted,
    // without padding, and does not touch the branches.
    const struct {
        const char* pegado;
        const char* cargo;
        const char* origen;
        const char* nota;
    } casos[] = {
        {"0000020000030000000456", "000002", "000003", "0000000456"}, // the whole code
        {"00000200000", "000001", "000001", "0000000123"},            // 11 characters: nothing
        {"4567890", "000001", "000001", "4567890"},                   // a note alone
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pegado);
        // One form serves all the cases, so the key is reset each time; otherwise the paste that
        // must change nothing would be compared with the values of the previous case.
        e.setValue(u"V_COD_AGE_CARGO"_s, u"000001"_s);
        e.setValue(u"V_COD_AGE_ORI"_s, u"000001"_s);
        e.setValue(u"V_ALBARAN"_s, u"0000000123"_s);
        pega(QString::fromLatin1(c.pegado));
        EXPECT_EQ(f.campo(u"V_COD_AGE_CARGO"_s), QString::fromLatin1(c.cargo));
        EXPECT_EQ(f.campo(u"V_COD_AGE_ORI"_s), QString::fromLatin1(c.origen));
        EXPECT_EQ(f.campo(u"V_ALBARAN"_s), QString::fromLatin1(c.nota));
        EXPECT_EQ(albaran->text(), QString::fromLatin1(c.nota)) << "pasted once";
    }
}

// Follows the documents of destination 0 among those of destination 3. Its unsaved document -1
// goes and its saved document 5 stays. The pending removal of 6 is forgotten, while document -2
// and the pending removal of 7 stay because they belong to destination 3.
TEST(CamposEnvio, ADestinationLosesOnlyItsUnsavedDocumentsAndItsPendingRemovals)
{
    NuevoEnvio f;
    ASSERT_TRUE(f.activo);
    MemTable& doc = fcdmMantenimientos->tbEnvDoc;
    doc.close();
    doc.setReadOnly(false);
    DataModules::openLocal(doc);
    // A negative id marks a document that has not been saved yet; I_ID_ENV_DES tells which
    // destination it belongs to.
    doc.insertRows({{{u"I_ID"_s, -1}, {u"I_ID_ENV_DES"_s, 0}},
                    {{u"I_ID"_s, -2}, {u"I_ID_ENV_DES"_s, 3}},
                    {{u"I_ID"_s, 5}, {u"I_ID_ENV_DES"_s, 0}},
                    {{u"I_ID"_s, 6}, {u"I_ID_ENV_DES"_s, 0}},
                    {{u"I_ID"_s, 7}, {u"I_ID_ENV_DES"_s, 3}}},
                   true);
    // Two saved documents removed by the user wait for the save.
    for (int id : {6, 7}) {
        ASSERT_TRUE(doc.locate(u"I_ID"_s, core::Variant(id)));
        doc.deleteRecord();
    }
    // Deleting a saved row must also have noted it for the save; without these two entries the
    // check at the end would prove nothing.
    ASSERT_EQ(f.form->Documentos().DocumentosBorrados().size(), 2);
    // Sets a filter as the grid does. The rule has to work on the table with it in place and then
    // give it back unchanged.
    doc.setFilter(u"I_ID_ENV_DES = 0"_s);
    doc.setFiltered(true);

    f.form->Campos().BorraDocumentosDestino(0);
    EXPECT_EQ(doc.filter(), u"I_ID_ENV_DES = 0"_s) << "the grid's filter comes back";
    // With the filter on, the row of destination 3 would be hidden and missing from the count.
    doc.setFiltered(false);
    QList<int> quedan;
    for (int i = 0; i < doc.recordCount(); ++i)
        quedan.append(doc.valueAt(i, doc.fieldIndex(u"I_ID"_s)).toInt());
    // The order of the rows is not part of the rule, so the ids are sorted before they are
    // compared.
    std::sort(quedan.begin(), quedan.end());
    EXPECT_EQ(quedan, (QList<int>{-2, 5}));
    ASSERT_EQ(f.form->Documentos().DocumentosBorrados().size(), 1);
    EXPECT_EQ(f.form->Documentos().DocumentosBorrados().first().intIdEnvDes, 3);
}

TEST(CamposEnvio, AloneTheCustomersAddressGoesToTheBlockAskedAndTheExtraDestinationTakesTheChargeBranch)
{
    // The flag limpia empties the block even though a customer row is passed. Each case also looks
    // at fields that must not change: the origin case checks the recipient's name, and the
    // destination case checks that the sender is still "Remitente".
    const struct {
        const char* nombre;
        bool destino, destinos, limpia;
        QList<std::pair<const char*, const char*>> esperados; // fields of the shipment (or of the extra destination)
    } casos[] = {
        {"origin", false, false, false, {{"V_NOM_ORI", "Papelería Valdemora"}, {"V_PISO_ORI", "2º A"}, {"V_NOM_DES", ""}}},
        {"origin emptied", false, false, true, {{"V_NOM_ORI", ""}, {"V_PISO_ORI", ""}}},
        {"destination", true, false, false,
         {{"V_NOM_DES", "Papelería Valdemora"}, {"V_TLF_DES", "910002208"}, {"V_COD_AGE_DES", "000001"}, {"V_NOM_ORI", "Remitente"}}},
        {"destination emptied", true, false, true, {{"V_NOM_DES", ""}, {"V_COD_AGE_DES", ""}}},
        {"extra destination", true, true, false, {{"V_NOM", "Papelería Valdemora"}, {"V_COD_AGE", "000001"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        CamposEnvioSolos f;
        f.envios().setValue(u"V_NOM_ORI"_s, u"Remitente"_s);
        // This also switches the page to several destinations, and that is how the rule knows to
        // write to the extra row.
        if (c.destinos)
            f.destinoExtra({{u"I_ID"_s, -1}});
        // No one types the charge branch in this test, so its description is put in by hand; the
        // destination's branch must end up showing the same text.
        f.pagina->CampoAgenciaCargo().descripcion()->setText(u"Agencia Uno"_s);
        MemTable& clientes = f.dm.mantenimientos.tbClientes;
        DataModules::openLocal(clientes, {{{u"V_COD"_s, u"00002"_s}, {u"V_NOM"_s, u"Papelería Valdemora"_s}, {u"V_TLF"_s, u"910002208"_s},
                                           {u"V_PISO"_s, u"2º A"_s}}});
        // The call is the same for the shipment's destination and for an extra one: nothing in its
        // arguments tells them apart.
        if (c.destino)
            f.campos.CargaDestinoCliente(&clientes, c.limpia);
        else
            f.campos.CargaOrigenCliente(&clientes, c.limpia);
        const MemTable& fila = c.destinos ? f.destinos() : f.envios();
        for (const auto& [campo, valor] : c.esperados)
            EXPECT_EQ(fila.value(QString::fromLatin1(campo)).toString(), QString::fromUtf8(valor)) << campo;
        if (c.destino) {
            // The description follows the code: emptying the block clears the branch's name as
            // well.
            EXPECT_EQ(f.pagina->CampoAgenciaDestino(c.destinos).descripcion()->text(), c.limpia ? QString() : u"Agencia Uno"_s);
        }
    }
}

TEST(CamposEnvio, AloneAnAddressIsOverwrittenWithoutAQuestionOnlyWhenItsBlockIsEmpty)
{
    MessageBoxRecorder cajas(QMessageBox::No);
    CamposEnvioSolos f;
    // The recorder would answer No, so a true result shows that an empty block is accepted without
    // asking.
    EXPECT_TRUE(f.campos.ConfirmaSobrescribirDireccion(u"¿Desea cargar los datos del cliente en origen?"_s, false));
    // The postcode alone makes the block count as filled.
    f.envios().setValue(u"V_CP_ORI"_s, u"28001"_s);
    // With an empty question there is nothing to ask, so a filled block is kept: the result is
    // false and no box appears.
    EXPECT_FALSE(f.campos.ConfirmaSobrescribirDireccion(QString(), false)) << "no question, no overwrite";
    EXPECT_TRUE(cajas.boxes().isEmpty());
    EXPECT_FALSE(f.campos.ConfirmaSobrescribirDireccion(u"¿Desea cargar los datos del cliente en origen?"_s, false));
    EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea cargar los datos del cliente en origen?"_s});
    // Spaces are no address; the destination is judged by its own block.
    f.envios().setValue(u"V_NOM_DES"_s, u"  "_s);
    // The origin still has its postcode, yet the destination is accepted, and the two spaces in
    // its name do not count as text.
    EXPECT_TRUE(f.campos.ConfirmaSobrescribirDireccion(u"¿Desea cargar los datos del cliente en destino?"_s, true));
}

TEST(CamposEnvio, AloneTheTimeWindowOpensForATypeWithOneUnlessTheAgreedScheduleIsTicked)
{
    // For a branch login the type alone decides, so the first case opens although the customer has
    // no window. A customer login needs both switches. The customer's switch cannot make up for a
    // type without a window, and the agreed schedule closes it even when both are on.
    const struct {
        const char* nombre;
        quint8 login;
        bool franjaTipo, franjaCliente, horario, abierta;
    } casos[] = {
        {"branch, type with window", LoginKind::Branch, true, false, false, true},
        {"type without window", LoginKind::Branch, false, true, false, false},
        {"agreed schedule", LoginKind::Branch, true, true, true, false},
        {"customer login, customer without window", LoginKind::Customer, true, false, false, false},
        {"customer login, customer with window", LoginKind::Customer, true, true, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        CamposEnvioSolos f;
        // Set after the fixture is built, because its constructor makes the session a branch
        // login.
        SesionActiva.TipoLogin = c.login;
        DataModules::openLocal(f.dm.mantenimientos.tbClientes,
                               {{{u"V_COD"_s, u"00002"_s}, {u"B_FRANJA_HORARIA"_s, c.franjaCliente}, {u"B_HORARIO"_s, true}}});
        DataModules::openLocal(f.dm.consultas.tbConsTipoServ, {{{u"V_COD"_s, u"24"_s}, {u"B_FRANJA_HORARIA"_s, c.franjaTipo}}});
        // The codes written here must match the rows opened above, as the rule finds the switches
        // of customer and type through them.
        f.envios().setValue(u"V_COD_CLI"_s, u"00002"_s);
        f.envios().setValue(u"V_COD_TIPO_SERV"_s, u"24"_s);
        // A window already chosen shows both outcomes: M survives while the window is open and
        // becomes a single space when it closes.
        f.envios().setValue(u"V_FRANJA_HORARIA"_s, u"M"_s);
        f.pagina->Datos().chbHorario(false)->setChecked(c.horario);
        f.campos.ConfiguraFranjaHoraria();
        EXPECT_EQ(f.campos.FranjaCliente(), c.franjaCliente);
        EXPECT_TRUE(f.campos.HorarioCliente());
        EXPECT_EQ(f.pagina->Datos().icbdbFranjaHoraria(false)->isEnabled(), c.abierta);
        EXPECT_EQ(f.pagina->Datos().lbFranjaHoraria(false)->isEnabled(), c.abierta);
        EXPECT_EQ(f.campo(u"V_FRANJA_HORARIA"_s), c.abierta ? u"M"_s : u" "_s);
        // Without times the agreed schedule goes off.
        EXPECT_FALSE(f.pagina->Datos().chbHorario(false)->isChecked());
    }
}
