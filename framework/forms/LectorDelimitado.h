#pragma once

#include "framework/forms/LectorPlantilla.h"

#include <QtCore/QStringList>

// Delimited text (the template format "CSV"): lines of fields split by the template's delimiter, a
// field enclosed in the quote character holding delimiters, line breaks and doubled quotes; each
// field of the map taken from its column number, counted from 1. A line whose quote never closes,
// one that lacks a mapped column and one whose mapped text holds a control character are refused;
// a quote opened on the last line that never closes ends the reading (the file may be cut short).
class LectorDelimitado : public LectorPlantilla {
public:
    QString Fuente(const dataset::MemTable& campos) const override;
    void Lee(const QString& fichero, bool conversionUtf8, const FormatosPlantilla& formatos, const QList<MapaCampo>& mapa,
             const Destino& destino) const override;

    // One line of the text: the line of the file it starts on (from 1), its fields, and the column
    // (from 1) of a quote that never closes, its fields then those read before it (0: none).
    struct Linea {
        qsizetype numero = 0;
        QStringList campos;
        int sinCerrar = 0;
    };
    // The fields of each line of the text.
    static QList<QStringList> Divide(const QString& texto, QChar delimitador, QChar acotacion);
    // The same lines handed over one by one as they are split. After a quote that never closes the
    // reading goes on at the line after the one it opened on; when nothing but blanks follows, the
    // split ends with a core::FormatError.
    static void Divide(const QString& texto, QChar delimitador, QChar acotacion, const std::function<void(const Linea&)>& linea);

    // Whether a character is a control character that no text of a file may hold (tab and line
    // breaks may).
    static bool EsControl(QChar c);
};
