#pragma once

#include "framework/forms/LectorPlantilla.h"

// The reader of a template format ("CSV" delimited text); null for a format no reader reads yet.
const LectorPlantilla* LectorDeFormato(const QString& formato);
