/*
 * Fills one row of a cheque table from a FilaTalon and looks up agency data for it. AnadeTalon
 * leaves the new row unposted, so each call must be followed by a post from the caller. The agency
 * lookups share the cached agencies table and open it on first need.
 */
#include "settlements/collections/payment/TalonesInfAux.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "platform/core/Variant.h"
#include "platform/dataset/MemTable.h"
#include "settlements/collections/payment/PagoInfAux.h"
#include "settlements/routines/ImporteEnLetras.h"

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

namespace {

// An invalid date writes nothing, so its three fields stay as append left them. 5 March 2024 gives
// "05", "Marzo" and "2024".
void FechaTalon(dataset::MemTable& tabla, QDate fecha, const QString& dia, const QString& mes, const QString& anno)
{
    if (!fecha.isValid())
        return;
    tabla.setValue(dia, QString::number(fecha.day()).rightJustified(2, u'0'));
    tabla.setValue(mes, NombreMes(fecha.month()));
    tabla.setValue(anno, QString::number(fecha.year()));
}

QString CampoAgencia(const QString& agencia, const QString& campo)
{
    // An empty code returns at once, without opening the table.
    if (agencia.isEmpty())
        return {};
    dataset::MemTable& agencias = fcdmConsultas->tbConsAgencias;
    if (!agencias.isActive())
        agencias.open();
    return agencias.lookup(u"V_COD"_s, {agencia}, campo).toString();
}

} // namespace

void AnadeTalon(dataset::MemTable& tabla, const FilaTalon& fila)
{
    if (!tabla.isActive())
        AbreTablaVacia(tabla);
    tabla.append();
    tabla.setValue(u"V_COD_BENE"_s, fila.codBene);
    // The name is cut to its first 60 characters; a longer one loses its end on the cheque.
    tabla.setValue(u"V_RAZ_SOC_BENE"_s, fila.razSocBene.left(60));
    tabla.setValue(u"F_CANTIDAD"_s, fila.importe.toDouble());
    // Words and figures both come from the same amount, so the caller must round it beforehand for
    // the two to agree.
    tabla.setValue(u"V_CANTIDAD"_s, ImporteEnLetras(fila.importe));
    tabla.setValue(u"V_CIUDAD"_s, fila.ciudad);
    FechaTalon(tabla, fila.fechaPago, u"V_DIA"_s, u"V_MES"_s, u"V_ANNO"_s);
    FechaTalon(tabla, fila.fechaVen, u"V_DIA_VEN"_s, u"V_MES_VEN"_s, u"V_ANNO_VEN"_s);
}

QString CiudadAgencia(const QString& agencia)
{
    return CampoAgencia(agencia, u"V_POB"_s);
}

QString RazonSocialAgencia(const QString& agencia)
{
    return CampoAgencia(agencia, u"V_RAZ_SOC"_s);
}

} // namespace liquidaciones
