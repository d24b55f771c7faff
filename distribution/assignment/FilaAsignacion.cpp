#include "distribution/assignment/FilaAsignacion.h"

#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QList>
#include <QtCore/QScopeGuard>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kClaveAsignacion = u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN"_s;

QList<core::Variant> ClaveFila(const dataset::MemTable& tabla)
{
    return {tabla.value(u"V_COD_AGE_CARGO"_s), tabla.value(u"V_COD_AGE_ORI"_s), tabla.value(u"V_ALBARAN"_s)};
}

// The list's filter given again when it changed, the cursor kept on its row or its neighbour.
void AplicaFiltroAsignacion(dataset::MemTable& tabla, const QString& filtro)
{
    if (tabla.filter() == filtro && tabla.isFiltered() == !filtro.isEmpty())
        return;
    tabla.disableControls();
    const auto fin = qScopeGuard([&tabla] { tabla.enableControls(); });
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
    tabla.setFilter(filtro);
    tabla.setFiltered(!filtro.isEmpty());
    if (!(actual && tabla.locate(kClaveAsignacion, *actual)) && vecina)
        tabla.locate(kClaveAsignacion, *vecina);
}

} // namespace

void ActualizaFilaAsignacion(dataset::MemTable& tabla, const QString& ageCargo, const QString& ageOri, const QString& albaran,
                             const QString& codRep, const std::optional<QDate>& fecEntr, const EstadosInfAsigRep& estados,
                             const QString& filtro)
{
    const bool registra = tabla.logChanges();
    tabla.setLogChanges(false);
    const auto fin = qScopeGuard([&tabla, registra] { tabla.setLogChanges(registra); });
    // The row is sought among all the list's rows, those the filter hides too, through a cursor
    // of its own: the list is told of that row alone, which stays, moves or leaves as the filter
    // and order take it, the cursor on its neighbour when it was on the row that left.
    if (tabla.isActive()) {
        tabla.post();
        dataset::MemTable todas;
        todas.cloneCursor(tabla);
        if (todas.locate(kClaveAsignacion, {ageCargo, ageOri, albaran})) {
            todas.edit();
            if (todas.value(u"V_COD_REP"_s).toString() != codRep)
                todas.setValue(u"V_COD_REP"_s, codRep);
            if (fecEntr)
                todas.setValue(u"D_FEC_ENTR"_s, core::DateTime::fromDate(*fecEntr));
            const QString estado = codRep.isEmpty() ? estados.altaEnv : estados.asigRep;
            if (!estado.isEmpty())
                todas.setValue(u"V_COD_TIPO_EST"_s, estado);
            todas.post();
        }
    }
    AplicaFiltroAsignacion(tabla, filtro);
}
