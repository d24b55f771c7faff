#pragma once

#include <QtCore/QtGlobal>

namespace dataset {

// The CRC-32 (IEEE 802.3) of size bytes, as zlib's crc32(seed, data, size) gives it: long runs
// folded by carry-less multiplication where the processor has it, the rest through zlib.
quint32 crc32(const char* data, qsizetype size, quint32 seed = 0);

} // namespace dataset
