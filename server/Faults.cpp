/*
 * Holds switches that setters turn on and the server asks about while it handles requests. Some
 * stand until changed and are simply read; others are used up by the take methods, either counted
 * down or cleared at the first look. The mutex is not recursive, so a method that already holds it
 * works on the fields directly and must not call read() or write().
 */
#include "server/Faults.h"

#include <utility>

namespace server {

int Faults::refusedLoginCode() const
{
    return read(m_refusedLoginCode);
}

void Faults::setRefusedLoginCode(int code)
{
    write(m_refusedLoginCode, code);
}

QString Faults::version() const
{
    return read(m_version);
}

void Faults::setVersion(const QString& version)
{
    write(m_version, version);
}

void Faults::setDropBeforeReply(int count)
{
    write(m_dropBefore, count);
}

void Faults::setDropAfterFirstByte(int count)
{
    write(m_dropAfter, count);
}

void Faults::setDropServedReply(int count)
{
    write(m_dropServed, count);
}

bool Faults::takeDropServedReply()
{
    std::lock_guard lock(m_mutex);
    return take(m_dropServed);
}

// The caller must hold the lock. A count of 2 hits two requests and then none; a negative one hits
// without being counted down, which is how "every" lasts until it is cleared.
bool Faults::take(int& count)
{
    if (count == 0)
        return false;
    if (count > 0)
        --count;
    return true;
}

bool Faults::takeDropBeforeReply()
{
    std::lock_guard lock(m_mutex);
    return take(m_dropBefore);
}

bool Faults::takeDropAfterFirstByte()
{
    std::lock_guard lock(m_mutex);
    return take(m_dropAfter);
}

void Faults::setReplyDelay(int ms, int count)
{
    // One lock for both fields, so that no request sees the new wait with the old count.
    std::lock_guard lock(m_mutex);
    m_delayMs = ms;
    m_delayed = count;
}

int Faults::takeReplyDelay()
{
    std::lock_guard lock(m_mutex);
    // The wait is tested first, so with no wait set the count is not used up.
    return m_delayMs > 0 && take(m_delayed) ? m_delayMs : 0;
}

bool Faults::unreachable() const
{
    return read(m_unreachable);
}

void Faults::setUnreachable(bool on)
{
    write(m_unreachable, on);
}

bool Faults::databaseDown() const
{
    return read(m_databaseDown);
}

void Faults::setDatabaseDown(bool on)
{
    write(m_databaseDown, on);
}

bool Faults::down() const
{
    return read(m_down);
}

void Faults::setDown(bool on)
{
    write(m_down, on);
}

QString Faults::streamErrorTable() const
{
    return read(m_streamErrorTable);
}

void Faults::setStreamErrorTable(const QString& table)
{
    write(m_streamErrorTable, table);
}

void Faults::reset()
{
    // Puts each field back to its initial value in one step. A field added to the class needs its
    // line here too, or its fault outlives the reset.
    std::lock_guard lock(m_mutex);
    m_refusedLoginCode = 0;
    m_streamErrorTable.clear();
    m_version.clear();
    m_dropBefore = 0;
    m_dropAfter = 0;
    m_dropServed = 0;
    m_delayMs = 0;
    m_delayed = 0;
    m_unreachable = false;
    m_databaseDown = false;
    m_down = false;
    m_refusedPiece = 0;
    m_refusedEnvDoc = 0;
    m_refusedShipmentChange = false;
    m_pickupStateError = 0;
    m_pickupCutoff.reset();
    m_factRepPause = 0;
    m_refusedFactRep = false;
}

int Faults::factRepPause() const
{
    std::lock_guard lock(m_mutex);
    return m_factRepPause;
}

void Faults::setFactRepPause(int ms)
{
    write(m_factRepPause, ms);
}

void Faults::setRefusedFactRep(bool on)
{
    write(m_refusedFactRep, on);
}

bool Faults::takeRefusedFactRep()
{
    std::lock_guard lock(m_mutex);
    // Reading and clearing under the same lock means that of two requests at once only one gets
    // the fault.
    return std::exchange(m_refusedFactRep, false);
}

void Faults::setRefusedPiece(int n)
{
    write(m_refusedPiece, n);
}

void Faults::setRefusedEnvDoc(int code)
{
    write(m_refusedEnvDoc, code);
}

int Faults::takeRefusedEnvDoc()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_refusedEnvDoc, 0);
}

void Faults::setRefusedShipmentChange(bool on)
{
    write(m_refusedShipmentChange, on);
}

bool Faults::takeRefusedShipmentChange()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_refusedShipmentChange, false);
}

void Faults::setPickupStateError(int code)
{
    write(m_pickupStateError, code);
}

int Faults::takePickupStateError()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_pickupStateError, 0);
}

std::optional<QTime> Faults::pickupCutoff() const
{
    return read(m_pickupCutoff);
}

void Faults::setPickupCutoff(std::optional<QTime> time)
{
    write(m_pickupCutoff, time);
}

bool Faults::takeRefusedPiece()
{
    std::lock_guard lock(m_mutex);
    // Unlike take(), only the last piece counted is hit: from 3 the answers are false, false,
    // true, and then false again, as the count rests at 0.
    if (m_refusedPiece <= 0)
        return false;
    return --m_refusedPiece == 0;
}

} // namespace server
