/*
 * Checks the Spanish message tables, their translation through a gettext catalogue and the filling
 * of printf-like placeholders. The translation test compiles a small catalogue with msgfmt, loads
 * it into core::Translator and reads the same messages before and after a failed change of
 * language. The translator's language is shared by the whole process, so that test has to clear it
 * when it ends.
 */
#include "base/MessageFormat.h"
#include "base/appStrs.h"
#include "base/gorbStrs.h"

#include "platform/core/Exception.h"
#include "platform/core/Translator.h"
#include "tests/support/PythonRunner.h"
#include "tests/support/TempDir.h"

#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Builds "<dir>/locale/<language>/LC_MESSAGES/default.mo" from a .po text with msgfmt.
QString buildCatalogue(const testsupport::TempDir& dir, const QString& language, const QByteArray& po)
{
    // The .po file lies in the root of the temporary directory and the .mo file in the gettext
    // layout below "locale". That folder tree is made first because msgfmt does not create it.
    const QString poFile = dir.write(QStringLiteral("%1.po").arg(language), po);
    const QString moFile = dir.file(QStringLiteral("locale/%1/LC_MESSAGES/default.mo").arg(language));
    QDir().mkpath(QFileInfo(moFile).absolutePath());
    QByteArray err;
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns a QString.
    EXPECT_EQ(testsupport::runProgram(QStringLiteral("msgfmt"), {QStringLiteral("-o"), moFile, poFile}, nullptr, &err), 0)
        << err.toStdString();
    return dir.file(QStringLiteral("locale"));
}

// Clears the translator from a destructor, so that a failed ASSERT or a skip, which both return
// early, cannot leave a language active for later tests.
class ClearTranslator {
public:
    ~ClearTranslator() { core::Translator::clear(); }
};

} // namespace

TEST(Mensajes, TheGorbTableHoldsItsTextsInOrder)
{
    // The size is asserted before the fixed positions below are read. Positions 22 to 33 are the
    // twelve months.
    ASSERT_EQ(gorbStrsAll.size(), 39u);
    EXPECT_EQ(gorbStrsAll.front()->spanish(), QStringLiteral("Información"));
    EXPECT_EQ(gorbStrsAll.at(1)->spanish(), QStringLiteral("Confirmación"));
    EXPECT_EQ(gorbStrsAll.at(2)->spanish(), QStringLiteral("Error"));
    EXPECT_EQ(gorbStrsAll.at(20)->spanish(), QStringLiteral("Excepción no controlada"));
    EXPECT_EQ(gorbStrsAll.at(22)->spanish(), QStringLiteral("Enero"));
    EXPECT_EQ(gorbStrsAll.at(33)->spanish(), QStringLiteral("Diciembre"));
    EXPECT_EQ(gorbStrsAll.back()->spanish(), QStringLiteral("Error al imprimir el informe"));
}

TEST(Mensajes, AMessageIsShownInTheChosenLanguageAndInSpanishWhenTheCatalogueLacksIt)
{
    ClearTranslator clear;
    testsupport::TempDir dir;
    if (QStandardPaths::findExecutable(QStringLiteral("msgfmt")).isEmpty())
        GTEST_SKIP() << "msgfmt is not installed";
    // The header entry with the empty msgid declares UTF-8, which the accented msgid needs.
    // "Confirmación" is left out on purpose to exercise the fallback to Spanish.
    const QString locale = buildCatalogue(dir, QStringLiteral("en"),
        "msgid \"\"\n"
        "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgid \"Información\"\n"
        "msgstr \"Information\"\n\n"
        "msgid \"El campo '%s' debe tener un valor\"\n"
        "msgstr \"The field '%s' must have a value\"\n");

    ASSERT_TRUE(core::Translator::setLanguage(locale, QStringLiteral("en")));
    EXPECT_EQ(rsgInformacion.text(), QStringLiteral("Information"));
    EXPECT_EQ(QString(rsgInformacion), QStringLiteral("Information"));
    EXPECT_EQ(rsgConfirmacion.text(), QStringLiteral("Confirmación"));
    EXPECT_EQ(formatMessage(rsCampoRequerido, {QStringLiteral("Código")}), QStringLiteral("The field 'Código' must have a value"));

    // A language without a catalogue returns false and also drops the English one, so the texts
    // below are Spanish again.
    EXPECT_FALSE(core::Translator::setLanguage(locale, QStringLiteral("fr")));
    EXPECT_EQ(rsgInformacion.text(), QStringLiteral("Información"));
    EXPECT_EQ(formatMessage(rsCampoRequerido, {QStringLiteral("Código")}), QStringLiteral("El campo 'Código' debe tener un valor"));
}

TEST(Mensajes, PlaceholdersTakeTheirValuesInOrder)
{
    // Values arrive as strings, even for %d. A "%" that starts no known placeholder stays as it
    // is, "%%" becomes one "%", a value that itself contains "%s" is not expanded again, and
    // surplus values are ignored.
    const struct {
        const char* pattern;
        QStringList args;
        const char* result;
    } cases[] = {
        {"El tamaño del fichero no debe superar los %d KB", {QStringLiteral("500")}, "El tamaño del fichero no debe superar los 500 KB"},
        {"Servidor: %s, BD: %s", {QStringLiteral("ACTUAL"), QStringLiteral("HIST2012")}, "Servidor: ACTUAL, BD: HIST2012"},
        {"Use % como comodín, 100%% seguro", {}, "Use % como comodín, 100% seguro"},
        {"%s", {QStringLiteral("%s y %d")}, "%s y %d"},
        {"fin %", {}, "fin %"},
        {"sobra %s", {QStringLiteral("a"), QStringLiteral("b")}, "sobra a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(formatMessage(QString::fromUtf8(c.pattern), c.args), QString::fromUtf8(c.result));
    }
    // Too few values is an error, unlike too many.
    EXPECT_THROW(formatMessage(QStringLiteral("%s y %s"), {QStringLiteral("uno")}), core::FormatError);
}

TEST(Mensajes, AMessageWithALineBreakHoldsTwoLines)
{
    EXPECT_EQ(rsCambioVersion.spanish().split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("Se ha detectado una nueva versión del programa."),
                           QStringLiteral("Se procederá a cerrar la aplicación para actualizarla")}));
}
