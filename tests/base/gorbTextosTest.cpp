/*
 * Checks the text helpers: padding, case change, cleaning, splitting, searching, and encoding as
 * hex, Base64, HTML or XML. Most tests are tables of input and expected output that fix edge
 * cases, such as empty input, repeated separators and characters outside plain ASCII. Where a
 * table would be too thin, the expected text is built in the test from a rule over all 256 codes,
 * or comes from Python for generated samples. The tests share no state, so their order does not
 * matter.
 */
#include "base/gorbTextos.h"

#include "platform/core/Cp1252.h"
#include "tests/support/PythonRunner.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Both strings list the same letters in the same order, so converting one must give the other
// position by position. A letter added to one has to be added to the other at the same place.
QString allPairs(bool upper)
{
    return upper ? QStringLiteral("ÑÁÉÍÓÚÄËÏÖÜÀÈÌÒÙÇÂÊÎÔÛÃÕØÐÆÞÝÅŒŸŠ")
                 : QStringLiteral("ñáéíóúäëïöüàèìòùçâêîôûãõøðæþýåœÿš");
}

} // namespace

TEST(gorbTextos, TextoSiNo)
{
    EXPECT_EQ(TextoSiNo(true), QStringLiteral("Sí"));
    EXPECT_EQ(TextoSiNo(false), QStringLiteral("No"));
}

TEST(gorbTextos, RellenaPadsOnlyShortNonEmptyTexts)
{
    struct Case {
        const char* text;
        const char* fill;
        int length;
        const char* left;
        const char* right;
    };
    // The fill is added once for each missing character: "123" to length 6 takes three zeros.
    // Texts that are long enough are not cut, and an empty text stays empty instead of becoming
    // all fill.
    const Case cases[] = {
        {"123", "0", 6, "000123", "123000"},
        {"1234567", "0", 6, "1234567", "1234567"},
        {"123456", "0", 6, "123456", "123456"},
        {"", "0", 6, "", ""},
        {"ab", " ", 4, "  ab", "ab  "},
        // The whole fill repeats, so two characters overshoot.
        {"1", "xy", 3, "xyxy1", "1xyxy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        const QString fill = QString::fromLatin1(c.fill);
        EXPECT_EQ(RellenaIzquierda(text, fill, c.length), QString::fromLatin1(c.left));
        EXPECT_EQ(RellenaDerecha(text, fill, c.length), QString::fromLatin1(c.right));
    }
}

TEST(gorbTextos, MayusculasYMinusculasAcentos)
{
    EXPECT_EQ(MayusculasAcentos(QStringLiteral("peña")), QStringLiteral("PEÑA"));
    EXPECT_EQ(MayusculasAcentos(QStringLiteral("Þ")), QStringLiteral("Þ"));
    EXPECT_EQ(MayusculasAcentos(QStringLiteral("þ")), QStringLiteral("Þ"));
    // Letters outside the known pairs stay as they are: here ß and ž keep their form while the
    // ASCII letters around them change. Digits and signs pass through.
    EXPECT_EQ(MayusculasAcentos(QStringLiteral("straße ž 1-z")), QStringLiteral("STRAßE ž 1-Z"));
    EXPECT_EQ(MinusculasAcentos(QStringLiteral("PEÑA Ž ß")), QStringLiteral("peña Ž ß"));
    EXPECT_EQ(MayusculasAcentos(allPairs(false)), allPairs(true));
    EXPECT_EQ(MinusculasAcentos(allPairs(true)), allPairs(false));
    // Text already in upper case must come back the same.
    EXPECT_EQ(MayusculasAcentos(allPairs(true)), allPairs(true));
    EXPECT_EQ(MinusculasAcentos(QStringLiteral("ABCXYZ")), QStringLiteral("abcxyz"));
}

TEST(gorbTextos, QuitaCaracteresControlKeepsTabAndLineBreaks)
{
    QString text;
    QString expected;
    // One text with all 256 code page characters goes through a single call, so a character
    // wrongly removed or kept shows up as a difference.
    for (int code = 0; code < 256; ++code) {
        const QChar c = core::Cp1252::toUnicode(static_cast<unsigned char>(code));
        text += c;
        // Removed are 1 to 8, 11, 12 and 14 to 31. That spares 9, 10 and 13, which are tab, line
        // feed and carriage return, and also 0 and 127.
        const bool removed = (code >= 1 && code <= 8) || code == 11 || code == 12 || (code >= 14 && code <= 31);
        if (!removed)
            expected += c;
    }
    EXPECT_EQ(QuitaCaracteresControl(text), expected);
    EXPECT_EQ(QuitaCaracteresControl(QStringLiteral("a\tb\r\nc\x1b")), QStringLiteral("a\tb\r\nc"));
}

TEST(gorbTextos, QuitaSaltosLinea)
{
    // Each break character is replaced by its own space, so a CR LF pair leaves two.
    EXPECT_EQ(QuitaSaltosLinea(QStringLiteral("uno\r\ndos")), QStringLiteral("uno  dos"));
    EXPECT_EQ(QuitaSaltosLinea(QStringLiteral("a\nb\rc\t")), QStringLiteral("a b c\t"));
}

TEST(gorbTextos, SeparaTexto)
{
    // A separator at the end closes the last field and does not open another: "a;b;" gives two
    // fields and ";" gives one empty field. An empty text still gives one empty field. A zero
    // character ends the text, so the ";c" after it is lost.
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("a;;b"), {"a", "", "b"}},
        {QStringLiteral(";a"), {"", "a"}},
        {QStringLiteral("a;b;"), {"a", "b"}},
        {QStringLiteral("a;;"), {"a", ""}},
        {QStringLiteral(";"), {""}},
        {QStringLiteral(";;"), {"", ""}},
        {QString(), {""}},
        {QStringLiteral("abc"), {"abc"}},
        {QStringLiteral("a;b") + QChar(0) + QStringLiteral(";c"), {"a", "b"}},
    };
    for (const auto& [text, fields] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(SeparaTexto(text, QLatin1Char(';')), fields);
    }
}

TEST(gorbTextos, PosicionesTexto)
{
    // Positions count from 1 and matches do not overlap: after the match at 1 the search goes on
    // at 3, so position 2 is not reported.
    EXPECT_EQ(PosicionesTexto(QStringLiteral("aaaa"), QStringLiteral("aa")), (QList<int>{1, 3}));
    EXPECT_EQ(PosicionesTexto(QStringLiteral("aaaaa"), QStringLiteral("aa")), (QList<int>{1, 3}));
    EXPECT_EQ(PosicionesTexto(QStringLiteral("abcabc"), QStringLiteral("bc")), (QList<int>{2, 5}));
    EXPECT_EQ(PosicionesTexto(QStringLiteral("abc"), QStringLiteral("abc")), (QList<int>{1}));
    // An empty search text matches nowhere.
    EXPECT_TRUE(PosicionesTexto(QStringLiteral("abc"), QString()).isEmpty());
    EXPECT_TRUE(PosicionesTexto(QStringLiteral("abc"), QStringLiteral("x")).isEmpty());
    EXPECT_TRUE(PosicionesTexto(QStringLiteral("aaa"), QStringLiteral("aaaa")).isEmpty());
}

TEST(gorbTextos, TextoAHexUsesCodePageCodes)
{
    // Codes below 16 give a single digit without a leading zero: tab is 9 and A is 41, hence
    // "941". The result therefore cannot always be split back into characters.
    EXPECT_EQ(TextoAHex(QStringLiteral("\tA")), QStringLiteral("941"));
    EXPECT_EQ(TextoAHex(QString(QChar(0))), QStringLiteral("0"));
    EXPECT_EQ(TextoAHex(QStringLiteral("Az\x0f")), QStringLiteral("417AF"));
    // The codes are those of code page 1252, where the euro sign is 80, and not Unicode values or
    // UTF-8 bytes.
    EXPECT_EQ(TextoAHex(QStringLiteral("€ÿñ")), QStringLiteral("80FFF1"));
    EXPECT_EQ(TextoAHex(QString()), QString());
}

TEST(gorbTextos, CodificaBase64MatchesTheStandard)
{
    EXPECT_EQ(CodificaBase64(QByteArray()), QString());
    const QString four = CodificaBase64(QByteArray("\x01\x02\x03\x04", 4));
    // Four bytes fill one group of three and start another, so the result has 2 * 4 characters.
    // The second group holds one byte and ends in two padding signs.
    EXPECT_EQ(four.size(), 8);
    EXPECT_TRUE(four.endsWith(QLatin1String("==")));
    const QString two = CodificaBase64(QByteArray("\xff\xff", 2));
    // Sixteen one bits split into 63, 63 and, with two zero bits added, 60, which are written "/",
    // "/" and "8".
    EXPECT_EQ(two, QStringLiteral("//8="));
    EXPECT_EQ(CodificaBase64(QByteArrayLiteral("Man")), QStringLiteral("TWFu"));
    EXPECT_EQ(CodificaBase64(QByteArrayLiteral("M")), QStringLiteral("TQ=="));

    // The fixed seed gives the same 400 samples on each run. Lengths run from 0 to 79, covering
    // all three remainders of the division by 3.
    std::mt19937 rng(42);
    QList<QByteArray> samples;
    for (int i = 0; i < 400; ++i) {
        QByteArray bytes(int(rng() % 80), '\0');
        for (char& b : bytes)
            b = char(rng() & 0xFF);
        samples.append(bytes);
    }
    QByteArray input;
    // Hex keeps any byte value on one line. An empty sample sends an empty line and gets one back,
    // so answers and samples stay in step.
    for (const QByteArray& s : samples)
        input += s.toHex() + '\n';
    const QList<QByteArray> expected = testsupport::runPython(
        "import sys, base64\nfor l in sys.stdin: print(base64.b64encode(bytes.fromhex(l.strip())).decode())", {}, input)
                                           .split('\n');
    // The output's last line break can add an empty item, so more lines than samples are accepted,
    // but fewer would make the loop read past the end.
    ASSERT_GE(expected.size(), samples.size());
    for (qsizetype i = 0; i < samples.size(); ++i)
        EXPECT_EQ(CodificaBase64(samples[i]), QString::fromLatin1(expected[i])) << samples[i].toHex().toStdString();
}

TEST(gorbTextos, EscapaHTMLYEscapaXML)
{
    EXPECT_EQ(EscapaHTML(QStringLiteral("a<b & 'c'")), QStringLiteral("a&lt;b &amp; &#39;c&#39;"));
    EXPECT_EQ(EscapaHTML(QStringLiteral("\"x\">")), QStringLiteral("&quot;x&quot;&gt;"));
    // An ampersand is escaped even where it already starts an entity, so escaping a text twice
    // changes it twice.
    EXPECT_EQ(EscapaHTML(QStringLiteral("&lt;")), QStringLiteral("&amp;lt;"));
    EXPECT_EQ(EscapaXML(QStringLiteral("a<b")), QStringLiteral("a&lt;b"));
    // XML output writes the apostrophe as a named entity, whereas the HTML function uses the
    // numeric form.
    EXPECT_EQ(EscapaXML(QStringLiteral("a & 'b' \"c\" >")), QStringLiteral("a &amp; &apos;b&apos; &quot;c&quot; &gt;"));
    EXPECT_EQ(EscapaXML(QStringLiteral("&amp;")), QStringLiteral("&amp;amp;"));
    EXPECT_EQ(EscapaXML(QStringLiteral("ñandú")), QStringLiteral("ñandú"));
}

TEST(gorbTextos, ListaXMLSeleccion)
{
    const QStringList values{QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("O'C")};
    // The last argument takes every value whatever the flags say. Values stand between apostrophes
    // in the output, so the one in O'C has to be escaped or it would end the attribute.
    EXPECT_EQ(ListaXMLSeleccion({false, false, false}, values, true),
              QStringLiteral("<Root> <Item Valor = 'A1'/> <Item Valor = 'B2'/> <Item Valor = 'O&apos;C'/> </Root>"));
    EXPECT_EQ(ListaXMLSeleccion({false, false, false}, values, false), QStringLiteral("<Root> </Root>"));
    // Without that argument a value is listed when the flag at the same position is set, here the
    // second and third.
    EXPECT_EQ(ListaXMLSeleccion({false, true, true}, values, false),
              QStringLiteral("<Root> <Item Valor = 'B2'/> <Item Valor = 'O&apos;C'/> </Root>"));
    EXPECT_EQ(ListaXMLSeleccion({true, false}, values.mid(0, 2), false),
              QStringLiteral("<Root> <Item Valor = 'A1'/> </Root>"));
    EXPECT_EQ(ListaXMLSeleccion({}, {}, true), QStringLiteral("<Root> </Root>"));
}
