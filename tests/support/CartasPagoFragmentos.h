#pragma once

#include <QtCore/QString>

// The payment letters' fragments as the server receives them, written out piece by piece: the
// conditions C on the records (twice), the branches B (once) and the order.
namespace testsupport {

inline QString cartaPagoFiltro(const QString& c, const QString& b)
{
    return c
           + QStringLiteral(" group by EA.I_ID_PAGO,   case     when (EA.V_TIPO = 'A') or (EA.B_PAGADO_REMITENTE = 1) then EA.V_COD_AGE_ORI"
                            "     else EA.V_COD_AGE_CARGO   end) EAT on EAT.I_ID_PAGO = EA.I_ID_PAGO and EAT.V_COD_AGE_AGRUP = case"
                            "                             when (EA.V_TIPO = 'A') or (EA.B_PAGADO_REMITENTE = 1) then EA.V_COD_AGE_ORI"
                            "                             else EA.V_COD_AGE_CARGO                           end"
                            " left join BANCOS_AGE B on EA.I_ID_BAN_PAGO = B.I_ID join ENVIOS E on EA.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
                            " and EA.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EA.V_ALBARAN = E.V_ALBARAN left join AGENCIAS A on A.V_COD = V_COD_AGE_AGRUP"
                            " left join PROVINCIAS P on P.V_COD = A.V_COD_PRO where not (EA.D_FEC_PAGO is null) and not (EA.I_ID_PAGO is null)")
           + c + b
           + QStringLiteral(" order by isnull(EA.V_NUM_DOC, ''), EA.V_TIPO, EA.I_ID_PAGO, V_COD_AGE_AGRUP, E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI,"
                            " E.V_ALBARAN");
}

inline QString cartaPagoBusqueda(const QString& c)
{
    return c
           + QStringLiteral(" group by EA.I_ID_PAGO,   case     when (EA.V_TIPO = 'A') or (EA.B_PAGADO_REMITENTE = 1) then EA.V_COD_AGE_ORI"
                            "     else EA.V_COD_AGE_CARGO   end) EAT on EAT.I_ID_PAGO = EA.I_ID_PAGO"
                            " left join BANCOS_AGE B on EA.I_ID_BAN_PAGO = B.I_ID join ENVIOS E on EA.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
                            " and EA.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EA.V_ALBARAN = E.V_ALBARAN left join AGENCIAS A on A.V_COD = V_COD_AGE_AGRUP"
                            " left join PROVINCIAS P on P.V_COD = A.V_COD_PRO where not (EA.D_FEC_PAGO is null) and not (EA.I_ID_PAGO is null)")
           + c + QStringLiteral(" order by EA.V_TIPO, EA.I_ID_PAGO, V_COD_AGE_AGRUP, E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN");
}

// The branch 000001's visibility of shipments under the alias E.
inline const char* const visibleCartasPago =
    " and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')";

// Every kind of amount of the branch, advances by their origin, the others by their charge.
inline QString tiposCartaPago(const QString& branch, const QString& kinds)
{
    QString out;
    for (const QChar k : kinds) {
        const QString column = k == u'A' ? QStringLiteral("E.V_COD_AGE_ORI") : QStringLiteral("E.V_COD_AGE_CARGO");
        out += (out.isEmpty() ? QString() : QStringLiteral(" or ")) + QStringLiteral("(%1 = '%2' and EA.V_TIPO = '%3')").arg(column, branch, k);
    }
    return out;
}

} // namespace testsupport
