// The route data report on the demo over the real HTTP channel, logged in as an administrator, a
// platform clerk or a branch clerk: its texts, the route list's "Todas" rules and settings, the
// columns "AdmRutas" shows and the vehicles F5 fetches.
#include "distribution/reports/TfInfConsDatosRutas.h"

#include "data/TfClientDataModule.h"
#include "distribution/reports/ModeloInfConsDatosRutas.h"
#include "distribution/reports/PaginaFechasDatosRutas.h"
#include "distribution/reports/PaginaRutasDatosRutas.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QUuid>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// usuario is what logs in. agencia and tipo are copied into the session by the fixture and not
// taken from the server's answer, so they have to agree with the demo's data for that user.
struct LoginDatosRutas {
    const char* usuario;
    const char* agencia;
    const char* tipo;
};

// Type "3" is an administrator and "1" a clerk. Branch 000012 is a platform and 000001 is not,
// which gives the four combinations that the test of F5 goes through.
const LoginDatosRutas admCentral{"ADM01", "000001", "3"};
const LoginDatosRutas admSur{"ADS01", "000012", "3"};
const LoginDatosRutas clerkSur{"SUR01", "000012", "1"};
const LoginDatosRutas sucursalDemo{"DEMO", "000001", "1"};

// The window on the demo with its lookups, logged in as the login given; admRutas: the value of
// the advanced right, no row when empty.
struct VentanaDatosRutas {
    // The order matters: log in, put the user in the session, open the two tables of rights and
    // create the window last, so that it finds all of them ready.
    explicit VentanaDatosRutas(const LoginDatosRutas& login = admCentral, const QString& admRutas = u"True"_s) : o(QString(), true)
    {
        // Places for the login's answers. Of these the fixture uses e, for the failure text.
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tipo, v, url, e;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        // A new client id for this login, set before the call is made.
        o.d->client.Message->setClientId(QUuid::createUuid());
        EXPECT_TRUE(o.d->client.ServicioLogin()->Login(QString::fromLatin1(login.usuario), u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s,
                                                       u"127.0.0.1"_s, false, QString(), perfil, cod, nom, age, cr, tipo, multi, v, url,
                                                       dias, duracion, demo, e))
            << login.usuario << ": " << e.toStdString();
        SesionActiva.CodUsuario = QString::fromLatin1(login.usuario);
        SesionActiva.CodAgencia = QString::fromLatin1(login.agencia);
        SesionActiva.TipoUsuario = QString::fromLatin1(login.tipo);
        DataModules::openLocal(o.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnInformeConsDatosRutas"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        QList<dataset::FieldValues> avanzados;
        // An empty value leaves the table open without a row, which is a different case from a row
        // that says "False".
        if (!admRutas.isEmpty())
            avanzados.append({{u"V_NOM"_s, u"AdmRutas"_s}, {u"V_VALOR"_s, admRutas}});
        DataModules::openLocal(o.d->client.tbPerfilesAv, avanzados);
        abre();
    }
    // Can be called again to reopen the window. The new form is built before reset deletes the old
    // one, so both exist for a moment; a test that wants the old one's settings has to save them
    // beforehand.
    void abre()
    {
        form.reset(TfFormBase::Nuevo<TfInfConsDatosRutas>());
        form->setNomMenu(u"bbtnInformeConsDatosRutas"_s);
        form->setCaptionMenu(u"Informe de datos de rutas"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void aplica()
    {
        form->activateWindow();
        // Activation is asynchronous, so the wait comes before the key.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_F5);
    }
    // The ids of the vehicles fetched, in order; "-" when the table is closed.
    QString vehiculos() const
    {
        dataset::MemTable& t = form->Modelo().Tabla();
        if (!t.isActive())
            return u"-"_s;
        QStringList ids;
        for (t.first(); !t.eof(); t.next())
            ids << t.value(u"I_ID"_s).toString();
        ids.sort();
        return ids.join(u',');
    }
    QCheckBox& todas() const { return *form->Rutas()->chbTodas(); }
    widgets::CheckList& rutas() const { return *form->Rutas()->chlbLista(); }
    // Only these routes marked, "Todas" unticked.
    void marca(const QStringList& codigos) const
    {
        todas().setChecked(false);
        for (int i = 0; i < rutas().itemCount(); ++i)
            rutas().setItemChecked(i, codigos.contains(rutas().itemCode(i)));
    }

    // The window is last, so it is destroyed before the server it talks to and before the session
    // guard.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfInfConsDatosRutas> form;
};

} // namespace

// Runs as the default administrator with "AdmRutas" at "True", so the columns that depend on that
// right are visible too.
TEST(TfInfConsDatosRutasTest, LosTextosLasColumnasYLasAyudasAlMostrarse)
{
    VentanaDatosRutas v;
    TfInfConsDatosRutas& f = *v.form;
    EXPECT_EQ(f.windowTitle(), u"Informe de datos de rutas"_s);
    EXPECT_EQ(f.pcFiltros->currentWidget(), f.Fechas());
    // Gathers the texts in a fixed order: tabs, date labels, the routes box, then each group's
    // title and options. The expected list follows it, so "Todas" appears twice, as the routes box
    // and as the first option of the platforms.
    QStringList textos;
    for (int i = 0; i < f.pcFiltros->count(); ++i)
        textos << f.pcFiltros->tabText(i);
    for (QLabel* etiqueta : f.Fechas()->findChildren<QLabel*>())
        textos << etiqueta->text();
    textos << v.todas().text();
    for (widgets::RadioGroup* grupo : {f.Rutas()->rgDoblaje, f.Rutas()->rgPlataformas}) {
        textos << grupo->title();
        for (int i = 0; i < grupo->itemCount(); ++i)
            textos << grupo->button(i)->text();
        // Both groups start on their first option, the one that filters nothing.
        EXPECT_EQ(grupo->itemIndex(), 0);
    }
    EXPECT_EQ(textos, (QStringList{u"Rango de fechas"_s, u"&Rutas"_s, u"&Desde"_s, u"Hasta"_s, u"Todas"_s, u" Doblaje "_s, u"Todos"_s,
                                   u"Sí"_s, u"No"_s, u" Plataformas "_s, u"Todas"_s, u"Salida"_s, u"Llegada"_s}));
    EXPECT_EQ(f.Fechas()->cdeDesde->date()->date(), QDate::currentDate());
    EXPECT_EQ(f.Fechas()->cdeHasta->date()->date(), QDate::currentDate());
    EXPECT_EQ(v.rutas().codes(), (QStringList{u"R01"_s, u"R02"_s, u"R03"_s}));
    // Just the end of the text is compared, the part with the two sides of the route.
    EXPECT_TRUE(v.rutas().itemText(0).endsWith(u" - Sur - Norte"_s)) << v.rutas().itemText(0).toStdString();
    EXPECT_TRUE(v.todas().isChecked());
    EXPECT_EQ(v.rutas().checkedCodes(), v.rutas().codes());
    EXPECT_FALSE(f.barmngInfBase()->action(u"bbtnImprimir"_s)->isVisible()) << "the report prints nothing";
    f.activateWindow();
    // Qt fires shortcuts in the active window, so the Alt+D below needs this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.grdInfBase()->setFocus();
    // Sent to whatever has the focus inside the grid, to show that the label's mnemonic reaches
    // the date field from outside the filter page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.Fechas()->cdeDesde->lineEdit()) << "Alt+D goes to \"&Desde\"";

    // These 26 columns are visible and I_ID is hidden, which makes the 27 counted after the loop.
    // A new column needs an entry here and a new count.
    const struct {
        const char* campo;
        const char* titulo;
    } columnas[] = {
        {"V_COD_RUTA", "Cód. Ruta"},
        {"V_NOM_RUTA", "Nombre ruta"},
        {"D_FECHA", "Fecha ruta"},
        {"V_COD_FACTU", "Cód. Facturación"},
        {"V_DES", "Descripción"},
        {"V_MATRICULA", "Matrícula"},
        {"F_CAPACIDAD", "Capacidad"},
        {"V_CONDUCTOR", "Conductor"},
        {"V_PROVEEDOR", "Proveedor"},
        {"F_COSTE", "Coste"},
        {"B_ROTULACION", "Rotulación"},
        {"B_UNIFORMIDAD", "Uniformidad"},
        {"B_DOBLAJE", "Doblaje"},
        {"F_CAPACIDAD_SALIDA", "Capacidad salida"},
        {"F_CAPACIDAD_LLEGADA", "Capacidad llegada"},
        {"V_PRECINTO", "Precinto"},
        {"V_TLF_CONDUCTOR", "Teléfono conductor"},
        {"SD_HORA_SALIDA", "Hora salida"},
        {"SD_HORA_LLEGADA", "Hora llegada"},
        {"SD_HORA_SAL_PREVISTA", "Hora salida prevista"},
        {"SD_HORA_LLEG_PREVISTA", "Hora llegada prevista"},
        {"V_OBS", "Observaciones"},
        {"I_DIF_HORA_SAL", "Diferencia hora salida"},
        {"I_DIF_HORA_LLEG", "Diferencia hora llegada"},
        {"B_NO_VIAJA", "No viaja"},
        {"F_KMS", "Kilómetros"},
    };
    widgets::GridTableView& vista = *f.grdInfBase();
    for (const auto& c : columnas) {
        SCOPED_TRACE(c.campo);
        widgets::GridColumn* columna = vista.columnByField(QString::fromUtf8(c.campo));
        ASSERT_NE(columna, nullptr);
        EXPECT_EQ(columna->caption(), QString::fromUtf8(c.titulo));
        EXPECT_TRUE(columna->isVisible());
    }
    ASSERT_NE(vista.columnByField(u"I_ID"_s), nullptr);
    EXPECT_FALSE(vista.columnByField(u"I_ID"_s)->isVisible());
    EXPECT_EQ(vista.columns().size(), 27);
    EXPECT_EQ(vista.columnByField(u"F_COSTE"_s)->tag(), widgets::ColumnTag::Moneda);

    // The count of the vehicles, then the sums, in the footer and in group rows.
    const QStringList sumas{u"F_CAPACIDAD"_s,    u"F_CAPACIDAD_LLEGADA"_s, u"F_CAPACIDAD_SALIDA"_s, u"F_COSTE"_s,
                            u"F_KMS"_s,          u"I_DIF_HORA_LLEG"_s,     u"I_DIF_HORA_SAL"_s};
    // Turns a summary into "field:kind:format", with "*" when it has no column, so a failure
    // prints readable text and not pointers.
    const auto resumen = [](const QList<widgets::GridSummaryItem>& items) {
        QStringList out;
        for (const widgets::GridSummaryItem& i : items)
            out << (i.column ? i.column->fieldName() : u"*"_s) + u':' + QString::number(int(i.kind)) + u':' + i.format;
        return out;
    };
    // This is the format and not a result: the 0 marks where the number goes. With four vehicles
    // fetched the same footer reads "Total: 4 vehículo/s". The sums have an empty format.
    QStringList pie{u"D_FECHA:%1:Total: 0 vehículo/s"_s.arg(int(widgets::SummaryKind::Count))};
    QStringList grupo{u"*:%1:Nº de vehículos: 0"_s.arg(int(widgets::SummaryKind::Count))};
    for (const QString& campo : sumas) {
        pie << campo + u":%1:"_s.arg(int(widgets::SummaryKind::Sum));
        grupo << campo + u":%1:"_s.arg(int(widgets::SummaryKind::Sum));
    }
    EXPECT_EQ(resumen(vista.footerSummaries()), pie);
    EXPECT_EQ(resumen(vista.groupSummaries()), grupo);

    const QString filtro = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    // An option button gives the same help as its group, so the lookup has to work from a control
    // inside a group as well. The platforms have no hint for the space bar, unlike the doubling
    // group.
    const struct {
        const QObject* control;
        QString ayuda;
    } ayudas[] = {
        {f.grInfBase(), u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s},
        {f.Fechas()->cdeDesde, u"[F3] Buscar fecha, "_s + filtro},
        {f.Fechas()->cdeHasta, u"[F3] Buscar fecha, "_s + filtro},
        {&v.todas(), u"[Espacio] Marcar/Desmarcar, "_s + filtro},
        {f.Rutas()->rgDoblaje, u"[Espacio] Marcar/Desmarcar, "_s + filtro},
        {f.Rutas()->rgDoblaje->button(1), u"[Espacio] Marcar/Desmarcar, "_s + filtro},
        {&v.rutas(), u"[Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar"_s},
        {f.Rutas()->rgPlataformas, filtro},
        {f.Rutas()->rgPlataformas->button(2), filtro},
    };
    for (const auto& a : ayudas) {
        SCOPED_TRACE(a.control->objectName().toStdString());
        EXPECT_EQ(f.AyudaTeclado(a.control), a.ayuda);
    }
}

// The steps run on one window and each starts from the state left by the one before, beginning
// with all routes marked. They cannot be reordered or run alone.
TEST(TfInfConsDatosRutasTest, TodasMarcaODesmarcaCadaRutaYLaListaVuelveDeLasPreferencias)
{
    VentanaDatosRutas v;
    // Each step, then the box and the marked routes.
    const struct {
        const char* que;
        // The step receives the window as an argument, so the table captures nothing.
        std::function<void(VentanaDatosRutas&)> paso;
        bool todas;
        QStringList marcadas;
    } pasos[] = {
        {"unticking Todas unmarks every route", [](VentanaDatosRutas& w) { w.todas().setChecked(false); }, false, {}},
        {"a route marked by hand", [](VentanaDatosRutas& w) { w.rutas().setItemChecked(1, true); }, false, {u"R02"_s}},
        {"ticking Todas marks every route", [](VentanaDatosRutas& w) { w.todas().setChecked(true); }, true,
         {u"R01"_s, u"R02"_s, u"R03"_s}},
        {"a route unmarked under Todas unticks it and leaves the others",
         [](VentanaDatosRutas& w) { w.rutas().setItemChecked(0, false); }, false, {u"R02"_s, u"R03"_s}},
        {"the last route marked again leaves Todas unticked", [](VentanaDatosRutas& w) { w.rutas().setItemChecked(0, true); }, false,
         {u"R01"_s, u"R02"_s, u"R03"_s}},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.que);
        p.paso(v);
        EXPECT_EQ(v.todas().isChecked(), p.todas);
        EXPECT_EQ(v.rutas().checkedCodes(), p.marcadas);
    }

    // The window's settings keep the marked routes for its next opening.
    v.marca({u"R03"_s});
    // The settings are saved by this action before the window is closed, and v.abre() then builds
    // a second window that has to read them back.
    v.form->accion(u"miGrabaPreferencias"_s)->trigger();
    v.form->close();
    v.abre();
    EXPECT_FALSE(v.todas().isChecked());
    EXPECT_EQ(v.rutas().checkedCodes(), QStringList{u"R03"_s});
    MessageBoxRecorder cajas;
    // The restored mark must reach the filter and not just the list: R03 alone brings vehicle 4.
    v.aplica();
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(v.vehiculos(), u"4"_s);
}

// The empty value stands for no row of the right at all, and it must hide the two columns just as
// "False" does.
TEST(TfInfConsDatosRutasTest, CodigoDeFacturacionYCosteSoloConAdmRutas)
{
    const struct {
        const char* valor;
        bool visibles;
    } casos[] = {{"True", true}, {"False", false}, {"", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        VentanaDatosRutas v(clerkSur, QString::fromLatin1(c.valor));
        for (const QString& campo : {u"V_COD_FACTU"_s, u"F_COSTE"_s})
            EXPECT_EQ(v.form->grdInfBase()->columnByField(campo)->isVisible(), c.visibles) << campo.toStdString();
        // A column that does not depend on the right, to show that hiding is limited to the two
        // above.
        EXPECT_TRUE(v.form->grdInfBase()->columnByField(u"V_MATRICULA"_s)->isVisible());
    }
}

// Two parts: the first fetch of four kinds of login, each in a new window, and then a series of
// filters in a single window.
TEST(TfInfConsDatosRutasTest, F5TraeLosVehiculosDeCadaSesionYUnFiltroMaloNoTraeNada)
{
    // arg replaces both %1, so one branch code fills both sides: the route counts if the branch is
    // its origin or its destination.
    const QString ambas = u" and (R.V_COD_AGE_ORI = '%1' or R.V_COD_AGE_DES = '%1')"_s;
    const struct {
        const char* que;
        LoginDatosRutas login;
        const char* vehiculos;
        QString condicion; // of the branch, in the fragment sent; empty: none
    } casos[] = {
        {"an administrator at a non-platform: every vehicle", admCentral, "1,2,3,4", QString()},
        {"an administrator at a platform: both its sides", admSur, "1,2,3,4", ambas.arg(u"000012"_s)},
        {"a platform clerk: both its sides", clerkSur, "1,2,3,4", ambas.arg(u"000012"_s)},
        {"a branch clerk: its branch is no side of the day's routes", sucursalDemo, "", ambas.arg(u"000001"_s)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        VentanaDatosRutas v(c.login);
        MessageBoxRecorder cajas;
        v.aplica();
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(v.vehiculos(), QString::fromLatin1(c.vehiculos));
        // The query is built again from the model's current filter and examined as text; it is not
        // taken from the server's log.
        const QString enviado = ConsultaInfConsDatosRutas(v.form->Modelo().Filtro()).text();
        EXPECT_EQ(enviado.contains(u"R.V_COD_AGE_"_s), !c.condicion.isEmpty()) << enviado.toStdString();
        if (!c.condicion.isEmpty()) {
            // The branch condition must close the fragment, after the other conditions.
            EXPECT_TRUE(enviado.endsWith(c.condicion)) << enviado.toStdString();
        }
    }

    VentanaDatosRutas v(admSur);
    MessageBoxRecorder cajas;
    v.aplica();
    dataset::MemTable& t = v.form->Modelo().Tabla();
    // Places the table on the row that the next two checks read; without it they would read
    // another vehicle.
    ASSERT_TRUE(t.locate(u"I_ID"_s, core::Variant(2)));
    EXPECT_EQ(t.value(u"I_DIF_HORA_LLEG"_s).toInt(), 40) << "the late vehicle";
    EXPECT_DOUBLE_EQ(t.value(u"F_COSTE"_s).toDouble(), 300.0);
    widgets::GridTableView& vista = *v.form->grdInfBase();
    EXPECT_EQ(vista.footerSummaryText(vista.columnByField(u"D_FECHA"_s)), u"Total: 4 vehículo/s"_s);
    // Each filter, then the vehicles; refused filters keep the last rows and fetch nothing.
    const struct {
        const char* que;
        std::function<void(VentanaDatosRutas&)> paso;
        const char* vehiculos;
        QString mensaje;
        QString titulo = {};
    } filtros[] = {
        {"its departures", [](VentanaDatosRutas& w) { w.form->Rutas()->rgPlataformas->setItemIndex(1); }, "1,2,4", QString()},
        {"its arrivals", [](VentanaDatosRutas& w) { w.form->Rutas()->rgPlataformas->setItemIndex(2); }, "3", QString()},
        {"doubled vehicles", [](VentanaDatosRutas& w) {
             // Back to all platforms first, or the arrivals of the previous step would still
             // narrow the result.
             w.form->Rutas()->rgPlataformas->setItemIndex(0);
             w.form->Rutas()->rgDoblaje->setItemIndex(1);
         }, "", QString()},
        {"not doubled, two routes", [](VentanaDatosRutas& w) {
             // None of today's vehicles is doubled, so "No" drops nothing. It is the choice of R01
             // and R03 that leaves out vehicle 3, of R02.
             w.form->Rutas()->rgDoblaje->setItemIndex(2);
             w.marca({u"R01"_s, u"R03"_s});
         }, "1,2,4", QString()},
        {"no route marked", [](VentanaDatosRutas& w) { w.marca({}); }, "1,2,4", u"Debe indicar al menos una ruta"_s, u"Error"_s},
        {"yesterday", [](VentanaDatosRutas& w) {
             // Undoes the empty route choice of the previous step; otherwise this filter would be
             // refused as well.
             w.todas().setChecked(true);
             const core::DateTime ayer = core::DateTime::fromDate(QDate::currentDate().addDays(-1));
             w.form->Fechas()->cdeDesde->setDate(ayer);
             w.form->Fechas()->cdeHasta->setDate(ayer);
         }, "5", QString()},
        {"an empty start date", [](VentanaDatosRutas& w) { w.form->Fechas()->cdeDesde->setDate(std::nullopt); }, "5",
         u"Debe indicar un rango de fechas"_s, u"Información"_s},
    };
    for (const auto& p : filtros) {
        SCOPED_TRACE(p.que);
        // Counted before the step, so the last check can demand exactly one fetch for an accepted
        // filter and none for a refused one.
        const qsizetype traidas = v.o.fetches().size();
        cajas.clear();
        p.paso(v);
        v.aplica();
        EXPECT_EQ(v.vehiculos(), QString::fromLatin1(p.vehiculos));
        EXPECT_EQ(cajas.texts(), p.mensaje.isEmpty() ? QStringList() : QStringList{p.mensaje});
        if (!p.titulo.isEmpty()) {
            // value(0) gives an empty entry when no box was shown, so the comparison fails without
            // reading past the list.
            EXPECT_EQ(cajas.boxes().value(0).title, p.titulo);
        }
        EXPECT_EQ(v.o.fetches().size(), traidas + (p.mensaje.isEmpty() ? 1 : 0));
    }
}

