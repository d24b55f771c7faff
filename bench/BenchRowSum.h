#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <sqlite3.h>

#include <cmath>
#include <span>
#include <stdexcept>
#include <string>

namespace bench {

// The rows a peer read and a checksum of their chosen columns, to check before timing that a
// peer decodes the rows the client does: each row's texts and its numbers in thousandths, FNV-1a
// of the row, summed over the rows in any order.
struct SumaFilas {
    int filas = 0;
    quint64 suma = 0;
    bool operator==(const SumaFilas&) const = default;
    std::string texto() const { return std::to_string(filas) + " rows, checksum " + std::to_string(suma); }
};

class LineaSuma {
public:
    void texto(const QByteArray& t)
    {
        m_linea += t;
        m_linea += '\x1f';
    }
    void numero(double n) { texto(QByteArray::number(qint64(std::llround(n * 1000)))); }
    // FNV-1a of the line, the line emptied.
    quint64 hash()
    {
        quint64 h = 14695981039346656037ull;
        for (const char c : std::as_const(m_linea))
            h = (h ^ quint8(c)) * 1099511628211ull;
        m_linea.clear();
        return h;
    }

private:
    QByteArray m_linea;
};

using ColumnasSuma = std::span<const char* const>;

// The checksum of a client's table over the columns named.
inline SumaFilas sumaTabla(const dataset::MemTable& tabla, ColumnasSuma textosSuma, ColumnasSuma numerosSuma)
{
    QList<int> textos, numeros;
    for (const char* c : textosSuma)
        textos.append(tabla.fieldIndex(QString::fromLatin1(c)));
    for (const char* c : numerosSuma)
        numeros.append(tabla.fieldIndex(QString::fromLatin1(c)));
    if (textos.contains(-1) || numeros.contains(-1))
        throw std::runtime_error("the table lacks a column of the checksum");
    SumaFilas s;
    LineaSuma linea;
    for (int fila = 0; fila < tabla.recordCount(); ++fila) {
        for (const int f : std::as_const(textos))
            linea.texto(tabla.valueAt(fila, f).toString().toUtf8());
        for (const int f : std::as_const(numeros)) {
            const core::Variant v = tabla.valueAt(fila, f);
            linea.numero(v.isEmpty() ? 0.0 : v.toDouble());
        }
        s.suma += linea.hash();
        ++s.filas;
    }
    return s;
}

// The same checksum over the rows SQLite gives for the query.
inline SumaFilas sumaSqlite(sqlite3* db, const QByteArray& sql, ColumnasSuma textosSuma, ColumnasSuma numerosSuma)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    QHash<QString, int> columnas;
    for (int c = 0; c < sqlite3_column_count(st); ++c)
        columnas.insert(QString::fromUtf8(sqlite3_column_name(st, c)).toUpper(), c);
    const auto indice = [&columnas, st](const char* nombre) {
        const int c = columnas.value(QString::fromLatin1(nombre), -1);
        if (c < 0) {
            sqlite3_finalize(st);
            throw std::runtime_error(std::string("SQLite's query lacks the column ") + nombre);
        }
        return c;
    };
    QList<int> textos, numeros;
    for (const char* c : textosSuma)
        textos.append(indice(c));
    for (const char* c : numerosSuma)
        numeros.append(indice(c));
    SumaFilas s;
    LineaSuma linea;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (const int c : std::as_const(textos)) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            linea.texto(QByteArray(t ? t : ""));
        }
        for (const int c : std::as_const(numeros))
            linea.numero(sqlite3_column_double(st, c));
        s.suma += linea.hash();
        ++s.filas;
    }
    sqlite3_finalize(st);
    return s;
}

} // namespace bench
