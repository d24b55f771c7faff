/*
 * Checks an INI file that is edited in place: reads, writes and deletions work on the file's own
 * lines, so comments, malformed lines and order survive. Names match without regard to case, and
 * the first of duplicate sections or keys answers. Text is Windows-1252 with CRLF line ends on
 * output, whatever ends the input had. Tables compare exact bytes after edits, a random walk
 * compares the edited object with a fresh parse of its own bytes, and Python's configparser reads
 * a saved file as an outside reference. The last tests cover saving, missing folders and I/O
 * errors.
 */
#include "platform/core/IniFile.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Exception.h"

#include "tests/support/PythonRunner.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <random>

using core::IniFile;

namespace {

using testsupport::s;

// INI bytes written in UTF-8 source text, as the file holds them (Windows-1252).
QByteArray cp(const char* utf8)
{
    // Accented letters take two bytes in the UTF-8 source but one in the file, so a plain literal
    // would not match the expected bytes.
    return core::Cp1252::encode(s(utf8));
}

// One row of a table: the bytes to start from, the calls to make on them, and the exact bytes that
// must result.
struct Edit {
    const char* name;
    QByteArray before;
    std::function<void(IniFile&)> edit;
    QByteArray after;
};

} // namespace

TEST(IniFileTest, EditsGiveExactBytes)
{
    const Edit table[] = {
        {"new file", {}, [](IniFile& f) { f.writeString(s("General"), s("Idioma"), s("es")); },
         "[General]\r\nIdioma=es\r\n"},
        {"new key goes after the section's last key, before its blank lines",
         "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n",
         [](IniFile& f) { f.writeString(s("A"), s("z"), s("3")); },
         "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        {"new key skips comments and malformed lines after the last key", "[A]\r\nx=1\r\n;nota\r\nbasura\r\n[B]\r\n",
         [](IniFile& f) { f.writeString(s("a"), s("y"), s("2")); },
         "[A]\r\nx=1\r\ny=2\r\n;nota\r\nbasura\r\n[B]\r\n"},
        {"new key in a section without keys", "[A]\r\n;c\r\n\r\n[B]\r\nk=1\r\n",
         [](IniFile& f) { f.writeString(s("A"), s("n"), s("v")); },
         "[A]\r\nn=v\r\n;c\r\n\r\n[B]\r\nk=1\r\n"},
        {"rewrite keeps the file's key spelling", cp("[Conexión]\r\n  Servidor = viejo \r\nPuerto=1\r\n"),
         [](IniFile& f) { f.writeString(s("CONEXIÓN"), s("servidor"), s("nuevo")); },
         cp("[Conexión]\r\nServidor=nuevo\r\nPuerto=1\r\n")},
        {"section names with \": \", keys with blanks, values with = and ;",
         cp("[Informe: Envíos]\r\nAncho columna 1=120\r\n"),
         [](IniFile& f) {
             // The lower-case section name finds the header, accented letter included, and the
             // header keeps its spelling. The value's own = and ; are written without quoting.
             f.writeString(s("informe: envíos"), s("Ancho columna 2"), s("a=b;c"));
             // An unknown section goes at the end of the file, with no blank line before it.
             f.writeString(s("Rejilla: Clientes"), s("Orden por"), s("Código; desc"));
         },
         cp("[Informe: Envíos]\r\nAncho columna 1=120\r\nAncho columna 2=a=b;c\r\n[Rejilla: Clientes]\r\nOrden "
            "por=Código; desc\r\n")},
        {"LF input, final line without terminator, comments and malformed lines kept",
         "; cabecera\n[A]\nx=1\nsin igual\n[roto\n#otra\ny=2",
         [](IniFile& f) {
             // Any output has CRLF throughout, so the LF lines change their ends and the last
             // line, y=2, gains one.
             f.writeInteger(s("A"), s("x"), -5);
             // A true value is stored as 1.
             f.writeBool(s("C"), s("b"), true);
         },
         "; cabecera\r\n[A]\r\nx=-5\r\nsin igual\r\n[roto\r\n#otra\r\ny=2\r\n[C]\r\nb=1\r\n"},
        {"no reordering over several writes", "[B]\r\nk2=2\r\nk1=1\r\n[A]\r\nk=0\r\n",
         [](IniFile& f) {
             f.writeString(s("A"), s("k"), s("9"));
             f.writeString(s("B"), s("k1"), s("x"));
             // k0 is new, so it goes after k1, the last key in the file's order, not in
             // alphabetical place.
             f.writeString(s("B"), s("k0"), s("y"));
             // An empty value still creates the section and the line q=.
             f.writeString(s("Z"), s("q"), QString());
             // K2 finds the first line of the section and rewrites it where it stands, still
             // spelled k2.
             f.writeString(s("B"), s("K2"), s("z"));
         },
         "[B]\r\nk2=z\r\nk1=x\r\nk0=y\r\n[A]\r\nk=9\r\n[Z]\r\nq=\r\n"},
        {"first of duplicate sections and keys wins", "[A]\r\nx=1\r\nx=2\r\n[a]\r\nx=3\r\n",
         [](IniFile& f) {
             // Changes x=1 alone; the duplicate x=2 stays in the file although no read reaches it.
             f.writeString(s("A"), s("X"), s("9"));
             // The new key follows the last key line of the first [A], which is the duplicate x=2,
             // and does not go to [a].
             f.writeString(s("A"), s("y"), s("8"));
         },
         "[A]\r\nx=9\r\nx=2\r\ny=8\r\n[a]\r\nx=3\r\n"},
        {"UTF-8 BOM dropped", "\xEF\xBB\xBF[A]\r\nx=1\r\n",
         [](IniFile& f) { f.writeString(s("A"), s("x"), s("2")); }, "[A]\r\nx=2\r\n"},
        {"delete a key", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nx=3\r\n",
         [](IniFile& f) {
             f.deleteKey(s("a"), s("X"));
             // Deleting a missing key, or a key of a missing section, changes nothing; the x in
             // [B] stays.
             f.deleteKey(s("A"), s("missing"));
             f.deleteKey(s("missing"), s("x"));
         },
         "[A]\r\ny=2\r\n[B]\r\nx=3\r\n"},
        {"erase a section with its comments", "[A]\r\nx=1\r\n;c\r\n\r\n[B]\r\ny=2\r\n",
         [](IniFile& f) {
             // Everything from the header up to the next header goes, including the comment and
             // the blank line.
             f.eraseSection(s("a"));
             f.eraseSection(s("missing"));
         },
         "[B]\r\ny=2\r\n"},
        {"characters outside the code page", {},
         [](IniFile& f) { f.writeString(s("A"), s("x"), s("€ \u4E2D")); }, "[A]\r\nx=\x80 ?\r\n"},
    };
    for (const Edit& e : table) {
        SCOPED_TRACE(e.name);
        IniFile ini = IniFile::fromBytes(e.before);
        e.edit(ini);
        EXPECT_EQ(ini.toBytes(), e.after);
        // Re-reading what was written finds the same content.
        EXPECT_EQ(IniFile::fromBytes(ini.toBytes()).toBytes(), e.after);
    }
}

TEST(IniFileTest, Reads)
{
    // Holds a key before any section, blanks around names and values, a key repeated within its
    // section, and a section repeated in other case.
    const IniFile ini = IniFile::fromBytes(cp(
        "top=ignored\r\n"
        "[ Conexión: Principal ]  \r\n"
        "  Servidor  =  host:211 \r\n"
        "Vacío=\r\n"
        "Filtro=a=b;c\r\n"
        "Número=42\r\n"
        "Negativo= -7 \r\n"
        "NoNumero=12abc\r\n"
        "Cero=0\r\n"
        "Servidor=segundo\r\n"
        ";Oculta=1\r\n"
        "[Otra]\r\n"
        "x=1\r\n"
        "[conexión: principal]\r\n"
        "Extra=1\r\n"));
    // Differs in case from both headers; the blanks inside the first header's brackets are not
    // part of its name.
    const QString sec = s("conexión: PRINCIPAL");
    EXPECT_EQ(ini.readString(sec, s("servidor")), s("host:211"));
    // A key that is present but empty answers with the empty text, not with the default.
    EXPECT_EQ(ini.readString(sec, s("Vacío"), s("def")), QString());
    EXPECT_TRUE(ini.valueExists(sec, s("vacío")));
    // The line is split at its first =, so later ones belong to the value.
    EXPECT_EQ(ini.readString(sec, s("Filtro")), s("a=b;c"));
    EXPECT_EQ(ini.readString(sec, s("Oculta"), s("no")), s("no"));
    // Duplicate sections are not merged: Extra stands in the second one and is out of reach.
    EXPECT_EQ(ini.readString(sec, s("Extra"), s("no")), s("no"));
    // A key above the first header belongs to no section.
    EXPECT_EQ(ini.readString(s("Otra"), s("top"), s("no")), s("no"));
    EXPECT_EQ(ini.readInteger(sec, s("Número")), 42);
    EXPECT_EQ(ini.readInteger(sec, s("Negativo")), -7);
    // 12abc is not read as 12: the whole value must be a number, otherwise the default is
    // returned.
    EXPECT_EQ(ini.readInteger(sec, s("NoNumero"), 5), 5);
    EXPECT_EQ(ini.readInteger(sec, s("Vacío"), 5), 5);
    EXPECT_EQ(ini.readInteger(sec, s("Falta"), 5), 5);
    // Any number other than zero counts as true, here 42.
    EXPECT_TRUE(ini.readBool(sec, s("Número")));
    EXPECT_FALSE(ini.readBool(sec, s("Cero"), true));
    // A value that is not a number leaves the answer to the default.
    EXPECT_TRUE(ini.readBool(sec, s("NoNumero"), true));
    EXPECT_FALSE(ini.readBool(sec, s("Falta")));
    EXPECT_TRUE(ini.sectionExists(s("OTRA")));
    EXPECT_FALSE(ini.sectionExists(s("Falta")));
    // A repeated section is listed once, with the spelling of its first header.
    EXPECT_EQ(ini.sections(), QStringList({s("Conexión: Principal"), s("Otra")}));
    // Keys come in file order, each name once, so the second Servidor adds nothing.
    EXPECT_EQ(ini.keys(sec),
              QStringList({s("Servidor"), s("Vacío"), s("Filtro"), s("Número"), s("Negativo"), s("NoNumero"), s("Cero")}));
    EXPECT_TRUE(ini.keys(s("Falta")).isEmpty());
    // Neither the comment nor the key above the first header counts as malformed.
    EXPECT_TRUE(ini.issues().isEmpty());
}

TEST(IniFileTest, ByteOrderMarksAtTheStartAreSkipped)
{
    const QByteArray body = cp("[Conexión]\r\nServidor=host\r\n");
    for (int marks = 0; marks <= 3; ++marks) {
        SCOPED_TRACE(marks);
        const IniFile ini = IniFile::fromBytes(QByteArray("\xEF\xBB\xBF").repeated(marks) + body);
        // A mark left in front of the bracket would keep the first line from being read as a
        // header, and the section would be lost.
        EXPECT_EQ(ini.sections(), QStringList{s("Conexión")});
        EXPECT_EQ(ini.readString(s("Conexión"), s("Servidor")), s("host"));
        EXPECT_TRUE(ini.issues().isEmpty());
        // The marks are not written back.
        EXPECT_EQ(ini.toBytes(), body);
    }
}

TEST(IniFileTest, NoBreakSpacesAtTheEndsOfAValueAreKept)
{
    // A scrambled password often begins or ends with byte A0; only blanks and tabs are trimmed.
    const QString value = QStringLiteral("\u00A0x\u00A0");
    IniFile ini;
    ini.writeString(s("Claves"), s("Envio"), value);
    // Read back through bytes, because the trimming happens when a line is parsed.
    const IniFile read = IniFile::fromBytes(ini.toBytes());
    // QString::trimmed would also strip U+00A0, so the parser needs a narrower trim.
    EXPECT_EQ(read.readString(s("Claves"), s("Envio")), value);
    // The tab and blanks around key and value go, while the A0 directly before v stays.
    EXPECT_EQ(IniFile::fromBytes(QByteArray("[A]\r\n\tk = \xA0v\t \r\n")).readString(s("A"), s("k")), QStringLiteral("\u00A0v"));
}

TEST(IniFileTest, MalformedLinesAreListedWithTheirNumbers)
{
    // LF and CRLF are mixed and the last line has no end; each line must still count once for the
    // numbers below, which start at 1.
    IniFile ini = IniFile::fromBytes("[A]\nx=1\nsin igual\n[roto\n\n;comentario\n# otro\n[B]\n  texto suelto  \r\ny=2");
    ASSERT_EQ(ini.issues().size(), 3);
    EXPECT_EQ(ini.issues()[0].line, 3);
    EXPECT_EQ(ini.issues()[0].text, s("sin igual"));
    EXPECT_EQ(ini.issues()[1].line, 4);
    EXPECT_EQ(ini.issues()[1].text, s("[roto"));
    EXPECT_EQ(ini.issues()[2].line, 9);
    // The text is reported with its surrounding blanks but without the line end.
    EXPECT_EQ(ini.issues()[2].text, s("  texto suelto  "));
    // Malformed lines do not close a section: x and y are still found in theirs.
    EXPECT_EQ(ini.readString(s("A"), s("x")), s("1"));
    EXPECT_EQ(ini.readString(s("B"), s("y")), s("2"));
    // Line numbers follow the lines that writes insert.
    ini.writeString(s("A"), s("nueva"), s("1"));
    ASSERT_EQ(ini.issues().size(), 3);
    EXPECT_EQ(ini.issues()[0].line, 4);
    EXPECT_EQ(ini.issues()[2].line, 10);
}

TEST(IniFileTest, EditsThatMoveWhatAnswers)
{
    // Each row changes which line answers for a name, and the checks between the calls catch
    // lookups that still point to the line that answered before.
    const Edit table[] = {
        {"a deleted key uncovers its later duplicate", "[A]\r\nx=1\r\nx=2\r\ny=3\r\n",
         [](IniFile& f) {
             // With x=1 gone, x=2 becomes the first x; the write of X below must land on that
             // line.
             f.deleteKey(s("A"), s("x"));
             EXPECT_EQ(f.readString(s("A"), s("x")), s("2"));
             EXPECT_EQ(f.keys(s("A")), QStringList({s("x"), s("y")}));
             f.writeString(s("A"), s("X"), s("9"));
             f.writeString(s("A"), s("z"), s("4"));
         },
         "[A]\r\nx=9\r\ny=3\r\nz=4\r\n"},
        {"an erased section uncovers its later duplicate", "[A]\r\nx=1\r\n[B]\r\nk=1\r\n[a]\r\nx=3\r\n",
         [](IniFile& f) {
             // [a] now answers for A. It keeps its own spelling in the list of sections.
             f.eraseSection(s("A"));
             EXPECT_EQ(f.readString(s("A"), s("x")), s("3"));
             EXPECT_EQ(f.sections(), QStringList({s("B"), s("a")}));
             // The lines of [B] moved up when [A] was erased, so a remembered position would put
             // k2 in the wrong place.
             f.writeString(s("b"), s("k2"), s("2"));
             f.writeString(s("A"), s("y"), s("4"));
         },
         "[B]\r\nk=1\r\nk2=2\r\n[a]\r\nx=3\r\ny=4\r\n"},
        {"a key written as a header starts a section", "[A]\r\nx=1\r\n;fin\r\n[C]\r\nc=1\r\n",
         [](IniFile& f) {
             // The line becomes [B]=1, which reads as the header of a section B, so it adds no key
             // to A.
             f.writeString(s("A"), s("[B]"), s("1"));
             EXPECT_TRUE(f.sectionExists(s("B")));
             EXPECT_EQ(f.keys(s("A")), QStringList{s("x")});
             // Goes after x=1, and so before the new header.
             f.writeString(s("A"), s("y"), s("2"));
             // B has no keys yet, so b goes right below its header, ahead of the comment that used
             // to belong to A.
             f.writeString(s("B"), s("b"), s("3"));
             f.writeString(s("C"), s("d"), s("4"));
         },
         "[A]\r\nx=1\r\ny=2\r\n[B]=1\r\nb=3\r\n;fin\r\n[C]\r\nc=1\r\nd=4\r\n"},
        {"a key written as a comment or a broken header is no key", "[A]\r\nx=1\r\n",
         [](IniFile& f) {
             // Written as ;k=1, which reads back as a comment and therefore gives no key.
             f.writeString(s("A"), s(";k"), s("1"));
             f.writeString(s("A"), s("[roto"), s("2"));
             EXPECT_FALSE(f.valueExists(s("A"), s(";k")));
             ASSERT_EQ(f.issues().size(), 1);
             EXPECT_EQ(f.issues()[0].line, 3);
             f.writeString(s("A"), s("y"), s("3"));
             ASSERT_EQ(f.issues().size(), 1);
             EXPECT_EQ(f.issues()[0].line, 4);
         },
         "[A]\r\nx=1\r\ny=3\r\n[roto=2\r\n;k=1\r\n"},
        {"names are cut and trimmed as they read back", "[A]\r\n",
         [](IniFile& f) {
             // The header [ S ]x] is cut at its first ] and trimmed, giving S. The key line is
             // split at its first =, giving the key k with the value 1=v.
             f.writeString(s(" S ]x"), s(" k = 1"), s("v"));
             EXPECT_TRUE(f.sectionExists(s("s")));
             EXPECT_EQ(f.readString(s("S"), s("K")), s("1=v"));
             // Finds that same line by its trimmed key and rewrites it as k=w.
             f.writeString(s("S"), s("k"), s("w"));
         },
         "[A]\r\n[ S ]x]\r\nk=w\r\n"},
    };
    for (const Edit& e : table) {
        SCOPED_TRACE(e.name);
        IniFile ini = IniFile::fromBytes(e.before);
        e.edit(ini);
        EXPECT_EQ(ini.toBytes(), e.after);
    }
}

// After any edit the file answers every question as the same bytes read afresh do.
TEST(IniFileTest, EditedFileAnswersAsItsBytesRead)
{
    // Mixes case variants, outer blanks, an empty name and characters that make a line read as a
    // header, a comment or a split key.
    const QStringList names = {s("A"),  s("a"), s("B"),  s("Conexión"), s("CONEXIÓN"), s(" A "), s("x"), s("X"),
                               s("y"),  s("k;"), s("[S]"), s("[T"),     s("#c"),       s("="),   s("a=b"), QString(),
                               s("ñÑ"), s("S")};
    const QStringList values = {s("1"), QString(), s("v=w"), s(" sp "), s("\u00A0"), s("[Z]")};
    // The fixed seed makes a failing step repeatable.
    std::mt19937 random(24);
    const auto pick = [&random](const QStringList& list) {
        return list[int(std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(random))];
    };
    IniFile ini = IniFile::fromBytes("; cabecera\r\n[A]\r\nx=1\r\nbasura\r\n[a]\r\nx=2\r\n\r\n[B]\r\ny=1\r\n");
    for (int step = 0; step < 1000; ++step) {
        const QString section = pick(names);
        const QString key = pick(names);
        // One step in ten deletes a key, one erases a section and eight write, so the file tends
        // to grow.
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
            ini.deleteKey(section, key);
            break;
        case 1:
            ini.eraseSection(section);
            break;
        default:
            ini.writeString(section, key, pick(values));
        }
        // The reference: a new parse that knows nothing of the edits, so any state the edits left
        // stale shows up as a difference.
        const IniFile read = IniFile::fromBytes(ini.toBytes());
        SCOPED_TRACE(step);
        ASSERT_EQ(ini.sections(), read.sections());
        // Asserted first, because the loop indexes both lists.
        ASSERT_EQ(ini.issues().size(), read.issues().size());
        for (qsizetype i = 0; i < ini.issues().size(); ++i) {
            ASSERT_EQ(ini.issues()[i].line, read.issues()[i].line);
            ASSERT_EQ(ini.issues()[i].text, read.issues()[i].text);
        }
        for (const QString& sec : names) {
            ASSERT_EQ(ini.sectionExists(sec), read.sectionExists(sec));
            ASSERT_EQ(ini.keys(sec), read.keys(sec));
            for (const QString& k : names) {
                ASSERT_EQ(ini.valueExists(sec, k), read.valueExists(sec, k));
                // The default - is not among the values, so a missing key cannot pass for an empty
                // one.
                ASSERT_EQ(ini.readString(sec, k, s("-")), read.readString(sec, k, s("-")));
            }
        }
    }
    // The walk reached duplicates, removals and keys that read as headers.
    EXPECT_GT(ini.toBytes().count("\r\n["), 3);
}

TEST(IniFileTest, PythonReadsWhatWasWritten)
{
    testsupport::TempDir dir;
    const QString name = dir.file(QStringLiteral("ini/general.ini"));
    {
        IniFile ini(name);
        ini.writeString(s("General"), s("Idioma"), s("es"));
        ini.writeString(s("Conexión: Principal"), s("Servidor"), s("host:211"));
        ini.writeString(s("Conexión: Principal"), s("Ruta local"), s("C:\\Velda\\datos"));
        ini.writeString(s("Informe: Envíos"), s("Ancho columna 1"), s("120"));
        ini.writeString(s("Informe: Envíos"), s("Filtro"), s("a=b; c=d ;e"));
        ini.writeString(s("General"), s("Vacío"), QString());
        ini.writeString(s("General"), s("Símbolo"), s("€ ñ ü ‘x’"));
        ini.writeInteger(s("Ventana"), s("Alto"), 480);
        ini.writeBool(s("Ventana"), s("Maximizada"), false);
        // Matches General and Idioma despite the case, so the file holds one Idioma with the value
        // en.
        ini.writeString(s("general"), s("IDIOMA"), s("en"));
        ini.save();
    }
    // Parsed again from disk, so both sides of the comparison start from the saved bytes.
    const IniFile written(name);
    // optionxform = str stops configparser from lowering key names, and with interpolation off
    // values are taken literally. It also splits keys at a colon, so the keys above have none,
    // while sections and values do.
    const QByteArray out = testsupport::runPython(
        "import sys, json, configparser\n"
        "p = configparser.RawConfigParser(interpolation=None, strict=False)\n"
        "p.optionxform = str\n"
        "p.read_string(open(sys.argv[1], 'rb').read().decode('cp1252'))\n"
        "sys.stdout.buffer.write(json.dumps({s: dict(p.items(s)) for s in p.sections()}).encode('utf-8'))\n",
        {name});
    const QJsonObject python = QJsonDocument::fromJson(out).object();
    // Equal counts here and for the keys below mean that Python saw nothing beyond what the loops
    // look up.
    EXPECT_EQ(python.keys().size(), written.sections().size());
    for (const QString& section : written.sections()) {
        SCOPED_TRACE(section.toStdString());
        ASSERT_TRUE(python.contains(section));
        const QJsonObject keys = python.value(section).toObject();
        EXPECT_EQ(keys.size(), written.keys(section).size());
        for (const QString& key : written.keys(section)) {
            SCOPED_TRACE(key.toStdString());
            ASSERT_TRUE(keys.contains(key));
            EXPECT_EQ(keys.value(key).toString(), written.readString(section, key));
        }
    }
    EXPECT_EQ(written.readString(s("General"), s("Idioma")), s("en"));
    EXPECT_EQ(written.readString(s("General"), s("Símbolo")), s("€ ñ ü ‘x’"));
}

TEST(IniFileTest, SaveAndLoad)
{
    testsupport::TempDir dir;
    // A missing file is an empty INI; saving creates the missing folders.
    const QString name = dir.file(QStringLiteral("a/b/c.ini"));
    IniFile ini(name);
    EXPECT_TRUE(ini.sections().isEmpty());
    ini.writeString(s("S"), s("k"), s("v"));
    ini.save();
    EXPECT_EQ(dir.read(QStringLiteral("a/b/c.ini")), QByteArray("[S]\r\nk=v\r\n"));
    ini.writeString(s("S"), s("k"), s("w"));
    ini.save();
    // The second save replaced the first one's content, as a new object reading the file confirms.
    EXPECT_EQ(IniFile(name).readString(s("S"), s("k")), s("w"));
    // No temporary file remains beside the saved one.
    EXPECT_EQ(QDir(dir.file(QStringLiteral("a/b"))).entryList(QDir::Files), QStringList({QStringLiteral("c.ini")}));

    const QString other = dir.file(QStringLiteral("x/y.ini"));
    ini.saveAs(other);
    // After saveAs the object belongs to the new file, where a later save would go.
    EXPECT_EQ(ini.fileName(), other);
    EXPECT_EQ(dir.read(QStringLiteral("x/y.ini")), QByteArray("[S]\r\nk=w\r\n"));
}

TEST(IniFileTest, IoErrors)
{
    testsupport::TempDir dir;
    // A folder exists but cannot be read as a file.
    EXPECT_THROW(IniFile{dir.path()}, core::IoError);
    IniFile ini;
    ini.writeString(s("S"), s("k"), s("v"));
    // An INI that was given no file name cannot be saved.
    EXPECT_THROW(ini.save(), core::IoError);
    EXPECT_THROW(ini.saveAs(dir.path()), core::IoError);
    // A plain file stands where saveAs needs a folder, so the folder cannot be created.
    dir.write(QStringLiteral("file"), "x");
    EXPECT_THROW(ini.saveAs(dir.file(QStringLiteral("file/sub.ini"))), core::IoError);
    // A failed saveAs does not adopt the name it was given.
    EXPECT_TRUE(ini.fileName().isEmpty());
}
