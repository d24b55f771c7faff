#pragma once

#include "platform/widgets/GridColumn.h"

#include <QtCore/QList>

class QWidget;

// The states of the shipment form's customer-service requests as their grids show them: the
// state code (V_ESTADO) of a modification, cancellation or intervention, and that of a guarantee,
// each with its description.
QList<widgets::GridColumn::ImageItem> EstadosSolicitudEnvio();
QList<widgets::GridColumn::ImageItem> EstadosGarantiaEnvio();

// The state columns of the request grids under ventana (their views by name) show the
// descriptions: an image combo of the states above; a cover claim's code gives way to the
// description its row carries (V_DES_TIPO_ESTADO). A grid the window lacks is skipped.
void CargaEstadosSolicitudesEnvio(QWidget& ventana);
