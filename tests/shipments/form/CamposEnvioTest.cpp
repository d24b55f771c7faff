#include "shipments/form/CamposEnvio.h"

#include "data/ListFormInterface.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/WindowRegistry.h"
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

namespace {

bool rojo(const QWidget* w, QPalette::ColorRole papel)
{
    return w->palette().color(papel) == QColor(Qt::red);
}

} // namespace

TEST(CamposEnvio, BranchCodesArePaddedAndAChangedChargeBranchEmptiesCustomerAndDepartment)
{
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
    f.form->setStrContenido(QString());
    f.control<QLineEdit>(u"bebdCodAgeDes"_s)->setText(u"7"_s);
    f.form->Campos().bebdCodAgeDesExit();
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000007"_s);
    EXPECT_EQ(f.texto(u"edCodAgeDes"_s), u"Agencia Siete"_s);
    EXPECT_EQ(f.form->Campos().HintAgeDes(), u"Tlf. 910700700\rFax 910700701"_s);
    EXPECT_EQ(f.control(u"bebdCodAgeDes"_s)->toolTip(), u"Tlf. 910700700\nFax 910700701"_s);
    f.teclea(u"bebdCodAgeOri"_s, u"2"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_ORI"_s), u"000002"_s);
}

TEST(CamposEnvio, ACustomerFillsTheEmptyAddressAndAsksBeforeOverwritingOne)
{
    MessageBoxRecorder cajas(QMessageBox::No);
    {
        // Another branch's customer, while entering: its address goes to the destination, whose
        // branch becomes the charge branch.
        NuevoEnvio f;
        ASSERT_TRUE(f.activo);
        f.teclea(u"bebdCodAgeCargo"_s, u"2"_s);
        f.teclea(u"bebdCodCli"_s, u"00011"_s);
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(f.texto(u"edCodCli"_s), u"Almacenes Norte S.A."_s);
        EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Almacenes Norte S.A."_s);
        EXPECT_EQ(f.campo(u"V_PISO_DES"_s), u"2º A"_s);
        EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000002"_s);
        EXPECT_EQ(f.texto(u"edCodAgeDes"_s), u"Agencia Norte"_s);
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
        f.envios().setValue(u"V_NOM_ORI"_s, u"Remitente anterior"_s);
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
        for (const char* campo : {"V_NOM_ORI", "V_TIPO_VIA_ORI", "V_DIR_ORI", "V_NUM_ORI", "V_PISO_ORI", "V_POB_ORI", "V_CP_ORI",
                                  "V_TLF_ORI", "V_NOM_DES", "V_TIPO_VIA_DES", "V_DIR_DES", "V_NUM_DES", "V_PISO_DES", "V_POB_DES",
                                  "V_CP_DES", "V_TLF_DES"})
            e.setValue(QString::fromLatin1(campo), QString());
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
        EXPECT_EQ(franja->isEnabled(), c.login == Login::Staff) << "no customer yet";

        e.setValue(u"V_FRANJA_HORARIA"_s, u"M"_s);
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
    f.lista(u"TfManClientes"_s, fcdmMantenimientos->tbClientes,
            [](MemTable& t) { return t.locate(u"V_COD"_s, core::Variant(u"00002"_s)); });
    f.pulsaBoton(u"bebdCodCli"_s);
    EXPECT_EQ(f.campo(u"V_COD_CLI"_s), u"00002"_s);
    EXPECT_EQ(f.texto(u"edCodCli"_s), u"Papelería Valdemora S.L."_s);
    EXPECT_EQ(f.campo(u"V_NOM_ORI"_s), u"Papelería Valdemora S.L."_s);
    EXPECT_TRUE(f.form->Campos().FranjaCliente());
    EXPECT_TRUE(f.form->Campos().HorarioCliente());
    EXPECT_TRUE(f.control(u"icbdbFranjaHoraria"_s)->isEnabled());
}

TEST(CamposEnvio, TheServiceTypeSetsCountryReturnAndRouteExit)
{
    NuevoEnvio f;
    ASSERT_TRUE(f.activo);
    MemTable& e = f.envios();
    auto* pais = f.control(u"bebdCodPais"_s);
    auto* retorno = f.control<QCheckBox>(u"chbdbRetorno"_s);

    // International: the country opens, the province and the kilometres go.
    e.setValue(u"V_COD_PRO_DES"_s, u"28"_s);
    f.control<QLineEdit>(u"edKmsCanDes"_s)->setText(u"35"_s);
    f.teclea(u"bebdCodTipoServ"_s, u"INT"_s);
    EXPECT_EQ(f.texto(u"edCodTipoServ"_s), u"Internacional"_s);
    EXPECT_TRUE(pais->isEnabled());
    EXPECT_TRUE(f.campo(u"V_COD_PRO_DES"_s).isEmpty());
    EXPECT_EQ(f.texto(u"edKmsCanDes"_s), u"0"_s);
    EXPECT_EQ(f.campo(u"V_COD_SAL_RUTA"_s), u"I"_s);

    // The country's distributing branch becomes the destination branch; an unknown country
    // leaves it.
    f.teclea(u"bebdCodPais"_s, u"PT"_s);
    EXPECT_EQ(f.texto(u"edCodPais"_s), u"Portugal"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000002"_s);
    EXPECT_EQ(f.texto(u"edCodAgeDes"_s), u"Agencia Norte"_s);
    f.teclea(u"bebdCodPais"_s, u"ZZ"_s);
    EXPECT_TRUE(f.campo(u"V_COD_PAIS"_s).isEmpty());
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000002"_s);
    f.teclea(u"bebdCodPais"_s, u"FR"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000001"_s);

    // A domestic type closes and empties the country.
    f.teclea(u"bebdCodTipoServ"_s, u"24"_s);
    EXPECT_FALSE(pais->isEnabled());
    EXPECT_TRUE(f.campo(u"V_COD_PAIS"_s).isEmpty());
    EXPECT_TRUE(f.texto(u"edCodPais"_s).isEmpty());

    // A type with return forces and locks the tick; another type unlocks it and keeps it.
    f.teclea(u"bebdCodTipoServ"_s, u"RET"_s);
    EXPECT_TRUE(e.value(u"B_RETORNO"_s).toBool());
    EXPECT_FALSE(retorno->isEnabled());
    f.teclea(u"bebdCodTipoServ"_s, u"48"_s);
    EXPECT_TRUE(retorno->isEnabled());
    EXPECT_TRUE(e.value(u"B_RETORNO"_s).toBool());

    // A route exit typed is checked against its list.
    f.teclea(u"bebdCodSalRuta"_s, u"T"_s);
    EXPECT_EQ(f.texto(u"edCodSalRuta"_s), u"Salida de tarde"_s);
    f.teclea(u"bebdCodSalRuta"_s, u"X"_s);
    EXPECT_TRUE(f.campo(u"V_COD_SAL_RUTA"_s).isEmpty());

    // No type: the country closes.
    f.teclea(u"bebdCodTipoServ"_s, QString());
    EXPECT_FALSE(pais->isEnabled());
}

TEST(CamposEnvio, ServiceTypesOutsideTheCustomersListOrInactiveAreRefused)
{
    const struct {
        const char* nombre;
        Login login;
        const char* tipo;
        bool aceptado;
    } casos[] = {
        {"staff any active", Login::Staff, "48", true},
        {"staff inactive", Login::Staff, "OLD", false},
        {"customer in list", Login::Customer, "24", true},
        {"customer outside list", Login::Customer, "48", false},
        {"customer inactive in list", Login::Customer, "OLD", false},
        {"department outside list", Login::Department, "48", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoEnvio f(c.login, TfEnvios::TModoDatos::modInsercion, {u"24"_s, u"OLD"_s});
        ASSERT_TRUE(f.activo);
        f.teclea(u"bebdCodTipoServ"_s, QString::fromLatin1(c.tipo));
        EXPECT_EQ(f.campo(u"V_COD_TIPO_SERV"_s), c.aceptado ? QString::fromLatin1(c.tipo) : QString());
        EXPECT_EQ(f.texto(u"edCodTipoServ"_s).isEmpty(), !c.aceptado);
        EXPECT_FALSE(fcdmConsultas->tbConsTipoServ.isFiltered()) << "the lookup's filter is undone";
    }
}

TEST(CamposEnvio, SeveralDestinationsKeepTheirOwnServiceTypeCountryAndRouteExit)
{
    NuevoEnvio f;
    ASSERT_TRUE(f.activo);
    MemTable& d = fcdmMantenimientos->tbEnvDestinos;
    f.destinosExtra({{{u"I_ID"_s, -1}}});
    f.teclea(u"bebdCodTipoServDestinos"_s, u"INT"_s);
    EXPECT_EQ(d.value(u"V_COD_TIPO_SERV"_s).toString(), u"INT"_s);
    EXPECT_EQ(d.value(u"V_COD_SAL_RUTA"_s).toString(), u"I"_s);
    EXPECT_TRUE(f.campo(u"V_COD_TIPO_SERV"_s).isEmpty()) << "the shipment's own type is untouched";
    f.teclea(u"bebdCodPaisDestinos"_s, u"AD"_s);
    EXPECT_EQ(d.value(u"V_COD_PAIS"_s).toString(), u"AD"_s);
    EXPECT_EQ(d.value(u"V_COD_AGE"_s).toString(), u"000002"_s);
    f.teclea(u"bebdCodSalRutaDestinos"_s, u"T"_s);
    EXPECT_EQ(d.value(u"V_COD_SAL_RUTA"_s).toString(), u"T"_s);
    f.teclea(u"bebdCodAgeDesDestinos"_s, u"7"_s);
    EXPECT_EQ(d.value(u"V_COD_AGE"_s).toString(), u"000007"_s);
    f.form->MuestraDestinosMultiples(false);
    d.cancel();
}

TEST(CamposEnvio, TheDeliveryNoteIsPaddedAndAPastedCodeFillsTheKey)
{
    NuevoEnvio f;
    ASSERT_TRUE(f.activo);
    MemTable& e = f.envios();
    auto* albaran = f.control<QLineEdit>(u"medbAlbaran"_s);
    albaran->setText(u"123"_s);
    f.form->Campos().medbAlbaranExit();
    EXPECT_EQ(f.campo(u"V_ALBARAN"_s), u"0000000123"_s);

    // The key reaches the edit through the form's filter, as typed.
    const auto pega = [&](const QString& texto) {
        QGuiApplication::clipboard()->setText(texto);
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, u"v"_s);
        QApplication::sendEvent(albaran, &tecla);
    };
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

TEST(CamposEnvio, ParcelsAndCarriageForwardAreSummedAndAmountsNeedingAttentionAreRed)
{
    NuevoEnvio f;
    ASSERT_TRUE(f.activo);
    MemTable& e = f.envios();
    CamposEnvio& campos = f.form->Campos();

    e.setValue(u"I_DOC"_s, 2);
    e.setValue(u"I_PAQ"_s, 3);
    campos.cdbeDocExit(f.control<widgets::TextEdit>(u"cdbeDoc"_s));
    EXPECT_EQ(e.value(u"I_BUL"_s).toInt(), 5);
    e.setValue(u"I_PAQ"_s, core::Variant::null());
    f.control<QLineEdit>(u"cdbePaq"_s)->clear();
    campos.cdbeDocExit(f.control<widgets::TextEdit>(u"cdbePaq"_s));
    EXPECT_EQ(e.value(u"I_PAQ"_s).toInt(), 0);
    EXPECT_EQ(e.value(u"I_BUL"_s).toInt(), 2);

    e.setValue(u"F_BASE_IMP"_s, 10.0);
    e.setValue(u"F_IMPUESTO"_s, 2.1);
    campos.cedbImpuestoExit();
    EXPECT_EQ(e.value(u"F_PORTE_DEB"_s).toDouble(), 12.1);
    e.setValue(u"F_BASE_IMP"_s, 0.1);
    e.setValue(u"F_IMPUESTO"_s, 0.2);
    campos.cedbImpuestoExit();
    EXPECT_EQ(e.value(u"F_PORTE_DEB"_s).toDouble(), 0.3) << "rounded, not 0.30000000000000004";

    auto* reembolso = f.control(u"cedbReembolso"_s);
    for (const auto& [valor, atencion] : {std::pair{-5.0, true}, {5.0, true}, {0.0, false}, {0.001, false}}) {
        SCOPED_TRACE(valor);
        e.setValue(u"F_REEMBOLSO"_s, valor);
        EXPECT_EQ(rojo(reembolso, QPalette::Text), atencion);
        // Without attention a box disabled while browsing keeps the disabled text colour.
        if (!atencion) {
            EXPECT_EQ(reembolso->palette().color(QPalette::Disabled, QPalette::Text),
                      QApplication::palette(reembolso).color(QPalette::Disabled, QPalette::Text));
        }
    }
    auto* acuse = f.control<QCheckBox>(u"chbdbAcuse"_s);
    e.setValue(u"B_ACUSE"_s, true);
    EXPECT_TRUE(rojo(acuse, QPalette::WindowText));
    e.setValue(u"B_ACUSE"_s, false);
    EXPECT_FALSE(rojo(acuse, QPalette::WindowText));
}

TEST(CamposEnvio, ADestinationLosesOnlyItsUnsavedDocumentsAndItsPendingRemovals)
{
    NuevoEnvio f;
    ASSERT_TRUE(f.activo);
    MemTable& doc = fcdmMantenimientos->tbEnvDoc;
    doc.close();
    doc.setReadOnly(false);
    DataModules::openLocal(doc);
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
    ASSERT_EQ(f.form->Documentos().DocumentosBorrados().size(), 2);
    doc.setFilter(u"I_ID_ENV_DES = 0"_s);
    doc.setFiltered(true);

    f.form->Campos().BorraDocumentosDestino(0);
    EXPECT_EQ(doc.filter(), u"I_ID_ENV_DES = 0"_s) << "the grid's filter comes back";
    doc.setFiltered(false);
    QList<int> quedan;
    for (int i = 0; i < doc.recordCount(); ++i)
        quedan.append(doc.valueAt(i, doc.fieldIndex(u"I_ID"_s)).toInt());
    std::sort(quedan.begin(), quedan.end());
    EXPECT_EQ(quedan, (QList<int>{-2, 5}));
    ASSERT_EQ(f.form->Documentos().DocumentosBorrados().size(), 1);
    EXPECT_EQ(f.form->Documentos().DocumentosBorrados().first().intIdEnvDes, 3);
}
