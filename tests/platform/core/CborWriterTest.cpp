/*
 * Checks the CBOR writer in three ways. Its output is compared byte by byte with that of Qt's
 * stream writer, its fixed-width items are read back with Qt's reader, and its buffer is watched
 * while exact room is reserved and then exceeded. The writer appends to a byte array owned by the
 * caller, so each test starts with a few bytes already there and expects them untouched. The
 * writer lives in an inner scope, because the array has its final size only after the writer is
 * destroyed.
 */
#include "platform/core/CborWriter.h"

#include <QtCore/QCborStreamReader>
#include <QtCore/QCborStreamWriter>
#include <QtCore/QString>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using core::CborWriter;

namespace {

// One set of items written twice, once by each writer. The closures run after all the cases are
// collected, so they capture their values by copy.
struct CborWriterCase {
    const char* name;
    std::function<void(CborWriter&)> ours;
    std::function<void(QCborStreamWriter&)> qt;
};

// Repeats one character and, when odd is not negative, replaces the one at that index, which must
// be below length.
QString cborWriterText(int length, QChar fill, qsizetype odd = -1, QChar oddChar = {})
{
    QString text(length, fill);
    if (odd >= 0)
        text[odd] = oddChar;
    return text;
}

} // namespace

// Every item is written exactly as Qt's stream writer writes it: the bytes are the wire format.
TEST(CborWriterTest, WritesTheBytesOfQtsStreamWriter)
{
    QList<CborWriterCase> cases;
    // Both sides of each step in the head's size: up to 23 the value fits in the first byte, then
    // it takes one, two, four or eight more bytes.
    for (const quint64 v : {quint64(0), quint64(23), quint64(24), quint64(255), quint64(256), quint64(65535), quint64(65536),
                            quint64(0xFFFFFFFFu), quint64(0x100000000ULL), std::numeric_limits<quint64>::max()})
        cases.append({"unsigned", [v](CborWriter& w) { w.appendUnsigned(v); }, [v](QCborStreamWriter& w) { w.append(v); }});
    // CBOR stores a negative n as -1 - n, so the steps shift by one: -24 is stored as 23 and fits
    // in the first byte, -25 is stored as 24 and needs another.
    for (const qint64 v : {qint64(0), qint64(1), qint64(-1), qint64(-24), qint64(-25), qint64(-256), qint64(-257), qint64(-65537),
                           qint64(std::numeric_limits<int>::min()), std::numeric_limits<qint64>::min(),
                           std::numeric_limits<qint64>::max()})
        cases.append({"integer", [v](CborWriter& w) { w.appendInteger(v); }, [v](QCborStreamWriter& w) { w.append(v); }});
    // Comparing bytes also covers what comparing values cannot: -0.0 equals 0.0, and NaN does not
    // equal even itself.
    for (const double v : {0.0, -0.0, 1.5, 0.1, 45000.25, 1e300, std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()})
        cases.append({"double", [v](CborWriter& w) { w.appendDouble(v); }, [v](QCborStreamWriter& w) { w.append(v); }});
    cases.append({"booleans, null, undefined",
                  [](CborWriter& w) {
                      w.appendBool(true);
                      w.appendBool(false);
                      w.appendNull();
                      w.appendUndefined();
                  },
                  [](QCborStreamWriter& w) {
                      w.append(true);
                      w.append(false);
                      w.appendNull();
                      w.appendUndefined();
                  }});
    // The head counts UTF-8 bytes, not characters: 30 characters with one ñ take 31. The odd
    // character stands last or first, where an ASCII run ends or has not begun. The final entries
    // are a surrogate pair and two lone surrogates, which must come out as Qt writes them.
    const QList<QString> texts = {QString(),
                                  QStringLiteral("RemObjects SDK"),
                                  cborWriterText(23, u'a'),
                                  cborWriterText(24, u'a'),
                                  cborWriterText(300, u'x'),
                                  cborWriterText(70000, u'x'),
                                  QString::fromUtf8("Conexión: Envíos €"),
                                  cborWriterText(30, u'a', 29, QChar(0xF1)),
                                  cborWriterText(30, u'a', 0, QChar(0x4E2D)),
                                  QString(QChar(0xD83D)) + QChar(0xDE00),
                                  QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"),
                                  QString(QChar(0xDC00))};
    for (const QString& t : texts)
        cases.append({"text", [t](CborWriter& w) { w.appendText(QStringView(t)); },
                      [t](QCborStreamWriter& w) { w.append(QStringView(t)); }});
    // The last literal is split because the a of "and" is a hexadecimal digit and would otherwise
    // be taken into the \xF1 escape.
    QList<QByteArray> latin1 = {"", "TablaStruct", "\xF1" "and\xE9"};
    // Every place of a character beyond ASCII around the eight-byte steps of the ASCII copy.
    for (const int length : {1, 7, 8, 9, 15, 16, 17, 300}) {
        latin1.append(QByteArray(length, 'a'));
        // Short texts try every position; the one of 300 steps by 37 to keep the number of cases
        // down.
        for (int at = 0; at < length; at += length > 20 ? 37 : 1) {
            QByteArray t(length, 'a');
            // Alternates the lowest and the highest Latin-1 codes beyond ASCII, each of which
            // takes two bytes in UTF-8.
            t[at] = char(at % 2 ? 0xFF : 0x80);
            latin1.append(t);
        }
    }
    for (const QByteArray& t : latin1)
        cases.append({"Latin-1 text", [t](CborWriter& w) { w.appendText(QLatin1StringView(t)); },
                      [t](QCborStreamWriter& w) { w.append(QLatin1StringView(t)); }});
    for (const QByteArray& t : {QByteArray(), QByteArray("Env\xC3\xADos \xE2\x82\xAC"), QByteArray(300, 'u')})
        cases.append({"UTF-8 text", [t](CborWriter& w) { w.appendUtf8Text(t); },
                      [t](QCborStreamWriter& w) { w.appendTextString(t.constData(), t.size()); }});
    // The size is passed because the data begins with a zero byte, where a plain literal would
    // end.
    for (const QByteArray& b : {QByteArray(), QByteArray("\x00\xFF", 2), QByteArray(24, '\x7F'), QByteArray(70000, '\x01')})
        cases.append({"bytes", [b](CborWriter& w) { w.appendBytes(b); }, [b](QCborStreamWriter& w) { w.append(b); }});
    cases.append({"nested arrays",
                  [](CborWriter& w) {
                      // The length given at the start is all this writer needs, so there is no
                      // closing call to match Qt's endArray. The 25 elements are one more than 24,
                      // and their count needs a second head byte.
                      w.startArray(2);
                      w.startArray(0);
                      w.startArray(25);
                      for (int i = 0; i < 25; ++i)
                          w.appendInteger(-i);
                  },
                  [](QCborStreamWriter& w) {
                      w.startArray(2);
                      w.startArray(0);
                      w.endArray();
                      w.startArray(25);
                      for (int i = 0; i < 25; ++i)
                          w.append(qint64(-i));
                      w.endArray();
                      w.endArray();
                  }});
    for (const CborWriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Appended after what the array already holds; the array is exact once the writer is gone.
        QByteArray ours("prefix");
        {
            CborWriter writer(ours);
            c.ours(writer);
            EXPECT_EQ(writer.written().first(6), "prefix");
        }
        QByteArray qt;
        {
            QCborStreamWriter w(&qt);
            c.qt(w);
        }
        EXPECT_EQ(ours, "prefix" + qt);
    }
}

// The items of fixed width are sound CBOR whose value a reader sees: a byte string closed after
// its contents (nested strings and other items inside) and a 32-bit unsigned of any value.
TEST(CborWriterTest, FixedWidthItemsReadBack)
{
    // The count is also the size in bytes, since the items written below are all under 24 and take
    // one byte each.
    for (const int contents : {0, 1, 23, 24, 70000}) {
        SCOPED_TRACE(contents);
        QByteArray out("x");
        QByteArray inner;
        {
            CborWriter w(out);
            w.startArray(3);
            // The result is a position in the whole array: one byte for the x, one for the array
            // head and nine for the string's head, so 11.
            const qsizetype start = w.beginBytes();
            EXPECT_EQ(start, 1 + 1 + 9);
            for (int i = 0; i < contents; ++i)
                w.appendUnsigned(quint64(i % 24));
            // Copied out, because written() is only a view and later writing may move the buffer.
            inner = w.written().sliced(start).toByteArray();
            // The length is known only now, and it goes into the nine-byte head that beginBytes
            // left room for.
            w.endBytes(start);
            w.appendFixedUnsigned32(7);
            w.appendFixedUnsigned32(0xFEDCBA98u);
        }
        ASSERT_EQ(out.size(), 1 + 1 + 9 + contents + 5 + 5);
        // 0x5B announces a byte string with an eight-byte length. Its upper four bytes are zero
        // here, and 70000 fills the lower four as 00 01 11 70.
        EXPECT_EQ(out.mid(2, 9), QByteArray("\x5B\x00\x00\x00\x00", 5) + char(contents >> 24) + char(contents >> 16)
                                     + char(contents >> 8) + char(contents));
        // Even 7 takes all five bytes, 1A and then 00 00 00 07, where the shortest form would be
        // one.
        EXPECT_EQ(out.right(10), QByteArray("\x1A\x00\x00\x00\x07\x1A\xFE\xDC\xBA\x98", 10));
        QCborStreamReader r(out.mid(1));
        ASSERT_TRUE(r.isArray());
        r.enterContainer();
        ASSERT_TRUE(r.isByteArray());
        const auto bytes = r.readByteArray();
        ASSERT_EQ(bytes.status, QCborStreamReader::Ok);
        EXPECT_EQ(bytes.data, inner);
        EXPECT_EQ(bytes.data.size(), contents);
        // Qt reads strings in chunks. This second call meets the end of the string and moves the
        // reader on to the next item.
        r.readByteArray();
        ASSERT_TRUE(r.isUnsignedInteger());
        EXPECT_EQ(r.toUnsignedInteger(), 7u);
        r.next();
        ASSERT_TRUE(r.isUnsignedInteger());
        EXPECT_EQ(r.toUnsignedInteger(), 0xFEDCBA98u);
        r.next();
        EXPECT_FALSE(r.hasNext());
        r.leaveContainer();
        EXPECT_EQ(r.lastError(), QCborError::NoError);
    }
}

// Exact room holds what was bounded without the spare room of growth; writing past the bound
// still grows.
TEST(CborWriterTest, ExactRoomHoldsItsBoundAndStillGrows)
{
    // Each byte is a complete CBOR integer, so the number of bytes is also the number of array
    // elements.
    const QByteArray items(100, '\x01');
    for (const qsizetype extra : {qsizetype(0), qsizetype(1), qsizetype(5000)}) {
        SCOPED_TRACE(extra);
        const quint64 count = quint64(items.size() + extra);
        // Counts of 100 and 101 need one byte after the first; 5100 needs two.
        const qsizetype head = count < 256 ? 2 : 3;
        QByteArray out("ab");
        {
            CborWriter w(out);
            // Room for the two-byte head and the 100 items, beyond the ab already held.
            w.reserveExactly(2 + items.size());
            w.startArray(count);
            w.appendEncoded(items);
            // Only without extra items does everything stay inside the reserved room; in the other
            // cases the next append has to grow the buffer.
            if (extra == 0) {
                EXPECT_LT(out.capacity(), 1024) << "no spare room";
            }
            w.appendEncoded(QByteArray(extra, '\x02'));
            // Reserving again after the growth must keep what is written and leave room for the
            // last byte.
            w.reserveExactly(1);
            // The 7 follows the array and is not counted in it, so as the last byte it shows that
            // nothing was cut off or added.
            w.appendUnsigned(7);
        }
        ASSERT_EQ(out.size(), 2 + head + items.size() + extra + 1);
        EXPECT_EQ(out.left(2), "ab");
        EXPECT_EQ(out.mid(2 + head, items.size()), items);
        EXPECT_EQ(out.mid(2 + head + items.size(), extra), QByteArray(extra, '\x02'));
        EXPECT_EQ(out.back(), '\x07');
    }
}
