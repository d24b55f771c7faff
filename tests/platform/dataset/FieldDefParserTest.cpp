/*
 * Checks the parser that turns a compact text of column declarations into a list of fields. Each
 * declaration gives a name, a type code, optional marks, then an optional default and label. The
 * tests read the resulting fields by position, so their indexes follow the order of the
 * declarations in the text. Bad input must raise a format error that tells where the problem is.
 */
#include "platform/dataset/FieldDefParser.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>

using dataset::Field;
using dataset::FieldDefParser;
using dataset::FieldFlag;
using dataset::FieldType;

// One text holds all the samples, so inserting a declaration shifts the index of each one after
// it. The semicolon separates columns and the final full stop ends the text.
TEST(FieldDefParserTest, ReadsEveryTypeAndMark)
{
    const QList<Field> fields = FieldDefParser::parse(QString::fromUtf8(
        "`I_COD` ai KR label \"Código del anuncio\"; `V_COD_USU` t5; `D_FECHA_HORA` dt; `V_ANUNCIO` m; "
        "`B_TODAS` b1 R; `B_NO` b0 R; `B_X` b; `I_DIAS_FIJO` i default \"0\"; `RV_VERSION` li; `F_PESO` r R default \"0\"; "
        "`U_GUID` g; `IM_IMAGEN` bl; `CF_CERO` u C default \"0\"; `LV_DES` t30 L; `CV_X` t250 C; "
        "`V_COD_CLI` t5 KR default \" \" label \"Cód. cliente\"; `D_FECHA` dt KR default \"0\"; `V_NOM_CLI` t60 N; "
        "`B_MODIFICADO` b1 RN."));
    ASSERT_EQ(fields.size(), 19);

    EXPECT_EQ(fields[0].name(), QStringLiteral("I_COD"));
    EXPECT_EQ(fields[0].type(), FieldType::AutoInc);
    EXPECT_TRUE(fields[0].isKey());
    EXPECT_TRUE(fields[0].isRequired());
    EXPECT_EQ(fields[0].displayLabel(), QString::fromUtf8("Código del anuncio"));

    EXPECT_EQ(fields[1].type(), FieldType::String);
    EXPECT_EQ(fields[1].size(), 5);
    // Without a label, the column's name is what is displayed.
    EXPECT_EQ(fields[1].displayLabel(), QStringLiteral("V_COD_USU"));
    EXPECT_TRUE(fields[1].defaultValue().isUnassigned());
    EXPECT_EQ(fields[2].type(), FieldType::DateTime);
    EXPECT_EQ(fields[3].type(), FieldType::Memo);

    EXPECT_EQ(fields[4].type(), FieldType::Boolean);
    // The digit after b is the default: b1 gives true, b0 gives false, and a bare b leaves the
    // default unassigned, which is not the same as false.
    EXPECT_EQ(fields[4].defaultValue(), core::Variant(true));
    EXPECT_EQ(fields[5].defaultValue(), core::Variant(false));
    EXPECT_TRUE(fields[6].defaultValue().isUnassigned());

    EXPECT_EQ(fields[7].type(), FieldType::Integer);
    EXPECT_EQ(fields[7].defaultValue(), core::Variant(0));
    EXPECT_EQ(fields[8].type(), FieldType::LargeInt);
    // The declaration of RV_VERSION carries no mark, yet the field is stored and not logged.
    EXPECT_TRUE(fields[8].has(FieldFlag::NotLogged));
    EXPECT_TRUE(fields[8].isStored());
    EXPECT_FALSE(fields[8].isLogged());
    EXPECT_EQ(fields[9].type(), FieldType::Float);
    // The quoted default is converted to the field's own type: the same "0" is an integer 0 in
    // field 7, 0.0 here and the date of serial value 0 in field 16.
    EXPECT_EQ(fields[9].defaultValue(), core::Variant(0.0));
    EXPECT_EQ(fields[10].type(), FieldType::Guid);
    EXPECT_EQ(fields[11].type(), FieldType::Blob);
    EXPECT_EQ(fields[12].type(), FieldType::Variant);
    EXPECT_TRUE(fields[12].isCalculated());
    EXPECT_FALSE(fields[12].isStored());
    EXPECT_TRUE(fields[13].isLookup());
    EXPECT_FALSE(fields[13].isLogged());
    EXPECT_TRUE(fields[14].isCalculated());

    // A default of one blank is kept as it is; trimming it would turn it into an empty text.
    EXPECT_EQ(fields[15].defaultValue(), core::Variant(QStringLiteral(" ")));
    EXPECT_EQ(fields[15].displayLabel(), QString::fromUtf8("Cód. cliente"));
    EXPECT_EQ(fields[16].defaultValue(), core::Variant(core::DateTime(0.0)));

    // Streamed and stored, but its changes are not sent.
    for (int i : {17, 18}) {
        EXPECT_TRUE(fields[i].isStored()) << i;
        EXPECT_FALSE(fields[i].isLogged()) << i;
    }
    EXPECT_TRUE(fields[18].isRequired());
    EXPECT_EQ(fields[18].defaultValue(), core::Variant(true));
}

TEST(FieldDefParserTest, EscapesInQuotedTexts)
{
    // The text is escaped twice. The compiler turns \\n into a backslash and an n, and the parser
    // then turns those two characters into one line break.
    const QList<Field> fields = FieldDefParser::parse(QStringLiteral("V_X t20 KR default \"\\n\\t\\t\" label \"a \\\"b\\\" \\\\\""));
    ASSERT_EQ(fields.size(), 1);
    EXPECT_EQ(fields[0].defaultValue(), core::Variant(QStringLiteral("\n\t\t")));
    EXPECT_EQ(fields[0].displayLabel(), QStringLiteral("a \"b\" \\"));
}

TEST(FieldDefParserTest, EmptyTextHasNoColumns)
{
    EXPECT_TRUE(FieldDefParser::parse(QStringLiteral("  ")).isEmpty());
}

TEST(FieldDefParserTest, MalformedDeclarationsNameTheColumnAndPosition)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // Positions count from 1 and point at the start of the offending word. In the first case x9
    // begins at character 17; in the third the position is 10, the start of KZ, although its K
    // alone is a known mark.
    const Case cases[] = {
        {"`V_A` t5; `V_B` x9", "position 17 in column V_B: unknown type \"x9\""},
        {"`V_A` t0", "position 7 in column V_A: bad text size"},
        {"`V_A` t5 KZ", "position 10 in column V_A: unknown mark"},
        {"`V_A` t5 default \"x", "unterminated quoted text"},
        {"`V_A` t5 label \"x\" R", "marks must come before default and label"},
        {"`V_A t5", "expected a closing backtick"},
        {"`V_A` t5 `V_B` t5", "expected \";\" between columns"},
        {"`V_A` t5. `V_B` t5", "text after the final"},
        {"`V_A`", "expected a type"},
        {"`I_A` i default \"abc\"", "bad default"},
        {"`V_A` t5 label \"\"", "empty label"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            FieldDefParser::parse(QString::fromUtf8(c.text));
            // Reached only when parse() accepts the text. It records the failure without throwing,
            // so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const core::FormatError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expected))) << e.message().toStdString();
        }
    }
}
