#pragma once

#include "framework/forms/AvisosEnvioDatos.h"

#include <QtCore/QList>

#include <optional>
#include <span>

// The flags of one record's notices: a catalogue of the format of AvisosEnvio.tsv (the shipment's
// FilasAvisosEnvio, the pickup's FilasAvisosRecogida).
using CatalogoAvisos = std::span<const BanderaAviso>;

// The notice flags of one party (of one channel only when given), in the order of its dialog; a
// shipment's unless a catalogue is given.
QList<BanderaAviso> banderasParte(ParteAviso parte, std::optional<CanalAviso> canal = std::nullopt);
QList<BanderaAviso> banderasParte(CatalogoAvisos catalogo, ParteAviso parte, std::optional<CanalAviso> canal = std::nullopt);
