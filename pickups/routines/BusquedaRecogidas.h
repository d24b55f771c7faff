#pragma once

#include "framework/forms/PropiedadVentana.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <optional>

class TfFormBase;

// The pickup search dialog the pickup form opens (TfConsRecogidas, registered by the pickup
// reports): one instance for the Tralvo pickups and one for every other search, each made on first
// use, kept for later searches and freed with the form that made it.
namespace busquedarecogidas {

inline constexpr QStringView Clase = u"TfConsRecogidas";
inline constexpr QStringView Instancia = u"fConsRecogidas";
inline constexpr QStringView InstanciaTralvo = u"fConsRecogidasTralvo";
// The search of the branded-service pickups.
inline constexpr Propiedad<bool> BusquedaTralvo{u"BusquedaTralvo"};

} // namespace busquedarecogidas

// Shows the search of its kind modally with the opener's menu identity; on OK the code of the
// current row of its result table (tbConsTralvo or tbConsRecogidas), when it has one. None when
// cancelled, when no row is current or while no folder registers the dialog.
std::optional<QString> BuscaRecogida(bool tralvo, TfFormBase& origen);
