/*
 * Checks the Windows-1252 conversions in both directions, one character at a time and over whole
 * strings, and compares the defined bytes with Python's codec. The five bytes that Python rejects
 * must still convert, so that any byte string survives a decode followed by an encode. A character
 * without a byte gives -1 when asked for alone and a replacement byte within a string.
 */
#include "platform/core/Cp1252.h"

#include "tests/support/PythonRunner.h"

#include <gtest/gtest.h>

using core::Cp1252;

namespace {

QByteArray allBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    return bytes;
}

} // namespace

TEST(Cp1252Test, EveryByteRoundTrips)
{
    const QByteArray bytes = allBytes();
    const QString text = Cp1252::decode(bytes);
    // Asserted, since the loop below indexes text by byte value.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Cp1252::encode(text), bytes);
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        EXPECT_TRUE(Cp1252::canEncode(text[b]));
        EXPECT_EQ(Cp1252::fromUnicode(Cp1252::toUnicode(uchar(b))), b);
    }
}

TEST(Cp1252Test, DefinedBytesMatchPython)
{
    // Python's strict codec raises on an undefined byte; printing -1 there keeps one line per
    // byte, so line b answers for byte b.
    const QByteArray out = testsupport::runPython(
        "for b in range(256):\n"
        "    try:\n"
        "        print(ord(bytes([b]).decode('cp1252')))\n"
        "    except UnicodeDecodeError:\n"
        "        print(-1)\n");
    const QList<QByteArray> lines = out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 256);
    int defined = 0;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const int expected = lines[b].trimmed().toInt();
        if (expected < 0)
            continue;
        ++defined;
        EXPECT_EQ(Cp1252::toUnicode(uchar(b)).unicode(), expected);
    }
    // 256 less the five undefined bytes.
    EXPECT_EQ(defined, 251);
}

TEST(Cp1252Test, UndefinedBytesMapToC1Controls)
{
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(Cp1252::toUnicode(uchar(b)).unicode(), b);
        EXPECT_EQ(Cp1252::fromUnicode(QChar(char16_t(b))), b);
    }
    // The other C1 controls have no byte: their values carry printable characters.
    EXPECT_EQ(Cp1252::fromUnicode(QChar(char16_t(0x80))), -1);
    EXPECT_EQ(Cp1252::fromUnicode(QChar(char16_t(0x9F))), -1);
}

TEST(Cp1252Test, OutsideThePageBecomesReplacement)
{
    EXPECT_EQ(Cp1252::encode(QStringLiteral("€ año ‘x’")), QByteArray("\x80 a\xF1o \x91x\x92"));
    EXPECT_EQ(Cp1252::encode(QStringLiteral("a\u0100b")), QByteArray("a?b"));
    EXPECT_FALSE(Cp1252::canEncode(QChar(char16_t(0x0100))));
    // A surrogate pair is one character, so one replacement byte; a lone surrogate is one too.
    EXPECT_EQ(Cp1252::encode(QStringLiteral("x\U0001F600y")), QByteArray("x?y"));
    // The z after the lone high surrogate must survive instead of being swallowed as its second
    // half.
    EXPECT_EQ(Cp1252::encode(QString(QChar(char16_t(0xD800))) + u'z'), QByteArray("?z"));
    EXPECT_EQ(Cp1252::encode(QStringLiteral("\u4E2D"), '_'), QByteArray("_"));
}
