/*
 * Checks which settlement amounts of a shipment different users see, and which requests fetch
 * them. The fixture logs in as one of five kinds of user, sets the shared session record to match
 * and opens the same demo shipment on its first page, not on the settlement tab. The tests then
 * trigger the loading themselves, through the tab or directly through the settlement object, and
 * compare the visibility flags, the field each edit is bound to, the values shown and the rows in
 * the data modules. Login and session must be in place before the form opens.
 */
#include "shipments/form/LiquidacionEnvio.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataLink.h"
#include "service/ILoginService.h"
#include "shipments/form/CargasPestanasEnvio.h"
#include "shipments/form/ReglasComandosEnvio.h"
#include "shipments/form/TfEnvios.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <cmath>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// A branch user of the demo shipment's destination branch (000002) only.
const QString liquidacionEnvioSeed = u"login\tdemodes\tkind=user\tcod=DES02\tnom=Usuario de "
                                     u"destino\tpass=demo\tage=000002\ttipo=1"
                                     "\tmultidel=0\n"_s;

// Cargo keeps the login that the demo server fixture makes itself. Destino and Administrador log
// in as users, while Cliente and Departamento go through login calls of their own and change the
// session's login kind.
enum class Quien { Cargo, Destino, Administrador, Cliente, Departamento };

// The demo server with its lookups (second branch, settlement charges), logged in as one of the demo's users
// with the session record set as the login window sets it.
struct LiquidacionEnvioFixture {
    // masSemilla is appended to the seed, so a test can add its own rows in the same line format;
    // the destination user is always present.
    explicit LiquidacionEnvioFixture(Quien quien, const QString& masSemilla = QString()) : s(liquidacionEnvioSeed + masSemilla, true)
    {
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tipo, version, url, error;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        ILoginService& login = *s.d->client.ServicioLogin();
        // The session record outlives a fixture, so the user and customer codes left by an earlier
        // case are cleared before the new user's are set.
        SesionActiva.CodUsuario.clear();
        SesionActiva.CodCliente.clear();
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.DecimalesMoneda = 2;
        // A second login on the same client is made under a new client id; the charge branch user
        // keeps the first login and therefore its id.
        if (quien != Quien::Cargo)
            clienttest::renewClientId(s.d->client);
        switch (quien) {
        case Quien::Cargo:
            entrado = s.loggedIn;
            break;
        case Quien::Destino:
        case Quien::Administrador: {
            const bool destino = quien == Quien::Destino;
            entrado = login.Login(destino ? u"DES02"_s : u"ADM01"_s, u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false,
                                  QString(), perfil, cod, nom, age, cr, tipo, multi, version, url, dias, duracion, demo, error);
            SesionActiva.TipoUsuario = destino ? u"1"_s : u"3"_s;
            SesionActiva.CodUsuario = destino ? u"DES02"_s : u"ADM01"_s;
            SesionActiva.CodAgencia = destino ? u"000002"_s : u"000001"_s;
            break;
        }
        case Quien::Cliente:
            // The output arguments are ordered differently from Login: the branch comes before the
            // code and name, and there is no user type or multi-branch flag. LoginDep also returns
            // the customer, between branch and code.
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
        // Opening on another page leaves the settlement load to the test, which can then choose
        // how it is triggered.
        AbreEnvio(u"000001"_s, u"000001"_s, u"0000001003"_s, TModoApertura::moaEnvio, u"tsEnvio"_s);
    }
    TfEnvios& form() const { return *EnviosRegistrados::formulario(); }
    LiquidacionEnvio& liquidacion() const { return form().Liquidacion(); }
    // Returns the first edit of that name on the settlement tab, or null when there is none. valor
    // and campo use the result directly, so they need a name that exists there.
    widgets::CurrencyEdit* edit(const QString& nombre) const
    {
        // The tab's own edit (a test may add others of the name elsewhere).
        for (auto* e : form().Pestana(u"tsLiquidacion"_s)->findChildren<widgets::CurrencyEdit*>(nombre))
            return e;
        return nullptr;
    }
    double valor(const QString& nombre) const { return edit(nombre)->value().toDouble(); }
    // The bound field tells a hidden amount, bound to CF_CERO, from a real amount that happens to
    // be zero; the value alone could not.
    QString campo(const QString& nombre) const { return edit(nombre)->dataLink()->fieldName(); }

    OnDemoServer s;
    EnviosRegistrados registrados{s.d->client};
    bool entrado = false;
};

} // namespace

// The demo shipment 000001 000001 0000001003 goes from branch 000001 to 000002: customer price 14.5 with
// charges of 12 (the first of its two), delivery settled twice (the second: 7.25 and one increment of 1.5)
// with charges of 12, pickup 4.1 with charges of 2.5.
TEST(LiquidacionEnvio, EachUserTypeSeesOnlyItsSettlementsAndReadsZeroElsewhere)
{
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
        // A fixture per case gives each user a separate login and a newly opened shipment, so no
        // binding or row carries over from the previous user.
        LiquidacionEnvioFixture f(c.quien);
        ASSERT_TRUE(f.entrado);
        ASSERT_EQ(fcdmMantenimientos->tbEnvios.recordCount(), 1);
        f.form().Reglas().MuestraPestana(u"tsLiquidacion"_s);
        const CargasPestanasEnvio& cargas = f.form().CargasPestanas();
        EXPECT_EQ(cargas.VerLiqCliente(), c.cliente);
        EXPECT_EQ(cargas.VerLiqDistribucion(), c.distribucion);
        EXPECT_EQ(cargas.VerLiqRecogida(), c.recogida);
        // The customer panel stays enabled even for the destination user, who sees none of its
        // amounts: what is hidden is decided by the bindings, not by the panel.
        EXPECT_TRUE(f.liquidacion().pnEnvLiqCli->isEnabled());

        // Hidden amounts read the zero field; the server zeroed what it sent too.
        for (const char* e : {"cedbPrecio", "cedbNumInc", "cedbTotalInc", "cedbNumCargos", "cedbTotalCargos"})
            EXPECT_EQ(f.campo(QString::fromLatin1(e)) == u"CF_CERO", !c.cliente) << e;
        EXPECT_EQ(f.campo(u"cedbTotalCargosDis"_s) == u"CF_CERO", !c.distribucion);
        EXPECT_EQ(f.campo(u"cedbTotalCargosRec"_s) == u"CF_CERO", !c.recogida);
        // Reading the tables directly shows that the zeros are already in the data received and do
        // not come from the edits' bindings alone.
        EXPECT_NEAR(fcdmMantenimientos->tbLiqCli.value(u"F_PRECIO"_s).toDouble(), c.cliente ? 14.5 : 0, 0.005);
        EXPECT_NEAR(fcdmConsultas->tbConsLiqCargosRepD.value(u"F_TOTAL"_s).toDouble(), c.distribucion ? 12 : 0, 0.005);

        // Indexed by the grupo of each amount below, so an amount is expected at its real value or
        // at zero according to its own settlement's flag.
        const bool visibles[] = {c.cliente, c.distribucion, c.recogida};
        const struct {
            const char* edit;
            int grupo; // customer, delivery, pickup
            // The totals follow from the parts: customer 14.5 + 12 = 26.5, delivery 7.25 + 1.5 +
            // 12 = 20.75, pickup 4.1 + 2.5 = 6.6. For a hidden group the total must be zero as
            // well, not just its parts.
            double valor;
        } importes[] = {
            {"cedbPrecio", 0, 14.5},       {"cedbNumInc", 0, 1},     {"cedbTotalCargos", 0, 12}, {"ceTotal", 0, 26.5},
            {"cePrecioDis", 1, 7.25},      {"ceNumIncDis", 1, 1},    {"cePrecioIncDis", 1, 1.5}, {"ceTotalIncDis", 1, 1.5},
            {"cedbTotalCargosDis", 1, 12}, {"ceTotalDis", 1, 20.75}, {"cePrecioRec", 2, 4.1},    {"cedbTotalCargosRec", 2, 2.5},
            {"ceTotalRec", 2, 6.6},
        };
        for (const auto& i : importes)
            EXPECT_NEAR(f.valor(QString::fromLatin1(i.edit)), visibles[i.grupo] ? i.valor : 0, 0.005) << i.edit;
    }
}

// For these logins the three flags are false and yet the customer price shows 14.5, because the
// edits keep their designed fields instead of moving to the zero field. Courier amounts are
// therefore withheld in the data itself, which the loop over the rows checks.
TEST(LiquidacionEnvio, CustomersAndDepartmentsKeepTheDesignedBindingsAndNeverGetCourierAmounts)
{
    for (const Quien quien : {Quien::Cliente, Quien::Departamento}) {
        SCOPED_TRACE(quien == Quien::Cliente ? "customer" : "department");
        LiquidacionEnvioFixture f(quien);
        ASSERT_TRUE(f.entrado);
        ASSERT_EQ(fcdmMantenimientos->tbEnvios.recordCount(), 1);
        f.liquidacion().CargaLiquidacion();
        const CargasPestanasEnvio& cargas = f.form().CargasPestanas();
        EXPECT_FALSE(cargas.VerLiqCliente() || cargas.VerLiqDistribucion() || cargas.VerLiqRecogida());
        EXPECT_EQ(f.campo(u"cedbPrecio"_s), u"F_PRECIO"_s);
        EXPECT_EQ(f.campo(u"cedbTotalCargosDis"_s), u"F_TOTAL"_s);
        EXPECT_NEAR(f.valor(u"cedbPrecio"_s), 14.5, 0.005);
        EXPECT_TRUE(f.edit(u"ceTotal"_s)->value().isNull()) << "no total is computed";
        const MemTable& proveedoras = fcdmMantenimientos->tbLiqProve;
        // The exact count also keeps the loop below from passing on an empty table.
        ASSERT_EQ(proveedoras.recordCount(), 3);
        for (int fila = 0; fila < proveedoras.recordCount(); ++fila)
            for (const QString& campo : {u"F_PRECIO"_s, u"F_PRECIO_INC"_s, u"F_TOTAL_INC"_s})
                EXPECT_EQ(proveedoras.valueAt(fila, proveedoras.fieldIndex(campo)).toDouble(), 0) << campo.toStdString();
    }
}

// The first load opens the tables and the log is then cleared, so the list compared holds only
// what the two direct calls fetch: three charge tables in a single request, and nothing for the
// customer settlement.
TEST(LiquidacionEnvio, TheChargesGoInOneRequestByTheShortCodeAndTheCustomerSettlementOnlyWhileClosed)
{
    LiquidacionEnvioFixture f(Quien::Administrador);
    ASSERT_TRUE(f.entrado);
    f.liquidacion().CargaLiquidacion();
    f.s.server->clearCallLog();
    f.liquidacion().CargaLiqCargos();
    f.liquidacion().CargaLiqCli();
    EXPECT_EQ(f.s.fetches(), QStringList{u"GetDataTablas CONS_LIQ_CARGOS_SOP,CONS_LIQ_CARGOS_REP_R,CONS_LIQ_CARGOS_REP_D"_s})
        << "the customer settlement is open: not fetched again";
    TfcdmConsultas& c = *fcdmConsultas;
    // Sorting the name=value pairs makes the comparison independent of the order in which the
    // parameters were defined.
    const auto parametros = [](const MemTable& t) {
        QStringList out;
        for (const auto& p : t.params())
            out.append(p.name + u'=' + p.value.toString());
        out.sort();
        return out.join(u',');
    };
    // The code has 16 digits here, charge branch 000001 followed by delivery note 0000001003,
    // without the origin branch. The branch parameter differs by table: the delivery charges ask
    // for the destination, 000002, and the other two for 000001.
    EXPECT_EQ(parametros(c.tbConsLiqCargosSop), u"V_COD_AGE_SOP=000001,V_COD_ENVIO=0000010000001003"_s);
    EXPECT_EQ(parametros(c.tbConsLiqCargosRepR), u"V_COD_AGE_CARGA=000001,V_COD_ENVIO=0000010000001003"_s);
    EXPECT_EQ(parametros(c.tbConsLiqCargosRepD), u"V_COD_AGE_CARGA=000002,V_COD_ENVIO=0000010000001003"_s);
    EXPECT_EQ(c.tbConsLiqCargosSop.recordCount(), 2);

    // Without a shipment the tables stay closed and the panels disabled.
    fcdmMantenimientos->tbEnvios.close();
    // The charge table was open with two rows just before, so this load has to close it actively;
    // merely skipping the fetch would leave the previous shipment's charges on show.
    f.liquidacion().CargaLiquidacion();
    EXPECT_FALSE(c.tbConsLiqCargosSop.isActive());
    EXPECT_FALSE(f.liquidacion().pnEnvLiqCli->isEnabled());
}
