/*
 * Gathers pointers to the tables that hold one pickup, so that other code can work on either set
 * without knowing the opening mode. TablasRecogidaModo picks the set and Todas lists the tables
 * that exist in it. The struct owns nothing: the pointers lead into the data module and are good
 * only while it lives.
 */
#include "pickups/routines/TablasRecogida.h"

#include "data/TfcdmMantenimientos.h"

using dataset::MemTable;

QList<MemTable*> TablasRecogida::Todas() const
{
    // Null entries are skipped, so the list has 18 tables in the plain mode and 14 in
    // moaRecTralvo.
    QList<MemTable*> todas;
    for (MemTable* t : {tbRecogidas, tbRecAvisos, tbRecEstados, tbCargosRec, tbRecPod, tbRecIncidencias, tbRecIncActuaciones,
                        tbConsSegDirRec, tbRecDestinos, tbMensajesRecogida, tbRecIntervenciones, tbRecIntervTipoGestion,
                        tbRecIntervResoluciones, tbRecPlanRecogidas, tbRecRef, tbRecRepartidor, tbRecSeguimiento, tbRecDocDig})
        if (t)
            todas.append(t);
    return todas;
}

TablasRecogida TablasRecogidaModo(TfcdmMantenimientos& m, TModoAperturaRecogidas modo)
{
    // Values are matched to fields by position, and all have the same type, so a swapped pair
    // would compile unnoticed. Keep the order of the struct and a nullptr for each missing twin.
    if (modo == moaRecTralvo)
        return {&m.tbRecTralvo,
                &m.tbRecAvisosTralvo,
                &m.tbRecEstadosTralvo,
                &m.tbCargosRecTralvo,
                &m.tbRecPodTralvo,
                &m.tbRecIncidenciasTralvo,
                &m.tbRecIncActuacionesTralvo,
                &m.tbConsSegDirRec,
                nullptr,
                &m.tbMensajesRecTralvo,
                &m.tbRecIntervencionesTralvo,
                &m.tbRecIntervTipoGestionTralvo,
                &m.tbRecIntervResolucionesTralvo,
                &m.tbRecPlanRecogidasTralvo,
                &m.tbRecRefTralvo,
                nullptr,
                nullptr,
                nullptr};
    return {&m.tbRecogidas,
            &m.tbRecAvisos,
            &m.tbRecEstados,
            &m.tbCargosRec,
            &m.tbRecPod,
            &m.tbRecIncidencias,
            &m.tbRecIncActuaciones,
            &m.tbConsSegDirRec,
            &m.tbRecDestinos,
            &m.tbMensajesRecogida,
            &m.tbRecIntervenciones,
            &m.tbRecIntervTipoGestion,
            &m.tbRecIntervResoluciones,
            &m.tbRecPlanRecogidas,
            &m.tbRecRef,
            &m.tbRecRepartidor,
            &m.tbRecSeguimiento,
            &m.tbRecDocDig};
}
