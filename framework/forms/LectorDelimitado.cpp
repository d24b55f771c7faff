/*
 * Splits delimited text into lines of fields and turns them into rows for an import. Lee loads the
 * text, works out which columns the map needs and passes a callback to the streaming Divide, which
 * calls it once per line. The callback skips the top rows, checks the mapped columns and sends the
 * line either to destino.fila or to destino.rechazo, never both. Positions are tracked as line
 * numbers of the file, so a quoted field that spans lines still leaves later refusals with the
 * right number.
 */
#include "framework/forms/LectorDelimitado.h"

#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// The line breaks of a piece of text: "\r\n", a lone "\r" and "\n" count one each.
qsizetype SaltosDeLinea(QStringView tramo)
{
    // In "a\r\nb\rc" the pair counts once, at its "\n", and the lone "\r" once, giving 2.
    qsizetype n = 0;
    for (qsizetype i = 0; i < tramo.size(); ++i) {
        if (tramo[i] == u'\n')
            ++n;
        else if (tramo[i] == u'\r' && (i + 1 >= tramo.size() || tramo[i + 1] != u'\n'))
            ++n;
    }
    return n;
}

// Where the line after the one holding i starts (the text's size when none follows).
qsizetype InicioLineaSiguiente(QStringView todo, qsizetype i)
{
    for (; i < todo.size(); ++i) {
        if (todo[i] == u'\n')
            return i + 1;
        if (todo[i] == u'\r')
            return i + 1 < todo.size() && todo[i + 1] == u'\n' ? i + 2 : i + 1;
    }
    return todo.size();
}

} // namespace

QString LectorDelimitado::Fuente(const dataset::MemTable& campos) const
{
    return campos.value(QStringLiteral("V_COL_CSV")).toString().trimmed();
}

bool LectorDelimitado::EsControl(QChar c)
{
    // Besides the codes below 0x20, the range 0x7f to 0x9f is refused; line breaks pass because a
    // quoted field may contain them.
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || (u >= 0x7f && u <= 0x9f);
}

QList<QStringList> LectorDelimitado::Divide(const QString& texto, QChar delimitador, QChar acotacion)
{
    QList<QStringList> lineas;
    Divide(texto, delimitador, acotacion, [&lineas](const Linea& l) { lineas.append(l.campos); });
    return lineas;
}

// The same Linea object is refilled for each call, so a callback that keeps one must copy it.
void LectorDelimitado::Divide(const QString& texto, QChar delimitador, QChar acotacion, const std::function<void(const Linea&)>& linea)
{
    const QStringView todo(texto);
    const qsizetype n = todo.size();
    // A null delimiter or quote means none, so it must not end a run when the text itself contains
    // a null character.
    const auto esFinDeTramo = [&](QChar c) {
        return (!acotacion.isNull() && c == acotacion) || (!delimitador.isNull() && c == delimitador) || c == u'\n' || c == u'\r';
    };
    qsizetype i = 0;
    qsizetype numero = 1; // the file's line at i
    Linea l;
    QString campo;
    while (i < n) {
        l.numero = numero;
        l.campos.clear();
        l.sinCerrar = 0;
        campo.clear();
        // Stays true only for a line with nothing on it, which is counted in numero but not handed
        // over; a line with just "" still yields one empty field.
        bool vacia = true;
        bool sinCerrar = false;
        while (i < n) {
            const QChar c = todo[i];
            if (!acotacion.isNull() && c == acotacion) {
                const qsizetype abre = i;
                const qsizetype lineaAbre = numero;
                vacia = false;
                ++i;
                bool cerrada = false;
                qsizetype saltos = 0;
                while (i < n) {
                    const qsizetype j = todo.indexOf(acotacion, i);
                    if (j < 0)
                        break;
                    const QStringView tramo = todo.sliced(i, j - i);
                    saltos += SaltosDeLinea(tramo);
                    campo += tramo;
                    // A doubled quote stands for one and the field goes on: a;"b""c";d gives a,
                    // b"c and d.
                    if (j + 1 < n && todo[j + 1] == acotacion) {
                        campo += acotacion;
                        i = j + 2;
                        continue;
                    }
                    i = j + 1;
                    cerrada = true;
                    break;
                }
                // A quote that spans lines and is followed by text was paired with another line's:
                // the one it opened never closed.
                const bool desparejada = cerrada && saltos > 0 && i < n && todo[i] != delimitador && todo[i] != u'\n' && todo[i] != u'\r';
                if (!cerrada || desparejada) {
                    const qsizetype siguiente = InicioLineaSiguiente(todo, abre);
                    l.sinCerrar = int(l.campos.size()) + 1;
                    // Nothing is left to resume with, so the split stops here instead of reporting
                    // one more bad line.
                    if (!cerrada && todo.sliced(siguiente).trimmed().isEmpty())
                        throw core::FormatError(
                            u"Línea %1, columna %2: comillas sin cerrar hasta el final del fichero"_s.arg(lineaAbre).arg(l.sinCerrar));
                    // The line the quote opened on is refused; the next one is read afresh.
                    l.campos.append(campo);
                    linea(l);
                    i = siguiente;
                    // Counted from the opening line, since the breaks crossed while looking for
                    // the closing quote are about to be read again.
                    numero = lineaAbre + 1;
                    sinCerrar = true;
                    break;
                }
                numero += saltos;
            } else if (!delimitador.isNull() && c == delimitador) {
                l.campos.append(campo);
                campo.clear();
                vacia = false;
                ++i;
            } else if (c == u'\n' || c == u'\r') {
                i = c == u'\r' && i + 1 < n && todo[i + 1] == u'\n' ? i + 2 : i + 1;
                ++numero;
                break;
            } else {
                // A run of plain characters goes into the field at once.
                qsizetype fin = i + 1;
                while (fin < n && !esFinDeTramo(todo[fin]))
                    ++fin;
                campo += todo.sliced(i, fin - i);
                i = fin;
                vacia = false;
            }
        }
        // A refused line was already handed over above. The last field has no delimiter after it
        // and is added here, so "a;" gives a and an empty field.
        if (!sinCerrar && (!vacia || !campo.isEmpty() || !l.campos.isEmpty())) {
            l.campos.append(campo);
            linea(l);
        }
    }
}

void LectorDelimitado::Lee(const QString& fichero, bool conversionUtf8, const FormatosPlantilla& formatos, const QList<MapaCampo>& mapa,
                           const Destino& destino) const
{
    QList<int> columnas;
    for (const MapaCampo& m : mapa) {
        bool ok = false;
        // Column "3" becomes index 2; text that is not a number, or a number below 1, becomes -1
        // and later gives an empty value. The list keeps one entry per map line, in step with
        // mapa.
        const int c = m.fuente.toInt(&ok);
        columnas.append(ok && c > 0 ? c - 1 : -1);
    }
    QList<int> leidas; // the mapped columns, each once, in order
    for (int c : std::as_const(columnas))
        if (c >= 0 && !leidas.contains(c))
            leidas.append(c);
    // In ascending order, the refusal names the leftmost faulty column, and each line gets one
    // refusal at most.
    std::sort(leidas.begin(), leidas.end());
    qsizetype l = 0;
    Fila valores;
    Divide(TextoFicheroImportacion(fichero, conversionUtf8), formatos.delimitador, formatos.acotacion, [&](const Linea& linea) {
        // Counts the lines handed over, so blank ones do not use up saltaFilas; a skipped line is
        // not checked either, not even for an open quote.
        if (l++ < formatos.saltaFilas)
            return;
        if (linea.sinCerrar > 0) {
            destino.rechazo({linea.numero, linea.sinCerrar, u"comillas sin cerrar"_s});
            return;
        }
        for (int c : std::as_const(leidas)) {
            // This test also makes the indexing of linea.campos further down valid; control
            // characters in unmapped columns go unnoticed.
            if (c >= linea.campos.size()) {
                destino.rechazo({linea.numero, c + 1, u"la línea tiene %1 columnas"_s.arg(linea.campos.size())});
                return;
            }
            const QString& texto = linea.campos[c];
            if (std::any_of(texto.cbegin(), texto.cend(), EsControl)) {
                destino.rechazo({linea.numero, c + 1, u"carácter de control"_s});
                return;
            }
        }
        // The row is reused for the next line, so the destination must copy what it wants to keep.
        valores.clear();
        for (qsizetype i = 0; i < mapa.size(); ++i) {
            const int c = columnas[i];
            valores.append({mapa[i].campo, c >= 0 ? linea.campos[c] : QString()});
        }
        destino.fila(valores, linea.numero);
    });
}
