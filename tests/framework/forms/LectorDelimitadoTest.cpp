// The delimited-text reader on real files: quoted delimiters, quotes and line breaks, the skipped
// title rows, a column the line lacks, and the UTF-8 switch.
#include "framework/forms/LectorDelimitado.h"
#include "framework/forms/LectoresPlantilla.h"

#include "platform/core/Exception.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QList<LectorPlantilla::Fila> leeDelimitado(const QString& fichero, bool conversion, int salta, const QList<MapaCampo>& mapa,
                                           QList<RechazoLectura>* rechazos = nullptr)
{
    FormatosPlantilla f;
    f.delimitador = u';';
    f.acotacion = u'"';
    f.saltaFilas = salta;
    QList<LectorPlantilla::Fila> filas;
    LectorDeFormato(u"CSV"_s)->Lee(fichero, conversion, f, mapa,
                                   {[&](const LectorPlantilla::Fila& fila, qsizetype) { filas.append(fila); },
                                    [&](const RechazoLectura& r) {
                                        if (rechazos)
                                            rechazos->append(r);
                                    }});
    return filas;
}

} // namespace

TEST(LectorDelimitado, QuotedFieldsKeepTheirDelimitersQuotesAndLineBreaks)
{
    struct Case {
        const char* texto;
        QList<QStringList> lineas;
    };
    const Case cases[] = {
        {"a;b;c", {{u"a"_s, u"b"_s, u"c"_s}}},
        {"\"a;b\";c\r\nd;\"e\"\"f\"", {{u"a;b"_s, u"c"_s}, {u"d"_s, u"e\"f"_s}}},
        {"\"dos\nlíneas\";x\n\n;y\n", {{u"dos\nlíneas"_s, u"x"_s}, {QString(), u"y"_s}}},
        {"a;;\n\"\"", {{u"a"_s, QString(), QString()}, {QString()}}},
        // Lone carriage returns end lines; text before and after a quoted part is one field.
        {"uno\rdos tres;cu\"a;t\"ro\r", {{u"uno"_s}, {u"dos tres"_s, u"cua;tro"_s}}},
        {"\"\"\"\";x\"\"y", {{u"\""_s, u"xy"_s}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(LectorDelimitado::Divide(QString::fromUtf8(c.texto), u';', u'"'), c.lineas);
    }
    // Without a quote character the quote is text.
    EXPECT_EQ(LectorDelimitado::Divide(u"\"a;b\""_s, u';', QChar()), (QList<QStringList>{{u"\"a"_s, u"b\""_s}}));
}

TEST(LectorDelimitado, EachMappedFieldTakesItsColumnAfterTheSkippedRows)
{
    testsupport::TempDir dir;
    const QString fichero = dir.write(u"eventos.csv"_s, "Código;Obs;Grave\r\n954;\"Llamar; urgente\";S\r\n955;Sin columna grave\r\n956;Sin grave;\r\n");
    const QList<MapaCampo> mapa{{u"T_OBS"_s, u"2"_s}, {u"V_COD"_s, u"1"_s}, {u"B_GRAVE"_s, u"3"_s}};
    QList<RechazoLectura> rechazos;
    const QList<LectorPlantilla::Fila> filas = leeDelimitado(fichero, false, 1, mapa, &rechazos);
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0], (LectorPlantilla::Fila{{u"T_OBS"_s, u"Llamar; urgente"_s}, {u"V_COD"_s, u"954"_s}, {u"B_GRAVE"_s, u"S"_s}}));
    EXPECT_EQ(filas[1], (LectorPlantilla::Fila{{u"T_OBS"_s, u"Sin grave"_s}, {u"V_COD"_s, u"956"_s}, {u"B_GRAVE"_s, QString()}}));
    // A line that lacks a mapped column is refused at the first one it lacks.
    EXPECT_EQ(rechazos, (QList<RechazoLectura>{{3, 3, u"la línea tiene 2 columnas"_s}}));
    EXPECT_EQ(leeDelimitado(fichero, false, 0, mapa).size(), 3);
}

// A quote that never closes refuses its line and the reading goes on at the next; on the last line
// it ends the reading. Control characters of a mapped text refuse its line; a line's number is the
// one it starts on, line breaks inside quotes counted.
TEST(LectorDelimitado, BrokenLinesAreRefusedWithTheirLineAndColumn)
{
    struct Case {
        const char* nombre;
        const char* texto;
        QStringList codigos;
        QList<RechazoLectura> rechazos;
    };
    const Case cases[] = {
        {"an unclosed quote in the middle", "1;uno\n2;\"dos\n3;tres\n4;\"cua\ntro\";x\n5;cinco\n",
         {u"1"_s, u"3"_s, u"4"_s, u"5"_s},
         {{2, 2, u"comillas sin cerrar"_s}}},
        {"an unclosed quote among quoted fields", "1;\"a\";x\n2;\"b;x\n3;\"c\";x\n4;\"d\";x\n", {u"1"_s, u"3"_s, u"4"_s},
         {{2, 2, u"comillas sin cerrar"_s}}},
        {"a quoted line break moves the lines on", "1;\"a\r\nb\"\r\n2;\"c\r\n3;d\r\n",
         {u"1"_s, u"3"_s},
         {{3, 2, u"comillas sin cerrar"_s}}},
        {"control characters", "1;bi\x01" "en\n2;tab\tbien\n3;\x7f\n", {u"2"_s},
         {{1, 2, u"carácter de control"_s}, {3, 2, u"carácter de control"_s}}},
    };
    testsupport::TempDir dir;
    const QList<MapaCampo> mapa{{u"V_COD"_s, u"1"_s}, {u"T_OBS"_s, u"2"_s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        QList<RechazoLectura> rechazos;
        QStringList codigos;
        for (const LectorPlantilla::Fila& f : leeDelimitado(dir.write(u"f.csv"_s, c.texto), false, 0, mapa, &rechazos))
            codigos.append(f.value(0).second);
        EXPECT_EQ(codigos, c.codigos);
        EXPECT_EQ(rechazos, c.rechazos);
    }
    for (const char* alFinal : {"1;uno\n2;\"dos", "1;uno\n2;\"dos\r\n\r\n", "1;\"uno\n2;dos\"\n3;\"tres\n"}) {
        SCOPED_TRACE(alFinal);
        EXPECT_THROW(leeDelimitado(dir.write(u"f.csv"_s, alFinal), false, 0, mapa), core::FormatError);
    }
}

TEST(LectorDelimitado, TheUtf8SwitchDecidesHowTheBytesAreRead)
{
    testsupport::TempDir dir;
    const QString utf8 = dir.write(u"utf8.csv"_s, QString(u"954;Señal en el portón"_s).toUtf8());
    const QString ansi = dir.write(u"ansi.csv"_s, QByteArray("954;Se\xf1" "al"));
    const QList<MapaCampo> mapa{{u"T_OBS"_s, u"2"_s}};
    EXPECT_EQ(leeDelimitado(utf8, true, 0, mapa).value(0).value(0).second, u"Señal en el portón"_s);
    // Off, the bytes are the workstation's code page: UTF-8 shows as two characters each.
    EXPECT_EQ(leeDelimitado(utf8, false, 0, mapa).value(0).value(0).second, u"SeÃ±al en el portÃ³n"_s);
    EXPECT_EQ(leeDelimitado(ansi, false, 0, mapa).value(0).value(0).second, u"Señal"_s);
    // Bytes that are no UTF-8 cannot be converted: the read fails.
    EXPECT_THROW(leeDelimitado(ansi, true, 0, mapa), core::IoError);
    EXPECT_THROW(leeDelimitado(dir.file(u"no-existe.csv"_s), false, 0, mapa), core::IoError);
}
