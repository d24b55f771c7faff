#pragma once

#include "framework/forms/LectorPlantilla.h"

// Delimited text (the template format "CSV"): lines of fields split by the template's delimiter, a
// field enclosed in the quote character holding delimiters, line breaks and doubled quotes; each
// field of the map taken from its column number, counted from 1.
class LectorDelimitado : public LectorPlantilla {
public:
    QString Fuente(const dataset::MemTable& campos) const override;
    void Lee(const QString& fichero, bool conversionUtf8, const FormatosPlantilla& formatos, const QList<MapaCampo>& mapa,
             const std::function<void(const Fila&)>& fila) const override;

    // The fields of each line of the text.
    static QList<QStringList> Divide(const QString& texto, QChar delimitador, QChar acotacion);
    // The same lines handed over one by one as they are split.
    static void Divide(const QString& texto, QChar delimitador, QChar acotacion, const std::function<void(const QStringList&)>& linea);
};
