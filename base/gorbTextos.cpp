/*
 * Pads, changes case, cleans, splits, searches and encodes texts, leaving the arguments untouched
 * and returning new strings or lists. Functions that mirror each other share one helper or table:
 * both paddings go through rellena, both escapes through escapaMarcas, and both case changes read
 * the same letter pairs in opposite directions. The case changes swap one character for one, so
 * positions found in a converted text also hold in the original, which the highlighting of
 * searched text relies on.
 */
#include "base/gorbTextos.h"

#include "base/gorbStrs.h"
#include "platform/core/Cp1252.h"

namespace {

// Lower-case letter first; the order is the order of replacement.
constexpr char16_t kParesAcentos[][2] = {
    {u'ñ', u'Ñ'}, {u'á', u'Á'}, {u'é', u'É'}, {u'í', u'Í'}, {u'ó', u'Ó'}, {u'ú', u'Ú'}, {u'ä', u'Ä'},
    {u'ë', u'Ë'}, {u'ï', u'Ï'}, {u'ö', u'Ö'}, {u'ü', u'Ü'}, {u'à', u'À'}, {u'è', u'È'}, {u'ì', u'Ì'},
    {u'ò', u'Ò'}, {u'ù', u'Ù'}, {u'ç', u'Ç'}, {u'â', u'Â'}, {u'ê', u'Ê'}, {u'î', u'Î'}, {u'ô', u'Ô'},
    {u'û', u'Û'}, {u'ã', u'Ã'}, {u'õ', u'Õ'}, {u'ø', u'Ø'}, {u'ð', u'Ð'}, {u'æ', u'Æ'}, {u'þ', u'Þ'},
    {u'ý', u'Ý'}, {u'å', u'Å'}, {u'œ', u'Œ'}, {u'ÿ', u'Ÿ'}, {u'š', u'Š'},
};

// The difference in length counts repetitions of the fill, not characters. "7" filled with "0" to
// 3 gives "007" or "700"; filled with "ab" on the left it gives "abab7", longer than asked.
QString rellena(const QString& texto, const QString& relleno, int longitud, bool izquierda)
{
    if (texto.isEmpty() || texto.size() >= longitud)
        return texto;
    const QString fill = relleno.repeated(longitud - int(texto.size()));
    return izquierda ? fill + texto : texto + fill;
}

// The markup characters as entities; the apostrophe as given.
QString escapaMarcas(const QString& texto, QLatin1String apostrofo)
{
    QString result = texto;
    // The ampersand must go first; later it would also hit the entities just written and turn
    // "&lt;" into "&amp;lt;".
    result.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    result.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    result.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    result.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    result.replace(QLatin1Char('\''), apostrofo);
    return result;
}

} // namespace

QString TextoSiNo(bool valor)
{
    return valor ? rsgSi.text() : rsgNo.text();
}

QString RellenaIzquierda(const QString& texto, const QString& relleno, int longitud)
{
    return rellena(texto, relleno, longitud, true);
}

QString RellenaDerecha(const QString& texto, const QString& relleno, int longitud)
{
    return rellena(texto, relleno, longitud, false);
}

QString MayusculasAcentos(const QString& texto)
{
    QString result = texto;
    for (QChar& c : result) {
        // Handles the plain letters only; the pairs below do the accented ones. "año" is "AñO"
        // after this loop and "AÑO" at the end. A letter in neither group stays as it is.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    for (const auto& par : kParesAcentos)
        result.replace(QChar(par[0]), QChar(par[1]));
    return result;
}

QString MinusculasAcentos(const QString& texto)
{
    QString result = texto;
    for (QChar& c : result) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() - 'A' + 'a');
    }
    for (const auto& par : kParesAcentos)
        result.replace(QChar(par[1]), QChar(par[0]));
    return result;
}

QString QuitaCaracteresControl(const QString& texto)
{
    // Codes below 32 are the same in Windows-1252 and Unicode.
    QString result;
    result.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t code = c.unicode();
        // Code 0 lies outside these ranges and is kept, like 9, 10 and 13.
        const bool control = (code >= 1 && code <= 8) || code == 11 || code == 12 || (code >= 14 && code <= 31);
        if (!control)
            result += c;
    }
    return result;
}

QString QuitaSaltosLinea(const QString& texto)
{
    QString result = texto;
    // Each character is replaced separately, so a carriage return with a line feed leaves two
    // blanks and the length does not change.
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return result;
}

QStringList SeparaTexto(const QString& texto, QChar delimitador)
{
    const qsizetype nul = texto.indexOf(QChar(0));
    const QString text = nul < 0 ? texto : texto.left(nul);
    // Fields are one more than the delimiters, less one for a closing delimiter: "a;;b;" has 3,
    // counted as 2, and gives "a", "" and "b". An empty text gives one empty field.
    qsizetype count = text.count(delimitador);
    if (text.endsWith(delimitador))
        --count;
    QStringList result(count + 1);
    qsizetype field = 0;
    for (QChar c : text) {
        // A closing delimiter moves the index past the list, which does no harm because no
        // character follows to be stored there.
        if (c == delimitador)
            ++field;
        else
            result[field] += c;
    }
    return result;
}

QList<int> PosicionesTexto(const QString& texto, const QString& buscado)
{
    QList<int> result;
    // An empty text is found everywhere and would not move the search forward, so the loop would
    // never end.
    if (buscado.isEmpty())
        return result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype pos = texto.indexOf(buscado, from);
        if (pos < 0)
            break;
        result.append(int(pos) + 1);
        // Continues after the whole match: "aa" in "aaaa" is found at 1 and 3, not at 2.
        from = pos + buscado.size();
    }
    return result;
}

QString TextoAHex(const QString& texto)
{
    // Encoding first makes each character one byte: "é" gives "E9". A line feed gives "A", not
    // "0A", so the result cannot be cut back into pairs.
    const QByteArray bytes = core::Cp1252::encode(texto);
    QString result;
    for (char b : bytes)
        result += QString::number(static_cast<unsigned char>(b), 16).toUpper();
    return result;
}

QString CodificaBase64(const QByteArray& datos)
{
    return QString::fromLatin1(datos.toBase64());
}

QString EscapaHTML(const QString& texto)
{
    // HTML 4 does not define "&apos;", so the numeric form is used here and the named one for XML.
    return escapaMarcas(texto, QLatin1String("&#39;"));
}

QString EscapaXML(const QString& texto)
{
    return escapaMarcas(texto, QLatin1String("&apos;"));
}

QString ListaXMLSeleccion(const QList<bool>& marcados, const QStringList& valores, bool todos)
{
    QString result = QStringLiteral("<Root>");
    for (qsizetype i = 0; i < valores.size(); ++i) {
        // Marks missing at the end of a short list count as unchecked. Values A and B with marks
        // true and false give "<Root> <Item Valor = 'A'/> </Root>". The attribute stands between
        // apostrophes, so they must be escaped in the value.
        if (todos || (i < marcados.size() && marcados[i]))
            result += QLatin1String(" <Item Valor = '") + EscapaXML(valores[i]) + QLatin1String("'/>");
    }
    result += QLatin1String(" </Root>");
    return result;
}
