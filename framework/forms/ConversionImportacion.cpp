/*
 * Turns the text of one imported column into a typed value for a model field, or into a reason
 * worded for the user. ValorColumna picks the path by the field's type letter. ConvierteCampo
 * applies the row's trimming, zero stripping and padding, and for decimal numbers
 * NormalizaSeparadores runs before it, so the template's own marks are gone by then. Nothing is
 * kept between calls, and a reason that quotes the text quotes it as it came in, before any rule
 * touched it.
 */
#include "framework/forms/ConversionImportacion.h"

#include "base/gorbFormatos.h"
#include "base/gorbTextos.h"
#include "platform/core/DateTime.h"

#include <QtCore/QStringList>
#include <QtCore/QTime>

namespace {

// Whether the time the text writes after its date ("hh:mm" or "hh:mm:ss", its last word), when it
// writes one, is the time read: a template's date format without hours reads none and would
// drop it, an hour of 25 included.
bool HoraEscritaEs(const QString& texto, QChar sepHora, const QTime& leida)
{
    if (sepHora.isNull() || !texto.contains(sepHora))
        return true;
    // Only the last word is split, so "10/02/2024 25:30" gives 25 and 30 with seconds left at 0.
    // QTime(25, 30, 0) is not valid and the answer is false, even when the date itself was read
    // well.
    const QStringList partes = texto.trimmed().section(u' ', -1).split(sepHora);
    if (partes.size() < 2 || partes.size() > 3)
        return false;
    int valores[3] = {0, 0, 0};
    for (qsizetype i = 0; i < partes.size(); ++i) {
        bool ok = false;
        valores[i] = partes[i].toInt(&ok);
        if (!ok)
            return false;
    }
    const QTime escrita(valores[0], valores[1], valores[2]);
    // The time read is rebuilt without its milliseconds, which the text has no way to write.
    return escrita.isValid() && escrita == QTime(leida.hour(), leida.minute(), leida.second());
}

} // namespace

QString ConvierteCampo(const QString& texto, const ReglasCampo& reglas, int tamanno)
{
    QString s = texto;
    if (reglas.trim)
        s = s.trimmed();
    if (reglas.elimCeros) {
        // One character is left standing, so "000" ends as "0". "0.50" loses its zero here and
        // gets it back below.
        while (s.size() >= 2 && s.startsWith(u'0'))
            s.remove(0, 1);
        if (s.startsWith(u'.'))
            s.prepend(u'0');
    }
    if (reglas.pad == u"L")
        s = RellenaIzquierda(s, reglas.relleno, tamanno);
    else if (reglas.pad == u"R")
        s = RellenaDerecha(s, reglas.relleno, tamanno);
    return s;
}

QString NormalizaSeparadores(const QString& texto, QChar decimal, QChar miles)
{
    QString s = texto;
    // The digits after the first thousands mark decide what that mark is. With "." for thousands
    // and "," for decimals, "1.234,5" has five characters after it and becomes "1234.5"; "12.5"
    // has only one, so the mark is read as a decimal point and the text stays "12.5".
    const qsizetype primera = miles.isNull() ? -1 : s.indexOf(miles);
    if (primera < 0) {
        if (!decimal.isNull())
            s.replace(decimal, u'.');
    } else if (s.size() - primera - 1 < 3) {
        s.replace(miles, u'.');
    } else {
        s.remove(miles);
        if (!decimal.isNull())
            s.replace(decimal, u'.');
    }
    return s;
}

ValorImportado ValorColumna(const QString& texto, const TCampoModelo& campo, const FormatosPlantilla& formatos, const ReglasCampo& reglas)
{
    using namespace Qt::Literals::StringLiterals;
    QString s = texto;
    const char16_t tipo = campo.Tipo.unicode();
    const auto noEs = [&texto](const QString& que) { return ValorImportado{core::Variant::null(), que + u": «"_s + texto + u"»"_s}; };
    if (tipo == u'I' || tipo == u'F' || tipo == u'M') {
        s = s.trimmed();
        if (s.isEmpty())
            s = QStringLiteral("0");
        else if (!EsNumeroDecimal(s))
            return noEs(u"no es un número"_s);
    }
    switch (tipo) {
    case u'B': {
        // The template's words are compared exactly, before the row's rules run, so trimming does
        // not help a word that arrives with spaces around it.
        if (s == formatos.verdadero)
            s = QStringLiteral("True");
        else if (s == formatos.falso)
            s = QStringLiteral("False");
        s = ConvierteCampo(s, reglas, campo.Tamanno);
        if (s == u"True")
            return {true, {}};
        if (s == u"False")
            return {false, {}};
        return {core::Variant::null(), {}};
    }
    case u'F':
    case u'M': {
        s = ConvierteCampo(NormalizaSeparadores(s, formatos.sepDecimal, formatos.sepMiles), reglas, campo.Tamanno);
        bool ok = false;
        const double v = s.replace(u',', u'.').toDouble(&ok);
        return ok ? ValorImportado{v, {}} : noEs(u"no es un número"_s);
    }
    case u'I': {
        bool ok = false;
        // No separator handling for whole numbers: "1.000" is refused, and so is a number beyond
        // the range of int.
        const int v = ConvierteCampo(s, reglas, campo.Tamanno).toInt(&ok);
        return ok ? ValorImportado{v, {}} : noEs(u"no es un número entero"_s);
    }
    case u'D': {
        s = ConvierteCampo(s, reglas, campo.Tamanno);
        if (s.trimmed().isEmpty())
            return {core::Variant::null(), {}};
        core::DateTime valor;
        const auto sep = [](QChar c) { return c.isNull() ? QString() : QString(c); };
        if (!TextoAFechaHora(s, formatos.formatoFecha, valor, sep(formatos.sepFecha), sep(formatos.sepHora))
            || !HoraEscritaEs(s, formatos.sepHora, valor.time()))
            return noEs(u"fecha u hora no válida"_s);
        return {valor, {}};
    }
    default: {
        s = ConvierteCampo(s, reglas, campo.Tamanno);
        // The length is measured after the rules, and a size of 0 or less sets no limit.
        if (campo.Tamanno > 0 && s.size() > campo.Tamanno)
            return {core::Variant::null(), u"texto de %1 caracteres, el campo admite %2"_s.arg(s.size()).arg(campo.Tamanno)};
        return {s, {}};
    }
    }
}
