// How an imported column's text becomes its field's value: the field conversion, the separators
// of numbers, yes and no words, dates by the template's format, and what is left empty.
#include "framework/forms/ConversionImportacion.h"

#include "platform/core/DateTime.h"

#include <QtCore/QDateTime>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(ConversionImportacion, TheFieldConversionTrimsStripsZerosAndPads)
{
    struct Case {
        const char16_t* texto;
        ReglasCampo reglas;
        int tamanno;
        const char16_t* esperado;
    };
    const ReglasCampo ceros{false, true, {}, {}};
    const Case cases[] = {
        {u"0007", ceros, 0, u"7"},      {u"0.50", ceros, 0, u"0.50"}, {u"00", ceros, 0, u"0"},
        {u"0", ceros, 0, u"0"},         {u"  954 ", {true, false, {}, {}}, 10, u"954"},
        {u"954", {true, false, u"L"_s, u"0"_s}, 10, u"0000000954"},   {u"AB", {false, false, u"R"_s, u"*"_s}, 4, u"AB**"},
        {u" x ", {}, 5, u" x "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.texto).toStdString());
        EXPECT_EQ(ConvierteCampo(QString::fromUtf16(c.texto), c.reglas, c.tamanno), QString::fromUtf16(c.esperado));
    }
}

TEST(ConversionImportacion, EachTypeStoresItsValueOrNothing)
{
    FormatosPlantilla f;
    f.verdadero = u"S"_s;
    f.falso = u"N"_s;
    f.sepDecimal = u',';
    f.sepMiles = u'.';
    f.sepFecha = u'/';
    f.sepHora = u':';
    f.formatoFecha = u"dd/MM/yyyy"_s;
    const TCampoModelo real{u"F_PESO"_s, {}, u'F', 8};
    const TCampoModelo entero{u"I_BUL"_s, {}, u'I', 8};
    const TCampoModelo si{u"B_GRAVE"_s, {}, u'B', 10};
    const TCampoModelo texto{u"V_COD"_s, {}, u'S', 4};
    struct Case {
        const TCampoModelo& campo;
        const char16_t* texto;
        core::Variant esperado;
    };
    const Case cases[] = {
        {real, u"1.234", 1234.0},     {real, u"12.5", 12.5},      {real, u"1.234,5", 0.0},     {real, u"3,25", 3.25},
        {real, u"abc", 0.0},          {entero, u"12", 12},        {entero, u"x", 0},           {si, u"S", true},
        {si, u"N", false},            {si, u"quizá", core::Variant::null()},                   {texto, u"ABCDEF", u"ABCD"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.campo.Campo.toStdString() + " " + QString::fromUtf16(c.texto).toStdString());
        const core::Variant v = ValorColumna(QString::fromUtf16(c.texto), c.campo, f, {});
        EXPECT_EQ(v.isNull(), c.esperado.isNull());
        if (!c.esperado.isNull()) {
            EXPECT_EQ(v.toString(), c.esperado.toString());
        }
    }

    const TCampoModelo fecha{u"D_FEC_HORA_ALTA"_s, {}, u'D', 16};
    const core::Variant alta = ValorColumna(u"05/03/2026 10:30"_s, fecha, f, {});
    ASSERT_FALSE(alta.isEmpty());
    EXPECT_EQ(alta.toDateTime().toQDateTime(), QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
    // A date that does not parse by the template's format stores nothing.
    EXPECT_TRUE(ValorColumna(u"mañana"_s, fecha, f, {}).isEmpty());
    EXPECT_TRUE(ValorColumna(QString(), fecha, f, {}).isEmpty());
}
