/*
 * Checks that a message reads the same whether MessageReader takes its bytes in place or leaves
 * them to Qt's CBOR reader. A walk turns a message into a list of text lines, going down into its
 * arrays, so comparing two lists compares kinds, values, offsets and errors at once. The messages
 * are a few written by hand and many built at random from a fixed seed, each also cut short and
 * damaged. A second test settles which messages may be read in place at all.
 */
#include "platform/remoting/MessageReader.h"

#include "platform/core/CborWriter.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using remoting::MessageReader;

namespace {

// One item as a reader shows it: every kind it answers to, then its value; the reader is then
// past it. False when the walk cannot go on (an error, or an item it cannot step over).
bool messageReaderStep(MessageReader& r, QStringList& trace, int depth)
{
    // Each line carries the offset and the last error, so two readers that agree on a value but
    // stand at different places still differ.
    const auto note = [&](const QString& what) {
        trace.append(what + QStringLiteral(" @%1 e%2").arg(r.currentOffset()).arg(int(r.lastError().c)));
    };
    // The bound on the trace keeps a damaged message from producing an endless walk. False ends
    // the walk at every level above as well.
    if (r.lastError() != QCborError::NoError || trace.size() > 5000) {
        note(QStringLiteral("stop"));
        return false;
    }
    QString kinds;
    // All nine questions are asked instead of stopping at the first yes, so a reader that answers
    // to two kinds is noticed. An array gives 100000000.
    for (const bool k : {r.isArray(), r.isUnsignedInteger(), r.isNegativeInteger(), r.isString(), r.isByteArray(), r.isDouble(),
                         r.isBool(), r.isNull(), r.isUndefined()})
        kinds += k ? u'1' : u'0';
    if (r.isArray() || r.isString() || r.isByteArray())
        kinds += r.isLengthKnown() ? QStringLiteral(" len %1").arg(r.length()) : QStringLiteral(" indefinite");
    note(kinds);
    if (r.isArray()) {
        // An array of unknown length, or one nested more than 40 deep, ends the walk; the lines
        // noted so far are still compared.
        if (!r.isLengthKnown() || depth > 40 || !r.enterContainer())
            return false;
        while (r.hasNext())
            if (!messageReaderStep(r, trace, depth + 1))
                return false;
        note(QStringLiteral("end"));
        // Leaving the container puts the reader behind the array, so the caller must not step
        // again.
        return r.leaveContainer();
    }
    if (r.isString()) {
        const std::optional<QString> text = r.readText();
        // Reading the text already moves past it, so there is no next() on this path; the same
        // holds for bytes below.
        note(text ? QStringLiteral("text ") + *text : QStringLiteral("unreadable text"));
        return bool(text);
    }
    if (r.isByteArray()) {
        const std::optional<QByteArray> bytes = r.readBytes();
        note(bytes ? QStringLiteral("bytes ") + QString::fromLatin1(bytes->toHex()) : QStringLiteral("unreadable bytes"));
        return bool(bytes);
    }
    if (r.isUnsignedInteger())
        note(QStringLiteral("unsigned %1").arg(r.toUnsignedInteger()));
    else if (r.isNegativeInteger())
        note(QStringLiteral("negative %1").arg(quint64(r.toNegativeInteger())));
    else if (r.isDouble()) {
        const double d = r.toDouble();
        quint64 bits = 0;
        // The bits are compared, not the printed number, so that 0.0 and -0.0 or two different
        // NaNs are told apart.
        std::memcpy(&bits, &d, sizeof bits);
        note(QStringLiteral("double %1").arg(bits, 16, 16));
    } else if (r.isBool())
        note(r.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    // Reading a simple value does not move the reader, so the step comes here. Null and undefined
    // add no second line, as the kinds already tell them apart.
    return r.next();
}

QStringList messageReaderWalk(const QByteArray& bytes, MessageReader::Mode mode, bool* inPlace = nullptr)
{
    MessageReader r(bytes, mode);
    if (inPlace)
        *inPlace = r.readsInPlace();
    QStringList trace;
    // The result is not needed: a walk that broke off shows it in its trace and in the closing
    // line.
    messageReaderStep(r, trace, 0);
    trace.append(QStringLiteral("after @%1 e%2 next %3").arg(r.currentOffset()).arg(int(r.lastError().c)).arg(r.hasNext()));
    return trace;
}

// A message of every item the wire holds, nested, from a seed.
void messageReaderRandomItem(core::CborWriter& w, std::mt19937& random, int depth)
{
    // Gives 0 to n - 1, so n must be at least 1.
    const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // Arrays come only from the values 8 and 9, which cannot be drawn below depth 4; this is what
    // ends the recursion.
    switch (pick(depth > 4 ? 8 : 10)) {
    case 0: w.appendUnsigned(quint64(1) << pick(64)); break;
    // Runs from -1 to -70000, so that the encoded number takes several widths.
    case 1: w.appendInteger(-qint64(pick(70000)) - 1); break;
    case 2: w.appendDouble(double(pick(1000)) / 7.0); break;
    case 3: w.appendBool(pick(2) == 1); break;
    case 4: pick(2) ? w.appendNull() : w.appendUndefined(); break;
    case 5: {
        // The empty text, plain ASCII, accents, a text of more than 23 bytes, whose length no
        // longer fits in the first byte, and a surrogate pair, which is a single character in
        // UTF-8.
        const QStringList texts = {QString(), QStringLiteral("ok"), QString::fromUtf8("Conexión €"), QString(30, u'x'),
                                   QString(QChar(0xD83D)) + QChar(0xDE00)};
        w.appendText(QStringView(texts[pick(int(texts.size()))]));
        break;
    }
    case 6: w.appendBytes(QByteArray(pick(30), char(pick(256)))); break;
    case 7: w.appendUnsigned(quint64(pick(30))); break;
    default: {
        // Half the arrays have up to 3 items and half up to 29, so that counts above 23, which
        // need a longer head, also occur.
        const int n = pick(pick(2) ? 4 : 30);
        w.startArray(quint64(n));
        for (int i = 0; i < n; ++i)
            messageReaderRandomItem(w, random, depth + 1);
    }
    }
}

} // namespace

// Read in place or by Qt's reader, a message shows the same items, values, offsets and errors,
// whole, cut short or with a byte changed.
TEST(MessageReaderTest, ReadsAsQtsReaderDoes)
{
    QList<QByteArray> messages = {
        QCborValue(QCborArray{1, QStringLiteral("ok"), QCborArray{8, true}, QCborArray{1, QStringLiteral("0.09.04")}}).toCbor(),
        QCborValue(QCborArray{QCborMap{{1, 2}}, 3}).toCbor(),
        QCborValue(QCborArray{QCborValue(QCborKnownTags::DateTimeString, QStringLiteral("2024")), 1.5f}).toCbor(),
        QByteArray::fromHex("9f0102ff"),
        QByteArray::fromHex("82017f6161ff"),
        QByteArray::fromHex("820162c328"),
        QByteArray::fromHex("83f814f93c00fa3fc00000"),
        QByteArray::fromHex("8218055800"),
        QByteArray::fromHex("81ff"),
        QByteArray::fromHex("82011c"),
        QByteArray::fromHex("0102"),
    };
    // The fixed seed makes a failure repeatable. The damaged bytes further down are drawn from the
    // same generator, so adding a message changes the later ones too.
    std::mt19937 random(2024);
    for (int i = 0; i < 60; ++i) {
        QByteArray bytes;
        {
            core::CborWriter w(bytes);
            messageReaderRandomItem(w, random, 0);
        }
        messages.append(bytes);
    }
    int inPlace = 0;
    int compared = 0;
    for (const QByteArray& whole : std::as_const(messages)) {
        QList<QByteArray> variants = {whole};
        // Cuts at every length for messages under 40 bytes and in wider steps for longer ones: 100
        // bytes are cut at 0, 3, 6 and so on.
        for (qsizetype n = 0; n < whole.size(); n += 1 + whole.size() / 40)
            variants.append(whole.left(n));
        // An empty message has no byte to change, and the range for the position would be invalid.
        for (int k = 0; k < 12 && !whole.isEmpty(); ++k) {
            QByteArray changed = whole;
            changed[std::uniform_int_distribution<qsizetype>(0, whole.size() - 1)(random)] = char(random());
            variants.append(changed);
        }
        for (const QByteArray& bytes : std::as_const(variants)) {
            SCOPED_TRACE(bytes.toHex().left(200).toStdString());
            bool fast = false;
            const QStringList ours = messageReaderWalk(bytes, MessageReader::Mode::InPlaceWhenWellFormed, &fast);
            ASSERT_EQ(ours, messageReaderWalk(bytes, MessageReader::Mode::QtOnly));
            inPlace += fast ? 1 : 0;
            ++compared;
        }
    }
    // Both ways were taken often.
    EXPECT_GT(inPlace, 100);
    EXPECT_GT(compared - inPlace, 100);
}

// What is not the wire's own goes to Qt's reader, whose errors are the ones reported.
TEST(MessageReaderTest, OnlyWellFormedMessagesAreReadInPlace)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        bool inPlace;
    };
    const Case cases[] = {
        {"a request", QByteArray::fromHex("8401626f6b8208f5820160"), true},
        {"nothing", QByteArray(), false},
        {"cut short", QByteArray::fromHex("830102"), false},
        {"a byte after the message", QByteArray::fromHex("810100"), false},
        {"a map", QByteArray::fromHex("81a0"), false},
        {"a tag", QByteArray::fromHex("81c001"), false},
        {"an indefinite array", QByteArray::fromHex("9f01ff"), false},
        {"a half-precision float", QByteArray::fromHex("81f93c00"), false},
        {"a simple value", QByteArray::fromHex("81f820"), false},
        {"text that is not UTF-8", QByteArray::fromHex("8162c328"), false},
        {"a count beyond the bytes", QByteArray::fromHex("9a0000ffff01"), false},
        {"a reserved head", QByteArray::fromHex("811c"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode is left out here, so the first case also shows that reading in place is allowed
        // by default.
        EXPECT_EQ(MessageReader(c.bytes).readsInPlace(), c.inPlace);
    }
}
