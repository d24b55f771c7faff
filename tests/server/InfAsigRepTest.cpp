#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// Shipments to deliver on 2024-05-06 by branch 000001 (A…), one by branch 000002 (B1): assignable
// ones (A1 unassigned in transit, A2 assigned, A3 asked by the customer for today, A4 asked for
// another day but with a resolved incident) and not assignable ones (N1 delivered, N2 of a
// service type that takes no courier, N3 blocked, N4 asked for another day, N5 collected at the
// branch).
const char* const asigRepRows = R"(row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007001	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	I_BUL=3	F_PESO_ORI=2	V_CP_DES=28001	B_REC_DEL_DES=0	B_MODIF_DEST=0	V_FRANJA_HORARIA=M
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

// The two lists' own conditions, as the assignment window sends them.
const char* const assignable =
    " and not exists(select VGE.V_COD_TIPO_EST from VAR_GEN_EST_ASIG_REP VGE where VGE.V_COD_TIPO_EST = EE.V_COD_TIPO_EST)"
    " and not exists(select VGTS.V_COD_TIPO_SERV from VAR_GEN_TIPO_SERV_NO_PERM_ASIG_REP VGTS where VGTS.V_COD_TIPO_SERV = E.V_COD_TIPO_SERV)"
    " and (      (E.D_FEC_ENTR_CLI is null and E.D_FEC_ENTR_MOD_DES is null and E.B_REC_DEL_DES = 0) or "
    "      ((E.D_FEC_ENTR_CLI = dbo.FN_D_FECHA(getDate())) and (E.D_FEC_ENTR_MOD_DES is null) and (E.B_REC_DEL_DES = 0)) or "
    "      ((E.D_FEC_ENTR_MOD_DES = dbo.FN_D_FECHA(getDate())) and (E.B_REC_DEL_DES = 0)) or "
    "      exists(select EI.I_ID from ENV_INCIDENCIAS EI where EI.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and EI.V_COD_AGE_ORI = E.V_COD_AGE_ORI"
    " and EI.V_ALBARAN = E.V_ALBARAN and EI.B_RESUELTA = 1))"
    " and not exists(select EB.V_COD_AGE_CARGO from ENV_BLOQUEADOS EB where EB.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
    " and EB.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EB.V_ALBARAN = E.V_ALBARAN)";
const char* const notAssignable =
    " and ((exists(select VGE.V_COD_TIPO_EST from VAR_GEN_EST_ASIG_REP VGE where VGE.V_COD_TIPO_EST = EE.V_COD_TIPO_EST)) or"
    "      (exists(select VGTS.V_COD_TIPO_SERV from VAR_GEN_TIPO_SERV_NO_PERM_ASIG_REP VGTS where VGTS.V_COD_TIPO_SERV = E.V_COD_TIPO_SERV)) or"
    "      (       ((E.D_FEC_ENTR_MOD_DES is not null and (E.D_FEC_ENTR_MOD_DES <> dbo.FN_D_FECHA(getDate()))) or"
    "        (E.B_REC_DEL_DES = 1) or"
    "        (E.D_FEC_ENTR_MOD_DES is null and E.B_REC_DEL_DES = 0 and E.D_FEC_ENTR_CLI is not null and (E.D_FEC_ENTR_CLI <> dbo.FN_D_FECHA(getDate())))) and "
    "       not exists(select EI.I_ID from ENV_INCIDENCIAS EI where EI.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and EI.V_COD_AGE_ORI = E.V_COD_AGE_ORI"
    " and EI.V_ALBARAN = E.V_ALBARAN and EI.B_RESUELTA = 1)) or"
    "(exists(select EB.V_COD_AGE_CARGO from ENV_BLOQUEADOS EB where EB.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
    " and EB.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EB.V_ALBARAN = E.V_ALBARAN)))";

const char* const delivery = " where E.D_FEC_ENTR between '20240506' and '20240506' and V_COD_AGE_DES = '000001'";

class InfAsigRepTest : public ::testing::Test {
protected:
    static VeldaServer::Options options()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        o.seed = QString::fromUtf8(asigRepRows);
        return o;
    }
    void SetUp() override { ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok); }

    std::unique_ptr<dataset::MemTable> fetch(const QString& fragment)
    {
        return servertest::loadTable(client.consultas->TraeRegAddSQL(s("INF_ASIG_REP"), strings({}), variants({}), fragment),
                                     s("INF_ASIG_REP"));
    }

    // The delivery notes of the rows, sorted.
    QStringList notes(const QString& fragment)
    {
        const std::unique_ptr<dataset::MemTable> t = fetch(fragment);
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out.append(t->value(s("V_ALBARAN")).toString().right(4));
        std::sort(out.begin(), out.end());
        return out;
    }

    VeldaServer server{options()};
    ServerTestClient client{server};
};

} // namespace

TEST_F(InfAsigRepTest, TheWindowsFragmentsSplitTheBranchsDayIntoTheTwoLists)
{
    const QString base = QString::fromUtf8(delivery);
    const struct {
        const char* name;
        QString fragment;
        QStringList expected;
    } cases[] = {
        {"the day's shipments of the branch, not those another branch delivers", base,
         {s("7001"), s("7002"), s("7003"), s("7004"), s("7011"), s("7012"), s("7013"), s("7014"), s("7015")}},
        {"assignable", base + QString::fromUtf8(assignable), {s("7001"), s("7002"), s("7003"), s("7004")}},
        {"not assignable", base + QString::fromUtf8(notAssignable), {s("7011"), s("7012"), s("7013"), s("7014"), s("7015")}},
        {"unassigned with every state: in transit, at the centre or pending a new courier",
         base + s(" and V_COD_TIPO_EST in (select V_VALOR from VAR_GEN where V_NOM in ('EstTransito', 'EstRecCenDis', 'EstPenNuevoRep')) "
                  "  and V_COD_TIPO_EST <> (select V_VALOR from VAR_GEN where V_NOM = 'EstCrearInci') ")
             + QString::fromUtf8(assignable),
         {s("7001"), s("7003"), s("7004")}},
        {"assigned", base + s(" and isnull(E.V_COD_REP, '') <> ''"), {s("7002")}},
        {"chosen last states", base + s(" and EE.V_COD_TIPO_EST in ('RCD', 'ENT')"), {s("7003"), s("7011")}},
        {"morning band", base + s(" and (E.V_FRANJA_HORARIA = 'M')"), {s("7001")}},
        {"agreed hours", base + s(" and ((E.SD_HORA_ENV_INI is not null) or (E.SD_HORA_ENV_FIN is not null))"), {s("7002")}},
        {"changed by the consignee", base + s(" and E.B_MODIF_DEST = 1"), {s("7002")}},
        {"transit date", s(" where E.D_FECHA between '20240505' and '20240505'"), {}},
        {"assignment date", s(" where E.D_FEC_HORA_ASIG_REP >= '20240506' and E.D_FEC_HORA_ASIG_REP < '20240507'"), {}},
        {"a widened fragment stays within the branch's rows",
         s(" where E.D_FEC_ENTR between '20240506' and '20240506' and (V_COD_AGE_DES = '000002' or 1 = 1)"),
         {s("7001"), s("7002"), s("7003"), s("7004"), s("7011"), s("7012"), s("7013"), s("7014"), s("7015")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(notes(c.fragment), c.expected);
    }
}

TEST_F(InfAsigRepTest, ARowCarriesItsLastStateIncidentAndCustomersChange)
{
    const std::unique_ptr<dataset::MemTable> t = fetch(s(" where E.V_ALBARAN = '0000007002'"));
    ASSERT_EQ(t->recordCount(), 1);
    EXPECT_EQ(t->value(s("V_COD_TIPO_EST")).toString(), s("REP"));
    EXPECT_EQ(t->value(s("V_DES_TIPO_EST")).toString(), s("En reparto"));
    EXPECT_EQ(t->value(s("V_COD_REP")).toString(), s("REP01"));
    EXPECT_FALSE(t->value(s("V_TIPO_MOD_DES")).toString().isEmpty());
    const std::unique_ptr<dataset::MemTable> u = fetch(s(" where E.V_ALBARAN = '0000007004'"));
    ASSERT_EQ(u->recordCount(), 1);
    EXPECT_EQ(u->value(s("V_COD_TIPO_INC")).toString(), s("AUS"));
    EXPECT_EQ(u->value(s("I_BUL")).toInt(), 1);
    EXPECT_TRUE(u->value(s("V_TIPO_MOD_DES")).toString().isEmpty());
}
