#pragma once

#include <QtCore/QString>

// The charge's shipment, pickup and collections, opened from the window's bar "Otros"; a blank
// code opens nothing.
void IrEnvioCargo(const QString& envio);
void IrRecogidaCargo(const QString& recogida);
void IrAuxiliaresCargo(const QString& envio);
