/*
 * Helpers that work on the tables their callers pass in and keep no state of their own beyond
 * three constant column lists. Confirma only asks and changes no data, while Borra deletes without
 * asking, so the question has to come first. FiltraDetalle ties a detail table to the focused
 * intervention, and Borra depends on that link: it takes the resolutions on show as those of the
 * row being deleted.
 */
#include "framework/forms/IntervencionesAC.h"

#include "data/TableOperations.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QScopeGuard>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace IntervencionesAC {

QList<widgets::GridColumn::ImageItem> Estados()
{
    QList<widgets::GridColumn::ImageItem> items;
    // The code "R" must stay equal to the one HayAbierta compares with.
    for (const auto& [codigo, descripcion] : {std::pair{u"A", u"No leída"}, std::pair{u"L", u"Leída"}, std::pair{u"P", u"En gestión"},
                                              std::pair{u"S", u"En seguimiento"}, std::pair{u"R", u"Finalizada"}})
        items.append({core::Variant(QString::fromUtf16(codigo)), QString::fromUtf16(descripcion), -1});
    return items;
}

QString PreguntaFinalizar()
{
    return u"¿Desea marcar la intervención como finalizada?"_s;
}

QString PreguntaSeguimiento()
{
    return u"¿Desea poner la intervención en estado de seguimiento?"_s;
}

bool Confirma(const QString& pregunta)
{
    return MuestraMensaje(rsgConfirmacion, pregunta, MB_ICONQUESTION, MB_YESNO) == IDYES;
}

const QStringList& CamposFinalizada()
{
    // Built on the first call and shared by reference afterwards; moving a column breaks its match
    // with the answer's order.
    static const QStringList campos{u"D_FEC_HORA_PENDIENTE"_s, u"D_FEC_HORA_REALIZADA"_s, u"V_ESTADO"_s,           u"V_COD_USU_GESTOR"_s,
                                    u"V_NOM_USU_GESTOR"_s,     u"V_COD_USU_PENDIENTE"_s,  u"V_NOM_USU_PENDIENTE"_s, u"V_COD_USU_REALIZADA"_s,
                                    u"V_NOM_USU_REALIZADA"_s,  u"V_COD_USU_ALTA"_s,       u"V_NOM_USU_ALTA"_s,      u"D_FEC_HORA_ALTA"_s,
                                    u"V_COD_USU_LEIDA"_s,      u"V_NOM_USU_LEIDA"_s,      u"D_FEC_HORA_LEIDA"_s};
    return campos;
}

const QStringList& CamposSeguimientoFinalizada()
{
    static const QStringList campos{u"V_COD_USU_SEGUIMIENTO"_s, u"V_NOM_USU_SEGUIMIENTO"_s, u"D_FEC_HORA_SEGUIMIENTO"_s};
    return campos;
}

const QStringList& CamposSeguimiento()
{
    static const QStringList campos{u"D_FEC_HORA_SEGUIMIENTO"_s, u"V_ESTADO"_s, u"V_COD_USU_GESTOR"_s, u"V_NOM_USU_GESTOR"_s,
                                    u"V_COD_USU_SEGUIMIENTO"_s, u"V_NOM_USU_SEGUIMIENTO"_s};
    return campos;
}

void FiltraDetalle(MemTable& detalle, const MemTable& intervenciones, const QString& campo)
{
    // A focused I_ID of 42 gives campo + " = 42"; a closed or empty table gives " = -1" without
    // reading a row.
    const bool vacio = !intervenciones.isActive() || intervenciones.isEmpty();
    const QString filtro = campo + u" = "_s + (vacio ? u"-1"_s : QString::number(intervenciones.value(u"I_ID"_s).toInt64()));
    // The same text with filtering switched off still has to be applied again, hence both tests.
    if (detalle.filter() == filtro && detalle.isFiltered())
        return;
    const dataset::FrozenControls quieta(detalle);
    detalle.setFiltered(false);
    detalle.setFilter(filtro);
    detalle.setFiltered(true);
}

bool HayAbierta(const MemTable& intervenciones)
{
    if (!intervenciones.isActive())
        return false;
    // The column is looked up once, and valueAt reads by row number, so the focus never moves; an
    // empty table falls through to false.
    const int estado = intervenciones.fieldIndex(u"V_ESTADO"_s);
    for (int i = 0; i < intervenciones.recordCount(); ++i)
        if (intervenciones.valueAt(i, estado).toString() != u"R")
            return true;
    return false;
}

void Borra(MemTable& intervenciones, MemTable& resoluciones)
{
    if (intervenciones.state() == MemTable::State::Insert) {
        intervenciones.cancel();
        return;
    }
    // The resolutions stay filtered to the deleted intervention until its rows are gone.
    const MemTable::TableHandler despues = intervenciones.afterScroll();
    // With the handler in place, the move to another row during the delete could refilter the
    // resolutions, and BorraSinRegistrar would then hit another intervention's rows.
    intervenciones.setAfterScroll({});
    {
        // The guard puts the handler back when the block ends, even through an exception.
        const auto restaura = qScopeGuard([&] { intervenciones.setAfterScroll(despues); });
        intervenciones.deleteRecord();
        if (GrabaTabla(intervenciones))
            BorraSinRegistrar(resoluciones);
        else
            CancelaTabla(intervenciones);
    }
    // Called by hand because the scrolls of the delete went unheard; by now the handler is
    // installed again.
    if (despues)
        despues(intervenciones);
}

} // namespace IntervencionesAC
