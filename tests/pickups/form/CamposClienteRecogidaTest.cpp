/*
 * Checks the rules for the branch, customer and department codes of a pickup: how a typed code is
 * completed and looked up, what it fills or clears in the row, when a question comes first and
 * what the notices are told. Most tests build a ClienteSolo, put a row in edit with edita(), type
 * a code with teclea() and read back the row and the description edits. Where the call to the
 * notices has to be seen, propio() makes a second set of rules on the same controls, and the test
 * calls the exit handler itself after escribe().
 */
#include "pickups/form/CamposClienteRecogida.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "pickups/form/PaginaPOD.h"
#include "pickups/form/PaginaRecogida.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "tests/pickups/PaginaRecogidaEditada.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using recogidas::CamposClienteRecogida;
using recogidas::PaginaRecogida;
using V = core::Variant;

namespace {

// The pickup tab alone over local lookups: three active branches and a closed one, the own
// branch's customers and departments, another branch's customers already fetched for it, and a
// pickup row being edited.
struct ClienteSolo : PaginaRecogidaEditada {
    ClienteSolo()
    {
        TfcdmConsultas& c = dm.consultas;
        DataModules::openLocal(c.tbConsAgencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Agencia de demostración"_s}, {u"B_ACTIVA"_s, true}},
                                                  {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Agencia Norte"_s}, {u"B_ACTIVA"_s, true}},
                                                  {{u"V_COD"_s, u"000012"_s}, {u"V_NOM"_s, u"Agencia Sur"_s}, {u"B_ACTIVA"_s, true}},
                                                  {{u"V_COD"_s, u"000009"_s}, {u"V_NOM"_s, u"Agencia cerrada"_s}, {u"B_ACTIVA"_s, false}}});
        // Builds one customer row. An empty agencia leaves the V_COD_AGE column out. The arguments
        // recogida and cpDev go to V_RECOGIDA and V_CP_DEV, the pair that decides which postcode a
        // recipient gets.
        const auto cliente = [](const QString& agencia, const QString& codigo, const QString& nombre, const QString& cp, const QString& recogida,
                                const QString& cpDev, bool autoriza) {
            dataset::FieldValues fila{{u"V_COD"_s, codigo},         {u"V_NOM"_s, nombre},
                                        {u"V_TLF"_s, u"910000000"_s}, {u"V_CP"_s, cp},           {u"V_POB"_s, u"Valdemora"_s},
                                        {u"V_DIR"_s, u"Calle Real"_s}, {u"V_NUM"_s, u"1"_s},     {u"V_RECOGIDA"_s, recogida},
                                        {u"V_CP_DEV"_s, cpDev},       {u"B_FRANJA_HORARIA"_s, true}, {u"B_AUT_REC_A_SU_CARGO"_s, autoriza}};
            // The query table of another branch's customers has its branch as a parameter.
            if (!agencia.isEmpty())
                fila.append({u"V_COD_AGE"_s, agencia});
            return fila;
        };
        // The three returns customers share the postcode 28001 and differ in the returns data:
        // 00021 has C with 28020, 00022 has D with 28020 and 00023 has C with two blanks. Only the
        // first should ever give 28020, so each condition can fail on its own.
        DataModules::openLocal(dm.mantenimientos.tbClientes,
                               {cliente(u"000001"_s, u"00001"_s, u"Cliente de demostración"_s, u"28001"_s, u"D"_s, {}, false),
                                cliente(u"000001"_s, u"00021"_s, u"Retornos a cargo"_s, u"28001"_s, u"C"_s, u"28020"_s, false),
                                cliente(u"000001"_s, u"00022"_s, u"Retornos a destino"_s, u"28001"_s, u"D"_s, u"28020"_s, false),
                                cliente(u"000001"_s, u"00023"_s, u"Retornos sin código"_s, u"28001"_s, u"C"_s, u"  "_s, false)});
        MemTable& otros = c.tbConsClientes;
        // These rows have no branch column, so the parameter is what ties them to branch 000002.
        // Tests that charge this branch find 00011 and 00012 here, not in tbClientes.
        otros.setParam(u"V_COD_AGE"_s, u"000002"_s);
        DataModules::openLocal(otros, {cliente({}, u"00011"_s, u"Almacenes Norte S.A."_s, u"28002"_s, u"D"_s, {}, true),
                                       cliente({}, u"00012"_s, u"Farmacia Santos"_s, u"28004"_s, u"D"_s, {}, false)});
        // Both departments have the code DEP1 and differ in their customer, so a search by
        // department code alone could return the wrong one.
        DataModules::openLocal(dm.mantenimientos.tbCliDep,
                               {{{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD_CLI"_s, u"00001"_s}, {u"V_COD"_s, u"DEP1"_s},
                                 {u"V_NOM"_s, u"Departamento de demostración"_s}, {u"V_CP"_s, u"28009"_s}, {u"V_POB"_s, u"San Benito"_s}},
                                {{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD_CLI"_s, u"O'B"_s}, {u"V_COD"_s, u"DEP1"_s}, {u"V_NOM"_s, u"Otro"_s}}});
        // Opened with no rows: towns, streets and countries can be searched but nothing is found,
        // so a test that needs a country's name writes it itself.
        for (MemTable* t : {&c.tbConsPobla, &c.tbConsCalles, &c.tbConsPaises})
            DataModules::openLocal(*t);
        c.PreparaIndicesCP();
        campos = &pagina->Cliente();
    }

    // The pickup row being edited, with these fields over an empty customer side.
    void edita(const QList<std::pair<QString, V>>& valores)
    {
        // The test's values go over these defaults, so passing V_COD_AGE_CARGO or B_REC_PROG_WEB
        // replaces the one given here. Left alone, the pickup charges the own branch 000001 and,
        // not being scheduled on the web, the customer fills the recipient's side.
        editaCon({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"B_REC_PROG_WEB"_s, false}}, valores);
        pagina->CargaDescripciones(false);
    }
    // The rules over the page's controls with a notices routine of the test's; its handlers are
    // called directly (the page's own react to the controls' signals).
    CamposClienteRecogida propio(std::function<void(const MemTable*, bool)> avisos)
    {
        const auto codigo = [this](const QString& n) { return control<widgets::ButtonEdit>(n); };
        const auto edit = [this](const QString& n) { return pagina->findChild<QLineEdit*>(n); };
        // Of the callbacks only the notices one is given; the rest are empty and one control
        // pointer is null. These rules therefore serve just for handlers that can do without them.
        return CamposClienteRecogida({ventana, recogida,
                                      {codigo(u"bebdCodAgeCargo"_s), edit(u"edCodAgeCargo"_s), codigo(u"bebdCodCli"_s), edit(u"edCodCli"_s),
                                       codigo(u"bebdCodCliDep"_s), edit(u"edCodCliDep"_s), codigo(u"bebdCodAgeOri"_s), edit(u"edCodAgeOri"_s),
                                       codigo(u"bebdCodAgeDes"_s), edit(u"edCodAgeDes"_s), codigo(u"bebdCodAgeDesDestinos"_s),
                                       edit(u"edCodAgeDesDestinos"_s), edit(u"edCodPais"_s), edit(u"edCodPaisDestinos"_s), nullptr,
                                       control<QCheckBox>(u"chbInterciudad"_s), control<QLabel>(u"lbCliAutRecASuCar"_s)},
                                      {},
                                      std::move(avisos),
                                      {},
                                      {},
                                      {},
                                      {},
                                      {}});
    }
    // Points to the rules the page itself uses and doesn't own them; propio() returns a separate
    // set.
    CamposClienteRecogida* campos = nullptr;
};

} // namespace

TEST(CamposClienteRecogida, ABranchCodeIsPaddedAtOnceAndLookedUpOnlyWhenItChanged)
{
    struct Caso {
        const char* nombre;
        // antes is the code held before, tecleado what is typed over it and guardado what the row
        // must hold afterwards.
        QString campo, edit, descripcion, antes, tecleado, guardado, nombreAgencia;
    };
    // Codes are trimmed and filled with zeros to six digits before the search: " 1" becomes 000001
    // and 12 becomes 000012. 7 becomes 000007, which no branch has, and 9 becomes 000009, which is
    // closed; both leave the field and its description empty. In the last case 12 completes to the
    // 000012 already there, so it counts as no change.
    const QList<Caso> casos{
        {"charge branch padded and found", u"V_COD_AGE_CARGO"_s, u"bebdCodAgeCargo"_s, u"edCodAgeCargo"_s, u"000001"_s, u"2"_s, u"000002"_s,
         u"Agencia Norte"_s},
        {"origin padded and found", u"V_COD_AGE_ORI"_s, u"bebdCodAgeOri"_s, u"edCodAgeOri"_s, {}, u" 1"_s, u"000001"_s,
         u"Agencia de demostración"_s},
        {"destination: 12 is 000012", u"V_COD_AGE_DES"_s, u"bebdCodAgeDes"_s, u"edCodAgeDes"_s, {}, u"12"_s, u"000012"_s, u"Agencia Sur"_s},
        {"an unknown branch is emptied", u"V_COD_AGE_DES"_s, u"bebdCodAgeDes"_s, u"edCodAgeDes"_s, {}, u"7"_s, {}, {}},
        {"a closed branch is no branch", u"V_COD_AGE_DES"_s, u"bebdCodAgeDes"_s, u"edCodAgeDes"_s, {}, u"9"_s, {}, {}},
        {"an empty field stays empty", u"V_COD_AGE_ORI"_s, u"bebdCodAgeOri"_s, u"edCodAgeOri"_s, u"000001"_s, {}, {}, {}},
        {"unchanged: padded, nothing looked up", u"V_COD_AGE_ORI"_s, u"bebdCodAgeOri"_s, u"edCodAgeOri"_s, u"000012"_s, u"12"_s,
         u"000012"_s, u"(sin buscar)"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ClienteSolo p;
        p.edita({{u"V_COD_AGE_ORI"_s, u"000001"_s}});
        // A marker that no lookup returns. A search overwrites it with a name or with nothing, so
        // finding it again in the last case shows that no search ran.
        p.control(c.descripcion)->setText(u"(sin buscar)"_s);
        p.teclea(c.edit, c.antes, c.tecleado);
        EXPECT_EQ(p.valor(c.campo), c.guardado);
        EXPECT_EQ(p.control(c.descripcion)->text(), c.nombreAgencia);
    }
}

TEST(CamposClienteRecogida, AChangedChargeBranchClearsTheCustomerItsDepartmentTheCustomerSideAndTheNotices)
{
    // The web flag picks the side the customer belongs to: the origin when set, the destination
    // when not. Both sides are filled, so the one that must be left alone can be checked too.
    for (const bool web : {false, true}) {
        SCOPED_TRACE(web ? "scheduled on the web: the origin" : "the destination");
        ClienteSolo p;
        p.edita({{u"B_REC_PROG_WEB"_s, web}, {u"V_COD_CLI"_s, u"00001"_s}, {u"V_COD_CLI_DEP"_s, u"DEP1"_s},
                 {u"V_NOM_ORI"_s, u"Remitente"_s}, {u"V_CP_ORI"_s, u"28001"_s}, {u"V_NOM_DES"_s, u"Destinatario"_s},
                 {u"V_CP_DES"_s, u"28002"_s}, {u"V_COD_AGE_DES"_s, u"000002"_s}});
        MessageBoxRecorder cajas;
        QList<bool> avisos;
        // Notes true only for a call with no source table and the clear flag on. The list must
        // then equal a single true, which also rules out a second call.
        CamposClienteRecogida propio = p.propio([&avisos](const MemTable* origen, bool limpiar) { avisos.append(!origen && limpiar); });
        p.escribe(u"bebdCodAgeCargo"_s, u"000001"_s, u"000002"_s);
        // The new code has to be in the control by now: the handler compares it with the earlier
        // one and clears only on a change.
        propio.bebdCodAgeCargoExit();
        EXPECT_EQ(avisos, QList<bool>{true});
        EXPECT_EQ(p.valor(u"V_COD_AGE_CARGO"_s), u"000002"_s);
        EXPECT_EQ(p.valor(u"V_COD_CLI"_s), QString());
        EXPECT_EQ(p.valor(u"V_COD_CLI_DEP"_s), QString());
        EXPECT_EQ(p.control(u"edCodCli"_s)->text(), QString());
        // With web set the sender's name goes and the recipient's stays; without it, the reverse.
        // The destination branch follows the recipient's block.
        EXPECT_EQ(p.valor(u"V_NOM_ORI"_s).isEmpty(), web);
        EXPECT_EQ(p.valor(u"V_NOM_DES"_s).isEmpty(), !web);
        EXPECT_EQ(p.valor(u"V_COD_AGE_DES"_s).isEmpty(), !web);
        // Clearing after a change of charge branch asks nothing, even over a filled block.
        EXPECT_TRUE(cajas.boxes().isEmpty());
    }
}

TEST(CamposClienteRecogida, ACustomerFillsItsSideAfterTheQuestionOnlyOverAFilledBlockAndNoKeepsIt)
{
    struct Caso {
        const char* nombre;
        bool web;
        QString cliente;
        bool lleno;
        QMessageBox::StandardButton respuesta;
        QStringList preguntas;
        QString campoNombre, nombreCliente, campoCP, cp;
    };
    const QString origen = CamposClienteRecogida::PreguntaCliente(true), destino = CamposClienteRecogida::PreguntaCliente(false);
    // The returns postcode is used only when three things hold: the customer fills the recipient's
    // side, V_RECOGIDA is C and V_CP_DEV isn't blank. So 00021 gives 28020 as recipient but 28001
    // as sender, 00022 gives 28001 because of its D, and 00023 because its returns postcode is
    // just blanks. The unknown code still asks first; after the Yes, name and postcode end empty.
    const QList<Caso> casos{
        {"recipient, empty block: no question", false, u"00001"_s, false, QMessageBox::No, {}, u"V_NOM_DES"_s,
         u"Cliente de demostración"_s, u"V_CP_DES"_s, u"28001"_s},
        {"recipient, filled block, Yes", false, u"00001"_s, true, QMessageBox::Yes, {destino}, u"V_NOM_DES"_s, u"Cliente de demostración"_s,
         u"V_CP_DES"_s, u"28001"_s},
        {"recipient, filled block, No keeps it", false, u"00001"_s, true, QMessageBox::No, {destino}, u"V_NOM_DES"_s, u"Ya escrito"_s,
         u"V_CP_DES"_s, u"28999"_s},
        {"sender on the web, filled, Yes", true, u"00001"_s, true, QMessageBox::Yes, {origen}, u"V_NOM_ORI"_s, u"Cliente de demostración"_s,
         u"V_CP_ORI"_s, u"28001"_s},
        {"returns collected (C): the returns postcode", false, u"00021"_s, false, QMessageBox::No, {}, u"V_NOM_DES"_s,
         u"Retornos a cargo"_s, u"V_CP_DES"_s, u"28020"_s},
        {"returns collected, blank returns postcode: its own", false, u"00023"_s, false, QMessageBox::No, {}, u"V_NOM_DES"_s,
         u"Retornos sin código"_s, u"V_CP_DES"_s, u"28001"_s},
        {"returns to the destination (D): its own", false, u"00022"_s, false, QMessageBox::No, {}, u"V_NOM_DES"_s,
         u"Retornos a destino"_s, u"V_CP_DES"_s, u"28001"_s},
        {"returns collected, as sender: its own", true, u"00021"_s, false, QMessageBox::No, {}, u"V_NOM_ORI"_s, u"Retornos a cargo"_s,
         u"V_CP_ORI"_s, u"28001"_s},
        {"an unknown code over a customer clears the side", false, u"99999"_s, true, QMessageBox::Yes, {destino}, u"V_NOM_DES"_s, QString(), u"V_CP_DES"_s,
         QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ClienteSolo p;
        QList<std::pair<QString, V>> fila{{u"B_REC_PROG_WEB"_s, c.web}, {u"V_COD_CLI_DEP"_s, u"DEP1"_s}};
        // No customer has this name or the postcode 28999, so after a No they can only be the text
        // that was already there, and after a Yes they must be gone.
        if (c.lleno)
            fila += QList<std::pair<QString, V>>{{c.campoNombre, u"Ya escrito"_s}, {c.campoCP, u"28999"_s}};
        // An unknown code typed over no customer changes nothing: its field stays empty.
        const QString antes = c.cliente == u"99999" ? u"00001"_s : QString();
        fila.append({u"V_COD_CLI"_s, antes});
        p.edita(fila);
        // The cases that expect no question answer No: if a box did come up, its text would fail
        // the check below and the block would stay unfilled.
        MessageBoxRecorder cajas(c.respuesta);
        p.teclea(u"bebdCodCli"_s, antes, c.cliente);
        // Comparing the whole list checks the wording and the number of boxes at once; an empty
        // list means that none was shown.
        EXPECT_EQ(cajas.texts(), c.preguntas);
        for (const MessageBoxRecorder::Box& b : cajas.boxes()) {
            EXPECT_EQ(b.title, u"Confirmación"_s);
            EXPECT_EQ(b.icon, QMessageBox::Question);
        }
        EXPECT_EQ(p.valor(c.campoNombre), c.nombreCliente);
        EXPECT_EQ(p.valor(c.campoCP), c.cp);
        // The department goes with the customer, whatever the answer.
        EXPECT_EQ(p.valor(u"V_COD_CLI_DEP"_s), QString());
    }
}

TEST(CamposClienteRecogida, AnotherBranchsCustomerIsLookedUpForItsBranchAndItsLabelTellsTheAuthorisation)
{
    struct Caso {
        const char* nombre;
        QString cliente, tipoUsuario;
        bool visible;
        QString etiqueta;
    };
    const QList<Caso> casos{
        {"type 3 sees an authorising customer", u"00011"_s, u"3"_s, true, u"El cliente autoriza recogidas a su cargo."_s},
        {"type 3 sees a refusing customer", u"00012"_s, u"3"_s, true, u"El cliente no autoriza recogidas a su cargo."_s},
        {"type 1: the text changes, hidden", u"00011"_s, u"1"_s, false, u"El cliente autoriza recogidas a su cargo."_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ClienteSolo p;
        // Set before the code is typed, as the user type decides whether the label shows. Its text
        // is expected to change for type 1 as well.
        SesionActiva.TipoUsuario = c.tipoUsuario;
        // Charging 000002 sends the customer search to the table of the other branch. The empty
        // name keeps the recipient's block blank, so no question comes up, and nothing here would
        // answer one.
        p.edita({{u"V_COD_AGE_CARGO"_s, u"000002"_s}, {u"V_NOM_DES"_s, QString()}});
        p.pagina->show();
        p.teclea(u"bebdCodCli"_s, {}, c.cliente);
        EXPECT_EQ(p.valor(u"V_COD_CLI"_s), c.cliente);
        // These postcodes belong to the customers of 000002, so they also show which table was
        // read.
        EXPECT_EQ(p.valor(u"V_CP_DES"_s), c.cliente == u"00011" ? u"28002"_s : u"28004"_s);
        auto* etiqueta = p.control<QLabel>(u"lbCliAutRecASuCar"_s);
        // isVisibleTo() asks whether the label shows within the page, whatever the state of the
        // window above it.
        EXPECT_EQ(etiqueta->isVisibleTo(p.pagina), c.visible);
        EXPECT_EQ(etiqueta->text(), c.etiqueta);
    }
}

TEST(CamposClienteRecogida, EmptyingTheDepartmentOffersTheCustomerAgainAndADepartmentFillsTheSide)
{
    ClienteSolo p;
    // The recipient's name is filled, so the department now and the customer later both have to
    // ask before they write.
    p.edita({{u"V_COD_CLI"_s, u"00001"_s}, {u"V_NOM_DES"_s, u"Ya escrito"_s}});
    MessageBoxRecorder cajas(QMessageBox::Yes);
    p.teclea(u"bebdCodCliDep"_s, {}, u"DEP1"_s);
    EXPECT_EQ(p.valor(u"V_COD_CLI_DEP"_s), u"DEP1"_s);
    EXPECT_EQ(p.control(u"edCodCliDep"_s)->text(), u"Departamento de demostración"_s);
    // A department has no returns postcode: its own.
    EXPECT_EQ(p.valor(u"V_CP_DES"_s), u"28009"_s);
    // Emptying the department goes back to its customer: the customer's data are offered and,
    // after the Yes, 28001 replaces the department's 28009.
    p.teclea(u"bebdCodCliDep"_s, u"DEP1"_s, {});
    // The order counts: first the question for the department typed, then the one for the customer
    // when the department is emptied.
    EXPECT_EQ(cajas.texts(), (QStringList{CamposClienteRecogida::PreguntaDepartamento(false), CamposClienteRecogida::PreguntaCliente(false)}));
    EXPECT_EQ(p.valor(u"V_NOM_DES"_s), u"Cliente de demostración"_s);
    EXPECT_EQ(p.valor(u"V_CP_DES"_s), u"28001"_s);
}

TEST(CamposClienteRecogida, TheDepartmentsOfACustomerWithAQuoteInItsCodeAreFilteredByTheQuotedCode)
{
    // A quote inside a filter's literal is written twice; left single, it would end the literal
    // after the O and break the expression.
    EXPECT_EQ(reglascampos::FiltroCliente(u"O'B"_s), u"V_COD_CLI = 'O''B'"_s);
    ClienteSolo p;
    p.edita({{u"V_COD_CLI"_s, u"O'B"_s}});
    // O'B isn't among the customers in tbClientes, and an unknown code that is typed gets emptied,
    // so the text is put in the control directly.
    p.control<widgets::ButtonEdit>(u"bebdCodCli"_s)->setText(u"O'B"_s);
    MessageBoxRecorder cajas(QMessageBox::No);
    p.teclea(u"bebdCodCliDep"_s, {}, u"DEP1"_s);
    // Two customers have a DEP1, and Otro is the one of O'B, so the filter by customer was in
    // force during the search.
    EXPECT_EQ(p.control(u"edCodCliDep"_s)->text(), u"Otro"_s);
    EXPECT_EQ(p.dm.mantenimientos.tbCliDep.filter(), u"V_COD_CLI = 'O''B'"_s);
}

TEST(CamposClienteRecogida, InterciudadIsCheckedByThreeDifferentBranchesAndCheckingItByHandEmptiesTheDestination)
{
    struct Caso {
        const char* nombre;
        QString cargo, origen, destino;
        bool antes, despues;
    };
    // The box is checked when the three branches all differ and unchecked when two of them match,
    // for example 000001, 000002 and 000002. With no destination the box keeps its state, which is
    // why that case runs from both states.
    const QList<Caso> casos{
        {"three different", u"000001"_s, u"000002"_s, u"000012"_s, false, true},
        {"charge and origin equal", u"000001"_s, u"000001"_s, u"000012"_s, true, false},
        {"origin and destination equal", u"000001"_s, u"000002"_s, u"000002"_s, true, false},
        {"charge and destination equal", u"000002"_s, u"000001"_s, u"000002"_s, true, false},
        {"an empty destination leaves it checked", u"000001"_s, u"000002"_s, {}, true, true},
        {"an empty destination leaves it unchecked", u"000001"_s, u"000002"_s, {}, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ClienteSolo p;
        p.edita({{u"V_COD_AGE_CARGO"_s, c.cargo}, {u"V_COD_AGE_ORI"_s, c.origen}, {u"V_COD_AGE_DES"_s, c.destino},
                 {u"V_NOM_DES"_s, u"Destinatario"_s}});
        auto* caja = p.control<QCheckBox>(u"chbInterciudad"_s);
        // In the first four cases the starting state is the opposite of the expected one, so a
        // calculation that did nothing would fail.
        caja->setChecked(c.antes);
        p.campos->CalculaInterciudad();
        EXPECT_EQ(caja->isChecked(), c.despues);
        // The automatic check never empties the destination.
        EXPECT_EQ(p.valor(u"V_NOM_DES"_s), u"Destinatario"_s);
    }
    ClienteSolo p;
    p.edita({{u"V_COD_AGE_DES"_s, u"000012"_s}, {u"V_NOM_DES"_s, u"Destinatario"_s}, {u"V_CP_DES"_s, u"28003"_s},
             {u"V_COD_PAIS"_s, u"PT"_s}, {u"V_PISO_DES"_s, u"2º"_s}});
    // The countries table is empty, so the name is written by hand to have something to clear.
    p.control(u"edCodPais"_s)->setText(u"Portugal"_s);
    // click() does nothing on a disabled button, so the page has to be in edit before the box is
    // pressed.
    p.pagina->HabilitaEdicion(true);
    p.pagina->show();
    auto* caja = p.control<QCheckBox>(u"chbInterciudad"_s);
    // setChecked() doesn't send clicked(), while click() does. The first click takes the box from
    // checked to unchecked and must keep the destination; the second checks it again and must
    // empty it.
    caja->setChecked(true);
    caja->click();
    EXPECT_FALSE(caja->isChecked());
    EXPECT_EQ(p.valor(u"V_NOM_DES"_s), u"Destinatario"_s) << "unchecking does nothing";
    caja->click();
    for (const QString& campo : {u"V_NOM_DES"_s, u"V_CP_DES"_s, u"V_PISO_DES"_s, u"V_COD_AGE_DES"_s, u"V_COD_PAIS"_s})
        EXPECT_EQ(p.valor(campo), QString()) << campo.toStdString();
    EXPECT_EQ(p.control(u"edCodPais"_s)->text(), QString());
}

TEST(CamposClienteRecogida, EachCopyButtonHasItsHintAndPutsItsEditsTextOnTheClipboard)
{
    const QList<std::pair<QString, QString>> esperados{
        {u"bCopiarRef"_s, u"Copiar referencia"_s},           {u"bCopiarRef2"_s, u"Copiar referencia 2"_s},
        {u"bCopiarRef3"_s, u"Copiar referencia 3"_s},        {u"bCopiarTlfOri"_s, u"Copiar teléfono origen"_s},
        {u"bCopiarTlfDes"_s, u"Copiar teléfono destino"_s},  {u"bCopiarRemitente"_s, u"Copiar remitente"_s},
        {u"bCopiarOriEmalis"_s, u"Copar email del remitente"_s},
    };
    ClienteSolo p;
    p.edita({});
    p.pagina->show();
    // Together with the search by name below, equal sizes catch a copy button added to the list
    // with no hint expected here.
    ASSERT_EQ(CamposClienteRecogida::BotonesCopiar().size(), esperados.size());
    for (const auto& [nombre, pista] : esperados) {
        // A copy for the lambda: clang takes no structured binding into one.
        const QString boton = nombre;
        SCOPED_TRACE(boton.toStdString());
        const auto& b = *std::find_if(CamposClienteRecogida::BotonesCopiar().cbegin(), CamposClienteRecogida::BotonesCopiar().cend(),
                                      [&](const CamposClienteRecogida::BotonCopiar& c) { return c.boton == boton; });
        auto* pulsador = p.control<QPushButton>(boton);
        EXPECT_EQ(pulsador->toolTip(), pista);
        // The sample text is the end of the button's own name, such as rRef2 for bCopiarRef2 or
        // lfOri for bCopiarTlfOri. The seven ends all differ, so a button that copies another
        // one's edit is caught.
        p.control(b.edit)->setText(boton.right(5));
        // Cleared on each round, so that text copied by an earlier button can't pass for this
        // one's.
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(p.comandos.pulsa(boton));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), boton.right(5));
    }
}

TEST(PaginaPOD, TheCreationKindOfTheProofNamesWhoCreatedIt)
{
    // A null kind gives an empty text, while a value with no name, such as 9, gives no text at
    // all. The optional keeps the two apart: one holding an empty string isn't equal to nullopt.
    const QList<std::pair<V, std::optional<QString>>> casos{
        {V::null(), QString()},  {V(0), u"Repartidor"_s}, {V(1), u"Departamento"_s},
        {V(2), u"Cliente"_s},    {V(3), u"Usuario"_s},    {V(9), std::nullopt},
    };
    for (const auto& [tipo, texto] : casos) {
        SCOPED_TRACE(tipo.toString().toStdString());
        EXPECT_EQ(recogidas::PaginaPOD::TextoTipoAlta(tipo), texto);
    }
}

TEST(CamposClienteRecogida, OnlyTheOwnBranchsCustomerBringsItsNoticeDefaults)
{
    struct Caso {
        const char* nombre;
        QString cargo, cliente;
        bool desdeCliente, limpiar;
    };
    // The handler passes a table in all three cases, and the clear flag alone tells the outcomes
    // apart. A change of charge branch is different: it passes no table.
    const QList<Caso> casos{
        {"own branch: copied from the customer", u"000001"_s, u"00001"_s, true, false},
        {"another branch: cleared", u"000002"_s, u"00011"_s, true, true},
        {"own branch, unknown code: cleared", u"000001"_s, u"99999"_s, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ClienteSolo p;
        // An unknown code needs an earlier customer to replace, or the handler sees no change and
        // the notices aren't called.
        const QString antes = c.cliente == u"99999" ? u"00001"_s : QString();
        p.edita({{u"V_COD_AGE_CARGO"_s, c.cargo}, {u"V_COD_CLI"_s, antes}});
        QList<std::pair<bool, bool>> avisos;
        CamposClienteRecogida propio = p.propio([&](const MemTable* origen, bool limpiar) { avisos.append({origen != nullptr, limpiar}); });
        p.escribe(u"bebdCodCli"_s, antes, c.cliente);
        propio.bebdCodCliExit();
        // A list with one pair: the notices are told exactly once for each customer typed.
        EXPECT_EQ(avisos, (QList<std::pair<bool, bool>>{{c.desdeCliente, c.limpiar}}));
    }
}

TEST(ReglaAgencia, BothSpellingsOfTheActiveFilterKeepAWithdrawnBranchOut)
{
    for (const char16_t* filtro : {reglascampos::AgenciasActivas, reglascampos::AgenciasActivasTexto}) {
        SCOPED_TRACE(QString::fromUtf16(filtro).toStdString());
        // 2 is an active branch and is stored as 000002; 9 is the closed 000009 and leaves the
        // field empty. Both run under each filter, so neither spelling can let the closed branch
        // through unseen.
        for (const auto& [tecleado, guardado] : {std::pair{u"2"_s, u"000002"_s}, {u"9"_s, QString()}}) {
            ClienteSolo p;
            p.edita({});
            auto* codigo = p.control<widgets::ButtonEdit>(u"bebdCodAgeDes"_s);
            // Built straight over the page's controls with the filter as an argument, so each
            // spelling is tried by itself. The row's table is handed over as a function, to be
            // asked for when the rule needs it.
            reglascampos::ReglaAgencia regla({p.ventana, p.dm.consultas.tbConsAgencias,
                                              [&p]() -> MemTable& { return p.recogida.Recogidas(); }, u"V_COD_AGE_DES"_s, codigo,
                                              p.control(u"edCodAgeDes"_s), QString::fromUtf16(filtro)});
            p.escribe(u"bebdCodAgeDes"_s, {}, tecleado);
            // Salida() gives true when the branch was found and false when the code was emptied;
            // in both cases the optional must hold a value.
            EXPECT_EQ(regla.Salida(), std::optional<bool>(!guardado.isEmpty()));
            EXPECT_EQ(p.valor(u"V_COD_AGE_DES"_s), guardado);
            // The branches' own filter comes back.
            EXPECT_FALSE(p.dm.consultas.tbConsAgencias.isFiltered());
        }
    }
}

TEST(CamposClienteRecogida, TheFourQuestionsReadAsTheUserReadsThem)
{
    // The other tests compare the boxes with these same functions, so a change of wording would
    // pass there; the literal texts are held here. The argument true stands for the origin.
    const QList<std::pair<QString, QString>> preguntas{
        {CamposClienteRecogida::PreguntaCliente(true), u"¿Desea cargar los datos del cliente en origen?"_s},
        {CamposClienteRecogida::PreguntaCliente(false), u"¿Desea cargar los datos del cliente en destino?"_s},
        {CamposClienteRecogida::PreguntaDepartamento(true), u"¿Desea cargar los datos del departamento en origen?"_s},
        {CamposClienteRecogida::PreguntaDepartamento(false), u"¿Desea cargar los datos del departamento en destino?"_s},
    };
    for (const auto& [pregunta, esperada] : preguntas)
        EXPECT_EQ(pregunta, esperada);
}
