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
    // The members are, in order, whether to trim, whether to strip leading zeros, the side to pad
    // on and the character to pad with.
    const ReglasCampo ceros{false, true, {}, {}};
    // Stripping stops where a number would lose its form: 0.50 keeps its zero and 00 becomes 0,
    // not empty text. Padding fills up to the field's size: 954 with L, 0 and size 10 gets seven
    // zeros in front, and AB with R, * and size 4 becomes AB**. With no rules the spaces stay.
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

// Each type stores its value; a text that gives none is refused with why, never stored as 0, null
// or cut.
TEST(ConversionImportacion, EachTypeStoresItsValueOrSaysWhyNot)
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
    const TCampoModelo fecha{u"D_FEC_HORA_ALTA"_s, {}, u'D', 16};
    struct Case {
        // A reference, so the field models have to be declared before the table of cases and
        // outlive it.
        const TCampoModelo& campo;
        const char16_t* texto;
        core::Variant esperado;
        const char16_t* motivo;
    };
    // Null is expected both for a refused text, which has a reason, and for a field left empty,
    // which has none.
    const core::Variant nulo = core::Variant::null();
    // With . for thousands and , for decimals, 1.234 gives 1234, while 12.5 and 3,25 keep their
    // fractions and 1.234,5 is refused. Empty text gives 0 for a real and null for a date, both
    // without a reason, and a word that is neither S nor N gives null. 99999999999 is all digits
    // but exceeds 2147483647, the largest 32-bit integer. February has no day 31, so that date is
    // refused with or without a time.
    const Case cases[] = {
        {real, u"1.234", 1234.0, u""},
        {real, u"12.5", 12.5, u""},
        {real, u"3,25", 3.25, u""},
        {real, u"", 0.0, u""},
        {real, u"1.234,5", nulo, u"no es un número: «1.234,5»"},
        {real, u"abc", nulo, u"no es un número: «abc»"},
        {entero, u"12", 12, u""},
        {entero, u" 7 ", 7, u""},
        {entero, u"dos", nulo, u"no es un número: «dos»"},
        {entero, u"2,5", nulo, u"no es un número entero: «2,5»"},
        {entero, u"99999999999", nulo, u"no es un número entero: «99999999999»"},
        {si, u"S", true, u""},
        {si, u"N", false, u""},
        {si, u"quizá", nulo, u""},
        {texto, u"ABCD", u"ABCD"_s, u""},
        {texto, u"ABCDEF", nulo, u"texto de 6 caracteres, el campo admite 4"},
        {fecha, u"", nulo, u""},
        {fecha, u"mañana", nulo, u"fecha u hora no válida: «mañana»"},
        {fecha, u"31/02/2026", nulo, u"fecha u hora no válida: «31/02/2026»"},
        {fecha, u"05/03/2026 25:00", nulo, u"fecha u hora no válida: «05/03/2026 25:00»"},
        {fecha, u"31/02/2026 25:00", nulo, u"fecha u hora no válida: «31/02/2026 25:00»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.campo.Campo.toStdString() + " " + QString::fromUtf16(c.texto).toStdString());
        const ValorImportado v = ValorColumna(QString::fromUtf16(c.texto), c.campo, f, {});
        EXPECT_EQ(v.motivo, QString::fromUtf16(c.motivo));
        EXPECT_EQ(v.valor.isNull(), c.esperado.isNull());
        // Values are compared as text, so a difference in the variant's type alone would not show
        // here.
        if (!c.esperado.isNull()) {
            EXPECT_EQ(v.valor.toString(), c.esperado.toString());
        }
    }

    // A valid date is checked apart from the cases, as a date and time, so the result does not
    // depend on how a variant writes a date as text.
    const ValorImportado alta = ValorColumna(u"05/03/2026 10:30"_s, fecha, f, {});
    ASSERT_TRUE(alta.motivo.isEmpty());
    EXPECT_EQ(alta.valor.toDateTime().toQDateTime(), QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
}
