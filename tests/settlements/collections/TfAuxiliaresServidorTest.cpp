// "Mantenimiento de auxiliares" on the demo server over HTTP: the demo shipment whose collection
// holds its three dates opens on it through the registered opener; clearing the dates and saving
// deletes the row; a delete of a row with a date is refused by the server, whoever sends it, and
// stores nothing; "Buscar" takes the row chosen in the collections report; the captions are the
// system's.
#include "settlements/collections/maintenance/TfAuxiliares.h"

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AbridorAuxiliares.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "settlements/RegistraLiquidaciones.h"
#include "settlements/collections/PaginasInfAux.h"
#include "settlements/collections/TfInfAux.h"
#include "settlements/collections/maintenance/AuxiliarMostrado.h"
#include "settlements/collections/maintenance/PanelDatosAux.h"
#include "settlements/collections/maintenance/PanelEnvioAux.h"
#include "settlements/collections/payment/TfImprTalones.h"
#include "shipments/routines/EditsCodigoEnvio.h"
#include "shipments/routines/TfEnvioSeleccion.h"
#include "tests/support/ClientModuleSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Utf8.h"

#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;
using dataset::MemTable;
using testsupport::s;

namespace {

// The demo's local shipments of today that the demo branch delivers: 0000000986's cash on
// delivery deposited, validated and paid by cheque 0001201-1; 0000000988 carries no cash on
// delivery.
const QString kAgencia = u"000001"_s;

// Sets up what the window needs for one test: a demo server with its session, the registered
// window openers, the menu profiles and two lookup tables. The destructor undoes the process-wide
// settings, so that one test leaves nothing behind for the next.
struct AuxiliaresEnDemo {
    // Optional seed rows go to the demo server. The openers are registered after it because
    // registros is declared after demo.
    explicit AuxiliaresEnDemo(const QString& semilla = {}) : demo(semilla, true, {}, true), registros(RegistraLiquidaciones())
    {
        // The default locale belongs to the whole process, so the destructor puts the C locale
        // back.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        // Holds a row for each of the two menu entries these tests go through: the maintenance
        // window and the report that "Buscar" opens.
        DataModules::openLocal(demo.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnAuxMantenimiento"_s}, {u"V_TIPO"_s, u"LE"_s}},
                                                          {{u"V_NOM_MENU"_s, u"bbtnAuxInf"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        // The form base class keeps only a pointer to a table owned by demo; the destructor has to
        // clear it before demo is destroyed.
        TfFormBase::setTablaPerfiles(&demo.d->client.tbPerfiles);
        // Branches and state types are opened beforehand, so that the windows find them loaded.
        for (MemTable* t : {&demo.d->consultas.tbConsAgencias, &demo.d->consultas.tbConsTipoEstados})
            t->open();
    }
    ~AuxiliaresEnDemo()
    {
        // The window goes first, while the server, the session and the profiles it may still use
        // exist. This also cleans up after a test that an ASSERT ended early.
        if (TfFormBase* f = ventana())
            delete f;
        // Members are destroyed after this body, so without this line the static pointer would
        // outlive the table it points to.
        TfFormBase::setTablaPerfiles(nullptr);
        QLocale::setDefault(QLocale::c());
    }
    static TfAuxiliares* ventana()
    {
        // Looks the window up in the registry by its class name. The cast gives null when there is
        // none, which is how the callers tell an opening that was refused.
        return qobject_cast<TfAuxiliares*>(RegistroVentanas::global().instancia(QString::fromUtf16(TfAuxiliares::Clase)));
    }
    TfAuxiliares* abre(const char* albaran, const char* letra = "R", const QString& agencia = kAgencia)
    {
        // Goes through the registered opener, as another window would, with the same branch in
        // both agency arguments.
        AbreAuxiliares(agencia, agencia, s(albaran), s(letra), false);
        QApplication::processEvents();
        TfAuxiliares* f = ventana();
        // Null when the shipment was refused or not found. Otherwise the window receives the menu
        // name that has its row in the profile table.
        if (f)
            f->setNomMenu(u"bbtnAuxMantenimiento"_s);
        return f;
    }
    QString guardado(const char* albaran, const char* columna) const
    {
        // Reads the column from the server's database file and not through the client, so it
        // proves what was stored and not what the window shows. The charge branch 000001 and the
        // kind R are fixed in the query, and a NULL comes back as empty text.
        return QString::fromUtf8(testsupport::storedBlob(
            demo.server->databaseFile(),
            s("select %1 from ENV_AUX where V_COD_AGE_CARGO = '000001' and V_ALBARAN = '%2' and V_TIPO = 'R'").arg(s(columna), s(albaran))));
    }
    QString filas(const char* albaran) const
    {
        // Counts the rows by note and kind whatever their branch. The count is returned as text,
        // so callers compare it with "0".
        return QString::fromUtf8(testsupport::storedBlob(
            demo.server->databaseFile(), s("select count(*) from ENV_AUX where V_ALBARAN = '%1' and V_TIPO = 'R'").arg(s(albaran))));
    }

    // Declared before registros, so it is built first and destroyed last.
    testsupport::OnDemoServer demo;
    core::Registrations registros;
};

TEST(TfAuxiliaresServidor, TheDemoShipmentOpensOnItsCollection)
{
    AuxiliaresEnDemo e;
    ASSERT_TRUE(e.demo.loggedIn);
    ASSERT_TRUE(HayAbridorAuxiliares()) << "registering the window enables the openings";
    // In place before the window opens, so that a message raised while loading would be recorded.
    MessageBoxRecorder cajas;
    TfAuxiliares* f = e.abre("0000000986");
    ASSERT_TRUE(f);
    EXPECT_TRUE(cajas.boxes().isEmpty()) << qPrintable(cajas.texts().join(u" | "_s));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Codigo().meAlbaran()->text(), u"0000000986"_s);
    EXPECT_EQ(f->Codigo().meCodAgeCargo()->text(), kAgencia);
    const AuxiliarMostrado& a = f->Auxiliar();
    ASSERT_TRUE(a.Cargado());
    EXPECT_EQ(a.Valor(u"V_NUM_DOC"_s), u"0001201-1"_s);
    for (const char* fecha : {"D_FEC_ING", "D_FEC_VAL", "D_FEC_PAGO"})
        EXPECT_FALSE(a.Valor(s(fecha)).isEmpty()) << fecha;
    // The row stores only the bank's number in I_ID_BAN_ING; the name shown proves that the lookup
    // worked.
    EXPECT_EQ(f->Datos().beNomBanIng->text(), u"Caja Rural del Sur"_s);
    EXPECT_EQ(f->DatosEnvio().Campo(u"edNomORI"_s)->text(), u"Cliente de demostración"_s);
    EXPECT_EQ(f->DatosEnvio().Campo(u"edNomDES"_s)->text(), u"Talleres Monteviejo"_s);
    EXPECT_EQ(f->Datos().findChild<widgets::TextEdit*>(u"edNomUsuVal"_s)->text(), u"Administrador de demostración"_s);
    // The cash on delivery of the shipment itself, the same 7.05 that the cheque test expects as
    // 7050 thousandths.
    EXPECT_DOUBLE_EQ(f->Auxiliar().ImporteEnvio(), 7.05);
    // Browsing: the groups are read only, Grabar and Cancelar hidden.
    EXPECT_FALSE(f->Datos().GrupoIngreso()->isEnabled());
    EXPECT_FALSE(f->Comandos().boton(QString::fromUtf16(TfAuxiliares::Grabar))->property("visible").toBool());
    EXPECT_TRUE(f->Comandos().disponible(QString::fromUtf16(TfAuxiliares::Editar)));
    // Offered because this row has a payment date; once the payment is undone, the command is no
    // longer available.
    EXPECT_TRUE(f->Comandos().disponible(QString::fromUtf16(TfAuxiliares::BorrarPago)));
}

// "Imprimir Talón": the cheque window, modal, with the sender shown, the origin agency and the
// exact amount of the collection.
TEST(TfAuxiliaresServidor, TheChequeOpensPrefilled)
{
    AuxiliaresEnDemo e;
    ASSERT_TRUE(e.demo.loggedIn);
    TfAuxiliares* f = e.abre("0000000986");
    ASSERT_TRUE(f);
    // Filled in by the timer while the modal window blocks the test. If it is still empty
    // afterwards, the window never appeared.
    std::optional<std::tuple<QString, QString, core::Amount, bool>> visto;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, &espera, [&] {
        // The cast gives null until the cheque window is the active modal one, so earlier ticks do
        // nothing.
        auto* talon = qobject_cast<TfImprTalones*>(QApplication::activeModalWidget());
        if (!talon || visto)
            return;
        // The values are copied out now, because the window is closed on the next line and is not
        // available to the checks below.
        visto = std::tuple{talon->Beneficiario(), talon->Agencia(), talon->Importe(), talon->Modal()};
        // Ends the modal loop; until then the call to pulsa does not return.
        talon->reject();
    });
    // Must be running before the button is pressed, since no line of the test runs while the
    // window is open.
    espera.start(10);
    ASSERT_TRUE(f->Comandos().pulsa(QString::fromUtf16(TfAuxiliares::ImprimirTalon)));
    ASSERT_TRUE(visto);
    EXPECT_EQ(std::get<0>(*visto), u"Cliente de demostración"_s);
    EXPECT_EQ(std::get<1>(*visto), kAgencia);
    // An exact amount: 7050 thousandths are 7.05, with none of the rounding a double could bring.
    EXPECT_EQ(std::get<2>(*visto), core::Amount::fromThousandths(7050));
    EXPECT_TRUE(std::get<3>(*visto));
}

// A shipment without the kind asked for says so and shows nothing; one not found shows nothing.
TEST(TfAuxiliaresServidor, AShipmentWithoutTheKindIsRefused)
{
    AuxiliaresEnDemo e;
    ASSERT_TRUE(e.demo.loggedIn);
    MessageBoxRecorder cajas;
    EXPECT_FALSE(e.abre("0000000988"));
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].title, u"Información"_s);
    EXPECT_EQ(cajas.boxes()[0].text, u"El envío seleccionado no tiene datos de Reembolso"_s);
    // Forgets the refusal, so that the next check covers the second opening alone.
    cajas.clear();
    EXPECT_TRUE(e.abre("0000000988", "P")) << "its carriage forward is there";
    EXPECT_TRUE(cajas.boxes().isEmpty()) << qPrintable(cajas.texts().join(u" | "_s));
    // Removes the window that the carriage forward opened. Otherwise abre could find it in the
    // registry and take it for the result of the next opening.
    if (TfFormBase* f = e.ventana())
        delete f;
    // Unlike a missing kind, an unknown delivery note gives no message at all, only no window.
    EXPECT_FALSE(e.abre("0000077777"));
    EXPECT_TRUE(cajas.boxes().isEmpty()) << qPrintable(cajas.texts().join(u" | "_s));
}

TEST(TfAuxiliaresServidor, ClearingTheLastDateDeletesTheRow)
{
    AuxiliaresEnDemo e;
    ASSERT_TRUE(e.demo.loggedIn);
    TfAuxiliares* f = e.abre("0000000986");
    ASSERT_TRUE(f);
    MessageBoxRecorder cajas;
    ASSERT_TRUE(f->Comandos().pulsa(QString::fromUtf16(TfAuxiliares::Editar)));
    MemTable& t = f->Auxiliar().TablaRegistro();
    // The values below are written straight into the table, which must therefore be in edit state
    // first.
    ASSERT_EQ(t.state(), MemTable::State::Edit);
    // The deposit's emptying takes the validation with it; the payment's its own data.
    t.setValue(u"D_FEC_ING"_s, core::Variant::null());
    // Writing the table does not count as leaving the field, so the exit is called by hand. With
    // the date empty it applies the deposit's rule: bank to 0, and remarks, user and the whole
    // validation to null.
    f->Datos().SaleFecha(FechaAux::Ingreso);
    EXPECT_TRUE(t.value(u"D_FEC_VAL"_s).isEmpty());
    EXPECT_TRUE(t.value(u"V_COD_USU_VAL"_s).isEmpty());
    // The bank is emptied to 0, not to null, unlike the other fields the deposit carries.
    EXPECT_EQ(t.value(u"I_ID_BAN_ING"_s).toInt(), 0);
    // Emptying the deposit does not reach the payment, so its date needs its own clearing and its
    // own exit.
    t.setValue(u"D_FEC_PAGO"_s, core::Variant::null());
    f->Datos().SaleFecha(FechaAux::Pago);
    // With the three dates gone there is nothing left to keep, so saving deletes the row instead
    // of updating it.
    ASSERT_TRUE(f->Comandos().pulsa(QString::fromUtf16(TfAuxiliares::Grabar)));
    EXPECT_TRUE(cajas.boxes().isEmpty()) << qPrintable(cajas.texts().join(u" | "_s));
    // Checked in the server's file, which shows that the row is really gone and not merely left
    // with empty columns.
    EXPECT_EQ(e.filas("0000000986"), u"0"_s);
    // The next load shows the shipment with empty groups.
    EXPECT_TRUE(f->Auxiliar().HayEnvio());
    // Cargado speaks of the collection row and HayEnvio of the shipment, so the second stays true
    // after the row is deleted.
    EXPECT_FALSE(f->Auxiliar().Cargado());
    EXPECT_TRUE(f->Datos().beNomBanIng->text().isEmpty());
    EXPECT_FALSE(f->Comandos().boton(QString::fromUtf16(TfAuxiliares::Grabar))->property("visible").toBool());
}

// "Borrar Pago": after Yes the payment's fields are cleared and saved, the deposit and the
// validation stay; a row without a payment date offers no "Borrar Pago".
TEST(TfAuxiliaresServidor, UndoingThePaymentKeepsTheDepositAndTheValidation)
{
    AuxiliaresEnDemo e;
    ASSERT_TRUE(e.demo.loggedIn);
    TfAuxiliares* f = e.abre("0000000986");
    ASSERT_TRUE(f);
    // Answers Yes to the confirmation, without which the payment would stay.
    MessageBoxRecorder cajas(QMessageBox::Yes);
    ASSERT_TRUE(f->Comandos().pulsa(QString::fromUtf16(TfAuxiliares::BorrarPago)));
    ASSERT_EQ(cajas.boxes().size(), 1) << qPrintable(cajas.texts().join(u" | "_s));
    EXPECT_EQ(cajas.boxes()[0].title, QString::fromUtf8("Confirmación"));
    EXPECT_EQ(cajas.boxes()[0].text, QString::fromUtf8("¿Desea borrar el pago?"));
    for (const char* columna : {"D_FEC_PAGO", "V_NUM_DOC", "V_COD_USU_PAGO", "V_OBS_PAGO", "D_FEC_VEN", "V_COD_CLI_PAGO"})
        EXPECT_TRUE(e.guardado("0000000986", columna).isEmpty()) << columna;
    // The bank's number returns to 0, while the columns above become NULL.
    EXPECT_EQ(e.guardado("0000000986", "I_ID_BAN_PAGO"), u"0"_s);
    for (const char* columna : {"D_FEC_ING", "D_FEC_VAL"})
        EXPECT_FALSE(e.guardado("0000000986", columna).isEmpty()) << columna;
    // The deposit and validation dates remain, so this save updates the row; it is deleted only
    // when no date is left.
    EXPECT_TRUE(f->Auxiliar().Cargado());
    EXPECT_TRUE(f->Auxiliar().Valor(u"D_FEC_PAGO"_s).isEmpty());
    EXPECT_FALSE(f->Comandos().disponible(QString::fromUtf16(TfAuxiliares::BorrarPago))) << "nothing left to undo";
}

// The branch user on the national shipments of Agencia Sur it delivers: a deposited row is edited
// with the groups closed but the deposit's own while it has no date; a validated one is neither
// edited nor deleted.
TEST(TfAuxiliaresServidor, ABranchUserMayNotChangeANationalShipmentsValidatedRow)
{
    // Both shipments are national, so the branch user's right depends on the dates: the first row
    // has a deposit only, the second is validated as well.
    const struct {
        const char* albaran;
        bool puede;
    } casos[] = {{"0000002018", true}, {"0000002019", false}};
    AuxiliaresEnDemo e;
    ASSERT_TRUE(e.demo.loggedIn);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.albaran);
        TfAuxiliares* f = e.abre(c.albaran, "R", u"000012"_s);
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->Auxiliar().Cargado());
        EXPECT_EQ(f->Auxiliar().PuedeModificar(), c.puede);
        // Created after the opening, so it counts only the messages of the commands pressed below.
        MessageBoxRecorder cajas(QMessageBox::Yes);
        // Pressing succeeds in both cases, because the command exists and runs. The refusal shows
        // in the message and in Editando staying false.
        ASSERT_TRUE(f->Comandos().pulsa(QString::fromUtf16(TfAuxiliares::Editar)));
        if (c.puede) {
            EXPECT_TRUE(cajas.boxes().isEmpty()) << qPrintable(cajas.texts().join(u" | "_s));
            EXPECT_TRUE(f->Auxiliar().Editando());
            EXPECT_FALSE(f->Datos().Fecha(FechaAux::Ingreso)->isEnabled()) << "a branch deposits on the server's day";
            EXPECT_FALSE(f->Datos().beNomBanIng->isEnabled()) << "deposited already";
            EXPECT_FALSE(f->Datos().Fecha(FechaAux::Validacion)->isEnabled());
            EXPECT_FALSE(f->Datos().Fecha(FechaAux::Pago)->isEnabled());
            // Leaves the edit before the loop opens the second shipment in the same session.
            ASSERT_TRUE(f->Comandos().pulsa(QString::fromUtf16(TfAuxiliares::Cancelar)));
            EXPECT_FALSE(f->Auxiliar().Editando());
            continue;
        }
        ASSERT_TRUE(f->Comandos().pulsa(QString::fromUtf16(TfAuxiliares::Borrar)));
        // One message comes from "Editar" and one from "Borrar". No third box asks for
        // confirmation, so the right to delete is judged before the question is put.
        ASSERT_EQ(cajas.boxes().size(), 2) << qPrintable(cajas.texts().join(u" | "_s));
        EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
        EXPECT_EQ(cajas.boxes()[0].text, u"El usuario no tiene permisos para modificar los datos auxiliares"_s);
        EXPECT_EQ(cajas.boxes()[1].text, u"El usuario no tiene permisos para borrar los datos auxiliares"_s);
        EXPECT_FALSE(f->Auxiliar().Editando());
        EXPECT_TRUE(f->Auxiliar().Cargado());
    }
}

// "Borrar" of a row that keeps its dates is a delete the server refuses: the message is the
// gate's, the row stays shown and nothing is stored, for a branch and an administrator alike.
TEST(TfAuxiliaresServidor, ADeleteOfARowWithADateIsRefused)
{
    for (const char* usuario : {"DEMO", "ADM01"}) {
        SCOPED_TRACE(usuario);
        // Built inside the loop, so each user starts from an untouched demo database.
        AuxiliaresEnDemo e;
        ASSERT_TRUE(e.demo.loggedIn);
        // The fixture's session already serves DEMO; another user needs a login of its own under a
        // new client identity.
        if (s(usuario) != u"DEMO") {
            clienttest::renewClientId(e.demo.d->client);
            ASSERT_TRUE(clienttest::loginDemo(e.demo.d->client, nullptr, nullptr, s(usuario)));
            // Type 3 may change any row, so the window itself does not stop the administrator and
            // the delete does reach the server.
            SesionActiva.TipoUsuario = u"3"_s;
            SesionActiva.CodUsuario = s(usuario);
        }
        TfAuxiliares* f = e.abre("0000000985");
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->Auxiliar().Cargado());
        // Taken after the opening and just before the delete, so that a difference could come only
        // from the delete.
        const QString antes = testsupport::storedDump(e.demo.server->databaseFile());
        MessageBoxRecorder cajas(QMessageBox::Yes);
        ASSERT_TRUE(f->Comandos().pulsa(QString::fromUtf16(TfAuxiliares::Borrar)));
        // The confirmation comes first, then the server's answer. The window let the command
        // through, and the refusal came from the other side.
        ASSERT_EQ(cajas.boxes().size(), 2) << qPrintable(cajas.texts().join(u" | "_s));
        EXPECT_EQ(cajas.boxes()[0].text, QString::fromUtf8("¿Desea eliminar el registro activo?"));
        // The server finds no row it lets the session delete.
        EXPECT_EQ(cajas.boxes()[1].text, QString::fromUtf8("No se encontró el registro a eliminar. Se procederá a refrescar la tabla."));
        EXPECT_EQ(testsupport::storedDump(e.demo.server->databaseFile()), antes) << "nothing stored";
        EXPECT_TRUE(f->Auxiliar().Cargado()) << "the row as the server keeps it";
        EXPECT_EQ(f->Codigo().meAlbaran()->text(), u"0000000985"_s);
    }
}

// Delivery note 0000009801 of the charge branch 000001 twice, from the origins 000001 and 000002;
// the second one's cash on delivery deposited.
QString envioCortoAux(const char* origen)
{
    // One line of seed: the table name and the column=value pairs separated by tabs, closed by a
    // line break so that lines can be joined. The origin is the only value that varies; charge
    // branch and note are equal, which is what makes the short code ambiguous.
    return s("row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=%1\tV_ALBARAN=0000009801\tV_COD_AGE_DES=000001\tV_COD_CLI=00001"
             "\tV_TIPO_ENV=L\tI_BUL=1\tF_REEMBOLSO=12.5\tF_PORTE_DEB=0\tF_ANTICIPO=0\tF_COB_CLI=0\tB_ANULADO=0"
             "\tD_FECHA=2026-11-02T00:00:00\n")
        .arg(s(origen));
}

// With the short code a charge branch and a note that match two shipments let the user choose one,
// whose collection loads; a cancelled choice loads nothing.
TEST(TfAuxiliaresServidor, AShortCodeMatchingTwoShipmentsLetsTheUserChoose)
{
    // Only the shipment from origin 000002 gets a collection row. Cargado being true later
    // therefore proves that the chosen shipment was loaded and not the other one.
    AuxiliaresEnDemo e(envioCortoAux("000001") + envioCortoAux("000002")
                       + u"row\tENV_AUX\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000009801\tV_TIPO=R"
                         "\tD_FEC_ING=2026-11-03T00:00:00\tV_COD_USU_ING=DEMO\tI_ID_BAN_ING=1\tI_ID_BAN_PAGO=0\tB_PAGADO_REMITENTE=0\n"_s);
    ASSERT_TRUE(e.demo.loggedIn);
    // A setting of the global session, switched on for this test alone.
    SesionActiva.UsaCodigoCorto = true;
    // Restores the setting on any way out, including an ASSERT that returns early.
    const auto restaura = qScopeGuard([] { SesionActiva.UsaCodigoCorto = false; });
    auto* f = TfFormBase::Nuevo<TfAuxiliares>();
    f->setNomMenu(u"bbtnAuxMantenimiento"_s);
    f->show();
    QApplication::processEvents();
    // Accepting comes first on purpose: the cancelled round then starts with a shipment on screen
    // and must leave the window empty, not with the previous data.
    for (const bool acepta : {true, false}) {
        SCOPED_TRACE(acepta);
        QStringList origenes;
        QTimer espera;
        QObject::connect(&espera, &QTimer::timeout, &espera, [&] {
            auto* seleccion = qobject_cast<TfEnvioSeleccion*>(QApplication::activeModalWidget());
            // A list with entries means that the selection was already handled, so later ticks
            // return here.
            if (!seleccion || !origenes.isEmpty())
                return;
            MemTable* filas = seleccion->grdEnvioSeleccion->table();
            // Walking the table moves its current row to the end; the locate below is what places
            // it on the shipment to choose.
            for (filas->first(); !filas->eof(); filas->next())
                origenes << filas->value(u"V_COD_AGE_ORI"_s).toString();
            if (!acepta) {
                seleccion->reject();
                return;
            }
            // Accepting takes the row the table stands on, so the cursor goes to origin 000002
            // first.
            ASSERT_TRUE(filas->locate(u"V_COD_AGE_ORI"_s, {core::Variant(u"000002"_s)}));
            seleccion->accept();
        });
        espera.start(10);
        // The origin is left empty, so two shipments match. The call stays inside the selection
        // window until the timer closes it.
        f->CargaAuxiliaresEnvio(kAgencia, QString(), true, u'R', u"0000009801"_s);
        // Sorted because the test asks which shipments are offered, not in what order.
        origenes.sort();
        EXPECT_EQ(origenes, (QStringList{u"000001"_s, u"000002"_s}));
        // The same expressions serve both rounds: accepted gives the shipment, its row and its
        // note, cancelled gives false and empty texts.
        EXPECT_EQ(f->Auxiliar().HayEnvio(), acepta);
        EXPECT_EQ(f->Auxiliar().Cargado(), acepta);
        EXPECT_EQ(f->Auxiliar().ValorEnvio(u"V_COD_AGE_ORI"_s), acepta ? u"000002"_s : QString());
        EXPECT_EQ(f->Codigo().meAlbaran()->text(), acepta ? u"0000009801"_s : QString());
    }
    delete f;
}

// "Buscar": the collections report opens modal as a picker; Enter on a row loads it here.
TEST(TfAuxiliaresServidor, BuscarTakesTheRowChosenInTheReport)
{
    AuxiliaresEnDemo e;
    ASSERT_TRUE(e.demo.loggedIn);
    auto* f = TfFormBase::Nuevo<TfAuxiliares>();
    f->setNomMenu(u"bbtnAuxMantenimiento"_s);
    f->show();
    QApplication::processEvents();
    bool visto = false;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, &espera, [&] {
        auto* informe = qobject_cast<TfInfAux*>(QApplication::activeModalWidget());
        if (!informe || visto)
            return;
        // Set before the steps below, so that a tick arriving while one of them processes events
        // does not repeat the choice.
        visto = true;
        EXPECT_EQ(informe->Apertura(), TApertura::AperConsulta);
        EXPECT_EQ(informe->Modo(), TModoInfAux::moInforme);
        // The report shows rows only after its filter is applied, so this has to come before the
        // search for the note.
        informe->bbtnAplicarFiltroClick();
        MemTable& filas = informe->Modelo().Tabla();
        ASSERT_TRUE(filas.locate(u"V_ALBARAN"_s, {core::Variant(u"0000000985"_s)}));
        // Calls the grid's own choosing handler on the located row, which closes the picker and
        // lets pulsa return.
        informe->grdInfBaseCellDblClick();
    });
    espera.start(10);
    ASSERT_TRUE(f->Comandos().pulsa(QString::fromUtf16(TfAuxiliares::Buscar)));
    EXPECT_TRUE(visto);
    EXPECT_EQ(f->Codigo().meAlbaran()->text(), u"0000000985"_s);
    EXPECT_TRUE(f->Auxiliar().Cargado());
    // A value from the collection row itself: the choice loaded the row's data, not just the
    // shipment's code.
    EXPECT_FALSE(f->Auxiliar().Valor(u"D_FEC_VAL"_s).isEmpty());
    delete f;
}

// The window's captions, titles and kinds as the system words them.
TEST(TfAuxiliaresServidor, CaptionsAreTheSystems)
{
    AuxiliaresEnDemo e;
    ASSERT_TRUE(e.demo.loggedIn);
    TfAuxiliares* f = e.abre("0000000986");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), u"Mantenimiento de auxiliares"_s);
    const std::pair<const char*, const char*> acciones[]{
        {"bbtnEditar", "Editar"},   {"bbtnBuscar", "Buscar"}, {"bbtnBorrar", "Borrar"},     {"bbtnBorrarPago", "Borrar Pago"},
        {"bbtnImprimirTalon", "Imprimir Talón"}, {"bbtnGrabar", "Grabar"}, {"bbtnCancelar", "Cancelar"}};
    // Actions are found by object name, so renaming one breaks this test even when its caption is
    // unchanged.
    for (const auto& [nombre, caption] : acciones) {
        auto* a = f->findChild<QAction*>(s(nombre));
        ASSERT_TRUE(a) << nombre;
        EXPECT_EQ(a->text(), s(caption)) << nombre;
    }
    // The "&" marks the keyboard mnemonic and is part of the label's text, so the shortcut letters
    // are checked together with the words.
    const std::pair<const char*, const char*> etiquetas[]{
        {"lbFecIng", "Fecha &ingreso"}, {"lbFecVal", "Fecha valor"},          {"lbFecPago", "Fecha &pago"},
        {"lbUsuIng", "Usuario ingreso"}, {"lbUsuVal", "Usuario valor"},       {"lbUsuPago", "Usuario pago"},
        {"lbFecVen", "Fecha vencimiento"}, {"lbNumDoc", "Nº documento"},      {"lbNomBanIng", "Banco"},
        {"lbFecha", "F. Tránsito"},      {"lbFecEntr", "F. Ent."},            {"lbCodRep", "Repartidor"},
        {"lbFecPOD", "F. POD"},          {"lbPeso", "Peso"},                  {"lbBultos", "Bultos"},
        {"lbImporte", "Importe"},        {"lbTipoServ", "Tipo servicio"},     {"lbNomORI", "Remitente"},
        {"lbTlfORI", "Teléfono"},        {"lbCpORI", "C.P."},                 {"lbPobORI", "Población"},
        {"lbDirORI", "Dirección"},       {"lbTipoViaORI", "Vía"},             {"lbNumORI", "Nº"},
        {"lbPisoORI", "Piso"},           {"lbAgeORI", "Agencia"}};
    for (const auto& [nombre, caption] : etiquetas) {
        auto* l = f->findChild<QLabel*>(s(nombre));
        ASSERT_TRUE(l) << nombre;
        EXPECT_EQ(l->text(), s(caption)) << nombre;
    }
    QStringList tipos;
    for (int i = 0; i < f->barcbbTipo->count(); ++i)
        tipos << f->barcbbTipo->itemText(i);
    // The position in the list is the kind's number, 0 to 3, as LetraTipoAux and CaptionTipoAux
    // use it; a different order would select the wrong letter.
    EXPECT_EQ(tipos, (QStringList{u"Reembolso"_s, u"Porte Debido"_s, u"Anticipo"_s, u"Cobro Cuenta Cliente"_s}));
    EXPECT_EQ(QString::fromUtf16(PanelEnvioAux::Titulo), u"Datos del envío"_s);
    EXPECT_EQ(QString::fromUtf16(PanelDatosAux::TituloIngreso), u"Datos de ingreso"_s);
    EXPECT_EQ(QString::fromUtf16(PanelDatosAux::TituloPago), u"Datos de pago"_s);
    // The key help of the shipment code and of the data groups.
    EXPECT_EQ(f->AyudaTeclado(f->Codigo().meAlbaran()),
              QString::fromUtf8("[F9] Ir a envío asociado, [F3] Buscar envío, [Intro] Abrir envío, [Esc] Cerrar, [Intro, Abajo] Siguiente, "
                                "[Arriba] Anterior"));
    // The help depends on the focused control. In the data groups F12 accepts and Esc cancels the
    // edit, while in the shipment code Enter opens a shipment and Esc closes the window.
    EXPECT_EQ(f->AyudaTeclado(f->Datos().Fecha(FechaAux::Pago)),
              QString::fromUtf8("[F9] Ir a envío asociado, [F3] Buscar fecha, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, "
                                "[Arriba] Anterior"));
    // Differs from the date's help only in what F3 searches for.
    EXPECT_EQ(f->AyudaTeclado(f->Datos().beNomBanPago),
              QString::fromUtf8("[F9] Ir a envío asociado, [F3] Buscar banco, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, "
                                "[Arriba] Anterior"));
}

} // namespace
