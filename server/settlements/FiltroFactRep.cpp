/*
 * Lists a branch's courier invoicing days with the settled mark as it stands now. The marks and
 * the branch's days are read whole, then filtered, sorted and copied in memory into a result table
 * that is sent as a stream. Rows are handled by their number in the source table until the final
 * copy, so filtering and sorting move no data. The set of settled courier days serves twice, for
 * the filter and for the mark in the result.
 */
#include "server/settlements/FiltroFactRep.h"

#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/StringArray.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/settlements/EleccionFactRep.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

namespace server {

// Named, not anonymous: the unity build joins this file with others.
namespace filtrofactrep {

constexpr qsizetype longitudCodigo = 5;

// The codes of a list, each a code of a courier or provider (a ServerError otherwise).
QSet<QString> codigos(const std::optional<remoting::StringArray>& lista)
{
    QSet<QString> out;
    // A missing list gives an empty set, just as an empty list does.
    if (!lista)
        return out;
    for (int i = 0; i < lista->Count(); ++i) {
        const QString codigo = lista->ItemAt(i);
        if (codigo.isEmpty() || codigo.size() > longitudCodigo || codigo.contains(QChar(0)))
            throw ServerError(QStringLiteral("A code of the list is empty or longer than its column"), outOfBoundsText);
        out.insert(codigo);
    }
    return out;
}

} // namespace filtrofactrep

void FiltroFactRep::run(core::DateTime dtFecIni, core::DateTime dtFecFin, bool boTodosRep,
                        const std::optional<remoting::StringArray>& arrRepartidores, bool boTodosProve,
                        const std::optional<remoting::StringArray>& arrProveedores, int intLiquidados, std::optional<QByteArray>& bFactRep)
{
    using namespace filtrofactrep;
    const Session session = m_context.currentSession();
    eleccionfactrep::soloPersonal(session);
    const auto [primero, ultimo] = eleccionfactrep::rango(dtFecIni, dtFecFin);
    if (intLiquidados < 0 || intLiquidados > 2)
        throw ServerError(QStringLiteral("The settled filter is none of 0, 1 and 2"), outOfBoundsText);
    // Both lists are checked even when the call asks for all couriers or providers, so a bad code
    // is refused there too.
    const QSet<QString> repartidores = codigos(arrRepartidores);
    const QSet<QString> proveedores = codigos(arrProveedores);
    m_context.log.addDetail(session.clientId, QStringList{QString::number(primero), QString::number(ultimo), QString::number(intLiquidados)}.join(u';'));

    // Keyed by courier and whole day, so a mark stored with a time of day still matches: 45000.75
    // counts as day 45000.
    QSet<std::pair<QString, int>> liquidados;
    {
        const std::unique_ptr<dataset::MemTable> marcas =
            m_context.tables.fetchWhere(QStringLiteral("REP_LIQUIDADOS"), QStringLiteral("V_COD_AGE"), session.codAgencia);
        for (marcas->first(); !marcas->eof(); marcas->next())
            liquidados.insert({marcas->value(QStringLiteral("V_COD_REP")).toString(),
                               int(std::floor(marcas->value(QStringLiteral("D_FECHA")).toDouble()))});
    }
    const std::unique_ptr<dataset::MemTable> dias =
        m_context.tables.fetchWhere(QStringLiteral("FACT_REP"), QStringLiteral("V_COD_AGE_REP"), session.codAgencia);

    // The client's columns: the server's branch and stamps stay here.
    auto resultado = std::make_unique<dataset::MemTable>();
    resultado->setLogicalName(QStringLiteral("FACT_REP"));
    // Position k holds the source column that feeds column k of the result; the copy below relies
    // on both growing together.
    QList<int> columnas;
    for (int f = 0; f < dias->fieldCount(); ++f) {
        const QString nombre = dias->field(f).name();
        // The columns left out here never reach the client.
        if (nombre == u"V_COD_AGE_REP" || nombre == u"U_GUID" || nombre.startsWith(u"RV_"))
            continue;
        columnas.append(f);
        resultado->addField(dias->field(f));
    }
    resultado->open();
    // Looked up once, as the loops and the sort's comparisons read these fields for many rows.
    const int campoRep = dias->fieldIndex(QStringLiteral("V_COD_REP"));
    const int campoProve = dias->fieldIndex(QStringLiteral("V_COD_PROVE"));
    const int campoFecha = dias->fieldIndex(QStringLiteral("D_FECHA"));
    QList<int> filas;
    for (int r = 0; r < dias->recordCount(); ++r) {
        const int dia = int(std::floor(dias->valueAt(r, campoFecha).toDouble()));
        const QString rep = dias->valueAt(r, campoRep).toString();
        if (dia < primero || dia > ultimo)
            continue;
        // With the flag false and no codes given, no row passes, so an empty choice gives an empty
        // table and not the whole branch.
        if (!boTodosRep && !repartidores.contains(rep))
            continue;
        if (!boTodosProve && !proveedores.contains(dias->valueAt(r, campoProve).toString()))
            continue;
        const bool liquidado = liquidados.contains({rep, dia});
        // For a settled day, 0 and 1 keep the row and 2 drops it; for an unsettled one, 0 and 2
        // keep it and 1 drops it.
        if ((intLiquidados == 1 && !liquidado) || (intLiquidados == 2 && liquidado))
            continue;
        filas.append(r);
    }
    // Compares the full date value, so a time of day would weigh before the courier. Rows equal in
    // both, such as one courier's day with two providers, come in no fixed order.
    std::sort(filas.begin(), filas.end(), [&](int a, int b) {
        const double da = dias->valueAt(a, campoFecha).toDouble();
        const double db = dias->valueAt(b, campoFecha).toDouble();
        return da != db ? da < db : dias->valueAt(a, campoRep).toString() < dias->valueAt(b, campoRep).toString();
    });
    for (int r : std::as_const(filas)) {
        resultado->append();
        for (qsizetype k = 0; k < columnas.size(); ++k)
            resultado->setValue(int(k), dias->valueAt(r, columnas[k]));
        const int dia = int(std::floor(dias->valueAt(r, campoFecha).toDouble()));
        // Set after the columns are copied, so the mark read from REP_LIQUIDADOS replaces whatever
        // FACT_REP has stored.
        resultado->setValue(QStringLiteral("B_LIQUIDADO"), liquidados.contains({dias->valueAt(r, campoRep).toString(), dia}));
        // Every row starts unticked, whatever was stored.
        resultado->setValue(QStringLiteral("B_MARCAR"), false);
        resultado->post();
    }
    // Back to the first row, as the appends left the table on its last one.
    resultado->first();
    bFactRep = dataset::TableStream::write(*resultado, {});
}

} // namespace server
