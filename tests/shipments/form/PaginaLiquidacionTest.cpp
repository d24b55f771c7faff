/*
 * Exercises the settlement page of the shipment form at two levels. Against a demo server,
 * fixtures log in, fill the global session record SesionActiva and open a shipment with AbreEnvio,
 * so what the server zeroes, fetches and executes is checked together with what the page shows. On
 * its own, the page runs over local tables, and a callback takes the place of the fetch, recording
 * each request and filling the tables. At both levels the user type and branch in SesionActiva
 * decide which settlements are seen, so they have to be set before the page applies its rules.
 * Results are read back through edits found by object name, the fields they are bound to, the
 * tables and the server's call log.
 */
#include "shipments/form/PaginaLiquidacion.h"

#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/remoting/BinMessage.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataLink.h"
#include "service/ILoginService.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/TfEnvios.h"
#include "shipments/form/TfLiqCargosRep.h"
#include "shipments/form/TfLiqCargosSop.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/shipments/form/ContextoPaginaSola.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace shipmentstest;
using dataset::MemTable;
using widgets::CurrencyEdit;
using envios::PaginaLiquidacion;

namespace {

// A branch user of the demo shipment's destination branch (000002) only.
const QString liquidacionEnvioSeed = u"login\tdemodes\tkind=user\tcod=DES02\tnom=Usuario de "
                                     u"destino\tpass=demo\tage=000002\ttipo=1"
                                     "\tmultidel=0\n"_s;

// Cargo keeps the login that the demo server fixture has already made; the others log in again,
// each through the login call of its own kind.
enum class Quien { Cargo, Destino, Administrador, Cliente, Departamento };

// The demo server with its lookups (second branch, settlement charges), logged in as one of the demo's users
// with the session record set as the login window sets it.
struct LiquidacionEnvioFixture {
    // The order matters: log in, fill the session record, then open the shipment, because the page
    // reads the user type and branch from that record. masSemilla is appended to the branch user's
    // line, which ends in a newline, so extra seed lines can follow it directly.
    explicit LiquidacionEnvioFixture(Quien quien, const QString& masSemilla = QString()) : s(liquidacionEnvioSeed + masSemilla, true)
    {
        // Out parameters of the three login calls. Their results are not used: the session record
        // below is written from literals, so a case does not depend on what the server returns
        // here.
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tipo, version, url, error;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        ILoginService& login = *s.d->client.ServicioLogin();
        // SesionActiva is global and outlives a fixture, so the user and customer codes of the
        // previous case are cleared before this one sets its own.
        SesionActiva.CodUsuario.clear();
        SesionActiva.CodCliente.clear();
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.DecimalesMoneda = 2;
        // Only a case that logs in a second time on this client takes a new client id first; Cargo
        // goes on with the existing login.
        if (quien != Quien::Cargo)
            clienttest::renewClientId(s.d->client);
        switch (quien) {
        case Quien::Cargo:
            entrado = s.loggedIn;
            break;
        case Quien::Destino:
        case Quien::Administrador: {
            const bool destino = quien == Quien::Destino;
            // Both branch user and administrator come through this call and differ only in the
            // user code; the type and branch written afterwards make the difference for the page.
            entrado = login.Login(destino ? u"DES02"_s : u"ADM01"_s, u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false,
                                  QString(), perfil, cod, nom, age, cr, tipo, multi, version, url, dias, duracion, demo, error);
            SesionActiva.TipoUsuario = destino ? u"1"_s : u"3"_s;
            SesionActiva.CodUsuario = destino ? u"DES02"_s : u"ADM01"_s;
            SesionActiva.CodAgencia = destino ? u"000002"_s : u"000001"_s;
            break;
        }
        case Quien::Cliente:
            // The out parameters come in another order than in Login: the branch is filled before
            // the code and the name.
            entrado = login.LoginCli(u"000001"_s, u"00001"_s, u"demo"_s, false, QString(), QString(), perfil, age, cod, nom, cr, version,
                                     url, dias, duracion, demo, error);
            SesionActiva.TipoLogin = LoginKind::Customer;
            SesionActiva.TipoUsuario = u"4"_s;
            SesionActiva.CodCliente = u"00001"_s;
            break;
        case Quien::Departamento: {
            QString cli;
            entrado = login.LoginDep(u"000001"_s, u"00001"_s, u"DEP1"_s, u"demo"_s, false, QString(), QString(), perfil, age, cli, cod, nom,
                                     cr, version, url, dias, duracion, demo, error);
            SesionActiva.TipoLogin = LoginKind::Department;
            SesionActiva.TipoUsuario = u"5"_s;
            SesionActiva.CodCliente = u"00001"_s;
            SesionActiva.CodDepartamento = u"DEP1"_s;
            break;
        }
        }
        // The form opens on the shipment's own tab, not on the settlement, so each test loads or
        // shows the settlement itself.
        AbreEnvio(u"000001"_s, u"000001"_s, u"0000001003"_s, TModoApertura::moaEnvio, u"tsEnvio"_s);
    }
    // Dereferences the registered form unchecked, so it may be called only once AbreEnvio has made
    // one.
    TfEnvios& form() const { return *EnviosRegistrados::formulario(); }
    PaginaLiquidacion& liquidacion() const { return form().Liquidacion(); }
    bool panelClienteHabilitado() const
    {
        return liquidacion().findChild<QWidget*>(QString::fromUtf16(PaginaLiquidacion::PanelCliente))->isEnabled();
    }
    // Gives the first match, or null if the tab has no edit of that name. valor and campo
    // dereference the result, so they take only names that exist.
    widgets::CurrencyEdit* edit(const QString& nombre) const
    {
        // The tab's own edit (a test may add others of the name elsewhere).
        for (auto* e : form().Pestana(u"tsLiquidacion"_s)->findChildren<widgets::CurrencyEdit*>(nombre))
            return e;
        return nullptr;
    }
    double valor(const QString& nombre) const { return edit(nombre)->value().toDouble(); }
    // The bound field tells a hidden amount from one that happens to be zero: a hidden one is
    // bound to CF_CERO, whatever the row holds. It works only for data-bound edits.
    QString campo(const QString& nombre) const { return edit(nombre)->dataLink()->fieldName(); }

    // Declared before registrados, which is built from its client. Members are built in this order
    // and destroyed in reverse, so the server outlives the form registration.
    OnDemoServer s;
    EnviosRegistrados registrados{s.d->client};
    bool entrado = false;
};

} // namespace

// The demo shipment 000001 000001 0000001003 goes from branch 000001 to 000002: customer price 14.5 with
// charges of 12 (the first of its two), delivery settled twice (the second: 7.25 and one increment of 1.5)
// with charges of 12, pickup 4.1 with charges of 2.5.
TEST(PaginaLiquidacion, EachUserTypeSeesOnlyItsSettlementsAndReadsZeroElsewhere)
{
    // A login and the settlements it should see. The shipment is charged and sent by 000001 and
    // delivered by 000002, so Cargo sees the customer and pickup settlements, Destino only the
    // delivery, and the administrator all three.
    struct Caso {
        const char* nombre;
        Quien quien;
        bool cliente, distribucion, recogida;
    };
    const Caso casos[] = {
        {"branch user of the charge and origin branch", Quien::Cargo, true, false, true},
        {"branch user of the destination branch only", Quien::Destino, false, true, false},
        {"administrator", Quien::Administrador, true, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        LiquidacionEnvioFixture f(c.quien);
        ASSERT_TRUE(f.entrado);
        ASSERT_EQ(fcdmMantenimientos->tbEnvios.recordCount(), 1);
        // Showing the page loads the settlements, sets the three visibility flags and fills the
        // computed totals, which the checks below rely on.
        f.liquidacion().Muestra();
        EXPECT_EQ(f.liquidacion().VerLiqCliente(), c.cliente);
        EXPECT_EQ(f.liquidacion().VerLiqDistribucion(), c.distribucion);
        EXPECT_EQ(f.liquidacion().VerLiqRecogida(), c.recogida);
        EXPECT_TRUE(f.panelClienteHabilitado());

        // Hidden amounts read the zero field; the server zeroed what it sent too.
        for (const char* e : {"cedbPrecio", "cedbNumInc", "cedbTotalInc", "cedbNumCargos", "cedbTotalCargos"})
            EXPECT_EQ(f.campo(QString::fromLatin1(e)) == u"CF_CERO", !c.cliente) << e;
        // Comparing two conditions checks both directions: a hidden settlement must be on the zero
        // field and a visible one must not be.
        EXPECT_EQ(f.campo(u"cedbTotalCargosDis"_s) == u"CF_CERO", !c.distribucion);
        EXPECT_EQ(f.campo(u"cedbTotalCargosRec"_s) == u"CF_CERO", !c.recogida);
        // These read the tables, not the edits: for a user who may not see an amount the row
        // itself must hold 0, so rebinding an edit would reveal nothing.
        EXPECT_NEAR(fcdmMantenimientos->tbLiqCli.value(u"F_PRECIO"_s).toDouble(), c.cliente ? 14.5 : 0, 0.005);
        EXPECT_NEAR(fcdmConsultas->tbConsLiqCargosRepD.value(u"F_TOTAL"_s).toDouble(), c.distribucion ? 12 : 0, 0.005);

        const bool visibles[] = {c.cliente, c.distribucion, c.recogida};
        // Each total is price plus increments plus charges. Customer: 14.5 + 12 = 26.5; delivery:
        // 7.25 + 1.5 + 12 = 20.75; pickup: 4.1 + 2.5 = 6.6. grupo indexes visibles, so both must
        // keep the same order.
        const struct {
            const char* edit;
            int grupo; // customer, delivery, pickup
            double valor;
        } importes[] = {
            {"cedbPrecio", 0, 14.5},       {"cedbNumInc", 0, 1},     {"cedbTotalCargos", 0, 12}, {"ceTotal", 0, 26.5},
            {"cePrecioDis", 1, 7.25},      {"ceNumIncDis", 1, 1},    {"cePrecioIncDis", 1, 1.5}, {"ceTotalIncDis", 1, 1.5},
            {"cedbTotalCargosDis", 1, 12}, {"ceTotalDis", 1, 20.75}, {"cePrecioRec", 2, 4.1},    {"cedbTotalCargosRec", 2, 2.5},
            {"ceTotalRec", 2, 6.6},
        };
        // Each amount is expected in full or as 0, never partly: a user who sees only the delivery
        // has 20.75 in ceTotalDis and 0 in ceTotal and ceTotalRec.
        for (const auto& i : importes)
            EXPECT_NEAR(f.valor(QString::fromLatin1(i.edit)), visibles[i.grupo] ? i.valor : 0, 0.005) << i.edit;
    }
}

TEST(PaginaLiquidacion, CustomersAndDepartmentsKeepTheDesignedBindingsAndNeverGetCourierAmounts)
{
    for (const Quien quien : {Quien::Cliente, Quien::Departamento}) {
        SCOPED_TRACE(quien == Quien::Cliente ? "customer" : "department");
        LiquidacionEnvioFixture f(quien);
        ASSERT_TRUE(f.entrado);
        ASSERT_EQ(fcdmMantenimientos->tbEnvios.recordCount(), 1);
        f.liquidacion().CargaLiquidacion();
        const PaginaLiquidacion& pagina = f.liquidacion();
        // For these two user types all three flags are false, yet this does not mean the zero
        // field: the edits stay on the fields they were designed with, as the next checks show.
        EXPECT_FALSE(pagina.VerLiqCliente() || pagina.VerLiqDistribucion() || pagina.VerLiqRecogida());
        EXPECT_EQ(f.campo(u"cedbPrecio"_s), u"F_PRECIO"_s);
        EXPECT_EQ(f.campo(u"cedbTotalCargosDis"_s), u"F_TOTAL"_s);
        EXPECT_NEAR(f.valor(u"cedbPrecio"_s), 14.5, 0.005);
        EXPECT_TRUE(f.edit(u"ceTotal"_s)->value().isNull()) << "no total is computed";
        const MemTable& proveedoras = fcdmMantenimientos->tbLiqProve;
        // Two delivery settlements and one pickup make the three rows. Since the bindings are not
        // switched to the zero field for these users, the amounts have to arrive as 0 in every
        // row.
        ASSERT_EQ(proveedoras.recordCount(), 3);
        for (int fila = 0; fila < proveedoras.recordCount(); ++fila)
            for (const QString& campo : {u"F_PRECIO"_s, u"F_PRECIO_INC"_s, u"F_TOTAL_INC"_s})
                EXPECT_EQ(proveedoras.valueAt(fila, proveedoras.fieldIndex(campo)).toDouble(), 0) << campo.toStdString();
    }
}

TEST(PaginaLiquidacion, TheChargesGoInOneRequestByTheShortCodeAndTheCustomerSettlementOnlyWhileClosed)
{
    LiquidacionEnvioFixture f(Quien::Administrador);
    ASSERT_TRUE(f.entrado);
    f.liquidacion().CargaLiquidacion();
    // The first load has opened the customer settlement and made its own requests; clearing the
    // log leaves only what the two calls below send.
    f.s.server->clearCallLog();
    f.liquidacion().CargaLiqCargos();
    f.liquidacion().CargaLiqCli();
    EXPECT_EQ(f.s.fetches(), QStringList{u"GetDataTablas CONS_LIQ_CARGOS_SOP,CONS_LIQ_CARGOS_REP_R,CONS_LIQ_CARGOS_REP_D"_s})
        << "the customer settlement is open: not fetched again";
    TfcdmConsultas& c = *fcdmConsultas;
    // Writes a table's parameters as name=value, sorted by text, so the comparison does not depend
    // on the order in which they were set.
    const auto parametros = [](const MemTable& t) {
        QStringList out;
        for (const auto& p : t.params())
            out.append(p.name + u'=' + p.value.toString());
        out.sort();
        return out.join(u',');
    };
    // The short code is one branch code followed by the shipment number: 000001 and 0000001003
    // give 0000010000001003. The settling command tested further down uses a longer code with two
    // branches.
    EXPECT_EQ(parametros(c.tbConsLiqCargosSop), u"V_COD_AGE_SOP=000001,V_COD_ENVIO=0000010000001003"_s);
    EXPECT_EQ(parametros(c.tbConsLiqCargosRepR), u"V_COD_AGE_CARGA=000001,V_COD_ENVIO=0000010000001003"_s);
    // Delivery charges are asked for by the destination branch, 000002, while the other two lists
    // go by 000001; the shipment code is the same in all three.
    EXPECT_EQ(parametros(c.tbConsLiqCargosRepD), u"V_COD_AGE_CARGA=000002,V_COD_ENVIO=0000010000001003"_s);
    EXPECT_EQ(c.tbConsLiqCargosSop.recordCount(), 2);

    // Without a shipment the tables stay closed and the panels disabled.
    fcdmMantenimientos->tbEnvios.close();
    f.liquidacion().CargaLiquidacion();
    EXPECT_FALSE(c.tbConsLiqCargosSop.isActive());
    EXPECT_FALSE(f.panelClienteHabilitado());
}

namespace {

// The demo's 0000001001 with a closed price; 0000001002 with an open one, two increments of 1.255
// not yet totalled, and a charge of 3.333 borne by its branch.
const QString liquidaEnvioSeed =
    u"row\tLIQ_CLI\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001001\tF_PRECIO=20\tI_NUM_INC=0\tF_PRECIO_INC=0"
    "\tF_TOTAL_INC=0\tB_PRECIO_CERRADO=1\n"
    "row\tLIQ_CLI\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001002\tF_PRECIO=10.004\tI_NUM_INC=2"
    "\tF_PRECIO_INC=1.255\tF_TOTAL_INC=0\n"
    "row\tCONS_LIQ_CARGOS_SOP\tV_COD_ENVIO=0000010000001002\tV_COD_AGE_SOP=000001\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001"
    "\tV_ALBARAN=0000001002\tV_COD_TIPO_CAR=SEG\tV_DES=Seguro\tF_UNIDADES=1\tF_PRECIO_SOP=3.333\tF_TOTAL=3.333\tI_NUM=1\n"_s;

// The demo server logged in as its administrator, the shipment form on a shipment of branch 000001
// at its settlement tab.
struct LiquidaEnvioFixture {
    // Unlike the fixture above, this one opens the form straight at the settlement tab, so the
    // totals are already shown when a test begins. The session record is again filled before
    // AbreEnvio.
    explicit LiquidaEnvioFixture(const QString& albaran)
    {
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tipo, version, url, error;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        clienttest::renewClientId(s.d->client);
        entrado = s.d->client.ServicioLogin()->Login(u"ADM01"_s, u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false,
                                                      QString(), perfil, cod, nom, age, cr, tipo, multi, version, url, dias, duracion,
                                                      demo, error);
        SesionActiva.TipoUsuario = u"3"_s;
        SesionActiva.CodUsuario = u"ADM01"_s;
        // The regional centre that settling is expected to send for a shipment of kind "R".
        SesionActiva.CodCentroRegional = u"000001"_s;
        SesionActiva.DecimalesMoneda = 2;
        AbreEnvio(u"000001"_s, u"000001"_s, albaran, TModoApertura::moaEnvio, u"tsLiquidacion"_s);
    }
    TfEnvios& form() const { return *EnviosRegistrados::formulario(); }
    double total() const { return form().Pestana(u"tsLiquidacion"_s)->findChild<widgets::CurrencyEdit*>(u"ceTotal"_s)->value().toDouble(); }
    // Picks the settling commands out of the call log in the order they were sent. The semicolon
    // is part of the prefix, so a procedure whose name merely starts with PA_LIQ_CLI is not
    // counted.
    QStringList liquidaciones() const
    {
        QStringList out;
        for (const auto& e : s.server->callLog())
            if (e.method == u"ExecuteCommandEx" && e.detail.startsWith(u"PA_LIQ_CLI;"))
                out.append(e.detail);
        return out;
    }

    OnDemoServer s{liquidaEnvioSeed};
    EnviosRegistrados registrados{s.d->client};
    // Built before the constructor's body runs, so a message box raised while the form opens would
    // be recorded too and would show up in the exact comparisons of the tests.
    MessageBoxRecorder cajas;
    bool entrado = false;
};

} // namespace

TEST(PaginaLiquidacion, AClosedPriceIsNotSettledAgain)
{
    LiquidaEnvioFixture f(u"0000001001"_s);
    ASSERT_TRUE(f.entrado);
    ASSERT_EQ(fcdmMantenimientos->tbEnvios.recordCount(), 1);
    // True here means that the command was run, not that anything was settled: the refusal is seen
    // in the message and in the missing server call.
    ASSERT_TRUE(f.form().Comandos().pulsa(u"tbtnLiqEnv"_s));
    EXPECT_EQ(f.cajas.texts(), QStringList{u"El precio de este envío está cerrado y no se puede recalcular"_s});
    // The log was not cleared after the form opened, so this also shows that opening the
    // settlement tab settles nothing.
    EXPECT_TRUE(f.liquidaciones().isEmpty());
}

TEST(PaginaLiquidacion, SettlingSendsTheShipmentsCodeForTodayAndShowsTheNewTotals)
{
    LiquidaEnvioFixture f(u"0000001002"_s);
    ASSERT_TRUE(f.entrado);
    ASSERT_EQ(fcdmMantenimientos->tbEnvios.recordCount(), 1);
    // 10.004 is shown as 10 and the charge of 3.333 as 3.33. The two increments count as 0 because
    // F_TOTAL_INC has not been worked out yet, although their unit price is there.
    EXPECT_NEAR(f.total(), 10 + 0 + 3.33, 0.005) << "the tab shown before settling";

    // The command carries whole days as date-times: the current date at midnight, used for both
    // the first and the last day.
    const QString hoy = QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u"T00:00:00.000"_s;
    // The expected session id is 36 characters of the client id counted from the second one, not
    // the whole id.
    const QString id = fClientDataModule->Message->clientId().mid(1, 36);
    // The long code joins two branch codes and the number: 000001, 000001 and 0000001002. %1 stays
    // open for the regional centre that each case fills in.
    const QString resto = u"vEnvio=String:0000010000010000001002;dFecIni=DateTime:"_s + hoy + u";dFecFin=DateTime:"_s + hoy
                          + u";vCodCR=String:%1;bRecalcular=Boolean:True;arrAgencias=String:;vFiltroClientes=String:<Root></Root>;"
                            "bPrecioCerrado=Boolean:False"_s;
    // The regional centre by the shipment kind: a blank for "N", the login's for "R", none otherwise.
    const struct {
        const char* tipo;
        QString centro;
    } casos[] = {{"N", u" "_s}, {"R", u"000001"_s}, {"I", QString()}};
    // One form settles three times in a row. That works because the price stays open, as
    // bPrecioCerrado=False is sent, so the later cases are not refused like the closed price
    // above.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Only the shipment kind changes between the cases; it is written into the open row, so no
        // reload is needed before the next press.
        EscribeSinRegistrar(fcdmMantenimientos->tbEnvios, {u"V_TIPO_ENV"_s}, {core::Variant(QString::fromLatin1(c.tipo))});
        f.s.server->clearCallLog();
        f.cajas.clear();
        ASSERT_TRUE(f.form().Comandos().pulsa(u"tbtnLiqEnv"_s));
        EXPECT_EQ(f.liquidaciones(), QStringList{u"PA_LIQ_CLI;vIdSesion=String:"_s + id + u';' + resto.arg(c.centro)});
        EXPECT_EQ(f.cajas.texts(), QStringList{u"Proceso finalizado"_s});
        // The increments totalled by the server: 10.004 + 2.51 + 3.333, each rounded.
        EXPECT_NEAR(fcdmMantenimientos->tbLiqCli.value(u"F_TOTAL_INC"_s).toDouble(), 2.51, 0.005);
        // 10 + 2.51 + 3.33 = 15.84. Adding first and rounding afterwards would give 15.847 and
        // then 15.85, which this tolerance rejects. The value also stays the same on the second
        // and third settling, so the increments are not added up again.
        EXPECT_NEAR(f.total(), 15.84, 0.005);
    }
}

namespace {

// Rows put into a table as a fetch leaves them, also into a read-only query table.
void liquidacionFilas(MemTable& tabla, const QList<dataset::FieldValues>& filas)
{
    // The flag is put back to what it was, not simply switched on, so a table that was writable
    // stays writable after the insert.
    const bool soloLectura = tabla.isReadOnly();
    tabla.setReadOnly(false);
    tabla.insertRows(filas, true);
    tabla.setReadOnly(soloLectura);
}

// The settlement page alone: a window of its own, the shown shipment (charged and sent by 000001
// to 000002) and its settlements on local tables as the shipment's load leaves them, its commands
// and a tab loader; the fetch of the charges opens them with the rows a test gives and records
// each request with its parameters.
struct LiquidacionSola {
    // With conEnvio false the shipment table is open but empty, while the settlement rows are
    // still put in; the tests can so tell a missing shipment from missing settlements.
    explicit LiquidacionSola(bool conEnvio = true)
    {
        // The constructor writes the branch and the decimals into the global session record, so a
        // test that wants another branch has to set it after building the fixture.
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.DecimalesMoneda = 2;
        SesionActiva.DecimalesReal = 1;
        TfcdmMantenimientos& m = dm.mantenimientos;
        DataModules::openLocal(m.tbEnvios);
        if (conEnvio)
            AnadeSinRegistrar(m.tbEnvios, {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_COD_AGE_DES"_s, u"V_ALBARAN"_s, u"V_TIPO_ENV"_s},
                              {u"000001"_s, u"000001"_s, u"000002"_s, u"0000000007"_s, u"N"_s});
        for (MemTable* t : {&m.tbLiqCli, &m.tbLiqProve})
            DataModules::openLocal(*t);
        m.tbLiqCli.insertRows({{{u"F_PRECIO"_s, 14.5}, {u"I_NUM_INC"_s, 1}, {u"F_PRECIO_INC"_s, 0}, {u"F_TOTAL_INC"_s, 0}}}, true);
        // V_TRANSITO tells the two rows apart: the D row feeds the delivery edits and the R row
        // the pickup edits.
        m.tbLiqProve.insertRows(
            {{{u"V_TRANSITO"_s, u"D"_s}, {u"F_PRECIO"_s, 7.25}, {u"I_NUM_INC"_s, 1}, {u"F_PRECIO_INC"_s, 1.5}, {u"F_TOTAL_INC"_s, 1.5}},
             {{u"V_TRANSITO"_s, u"R"_s}, {u"F_PRECIO"_s, 4.1}, {u"I_NUM_INC"_s, 0}, {u"F_PRECIO_INC"_s, 0}, {u"F_TOTAL_INC"_s, 0}}},
            true);
        TfcdmConsultas& c = dm.consultas;
        // Only noted here, by table: the charge tables themselves stay closed until the page asks
        // for them and trae puts the rows in.
        filas = {{&c.tbConsLiqCargosSop, {{{u"I_NUM"_s, 2}, {u"F_TOTAL"_s, 12}}}},
                 {&c.tbConsLiqCargosRepD, {{{u"I_NUM"_s, 1}, {u"F_TOTAL"_s, 12}}}},
                 {&c.tbConsLiqCargosRepR, {{{u"I_NUM"_s, 1}, {u"F_TOTAL"_s, 2.5}}}}};
        // The callback captures this and the page works on the fixture's members, so the fixture
        // must stay at the address where it was built. The page joins the tabs before its commands
        // are created.
        pagina = new PaginaLiquidacion(contexto, {[this](const QList<TMaestroDetalle>& entradas) { trae(entradas); }}, &paginas);
        pagina->AnadeA(paginas);
        pagina->Crea(comandos);
    }

    // Takes the place of the server fetch. One call adds one text to peticiones however many
    // tables it names, which is how the tests tell a single request from several.
    void trae(const QList<TMaestroDetalle>& entradas)
    {
        QStringList peticion;
        for (const TMaestroDetalle& e : entradas) {
            // The page has to close a table before asking for it again; otherwise rows of an
            // earlier shipment could remain among the new ones.
            EXPECT_FALSE(e.Tabla->isActive()) << "closed before the fetch";
            QStringList parametros;
            for (const auto& p : e.Tabla->params())
                parametros.append(p.name + u'=' + p.value.toString());
            parametros.sort();
            peticion.append(e.Tabla->objectName() + u'[' + parametros.join(u',') + u']');
            DataModules::openLocal(*e.Tabla);
            // A table without an entry in filas gets an empty list, so it ends up open with no
            // rows.
            liquidacionFilas(*e.Tabla, filas.value(e.Tabla));
        }
        peticiones.append(peticion.join(u' '));
    }

    CurrencyEdit* edit(const QString& nombre) const { return pagina->findChild<CurrencyEdit*>(nombre); }
    double valor(const QString& nombre) const { return edit(nombre)->value().toDouble(); }
    QString campo(const QString& nombre) const { return edit(nombre)->dataLink()->fieldName(); }
    QWidget* panel(const char16_t* nombre) const { return pagina->findChild<QWidget*>(QString::fromUtf16(nombre)); }
    bool liquidarHabilitado() const { return pagina->Boton(QString::fromUtf16(PaginaLiquidacion::Liquidar))->isEnabled(); }

    // The order of the members counts: envio refers to dm, comandos to ventana, and contexto to
    // several of them. paginas comes after them all, so it is destroyed while they still exist.
    DataModules dm;
    TfFormBase ventana;
    EnvioMostrado envio{dm.mantenimientos, dm.consultas};
    ComandosFormulario comandos{&ventana};
    QStringList peticiones;
    // Raised by the loader's third callback. Showing the page is expected to leave it at 0.
    int antes = 0;
    QHash<MemTable*, QList<dataset::FieldValues>> filas;
    // The loader's own fetch fails the test when called, so charges requested by any way other
    // than the page's callback do not go unnoticed.
    CargadorPestanas cargador{{[this] { return envio.Cargado(); }, [](MemTable&) {}, [this] { ++antes; },
                               [](const QList<TMaestroDetalle>&) { ADD_FAILURE() << "the charges go through the page's fetch"; }}};
    ContextoPagina<EnvioMostrado> contexto{ventana, envio, &comandos, &cargador, nullptr};
    QTabWidget paginas;
    PaginaLiquidacion* pagina = nullptr;
};

} // namespace

TEST(PaginaLiquidacion, TheUserTypesSwitchesShowItsSettlementsAndTheirAmountsOnLocalRowsAndZeroElsewhere)
{
    // For types 2 and 3 the branch is 000009, which has no part in the shipment, so the type alone
    // opens everything. Types 4 and 5 carry the charging branch 000001 and still get no flag, so
    // the branch does not help them.
    const struct {
        const char* what;
        const char16_t *tipo, *agencia;
        bool cliente, distribucion, recogida;
        bool disenados; // customers and departments: the designed bindings, no totals
    } casos[] = {
        {"branch user of the charge and origin branch", u"1", u"000001", true, false, true, false},
        {"branch user of the destination branch", u"1", u"000002", false, true, false, false},
        {"branch user of another branch", u"1", u"000009", false, false, false, false},
        {"regional user", u"2", u"000009", true, true, true, false},
        {"administrator", u"3", u"000009", true, true, true, false},
        {"customer", u"4", u"000001", false, false, false, true},
        {"department", u"5", u"000001", false, false, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        LiquidacionSola p;
        // Set after the fixture, whose constructor puts its own branch into the session record and
        // would overwrite this one.
        SesionActiva.TipoUsuario = QString::fromUtf16(c.tipo);
        SesionActiva.CodAgencia = QString::fromUtf16(c.agencia);
        // The page was created before this case's user was known, so its bindings and flags are
        // taken from the session record now, ahead of the fetch and the totals.
        p.pagina->ConfiguraLiquidacion();
        p.pagina->Muestra();
        EXPECT_EQ(p.pagina->VerLiqCliente(), c.cliente);
        EXPECT_EQ(p.pagina->VerLiqDistribucion(), c.distribucion);
        EXPECT_EQ(p.pagina->VerLiqRecogida(), c.recogida);
        EXPECT_TRUE(p.panel(PaginaLiquidacion::PanelCliente)->isEnabled());
        EXPECT_FALSE(p.panel(PaginaLiquidacion::PanelCliente)->isHidden());
        // The flags tell which amounts are filled in, not which panels are visible: even an
        // administrator, with all three true, has the two courier panels hidden.
        for (const char16_t* pn : {PaginaLiquidacion::PanelDistribucion, PaginaLiquidacion::PanelRecogida})
            EXPECT_TRUE(p.panel(pn)->isHidden()) << "the courier panels stay hidden";

        // A settlement not seen reads the zero field; the designed bindings stay on theirs.
        const bool cliente = c.cliente || c.disenados;
        for (const char* e : {"cedbPrecio", "cedbNumInc", "cedbPrecioInc", "cedbTotalInc", "cedbNumCargos", "cedbTotalCargos"})
            EXPECT_EQ(p.campo(QString::fromLatin1(e)) == u"CF_CERO", !cliente) << e;
        for (const char* e : {"cedbNumCargosDis", "cedbTotalCargosDis"})
            EXPECT_EQ(p.campo(QString::fromLatin1(e)) == u"CF_CERO", !(c.distribucion || c.disenados)) << e;
        for (const char* e : {"cedbNumCargosRec", "cedbTotalCargosRec"})
            EXPECT_EQ(p.campo(QString::fromLatin1(e)) == u"CF_CERO", !(c.recogida || c.disenados)) << e;

        // The bound edits go by cliente and so have values for customers and departments too,
        // whereas the computed ones go by the flags. A customer therefore has 14.5 in cedbPrecio
        // but nothing in ceTotal.
        const struct {
            const char* edit;
            bool visto;
            double valor;
        } importes[] = {
            {"cedbPrecio", cliente, 14.5},          {"cedbNumInc", cliente, 1},           {"cedbNumCargos", cliente, 2},
            {"cedbTotalCargos", cliente, 12},       {"ceTotal", c.cliente, 26.5},         {"cePrecioDis", c.distribucion, 7.25},
            {"ceNumIncDis", c.distribucion, 1},     {"cePrecioIncDis", c.distribucion, 1.5}, {"ceTotalIncDis", c.distribucion, 1.5},
            {"ceTotalDis", c.distribucion, 20.75},  {"cePrecioRec", c.recogida, 4.1},     {"ceTotalRec", c.recogida, 6.6},
        };
        for (const auto& i : importes)
            EXPECT_NEAR(p.valor(QString::fromLatin1(i.edit)), i.visto ? i.valor : 0, 0.005) << i.edit;
        if (c.disenados) {
            EXPECT_TRUE(p.edit(u"ceTotal"_s)->value().isNull()) << "no total is computed";
        }
    }
}

TEST(PaginaLiquidacion, TheTotalsShownAreTheLocalRowsRoundedOnlyForTheSettlementsSeenAndEmptiedWithoutAShipment)
{
    LiquidacionSola p;
    TfcdmConsultas& c = p.dm.consultas;
    // This row becomes the one shown, in place of the fixture's 14.5: further down the price edit
    // reads 3.46.
    p.dm.mantenimientos.tbLiqCli.insertRows({{{u"F_PRECIO"_s, 3.456}}}, true);
    // Opened directly, not through the page, so the 12 that the fixture keeps for a fetch does not
    // get in.
    DataModules::openLocal(c.tbConsLiqCargosRepD);
    liquidacionFilas(c.tbConsLiqCargosRepD, {{{u"I_NUM"_s, 2}, {u"F_TOTAL"_s, 1.234}}});
    CurrencyEdit* total = p.edit(u"ceTotal"_s);
    CurrencyEdit* precioDis = p.edit(u"cePrecioDis"_s);
    CurrencyEdit* numIncDis = p.edit(u"ceNumIncDis"_s);
    CurrencyEdit* totalRec = p.edit(u"ceTotalRec"_s);
    CurrencyEdit* precio = p.edit(u"cedbPrecio"_s);
    CurrencyEdit* totalCargosDis = p.edit(u"cedbTotalCargosDis"_s);
    // Puts unrounded values into the computed edits. It has to run before each pass, because the
    // pass rounds the edits in place and would otherwise find the rounded values of the previous
    // one.
    const auto enSitio = [&] {
        total->setValue(10.006);
        precioDis->setValue(1.234);
        numIncDis->setValue(2.26);
        totalRec->setValue(7.777);
    };
    const auto valor = [](const CurrencyEdit* e) { return e->value().toDouble(); };

    p.pagina->MuestraLiqCliente(false);
    p.pagina->MuestraLiqDistribucion(true);
    p.pagina->MuestraLiqRecogida(false);
    enSitio();
    // Works on what the edits already hold and does not add up the rows again: 10.006 matches no
    // sum of the rows, and the second pass turns it into 10.01.
    p.pagina->MuestraTotalesLiquidacion();
    EXPECT_DOUBLE_EQ(valor(total), 10.006) << "the customer row is not seen";
    EXPECT_EQ(precio->dataLink()->fieldName(), u"CF_CERO"_s);
    // Amounts are rounded to DecimalesMoneda, 2 in this fixture: 1.234 becomes 1.23. The count in
    // the next check follows DecimalesReal, which is 1: 2.26 becomes 2.3.
    EXPECT_DOUBLE_EQ(valor(precioDis), 1.23);
    EXPECT_DOUBLE_EQ(valor(numIncDis), 2.3) << "a count by the real decimals";
    EXPECT_DOUBLE_EQ(valor(totalCargosDis), 1.23) << "a bound amount by its field";
    EXPECT_DOUBLE_EQ(valor(totalRec), 7.777);

    // With the customer and pickup settlements now seen, the same starting values are rounded,
    // where the first pass left them untouched.
    p.pagina->MuestraLiqCliente(true);
    p.pagina->MuestraLiqRecogida(true);
    enSitio();
    p.pagina->MuestraTotalesLiquidacion();
    EXPECT_DOUBLE_EQ(valor(total), 10.01);
    EXPECT_DOUBLE_EQ(valor(precio), 3.46);
    EXPECT_DOUBLE_EQ(valor(totalRec), 7.78);

    // Only the shipment table is closed; the settlement tables stay open. The four computed edits
    // are therefore emptied by the page, while the bound price still has a row to read.
    p.dm.mantenimientos.tbEnvios.close();
    p.pagina->MuestraTotalesLiquidacion();
    for (const CurrencyEdit* e : {total, precioDis, numIncDis, totalRec})
        EXPECT_TRUE(e->value().isNull()) << e->objectName().toStdString();
    EXPECT_FALSE(precio->value().isNull()) << "a bound edit shows its field";
}

TEST(PaginaLiquidacion, ShownItFetchesItsChargesInOneRequestByTheShortCodeAlsoForACancelledShipmentAndNothingWithoutOne)
{
    // One text for three tables means one request, and their order is part of what is checked. The
    // short code is again 000001 followed by 0000000007.
    const QString peticion = u"tbConsLiqCargosSop[V_COD_AGE_SOP=000001,V_COD_ENVIO=0000010000000007] "
                             "tbConsLiqCargosRepR[V_COD_AGE_CARGA=000001,V_COD_ENVIO=0000010000000007] "
                             "tbConsLiqCargosRepD[V_COD_AGE_CARGA=000002,V_COD_ENVIO=0000010000000007]"_s;
    // Cancelling must change nothing about what is fetched; it matters only for the settling
    // button, which the next test covers.
    for (const bool anulado : {false, true}) {
        SCOPED_TRACE(anulado);
        LiquidacionSola p;
        SesionActiva.TipoUsuario = u"3"_s;
        p.envio.setAnulado(anulado);
        p.pagina->ConfiguraLiquidacion();
        p.pagina->Muestra();
        EXPECT_EQ(p.peticiones, QStringList{peticion});
        EXPECT_EQ(p.antes, 0) << "the focus stays where it is";
        EXPECT_EQ(p.dm.mantenimientos.tbLiqCli.recordCount(), 1) << "the open customer settlement is not fetched again";
        EXPECT_NEAR(p.valor(u"ceTotal"_s), 26.5, 0.005);
        // Shown again, the charges follow what other pages changed.
        p.pagina->Muestra();
        EXPECT_EQ(p.peticiones, (QStringList{peticion, peticion}));
    }

    LiquidacionSola sinEnvio(false);
    // Stands for charges left open by a shipment shown earlier: the page has to close them
    // although it sends no request.
    DataModules::openLocal(sinEnvio.dm.consultas.tbConsLiqCargosSop);
    sinEnvio.pagina->Muestra();
    EXPECT_TRUE(sinEnvio.peticiones.isEmpty());
    EXPECT_FALSE(sinEnvio.dm.consultas.tbConsLiqCargosSop.isActive()) << "the previous shipment's charges do not stay";
    for (const char16_t* pn : {PaginaLiquidacion::PanelCliente, PaginaLiquidacion::PanelDistribucion, PaginaLiquidacion::PanelRecogida})
        EXPECT_FALSE(sinEnvio.panel(pn)->isEnabled());
    EXPECT_TRUE(sinEnvio.edit(u"ceTotal"_s)->value().isNull());
}

TEST(PaginaLiquidacion, SettlingTakesTheEditingRightOnAShipmentNotCancelledAndTheTabFollowsTheUserTypeAndTheProfile)
{
    const struct {
        const char* what;
        bool edicion, anulado, habilitado;
    } casos[] = {
        {"editing right", true, false, true},
        {"read only", false, false, false},
        {"cancelled", true, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        LiquidacionSola p;
        // The editing right and the cancelled mark are stored in the shown shipment first;
        // MarcaAnulado then works out the button's state from both, so the mark alone does not
        // enable it for a read-only user.
        p.envio.setPermisos(c.edicion, c.edicion, false);
        p.envio.setAnulado(c.anulado);
        p.pagina->MarcaAnulado(c.anulado);
        EXPECT_EQ(p.liquidarHabilitado(), c.habilitado);
        // A missing profile entry overrides everything else: the button goes off even in the first
        // case, where it was on a moment ago.
        p.pagina->CompruebaPermisos(false);
        EXPECT_FALSE(p.liquidarHabilitado()) << "without the form's profile entry";
    }

    // With a profile in the session, types 1 and 2 do not get the tab at this step and type 3
    // does. Without a profile, type 1 keeps it.
    const struct {
        const char16_t* tipo;
        bool sesionConPerfil, visible;
    } tipos[] = {{u"3", true, true}, {u"1", true, false}, {u"2", true, false}, {u"1", false, true}};
    for (const auto& t : tipos) {
        SCOPED_TRACE(QString::fromUtf16(t.tipo).toStdString() + (t.sesionConPerfil ? "" : " without a profile"));
        LiquidacionSola p;
        p.paginas.show();
        SesionActiva.TipoUsuario = QString::fromUtf16(t.tipo);
        p.pagina->PasoMostrar(t.sesionConPerfil);
        EXPECT_EQ(p.pagina->VisibleEnPaginas(), t.visible);
    }
    for (const bool opcion : {true, false}) {
        SCOPED_TRACE(opcion);
        LiquidacionSola p;
        // The lookup answers only for PesLiq and gives no value for other names, so the tab's
        // visibility can come from that one option alone.
        p.pagina->PasoPerfil([opcion](const QString& nombre) -> std::optional<bool> {
            return nombre == u"PesLiq" ? std::optional(opcion) : std::nullopt;
        });
        EXPECT_EQ(p.pagina->VisibleEnPaginas(), opcion);
    }
}

namespace {

// The modal windows other than message boxes shown while it lives: each is noted and closed.
class LiquidacionVentanasRecorder {
public:
    // Has to exist before the button is pressed: a modal window blocks the press until it closes,
    // so only the timer, run by the window's own event loop, can look at it meanwhile.
    LiquidacionVentanasRecorder()
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            // Only windows derived from TfFormBase count, which leaves out message boxes. The
            // visibility test skips a window that is active but not yet, or no longer, on screen.
            if (auto* w = qobject_cast<TfFormBase*>(QApplication::activeModalWidget()); w && w->isVisible()) {
                vistas.append(w);
                titulos.append(w->windowTitle());
                // What is needed from the window is copied now, while it exists; once the press
                // returns it may have been freed.
                if (auto* rep = qobject_cast<TfLiqCargosRep*>(w))
                    dis.append(rep->Dis());
                if (qobject_cast<TfLiqCargosSop*>(w))
                    ++sop;
                // Ends the modal loop so that the press returns; without it the test would wait
                // forever.
                w->reject();
            }
        });
        m_timer.start(0);
    }

    // Guarded pointers turn null when the window is destroyed, which lets a test check that the
    // window was freed without touching it.
    QList<QPointer<TfFormBase>> vistas;
    QStringList titulos;
    QList<bool> dis;
    int sop = 0;

private:
    QTimer m_timer;
};

} // namespace

TEST(PaginaLiquidacion, TheChargesButtonsOpenTheirListOnlyWhileTheirCountIsAboveZero)
{
    LiquidacionSola p;
    // Each button with the edit that holds its count and the list it should open: the delivery and
    // pickup buttons share one window class and differ in dis, while the customer's button opens
    // another.
    const struct {
        const char16_t* boton;
        const char* cuenta;
        int dis; // -1: the supporting branch's list
    } cases[] = {
        {PaginaLiquidacion::CargosCliente, "cedbNumCargos", -1},
        {PaginaLiquidacion::CargosDistribucion, "cedbNumCargosDis", 1},
        {PaginaLiquidacion::CargosRecogida, "cedbNumCargosRec", 0},
    };
    for (const auto& c : cases) {
        const QString boton = QString::fromUtf16(c.boton);
        SCOPED_TRACE(boton.toStdString());
        CurrencyEdit* cuenta = p.edit(QString::fromLatin1(c.cuenta));
        ASSERT_NE(cuenta, nullptr);
        auto* b = p.pagina->findChild<QPushButton*>(boton);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), u"Cargos"_s);
        EXPECT_EQ(b->toolTip(), u"Listado de cargos de la liquidación"_s);
        // The negative count is there to show that the condition is above zero and not merely
        // different from zero.
        for (double valor : {0.0, -1.0}) {
            // The count is taken from the edit, not from a table: the page has not been shown, so
            // no charges have been fetched at all.
            cuenta->setValue(valor);
            LiquidacionVentanasRecorder ventanas;
            // The press is reported as done even when no list opens, so the real check is that the
            // recorder saw no window.
            EXPECT_TRUE(p.comandos.pulsa(boton));
            EXPECT_TRUE(ventanas.vistas.isEmpty()) << valor;
        }
        cuenta->setValue(2.0);
        // A fresh recorder, so the sizes below count only the windows of this press.
        LiquidacionVentanasRecorder ventanas;
        EXPECT_TRUE(p.comandos.pulsa(boton));
        ASSERT_EQ(ventanas.titulos.size(), 1);
        EXPECT_EQ(ventanas.titulos.first(), u"Listado de cargos de la liquidación"_s);
        EXPECT_TRUE(ventanas.vistas.first().isNull()) << "the list is freed after it closes";
        // dis is true for the delivery list and false for the pickup list. For the customer's
        // button dis must stay empty, as its window is not a TfLiqCargosRep, and sop counts it
        // instead.
        if (c.dis >= 0)
            EXPECT_EQ(ventanas.dis, QList<bool>{c.dis == 1});
        else
            EXPECT_TRUE(ventanas.dis.isEmpty() && ventanas.sop == 1);
    }
}

TEST(PaginaLiquidacion, AfterAShipmentIsShownEachUserTypeSeesItsSettlementsWithoutTheForm)
{
    // The shown shipment is charged by 000001, picked up by 000002 and delivered by 000003.
    const struct {
        const char* nombre;
        const char* tipo;
        const char* agencia;
        // The customer settlement also needs a shipment: without one even an administrator gets
        // false for it, although delivery and pickup stay true by the user type.
        bool cargado;
        bool cliente, distribucion, recogida;
    } casos[] = {
        {"the charge branch's user", "1", "000001", true, true, false, false},
        {"the origin branch's user", "1", "000002", true, false, false, true},
        {"the destination branch's user", "1", "000003", true, false, true, false},
        {"another branch's user", "1", "000009", true, false, false, false},
        {"a branch user without a shipment", "1", "000001", false, false, false, false},
        {"a manager", "2", "000009", true, true, true, true},
        {"an administrator without a shipment", "3", "000009", false, true, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::SesionActivaGuard sesion;
        ContextoPaginaSola p;
        if (c.cargado)
            p.muestraEnvio({u"V_COD_AGE_DES"_s}, {u"000003"_s});
        // The fetch does nothing, so the flags checked below cannot come from charge rows.
        auto* pagina = p.crea<PaginaLiquidacion>(PaginaLiquidacion::Contexto{[](const QList<TMaestroDetalle>&) {}});
        SesionActiva.TipoUsuario = QString::fromLatin1(c.tipo);
        SesionActiva.CodAgencia = QString::fromLatin1(c.agencia);
        // The rules are applied on their own, without showing the page. They read the user set
        // just above, after the page was created, so nothing may be kept from its creation.
        pagina->ReglasTrasMostrar();
        EXPECT_EQ(pagina->VerLiqCliente(), c.cliente);
        EXPECT_EQ(pagina->VerLiqDistribucion(), c.distribucion);
        EXPECT_EQ(pagina->VerLiqRecogida(), c.recogida);
    }
}
