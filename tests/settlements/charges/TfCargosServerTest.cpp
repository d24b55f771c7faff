// The charge window on the demo server over HTTP, logged in as the demo's branch user: a new
// charge of a shipment sends the 23 inputs of "PA_GRABA_CARGO" as the call log notes them and takes
// the server's code; a refused one shows the server's code's text and stays in entry; a save pressed
// twice from the main window's road stores one charge.
#include "settlements/charges/TfCargos.h"

#include "data/ManejaTeclado.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "settlements/charges/CargoMostrado.h"
#include "settlements/charges/PaginaAlta.h"
#include "shipments/routines/TextosErrorEnvio.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/ProcedureCalls.h"
#include "tests/support/Utf8.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using testsupport::s;
using TM = TModoAperturaCargos;

namespace {

// Shipment 0000010000010000000077 is charged and sent by 000001 and delivered by 000002 ("P").
const QString semillaCargos = s(
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000077\tV_COD_AGE_DES=000002\tV_TIPO_ENV=N"
    "\tV_COD_CLI=00001\tI_BUL=1\tF_PESO_ORI=2.5\tF_VALOR=30\n"
    "row\tCONS_TIPO_CAR\tV_COD=A1\tV_DES=Adicional\tV_TIPO=A\tB_ACTIVO=1\tB_GEN_AUT=0\tB_SOLO_ADMIN=0\tB_NO_RECLAMABLE=0"
    "\tB_PREC_MAN=0\tF_PRE_PAG=4.5\tF_PRE_COB=4\tB_TIPO_CAR_AGE_CARGO=1\tB_TIPO_CAR_AGE_ORI=1\tB_TIPO_CAR_AGE_DES=1\n");

const QString envioCargos = u"0000010000010000000077"_s;

struct CargosEnDemo {
    // The window's right "LE", as the login's profile gives it.
    explicit CargosEnDemo(const QString& semilla = {}) : demo(semillaCargos + semilla, true)
    {
        DataModules::openLocal(demo.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnCargos"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        TfFormBase::setTablaPerfiles(&demo.d->client.tbPerfiles);
    }
    ~CargosEnDemo()
    {
        delete form;
        TfFormBase::setTablaPerfiles(nullptr);
    }
    void abre(TM modo, bool modal, const QString& envio)
    {
        form = new TfCargos;
        form->setNomMenu(u"bbtnCargos"_s);
        form->Crea();
        form->setModo(modo);
        form->setModalCargos(modal);
        form->setEnvio(envio);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    // Typed into the named edit of the window, active again after a box.
    void teclea(QWidget* e, const QString& texto)
    {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        e->setFocus();
        if (auto* l = qobject_cast<QLineEdit*>(e))
            l->selectAll();
        QTest::keyClicks(e, texto);
    }
    void tipo(const QString& codigo)
    {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        widgets::ButtonEdit* e = form->Alta().Tipo().codigo();
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, codigo);
    }
    void f12()
    {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : form, Qt::Key_F12);
    }
    QList<QMap<QString, QString>> grabaciones() const { return testsupport::procedureCalls(*demo.server, u"PA_GRABA_CARGO"_s); }

    testsupport::OnDemoServer demo;
    ManejaTeclado teclado;
    TfCargos* form = nullptr;
};

} // namespace

TEST(TfCargosServerTest, ANewChargeSendsTheTwentyThreeInputsAndTakesTheServersCode)
{
    CargosEnDemo c;
    ASSERT_TRUE(c.demo.loggedIn);
    MessageBoxRecorder cajas;
    c.abre(TM::moacInsercion, true, envioCargos);
    EXPECT_EQ(c.form->Cargo().Valor(u"V_COD_AGE_CARGA"_s), u"000001"_s);
    EXPECT_EQ(c.form->Cargo().Valor(u"V_COD_AGE_SOP"_s), u"000002"_s);
    c.tipo(u"A1"_s);
    c.f12();
    const auto llamadas = c.grabaciones();
    ASSERT_EQ(llamadas.size(), 1) << cajas.texts().join(u'\n').toStdString();
    const QMap<QString, QString> esperadas{
        {u"vCod"_s, u"String:"_s},
        {u"vAgeCarga"_s, u"String:000001"_s},
        {u"vAgeSop"_s, u"String:000002"_s},
        {u"vTipoCargo"_s, u"String:A1"_s},
        {u"fPrecioRep"_s, u"Double:4.5"_s},
        {u"fPrecioSop"_s, u"Double:4"_s},
        {u"fUnidades"_s, u"Double:1"_s},
        {u"dFecha"_s, u"DateTime:"_s + core::DateTime::today().toQDateTime(Qt::UTC).toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s)},
        {u"vCodEnvio"_s, u"String:"_s + envioCargos},
        {u"vObs"_s, u"Null"_s},
        {u"bReclam"_s, u"Boolean:False"_s},
        {u"bAnulado"_s, u"Boolean:False"_s},
        {u"vDesReclam"_s, u"Null"_s},
        {u"vDesResol"_s, u"Null"_s},
        {u"vCodUsuReclam"_s, u"String:DEMO"_s},
        {u"vCodUsuResol"_s, u"String:DEMO"_s},
        {u"vCodUsuAlta"_s, u"String:DEMO"_s},
        {u"vCodCliAlta"_s, u"Unassigned"_s},
        {u"vCodCliDepAlta"_s, u"Unassigned"_s},
        {u"vCodAgeAlta"_s, u"Unassigned"_s},
        {u"vCodRecog"_s, u"Null"_s},
        {u"vCodRep"_s, u"Null"_s},
        {u"vCodAgeRep"_s, u"Null"_s},
    };
    EXPECT_EQ(llamadas[0], esperadas);
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'\n').toStdString();
    EXPECT_EQ(c.form->result(), QDialog::Accepted);
    const MemTable& t = c.form->Cargo().TablaRegistro();
    EXPECT_EQ(t.state(), MemTable::State::Browse);
    EXPECT_FALSE(t.value(u"V_COD"_s).toString().isEmpty());
    EXPECT_FALSE(t.value(u"D_FEC_HORA_ALTA"_s).isEmpty());
}

// A type the server does not know: its code's text, and the window still entering the charge; the
// same charge with a good type then saves once.
TEST(TfCargosServerTest, ARefusedSaveShowsTheCodesTextAndKeepsTheEntry)
{
    CargosEnDemo c;
    ASSERT_TRUE(c.demo.loggedIn);
    MessageBoxRecorder cajas;
    c.abre(TM::moacInsercion, true, envioCargos);
    c.tipo(u"ZZ"_s);
    c.f12();
    ASSERT_EQ(c.grabaciones().size(), 1);
    ASSERT_EQ(cajas.boxes().size(), 1) << cajas.texts().join(u'\n').toStdString();
    EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
    EXPECT_EQ(cajas.boxes()[0].text, u"El tipo de cargo viene vacío o no existe."_s);
    EXPECT_TRUE(c.form->isVisible());
    EXPECT_EQ(c.form->Cargo().TablaRegistro().state(), MemTable::State::Insert);
    cajas.clear();
    c.tipo(u"A1"_s);
    c.f12();
    EXPECT_EQ(c.grabaciones().size(), 2);
    EXPECT_EQ(c.form->result(), QDialog::Accepted) << cajas.texts().join(u'\n').toStdString();
}

// From the main window's road: "Nuevo", F12 saves and the window browses the saved charge; F12
// again, with "Aceptar" disabled, sends nothing.
TEST(TfCargosServerTest, TheMainWindowsRoadSavesOnceAndF12AgainDoesNothing)
{
    CargosEnDemo c;
    ASSERT_TRUE(c.demo.loggedIn);
    MessageBoxRecorder cajas;
    c.abre(TM::moacConsulta, false, QString());
    ASSERT_TRUE(c.form->Comandos().pulsa(QString::fromUtf16(TfCargos::Nuevo)));
    QWidget* soporta = c.form->findChild<QWidget*>(QString::fromUtf16(TfCargos::AgeSop));
    QWidget* envio = c.form->findChild<QWidget*>(QString::fromUtf16(PaginaAlta::CodigoEnvio));
    ASSERT_TRUE(soporta && envio);
    c.teclea(soporta, u"2"_s);
    c.tipo(u"A1"_s);
    c.teclea(envio, envioCargos);
    c.f12();
    ASSERT_EQ(c.grabaciones().size(), 1) << cajas.texts().join(u'\n').toStdString();
    EXPECT_EQ(c.grabaciones()[0].value(u"vAgeSop"_s), u"String:000002"_s);
    EXPECT_EQ(c.form->Cargo().Modo(), TM::moacConsulta);
    EXPECT_FALSE(c.form->findChild<QWidget*>(QString::fromUtf16(TfCargos::Aceptar))->isEnabled());
    c.f12();
    EXPECT_EQ(c.grabaciones().size(), 1);
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'\n').toStdString();
}

// A cancellation the server refuses (a branch user is no administrator) shows its code's text and
// the charge stays shown, not dropped as if it were gone.
TEST(TfCargosServerTest, ARefusedCancellationShowsItsCodeAndKeepsTheCharge)
{
    CargosEnDemo c;
    ASSERT_TRUE(c.demo.loggedIn);
    SesionActiva.AdminAvanzado = true;
    MessageBoxRecorder cajas(QMessageBox::Yes);
    c.abre(TM::moacConsulta, false, QString());
    ASSERT_TRUE(c.form->Comandos().pulsa(QString::fromUtf16(TfCargos::Nuevo)));
    c.teclea(c.form->findChild<QWidget*>(QString::fromUtf16(TfCargos::AgeSop)), u"2"_s);
    c.tipo(u"A1"_s);
    c.teclea(c.form->findChild<QWidget*>(QString::fromUtf16(PaginaAlta::CodigoEnvio)), envioCargos);
    c.f12();
    ASSERT_EQ(c.grabaciones().size(), 1) << cajas.texts().join(u'\n').toStdString();
    const QString cargo = c.form->Cargo().Valor(u"V_COD"_s);
    ASSERT_FALSE(cargo.isEmpty());
    ASSERT_TRUE(c.form->Comandos().pulsa(QString::fromUtf16(TfCargos::BorrarCargo)));
    ASSERT_EQ(testsupport::procedureCalls(*c.demo.server, u"PA_ANULA_CARGO"_s).size(), 1);
    ASSERT_EQ(cajas.boxes().size(), 2) << cajas.texts().join(u'\n').toStdString();
    EXPECT_EQ(cajas.boxes()[0].text, u"¿Desea eliminar el cargo?"_s);
    EXPECT_EQ(cajas.boxes()[1].title, u"Error"_s);
    EXPECT_EQ(cajas.boxes()[1].text, TextoErrorCargo(18));
    EXPECT_EQ(c.form->Cargo().Valor(u"V_COD"_s), cargo);
    EXPECT_TRUE(c.form->Cargo().Cargado());
}

// The header while browsing shows the search branch edits, while entering the bound ones; the
// buttons stand 80 pixels apart; a shipment delivered by one of the network's branches proposes its
// courier; the saved charge shows its creator's kind, code and creation time; its code typed with
// its branches in the search edits loads it again, with another bearing branch it loads nothing.
TEST(TfCargosServerTest, HeaderButtonsCourierAndCreatorOfASavedCharge)
{
    const QString envioRepartidor = u"0000010000010000000078"_s;
    testsupport::OnDemoServer demo(
        semillaCargos
            + s("row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000078\tV_COD_AGE_DES=000002"
                "\tV_TIPO_ENV=N\tV_COD_CLI=00001\tV_COD_REP=REP01\tI_BUL=1\tF_PESO_ORI=2.5\tF_VALOR=30\n"),
        true);
    ASSERT_TRUE(demo.loggedIn);
    DataModules::openLocal(demo.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnCargos"_s}, {u"V_TIPO"_s, u"LE"_s}}});
    TfFormBase::setTablaPerfiles(&demo.d->client.tbPerfiles);
    ManejaTeclado teclado;
    MessageBoxRecorder cajas;
    auto* form = new TfCargos;
    const auto cierra = qScopeGuard([form] {
        delete form;
        TfFormBase::setTablaPerfiles(nullptr);
    });
    form->setNomMenu(u"bbtnCargos"_s);
    form->Crea();
    form->setModo(TM::moacConsulta);
    form->setModalCargos(false);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const auto widget = [form](const QString& nombre) { return form->findChild<QWidget*>(nombre); };
    const auto visible = [&](const QString& nombre) { return widget(nombre) && widget(nombre)->isVisibleTo(form); };
    EXPECT_TRUE(visible(u"bedAgeCargaBusq"_s));
    EXPECT_FALSE(visible(u"bedAgeCarga"_s));
    ASSERT_TRUE(form->Comandos().pulsa(QString::fromUtf16(TfCargos::Nuevo)));
    EXPECT_TRUE(visible(u"bedAgeCarga"_s));
    EXPECT_FALSE(visible(u"bedAgeCargaBusq"_s));
    QWidget* acepta = widget(u"bAcepta"_s);
    QWidget* cancela = widget(u"bCancela"_s);
    QWidget* cierre = widget(u"bCerrar"_s);
    EXPECT_EQ(cierre->x() - cancela->x(), 80);
    EXPECT_EQ(cierre->x() - acepta->x(), 160);

    const auto teclea = [&](const QString& nombre, const QString& texto) {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        auto* e = qobject_cast<QLineEdit*>(widget(nombre));
        ASSERT_TRUE(e) << nombre.toStdString();
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    teclea(u"bedAgeSop"_s, u"2"_s);
    teclea(u"bedTipoCargo"_s, u"A1"_s);
    teclea(u"bedEnvio"_s, envioRepartidor);
    EXPECT_EQ(form->Cargo().Valor(u"V_COD_AGE_REP"_s), u"000002"_s) << "the delivering branch is the network's";
    EXPECT_EQ(form->Cargo().Valor(u"V_COD_REP"_s), u"REP01"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    const auto llamadas = testsupport::procedureCalls(*demo.server, u"PA_GRABA_CARGO"_s);
    ASSERT_EQ(llamadas.size(), 1) << cajas.texts().join(u'\n').toStdString();
    EXPECT_EQ(llamadas[0].value(u"vCodRep"_s), u"String:REP01"_s);
    EXPECT_EQ(llamadas[0].value(u"vCodAgeRep"_s), u"String:000002"_s);
    const QString cargo = form->Cargo().Valor(u"V_COD"_s);
    ASSERT_FALSE(cargo.isEmpty());

    // Browsing the saved charge: the search edits hold its branches.
    EXPECT_TRUE(visible(u"bedAgeSopBusq"_s));
    EXPECT_EQ(qobject_cast<QLineEdit*>(widget(u"bedAgeSopBusq"_s))->text(), u"000002"_s);
    EXPECT_EQ(form->findChild<QLabel*>(u"lbTipoAlta"_s)->text(), u"Usuario"_s);
    EXPECT_FALSE(qobject_cast<QLineEdit*>(widget(u"edCodAlta"_s))->text().isEmpty());
    EXPECT_FALSE(qobject_cast<QLineEdit*>(widget(u"edFechaAlta"_s))->text().isEmpty());
    EXPECT_FALSE(qobject_cast<QLineEdit*>(widget(u"edHoraAlta"_s))->text().isEmpty());

    // The code typed again with the search branches loads it; another bearing branch, nothing.
    const auto busca = [&](const QString& soporta) {
        teclea(u"bedAgeSopBusq"_s, soporta);
        auto* codigo = qobject_cast<QLineEdit*>(widget(u"edId"_s));
        form->activateWindow();
        codigo->setFocus();
        codigo->selectAll();
        QTest::keyClicks(codigo, QString::number(cargo.toInt()));
        QTest::keyClick(codigo, Qt::Key_Return);
        return form->Cargo().Cargado() ? form->Cargo().Valor(u"V_COD"_s) : QString();
    };
    EXPECT_EQ(busca(u"2"_s), cargo);
    EXPECT_EQ(busca(u"1"_s), QString());
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'\n').toStdString();
}

// Opened for the shipment window's cover report, a new charge takes its shipment, its paid amount
// under "TipoCarSeguros" and the server's date; for a guarantee, its shipment; both the branches
// of the shipment's relation ("P": the central branch charges, the destination bears). A save marks
// the cover report done.
TEST(TfCargosServerTest, ACoverReportOrAGuaranteeProposesItsCharge)
{
    for (const bool partes : {true, false}) {
        SCOPED_TRACE(partes ? "cover report" : "guarantee");
        // The insurance type's price is typed by hand: the proposal keeps the paid amount.
        CargosEnDemo c(s("row\tCONS_TIPO_CAR\tV_COD=SEG\tV_DES=Seguro\tV_TIPO=A\tB_ACTIVO=1\tB_GEN_AUT=0\tB_SOLO_ADMIN=0"
                         "\tB_NO_RECLAMABLE=0\tB_PREC_MAN=1\tF_PRE_PAG=0\tF_PRE_COB=0\tB_TIPO_CAR_AGE_CARGO=1"
                         "\tB_TIPO_CAR_AGE_ORI=1\tB_TIPO_CAR_AGE_DES=1\n"));
        ASSERT_TRUE(c.demo.loggedIn);
        TfcdmMantenimientos& m = c.demo.d->mantenimientos;
        const dataset::FieldValues clave{
            {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"0000000077"_s}};
        auto envio = clave;
        envio.append({{u"V_COD_AGE_DES"_s, u"000002"_s}, {u"F_VALOR"_s, 30.0}, {u"F_PESO_ORI"_s, 2.5}});
        DataModules::openLocal(m.tbEnvios, {envio});
        auto parte = clave;
        parte.append({{u"I_ID"_s, 1}, {u"F_IMPORTE_ABONADO"_s, 12.5}, {u"V_ESTADO"_s, u"A"_s}});
        DataModules::openLocal(m.tbEnvPartesCobertura, {parte});
        auto garantia = clave;
        garantia.append({u"I_ID"_s, 1});
        DataModules::openLocal(m.tbEnvGarantias, {garantia});
        DataModules::openLocal(c.demo.d->consultas.tbConsVarGen, {{{u"V_NOM"_s, u"CodAgeCentral"_s}, {u"V_VALOR"_s, u"000001"_s}},
                                                                    {{u"V_NOM"_s, u"TipoCarSeguros"_s}, {u"V_VALOR"_s, u"SEG"_s}}});
        MessageBoxRecorder cajas;
        c.form = new TfCargos;
        c.form->setNomMenu(u"bbtnCargos"_s);
        c.form->Crea();
        c.form->setModo(TM::moacInsercion);
        c.form->setModalCargos(true);
        if (partes)
            c.form->setPartesSeguro(true);
        else
            c.form->setGarantias(true);
        c.form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.form));
        const MemTable& t = c.form->Cargo().TablaRegistro();
        EXPECT_EQ(t.value(u"V_COD_ENVIO"_s).toString(), envioCargos);
        EXPECT_EQ(t.value(u"V_COD_AGE_CARGA"_s).toString(), u"000001"_s);
        EXPECT_EQ(t.value(u"V_COD_AGE_SOP"_s).toString(), u"000002"_s);
        if (partes) {
            EXPECT_EQ(t.value(u"V_COD_TIPO_CAR"_s).toString(), u"SEG"_s);
            EXPECT_EQ(t.value(u"F_PRECIO_REP"_s).toDouble(), 12.5);
            EXPECT_EQ(t.value(u"D_FECHA"_s).toDateTime().date(), QDate::currentDate());
        } else {
            c.tipo(u"A1"_s);
        }
        c.f12();
        ASSERT_EQ(c.grabaciones().size(), 1) << cajas.texts().join(u'\n').toStdString();
        EXPECT_EQ(c.form->result(), QDialog::Accepted) << cajas.texts().join(u'\n').toStdString();
        EXPECT_EQ(m.tbEnvPartesCobertura.value(u"V_ESTADO"_s).toString(), partes ? u"F"_s : u"A"_s);
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'\n').toStdString();
    }
}
