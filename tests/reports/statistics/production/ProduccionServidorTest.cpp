// The production statistics over HTTP against velda-server: the window's texts reach the stand-in
// byte for byte and sum the settlements, shipments and charges of a small fixture as worked out by
// hand (money rounded half away from zero to I_DEC_MON decimals); the charges per branch and type;
// each login reads its own branches alone (a branch its own, a regional centre its centre's); an
// I_DEC_MON outside 0 to 6 is refused.
#include "reports/statistics/production/FiltroProduccion.h"
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/MemTable.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

// Settlements of March 2026: the demo branch's 9401 (base 5.005, increments 1, 2.5 kg, 10 cash on
// delivery, two charges it bears of 2.5 each and a cancelled one of 100) and 9402 (base 4, 1.5 kg,
// 7.5 carriage forward); Agencia Norte's 9403 (base 12.5, increments 2.25, 10 kg, 20 cash on
// delivery, a charge of 3); Agencia Valencia's 9404 (centre 000020; base 8, 3 kg); the demo
// branch's 9405 out of the range. Charge types of their own (P901, P902), so that the demo's
// charges stay apart.
const char* const kProduccion = R"(row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009401	D_FECHA=2026-03-02T00:00:00	V_COD_AGE_DES=000002	V_TIPO_ENV=N	I_BUL=1	F_REEMBOLSO=10	F_PORTE_DEB=0	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009402	D_FECHA=2026-03-04T00:00:00	V_COD_AGE_DES=000012	V_TIPO_ENV=N	I_BUL=1	F_REEMBOLSO=0	F_PORTE_DEB=7.5	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000009403	D_FECHA=2026-03-05T00:00:00	V_COD_AGE_DES=000001	V_TIPO_ENV=N	I_BUL=2	F_REEMBOLSO=20	F_PORTE_DEB=0	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000021	V_COD_AGE_ORI=000021	V_ALBARAN=0000009404	D_FECHA=2026-03-05T00:00:00	V_COD_AGE_DES=000022	V_TIPO_ENV=N	I_BUL=1	F_REEMBOLSO=0	F_PORTE_DEB=0	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009405	D_FECHA=2026-03-20T00:00:00	V_COD_AGE_DES=000002	V_TIPO_ENV=N	I_BUL=1	F_REEMBOLSO=50	F_PORTE_DEB=0	B_ANULADO=0
row	LIQ_CLI	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009401	D_FEC_ENV=2026-03-02T00:00:00	V_COD_CLI_ENV= 	F_PRECIO=5.005	F_PRECIO_DIF_PESOS=0	I_NUM_INC=1	F_PRECIO_INC=1	F_TOTAL_INC=1	F_PESO_ENV=2.5	B_PRECIO_CERRADO=0
row	LIQ_CLI	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009402	D_FEC_ENV=2026-03-04T00:00:00	V_COD_CLI_ENV= 	F_PRECIO=4	F_PRECIO_DIF_PESOS=0	I_NUM_INC=0	F_PRECIO_INC=0	F_TOTAL_INC=0	F_PESO_ENV=1.5	B_PRECIO_CERRADO=0
row	LIQ_CLI	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000009403	D_FEC_ENV=2026-03-05T00:00:00	V_COD_CLI_ENV= 	F_PRECIO=12.5	F_PRECIO_DIF_PESOS=0	I_NUM_INC=1	F_PRECIO_INC=2.25	F_TOTAL_INC=2.25	F_PESO_ENV=10	B_PRECIO_CERRADO=0
row	LIQ_CLI	V_COD_AGE_CARGO=000021	V_COD_AGE_ORI=000021	V_ALBARAN=0000009404	D_FEC_ENV=2026-03-05T00:00:00	V_COD_CLI_ENV= 	F_PRECIO=8	F_PRECIO_DIF_PESOS=0	I_NUM_INC=0	F_PRECIO_INC=0	F_TOTAL_INC=0	F_PESO_ENV=3	B_PRECIO_CERRADO=0
row	LIQ_CLI	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009405	D_FEC_ENV=2026-03-20T00:00:00	V_COD_CLI_ENV= 	F_PRECIO=50	F_PRECIO_DIF_PESOS=0	I_NUM_INC=0	F_PRECIO_INC=0	F_TOTAL_INC=0	F_PESO_ENV=5	B_PRECIO_CERRADO=0
row	TIPO_CAR	V_COD=P901	V_DES=Segunda entrega	V_TIPO=A	B_ACTIVO=1
row	TIPO_CAR	V_COD=P902	V_DES=Entrega en sábado	V_TIPO=E	B_ACTIVO=1
row	CARGOS	V_COD=C9401	V_COD_ENVIO=0000010000010000009401	V_COD_TIPO_CAR=P901	V_COD_AGE_CARGA=000002	V_COD_AGE_SOP=000001	F_UNIDADES=1	F_PRECIO_REP=2.5	F_PRECIO_SOP=2.5	B_RECLAM=0	B_ANULADO=0	D_FECHA=2026-03-02T00:00:00
row	CARGOS	V_COD=C9402	V_COD_ENVIO=0000010000010000009401	V_COD_TIPO_CAR=P902	V_COD_AGE_CARGA=000002	V_COD_AGE_SOP=000001	F_UNIDADES=2	F_PRECIO_REP=1.25	F_PRECIO_SOP=1.25	B_RECLAM=0	B_ANULADO=0	D_FECHA=2026-03-02T00:00:00
row	CARGOS	V_COD=C9403	V_COD_ENVIO=0000010000010000009401	V_COD_TIPO_CAR=P901	V_COD_AGE_CARGA=000002	V_COD_AGE_SOP=000001	F_UNIDADES=1	F_PRECIO_REP=100	F_PRECIO_SOP=100	B_RECLAM=0	B_ANULADO=1	D_FECHA=2026-03-02T00:00:00
row	CARGOS	V_COD=C9404	V_COD_ENVIO=0000020000020000009403	V_COD_TIPO_CAR=P901	V_COD_AGE_CARGA=000001	V_COD_AGE_SOP=000002	F_UNIDADES=1	F_PRECIO_REP=3	F_PRECIO_SOP=3	B_RECLAM=0	B_ANULADO=0	D_FECHA=2026-03-05T00:00:00
)";

FiltroProduccion marzo()
{
    FiltroProduccion f;
    f.desde = QDate(2026, 3, 2);
    f.hasta = QDate(2026, 3, 9);
    return f;
}

class ProduccionServidor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        o.seed = QString::fromUtf8(kProduccion);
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
        ServerTestClient c(*s_server);
        EXPECT_TRUE(c.loginUser(QString::fromLatin1(login), u"demo"_s).ok);
        QStringList out;
        QString mensaje;
        const QString error = servertest::serverException([&] {
            const auto t = servertest::loadTable(
                c.consultas->TraeRegAddSQL(tabla, servertest::strings({u"I_DEC_MON"_s}), servertest::variants({decimales}), texto), tabla);
            for (t->first(); !t->eof(); t->next()) {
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

TEST_F(ProduccionServidor, TheWindowsTextsSumEachChargeBranchsProductionAndCharges)
{
    FiltroProduccion f = marzo();
    const QString texto = ConsultaInfProduccion(f).addSql;
    EXPECT_EQ(texto, u" where L.D_FEC_ENV >= '20260302' and L.D_FEC_ENV < '20260310' group by L.V_COD_AGE_CARGO, ER.F_REEMBOLSO,"
                     u" EP.F_PORTE_DEB, C.F_TOTAL_CARGOS order by L.V_COD_AGE_CARGO"_s);
    EXPECT_EQ(produccion("ADM01", texto), u"000001/2/4/10/7.5/9.01/1/5 000002/1/10/20/0/12.5/2.25/3 000021/1/3/0/0/8/0/0"_s);
    EXPECT_EQ(produccion("ADM01", texto, 0), u"000001/2/4/10/8/9/1/5 000002/1/10/20/0/13/2/3 000021/1/3/0/0/8/0/0"_s)
        << "rounded half away from zero to no decimals";

    f.agencias = {false, {u"000001"_s, u"000021"_s}};
    const QString dos = ConsultaInfProduccion(f).addSql;
    EXPECT_EQ(dos, u" where L.D_FEC_ENV >= '20260302' and L.D_FEC_ENV < '20260310' and (L.V_COD_AGE_CARGO = '000001' or"
                   u" L.V_COD_AGE_CARGO = '000021') group by L.V_COD_AGE_CARGO, ER.F_REEMBOLSO, EP.F_PORTE_DEB, C.F_TOTAL_CARGOS"
                   u" order by L.V_COD_AGE_CARGO"_s);
    EXPECT_EQ(produccion("ADM01", dos), u"000001/2/4/10/7.5/9.01/1/5 000021/1/3/0/0/8/0/0"_s);

    // The charges of every branch from the first to the last: 000002's too, between 000001 and 000021.
    const QString entre = ConsultaCargosProduccion(u"000001"_s, u"000021"_s);
    EXPECT_EQ(entre, u" where C.V_COD_AGE_SOP >= '000001' and C.V_COD_AGE_SOP <= '000021' group by C.V_COD_AGE_SOP, C.V_COD_TIPO_CAR"
                     u" order by C.V_COD_AGE_SOP"_s);
    EXPECT_EQ(cargos("ADM01", entre), u"000001/P901/1/2.5 000001/P902/2/2.5 000002/P901/1/3"_s);
    EXPECT_EQ(cargos("ADM01", ConsultaCargosProduccion(QString(), QString())), QString()) << "no production, no charges";
}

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
    EXPECT_EQ(produccion("CR01", ConsultaInfProduccion(f).addSql), QString());
    EXPECT_EQ(produccion("DEMO", ConsultaInfProduccion(f).addSql), QString());
}

TEST_F(ProduccionServidor, MoneyDecimalsOutsideTheirRangeAreRefused)
{
    const QString todas = ConsultaInfProduccion(marzo()).addSql;
    const QString entre = ConsultaCargosProduccion(u"000001"_s, u"000021"_s);
    for (const core::Variant& decimales : {core::Variant(7), core::Variant(-1), core::Variant(u"2; drop"_s), core::Variant(u"dos"_s)}) {
        SCOPED_TRACE(decimales.toString().toStdString());
        EXPECT_TRUE(produccion("ADM01", todas, decimales).contains(u"takes an integer from 0 to 6"_s)) << produccion("ADM01", todas, decimales).toStdString();
        EXPECT_TRUE(cargos("ADM01", entre, decimales).contains(u"takes an integer from 0 to 6"_s));
    }
    EXPECT_EQ(produccion("ADM01", todas, 6), u"000001/2/4/10/7.5/9.005/1/5 000002/1/10/20/0/12.5/2.25/3 000021/1/3/0/0/8/0/0"_s);
}
