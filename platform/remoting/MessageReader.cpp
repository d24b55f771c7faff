/*
 * Walks a CBOR message either directly over its bytes or through a QCborStreamReader; the
 * constructor chooses once, and m_qt being null marks the direct way. wellFormed makes the bounds,
 * depth and UTF-8 checks up front, which is why the in-place methods read heads and contents
 * without checking bounds again. In place, m_pos, m_left and the loaded head must change together:
 * a move past an item also lowers the count of the array holding it, then calls loadCurrent.
 */
#include "platform/remoting/MessageReader.h"

#include <QtCore/QStringDecoder>

#include <cstring>

namespace remoting {

namespace {

// Deeper arrays than this are left to QCborStreamReader (the serializer refuses far less deep).
constexpr qsizetype messageReaderMaxDepth = 1024;

bool messageReaderValidUtf8(const char* data, qsizetype size)
{
    qsizetype i = 0;
    while (i < size && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    if (i == size)
        return true;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() is lazy: converting its result to a QString is what runs the decoder, so hasError()
    // has nothing to report before this.
    const QString text = decoder.decode(QByteArrayView(data, size));
    return !decoder.hasError();
}

// A string read by QCborStreamReader, chunk by chunk.
template <class String, class Read>
std::optional<String> messageReaderChunks(Read read)
{
    String all;
    auto chunk = read();
    while (chunk.status == QCborStreamReader::Ok) {
        all += chunk.data;
        chunk = read();
    }
    // Chunks gathered before an error are dropped: the caller gets the whole string or none.
    if (chunk.status == QCborStreamReader::Error)
        return std::nullopt;
    return all;
}

} // namespace

MessageReader::MessageReader(const QByteArray& bytes, Mode mode) : m_bytes(bytes)
{
    if (mode == Mode::QtOnly || !wellFormed(m_bytes)) {
        m_qt = std::make_unique<QCborStreamReader>(m_bytes);
        return;
    }
    // The message itself is treated as an array of one item, so the top level needs no special
    // case.
    m_left.append(1);
    loadCurrent();
}

MessageReader::~MessageReader() = default;

bool MessageReader::wellFormed(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    QVarLengthArray<quint64, 16> left;
    left.append(1);
    while (!left.isEmpty()) {
        if (left.last() == 0) {
            left.removeLast();
            continue;
        }
        --left.last();
        // An empty message, or one cut while items are still owed, ends here.
        if (pos >= size)
            return false;
        const int major = data[pos] >> 5;
        const int info = data[pos] & 0x1F;
        if (major == 5 || major == 6 || info > 27 || (major == 7 && info != 27 && (info < 20 || info > 23)))
            return false;
        // Example: bytes 19 01 2C (hex) give major 0 and info 25, so extra is 2, the argument is
        // 0x012C = 300 and pos moves on by 3.
        const int extra = info < 24 ? 0 : 1 << (info - 24);
        if (extra > size - pos - 1)
            return false;
        quint64 argument = info < 24 ? quint64(info) : 0;
        for (int i = 0; i < extra; ++i)
            argument = (argument << 8) | data[pos + 1 + i];
        pos += 1 + extra;
        if (major == 2 || major == 3) {
            // Compared unsigned and before the cast: an argument can be as large as 2^64 - 1, and
            // only one that fits the remaining bytes may become a qsizetype.
            if (argument > quint64(size - pos))
                return false;
            if (major == 3 && !messageReaderValidUtf8(bytes.constData() + pos, qsizetype(argument)))
                return false;
            pos += qsizetype(argument);
        } else if (major == 4) {
            // Every item takes a byte at least.
            if (argument > quint64(size - pos) || left.size() >= messageReaderMaxDepth)
                return false;
            // The message's own entry counts towards the limit, so 1023 nested arrays pass and the
            // 1024th is refused.
            left.append(argument);
        }
    }
    return pos == size;
}

MessageReader::Head MessageReader::headAt(const char* data, qsizetype pos)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data) + pos;
    Head head;
    head.major = p[0] >> 5;
    head.info = p[0] & 0x1F;
    const int extra = head.info < 24 ? 0 : 1 << (head.info - 24);
    head.argument = head.info < 24 ? quint64(head.info) : 0;
    for (int i = 0; i < extra; ++i)
        head.argument = (head.argument << 8) | p[1 + i];
    head.size = 1 + extra;
    return head;
}

void MessageReader::loadCurrent()
{
    if (m_left.isEmpty() || m_left.last() == 0) {
        // Only the major type is reset at an end; the other head fields keep the last item's
        // values, so test the type before reading a value.
        m_major = -1;
        return;
    }
    const Head head = headAt(m_bytes.constData(), m_pos);
    m_major = head.major;
    m_info = head.info;
    m_argument = head.argument;
    m_headSize = head.size;
}

void MessageReader::skipCurrent()
{
    // Nested arrays are flattened into one count instead of recursing. For [1, [2, 3]] items runs
    // 1, 2, 1, 2, 1, 0 after each head. The enclosing array's count drops by one only, however
    // much was nested.
    quint64 items = 1;
    while (items > 0) {
        --items;
        const Head head = headAt(m_bytes.constData(), m_pos);
        m_pos += head.size;
        if (head.major == 2 || head.major == 3)
            m_pos += qsizetype(head.argument);
        else if (head.major == 4)
            items += head.argument;
    }
    --m_left.last();
    loadCurrent();
}

void MessageReader::passInPlace(qsizetype end)
{
    // Only checks, in debug builds, that end lies ahead. An end inside an item would make later
    // reads take content bytes for heads.
    Q_ASSERT(!m_qt && m_major >= 0 && end > m_pos);
    m_pos = end;
    --m_left.last();
    loadCurrent();
}

QCborError MessageReader::lastError() const
{
    return m_qt ? m_qt->lastError() : QCborError{QCborError::NoError};
}

qint64 MessageReader::currentOffset() const
{
    return m_qt ? m_qt->currentOffset() : m_pos;
}

bool MessageReader::hasNext() const
{
    return m_qt ? m_qt->hasNext() : !m_left.isEmpty() && m_left.last() > 0;
}

bool MessageReader::next()
{
    if (m_qt)
        return m_qt->next();
    if (m_major < 0)
        return false;
    skipCurrent();
    return true;
}

bool MessageReader::enterContainer()
{
    if (m_qt)
        return m_qt->enterContainer();
    if (m_major != 4)
        return false;
    // The array is counted as consumed in its parent on entry, so leaveContainer only has to drop
    // the inner entry.
    --m_left.last();
    m_pos += m_headSize;
    m_left.append(m_argument);
    loadCurrent();
    return true;
}

bool MessageReader::leaveContainer()
{
    if (m_qt)
        return m_qt->leaveContainer();
    if (m_left.size() < 2)
        return false;
    // Unread items must be skipped first: m_pos reaches the parent's next item only after the last
    // one here.
    while (m_major >= 0)
        skipCurrent();
    m_left.removeLast();
    loadCurrent();
    return true;
}

bool MessageReader::isLengthKnown() const
{
    return m_qt ? m_qt->isLengthKnown() : m_major >= 2 && m_major <= 4;
}

quint64 MessageReader::length() const
{
    return m_qt ? m_qt->length() : m_argument;
}

quint64 MessageReader::toUnsignedInteger() const
{
    return m_qt ? m_qt->toUnsignedInteger() : m_argument;
}

QCborNegativeInteger MessageReader::toNegativeInteger() const
{
    // The absolute value, 0 for 2^64.
    return m_qt ? m_qt->toNegativeInteger() : QCborNegativeInteger(m_argument + 1);
}

double MessageReader::toDouble() const
{
    if (m_qt)
        return m_qt->toDouble();
    double value = 0;
    // m_argument was assembled from big-endian bytes into a native integer, so its bits copy
    // straight into a double on either byte order.
    std::memcpy(&value, &m_argument, sizeof value);
    return value;
}

bool MessageReader::toBool() const
{
    return m_qt ? m_qt->toBool() : m_info == 21;
}

bool MessageReader::skipText(QLatin1StringView ascii)
{
    // The lengths are compared before the bytes, which keeps memcmp inside the string.
    if (m_qt || m_major != 3 || m_argument != quint64(ascii.size())
        || std::memcmp(m_bytes.constData() + m_pos + m_headSize, ascii.data(), size_t(ascii.size())) != 0)
        return false;
    skipCurrent();
    return true;
}

std::optional<QString> MessageReader::readText()
{
    if (m_qt)
        return messageReaderChunks<QString>([this] { return m_qt->readString(); });
    // The caller must have checked isString: for another type m_argument is no length of text.
    const QString text = QString::fromUtf8(m_bytes.constData() + m_pos + m_headSize, qsizetype(m_argument));
    skipCurrent();
    return text;
}

std::optional<QByteArray> MessageReader::readBytes()
{
    if (m_qt)
        return messageReaderChunks<QByteArray>([this] { return m_qt->readByteArray(); });
    QByteArray bytes(m_bytes.constData() + m_pos + m_headSize, qsizetype(m_argument));
    skipCurrent();
    return bytes;
}

} // namespace remoting
