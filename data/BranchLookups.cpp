#include "data/BranchLookups.h"

#include "framework/base/appGlobales.h"
#include "platform/dataset/MemTable.h"

namespace {

// The row of the code without moving the table's cursor; -1 when none.
int rowOf(dataset::MemTable& table, const QString& code)
{
    if (!table.isActive())
        table.open();
    const int field = table.fieldIndex(QStringLiteral("V_COD"));
    for (int i = 0; i < table.recordCount(); ++i) {
        if (table.valueAt(i, field).toString() == code)
            return i;
    }
    return -1;
}

} // namespace

void CargaDatosMoneda(const QString& codMoneda, dataset::MemTable& monedas)
{
    const int row = rowOf(monedas, codMoneda);
    if (row < 0)
        return;
    auto value = [&](const char* name) { return monedas.valueAt(row, monedas.fieldIndex(QString::fromLatin1(name))); };
    CodMoneda = value("V_COD").toString();
    SimboloMoneda = value("V_ABREV").toString();
    SimboloDelante = value("B_ABREV_DEL").toBool();
    DecimalesMoneda = value("I_DEC").toInt();
}

QString CodigoCentroRegional(dataset::MemTable& agencias, const QString& codAgencia)
{
    const int row = rowOf(agencias, codAgencia);
    return row < 0 ? QString() : agencias.valueAt(row, agencias.fieldIndex(QStringLiteral("V_COD_CR"))).toString();
}

QString TipoRelacionAgencia(const QString& primera, const QString& segunda, const QString& tercera)
{
    const bool conSegunda = primera == segunda;
    const bool conTercera = primera == tercera;
    if (conSegunda && conTercera)
        return QStringLiteral(" ");
    if (conSegunda)
        return QStringLiteral("P");
    if (conTercera)
        return QStringLiteral("R");
    return QStringLiteral("I");
}
