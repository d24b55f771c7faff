// The daily routes list, its route window and the mass edit on the demo over the real HTTP
// channel, logged in as each side of the day's routes.
#include "distribution/routes/TfEdRutasDiarias.h"
#include "distribution/routes/TfEdicionMasivaRutasVehiculos.h"
#include "distribution/routes/TfManRutasDiarias.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridNavigator.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/TimeEdit.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/ServerTestClient.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>
#include <QtCore/QUuid>
#include <QtTest/QTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// One login with what the fixture puts into the session for it. admRutas is separate from the user
// type: it decides whether the fixture adds the AdmRutas row to the advanced profiles.
struct LoginRutas {
    const char* usuario;
    const char* agencia;
    const char* tipo;
    bool admRutas;
};
// The names tell the side of R01: its origin is sur and its destination norte. R03 goes the same
// way and R02 the opposite way, so one login can test both sides by changing the route. The other
// two logins are on neither side, and of these only the administrator sees the routes.
const LoginRutas sur{"SUR01", "000012", "1", false};
const LoginRutas norte{"NOR01", "000002", "1", false};
const LoginRutas administrador{"ADM01", "000001", "3", true};
const LoginRutas sucursal{"DEMO", "000001", "1", false};

// The list on the demo with its lookups, logged in as the login given, its profile giving the
// window "LE" (and "AdmRutas" when the login has it).
struct RutasEnDemo {
    // masSemilla holds extra rows for the demo data, one per line with tabs between the fields.
    // Tests use it to set a system variable such as MinMaxReqObs before anything reads it.
    explicit RutasEnDemo(const LoginRutas& login, const QString& masSemilla = QString()) : o(masSemilla, true)
    {
        // Login needs a variable for each output, but only its result and the error text are used
        // here. The session is filled from the login constant instead.
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tipo, v, url, e;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        // A session of its own: the demo user's stays on its client id.
        o.d->client.Message->setClientId(QUuid::createUuid());
        logged = o.d->client.ServicioLogin()->Login(QString::fromLatin1(login.usuario), u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s,
                                                    u"127.0.0.1"_s, false, QString(), perfil, cod, nom, age, cr, tipo, multi, v, url, dias,
                                                    duracion, demo, e);
        EXPECT_TRUE(logged) << login.usuario << ": " << e.toStdString();
        SesionActiva.CodUsuario = QString::fromLatin1(login.usuario);
        SesionActiva.CodAgencia = QString::fromLatin1(login.agencia);
        SesionActiva.TipoUsuario = QString::fromLatin1(login.tipo);
        // The session and both profile tables are ready before the list is made, so it opens with
        // the rights of this login. For a login without AdmRutas the advanced table is open but
        // empty; there is no row with a false value.
        DataModules::openLocal(o.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnControlRutasDiarias"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        QList<dataset::FieldValues> avanzados;
        if (login.admRutas)
            avanzados.append({{u"V_NOM"_s, u"AdmRutas"_s}, {u"V_VALOR"_s, u"True"_s}});
        DataModules::openLocal(o.d->client.tbPerfilesAv, avanzados);
        lista = std::make_unique<TfManRutasDiarias>();
        lista->setNomMenu(u"bbtnControlRutasDiarias"_s);
        lista->setCaptionMenu(u"Control rutas diarias"_s);
        lista->Crea();
        lista->show();
    }

    // Reads by row number, so the current record, which edita places with locate, is not moved.
    // The codes are sorted for the comparisons not to depend on the order of the rows.
    QStringList rutas() const
    {
        QStringList out;
        dataset::MemTable& t = fcdmMantenimientos->tbRutasDiarias;
        for (int i = 0; i < t.recordCount(); ++i)
            out.append(t.valueAt(i, t.fieldIndex(u"V_COD_RUTA"_s)).toString());
        out.sort();
        return out;
    }

    // Opens the route in its window and runs the step on it.
    void edita(const QString& ruta, const std::function<void(TfEdRutasDiarias&)>& paso)
    {
        ASSERT_TRUE(fcdmMantenimientos->tbRutasDiarias.locate(u"V_COD_RUTA"_s, ruta)) << ruta.toStdString();
        bool visto = false;
        alMostrarse<TfEdRutasDiarias>([&](TfEdRutasDiarias& f) {
            visto = true;
            paso(f);
        });
        lista->EditaRegistro();
        EXPECT_TRUE(visto);
    }

    // The vehicles of a route of today as the administrator reads them on the server.
    std::unique_ptr<dataset::MemTable> guardados(const QString& ruta)
    {
        servertest::ServerTestClient admin(*o.server);
        EXPECT_TRUE(admin.loginSimple(u"ADM01"_s, u"demo"_s));
        remoting::StringArray nombres;
        nombres.AddValue(u"RUTAS_VEHICULO_DIARIAS"_s);
        remoting::TableRequestInfoArray peticiones;
        remoting::TableRequestInfo& info = peticiones.AddNew();
        info.MaxRecords = -1;
        // The vehicles are asked for by date and route together, since the same route code exists
        // on several days: R01 has a route yesterday and another today.
        for (const auto& [nombre, valor] : {std::pair{u"D_FECHA"_s, core::Variant(core::DateTime::today())}, std::pair{u"V_COD_RUTA"_s, core::Variant(ruta)}}) {
            remoting::DataParameter& p = info.Parameters->AddNew();
            p.Name = nombre;
            p.Value = valor;
        }
        return servertest::loadTable(admin.mantenimientos->GetData(nombres, peticiones), u"RUTAS_VEHICULO_DIARIAS"_s);
    }

    // The list is last, so it is destroyed while its server and session still exist. The
    // constructor sets up o by name because the extra seed has to reach it as it is built.
    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o;
    bool logged = false;
    std::unique_ptr<TfManRutasDiarias> lista;
};

// campo must be a column of the vehicles' grid, as the column found is used without a check for
// null.
bool editable(TfEdRutasDiarias& f, const QString& campo)
{
    return f.grdVehiculos->columnByField(campo)->isEditable();
}

} // namespace

TEST(TfManRutasDiariasTest, TheListOpensOnTodayFilledWithTheRoutesOfTheLoginsPlatformAndF5Applies)
{
    // todas, salida and llegada are the routes expected for positions 0, 1 and 2 of the platform
    // choice. For the two platforms, salida and llegada split todas with no route in both. The
    // administrator sees all three routes but has none leaving or arriving, because its branch is
    // no platform of theirs.
    const struct {
        const char* what;
        LoginRutas login;
        QStringList todas;
        QStringList salida;
        QStringList llegada;
    } cases[] = {
        {"a platform", sur, {u"R01"_s, u"R02"_s, u"R03"_s}, {u"R01"_s, u"R03"_s}, {u"R02"_s}},
        {"the other platform", norte, {u"R01"_s, u"R02"_s, u"R03"_s}, {u"R02"_s}, {u"R01"_s, u"R03"_s}},
        {"an administrator at a branch that is no platform", administrador, {u"R01"_s, u"R02"_s, u"R03"_s}, {}, {}},
        {"a branch that is neither platform", sucursal, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RutasEnDemo r(c.login);
        ASSERT_TRUE(r.logged);
        TfManRutasDiarias& l = *r.lista;
        ASSERT_TRUE(l.deFecha->date());
        EXPECT_EQ(l.deFecha->date()->date(), QDate::currentDate());
        EXPECT_EQ(r.rutas(), c.todas) << "filled at once";
        // Changing the choice is followed each time by a different way to apply it: F5 on the
        // date, F5 on the grid and then the button. All three must refill the list.
        l.rgPlataformas->setItemIndex(1);
        QTest::keyClick(l.deFecha, Qt::Key_F5);
        EXPECT_EQ(r.rutas(), c.salida);
        l.rgPlataformas->setItemIndex(2);
        QTest::keyClick(l.grdManBaseDatosVista(), Qt::Key_F5);
        EXPECT_EQ(r.rutas(), c.llegada);
        l.rgPlataformas->setItemIndex(0);
        l.deFecha->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(-1)));
        l.bAplicar->click();
        // Yesterday holds only R01, which both platforms and the administrator may see. The branch
        // outside the routes gets nothing on that day either.
        EXPECT_EQ(r.rutas(), c.todas.isEmpty() ? QStringList() : QStringList{u"R01"_s}) << "yesterday";
    }
}

// The changeover time "06:00": yesterday's routes a minute before it, today's from it. The suite runs
// it with the clock of libfaketime at 05:59:30 and at 06:00 (tests/distribution/CMakeLists.txt).
TEST(TfManRutasDiariasTest, AroundTheChangeoverTimeTheListOpensOnYesterdayThenToday)
{
    // Each side has a window of one minute, with the start included and the end left out: 05:59:30
    // counts as before and 06:00:00 as after. At another hour the test is skipped, as it cannot
    // tell the two cases apart.
    const QTime ahora = QTime::currentTime();
    const bool antes = ahora >= QTime(5, 59) && ahora < QTime(6, 0);
    const bool despues = ahora >= QTime(6, 0) && ahora < QTime(6, 1);
    if (!antes && !despues)
        GTEST_SKIP() << "the clock is not about six";
    RutasEnDemo r(sur, u"row\tCONS_SIS_VAR_ADM\tV_NOM=HoraCambioRuta\tV_VALOR=06:00\n"_s);
    ASSERT_TRUE(r.lista->deFecha->date());
    EXPECT_EQ(r.lista->deFecha->date()->date(), QDate::currentDate().addDays(antes ? -1 : 0));
    // The number of routes confirms that the date was applied and not just shown: R01 alone for
    // yesterday, three routes for today.
    EXPECT_EQ(r.rutas(), antes ? QStringList{u"R01"_s} : (QStringList{u"R01"_s, u"R02"_s, u"R03"_s}));
}

TEST(TfManRutasDiariasTest, TheListOffersOnlyEditingWithItsCaptionsAndKeyHelp)
{
    RutasEnDemo r(sur);
    TfManRutasDiarias& l = *r.lista;
    EXPECT_EQ(l.windowTitle(), u"Rutas diarias"_s);
    for (const char16_t* oculto : {u"bbtnNuevo", u"bbtnBorrar", u"bbtnImprimir", u"bbtnCopiar", u"bbtnRefrescar", u"bbtnOK", u"bbtnCancela"})
        EXPECT_FALSE(l.boton(QString::fromUtf16(oculto))->isVisible()) << QString::fromUtf16(oculto).toStdString();
    EXPECT_TRUE(l.boton(u"bbtnEditar"_s)->isVisible());
    EXPECT_EQ(l.rgPlataformas->title(), u" Plataformas "_s);
    QStringList items;
    for (int i = 0; i < l.rgPlataformas->itemCount(); ++i)
        items.append(l.rgPlataformas->button(i)->text());
    EXPECT_EQ(items, (QStringList{u"Todas"_s, u"Salida"_s, u"Llegada"_s}));
    EXPECT_EQ(l.bAplicar->text(), u"&Aplicar"_s);
    QStringList titulos;
    for (const widgets::GridColumn* c : l.grdManBaseDatosVista()->columns())
        titulos.append(c->caption());
    EXPECT_EQ(titulos, (QStringList{u"Código ruta"_s, u"Nombre ruta"_s, u"Plataforma origen"_s, u"Nombre plataforma origen"_s,
                                    u"Plataforma destino"_s, u"Nombre plataforma destino"_s}));
    const QString campos = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    // The date's help is the common text with its F3 put in front, so the shared part is written
    // once. The grid and the button have texts of their own.
    const std::pair<QObject*, QString> ayudas[] = {
        {l.grManBase(), u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s},
        {l.deFecha, u"[F3] Buscar fecha, "_s + campos},
        {l.rgPlataformas, campos},
        {l.bAplicar, u"[F5] Aplicar filtro"_s},
    };
    for (const auto& [control, ayuda] : ayudas)
        EXPECT_EQ(l.AyudaTeclado(control), ayuda) << control->objectName().toStdString();
}

TEST(TfEdRutasDiariasTest, EachSideLocksTheOthersColumnsAndOnlyAnAdministratorClosesOrSavesAClosedRoute)
{
    const QStringList salida{u"SD_HORA_SALIDA"_s, u"V_MATRICULA"_s, u"F_CAPACIDAD"_s, u"B_NO_VIAJA"_s};
    const QStringList llegada{u"SD_HORA_LLEGADA"_s, u"V_PRECINTO"_s, u"V_OBS"_s};
    // On an open route each side edits its own columns, and cannot tick the route as closed. On
    // the closed R03 the origin finds the columns and the tick enabled, but Accept is not, so
    // nothing can be saved. An administrator has everything enabled in both.
    const struct {
        const char* what;
        LoginRutas login;
        const char* ruta;
        bool salidaEditable;
        bool llegadaEditable;
        bool cerrada;
        bool acepta;
    } cases[] = {
        {"the origin", sur, "R01", true, false, false, true},
        {"the destination", norte, "R01", false, true, false, true},
        {"an administrator", administrador, "R01", true, true, true, true},
        {"the origin of a closed route", sur, "R03", true, true, true, false},
        {"an administrator on a closed route", administrador, "R03", true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RutasEnDemo r(c.login);
        r.edita(QString::fromLatin1(c.ruta), [&](TfEdRutasDiarias& f) {
            EXPECT_EQ(f.windowTitle(), u"Edición rutas diarias"_s);
            EXPECT_EQ(f.Vehiculos().recordCount(), QString::fromLatin1(c.ruta) == u"R01" ? 2 : 1);
            for (const QString& campo : salida)
                EXPECT_EQ(editable(f, campo), c.salidaEditable) << campo.toStdString();
            for (const QString& campo : llegada)
                EXPECT_EQ(editable(f, campo), c.llegadaEditable) << campo.toStdString();
            for (const QString& campo : {u"V_COD_USU_ALTA"_s, u"D_FEC_HORA_ALTA"_s, u"B_DOBLAJE"_s})
                EXPECT_FALSE(editable(f, campo)) << campo.toStdString();
            // Right from the row's first cell to its last passes over the locked columns only.
            widgets::GridSite* site = f.grdVehiculos->site();
            site->setFocus();
            f.grdVehiculos->setFocusedRow(0);
            QStringList pasadas;
            // The focused column is noted before each press, and there are as many presses as
            // columns, hidden ones included. The focus may therefore stay on the last cell and
            // repeat its name, which does no harm because only presence is checked.
            for (int i = 0; i < f.grdVehiculos->columns().size(); ++i) {
                if (const widgets::GridColumn* columna = f.grdVehiculos->focusedColumn())
                    pasadas.append(columna->fieldName());
                QTest::keyClick(site, Qt::Key_Right);
            }
            for (const QString& campo : salida)
                EXPECT_EQ(pasadas.contains(campo), c.salidaEditable) << campo.toStdString();
            for (const QString& campo : llegada)
                EXPECT_EQ(pasadas.contains(campo), c.llegadaEditable) << campo.toStdString();
            for (const QString& campo : {u"V_COD_USU_ALTA"_s, u"D_FEC_HORA_ALTA"_s})
                EXPECT_FALSE(pasadas.contains(campo)) << campo.toStdString();
            // B_DOBLAJE is not editable, as checked above, yet the cursor stops on it. Not being
            // editable and being passed over are thus two separate things, and the two audit
            // columns have both.
            EXPECT_TRUE(pasadas.contains(u"B_DOBLAJE"_s)) << "shown, not typed, and not locked";
            EXPECT_EQ(f.chkCerrada->isEnabled(), c.cerrada);
            EXPECT_EQ(f.bAcepta()->isEnabled(), c.acepta);
            // The invoice code and the cost depend on AdmRutas alone, not on the side of the route
            // or on its being closed.
            for (const QString& campo : {u"V_COD_FACTU"_s, u"F_COSTE"_s})
                EXPECT_EQ(f.grdVehiculos->columnByField(campo)->isVisible(), c.login.admRutas) << campo.toStdString();
            EXPECT_FALSE(f.barBotones()->isVisible());
            EXPECT_FALSE(f.barCambioRegistro()->isVisible());
            EXPECT_EQ(f.AyudaTeclado(f.chkCerrada), u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
        });
    }
}

// The destination accepts R01 twice in the same window. Vehicle 2 has arrived late without
// remarks, so the first attempt is refused with its name. The second one passes once the remarks
// are there.
TEST(TfEdRutasDiariasTest, ALateArrivalNeedsRemarksBeforeTheRouteAndItsVehiclesAreSaved)
{
    RutasEnDemo r(norte);
    MessageBoxRecorder cajas;
    r.edita(u"R01"_s, [&](TfEdRutasDiarias& f) {
        f.bAcepta()->click();
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
        // The box shows each carriage return as a line break.
        EXPECT_EQ(cajas.boxes()[0].text, u"Debe indicar observaciones para los siguientes vehiculos: \nCamión Sur 2\n"_s)
            << cajas.boxes()[0].text.toStdString();
        EXPECT_TRUE(f.isVisible()) << "the window stays open";

        dataset::MemTable& v = f.Vehiculos();
        ASSERT_TRUE(v.locate(u"I_ID"_s, 2));
        v.edit();
        v.setValue(u"V_OBS"_s, u"Retenido en la A-4"_s);
        v.setValue(u"V_PRECINTO"_s, u"P-0002"_s);
        // The post puts the typed values into the table before Accept, so the check for remarks
        // and the save both work on a finished row.
        v.post();
        f.bAcepta()->click();
        // The recorder is the one from the first attempt, so a count still at 1 means that the
        // second one raised no box.
        EXPECT_EQ(cajas.boxes().size(), 1) << cajas.texts().join(u" | "_s).toStdString();
        EXPECT_FALSE(f.isVisible());
    });
    auto guardados = r.guardados(u"R01"_s);
    // Read back from the server, because the window's own table would show the remarks even if
    // they had not been sent.
    ASSERT_TRUE(guardados->locate(u"I_ID"_s, 2));
    EXPECT_EQ(guardados->value(u"V_OBS"_s).toString(), u"Retenido en la A-4"_s);
    EXPECT_EQ(guardados->value(u"V_PRECINTO"_s).toString(), u"P-0002"_s);
}

TEST(TfEdRutasDiariasTest, RemarksAreNotAskedOfTheOriginNorWithoutOrWithAZeroLimit)
{
    // Both cases accept R01 with the same late vehicle that stops the destination in the test
    // before. What changes is the side in the first case and the limit in the second, where 0
    // means that remarks are not asked for.
    const struct {
        const char* what;
        LoginRutas login;
        const char* semilla;
    } cases[] = {
        {"the origin", sur, ""},
        {"a zero limit", norte, "row\tCONS_VAR_GEN\tV_NOM=MinMaxReqObs\tV_VALOR=0\tV_TIPO=S\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RutasEnDemo r(c.login, QString::fromUtf8(c.semilla));
        MessageBoxRecorder cajas;
        r.edita(u"R01"_s, [&](TfEdRutasDiarias& f) {
            f.bAcepta()->click();
            EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u" | "_s).toStdString();
            EXPECT_FALSE(f.isVisible());
        });
    }
}

TEST(TfEdRutasDiariasTest, ALimitThatIsNoWholeNumberRefusesTheSaveNamingTheVariable)
{
    // The value 1,5 has to be refused, not cut to 1. NOR01 is the origin of R02, so the limit is
    // read even for the side that is not asked for remarks.
    RutasEnDemo r(norte, u"row\tCONS_VAR_GEN\tV_NOM=MinMaxReqObs\tV_VALOR=1,5\tV_TIPO=S\n"_s);
    MessageBoxRecorder cajas;
    r.edita(u"R02"_s, [&](TfEdRutasDiarias& f) {
        f.bAcepta()->click();
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
        EXPECT_TRUE(cajas.boxes()[0].text.contains(u"\"MinMaxReqObs\""_s)) << cajas.boxes()[0].text.toStdString();
        EXPECT_TRUE(f.isVisible());
    });
}

TEST(TfEdRutasDiariasTest, WhenTheVehiclesFailAfterTheRouteItSaysSoAndShowsTheStoredVehicles)
{
    RutasEnDemo r(administrador);
    MessageBoxRecorder cajas;
    r.edita(u"R02"_s, [&](TfEdRutasDiarias& f) {
        // Both the route and a vehicle are changed so that Accept has two saves to make. The
        // route's goes first and must succeed for the second to fail on its own.
        f.tabla()->edit();
        f.tabla()->setValue(u"V_NOM"_s, u"Norte - Sur directa"_s);
        dataset::MemTable& v = f.Vehiculos();
        ASSERT_TRUE(v.locate(u"I_ID"_s, 3));
        v.edit();
        v.setValue(u"V_MATRICULA"_s, u"0000ZZZ"_s);
        v.post();
        // Another session removes the vehicle meanwhile.
        {
            servertest::ServerTestClient otra(*r.o.server);
            ASSERT_TRUE(otra.loginSimple(u"ADM01"_s, u"demo"_s));
            dataset::Delta delta;
            delta.tableName = u"RUTAS_VEHICULO_DIARIAS"_s;
            // The delete carries only the three key fields, enough to find the row: today, R02 and
            // vehicle 3. It goes through a second login on the same server, so the window's table
            // knows nothing of it.
            delta.fields = {dataset::Field(u"D_FECHA"_s, dataset::FieldType::DateTime, 0, dataset::FieldFlag::Key),
                            dataset::Field(u"V_COD_RUTA"_s, dataset::FieldType::String, 10, dataset::FieldFlag::Key),
                            dataset::Field(u"I_ID"_s, dataset::FieldType::Integer, 0, dataset::FieldFlag::Key)};
            delta.changes = {dataset::DeltaChange{1, dataset::ChangeType::Delete, dataset::ChangeStatus::Pending, {},
                                                  {core::DateTime::today(), u"R02"_s, 3}, {}}};
            otra.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta));
        }
        f.bAcepta()->click();
        // The failure brings its own box before the explanation, and the number of earlier boxes
        // is left open. Only the last text is fixed.
        ASSERT_GE(cajas.boxes().size(), 2u) << cajas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(cajas.boxes().last().text,
                  u"Los datos de la ruta se han guardado, pero no los de sus vehículos. Se muestran los vehículos guardados."_s);
        EXPECT_TRUE(f.isVisible());
        // Vehicle 3 was the only one of R02, so reading again leaves the table empty. The change
        // to its plate is dropped with it, and a later Accept would not try to send it again.
        EXPECT_EQ(v.recordCount(), 0) << "read again";
        EXPECT_FALSE(v.hasChanges());
    });
    ASSERT_TRUE(fcdmMantenimientos->tbRutasDiarias.locate(u"V_COD_RUTA"_s, u"R02"_s));
    servertest::ServerTestClient admin(*r.o.server);
    ASSERT_TRUE(admin.loginSimple(u"ADM01"_s, u"demo"_s));
    // Asks the server through a new client, since the local table would show the new name whether
    // or not the route had been saved.
    const auto rutas = servertest::loadTable(
        admin.mantenimientos->TraeRegAddSQL(u"RUTAS_DIARIAS"_s, servertest::strings({}), servertest::variants({}), u" where RD.V_COD_RUTA = 'R02'"_s),
        u"RUTAS_DIARIAS"_s);
    EXPECT_EQ(rutas->value(u"V_NOM"_s).toString(), u"Norte - Sur directa"_s) << "the route was saved";
}

TEST(TfEdRutasDiariasTest, OnlyDoublingVehiclesAreDeletedAndTheDestinationAddsNone)
{
    RutasEnDemo r(norte);
    MessageBoxRecorder cajas;
    r.edita(u"R01"_s, [&](TfEdRutasDiarias& f) {
        widgets::GridNavigator* nav = f.grdVehiculos->navigator();
        // Neither vehicle of R01 is a doubling one, so the delete is refused and both rows stay.
        nav->button(widgets::GridNavigator::Delete)->click();
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Información"_s);
        EXPECT_EQ(cajas.boxes()[0].text, u"Solo se pueden borrar los vehiculos con doblaje"_s);
        EXPECT_EQ(cajas.boxes()[0].icon, QMessageBox::Question);
        EXPECT_EQ(f.Vehiculos().recordCount(), 2);
        nav->run(widgets::GridNavigator::Append);
        ASSERT_EQ(cajas.boxes().size(), 2);
        EXPECT_EQ(cajas.boxes()[1].text, u"La plataforma de destino no puede insertar doblaje"_s);
        // The insertion must be refused before it starts: a table left in Insert would hold a
        // half-made row that Accept might then try to save.
        EXPECT_EQ(f.Vehiculos().state(), dataset::MemTable::State::Browse);
        EXPECT_EQ(f.Vehiculos().recordCount(), 2);
    });
}

TEST(TfEdRutasDiariasTest, TheOriginAddsADoublingVehicleThatItMayDeleteAgain)
{
    RutasEnDemo r(sur);
    // The recorder answers Yes so that a question asked on deleting the vehicle does not stop it.
    MessageBoxRecorder cajas(QMessageBox::Yes);
    r.edita(u"R01"_s, [&](TfEdRutasDiarias& f) {
        dataset::MemTable& v = f.Vehiculos();
        f.grdVehiculos->navigator()->run(widgets::GridNavigator::Append);
        ASSERT_EQ(v.state(), dataset::MemTable::State::Insert) << cajas.texts().join(u" | "_s).toStdString();
        EXPECT_TRUE(v.value(u"B_DOBLAJE"_s).toBool());
        EXPECT_EQ(v.value(u"V_COD_USU_ALTA"_s).toString(), u"SUR01"_s);
        // A new vehicle carries a negative id until it is saved, so it cannot clash with a stored
        // one. The server then gives it a positive id, as the read after Accept checks.
        EXPECT_LT(v.value(u"I_ID"_s).toInt(), 0);
        v.setValue(u"V_DES"_s, u"Refuerzo"_s);
        v.post();
        f.bAcepta()->click();
        EXPECT_FALSE(f.isVisible()) << cajas.texts().join(u" | "_s).toStdString();
    });
    auto guardados = r.guardados(u"R01"_s);
    ASSERT_TRUE(guardados->locate(u"V_DES"_s, u"Refuerzo"_s));
    EXPECT_GT(guardados->value(u"I_ID"_s).toInt(), 0);
    EXPECT_TRUE(guardados->value(u"B_DOBLAJE"_s).toBool());

    // The window is opened a second time, so the vehicle deleted is the stored one with its final
    // id, not a row that was still pending.
    r.edita(u"R01"_s, [&](TfEdRutasDiarias& f) {
        ASSERT_TRUE(f.Vehiculos().locate(u"V_DES"_s, u"Refuerzo"_s));
        // Empties the recorder so that the text shown on a failure comes from this delete alone.
        cajas.clear();
        f.grdVehiculos->navigator()->button(widgets::GridNavigator::Delete)->click();
        EXPECT_EQ(f.Vehiculos().recordCount(), 2) << cajas.texts().join(u" | "_s).toStdString();
        f.bAcepta()->click();
    });
    // Back to the two vehicles of the demo data, read from the server, so the delete was saved as
    // well and not only taken off the grid.
    EXPECT_EQ(r.guardados(u"R01"_s)->recordCount(), 2);
}

TEST(TfEdicionMasivaRutasVehiculosTest, TheOriginWritesOnlyTheCapacityIntoEveryVehicleAndLettersAreRefused)
{
    // The amounts show in the regional settings of the clerks' machines, whatever this one's.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // The default locale belongs to the whole process. The guard puts it back however the test
    // ends, including an ASSERT that returns early, so that later tests are not affected.
    const auto restaura = qScopeGuard([&] { QLocale::setDefault(antes); });
    RutasEnDemo r(sur);
    MessageBoxRecorder cajas;
    r.edita(u"R01"_s, [&](TfEdRutasDiarias& f) {
        bool mostrada = false;
        // This step is set up inside the one for the route window, because the mass edit only
        // opens from its bMasivo button. mostrada then proves that it did open.
        alMostrarse<TfEdicionMasivaRutasVehiculos>([&](TfEdicionMasivaRutasVehiculos& m) {
            mostrada = true;
            EXPECT_EQ(m.windowTitle(), u"Edición masiva rutas vehículos"_s);
            EXPECT_FALSE(m.pnLlegada->isVisible());
            EXPECT_TRUE(m.pnSalida->isVisible());
            EXPECT_FALSE(m.ceCoste->isVisible()) << "no AdmRutas";
            EXPECT_EQ(m.ceCapacidad->text(), u"0,00 €"_s);
            const QString campos = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
            const std::pair<QObject*, QString> ayudas[] = {
                {m.ceCapacidad, campos}, {m.teHoraSalida, campos}, {m.mObservaciones, campos},
                {m.bAcepta, u"[F12] Aceptar, [Esc] Cancelar"_s}, {m.bCancela, u"[Esc] Cancelar, [F12] Aceptar"_s}};
            for (const auto& [control, ayuda] : ayudas)
                EXPECT_EQ(m.AyudaTeclado(control), ayuda) << control->objectName().toStdString();
            EXPECT_EQ(m.bAcepta->text(), u"Aceptar"_s);
            EXPECT_EQ(m.bCancela->text(), u"Cancelar"_s);
            m.ceCapacidad->setFocus();
            // Everything is selected so that typing replaces the "0,00 €" shown. Of "3a0b" only
            // the digits are taken, which leaves 30.
            m.ceCapacidad->selectAll();
            QTest::keyClicks(m.ceCapacidad, u"3a0b"_s);
            EXPECT_EQ(m.ceCapacidad->text(), u"30"_s) << "letters are not taken";
            m.bAcepta->click();
            EXPECT_TRUE(cajas.boxes().isEmpty());
            EXPECT_FALSE(m.isVisible());
        });
        f.bMasivo->click();
        EXPECT_TRUE(mostrada);
        dataset::MemTable& v = f.Vehiculos();
        // R01 has two vehicles, and both must have the new capacity, not just the one that was
        // current when the button was pressed.
        for (v.first(); !v.eof(); v.next()) {
            EXPECT_DOUBLE_EQ(v.value(u"F_CAPACIDAD"_s).toDouble(), 30);
        }
        ASSERT_TRUE(v.locate(u"I_ID"_s, 1));
        // The departure time, the remarks and the rest were left alone in the mass edit, so only
        // F_CAPACIDAD is written. This similar field keeps its 18.
        EXPECT_DOUBLE_EQ(v.value(u"F_CAPACIDAD_SALIDA"_s).toDouble(), 18) << "the other fields kept";
        EXPECT_TRUE(v.hasChanges()) << "pending until the route is accepted";
        // Accepting the mass edit changes only the table of the route window. Cancelling that
        // window discards the 30, and the server still gives 20.
        f.bCancela()->click();
    });
    EXPECT_DOUBLE_EQ(r.guardados(u"R01"_s)->value(u"F_CAPACIDAD"_s).toDouble(), 20) << "cancelled";
}
