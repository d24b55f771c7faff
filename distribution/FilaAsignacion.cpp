/*
 * Brings one shipment row of an in-memory table up to date with a courier assignment. The row is
 * found by its three-part key with the filter off, edited and posted; then the given filter is
 * applied and the cursor put back. Bound controls and change logging are suspended meanwhile, and
 * the logging setting found on entry is restored.
 */
#include "distribution/FilaAsignacion.h"

#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QList>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kClaveAsignacion = u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN"_s;

QList<core::Variant> ClaveFila(const dataset::MemTable& tabla)
{
    return {tabla.value(u"V_COD_AGE_CARGO"_s), tabla.value(u"V_COD_AGE_ORI"_s), tabla.value(u"V_ALBARAN"_s)};
}

} // namespace

void ActualizaFilaAsignacion(dataset::MemTable& tabla, const QString& ageCargo, const QString& ageOri, const QString& albaran,
                             const QString& codRep, const std::optional<QDate>& fecEntr, const EstadosInfAsigRep& estados,
                             const QString& filtro)
{
    tabla.disableControls();
    const bool registra = tabla.logChanges();
    tabla.setLogChanges(false);
    // The neighbour is the fallback cursor position when the filter hides the current row after
    // the edit: on row 3 of 3 it is row 2, on row 1 of 3 it is row 2 as well.
    std::optional<QList<core::Variant>> actual, vecina;
    if (!tabla.isEmpty()) {
        actual = ClaveFila(tabla);
        if (tabla.recordCount() > 1) {
            const bool ultima = tabla.recNo() == tabla.recordCount();
            const auto posicion = tabla.bookmark();
            ultima ? tabla.prior() : tabla.next();
            vecina = ClaveFila(tabla);
            tabla.gotoBookmark(posicion);
        }
    }
    tabla.setFiltered(false);
    if (tabla.locate(kClaveAsignacion, {ageCargo, ageOri, albaran})) {
        tabla.edit();
        if (tabla.value(u"V_COD_REP"_s).toString() != codRep)
            tabla.setValue(u"V_COD_REP"_s, codRep);
        if (fecEntr)
            tabla.setValue(u"D_FEC_ENTR"_s, core::DateTime::fromDate(*fecEntr));
        // An empty courier code selects altaEnv; an empty state leaves the row's own untouched.
        const QString estado = codRep.isEmpty() ? estados.altaEnv : estados.asigRep;
        if (!estado.isEmpty())
            tabla.setValue(u"V_COD_TIPO_EST"_s, estado);
        tabla.post();
    }
    tabla.setFilter(filtro);
    tabla.setFiltered(!filtro.isEmpty());
    if (!(actual && tabla.locate(kClaveAsignacion, *actual)) && vecina)
        tabla.locate(kClaveAsignacion, *vecina);
    tabla.setLogChanges(registra);
    tabla.enableControls();
}
