#include "pickups/form/TfRecogidas.h"

#include "pickups/form/CamposClienteRecogida.h"
#include "pickups/form/PaginaRecogida.h"
#include "platform/widgets/ButtonEdit.h"
#include "tests/pickups/RecogidasEnDemo.h"
#include "tests/support/AvisosMarcados.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/Teclado.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using recogidas::CamposClienteRecogida;

namespace {

// A demo pickup open on the form over the demo server and its editors on, its row being entered,
// as the new-pickup command will leave it; the user types by keys.
struct CabeceraEnDemo : RecogidasEnDemo {
    explicit CabeceraEnDemo(const QString& codigo)
    {
        // The own branch's customers and departments, as the session's tables set them at login.
        for (dataset::MemTable* t : {&s.d->mantenimientos.tbClientes, &s.d->mantenimientos.tbCliDep}) {
            t->close();
            t->setParam(u"V_COD_AGE"_s, u"000001"_s);
            t->setParam(u"V_TIPO_USU"_s, u"1"_s);
            t->setParam(u"V_COD_CLI"_s, u" "_s);
        }
        s.d->mantenimientos.tbCliDep.setParam(u"V_COD_CLI_DEP"_s, u" "_s);
        form = abre(codigo, false);
        if (!form || !form->Recogida().Cargado())
            return;
        form->Recogida().setModoDatos(RecogidaMostrada::TModoDatosRecogidas::modRecInsercion);
        form->Recogida().Recogidas().edit();
        form->HabilitaEdicion(true);
        activa = testsupport::activaVentana(*form);
    }
    QString valor(const QString& campo) const { return form->Recogida().Valor(campo); }
    QLineEdit* edit(const QString& nombre) const { return form->findChild<QLineEdit*>(nombre); }
    // The field focused, its text replaced by keys, then Tab.
    void teclea(const QString& nombre, const QString& texto)
    {
        QLineEdit* e = edit(nombre);
        ASSERT_NE(e, nullptr) << nombre.toStdString();
        ASSERT_TRUE(e->isEnabled()) << nombre.toStdString();
        // A message box answered last gave the keyboard back to no window.
        if (QApplication::activeWindow() != form) {
            ASSERT_TRUE(testsupport::activaVentana(*form));
        }
        testsupport::reescribe(*e, texto);
        testsupport::pulsa(Qt::Key_Tab);
    }
    qsizetype llamadas() const { return s.server->callLog().size(); }

    TfRecogidas* form = nullptr;
    bool activa = false;
};

} // namespace

TEST(TfRecogidasCabecera, TheChargeBranchIsPaddedLookedUpOverHttpAndItsChangeClearsTheCustomerSide)
{
    CabeceraEnDemo f(u"0000000801"_s);
    ASSERT_TRUE(f.s.loggedIn && f.form && f.activa);
    ASSERT_EQ(f.valor(u"V_NOM_DES"_s), u"Distribuciones Sur"_s);
    MessageBoxRecorder cajas;
    f.teclea(u"bebdCodAgeCargo"_s, u"12"_s);
    EXPECT_EQ(f.valor(u"V_COD_AGE_CARGO"_s), u"000012"_s);
    EXPECT_EQ(f.edit(u"edCodAgeCargo"_s)->text(), u"Agencia Sur"_s);
    for (const QString& campo : {u"V_COD_CLI"_s, u"V_COD_CLI_DEP"_s, u"V_NOM_DES"_s, u"V_CP_DES"_s, u"V_COD_AGE_DES"_s})
        EXPECT_EQ(f.valor(campo), QString()) << campo.toStdString();
    EXPECT_EQ(f.edit(u"edCodCli"_s)->text(), QString());
    // Through the field again without a change: nothing is looked up, nothing reaches the server.
    const qsizetype antes = f.llamadas();
    f.edit(u"bebdCodAgeCargo"_s)->setFocus(Qt::TabFocusReason);
    testsupport::pulsa(Qt::Key_Tab);
    EXPECT_EQ(f.llamadas(), antes);
    EXPECT_EQ(f.valor(u"V_COD_AGE_CARGO"_s), u"000012"_s);
    EXPECT_TRUE(cajas.boxes().isEmpty());
}

TEST(TfRecogidasCabecera, ACustomerTypedByKeysFillsTheRecipientAfterItsQuestion)
{
    struct Caso {
        const char* nombre;
        QString cargo, cliente;
        QMessageBox::StandardButton respuesta;
        QStringList preguntas;
        QString nombreDes, cpDes;
    };
    const QString pregunta = CamposClienteRecogida::PreguntaCliente(false);
    const QList<Caso> casos{
        {"own customer over a filled block, No keeps it", {}, u"00002"_s, QMessageBox::No, {pregunta}, u"Distribuciones Sur"_s, u"28001"_s},
        {"own customer, Yes", {}, u"00003"_s, QMessageBox::Yes, {pregunta}, u"Talleres Hermanos Gil"_s, u"28003"_s},
        {"returns collected: its returns postcode", {}, u"00021"_s, QMessageBox::Yes, {pregunta}, u"Retornos a cargo"_s, u"28020"_s},
        // The charge branch's change emptied the block: no question.
        {"another branch's customer", u"2"_s, u"00011"_s, QMessageBox::No, {}, u"Almacenes Norte S.A."_s, u"28002"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CabeceraEnDemo f(u"0000000801"_s);
        ASSERT_TRUE(f.s.loggedIn && f.form && f.activa);
        MessageBoxRecorder cajas(c.respuesta);
        if (!c.cargo.isEmpty())
            f.teclea(u"bebdCodAgeCargo"_s, c.cargo);
        f.teclea(u"bebdCodCli"_s, c.cliente);
        EXPECT_EQ(f.valor(u"V_COD_CLI"_s), c.cliente);
        EXPECT_EQ(cajas.texts(), c.preguntas);
        EXPECT_EQ(f.valor(u"V_NOM_DES"_s), c.nombreDes);
        EXPECT_EQ(f.valor(u"V_CP_DES"_s), c.cpDes);
        EXPECT_EQ(f.valor(u"V_COD_CLI_DEP"_s), QString());
    }
}

TEST(TfRecogidasCabecera, EmptyingTheDepartmentOffersTheCustomerAndThreeBranchesCheckInterciudad)
{
    CabeceraEnDemo f(u"0000000801"_s);
    ASSERT_TRUE(f.s.loggedIn && f.form && f.activa);
    ASSERT_EQ(f.valor(u"V_COD_CLI_DEP"_s), u"DEP1"_s);
    MessageBoxRecorder cajas(QMessageBox::Yes);
    f.teclea(u"bebdCodCliDep"_s, {});
    EXPECT_EQ(cajas.texts(), QStringList{CamposClienteRecogida::PreguntaCliente(false)});
    EXPECT_EQ(f.valor(u"V_NOM_DES"_s), u"Cliente de demostración"_s);
    auto* interciudad = f.form->findChild<QCheckBox*>(u"chbInterciudad"_s);
    f.teclea(u"bebdCodAgeOri"_s, u"2"_s);
    f.teclea(u"bebdCodAgeDes"_s, u"12"_s);
    EXPECT_EQ(f.valor(u"V_COD_AGE_DES"_s), u"000012"_s);
    EXPECT_TRUE(interciudad->isChecked());
    f.teclea(u"bebdCodAgeDes"_s, u"2"_s);
    EXPECT_FALSE(interciudad->isChecked());
}

// The customer fields, the notices and the address sides as one page over the demo server: the
// own branch's customer brings its notice defaults, a changed charge branch and another branch's
// customer clear them.
TEST(TfRecogidasCabecera, TheCustomerTypedBringsOrClearsTheNoticeDefaults)
{
    CabeceraEnDemo f(u"0000000801"_s);
    ASSERT_TRUE(f.s.loggedIn && f.form && f.activa);
    const dataset::MemTable& avisos = *f.form->Recogida().Tablas().tbRecAvisos;
    MessageBoxRecorder cajas(QMessageBox::Yes);
    // Customer 00004 has every pickup notice default set.
    f.teclea(u"bebdCodCli"_s, u"00004"_s);
    QStringList todas;
    for (const dataset::Field& campo : avisos.fields())
        if ((campo.name().startsWith(u"B_REM_") || campo.name().startsWith(u"B_DES_")) && campo.name() != u"B_REM_FIN_EMAIL")
            todas.append(campo.name());
    todas.sort();
    ASSERT_EQ(todas.size(), 18);
    QStringList marcadas = testsupport::avisosMarcados(avisos);
    marcadas.removeAll(u"B_REM_FIN_EMAIL"_s);
    EXPECT_EQ(marcadas, todas);
    f.teclea(u"bebdCodAgeCargo"_s, u"2"_s);
    EXPECT_EQ(testsupport::avisosMarcados(avisos), QStringList());
    f.teclea(u"bebdCodCli"_s, u"00011"_s);
    EXPECT_EQ(f.valor(u"V_NOM_DES"_s), u"Almacenes Norte S.A."_s);
    EXPECT_EQ(testsupport::avisosMarcados(avisos), QStringList());
}
