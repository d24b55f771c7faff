/*
 * Types into the sender and recipient blocks of the shipment form as a user would, and checks how
 * postcodes, towns, streets and usual addresses are looked up and written back. Direcciones opens
 * the form and replaces the dialogs with recorders; results are then read from the shipment's
 * fields, the edits beside them, the focus and the drop-down grids. The session's minimum lengths
 * choose the path: text that reaches the minimum opens a drop-down whose row Enter takes, while
 * shorter text leaves Enter to search by itself. Session, tables and drop-downs are globals, so
 * most case tables build a fresh fixture for each case.
 */
#include "shipments/form/DireccionesEnvio.h"

#include "framework/forms/AvisosEnvio.h"
#include "framework/forms/BusquedasDireccion.h"
#include "framework/forms/appDirecciones.h"
#include "masterdata/RegistraMaestros.h"
#include "masterdata/TfGrabaCliDirHab.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "tests/shipments/NuevoEnvio.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/Teclado.h"

#include <QtWidgets/QPushButton>

using namespace shipmentstest;
using dataset::MemTable;
using Bloque = DireccionesEnvio::Bloque;

namespace {

// The grid pointer can be null, so it is tested before its visibility.
bool abierta(const RejillaBusqueda& b)
{
    return b.rejilla && b.rejilla->isVisible();
}

// A new shipment of branch 000001 for customer 00001, the branch channelling by address (unless
// told otherwise), with the town list recorded instead of shown and F3's dialog answering what
// the test sets.
struct Direcciones : NuevoEnvio {
    explicit Direcciones(bool canaliza = true, Login login = Login::Staff,
                         TfEnvios::TModoDatos modo = TfEnvios::TModoDatos::modInsercion, bool interciudades = false)
        : NuevoEnvio(login, modo, {}, canaliza, interciudades)
    {
        // Set once the base has built the form. A test that wants Enter to search instead of
        // taking a row raises these after construction.
        SesionActiva.TamMinCodPostal = 5;
        SesionActiva.TamMinBusqAsist = 4;
        // Records the call as text, such as 28020|0|C.P. for a search by postcode, and returns
        // false as if nothing had been picked, so the address stays as it was.
        registros += RegistraBusquedaPoblacion([this](MemTable*, const QStringList&, const QStringList&, const QStringList&,
                                                      const QList<QLineEdit*>&, const QString& dato, int tipo, bool porPoblacion) {
            listas.append(QStringLiteral("%1|%2|%3").arg(dato).arg(tipo).arg(porPoblacion ? u"población"_s : u"C.P."_s));
            return false;
        });
        // Reads clave when the dialog is asked for, not now, so a test can set the answer after
        // the fixture is built.
        registros += RegistraCargaDireccionHabitual([this] { return clave; });
        // The form can be null here, which is why the tests assert activo before they use d() or
        // edit(), both of which need it.
        if (form)
            envios().setValue(u"V_COD_CLI"_s, u"00001"_s);
    }
    DireccionesEnvio& d() const { return form->Direcciones(); }
    QLineEdit* edit(const QString& nombre) const { return control<QLineEdit>(nombre); }
    // Focuses the edit and types into it, as the user does (the window active again after a box).
    void escribe(const QString& nombre, const QString& texto)
    {
        // An ASSERT in this helper ends the helper alone, not the test that called it; the checks
        // after the call still run.
        if (QApplication::activeWindow() != form) {
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        }
        QLineEdit* e = edit(nombre);
        ASSERT_TRUE(e) << nombre.toStdString();
        e->setFocus(Qt::TabFocusReason);
        // Selecting and deleting empties the edit first, so an empty texto leaves it focused and
        // blank, as the F3 tests need. The text then goes in key by key, and the suggestions see
        // every prefix: 2, 28, 280 and so on.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
    }
    // Sends the key straight to the named edit without focusing it; escribe() or setFocus() comes
    // first where the focus matters.
    void pulsa(const QString& nombre, Qt::Key tecla) { QTest::keyClick(edit(nombre), tecla); }
    QString foco() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

    QStringList listas;
    std::optional<ClaveDirHab> clave;
};

} // namespace

TEST(DireccionesEnvio, PostcodeSuggestionsNeedTheMinimumLengthAndStayClosedAfterEscUntilTheEditIsLeft)
{
    Direcciones f;
    ASSERT_TRUE(f.activo);
    // The cases run one after another in the same form, so each also checks that the previous
    // drop-down has gone: 28100 has to close the towns that 28001 opened.
    const struct {
        const char* tecleado;
        bool poblaciones;
        bool calles;
    } casos[] = {
        {"2800", false, false}, // shorter than "TamMinCodPostal"
        {"28001", true, false}, // a town's
        {"28100", false, true}, // only a street's
        {"99999", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        f.escribe(u"bebdCPDes"_s, QString::fromLatin1(c.tecleado));
        EXPECT_EQ(abierta(BusquedaPoblacionesCP), c.poblaciones);
        EXPECT_EQ(abierta(BusquedaCallesCP), c.calles);
    }
    // The towns drop-down hangs under the town edit, on the row of the typed postcode.
    f.escribe(u"bebdCPDes"_s, u"28001"_s);
    ASSERT_TRUE(abierta(BusquedaPoblacionesCP));
    // The grid answers the form as its window, so it is a child placed inside the form and not a
    // window of its own.
    EXPECT_EQ(BusquedaPoblacionesCP.rejilla->window(), f.form);
    EXPECT_EQ(BusquedaPoblacionesCP.rejilla->width(), f.edit(u"bebdPobDes"_s)->width());
    EXPECT_EQ(BusquedaPoblacionesCP.vista->table()->value(u"V_POB"_s).toString(), u"Valdemora"_s);

    // Esc closes it, keeps the shipment being entered, and typing opens none until the edit is left.
    f.pulsa(u"bebdCPDes"_s, Qt::Key_Escape);
    // The key stops at the drop-down: the form stays visible and the new row stays in Insert.
    EXPECT_FALSE(abierta(BusquedaPoblacionesCP));
    EXPECT_TRUE(f.form->isVisible());
    EXPECT_EQ(f.envios().state(), MemTable::State::Insert);
    EXPECT_FALSE(f.d().Sugerencias(Bloque::Destino));
    // Backspace and 1 rebuild 28001, the very postcode that opened the list a moment ago, so its
    // length or content cannot be why nothing opens now.
    QTest::keyClick(f.edit(u"bebdCPDes"_s), Qt::Key_Backspace);
    QTest::keyClicks(f.edit(u"bebdCPDes"_s), u"1"_s);
    EXPECT_FALSE(abierta(BusquedaPoblacionesCP));
    // Moving the focus to another edit is what turns the suggestions on again.
    f.control(u"cdbeRef"_s)->setFocus(Qt::TabFocusReason);
    f.escribe(u"bebdCPDes"_s, u"28001"_s);
    EXPECT_TRUE(abierta(BusquedaPoblacionesCP)) << "leaving the edit re-arms it";
}

TEST(DireccionesEnvio, EnterInTheRecipientsPostcodeResolvesItsTownStreetOrOpensTheTownList)
{
    const struct {
        const char* cp;
        const char* pob;   // V_POB_DES afterwards
        const char* pro;   // V_COD_PRO_DES
        const char* age;   // V_COD_AGE_DES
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
    // A fresh form for each postcode, since a resolved town or branch would otherwise carry over
    // into the next case.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cp);
        Direcciones f;
        ASSERT_TRUE(f.activo);
        // A marker: where it survives, the lookup wrote no town. For 28010 the two towns share
        // branch 000001 and province 28, so those two are filled while the town typed by the user
        // is kept.
        f.envios().setValue(u"V_POB_DES"_s, u"Pueblo escrito"_s);
        // Longer than any postcode: no drop-down, so that Enter resolves.
        SesionActiva.TamMinCodPostal = 6;
        f.escribe(u"bebdCPDes"_s, QString::fromLatin1(c.cp));
        f.pulsa(u"bebdCPDes"_s, Qt::Key_Return);
        EXPECT_EQ(f.campo(u"V_POB_DES"_s), QString::fromUtf8(c.pob));
        EXPECT_EQ(f.campo(u"V_COD_PRO_DES"_s), QString::fromLatin1(c.pro));
        EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), QString::fromLatin1(c.age));
        // The distance belongs to one town, so it stays 0 when the postcode leaves the town open,
        // as 28010 and 28020 do.
        EXPECT_EQ(f.texto(u"edKmsCanDes"_s), QString::fromLatin1(c.kms));
        EXPECT_EQ(f.campo(u"V_DIR_DES"_s), QString::fromUtf8(c.dir));
        EXPECT_EQ(f.listas, c.lista ? QStringList{QString::fromUtf8(c.lista)} : QStringList());
        // The name has to be blank exactly when the expected code is: an empty c.age makes the
        // right side true.
        EXPECT_EQ(f.texto(u"edCodAgeDes"_s).isEmpty(), !*c.age) << "the branch's name beside it";
        EXPECT_NE(f.foco(), u"bebdCPDes"_s) << "the focus moves on";
    }
}

// Here the minimum of 5 is left in place, so Enter takes the current row of the drop-down instead
// of resolving the postcode by itself.
TEST(DireccionesEnvio, EnterWithAPostcodeDropDownTakesItsRowAndMovesToTheStreetOrTheNumber)
{
    Direcciones f;
    ASSERT_TRUE(f.activo);
    f.escribe(u"bebdCPDes"_s, u"28001"_s);
    ASSERT_TRUE(abierta(BusquedaPoblacionesCP));
    f.pulsa(u"bebdCPDes"_s, Qt::Key_Return);
    EXPECT_EQ(f.campo(u"V_POB_DES"_s), u"Valdemora"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000001"_s);
    EXPECT_EQ(f.texto(u"edCodPobDes"_s), u"1"_s);
    // A town row leaves the street still to be typed, so the focus goes there. The street row
    // below fills the street as well, and the focus skips on to the number.
    EXPECT_EQ(f.foco(), u"bebdDirDes"_s);

    f.escribe(u"bebdCPDes"_s, u"28100"_s);
    ASSERT_TRUE(abierta(BusquedaCallesCP));
    f.pulsa(u"bebdCPDes"_s, Qt::Key_Return);
    EXPECT_EQ(f.campo(u"V_DIR_DES"_s), u"del Parque"_s);
    EXPECT_EQ(f.campo(u"V_TIPO_VIA_DES"_s), u"AV"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000002"_s);
    // The street row holds a town code rather than being a town row, yet the town's name has to
    // end up in the block too.
    EXPECT_EQ(f.campo(u"V_POB_DES"_s), u"Valdemora"_s);
    EXPECT_EQ(f.foco(), u"cdbeNumDes"_s);
    EXPECT_FALSE(abierta(BusquedaCallesCP));
    // The street's own town (1, Valdemora) becomes the block's, and the street list keeps to it.
    EXPECT_EQ(f.texto(u"edCodPobDes"_s), u"1"_s);
    // The filter is what keeps later street suggestions inside the town; without it, Mayo could
    // offer streets of other towns.
    EXPECT_EQ(fcdmConsultas->tbConsCalles.filter(), u"I_COD_POB = 1"_s);

    // From then on the street edit suggests the streets of that town.
    f.escribe(u"bebdDirDes"_s, u"Mayo"_s);
    // Four letters, just the minimum that TamMinBusqAsist asks for.
    ASSERT_TRUE(abierta(BusquedaCalles));
    EXPECT_EQ(BusquedaCalles.vista->table()->value(u"V_NOM_VIA"_s).toString(), u"Mayor"_s);
    EXPECT_EQ(BusquedaCalles.vista->table()->value(u"I_COD_POB"_s).toInt(), 1);
}

TEST(DireccionesEnvio, TheStreetListSearchesTheStreetsOfTheBlocksTownOnly)
{
    Direcciones f;
    ASSERT_TRUE(f.activo);
    QStringList llamadas;
    // Replaces the street list with a recorder that joins its arguments with bars and picks
    // nothing.
    f.registros += RegistraBusquedaCalle([&](const QString& poblacion, MemTable*, const QStringList&, const QStringList& destino,
                                             const QStringList&, const QList<QLineEdit*>&, const QString& numero, const QString& filtro,
                                             const QString& dato, int tipo) {
        llamadas.append(QStringList{poblacion, destino.join(u','), numero, filtro, dato, QString::number(tipo)}.join(u'|'));
        return false;
    });
    // A blank code and a 0 both count as no town, and the list must not open with the streets of
    // all towns.
    for (const QString& codigo : {QString(), u"0"_s}) {
        f.edit(u"edCodPobDes"_s)->setText(codigo);
        f.d().BuscaCalleDestino(1);
    }
    EXPECT_EQ(llamadas, QStringList()) << "no town chosen";
    f.edit(u"edCodPobDes"_s)->setText(u"11"_s);
    f.envios().setValue(u"V_DIR_DES"_s, u"Lar"_s);
    f.d().BuscaCalleDestino(1);
    // Town code 11 appears twice, as the town itself and within the filter. Lar is the text
    // already in V_DIR_DES, offered as the starting search, and the final 1 is the argument given
    // to BuscaCalleDestino().
    EXPECT_EQ(llamadas, QStringList{u"11|V_DIR_DES,V_TIPO_VIA_DES,V_CP_DES,V_COD_AGE_DES|V_NUM_DES|I_COD_POB = 11|Lar|1"_s});
}

TEST(DireccionesEnvio, LookupsStayOffWithoutChannellingForForeignOrAcknowledgementServicesAndForTheSenderOfStaff)
{
    // The recipient rows change one condition at a time from the first row, so a failure points at
    // that condition. The last two rows compare the sender's block of a staff login with that of
    // an inter-city customer.
    const struct {
        const char* caso;
        bool canaliza;
        Login login;
        bool interciudades;
        TModoApertura modo;
        bool pais;
        const char* edit;
        const char* campo;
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
        f.form->setModoApertura(c.modo);
        // An enabled country edit is what marks the shipment as international here; no country is
        // typed.
        f.control(u"bebdCodPais"_s)->setEnabled(c.pais);
        const QString edit = QString::fromLatin1(c.edit);
        f.escribe(edit, u"28001"_s);
        EXPECT_EQ(abierta(BusquedaPoblacionesCP), c.resuelve);
        // The drop-down has to go first, or Enter would take its row and the postcode's own
        // resolution would not be tested.
        if (abierta(BusquedaPoblacionesCP))
            f.pulsa(edit, Qt::Key_Escape);
        f.pulsa(edit, Qt::Key_Return);
        // The same flag is expected of both ways in. After Esc the suggestions are off, but Enter
        // still resolves 28001 to Valdemora when lookups are allowed.
        EXPECT_EQ(f.campo(QString::fromLatin1(c.campo)) == u"Valdemora", c.resuelve);
        EXPECT_NE(f.foco(), edit) << "Enter moves on in every case";
    }

    // A staff login's sender town and name show no buttons and only move the focus.
    Direcciones f;
    ASSERT_TRUE(f.activo);
    for (const QString& n : {u"bebdPobOri"_s, u"bebdNomOri"_s})
        EXPECT_FALSE(f.control<widgets::ButtonEdit>(n)->buttons().first().action->isVisible()) << n.toStdString();
    // Ten letters against a minimum of 4, so the drop-down is not held back by the length.
    f.escribe(u"bebdPobOri"_s, u"Fuentelsol"_s);
    EXPECT_FALSE(abierta(BusquedaPoblaciones));
    f.pulsa(u"bebdPobOri"_s, Qt::Key_Return);
    // The blank postcode shows that Enter searched nothing either: a lookup of this town would
    // have filled it in.
    EXPECT_EQ(f.campo(u"V_CP_ORI"_s), QString());
    EXPECT_NE(f.foco(), u"bebdPobOri"_s);
}

TEST(DireccionesEnvio, EnterThroughAnAddressBlockGoesOnToTheNextBlocksFirstField)
{
    // Without channelling Enter looks nothing up, so the walk through the empty edits shows the
    // plain focus order.
    Direcciones f(false);
    ASSERT_TRUE(f.activo);
    // Catches whatever dialog the walk might open, so that a stray one shows up by name further
    // down.
    testsupport::DialogosRechazados dialogos;
    f.edit(u"bebdNomOri"_s)->setFocus(Qt::TabFocusReason);
    // Seven presses from the sender's name: six stops inside the block and then the recipient's
    // name. The list gives the focus after each press.
    EXPECT_EQ(testsupport::recorre(Qt::Key_Return, 7),
              (QStringList{u"bebdDirOri"_s, u"cdbeNumOri"_s, u"bebdPobOri"_s, u"bebdCPOri"_s, u"cdbeTlfOri"_s, u"bebdCodAgeOri"_s,
                           u"bebdNomDes"_s}));
    // The branch's name beside its code is passed over, also once the tab stops are given back.
    f.form->RestauraTabStopEnvio();
    // The tab stops have just been restored, which could bring the name edit beside the branch
    // code back into the chain; both keys have to pass over it.
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Tab}) {
        f.edit(u"bebdCodAgeOri"_s)->setFocus(Qt::TabFocusReason);
        testsupport::pulsa(tecla);
        EXPECT_EQ(testsupport::foco().toStdString(), "bebdNomDes") << QKeySequence(tecla).toString().toStdString();
    }
    f.edit(u"bebdCodAgeDes"_s)->setFocus(Qt::TabFocusReason);
    testsupport::pulsa(Qt::Key_Return);
    // From the last field of the recipient's block, the focus must neither land on the notices
    // button nor turn back to the start of the block.
    EXPECT_NE(testsupport::foco(), u"bAvisosDes"_s);
    EXPECT_NE(testsupport::foco(), u"bebdNomDes"_s);
    EXPECT_TRUE(dialogos.nombres().isEmpty()) << dialogos.nombres().join(u", "_s).toStdString();
    // The notices still open from the button beside the block.
    f.control<QPushButton>(u"bAvisosRem"_s)->click();
    // Also shows that the recorder does catch dialogs, which gives the empty list above its
    // meaning.
    EXPECT_EQ(dialogos.nombres().size(), 1);
}

TEST(DireccionesEnvio, EnterInATownSearchesTheServerWithTheTypedPatternQuoted)
{
    // The apostrophe is doubled inside the literal, so L'Hospitalet becomes 'L''Hospitalet', while
    // the percent sign goes through as the user's wildcard. One match fills the block; several
    // (Monte%) or none (Nada) open the town list.
    const struct {
        const char* tecleado;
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
        // value_or covers a parameter that was never set, which then compares as an empty text.
        EXPECT_EQ(can.param(u"AddSQL"_s).value_or(core::Variant()).toString(), QString::fromUtf8(c.addSQL));
        EXPECT_EQ(f.texto(u"edKmsCanDes"_s), QString::fromLatin1(c.kms));
        if (c.cp) {
            EXPECT_EQ(can.recordCount(), 1);
            EXPECT_EQ(f.campo(u"V_CP_DES"_s), QString::fromLatin1(c.cp));
            EXPECT_EQ(f.campo(u"V_POB_DES"_s), QString::fromUtf8(c.tecleado));
            EXPECT_EQ(f.listas, QStringList());
        } else {
            // The list starts from the text as typed, with the wildcard and without the SQL
            // quoting.
            EXPECT_EQ(f.listas, QStringList{QString::fromUtf8(c.tecleado) + u"|0|población"_s});
            EXPECT_EQ(f.campo(u"V_CP_DES"_s), QString());
        }
    }

    // A town typed beside a postcode is not searched.
    Direcciones f;
    ASSERT_TRUE(f.activo);
    f.envios().setValue(u"V_CP_DES"_s, u"28001"_s);
    // Closed and with its parameter blanked, so that an inactive table afterwards proves that
    // Enter ran no search. The three letters typed are too few for a drop-down.
    fcdmConsultas->tbConsPoblaCan.close();
    fcdmConsultas->tbConsPoblaCan.setParam(u"AddSQL"_s, QString());
    f.escribe(u"bebdPobDes"_s, u"Fue"_s);
    f.pulsa(u"bebdPobDes"_s, Qt::Key_Return);
    EXPECT_FALSE(fcdmConsultas->tbConsPoblaCan.isActive());
}

TEST(DireccionesEnvio, TypingATownSuggestsTownsWhoseRowEnterTakesAndEscPutsAway)
{
    Direcciones f;
    ASSERT_TRUE(f.activo);
    // Three letters against a minimum of 4; the two added next make Monte and pass it.
    f.escribe(u"bebdPobDes"_s, u"Mon"_s);
    EXPECT_FALSE(abierta(BusquedaPoblaciones)) << "shorter than TamMinBusqAsist";
    QTest::keyClicks(f.edit(u"bebdPobDes"_s), u"te"_s);
    ASSERT_TRUE(abierta(BusquedaPoblaciones));
    // The table behind the drop-down. Its current row is the one Enter takes, so the checks follow
    // the selection here rather than in the widget.
    MemTable& pobla = *BusquedaPoblaciones.vista->table();
    EXPECT_EQ(pobla.value(u"V_POB"_s).toString(), u"Monteviejo"_s);
    f.pulsa(u"bebdPobDes"_s, Qt::Key_Down);
    EXPECT_EQ(pobla.value(u"V_POB"_s).toString(), u"Monteviejo de Arriba"_s);
    EXPECT_EQ(f.foco(), u"bebdPobDes"_s) << "Down moves in the drop-down, not the focus";
    f.pulsa(u"bebdPobDes"_s, Qt::Key_Return);
    EXPECT_EQ(f.campo(u"V_POB_DES"_s), u"Monteviejo de Arriba"_s);
    EXPECT_EQ(f.campo(u"V_CP_DES"_s), u"28020"_s);
    // Branch, postcode, distance and town code come from the row chosen with Down, not from the
    // first match, Monteviejo.
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000002"_s);
    EXPECT_EQ(f.texto(u"edKmsCanDes"_s), u"49"_s) << "24.5 km each way";
    EXPECT_EQ(f.texto(u"edCodPobDes"_s), u"14"_s);

    // Esc hides the drop-down and none opens while typing there again.
    f.envios().setValue(u"V_CP_DES"_s, QString());
    // The postcode is blanked first because the row just taken had filled in 28020.
    f.escribe(u"bebdPobDes"_s, u"Fuen"_s);
    ASSERT_TRUE(abierta(BusquedaPoblaciones));
    f.pulsa(u"bebdPobDes"_s, Qt::Key_Escape);
    EXPECT_FALSE(abierta(BusquedaPoblaciones));
    EXPECT_FALSE(f.d().Armado(Bloque::Destino));
    // Fuent still begins a known town and is long enough, so the disarmed block is what keeps the
    // list closed.
    QTest::keyClicks(f.edit(u"bebdPobDes"_s), u"t"_s);
    EXPECT_FALSE(abierta(BusquedaPoblaciones));

    // A foreign destination gets no suggestion.
    f.control(u"cdbeRef"_s)->setFocus(Qt::TabFocusReason);
    // The edit has just been left, which arms the block again; the enabled country is then the one
    // thing that holds the suggestions back.
    f.control(u"bebdCodPais"_s)->setEnabled(true);
    f.escribe(u"bebdPobDes"_s, u"Fuen"_s);
    EXPECT_FALSE(abierta(BusquedaPoblaciones));
}

TEST(DireccionesEnvio, EditingAShipmentKeepsTheSendersBranchWhileTheRecipientsFollowsTheTown)
{
    // An inter-city customer, because a staff login gets no lookups in the sender's block and the
    // test would pass without trying anything.
    Direcciones f(true, Login::Customer, TfEnvios::TModoDatos::modEdicion, true);
    ASSERT_TRUE(f.activo);
    const QString origen = f.campo(u"V_COD_AGE_ORI"_s);
    SesionActiva.TamMinBusqAsist = 20;
    // Both postcodes are cleared since Enter does not search a town that stands beside a postcode.
    f.envios().setValue(u"V_CP_ORI"_s, QString());
    f.envios().setValue(u"V_CP_DES"_s, QString());
    f.escribe(u"bebdPobOri"_s, u"L'Hospitalet"_s);
    f.pulsa(u"bebdPobOri"_s, Qt::Key_Return);
    EXPECT_EQ(f.campo(u"V_POB_ORI"_s), u"L'Hospitalet"_s);
    // Province and postcode do follow the town, which shows that the lookup ran and left out the
    // branch alone.
    EXPECT_EQ(f.campo(u"V_COD_PRO_ORI"_s), u"08"_s);
    EXPECT_EQ(f.campo(u"V_CP_ORI"_s), u"08901"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_ORI"_s), origen) << "a town never moves the sender's branch of a saved shipment";
    f.escribe(u"bebdPobDes"_s, u"L'Hospitalet"_s);
    f.pulsa(u"bebdPobDes"_s, Qt::Key_Return);
    // The same town does bring a branch of its own, 000002, and the recipient's block takes it.
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000002"_s);
}

TEST(DireccionesEnvio, F3LoadsAUsualAddressByCodeOrReferenceAndItsForcedBranchWins)
{
    const struct {
        const char* codigo;
        const char* referencia;
        const char* nombre;   // V_NOM_DES afterwards; empty: nothing loaded
        const char* agencia;  // V_COD_AGE_DES
        const char* kms;
    } casos[] = {
        // Forced to 000002 though the directory serves Fuentelsol from 000001.
        {"ALMFUENTE", "", "Almacén de la Fuente", "000002", "25"},
        // Not forced: the directory's branch, not its 000002.
        {"TALLMONTE", "", "Taller Monteviejo", "000001", "42"},
        {"", "R-MONTE", "Taller Monteviejo", "000001", "42"},
        {"ALMFUENTE", "R-MONTE", "Almacén de la Fuente", "000002", "25"}, // the code wins
        {"NOEXISTE", "", "", "", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        Direcciones f;
        ASSERT_TRUE(f.activo);
        // Catches message boxes so that none waits for a click; their texts go into the failure
        // output below.
        MessageBoxRecorder cajas;
        // The answer the F3 dialog will give. Code and reference may both be filled in, and then
        // the reference is ignored.
        f.clave = ClaveDirHab{QString::fromLatin1(c.codigo), QString::fromLatin1(c.referencia)};
        f.escribe(u"bebdNomDes"_s, QString());
        f.pulsa(u"bebdNomDes"_s, Qt::Key_F3);
        EXPECT_EQ(f.campo(u"V_NOM_DES"_s), QString::fromUtf8(c.nombre)) << cajas.texts().join(u"|"_s).toStdString();
        EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), QString::fromLatin1(c.agencia));
        // The distance follows the town even when the branch is forced: ALMFUENTE gives 25, the
        // same as Fuentelsol typed by hand.
        EXPECT_EQ(f.texto(u"edKmsCanDes"_s), QString::fromLatin1(c.kms));
        // An unknown code writes nothing, so the province and the jump of the focus to the remarks
        // are checked just for the loaded ones.
        if (*c.nombre) {
            EXPECT_EQ(f.campo(u"V_COD_PRO_DES"_s), u"28"_s);
            EXPECT_EQ(f.foco(), u"mdbObs"_s);
        }
    }

    // A reference two addresses share: the list shows just those two, by name.
    Direcciones f;
    ASSERT_TRUE(f.activo);
    QStringList vistas;
    // Stands in for the list window: it reads the rows on offer, then moves the table to LIBCENTRO
    // and answers true, which counts as picking that row.
    f.lista(u"TfManConsCliDirHab"_s, fcdmMantenimientos->tbCliDirHab, [&](MemTable& t) {
        for (t.first(); !t.eof(); t.next())
            vistas.append(t.value(u"V_COD"_s).toString());
        return t.locate(u"V_COD"_s, core::Variant(u"LIBCENTRO"_s));
    });
    f.clave = ClaveDirHab{QString(), u"R-CENTRO"_s};
    f.escribe(u"bebdNomDes"_s, QString());
    f.pulsa(u"bebdNomDes"_s, Qt::Key_F3);
    EXPECT_EQ(vistas, (QStringList{u"FERRUIZ"_s, u"LIBCENTRO"_s}));
    EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Librería Centro"_s);
    // The contact person comes along with the recipient's address.
    EXPECT_EQ(f.campo(u"V_PERS_CONTACTO"_s), u"Marta Centeno"_s);
}

TEST(DireccionesEnvio, UsualAddressesNeedTheCustomerOfTheLoginBranch)
{
    for (const bool otraAgencia : {false, true}) {
        SCOPED_TRACE(otraAgencia ? "another charge branch" : "no customer");
        Direcciones f;
        ASSERT_TRUE(f.activo);
        if (otraAgencia)
            f.envios().setValue(u"V_COD_AGE_CARGO"_s, u"000002"_s);
        else
            f.envios().setValue(u"V_COD_CLI"_s, QString());
        // A code that does load for customer 00001, so the missing customer or the other charge
        // branch has to be what stops it.
        f.clave = ClaveDirHab{u"ALMFUENTE"_s, QString()};
        bool listada = false;
        // The assignment is also the return value: had the list opened, it would be noted and a
        // row picked, and the address check below would fail as well.
        f.lista(u"TfManConsCliDirHab"_s, fcdmMantenimientos->tbCliDirHab, [&](MemTable&) { return listada = true; });
        f.escribe(u"bebdNomDes"_s, QString());
        f.pulsa(u"bebdNomDes"_s, Qt::Key_F3);
        f.form->Direcciones().SeleccionaDirHabDestino(false);
        // Four letters, enough for a drop-down if usual addresses were available.
        f.escribe(u"bebdNomDes"_s, u"Alma"_s);
        EXPECT_FALSE(abierta(BusquedaDirHabituales));
        EXPECT_FALSE(listada);
        // The street is checked and not the name, because the name edit holds the text just typed.
        EXPECT_EQ(f.campo(u"V_DIR_DES"_s), QString());
        // And nothing is kept: no dialog opens.
        f.form->Direcciones().GrabaDirHabDestinatario(false);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(DireccionesEnvio, TypedNamesSuggestUsualAddressesOrSearchThemByPattern)
{
    Direcciones f;
    ASSERT_TRUE(f.activo);
    f.escribe(u"bebdNomDes"_s, u"Tall"_s);
    ASSERT_TRUE(abierta(BusquedaDirHabituales));
    // The suggestions are limited to the shipment's customer by a filter on the shared table,
    // which stays in place after the search.
    EXPECT_EQ(fcdmMantenimientos->tbCliDirHab.filter(), u"V_COD_CLI = '00001'"_s);
    f.pulsa(u"bebdNomDes"_s, Qt::Key_Return);
    EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Taller Monteviejo"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000001"_s);
    EXPECT_EQ(f.campo(u"V_TLF_DES"_s), u"910020005"_s);

    // Shorter than the drop-down's minimum: a "like" search, loaded when one matches.
    SesionActiva.TamMinBusqAsist = 30;
    // The user's percent sign acts as the wildcard here, and a single match is loaded without
    // showing a list.
    f.escribe(u"bebdNomDes"_s, u"Almac%"_s);
    f.pulsa(u"bebdNomDes"_s, Qt::Key_Return);
    EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Almacén de la Fuente"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000002"_s) << "forced";
    // The pattern search narrows the same filter for a moment. Left narrowed, the next list or
    // drop-down would miss the customer's other addresses.
    EXPECT_EQ(fcdmMantenimientos->tbCliDirHab.filter(), u"V_COD_CLI = '00001'"_s) << "back to the customer";

    // None matches a quoted name: the list of the customer's addresses opens.
    int listada = 0;
    f.lista(u"TfManConsCliDirHab"_s, fcdmMantenimientos->tbCliDirHab, [&](MemTable& t) {
        ++listada;
        // All four addresses of the customer, so the list is not limited to the pattern that found
        // nothing.
        EXPECT_EQ(t.recordCount(), 4);
        return false;
    });
    f.escribe(u"bebdNomDes"_s, u"O'Brien"_s);
    f.pulsa(u"bebdNomDes"_s, Qt::Key_Return);
    EXPECT_EQ(listada, 1);
    // Nothing was picked, so the typed name stays as a free one.
    EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"O'Brien"_s);
}

TEST(DireccionesEnvio, TheListPickResolvesTheBranchOnlyWhenTheLoginBranchChannels)
{
    // TALLMONTE carries branch 000002 without forcing it, while the directory gives 000001 for its
    // town.
    for (const bool canaliza : {true, false}) {
        SCOPED_TRACE(canaliza ? "channelling" : "not channelling");
        Direcciones f(canaliza);
        ASSERT_TRUE(f.activo);
        f.lista(u"TfManConsCliDirHab"_s, fcdmMantenimientos->tbCliDirHab,
                [](MemTable& t) { return t.locate(u"V_COD"_s, core::Variant(u"TALLMONTE"_s)); });
        f.form->Direcciones().SeleccionaDirHabDestino(false);
        EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Taller Monteviejo"_s);
        EXPECT_EQ(f.campo(u"V_CP_DES"_s), u"28020"_s);
        // With channelling the directory replaces the address's own branch and brings the 42 km.
        // Without it the stored 000002 is copied as it is, and the distance stays 0.
        EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), canaliza ? u"000001"_s : u"000002"_s);
        EXPECT_EQ(f.texto(u"edKmsCanDes"_s), canaliza ? u"42"_s : u"0"_s);
    }
}

TEST(DireccionesEnvio, ANewBranchWithoutDocumentsDropsTheDestinationsUnsavedDocuments)
{
    Direcciones f;
    ASSERT_TRUE(f.activo);
    MemTable& doc = fcdmMantenimientos->tbEnvDoc;
    doc.close();
    doc.setReadOnly(false);
    DataModules::openLocal(doc);
    // Two documents of the same destination, 0: the negative I_ID marks one not yet saved, and 5
    // one that is.
    doc.insertRows({{{u"I_ID"_s, -1}, {u"I_ID_ENV_DES"_s, 0}}, {{u"I_ID"_s, 5}, {u"I_ID_ENV_DES"_s, 0}}}, true);
    // One more than the length of a postcode, so no drop-down opens and Enter resolves 28100 to
    // branch 000002.
    SesionActiva.TamMinCodPostal = 6;
    f.escribe(u"bebdCPDes"_s, u"28100"_s);
    f.pulsa(u"bebdCPDes"_s, Qt::Key_Return);
    ASSERT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000002"_s);
    EXPECT_FALSE(f.form->TabDocumentosVisible());
    ASSERT_EQ(doc.recordCount(), 1);
    EXPECT_EQ(doc.value(u"I_ID"_s).toInt(), 5) << "the saved one stays";
}

TEST(DireccionesEnvio, KeepingAnAddressProposesTheBlocksAddressBranchAndNotices)
{
    Direcciones f;
    ASSERT_TRUE(f.activo);
    // Held in a local to the end of the test, since the dialog that keeps an address is opened
    // several times below.
    const core::Registrations maestros = RegistraMaestros();
    MemTable& perfiles = f.s.d->client.tbPerfiles;
    perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnCliente"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
    MemTable& e = f.envios();
    // Sender and recipient differ in every pair of fields, so a value taken from the wrong block
    // shows up.
    const std::pair<const char*, const char*> campos[] = {
        {"V_NOM_ORI", "Remite S.L."}, {"V_CP_ORI", "28001"}, {"V_POB_ORI", "Valdemora"}, {"V_COD_AGE_ORI", "000001"},
        {"V_NOM_DES", "Destino S.A."}, {"V_CP_DES", "28010"}, {"V_POB_DES", "Fuentelsol"}, {"V_COD_AGE_DES", "000007"},
        {"V_OBS", "Llamar antes"},   {"V_PERS_CONTACTO", "Ana"},
    };
    for (const auto& [c, v] : campos)
        e.setValue(QLatin1String(c), QString::fromUtf8(v));
    MemTable& avisos = fcdmMantenimientos->tbEnvAvisos;
    // The notices can be written only while a row is being inserted or edited: an empty table gets
    // a new row, otherwise the current one is edited.
    if (avisos.state() != MemTable::State::Insert && avisos.state() != MemTable::State::Edit)
        avisos.isEmpty() ? avisos.append() : avisos.edit();
    // One notice on the sender's side and another on the recipient's, each with its own mobile
    // number, to tell the two sets apart.
    avisos.setValue(u"B_REM_ALTA_SMS"_s, true);
    avisos.setValue(u"B_DES_REP_EMAIL"_s, true);
    avisos.setValue(u"V_REM_MOVILES"_s, u"600000001"_s);
    avisos.setValue(u"V_DES_MOVILES"_s, u"600000002"_s);

    // Holds copies of the proposed values, because the dialog's structure can be read only while
    // the dialog is up.
    struct Propuesta {
        QString nombre, canaliza, obs, contacto, moviles;
        bool remAlta, desRep;
    };
    // The callback is set up before abre() runs, since the dialog appears inside that call. It
    // copies the proposal, types the code and presses bAcepta, which also saves the address.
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
        // Answers Yes to whatever box follows the acceptance, and has to be in place before the
        // dialog opens.
        MessageBoxRecorder cajas(QMessageBox::Yes);
        abre();
        return p;
    };
    const Propuesta rem = propuesta([&] { f.form->Direcciones().GrabaDirHabRemitente(); }, u"REM1"_s);
    EXPECT_EQ(rem.nombre, u"Remite S.L."_s);
    EXPECT_EQ(rem.canaliza, u"000001"_s);
    // Remarks and contact person belong to the recipient, so the sender's proposal leaves them
    // blank although the shipment has both.
    EXPECT_EQ(rem.obs, QString());
    EXPECT_EQ(rem.contacto, QString());
    EXPECT_EQ(rem.moviles, u"600000001"_s);
    EXPECT_TRUE(rem.remAlta);
    EXPECT_FALSE(rem.desRep);

    // Goes in through F4 on the name edit, where the sender used the method itself, so the key is
    // covered too.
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
    // With true the current extra destination is kept instead of the shipment's main one.
    const Propuesta extra = propuesta([&] { f.form->Direcciones().GrabaDirHabDestinatario(true); }, u"EXT1"_s);
    EXPECT_EQ(extra.nombre, u"Extra C.B."_s);
    EXPECT_EQ(extra.canaliza, u"000002"_s);
    EXPECT_EQ(extra.obs, QString());
    // The contact is still the shipment's Ana, while the remarks above are not carried over to an
    // extra destination.
    EXPECT_EQ(extra.contacto, u"Ana"_s);
    EXPECT_EQ(extra.moviles, u"600000003"_s);
    // The shipment's own notice is on and this row's is off, so the value has to come from the
    // row.
    EXPECT_FALSE(extra.desRep);

    // The three rows reached the server.
    MemTable& dirHab = fcdmMantenimientos->tbCliDirHab;
    // Closing and opening reads the rows again, so what is found below is not just what the dialog
    // left in memory. The filter is then lifted so that it cannot hide any of them.
    dirHab.close();
    dirHab.open();
    dirHab.setFiltered(false);
    for (const QString& codigo : {u"REM1"_s, u"DES1"_s, u"EXT1"_s})
        EXPECT_TRUE(dirHab.locate(u"V_COD"_s, core::Variant(codigo))) << codigo.toStdString();
}

TEST(DireccionesEnvio, AUsualAddressLoadedIntoTheSenderOfASavedShipmentKeepsItsBranch)
{
    Direcciones f(true, Login::Customer, TfEnvios::TModoDatos::modEdicion, true);
    ASSERT_TRUE(f.activo);
    const QString origen = f.campo(u"V_COD_AGE_ORI"_s);
    // ALMFUENTE forces branch 000002 when loaded into a recipient, which makes it the hardest case
    // for a sender whose branch must not move.
    f.clave = ClaveDirHab{u"ALMFUENTE"_s, QString()};
    f.escribe(u"bebdNomOri"_s, QString());
    f.pulsa(u"bebdNomOri"_s, Qt::Key_F3);
    EXPECT_EQ(f.campo(u"V_NOM_ORI"_s), u"Almacén de la Fuente"_s);
    // Name, street and town are replaced, so the address did load and the branch alone was held
    // back.
    EXPECT_EQ(f.campo(u"V_DIR_ORI"_s), u"Larga"_s);
    EXPECT_EQ(f.campo(u"V_POB_ORI"_s), u"Fuentelsol"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_ORI"_s), origen) << "not even its forced branch";
}

TEST(DireccionesEnvio, DescriptionsOfAnotherBranchsShipmentComeFromThatBranchsCustomers)
{
    Direcciones f;
    ASSERT_TRUE(f.activo);
    MemTable& e = f.envios();
    // The charge branch differs from the login's 000001, so the customer has to be looked up among
    // another branch's customers.
    e.setValue(u"V_COD_AGE_CARGO"_s, u"000002"_s);
    e.setValue(u"V_COD_CLI"_s, u"00011"_s);
    e.setValue(u"V_COD_CLI_DEP"_s, u"LOG"_s);
    e.setValue(u"V_COD_AGE_DES"_s, u"000007"_s);
    // The branches as the session opens them at login.
    if (!fcdmConsultas->tbConsAgencias.isActive())
        fcdmConsultas->tbConsAgencias.open();
    // With false the descriptions are filled in from the codes; with true, further down, they are
    // blanked.
    f.form->MuestraDescripcionesEnvio(false);
    // The parameter keeps the branch last asked for, which shows where the customer's name came
    // from.
    EXPECT_EQ(fcdmConsultas->tbConsClientes.param(u"V_COD_AGE"_s).value_or(core::Variant()).toString(), u"000002"_s);
    EXPECT_EQ(f.texto(u"edCodCli"_s), u"Almacenes Norte S.A."_s);
    EXPECT_EQ(f.texto(u"edCodCliDep"_s), u"Logística"_s);
    EXPECT_EQ(f.texto(u"edCodAgeDes"_s), u"Agencia Siete"_s);
    // The codes are still in the shipment, so the blank edits come from the argument and not from
    // missing data.
    f.form->MuestraDescripcionesEnvio(true);
    for (const QString& n : {u"edCodCli"_s, u"edCodCliDep"_s, u"edCodAgeDes"_s, u"edCodAgeCargo"_s})
        EXPECT_EQ(f.texto(n), QString()) << n.toStdString();
}
