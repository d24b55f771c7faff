#include "platform/core/MoCatalog.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Exception.h"
#include "platform/core/FileIo.h"

#include <QtCore/QDir>
#include <QtCore/QStringDecoder>

namespace core {

namespace {

constexpr quint32 kMagic = 0x950412de;
constexpr quint32 kMagicSwapped = 0xde120495;
constexpr qint64 kHeaderSize = 28;

enum class Charset { Utf8, Latin1, Cp1252 };

class Reader {
public:
    Reader(const QByteArray& bytes, const QString& source) : m_bytes(bytes), m_source(source) {}

    [[noreturn]] void fail(const QString& what) const
    {
        throw FormatError(QStringLiteral("%1 is not a valid message catalogue: %2").arg(m_source, what));
    }

    qint64 size() const { return m_bytes.size(); }

    quint32 word(qint64 offset) const
    {
        if (offset < 0 || offset + 4 > size())
            fail(QStringLiteral("it ends inside its tables"));
        const auto* p = reinterpret_cast<const uchar*>(m_bytes.constData() + offset);
        if (m_bigEndian)
            return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
        return quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | quint32(p[0]);
    }

    void setBigEndian(bool big) { m_bigEndian = big; }

    // Entry i of the string table at tableOffset: its bytes without the closing NUL.
    QByteArray string(quint32 tableOffset, quint32 i) const
    {
        const qint64 entry = qint64(tableOffset) + qint64(i) * 8;
        const qint64 length = word(entry);
        const qint64 offset = word(entry + 4);
        if (offset + length + 1 > size())
            fail(QStringLiteral("a string lies beyond the end of the file"));
        if (m_bytes[offset + length] != '\0')
            fail(QStringLiteral("a string is not terminated"));
        return m_bytes.mid(offset, length);
    }

private:
    const QByteArray& m_bytes;
    QString m_source;
    bool m_bigEndian = false;
};

Charset charsetOf(const Reader& reader, const QByteArray& header)
{
    for (const QByteArray& line : header.split('\n')) {
        if (!line.trimmed().toLower().startsWith("content-type:"))
            continue;
        const qsizetype at = line.toLower().indexOf("charset=");
        if (at < 0)
            break;
        QByteArray name = line.mid(at + 8);
        const qsizetype stop = name.indexOf(';');
        if (stop >= 0)
            name.truncate(stop);
        name = name.trimmed().toUpper();
        if (name == "UTF-8" || name == "UTF8" || name == "ASCII" || name == "US-ASCII")
            return Charset::Utf8;
        if (name == "ISO-8859-1" || name == "ISO8859-1" || name == "ISO_8859-1" || name == "LATIN1"
            || name == "LATIN-1")
            return Charset::Latin1;
        if (name == "CP1252" || name == "WINDOWS-1252")
            return Charset::Cp1252;
        reader.fail(QStringLiteral("unsupported charset \"%1\"").arg(QString::fromLatin1(name)));
    }
    return Charset::Utf8;
}

QString decode(const Reader& reader, const QByteArray& bytes, Charset charset)
{
    switch (charset) {
    case Charset::Latin1:
        return QString::fromLatin1(bytes);
    case Charset::Cp1252:
        return Cp1252::decode(bytes);
    case Charset::Utf8:
        break;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        reader.fail(QStringLiteral("a string is not valid UTF-8"));
    return text;
}

QHash<QString, QString> parse(const QByteArray& bytes, const QString& source)
{
    Reader reader(bytes, source);
    if (reader.size() < kHeaderSize)
        reader.fail(QStringLiteral("the file is too short"));
    const quint32 magic = reader.word(0);
    if (magic == kMagicSwapped)
        reader.setBigEndian(true);
    else if (magic != kMagic)
        reader.fail(QStringLiteral("wrong magic number"));
    const quint32 revision = reader.word(4);
    if (revision >> 16 > 1)
        reader.fail(QStringLiteral("unknown revision %1").arg(revision >> 16));
    const quint32 count = reader.word(8);
    const quint32 originals = reader.word(12);
    const quint32 translations = reader.word(16);
    const quint32 hashSize = reader.word(20);
    const quint32 hashOffset = reader.word(24);
    // Checked before anything is read or reserved, so a bogus count cannot cost memory.
    if (qint64(originals) + qint64(count) * 8 > reader.size() || qint64(translations) + qint64(count) * 8 > reader.size())
        reader.fail(QStringLiteral("its string tables lie beyond the end of the file"));
    if (hashSize > 0 && qint64(hashOffset) + qint64(hashSize) * 4 > reader.size())
        reader.fail(QStringLiteral("its hash table lies beyond the end of the file"));
    // Each string has bytes of its own (msgfmt shares none): entries pointing into one long
    // string would make the decoding below quadratic in the size of the file.
    qint64 stringBytes = 0;
    for (quint32 i = 0; i < count; ++i) {
        stringBytes += qint64(reader.word(qint64(originals) + qint64(i) * 8)) + 1;
        stringBytes += qint64(reader.word(qint64(translations) + qint64(i) * 8)) + 1;
        if (stringBytes > reader.size())
            reader.fail(QStringLiteral("its strings overlap"));
    }

    Charset charset = Charset::Utf8;
    for (quint32 i = 0; i < count; ++i) {
        if (reader.string(originals, i).isEmpty()) {
            charset = charsetOf(reader, reader.string(translations, i));
            break;
        }
    }

    QHash<QString, QString> messages;
    messages.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        QByteArray msgid = reader.string(originals, i);
        QByteArray msgstr = reader.string(translations, i);
        if (msgid.isEmpty() || msgid.contains('\x04'))
            continue;
        // Plural entries: the singular msgid and the first form.
        if (const qsizetype nul = msgid.indexOf('\0'); nul >= 0)
            msgid.truncate(nul);
        if (const qsizetype nul = msgstr.indexOf('\0'); nul >= 0)
            msgstr.truncate(nul);
        if (msgstr.isEmpty())
            continue;
        const QString key = decode(reader, msgid, charset);
        const QString text = decode(reader, msgstr, charset);
        if (!messages.contains(key))
            messages.insert(key, text);
    }
    return messages;
}

} // namespace

MoCatalog MoCatalog::load(const QString& fileName)
{
    const QByteArray bytes = FileIo::read(fileName);
    MoCatalog catalog;
    catalog.m_messages = parse(bytes, QDir::toNativeSeparators(fileName));
    return catalog;
}

MoCatalog MoCatalog::fromBytes(const QByteArray& bytes)
{
    MoCatalog catalog;
    catalog.m_messages = parse(bytes, QStringLiteral("The data"));
    return catalog;
}

std::optional<QString> MoCatalog::find(const QString& msgid) const
{
    const auto it = m_messages.constFind(msgid);
    if (it == m_messages.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace core
