/*
 * Types into the sender and recipient address blocks of a live shipment form and checks what
 * reaches the shipment table, the texts beside the edits and the lookup queries. The fixture
 * builds on NuevoEnvio and hooks in two answers of its own, so that neither the town list nor the
 * address picker waits for a user. A test normally adjusts the length limits in SesionActiva,
 * types with escribe and then sends the deciding key with pulsa; the limits settle whether a
 * drop-down opens or Enter resolves the text. Tables and session record are global, so the looped
 * cases build a new fixture each time.
 */
#include "framework/forms/DireccionesFormulario.h"

#include "framework/forms/AvisosRegistro.h"
#include "framework/forms/BusquedasDireccion.h"
#include "framework/forms/appDirecciones.h"
#include "masterdata/RegistraMaestros.h"
#include "masterdata/TfGrabaCliDirHab.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/PaginaDocumentos.h"
#include "tests/shipments/NuevoEnvio.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/Teclado.h"
#include "shipments/form/PaginaEnvio.h"

#include <QtWidgets/QPushButton>

using namespace shipmentstest;
using dataset::MemTable;
using Bloque = DireccionesFormulario::Bloque;

namespace {

// A lookup that has no grid yet counts as closed; the pointer is tested first so that isVisible is
// never called on null.
bool abierta(const RejillaBusqueda& b)
{
    return b.rejilla && b.rejilla->isVisible();
}

// A new shipment of branch 000001 for customer 00001, the branch channelling by address (unless
// told otherwise), with the town list recorded instead of shown and F3's dialog answering what
// the test sets.
struct Direcciones : NuevoEnvio {
    // The defaults give a staff login inserting a shipment. Login, mode and the two branch flags
    // go to the base class, which has the form ready before this body runs.
    explicit Direcciones(bool canaliza = true, Login login = Login::Staff,
                         TfEnvios::TModoDatos modo = TfEnvios::TModoDatos::modInsercion, bool interciudades = false)
        : NuevoEnvio(login, modo, {}, canaliza, interciudades)
    {
        // Five characters bring up the postcode drop-down, so "28001" is just long enough, and
        // four bring up the town one. A test that wants Enter to resolve the text raises the limit
        // after construction, because these lines would overwrite an earlier value.
        SesionActiva.TamMinCodPostal = 5;
        SesionActiva.TamMinBusqAsist = 4;
        // Keeps the text, the type and the kind of search of each call, joined by bars: a postcode
        // search for 28020 is stored as "28020|0|C.P.". Returning false leaves the fields without
        // a chosen town. The lambda holds this, so the registration must not outlive the fixture.
        registros += RegistraBusquedaPoblacion([this](MemTable*, const QStringList&, const QStringList&, const QStringList&,
                                                      const QList<QLineEdit*>&, const QString& dato, int tipo, bool porPoblacion) {
            listas.append(QStringLiteral("%1|%2|%3").arg(dato).arg(tipo).arg(porPoblacion ? u"población"_s : u"C.P."_s));
            return false;
        });
        // Captures this instead of the value, so a change to clave after construction is seen by
        // the next call.
        registros += RegistraCargaDireccionHabitual([this] { return clave; });
        if (form)
            envios().setValue(u"V_COD_CLI"_s, u"00001"_s);
    }
    // Dereferences form unchecked: call it only after activo has been asserted.
    DireccionesFormulario& d() const { return form->Direcciones(); }
    QLineEdit* edit(const QString& nombre) const { return control<QLineEdit>(nombre); }
    // Focuses the edit and types into it, as the user does (the window active again after a box).
    void escribe(const QString& nombre, const QString& texto)
    {
        // Typed keys need the form's window to be the active one. The ASSERT macros here leave
        // only this helper, so after a failure the calling test still runs on.
        if (QApplication::activeWindow() != form) {
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        }
        QLineEdit* e = edit(nombre);
        ASSERT_TRUE(e) << nombre.toStdString();
        testsupport::reescribe(*e, texto);
    }
    // The key goes to the named edit whether or not it has the focus. The edit has to exist, since
    // its pointer is passed on untested.
    void pulsa(const QString& nombre, Qt::Key tecla) { QTest::keyClick(edit(nombre), tecla); }
    // Gives an empty string when no widget has the focus.
    QString foco() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

    // One entry per call, in call order; an empty list means the lookup was settled without asking
    // the user.
    QStringList listas;
    std::optional<ClaveDirHab> clave;
};

} // namespace

// The form's key preview hands Esc to the address blocks while a drop-down shows.
TEST(DireccionesEnvio, EscOverAPostcodeDropDownClosesItAndKeepsTheShipmentBeingEntered)
{
    Direcciones f;
    ASSERT_TRUE(f.activo);
    // The fifth digit reaches the limit and opens the grid. No Enter is sent, so the postcode is
    // still unresolved when Esc arrives.
    f.escribe(u"bebdCPDes"_s, u"28001"_s);
    ASSERT_TRUE(abierta(BusquedaPoblacionesCP));
    // The grid lives inside the form's own window and is no separate popup, which is why the form
    // gets to see the Esc.
    EXPECT_EQ(BusquedaPoblacionesCP.rejilla->window(), f.form);
    f.pulsa(u"bebdCPDes"_s, Qt::Key_Escape);
    EXPECT_FALSE(abierta(BusquedaPoblacionesCP));
    // An Esc passed on to the form could close it or drop the insertion, so both the window and
    // the Insert state are checked.
    EXPECT_TRUE(f.form->isVisible());
    EXPECT_EQ(f.envios().state(), MemTable::State::Insert);
    EXPECT_FALSE(f.d().Sugerencias(Bloque::Destino));
}

TEST(DireccionesEnvio, EnterInTheRecipientsPostcodeResolvesItsTownStreetOrOpensTheTownList)
{
    const struct {
        const char* cp;
        const char* pob;   // V_POB_DES afterwards
        const char* pro;   // V_COD_PRO_DES
        const char* age;   // V_COD_AGE_DES
        // Stays "0" in the rows where the postcode does not settle on a single town.
        const char* kms;   // edKmsCanDes
        const char* dir;   // V_DIR_DES
        const char* lista; // the town list's call, if any
    } casos[] = {
        {"28001", "Valdemora", "28", "000001", "6", "", nullptr},
        // Two towns of one branch: branch and province only.
        {"28010", "Pueblo escrito", "28", "000001", "0", "", nullptr},
        // Towns of two branches: the user chooses in the list, by postcode.
        {"28020", "Pueblo escrito", "", "", "0", "", "28020|0|C.P."},
        // A street's postcode: the street, its town and its branch.
        {"28100", "Valdemora", "28", "000002", "6", "del Parque", nullptr},
        {"99999", "Pueblo escrito", "", "", "0", "", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cp);
        // The fixture has to come before the change of limit below, as its constructor sets the
        // limit back to 5.
        Direcciones f;
        ASSERT_TRUE(f.activo);
        // Serves as a marker: this town survives unless the postcode leads to exactly one town,
        // which then replaces it.
        f.envios().setValue(u"V_POB_DES"_s, u"Pueblo escrito"_s);
        // Longer than any postcode: no drop-down, so that Enter resolves.
        SesionActiva.TamMinCodPostal = 6;
        f.escribe(u"bebdCPDes"_s, QString::fromLatin1(c.cp));
        f.pulsa(u"bebdCPDes"_s, Qt::Key_Return);
        EXPECT_EQ(f.campo(u"V_POB_DES"_s), QString::fromUtf8(c.pob));
        EXPECT_EQ(f.campo(u"V_COD_PRO_DES"_s), QString::fromLatin1(c.pro));
        EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), QString::fromLatin1(c.age));
        EXPECT_EQ(f.texto(u"edKmsCanDes"_s), QString::fromLatin1(c.kms));
        EXPECT_EQ(f.campo(u"V_DIR_DES"_s), QString::fromUtf8(c.dir));
        // A null lista stands for no call at all, hence an empty list and not a list holding an
        // empty string.
        EXPECT_EQ(f.listas, c.lista ? QStringList{QString::fromUtf8(c.lista)} : QStringList());
        // Reads the first character of age: for "" that is the terminator, so the text beside the
        // code must be empty exactly when no branch is expected.
        EXPECT_EQ(f.texto(u"edCodAgeDes"_s).isEmpty(), !*c.age) << "the branch's name beside it";
        EXPECT_NE(f.foco(), u"bebdCPDes"_s) << "the focus moves on";
    }
}

// The first row is the reference that resolves. The next five each change one condition that turns
// the lookup off, and the last shows the login for which the sender's block does look up.
TEST(DireccionesEnvio, LookupsStayOffWithoutChannellingForForeignOrAcknowledgementServicesAndForTheSenderOfStaff)
{
    const struct {
        const char* caso;
        bool canaliza;
        Login login;
        bool interciudades;
        TModoApertura modo;
        // Becomes the enabled state of bebdCodPais, which is how the international case is set up.
        bool pais;
        const char* edit;
        const char* campo;
        // Expected twice: for the drop-down after typing and for the town after Enter.
        bool resuelve;
    } casos[] = {
        {"channelling branch", true, Login::Staff, false, TModoApertura::moaEnvio, false, "bebdCPDes", "V_POB_DES", true},
        {"branch without B_CANALIZA", false, Login::Staff, false, TModoApertura::moaEnvio, false, "bebdCPDes", "V_POB_DES", false},
        {"international", true, Login::Staff, false, TModoApertura::moaEnvio, true, "bebdCPDes", "V_POB_DES", false},
        {"acknowledgement", true, Login::Staff, false, TModoApertura::moaEnvAcuse, false, "bebdCPDes", "V_POB_DES", false},
        {"returned", true, Login::Staff, false, TModoApertura::moaEnvDevueltoOut, false, "bebdCPDes", "V_POB_DES", false},
        {"staff sender", true, Login::Staff, false, TModoApertura::moaEnvio, false, "bebdCPOri", "V_POB_ORI", false},
        {"inter-city customer's sender", true, Login::Customer, true, TModoApertura::moaEnvio, false, "bebdCPOri", "V_POB_ORI", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Direcciones f(c.canaliza, c.login, TfEnvios::TModoDatos::modInsercion, c.interciudades);
        ASSERT_TRUE(f.activo);
        // Mode and country edit must be in place before the typing, because the drop-down is
        // decided while the text arrives.
        f.form->setModoApertura(c.modo);
        f.control(u"bebdCodPais"_s)->setEnabled(c.pais);
        const QString edit = QString::fromLatin1(c.edit);
        f.escribe(edit, u"28001"_s);
        EXPECT_EQ(abierta(BusquedaPoblacionesCP), c.resuelve);
        // An open grid could take the Enter for itself. Closing it first sends the key to the
        // block's own lookup in the resolving rows too.
        if (abierta(BusquedaPoblacionesCP))
            f.pulsa(edit, Qt::Key_Escape);
        f.pulsa(edit, Qt::Key_Return);
        // Comparing with resuelve covers both outcomes in one line: 28001 must give Valdemora when
        // lookups are on and must not when they are off.
        EXPECT_EQ(f.campo(QString::fromLatin1(c.campo)) == u"Valdemora", c.resuelve);
        EXPECT_NE(f.foco(), edit) << "Enter moves on in every case";
    }

    // A staff login's sender town and name show no buttons and only move the focus.
    Direcciones f;
    ASSERT_TRUE(f.activo);
    // Looks at the first button of each edit, so both edits must have at least one.
    for (const QString& n : {u"bebdPobOri"_s, u"bebdNomOri"_s})
        EXPECT_FALSE(f.control<widgets::ButtonEdit>(n)->buttons().first().action->isVisible()) << n.toStdString();
    // Ten letters are well above the limit of four, so the length cannot be what keeps the
    // drop-down shut.
    f.escribe(u"bebdPobOri"_s, u"Fuentelsol"_s);
    EXPECT_FALSE(abierta(BusquedaPoblaciones));
    f.pulsa(u"bebdPobOri"_s, Qt::Key_Return);
    // In the recipient's block the same town brings postcode 28010; the field left empty shows
    // that no search took place here.
    EXPECT_EQ(f.campo(u"V_CP_ORI"_s), QString());
    EXPECT_NE(f.foco(), u"bebdPobOri"_s);
}

TEST(DireccionesEnvio, EnterThroughAnAddressBlockGoesOnToTheNextBlocksFirstField)
{
    // Without channelling no lookup reacts to the keys, which leaves the plain focus order to be
    // tested.
    Direcciones f(false);
    ASSERT_TRUE(f.activo);
    // Has to exist before the first key, so that a dialog opened by a stray Enter is noted and
    // turned away instead of holding up the test.
    testsupport::DialogosRechazados dialogos;
    f.edit(u"bebdNomOri"_s)->setFocus(Qt::TabFocusReason);
    // Seven presses give seven names: six steps inside the sender's block and then the recipient's
    // name.
    EXPECT_EQ(testsupport::recorre(Qt::Key_Return, 7),
              (QStringList{u"bebdDirOri"_s, u"cdbeNumOri"_s, u"bebdPobOri"_s, u"bebdCPOri"_s, u"cdbeTlfOri"_s, u"bebdCodAgeOri"_s,
                           u"bebdNomDes"_s}));
    // The branch's name beside its code is passed over, also once the tab stops are given back.
    f.form->PestanaEnvio().RestauraTabStopEnvio();
    // Tab follows Qt's own focus chain while Enter depends on the program's handling, so a
    // restored tab stop could upset one and not the other.
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Tab}) {
        f.edit(u"bebdCodAgeOri"_s)->setFocus(Qt::TabFocusReason);
        testsupport::pulsa(tecla);
        EXPECT_EQ(testsupport::foco().toStdString(), "bebdNomDes") << QKeySequence(tecla).toString().toStdString();
    }
    f.edit(u"bebdCodAgeDes"_s)->setFocus(Qt::TabFocusReason);
    testsupport::pulsa(Qt::Key_Return);
    // Past the last field of the recipient's block the focus may neither stop at the notices
    // button nor wrap round to the block's first field.
    EXPECT_NE(testsupport::foco(), u"bAvisosDes"_s);
    EXPECT_NE(testsupport::foco(), u"bebdNomDes"_s);
    EXPECT_TRUE(dialogos.nombres().isEmpty()) << dialogos.nombres().join(u", "_s).toStdString();
    // The notices still open from the button beside the block.
    f.control<QPushButton>(u"bAvisosRem"_s)->click();
    // The list was empty just before the click, so this one dialog can only come from the button.
    EXPECT_EQ(dialogos.nombres().size(), 1);
}

// One match fills the postcode and the kilometres at once. A pattern such as "Monte%" and a town
// that is not found both end in the town list, with the postcode left empty.
TEST(DireccionesEnvio, EnterInATownSearchesTheServerWithTheTypedPatternQuoted)
{
    const struct {
        const char* tecleado;
        // A quote in the typed text is doubled, so L'Hospitalet becomes 'L''Hospitalet' and stays
        // one literal. The percent sign goes through as typed and works as the LIKE wildcard.
        const char* addSQL;
        const char* cp;  // V_CP_DES afterwards; null: the list opened
        const char* kms;
    } casos[] = {
        {"Fuentelsol", " where V_POB like 'Fuentelsol' order by V_POB, V_COD_PRO, V_CP", "28010", "25"},
        {"L'Hospitalet", " where V_POB like 'L''Hospitalet' order by V_POB, V_COD_PRO, V_CP", "08901", "60"},
        {"Monte%", " where V_POB like 'Monte%' order by V_POB, V_COD_PRO, V_CP", nullptr, "0"},
        {"Nada", " where V_POB like 'Nada' order by V_POB, V_COD_PRO, V_CP", nullptr, "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        Direcciones f;
        ASSERT_TRUE(f.activo);
        // Longer than any typed town: no drop-down to take, so that Enter searches the server.
        SesionActiva.TamMinBusqAsist = 20;
        f.escribe(u"bebdPobDes"_s, QString::fromUtf8(c.tecleado));
        f.pulsa(u"bebdPobDes"_s, Qt::Key_Return);
        const MemTable& can = fcdmConsultas->tbConsPoblaCan;
        // value_or turns a parameter that was never set into an empty string, so a missing search
        // shows up as a failed comparison.
        EXPECT_EQ(can.param(u"AddSQL"_s).value_or(core::Variant()).toString(), QString::fromUtf8(c.addSQL));
        EXPECT_EQ(f.texto(u"edKmsCanDes"_s), QString::fromLatin1(c.kms));
        if (c.cp) {
            EXPECT_EQ(can.recordCount(), 1);
            EXPECT_EQ(f.campo(u"V_CP_DES"_s), QString::fromLatin1(c.cp));
            EXPECT_EQ(f.campo(u"V_POB_DES"_s), QString::fromUtf8(c.tecleado));
            EXPECT_EQ(f.listas, QStringList());
        } else {
            // The last part tells where the search started: "población" from the town edit, "C.P."
            // from the postcode edit.
            EXPECT_EQ(f.listas, QStringList{QString::fromUtf8(c.tecleado) + u"|0|población"_s});
            EXPECT_EQ(f.campo(u"V_CP_DES"_s), QString());
        }
    }

    // A town typed beside a postcode is not searched.
    Direcciones f;
    ASSERT_TRUE(f.activo);
    f.envios().setValue(u"V_CP_DES"_s, u"28001"_s);
    // Closing the table first makes isActive a proof: a search would have opened it again.
    fcdmConsultas->tbConsPoblaCan.close();
    fcdmConsultas->tbConsPoblaCan.setParam(u"AddSQL"_s, QString());
    // Three letters stay below the limit of four that the new fixture has set, so no drop-down
    // takes the Enter.
    f.escribe(u"bebdPobDes"_s, u"Fue"_s);
    f.pulsa(u"bebdPobDes"_s, Qt::Key_Return);
    EXPECT_FALSE(fcdmConsultas->tbConsPoblaCan.isActive());
}

TEST(DireccionesEnvio, EditingAShipmentKeepsTheSendersBranchWhileTheRecipientsFollowsTheTown)
{
    // An inter-city customer is used because staff get no lookup in the sender's block, and the
    // test needs a town search on both sides.
    Direcciones f(true, Login::Customer, TfEnvios::TModoDatos::modEdicion, true);
    ASSERT_TRUE(f.activo);
    const QString origen = f.campo(u"V_COD_AGE_ORI"_s);
    SesionActiva.TamMinBusqAsist = 20;
    // Both postcodes are emptied because a town standing beside a postcode is not searched.
    f.envios().setValue(u"V_CP_ORI"_s, QString());
    f.envios().setValue(u"V_CP_DES"_s, QString());
    f.escribe(u"bebdPobOri"_s, u"L'Hospitalet"_s);
    f.pulsa(u"bebdPobOri"_s, Qt::Key_Return);
    EXPECT_EQ(f.campo(u"V_POB_ORI"_s), u"L'Hospitalet"_s);
    EXPECT_EQ(f.campo(u"V_COD_PRO_ORI"_s), u"08"_s);
    EXPECT_EQ(f.campo(u"V_CP_ORI"_s), u"08901"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_ORI"_s), origen) << "a town never moves the sender's branch of a saved shipment";
    f.escribe(u"bebdPobDes"_s, u"L'Hospitalet"_s);
    f.pulsa(u"bebdPobDes"_s, Qt::Key_Return);
    // The same town does bring branch 000002 here, so the sender's unchanged branch is a matter of
    // the rule and not of the town.
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000002"_s);
}

TEST(DireccionesEnvio, ANewBranchWithoutDocumentsDropsTheDestinationsUnsavedDocuments)
{
    Direcciones f;
    ASSERT_TRUE(f.activo);
    MemTable& doc = fcdmMantenimientos->tbEnvDoc;
    // The table is closed, made writable and opened locally, in that order, so that rows can be
    // planted without fetching anything.
    doc.close();
    doc.setReadOnly(false);
    DataModules::openLocal(doc);
    // The id -1 marks a document not saved yet and 5 a saved one. Both hang from destination 0, so
    // only the id can tell them apart.
    doc.insertRows({{{u"I_ID"_s, -1}, {u"I_ID_ENV_DES"_s, 0}}, {{u"I_ID"_s, 5}, {u"I_ID_ENV_DES"_s, 0}}}, true);
    // One more than the five digits typed, so that Enter resolves the postcode and moves the
    // recipient to branch 000002.
    SesionActiva.TamMinCodPostal = 6;
    f.escribe(u"bebdCPDes"_s, u"28100"_s);
    f.pulsa(u"bebdCPDes"_s, Qt::Key_Return);
    ASSERT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000002"_s);
    EXPECT_FALSE(f.form->Documentos().PestanaDocumentosVisible());
    ASSERT_EQ(doc.recordCount(), 1);
    EXPECT_EQ(doc.value(u"I_ID"_s).toInt(), 5) << "the saved one stays";
}

TEST(DireccionesEnvio, KeepingAnAddressProposesTheBlocksAddressBranchAndNotices)
{
    Direcciones f;
    ASSERT_TRUE(f.activo);
    // Kept in a local until the end of the test, since the dialogs opened further down depend on
    // this registration.
    const core::Registrations maestros = RegistraMaestros();
    MemTable& perfiles = f.s.d->client.tbPerfiles;
    perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnCliente"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
    MemTable& e = f.envios();
    // Sender and recipient differ in each address field, so a proposal that read the wrong block
    // would show it.
    const std::pair<const char*, const char*> campos[] = {
        {"V_NOM_ORI", "Remite S.L."}, {"V_CP_ORI", "28001"}, {"V_POB_ORI", "Valdemora"}, {"V_COD_AGE_ORI", "000001"},
        {"V_NOM_DES", "Destino S.A."}, {"V_CP_DES", "28010"}, {"V_POB_DES", "Fuentelsol"}, {"V_COD_AGE_DES", "000007"},
        {"V_OBS", "Llamar antes"},   {"V_PERS_CONTACTO", "Ana"},
    };
    for (const auto& [c, v] : campos)
        e.setValue(QLatin1String(c), QString::fromUtf8(v));
    MemTable& avisos = fcdmMantenimientos->tbEnvAvisos;
    // The form may have left the notices in Insert or Edit already. Otherwise an empty table gets
    // a row and a filled one has its current row edited.
    if (avisos.state() != MemTable::State::Insert && avisos.state() != MemTable::State::Edit)
        avisos.isEmpty() ? avisos.append() : avisos.edit();
    // One flag is set for each side, so a proposal must show its own and leave the other one off.
    avisos.setValue(u"B_REM_ALTA_SMS"_s, true);
    avisos.setValue(u"B_DES_REP_EMAIL"_s, true);
    avisos.setValue(u"V_REM_MOVILES"_s, u"600000001"_s);
    avisos.setValue(u"V_DES_MOVILES"_s, u"600000002"_s);

    // Holds copies, because Estructura() hands out a reference into a dialog that is gone once it
    // has been accepted.
    struct Propuesta {
        QString nombre, canaliza, obs, contacto, moviles;
        bool remAlta, desRep;
    };
    // Arms the handler before running abre, since the dialog appears during that call. The handler
    // reads the proposal before typing the code, then accepts, so p holds what the form offered
    // and nothing the test entered.
    const auto propuesta = [&](const std::function<void()>& abre, const QString& codigo) {
        Propuesta p;
        alMostrarse<TfGrabaCliDirHab>([&](TfGrabaCliDirHab& d) {
            const TStructCliDirHab& s = d.Estructura();
            p = {s.V_NOM, s.V_COD_AGE_CAN, s.V_OBS, s.V_PERS_CONTACTO, s.V_TLF_MOVILES, s.Aviso(u"B_AVI_RE_ALTA_SMS"),
                 s.Aviso(u"B_AVI_DEST_REP_EMAIL")};
            EXPECT_EQ(s.V_COD_CLI, u"00001"_s);
            EXPECT_EQ(s.V_COD_AGE, u"000001"_s);
            EXPECT_FALSE(s.B_MOD_AGE_CAN);
            d.cdbeCodigo()->setFocus();
            QTest::keyClicks(d.cdbeCodigo(), codigo);
            QTest::mouseClick(d.findChild<QPushButton*>(u"bAcepta"_s), Qt::LeftButton);
        });
        // Answers Yes to any question raised on the way to saving.
        MessageBoxRecorder cajas(QMessageBox::Yes);
        abre();
        return p;
    };
    const Propuesta rem = propuesta([&] { f.form->Direcciones().GrabaDirHabRemitente(); }, u"REM1"_s);
    EXPECT_EQ(rem.nombre, u"Remite S.L."_s);
    EXPECT_EQ(rem.canaliza, u"000001"_s);
    // The shipment does have remarks and a contact, but they go with the recipient, so the
    // sender's proposal must leave them out.
    EXPECT_EQ(rem.obs, QString());
    EXPECT_EQ(rem.contacto, QString());
    EXPECT_EQ(rem.moviles, u"600000001"_s);
    EXPECT_TRUE(rem.remAlta);
    EXPECT_FALSE(rem.desRep);

    // Goes through the F4 key instead of a direct call, which covers the key's binding as well.
    const Propuesta des = propuesta([&] { f.pulsa(u"bebdNomDes"_s, Qt::Key_F4); }, u"DES1"_s);
    EXPECT_EQ(des.nombre, u"Destino S.A."_s);
    EXPECT_EQ(des.canaliza, u"000007"_s);
    EXPECT_EQ(des.obs, u"Llamar antes"_s);
    EXPECT_EQ(des.contacto, u"Ana"_s);
    EXPECT_EQ(des.moviles, u"600000002"_s);
    EXPECT_FALSE(des.remAlta);
    EXPECT_TRUE(des.desRep);

    // An extra destination: its own row's address, branch and notices.
    f.destinosExtra({{{u"I_ID"_s, -1}, {u"V_NOM"_s, u"Extra C.B."_s}, {u"V_COD_AGE"_s, u"000002"_s}, {u"B_DES_REP_EMAIL"_s, false},
                      {u"V_DES_MOVILES"_s, u"600000003"_s}}});
    // The argument true picks the current extra destination in place of the shipment's own
    // recipient.
    const Propuesta extra = propuesta([&] { f.form->Direcciones().GrabaDirHabDestinatario(true); }, u"EXT1"_s);
    EXPECT_EQ(extra.nombre, u"Extra C.B."_s);
    EXPECT_EQ(extra.canaliza, u"000002"_s);
    EXPECT_EQ(extra.obs, QString());
    // The contact still comes from the shipment, unlike the remarks, which stay empty for an extra
    // destination.
    EXPECT_EQ(extra.contacto, u"Ana"_s);
    EXPECT_EQ(extra.moviles, u"600000003"_s);
    // The shipment's own notices still have this flag on; only the extra row has it off, so
    // reading the wrong table would fail here.
    EXPECT_FALSE(extra.desRep);

    // The three rows reached the server.
    MemTable& dirHab = fcdmMantenimientos->tbCliDirHab;
    // Closing and opening loads the rows anew, and the filter is taken off so that it cannot hide
    // any of the three codes.
    dirHab.close();
    dirHab.open();
    dirHab.setFiltered(false);
    for (const QString& codigo : {u"REM1"_s, u"DES1"_s, u"EXT1"_s})
        EXPECT_TRUE(dirHab.locate(u"V_COD"_s, core::Variant(codigo))) << codigo.toStdString();
}

TEST(DireccionesEnvio, DescriptionsOfAnotherBranchsShipmentComeFromThatBranchsCustomers)
{
    Direcciones f;
    ASSERT_TRUE(f.activo);
    MemTable& e = f.envios();
    // The session belongs to branch 000001, so a customer query that used the session's branch
    // would look in the wrong place.
    e.setValue(u"V_COD_AGE_CARGO"_s, u"000002"_s);
    e.setValue(u"V_COD_CLI"_s, u"00011"_s);
    e.setValue(u"V_COD_CLI_DEP"_s, u"LOG"_s);
    e.setValue(u"V_COD_AGE_DES"_s, u"000007"_s);
    // The branches as the session opens them at login.
    if (!fcdmConsultas->tbConsAgencias.isActive())
        fcdmConsultas->tbConsAgencias.open();
    f.form->PestanaEnvio().MuestraDescripcionesEnvio(false);
    EXPECT_EQ(fcdmConsultas->tbConsClientes.param(u"V_COD_AGE"_s).value_or(core::Variant()).toString(), u"000002"_s);
    EXPECT_EQ(f.texto(u"edCodCli"_s), u"Almacenes Norte S.A."_s);
    EXPECT_EQ(f.texto(u"edCodCliDep"_s), u"Logística"_s);
    EXPECT_EQ(f.texto(u"edCodAgeDes"_s), u"Agencia Siete"_s);
    // With true the texts are blanked although the codes in the shipment have not changed.
    f.form->PestanaEnvio().MuestraDescripcionesEnvio(true);
    for (const QString& n : {u"edCodCli"_s, u"edCodCliDep"_s, u"edCodAgeDes"_s, u"edCodAgeCargo"_s})
        EXPECT_EQ(f.texto(n), QString()) << n.toStdString();
}
