// Fetches and updates of data-module tables of each adapter kind through the stand-in server.
#include "data/AppComCanales.h"
#include "data/BranchLookups.h"
#include "data/TableOperations.h"
#include "service/ILoginService.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/ContractRegistration.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

using Registration = testsupport::ContractRegistration;

// Both data modules on the demo server, logged in as its branch user.
struct OnDemoServer {
    // The order counts: the server is started first because its address goes into the client, and
    // the application directory is pointed at a temporary one before the modules are created. The
    // login comes last, once the channel has its target.
    OnDemoServer()
    {
        testsupport::VeldaServer::Options o;
        o.demo = true;
        server = std::make_unique<testsupport::VeldaServer>(o);
        setDirectorioAplicacion(dir.path());
        d = std::make_unique<DataModules>();
        d->client.canalHTTP->setTargetUrl(server->binUrl());
        CanalPrincipal();
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tipo, v, url, error;
        bool multi = false, demoMode = false;
        int days = 0, duration = 0;
        loggedIn = d->client.ServicioLogin()->Login(u"DEMO"_s, u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false,
                                                    QString(), perfil, cod, nom, age, cr, tipo, multi, v, url, days, duration,
                                                    demoMode, error);
        // The session is filled in by hand with the same user that logs in, and with branch
        // 000001, not from the values Login returns. The tests below use that branch for their
        // orders and for the own-branch check.
        SesionActiva.TipoLogin = 0;
        SesionActiva.CodUsuario = u"DEMO"_s;
        SesionActiva.CodAgencia = u"000001"_s;
    }
    // The calls the server has received so far as "Service.Method", in order and with repeats, so
    // a test can tell which route a table took and how often.
    QStringList methods()
    {
        QStringList out;
        for (const auto& e : server->callLog())
            out.append(e.service + u'.' + e.method);
        return out;
    }

    // Members are destroyed in reverse order: the modules go first, while the server, the
    // directory and the registration they work with still exist.
    Registration registration;
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::VeldaServer> server;
    std::unique_ptr<DataModules> d;
    // Kept as a flag because a constructor can't use an ASSERT; the tests assert it before
    // anything else.
    bool loggedIn = false;
};

} // namespace

TEST(DataModulesServer, StandardTablesRoundTrip)
{
    OnDemoServer o;
    ASSERT_TRUE(o.loggedIn);
    TfcdmMantenimientos& m = o.d->mantenimientos;

    // A table with a server-assigned key.
    m.tbAnuncios.open();
    EXPECT_TRUE(m.tbAnuncios.isEmpty());
    m.tbAnuncios.append();
    m.tbAnuncios.setValue(u"V_ASUNTO"_s, u"Aviso"_s);
    m.tbAnuncios.setValue(u"V_ANUNCIO"_s, u"Texto del aviso"_s);
    // Posting ends the edit of the row in memory; GrabaTabla then sends it. Closing and opening
    // again makes the checks below read what the server stored, not the row typed here.
    m.tbAnuncios.post();
    EXPECT_TRUE(GrabaTabla(m.tbAnuncios));
    m.tbAnuncios.close();
    m.tbAnuncios.open();
    ASSERT_EQ(m.tbAnuncios.recordCount(), 1);
    EXPECT_EQ(m.tbAnuncios.value(u"V_ASUNTO"_s).toString(), u"Aviso"_s);
    EXPECT_GT(m.tbAnuncios.value(u"I_COD"_s).toInt(), 0);

    // A detail table opened by its parameter, under an order of the login's branch, and a lookup of
    // the query module.
    MemTable& pedidos = m.tbPedidos;
    // Set before the open, as the fetch goes by it. The order has to exist before its article
    // lines are saved, so it is stored first.
    pedidos.setParam(u"V_COD"_s, u"P1"_s);
    pedidos.open();
    pedidos.append();
    pedidos.setValue(u"V_COD"_s, u"P1"_s);
    pedidos.setValue(u"V_COD_AGE_SOL"_s, u"000001"_s);
    pedidos.post();
    EXPECT_TRUE(GrabaTabla(pedidos));
    MemTable& arti = m.tbPedArti;
    arti.setParam(u"V_COD_PED"_s, u"P1"_s);
    arti.open();
    arti.append();
    arti.setValue(u"V_COD_PED"_s, u"P1"_s);
    arti.setValue(u"V_COD_ARTI"_s, u"A1"_s);
    // Puts a filler in the required text fields that are still empty, so the row can be stored
    // without naming them here. The test for emptiness preserves P1 and A1.
    for (int i = 0; i < arti.fieldCount(); ++i)
        if (arti.field(i).isRequired() && arti.value(i).isEmpty() && arti.field(i).isText())
            arti.setValue(i, u"x"_s);
    arti.post();
    EXPECT_TRUE(GrabaTabla(arti));
    // A new parameter takes effect with the next open, hence the close and open. P2 has no lines
    // and gives none, then P1 gives the one stored: the fetch really goes by the parameter and the
    // row was not lost.
    arti.setParam(u"V_COD_PED"_s, u"P2"_s);
    arti.close();
    arti.open();
    EXPECT_TRUE(arti.isEmpty());
    arti.setParam(u"V_COD_PED"_s, u"P1"_s);
    arti.close();
    arti.open();
    EXPECT_EQ(arti.recordCount(), 1);

    o.d->consultas.tbConsAgencias.open();
    EXPECT_EQ(o.d->consultas.tbConsAgencias.logicalName(), u"CONS_AGENCIAS"_s);
    EXPECT_TRUE(o.methods().contains(u"ConsultasService.GetData"_s)) << o.methods().join(u',').toStdString();
}

// The server stores the changes and the answer is lost: they leave once, the clerk is told the
// outcome is unknown and keeps them; a later fetch finds them stored once.
TEST(DataModulesServer, ChangesWhoseAnswerIsLostLeaveOnceAndTheClerkIsTold)
{
    OnDemoServer o;
    ASSERT_TRUE(o.loggedIn);
    MemTable& t = o.d->mantenimientos.tbAnuncios;
    t.open();
    // The final check is relative to this count, so it doesn't depend on what the demo holds.
    const int antes = t.recordCount();
    t.append();
    t.setValue(u"V_ASUNTO"_s, u"Aviso perdido"_s);
    t.setValue(u"V_ANUNCIO"_s, u"Texto"_s);
    // Armed after the open, so that it is the update whose answer is dropped, once the server has
    // already served it.
    o.server->dropNext(testsupport::VeldaServer::Drop::Served);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(GrabaTabla(t));
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains(u"no se sabe si se han grabado"_s)) << boxes.texts()[0].toStdString();
    EXPECT_TRUE(t.hasChanges()) << "the typed row is kept";
    // One call shows that the update was not repeated on its own. A repeat could store the notice
    // twice, because its key is assigned by the server.
    EXPECT_EQ(o.methods().count(u"MantenimientosService.UpdateData"_s), 1) << o.methods().join(u',').toStdString();
    // Discards the kept row locally so that the recount rests on the server's rows. One more than
    // before means stored once; two more would mean a repeat, and no difference that the change
    // was lost.
    t.clearChanges();
    t.close();
    t.open();
    EXPECT_EQ(t.recordCount(), antes + 1);
}

TEST(DataModulesServer, FilteredPagedAndLocalTables)
{
    OnDemoServer o;
    ASSERT_TRUE(o.loggedIn);
    TfcdmMantenimientos& m = o.d->mantenimientos;

    // The maintenance module's only extra-filter table, fetched with its fragment.
    m.tbRutasDiarias.setParam(u"AddSQL"_s, u"where V_COD_RUTA = 'R01'"_s);
    m.tbRutasDiarias.open();
    ASSERT_EQ(m.tbRutasDiarias.recordCount(), 1);
    EXPECT_EQ(m.tbRutasDiarias.value(u"V_COD_RUTA"_s).toString(), u"R01"_s);
    EXPECT_TRUE(o.methods().contains(u"MantenimientosService.TraeRegAddSql"_s)) << o.methods().join(u',').toStdString();

    TfcdmConsultas& q = o.d->consultas;
    // A grouped report table: its fragment's condition and grouping (none of the demo's shipments).
    q.tbEstEnviosAgeCarAgeOri.setParam(u"AddSQL"_s, u" where 1 = 0 group by E.V_COD_AGE_CARGO, AC.V_NOM, E.V_COD_AGE_ORI, AO.V_NOM"_s);
    // The condition 1 = 0 lets no row through, so what is tested is that the server accepts the
    // fragment with its grouping and that the call takes the extra-filter route.
    q.tbEstEnviosAgeCarAgeOri.open();
    EXPECT_TRUE(q.tbEstEnviosAgeCarAgeOri.isEmpty());
    EXPECT_TRUE(o.methods().contains(u"ConsultasService.TraeRegAddSql"_s));

    q.tbConsEnvios.setParam(u"AddSQL"_s, QString());
    // Opened with an empty fragment, this table goes through the paged call instead, though its
    // parameter has the same name as in the tables above.
    q.tbConsEnvios.open();
    EXPECT_TRUE(q.tbConsEnvios.isEmpty());
    EXPECT_TRUE(o.methods().contains(u"ConsultasService.TraeRegPaginacion"_s));

    // Taken after the fetches above, so that a call made by the local table's open, append or post
    // would show as a difference.
    const int calls = int(o.methods().size());
    m.tbUltRev.open();
    m.tbUltRev.append();
    m.tbUltRev.setValue(u"V_NOM_TABLA"_s, u"tbConsPobla"_s);
    m.tbUltRev.post();
    EXPECT_EQ(int(o.methods().size()), calls) << "a local table never reaches the server";
}

TEST(DataModulesServer, RefrescaTablonReloadsTheBulletinBoard)
{
    OnDemoServer o;
    ASSERT_TRUE(o.loggedIn);
    TfcdmConsultas& q = o.d->consultas;
    // With no query module set, the refresh must do nothing: the client gets no table and the
    // module's own stays closed.
    fcdmConsultas = nullptr;
    RefrescaTablon();
    EXPECT_EQ(o.d->client.tbTablonAnun, nullptr);
    EXPECT_FALSE(q.tbTablonAnun.isActive());

    fcdmConsultas = &q;
    q.tbTablonAnun.setParam(u"V_COD_AGE"_s, u"000001"_s);
    RefrescaTablon();
    // The client is given the module's own table, not a copy, so both see the same rows. The
    // refresh also opens it, with the branch parameter set just before.
    EXPECT_EQ(o.d->client.tbTablonAnun, &q.tbTablonAnun);
    ASSERT_TRUE(q.tbTablonAnun.isActive());
    ASSERT_EQ(q.tbTablonAnun.recordCount(), 1);
}

TEST(DataModulesServer, OwnBranchThroughTheMaintenanceCommand)
{
    OnDemoServer o;
    ASSERT_TRUE(o.loggedIn);
    // The answer has to come from the server, as the call log check shows: 000001 is the branch of
    // the session and 999999 is not.
    EXPECT_TRUE(EsAgenciaPropia(u"000001"_s));
    EXPECT_FALSE(EsAgenciaPropia(u"999999"_s));
    EXPECT_TRUE(o.methods().contains(u"MantenimientosService.ExecuteCommandEx"_s));
}
