#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The fragments of ENV_AUX_CARTAS_PAGO (the paid collection records EA and their payment's totals
// EAT) that the payment letters send, and of CONS_DATOS_AGE_CLI_CARTAS_PAGO, the payees' addresses
// of a cheque run's letters.
namespace cartaspago {

// The rows of one letter print: the conditions on the records inside the totals (" and …", empty
// for none), what the totals join on besides the payment, the outer conditions (" where …") and
// what the order puts before its own columns ("isnull(EA.V_NUM_DOC, ''), ").
struct PartesCartasPago {
    QString condicionesTotales;
    QString unionTotales;
    QString donde;
    QString ordenPrevio;
};

// The fragment: the totals grouped by payment and grouping branch, the joins of the bank (B), the
// shipment (E), the branch (A) and its province (P), the outer conditions and the order.
QString Fragmento(const PartesCartasPago& partes);

// " and EAT.V_COD_AGE_AGRUP = …": the totals of the record's own grouping branch alone.
QString UnionPorAgrupacion();
// " where not (EA.D_FEC_PAGO is null) and not (EA.I_ID_PAGO is null)": paid records alone.
QString DondePagados();

// One shipment's collection record paid.
struct EnvioCarta {
    QString ageCargo;
    QString ageOri;
    QString albaran;
};

// The letters of the records of those shipments and kind, as the payment prints the letters of
// its cheques alone.
QString FragmentoEnvios(const QList<EnvioCarta>& envios, QChar tipo);

// The statement of CONS_DATOS_AGE_CLI_CARTAS_PAGO for a run's cheques: by customer, each
// (branch, customer) pair; otherwise each branch, with the branch's own address. Empty for none.
struct ClaveCarta {
    QString agencia;
    QString cliente;
};
QString DatosAgeCli(const QList<ClaveCarta>& claves, bool porCliente);

} // namespace cartaspago
