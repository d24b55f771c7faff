#pragma once

#include <QtCore/QByteArray>

namespace os {

// An exclusive advisory lock (flock) on a file opened with the given flags, taken without waiting.
enum class FlockOutcome { Locked, HeldElsewhere, Failed };

// Opens the file and locks it; on success fd holds the descriptor, else fd is -1 and nothing is
// left open.
FlockOutcome lockExclusive(const QByteArray& path, int openFlags, int& fd);
// Unlocks and closes fd when it is open, leaving -1.
void unlockAndClose(int& fd);

} // namespace os
