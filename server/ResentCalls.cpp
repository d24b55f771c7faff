/*
 * Recognises a write that is sent again and hands back its first answer. A caller feeds what the
 * call sent to a Digest and looks its key up with find; when nothing is noted, it does the write
 * and stores the digest with note, beside the bytes that answer packed as CBOR. On a repeat,
 * values unpacks those bytes. find compares no digests: it returns the kept one for the caller to
 * compare.
 */
#include "server/ResentCalls.h"

#include "platform/core/DateTime.h"
#include "server/Database.h"
#include "server/SqliteStatement.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborValue>

namespace server {

void ResentCalls::Digest::length(qint64 n)
{
    m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n));
}

ResentCalls::Digest& ResentCalls::Digest::addBytes(QByteArrayView bytes)
{
    // The size goes in first, so that neighbouring values cannot run together: "ab" then "c"
    // hashes 2, ab, 1, c, while "a" then "bc" hashes 1, a, 2, bc.
    length(bytes.size());
    m_hash.addData(bytes);
    return *this;
}

ResentCalls::Digest& ResentCalls::Digest::addStream(const std::optional<QByteArray>& bytes)
{
    if (!bytes) {
        // No byte array has the size -1, while an empty one hashes 0.
        length(-1);
        return *this;
    }
    return addBytes(QByteArrayView(*bytes));
}

ResentCalls::Digest& ResentCalls::Digest::addValue(const core::Variant& value)
{
    using core::VariantKind;
    // Unassigned counts as Null, so the two digest alike. The kind goes before the value, so true
    // and the integer 1 give different digests.
    const char kind = value.kind() == VariantKind::Unassigned ? char(VariantKind::Null) : char(value.kind());
    m_hash.addData(QByteArrayView(&kind, 1));
    switch (value.kind()) {
    case VariantKind::Unassigned:
    case VariantKind::Null:
        break;
    case VariantKind::Boolean:
    case VariantKind::Integer:
    case VariantKind::Int64:
        length(value.toInt64());
        break;
    case VariantKind::Double:
    case VariantKind::DateTime: {
        const double d = value.toDouble();
        m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(&d), sizeof d));
        break;
    }
    case VariantKind::String:
        addBytes(QByteArrayView(value.toString().toUtf8()));
        break;
    case VariantKind::Bytes:
        addBytes(QByteArrayView(value.toBytes()));
        break;
    }
    return *this;
}

std::optional<ResentCalls::Kept> ResentCalls::find(Database& db, const QString& login, const QString& road, const QString& key)
{
    // The three must all match: the same key under another login or road finds nothing.
    const Database::KeptWrite s =
        db.keptWrite(QStringLiteral("SELECT huella, respuesta FROM srv_llamadas_repetidas WHERE login = ?1 AND via = ?2 AND clave = ?3"));
    s->bind(1, login);
    s->bind(2, road);
    s->bind(3, key);
    if (!s->step())
        return std::nullopt;
    return Kept{s->value(0).toBytes(), s->value(1).toBytes()};
}

void ResentCalls::note(Database& db, const QString& login, const QString& road, const QString& key, const QByteArray& digest,
                       const QByteArray& answer)
{
    const Database::KeptWrite s = db.keptWrite(QStringLiteral(
        "INSERT OR REPLACE INTO srv_llamadas_repetidas (login, via, clave, huella, respuesta) VALUES (?1, ?2, ?3, ?4, ?5)"));
    s->bind(1, login);
    s->bind(2, road);
    s->bind(3, key);
    s->bind(4, digest);
    s->bind(5, answer);
    s->step();
}

QByteArray ResentCalls::answer(const QList<core::Variant>& values)
{
    using core::VariantKind;
    QCborArray kept;
    for (const core::Variant& v : values)
        switch (v.kind()) {
        case VariantKind::Unassigned:
        case VariantKind::Null: kept.append(QCborValue(QCborValue::Null)); break;
        case VariantKind::Boolean: kept.append(v.toBool()); break;
        case VariantKind::Integer:
        case VariantKind::Int64: kept.append(v.toInt64()); break;
        case VariantKind::Double:
        case VariantKind::DateTime: kept.append(v.toDouble()); break;
        case VariantKind::String: kept.append(v.toString()); break;
        case VariantKind::Bytes: kept.append(v.toBytes()); break;
        }
    return QCborValue(kept).toCbor();
}

// Not an exact inverse of answer: an Integer comes back as a qint64, a DateTime as a double and
// Unassigned as null. Bytes that hold no CBOR array give an empty list.
QList<core::Variant> ResentCalls::values(const QByteArray& answer)
{
    QList<core::Variant> out;
    for (const QCborValue& v : QCborValue::fromCbor(answer).toArray())
        out.append(v.isBool()        ? core::Variant(v.toBool())
                   : v.isInteger()   ? core::Variant(qint64(v.toInteger()))
                   : v.isDouble()    ? core::Variant(v.toDouble())
                   : v.isString()    ? core::Variant(v.toString())
                   : v.isByteArray() ? core::Variant(v.toByteArray())
                                     : core::Variant::null());
    return out;
}

} // namespace server
