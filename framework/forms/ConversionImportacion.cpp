#include "framework/forms/ConversionImportacion.h"

#include "framework/base/gorbFormatos.h"
#include "framework/base/gorbTextos.h"
#include "platform/core/DateTime.h"

QString ConvierteCampo(const QString& texto, const ReglasCampo& reglas, int tamanno)
{
    QString s = texto;
    if (reglas.trim)
        s = s.trimmed();
    if (reglas.elimCeros) {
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

core::Variant ValorColumna(const QString& texto, const TCampoModelo& campo, const FormatosPlantilla& formatos, const ReglasCampo& reglas)
{
    QString s = texto;
    const char16_t tipo = campo.Tipo.unicode();
    if ((tipo == u'I' || tipo == u'F' || tipo == u'M') && !EsNumeroDecimal(s))
        s = QStringLiteral("0");
    switch (tipo) {
    case u'B': {
        if (s == formatos.verdadero)
            s = QStringLiteral("True");
        else if (s == formatos.falso)
            s = QStringLiteral("False");
        s = ConvierteCampo(s, reglas, campo.Tamanno);
        if (s == u"True")
            return true;
        if (s == u"False")
            return false;
        return core::Variant::null();
    }
    case u'F':
    case u'M': {
        s = ConvierteCampo(NormalizaSeparadores(s, formatos.sepDecimal, formatos.sepMiles), reglas, campo.Tamanno);
        bool ok = false;
        const double v = s.replace(u',', u'.').toDouble(&ok);
        return ok ? core::Variant(v) : core::Variant::null();
    }
    case u'I': {
        bool ok = false;
        const int v = ConvierteCampo(s, reglas, campo.Tamanno).toInt(&ok);
        return ok ? core::Variant(v) : core::Variant::null();
    }
    case u'D': {
        s = ConvierteCampo(s, reglas, campo.Tamanno);
        core::DateTime valor;
        const auto sep = [](QChar c) { return c.isNull() ? QString() : QString(c); };
        if (s.trimmed().isEmpty() || !TextoAFechaHora(s, formatos.formatoFecha, valor, sep(formatos.sepFecha), sep(formatos.sepHora)))
            return core::Variant::null();
        return valor;
    }
    default: {
        s = ConvierteCampo(s, reglas, campo.Tamanno);
        if (campo.Tamanno > 0 && s.size() > campo.Tamanno)
            s.truncate(campo.Tamanno);
        return s;
    }
    }
}
