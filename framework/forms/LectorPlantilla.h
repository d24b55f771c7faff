#pragma once

#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <utility>

namespace dataset {
class MemTable;
}

// What a template says of the file it reads: the words of yes and no, the separators and the
// date format its values are written with, the rows to skip at the top, and for delimited text
// the delimiter and the quote (a null character for none).
struct FormatosPlantilla {
    QString verdadero;
    QString falso;
    QChar sepFecha;
    QChar sepHora;
    QChar sepDecimal;
    QChar sepMiles;
    QString formatoFecha;
    int saltaFilas = 0;
    QChar delimitador;
    QChar acotacion;
};

// One line of a reader's field map: the field and where the file holds it.
struct MapaCampo {
    QString campo;
    QString fuente;
};

// A row the reader or the checks of its values refuse: its line in the file and its column (both
// counted from 1), and why, in the user's words.
struct RechazoLectura {
    qsizetype linea = 0;
    int columna = 0;
    QString motivo;
    bool operator==(const RechazoLectura&) const = default;
};

// A reader of the files of one template format. The import window builds the field map from the
// template's field rows (Fuente of each), then hands every row the reader yields to its table.
class LectorPlantilla {
public:
    // A row: the text of each mapped field, in the map's order.
    using Fila = QList<std::pair<QString, QString>>;
    // Where the rows go: each sound row with its line, each refused one with its line and column.
    struct Destino {
        std::function<void(const Fila&, qsizetype linea)> fila;
        std::function<void(const RechazoLectura&)> rechazo;
    };

    virtual ~LectorPlantilla() = default;

    // Where the current row of a template's field rows puts its field for this format; empty
    // when that row maps nothing ("no mapeado").
    virtual QString Fuente(const dataset::MemTable& campos) const = 0;
    // Reads the whole file (its bytes converted from UTF-8 first when conversionUtf8), handing each
    // row to the destination: a row whose shape or characters are wrong goes to its refusals. A
    // file that cannot be read or decoded is a core::IoError, one whose reading cannot go on a
    // core::FormatError; the rows handed over before it must then be dropped.
    virtual void Lee(const QString& fichero, bool conversionUtf8, const FormatosPlantilla& formatos, const QList<MapaCampo>& mapa,
                     const Destino& destino) const = 0;
};

// The text of an import file as the workstation's code page reads it; with conversionUtf8 its
// bytes are UTF-8, turned into that code page first (characters it lacks become "?").
QString TextoFicheroImportacion(const QString& fichero, bool conversionUtf8);
