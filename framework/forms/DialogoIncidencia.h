#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QString>

class QButtonGroup;
class QGroupBox;

namespace dataset {
class MemTable;
}

// What the incident dialogs of shipments and pickups do alike.

// The caption of who recorded an incident (CI_TIPO_ALTA): none for a null value, "Repartidor",
// "Departamento", "Cliente" or "Usuario" for 0 to 3, and the caption given for any other value.
QString CaptionTipoAlta(const core::Variant& tipoAlta, const QString& actual);

// The reasons' table fetched afresh and its rows, in table order, as the group's radio items in two
// columns (caption V_MOTIVO, id I_ID); the items of a previous load are dropped.
void CargaMotivos(dataset::MemTable& motivos, QGroupBox& grupo, QButtonGroup& botones);

// The unread actions in the view of the actions' table marked read by the user at the time given,
// without logging; with campoIncidencia, those of that incident alone, in view or not. The table's
// filter is left as it was.
void MarcaActuacionesLeidas(dataset::MemTable& actuaciones, const QString& usuario, const core::Variant& cuando,
                            const QString& campoIncidencia = {}, const core::Variant& incidencia = {});
