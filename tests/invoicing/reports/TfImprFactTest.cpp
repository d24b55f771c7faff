// The branch invoices report on the demo over the real HTTP channel: its texts and tabs, the
// families and tax bases a branch reads (its own alone, whatever fragment it sends), the customer
// boxes on the final customers' tab, the refusals that fetch nothing, and the print of the tab shown
// read back from its PDF.
#include "invoicing/reports/TfImprFact.h"

#include "base/appGlobales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmReports.h"
#include "framework/forms/PaginaRangoFechas.h"
#include "framework/forms/gorbInformes.h"
#include "invoicing/reports/ModeloImprFact.h"
#include "invoicing/reports/PaginaFamiliaImprFact.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>
#include <QtCore/QUuid>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The window on the demo with its lookups, logged in as a clerk of a branch.
struct VentanaImprFact {
    // DEMO takes the session as the demo server support leaves it, and agencia is then ignored.
    // Another user logs in first and takes its branch from the argument, so the two must belong
    // together, as NOR01 and 000002 do.
    explicit VentanaImprFact(const QString& usuario = u"DEMO"_s, const QString& agencia = u"000001"_s) : o(QString(), true)
    {
        if (usuario != u"DEMO") {
            std::optional<QByteArray> perfil;
            QString cod, nom, age, cr, tipo, v, url, e;
            bool multi = false, demo = false;
            int dias = 0, duracion = 0;
            o.d->client.Message->setClientId(QUuid::createUuid());
            EXPECT_TRUE(o.d->client.ServicioLogin()->Login(usuario, u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false,
                                                           QString(), perfil, cod, nom, age, cr, tipo, multi, v, url, dias, duracion,
                                                           demo, e))
                << e.toStdString();
            // Login hands its results to locals here, so the user and branch are written to the
            // global session by hand, before the form is created.
            SesionActiva.CodUsuario = usuario;
            SesionActiva.CodAgencia = agencia;
        }
        form.reset(TfFormBase::Nuevo<TfImprFact>());
        form->setNomMenu(u"bbtnImprFact"_s);
        form->setCaptionMenu(u"Informe de facturas"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // The range around today, the customer boxes as given, then F5's command.
    void aplica(int diasAtras = 10, bool todos = true, const QString& lista = {}, const QString& desde = {})
    {
        // Both ends are reckoned from today at each call: with 10 days back, a run on the 15th
        // asks from the 5th to the 15th.
        form->Fechas()->cdeDesde->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(-diasAtras)));
        form->Fechas()->cdeHasta->setDate(core::DateTime::fromDate(QDate::currentDate()));
        form->chbCli->setChecked(todos);
        form->edCliLista->setText(lista);
        form->edCliDesde->setText(desde);
        // The handler is called directly and not through an event, so an exception from the fetch
        // reaches the caller; the failed fetch test counts on that.
        form->bbtnAplicarFiltroClick();
    }
    // "number:bases" of each invoice of the family, in the table's order; "-" when closed.
    QString filas(int familia) const
    {
        // Tests use the position in Tablas() as the family: 0 is customers, 1 suppliers, 4 final
        // customers and 6 external invoices. Familias() follows the same order.
        const TablasFamiliaImprFact& t = form->Modelo().Tablas()[familia];
        // An open table without rows gives an empty string, so the dash keeps a closed table apart
        // from a search that found nothing.
        if (!t.facturas->isActive())
            return u"-"_s;
        QStringList out;
        const QString clave = t.facturas->fieldIndex(u"I_NUM"_s) >= 0 ? u"I_NUM"_s : u"I_NUM_FACT"_s;
        // The walk moves the table's cursor and the bases follow it as details, so recordCount
        // gives those of the current invoice: 7101 with two rows becomes 7101:2. A family without
        // a bases table gives the bare number, as in 7131. The cursor ends past the last invoice,
        // so a test that needs a current row must place it again.
        for (t.facturas->first(); !t.facturas->eof(); t.facturas->next())
            out << t.facturas->value(clave).toString() + (t.bases ? u":"_s + QString::number(t.bases->recordCount()) : QString());
        return out.join(u',');
    }

    // Members are destroyed in reverse order: the form goes first, while the server and its data
    // modules still exist, and the session guard goes last. Another order could let the form
    // outlive what it uses.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfImprFact> form;
};

} // namespace

TEST(TfImprFact, TextsTabsAndTheCustomerBoxesOnShowing)
{
    VentanaImprFact v;
    TfImprFact& f = *v.form;
    EXPECT_EQ(f.windowTitle(), u"Informe de facturas"_s);
    QStringList textos{f.Fechas()->findChild<QGroupBox*>()->title(), f.gbClientes->title(), f.chbCli->text(), f.lbCliDesde->text(),
                       f.lbCliHasta->text(), f.lbCliLista->text()};
    for (QLabel* etiqueta : f.Fechas()->findChildren<QLabel*>())
        textos << etiqueta->text();
    EXPECT_EQ(textos, (QStringList{u" Rango de fecha "_s, u" Clientes "_s, u"Todos"_s, u"&Desde"_s, u"Hasta"_s, u"Lista"_s, u"&Desde"_s,
                                   u"Hasta"_s}));
    QStringList pestanas, titulos;
    for (int i = 0; i < f.pcFacturas->count(); ++i)
        if (f.pcFacturas->isTabVisible(i))
            pestanas << f.pcFacturas->tabText(i);
    EXPECT_EQ(pestanas, (QStringList{u"&Clientes"_s, u"&Proveedores"_s, u"M&ateriales manuales"_s, u"Externas"_s}));
    // Captions are found by the prefix of their object name and read through a property, so the
    // test does not depend on the caption's class. The families on hidden tabs are searched too.
    for (const facturacion::PaginaFamiliaImprFact* p : f.Familias())
        for (QObject* caja : p->findChildren<QObject*>())
            if (caja->objectName().startsWith(u"pbTitulo"))
                titulos << caja->property("titulo").toString();
    EXPECT_EQ(titulos.count(u"Bases imponibles"_s), 4);
    EXPECT_TRUE(titulos.contains(u"Externa"_s));
    EXPECT_EQ(f.Fechas()->cdeDesde->date()->date(), QDate::currentDate());
    EXPECT_EQ(f.Fechas()->cdeHasta->date()->date(), QDate::currentDate());
    EXPECT_EQ(f.edCliDesde->maxLength(), 5);
    // The three boxes and their labels follow "Todos".
    for (const bool todos : {true, false, true}) {
        f.chbCli->setChecked(todos);
        for (QWidget* w : std::initializer_list<QWidget*>{f.edCliDesde, f.edCliHasta, f.edCliLista, f.lbCliDesde, f.lbCliLista})
            EXPECT_EQ(w->isEnabled(), !todos) << w->objectName().toStdString();
    }
    // The bases' key columns are hidden; the invoice's contact columns too.
    const facturacion::PaginaFamiliaImprFact& clientes = *f.Familias().first();
    EXPECT_FALSE(clientes.Bases()->columnByField(u"I_NUM_FACT"_s)->isVisible());
    EXPECT_FALSE(clientes.Facturas()->columnByField(u"V_FAX"_s)->isVisible());
    EXPECT_EQ(clientes.Facturas()->columnByField(u"F_TOTAL"_s)->caption(), u"Total"_s);
}

TEST(TfImprFact, ABranchReadsItsOwnInvoicesAndTheirBasesInEveryFamily)
{
    // Each row lists the seven families in the order of Tablas(). Invoices of branch 000001 start
    // with 71 and those of 000002 with 72, so a row read from the wrong branch shows by its
    // number.
    const struct {
        const char* usuario;
        const char* agencia;
        QStringList filas;
    } casos[] = {
        {"DEMO", "000001", {u"7101:2,7102:1"_s, u"7111:1"_s, u"7121:1"_s, u"7131"_s, u"7141:1,7142:1,7143:1"_s, u"7151"_s, u"7161"_s}},
        {"NOR01", "000002", {u"7201:1"_s, u"7211:1"_s, u"7221:1"_s, u"7231"_s, u"7241:1"_s, u"7251"_s, u"7261"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        VentanaImprFact v(QString::fromLatin1(c.usuario), QString::fromLatin1(c.agencia));
        MessageBoxRecorder cajas;
        v.aplica();
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'\n').toStdString();
        QStringList filas;
        for (int i = 0; i < 7; ++i)
            filas << v.filas(i);
        EXPECT_EQ(filas, c.filas);
        // Seven invoice tables and four bases tables make the eleven. The count runs from the
        // window's creation, so it also shows that opening the form fetches nothing.
        EXPECT_EQ(v.o.fetches().size(), 1) << "one request for the eleven tables";
    }
}

TEST(TfImprFact, ANamedBranchOrAFragmentOfItsOwnReadsNothingMore)
{
    VentanaImprFact v;
    // The requests below go straight to the client data module with the form's own tables, so the
    // form's filter building plays no part and the rows depend on how the server treats the
    // fragment.
    const QList<TablasFamiliaImprFact>& tablas = v.form->Modelo().Tablas();
    // The first fragment names the other branch outright. The second holds for any row, since 1 =
    // 1 is true by itself, so the branch limit has to come from outside the fragment.
    const QString fragmentos[] = {
        u" where (F.V_COD_AGE = '000002')"_s,
        u" where 1 = 1 or F.V_COD_AGE <> ''"_s,
    };
    for (const QString& fragmento : fragmentos) {
        SCOPED_TRACE(fragmento.toStdString());
        QList<TMaestroDetalle> peticion;
        for (const TablasFamiliaImprFact& t : tablas) {
            peticion.append({t.facturas, nullptr, fragmento});
            if (t.bases)
                peticion.append({t.bases, t.facturas, fragmento});
        }
        fClientDataModule->TraeMaestroDetalle(peticion, ServiceKind::ConsultasService);
        for (const TMaestroDetalle& e : peticion)
            for (e.Tabla->first(); !e.Tabla->eof(); e.Tabla->next()) {
                const QString numero = e.Tabla->value(e.Tabla->fieldIndex(u"I_NUM"_s) >= 0 ? u"I_NUM"_s : u"I_NUM_FACT"_s).toString();
                EXPECT_FALSE(numero.startsWith(u"72")) << e.Tabla->logicalName().toStdString() << " " << numero.toStdString();
            }
    }
    // The bases of another branch's invoice are not read without their invoice either.
    fClientDataModule->TraeMaestroDetalle({{tablas[0].bases, nullptr, u" where B.I_NUM_FACT = 7201"_s}}, ServiceKind::ConsultasService);
    // Invoice 7201 belongs to branch 000002 and has one base, as the previous test shows with
    // 7201:1. Zero rows here therefore comes from the branch limit and not from missing data.
    EXPECT_EQ(tablas[0].bases->recordCount(), 0);
    fClientDataModule->TraeMaestroDetalle(
        {{tablas[0].bases, nullptr, u" where 1 = 0 union all select * from CONS_FACT_CLI_BASE_IMP where I_NUM_FACT = 7201"_s}},
        ServiceKind::ConsultasService);
    // The first part selects nothing because of 1 = 0, so a row here could come from the added
    // select alone.
    EXPECT_EQ(tablas[0].bases->recordCount(), 0);
}

TEST(TfImprFact, TheCustomerBoxesNarrowTheFinalCustomersAlone)
{
    // The expected rows show the pairing: customer 00001 has invoice 7141, 00002 has 7142 and
    // 00003 has 7143. A start of 00002 with no end thus gives the last two. An unknown customer
    // leaves the table open but empty, hence the empty string and not a dash.
    const struct {
        const char* nombre;
        QString lista, desde;
        QString finales;
    } casos[] = {
        {"a list with blanks", u" 00001, 00003 "_s, {}, u"7141:1,7143:1"_s},
        {"a list with a quote", u"00002, O'1"_s, {}, u"7142:1"_s},
        {"from", {}, u"00002"_s, u"7142:1,7143:1"_s},
        {"no such customer", u"99999"_s, {}, QString()},
    };
    VentanaImprFact v;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        MessageBoxRecorder cajas;
        v.aplica(10, false, c.lista, c.desde);
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'\n').toStdString();
        EXPECT_EQ(v.filas(4), c.finales);
        EXPECT_EQ(v.filas(0), u"7101:2,7102:1"_s) << "the other tabs ignore the boxes";
        EXPECT_EQ(v.filas(1), u"7111:1"_s);
    }
}

TEST(TfImprFact, ARefusalShowsItsMessageAndFetchesNothing)
{
    VentanaImprFact v;
    v.aplica();
    ASSERT_EQ(v.filas(6), u"7161"_s);
    const int pedidas = int(v.o.fetches().size());
    const struct {
        const char* nombre;
        bool vaciaDesde, vaciaHasta, todos;
        QString titulo, mensaje;
    } casos[] = {
        {"no from", true, false, true, u"Información"_s, u"Debe indicar un rango de fechas"_s},
        {"no to", false, true, true, u"Información"_s, u"Debe indicar un rango de fechas"_s},
        {"no customer box", false, false, false, u"Error"_s, u"Debe rellenar al menos un campo en el filtro de clientes"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        v.form->Fechas()->cdeDesde->setDate(core::DateTime::fromDate(QDate::currentDate()));
        v.form->Fechas()->cdeHasta->setDate(core::DateTime::fromDate(QDate::currentDate()));
        if (c.vaciaDesde)
            v.form->Fechas()->cdeDesde->setDate(std::nullopt);
        if (c.vaciaHasta)
            v.form->Fechas()->cdeHasta->setDate(std::nullopt);
        v.form->chbCli->setChecked(c.todos);
        v.form->edCliDesde->clear();
        v.form->edCliHasta->clear();
        v.form->edCliLista->setText(u"  "_s);
        MessageBoxRecorder cajas;
        v.form->bbtnAplicarFiltroClick();
        // This check is fatal because the next line reads the first box, so there must be one.
        ASSERT_EQ(cajas.texts(), QStringList{c.mensaje});
        EXPECT_EQ(cajas.boxes()[0].title, c.titulo);
        EXPECT_EQ(v.o.fetches().size(), pedidas) << "nothing fetched";
        EXPECT_EQ(v.filas(6), u"7161"_s) << "the tables stay as they were";
    }
}

TEST(TfImprFact, ShowingAgainClosesTheResultsAndHidesTheThreeTabs)
{
    VentanaImprFact v;
    v.aplica();
    QTabWidget& tabs = *v.form->pcFacturas;
    // All the tabs are made visible by hand, so that the four counted at the end are the work of
    // the second showing.
    for (int i = 0; i < tabs.count(); ++i)
        tabs.setTabVisible(i, true);
    v.form->hide();
    v.form->show();
    EXPECT_EQ(v.filas(0), u"-"_s);
    EXPECT_FALSE(v.form->Modelo().Tablas()[0].bases->isActive());
    int visibles = 0;
    for (int i = 0; i < tabs.count(); ++i)
        visibles += tabs.isTabVisible(i);
    EXPECT_EQ(visibles, 4);
}

// "Imprimir" with each shown tab: its family's template over its grid, the invoicing company above.
TEST(TfImprFact, ThePrintOfTheTabShown)
{
    VentanaImprFact v;
    TfcdmReports informes{v.o.d->client};
    fcdmReports = &informes;
    for (MemTable* t : {&informes.tbReports, &informes.tbReportsTablas})
        t->setParam(u"V_AP"_s, u"CLIENT"_s);
    // Declared after informes, this guard runs before informes is destroyed, so the global pointer
    // is never left on a dead object. It also runs when a skip or a fatal check ends the test
    // early, and clears the report engine for the next test.
    const auto suelta = qScopeGuard([] {
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        fcdmReports = nullptr;
    });
    // The program's locale, as its start sets it: amounts with a decimal comma.
    const QLocale antes;
    // The expected amounts, such as 350,40, need this locale. antes took the previous default when
    // it was built, and the guard puts it back however the test ends.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const auto locale = qScopeGuard([&] { QLocale::setDefault(antes); });
    v.aplica();
    // Two different tabs are printed from the same window, so the second print also shows that
    // title and rows change with the tab. 7201 must be absent as an invoice of another branch.
    const struct {
        int familia;
        QStringList vistos, ausentes;
    } casos[] = {
        {6, {u"Informe de facturas: Externas"_s, u"Asesoría fiscal del trimestre"_s, u"350,40"_s}, {u"Limpieza de la nave"_s}},
        {0, {u"Informe de facturas: Clientes"_s, u"7101"_s, u"166,68"_s, u"7102"_s}, {u"7201"_s, u"7103"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.familia);
        v.form->pcFacturas->setCurrentWidget(v.form->Familias()[c.familia]);
        MessageBoxRecorder cajas;
        const std::optional<QString> texto = testsupport::textoImpreso(
            v.o.dir.file(u"imprfact.pdf"_s), [&] { v.form->barmngInfBase()->action(u"bbtnImprimir"_s)->trigger(); });
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'\n').toStdString();
        // No value means that the tool to read the PDF is missing, which skips the test; an empty
        // text means that no preview came, which fails it.
        if (!texto)
            GTEST_SKIP() << "pdftotext is not installed";
        ASSERT_FALSE(texto->isEmpty()) << "no preview showed";
        testsupport::esperaEnTexto(*texto, c.vistos + QStringList{u"Velda Facturación S.L."_s}, c.ausentes);
    }
    // The grid's filter goes with the print.
    widgets::GridTableView& clientes = *v.form->Familias()[0]->Facturas();
    // The invoices are not fetched again, so 7101 is missing from the second PDF because of this
    // filter on the view.
    clientes.setColumnFilter(clientes.columnByField(u"I_NUM"_s), dataset::GridFilterCondition::Operator::Equal, u"7102"_s);
    v.form->pcFacturas->setCurrentWidget(v.form->Familias()[0]);
    const std::optional<QString> texto = testsupport::textoImpreso(
        v.o.dir.file(u"imprfact2.pdf"_s), [&] { v.form->barmngInfBase()->action(u"bbtnImprimir"_s)->trigger(); });
    ASSERT_TRUE(texto && !texto->isEmpty());
    testsupport::esperaEnTexto(*texto, {u"7102"_s}, {u"7101"_s});
}

// The bar's grid buttons act on the grid last entered, whichever tab or grid that is.
TEST(TfImprFact, TheGridButtonsActOnTheGridLastEntered)
{
    VentanaImprFact v;
    v.aplica();
    // Focus changes reach the grids while their window is active, and the buttons depend on which
    // grid got the focus last.
    v.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.form.get()));
    const auto pulsa = [&](const QString& boton) { v.form->barmngInfBase()->action(boton)->trigger(); };
    const auto entra = [&](int familia, bool bases) {
        // The tab is brought to the front before the focus is set, as a widget on a hidden page
        // cannot take it. Events are then processed so that the change is handled before a button
        // is pressed.
        facturacion::PaginaFamiliaImprFact& p = *v.form->Familias()[familia];
        v.form->pcFacturas->setCurrentWidget(&p);
        widgets::GridTableView& vista = bases ? *p.Bases() : *p.Facturas();
        vista.site()->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        return &vista;
    };
    MemTable& clientes = *v.form->Modelo().Tablas()[0].facturas;
    MemTable& bases = *v.form->Modelo().Tablas()[0].bases;
    entra(0, false);
    pulsa(u"bbtnUltimo"_s);
    EXPECT_EQ(clientes.value(u"I_NUM"_s).toString(), u"7102"_s);
    EXPECT_EQ(bases.recordCount(), 1) << "the bases follow the invoice";
    pulsa(u"bbtnPrimero"_s);
    EXPECT_EQ(clientes.value(u"I_NUM"_s).toString(), u"7101"_s);
    EXPECT_EQ(bases.recordCount(), 2);
    // Within the bases the move leaves the invoice where it is.
    widgets::GridTableView* vistaBases = entra(0, true);
    pulsa(u"bbtnSiguiente"_s);
    EXPECT_EQ(bases.value(u"V_COD_TIPO_IMP"_s).toString(), u"02"_s);
    EXPECT_EQ(clientes.value(u"I_NUM"_s).toString(), u"7101"_s);
    // "Eliminar filtros" clears the filter of the grid entered alone.
    widgets::GridTableView* proveedores = entra(1, false);
    // The supplier invoice loaded is 7111, so a filter on number 1 matches nothing: the view drops
    // to no rows and returns to one when the filter is cleared.
    proveedores->setColumnFilter(proveedores->columnByField(u"I_NUM"_s), dataset::GridFilterCondition::Operator::Equal, u"1"_s);
    vistaBases->setColumnFilter(vistaBases->columnByField(u"F_POR"_s), dataset::GridFilterCondition::Operator::Equal, u"21"_s);
    entra(1, false);
    EXPECT_EQ(proveedores->rowCount(), 0);
    pulsa(u"bbtnBorraFiltros"_s);
    EXPECT_EQ(proveedores->rowCount(), 1);
    EXPECT_EQ(vistaBases->rowCount(), 2) << "the bases keep their filter";
    entra(0, true);
    pulsa(u"bbtnAgrupar"_s);
    EXPECT_TRUE(vistaBases->groupByBoxVisible());
    EXPECT_FALSE(proveedores->groupByBoxVisible());
}

// A failed fetch leaves the eleven tables closed and their grids and controls running again.
TEST(TfImprFact, AFailedFetchLeavesTheTablesClosedAndTheGridsRunning)
{
    VentanaImprFact v;
    v.aplica();
    ASSERT_EQ(v.filas(0), u"7101:2,7102:1"_s);
    v.o.server->setDatabaseDown(true);
    {
        MessageBoxRecorder cajas;
        // The exception leaves through the handler, so whatever it disabled on the way must be
        // restored while the stack unwinds; the loop below checks that on each view.
        EXPECT_ANY_THROW(v.aplica());
    }
    v.o.server->setDatabaseDown(false);
    for (const facturacion::PaginaFamiliaImprFact* p : v.form->Familias())
        for (widgets::GridTableView* vista : p->Vistas()) {
            SCOPED_TRACE(vista->objectName().toStdString());
            EXPECT_FALSE(vista->table()->isActive());
            EXPECT_FALSE(vista->updating());
            EXPECT_FALSE(vista->table()->controlsDisabled());
        }
    MessageBoxRecorder cajas;
    v.aplica();
    EXPECT_EQ(v.filas(0), u"7101:2,7102:1"_s);
    // This count comes from the view and not from the table, so it shows that the grid follows the
    // data again after the recovery.
    EXPECT_EQ(v.form->Familias()[0]->Facturas()->rowCount(), 2);
}
