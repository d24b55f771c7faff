/*
 * Adds up the parcel readings matching a filter into one row per branch and answers them as a
 * table stream. The readings are fetched once and walked once, each going into the SumaAgencia of
 * its branch; the sums are then copied to a result table whose columns tablaResultado defines.
 * Sets of keys keep repeated readings from being counted twice as shipments, parcels, weight or
 * volume.
 */
#include "server/shipments/LecturasPorAgencia.h"

#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"

#include <QtCore/QMap>
#include <QtCore/QSet>

#include <memory>

namespace server {

// Named, not anonymous: the unity build joins this file with others.
namespace estlecturas {

// Running sums of one branch. The sets hold the distinct keys seen so far, and their sizes become
// the shipment and parcel counts.
struct SumaAgencia {
    QString nombre;
    int lecturas = 0;
    QSet<QString> envios;
    QSet<QString> bultos;
    double pesoOri = 0, pesoVolpes = 0, m3Ori = 0, m3Volpes = 0;
};

// Returns the table open and without rows, ready for append. The names must match those set in
// EstLecturasPorAgencia.
std::unique_ptr<dataset::MemTable> tablaResultado()
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setLogicalName(QStringLiteral("EST_LECTURAS_POR_AGENCIA"));
    using dataset::Field;
    using dataset::FieldType;
    t->addField(Field(QStringLiteral("V_COD_AGE"), FieldType::String, 6));
    t->addField(Field(QStringLiteral("V_NOM_AGE"), FieldType::String, 60));
    for (const char* n : {"I_LECTURAS", "I_LECTURAS_ENVIOS", "I_LECTURAS_BULTOS"})
        t->addField(Field(QLatin1String(n), FieldType::Integer));
    for (const char* n : {"F_PESO_ORI", "F_PESO_VOLPES", "F_M3_ORIGEN", "F_M3_VOLPES"})
        t->addField(Field(QLatin1String(n), FieldType::Float));
    t->open();
    return t;
}

} // namespace estlecturas

void LecturasPorAgencia::EstLecturasPorAgencia(const QString& strWhere, std::optional<QByteArray>& bEstLecturasPorAgencia)
{
    using namespace estlecturas;
    const Session session = m_context.currentSession();
    // Only the logged text is cut to 2000 characters; the query gets the whole filter.
    m_context.log.addDetail(session.clientId, strWhere.left(2000));
    FetchRequest request;
    request.table = QStringLiteral("EST_LECTURAS_POR_AGENCIA");
    request.fragment = strWhere;
    const std::unique_ptr<dataset::MemTable> lecturas = m_context.tables.fetch(request);

    QMap<QString, SumaAgencia> porAgencia;
    // Both helpers read the row under the cursor, so their answers change as the loop advances.
    const auto texto = [&lecturas](const char* campo) { return lecturas->value(QLatin1String(campo)).toString(); };
    const auto numero = [&lecturas](const char* campo) { return lecturas->value(QLatin1String(campo)).toDouble(); };
    for (lecturas->first(); !lecturas->eof(); lecturas->next()) {
        // The first reading of a branch creates its entry with zero sums.
        SumaAgencia& suma = porAgencia[texto("X_COD_AGE")];
        suma.nombre = texto("X_NOM_AGE");
        ++suma.lecturas;
        const QString envio = texto("V_COD_AGE_CARGO") + texto("V_COD_AGE_ORI") + texto("V_ALBARAN");
        // Must come before the skip below, or further parcels of a known shipment would be lost.
        // Parcels 1 and 2 of a shipment weighing 10, with parcel 1 read twice, give 3 readings, 1
        // shipment, 2 parcels and a weight of 10.
        suma.bultos.insert(envio + texto("V_BUL"));
        // Weights and volumes are the shipment's: counted once per branch however often it is read.
        if (suma.envios.contains(envio))
            continue;
        suma.envios.insert(envio);
        suma.pesoOri += numero("X_PESO_ORI");
        suma.pesoVolpes += numero("X_PESO_VOLPES");
        suma.m3Ori += numero("X_M3_ORI");
        suma.m3Volpes += numero("X_M3_VOLPES");
    }

    const std::unique_ptr<dataset::MemTable> resultado = tablaResultado();
    // QMap iterates in key order, so the rows come out sorted by branch code.
    for (auto it = porAgencia.cbegin(); it != porAgencia.cend(); ++it) {
        resultado->append();
        resultado->setValue(QStringLiteral("V_COD_AGE"), it.key());
        resultado->setValue(QStringLiteral("V_NOM_AGE"), it->nombre);
        resultado->setValue(QStringLiteral("I_LECTURAS"), it->lecturas);
        resultado->setValue(QStringLiteral("I_LECTURAS_ENVIOS"), int(it->envios.size()));
        resultado->setValue(QStringLiteral("I_LECTURAS_BULTOS"), int(it->bultos.size()));
        resultado->setValue(QStringLiteral("F_PESO_ORI"), it->pesoOri);
        resultado->setValue(QStringLiteral("F_PESO_VOLPES"), it->pesoVolpes);
        resultado->setValue(QStringLiteral("F_M3_ORIGEN"), it->m3Ori);
        resultado->setValue(QStringLiteral("F_M3_VOLPES"), it->m3Volpes);
        resultado->post();
    }
    resultado->first();
    // With no readings the caller still gets a stream, of a table with its columns and no rows.
    bEstLecturasPorAgencia = dataset::TableStream::write(*resultado, {});
}

} // namespace server
