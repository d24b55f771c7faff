#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

class ImagenesGuidArray;

namespace server {

struct ServerContext;
class TableCatalog;

// The stand-in's store of the digitised documents of records, one catalogue table per image table
// of the contract ("IMAGENES_" plus its logical name): U_GUID, the link column to the owning
// record, V_NOM_FIC, V_TIPO_FIC, V_OBS, D_FEC_HORA_ALTA and the bytes in IM_IMAGEN. The link is
// kept as the table's where clauses name it: in braces for the "eq" form, without for "in".
namespace ImageTables {

inline constexpr QLatin1StringView tablePrefix{"IMAGENES_"};

// The image tables of the contract's list (built into the server).
TableCatalog catalog();

// The rows of the logical name's images that the client's where text keeps, as a table stream
// without the bytes, and one element per row with an image: its U_GUID and the bytes one per
// character.
void tablaImagenes(ServerContext& context, const QString& logicalName, const QString& where, std::optional<QByteArray>& rows,
                   std::optional<ImagenesGuidArray>& images);
// Stores a new image (no GUID) or replaces the one of that GUID; false when that one is missing.
// GUIDs without braces; the new one comes back in braces, with its creation time.
bool transfImg(ServerContext& context, const QString& guidImg, const QString& guidOwner, const QString& nomFic,
               const QString& tipoFic, const QString& obs, const QString& tableName, const std::optional<QByteArray>& bytes,
               QString& guidImgNew, core::DateTime& fecHoraAltaNew);
// ServerError when the image is missing.
void borraImg(ServerContext& context, const QString& guidImg, const QString& tableName);

} // namespace ImageTables

} // namespace server
