/*
 * Holds a reversible text encoding and the format checks for passwords and e-mail addresses.
 * CodificaTexto and DecodificaTexto are a pair that must agree on the byte layout and the code
 * page. The address checks build on each other, from single character to whole text, one address
 * and a delimited list.
 */
#include "base/gorbClaves.h"

#include "platform/core/Cp1252.h"

#include <QtCore/QRandomGenerator>

namespace {

// Keeps control characters, the space and ":" (58) out of the encoded text.
bool fueraDeRango(int code)
{
    return code < 33 || code == 58;
}

bool caracterEmail(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('.')
        || c == QLatin1Char('_');
}

// True for an empty text, so EmailValido rules out empty parts itself.
bool soloCaracteresEmail(const QString& texto)
{
    for (QChar c : texto) {
        if (!caracterEmail(c))
            return false;
    }
    return true;
}

} // namespace

QString CodificaTexto(const QString& texto)
{
    const QByteArray plain = core::Cp1252::encode(texto);
    const qsizetype n = plain.size();
    // The first half holds the shifted bytes, the second half the shift of each at the same
    // position.
    QByteArray scrambled(2 * n, '\0');
    QRandomGenerator* random = QRandomGenerator::global();
    for (qsizetype i = 0; i < n; ++i) {
        const int c = static_cast<unsigned char>(plain[i]);
        int k = 0;
        int s = 0;
        // Draws again until both bytes are allowed: for 65, a shift of 200 gives 265 % 256 = 9 and
        // is refused, while 100 gives 165 and is kept. As shifts are random, equal texts encode
        // differently and can be compared only once decoded.
        do {
            k = int(random->bounded(256u));
            s = (c + k) % 256;
        } while (fueraDeRango(k) || fueraDeRango(s));
        scrambled[i] = char(s);
        scrambled[n + i] = char(k);
    }
    return core::Cp1252::decode(scrambled);
}

QString DecodificaTexto(const QString& texto)
{
    if (texto.isEmpty())
        return QString();
    const QByteArray bytes = core::Cp1252::encode(texto);
    const qsizetype n = bytes.size() / 2;
    QByteArray plain(n, '\0');
    for (qsizetype i = 0; i < n; ++i) {
        const int s = static_cast<unsigned char>(bytes[i]);
        const int k = static_cast<unsigned char>(bytes[n + i]);
        // Adding 256 keeps the remainder from going negative: 200 shifted by 100 was stored as 44,
        // and 44 - 100 + 256 gives 200 again.
        plain[i] = char((s - k + 256) % 256);
    }
    return core::Cp1252::decode(plain);
}

// Only unaccented letters and the digits 0 to 9 meet the three demands; other characters count
// towards the length alone.
bool ClaveValida(const QString& clave)
{
    bool digit = false;
    bool upper = false;
    bool lower = false;
    for (QChar c : clave) {
        digit = digit || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        upper = upper || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        lower = lower || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    }
    return clave.size() >= 6 && digit && upper && lower;
}

bool EmailValido(const QString& email)
{
    // Splits at the last "@"; an earlier one stays in the local part and fails the character
    // check.
    const qsizetype at = email.lastIndexOf(QLatin1Char('@'));
    if (at <= 0)
        return false;
    if (email.lastIndexOf(QLatin1Char('.')) < at)
        return false;
    // Blanks around either part are tolerated, blanks inside are not.
    const QString local = email.left(at).trimmed();
    const QString domain = email.mid(at + 1).trimmed();
    // An address needs someone before the "@".
    if (local.isEmpty())
        return false;
    const qsizetype dot = domain.lastIndexOf(QLatin1Char('.'));
    // Asks for text before the last dot and at least two characters after it: "x.yz" has its dot
    // at 1 and a limit of 1, "x.y" has a limit of 0 and fails.
    if (dot <= 0 || dot > domain.size() - 3)
        return false;
    return soloCaracteresEmail(local) && soloCaracteresEmail(domain);
}

bool ValidaListaEmails(const QString& texto, QChar delimitador, int posicion)
{
    if (texto.trimmed().isEmpty())
        return false;
    // posicion counts from 1, and anything lower starts at the beginning.
    qsizetype i = qMax(posicion, 1) - 1;
    for (;;) {
        // Runs of delimiters are skipped, so empty entries do not make the list fail.
        while (i < texto.size() && texto[i] == delimitador)
            ++i;
        if (i >= texto.size())
            return true;
        const qsizetype start = i;
        while (i < texto.size() && texto[i] != delimitador)
            ++i;
        if (!EmailValido(texto.mid(start, i - start)))
            return false;
    }
}
