// The production statistics over HTTP against velda-server: the window's texts reach the stand-in
// byte for byte and sum the settlements, shipments and charges of a small fixture as worked out by
// hand (money rounded half away from zero to I_DEC_MON decimals); the charges per branch and type;
// each login reads its own branches alone (a branch its own, a regional centre its centre's); an
// I_DEC_MON outside 0 to 6 is refused.
#include "reports/statistics/production/FiltroProduccion.h"
#include "tests/reports/statistics/production/FixturaProduccion.h"
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/MemTable.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

// The filter the tests start from. Both days belong to the range: the end date 9 March becomes "<
// '20260310'" in the text, so the whole of the last day counts. The branches are left at their
// default, which adds no branch condition.
FiltroProduccion marzo()
{
    FiltroProduccion f;
    f.desde = QDate(2026, 3, 2);
    f.hasta = QDate(2026, 3, 9);
    return f;
}

// One server serves the whole suite, since the tests only read from it. Each query logs in with a
// client of its own, so logins don't mix.
class ProduccionServidor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        o.seed = QString::fromUtf8(kFixturaProduccion);
        s_server = new VeldaServer(o);
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    // The rows, each its fields' values joined by "/", rows by " "; the exception's class and
    // message when the fetch fails. Only the charge types of the fixture are kept.
    static QString filas(const char* login, const QString& tabla, const QString& texto, const core::Variant& decimales,
                         const QStringList& campos)
    {
        // A new client for each fetch keeps one login's session from reaching the next query.
        ServerTestClient c(*s_server);
        EXPECT_TRUE(c.loginUser(QString::fromLatin1(login), u"demo"_s).ok);
        QStringList out;
        QString mensaje;
        // The fetch and the reading of its rows both run inside the guarded call. When it fails,
        // the rows gathered so far are dropped and the error text takes their place, so an empty
        // result means no rows and no error.
        const QString error = servertest::serverException([&] {
            const auto t = servertest::loadTable(
                c.consultas->TraeRegAddSQL(tabla, servertest::strings({u"I_DEC_MON"_s}), servertest::variants({decimales}), texto), tabla);
            for (t->first(); !t->eof(); t->next()) {
                // The field is looked up first because the production table has no charge type:
                // its rows pass unfiltered, and of the charges those whose type begins with P9 are
                // kept.
                if (t->fieldIndex(u"V_COD_TIPO_CAR"_s) >= 0 && !t->value(u"V_COD_TIPO_CAR"_s).toString().startsWith(u"P9"_s))
                    continue;
                QStringList celdas;
                for (const QString& campo : campos)
                    celdas << t->value(campo).toString();
                out << celdas.join(u'/');
            }
        }, &mensaje);
        if (!error.isEmpty())
            return error + u": "_s + mensaje;
        return out.join(u' ');
    }
    static QString produccion(const char* login, const QString& texto, const core::Variant& decimales = 2)
    {
        // The order of the fields here is the order of the figures in every expected text: branch,
        // shipments, weight, reimbursement, F_PORTE_DEB, price, F_PRECIO_INC and total charges.
        return filas(login, u"EST_PRODUCCION_LIQ"_s, texto, decimales,
                     {u"V_COD_AGE_CARGO"_s, u"I_NUM_ENV"_s, u"F_PESO_ENV"_s, u"F_REEMBOLSO"_s, u"F_PORTE_DEB"_s, u"F_PRECIO_ENV"_s,
                      u"F_PRECIO_INC"_s, u"F_TOTAL_CARGOS"_s});
    }
    static QString cargos(const char* login, const QString& texto, const core::Variant& decimales = 2)
    {
        return filas(login, u"EST_PRODUCCION_CARGOS"_s, texto, decimales, {u"V_COD_AGE_SOP"_s, u"V_COD_TIPO_CAR"_s, u"F_UNIDADES"_s, u"F_TOTAL"_s});
    }

    static VeldaServer* s_server;
};

VeldaServer* ProduccionServidor::s_server = nullptr;

} // namespace

// Checks the window's SQL text letter by letter first and then what the server answers to it, so a
// failure tells a wrong text from a wrong sum.
TEST_F(ProduccionServidor, TheWindowsTextsSumEachChargeBranchsProductionAndCharges)
{
    FiltroProduccion f = marzo();
    const QString texto = ConsultaInfProduccion(f).addSql;
    EXPECT_EQ(texto, u" where L.D_FEC_ENV >= '20260302' and L.D_FEC_ENV < '20260310' group by L.V_COD_AGE_CARGO, ER.F_REEMBOLSO,"
                     u" EP.F_PORTE_DEB, C.F_TOTAL_CARGOS order by L.V_COD_AGE_CARGO"_s);
    // With two decimals the price 9.005 of branch 000001 gives 9.01. With none, 7.5 becomes 8 and
    // 12.5 becomes 13, where rounding half to even would give 12; 2.25 falls to 2.
    EXPECT_EQ(produccion("ADM01", texto), u"000001/2/4/10/7.5/9.01/1/5 000002/1/10/20/0/12.5/2.25/3 000021/1/3/0/0/8/0/0"_s);
    EXPECT_EQ(produccion("ADM01", texto, 0), u"000001/2/4/10/8/9/1/5 000002/1/10/20/0/13/2/3 000021/1/3/0/0/8/0/0"_s)
        << "rounded half away from zero to no decimals";

    // False turns off "all branches", so the list counts: each code becomes one "or" term, and
    // 000002 drops out of the result.
    f.agencias = {false, {u"000001"_s, u"000021"_s}};
    const QString dos = ConsultaInfProduccion(f).addSql;
    EXPECT_EQ(dos, u" where L.D_FEC_ENV >= '20260302' and L.D_FEC_ENV < '20260310' and (L.V_COD_AGE_CARGO = '000001' or"
                   u" L.V_COD_AGE_CARGO = '000021') group by L.V_COD_AGE_CARGO, ER.F_REEMBOLSO, EP.F_PORTE_DEB, C.F_TOTAL_CARGOS"
                   u" order by L.V_COD_AGE_CARGO"_s);
    EXPECT_EQ(produccion("ADM01", dos), u"000001/2/4/10/7.5/9.01/1/5 000021/1/3/0/0/8/0/0"_s);

    // The charges of every branch from the first to the last: 000002's too, between 000001 and 000021.
    const QString entre = ConsultaCargosProduccion(u"000001"_s, u"000021"_s);
    // This is a range and not a list: the codes are compared as text, so 000002 falls inside it.
    // Branch 000021 has production but no charges, and so no row.
    EXPECT_EQ(entre, u" where C.V_COD_AGE_SOP >= '000001' and C.V_COD_AGE_SOP <= '000021' group by C.V_COD_AGE_SOP, C.V_COD_TIPO_CAR"
                     u" order by C.V_COD_AGE_SOP"_s);
    EXPECT_EQ(cargos("ADM01", entre), u"000001/P901/1/2.5 000001/P902/2/2.5 000002/P901/1/3"_s);
    EXPECT_EQ(cargos("ADM01", ConsultaCargosProduccion(QString(), QString())), QString()) << "no production, no charges";
}

// The texts sent are the same for each login, so the server alone narrows the rows: DEMO gets
// 000001, CR01 gets 000001 and 000002, and ADM01 gets all three.
TEST_F(ProduccionServidor, EachLoginReadsItsOwnBranches)
{
    const QString todas = ConsultaInfProduccion(marzo()).addSql;
    const QString entre = ConsultaCargosProduccion(u"000001"_s, u"000021"_s);
    const struct {
        const char* login;
        const char* produccion;
        const char* cargos;
    } casos[] = {
        {"DEMO", "000001/2/4/10/7.5/9.01/1/5", "000001/P901/1/2.5 000001/P902/2/2.5"},
        {"CR01", "000001/2/4/10/7.5/9.01/1/5 000002/1/10/20/0/12.5/2.25/3", "000001/P901/1/2.5 000001/P902/2/2.5 000002/P901/1/3"},
        {"ADM01", "000001/2/4/10/7.5/9.01/1/5 000002/1/10/20/0/12.5/2.25/3 000021/1/3/0/0/8/0/0",
         "000001/P901/1/2.5 000001/P902/2/2.5 000002/P901/1/3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.login);
        EXPECT_EQ(produccion(c.login, todas), QString::fromUtf8(c.produccion));
        EXPECT_EQ(cargos(c.login, entre), QString::fromUtf8(c.cargos));
    }
    // Another centre's branch named in the list: nothing, whatever the text says.
    FiltroProduccion f = marzo();
    f.agencias = {false, {u"000021"_s}};
    // An empty text and not an error: a refusal would show as the exception's class and message.
    EXPECT_EQ(produccion("CR01", ConsultaInfProduccion(f).addSql), QString());
    EXPECT_EQ(produccion("DEMO", ConsultaInfProduccion(f).addSql), QString());
}

TEST_F(ProduccionServidor, MoneyDecimalsOutsideTheirRangeAreRefused)
{
    const QString todas = ConsultaInfProduccion(marzo()).addSql;
    const QString entre = ConsultaCargosProduccion(u"000001"_s, u"000021"_s);
    // 7 and -1 lie just outside the limits. "2; drop" begins with a valid digit, so it shows that
    // the whole value must be an integer and not merely its start.
    for (const core::Variant& decimales : {core::Variant(7), core::Variant(-1), core::Variant(u"2; drop"_s), core::Variant(u"dos"_s)}) {
        SCOPED_TRACE(decimales.toString().toStdString());
        EXPECT_TRUE(produccion("ADM01", todas, decimales).contains(u"takes an integer from 0 to 6"_s)) << produccion("ADM01", todas, decimales).toStdString();
        EXPECT_TRUE(cargos("ADM01", entre, decimales).contains(u"takes an integer from 0 to 6"_s));
    }
    // The upper limit itself is accepted, and with six decimals the price shows as 9.005, the
    // value that two decimals round to 9.01.
    EXPECT_EQ(produccion("ADM01", todas, 6), u"000001/2/4/10/7.5/9.005/1/5 000002/1/10/20/0/12.5/2.25/3 000021/1/3/0/0/8/0/0"_s);
}
