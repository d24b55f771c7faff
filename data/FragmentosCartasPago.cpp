#include "data/FragmentosCartasPago.h"

#include "data/QueryFragment.h"

using namespace Qt::Literals::StringLiterals;

namespace cartaspago {

namespace {

// The branch a payment is grouped under: the origin's for advances and payments to the sender.
const QString kAgrupa = u"   case"
                        "     when (EA.V_TIPO = 'A') or (EA.B_PAGADO_REMITENTE = 1) then EA.V_COD_AGE_ORI"
                        "     else EA.V_COD_AGE_CARGO"
                        "   end) EAT"_s;
const QString kUnionAgrupacion = u" and EAT.V_COD_AGE_AGRUP = case"
                                 "                             when (EA.V_TIPO = 'A') or (EA.B_PAGADO_REMITENTE = 1) then EA.V_COD_AGE_ORI"
                                 "                             else EA.V_COD_AGE_CARGO"
                                 "                           end"_s;
const QString kUniones = u" left join BANCOS_AGE B on EA.I_ID_BAN_PAGO = B.I_ID"
                         " join ENVIOS E on EA.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
                         " and EA.V_COD_AGE_ORI = E.V_COD_AGE_ORI"
                         " and EA.V_ALBARAN = E.V_ALBARAN"
                         " left join AGENCIAS A on A.V_COD = V_COD_AGE_AGRUP"
                         " left join PROVINCIAS P on P.V_COD = A.V_COD_PRO"_s;
const QString kOrden = u"EA.V_TIPO, EA.I_ID_PAGO, V_COD_AGE_AGRUP, E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN"_s;

const QString kDatosCliente = u"select A.V_COD as V_COD_AGE, A.V_NOM as V_NOM_AGE,   P.V_NOM as V_NOM_PRO, C.V_COD as V_COD_CLI,"
                              "   C.V_NOM as V_NOM_CLI, C.V_DIR, C.V_CP, C.V_POB from AGENCIAS A left join CLIENTES C"
                              "   on C.V_COD_AGE = A.V_COD left join PROVINCIAS P   on P.V_COD = A.V_COD_PRO"_s;
const QString kDatosAgencia = u"select A.V_COD as V_COD_AGE, A.V_NOM as V_NOM_AGE,   P.V_NOM as V_NOM_PRO, '' as V_COD_CLI,"
                              "   '' as V_NOM_CLI, A.V_DIR, A.V_CP, A.V_POB from AGENCIAS A left join PROVINCIAS P"
                              "   on P.V_COD = A.V_COD_PRO"_s;

} // namespace

QString Fragmento(const PartesCartasPago& partes)
{
    return partes.condicionesTotales + u" group by EA.I_ID_PAGO,"_s + kAgrupa + u" on EAT.I_ID_PAGO = EA.I_ID_PAGO"_s + partes.unionTotales
           + kUniones + partes.donde + u" order by "_s + partes.ordenPrevio + kOrden;
}

QString UnionPorAgrupacion()
{
    return kUnionAgrupacion;
}

QString DondePagados()
{
    return u" where not (EA.D_FEC_PAGO is null) and not (EA.I_ID_PAGO is null)"_s;
}

QString FragmentoEnvios(const QList<EnvioCarta>& envios, QChar tipo)
{
    QStringList terminos;
    for (const EnvioCarta& e : envios)
        terminos.append(u'(' + querytext::equals(u"EA.V_COD_AGE_CARGO"_s, e.ageCargo) + u" and "_s
                        + querytext::equals(u"EA.V_COD_AGE_ORI"_s, e.ageOri) + u" and "_s
                        + querytext::equals(u"EA.V_ALBARAN"_s, e.albaran) + u')');
    PartesCartasPago partes;
    partes.donde = u" where ("_s + terminos.join(u" or "_s) + u')' + u" and "_s + querytext::equals(u"EA.V_TIPO"_s, QString(tipo));
    return Fragmento(partes);
}

QString DatosAgeCli(const QList<ClaveCarta>& claves, bool porCliente)
{
    if (claves.isEmpty())
        return {};
    QString texto = porCliente ? kDatosCliente : kDatosAgencia;
    bool primero = true;
    for (const ClaveCarta& c : claves) {
        texto += primero ? u" where "_s : u" or "_s;
        primero = false;
        texto += porCliente ? u'(' + querytext::equals(u"A.V_COD"_s, c.agencia) + u" and "_s + querytext::equals(u"C.V_COD"_s, c.cliente) + u')'
                            : querytext::equals(u"A.V_COD"_s, c.agencia);
    }
    return texto;
}

} // namespace cartaspago
