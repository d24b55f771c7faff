/*
 * Checks the reversible scrambling of texts and the rules for passwords, addresses and address
 * lists. A scrambled text is twice as long as the plain one: first a sum for each character, then
 * the keys in the same order, and decoding subtracts key from sum modulo 256. Two scrambles of one
 * text differ, so the encoding tests look at form and round trip, and fixed results are checked
 * for decoding.
 */
#include "base/gorbClaves.h"

#include "platform/core/Cp1252.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

QString randomText(std::mt19937& rng, int length)
{
    QString text;
    // The mask leaves a byte from 0 to 255, so control characters and the upper half of the code
    // page come up too.
    for (int i = 0; i < length; ++i)
        text += core::Cp1252::toUnicode(static_cast<unsigned char>(rng() & 0xFF));
    return text;
}

// ASSERT_EQ needs a function that returns void, and its failure leaves this helper but not the
// calling test. Sums and keys alike must be 33 or more and must not be 58, the colon.
void expectScrambledForm(const QString& scrambled, qsizetype plainLength)
{
    ASSERT_EQ(scrambled.size(), 2 * plainLength);
    for (QChar c : scrambled) {
        const int code = core::Cp1252::fromUnicode(c);
        EXPECT_GE(code, 33);
        EXPECT_NE(code, 58);
    }
}

} // namespace

TEST(gorbClaves, ScrambleRoundTripsEveryCodePageCharacter)
{
    // The fixed seed gives the same texts in every run, while the keys drawn by CodificaTexto
    // still vary.
    std::mt19937 rng(1252);
    QList<QString> texts{QString(), randomText(rng, 0)};
    QString all;
    for (int code = 0; code < 256; ++code)
        all += core::Cp1252::toUnicode(static_cast<unsigned char>(code));
    texts.append(all);
    for (int i = 0; i < 300; ++i)
        texts.append(randomText(rng, int(rng() % 64)));
    for (const QString& text : texts) {
        const QString scrambled = CodificaTexto(text);
        expectScrambledForm(scrambled, text.size());
        EXPECT_EQ(DecodificaTexto(scrambled), text);
    }
}

TEST(gorbClaves, ScrambleHidesBlanksColonsAndControls)
{
    const QString text = QStringLiteral("clave: con blanco\ny\tfin");
    const QString scrambled = CodificaTexto(text);
    expectScrambledForm(scrambled, text.size());
    EXPECT_FALSE(scrambled.contains(QLatin1Char(':')));
    EXPECT_FALSE(scrambled.contains(QLatin1Char(' ')));
    EXPECT_EQ(DecodificaTexto(scrambled), text);
}

TEST(gorbClaves, ScramblesDifferAndSpreadTheirKeys)
{
    const QString text = QStringLiteral("mismo texto de prueba");
    const QString first = CodificaTexto(text);
    const QString second = CodificaTexto(text);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.size(), second.size());

    // For "a" 188 key bytes qualify; 5000 draws miss one of them with negligible likelihood.
    const QByteArray keys = core::Cp1252::encode(CodificaTexto(QString(5000, QLatin1Char('a')))).mid(5000);
    // The second half holds the keys. From 33 to 255 without 58 there are 222; for "a" (97) the 33
    // keys from 159 to 191 wrap to sums of 0 to 32, and key 217 gives 58, so 222 - 33 - 1 = 188
    // remain.
    const std::set<char> distinct(keys.begin(), keys.end());
    EXPECT_EQ(distinct.size(), 188u);
}

TEST(gorbClaves, DecodificaTextoLayout)
{
    EXPECT_EQ(DecodificaTexto(QString()), QString());
    // Sum "b" (98) minus key "!" (33) is "A"; "!" (33) minus "B" (66) wraps to 223.
    EXPECT_EQ(DecodificaTexto(QStringLiteral("b!")), QStringLiteral("A"));
    EXPECT_EQ(DecodificaTexto(QStringLiteral("!B")), QStringLiteral("ß"));
    // "bc" are the sums and "!!" the keys: 98 - 33 = 65 and 99 - 33 = 66.
    EXPECT_EQ(DecodificaTexto(QStringLiteral("bc!!")), QStringLiteral("AB"));
    // An odd length leaves the last character out.
    EXPECT_EQ(DecodificaTexto(QStringLiteral("A")), QString());
    EXPECT_EQ(DecodificaTexto(CodificaTexto(QStringLiteral("abc")) + QLatin1Char('Z')), QStringLiteral("abc"));
}

TEST(gorbClaves, ClaveValida)
{
    // A password needs six characters with a capital, a small letter and a digit among them.
    // "Ñbcde1" fails because the accented letter does not count as a capital. Blanks and signs may
    // be part of it.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("Abcde1"), true},
        {QStringLiteral("1bcdeF"), true},
        {QStringLiteral("xY9 zz!"), true},
        {QStringLiteral("Abcdef"), false},
        {QStringLiteral("abcde1"), false},
        {QStringLiteral("ABCDE1"), false},
        {QStringLiteral("Abc1e"), false},
        {QStringLiteral("Ñbcde1"), false},
        {QStringLiteral("ABCDÉ1"), false},
        {QString(), false},
    };
    for (const auto& [password, valid] : cases)
        EXPECT_EQ(ClaveValida(password), valid) << password.toStdString();
}

TEST(gorbClaves, EmailValido)
{
    // Blanks around the address are ignored, blanks inside are not. A dot before the @ does not
    // make up for one missing after it, and "example.c" fails because its last part has a single
    // letter.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("juan@example.com"), true},
        {QStringLiteral("j.p-x_1@mail.example.es"), true},
        {QStringLiteral("a@b.cd"), true},
        {QStringLiteral("juan@example.com   "), true},
        {QStringLiteral("  juan@example.com"), true},
        {QStringLiteral("@example.com"), false},
        {QStringLiteral("juan@example"), false},
        {QStringLiteral("juan@example.c"), false},
        {QStringLiteral("juan@.com"), false},
        {QStringLiteral("juan@example.com."), false},
        {QStringLiteral("juan.perez@example"), false},
        {QStringLiteral("ju an@example.com"), false},
        {QStringLiteral("juan@exa@mple.com"), false},
        {QStringLiteral("jüan@example.com"), false},
        {QStringLiteral("juan@exam ple.com"), false},
        {QStringLiteral(" @example.com"), false},
        {QString(), false},
    };
    for (const auto& [address, valid] : cases)
        EXPECT_EQ(EmailValido(address), valid) << address.toStdString();
}

TEST(gorbClaves, ValidaListaEmails)
{
    struct Case {
        const char* text;
        int start;
        bool valid;
    };
    const Case cases[] = {
        {"a@b.com;c@d.es;", 1, true},
        {"a@b.com; c@d.es", 1, true},
        {";a@b.com;;c@d.es", 1, true},
        {";;", 1, true},
        {"a", 1, false},
        {"   ", 1, false},
        {"", 1, false},
        {"a@b.com;x", 1, false},
        {"a@b.com;c@d", 1, false},
        {"xa@b.com", 2, true},
        {"x;a@b.com", 2, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidaListaEmails(QString::fromLatin1(c.text), QLatin1Char(';'), c.start), c.valid) << c.text;
}
