#include "platform/dataset/TableStream.h"

#include "platform/core/CborWriter.h"
#include "platform/core/Exception.h"
#include "platform/core/FileIo.h"
#include "platform/dataset/Crc32.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QIODevice>
#include <QtCore/QSet>
#include <QtCore/QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>

namespace dataset {

namespace {

constexpr quint64 kFormatVersion = 1;
const char kTablesMagic[] = "VeldaTables";
const char kDeltaMagic[] = "VeldaDelta";
const char kResultsMagic[] = "VeldaResults";

quint32 crc32(const QByteArray& bytes)
{
    return dataset::crc32(bytes.constData(), bytes.size());
}

[[noreturn]] void fail(const QString& what)
{
    throw core::FormatError(QStringLiteral("Invalid table stream: %1").arg(what));
}

// A CBOR head at p, before end: its major type and argument, p moved past it; false when it is
// malformed or cut short.
bool envelopeHead(const uchar*& p, const uchar* end, int& major, quint64& value)
{
    if (p >= end || (*p & 0x1F) > 27)
        return false;
    const int info = *p & 0x1F;
    const int n = info < 24 ? 0 : 1 << (info - 24);
    if (end - p - 1 < n)
        return false;
    major = *p >> 5;
    value = info < 24 ? quint64(info) : 0;
    for (int i = 1; i <= n; ++i)
        value = (value << 8) | p[i];
    p += 1 + n;
    return true;
}

// The first bytes of a stream that hold its header, however its heads are written.
constexpr qint64 kEnvelopeHeaderBytes = 1 + 9 + 64 + 9 + 9;
// The bytes after the payload that hold the checksum, and more when there are.
constexpr qint64 kEnvelopeTrailerBytes = 16;

struct EnvelopeLayout {
    qint64 payloadAt = 0;
    qint64 payloadSize = 0;
};

// Where the payload of a stream of size bytes lies, checking its header in its first bytes.
EnvelopeLayout envelopeHeader(QByteArrayView first, qint64 size, const char* magic)
{
    const auto* p = reinterpret_cast<const uchar*>(first.data());
    const uchar* const begin = p;
    const uchar* const end = p + first.size();
    const QLatin1StringView name(magic);
    int major = 0;
    quint64 v = 0;
    if (!envelopeHead(p, end, major, v) || major != 4 || v != 4)
        fail(QStringLiteral("not a %1 stream").arg(name));
    if (!envelopeHead(p, end, major, v) || major != 3 || v > 64)
        fail(QStringLiteral("not a %1 stream").arg(name));
    if (v > quint64(end - p))
        fail(QStringLiteral("truncated header"));
    if (QByteArrayView(p, qsizetype(v)) != QByteArrayView(name.data(), name.size()))
        fail(QStringLiteral("not a %1 stream").arg(name));
    p += v;
    if (!envelopeHead(p, end, major, v) || major != 0)
        fail(QStringLiteral("missing version"));
    if (v != kFormatVersion)
        fail(QStringLiteral("version %1 is not supported").arg(v));
    if (p < end && ((*p >> 5) != 2 || (*p & 0x1F) == 31))
        fail(QStringLiteral("missing payload"));
    if (!envelopeHead(p, end, major, v) || major != 2)
        fail(QStringLiteral("truncated payload"));
    EnvelopeLayout layout;
    layout.payloadAt = p - begin;
    if (v > quint64(size - layout.payloadAt))
        fail(QStringLiteral("truncated payload"));
    layout.payloadSize = qint64(v);
    return layout;
}

// The checksum after the payload, from the bytes that follow it (those of the trailer, or some
// of them when there are more): the stream must end with it.
quint64 envelopeChecksum(QByteArrayView after, qint64 bytesAfter)
{
    const auto* p = reinterpret_cast<const uchar*>(after.data());
    const uchar* const end = p + after.size();
    if (p == end)
        fail(QStringLiteral("truncated payload"));
    if ((*p >> 5) != 0)
        fail(QStringLiteral("missing checksum"));
    int major = 0;
    quint64 crc = 0;
    if (!envelopeHead(p, end, major, crc))
        fail(QStringLiteral("bad trailer"));
    if (p != end || after.size() != bytesAfter)
        fail(QStringLiteral("bytes after the end"));
    return crc;
}

// The payload of an envelope, pointing into bytes.
QByteArray openEnvelope(const QByteArray& bytes, const char* magic)
{
    const EnvelopeLayout layout = envelopeHeader(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), kEnvelopeHeaderBytes)),
                                                 bytes.size(), magic);
    const qint64 end = layout.payloadAt + layout.payloadSize;
    const quint64 crc = envelopeChecksum(QByteArrayView(bytes).sliced(end), bytes.size() - end);
    const QByteArray payload = QByteArray::fromRawData(bytes.constData() + layout.payloadAt, qsizetype(layout.payloadSize));
    if (crc != crc32(payload))
        fail(QStringLiteral("checksum mismatch: the stream is damaged"));
    return payload;
}

// A cell's text: Latin-1 becomes UTF-8 as it is copied.
void appendCellText(core::CborWriter& w, TextView text)
{
    if (text.isLatin1())
        w.appendText(text.latin1());
    else
        w.appendText(text.utf16());
}

// --- writing ---

// The head that a logged change and a change of a delta share: id, type, status, message.
template <class C>
void writeChangeHead(core::CborWriter& w, const C& c)
{
    w.appendUnsigned(quint64(c.id));
    w.appendUnsigned(quint64(c.type));
    w.appendUnsigned(quint64(c.status));
    w.appendText(c.message);
}

class Writer {
public:
    explicit Writer(QByteArray& out) : w(out) {}

    void value(const core::Variant& v, FieldType type)
    {
        if (v.isUnassigned()) {
            w.appendUndefined();
            return;
        }
        if (v.isNull()) {
            w.appendNull();
            return;
        }
        switch (type) {
        case FieldType::String:
        case FieldType::Memo:
        case FieldType::Guid: w.appendText(v.toString()); break;
        case FieldType::Integer:
        case FieldType::AutoInc:
        case FieldType::LargeInt: w.appendInteger(v.toInt64()); break;
        case FieldType::Boolean: w.appendBool(v.toBool()); break;
        case FieldType::Float:
        case FieldType::DateTime: w.appendDouble(v.toDouble()); break;
        case FieldType::Blob: w.appendBytes(v.toBytes()); break;
        case FieldType::Variant: variant(v); break;
        }
    }

    // Any value with its kind.
    void variant(const core::Variant& v)
    {
        w.startArray(2);
        w.appendUnsigned(quint64(v.kind()));
        switch (v.kind()) {
        case core::VariantKind::Unassigned: w.appendUndefined(); break;
        case core::VariantKind::Null: w.appendNull(); break;
        case core::VariantKind::Boolean: w.appendBool(v.toBool()); break;
        case core::VariantKind::Integer:
        case core::VariantKind::Int64: w.appendInteger(v.toInt64()); break;
        case core::VariantKind::Double:
        case core::VariantKind::DateTime: w.appendDouble(v.toDouble()); break;
        case core::VariantKind::String: w.appendText(v.toString()); break;
        case core::VariantKind::Bytes: w.appendBytes(v.toBytes()); break;
        }
    }

    // The cells of a column in the order given, the switch of its kind out of the loop.
    void column(const Column& c, FieldType type, const std::vector<RowId>& order)
    {
        const auto each = [&](auto&& value) {
            for (RowId r : order) {
                switch (c.state(r)) {
                case CellState::Unassigned: w.appendUndefined(); break;
                case CellState::Null: w.appendNull(); break;
                case CellState::Value: value(r); break;
                }
            }
        };
        switch (c.storage()) {
        case Column::Storage::Int:
            if (type == FieldType::Boolean)
                each([&](RowId r) { w.appendBool(c.intAt(r) != 0); });
            else
                each([&](RowId r) { w.appendInteger(c.intAt(r)); });
            break;
        case Column::Storage::Real: each([&](RowId r) { w.appendDouble(c.realAt(r)); }); break;
        case Column::Storage::Text: each([&](RowId r) { appendCellText(w, c.textAt(r)); }); break;
        case Column::Storage::Bytes: each([&](RowId r) { w.appendBytes(c.bytesAt(r)); }); break;
        case Column::Storage::Variant: each([&](RowId r) { variant(c.variantAt(r)); }); break;
        case Column::Storage::None: each([&](RowId) { w.appendNull(); }); break;
        }
    }

    void field(const Field& f)
    {
        w.startArray(6);
        w.appendText(f.name());
        w.appendUnsigned(quint64(f.type()));
        w.appendUnsigned(quint64(f.size()));
        w.appendUnsigned(quint64(f.flags().toInt() & ~quint32(FieldFlag::Calculated | FieldFlag::Lookup)));
        value(f.defaultValue(), f.type());
        w.appendText(f.label());
    }

    void values(const QList<core::Variant>& values, const std::vector<int>& stored, const QList<Field>& fields)
    {
        if (values.isEmpty()) {
            w.appendNull();
            return;
        }
        w.startArray(quint64(stored.size()));
        for (int i : stored)
            value(values.value(i), fields[i].type());
    }

    void table(const QString& name, const QList<Field>& fields, const TableStore* store, bool withChanges, const QStringList& omitted)
    {
        const Definitions& defs = definitions(fields, omitted);
        const std::vector<int>& stored = defs.stored;
        w.startArray(5);
        w.appendText(name);
        w.appendEncoded(defs.bytes);
        const std::vector<RowId> none;
        const std::vector<RowId>& order = store ? store->order() : none;
        w.appendUnsigned(quint64(order.size()));
        if (store) {
            qsizetype estimate = 0;
            for (int i : stored) {
                const Column& c = store->column(i);
                estimate += qsizetype(order.size()) * (c.storage() == Column::Storage::Text ? 2 : 5) + c.textUnits();
            }
            w.reserve(estimate);
        }
        w.startArray(quint64(stored.size()));
        for (int i : stored) {
            w.startArray(quint64(order.size()));
            if (!store) {
                continue;
            }
            column(store->column(i), fields[i].type(), order);
        }
        if (!withChanges || !store) {
            w.appendNull();
            return;
        }
        std::vector<int> index(size_t(store->slotCount()), -1);
        for (size_t k = 0; k < order.size(); ++k)
            index[size_t(order[k])] = int(k);
        const std::vector<Change>& changes = store->changeLog().changes();
        w.startArray(quint64(changes.size()));
        for (const Change& c : changes) {
            w.startArray(7);
            writeChangeHead(w, c);
            w.appendInteger(qint64(c.type == ChangeType::Delete || c.row < 0 || c.row >= store->slotCount() ? -1 : index[size_t(c.row)]));
            values(c.oldValues, stored, fields);
            values(c.newValues, stored, fields);
        }
    }

    core::CborWriter w;

    // A table's stored fields (those not omitted) and their definitions as written.
    struct Definitions {
        QList<Field> fields;
        QStringList omitted;
        std::vector<int> stored;
        QByteArray bytes;
    };

    // The definitions of the tables written last on this thread, found again while their fields
    // are the same: a table written again and again (a form's save) encodes them once. The copy
    // kept shares the fields' data, so the same list is known at once.
    static const Definitions& definitions(const QList<Field>& fields, const QStringList& omitted)
    {
        static constexpr size_t kKept = 8;
        thread_local std::array<Definitions, kKept> kept;
        thread_local size_t next = 0;
        for (const Definitions& d : kept)
            if (!d.bytes.isEmpty() && d.fields == fields && d.omitted == omitted)
                return d;
        Definitions& d = kept[next];
        next = (next + 1) % kKept;
        d.fields = fields;
        d.omitted = omitted;
        d.stored.clear();
        d.stored.reserve(size_t(fields.size()));
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].isStored() && !omitted.contains(fields[i].name(), Qt::CaseInsensitive))
                d.stored.push_back(i);
        d.bytes.clear();
        {
            Writer out(d.bytes);
            out.w.startArray(quint64(d.stored.size()));
            for (int i : d.stored)
                out.field(fields[i]);
        }
        return d;
    }
};

// The stream around a payload written in place: magic, version, the payload as a byte string
// (its head always 9 bytes long, since the length is known only at the end) and its CRC-32
// (always 5 bytes). beginEnvelope returns where the payload starts.
qsizetype beginEnvelope(core::CborWriter& w, const char* magic)
{
    w.startArray(4);
    w.appendText(QLatin1StringView(magic));
    w.appendUnsigned(kFormatVersion);
    return w.beginBytes();
}

void endEnvelope(core::CborWriter& w, qsizetype payload)
{
    w.endBytes(payload);
    const QByteArrayView written = w.written();
    w.appendFixedUnsigned32(dataset::crc32(written.data() + payload, written.size() - payload));
}

// The envelope around what body writes.
template <typename Body>
QByteArray envelope(const char* magic, Body&& body)
{
    QByteArray out;
    {
        Writer writer(out);
        const qsizetype payload = beginEnvelope(writer.w, magic);
        body(writer);
        endEnvelope(writer.w, payload);
    }
    return out;
}

// --- reading ---

// A CBOR decoder over the bytes of a payload, for the subset the writer produces: definite
// lengths only, no tags. Every length is checked against the bytes left before it is used, and
// every array's element count when it is left.
//
// The bytes are all in memory, or read from a device in pieces as they are needed: the reader then
// holds a piece (or one item when it is longer) and takes the CRC-32 of the bytes as they come.
class Reader {
public:
    explicit Reader(const QByteArray& bytes)
        : m_begin(reinterpret_cast<const uchar*>(bytes.constData())), m_p(m_begin), m_end(m_begin + bytes.size()),
          m_size(bytes.size())
    {
        m_left.push_back(std::numeric_limits<quint64>::max());
    }
    // The next size bytes of device.
    Reader(QIODevice& device, qint64 size, qint64 pieceBytes)
        : m_size(size), m_device(&device), m_unread(size), m_pieceBytes(std::max<qint64>(pieceBytes, 16))
    {
        m_left.push_back(std::numeric_limits<quint64>::max());
    }

    // The bytes of the payload after the place read.
    qint64 left() const { return m_size - offset(); }

    [[noreturn]] void bad(const QString& what) const
    {
        fail(QStringLiteral("%1 at byte %2").arg(what).arg(offset()));
    }

    // A place in the bytes read, and the bytes from there to the reader's place: empty when a
    // piece of the device was read in between, since they are then no longer in one run.
    struct Place {
        const uchar* at;
        quint64 pieces;
    };
    Place place() const { return {m_p, m_pieces}; }
    QByteArrayView since(Place from) const
    {
        if (from.pieces != m_pieces)
            return {};
        return QByteArrayView(from.at, m_p - from.at);
    }

    // Whether the next element of the array being read is the item whose bytes are given (a
    // whole item, read before), which the reader then passes over.
    bool skipIfNext(QByteArrayView item)
    {
        if (m_left.back() == 0 || item.isEmpty() || m_end - m_p < item.size() || std::memcmp(m_p, item.data(), size_t(item.size())) != 0)
            return false;
        m_p += item.size();
        --m_left.back();
        return true;
    }

    // The CRC-32 of the bytes read from the device, reading those left first.
    quint32 checksumToEnd()
    {
        while (m_unread > 0) {
            m_p = m_end;
            refill(1);
        }
        return m_crc;
    }

    // Enters an array of definite length, each element taking at least one byte.
    quint64 array(quint64 minElementBytes = 1)
    {
        if (major() != 4)
            bad(QStringLiteral("expected an array"));
        if (indefinite())
            bad(QStringLiteral("array of unknown length"));
        const quint64 n = head();
        if (minElementBytes > 0 && n > quint64(left()) / minElementBytes)
            bad(QStringLiteral("array of %1 elements longer than the bytes left").arg(n));
        m_left.push_back(n);
        return n;
    }

    void arrayOf(quint64 expected, const char* what)
    {
        if (array() != expected)
            bad(QStringLiteral("%1 of the wrong length").arg(QLatin1String(what)));
    }

    void leave()
    {
        if (m_left.back() != 0 || m_left.size() == 1)
            bad(QStringLiteral("extra elements in an array"));
        m_left.pop_back();
    }

    bool isNull() { return initial() == 0xF6; }
    bool isUndefined() { return initial() == 0xF7; }
    void skipSimple()
    {
        if (major() != 7 || (*m_p & 0x1F) >= 24)
            bad(QStringLiteral("expected a simple value"));
        head();
    }

    quint64 uint()
    {
        if (major() != 0)
            bad(QStringLiteral("expected an unsigned integer"));
        return head();
    }

    qint64 integer()
    {
        const int m = major();
        if (m != 0 && m != 1)
            bad(QStringLiteral("expected an integer"));
        const quint64 v = head();
        if (v > quint64(std::numeric_limits<qint64>::max()))
            bad(QStringLiteral("integer out of range"));
        return m == 0 ? qint64(v) : -1 - qint64(v);
    }

    double real()
    {
        const int b = initial();
        if (b != 0xF9 && b != 0xFA && b != 0xFB)
            bad(QStringLiteral("expected a real number"));
        const quint64 bits = head();
        if (b == 0xFB) {
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        if (b == 0xFA) {
            const auto u = quint32(bits);
            float f;
            std::memcpy(&f, &u, sizeof f);
            return double(f);
        }
        // Half precision (RFC 8949, appendix D).
        const int exponent = int(bits >> 10) & 0x1F;
        const int mantissa = int(bits) & 0x3FF;
        double d;
        if (exponent == 0)
            d = std::ldexp(mantissa, -24);
        else if (exponent != 31)
            d = std::ldexp(mantissa + 1024, exponent - 25);
        else
            d = mantissa == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
        return (bits & 0x8000) ? -d : d;
    }

    bool boolean()
    {
        const int b = initial();
        if (b != 0xF4 && b != 0xF5)
            bad(QStringLiteral("expected a Boolean"));
        head();
        return b == 0xF5;
    }

    QString text()
    {
        const qsizetype n = stringHead(3);
        QString out(n, Qt::Uninitialized);
        const qsizetype units = decodeUtf8(reinterpret_cast<const char*>(m_p), n, out.data());
        if (units < 0)
            bad(QStringLiteral("damaged text"));
        out.truncate(units);
        m_p += n;
        return out;
    }

    QByteArray bytes()
    {
        const qsizetype n = stringHead(2);
        QByteArray out(reinterpret_cast<const char*>(m_p), n);
        m_p += n;
        return out;
    }

    core::Variant variant()
    {
        arrayOf(2, "variant");
        const quint64 kind = uint();
        core::Variant v;
        switch (core::VariantKind(kind)) {
        case core::VariantKind::Unassigned:
            if (!isUndefined())
                bad(QStringLiteral("expected undefined"));
            skipSimple();
            break;
        case core::VariantKind::Null:
            if (!isNull())
                bad(QStringLiteral("expected null"));
            skipSimple();
            v = core::Variant::null();
            break;
        case core::VariantKind::Boolean: v = boolean(); break;
        case core::VariantKind::Integer: v = int32(); break;
        case core::VariantKind::Int64: v = qint64(integer()); break;
        case core::VariantKind::Double: v = real(); break;
        case core::VariantKind::DateTime: v = core::DateTime(real()); break;
        case core::VariantKind::String: v = text(); break;
        case core::VariantKind::Bytes: v = bytes(); break;
        default: bad(QStringLiteral("unknown variant kind %1").arg(kind));
        }
        leave();
        return v;
    }

    core::Variant value(FieldType type)
    {
        if (isUndefined()) {
            skipSimple();
            return core::Variant();
        }
        if (isNull()) {
            skipSimple();
            return core::Variant::null();
        }
        switch (type) {
        case FieldType::String:
        case FieldType::Memo:
        case FieldType::Guid: return text();
        case FieldType::Integer:
        case FieldType::AutoInc: return int32();
        case FieldType::LargeInt: return qint64(integer());
        case FieldType::Boolean: return boolean();
        case FieldType::Float: return real();
        case FieldType::DateTime: return core::DateTime(real());
        case FieldType::Blob: return bytes();
        case FieldType::Variant: return variant();
        }
        bad(QStringLiteral("unknown type"));
    }

    void cell(Column& c, RowId row, FieldType type)
    {
        if (isUndefined()) {
            c.setState(row, CellState::Unassigned);
            skipSimple();
            return;
        }
        if (isNull()) {
            c.setState(row, CellState::Null);
            skipSimple();
            return;
        }
        switch (type) {
        case FieldType::String:
        case FieldType::Memo:
        case FieldType::Guid: {
            const qsizetype n = stringHead(3);
            if (!c.setTextFromUtf8(row, reinterpret_cast<const char*>(m_p), n))
                bad(QStringLiteral("damaged text"));
            m_p += n;
            break;
        }
        case FieldType::Integer:
        case FieldType::AutoInc: c.setInt(row, int32()); break;
        case FieldType::LargeInt: c.setInt(row, integer()); break;
        case FieldType::Boolean: c.setInt(row, boolean() ? 1 : 0); break;
        case FieldType::Float:
        case FieldType::DateTime: c.setReal(row, real()); break;
        case FieldType::Blob: c.setBytes(row, bytes()); break;
        case FieldType::Variant: c.setVariant(row, variant()); break;
        }
    }

    // Every cell of a column array of rows cells into the fresh (null) cells of c. The usual cells
    // (short heads, values of the field's kind) are read by a loop of the field's kind; the others,
    // and every fault, go through cell() with its checks.
    void column(Column& c, FieldType type, quint64 rows)
    {
        arrayOf(rows, "column");
        switch (type) {
        case FieldType::String:
        case FieldType::Memo:
        case FieldType::Guid:
        {
            c.reserveText(textBytesAhead(rows));
            std::optional<Column::Utf8Writer> texts(std::in_place, c);
            cells(c, type, rows, [&](RowId r) { return usualText(*texts, r); }, [&] { texts.reset(); },
                  [&] { texts.emplace(c); });
            break;
        }
        case FieldType::Integer:
        case FieldType::AutoInc:
            cells(c, type, rows, [&](RowId r) { return usualInteger(c, r, std::numeric_limits<int>::max()); });
            break;
        case FieldType::LargeInt:
            cells(c, type, rows, [&](RowId r) { return usualInteger(c, r, quint64(std::numeric_limits<qint64>::max())); });
            break;
        case FieldType::Boolean:
            cells(c, type, rows, [&](RowId r) {
                if (*m_p != 0xF4 && *m_p != 0xF5)
                    return false;
                c.setInt(r, *m_p++ == 0xF5 ? 1 : 0);
                return true;
            });
            break;
        case FieldType::Float:
        case FieldType::DateTime:
            cells(c, type, rows, [&](RowId r) {
                if (*m_p != 0xFB || m_end - m_p < 9)
                    return false;
                const quint64 bits = qFromBigEndian<quint64>(m_p + 1);
                double d;
                std::memcpy(&d, &bits, sizeof d);
                c.setReal(r, d);
                m_p += 9;
                return true;
            });
            break;
        default:
            cells(c, type, rows, [](RowId) { return false; });
            break;
        }
        leave();
    }

    Field field()
    {
        arrayOf(6, "field");
        const QString name = text();
        if (name.isEmpty())
            bad(QStringLiteral("field without a name"));
        const std::optional<FieldType> type = fieldTypeFromCode(quint32(std::min<quint64>(uint(), 0xFFFFFFFFu)));
        if (!type)
            bad(QStringLiteral("unknown type of field %1").arg(name));
        const quint64 size = uint();
        if (size > quint64(std::numeric_limits<int>::max()))
            bad(QStringLiteral("size of field %1 out of range").arg(name));
        const quint64 flags = uint();
        const quint64 known = quint64(FieldFlag::Key) | quint64(FieldFlag::Required) | quint64(FieldFlag::ReadOnly)
            | quint64(FieldFlag::NotLogged) | quint64(FieldFlag::Hidden);
        if (flags & ~known)
            bad(QStringLiteral("unknown flags of field %1").arg(name));
        Field f(name, *type, int(size), FieldFlags::fromInt(int(flags)));
        const core::Variant def = value(*type);
        f.setDefaultValue(def);
        f.setDisplayLabel(text());
        leave();
        return f;
    }

    QList<core::Variant> values(const QList<Field>& fields)
    {
        if (isNull()) {
            skipSimple();
            return {};
        }
        arrayOf(quint64(fields.size()), "value list");
        QList<core::Variant> out;
        out.reserve(fields.size());
        for (const Field& f : fields)
            out.append(value(f.type()));
        leave();
        return out;
    }

private:
    // What the next cells (texts, nulls) take in a column as Latin-1, reading nothing; the scan
    // stops at the first other cell.
    size_t textBytesAhead(quint64 cells) const
    {
        size_t bytes = 0;
        const uchar* p = m_p;
        for (quint64 k = 0; k < cells && p < m_end; ++k) {
            const int info = p[0] & 0x1F;
            if (p[0] == 0xF6 || p[0] == 0xF7) {
                ++p;
                continue;
            }
            if ((p[0] >> 5) != 3 || info > 25 || (info >= 24 && m_end - p <= (info == 24 ? 1 : 2)))
                break;
            const quint64 n = info < 24 ? quint64(info) : info == 24 ? quint64(p[1]) : quint64(qFromBigEndian<quint16>(p + 1));
            const qint64 head = info < 24 ? 1 : info == 24 ? 2 : 3;
            if (n > quint64(m_end - p - head))
                break;
            bytes += Column::textBytesFor(size_t(n));
            p += head + qint64(n);
        }
        return bytes;
    }

    // The cells of a column: nulls and what usual reads (true) here, the rest through cell().
    // The array's count is brought up to date before each of those, and at the end.
    template <typename Usual>
    void cells(Column& c, FieldType type, quint64 rows, Usual&& usual)
    {
        cells(c, type, rows, usual, [] {}, [] {});
    }
    // leave and resume go around each cell read through cell().
    template <typename Usual, typename Leave, typename Resume>
    void cells(Column& c, FieldType type, quint64 rows, Usual&& usual, Leave&& leave, Resume&& resume)
    {
        quint64 read = 0;
        for (RowId r = 0; r < RowId(rows); ++r) {
            if (m_p < m_end) {
                if (*m_p == 0xF6) {
                    ++m_p;
                    ++read;
                    continue;
                }
                if (usual(r)) {
                    ++read;
                    continue;
                }
            }
            m_left.back() -= read;
            read = 0;
            leave();
            cell(c, r, type);
            resume();
        }
        m_left.back() -= read;
    }

    // The argument of a head of up to 2 (texts) or 9 bytes at m_p, and the head's length; 0 when
    // the head is longer or does not fit.
    int shortHead(quint64& v, int longest) const
    {
        const int info = *m_p & 0x1F;
        const qint64 avail = m_end - m_p;
        if (info < 24) {
            v = quint64(info);
            return 1;
        }
        const int extra = info <= 27 ? 1 << (info - 24) : 9;
        if (extra + 1 > longest || avail <= extra)
            return 0;
        switch (extra) {
        case 1: v = m_p[1]; break;
        case 2: v = qFromBigEndian<quint16>(m_p + 1); break;
        case 4: v = qFromBigEndian<quint32>(m_p + 1); break;
        default: v = qFromBigEndian<quint64>(m_p + 1); break;
        }
        return extra + 1;
    }

    bool usualText(Column::Utf8Writer& c, RowId row)
    {
        if ((*m_p >> 5) != 3)
            return false;
        quint64 n = 0;
        const int head = shortHead(n, 3);
        if (head == 0 || n > quint64(m_end - m_p - head)
            || !c.put(row, reinterpret_cast<const char*>(m_p + head), qsizetype(n)))
            return false;
        m_p += head + qint64(n);
        return true;
    }

    bool usualInteger(Column& c, RowId row, quint64 largest)
    {
        const int major = *m_p >> 5;
        quint64 v = 0;
        const int head = major <= 1 ? shortHead(v, 9) : 0;
        if (head == 0 || v > largest)
            return false;
        c.setInt(row, major == 0 ? qint64(v) : -1 - qint64(v));
        m_p += head;
        return true;
    }

    // The initial byte of the next element of the array being read; -1 when there is none.
    int initial() { return m_left.back() == 0 || !need(1) ? -1 : *m_p; }
    int major()
    {
        const int b = initial();
        return b < 0 ? -1 : b >> 5;
    }
    bool indefinite() const { return (*m_p & 0x1F) == 31; }

    // Reads the head of the next element (its major type already checked) and returns its
    // argument.
    quint64 head()
    {
        const int info = *m_p & 0x1F;
        quint64 v = quint64(info);
        if (info >= 24) {
            if (info > 27)
                bad(QStringLiteral("malformed item"));
            const int n = 1 << (info - 24);
            if (!need(1 + n))
                bad(QStringLiteral("truncated item"));
            v = 0;
            for (int i = 1; i <= n; ++i)
                v = (v << 8) | m_p[i];
            m_p += n;
        }
        ++m_p;
        --m_left.back();
        return v;
    }

    // The head of a byte or text string of definite length that fits the bytes left: its length.
    qsizetype stringHead(int major)
    {
        const bool isText = major == 3;
        if (this->major() != major)
            bad(isText ? QStringLiteral("expected a text") : QStringLiteral("expected bytes"));
        if (indefinite())
            bad(isText ? QStringLiteral("text of unknown length") : QStringLiteral("bytes of unknown length"));
        const quint64 n = head();
        if (n > quint64(left()))
            bad(isText ? QStringLiteral("text longer than the bytes left") : QStringLiteral("bytes longer than the bytes left"));
        need(qint64(n));
        return qsizetype(n);
    }

    int int32()
    {
        const qint64 i = integer();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            bad(QStringLiteral("integer out of range"));
        return int(i);
    }

    qint64 offset() const { return m_base + (m_p - m_begin); }

    // Whether the next n bytes are at hand, reading them when they are still on the device.
    Q_ALWAYS_INLINE bool need(qint64 n) { return m_end - m_p >= n || refill(n); }
    bool refill(qint64 n)
    {
        if (m_unread == 0)
            return false;
        // What is left of the piece moves to the front of the next, which holds n bytes at least.
        const qint64 kept = m_end - m_p;
        const qint64 room = std::max(m_pieceBytes, n);
        m_base += m_p - m_begin;
        if (m_buffer.size() != room) {
            QByteArray next(room, Qt::Uninitialized);
            if (kept > 0)
                std::memcpy(next.data(), m_p, size_t(kept));
            m_buffer.swap(next);
        } else if (kept > 0) {
            std::memmove(m_buffer.data(), m_p, size_t(kept));
        }
        char* data = m_buffer.data();
        const qint64 want = std::min(room - kept, m_unread);
        for (qint64 got = 0; got < want;) {
            const qint64 read = m_device->read(data + kept + got, want - got);
            if (read <= 0)
                throw core::IoError(QStringLiteral("Cannot read the table stream: %1").arg(m_device->errorString()));
            m_crc = dataset::crc32(data + kept + got, read, m_crc);
            got += read;
        }
        m_unread -= want;
        ++m_pieces;
        m_begin = reinterpret_cast<const uchar*>(data);
        m_p = m_begin;
        m_end = m_begin + kept + want;
        return m_end - m_p >= n;
    }

    const uchar* m_begin = nullptr;
    const uchar* m_p = nullptr;
    const uchar* m_end = nullptr;
    qint64 m_size = 0;
    // Where m_begin lies in the payload.
    qint64 m_base = 0;
    QIODevice* m_device = nullptr;
    qint64 m_unread = 0;
    qint64 m_pieceBytes = 0;
    QByteArray m_buffer;
    quint32 m_crc = 0;
    quint64 m_pieces = 0; // the pieces of the device read so far
    // The elements left to read in each array entered, the outermost level first.
    std::vector<quint64> m_left;
};

QList<Field> readFields(Reader& in)
{
    const quint64 count = in.array(8);
    QList<Field> fields;
    fields.reserve(qsizetype(count));
    QSet<QString> names; // upper case
    names.reserve(qsizetype(count));
    for (quint64 i = 0; i < count; ++i) {
        Field f = in.field();
        const QString name = f.name().toUpper();
        if (names.contains(name))
            in.bad(QStringLiteral("field %1 appears twice").arg(f.name()));
        names.insert(name);
        fields.append(std::move(f));
    }
    in.leave();
    return fields;
}

template <class C>
void readChangeHead(Reader& in, C& c)
{
    c.id = qint64(std::min<quint64>(in.uint(), quint64(std::numeric_limits<qint64>::max())));
    const quint64 type = in.uint();
    const quint64 status = in.uint();
    if (type > quint64(ChangeType::Delete) || status > quint64(ChangeStatus::Failed))
        in.bad(QStringLiteral("unknown change type or status"));
    c.type = ChangeType(type);
    c.status = ChangeStatus(status);
    c.message = in.text();
}

core::Variant convertedFor(const Field& f, const core::Variant& v)
{
    try {
        return f.convert(v);
    } catch (const core::ConversionError& e) {
        fail(e.message());
    }
}

} // namespace

struct TableStream::Decoded {
    QString name;
    std::unique_ptr<TableStore> store;
};

namespace {

// The field lists last read on this thread, by their bytes, each with a store without rows of
// its fields and the store of a table of them given back (TableStream::giveBack), if any.
struct KnownFields {
    QByteArray bytes;
    std::unique_ptr<TableStore> empty;
    std::unique_ptr<TableStore> spare;
};
constexpr size_t kKnownFields = 8;
// The field lists longer than this are not kept, nor the stores of more rows.
constexpr qsizetype kLongestKnownFields = 64 * 1024;
constexpr int kMostSpareRows = 64;

struct KnownFieldsOfThread {
    std::array<KnownFields, kKnownFields> kept;
    size_t next = 0;
};

KnownFieldsOfThread& knownFields()
{
    thread_local KnownFieldsOfThread known;
    return known;
}

// A table's field list and a store without rows of its fields: a table sent again and again (a
// form's save) has its fields and their store's name index built once, its next list known by
// comparing bytes, and its rows go into the room of the store given back last.
std::unique_ptr<TableStore> storeOfFields(Reader& in)
{
    KnownFieldsOfThread& known = knownFields();
    for (KnownFields& k : known.kept)
        if (k.empty && in.skipIfNext(k.bytes))
            return k.spare ? std::exchange(k.spare, nullptr) : std::make_unique<TableStore>(TableStore::FieldsOf{*k.empty});
    const Reader::Place from = in.place();
    auto store = std::make_unique<TableStore>(readFields(in));
    if (const QByteArrayView bytes = in.since(from); !bytes.isEmpty() && bytes.size() <= kLongestKnownFields) {
        KnownFields& k = known.kept[known.next];
        known.next = (known.next + 1) % kKnownFields;
        k.bytes = bytes.toByteArray();
        k.empty = std::make_unique<TableStore>(TableStore::FieldsOf{*store});
        k.spare.reset();
    }
    return store;
}

std::unique_ptr<TableStream::Decoded> readTable(Reader& in)
{
    in.arrayOf(5, "table");
    auto t = std::make_unique<TableStream::Decoded>();
    t->name = in.text();
    if (t->name.isEmpty())
        in.bad(QStringLiteral("table without a name"));
    t->store = storeOfFields(in);
    TableStore& store = *t->store;
    const QList<Field>& fields = store.fields();
    const quint64 rows = in.uint();
    // Every row takes a byte per field, and a row of a table without fields counts as one byte, so
    // that no declared count alone sizes the store.
    if (rows > quint64(std::numeric_limits<RowId>::max() / 2) || rows > quint64(in.left()) / quint64(std::max<qsizetype>(fields.size(), 1)))
        in.bad(QStringLiteral("%1 rows cannot fit in the bytes left").arg(rows));
    if (rows > 0)
        store.appendRows(int(rows));
    in.arrayOf(quint64(fields.size()), "column list");
    for (int i = 0; i < fields.size(); ++i)
        in.column(store.column(i), fields[i].type(), rows);
    in.leave();
    if (in.isNull()) {
        in.skipSimple();
    } else {
        const quint64 count = in.array(8);
        std::vector<Change> changes;
        changes.reserve(size_t(count));
        QSet<RowId> rowsSeen;
        for (quint64 k = 0; k < count; ++k) {
            in.arrayOf(7, "change");
            Change c;
            readChangeHead(in, c);
            const qint64 row = in.integer();
            c.oldValues = in.values(fields);
            c.newValues = in.values(fields);
            in.leave();
            if (c.id <= 0 || (!changes.empty() && c.id <= changes.back().id))
                in.bad(QStringLiteral("change ids out of order"));
            if (c.type == ChangeType::Delete) {
                if (row != -1 || c.oldValues.isEmpty() || !c.newValues.isEmpty())
                    in.bad(QStringLiteral("malformed deletion"));
                // The deleted row is kept out of sight, so that cancelling can bring it back.
                c.row = store.appendRow();
                store.restore(c.row, c.oldValues);
                store.removeRow(c.row);
            } else {
                if (row < 0 || quint64(row) >= rows || c.newValues.isEmpty()
                    || (c.type == ChangeType::Update) == c.oldValues.isEmpty())
                    in.bad(QStringLiteral("malformed change of row %1").arg(row));
                c.row = RowId(row);
                if (rowsSeen.contains(c.row))
                    in.bad(QStringLiteral("row %1 changed twice").arg(row));
                rowsSeen.insert(c.row);
            }
            changes.push_back(std::move(c));
        }
        in.leave();
        store.changeLog().assign(std::move(changes));
    }
    in.leave();
    return t;
}

std::vector<std::unique_ptr<TableStream::Decoded>> readTables(Reader& in)
{
    std::vector<std::unique_ptr<TableStream::Decoded>> tables;
    const quint64 count = in.array(6);
    for (quint64 i = 0; i < count; ++i) {
        std::unique_ptr<TableStream::Decoded> t = readTable(in);
        for (const auto& other : tables)
            if (other->name.compare(t->name, Qt::CaseInsensitive) == 0)
                in.bad(QStringLiteral("table %1 appears twice").arg(t->name));
        tables.push_back(std::move(t));
    }
    in.leave();
    if (in.left() != 0)
        in.bad(QStringLiteral("bytes after the tables"));
    return tables;
}

} // namespace

TableStream::TableStream(const QByteArray& bytes)
{
    const QByteArray payload = openEnvelope(bytes, kTablesMagic);
    Reader in(payload);
    m_tables = readTables(in);
}

TableStream::TableStream(QIODevice& device, qint64 pieceBytes)
{
    // The header and the trailer first, as a stream in memory is checked.
    const qint64 start = device.pos();
    const qint64 size = device.size() - start;
    const EnvelopeLayout layout = envelopeHeader(device.read(std::min(size, kEnvelopeHeaderBytes)), size, kTablesMagic);
    const qint64 end = layout.payloadAt + layout.payloadSize;
    if (!device.seek(start + end))
        fail(QStringLiteral("truncated payload"));
    const quint64 crc = envelopeChecksum(device.read(kEnvelopeTrailerBytes), size - end);
    if (!device.seek(start + layout.payloadAt))
        fail(QStringLiteral("truncated payload"));
    Reader in(device, layout.payloadSize, pieceBytes);
    const auto checkSum = [&] {
        if (in.checksumToEnd() != crc)
            fail(QStringLiteral("checksum mismatch: the stream is damaged"));
    };
    try {
        m_tables = readTables(in);
    } catch (const core::FormatError&) {
        // A damaged stream fails as its checksum says, as it does in memory.
        checkSum();
        throw;
    }
    checkSum();
}

TableStream::~TableStream() = default;
TableStream::TableStream(TableStream&&) noexcept = default;
TableStream& TableStream::operator=(TableStream&&) noexcept = default;

QStringList TableStream::names() const
{
    QStringList out;
    for (const auto& t : m_tables)
        out.append(t->name);
    return out;
}

bool TableStream::contains(const QString& name) const
{
    for (const auto& t : m_tables)
        if (t->name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TableStream::Decoded* TableStream::find(const QString& name) const
{
    for (const auto& t : m_tables)
        if (t->name.compare(name, Qt::CaseInsensitive) == 0)
            return t.get();
    throw DatasetError(QStringLiteral("The stream holds no table %1").arg(name));
}

void TableStream::load(MemTable& table, const QString& name) const
{
    loadDecoded(table, *find(name), false);
}

void TableStream::take(MemTable& table, const QString& name)
{
    Decoded* found = find(name);
    // Out of the stream first: a failure below leaves it half moved.
    const auto it = std::find_if(m_tables.begin(), m_tables.end(), [found](const auto& t) { return t.get() == found; });
    const std::unique_ptr<Decoded> taken = std::move(*it);
    m_tables.erase(it);
    loadDecoded(table, *taken, true);
}

namespace {

// How a stream's field list goes into a table's declared one: the stream's field of each declared
// one (-1 for none or a field not stored) and the declared fields whose cells are converted, with
// a store without rows of the declared fields. Both lists are held, so that their identity stands
// for their contents: a table fetched again and again (a lookup) is matched once.
struct FieldMapping {
    QList<Field> source;
    QList<Field> declared;
    std::vector<int> from;
    std::vector<int> converted;
    std::unique_ptr<TableStore> empty;
};
constexpr size_t kKeptMappings = 8;

struct FieldMappingsOfThread {
    std::array<FieldMapping, kKeptMappings> kept;
    size_t next = 0;
};

const FieldMapping& fieldMapping(const TableStore& source, const QList<Field>& declared)
{
    thread_local FieldMappingsOfThread mappings;
    for (const FieldMapping& m : mappings.kept)
        if (m.empty && m.source.isSharedWith(source.fields()) && m.declared.isSharedWith(declared))
            return m;
    FieldMapping& m = mappings.kept[mappings.next];
    mappings.next = (mappings.next + 1) % kKeptMappings;
    m.source = source.fields();
    m.declared = declared;
    m.from.assign(size_t(declared.size()), -1);
    m.converted.clear();
    for (int i = 0; i < declared.size(); ++i) {
        const Field& f = declared[i];
        if (!f.isStored())
            continue;
        const int j = source.fieldIndex(f.name());
        m.from[size_t(i)] = j;
        if (j >= 0 && !cellsFit(source.fields()[j], f))
            m.converted.push_back(i);
    }
    m.empty = std::make_unique<TableStore>(declared);
    return m;
}

} // namespace

void TableStream::loadDecoded(MemTable& table, Decoded& decoded, bool move)
{
    TableStore& source = *decoded.store;
    const QList<Field>& declared = table.declaredFields();
    if (declared.isEmpty()) {
        table.loadStore(move ? std::move(decoded.store) : std::make_unique<TableStore>(source));
        return;
    }
    const FieldMapping& mapping = fieldMapping(source, declared);
    const std::vector<int>& from = mapping.from;
    const std::vector<int>& converted = mapping.converted;
    auto target = std::make_unique<TableStore>(TableStore::FieldsOf{*mapping.empty});
    const int slots = source.slotCount();
    // The columns taken whole first, so that adding the rows below sizes only the others.
    for (int i = 0; i < declared.size(); ++i) {
        const int j = from[size_t(i)];
        if (j < 0 || std::binary_search(converted.begin(), converted.end(), i))
            continue;
        if (move)
            target->column(i) = std::move(source.column(j));
        else
            target->column(i) = source.column(j);
    }
    if (slots > 0)
        target->appendRows(slots);
    for (RowId r = 0; r < slots; ++r)
        if (!source.isAlive(r))
            target->removeRow(r);
    if (!converted.empty()) {
        std::vector<RowId> every(static_cast<size_t>(slots));
        for (RowId r = 0; r < slots; ++r)
            every[size_t(r)] = r;
        try {
            for (int i : converted)
                convertCells(target->column(i), declared[i], source.column(from[size_t(i)]), every);
        } catch (const core::ConversionError& e) {
            fail(e.message());
        }
    }
    auto remap = [&](const QList<core::Variant>& values) {
        QList<core::Variant> out;
        if (values.isEmpty())
            return out;
        for (int i = 0; i < declared.size(); ++i)
            out.append(from[size_t(i)] >= 0 ? convertedFor(declared[i], values.value(from[size_t(i)])) : core::Variant::null());
        return out;
    };
    std::vector<Change> changes;
    for (const Change& c : source.changeLog().changes()) {
        Change copy = c;
        copy.oldValues = remap(c.oldValues);
        copy.newValues = remap(c.newValues);
        changes.push_back(std::move(copy));
    }
    target->changeLog().assign(std::move(changes));
    table.loadStore(std::move(target));
}

void TableStream::giveBack(MemTable& table)
{
    std::shared_ptr<TableStore> store = table.m_store;
    table.close();
    if (!store || store.use_count() != 1 || store->slotCount() > kMostSpareRows)
        return;
    for (KnownFields& k : knownFields().kept)
        if (k.empty && !k.spare && k.empty->fields() == store->fields()) {
            store->recycle();
            k.spare = std::make_unique<TableStore>(std::move(*store));
            return;
        }
}

void TableStream::loadOrOpenEmpty(MemTable& table) const
{
    const QString name = table.logicalName().isEmpty() ? table.objectName() : table.logicalName();
    if (contains(name)) {
        load(table, name);
        return;
    }
    table.close();
    TableFetcher* fetcher = table.fetcher();
    table.setFetcher(nullptr);
    table.open();
    table.setFetcher(fetcher);
}

QByteArray TableStream::write(const QList<const MemTable*>& tables, WriteOptions options)
{
    return envelope(kTablesMagic, [&](Writer& out) {
        out.w.startArray(quint64(tables.size()));
        for (const MemTable* t : tables) {
            const QString name = t->logicalName().isEmpty() ? t->objectName() : t->logicalName();
            out.table(name, t->fields(), t->m_store.get(), options.withChanges, options.omitFields);
        }
    });
}

QByteArray TableStream::write(const MemTable& table, WriteOptions options)
{
    return write(QList<const MemTable*>{&table}, options);
}

void TableStream::saveFile(const MemTable& table, const QString& fileName, WriteOptions options)
{
    core::FileIo::writeAtomic(fileName, write(table, options));
}

void TableStream::loadFile(MemTable& table, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw core::IoError(QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    TableStream stream(file);
    const QString name = table.logicalName().isEmpty() ? table.objectName() : table.logicalName();
    if (!stream.contains(name))
        fail(QStringLiteral("the file %1 holds no table %2").arg(fileName, name));
    stream.take(table, name);
}

QByteArray TableStream::writeDelta(const Delta& delta)
{
    return envelope(kDeltaMagic, [&](Writer& out) {
        out.w.startArray(3);
        out.w.appendText(delta.tableName);
        out.w.startArray(quint64(delta.fields.size()));
        for (const Field& f : delta.fields)
            out.field(f);
        std::vector<int> all;
        for (int i = 0; i < delta.fields.size(); ++i)
            all.push_back(i);
        out.w.startArray(quint64(delta.changes.size()));
        for (const DeltaChange& c : delta.changes) {
            out.w.startArray(6);
            writeChangeHead(out.w, c);
            out.values(c.oldValues, all, delta.fields);
            out.values(c.newValues, all, delta.fields);
        }
    });
}

Delta TableStream::readDelta(const QByteArray& bytes)
{
    const QByteArray payload = openEnvelope(bytes, kDeltaMagic);
    Reader in(payload);
    in.arrayOf(3, "delta");
    Delta d;
    d.tableName = in.text();
    d.fields = readFields(in);
    const quint64 count = in.array(8);
    for (quint64 k = 0; k < count; ++k) {
        in.arrayOf(6, "change");
        DeltaChange c;
        readChangeHead(in, c);
        c.oldValues = in.values(d.fields);
        c.newValues = in.values(d.fields);
        in.leave();
        const bool needOld = c.type != ChangeType::Insert, needNew = c.type != ChangeType::Delete;
        if (needOld == c.oldValues.isEmpty() || needNew == c.newValues.isEmpty())
            in.bad(QStringLiteral("change %1 lacks its values").arg(c.id));
        d.changes.append(std::move(c));
    }
    in.leave();
    in.leave();
    if (in.left() != 0)
        in.bad(QStringLiteral("bytes after the delta"));
    return d;
}

QByteArray TableStream::writeResults(const QList<ChangeResult>& results)
{
    return envelope(kResultsMagic, [&](Writer& out) {
        out.w.startArray(quint64(results.size()));
        for (const ChangeResult& r : results) {
            out.w.startArray(4);
            out.w.appendUnsigned(quint64(r.changeId));
            out.w.appendUnsigned(quint64(r.status));
            out.w.appendText(r.message);
            out.w.startArray(quint64(r.serverValues.size()));
            for (const FieldValue& fv : r.serverValues) {
                out.w.startArray(2);
                out.w.appendText(fv.fieldName);
                out.variant(fv.value);
            }
        }
    });
}

QList<ChangeResult> TableStream::readResults(const QByteArray& bytes)
{
    const QByteArray payload = openEnvelope(bytes, kResultsMagic);
    Reader in(payload);
    QList<ChangeResult> results;
    const quint64 count = in.array(5);
    for (quint64 k = 0; k < count; ++k) {
        in.arrayOf(4, "result");
        ChangeResult r;
        r.changeId = qint64(std::min<quint64>(in.uint(), quint64(std::numeric_limits<qint64>::max())));
        const quint64 status = in.uint();
        if (status > quint64(ChangeStatus::Failed))
            in.bad(QStringLiteral("unknown status"));
        r.status = ChangeStatus(status);
        r.message = in.text();
        const quint64 values = in.array(4);
        for (quint64 v = 0; v < values; ++v) {
            in.arrayOf(2, "server value");
            FieldValue fv;
            fv.fieldName = in.text();
            fv.value = in.variant();
            in.leave();
            r.serverValues.append(std::move(fv));
        }
        in.leave();
        in.leave();
        results.append(std::move(r));
    }
    in.leave();
    if (in.left() != 0)
        in.bad(QStringLiteral("bytes after the results"));
    return results;
}

// --- writing row by row ---

// Pieces of a column of fixed room, kept between streams so that a server writing large tables
// again and again neither copies its columns as they grow nor faults fresh pages in; what it
// keeps is bounded.
class ChunkPool {
public:
    static constexpr qsizetype kChunkBytes = 64 * 1024;

    static ChunkPool& instance()
    {
        static ChunkPool pool;
        return pool;
    }

    QByteArray take()
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_free.empty()) {
                QByteArray chunk = std::move(m_free.back());
                m_free.pop_back();
                m_kept -= chunk.capacity();
                return chunk;
            }
        }
        QByteArray chunk;
        chunk.reserve(kChunkBytes);
        return chunk;
    }

    void give(QByteArray&& chunk)
    {
        chunk.resize(0);
        const qsizetype capacity = chunk.capacity();
        // A chunk that one long cell grew is let go.
        if (capacity < kChunkBytes || capacity > 2 * kChunkBytes || !chunk.isDetached())
            return;
        std::lock_guard lock(m_mutex);
        if (m_kept + capacity > kMostKept)
            return;
        m_kept += capacity;
        m_free.push_back(std::move(chunk));
    }

private:
    static constexpr qsizetype kMostKept = 128 * 1024 * 1024;
    std::mutex m_mutex;
    std::vector<QByteArray> m_free;
    qsizetype m_kept = 0;
};

// A column's cells, written into chunks of the pool: a chunk that holds its room's worth is
// closed and the next cell goes into a fresh one; a cell longer than a chunk grows its own.
class ChunkedColumn {
public:
    ChunkedColumn() { open(); }
    ChunkedColumn(const ChunkedColumn&) = delete;
    ChunkedColumn& operator=(const ChunkedColumn&) = delete;
    ~ChunkedColumn()
    {
        m_writer.reset();
        for (QByteArray& chunk : m_chunks)
            ChunkPool::instance().give(std::move(chunk));
    }

    // The writer of the next cell.
    core::CborWriter& cell()
    {
        if (m_writer->size() >= kCloseAt) {
            m_closed += m_writer->size();
            m_writer.reset();
            open();
        }
        return *m_writer;
    }
    qsizetype size() const { return m_closed + m_writer->size(); }

    // Appends the column's bytes to out, each chunk passed to seen once it is there.
    template <typename Seen>
    void copyTo(core::CborWriter& out, Seen&& seen)
    {
        m_writer.reset(); // the last chunk takes its written size
        for (const QByteArray& chunk : m_chunks) {
            out.appendEncoded(chunk);
            seen();
        }
    }

private:
    // Past this a chunk is closed: the usual cell, written before the check, still fits its room.
    static constexpr qsizetype kCloseAt = ChunkPool::kChunkBytes - 256;

    void open()
    {
        m_chunks.push_back(ChunkPool::instance().take());
        m_writer.emplace(m_chunks.back());
        m_writer->reserveExactly(ChunkPool::kChunkBytes);
    }

    std::vector<QByteArray> m_chunks;
    std::optional<core::CborWriter> m_writer;
    qsizetype m_closed = 0;
};

struct TableStream::RowWriter::State {
    // A table of few rows is written row after row into one buffer, where each cell starts kept,
    // and laid out column by column at its end; past so many rows or bytes its cells move into
    // chunked columns and the rest go there.
    static constexpr quint64 kRowMajorRows = 32;
    static constexpr qsizetype kRowMajorBytes = 64 * 1024;

    QByteArray out;
    std::unique_ptr<Writer> writer;
    qsizetype payload = 0;
    // The CRC-32 of the payload up to crcAt, taken as the columns are copied in.
    quint32 crc = 0;
    qsizetype crcAt = 0;
    int tablesLeft = 0;
    // The table being written: its fields, the indexes of the stored ones and its cells.
    QList<Field> fields;
    std::vector<int> stored;
    QByteArray rowBytes;
    std::optional<core::CborWriter> rowCells;
    std::vector<qsizetype> cellStarts;
    std::vector<std::unique_ptr<ChunkedColumn>> columns;
    int column = 0;
    quint64 rows = 0;

    const Field& field() const { return fields[stored[size_t(column)]]; }
    core::CborWriter& cell()
    {
        Q_ASSERT(column < int(stored.size()));
        if (rowCells) {
            cellStarts.push_back(rowCells->size());
            ++column;
            return *rowCells;
        }
        return columns[size_t(column++)]->cell();
    }
    // The bytes of a cell written row after row.
    QByteArrayView rowCell(size_t row, size_t col) const
    {
        const size_t k = row * stored.size() + col;
        const qsizetype end = k + 1 < cellStarts.size() ? cellStarts[k + 1] : rowCells->size();
        return rowCells->written().sliced(cellStarts[k], end - cellStarts[k]);
    }
    void endRowMajor()
    {
        rowCells.reset();
        rowBytes.resize(0);
        cellStarts.clear();
    }
    // The cells written so far move into chunked columns.
    void toColumns()
    {
        for (size_t c = 0; c < stored.size(); ++c) {
            columns.push_back(std::make_unique<ChunkedColumn>());
            for (size_t r = 0; r < rows; ++r)
                columns.back()->cell().appendEncoded(rowCell(r, c));
        }
        endRowMajor();
    }
    // Folds what was written since the last time into the checksum, while it is still cached.
    void takeCrc()
    {
        const QByteArrayView written = writer->w.written();
        crc = dataset::crc32(written.data() + crcAt, written.size() - crcAt, crc);
        crcAt = written.size();
    }
};

TableStream::RowWriter::RowWriter(int tableCount) : m_state(std::make_unique<State>())
{
    State& s = *m_state;
    s.writer = std::make_unique<Writer>(s.out);
    core::CborWriter& w = s.writer->w;
    s.payload = beginEnvelope(w, kTablesMagic);
    s.crcAt = s.payload;
    w.startArray(quint64(tableCount));
    s.tablesLeft = tableCount;
}

TableStream::RowWriter::~RowWriter() = default;

void TableStream::RowWriter::beginTable(const QString& name, const QList<Field>& fields)
{
    State& s = *m_state;
    Q_ASSERT(s.tablesLeft > 0 && s.columns.empty() && !s.rowCells);
    const Writer::Definitions& defs = Writer::definitions(fields, {});
    s.fields = fields;
    s.stored = defs.stored;
    core::CborWriter& w = s.writer->w;
    w.startArray(5);
    w.appendText(name);
    w.appendEncoded(defs.bytes);
    s.rowCells.emplace(s.rowBytes);
    s.column = 0;
    s.rows = 0;
}

void TableStream::RowWriter::appendNull()
{
    m_state->cell().appendNull();
}

void TableStream::RowWriter::appendInteger(qint64 value)
{
    m_state->cell().appendInteger(value);
}

void TableStream::RowWriter::appendReal(double value)
{
    m_state->cell().appendDouble(value);
}

void TableStream::RowWriter::appendBoolean(bool value)
{
    m_state->cell().appendBool(value);
}

void TableStream::RowWriter::appendText(QByteArrayView utf8)
{
    State& s = *m_state;
    const int size = s.field().size();
    // A text no longer in bytes than the size is no longer in characters either.
    if (size > 0 && utf8.size() > size) {
        appendValue(QString::fromUtf8(utf8));
        return;
    }
    s.cell().appendUtf8Text(utf8);
}

void TableStream::RowWriter::appendBytes(QByteArrayView bytes)
{
    m_state->cell().appendBytes(bytes);
}

void TableStream::RowWriter::appendValue(const core::Variant& value)
{
    State& s = *m_state;
    const Field& field = s.field();
    const core::Variant converted = field.convert(value);
    QByteArray bytes;
    {
        Writer one(bytes);
        one.value(converted, field.type());
    }
    s.cell().appendEncoded(bytes);
}

void TableStream::RowWriter::endRow()
{
    State& s = *m_state;
    Q_ASSERT(s.column == int(s.stored.size()));
    s.column = 0;
    ++s.rows;
    if (s.rowCells && (s.rows >= State::kRowMajorRows || s.rowCells->size() >= State::kRowMajorBytes))
        s.toColumns();
}

void TableStream::RowWriter::endTable()
{
    State& s = *m_state;
    core::CborWriter& w = s.writer->w;
    if (s.rowCells) {
        // The heads around the columns and the checksum that may follow.
        w.reserveExactly(s.rowCells->size() + 9 * qsizetype(s.stored.size()) + 40);
        w.appendUnsigned(s.rows);
        w.startArray(quint64(s.stored.size()));
        for (size_t c = 0; c < s.stored.size(); ++c) {
            w.startArray(s.rows);
            for (size_t r = 0; r < s.rows; ++r)
                w.appendEncoded(s.rowCell(r, c));
        }
        w.appendNull();
        s.endRowMajor();
        s.takeCrc();
        --s.tablesLeft;
        return;
    }
    qsizetype total = 0;
    for (const std::unique_ptr<ChunkedColumn>& column : s.columns)
        total += column->size() + 9;
    w.reserveExactly(total + 40);
    w.appendUnsigned(s.rows);
    w.startArray(quint64(s.columns.size()));
    for (const std::unique_ptr<ChunkedColumn>& column : s.columns) {
        w.startArray(s.rows);
        column->copyTo(w, [&s] { s.takeCrc(); });
    }
    w.appendNull();
    s.columns.clear();
    --s.tablesLeft;
}

QByteArray TableStream::RowWriter::finish()
{
    State& s = *m_state;
    Q_ASSERT(s.tablesLeft == 0);
    s.takeCrc();
    core::CborWriter& w = s.writer->w;
    w.endBytes(s.payload);
    w.appendFixedUnsigned32(s.crc);
    s.writer.reset();
    return std::move(s.out);
}

} // namespace dataset
