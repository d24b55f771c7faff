/*
 * Holds each thread's request slot in a thread-local, which nested scopes set and put back.
 */
#include "server/RequestSlot.h"

namespace server {

namespace {

thread_local int t_slot = -1;

} // namespace

int requestSlot()
{
    return t_slot;
}

RequestSlotScope::RequestSlotScope(int slot) : m_previous(t_slot)
{
    t_slot = slot;
}

RequestSlotScope::~RequestSlotScope()
{
    t_slot = m_previous;
}

} // namespace server
