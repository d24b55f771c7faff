// The quantities pivot's thirty tables over HTTP against the stand-in: the table of each pair and
// quantity reaches the server with the fragment byte for byte, and the sums of a small fixture,
// checked by hand, come back for a branch, a regional administrator and an administrator.
#include "tests/reports/statistics/quantities/ServidorCuadrante.h"

using namespace Qt::Literals::StringLiterals;
using namespace cuadrante;

TEST(EstCuadrCantServidor, EachPairAndQuantitySumsTheFixtureAsCheckedByHand)
{
    // Per pair: shipments, parcels and kilograms of each cell, the lower dimension first.
    const struct {
        // The two dimensions, lower one first. A cell reads "first|second=sum", and cells follow
        // the order of the query's "order by". Every list here splits the same five shipments, so
        // each pair has to add up to 5 shipments, 15 parcels and 25.25 kilograms: for 0 and 1 that
        // is 11.75 + 4 + 9.5. A change to the fixture therefore touches all ten pairs.
        int a, b;
        const char* envios;
        const char* bultos;
        const char* kilos;
    } casos[] = {
        {0, 1, "000021|000021=2 000022|000021=1 000031|000031=2", "000021|000021=5 000022|000021=1 000031|000031=9",
         "000021|000021=11.75 000022|000021=4 000031|000031=9.5"},
        {0, 2, "000021|000022=1 000021|000031=1 000022|000021=1 000031|000022=1 000031|000031=1",
         "000021|000022=2 000021|000031=3 000022|000021=1 000031|000022=5 000031|000031=4",
         "000021|000022=1.5 000021|000031=10.25 000022|000021=4 000031|000022=7.5 000031|000031=2"},
        {0, 3, "000021|24 Ent=1 000021|48 Ent=1 000022|24 Ent=1 000031|24 Ent=1 000031|48 Ent=1",
         "000021|24 Ent=2 000021|48 Ent=3 000022|24 Ent=1 000031|24 Ent=5 000031|48 Ent=4",
         "000021|24 Ent=1.5 000021|48 Ent=10.25 000022|24 Ent=4 000031|24 Ent=7.5 000031|48 Ent=2"},
        {0, 4, "000021|000020=2 000022|000020=1 000031|000030=2", "000021|000020=5 000022|000020=1 000031|000030=9",
         "000021|000020=11.75 000022|000020=4 000031|000030=9.5"},
        {1, 2, "000021|000021=1 000021|000022=1 000021|000031=1 000031|000022=1 000031|000031=1",
         "000021|000021=1 000021|000022=2 000021|000031=3 000031|000022=5 000031|000031=4",
         "000021|000021=4 000021|000022=1.5 000021|000031=10.25 000031|000022=7.5 000031|000031=2"},
        {1, 3, "000021|24 Ent=2 000021|48 Ent=1 000031|24 Ent=1 000031|48 Ent=1",
         "000021|24 Ent=3 000021|48 Ent=3 000031|24 Ent=5 000031|48 Ent=4",
         "000021|24 Ent=5.5 000021|48 Ent=10.25 000031|24 Ent=7.5 000031|48 Ent=2"},
        {1, 4, "000021|000020=3 000031|000030=2", "000021|000020=6 000031|000030=9", "000021|000020=15.75 000031|000030=9.5"},
        {2, 3, "000021|24 Ent=1 000022|24 Ent=2 000031|48 Ent=2", "000021|24 Ent=1 000022|24 Ent=7 000031|48 Ent=7",
         "000021|24 Ent=4 000022|24 Ent=9 000031|48 Ent=12.25"},
        {2, 4, "000021|000020=1 000022|000020=1 000022|000030=1 000031|000020=1 000031|000030=1",
         "000021|000020=1 000022|000020=2 000022|000030=5 000031|000020=3 000031|000030=4",
         "000021|000020=4 000022|000020=1.5 000022|000030=7.5 000031|000020=10.25 000031|000030=2"},
        {3, 4, "24 Ent|000020=2 24 Ent|000030=1 48 Ent|000020=1 48 Ent|000030=1",
         "24 Ent|000020=3 24 Ent|000030=5 48 Ent|000020=3 48 Ent|000030=4",
         "24 Ent|000020=5.5 24 Ent|000030=7.5 48 Ent|000020=10.25 48 Ent|000030=2"},
    };
    // The administrator is used because that user sees all five shipments; a branch or regional
    // user would get smaller sums.
    ServidorCuadrante s(kAdmin);
    // Nothing below means anything without a login, so the test stops here instead of reporting a
    // mismatch for each table.
    ASSERT_TRUE(s.entrado);
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.a) + "-" + std::to_string(c.b));
        // The three quantities use three different tables of the same pair, so a mix-up between
        // them shows as the wrong figures and not just as a wrong name.
        EXPECT_EQ(s.trae(c.a, c.b, FiltroEstCuadrCant::Envios), QString::fromLatin1(c.envios));
        EXPECT_EQ(s.trae(c.a, c.b, FiltroEstCuadrCant::Bultos), QString::fromLatin1(c.bultos));
        EXPECT_EQ(s.trae(c.a, c.b, FiltroEstCuadrCant::Kilogramos), QString::fromLatin1(c.kilos));
        // Rows and columns swapped: the same table, the same fragment, the same rows.
        EXPECT_EQ(s.trae(c.b, c.a, FiltroEstCuadrCant::Envios), QString::fromLatin1(c.envios));
    }
}

TEST(EstCuadrCantServidor, ABranchARegionalAdministratorAndAnAdministratorEachSumTheShipmentsTheySee)
{
    // The same pivot for three users: the branch gets 2 + 1 = 3 shipments, the regional
    // administrator 4 and the administrator all 5. The cell 000031|000031 tells them apart, being
    // absent for the first, 1 for the second and 2 for the third.
    const struct {
        QuienCuadrante quien;
        const char* cargoOrigen;
    } casos[] = {
        {kAgencia, "000021|000021=2 000022|000021=1"},
        {kRegional, "000021|000021=2 000022|000021=1 000031|000031=1"},
        {kAdmin, "000021|000021=2 000022|000021=1 000031|000031=2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quien.usuario);
        // A new server and login for each user, so no session values are carried from one case to
        // the next.
        ServidorCuadrante s(c.quien);
        ASSERT_TRUE(s.entrado);
        EXPECT_EQ(s.trae(FiltroEstCuadrCant::AgenciasCargo, FiltroEstCuadrCant::AgenciasOrigen, FiltroEstCuadrCant::Envios),
                  QString::fromLatin1(c.cargoOrigen));
    }
}

TEST(EstCuadrCantServidor, ANameTheServerDoesNotDeclareIsRefused)
{
    ServidorCuadrante s(kAdmin);
    ASSERT_TRUE(s.entrado);
    // The swapped stem names no table: only the thirty declared names are served.
    dataset::MemTable& t = s.d->consultas.tbEstEnviosAgeCarAgeOri;
    // Only the name sent to the server changes. The component and its columns stay those of the
    // proper table, and the fragment below is a valid one for it, so the name is what the refusal
    // has to come from.
    t.setLogicalName(u"EST_ENVIOS_AGE_ORI_AGE_CAR"_s);
    t.setParam(u"AddSQL"_s, u" where E.D_FECHA >= '20261201' and E.D_FECHA <= '20261231'"
                            " group by E.V_COD_AGE_CARGO, AC.V_NOM, E.V_COD_AGE_ORI, AO.V_NOM order by V_COD_AGE_CARGO, V_COD_AGE_ORI"_s);
    EXPECT_ANY_THROW(t.open());
    // After the refusal the table has to be closed, without rows that could be taken for an
    // answer.
    EXPECT_FALSE(t.isActive());
    // With the declared name back and the same fragment, the same object opens. This shows that
    // the fragment was good and that a refused open does not spoil the table for later use.
    t.setLogicalName(u"EST_ENVIOS_AGE_CAR_AGE_ORI"_s);
    EXPECT_NO_THROW(t.open());
    // Three rows, one per cell the administrator gets for charge and origin branch in the first
    // test: 000021|000021, 000022|000021 and 000031|000031.
    EXPECT_EQ(t.recordCount(), 3);
}
