#pragma once

#include "framework/forms/AvisosEnvioDatos.h"

#include <QtCore/QList>

#include <optional>

// The notice flags of one party (of one channel only when given), in the order of its dialog.
QList<NoticeFlag> noticeFlags(NoticeParty party, std::optional<NoticeChannel> channel = std::nullopt);
