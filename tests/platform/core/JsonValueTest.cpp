/*
 * Checks the JSON text JsonValue produces: how strings are escaped, how object members are ordered
 * and whether an independent parser accepts the result. The first two tests compare exact output,
 * while the last pipes an object through Python's json module. Strings are treated as Windows-1252
 * bytes, so an escape holds a byte value and not a Unicode code point.
 */
#include "platform/core/JsonValue.h"

#include "platform/core/Cp1252.h"
#include "tests/support/PythonRunner.h"

#include <gtest/gtest.h>

using core::JsonValue;
using namespace Qt::Literals::StringLiterals;

TEST(JsonValue, TextsAreEscapedByteByByte)
{
    const struct {
        QString text;
        QByteArray json;
    } cases[] = {
        {u"Ab09 @!$'()*-._"_s, R"("Ab09 @!$'()*-._")"},
        {u"a,b:c"_s, R"("a\u002Cb\u003Ac")"},
        {u"Málaga"_s, R"("M\u00E1laga")"},
        {u"€ ñ Ç"_s, R"("\u0080 \u00F1 \u00C7")"},
        {u"\"\\"_s, R"("\"\\")"},
        {u"\b\t\n\f\r"_s, R"("\b\t\n\f\r")"},
        {u"\x01"_s, R"("\u0001")"},
        {u"a/b</c"_s, R"("a/b\u003C\/c")"},
        {u"#%&+;=>?[]^`{|}~"_s, R"("\u0023\u0025\u0026\u002B\u003B\u003D\u003E\u003F\u005B\u005D\u005E\u0060\u007B\u007C\u007D\u007E")"},
        {u"Ω"_s, R"("\u003F")"}, // outside the code page
        {QString(), R"("")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(JsonValue::quote(c.text), c.json);
    }
}

TEST(JsonValue, ObjectsKeepInsertionOrderAndRewrittenMembersKeepTheirPlace)
{
    JsonValue o = JsonValue::object();
    o.insert(u"zeta"_s, 1);
    o.insert(u"alfa"_s, true);
    o.insert(u"medio"_s, u"x"_s);
    // Inserting an existing name replaces its value in place, so the output still starts with zeta
    // and lista keeps index 3.
    o.insert(u"zeta"_s, -42);
    JsonValue list = JsonValue::array();
    list.append(u"001"_s);
    list.append(JsonValue::object());
    o.insert(u"lista"_s, list);
    o.insert(u"vacia"_s, JsonValue::array());
    o.insert(u"no"_s, false);
    o.insert(u"nada"_s, JsonValue());
    EXPECT_EQ(o.toJson(), R"({"zeta":-42,"alfa":true,"medio":"x","lista":["001",{}],"vacia":[],"no":false,"nada":null})");
    ASSERT_NE(o.value(u"zeta"_s), nullptr);
    EXPECT_EQ(o.value(u"zeta"_s)->toInteger(), -42);
    EXPECT_EQ(o.value(u"Zeta"_s), nullptr);
    EXPECT_EQ(o.nameAt(3), u"lista"_s);

    o.clear();
    EXPECT_EQ(o.toJson(), "{}");
    // This value is -(2^53) - 1, which a double cannot hold, so it passes only while integers stay
    // 64-bit all the way to the text.
    EXPECT_EQ(JsonValue(qint64(-9007199254740993)).toJson(), "-9007199254740993");
}

TEST(JsonValue, PythonReadsTheEscapedTexts)
{
    JsonValue o = JsonValue::object();
    const QString texts[] = {u"Calle Mayor, 3: 1º/2ª"_s, u"<\\/\"\t\n>"_s, u"ÁÉÍÓÚ üñ"_s, u"100% & más"_s};
    for (int i = 0; i < 4; ++i)
        o.insert(u"t%1"_s.arg(i), texts[i]);
    // Latin-1 turns each code point up to U+00FF back into the byte of the same value. Hex output
    // keeps tabs, newlines and equals signs in the texts from breaking the line format.
    const QByteArray out = testsupport::runPython(
        "import sys, json\n"
        "d = json.loads(sys.stdin.read())\n"
        "for k, v in d.items():\n"
        "    sys.stdout.write(k + '=' + v.encode('latin-1').hex() + '\\n')\n",
        {}, o.toJson());
    const QList<QByteArray> lines = out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Each \u00XX stands for one byte of the Windows-1252 text.
        EXPECT_EQ(lines[i], "t" + QByteArray::number(i) + '=' + core::Cp1252::encode(texts[i]).toHex());
    }
}
