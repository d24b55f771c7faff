#pragma once

#include "platform/core/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The fuzzer's bytes, not copied.
inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Runs a decoder: a clean decode or a core::Exception (the system's refusal of bad bytes) is
// fine; any other exception or a crash ends the run as a finding.
template <class F>
void attempt(F&& call)
{
    try {
        call();
    } catch (const core::Exception&) {
        // A clean refusal.
    }
}

// Runs what must succeed on what a decoder accepted (writing it back and reading it again): a
// core::Exception there is a finding too.
template <class F>
void mustHold(F&& call)
{
    try {
        call();
    } catch (const core::Exception& e) {
        qFatal("a round trip failed: %s", qPrintable(e.message()));
    }
}

} // namespace fuzz
