// The delimited-text reader on real files: quoted delimiters, quotes and line breaks, the skipped
// title rows, a column the line lacks, and the UTF-8 switch.
#include "framework/forms/LectorDelimitado.h"
#include "framework/forms/LectoresPlantilla.h"

#include "platform/core/Exception.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QList<LectorPlantilla::Fila> leeDelimitado(const QString& fichero, bool conversion, int salta, const QList<MapaCampo>& mapa)
{
    FormatosPlantilla f;
    f.delimitador = u';';
    f.acotacion = u'"';
    f.saltaFilas = salta;
    QList<LectorPlantilla::Fila> filas;
    LectorDeFormato(u"CSV"_s)->Lee(fichero, conversion, f, mapa, [&](const LectorPlantilla::Fila& fila) { filas.append(fila); });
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
    const QString fichero = dir.write(u"eventos.csv"_s, "Código;Obs;Grave\r\n954;\"Llamar; urgente\";S\r\n955;Sin columna grave\r\n");
    const QList<MapaCampo> mapa{{u"T_OBS"_s, u"2"_s}, {u"V_COD"_s, u"1"_s}, {u"B_GRAVE"_s, u"3"_s}};
    const QList<LectorPlantilla::Fila> filas = leeDelimitado(fichero, false, 1, mapa);
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0], (LectorPlantilla::Fila{{u"T_OBS"_s, u"Llamar; urgente"_s}, {u"V_COD"_s, u"954"_s}, {u"B_GRAVE"_s, u"S"_s}}));
    EXPECT_EQ(filas[1], (LectorPlantilla::Fila{{u"T_OBS"_s, u"Sin columna grave"_s}, {u"V_COD"_s, u"955"_s}, {u"B_GRAVE"_s, QString()}}));
    EXPECT_EQ(leeDelimitado(fichero, false, 0, mapa).size(), 3);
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
