#pragma once

#include <QtCore/QString>
#include <QtCore/QTime>

#include <mutex>
#include <optional>

namespace server {

// The faults a test asks the server to show. Thread-safe; every member reads or changes the
// state under one lock.
class Faults {
public:
    // How many of the next requests a fault hits: 0 none, -1 every one until cleared.
    static constexpr int every = -1;

    // 0: logins are checked as usual; another code refuses every login with it.
    int refusedLoginCode() const;
    void setRefusedLoginCode(int code);

    // The version answered instead of the configured one; empty: the configured one.
    QString version() const;
    void setVersion(const QString& version);

    // Requests whose connection is closed before any reply byte (the request is not served).
    void setDropBeforeReply(int count);
    // Requests served whose reply is cut after its first bytes.
    void setDropAfterFirstByte(int count);
    // Requests served whose connection is then closed before any reply byte: the server did the
    // work, the client cannot know it.
    void setDropServedReply(int count);
    bool takeDropServedReply();
    // Counts one request against the fault; true when it hits this request.
    bool takeDropBeforeReply();
    bool takeDropAfterFirstByte();

    // The next count requests served (every: all until cleared) wait ms before their reply.
    void setReplyDelay(int ms, int count);
    // Counts one served request against the fault; the wait for its reply, 0 for none.
    int takeReplyDelay();

    // The service requests stay unanswered while on.
    bool unreachable() const;
    void setUnreachable(bool on);

    // Every call raises EgoServNoConecta while on.
    bool databaseDown() const;
    void setDatabaseDown(bool on);

    // No request to the service address is answered while on, probes included: the connection is
    // closed at once, as when the server is down.
    bool down() const;
    void setDown(bool on);
    // GetData of that table fails with a server exception "Stream read error" while set; empty:
    // none.
    QString streamErrorTable() const;
    void setStreamErrorTable(const QString& table);

    void reset();

    // The n-th document piece from now (TransfiereFraccionDocumento) is refused; 0: none.
    void setRefusedPiece(int n);
    // Counts one piece; true when it is the refused one.
    bool takeRefusedPiece();
    // The next GrabaEnvDoc answers this error code and saves nothing; 0: none.
    void setRefusedEnvDoc(int code);
    // The code once, then 0.
    int takeRefusedEnvDoc();
    // The next change or cancellation of shipments from the customer-service requests
    // (ModificaEnviosAC, AnulaEnviosAC) fails with a ServerError and stores nothing.
    void setRefusedShipmentChange(bool on);
    // True once, then false.
    bool takeRefusedShipmentChange();
    // The next saved pickup (GrabaRecogida) answers this state error code; 0: none.
    void setPickupStateError(int code);
    // The code once, then 0.
    int takePickupStateError();
    // FacturasRep rests this many ms after each of its steps, outside the write turn; 0: none.
    int factRepPause() const;
    void setFactRepPause(int ms);
    // The next FacturasRep fails once its first step is stored; then it runs as usual.
    void setRefusedFactRep(bool on);
    bool takeRefusedFactRep();
    // From this time of day a pickup for today is refused (GrabaRecogida's code 33); none: never.
    std::optional<QTime> pickupCutoff() const;
    void setPickupCutoff(std::optional<QTime> time);

private:
    static bool take(int& count);
    template <class T>
    T read(const T& field) const
    {
        std::lock_guard lock(m_mutex);
        return field;
    }
    template <class T, class V>
    void write(T& field, const V& value)
    {
        std::lock_guard lock(m_mutex);
        field = value;
    }

    mutable std::mutex m_mutex;
    int m_refusedLoginCode = 0;
    QString m_version;
    int m_dropBefore = 0;
    int m_dropAfter = 0;
    int m_dropServed = 0;
    int m_delayMs = 0;
    int m_delayed = 0;
    bool m_unreachable = false;
    bool m_databaseDown = false;
    bool m_down = false;
    QString m_streamErrorTable;
    int m_refusedPiece = 0;
    int m_refusedEnvDoc = 0;
    bool m_refusedShipmentChange = false;
    int m_pickupStateError = 0;
    std::optional<QTime> m_pickupCutoff;
    int m_factRepPause = 0;
    bool m_refusedFactRep = false;
};

} // namespace server
