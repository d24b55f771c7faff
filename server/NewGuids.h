#pragma once

#include <QtCore/QString>

namespace server {

// A new row identifier (U_GUID) as the server writes it, "{XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX}" in
// upper case: a random version-4 identifier from the kernel's generator, read a block at a time by
// each thread.
QString newGuid();

} // namespace server
