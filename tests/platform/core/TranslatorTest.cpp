/*
 * Tests Translator, which holds one catalogue for the whole process, and ResString constants,
 * which look their Spanish text up in it whenever they are read. The fixture compiles catalogues
 * with msgfmt into a temporary locale folder, and the tests then switch languages and read the
 * constants. A text without a translation comes back in Spanish. The last test changes the
 * catalogue while other threads read it.
 */
#include "platform/core/Translator.h"

#include "platform/core/Exception.h"
#include "platform/core/MoCatalog.h"

#include "tests/support/PythonRunner.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using core::Translator;

namespace {

using testsupport::s;

// These are compile-time constants, so they can hold only the Spanish text. The translation is
// found on reading, which lets one constant give different results after a change of language.
constexpr core::ResString kCancelar("Cancelar");
constexpr core::ResString kEliminar("¿Desea eliminar el registro activo?");
// In neither catalogue below, to show the fallback for a single missing message.
constexpr core::ResString kSinTraduccion("Proceso finalizado");

class TranslatorTest : public testing::Test {
protected:
    // The catalogue in force outlives the fixture, so without this a test could start in the
    // language of the one before.
    void TearDown() override { Translator::clear(); }

    // Compiles a catalogue for the language into <temp>/locale; returns the locale folder.
    QString addCatalogue(const QString& language, const QByteArray& po)
    {
        const QString poName = m_dir.write(language + QStringLiteral(".po"), po);
        // setLanguage() is given only the locale folder and the language, so the file has to sit
        // at this path beneath it.
        const QString mo = m_dir.file(QStringLiteral("locale/") + language + QStringLiteral("/LC_MESSAGES/default.mo"));
        QDir().mkpath(QFileInfo(mo).absolutePath());
        QByteArray err;
        EXPECT_EQ(testsupport::runProgram(QStringLiteral("msgfmt"), {QStringLiteral("-o"), mo, poName}, nullptr, &err), 0)
            << err.toStdString();
        return localeDir();
    }

    QString localeDir() const { return m_dir.file(QStringLiteral("locale")); }

    testsupport::TempDir m_dir;
};

const QByteArray kEnglish = R"po(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgid "Cancelar"
msgstr "Cancel"

msgid "¿Desea eliminar el registro activo?"
msgstr "Delete the active record?"
)po";

// Leaves out the question that kEnglish translates, so a switch from English to French shows
// whether old entries linger.
const QByteArray kFrench = R"po(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgid "Cancelar"
msgstr "Annuler"
)po";

} // namespace

TEST_F(TranslatorTest, TranslatesWithTheLanguageInForce)
{
    EXPECT_EQ(kCancelar.text(), s("Cancelar"));
    addCatalogue(QStringLiteral("en"), kEnglish);
    EXPECT_TRUE(Translator::setLanguage(localeDir(), QStringLiteral("en")));
    EXPECT_EQ(Translator::language(), QStringLiteral("en"));
    EXPECT_EQ(Translator::translate(s("Cancelar")), s("Cancel"));
    EXPECT_EQ(QString(kEliminar), s("Delete the active record?"));
    EXPECT_EQ(kEliminar.spanish(), s("¿Desea eliminar el registro activo?"));
    EXPECT_EQ(kSinTraduccion.text(), s("Proceso finalizado"));

    addCatalogue(QStringLiteral("fr"), kFrench);
    EXPECT_TRUE(Translator::setLanguage(localeDir(), QStringLiteral("fr")));
    EXPECT_EQ(kCancelar.text(), s("Annuler"));
    // Missing in French, so it falls back to Spanish and not to the English text that was in force
    // before.
    EXPECT_EQ(kEliminar.text(), s("¿Desea eliminar el registro activo?"));
}

TEST_F(TranslatorTest, LanguageWithoutCatalogueFallsBackToSpanish)
{
    addCatalogue(QStringLiteral("en"), kEnglish);
    for (const QString& language : {QStringLiteral("de"), QString()}) {
        SCOPED_TRACE(language.toStdString());
        // English is set again on each pass, so the checks below show that a failed switch also
        // drops the language in force.
        ASSERT_TRUE(Translator::setLanguage(localeDir(), QStringLiteral("en")));
        EXPECT_FALSE(Translator::setLanguage(localeDir(), language));
        EXPECT_TRUE(Translator::language().isEmpty());
        EXPECT_EQ(kCancelar.text(), s("Cancelar"));
    }
    EXPECT_FALSE(Translator::setLanguage(m_dir.file(QStringLiteral("missing")), QStringLiteral("en")));
}

TEST_F(TranslatorTest, MalformedCatalogueKeepsThePreviousOne)
{
    addCatalogue(QStringLiteral("en"), kEnglish);
    // The file starts with the right little-endian magic number, so it passes for a catalogue at
    // first and is refused for what follows.
    m_dir.write(QStringLiteral("locale/xx/LC_MESSAGES/default.mo"), QByteArray("\xde\x12\x04\x95 truncated"));
    ASSERT_TRUE(Translator::setLanguage(localeDir(), QStringLiteral("en")));
    // Unlike a missing catalogue, which returns false and goes back to Spanish, a malformed one
    // throws and leaves the state as it was.
    EXPECT_THROW(Translator::setLanguage(localeDir(), QStringLiteral("xx")), core::FormatError);
    EXPECT_EQ(Translator::language(), QStringLiteral("en"));
    EXPECT_EQ(kCancelar.text(), s("Cancel"));
}

TEST_F(TranslatorTest, SetCatalogAndClear)
{
    addCatalogue(QStringLiteral("en"), kEnglish);
    // Installs a catalogue directly, without going through a locale folder or a language name.
    Translator::setCatalog(core::MoCatalog::load(localeDir() + QStringLiteral("/en/LC_MESSAGES/default.mo")));
    EXPECT_EQ(kCancelar.text(), s("Cancel"));
    Translator::clear();
    EXPECT_EQ(kCancelar.text(), s("Cancelar"));
}

TEST_F(TranslatorTest, ReadersSeeWholeCataloguesWhileItChanges)
{
    addCatalogue(QStringLiteral("en"), kEnglish);
    addCatalogue(QStringLiteral("fr"), kFrench);
    // Both are loaded before the threads start, so the loop below only swaps catalogues and does
    // no file access.
    const core::MoCatalog english = core::MoCatalog::load(localeDir() + QStringLiteral("/en/LC_MESSAGES/default.mo"));
    const core::MoCatalog french = core::MoCatalog::load(localeDir() + QStringLiteral("/fr/LC_MESSAGES/default.mo"));
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&] {
            // One text for each state the writer can set: no catalogue, English and French. Any
            // other result means a reader saw a half-changed catalogue.
            const QStringList allowed = {s("Cancelar"), s("Cancel"), s("Annuler")};
            while (!stop.load()) {
                if (!allowed.contains(kCancelar.text()))
                    ++wrong;
            }
        });
    }
    for (int i = 0; i < 3000; ++i) {
        switch (i % 3) {
        case 0: Translator::setCatalog(english); break;
        case 1: Translator::setCatalog(french); break;
        default: Translator::clear(); break;
        }
    }
    // Has to come before the joins, as the readers loop until they see it.
    stop = true;
    for (std::thread& t : readers)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
}
