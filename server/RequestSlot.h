#pragma once

namespace server {

// The slot the calling thread serves a request in, -1 outside one. The HTTP server lets a bounded
// number of requests run at once, each in a slot of its own, on whichever connection's thread
// brought it: what is kept per slot (a database's connections) serves one request at a time.
int requestSlot();

// Serves in the slot until it ends.
class RequestSlotScope {
public:
    explicit RequestSlotScope(int slot);
    RequestSlotScope(const RequestSlotScope&) = delete;
    RequestSlotScope& operator=(const RequestSlotScope&) = delete;
    ~RequestSlotScope();

private:
    int m_previous;
};

} // namespace server
