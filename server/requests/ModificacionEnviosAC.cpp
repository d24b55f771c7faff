/*
 * Turns a list of requested field changes into writes on the shipments. A first pass checks every
 * element and gathers the column changes of one shipment into one entry, with state changes as
 * entries of their own. A second pass opens a step per entry, reads the shipment again and writes
 * the columns that differ, or records the state. Since the first pass writes nothing, a bad
 * element anywhere in the list stops the call before the first step.
 */
#include "server/requests/ModificacionEnviosAC.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "server/Database.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/requests/AplicacionSolicitudesAC.h"
#include "server/requests/CamposEnvModificables.h"
#include "server/shipments/FilasEnvio.h"
#include "service/EnvModificacionesStructArray.h"

#include <QtCore/QHash>

#include <algorithm>
#include <cmath>
#include <utility>

namespace server {

namespace {

// Used twice: to refuse a change of a key field, and to tell the update which columns identify the
// row.
const QStringList clavesEnvio{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN")};
// The most a dimension of a parcel may measure, in metres.
constexpr double maxDimension = 1000;

// One element checked: the shipment's columns to set, or the state to record.
struct Cambio {
    // A non-empty estado makes this a state to record, with columnas left empty; otherwise
    // columnas holds what to set.
    QString cargo, ori, albaran;
    QList<std::pair<QString, core::Variant>> columnas;
    QString estado;
};

// Decides whether a write can be skipped. The new value's kind picks the comparison, so a stored
// integer 5 equals a new real 5.0.
bool mismoValor(const core::Variant& guardado, const core::Variant& nuevo)
{
    // An empty value equals only another empty one; without this test a null could pass for 0 in
    // the numeric comparison.
    if (guardado.isEmpty() || nuevo.isEmpty())
        return guardado.isEmpty() == nuevo.isEmpty();
    switch (nuevo.kind()) {
    case core::VariantKind::Boolean:
        return guardado.toBool() == nuevo.toBool();
    case core::VariantKind::Integer:
    case core::VariantKind::Double:
    case core::VariantKind::DateTime:
        return guardado.toDouble() == nuevo.toDouble();
    default:
        return guardado.toString() == nuevo.toString();
    }
}

// Being noreturn, it lets the caller dereference the field and the value right after their checks.
// The first text names the field and the shipment; the second is the caller's choice for the kind
// of refusal.
[[noreturn]] void rechaza(const EnvModificacionesStruct& e, const QString& motivo, const QString& texto)
{
    throw ServerError(QStringLiteral("The change of %1 of shipment %2 %3 %4 is refused: %5")
                          .arg(e.strCampoAModificar, e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran, motivo),
                      texto);
}

// The element as the change to make, the whole call refused when it is not one.
Cambio compruebaCambio(ServerContext& context, const TableDef& envios, const EnvModificacionesStruct& e)
{
    const CamposEnvModificables::Campo* campo = CamposEnvModificables::campo(e.strCampoAModificar);
    if (!campo)
        rechaza(e, QStringLiteral("not a modifiable field"), outOfBoundsText);
    // A shipment's key is not changed in place.
    if (clavesEnvio.contains(campo->nombre))
        rechaza(e, QStringLiteral("a key field"), outOfBoundsText);
    // An empty optional means the text does not convert; a null Variant inside it is a valid value
    // that clears a text field.
    const std::optional<core::Variant> valor = CamposEnvModificables::convierte(*campo, e.vValorNuevo.toString());
    if (!valor)
        rechaza(e, QStringLiteral("the value does not fit the field"), outOfBoundsText);
    // Only the presence of the row matters here; it is dropped and read again when the change is
    // written.
    if (!envios::envioModificable(context, e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran, false))
        rechaza(e, QStringLiteral("a shipment the session may not change"), noRightText);
    Cambio c{e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran, {}, {}};
    // Replaces a volume by its three measures: the suffix "ORI" sets F_ALTO_ORI, F_ANCHO_ORI and
    // F_LARGO_ORI. The converted text value is not stored in this case, though it still had to
    // convert.
    const auto dimensiones = [&](const char* sufijo) {
        const double medidas[] = {e.dValorNuevoM3Alto, e.dValorNuevoM3Ancho, e.dValorNuevoM3Largo};
        const char* nombres[] = {"F_ALTO_", "F_ANCHO_", "F_LARGO_"};
        for (int i = 0; i < 3; ++i) {
            // NaN fails both comparisons, so isfinite has to catch it. Both 0 and 1000 are
            // accepted.
            if (!std::isfinite(medidas[i]) || medidas[i] < 0 || medidas[i] > maxDimension)
                rechaza(e, QStringLiteral("a dimension out of range"), outOfBoundsText);
            c.columnas.append({QString::fromLatin1(nombres[i]) + QString::fromLatin1(sufijo), medidas[i]});
        }
    };
    if (campo->nombre == u"V_COD_TIPO_EST") {
        // An empty state would make the entry look like a column change in the second pass.
        if (valor->isEmpty())
            rechaza(e, QStringLiteral("no state"), outOfBoundsText);
        c.estado = valor->toString();
    } else if (campo->nombre == u"F_METROS_CUBICOS") {
        dimensiones("ORI");
    } else if (campo->nombre == u"F_METROS_VOLPES") {
        dimensiones("VOLPES");
    } else {
        // The table of modifiable fields and the catalogue are separate sources, so a listed field
        // may still lack a column.
        const int columna = envios.columnIndex(campo->nombre);
        if (columna < 0)
            rechaza(e, QStringLiteral("no column of the shipment"), outOfBoundsText);
        c.columnas.append({envios.columns[columna].name, *valor});
    }
    return c;
}

} // namespace

void ModificacionEnviosAC::ModificaEnviosAC(const std::optional<EnvModificacionesStructArray>& arrEnvModificaciones)
{
    const int total = arrEnvModificaciones ? arrEnvModificaciones->Count() : 0;
    AplicacionSolicitudesAC::exigeGestor(m_context, total);
    if (m_context.faults.takeRefusedShipmentChange())
        throw ServerError(QStringLiteral("The shipments' change is refused by a fault"));
    const TableDef& def = m_context.db.catalog().table(QStringLiteral("ENVIOS"));
    // One write a shipment: a step does not see its own rows, so two changes of one shipment go
    // together (the later value of a column holding), its states after them in their order.
    QList<Cambio> cambios;
    // Maps a shipment to its index in cambios. Entries are only appended, so an index stays right
    // while the list grows, where a pointer might not.
    QHash<QString, qsizetype> porEnvio;
    for (int i = 0; i < total; ++i) {
        Cambio c = compruebaCambio(m_context, def, *arrEnvModificaciones->ItemAt(i));
        // State changes are not merged or indexed: two states for one shipment stay two entries.
        if (!c.estado.isEmpty()) {
            cambios.append(std::move(c));
            continue;
        }
        // The separator keeps "1","23" apart from "12","3": "1|23" against "12|3".
        const QString clave = c.cargo + u'|' + c.ori + u'|' + c.albaran;
        const auto it = porEnvio.constFind(clave);
        if (it == porEnvio.cend()) {
            porEnvio.insert(clave, cambios.size());
            cambios.append(std::move(c));
            continue;
        }
        QList<std::pair<QString, core::Variant>>& columnas = cambios[*it].columnas;
        for (const auto& cambio : c.columnas) {
            // If one element sets a column to 5 and a later one sets it to 7, the column keeps its
            // place and ends as 7.
            const auto igual = std::find_if(columnas.begin(), columnas.end(), [&](const auto& p) { return p.first == cambio.first; });
            if (igual != columnas.end())
                igual->second = cambio.second;
            else
                columnas.append(cambio);
        }
    }
    int escritos = 0;
    Database::Steps pasos(m_context.db);
    for (const Cambio& c : cambios) {
        pasos.next();
        if (!c.estado.isEmpty()) {
            // Any code but 0 is a refusal, and the exception leaves before the commit below.
            const int codigo = envios::grabaEstado(m_context, c.cargo, c.ori, c.albaran, c.estado, false, true).first;
            if (codigo != 0)
                throw ServerError(QStringLiteral("The state %1 of shipment %2 %3 %4 is refused with %5")
                                      .arg(c.estado, c.cargo, c.ori, c.albaran)
                                      .arg(codigo),
                                  outOfBoundsText);
            ++escritos;
            continue;
        }
        // Read inside the step, this row supplies the old values for the comparison and the
        // update. It may be gone since the first pass, hence the second check.
        const std::unique_ptr<dataset::MemTable> fila = envios::envioModificable(m_context, c.cargo, c.ori, c.albaran, false);
        if (!fila)
            throw ServerError(QStringLiteral("The shipment %1 %2 %3 may not be changed").arg(c.cargo, c.ori, c.albaran), noRightText);
        QList<std::pair<QString, core::Variant>> distintos;
        for (const auto& [columna, valor] : c.columnas)
            if (!mismoValor(fila->value(columna), valor))
                distintos.append({columna, valor});
        // Nothing differs, so there is no update and the entry is not counted.
        if (distintos.isEmpty())
            continue;
        envios::aplica(m_context, envios::actualizaFila(def, *fila, clavesEnvio, distintos));
        ++escritos;
    }
    pasos.commit();
    // The first number counts elements and the second writes: three elements, two of them columns
    // of one shipment, give "3;2" at most.
    m_context.log.addDetail(m_context.currentSession().clientId, QStringLiteral("%1;%2").arg(total).arg(escritos));
}

} // namespace server
