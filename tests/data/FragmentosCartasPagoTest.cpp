// The payment run's letter fragments as the server receives them: the letters of the cheques
// printed alone by their records' keys and kind, and the payees' statements by customer or by
// branch, every value quoted with its quotes doubled.
#include "data/FragmentosCartasPago.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Each key gives one group of three comparisons, in the order charging branch, origin branch,
// delivery note, and the groups are joined with "or". The outer parentheses around them are
// essential: "and" binds tighter than "or", so without them the kind 'R' would limit only the last
// record.
TEST(FragmentosCartasPagoTest, TheLettersOfTheChequesAloneNameTheirRecordsAndKind)
{
    // The fragment begins in the middle of a statement: its ") EAT" closes a subquery that the
    // text placed before it must have opened. Spaces are compared too, runs of several included.
    const QString cola = u" group by EA.I_ID_PAGO,   case     when (EA.V_TIPO = 'A') or (EA.B_PAGADO_REMITENTE = 1) then EA.V_COD_AGE_ORI"
                         "     else EA.V_COD_AGE_CARGO   end) EAT on EAT.I_ID_PAGO = EA.I_ID_PAGO"
                         " left join BANCOS_AGE B on EA.I_ID_BAN_PAGO = B.I_ID join ENVIOS E on EA.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
                         " and EA.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EA.V_ALBARAN = E.V_ALBARAN left join AGENCIAS A on A.V_COD = V_COD_AGE_AGRUP"
                         " left join PROVINCIAS P on P.V_COD = A.V_COD_PRO"_s;
    const QString orden = u" order by EA.V_TIPO, EA.I_ID_PAGO, V_COD_AGE_AGRUP, E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN"_s;
    EXPECT_EQ(cartaspago::FragmentoEnvios({{u"000001"_s, u"000002"_s, u"0000007504"_s}}, u'R'),
              cola + u" where ((EA.V_COD_AGE_CARGO = '000001' and EA.V_COD_AGE_ORI = '000002' and EA.V_ALBARAN = '0000007504'))"
                     " and EA.V_TIPO = 'R'"_s + orden);
    // Two keys show the "or" between groups, and O'2 must appear as 'O''2'.
    EXPECT_EQ(cartaspago::FragmentoEnvios({{u"000001"_s, u"000001"_s, u"1"_s}, {u"000001"_s, u"000001"_s, u"O'2"_s}}, u'R'),
              cola + u" where ((EA.V_COD_AGE_CARGO = '000001' and EA.V_COD_AGE_ORI = '000001' and EA.V_ALBARAN = '1')"
                     " or (EA.V_COD_AGE_CARGO = '000001' and EA.V_COD_AGE_ORI = '000001' and EA.V_ALBARAN = 'O''2'))"
                     " and EA.V_TIPO = 'R'"_s + orden);
}

// The flag chooses between two statements that return the same eight column names, so the result
// can be read the same way in both cases.
TEST(FragmentosCartasPagoTest, ThePayeesAreNamedByCustomerOrByBranch)
{
    const QString porCliente = u"select A.V_COD as V_COD_AGE, A.V_NOM as V_NOM_AGE,   P.V_NOM as V_NOM_PRO, C.V_COD as V_COD_CLI,"
                               "   C.V_NOM as V_NOM_CLI, C.V_DIR, C.V_CP, C.V_POB from AGENCIAS A left join CLIENTES C"
                               "   on C.V_COD_AGE = A.V_COD left join PROVINCIAS P   on P.V_COD = A.V_COD_PRO"_s;
    // By branch, the customer's code and name are empty literals and the address comes from the
    // branch itself.
    const QString porAgencia = u"select A.V_COD as V_COD_AGE, A.V_NOM as V_NOM_AGE,   P.V_NOM as V_NOM_PRO, '' as V_COD_CLI,"
                               "   '' as V_NOM_CLI, A.V_DIR, A.V_CP, A.V_POB from AGENCIAS A left join PROVINCIAS P"
                               "   on P.V_COD = A.V_COD_PRO"_s;
    // No keys must give an empty string, since a statement without its "where" would return all
    // payees. By branch, the second part of the key is not used: "one branch" passes 00001 and the
    // expected text does not contain it.
    const struct {
        const char* name;
        QList<cartaspago::ClaveCarta> claves;
        bool cliente;
        QString esperado;
    } casos[] = {
        {"none", {}, true, QString()},
        {"one customer", {{u"000001"_s, u"00001"_s}}, true, porCliente + u" where (A.V_COD = '000001' and C.V_COD = '00001')"_s},
        {"two customers, a quote doubled",
         {{u"000001"_s, u"00001"_s}, {u"000001"_s, u"0'2"_s}},
         true,
         porCliente + u" where (A.V_COD = '000001' and C.V_COD = '00001') or (A.V_COD = '000001' and C.V_COD = '0''2')"_s},
        {"one branch", {{u"000001"_s, u"00001"_s}}, false, porAgencia + u" where A.V_COD = '000001'"_s},
        {"two branches", {{u"000001"_s, {}}, {u"000002"_s, {}}}, false, porAgencia + u" where A.V_COD = '000001' or A.V_COD = '000002'"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cartaspago::DatosAgeCli(c.claves, c.cliente), c.esperado);
    }
}
