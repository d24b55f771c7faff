/*
 * Holds the table of modifiable fields and turns a value typed as text into the variant its field
 * needs. The table is read once from an embedded resource and then serves lookups by name, in any
 * letter case, and the full list. Conversion picks a parser by the field's type letter. Its result
 * has three outcomes: no value means the text is refused, a null variant means the field is
 * emptied, and anything else is the converted value.
 */
#include "server/requests/CamposEnvModificables.h"

#include "platform/core/DateTime.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

#include <limits>
#include <stdexcept>

namespace server::CamposEnvModificables {

namespace {

// The most characters a value of another type than text may have (the request's column).
constexpr int maxTextoValor = 250;

// porNombre stores positions in campos, so the list must not be reordered once the index is
// filled.
struct Tabla {
    QList<Campo> campos;
    QHash<QString, int> porNombre; // upper case
};

Tabla leeTabla()
{
    QFile file(QStringLiteral(":/server/CamposEnvMod.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("CamposEnvMod.tsv is not built into the server");
    Tabla t;
    for (const QByteArray& linea : file.readAll().split('\n')) {
        // Trimming removes a carriage return, but also a trailing tab: a line whose last cell is
        // empty is left with three cells and is rejected below.
        const QString texto = QString::fromUtf8(linea).trimmed();
        if (texto.isEmpty() || texto.startsWith(u'#') || texto.startsWith(u'@'))
            continue;
        const QStringList celdas = texto.split(u'\t');
        if (celdas.size() != 4 || celdas[2].size() != 1)
            throw std::runtime_error(QStringLiteral("CamposEnvMod.tsv: a bad line: %1").arg(texto).toStdString());
        // The position is taken before the append, so the first field gets 0; the other way round,
        // each name would point one place too far.
        t.porNombre.insert(celdas[0].toUpper(), t.campos.size());
        t.campos.append({celdas[0], celdas[2].at(0).toLatin1(), celdas[3].toInt()});
    }
    return t;
}

const Tabla& tabla()
{
    // Built on first use and constant afterwards, so the pointers and references handed out stay
    // valid. If loading throws, the next call tries again.
    static const Tabla t = leeTabla();
    return t;
}

std::optional<core::Variant> fecha(const QString& texto)
{
    // Day comes first here: "5/3/2024" is 5 March. A time left out gives empty captures, which
    // toInt reads as 0, hence midnight.
    static const QRegularExpression espanola(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?: (\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    if (const QRegularExpressionMatch m = espanola.match(texto); m.hasMatch()) {
        if (const auto d = core::DateTime::fromParts(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt(),
                                                     m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()))
            return core::Variant(*d);
        return std::nullopt;
    }
    if (const QRegularExpressionMatch m = iso.match(texto); m.hasMatch()) {
        if (const auto d = core::DateTime::fromParts(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                                                     m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()))
            return core::Variant(*d);
    }
    return std::nullopt;
}

std::optional<core::Variant> hora(const QString& texto)
{
    static const QRegularExpression patron(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch m = patron.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    // A time alone is carried on 30 December 1899, day zero of OLE dates: "8:05" becomes 08:05:00
    // of that day.
    if (const auto d = core::DateTime::fromParts(1899, 12, 30, m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()))
        return core::Variant(*d);
    return std::nullopt;
}

std::optional<core::Variant> entero(const QString& texto)
{
    // Ten digits always fit a qint64, so the range test below sees the true number: "2147483647"
    // passes, "2147483648" does not.
    static const QRegularExpression patron(QStringLiteral("^[-+]?\\d{1,10}$"));
    if (!patron.match(texto).hasMatch())
        return std::nullopt;
    const qint64 n = texto.toLongLong();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return core::Variant(static_cast<int>(n));
}

std::optional<core::Variant> real(QString texto)
{
    static const QRegularExpression patron(QStringLiteral("^[-+]?\\d{1,15}(?:[.,]\\d{1,9})?$"));
    if (!patron.match(texto).hasMatch())
        return std::nullopt;
    texto.replace(u',', u'.');
    return core::Variant(texto.toDouble());
}

std::optional<core::Variant> marca(const QString& texto)
{
    static const QStringList si{QStringLiteral("1"), QStringLiteral("S"), QStringLiteral("SÍ"), QStringLiteral("SI"), QStringLiteral("TRUE")};
    static const QStringList no{QStringLiteral("0"), QStringLiteral("N"), QStringLiteral("NO"), QStringLiteral("FALSE")};
    const QString t = texto.toUpper();
    if (si.contains(t))
        return core::Variant(true);
    if (no.contains(t))
        return core::Variant(false);
    return std::nullopt;
}

} // namespace

const Campo* campo(const QString& nombre)
{
    const Tabla& t = tabla();
    const auto it = t.porNombre.constFind(nombre.toUpper());
    return it == t.porNombre.cend() ? nullptr : &t.campos[*it];
}

const QList<Campo>& campos()
{
    return tabla().campos;
}

std::optional<core::Variant> convierte(const Campo& campo, const QString& texto)
{
    // Text is handled before the trimming below, so its blanks are kept and count towards the
    // length. Too long a text is refused, not cut.
    if (campo.tipo == 'S') {
        if (texto.size() > campo.longitud || texto.contains(QChar(0)))
            return std::nullopt;
        return texto.isEmpty() ? core::Variant::null() : core::Variant(texto);
    }
    const QString t = texto.trimmed();
    if (t.size() > maxTextoValor)
        return std::nullopt;
    // A blank empties a date, time or number, but a flag must be given explicitly, so there it is
    // refused.
    if (t.isEmpty())
        return campo.tipo == 'B' ? std::nullopt : std::optional<core::Variant>(core::Variant::null());
    switch (campo.tipo) {
    case 'D':
        return fecha(t);
    case 'H':
        return hora(t);
    case 'I':
        return entero(t);
    case 'F':
        return real(t);
    case 'B':
        return marca(t);
    default:
        return std::nullopt;
    }
}

} // namespace server::CamposEnvModificables
