/*
 * Fixes the exact SQL fragments that narrow a query to what the logged-in user may see. The
 * routines read the user's type and codes from the global SesionActiva, so a Session object has to
 * fill it before each call. A visibility or type filter is either empty, for no restriction, or
 * starts with " and " so that it can follow an existing condition. The last test covers a
 * different shape, a bare list of quoted incident codes.
 */
#include "data/FiltrosVisibilidad.h"

#include "tests/support/SessionGuard.h"
#include "base/appGlobales.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Sets the session's user type and codes for one test; the branch code holds a quote.
class Session : public SessionGuard {
public:
    // Each code has a different value, so a fragment that took the wrong one would not match.
    explicit Session(const QString& tipo)
    {
        SesionActiva.TipoUsuario = tipo;
        // Has to come out as 'O''01'; with a single quote the SQL literal would end after the O.
        SesionActiva.CodAgencia = QStringLiteral("O'01");
        SesionActiva.CodCentroRegional = QStringLiteral("CR9");
        SesionActiva.CodCliente = QStringLiteral("C7");
        SesionActiva.CodDepartamento = QStringLiteral("D2");
    }
};

struct Case {
    const char* tipo;
    // A callable and not a finished string, because the table is built before any session is set
    // and the routine must read the session of its own row.
    std::function<QString()> routine;
    // Null and "" mean different things here: "" demands an empty fragment, null demands the same
    // text as variant 1 of FiltroVisibilidadCargos.
    const char* expected;
};

} // namespace

// The user type selects the comparison. Type 1 matches the user's branch against the branch
// columns, type 2 matches the regional centre by passing those columns through dbo.FN_CR, and type
// 3 has no restriction. Types 4 and 5 match branch and customer, with 5 adding the department,
// except for special services and messages, where both get an empty fragment.
TEST(FiltrosVisibilidad, EveryUserTypeGetsItsExactFragment)
{
    // The alias is put before the columns as "A."; an empty alias leaves the columns bare, as the
    // rows that pass {} show.
    const QString a = QStringLiteral("A");
    // Pickups add a second condition: a row not yet validated is seen only if the user's own
    // branch is the charging one, and this holds for type 2 as well. Messages also match through
    // the branch of the user who wrote them. For charges under type 2, variant 0 reads the
    // branches from E; variant 1 takes them from E if there is a shipment code, else from R if
    // there is a pickup code, else from A; variant 2 goes straight to E when TC.V_TIPO is 'A'. The
    // query must supply those aliases.
    const Case cases[] = {
        {"1", [&] { return FiltroVisibilidadEnvios(a); },
         " and (A.V_COD_AGE_CARGO = 'O''01' or A.V_COD_AGE_ORI = 'O''01' or A.V_COD_AGE_DES = 'O''01')"},
        {"2", [&] { return FiltroVisibilidadEnvios(a); },
         " and (dbo.FN_CR(A.V_COD_AGE_CARGO) = 'CR9' or dbo.FN_CR(A.V_COD_AGE_ORI) = 'CR9' or dbo.FN_CR(A.V_COD_AGE_DES) = 'CR9')"},
        {"3", [&] { return FiltroVisibilidadEnvios(a); }, ""},
        {"4", [] { return FiltroVisibilidadEnvios({}); }, " and V_COD_AGE_CARGO = 'O''01' and (V_COD_CLI = 'C7')"},
        {"5", [&] { return FiltroVisibilidadEnvios(a); },
         " and A.V_COD_AGE_CARGO = 'O''01' and A.V_COD_CLI = 'C7' and A.V_COD_CLI_DEP = 'D2'"},
        {"0", [&] { return FiltroVisibilidadEnvios(a); }, ""},
        {"x", [&] { return FiltroVisibilidadRecogidas(a); }, ""},

        {"1", [&] { return FiltroVisibilidadRecogidas(a); },
         " and (A.V_COD_AGE_CARGO = 'O''01' or A.V_COD_AGE_ORI = 'O''01' or A.V_COD_AGE_DES = 'O''01' or A.V_COD_AGE_SOL = 'O''01')"
         " and (A.B_VALIDADA = 1 or A.V_COD_AGE_CARGO = 'O''01')"},
        {"2", [] { return FiltroVisibilidadRecogidas({}); },
         " and (dbo.FN_CR(V_COD_AGE_CARGO) = 'CR9' or dbo.FN_CR(V_COD_AGE_ORI) = 'CR9' or dbo.FN_CR(V_COD_AGE_DES) = 'CR9'"
         " or dbo.FN_CR(V_COD_AGE_SOL) = 'CR9') and (B_VALIDADA = 1 or V_COD_AGE_CARGO = 'O''01')"},
        {"3", [&] { return FiltroVisibilidadRecogidas(a); }, ""},
        {"4", [&] { return FiltroVisibilidadRecogidas(a); }, " and A.V_COD_AGE_CARGO = 'O''01' and A.V_COD_CLI = 'C7'"},
        {"5", [&] { return FiltroVisibilidadRecogidas(a); },
         " and A.V_COD_AGE_CARGO = 'O''01' and A.V_COD_CLI = 'C7' and A.V_COD_CLI_DEP = 'D2'"},

        {"1", [&] { return FiltroVisibilidadServEsp(a); }, " and (A.V_COD_AGE_SOL = 'O''01' or A.V_COD_AGE_REALIZA = 'O''01')"},
        {"2", [&] { return FiltroVisibilidadServEsp(a); },
         " and (dbo.FN_CR(A.V_COD_AGE_SOL) = 'CR9' or dbo.FN_CR(A.V_COD_AGE_REALIZA) = 'CR9')"},
        {"3", [&] { return FiltroVisibilidadServEsp(a); }, ""},
        {"4", [&] { return FiltroVisibilidadServEsp(a); }, ""},
        {"5", [&] { return FiltroVisibilidadServEsp(a); }, ""},

        {"1", [&] { return FiltroVisibilidadMensajes(a); },
         " and (A.V_COD_AGE_ALTA = 'O''01' or exists (select U.B_ACTIVO from USUARIOS U where U.V_COD = A.V_COD_USU_ALTA"
         " and U.V_COD_AGE = 'O''01'))"},
        {"2", [&] { return FiltroVisibilidadMensajes(a); },
         " and (dbo.FN_CR(A.V_COD_AGE_ALTA) = 'CR9' or exists (select U.B_ACTIVO from USUARIOS U where U.V_COD = A.V_COD_USU_ALTA"
         " and DBO.FN_CR(U.V_COD_AGE) = 'CR9'))"},
        {"3", [&] { return FiltroVisibilidadMensajes(a); }, ""},
        {"4", [&] { return FiltroVisibilidadMensajes(a); }, ""},
        {"5", [&] { return FiltroVisibilidadMensajes(a); }, ""},

        {"1", [&] { return FiltroVisibilidadCargos(a, 1); }, " and (A.V_COD_AGE_CARGA = 'O''01' or A.V_COD_AGE_SOP = 'O''01')"},
        {"2", [&] { return FiltroVisibilidadCargos(a, 0); },
         " and (dbo.FN_CR(E.V_COD_AGE_CARGO) = 'CR9' or dbo.FN_CR(E.V_COD_AGE_ORI) = 'CR9' or dbo.FN_CR(E.V_COD_AGE_DES) = 'CR9')"},
        {"2", [&] { return FiltroVisibilidadCargos(a, 1); },
         " and (dbo.FN_CR(case when isnull(A.V_COD_ENVIO, '') <> '' then E.V_COD_AGE_CARGO when isnull(A.V_COD_REC, '') <> ''"
         " then R.V_COD_AGE_CARGO else A.V_COD_AGE_CARGA end) = 'CR9'"
         " or dbo.FN_CR(case when isnull(A.V_COD_ENVIO, '') <> '' then E.V_COD_AGE_ORI when isnull(A.V_COD_REC, '') <> ''"
         " then R.V_COD_AGE_ORI else A.V_COD_AGE_SOP end) = 'CR9'"
         " or dbo.FN_CR(case when isnull(A.V_COD_ENVIO, '') <> '' then E.V_COD_AGE_DES when isnull(A.V_COD_REC, '') <> ''"
         " then R.V_COD_AGE_DES else A.V_COD_AGE_SOP end) = 'CR9'"
         " or dbo.FN_CR(case when isnull(A.V_COD_ENVIO, '') <> '' then E.V_COD_AGE_DES when isnull(A.V_COD_REC, '') <> ''"
         " then R.V_COD_AGE_SOL else A.V_COD_AGE_SOP end) = 'CR9')"},
        {"2", [&] { return FiltroVisibilidadCargos(a, 7); }, nullptr}, // any other variant: as 1
        {"2", [&] { return FiltroVisibilidadCargos(a, 2); },
         " and (dbo.FN_CR(case TC.V_TIPO when 'A' then E.V_COD_AGE_CARGO else case when isnull(A.V_COD_ENVIO, '') <> ''"
         " then E.V_COD_AGE_CARGO when isnull(A.V_COD_REC, '') <> '' then R.V_COD_AGE_CARGO else A.V_COD_AGE_CARGA end end) = 'CR9'"
         " or dbo.FN_CR(case TC.V_TIPO when 'A' then E.V_COD_AGE_ORI else case when isnull(A.V_COD_ENVIO, '') <> ''"
         " then E.V_COD_AGE_ORI when isnull(A.V_COD_REC, '') <> '' then R.V_COD_AGE_ORI else A.V_COD_AGE_SOP end end) = 'CR9'"
         " or dbo.FN_CR(case TC.V_TIPO when 'A' then E.V_COD_AGE_DES else case when isnull(A.V_COD_ENVIO, '') <> ''"
         " then E.V_COD_AGE_DES when isnull(A.V_COD_REC, '') <> '' then R.V_COD_AGE_DES else A.V_COD_AGE_SOP end end) = 'CR9'"
         " or dbo.FN_CR(case TC.V_TIPO when 'A' then E.V_COD_AGE_DES else case when isnull(A.V_COD_ENVIO, '') <> ''"
         " then E.V_COD_AGE_DES when isnull(A.V_COD_REC, '') <> '' then R.V_COD_AGE_SOL else A.V_COD_AGE_SOP end end) = 'CR9')"},
        {"3", [&] { return FiltroVisibilidadCargos(a, 1); }, ""},
        {"4", [&] { return FiltroVisibilidadCargos(a, 1); }, " and V_COD_AGE_CARGA = 'O''01' and V_COD_CLI_ALTA = 'C7'"},
        {"5", [&] { return FiltroVisibilidadCargos(a, 1); },
         " and A.V_COD_AGE_CARGA = 'O''01' and A.V_COD_CLI_ALTA = 'C7' and A.V_COD_CLI_DEP_ALTA = 'D2'"},
    };
    for (const Case& c : cases) {
        // Built inside the loop and before the routine runs, so each row is answered for its own
        // user type.
        Session session(QString::fromLatin1(c.tipo));
        const QString got = c.routine();
        // Set after the call so that a failure also prints the fragment obtained.
        SCOPED_TRACE(std::string("user type ") + c.tipo + ": " + got.toStdString());
        // The null row asks for variant 7 and is compared with variant 1 under the same session,
        // which avoids repeating the long text.
        if (c.expected)
            EXPECT_EQ(got, QString::fromUtf8(c.expected));
        else
            EXPECT_EQ(got, FiltroVisibilidadCargos(QStringLiteral("A"), 1));
    }
}

// A flag set to true keeps its type and adds nothing; each false adds one exclusion. With (false,
// true, false, "E") the first and third flags exclude 'L' and 'N' and the middle one leaves no
// trace. An empty alias gives the bare column name.
TEST(FiltrosVisibilidad, TypeFiltersExcludeTheTypesLeftOut)
{
    EXPECT_EQ(FiltroTiposEnvio(true, true, true, QStringLiteral("E")), QString());
    EXPECT_EQ(FiltroTiposEnvio(true, true, false, {}), QStringLiteral(" and V_TIPO_ENV <> 'N'"));
    EXPECT_EQ(FiltroTiposEnvio(false, true, false, QStringLiteral("E")),
              QStringLiteral(" and E.V_TIPO_ENV <> 'L' and E.V_TIPO_ENV <> 'N'"));
    // Pickups use their own column, V_TIPO_REC, and the middle flag stands for 'R'.
    EXPECT_EQ(FiltroTiposRecogida(false, false, false, QStringLiteral("R")),
              QStringLiteral(" and R.V_TIPO_REC <> 'L' and R.V_TIPO_REC <> 'R' and R.V_TIPO_REC <> 'N'"));
}

// The list is filled only when four things hold together: a customer or department login, verTodas
// false, an open table, and at least one row. If one of them fails, the result is empty.
TEST(FiltrosVisibilidad, IncidentTypesOfACustomerAreQuotedAndOnlyForCustomerLogins)
{
    dataset::MemTable tipos;
    tipos.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD_INC t4")));
    tipos.setFetchEnabled(false);
    tipos.open();
    // The second code contains a quote, so the expected list is 'A1', 'B''2'.
    tipos.insertRows({{{QStringLiteral("V_COD_INC"), QStringLiteral("A1")}}, {{QStringLiteral("V_COD_INC"), QStringLiteral("B'2")}}}, true);
    dataset::MemTable vacia;
    vacia.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD_INC t4")));
    vacia.setFetchEnabled(false);
    vacia.open();
    // Has its field but is never opened, unlike vacia, which is open with no rows; both must give
    // an empty list.
    dataset::MemTable cerrada;
    cerrada.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD_INC t4")));
    struct Caso {
        const char* name;
        quint8 login;
        bool verTodas;
        // Points to one of the tables above, which therefore have to outlive the cases.
        const dataset::MemTable* tabla;
        const char* expected;
    };
    // The staff and other logins get the same filled table as the customer, so their empty result
    // can come only from the login.
    const Caso casos[] = {
        {"customer", LoginKind::Customer, false, &tipos, "'A1', 'B''2'"},
        {"department", LoginKind::Department, false, &tipos, "'A1', 'B''2'"},
        {"customer seeing every type", LoginKind::Customer, true, &tipos, ""},
        {"customer without types", LoginKind::Customer, false, &vacia, ""},
        {"customer, table closed", LoginKind::Customer, false, &cerrada, ""},
        {"staff", LoginKind::Branch, false, &tipos, ""},
        {"other login", LoginKind::Other, false, &tipos, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // The user type stays "4" in each row; only the login kind set next changes, and it has to
        // come after the constructor has prepared the session.
        Session s(QStringLiteral("4"));
        SesionActiva.TipoLogin = c.login;
        EXPECT_EQ(TiposIncClienteEnv(c.verTodas, *c.tabla), QString::fromUtf8(c.expected));
    }
}
