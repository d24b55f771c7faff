/*
 * Drives the editor of one service line from the keyboard and checks the line's table, the
 * server's call log, the focus and the message boxes. muestraServicio lays down a service with one
 * line on local tables and abreLinea opens the editor on it. LineaEnDemo is for the tests where
 * the server's check matters, LineaLocal for the rest. Both publish the invoicing module and the
 * rights table through globals for as long as they live, so a fixture has to exist before the
 * editor is opened and outlast it.
 */
#include "invoicing/services/TfEdDetServUrb.h"

#include "data/ManejaTeclado.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/BusquedasDireccion.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/RegistroVentanas.h"
#include "data/TfcdmSincFactu.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/ListaPrueba.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/ProcedureCalls.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QtCore/QFileInfo>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using testsupport::RecordingProgram;
using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace {

// Kept with its braces, as the line holds it; the addresses built from it are expected without
// them.
const QString guidLinea = u"{0F8FAD5B-D9CB-469F-A165-70867728950E}"_s;

// The editor as the services form opens it on the shown service's line: its data source on
// tbServUrb, the mode, whether the service is new; window-modal so that the test drives it.
std::unique_ptr<TfEdDetServUrb> abreLinea(TfcdmSincFactu& s, TModoDatos modo, bool servicioNuevo)
{
    std::unique_ptr<TfEdDetServUrb> f(TfFormBase::Nuevo<TfEdDetServUrb>());
    // The same menu name that derechoServicios gives the right "LE"; the two have to agree for the
    // editor to open with that right.
    f->setNomMenu(u"bbtnServicios"_s);
    f->dsDADataSource()->setTable(&s.tbServUrb);
    f->setModo(modo);
    f->setInsertServ(servicioNuevo);
    // The table is put in insert or edit state before the dialog opens, so its controls find a row
    // already being changed.
    if (modo == TModoDatos::moInsercion)
        s.tbServUrb.append();
    else
        s.tbServUrb.edit();
    f->open();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
}

// Service 0000042 of the given customer with one line, on local tables.
void muestraServicio(TfcdmSincFactu& s, const QString& cliente, const QString& repartidor)
{
    // Called again for each case of a test, which puts back the original line whatever the case
    // before did to it. The date is the one that shows up as 31/12/26 in the detail address.
    DataModules::openLocal(s.tbServicios, {{{u"V_COD"_s, u"0000042"_s},
                                            {u"V_COD_CLI"_s, cliente},
                                            {u"D_FECHA"_s, core::DateTime::fromDate({2026, 12, 31})}}});
    DataModules::openLocal(s.tbServUrb, {{{u"V_COD_SERV"_s, u"0000042"_s},
                                          {u"I_ID"_s, 7},
                                          {u"V_EMPRESA"_s, u"Ferretería Ruiz"_s},
                                          {u"V_COD_CLI_ALTA"_s, cliente},
                                          {u"V_COD_REP"_s, repartidor},
                                          {u"F_KMS"_s, 0.0},
                                          {u"U_GUID"_s, guidLinea}}});
}

// The services window's right "LE", which the editor opened from it checks.
void derechoServicios(TfClientDataModule& client)
{
    // Uses the client module's own profile table, filled locally, so the right does not depend on
    // what a server holds for the user.
    MemTable& perfiles = client.tbPerfiles;
    DataModules::openLocal(perfiles, {{{u"V_NOM_MENU"_s, u"bbtnServicios"_s}, {u"V_TIPO"_s, u"LE"_s}}});
    TfFormBase::setTablaPerfiles(&perfiles);
}

// The invoicing module beside the other two on local tables.
struct LineaLocal {
    LineaLocal()
    {
        fcdmSincFactu = &sincFactu;
        derechoServicios(d.client);
    }
    // The globals are cleared before the members they point to go away. The destructor of
    // LineaEnDemo does the same.
    ~LineaLocal()
    {
        TfFormBase::setTablaPerfiles(nullptr);
        fcdmSincFactu = nullptr;
    }

    // Declared before sincFactu, which is built on its client and so has to be destroyed first.
    DataModules d;
    TfcdmSincFactu sincFactu{d.client};
    ManejaTeclado teclado;
};

// The same on the demo server, logged in as DEMO of branch 000001.
struct LineaEnDemo {
    LineaEnDemo()
    {
        fcdmSincFactu = &sincFactu;
        derechoServicios(s.d->client);
    }
    ~LineaEnDemo()
    {
        TfFormBase::setTablaPerfiles(nullptr);
        fcdmSincFactu = nullptr;
    }

    // First for the same reason as in LineaLocal: sincFactu holds on to the client that belongs to
    // this session.
    testsupport::OnDemoServer s;
    TfcdmSincFactu sincFactu{s.d->client};
    ManejaTeclado teclado;
};

} // namespace

TEST(TfEdDetServUrb, TheServerChecksTheLineWithItsFiveInputsBeforeItIsPosted)
{
    LineaEnDemo c;
    ASSERT_TRUE(c.s.loggedIn);
    // The two cases differ in the flag given to setInsertServ, which has to reach the server as
    // bInsertServ.
    const struct {
        const char* nombre;
        bool servicioNuevo;
        QString bInsertServ;
    } casos[] = {{"a line of a stored service", false, u"Boolean:False"_s}, {"a line of a new service", true, u"Boolean:True"_s}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Service and line are on local tables even with the session open: the server is asked to
        // check the values, not to supply them.
        muestraServicio(c.sincFactu, u"00001"_s, QString());
        c.s.server->clearCallLog();
        MessageBoxRecorder cajas;
        auto f = abreLinea(c.sincFactu, TModoDatos::moEdicion, caso.servicioNuevo);
        f->cdbeEmpresa()->setFocus(Qt::OtherFocusReason);
        // Selecting the whole text makes the typed name replace "Ferretería Ruiz" and not join it.
        f->cdbeEmpresa()->selectAll();
        QTest::keyClicks(f->cdbeEmpresa(), u"Bar Central"_s);
        QTest::keyClick(f->cdbeEmpresa(), Qt::Key_F12);
        const QList<QMap<QString, QString>> llamadas = testsupport::procedureCalls(*c.s.server, u"PA_GRABA_SERV_URB_ERROR"_s);
        // One F12 must give one check; the ASSERT also guards the index below.
        ASSERT_EQ(llamadas.size(), 1);
        // Each input is written as its type, a colon and its value. The missing courier is still
        // sent, as an empty string, so the procedure gets all five.
        const QMap<QString, QString> esperadas{{u"vCodAge"_s, u"String:000001"_s},
                                               {u"vCodServ"_s, u"String:0000042"_s},
                                               {u"vCodCliAlta"_s, u"String:00001"_s},
                                               {u"vCodRep"_s, u"String:"_s},
                                               {u"bInsertServ"_s, caso.bInsertServ}};
        EXPECT_EQ(llamadas[0], esperadas);
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.boxes().value(0).text.toStdString();
        EXPECT_FALSE(f->isVisible());
        // Browse shows that the line was posted, and the next check that the name still being
        // typed in the focused box went with it.
        EXPECT_EQ(c.sincFactu.tbServUrb.state(), MemTable::State::Browse);
        EXPECT_EQ(c.sincFactu.tbServUrb.value(u"V_EMPRESA"_s).toString(), u"Bar Central"_s);
    }
}

TEST(TfEdDetServUrb, ALineTheServerRefusesStaysInEditWithTheRefusalsText)
{
    LineaEnDemo c;
    ASSERT_TRUE(c.s.loggedIn);
    // A courier the branch does not have.
    muestraServicio(c.sincFactu, u"00001"_s, u"ZZ999"_s);
    MessageBoxRecorder cajas;
    auto f = abreLinea(c.sincFactu, TModoDatos::moEdicion, false);
    // Nothing is typed here: F12 alone is enough to have the line checked, so a line with no
    // change in the editor can be refused too.
    f->cdbeEmpresa()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f->cdbeEmpresa(), Qt::Key_F12);
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
    EXPECT_EQ(cajas.boxes()[0].text, u"El repartidor no existe o está inactivo"_s);
    EXPECT_TRUE(f->isVisible());
    // The refusal comes before the post, so the row is still in Edit and the user can correct it
    // in the open window.
    EXPECT_EQ(c.sincFactu.tbServUrb.state(), MemTable::State::Edit);
    // Closes the editor while the message recorder is still there to answer a box.
    f->reject();
}

TEST(TfEdDetServUrb, IrAURLOpensTheLinesDetailAddressInTheBrowserOnlyWhenItIsAWebAddress)
{
    TempDir dir;
    // Points to a name inside a fresh temporary folder, so that settings kept elsewhere on the
    // machine do not enter the test.
    ScopedEnv store("VELDA_REGISTRY_FILE", dir.file(u"none.ini"_s));
    const struct {
        const char* nombre;
        const char* detalle;
        const char* pod;
        const char* direccion;
        // In the first case both {GUID} marks take the GUID without braces, and {FECHA} takes
        // 31/12/26 with its slashes encoded as %2F. Its second template, for another page, must
        // not be the one used. The file address is built and shown like the others but must not be
        // opened.
        bool abre;
    } casos[] = {
        {"both marks, the GUID twice", "https://pod.velda.example/detalle?g={GUID}&f={FECHA}&otra={GUID}",
         "https://pod.velda.example/pod?g={GUID}",
         "https://pod.velda.example/detalle?g=0F8FAD5B-D9CB-469F-A165-70867728950E&f=31%2F12%2F26&otra=0F8FAD5B-D9CB-469F-A165-70867728950E",
         true},
        {"a template without marks", "https://pod.velda.example/detalle", "", "https://pod.velda.example/detalle", true},
        {"a file address", "file:///tmp/{GUID}.html", "", "file:///tmp/0F8FAD5B-D9CB-469F-A165-70867728950E.html", false},
        {"no template", "", "", "", false},
    };
    LineaLocal c;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Both variables are set again before the editor opens, so no case sees the templates of
        // the one before.
        DataModules::openLocal(c.d.consultas.tbConsVarGen, {{{u"V_NOM"_s, u"URLDetServUrb"_s}, {u"V_VALOR"_s, QString::fromUtf8(caso.detalle)}},
                                                            {{u"V_NOM"_s, u"URLPODServUrb"_s}, {u"V_VALOR"_s, QString::fromUtf8(caso.pod)}}});
        muestraServicio(c.sincFactu, u"00001"_s, QString());
        TempDir otro;
        // A program with a browser's name that writes down its arguments. PATH holds its folder
        // alone, so a browser looked up by name is this one or none, and no real one starts during
        // the tests.
        RecordingProgram navegador(otro, u"x-www-browser"_s);
        ScopedEnv path("PATH", navegador.folder());
        auto f = abreLinea(c.sincFactu, TModoDatos::moEdicion, false);
        EXPECT_TRUE(f->edURLDetalle()->text().isEmpty()) << "built when its tab shows";
        // Changing to the second tab is what fills in the address; the check before it finds the
        // box still empty.
        f->pcServUrb()->setCurrentIndex(1);
        EXPECT_EQ(f->edURLDetalle()->text(), QString::fromUtf8(caso.direccion));
        QTest::mouseClick(f->findChild<QPushButton*>(u"bIrURL"_s), Qt::LeftButton);
        // The expected text is the address and a line end, so the address has to arrive as one
        // single argument, with its & signs intact.
        if (caso.abre)
            EXPECT_EQ(navegador.waitForArguments(), QString::fromUtf8(caso.direccion) + u'\n');
        else
            EXPECT_FALSE(QFileInfo::exists(navegador.program() + u".args"_s)) << "nothing started";
        QTest::mouseClick(f->findChild<QPushButton*>(u"bCopiarURL"_s), Qt::LeftButton);
        // With no address the clipboard is not compared, as it may still hold the text of an
        // earlier case.
        if (!f->edURLDetalle()->text().isEmpty()) {
            EXPECT_EQ(QGuiApplication::clipboard()->text(), f->edURLDetalle()->text());
        }
        f->reject();
    }
}

TEST(TfEdDetServUrb, EnterInTheRemarksMovesOnWithoutALineBreak)
{
    LineaLocal c;
    muestraServicio(c.sincFactu, u"00001"_s, QString());
    // Cancelled at the end without keeping the change.
    MessageBoxRecorder cajas(QMessageBox::No);
    auto f = abreLinea(c.sincFactu, TModoDatos::moEdicion, false);
    // The memos are looked up by object name, so renaming them in the form makes this lookup
    // return null.
    auto* obs = f->findChild<widgets::Memo*>(u"mdbObs"_s);
    obs->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(obs, u"Llamar"_s);
    QTest::keyClick(obs, Qt::Key_Return);
    // Return has to do two things: pass the focus to the next memo and leave no line break in the
    // first, whose text must still be exactly "Llamar".
    EXPECT_EQ(QApplication::focusWidget(), f->findChild<widgets::Memo*>(u"mdbObsInci"_s));
    EXPECT_EQ(obs->toPlainText(), u"Llamar"_s);
    f->reject();
}

namespace {

// Three addresses of customer 00001 share the reference R3; another customer's has R1 too.
const QList<dataset::FieldValues> direccionesHabituales{
    {{u"V_COD"_s, u"D1"_s}, {u"V_REF"_s, u"R1"_s}, {u"V_COD_CLI"_s, u"00001"_s}, {u"V_NOM"_s, u"Almacén Norte"_s},
     {u"V_DIR"_s, u"Mayor"_s}, {u"V_TIPO_VIA"_s, u"CL"_s}, {u"V_NUM"_s, u"3"_s}, {u"V_PISO"_s, u"2"_s}, {u"V_POB"_s, u"Madrid"_s},
     {u"V_TLF"_s, u"910000001"_s}, {u"V_CP"_s, u"28001"_s}},
    {{u"V_COD"_s, u"D2"_s}, {u"V_REF"_s, u"R3"_s}, {u"V_COD_CLI"_s, u"00001"_s}, {u"V_NOM"_s, u"Bazar"_s}},
    {{u"V_COD"_s, u"D3"_s}, {u"V_REF"_s, u"R3"_s}, {u"V_COD_CLI"_s, u"00001"_s}, {u"V_NOM"_s, u"Cafetería"_s}},
    {{u"V_COD"_s, u"D4"_s}, {u"V_REF"_s, u"R3"_s}, {u"V_COD_CLI"_s, u"00001"_s}, {u"V_NOM"_s, u"Droguería"_s},
     {u"V_POB"_s, u"Getafe"_s}},
    {{u"V_COD"_s, u"D5"_s}, {u"V_REF"_s, u"R1"_s}, {u"V_COD_CLI"_s, u"00002"_s}, {u"V_NOM"_s, u"De otro cliente"_s}},
};

// The line's eight address fields in the order in which the cases below write them. The first,
// V_EMPRESA, is the one that takes the address's V_NOM.
QStringList direccionLinea(const MemTable& linea)
{
    QStringList out;
    for (const char* campo : {"V_EMPRESA", "V_DIR", "V_TIPO_VIA", "V_NUM", "V_PISO", "V_POB", "V_TLF", "V_CP"})
        out.append(linea.value(QString::fromLatin1(campo)).toString());
    return out;
}

// "Grabar dirección habitual" as its folder registers it: notes the record and the identity it
// was opened with, without being shown.
class GrabaDirHabRegistrado : public TfFormBase {
public:
    // Returns at once, as if the user had cancelled, so no event loop starts and the test goes on
    // after F4. It copies what the form was given up to this moment, so the properties have to be
    // set before exec.
    int exec() override
    {
        vistas.append({estructura, NomMenu(), CaptionMenu()});
        return QDialog::Rejected;
    }
    struct Vista {
        TStructCliDirHab estructura;
        QString nomMenu, captionMenu;
    };
    // Static, so the copies outlast the form, which the window registry creates and the test never
    // holds. It also keeps its contents between tests and has to be emptied before use.
    static inline QList<Vista> vistas;
    TStructCliDirHab estructura;
};

} // namespace

TEST(TfEdDetServUrb, F3LoadsTheCustomersHabitualAddressByCodeOrReference)
{
    const struct {
        const char* nombre;
        ClaveDirHab clave;
        QStringList linea;
        int listadas; // rows the list was opened on; -1 not opened
        bool enfocaKms;
        bool servicioNuevo = false; // the service's header still being inserted, never posted
    } casos[] = {
        {"a code", {u"D1"_s, u"R3"_s}, {u"Almacén Norte"_s, u"Mayor"_s, u"CL"_s, u"3"_s, u"2"_s, u"Madrid"_s, u"910000001"_s, u"28001"_s}, -1, true},
        {"a code, on a new service", {u"D1"_s, QString()},
         {u"Almacén Norte"_s, u"Mayor"_s, u"CL"_s, u"3"_s, u"2"_s, u"Madrid"_s, u"910000001"_s, u"28001"_s}, -1, true, true},
        {"a code of no address", {u"D9"_s, QString()}, {QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString()}, -1, false},
        {"a reference of one address of the customer", {QString(), u"R1"_s},
         {u"Almacén Norte"_s, u"Mayor"_s, u"CL"_s, u"3"_s, u"2"_s, u"Madrid"_s, u"910000001"_s, u"28001"_s}, -1, true},
        {"a reference of three", {QString(), u"R3"_s},
         {u"Droguería"_s, QString(), QString(), QString(), QString(), u"Getafe"_s, QString(), QString()}, 3, true},
        {"a reference of none", {QString(), u"R9"_s},
         {u"Ferretería Ruiz"_s, QString(), QString(), QString(), QString(), QString(), QString(), QString()}, -1, false},
    };
    LineaLocal c;
    MemTable& dirHab = c.d.mantenimientos.tbCliDirHab;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        DataModules::openLocal(dirHab, direccionesHabituales);
        muestraServicio(c.sincFactu, u"00001"_s, QString());
        // The header is left appended and not posted, so the customer has to be read from the row
        // still being inserted; the table has no stored row to take it from.
        if (caso.servicioNuevo) {
            MemTable& cabecera = c.sincFactu.tbServicios;
            DataModules::openLocal(cabecera, {});
            cabecera.append();
            cabecera.setValue(u"V_COD"_s, u"0012345"_s);
            cabecera.setValue(u"V_COD_CLI"_s, u"00001"_s);
        }
        // Holds the registrations for this one case. The editor is declared later, so it is gone
        // before they are withdrawn.
        core::Registrations r;
        // Answers with the case's key straight away, in place of a window that would ask the user
        // for it.
        r += RegistraCargaDireccionHabitual([&caso] { return std::optional<ClaveDirHab>(caso.clave); });
        int listadas = -1;
        r += RegistraFormularioLista(u"TfManConsCliDirHab"_s, [&listadas] {
            // Counts the rows the list would show and then picks D4, the last of the three. For R3
            // the count is 3 (D2, D3 and D4), which shows that the table was already filtered when
            // the list opened. If the list is not opened, listadas keeps its -1.
            return std::make_unique<ListaPrueba>(&fcdmMantenimientos->tbCliDirHab, [&listadas](MemTable& t) {
                listadas = t.recordCount();
                return t.locate(u"V_COD"_s, u"D4"_s);
            });
        });
        MessageBoxRecorder cajas(QMessageBox::No);
        auto f = abreLinea(c.sincFactu, TModoDatos::moEdicion, false);
        f->cdbeEmpresa()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(f->cdbeEmpresa(), Qt::Key_F3);
        // The table is read while the line is still in edit, so the fields loaded by F3 are seen
        // without saving them.
        EXPECT_EQ(direccionLinea(c.sincFactu.tbServUrb), caso.linea);
        EXPECT_EQ(listadas, caso.listadas);
        // Compared as a truth value, so the cases that find no address also check that the focus
        // did not go to the kilometres.
        EXPECT_EQ(QApplication::focusWidget() == f->findChild<QWidget*>(u"cdbeKms"_s), caso.enfocaKms);
        EXPECT_EQ(dirHab.filter(), u"V_COD_CLI = '00001'"_s) << "the customer's filter is set again";
        f->reject();
    }
}

TEST(TfEdDetServUrb, F4OffersTheLinesAddressAsAHabitualAddressOfTheServicesCustomer)
{
    LineaLocal c;
    // There is no login on local tables, so the branch is set by hand; it has to come back below
    // as V_COD_AGE.
    SesionActiva.CodAgencia = u"000001"_s;
    muestraServicio(c.sincFactu, u"00001"_s, QString());
    // Town and postcode are posted before the editor opens, while the name is typed later and left
    // unposted: the structure has to join stored values with the one still being typed.
    c.sincFactu.tbServUrb.edit();
    c.sincFactu.tbServUrb.setValue(u"V_POB"_s, u"Toledo"_s);
    c.sincFactu.tbServUrb.setValue(u"V_CP"_s, u"45001"_s);
    c.sincFactu.tbServUrb.post();
    // The list is static and may hold records of an earlier run.
    GrabaDirHabRegistrado::vistas.clear();
    // The registration lasts as long as r. The property's function copies the structure into the
    // form, from where exec notes it down.
    const core::Registration r = RegistroVentanas::global().registra(
        u"TfGrabaCliDirHab"_s, RegistroVentana<GrabaDirHabRegistrado>().propiedad(
                                   props::Estructura, [](GrabaDirHabRegistrado& d, const TStructCliDirHab& e) { d.estructura = e; }));
    MessageBoxRecorder cajas(QMessageBox::No);
    auto f = abreLinea(c.sincFactu, TModoDatos::moEdicion, false);
    f->cdbeEmpresa()->setFocus(Qt::OtherFocusReason);
    f->cdbeEmpresa()->selectAll();
    QTest::keyClicks(f->cdbeEmpresa(), u"Bar Toledo"_s);
    QTest::keyClick(f->cdbeEmpresa(), Qt::Key_F4);
    ASSERT_EQ(GrabaDirHabRegistrado::vistas.size(), 1);
    const GrabaDirHabRegistrado::Vista& v = GrabaDirHabRegistrado::vistas[0];
    // The form is opened under the editor's own name and caption, not under the "bbtnServicios"
    // that abreLinea gave the editor.
    EXPECT_EQ(v.nomMenu, u"fEdDetServUrb"_s);
    EXPECT_EQ(v.captionMenu, u"Edición/creación de servicios local"_s);
    EXPECT_EQ(v.estructura.V_COD_AGE, u"000001"_s);
    EXPECT_EQ(v.estructura.V_COD_CLI, u"00001"_s);
    EXPECT_EQ(v.estructura.V_NOM, u"Bar Toledo"_s) << "the name being typed";
    EXPECT_EQ(v.estructura.V_POB, u"Toledo"_s);
    EXPECT_EQ(v.estructura.V_CP, u"45001"_s);
    // The typed name is still unsaved, so if closing asks about it, the recorder answers No and
    // the change is dropped.
    f->reject();
}
