#pragma once

namespace dataset {
class MemTable;
}

// The route and group tables of the session's branch: a table whose branch parameter is another
// (or that is closed) is fetched again for the session's branch; otherwise it stays as it is.
void AbreParaAgencia(dataset::MemTable& tabla);
