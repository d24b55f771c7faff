#include "distribution/FiltroInfAsigRep.h"

#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/ServerTestClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shipments to deliver on 2024-05-06 by branch 000001 (A…), one by branch 000002: assignable
// ones (7001 unassigned in transit, 7002 assigned, 7003 asked by the customer for today, 7004 asked
// for another day with a resolved incident) and not assignable ones (7011 delivered, 7012 of a
// service type that takes no courier, 7013 blocked, 7014 asked for another day, 7015 collected at
// the branch).
const char* const kFilasInfAsigRep = R"(row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007001	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	I_BUL=3	F_PESO_ORI=2	V_CP_DES=28001	B_REC_DEL_DES=0	B_MODIF_DEST=0	V_FRANJA_HORARIA=M
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007001	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007002	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=1	V_COD_REP=REP01	B_REC_DEL_DES=0	B_MODIF_DEST=1	V_FRANJA_HORARIA= 	SD_HORA_ENV_INI=1899-12-30T09:00:00
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007002	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007002	I_ID=2	V_COD_TIPO_EST=REP	B_ULT=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007003	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=1	D_FEC_ENTR_CLI=today	B_REC_DEL_DES=0	B_MODIF_DEST=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007003	I_ID=1	V_COD_TIPO_EST=RCD	B_ULT=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007004	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=1	D_FEC_ENTR_CLI=2024-05-09	B_REC_DEL_DES=0	B_MODIF_DEST=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007004	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENV_INCIDENCIAS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007004	I_ID=1	V_COD_TIPO_INC=AUS	B_RESUELTA=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007011	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=1	B_REC_DEL_DES=0	B_MODIF_DEST=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007011	I_ID=1	V_COD_TIPO_EST=ENT	B_ULT=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007012	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=99	I_BUL=1	F_PESO_ORI=1	B_REC_DEL_DES=0	B_MODIF_DEST=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007012	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007013	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=1	B_REC_DEL_DES=0	B_MODIF_DEST=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007013	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENV_BLOQUEADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007013
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007014	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=1	D_FEC_ENTR_CLI=2024-05-09	B_REC_DEL_DES=0	B_MODIF_DEST=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007014	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007015	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=1	B_REC_DEL_DES=1	B_MODIF_DEST=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007015	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007021	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000002	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=1	B_REC_DEL_DES=0	B_MODIF_DEST=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007021	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
)";

class InfAsigRepServidorTest : public testing::Test {
protected:
    static testsupport::VeldaServer::Options opciones()
    {
        testsupport::VeldaServer::Options o = servertest::demoWithLookups();
        o.seed = QString::fromUtf8(kFilasInfAsigRep);
        return o;
    }
    void SetUp() override { ASSERT_TRUE(client.loginUser(u"DEMO"_s, u"demo"_s).ok); }

    // The delivery notes' last four digits of the rows the fragment fetches, sorted.
    QStringList albaranes(const QueryFragment& fragmento)
    {
        const std::unique_ptr<dataset::MemTable> t = servertest::loadTable(
            client.consultas->TraeRegAddSQL(u"INF_ASIG_REP"_s, servertest::strings({}), servertest::variants({}), fragmento.text()),
            u"INF_ASIG_REP"_s);
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out.append(t->value(u"V_ALBARAN"_s).toString().right(4));
        std::sort(out.begin(), out.end());
        return out;
    }

    testsupport::VeldaServer server{opciones()};
    servertest::ServerTestClient client{server};
};

TEST_F(InfAsigRepServidorTest, TheFiltersFragmentsSplitTheBranchsDayIntoTheTwoLists)
{
    const struct {
        const char* nombre;
        std::function<void(FiltroInfAsigRep&)> cambia;
        QStringList asignables, noAsignables;
    } casos[] = {
        {"unassigned with every state", [](FiltroInfAsigRep&) {}, {u"7001"_s, u"7003"_s, u"7004"_s},
         {u"7012"_s, u"7013"_s, u"7014"_s, u"7015"_s}},
        {"every courier state", [](FiltroInfAsigRep& f) { f.estadoRep = EstadoRepInfAsigRep::Todos; },
         {u"7001"_s, u"7002"_s, u"7003"_s, u"7004"_s}, {u"7011"_s, u"7012"_s, u"7013"_s, u"7014"_s, u"7015"_s}},
        {"assigned", [](FiltroInfAsigRep& f) { f.estadoRep = EstadoRepInfAsigRep::Asignado; }, {u"7002"_s}, {}},
        {"chosen last states decide alone",
         [](FiltroInfAsigRep& f) { f.estados = {false, {u"RCD"_s, u"ENT"_s}}; }, {u"7003"_s}, {u"7011"_s}},
        {"morning band", [](FiltroInfAsigRep& f) { f.estadoRep = EstadoRepInfAsigRep::Todos; f.franja = FranjaInfAsigRep::Manana; },
         {u"7001"_s}, {}},
        {"agreed hours", [](FiltroInfAsigRep& f) { f.estadoRep = EstadoRepInfAsigRep::Todos; f.concertado = ThreeWay::Yes; },
         {u"7002"_s}, {}},
        {"changed by the consignee", [](FiltroInfAsigRep& f) { f.estadoRep = EstadoRepInfAsigRep::Todos; f.modificados = ThreeWay::Yes; },
         {u"7002"_s}, {}},
        // The transit date-time of 10:00 on the 5th lies after a range ending on the 5th.
        {"transit days", [](FiltroInfAsigRep& f) {
             f.estadoRep = EstadoRepInfAsigRep::Todos;
             f.tipoFecha = FechaInfAsigRep::Transito;
             f.desde = QDate(2024, 5, 4);
             f.hasta = QDate(2024, 5, 6);
         },
         {u"7001"_s, u"7002"_s, u"7003"_s, u"7004"_s}, {u"7011"_s, u"7012"_s, u"7013"_s, u"7014"_s, u"7015"_s}},
        {"no assignment that day", [](FiltroInfAsigRep& f) { f.estadoRep = EstadoRepInfAsigRep::Todos; f.tipoFecha = FechaInfAsigRep::Asignacion; },
         {}, {}},
        {"transit day of the time", [](FiltroInfAsigRep& f) {
             f.estadoRep = EstadoRepInfAsigRep::Todos;
             f.tipoFecha = FechaInfAsigRep::Transito;
             f.desde = f.hasta = QDate(2024, 5, 5);
         },
         {}, {}},
        {"a service type list", [](FiltroInfAsigRep& f) { f.estadoRep = EstadoRepInfAsigRep::Todos; f.tiposServ = {false, {u"99"_s}}; },
         {}, {u"7012"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        FiltroInfAsigRep f;
        f.desde = f.hasta = QDate(2024, 5, 6);
        c.cambia(f);
        const ConsultasInfAsigRep consultas = ConsultaInfAsigRep(f, u"000001"_s, QString());
        ASSERT_TRUE(consultas.asignable.isValid());
        EXPECT_EQ(albaranes(consultas.asignable), c.asignables) << consultas.asignable.text().toStdString();
        EXPECT_EQ(albaranes(consultas.noAsignable), c.noAsignables) << consultas.noAsignable.text().toStdString();
    }
}

} // namespace
