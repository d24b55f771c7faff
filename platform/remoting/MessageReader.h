#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QCborStreamReader>
#include <QtCore/QString>
#include <QtCore/QVarLengthArray>

#include <memory>
#include <optional>

namespace remoting {

// The items of a message as BinSerializer reads them, with QCborStreamReader's answers. A message
// made only of what the wire format holds (integers, doubles, false, true, null, undefined, byte
// and UTF-8 text strings and arrays, all of definite length, nothing after it) is checked once and
// then read in place, without a reader's allocations and bookkeeping; any other message is read
// by QCborStreamReader, so that its errors are the ones reported.
class MessageReader {
public:
    enum class Mode { InPlaceWhenWellFormed, QtOnly };

    explicit MessageReader(const QByteArray& bytes, Mode mode = Mode::InPlaceWhenWellFormed);
    MessageReader(const MessageReader&) = delete;
    MessageReader& operator=(const MessageReader&) = delete;
    ~MessageReader();

    bool readsInPlace() const { return !m_qt; }

    QCborError lastError() const;
    qint64 currentOffset() const;
    bool hasNext() const;
    bool next();
    bool enterContainer();
    bool leaveContainer();

    bool isArray() const { return m_qt ? m_qt->isArray() : m_major == 4; }
    bool isLengthKnown() const;
    quint64 length() const;
    bool isUnsignedInteger() const { return m_qt ? m_qt->isUnsignedInteger() : m_major == 0; }
    quint64 toUnsignedInteger() const;
    bool isNegativeInteger() const { return m_qt ? m_qt->isNegativeInteger() : m_major == 1; }
    QCborNegativeInteger toNegativeInteger() const;
    bool isString() const { return m_qt ? m_qt->isString() : m_major == 3; }
    bool isByteArray() const { return m_qt ? m_qt->isByteArray() : m_major == 2; }
    bool isDouble() const { return m_qt ? m_qt->isDouble() : m_major == 7 && m_info == 27; }
    double toDouble() const;
    bool isBool() const { return m_qt ? m_qt->isBool() : m_major == 7 && (m_info == 20 || m_info == 21); }
    bool toBool() const;
    bool isNull() const { return m_qt ? m_qt->isNull() : m_major == 7 && m_info == 22; }
    bool isUndefined() const { return m_qt ? m_qt->isUndefined() : m_major == 7 && m_info == 23; }

    // Reading in place, on a text string of exactly these (ASCII) bytes: moves past it. False, the
    // reader where it was, on anything else and when reading through QCborStreamReader.
    bool skipText(QLatin1StringView ascii);
    // The whole text or byte string the reader is on, after which it moves past it; none when it
    // cannot be read (lastError tells why).
    std::optional<QString> readText();
    std::optional<QByteArray> readBytes();

    // Reading in place, for a caller that decodes an item of the well-formed message from its
    // bytes: the bytes, where the current item begins, and passInPlace to move on to end, where
    // that item ends.
    struct Head {
        int major = -1;
        int info = 0;
        quint64 argument = 0;
        qsizetype size = 0;
    };
    // The head at pos of a message known to be well formed.
    static Head headAt(const char* data, qsizetype pos);
    const char* inPlaceBytes() const { return m_bytes.constData(); }
    qsizetype inPlacePosition() const { return m_pos; }
    void passInPlace(qsizetype end);

private:
    static bool wellFormed(const QByteArray& bytes);
    void loadCurrent();
    // Moves past the item the reader is on, containers whole.
    void skipCurrent();

    QByteArray m_bytes;
    std::unique_ptr<QCborStreamReader> m_qt;
    // In place: the position of the current item, what is left of each open array (the first
    // entry stands for the message itself) and the current item's head (major -1 at an end).
    qsizetype m_pos = 0;
    QVarLengthArray<quint64, 16> m_left;
    int m_major = -1;
    int m_info = 0;
    quint64 m_argument = 0;
    qsizetype m_headSize = 0;
};

} // namespace remoting
