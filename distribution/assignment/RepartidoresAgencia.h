#pragma once

namespace dataset {
class MemTable;
}

// A couriers' table (tbConsRepartidores, tbRepartidores) fetched for the session's branch: closed
// and given the branch when it holds another one, so that its next opening lists the branch's
// couriers and no other's.
void RepartidoresDeLaAgencia(dataset::MemTable& repartidores);
