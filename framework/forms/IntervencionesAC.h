#pragma once

#include "platform/widgets/GridColumn.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace dataset {
class MemTable;
}

// What the interventions tabs of the shipment and pickup forms share over their own tables: the
// states with their descriptions, the questions of the state commands, the columns their service
// answers write back, the filter of an intervention's details, the search for one not finished and
// the deletion of one with its resolutions.
namespace IntervencionesAC {

// "A" "No leída" … "R" "Finalizada", for the state column.
QList<widgets::GridColumn::ImageItem> Estados();

QString PreguntaFinalizar();
QString PreguntaSeguimiento();
// The question of both deletions ("¿Desea eliminar el registro activo?", "Confirmación"); true on Yes.
bool Confirma(const QString& pregunta);

// The columns a finish answers, in the service's order: the request's fifteen, then the
// follow-up's three.
const QStringList& CamposFinalizada();
const QStringList& CamposSeguimientoFinalizada();
// The columns a follow-up answers, in its order.
const QStringList& CamposSeguimiento();

// Keeps the detail's rows of the focused intervention (campo = its I_ID), none without one
// ("campo = -1"); the filter is set again only when its text changes, the detail's controls still
// meanwhile.
void FiltraDetalle(dataset::MemTable& detalle, const dataset::MemTable& intervenciones, const QString& campo);
// Some intervention is in a state other than "R" (the table's position is kept).
bool HayAbierta(const dataset::MemTable& intervenciones);
// Deletes the focused intervention on the server: one being inserted is only cancelled; after a
// delete the server took, the resolutions still shown (its own) go without being logged, after a
// refused one the deletion is taken back. The table's after-scroll handler is off meanwhile and
// runs once after.
void Borra(dataset::MemTable& intervenciones, dataset::MemTable& resoluciones);

} // namespace IntervencionesAC
