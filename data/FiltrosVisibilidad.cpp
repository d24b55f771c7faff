#include "data/FiltrosVisibilidad.h"

#include "data/QueryText.h"
#include "framework/base/appGlobales.h"

#include <QtCore/QStringList>

using querytext::column;
using querytext::quoted;

namespace {

enum class Usuario { Ninguno, Agencia, Regional, Administrador, Cliente, Departamento };

Usuario tipoUsuario()
{
    bool ok = false;
    const int code = SesionActiva.TipoUsuario.trimmed().toInt(&ok);
    return ok && code >= 1 && code <= 5 ? Usuario(code) : Usuario::Ninguno;
}

QString regional(const QString& expression)
{
    return QLatin1String("dbo.FN_CR(") + expression + QLatin1Char(')');
}

// " and (c1 = v or c2 = v …)"
QString anyEquals(const QStringList& expressions, const QString& value)
{
    QStringList terms;
    for (const QString& e : expressions)
        terms.append(e + QLatin1String(" = ") + quoted(value));
    return QLatin1String(" and (") + terms.join(QLatin1String(" or ")) + QLatin1Char(')');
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

QString equals(const QString& expression, const QString& value)
{
    return QLatin1String(" and ") + expression + QLatin1String(" = ") + quoted(value);
}

// The user's branch in the branch column and the user's customer, and department when asked.
QString deCliente(const QString& alias, const QString& branch, bool departamento)
{
    QString out = equals(branch, SesionActiva.CodAgencia) + equals(column(alias, QStringLiteral("V_COD_CLI")), SesionActiva.CodCliente);
    if (departamento)
        out += equals(column(alias, QStringLiteral("V_COD_CLI_DEP")), SesionActiva.CodDepartamento);
    return out;
}

QString tipos(const char* field, bool l, bool r, bool n, const QString& alias)
{
    QString out;
    const std::pair<bool, const char*> types[] = {{l, "L"}, {r, "R"}, {n, "N"}};
    for (const auto& [included, type] : types) {
        if (!included)
            out += QLatin1String(" and ") + column(alias, QString::fromLatin1(field)) + QLatin1String(" <> ")
                + quoted(QString::fromLatin1(type));
    }
    return out;
}

// The branch a term of the charges' regional filter looks at: the shipment's when the charge has
// one, else the pickup's when it has one, else the charge's own.
QString ramaCargo(const QString& alias, const char* envio, const char* recogida, const char* propia)
{
    return QLatin1String("case when isnull(") + column(alias, QStringLiteral("V_COD_ENVIO"))
        + QLatin1String(", '') <> '' then E.") + QLatin1String(envio) + QLatin1String(" when isnull(")
        + column(alias, QStringLiteral("V_COD_REC")) + QLatin1String(", '') <> '' then R.") + QLatin1String(recogida)
        + QLatin1String(" else ") + column(alias, QString::fromLatin1(propia)) + QLatin1String(" end");
}

} // namespace

QString FiltroVisibilidadEnvios(const QString& alias)
{
    const QStringList branches = columns(alias, {"V_COD_AGE_CARGO", "V_COD_AGE_ORI", "V_COD_AGE_DES"});
    switch (tipoUsuario()) {
    case Usuario::Agencia: return anyEquals(branches, SesionActiva.CodAgencia);
    case Usuario::Regional: return anyEquals(regionals(branches), SesionActiva.CodCentroRegional);
    case Usuario::Cliente:
        return equals(branches[0], SesionActiva.CodAgencia) + QLatin1String(" and (") + column(alias, QStringLiteral("V_COD_CLI"))
            + QLatin1String(" = ") + quoted(SesionActiva.CodCliente) + QLatin1Char(')');
    case Usuario::Departamento:
        return deCliente(alias, branches[0], true);
    case Usuario::Administrador:
    case Usuario::Ninguno: break;
    }
    return {};
}

QString FiltroVisibilidadRecogidas(const QString& alias)
{
    const QStringList branches = columns(alias, {"V_COD_AGE_CARGO", "V_COD_AGE_ORI", "V_COD_AGE_DES", "V_COD_AGE_SOL"});
    // A pickup not yet validated is seen by its charge branch alone.
    const QString validated = QLatin1String(" and (") + column(alias, QStringLiteral("B_VALIDADA"))
        + QLatin1String(" = 1 or ") + branches[0] + QLatin1String(" = ") + quoted(SesionActiva.CodAgencia) + QLatin1Char(')');
    switch (tipoUsuario()) {
    case Usuario::Agencia: return anyEquals(branches, SesionActiva.CodAgencia) + validated;
    case Usuario::Regional: return anyEquals(regionals(branches), SesionActiva.CodCentroRegional) + validated;
    case Usuario::Cliente: return deCliente(alias, branches[0], false);
    case Usuario::Departamento:
        return deCliente(alias, branches[0], true);
    case Usuario::Administrador:
    case Usuario::Ninguno: break;
    }
    return {};
}

QString FiltroVisibilidadCargos(const QString& alias, int variante)
{
    switch (tipoUsuario()) {
    case Usuario::Agencia:
        return anyEquals(columns(alias, {"V_COD_AGE_CARGA", "V_COD_AGE_SOP"}), SesionActiva.CodAgencia);
    case Usuario::Regional: {
        if (variante == 0)
            return anyEquals(regionals({QStringLiteral("E.V_COD_AGE_CARGO"), QStringLiteral("E.V_COD_AGE_ORI"),
                                        QStringLiteral("E.V_COD_AGE_DES")}),
                             SesionActiva.CodCentroRegional);
        struct Term {
            const char* envio;
            const char* recogida;
            const char* propia;
        };
        static constexpr Term terms[] = {{"V_COD_AGE_CARGO", "V_COD_AGE_CARGO", "V_COD_AGE_CARGA"},
                                         {"V_COD_AGE_ORI", "V_COD_AGE_ORI", "V_COD_AGE_SOP"},
                                         {"V_COD_AGE_DES", "V_COD_AGE_DES", "V_COD_AGE_SOP"},
                                         {"V_COD_AGE_DES", "V_COD_AGE_SOL", "V_COD_AGE_SOP"}};
        QStringList expressions;
        for (const Term& t : terms) {
            QString branch = ramaCargo(alias, t.envio, t.recogida, t.propia);
            if (variante == 2)
                branch = QLatin1String("case TC.V_TIPO when 'A' then E.") + QLatin1String(t.envio) + QLatin1String(" else ")
                    + branch + QLatin1String(" end");
            expressions.append(regional(branch));
        }
        return anyEquals(expressions, SesionActiva.CodCentroRegional);
    }
    case Usuario::Cliente:
        return equals(QStringLiteral("V_COD_AGE_CARGA"), SesionActiva.CodAgencia)
            + equals(QStringLiteral("V_COD_CLI_ALTA"), SesionActiva.CodCliente);
    case Usuario::Departamento:
        return equals(column(alias, QStringLiteral("V_COD_AGE_CARGA")), SesionActiva.CodAgencia)
            + equals(column(alias, QStringLiteral("V_COD_CLI_ALTA")), SesionActiva.CodCliente)
            + equals(column(alias, QStringLiteral("V_COD_CLI_DEP_ALTA")), SesionActiva.CodDepartamento);
    case Usuario::Administrador:
    case Usuario::Ninguno: break;
    }
    return {};
}

QString FiltroVisibilidadServEsp(const QString& alias)
{
    const QStringList branches = columns(alias, {"V_COD_AGE_SOL", "V_COD_AGE_REALIZA"});
    switch (tipoUsuario()) {
    case Usuario::Agencia: return anyEquals(branches, SesionActiva.CodAgencia);
    case Usuario::Regional: return anyEquals(regionals(branches), SesionActiva.CodCentroRegional);
    default: return {};
    }
}

QString FiltroVisibilidadMensajes(const QString& alias)
{
    const QString creator = QLatin1String(" or exists (select U.B_ACTIVO from USUARIOS U where U.V_COD = ")
        + column(alias, QStringLiteral("V_COD_USU_ALTA"));
    const QString branch = column(alias, QStringLiteral("V_COD_AGE_ALTA"));
    switch (tipoUsuario()) {
    case Usuario::Agencia:
        return QLatin1String(" and (") + branch + QLatin1String(" = ") + quoted(SesionActiva.CodAgencia) + creator
            + QLatin1String(" and U.V_COD_AGE = ") + quoted(SesionActiva.CodAgencia) + QLatin1String("))");
    case Usuario::Regional:
        return QLatin1String(" and (") + regional(branch) + QLatin1String(" = ") + quoted(SesionActiva.CodCentroRegional) + creator
            + QLatin1String(" and DBO.FN_CR(U.V_COD_AGE) = ") + quoted(SesionActiva.CodCentroRegional) + QLatin1String("))");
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
