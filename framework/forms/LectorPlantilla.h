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

// A reader of the files of one template format. The import window builds the field map from the
// template's field rows (Fuente of each), then hands every row the reader yields to its table.
class LectorPlantilla {
public:
    // A row: the text of each mapped field, in the map's order.
    using Fila = QList<std::pair<QString, QString>>;

    virtual ~LectorPlantilla() = default;

    // Where the current row of a template's field rows puts its field for this format; empty
    // when that row maps nothing ("no mapeado").
    virtual QString Fuente(const dataset::MemTable& campos) const = 0;
    // Reads the file (its bytes converted from UTF-8 first when conversionUtf8), handing each row
    // to fila. A file that cannot be read or decoded is a core::IoError.
    virtual void Lee(const QString& fichero, bool conversionUtf8, const FormatosPlantilla& formatos, const QList<MapaCampo>& mapa,
                     const std::function<void(const Fila&)>& fila) const = 0;
};

// The text of an import file as the workstation's code page reads it; with conversionUtf8 its
// bytes are UTF-8, turned into that code page first (characters it lacks become "?").
QString TextoFicheroImportacion(const QString& fichero, bool conversionUtf8);
