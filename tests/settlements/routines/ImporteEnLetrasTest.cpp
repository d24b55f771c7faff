// Amounts in Spanish words: the cheque cases, exact sums a double gets wrong, the rounding to the
// currency's decimals, the refusals, and every number up to two million against ICU's spell-out.
#include "settlements/routines/ImporteEnLetras.h"

#include "base/appGlobales.h"

#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Brings a literal to the thousandths Amount counts in. As a double, 1.005 is slightly below its
// written value and would round to 1.00; the table expects one cent, so it has to arrive here as
// 1005 thousandths.
core::Amount importe(double valor)
{
    return core::Amount::fromDouble(valor);
}

// One amount, the decimals asked for and the text expected, in UTF-8 because of the accent of
// "céntimos".
struct CasoImporteEnLetras {
    const char* nombre;
    core::Amount importe;
    int decimales;
    const char* texto;
};

TEST(ImporteEnLetrasTest, WritesTheChequeCasesWithTheirBlanks)
{
    core::Amount diezMilCentimos;
    // 100,000 additions of 10 thousandths give exactly 1,000,000, that is 1000 euros; a sum of
    // doubles would drift away from it.
    for (int i = 0; i < 100000; ++i)
        diezMilCentimos += importe(0.01);
    // The doubled blanks are expected: a round hundred or thousand ends in a blank and " euros"
    // begins with another. Rounding comes before the split into euros and cents, so 2.999 becomes
    // 3.00 and reads "tres euros exactos.", with no hundred cents left over. A count of decimals
    // out of range, such as 7, works as 2: 1.234 gives 23 cents.
    const CasoImporteEnLetras casos[] = {
        {"one", importe(1), 2, "uno euros exactos."},
        {"one and a half", importe(1.5), 2, "uno euros con cincuenta céntimos."},
        {"sixteen", importe(16), 2, "dieciseis euros exactos."},
        {"twenty-one", importe(21), 2, "veintiuno euros exactos."},
        {"thirty-one", importe(31), 2, "treinta y uno euros exactos."},
        {"hundred", importe(100), 2, "cien euros exactos."},
        {"hundred and one", importe(101), 2, "ciento uno euros exactos."},
        {"five hundred", importe(500), 2, "quinientos  euros exactos."},
        {"thousand", importe(1000), 2, " mil  euros exactos."},
        {"twenty-one thousand", importe(21000), 2, "veintiun mil  euros exactos."},
        {"hundred and one thousand", importe(101000), 2, "ciento un mil  euros exactos."},
        {"hundred thousand", importe(100000), 2, "cien mil  euros exactos."},
        {"thirty-one thousand and one", importe(31001), 2, "treinta y un mil uno euros exactos."},
        {"a million and more", importe(1234567.89), 2,
         "un millon doscientos treinta y cuatro mil quinientos sesenta y siete euros con ochenta y nueve céntimos."},
        {"two million", importe(2000000), 2, "dos millones  euros exactos."},
        {"two million and one", importe(2000001), 2, "dos millones uno euros exactos."},
        {"zero", importe(0), 2, "Cero euros exactos."},
        {"one cent", importe(0.01), 2, "Cero euros con uno céntimos."},
        {"cents that carry", importe(2.999), 2, "tres euros exactos."},
        {"cents that carry to one euro", importe(0.995), 2, "uno euros exactos."},
        {"cents rounded down", importe(2.994), 2, "dos euros con noventa y nueve céntimos."},
        {"0.1 + 0.2", importe(0.1) + importe(0.2), 2, "Cero euros con treinta céntimos."},
        {"1.005", importe(1.005), 2, "uno euros con uno céntimos."},
        {"2.675", importe(2.675), 2, "dos euros con sesenta y ocho céntimos."},
        {"100,000 x 0.01", diezMilCentimos, 2, " mil  euros exactos."},
        {"no decimals", importe(2.5), 0, "tres euros exactos."},
        {"three decimals", importe(1.234), 3, "uno euros con doscientos treinta y cuatro céntimos."},
        {"a count of decimals out of range", importe(1.234), 7, "uno euros con veintitres céntimos."},
        {"the longest below a billion, as long as the cheque's text", importe(454454454.54), 2,
         "cuatrocientos cincuenta y cuatro millones cuatrocientos cincuenta y cuatro mil cuatrocientos cincuenta y"
         " cuatro euros con cincuenta y cuatro céntimos."},
    };
    for (const CasoImporteEnLetras& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString texto = ImporteEnLetras(caso.importe, caso.decimales);
        EXPECT_EQ(texto, QString::fromUtf8(caso.texto));
        EXPECT_LE(texto.size(), TamCantidadEnLetras);
    }
    // The bound is tight: this amount fills the length to the last character, so a longer wording
    // or a shorter limit is noticed.
    EXPECT_EQ(ImporteEnLetras(importe(454454454.54), 2).size(), TamCantidadEnLetras);
}

// Refusal is an empty string. The sign counts before rounding: -1 thousandth would round to zero
// at two decimals and read "Cero euros", yet it must be refused. The two ends of qint64 are there
// for overflow: the lowest has no positive counterpart, and rounding the highest from .807 up to
// .81 would pass the limit.
TEST(ImporteEnLetrasTest, RefusesANegativeAmountOrOneTooLongForTheCheque)
{
    const core::Amount rechazados[] = {
        importe(-1), importe(-0.01), core::Amount::fromThousandths(-1), importe(-2000000),
        core::Amount::fromThousandths(std::numeric_limits<qint64>::min()),
        core::Amount::fromThousandths(std::numeric_limits<qint64>::max()),
    };
    for (const core::Amount& a : rechazados) {
        SCOPED_TRACE(a.thousandths());
        EXPECT_TRUE(ImporteEnLetras(a, 2).isEmpty());
    }
}

TEST(ImporteEnLetrasTest, TakesTheSessionsCurrencyDecimals)
{
    const int antes = SesionActiva.DecimalesMoneda;
    SesionActiva.DecimalesMoneda = 0;
    EXPECT_EQ(ImporteEnLetras(importe(2.5)), u"tres euros exactos."_s);
    SesionActiva.DecimalesMoneda = 2;
    EXPECT_EQ(ImporteEnLetras(importe(2.5)), u"dos euros con cincuenta céntimos."_s);
    // Reached even when a check above fails, because an EXPECT does not leave the function; the
    // other tests find the session as it was.
    SesionActiva.DecimalesMoneda = antes;
}

// Numbers that are composed have no word of their own: 16, 21 or 200 must give an empty string, as
// must zero and the negatives.
TEST(ImporteEnLetrasTest, GivesTheWordsOfTheTableAndNothingElse)
{
    const std::pair<int, const char*> palabras[] = {
        {1, "uno"}, {2, "dos"}, {3, "tres"}, {4, "cuatro"}, {5, "cinco"}, {6, "seis"}, {7, "siete"},
        {8, "ocho"}, {9, "nueve"}, {10, "diez"}, {11, "once"}, {12, "doce"}, {13, "trece"},
        {14, "catorce"}, {15, "quince"}, {20, "veinte"}, {30, "treinta"}, {40, "cuarenta"},
        {50, "cincuenta"}, {60, "sesenta"}, {70, "setenta"}, {80, "ochenta"}, {90, "noventa"},
        {100, "cien"}, {500, "quinientos"}, {700, "setecientos"}, {900, "novecientos"},
    };
    int conPalabra = 0;
    for (int n = -10; n <= 1000; ++n) {
        SCOPED_TRACE(n);
        const auto it = std::find_if(std::begin(palabras), std::end(palabras),
                                     [n](const auto& p) { return p.first == n; });
        if (it == std::end(palabras)) {
            EXPECT_TRUE(PalabraNumero(n).isEmpty());
        } else {
            EXPECT_EQ(PalabraNumero(n), QString::fromLatin1(it->second));
            ++conPalabra;
        }
    }
    // Each of the 27 entries must have been met once. An entry outside -10 to 1000, or a repeated
    // one, would leave the count short instead of going unchecked.
    EXPECT_EQ(conPalabra, int(std::size(palabras)));
}

TEST(ImporteEnLetrasTest, NumbersKeepTheirBlanksAndANegativeOneIsRefused)
{
    // The blanks belong to the pieces: 200200 is "doscientos ", " mil " and "doscientos " put
    // together, hence two blanks before "mil" and one at the end.
    const std::pair<qint64, const char*> numeros[] = {
        {0, "Cero"}, {1000, " mil "}, {1001, " mil uno"}, {1000000, "un millon "},
        {1000001, "un millon uno"}, {3000000, "tres millones "}, {700, "setecientos "},
        {200200, "doscientos  mil doscientos "},
    };
    for (const auto& [n, texto] : numeros) {
        SCOPED_TRACE(n);
        EXPECT_EQ(NumeroEnLetras(n), QString::fromLatin1(texto));
    }
    EXPECT_TRUE(NumeroEnLetras(-1).isEmpty());
}

// ICU's text of a number without blanks, accents or soft hyphens, into comparable.
void aComparable(const icu::UnicodeString& texto, std::u16string& comparable)
{
    // The buffer is reused by the caller through two million numbers, so it has to be emptied
    // before appending.
    comparable.clear();
    for (int i = 0; i < texto.length(); ++i) {
        const char16_t c = texto.charAt(i);
        switch (c) {
        case u' ':
        case u'\u00AD':
            break;
        // The module writes "dieciseis" and "millon" without accents, so ICU's vowels lose theirs
        // before the comparison.
        case u'á': comparable += u'a'; break;
        case u'é': comparable += u'e'; break;
        case u'í': comparable += u'i'; break;
        case u'ó': comparable += u'o'; break;
        case u'ú': comparable += u'u'; break;
        default: comparable += c;
        }
    }
}

// Drops just the blanks, which the tests above check exactly. Accents and capitals are kept, so
// one that slipped into a number would show up as a difference from ICU's text.
void aComparable(const QString& texto, std::u16string& comparable)
{
    comparable.clear();
    for (const QChar c : texto) {
        if (c != u' ')
            comparable += char16_t(c.unicode());
    }
}

TEST(ImporteEnLetrasTest, NumbersUpToTwoMillionReadAsIcusSpellOut)
{
    // ICU calls do nothing when handed a status that already holds an error, so it must start at
    // zero.
    UErrorCode estado = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat icu(icu::URBNF_SPELLOUT, icu::Locale("es"), estado);
    ASSERT_TRUE(U_SUCCESS(estado)) << u_errorName(estado);
    icu::UnicodeString deIcu;
    std::u16string esperado;
    std::u16string obtenido;
    // The capital of "Cero" the only difference of zero.
    icu.format(int64_t(0), deIcu);
    aComparable(deIcu, esperado);
    EXPECT_TRUE(esperado == u"cero");
    // Zero is checked apart because of its capital, and the loop starts at 1.
    EXPECT_EQ(NumeroEnLetras(0), u"Cero"_s);
    // "veintiuno", "veintiun mil", "uno", "un millon": ICU's numbering forms once accents are dropped.
    int diferentes = 0;
    for (qint64 n = 1; n <= 2000000; ++n) {
        // format() appends to the string it is given; without this each number would be added to
        // the text of those before it.
        deIcu.remove();
        icu.format(int64_t(n), deIcu);
        aComparable(deIcu, esperado);
        aComparable(NumeroEnLetras(n), obtenido);
        // The counter moves only when the texts differ. The first ten differences are written out
        // and the rest just counted, so a broken rule does not flood the output with up to two
        // million failures.
        if (obtenido != esperado && ++diferentes <= 10) {
            std::string icuUtf8;
            ADD_FAILURE() << n << ": " << NumeroEnLetras(n).toStdString() << " / ICU: " << deIcu.toUTF8String(icuUtf8);
        }
    }
    // Gives the full number of differences, including those past the ten written out.
    EXPECT_EQ(diferentes, 0);
}

} // namespace
