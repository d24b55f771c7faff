#pragma once

#include <QtCore/QString>

#include <optional>

// Captions of the report catalogue: the first row of the key, none when the key is not there.
std::optional<QString> CaptionCategoriaInforme(const QString& grupo);
std::optional<QString> CaptionInforme(const QString& clave);
