#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QCryptographicHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace server {

class Database;

// The protection of a write a client may send again when its reply was lost (the save is not
// resent by the channel, but the clerk saves again): the call carries a key of its own (a new
// pickup's reserved code, a standing pickup's save key), kept on the server with the login that
// stored the call and the digest of everything else the call sent. A call of that login with the
// key again and the same digest answers the first answer and stores nothing; with another digest
// it is another write under a used key, which its road refuses; an empty key keys nothing. Read
// and noted within the call's transaction, so that calls racing on one key store once.
class ResentCalls {
public:
    // What a call sends but its key, in order.
    class Digest {
    public:
        Digest() : m_hash(QCryptographicHash::Sha1) {}
        Digest& addValue(const core::Variant& value);
        Digest& addBytes(QByteArrayView bytes);
        // None: told from an empty one.
        Digest& addStream(const std::optional<QByteArray>& bytes);
        QByteArray result() const { return m_hash.result(); }

    private:
        void length(qint64 n);
        QCryptographicHash m_hash;
    };

    struct Kept {
        QByteArray digest;
        QByteArray answer;
    };
    // The call of the login on the road (a procedure's name) under the key, when one was noted.
    static std::optional<Kept> find(Database& db, const QString& login, const QString& road, const QString& key);
    static void note(Database& db, const QString& login, const QString& road, const QString& key, const QByteArray& digest,
                     const QByteArray& answer);
    // An answer of values as kept, and its values back (texts, numbers, booleans, bytes or null; a
    // date-time as its day count: the caller restores the kinds it declares).
    static QByteArray answer(const QList<core::Variant>& values);
    static QList<core::Variant> values(const QByteArray& answer);
};

} // namespace server
