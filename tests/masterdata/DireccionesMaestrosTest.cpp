/*
 * Checks the town and street lookups and the usual addresses of a customer, from dialog to stored
 * row, against a demo server seeded with rows of its own. The dialogs and lists open modally, so
 * most tests first arm a callback that runs once the form is shown, types and chooses in it, and
 * then make the call that opens it; results are checked after that call returns. The fixture holds
 * the server and the module's registrations for one test at a time, and the tests outside it run
 * without either. The address tests share the table tbCliDirHab, whose parameters and open state
 * carry over from one helper call to the next.
 */
#include "masterdata/RegistraMaestros.h"

#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/BusquedasDireccion.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/RegistroVentanas.h"
#include "masterdata/TfCargaCliDirHab.h"
#include "masterdata/TfGrabaCliDirHab.h"
#include "masterdata/TfManConsCalles.h"
#include "masterdata/TfManConsPobla.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Towns and streets of their own, apart from whatever the demo holds.
const QString direccionesSeed =
    u"row\tCONS_POBLA\tV_POB=Zarzalejo de Prueba\tV_COD_PRO=28\tV_CP=28901\tV_COD_AGE=000001\tF_KM=7\tI_COD=901\n"
    "row\tCONS_POBLA\tV_POB=Zarzal Alto\tV_COD_PRO=28\tV_CP=28902\tV_COD_AGE=000002\tF_KM=21\tI_COD=902\n"
    "row\tCONS_POBLA\tV_POB=O'Zarzal\tV_COD_PRO=28\tV_CP=28903\tV_COD_AGE=000001\tI_COD=0\n"
    "row\tCONS_CALLES\tI_COD_POB=901\tV_TIPO_VIA=CL\tV_NOM_VIA=Calle de Prueba\tI_NUM_IMPAR_INF=1\tI_NUM_IMPAR_SUP=99\tV_CP=28901\tV_COD_AGE=000001\n"
    "row\tCONS_CALLES\tI_COD_POB=901\tV_TIPO_VIA=CM\tV_NOM_VIA=Camino de Prueba\tI_NUM_PAR_INF=2\tI_NUM_PAR_SUP=50\tV_CP=28901\tV_COD_AGE=000002\n"
    "row\tCONS_CALLES\tI_COD_POB=901\tV_TIPO_VIA=PZ\tV_NOM_VIA=Plaza Mayor\tV_CP=28901\tV_COD_AGE=000001\n"
    "row\tCONS_CALLES\tI_COD_POB=902\tV_TIPO_VIA=CL\tV_NOM_VIA=Calle de Prueba\tV_CP=28902\tV_COD_AGE=000002\n"_s;

// Reads the column as the grid displays it, top to bottom, so filters and sorting are included.
// The position of a text in the result is also its row in the view, which eligeFila relies on.
QStringList columna(const widgets::GridTableView& vista, const QString& campo)
{
    QStringList out;
    for (int row = 0; row < vista.rowCount(); ++row)
        out.append(vista.cellText(row, vista.columnByField(campo)));
    return out;
}

// Picks the row whose column has the text by Enter in the grid; empty: cancels the list.
void eligeFila(TfManBase& lista, const QString& campo, const QString& texto)
{
    widgets::GridTableView* vista = lista.grdManBaseDatosVista();
    // Matches the whole cell text and takes the first hit; a missing text gives -1.
    const int fila = int(columna(*vista, campo).indexOf(texto));
    // A fatal failure in a helper only leaves the helper. The caller goes on with no row chosen,
    // and its own checks after the lookup then fail as well.
    ASSERT_GE(fila, 0) << texto.toStdString();
    vista->setFocusedRow(fila);
    // The key goes to the widget that has the focus, so the grid's site must take it first;
    // otherwise Enter would land in a search box.
    vista->site()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// The demo server with its lookups and the rows above, logged in as the demo's branch user, and
// the folder's registrations.
class DireccionesTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a session.
    void SetUp() override { ASSERT_TRUE(s.loggedIn); }

    testsupport::OnDemoServer s{direccionesSeed, true};
    // Declared after the server, so the registrations are made once it is up and are released
    // before it goes down.
    core::Registrations maestros = RegistraMaestros();
};

// The rows of tbCliDirHab of a customer as the server holds them for the session.
QStringList codigosDirHab(const QString& agencia, const QString& cliente)
{
    MemTable& t = fcdmMantenimientos->tbCliDirHab;
    // Closing first makes the open below fetch again with the new parameters, so the answer is
    // what the server holds and not rows left in memory. The table stays open on this customer's
    // rows, and callers use it afterwards to count or locate.
    t.close();
    t.setParam(u"V_COD_AGE"_s, agencia);
    t.setParam(u"V_COD_CLI"_s, cliente);
    t.open();
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out.append(t.value(u"V_COD"_s).toString());
    return out;
}

// Appends a usual address and saves it through the data layer; true when the server stored it.
bool grabaDirHab(const QString& agencia, const QString& cliente, const QString& codigo)
{
    MemTable& t = fcdmMantenimientos->tbCliDirHab;
    // Opened only when closed, with whatever parameters were set last. The new row carries its own
    // branch and customer codes, so it need not belong to the customer whose rows are loaded.
    if (!t.isActive())
        t.open();
    t.append();
    t.setValue(u"V_COD_AGE"_s, agencia);
    t.setValue(u"V_COD_CLI"_s, cliente);
    t.setValue(u"V_COD"_s, codigo);
    t.setValue(u"V_NOM"_s, QString(u"Dirección "_s + codigo));
    if (GrabaTabla(t))
        return true;
    // Takes the refused row back out, so that it is neither sent again nor counted by a later step
    // on the same table.
    CancelaTabla(t);
    return false;
}

} // namespace

// A plain TEST without the fixture, so no registrations are held while it runs. Each lookup must
// answer false and each registry query must find nothing. The destination has no fields and is not
// open, which is enough because no row should ever reach it.
TEST(DireccionesSinRegistro, WithoutTheFolderTheLookupsAnswerNothing)
{
    MemTable destino;
    EXPECT_FALSE(HayBusquedaPoblacion());
    EXPECT_FALSE(HayBusquedaCalle());
    EXPECT_FALSE(BuscaPoblacion(&destino, {u"V_POB"_s}, {u"V_POB"_s}, {}, {}, u"Zarzal"_s, 1, true));
    EXPECT_FALSE(BuscaCalle(u"901"_s, &destino, {u"V_NOM_VIA"_s}, {u"V_DIR"_s}, {}, {}, {}, u"I_COD_POB = 901"_s, {}, 1));
    EXPECT_FALSE(CargaCliDirHab());
    EXPECT_FALSE(RegistroVentanas::global().estaRegistrada(u"TfGrabaCliDirHab"_s));
    EXPECT_FALSE(HayFormularioLista(u"TfManConsCliDirHab"_s));
}

TEST(TStructCliDirHabTest, TheNoticeFlagsAreFortyFourDistinctColumnsCountedPerParty)
{
    std::set<QString> vistos;
    // insert reports false for a name already in the set, so a repeated column is named in the
    // failure instead of only lowering the total.
    for (QStringView c : TStructCliDirHab::CamposAvisos)
        EXPECT_TRUE(vistos.insert(c.toString()).second) << c.toString().toStdString();
    EXPECT_EQ(vistos.size(), 44u);
    std::size_t remitente = 0, destinatario = 0, recRemitente = 0, recDestinatario = 0;
    for (const QString& c : vistos) {
        // Each comparison adds 0 or 1. The four prefixes exclude one another, since a B_REC_AVI_
        // name does not start with B_AVI_, and the counts add up to the total: 14 + 12 + 8 + 10 =
        // 44.
        remitente += c.startsWith(u"B_AVI_RE_"_s);
        destinatario += c.startsWith(u"B_AVI_DEST_"_s);
        recRemitente += c.startsWith(u"B_REC_AVI_RE_"_s);
        recDestinatario += c.startsWith(u"B_REC_AVI_DEST_"_s);
    }
    EXPECT_EQ(remitente, 14u);
    EXPECT_EQ(destinatario, 12u);
    EXPECT_EQ(recRemitente, 8u);
    EXPECT_EQ(recDestinatario, 10u);

    TStructCliDirHab e;
    e.setAviso(u"B_AVI_DEST_REP_EMAIL", true);
    EXPECT_TRUE(e.Aviso(u"B_AVI_DEST_REP_EMAIL"));
    // Exactly one true flag shows two things: the flags start false, and setting one by name
    // changes only its own position.
    EXPECT_EQ(std::count(e.Avisos.begin(), e.Avisos.end(), true), 1);
}

// Avisos and CamposAvisos are matched by index, so the list of names has to follow the table.
// Comparing ordered lists, not sets, makes a new, missing or moved flag column in the table fail
// here.
TEST_F(DireccionesTest, TheFlagColumnsOfTheStructAreThoseOfTbCliDirHab)
{
    const MemTable& t = fcdmMantenimientos->tbCliDirHab;
    QStringList deLaTabla;
    for (int i = 0; i < t.fieldCount(); ++i) {
        const QString nombre = t.field(i).name();
        if (nombre.startsWith(u"B_AVI_"_s) || nombre.startsWith(u"B_REC_AVI_"_s))
            deLaTabla.append(nombre);
    }
    QStringList delStruct;
    for (QStringView c : TStructCliDirHab::CamposAvisos)
        delStruct.append(c.toString());
    EXPECT_EQ(delStruct, deLaTabla) << "in the table's column order";
}

// Each case types into both boxes and then presses one button. In the case cut at 15, twenty
// letters come back as ABCDEFGHIJKLMNO and sixteen digits as 123456789012345. Cancelling gives no
// value at all, which differs from accepting with a box left empty.
TEST_F(DireccionesTest, TheLoadDialogGivesBothTextsTrimmedOnOkAndNothingOnCancel)
{
    const struct {
        const char* caso;
        QString codigo, referencia;
        bool acepta;
        std::optional<std::pair<QString, QString>> esperado;
    } casos[] = {
        {"code", u"  DH1 "_s, {}, true, std::pair{u"DH1"_s, QString()}},
        {"reference", {}, u" REF 7  "_s, true, std::pair{QString(), u"REF 7"_s}},
        {"cut at 15", u"ABCDEFGHIJKLMNOPQRST"_s, u"1234567890123456"_s, true, std::pair{u"ABCDEFGHIJKLMNO"_s, u"123456789012345"_s}},
        {"cancel", u"DH1"_s, u"R"_s, false, std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QString titulo, grupo;
        // Armed before CargaCliDirHab, because that call does not return until the dialog closes.
        // The callback works inside it and leaves the title and group text in locals that are
        // checked afterwards.
        alMostrarse<TfCargaCliDirHab>([&](TfCargaCliDirHab& d) {
            titulo = d.windowTitle();
            grupo = d.gbBuscar->title();
            QTest::keyClicks(d.edCodigo, c.codigo);
            QTest::keyClicks(d.edRefCodigo, c.referencia);
            QTest::mouseClick(c.acepta ? d.bAceptar : d.bCancelar, Qt::LeftButton);
        });
        const std::optional<ClaveDirHab> clave = CargaCliDirHab();
        EXPECT_EQ(titulo, u"Cargar dirección habitual"_s);
        EXPECT_EQ(grupo, u" Buscar por código o por ref. código "_s);
        // Fatal, so that esperado is known to hold a value whenever clave does and can be
        // dereferenced below.
        ASSERT_EQ(clave.has_value(), c.esperado.has_value());
        if (clave) {
            EXPECT_EQ(clave->Codigo, c.esperado->first);
            EXPECT_EQ(clave->Referencia, c.esperado->second);
        }
    }
}

// The same address is offered twice, first cancelled and then accepted. The order matters:
// cancelling must leave the customer's row count at antes, and accepting then raises it by exactly
// one.
TEST_F(DireccionesTest, TheSaveDialogProposesTheAddressAndStoresItOnOkOnly)
{
    TStructCliDirHab e;
    e.V_COD_CLI = u"00001"_s;
    e.V_COD_AGE = u"000001"_s;
    e.V_NOM = u"Almacén O'Neill"_s;
    e.V_TLF = u"910000001"_s;
    e.V_CP = u"28001"_s;
    e.V_POB = u"Valdemora"_s;
    e.V_DIR = u"Mayor"_s;
    e.V_TIPO_VIA = u"CL"_s;
    e.V_NUM = u"12B"_s;
    e.V_PISO = u"3º"_s;
    e.V_OBS = u"Llamar antes"_s;
    e.V_COD_AGE_CAN = u"000002"_s;
    e.V_PERS_CONTACTO = u"Ana"_s;
    e.V_TLF_MOVILES = u"611111111"_s;
    e.V_EMAILS = u"ana@ejemplo.es"_s;
    e.setAviso(u"B_AVI_RE_ALTA_SMS", true);
    e.setAviso(u"B_AVI_DEST_TRANSITO_EMAIL", true);
    e.setAviso(u"B_REC_AVI_DEST_FIN_SMS", true);
    // The dialog saves under the customers entry's rights, which the demo user's profile grants.
    MemTable& perfiles = s.d->client.tbPerfiles;
    DataModules::openLocal(perfiles);
    perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnCliente"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
    MemTable& t = fcdmMantenimientos->tbCliDirHab;
    // Besides proving that DH1 is not there yet, this call leaves the table open on the customer's
    // rows, so the count taken next is the right starting point.
    ASSERT_FALSE(codigosDirHab(u"000001"_s, u"00001"_s).contains(u"DH1"_s));
    const int antes = t.recordCount();

    for (const bool acepta : {false, true}) {
        SCOPED_TRACE(acepta ? "accepted" : "cancelled");
        // Fatal, because registro is dereferenced when the dialog is prepared.
        ASSERT_TRUE(RegistroVentanas::global().estaRegistrada(u"TfGrabaCliDirHab"_s));
        const std::optional<RegistroVentanas::Registro> registro = RegistroVentanas::global().registro(u"TfGrabaCliDirHab"_s);
        RegistroVentanas::Apertura apertura;
        apertura.clase = u"TfGrabaCliDirHab"_s;
        apertura.tipo = TipoApertura::ModalLiberada;
        apertura.nomMenu = u"bbtnCliente"_s;
        apertura.captionMenu = u"Clientes"_s;
        // Hands the address over through the opening property, before the callback below sees the
        // dialog. By then the table must already be in Insert, with the new row filled from e.
        apertura.prepara = [&](TfFormBase& dialogo) {
            EXPECT_TRUE(VentanaAbierta(dialogo, registro->propiedades).asigna(props::Estructura, e));
        };
        QString titulo;
        alMostrarse<TfGrabaCliDirHab>([&](TfGrabaCliDirHab& d) {
            titulo = d.windowTitle();
            ASSERT_EQ(t.state(), MemTable::State::Insert);
            const std::pair<const char*, QString> textos[] = {
                {"V_COD_CLI", e.V_COD_CLI}, {"V_COD_AGE", e.V_COD_AGE}, {"V_NOM", e.V_NOM},
                {"V_TLF", e.V_TLF},         {"V_CP", e.V_CP},           {"V_POB", e.V_POB},
                {"V_DIR", e.V_DIR},         {"V_TIPO_VIA", e.V_TIPO_VIA}, {"V_NUM", e.V_NUM},
                {"V_PISO", e.V_PISO},       {"V_OBS", e.V_OBS},         {"V_COD_AGE_CAN", e.V_COD_AGE_CAN},
                {"V_PERS_CONTACTO", e.V_PERS_CONTACTO}, {"V_TLF_MOVILES", e.V_TLF_MOVILES}, {"V_EMAILS", e.V_EMAILS},
            };
            for (const auto& [campo, valor] : textos)
                EXPECT_EQ(t.value(QLatin1String(campo)).toString(), valor) << campo;
            // Stays false although the address names 000002 as V_COD_AGE_CAN and 000001 as its own
            // branch.
            EXPECT_FALSE(t.value(u"B_MOD_AGE_CAN"_s).toBool());
            // Goes through the flags by index, so the three set above must be true in the row and
            // the other 41 false.
            for (std::size_t i = 0; i < TStructCliDirHab::NumAvisos; ++i)
                EXPECT_EQ(t.value(TStructCliDirHab::CamposAvisos[i].toString()).toBool(), e.Avisos[i])
                    << TStructCliDirHab::CamposAvisos[i].toString().toStdString();
            EXPECT_EQ(d.cdbeNom->text(), e.V_NOM);
            // The code and the reference are typed, as e sets neither. They are also the unsaved
            // changes that make cancelling ask first.
            d.cdbeCodigo()->setFocus();
            QTest::keyClicks(d.cdbeCodigo(), u"DH1"_s);
            d.cdbeRef->setFocus();
            QTest::keyClicks(d.cdbeRef, u"R1"_s);
            auto* boton = d.findChild<QPushButton*>(acepta ? u"bAcepta"_s : u"bCancela"_s);
            ASSERT_TRUE(boton);
            QTest::mouseClick(boton, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible()) << "closed";
        });
        // Answers Yes to the question that cancelling raises, so the typed row is dropped and the
        // dialog closes. Accepting must raise no box.
        MessageBoxRecorder cajas(QMessageBox::Yes);
        const int resultado = RegistroVentanas::global().abre(apertura);
        EXPECT_EQ(titulo, u"Grabar dirección habitual"_s);
        EXPECT_EQ(cajas.boxes().size(), acepta ? 0 : 1) << "only cancelling the typed changes asks: " << cajas.texts().join(u"|"_s).toStdString();
        EXPECT_EQ(resultado == QDialog::Accepted, acepta);
        // The table is shared with the rest of the module, so both ways out have to leave it
        // browsing with nothing pending.
        EXPECT_EQ(t.state(), MemTable::State::Browse);
        EXPECT_EQ(t.recordCount(), antes + (acepta ? 1 : 0)) << "a cancelled row leaves nothing behind";
        EXPECT_FALSE(t.hasChanges());
    }

    // Reads the rows again from the server, so the values checked next are the stored ones and not
    // those the dialog left in memory. The cursor ends past the last row, hence the locate.
    ASSERT_TRUE(codigosDirHab(u"000001"_s, u"00001"_s).contains(u"DH1"_s)) << "stored on the server";
    ASSERT_TRUE(t.locate(u"V_COD"_s, u"DH1"_s));
    EXPECT_EQ(t.value(u"V_REF"_s).toString(), u"R1"_s);
    EXPECT_EQ(t.value(u"V_NOM"_s).toString(), e.V_NOM);
    EXPECT_EQ(t.value(u"V_EMAILS"_s).toString(), e.V_EMAILS);
    EXPECT_TRUE(t.value(u"B_REC_AVI_DEST_FIN_SMS"_s).toBool());
    // The SMS flag was set and its e-mail neighbour was not, which shows the flags are stored each
    // in its own column.
    EXPECT_FALSE(t.value(u"B_REC_AVI_DEST_FIN_EMAIL"_s).toBool());
}

TEST_F(DireccionesTest, TheUsualAddressesListShowsTheCallersRowsAndGivesTheChosenOne)
{
    for (const char* codigo : {"DH1", "DH2"})
        ASSERT_TRUE(grabaDirHab(u"000001"_s, u"00001"_s, QLatin1String(codigo)));
    ASSERT_TRUE(grabaDirHab(u"000001"_s, u"00001"_s, u"DH9"_s));
    // Called for its effect, not its result: it reloads the table with this customer's parameters
    // before the list is opened.
    codigosDirHab(u"000001"_s, u"00001"_s);

    // A local table with field names unlike the source's, so a value can only arrive through the
    // field mapping. The appended row is the one the lookup fills.
    MemTable destino;
    destino.setFields(dataset::FieldDefParser::parse(u"V_NOM_DES t60; V_COD_DH t15"_s));
    destino.setFetchEnabled(false);
    destino.open();
    destino.append();
    const ListFormFactory registrada = FabricaFormularioLista(u"TfManConsCliDirHab"_s);
    ASSERT_TRUE(registrada);
    QStringList codigos;
    QString titulo;
    // Wraps the registered factory to get hold of the form before it is shown, while the lookup
    // still receives the same list it would get otherwise.
    const ListFormFactory fabrica = [&]() -> std::unique_ptr<ListFormInterface> {
        std::unique_ptr<ListFormInterface> lista = registrada();
        auto* form = dynamic_cast<TfManBase*>(lista.get());
        // The timer fires on the first turn of the event loop, which is the one the list runs
        // while open. With the form as its context, it is dropped if the form is destroyed first.
        QTimer::singleShot(0, form, [&, form] {
            // A failed ASSERT returns from this callback with the list still open, and the lookup
            // would then wait forever. The guard closes it in that case and does nothing when
            // Enter has already done so.
            const auto cierra = qScopeGuard([form] {
                if (form->isVisible())
                    form->reject();
            });
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
            titulo = form->windowTitle();
            codigos = columna(*form->grdManBaseDatosVista(), u"V_COD"_s);
            eligeFila(*form, u"V_COD"_s, u"DH2"_s);
        });
        return lista;
    };
    // Source and destination fields pair up by position: V_NOM goes to V_NOM_DES and V_COD to
    // V_COD_DH. The filter removes DH9, which was stored like the others and would otherwise be
    // listed.
    ASSERT_TRUE(SeleccionaRegistroCampos(fabrica, &destino, {u"V_NOM"_s, u"V_COD"_s}, {u"V_NOM_DES"_s, u"V_COD_DH"_s}, u"bbtnCliente"_s,
                                         u"Clientes"_s, u"V_NOM"_s, u"V_COD <> 'DH9'"_s, true));
    EXPECT_EQ(titulo, u"Consulta de direcciones habituales"_s);
    EXPECT_TRUE(codigos.contains(u"DH1"_s));
    EXPECT_FALSE(codigos.contains(u"DH9"_s)) << "under the caller's filter";
    EXPECT_EQ(destino.value(u"V_COD_DH"_s).toString(), u"DH2"_s);
    EXPECT_EQ(destino.value(u"V_NOM_DES"_s).toString(), u"Dirección DH2"_s);
}

// The session belongs to branch 000001. Its own row is stored without a box, the one for branch
// 000002 is refused with a single box, and the refusal must not disturb the row stored before it.
TEST_F(DireccionesTest, ABranchStoresUsualAddressesOfItsOwnBranchOnly)
{
    MessageBoxRecorder cajas;
    EXPECT_TRUE(grabaDirHab(u"000001"_s, u"00001"_s, u"PROPIA"_s));
    EXPECT_FALSE(grabaDirHab(u"000002"_s, u"00011"_s, u"AJENA"_s));
    EXPECT_EQ(cajas.boxes().size(), 1) << "the refusal is shown";
    EXPECT_TRUE(codigosDirHab(u"000001"_s, u"00001"_s).contains(u"PROPIA"_s));
}

TEST_F(DireccionesTest, ACustomerStoresAndReadsItsOwnUsualAddressesOnly)
{
    // Stored while the branch user is still logged in, so that customer 00002 really has a row.
    // Without it, the empty list at the end would prove nothing.
    ASSERT_TRUE(grabaDirHab(u"000001"_s, u"00002"_s, u"OTRO"_s));
    std::optional<QByteArray> perfil;
    QString codAge, cod, nom, codCR, version, url, error;
    int dias = 0, duracion = 0;
    bool demo = false;
    clienttest::renewClientId(s.d->client);
    // Logs in again on the same client, now as customer 00001. The saves and reads that follow run
    // under that customer's rights.
    ASSERT_TRUE(s.d->client.ServicioLogin()->LoginCli(u"000001"_s, u"00001"_s, u"demo"_s, false, QString(), QString(), perfil, codAge,
                                                      cod, nom, codCR, version, url, dias, duracion, demo, error))
        << error.toStdString();
    MessageBoxRecorder cajas;
    EXPECT_TRUE(grabaDirHab(u"000001"_s, u"00001"_s, u"MIA"_s));
    EXPECT_FALSE(grabaDirHab(u"000001"_s, u"00002"_s, u"AJENA"_s));
    EXPECT_TRUE(codigosDirHab(u"000001"_s, u"00001"_s).contains(u"MIA"_s));
    EXPECT_TRUE(codigosDirHab(u"000001"_s, u"00002"_s).isEmpty()) << "another customer's rows are not read";
}

// The type runs 0 for begins with, 1 for contains and 2 for equals, and porPoblacion chooses
// between name and postcode. Zarzal with type 0 leaves out O'Zarzal, while lower-case zarzal with
// type 1 finds all three towns, so case does not count. The quote case shows that an apostrophe in
// the text does not break the search.
TEST_F(DireccionesTest, TheTownLookupSearchesByNameOrPostcodeAndCopiesTheChosenTown)
{
    const struct {
        const char* caso;
        QString dato;
        int tipo;
        bool porPoblacion;
        QStringList muestra, noMuestra;
        QString elegida; // empty: cancelled
    } casos[] = {
        {"begins with", u"Zarzal"_s, 0, true, {u"Zarzalejo de Prueba"_s, u"Zarzal Alto"_s}, {u"O'Zarzal"_s}, u"Zarzal Alto"_s},
        {"contains", u"zarzal"_s, 1, true, {u"Zarzalejo de Prueba"_s, u"Zarzal Alto"_s, u"O'Zarzal"_s}, {}, u"O'Zarzal"_s},
        {"equals", u"Zarzal Alto"_s, 2, true, {u"Zarzal Alto"_s}, {u"Zarzalejo de Prueba"_s}, u"Zarzal Alto"_s},
        {"quote", u"O'Zar"_s, 0, true, {u"O'Zarzal"_s}, {u"Zarzal Alto"_s}, u"O'Zarzal"_s},
        {"postcode", u"28901"_s, 2, false, {u"Zarzalejo de Prueba"_s}, {u"Zarzal Alto"_s}, u"Zarzalejo de Prueba"_s},
        {"cancel", u"Zarzal"_s, 0, true, {u"Zarzal Alto"_s}, {}, QString()},
    };
    MemTable destino;
    destino.setFields(dataset::FieldDefParser::parse(u"V_POB_DES t60; V_CP_DES t5; V_COD_AGE_DES t6"_s));
    destino.setFetchEnabled(false);
    destino.open();
    QLineEdit edCodPob, edKms;
    const MemTable& resultado = fcdmConsultas->tbConsPoblaCan;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        destino.append();
        // The x is a marker: if it is still there after the lookup, the edit was not written,
        // which is what cancelling must give.
        edCodPob.setText(u"x"_s);
        edKms.setText(u"x"_s);
        QStringList poblaciones;
        QString modo, titulo;
        alMostrarse<TfManConsPobla>([&](TfManConsPobla& lista) {
            titulo = lista.windowTitle();
            modo = lista.lbDato->text();
            EXPECT_EQ(lista.edDato->text(), c.dato);
            poblaciones = columna(*lista.grdManBaseDatosVista(), u"V_POB"_s);
            if (!c.elegida.isEmpty())
                eligeFila(lista, u"V_POB"_s, c.elegida);
        });
        // Two mappings by position in one call: the town's name, postcode and branch go to the
        // destination row, its I_COD and F_KM to the two edits.
        const bool elegida = BuscaPoblacion(&destino, {u"V_POB"_s, u"V_CP"_s, u"V_COD_AGE"_s},
                                            {u"V_POB_DES"_s, u"V_CP_DES"_s, u"V_COD_AGE_DES"_s}, {u"I_COD"_s, u"F_KM"_s},
                                            {&edCodPob, &edKms}, c.dato, c.tipo, c.porPoblacion);
        EXPECT_EQ(titulo, u"Consulta de poblaciones"_s);
        EXPECT_EQ(modo, c.porPoblacion ? u"[F2] Población"_s : u"[F2] Código postal"_s);
        for (const QString& p : c.muestra)
            EXPECT_TRUE(poblaciones.contains(p)) << p.toStdString();
        for (const QString& p : c.noMuestra)
            EXPECT_FALSE(poblaciones.contains(p)) << p.toStdString();
        // The result table belongs to the shared module, and each case starts a new search on it.
        EXPECT_FALSE(resultado.isActive()) << "closed after the lookup";
        EXPECT_EQ(elegida, !c.elegida.isEmpty());
        if (c.elegida.isEmpty()) {
            EXPECT_TRUE(destino.value(u"V_POB_DES"_s).isEmpty());
            EXPECT_EQ(edCodPob.text(), u"x"_s);
        } else {
            EXPECT_EQ(destino.value(u"V_POB_DES"_s).toString(), c.elegida);
        }
        // Drops the row filled by this case, so the next one starts from empty fields.
        destino.cancel();
    }

    // A town without kilometres gives its edit an empty text.
    destino.append();
    alMostrarse<TfManConsPobla>([](TfManConsPobla& lista) { eligeFila(lista, u"V_POB"_s, u"O'Zarzal"_s); });
    // The seeded O'Zarzal has I_COD=0 and no F_KM. The zero must arrive as the text 0 and the
    // missing value as an empty text, so the two are not confused.
    ASSERT_TRUE(BuscaPoblacion(&destino, {u"V_CP"_s}, {u"V_CP_DES"_s}, {u"I_COD"_s, u"F_KM"_s}, {&edCodPob, &edKms}, u"O'Zarzal"_s, 2, true));
    EXPECT_EQ(destino.value(u"V_CP_DES"_s).toString(), u"28903"_s);
    EXPECT_EQ(edCodPob.text(), u"0"_s);
    EXPECT_EQ(edKms.text(), QString());
}

// The number is not part of the street's row: it is typed in the list and joined with the letter,
// so 12 and B give 12B, and 3 without a letter gives 3. An empty street text with type 1 lists all
// the streets of the town.
TEST_F(DireccionesTest, TheStreetLookupListsTheTownsStreetsAndCopiesTheStreetAndTheNumberTyped)
{
    const struct {
        const char* caso;
        QString calle;
        int tipo;
        QString numero, letra;
        QStringList muestra, noMuestra; // street names with their postcode
        QString elegida;
        QString num, age;
    } casos[] = {
        {"contains", u"prueba"_s, 1, u"12"_s, u"B"_s, {u"Calle de Prueba"_s, u"Camino de Prueba"_s}, {u"Plaza Mayor"_s}, u"Camino de Prueba"_s,
         u"12B"_s, u"000002"_s},
        {"begins with", u"Calle"_s, 0, {}, {}, {u"Calle de Prueba"_s}, {u"Camino de Prueba"_s}, u"Calle de Prueba"_s, QString(), u"000001"_s},
        {"all", {}, 1, u"3"_s, {}, {u"Calle de Prueba"_s, u"Camino de Prueba"_s, u"Plaza Mayor"_s}, {}, u"Plaza Mayor"_s, u"3"_s, u"000001"_s},
        {"cancel", u"Prueba"_s, 1, u"5"_s, {}, {u"Calle de Prueba"_s}, {}, QString(), QString(), u"x"_s},
    };
    MemTable destino;
    destino.setFields(dataset::FieldDefParser::parse(u"V_DIR_DES t60; V_TIPO_VIA_DES t5; V_COD_AGE_DES t6; V_CP_DES t5; V_NUM_DES t10"_s));
    destino.setFetchEnabled(false);
    destino.open();
    QLineEdit edAge;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        destino.append();
        edAge.setText(u"x"_s);
        QStringList calles, postales;
        QString titulo;
        TfManConsCalles* instancia = nullptr;
        alMostrarse<TfManConsCalles>([&](TfManConsCalles& lista) {
            // Kept to look at the search boxes after BuscaCalle has returned, so the form has to
            // outlive the lookup that showed it.
            instancia = &lista;
            titulo = lista.windowTitle();
            EXPECT_EQ(lista.Poblacion(), u"901"_s);
            EXPECT_EQ(lista.edCalle->text(), c.calle);
            calles = columna(*lista.grdManBaseDatosVista(), u"V_NOM_VIA"_s);
            postales = columna(*lista.grdManBaseDatosVista(), u"V_CP"_s);
            // Filled in before the row is chosen, because choosing closes the list and copies the
            // values. In the cancelled case the 5 set here must not reach the destination.
            lista.edNumero->setText(c.numero);
            lista.edLetra->setText(c.letra);
            if (!c.elegida.isEmpty())
                eligeFila(lista, u"V_NOM_VIA"_s, c.elegida);
        });
        // V_COD_AGE appears in both mappings, once for the destination row and once for the edit.
        // V_NUM_DES is passed apart from them, since its value comes from the list's boxes and not
        // from a column.
        const bool elegida = BuscaCalle(u"901"_s, &destino, {u"V_NOM_VIA"_s, u"V_TIPO_VIA"_s, u"V_COD_AGE"_s, u"V_CP"_s},
                                        {u"V_DIR_DES"_s, u"V_TIPO_VIA_DES"_s, u"V_COD_AGE_DES"_s, u"V_CP_DES"_s}, {u"V_COD_AGE"_s}, {&edAge},
                                        u"V_NUM_DES"_s, u"I_COD_POB = 901"_s, c.calle, c.tipo);
        EXPECT_EQ(titulo, u"Consulta de calles"_s);
        for (const QString& p : c.muestra)
            EXPECT_TRUE(calles.contains(p)) << p.toStdString();
        for (const QString& p : c.noMuestra)
            EXPECT_FALSE(calles.contains(p)) << p.toStdString();
        // Town 902 also has a Calle de Prueba, so the names alone could not show a wrong town. Its
        // postcode, 28902, does.
        EXPECT_FALSE(postales.contains(u"28902"_s)) << "another town's stretch";
        EXPECT_EQ(elegida, !c.elegida.isEmpty());
        EXPECT_EQ(destino.value(u"V_DIR_DES"_s).toString(), c.elegida);
        EXPECT_EQ(destino.value(u"V_NUM_DES"_s).toString(), c.num);
        EXPECT_EQ(edAge.text(), c.age);
        // After a cancel the two targets differ: the edit keeps its x, while the field of the
        // newly appended row is still empty.
        EXPECT_EQ(destino.value(u"V_COD_AGE_DES"_s).toString(), c.elegida.isEmpty() ? QString() : c.age);
        ASSERT_TRUE(instancia);
        EXPECT_TRUE(instancia->edCalle->text().isEmpty() && instancia->edNumero->text().isEmpty() && instancia->edLetra->text().isEmpty())
            << "emptied for the next lookup";
        destino.cancel();
    }
}
