/*
 * Spells an amount in Spanish words: the whole part with its currency text, then the decimals if
 * there are some. ImporteEnLetras rounds and splits the amount, NumeroEnLetras deals with zero and
 * negatives, and escribeNumero appends the words to one string, calling itself for the millions.
 * An empty result means a negative amount or a text too long for TamCantidadEnLetras.
 */
#include "settlements/routines/ImporteEnLetras.h"

#include "base/appGlobales.h"
#include "settlements/routines/ImporteEnLetrasStrs.h"

using namespace Qt::StringLiterals;

namespace {

// The tens from thirty up, as they lead "treinta y …".
QString decena(int t)
{
    return PalabraNumero(t * 10);
}

// Hundreds digit h (1 to 9): "cien" alone, "ciento " before more digits.
void escribeCentenas(QString& texto, int h, bool siguen)
{
    // 500, 700 and 900 have words of their own; the others are built, as "dos" + "cientos ". All
    // but the lone "cien" end in a space, so the tens can follow directly.
    switch (h) {
    case 0:
        return;
    case 1:
        texto += siguen ? u"ciento "_s : u"cien"_s;
        return;
    case 5:
    case 7:
    case 9:
        texto += PalabraNumero(h * 100);
        texto += u' ';
        return;
    default:
        texto += PalabraNumero(h);
        texto += u"cientos "_s;
    }
}

// Tens t and units u below one hundred; unoApocopado gives "un" for a one that leads " mil ".
void escribeDecenas(QString& texto, int t, int u, bool unoApocopado)
{
    const auto unidad = [&] { return u == 1 && unoApocopado ? u"un"_s : PalabraNumero(u); };
    switch (t) {
    case 0:
        // A bare one before "mil" is left out, as 1000 takes no "un". A zero unit adds nothing,
        // because PalabraNumero(0) is empty.
        if (!(u == 1 && unoApocopado))
            texto += PalabraNumero(u);
        return;
    case 1:
        // 10 to 15 are whole words in PalabraNumero; 16 to 19 are not there and are built from
        // "dieci".
        if (u > 5) {
            texto += u"dieci"_s;
            texto += PalabraNumero(u);
        } else {
            texto += PalabraNumero(10 + u);
        }
        return;
    case 2:
        if (u == 0) {
            texto += u"veinte"_s;
        } else {
            texto += u"veinti"_s;
            texto += unidad();
        }
        return;
    default:
        texto += decena(t);
        if (u != 0) {
            texto += u" y "_s;
            texto += unidad();
        }
    }
}

// Splits n into millions, thousands and the last three digits. 2101016 gives "dos" and " millones
// ", then "ciento ", "un" and " mil " from 101, then "dieciseis" from 016. Zero writes nothing.
void escribeNumero(QString& texto, qint64 n)
{
    const qint64 millones = n / 1000000;
    const int resto = int(n % 1000000);
    const int h1 = resto / 100000;
    const int t1 = resto / 10000 % 10;
    const int u1 = resto / 1000 % 10;
    const int h0 = resto / 100 % 10;
    const int t0 = resto / 10 % 10;
    const int u0 = resto % 10;

    if (millones == 1) {
        texto += u"un millon "_s;
    } else if (millones > 1) {
        escribeNumero(texto, millones);
        texto += u" millones "_s;
    }
    escribeCentenas(texto, h1, t1 != 0 || u1 != 0);
    escribeDecenas(texto, t1, u1, true);
    // Puts back the one that escribeDecenas left out when hundreds come before it: 101000 needs it
    // to read "ciento un mil".
    if (h1 > 0 && t1 == 0 && u1 == 1)
        texto += u"un"_s;
    if (h1 != 0 || t1 != 0 || u1 != 0)
        texto += u" mil "_s;
    escribeCentenas(texto, h0, t0 != 0 || u0 != 0);
    escribeDecenas(texto, t0, u0, false);
}

} // namespace

QString PalabraNumero(int n)
{
    switch (n) {
    case 1: return u"uno"_s;
    case 2: return u"dos"_s;
    case 3: return u"tres"_s;
    case 4: return u"cuatro"_s;
    case 5: return u"cinco"_s;
    case 6: return u"seis"_s;
    case 7: return u"siete"_s;
    case 8: return u"ocho"_s;
    case 9: return u"nueve"_s;
    case 10: return u"diez"_s;
    case 11: return u"once"_s;
    case 12: return u"doce"_s;
    case 13: return u"trece"_s;
    case 14: return u"catorce"_s;
    case 15: return u"quince"_s;
    case 20: return u"veinte"_s;
    case 30: return u"treinta"_s;
    case 40: return u"cuarenta"_s;
    case 50: return u"cincuenta"_s;
    case 60: return u"sesenta"_s;
    case 70: return u"setenta"_s;
    case 80: return u"ochenta"_s;
    case 90: return u"noventa"_s;
    case 100: return u"cien"_s;
    case 500: return u"quinientos"_s;
    case 700: return u"setecientos"_s;
    case 900: return u"novecientos"_s;
    default: return {};
    }
}

QString NumeroEnLetras(qint64 n)
{
    if (n < 0)
        return {};
    QString texto;
    escribeNumero(texto, n);
    if (texto.isEmpty())
        return u"Cero"_s;
    return texto;
}

QString ImporteEnLetras(core::Amount importe, int decimales)
{
    if (importe < core::Amount())
        return {};
    // Also keeps the index into the divisor table below within its four entries.
    if (decimales < 0 || decimales > 3)
        decimales = 2;
    static constexpr qint64 milesimasPorCentimo[] = {1000, 100, 10, 1};
    // Rounding comes before the split, so a carry reaches the whole part. With two decimals 12.05
    // is 12050 thousandths: 12 whole, and 50 / 10 = 5 hundredths. With no decimals the divisor
    // 1000 always leaves 0, hence "exactos".
    const qint64 milesimas = importe.rounded(decimales).thousandths();
    const qint64 entero = milesimas / 1000;
    const qint64 centimos = milesimas % 1000 / milesimasPorCentimo[decimales];

    QString texto = NumeroEnLetras(entero);
    texto += u' ';
    texto += rsEuros.text();
    if (centimos > 0) {
        texto += u" con "_s;
        texto += NumeroEnLetras(centimos);
        texto += u' ';
        texto += rsCentimos.text();
        texto += u'.';
    } else {
        texto += u" exactos."_s;
    }
    // A text over the limit is dropped whole, since a cut one could state another amount.
    if (texto.size() > TamCantidadEnLetras)
        return {};
    return texto;
}

QString ImporteEnLetras(core::Amount importe)
{
    return ImporteEnLetras(importe, SesionActiva.DecimalesMoneda);
}
