/*
 * Wraps the base adapter's send between two optional callbacks given the same delta; an exception
 * from the send skips the second.
 */
#include "data/NotifyingRemoteAdapter.h"

QList<dataset::ChangeResult> NotifyingRemoteAdapter::sendUpdates(const dataset::Delta& delta)
{
    if (m_before)
        m_before(delta);
    const QList<dataset::ChangeResult> results = RemoteDataAdapter::sendUpdates(delta);
    if (m_after)
        m_after(delta);
    return results;
}
