// The invoicing module's fetches and saves through the demo server.
#include "data/TfcdmSincFactu.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "service/ILoginService.h"
#include "tests/support/ContractRegistration.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

// The three data modules on the demo server, logged in as its branch user or its customer.
struct SincFactuEnDemo {
    explicit SincFactuEnDemo(bool cliente)
    {
        testsupport::VeldaServer::Options o;
        o.demo = true;
        server = std::make_unique<testsupport::VeldaServer>(o);
        setDirectorioAplicacion(dir.path());
        d = std::make_unique<DataModules>();
        d->client.canalHTTP->setTargetUrl(server->binUrl());
        CanalPrincipal();
        s = std::make_unique<TfcdmSincFactu>(d->client);
        std::optional<QByteArray> perfil;
        QString codAge, cod, nom, cr, tipo, v, url, error;
        bool multi = false, demo = false;
        int days = 0, duration = 0;
        ILoginService& login = *d->client.ServicioLogin();
        conectado = cliente ? login.LoginCli(u"000001"_s, u"00001"_s, u"demo"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, perfil, codAge, cod,
                                             nom, cr, v, url, days, duration, demo, error)
                            : login.Login(u"DEMO"_s, u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false, QString(), perfil,
                                          cod, nom, codAge, cr, tipo, multi, v, url, days, duration, demo, error);
        SesionActiva.TipoLogin = cliente ? LoginKind::Customer : LoginKind::Branch;
        SesionActiva.CodAgencia = u"000001"_s;
    }
    QStringList llamadas() const
    {
        QStringList out;
        for (const auto& e : server->callLog())
            if (e.service == u"SincFactuService")
                out.append(e.method);
        return out;
    }
    qint64 valor(const QString& contador)
    {
        MemTable& t = s->tbContadores;
        t.close();
        t.setParam(u"V_COD_AGE"_s, u"000001"_s);
        t.open();
        return t.locate(u"V_NOM"_s, {core::Variant(contador)}) ? t.value(u"I_VALOR"_s).toInt64() : -1;
    }

    testsupport::ContractRegistration registration;
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::VeldaServer> server;
    std::unique_ptr<DataModules> d;
    std::unique_ptr<TfcdmSincFactu> s;
    bool conectado = false;
};

} // namespace

// The branch's counters are read through the invoicing service, a customer's only the one that
// numbers its services; a cancelled change goes back to the fetched value and sends nothing.
TEST(TfcdmSincFactuServer, TheBranchsCountersAreReadAndACancelledChangeSendsNothing)
{
    SincFactuEnDemo o(false);
    ASSERT_TRUE(o.conectado);
    MemTable& t = o.s->tbContadores;
    EXPECT_EQ(o.valor(u"ALBARANES"_s), 12344);
    ASSERT_EQ(o.valor(u"FACTURAS"_s), 15);
    t.edit();
    t.setValue(u"I_VALOR"_s, qint64(99));
    CancelaTabla(t);
    EXPECT_EQ(t.value(u"I_VALOR"_s).toInt64(), 15);
    EXPECT_FALSE(t.hasChanges());
    EXPECT_TRUE(o.llamadas().contains(u"GetData"_s)) << o.llamadas().join(u',').toStdString();
    EXPECT_FALSE(o.llamadas().contains(u"UpdateData"_s));

    SincFactuEnDemo c(true);
    ASSERT_TRUE(c.conectado);
    EXPECT_EQ(c.valor(u"ALBARANES"_s), 12344);
    EXPECT_EQ(c.s->tbContadores.recordCount(), 1);
}

// The services search asks "TraeRegAddSQL" with its fragment and the table's other parameters.
TEST(TfcdmSincFactuServer, TheServicesSearchFetchesThroughTheExtraFilterMethod)
{
    SincFactuEnDemo o(true);
    ASSERT_TRUE(o.conectado);
    MemTable& t = o.s->tbConsServicios;
    t.setParam(u"AddSQL"_s, QString());
    t.open();
    EXPECT_EQ(o.llamadas(), QStringList{u"TraeRegAddSQL"_s});
    QStringList codigos;
    for (t.first(); !t.eof(); t.next())
        codigos.append(t.value(u"V_COD"_s).toString());
    EXPECT_TRUE(codigos.contains(u"0000042"_s)) << codigos.join(u',').toStdString();
    EXPECT_FALSE(codigos.contains(u"0000051"_s)) << "another customer's service";
}
