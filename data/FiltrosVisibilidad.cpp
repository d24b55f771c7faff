/*
 * Builds SQL condition text from SesionActiva, so that the session's user type and codes decide
 * which rows a query returns. The FiltroVisibilidad functions share one path: tipoUsuario picks
 * the case, small helpers name the columns and wrap them for regional comparison, and fragmento
 * joins the conditions. The last two functions go by TipoLogin and the rows of in-memory tables
 * instead, and their text has no leading " and ". The session is read on each call, so it must be
 * filled in before a filter is asked for.
 */
#include "data/FiltrosVisibilidad.h"

#include "data/QueryFragment.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QStringList>

using querytext::anyEquals;
using querytext::anyOf;
using querytext::column;
using querytext::equals;
using querytext::quoted;

namespace {

// The order is part of the logic: tipoUsuario casts the session's numeric code straight to this
// type, so 1 is Agencia, 2 Regional, 3 Administrador, 4 Cliente and 5 Departamento. Moving an
// entry would give users another type's filter.
enum class Usuario { Ninguno, Agencia, Regional, Administrador, Cliente, Departamento };

Usuario tipoUsuario()
{
    bool ok = false;
    const int code = SesionActiva.TipoUsuario.trimmed().toInt(&ok);
    // Text that is not a number, or a number outside 1 to 5, becomes Ninguno; the range test keeps
    // the cast within the declared values.
    return ok && code >= 1 && code <= 5 ? Usuario(code) : Usuario::Ninguno;
}

// Wraps a branch expression in the database function whose result is compared with the session's
// regional centre.
QString regional(const QString& expression)
{
    return QLatin1String("dbo.FN_CR(") + expression + QLatin1Char(')');
}

// The conditions, each after " and ".
QString fragmento(std::initializer_list<QString> conditions)
{
    QueryFragment f(QueryFragment::Start::And);
    for (const QString& c : conditions)
        f.add(c);
    return f.text();
}

QStringList columns(const QString& alias, std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out.append(column(alias, QString::fromLatin1(n)));
    return out;
}

QStringList regionals(const QStringList& expressions)
{
    QStringList out;
    for (const QString& e : expressions)
        out.append(regional(e));
    return out;
}

// The user's branch in the branch column and the user's customer, and department when asked.
QString deCliente(const QString& alias, const QString& branch, bool departamento)
{
    return fragmento({equals(branch, SesionActiva.CodAgencia), equals(column(alias, QStringLiteral("V_COD_CLI")), SesionActiva.CodCliente),
                      departamento ? equals(column(alias, QStringLiteral("V_COD_CLI_DEP")), SesionActiva.CodDepartamento) : QString()});
}

// Works by exclusion: each flag that is false adds one "<>" condition. With only r false, field
// V_TIPO_ENV and alias E, the condition is E.V_TIPO_ENV <> 'R'. With all flags true there is no
// condition, and types other than these three are not excluded by any flag.
QString tipos(const char* field, bool l, bool r, bool n, const QString& alias)
{
    QueryFragment f(QueryFragment::Start::And);
    const std::pair<bool, const char*> types[] = {{l, "L"}, {r, "R"}, {n, "N"}};
    for (const auto& [included, type] : types) {
        if (!included)
            f.add(column(alias, QString::fromLatin1(field)) + QLatin1String(" <> ") + quoted(QString::fromLatin1(type)));
    }
    return f.text();
}

// The branch a term of the charges' regional filter looks at: the shipment's when the charge has
// one, else the pickup's when it has one, else the charge's own.
QString ramaCargo(const QString& alias, const char* envio, const char* recogida, const char* propia)
{
    // The isnull wrapper makes a null code and an empty one count alike as "has none". For alias C
    // and the origin columns this gives: case when isnull(C.V_COD_ENVIO, '') <> '' then
    // E.V_COD_AGE_ORI when isnull(C.V_COD_REC, '') <> '' then R.V_COD_AGE_ORI else C.V_COD_AGE_SOP
    // end.
    return QLatin1String("case when isnull(") + column(alias, QStringLiteral("V_COD_ENVIO"))
        + QLatin1String(", '') <> '' then E.") + QLatin1String(envio) + QLatin1String(" when isnull(")
        + column(alias, QStringLiteral("V_COD_REC")) + QLatin1String(", '') <> '' then R.") + QLatin1String(recogida)
        + QLatin1String(" else ") + column(alias, QString::fromLatin1(propia)) + QLatin1String(" end");
}

} // namespace

QString FiltroVisibilidadEnvios(const QString& alias)
{
    // The charge branch must stay first: customers and departments are matched on branches[0]
    // alone, while branch and regional users match on any of the three.
    const QStringList branches = columns(alias, {"V_COD_AGE_CARGO", "V_COD_AGE_ORI", "V_COD_AGE_DES"});
    switch (tipoUsuario()) {
    case Usuario::Agencia: return fragmento({anyEquals(branches, SesionActiva.CodAgencia)});
    case Usuario::Regional: return fragmento({anyEquals(regionals(branches), SesionActiva.CodCentroRegional)});
    case Usuario::Cliente:
        // The department is left out here, so a customer user sees the shipments of all the
        // customer's departments.
        return fragmento({equals(branches[0], SesionActiva.CodAgencia), anyOf({equals(column(alias, QStringLiteral("V_COD_CLI")), SesionActiva.CodCliente)})});
    case Usuario::Departamento:
        return deCliente(alias, branches[0], true);
    case Usuario::Administrador:
    case Usuario::Ninguno: break;
    }
    return {};
}

QString FiltroVisibilidadRecogidas(const QString& alias)
{
    // As with shipments, index 0 has to be the charge branch; it also serves the validation
    // condition below.
    const QStringList branches = columns(alias, {"V_COD_AGE_CARGO", "V_COD_AGE_ORI", "V_COD_AGE_DES", "V_COD_AGE_SOL"});
    // A pickup not yet validated is seen by its charge branch alone.
    const QString validated = anyOf({column(alias, QStringLiteral("B_VALIDADA")) + QLatin1String(" = 1"), equals(branches[0], SesionActiva.CodAgencia)});
    switch (tipoUsuario()) {
    case Usuario::Agencia: return fragmento({anyEquals(branches, SesionActiva.CodAgencia), validated});
    case Usuario::Regional: return fragmento({anyEquals(regionals(branches), SesionActiva.CodCentroRegional), validated});
    // Customer and department users need no validation condition: their filter already demands
    // that the charge branch is the session's, which satisfies it.
    case Usuario::Cliente: return deCliente(alias, branches[0], false);
    case Usuario::Departamento:
        return deCliente(alias, branches[0], true);
    case Usuario::Administrador:
    case Usuario::Ninguno: break;
    }
    return {};
}

// The variant matters for regional users only; the other types get the same text whatever its
// value.
QString FiltroVisibilidadCargos(const QString& alias, int variante)
{
    switch (tipoUsuario()) {
    case Usuario::Agencia:
        return fragmento({anyEquals(columns(alias, {"V_COD_AGE_CARGA", "V_COD_AGE_SOP"}), SesionActiva.CodAgencia)});
    case Usuario::Regional: {
        // This variant reads the joined shipment E directly and does not use the alias.
        if (variante == 0)
            return fragmento({anyEquals(regionals({QStringLiteral("E.V_COD_AGE_CARGO"), QStringLiteral("E.V_COD_AGE_ORI"),
                                                   QStringLiteral("E.V_COD_AGE_DES")}),
                                        SesionActiva.CodCentroRegional)});
        // One row for each branch to compare: the column to read from the shipment, from the
        // pickup and from the charge itself.
        struct Term {
            const char* envio;
            const char* recogida;
            const char* propia;
        };
        // The fourth row differs from the third only in its pickup column. It lets the pickup's
        // V_COD_AGE_SOL count, and for the other two sources it just repeats the third.
        static constexpr Term terms[] = {{"V_COD_AGE_CARGO", "V_COD_AGE_CARGO", "V_COD_AGE_CARGA"},
                                         {"V_COD_AGE_ORI", "V_COD_AGE_ORI", "V_COD_AGE_SOP"},
                                         {"V_COD_AGE_DES", "V_COD_AGE_DES", "V_COD_AGE_SOP"},
                                         {"V_COD_AGE_DES", "V_COD_AGE_SOL", "V_COD_AGE_SOP"}};
        QStringList expressions;
        for (const Term& t : terms) {
            QString branch = ramaCargo(alias, t.envio, t.recogida, t.propia);
            // The type test goes outside the source choice, so a charge of type 'A' reads the
            // shipment's column even when it has no shipment code of its own. Other types fall
            // through to the inner case.
            if (variante == 2)
                branch = QLatin1String("case TC.V_TIPO when 'A' then E.") + QLatin1String(t.envio) + QLatin1String(" else ")
                    + branch + QLatin1String(" end");
            // The regional function wraps the finished case expression, so it is applied to
            // whichever branch was chosen.
            expressions.append(regional(branch));
        }
        return fragmento({anyEquals(expressions, SesionActiva.CodCentroRegional)});
    }
    case Usuario::Cliente:
        return fragmento({equals(QStringLiteral("V_COD_AGE_CARGA"), SesionActiva.CodAgencia), equals(QStringLiteral("V_COD_CLI_ALTA"), SesionActiva.CodCliente)});
    case Usuario::Departamento:
        return fragmento({equals(column(alias, QStringLiteral("V_COD_AGE_CARGA")), SesionActiva.CodAgencia),
                          equals(column(alias, QStringLiteral("V_COD_CLI_ALTA")), SesionActiva.CodCliente),
                          equals(column(alias, QStringLiteral("V_COD_CLI_DEP_ALTA")), SesionActiva.CodDepartamento)});
    case Usuario::Administrador:
    case Usuario::Ninguno: break;
    }
    return {};
}

// Only branch and regional users get a condition here; for the other types the text is empty.
QString FiltroVisibilidadServEsp(const QString& alias)
{
    const QStringList branches = columns(alias, {"V_COD_AGE_SOL", "V_COD_AGE_REALIZA"});
    switch (tipoUsuario()) {
    case Usuario::Agencia: return fragmento({anyEquals(branches, SesionActiva.CodAgencia)});
    case Usuario::Regional: return fragmento({anyEquals(regionals(branches), SesionActiva.CodCentroRegional)});
    default: return {};
    }
}

// The creator text is left open on purpose: each case appends its own test on the writer's branch
// and then the closing parenthesis of the exists. Using creator without both would give invalid
// SQL.
QString FiltroVisibilidadMensajes(const QString& alias)
{
    // The messages of the user's branch, or region, and those their users wrote.
    const QString creator = QLatin1String("exists (select U.B_ACTIVO from USUARIOS U where U.V_COD = ")
        + column(alias, QStringLiteral("V_COD_USU_ALTA")) + QLatin1String(" and ");
    const QString branch = column(alias, QStringLiteral("V_COD_AGE_ALTA"));
    switch (tipoUsuario()) {
    case Usuario::Agencia:
        return fragmento({anyOf({equals(branch, SesionActiva.CodAgencia), creator + equals(QStringLiteral("U.V_COD_AGE"), SesionActiva.CodAgencia) + QLatin1Char(')')})});
    case Usuario::Regional:
        return fragmento({anyOf({equals(regional(branch), SesionActiva.CodCentroRegional),
                                 creator + equals(QStringLiteral("DBO.FN_CR(U.V_COD_AGE)"), SesionActiva.CodCentroRegional) + QLatin1Char(')')})});
    default: return {};
    }
}

QString FiltroTiposEnvio(bool incluyeL, bool incluyeR, bool incluyeN, const QString& alias)
{
    return tipos("V_TIPO_ENV", incluyeL, incluyeR, incluyeN, alias);
}

QString FiltroTiposRecogida(bool incluyeL, bool incluyeR, bool incluyeN, const QString& alias)
{
    return tipos("V_TIPO_REC", incluyeL, incluyeR, incluyeN, alias);
}

QString TiposIncClienteEnv(bool verTodas, const dataset::MemTable& tiposCliente)
{
    const bool cliente = SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department;
    // A closed table or one without the column gives -1, which ends in the same empty result as a
    // login that is not restricted.
    const int campo = tiposCliente.isActive() ? tiposCliente.fieldIndex(QStringLiteral("V_COD_INC")) : -1;
    if (!cliente || verTodas || campo < 0)
        return {};
    QStringList tipos;
    // The rows are taken in table order and duplicates are kept; codes a and b give 'a', 'b', a
    // bare list with no column or operator.
    for (int i = 0; i < tiposCliente.recordCount(); ++i)
        tipos.append(quoted(tiposCliente.valueAt(i, campo).toString()));
    return tipos.join(QStringLiteral(", "));
}

QString FiltroTiposServicioCliente(const dataset::MemTable& cerrados, const dataset::MemTable& propios)
{
    if (SesionActiva.TipoLogin == LoginKind::Branch)
        return {};
    // The operator and the joining word belong together. Exclusions need "and", since "<> 'a' or
    // <> 'b'" would hold for every code, and inclusions need "or", since one code cannot equal two
    // values.
    const auto lista = [](const dataset::MemTable& t, const QString& op, const QString& union_) {
        QStringList partes;
        const int campo = t.isActive() ? t.fieldIndex(QStringLiteral("V_COD_TIPO_SERV")) : -1;
        // The test on campo sits in the loop condition, so a closed table or a missing column
        // gives no parts and thus empty text instead of "()".
        for (int i = 0; campo >= 0 && i < t.recordCount(); ++i)
            partes.append(QStringLiteral("V_COD ") + op + u' ' + querytext::quoted(t.valueAt(i, campo).toString()));
        return partes.isEmpty() ? QString() : u'(' + partes.join(union_) + u')';
    };
    QString texto = lista(cerrados, QStringLiteral("<>"), QStringLiteral(" and "));
    // The " and " is added only when there are exclusions before it. Closed codes a and b with own
    // code c give (V_COD <> 'a' and V_COD <> 'b') and (V_COD = 'c'); without closed codes the
    // result is just (V_COD = 'c').
    if (const QString p = lista(propios, QStringLiteral("="), QStringLiteral(" or ")); !p.isEmpty())
        texto += (texto.isEmpty() ? QString() : QStringLiteral(" and ")) + p;
    return texto;
}
