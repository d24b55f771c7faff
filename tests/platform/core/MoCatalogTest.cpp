/*
 * Tests MoCatalog with binary message catalogues from two sources: kPo and similar texts compiled
 * by msgfmt, and files laid out byte by byte by buildMo. The compiled ones cover lookups,
 * charsets, byte order and loading from disk. The hand-made ones allow exact control of offsets,
 * so single fields can be damaged or odd entries added. Damaged input has to end in FormatError,
 * while a file that cannot be read gives IoError.
 */
#include "platform/core/MoCatalog.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Exception.h"

#include "tests/support/PythonRunner.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

using core::FormatError;
using core::MoCatalog;

namespace {

using testsupport::s;

// Besides the header this holds seven messages, of which five can be looked up. The one with a
// context and the one with an empty translation do not count, which is where the expected size of
// 5 comes from.
const char* const kPo = R"po(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "Cancelar"
msgstr "Cancel"

msgid "¿Desea eliminar el registro activo?"
msgstr "Delete the active record?"

msgid "El campo '%s' debe tener un valor"
msgstr "The field '%s' must have a value"

msgid "Se ha detectado una nueva versión del programa.\nSe procederá a cerrar la aplicación"
msgstr "A new version was found.\nThe application will close"

msgctxt "menu"
msgid "Cerrar"
msgstr "Close (menu)"

msgid "Fichero"
msgid_plural "Ficheros"
msgstr[0] "File"
msgstr[1] "Files"

msgid "Sin traducir"
msgstr ""
)po";

// Compiles .po text with msgfmt into a file of the folder; returns the .mo bytes.
QByteArray compile(const testsupport::TempDir& dir, const QByteArray& po, const QString& mo = QStringLiteral("a.mo"))
{
    const QString poName = dir.write(QStringLiteral("src/source.po"), po);
    const QString moName = dir.file(mo);
    // msgfmt does not create folders, so the one for the output has to exist before it runs.
    QDir().mkpath(QFileInfo(moName).absolutePath());
    QByteArray err;
    const int rc = testsupport::runProgram(QStringLiteral("msgfmt"), {QStringLiteral("-o"), moName, poName}, nullptr, &err);
    EXPECT_EQ(rc, 0) << err.toStdString();
    return dir.read(mo);
}

// Reads one little-endian field. The offset must leave four bytes inside mo, as no bound is
// checked here.
quint32 word(const QByteArray& mo, qsizetype offset)
{
    return qFromLittleEndian<quint32>(mo.constData() + offset);
}

// The same catalogue in the other byte order: header, both string tables and the hash table.
QByteArray byteSwapped(const QByteArray& mo)
{
    // Writes go to the copy while word() keeps reading the untouched input, so counts and offsets
    // remain readable after their own fields have been swapped.
    QByteArray out = mo;
    auto swapAt = [&](qsizetype offset) {
        qToBigEndian<quint32>(word(mo, offset), out.data() + offset);
    };
    const quint32 n = word(mo, 8);
    // The header is seven 32-bit words: magic, revision, count, the offsets of both string tables,
    // then hash table size and offset.
    for (qsizetype i = 0; i < 7; ++i)
        swapAt(i * 4);
    // A table has a length and an offset for each string, hence n * 2 words. The strings
    // themselves are plain bytes and need no swapping.
    for (const qsizetype table : {qsizetype(word(mo, 12)), qsizetype(word(mo, 16))}) {
        for (qsizetype i = 0; i < qsizetype(n) * 2; ++i)
            swapAt(table + i * 4);
    }
    for (qsizetype i = 0; i < qsizetype(word(mo, 20)); ++i)
        swapAt(word(mo, 24) + i * 4);
    return out;
}

// A little-endian catalogue without hash table holding exactly the given byte strings.
QByteArray buildMo(const std::vector<std::pair<QByteArray, QByteArray>>& entries)
{
    // The layout is header, table of originals, table of translations, then the strings. With two
    // entries the originals start at 28, the translations at 44 and the strings at 60. Entries are
    // written in the order given, without sorting.
    const quint32 n = quint32(entries.size());
    // Zero filling also sets the revision and the hash table size and offset, which are not
    // written below.
    QByteArray header(28, '\0');
    QByteArray tables(qsizetype(n) * 16, '\0');
    QByteArray strings;
    const quint32 base = 28 + n * 16;
    auto put = [](QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); };
    put(header, 0, 0x950412de);
    put(header, 8, n);
    put(header, 12, 28);
    put(header, 16, 28 + n * 8);
    // Side 0 fills the originals and side 1 the translations, which follow directly. With n = 2,
    // the first translation is slot 2, byte 16 of the tables and byte 44 of the file.
    for (int side = 0; side < 2; ++side) {
        for (quint32 i = 0; i < n; ++i) {
            const QByteArray& text = side == 0 ? entries[i].first : entries[i].second;
            put(tables, (side * n + i) * 8, quint32(text.size()));
            // The offset has to be taken before the text is appended, while strings.size() is
            // still the position where it will start.
            put(tables, (side * n + i) * 8 + 4, base + quint32(strings.size()));
            strings += text;
            // The terminator is stored but not counted in the length written above.
            strings += '\0';
        }
    }
    return header + tables + strings;
}

QByteArray utf8Header(const char* charset = "UTF-8")
{
    return QByteArray("Content-Type: text/plain; charset=") + charset + "\n";
}

} // namespace

TEST(MoCatalogTest, FindsCompiledMessages)
{
    testsupport::TempDir dir;
    const MoCatalog catalog = MoCatalog::fromBytes(compile(dir, kPo));
    EXPECT_EQ(catalog.find(s("Cancelar")), s("Cancel"));
    EXPECT_EQ(catalog.find(s("¿Desea eliminar el registro activo?")), s("Delete the active record?"));
    EXPECT_EQ(catalog.find(s("El campo '%s' debe tener un valor")), s("The field '%s' must have a value"));
    EXPECT_EQ(catalog.find(s("Se ha detectado una nueva versión del programa.\nSe procederá a cerrar la aplicación")),
              s("A new version was found.\nThe application will close"));
    // A plural message is stored as singular and plural joined by a NUL, and so are its
    // translations. Only the first part serves as key and as result, so the plural form is not
    // found on the next line.
    EXPECT_EQ(catalog.find(s("Fichero")), s("File"));
    EXPECT_FALSE(catalog.find(s("Ficheros")));
    // A message with a context is stored under the context, byte 0x04 and the text, so the bare
    // text must not match it.
    EXPECT_FALSE(catalog.find(s("Cerrar")));
    EXPECT_FALSE(catalog.find(s("Sin traducir")));
    EXPECT_FALSE(catalog.find(s("cancelar")));
    // The catalogue header is stored under the empty text and must not come back as a translation.
    EXPECT_FALSE(catalog.find(QString()));
    EXPECT_EQ(catalog.size(), 5);
}

TEST(MoCatalogTest, HonoursTheCharset)
{
    const struct {
        const char* charset;
        QByteArray (*encode)(const QString&);
    } table[] = {
        {"ISO-8859-1", [](const QString& t) { return t.toLatin1(); }},
        {"CP1252", [](const QString& t) { return core::Cp1252::encode(t); }},
        {"WINDOWS-1252", [](const QString& t) { return core::Cp1252::encode(t); }},
        {"UTF-8", [](const QString& t) { return t.toUtf8(); }},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.charset);
        // ISO-8859-1 has no en dash, curly quotes or euro sign, so its row uses a plainer text. In
        // the two Windows-1252 rows these characters are bytes between 0x80 and 0x9F, which a
        // Latin-1 decoder would turn into control characters.
        const bool latin1 = QByteArray(t.charset) == "ISO-8859-1";
        const QString key = s("Configuración de la conexión");
        const QString text = latin1 ? s("Paramètres de connexion") : s("Paramètres de connexion – ‘€’");
        // The source is joined as bytes because its texts are already in the row's charset. The
        // doubled backslash leaves a \n escape in the file for msgfmt to interpret.
        const QByteArray po = QByteArray("msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=") + t.charset
                              + "\\n\"\n\nmsgid \"" + t.encode(key) + "\"\nmsgstr \"" + t.encode(text) + "\"\n";
        testsupport::TempDir dir;
        const MoCatalog catalog = MoCatalog::fromBytes(compile(dir, po));
        EXPECT_EQ(catalog.find(key), text);
    }
    // Without a header the text is UTF-8.
    const MoCatalog bare = MoCatalog::fromBytes(buildMo({{"Acci\xC3\xB3n", "Action \xE2\x82\xAC"}}));
    EXPECT_EQ(bare.find(s("Acción")), s("Action €"));
}

TEST(MoCatalogTest, ReadsBigEndian)
{
    testsupport::TempDir dir;
    const QByteArray little = compile(dir, kPo);
    const QByteArray big = byteSwapped(little);
    // Makes sure the helper really changed the byte order, as otherwise the test would only repeat
    // the little-endian case.
    ASSERT_NE(big, little);
    ASSERT_EQ(big.left(4), QByteArray("\x95\x04\x12\xde"));
    const MoCatalog catalog = MoCatalog::fromBytes(big);
    EXPECT_EQ(catalog.size(), 5);
    EXPECT_EQ(catalog.find(s("¿Desea eliminar el registro activo?")), s("Delete the active record?"));
    EXPECT_EQ(catalog.find(s("Fichero")), s("File"));
}

TEST(MoCatalogTest, EveryTruncationIsAFormatError)
{
    testsupport::TempDir dir;
    const QByteArray mo = compile(dir, kPo);
    ASSERT_GT(mo.size(), 100);
    for (const QByteArray& whole : {mo, byteSwapped(mo)}) {
        // The prefixes run from the empty one to the one that lacks just the last byte, and both
        // byte orders are covered.
        for (qsizetype n = 0; n < whole.size(); ++n)
            EXPECT_THROW(MoCatalog::fromBytes(whole.left(n)), FormatError) << n;
    }
}

TEST(MoCatalogTest, MalformedCataloguesAreFormatErrors)
{
    // In this file Cancelar is entry 1, so its length is at 28 + 8 and its offset at 28 + 12. The
    // patches below rely on that layout.
    const QByteArray good = buildMo({{"", utf8Header()}, {"Cancelar", "Cancel"}});
    ASSERT_EQ(MoCatalog::fromBytes(good).find(s("Cancelar")), s("Cancel"));
    // Each call starts from a fresh copy of the good file, so a case has a single changed field.
    auto patched = [&](qsizetype offset, quint32 value) {
        QByteArray b = good;
        qToLittleEndian<quint32>(value, b.data() + offset);
        return b;
    };
    QByteArray unterminated = good;
    // The last byte is the NUL that ends the final translation.
    unterminated[unterminated.size() - 1] = 'x';
    // Every entry points into one long string: decoding it once per entry would take time
    // quadratic in the size of the file.
    QByteArray shared;
    {
        // The file has 33,029 bytes, but its 4,000 table slots of 1,000 bytes each claim 4,000,000
        // bytes of text.
        const quint32 n = 2000, base = 28 + n * 16;
        shared = QByteArray(28 + qsizetype(n) * 16, '\0') + QByteArray(1000, 'a') + '\0';
        auto put = [&](qsizetype at, quint32 v) { qToLittleEndian<quint32>(v, shared.data() + at); };
        put(0, 0x950412de);
        put(8, n);
        put(12, 28);
        put(16, 28 + n * 8);
        // The two tables are adjacent, so one loop over 2 * n slots fills both.
        for (quint32 i = 0; i < 2 * n; ++i) {
            put(28 + qsizetype(i) * 8, 1000);
            put(28 + qsizetype(i) * 8 + 4, base);
        }
    }
    // Some values are chosen to wrap in 32-bit arithmetic. A table at 0xFFFFFFF8 with its 16 bytes
    // would end at 8, and 0x40000000 hash slots of 4 bytes would come to 0, so both would seem to
    // fit.
    const struct {
        const char* name;
        QByteArray bytes;
    } table[] = {
        {"empty", {}},
        {"text", QByteArray(64, 'a')},
        {"wrong magic", patched(0, 0x12345678)},
        {"unknown revision", patched(4, 0x00020000)},
        {"huge count", patched(8, 0xFFFFFFFF)},
        {"originals beyond the end", patched(12, 0x7FFFFFF0)},
        {"translations beyond the end", patched(16, 0xFFFFFFF8)},
        {"hash table beyond the end", patched(20, 0x40000000)},
        {"string offset beyond the end", patched(28 + 12, 0xFFFFFFFF)},
        {"string length beyond the end", patched(28 + 8, 0xFFFFFFFF)},
        {"string not terminated", unterminated},
        {"invalid UTF-8", buildMo({{"", utf8Header()}, {"Cancelar", "Can\xFF\xFE"}})},
        {"unsupported charset", buildMo({{"", utf8Header("KOI8-R")}, {"Cancelar", "Cancel"}})},
        {"strings sharing their bytes", shared},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.name);
        // The exception is caught by hand so that its message can be checked too. An exception of
        // another type is not caught here and fails the test.
        try {
            MoCatalog::fromBytes(t.bytes);
            ADD_FAILURE() << "no exception";
        } catch (const FormatError& e) {
            EXPECT_TRUE(e.message().contains(u"not a valid message catalogue")) << e.what();
        }
    }
    // Major revision 1 with minor 1 is accepted, unlike major revision 2 in the table. The size is
    // 1 because the header entry is not counted.
    EXPECT_EQ(MoCatalog::fromBytes(patched(4, 0x00010001)).size(), 1);
}

TEST(MoCatalogTest, CorruptedBytesNeverCrash)
{
    testsupport::TempDir dir;
    const QByteArray mo = compile(dir, kPo);
    // The fixed seed gives the same damage on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(412);
    std::uniform_int_distribution<qsizetype> position(0, mo.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    int rejected = 0;
    for (int i = 0; i < 5000; ++i) {
        QByteArray bytes = mo;
        // Overwrites one to four bytes, depending on the round. A byte may land on the same place
        // twice or keep its value.
        for (int k = 0; k < 1 + i % 4; ++k)
            bytes[position(random)] = char(byte(random));
        // Both outcomes are accepted, since damage inside a text can still leave a valid
        // catalogue. Only a crash or another exception type fails, and the count below shows that
        // some damage was noticed.
        try {
            MoCatalog::fromBytes(bytes);
        } catch (const FormatError&) {
            ++rejected;
        }
    }
    EXPECT_GT(rejected, 0);
}

TEST(MoCatalogTest, SkipsEmptyTranslations)
{
    // Texts with an embedded NUL need an explicit length, or QByteArray would stop at the NUL.
    // Plural has an empty first form and is skipped although its second form has text. That leaves
    // Lleno and Uno, hence the size of 2.
    const MoCatalog catalog = MoCatalog::fromBytes(buildMo({
        {"", utf8Header()},
        {"Vac\xC3\xADo", ""},
        {"Plural", QByteArray("\0Otros", 6)},
        {"Lleno", "Full"},
        {QByteArray("Uno\0Varios", 10), QByteArray("One\0Several", 11)},
        {"ctx\x04Lleno", "Full (ctx)"},
    }));
    EXPECT_FALSE(catalog.find(s("Vacío")));
    EXPECT_FALSE(catalog.find(s("Plural")));
    EXPECT_EQ(catalog.find(s("Lleno")), s("Full"));
    EXPECT_EQ(catalog.find(s("Uno")), s("One"));
    EXPECT_EQ(catalog.size(), 2);
}

TEST(MoCatalogTest, LoadsFiles)
{
    testsupport::TempDir dir;
    compile(dir, kPo, QStringLiteral("locale/en/LC_MESSAGES/default.mo"));
    const MoCatalog catalog = MoCatalog::load(dir.file(QStringLiteral("locale/en/LC_MESSAGES/default.mo")));
    EXPECT_EQ(catalog.find(s("Cancelar")), s("Cancel"));
    EXPECT_THROW(MoCatalog::load(dir.file(QStringLiteral("missing.mo"))), core::IoError);
    // A folder in place of a file counts as a read failure, not as a malformed catalogue.
    EXPECT_THROW(MoCatalog::load(dir.path()), core::IoError);
    const QString bad = dir.write(QStringLiteral("bad.mo"), "garbage");
    try {
        MoCatalog::load(bad);
        ADD_FAILURE() << "no exception";
    } catch (const FormatError& e) {
        // The message must name the file, which only load() can know, as fromBytes() sees just the
        // contents.
        EXPECT_TRUE(e.message().contains(bad)) << e.what();
    }
}
