#pragma once

#include "framework/forms/CamposPanel.h"

namespace recogidas {

// The pickup tab's panels are built by the record forms' field lists.
using CampoRecogida = CampoPanel;
using ::ComparteLugar;
using ::ConstruyeCampos;

} // namespace recogidas
