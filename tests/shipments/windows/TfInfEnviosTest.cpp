/*
 * Drives the shipments report window against a demo server and checks its filters, stored choices,
 * messages, printing and ways into the shipment form. Most tests build an Informe, which holds the
 * session guard, the server and the window, change controls found by object name and then apply
 * the filter. The rows arrive in the shared table fcdmConsultas->tbInfEnvios, from which filas()
 * reads them back. Since that table outlives a window, nuevaVentana() closes it before it opens
 * the next one. Message boxes are caught by a MessageBoxRecorder, and dialogs by an alMostrarse
 * callback that has to be set before the click that opens them.
 */
#include "shipments/windows/TfInfEnvios.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmReports.h"
#include "framework/forms/gorbInformes.h"
#include "framework/forms/AbridorEnvios.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "shipments/RegistraEnvios.h"
#include "shipments/windows/TfGrabaMensaje.h"
#include "platform/core/Registry.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportPreview.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridSite.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Teclado.h"
#include "tests/support/TempDir.h"

#include <QtCore/QProcess>
#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Takes the place of the shipment form: a request is noted as text and no form opens, so a test
// can compare the whole list, and an empty list shows that nothing was asked for.
class AbridorRegistrado : public AbridorEnvios {
public:
    void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo,
                   const QString& Pestana) override
    {
        // The mode is written only for moaEnvio, so a request in another mode gives a shorter text
        // and fails the comparison. Shipment 0000001003 of branch 000001 reads
        // 000001/000001/0000001003/tsEnvio/moaEnvio.
        abiertos.append(AgeCargo + u'/' + AgeOri + u'/' + Albaran + u'/' + Pestana + (Modo == TModoApertura::moaEnvio ? u"/moaEnvio"_s : QString()));
    }
    QWidget* FormularioEnvios() const override { return nullptr; }
    QStringList abiertos;
};

// The report on the demo server, its dates the first days of March 2024.
struct Informe {
    explicit Informe(const QString& seed = QString(), const QStringList& arguments = {}) : s(seed, true, arguments)
    {
        nuevaVentana();
    }
    // A new report window, as first opened.
    void nuevaVentana()
    {
        // The old window goes before the table is closed and the new one is built, so filas()
        // gives an empty list until the new window has applied its filter.
        w.reset();
        fcdmConsultas->tbInfEnvios.close();
        w.reset(TfFormBase::Nuevo<TfInfEnvios>());
        w->show();
        // The dates are set after show(), so these are the ones that stand when the filter is
        // applied, whatever the window put there while opening.
        fecha(u"cdeDesde"_s, QDate(2024, 3, 1));
        fecha(u"cdeHasta"_s, QDate(2024, 3, 31));
    }
    void fecha(const QString& nombre, const QDate& dia)
    {
        w->findChild<widgets::DateEdit*>(nombre)->setDate(core::DateTime::fromDate(dia));
    }
    template <class T>
    T* control(const QString& nombre) const
    {
        // A wrong name or type is reported with the name looked for, but EXPECT_TRUE does not end
        // the test: the null pointer is still returned to the caller.
        T* c = w->findChild<T*>(nombre);
        EXPECT_TRUE(c) << nombre.toStdString();
        return c;
    }
    void elige(const QString& combo, const QString& texto) { control<QComboBox>(combo)->setCurrentText(texto); }
    // Only the codes given checked, the list's box unchecked.
    void marca(const QString& lista, const QStringList& codigos)
    {
        auto* l = control<widgets::CheckList>(lista);
        if (QCheckBox* box = l->allBox())
            box->setChecked(false);
        // Sets every item both ways, so codes checked by an earlier call are cleared and an empty
        // list leaves nothing checked. The item's code is trimmed because it may carry padding
        // that the codes given do not have.
        for (int i = 0; i < l->itemCount(); ++i)
            l->setItemChecked(i, codigos.contains(l->itemCode(i).trimmed()));
    }
    // The rows of the last application: origin branch and delivery note, sorted.
    QStringList filas() const
    {
        QStringList out;
        // Reading moves the table's own cursor and does not put it back. A table that is not
        // active gives the same empty list as a search without rows; a test that must tell them
        // apart asks isActive() itself.
        dataset::MemTable& t = fcdmConsultas->tbInfEnvios;
        if (!t.isActive())
            return out;
        for (t.first(); !t.eof(); t.next())
            out.append(t.value(u"V_COD_AGE_ORI"_s).toString() + u'/' + t.value(u"V_ALBARAN"_s).toString());
        // The whole text is compared, branch first, so 000002/0000001001 comes after
        // 000001/0000009001. Expected lists have to be written in that order.
        std::sort(out.begin(), out.end());
        return out;
    }
    QStringList aplica()
    {
        w->bbtnAplicarFiltroClick();
        return filas();
    }

    // Members are built in this order and destroyed in reverse: the window goes first, while its
    // server and the session guard still exist.
    testsupport::SesionActivaGuard guard;
    testsupport::OnDemoServer s;
    std::unique_ptr<TfInfEnvios> w;
};

// Keys in the form filas() gives. a1001 and b1001 have the same delivery note and differ only in
// the origin branch, so a listing that mixed up the two branches would show.
const QString a1001 = u"000001/0000001001"_s;
const QString b1001 = u"000002/0000001001"_s;
const QString a1002 = u"000001/0000001002"_s;
const QString a1003 = u"000001/0000001003"_s;
const QString a9001 = u"000001/0000009001"_s;
// Beside the demo's shipments: one of March without incidents, and 1001's incident unresolved.
const QString sinIncidencias =
    u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000009001\tD_FECHA=2024-03-20T00:00:00"
    "\tV_COD_AGE_DES=000001\tV_COD_CLI=00001\tB_ANULADO=0\n"
    "row\tENV_INCIDENCIAS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001001\tI_ID=1\tB_RESUELTA=0\n"_s;

} // namespace

TEST(TfInfEnvios, EachFilterSettingRunsOnTheServerAndListsItsDemoRows)
{
    const struct {
        const char* name;
        std::function<void(Informe&)> cambia;
        QStringList expected;
    } cases[] = {
        {"every box Todos: the branch's shipments of March", {}, {a1001, a1002, a1003, a9001, b1001}},
        {"Destino: another branch", [](Informe& r) { r.marca(u"chlbAgeDes"_s, {u"000002"_s}); }, {a1003}},
        {"Origen", [](Informe& r) { r.marca(u"chlbAgeOri"_s, {u"000002"_s}); }, {b1001}},
        {"Tránsito: charged by another branch than the origin",
         [](Informe& r) {
             // With these two boxes off only the transit kind is left, and of the five shipments
             // that is b1001, the one whose origin is 000002.
             r.control<QCheckBox>(u"chbEnvio"_s)->setChecked(false);
             r.control<QCheckBox>(u"chbInterciudad"_s)->setChecked(false);
         },
         {b1001}},
        {"Estado: the last state", [](Informe& r) { r.marca(u"chlbEstadoUlt"_s, {u"REP"_s}); }, {a1001, a1002, b1001}},
        {"Estado: never delivered",
         [](Informe& r) {
             // Drops the shipments that have ENT anywhere in their history, here a1003 alone. The
             // seed gives a9001 no state at all, and it still counts as never delivered.
             r.control<QCheckBox>(u"chbNoHayaPasado"_s)->setChecked(true);
             r.marca(u"chlbEstadoPasado"_s, {u"ENT"_s});
         },
         {a1001, a1002, a9001, b1001}},
        {"Con incidencias No", [](Informe& r) { r.elige(u"cbbConIncidencias"_s, u"No"_s); }, {a9001}},
        {"Con incidencias Sí with Resuelta Sí",
         [](Informe& r) {
             r.elige(u"cbbConIncidencias"_s, u"Sí"_s);
             r.elige(u"cbbResuelta"_s, u"Sí"_s);
         },
         {a1003}},
        {"Con incidencias Todos with Resuelta No: unresolved or none", [](Informe& r) { r.elige(u"cbbResuelta"_s, u"No"_s); },
         {a1001, a9001}},
        {"Con POD", [](Informe& r) { r.elige(u"cbbConPOD"_s, u"Sí"_s); }, {a1003}},
        {"Dates: transit of 4 March only",
         [](Informe& r) {
             // The same day at both ends must still find that day's shipment: the range includes
             // its last day.
             r.fecha(u"cdeDesde"_s, QDate(2024, 3, 4));
             r.fecha(u"cdeHasta"_s, QDate(2024, 3, 4));
         },
         {a1002}},
        {"Dates: delivered in March", [](Informe& r) { r.elige(u"cbbFechas"_s, u"Entrega"_s); }, {a1003}},
        {"a customer list \"A, 00001\" trimmed and quoted",
         [](Informe& r) {
             // The text has a blank after the comma and another at the end. Left in, they would
             // keep 00001 from matching; A brings no rows of its own, so the list equals the
             // unfiltered one.
             r.control<QCheckBox>(u"chbTodosCli"_s)->setChecked(false);
             r.control<QLineEdit>(u"edListaCli"_s)->setText(u"A, 00001 "_s);
         },
         {a1001, a1002, a1003, a9001, b1001}},
        {"a customer O'Brien, no rows and no error",
         [](Informe& r) {
             // The apostrophe has to reach the query as part of the value. If it ended the SQL
             // literal early, the statement would break instead of simply finding no customer.
             r.control<QCheckBox>(u"chbTodosCli"_s)->setChecked(false);
             r.control<QLineEdit>(u"edDesdeCli"_s)->setText(u"O'Brien"_s);
         },
         {}},
        {"an injection attempt lists nothing",
         [](Informe& r) {
             r.control<QCheckBox>(u"chbTodosCli"_s)->setChecked(false);
             r.control<QLineEdit>(u"edListaCli"_s)->setText(u"x' OR 1=1 --"_s);
         },
         {}},
    };
    // One server serves all the cases and only the window is new in each, so a case may change
    // controls but not the server's data.
    Informe r(sinIncidencias);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r.nuevaVentana();
        if (c.cambia)
            c.cambia(r);
        // Recorded from here on, so only messages of the application count. An empty result could
        // also come from a refused filter; the check for no messages tells the two apart.
        MessageBoxRecorder boxes;
        EXPECT_EQ(r.aplica().join(u' ').toStdString(), c.expected.join(u' ').toStdString());
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u" | "_s).toStdString();
    }
}

TEST(TfInfEnvios, ACustomerLoginFiltersByDepartmentOnItsOwnTab)
{
    Informe r(sinIncidencias);
    ASSERT_TRUE(r.s.loggedIn);
    // The server's session becomes the demo customer's, and the session record with it.
    std::optional<QByteArray> perfil;
    // LoginCli fills these by reference. Only error is read afterwards, as the text shown when the
    // login fails.
    QString codAge, cod, nom, cr, version, url, error;
    int dias = 0, duracion = 0;
    bool demo = false;
    clienttest::renewClientId(r.s.d->client);
    ASSERT_TRUE(r.s.d->client.ServicioLogin()->LoginCli(u"000001"_s, u"00001"_s, u"demo"_s, false, QString(), QString(), perfil, codAge,
                                                          cod, nom, cr, version, url, dias, duracion, demo, error))
        << error.toStdString();
    // The record must be changed before nuevaVentana(), because the window opened by the
    // constructor was built for the earlier login and the tabs checked below belong to a window
    // built for a customer.
    SesionActiva.TipoLogin = LoginKind::Customer;
    SesionActiva.TipoUsuario = u"4"_s;
    SesionActiva.CodCliente = u"00001"_s;
    r.nuevaVentana();
    auto* pestanas = r.control<QTabWidget>(u"pcRangoAgencias"_s);
    // indexOf gives -1 for a page that is not in the tab widget, so the index is asserted before
    // it is used and before one is subtracted from it to reach the neighbouring tab.
    const int departamentos = pestanas->indexOf(r.control<QWidget>(u"tsDepartamentos"_s));
    ASSERT_GE(departamentos, 0);
    EXPECT_EQ(pestanas->tabText(departamentos), u"&Departamentos"_s);
    EXPECT_EQ(pestanas->tabText(departamentos - 1), u"Desti&no"_s);
    EXPECT_TRUE(pestanas->isTabVisible(departamentos));
    EXPECT_FALSE(pestanas->isTabVisible(pestanas->indexOf(r.control<QWidget>(u"tsAgeCar"_s))));
    EXPECT_TRUE(r.control<QWidget>(u"tsDepartamentos"_s)->isAncestorOf(r.control<QLineEdit>(u"edListaDep"_s)));

    EXPECT_EQ(r.aplica(), (QStringList{a1001, a1002, a1003, a9001, b1001})) << "the customer's shipments of March";
    pestanas->setCurrentIndex(departamentos);
    auto* lista = r.control<QLineEdit>(u"edListaDep"_s);
    EXPECT_FALSE(lista->isEnabled()) << "while Todos is checked";
    r.control<QCheckBox>(u"chbTodosDep"_s)->setChecked(false);
    ASSERT_TRUE(lista->isEnabled());
    lista->setText(u"DEP1"_s);
    MessageBoxRecorder boxes;
    // DEP1 leaves out a1002 and a9001; the seed gives a9001 no department, and a shipment without
    // one does not match a department list.
    EXPECT_EQ(r.aplica(), (QStringList{a1001, a1003, b1001}));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u" | "_s).toStdString();
}

TEST(TfInfEnvios, TheProfileKeepsTheFilterChoices)
{
    Informe r;
    r.elige(u"cbbFechas"_s, u"Entrega"_s);
    r.elige(u"cbbConPOD"_s, u"Sí"_s);
    r.elige(u"cbbEmailEE"_s, u"Sin mensaje"_s);
    r.elige(u"cbbAcuse"_s, u"No"_s);
    r.control<QCheckBox>(u"chbTodasAgeDes"_s)->setChecked(false);
    r.control<QCheckBox>(u"chbTodosDep"_s)->setChecked(false);
    r.control<QLineEdit>(u"edListaDep"_s)->setText(u"DEP1, DEP2"_s);
    r.control<QLineEdit>(u"edDesdeCli"_s)->setText(u"00001"_s);
    r.control<QCheckBox>(u"chbHayaPasado"_s)->setChecked(true);
    r.control<QCheckBox>(u"chbRecogida"_s)->setChecked(false);
    r.control<QCheckBox>(u"chbNacional"_s)->setChecked(false);
    r.w->miGrabaPreferenciasClick();

    // Has to be set before the new window is built, since the window takes up the stored choices
    // as it opens. nuevaVentana() then writes its own dates over the window's, so this test says
    // nothing about stored dates.
    SesionActiva.CargaPreferenciasAuto = true;
    r.nuevaVentana();
    EXPECT_EQ(r.control<QComboBox>(u"cbbFechas"_s)->currentText(), u"Entrega"_s);
    EXPECT_EQ(r.control<QComboBox>(u"cbbConPOD"_s)->currentText(), u"Sí"_s);
    EXPECT_EQ(r.control<QComboBox>(u"cbbEmailEE"_s)->currentText(), u"Sin mensaje"_s);
    EXPECT_EQ(r.control<QComboBox>(u"cbbAcuse"_s)->currentText(), u"No"_s);
    EXPECT_FALSE(r.control<QCheckBox>(u"chbTodasAgeDes"_s)->isChecked());
    // Never touched before saving, so it must come back checked: loading must not clear boxes that
    // were left alone.
    EXPECT_TRUE(r.control<QCheckBox>(u"chbTodasAgeOri"_s)->isChecked());
    EXPECT_FALSE(r.control<QCheckBox>(u"chbTodosDep"_s)->isChecked());
    // Whether a field is enabled is not a choice of its own; it has to follow from the loaded box.
    // chbTodosDep comes back unchecked, so its list is open, and chbHayaPasado checked opens
    // chlbEstadoPasado in the same way.
    EXPECT_TRUE(r.control<QLineEdit>(u"edListaDep"_s)->isEnabled());
    EXPECT_EQ(r.control<QLineEdit>(u"edListaDep"_s)->text(), u"DEP1, DEP2"_s);
    EXPECT_EQ(r.control<QLineEdit>(u"edDesdeCli"_s)->text(), u"00001"_s);
    EXPECT_TRUE(r.control<QCheckBox>(u"chbHayaPasado"_s)->isChecked());
    EXPECT_TRUE(r.control<widgets::CheckList>(u"chlbEstadoPasado"_s)->isEnabled());
    EXPECT_FALSE(r.control<QCheckBox>(u"chbRecogida"_s)->isChecked());
    EXPECT_FALSE(r.control<QCheckBox>(u"chbNacional"_s)->isChecked());

    r.w->miRestauraDefectoClick();
    EXPECT_EQ(r.control<QComboBox>(u"cbbConPOD"_s)->currentText(), u"Todos"_s);
    EXPECT_TRUE(r.control<QCheckBox>(u"chbTodosDep"_s)->isChecked());
    EXPECT_EQ(r.control<QLineEdit>(u"edListaDep"_s)->text(), QString());
    // The defaults clear chbHayaPasado, and the list that depends on it must close again with it.
    EXPECT_FALSE(r.control<widgets::CheckList>(u"chlbEstadoPasado"_s)->isEnabled());
}

TEST(TfInfEnvios, FailedChecksShowTheirMessagesAndNothingRuns)
{
    Informe i;
    // Two checks are made to fail at once: no origin branch is marked, and the customers are
    // restricted while their fields stay empty. Both messages must appear, in this order, and not
    // just the first.
    i.marca(u"chlbAgeOri"_s, {});
    i.control<QCheckBox>(u"chbTodosCli"_s)->setChecked(false);
    MessageBoxRecorder boxes;
    EXPECT_EQ(i.aplica(), QStringList());
    // The empty list above could also come from a search that found nothing; an inactive table
    // shows that no search filled it.
    EXPECT_FALSE(fcdmConsultas->tbInfEnvios.isActive());
    EXPECT_EQ(boxes.texts(), (QStringList{u"Debe indicar al menos una agencia de origen"_s,
                                          u"Debe rellenar al menos un campo en el filtro de clientes"_s}));
    // Asserted, because the first box is indexed on the next line and must exist.
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes()[0].title, u"Error"_s);
}

TEST(TfInfEnvios, TheCapOfRowsIsReportedAtEightyThousandAndNotBelow)
{
    const testsupport::TempDir dir;
    const QString database = dir.file(u"servidor.db"_s);
    // The server works on a database file, so that storedExec can change its rows while it runs.
    // The directory is declared first and therefore removed after the server has gone.
    Informe i(QString(), {u"--database"_s, database});
    // One shipment more than the cap, all on 1 May 2024. Narrowing the dates to that day keeps the
    // demo's March shipments out of the count.
    testsupport::storedExec(database, testsupport::manyShipmentsSql(80001, QDate(2024, 5, 1)));
    i.fecha(u"cdeDesde"_s, QDate(2024, 5, 1));
    i.fecha(u"cdeHasta"_s, QDate(2024, 5, 1));
    {
        // This recorder ends with its block, so its message is not found again by the one used for
        // the second application.
        MessageBoxRecorder boxes;
        i.w->bbtnAplicarFiltroClick();
        EXPECT_EQ(fcdmConsultas->tbInfEnvios.recordCount(), 80000);
        EXPECT_EQ(boxes.texts(), QStringList{MensajeMaxRegistros(80000)});
    }
    // Two rows go, not one: 80001 - 1 = 80000 would still reach the cap and bring the message,
    // while 80001 - 2 = 79999 stays below it.
    testsupport::storedExec(database, u"DELETE FROM ENVIOS WHERE V_ALBARAN IN ('8000000001', '8000000002')"_s);
    MessageBoxRecorder boxes;
    i.w->bbtnAplicarFiltroClick();
    EXPECT_EQ(fcdmConsultas->tbInfEnvios.recordCount(), 79999);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST(TfInfEnvios, GoingToAShipmentOpensTheFocusedRowOnItsShipmentTab)
{
    Informe i;
    AbridorRegistrado abridor;
    const core::Registration r = core::registerOne<AbridorEnvios*>(&abridor);
    // Nothing has been applied yet, so there is no focused row and the command must do nothing.
    i.w->acIrEnvioExecute();
    EXPECT_TRUE(abridor.abiertos.isEmpty());
    i.marca(u"chlbAgeDes"_s, {u"000002"_s});
    i.aplica();
    // Goes through the action and not the handler, so the connection between them is tested too.
    // Destination 000002 lists one shipment, 0000001003, so the focused row is known.
    i.w->accion(u"acIrEnvio"_s)->trigger();
    EXPECT_EQ(abridor.abiertos, QStringList{u"000001/000001/0000001003/tsEnvio/moaEnvio"_s});
}

// The message dialog gets the selected shipments of the login's own branch, and does not open
// for a selection of other branches' shipments alone.
TEST(TfInfEnvios, SendingAMessageListsTheSelectedShipmentsOfTheLoginsBranch)
{
    // Charged by 000002 but sent from 000001: it appears in the list beside the others, yet it is
    // not a shipment of the login's branch.
    Informe i(u"row\tENVIOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000009002\tD_FECHA=2024-03-20T00:00:00"
              "\tV_COD_AGE_DES=000001\tV_COD_CLI=00001\tB_ANULADO=0\n"_s);
    const core::Registrations registros = RegistraEnvios();
    i.aplica();
    widgets::GridTableView* vista = i.w->grdInfBase();
    // Index of the first row charged by 000002, or -1 if there is none; the assertion below stops
    // the test before -1 could be used as a row.
    const int ajena = [&] {
        for (int fila = 0; fila < vista->rowCount(); ++fila)
            if (vista->cellValue(fila, vista->columnByField(u"V_COD_AGE_CARGO"_s)).toString() == u"000002")
                return fila;
        return -1;
    }();
    ASSERT_GE(ajena, 0);
    vista->setMultiSelect(true);
    QList<int> todas;
    for (int fila = 0; fila < vista->rowCount(); ++fila)
        todas.append(fila);
    vista->selectRows(todas);
    QStringList recibidos;
    // The callback reads the dialog's shipments when it appears, so it must be in place before the
    // click.
    alMostrarse<TfGrabaMensaje>([&](TfGrabaMensaje& dialogo) { recibidos = dialogo.EnviosMensaje(); });
    i.w->bbtnGenerarMensajeClick();
    EXPECT_EQ(recibidos.size(), vista->rowCount() - 1);
    for (const QString& codigo : std::as_const(recibidos)) {
        // A code is charge branch, origin branch and delivery note without separators, 6 + 6 + 10
        // = 22 characters, such as 0000010000010000001001. Its first six are therefore the charge
        // branch checked next.
        EXPECT_EQ(codigo.size(), 22);
        EXPECT_TRUE(codigo.startsWith(u"000001"_s)) << codigo.toStdString();
    }

    // With only the other branch's row selected no shipment is left to send, so the click must
    // return with no dialog open.
    vista->selectRows({ajena});
    i.w->bbtnGenerarMensajeClick();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(TfInfEnvios, TheMassActionListIsWellFormedXmlOfTheShownRows)
{
    // The reference holds an ampersand, angle brackets and quotes. Written into the XML unescaped,
    // the ampersand or the opening bracket would make xmllint reject the file.
    Informe i(u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000009001\tD_FECHA=2024-03-20T00:00:00"
              "\tV_COD_AGE_DES=000001\tV_COD_CLI=00001\tV_REF=R&D <\"x\">\tB_ANULADO=0\n"_s);
    i.aplica();
    const QString xml = i.w->XMLEnvios();
    const testsupport::TempDir dir;
    const QString file = dir.write(u"envios.xml"_s, xml.toUtf8());
    QProcess lint;
    lint.start(u"xmllint"_s, {u"--noout"_s, file});
    // waitForFinished also gives false when the program cannot be started, so this test needs
    // xmllint on the machine.
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    QProcess count;
    count.start(u"xmllint"_s, {u"--xpath"_s, u"count(/Envios/Envio)"_s, file});
    ASSERT_TRUE(count.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(count.readAllStandardOutput()).trimmed().toInt(), fcdmConsultas->tbInfEnvios.recordCount());
    // Pins the count to the demo's four shipments plus the seeded one. Without it, an empty table
    // and an empty document would agree as well.
    EXPECT_EQ(fcdmConsultas->tbInfEnvios.recordCount(), 5);
}

TEST(TfInfEnvios, TheMassActionLimitIsTheAdministrationVariable)
{
    {
        // Without the variable the limit is 500. The block ends this window and its server before
        // the next ones start, as both would use the same shared table.
        Informe i;
        EXPECT_EQ(i.w->LimiteActuacionMasiva(), 500);
    }
    Informe i(u"row\tCONS_SIS_VAR_ADM\tV_NOM=iMaxActuInfEnv\tV_VALOR=3\n"_s);
    EXPECT_EQ(i.w->LimiteActuacionMasiva(), 3);
    // The demo lists four shipments in March, one more than the limit of 3, so the mass action is
    // refused with a message that quotes the limit.
    i.aplica();
    ASSERT_EQ(fcdmConsultas->tbInfEnvios.recordCount(), 4);
    MessageBoxRecorder boxes;
    i.w->bbtnGrabaActuacionMasivaClick();
    EXPECT_EQ(boxes.texts(), QStringList{u"No se puede grabar una actuación para más de 3 registros."_s});
}

TEST(TfInfEnvios, TheFilterTabsStandInTheSystemsOrderBesideTheDates)
{
    Informe i;
    auto* tabs = i.control<QTabWidget>(u"pcRangoAgencias"_s);
    // Pairs of page name and title, including the letter marked by the ampersand. The grouped
    // customers' page is listed although it is hidden, because count() and widget() include hidden
    // pages.
    const QList<std::pair<QString, QString>> esperadas = {
        {u"tsAgeCar"_s, u"&Cargo"_s},
        {u"tsAgeOri"_s, u"&Origen"_s},
        {u"tsAgeDes"_s, u"Desti&no"_s},
        {u"tsDepartamentos"_s, u"&Departamentos"_s},
        {u"tsTipoServ"_s, u"Tipo &servicio"_s},
        {u"tsEstadoUlt"_s, u"&Estado"_s},
        {u"tsSalRuta"_s, u"Salida &ruta"_s},
        {u"tsTransito"_s, u"&Tránsito"_s},
        {u"tsOtrasTablas"_s, u"Otras ta&blas"_s},
        {u"tsOtras"_s, u"Otr&as"_s},
        {u"tsTipoEnv"_s, u"Tipo de en&víos"_s},
        {u"tsMensajes"_s, u"&Mensajes"_s},
        {u"tsCamposPersonalizados"_s, u"Campos &personalizados"_s},
        {u"tsClientesAgrupados"_s, u"Clientes a&grupados"_s},
    };
    QList<std::pair<QString, QString>> pestanas;
    for (int t = 0; t < tabs->count(); ++t)
        pestanas.append({tabs->widget(t)->objectName(), tabs->tabText(t)});
    EXPECT_EQ(pestanas, esperadas);
    EXPECT_FALSE(tabs->isTabVisible(tabs->count() - 1)) << "the grouped customers' tab is hidden at design";
    // The customers' range on the charge tab, the departments' on theirs, the passed states on the state tab.
    EXPECT_TRUE(i.control<QWidget>(u"tsAgeCar"_s)->isAncestorOf(i.control<QLineEdit>(u"edDesdeCli"_s)));
    EXPECT_TRUE(i.control<QWidget>(u"tsDepartamentos"_s)->isAncestorOf(i.control<QLineEdit>(u"edHastaDep"_s)));
    EXPECT_TRUE(i.control<QWidget>(u"tsEstadoUlt"_s)->isAncestorOf(i.control<QWidget>(u"chlbEstadoPasado"_s)));
    EXPECT_TRUE(i.control<QWidget>(u"tsOtras"_s)->isAncestorOf(i.control<QComboBox>(u"cbbFranjaHoraria"_s)));
    auto* panel = static_cast<QBoxLayout*>(tabs->parentWidget()->layout());
    // Two items exactly, filters first and dates after them; the count is asserted before the
    // items are fetched by position.
    ASSERT_EQ(panel->count(), 2);
    EXPECT_EQ(panel->itemAt(0)->widget(), tabs);
    EXPECT_EQ(panel->itemAt(1)->widget(), i.control<QWidget>(u"pnFechas"_s));
}

TEST(TfInfEnvios, StaffStartOnTheChargeTabAndTheAlertPresetsTheFilter)
{
    // The state that means delivered comes from this variable. The alert's filter must pick it up,
    // which is why ENT appears among the passed states below.
    Informe i(u"row\tCONS_VAR_GEN\tV_NOM=EstEntregado\tV_VALOR=ENT\n"_s);
    auto* tabs = i.control<QTabWidget>(u"pcRangoAgencias"_s);
    EXPECT_EQ(tabs->currentWidget()->objectName(), u"tsAgeCar"_s);
    i.w->close();
    fcdmConsultas->tbConsVarGen.open();
    std::unique_ptr<TfInfEnvios> alerta(TfFormBase::Nuevo<TfInfEnvios>());
    // The opening mode is given between building and showing the window, so the presets are in
    // place once it is open. Unlike the other tests, nothing is chosen by hand here.
    alerta->setModoApertura(TInfEnvModoApertura::iemaAlertaEnvNoEntr);
    alerta->show();
    EXPECT_EQ(alerta->findChild<QComboBox*>(u"cbbFechas"_s)->currentText(), u"Entrega"_s);
    const auto* destino = alerta->findChild<widgets::CheckList*>(u"chlbAgeDes"_s);
    EXPECT_FALSE(destino->allBox()->isChecked());
    QStringList marcados;
    for (const QString& c : destino->checkedCodes())
        marcados.append(c.trimmed());
    EXPECT_EQ(marcados, QStringList{u"000001"_s});
    EXPECT_TRUE(alerta->findChild<QCheckBox*>(u"chbNoHayaPasado"_s)->isChecked());
    const FiltroInfEnvios f = alerta->Filtro();
    EXPECT_EQ(f.estadosPasados, QStringList{u"ENT"_s});
    EXPECT_EQ(f.pasadoPor, PasadoPorFiltro::NoHaya);
    // The alert only fills in the filter; the search itself waits until it is applied.
    EXPECT_FALSE(fcdmConsultas->tbInfEnvios.isActive());
}

// The demo's template of the report: title, date kind and range, one line per listed shipment.
TEST(TfInfEnvios, PrintPreviewsTheListedShipmentsAndExportsThemToPdf)
{
    Informe r(sinIncidencias);
    ASSERT_TRUE(r.s.loggedIn);
    TfcdmReports reports{r.s.d->client};
    fcdmReports = &reports;
    // Declared after reports, so it runs first when the test ends: the report engine lets go of
    // its data sets and template, and the global pointer is cleared, while reports still exists.
    // It also runs when an assertion leaves the test early.
    const auto suelta = qScopeGuard([] {
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        PreparaDialogosInforme(nullptr, QString());
        fcdmReports = nullptr;
    });
    MessageBoxRecorder boxes;
    ASSERT_EQ(r.aplica(), (QStringList{a1001, a1002, a1003, a9001, b1001}));
    ASSERT_TRUE(fcdmConsultas->tbInfEnvios.isActive());
    testsupport::TempDir dir;
    QStringList textos;
    bool previsualizado = false;
    // The pages are read and the PDF is written while the preview is on show. The page count is
    // checked first because page 0 may not exist; textos then stays empty and the checks below
    // report it.
    alMostrarse<reporting::ReportPreview>([&](reporting::ReportPreview&) {
        previsualizado = true;
        if (MotorInformes().preparedPages().pageCount() > 0)
            textos = MotorInformes().preparedPages().pageTexts(0);
        MotorInformes().exportPdf(dir.file(u"envios.pdf"_s));
    });
    r.w->bbtnImprimirClick();

    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(previsualizado);
    EXPECT_TRUE(textos.contains(u"Informe de envíos"_s)) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(u"Fecha tránsito"_s)) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(u"01/03/2024"_s));
    EXPECT_TRUE(textos.contains(u"31/03/2024"_s));
    EXPECT_TRUE(textos.contains(u"0000009001"_s));
    EXPECT_TRUE(textos.contains(u"0000001001"_s));
    EXPECT_TRUE(dir.read(u"envios.pdf"_s).startsWith("%PDF"));
    // The file's own text, where pdftotext is installed.
    QProcess pdf;
    pdf.start(u"pdftotext"_s, {dir.file(u"envios.pdf"_s), u"-"_s});
    // False when pdftotext is absent or does not finish in time; the text of the PDF is then not
    // checked, and the test still passes on the earlier checks.
    if (pdf.waitForFinished(20000)) {
        const QString texto = QString::fromUtf8(pdf.readAllStandardOutput());
        EXPECT_TRUE(texto.contains(u"Informe de envíos"_s)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u"0000009001"_s));
    }
}

// "[Intro] Selecciona": Enter on a row of the grid opens that row's shipment, as a double click
// does; nothing opens on an empty grid or while "Ir a envío" is not allowed.
TEST(TfInfEnvios, EnterOnARowOpensItsShipment)
{
    // One way of pressing Enter. flechas is the number of arrow presses before it, permitido
    // whether the action is enabled, and abre whether a shipment should open. The year 2020 serves
    // as a period without shipments.
    struct Caso {
        const char* nombre;
        QString destino; // the destination branch listed
        int anio;
        int flechas;
        bool permitido;
        bool abre;
    };
    const QList<Caso> casos = {
        {"the focused row", u"000002"_s, 2024, 0, true, true},
        {"a row reached with the arrows", u"000001"_s, 2024, 1, true, true},
        {"no row", u"000001"_s, 2020, 0, true, false},
        {"without the right to go to shipments", u"000002"_s, 2024, 0, false, false},
    };
    Informe i;
    MessageBoxRecorder boxes;
    dataset::MemTable& filas = fcdmConsultas->tbInfEnvios;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new opener for each case, so its list starts empty. The window is shared, so each case
        // sets the destination and both dates again.
        AbridorRegistrado abridor;
        const core::Registration r = core::registerOne<AbridorEnvios*>(&abridor);
        i.marca(u"chlbAgeDes"_s, {c.destino});
        i.fecha(u"cdeDesde"_s, QDate(c.anio, 3, 1));
        i.fecha(u"cdeHasta"_s, QDate(c.anio, 3, 31));
        i.aplica();
        // Set after the filter has been applied, so this is the value that holds when Enter is
        // pressed.
        i.w->accion(u"acIrEnvio"_s)->setEnabled(c.permitido);
        // Key presses need an active window and the focus on the grid; without them the cases that
        // expect nothing to open would pass for the wrong reason.
        ASSERT_TRUE(testsupport::activaVentana(*i.w));
        i.w->grdInfBase()->site()->setFocus();
        const int antes = filas.isActive() ? filas.recNo() : 0;
        // The grid starts on the table's current row; the arrow goes where there is a row.
        for (int b = 0; b < c.flechas; ++b)
            testsupport::pulsa(filas.recNo() < filas.recordCount() ? Qt::Key_Down : Qt::Key_Up);
        QStringList esperados;
        if (c.abre) {
            ASSERT_GT(filas.recordCount(), c.flechas);
            // The record number must change exactly when an arrow was pressed, which shows that
            // the table follows the grid's focus.
            EXPECT_EQ(filas.recNo() != antes, c.flechas > 0);
            // Taken from the table's current row before Enter, so the test does not depend on the
            // order of the rows.
            esperados.append(filas.value(u"V_COD_AGE_CARGO"_s).toString() + u'/' + filas.value(u"V_COD_AGE_ORI"_s).toString() + u'/'
                             + filas.value(u"V_ALBARAN"_s).toString() + u"/tsEnvio/moaEnvio"_s);
        }
        testsupport::pulsa(Qt::Key_Return);
        EXPECT_EQ(abridor.abiertos, esperados);
    }
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}
