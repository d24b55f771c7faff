/*
 * Checks the Spanish wording of the widget library: first the key and text tables themselves, then
 * what the lookups answer once the six translation functions have run. The installed texts are
 * shared by the whole process, so the second test removes them through a guard when it ends.
 */
#include "framework/base/gorbDevExpressStrs.h"

#include "framework/base/gorbDevExpressStrsTablas.h"
#include "platform/widgets/UiTexts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>

#include <gtest/gtest.h>

namespace {

// Drops the installed texts however the test ends.
class TextsGuard {
public:
    // Runs on an early return or an exception too, so Spanish texts do not leak into later tests
    // that expect the default wording.
    ~TextsGuard()
    {
        widgets::clearUiTexts();
        removeQtSpanishTranslations();
    }
};

} // namespace

TEST(gorbDevExpressStrs, TheTablesHoldTheTranscribedPairs)
{
    EXPECT_EQ(TextosRejilla.size(), 55u);
    EXPECT_EQ(TextosFiltro.size(), 67u);
    EXPECT_EQ(TextosEditores.size(), 33u);
    EXPECT_EQ(TextosBarras.size(), 8u);
    EXPECT_EQ(TextosPivot.size(), 11u);
    EXPECT_EQ(TextosImpresion.size(), 8u);
    // Every text the widget library shows has its Spanish pair, and no key is repeated.
    QSet<QString> keys;
    // Gathers the keys of all the tables into one set, so a key repeated in two different tables
    // is caught as well as one repeated within a table.
    auto collect = [&](const auto& table) {
        for (const PlatformText& t : table) {
            EXPECT_FALSE(keys.contains(QString::fromLatin1(t.key))) << t.key;
            keys.insert(QString::fromLatin1(t.key));
        }
    };
    collect(TextosRejilla);
    collect(TextosFiltro);
    collect(TextosEditores);
    collect(TextosBarras);
    collect(TextosPivot);
    collect(TextosImpresion);
// The macro list expands this once per text identifier, and the identifier's own spelling is the
// key looked for.
#define VELDA_CHECK_KEY(id, text) EXPECT_TRUE(keys.contains(QStringLiteral(#id))) << #id;
    VELDA_UI_TEXTS(VELDA_CHECK_KEY)
#undef VELDA_CHECK_KEY
}

TEST(gorbDevExpressStrs, AfterStartUpThePlatformSpeaksSpanish)
{
    TextsGuard guard;
    // Confirms the starting point: before the tables are installed the lookup answers its default
    // wording.
    EXPECT_EQ(widgets::uiText(widgets::UiText::GridNoDataToDisplay), QStringLiteral("<No data to display>"));
    TraduceTextosRejilla();
    TraduceTextosFiltro();
    TraduceTextosEditores();
    TraduceTextosBarras();
    TraduceTextosPivot();
    TraduceTextosImpresion();
    using widgets::UiText;
    EXPECT_EQ(widgets::uiText(UiText::GridNoDataToDisplay), QStringLiteral("<No hay datos a mostrar>"));
    EXPECT_EQ(widgets::uiText(UiText::GridDeleteRecord), QStringLiteral("¿Borrar registro?"));
    EXPECT_EQ(widgets::uiText(UiText::FilterEquals), QStringLiteral("igual"));
    EXPECT_EQ(widgets::uiText(UiText::FilterNotEquals), QStringLiteral("no es igual"));
    EXPECT_EQ(widgets::uiText(UiText::FilterLike), QStringLiteral("parece"));
    EXPECT_EQ(widgets::uiText(UiText::PivotGrandTotal), QStringLiteral("Total"));
    // Texts without an enumerator here are looked up by their key string, in the same installed
    // tables.
    EXPECT_EQ(widgets::uiText(QStringLiteral("PrintInches")), QStringLiteral("Pulgadas"));
    EXPECT_EQ(widgets::uiText(QStringLiteral("PrintCentimeters")), QStringLiteral("Centímetros"));
    EXPECT_EQ(widgets::uiText(QStringLiteral("PrintTrellis")), QStringLiteral("Enrejado"));
    EXPECT_EQ(widgets::uiText(QStringLiteral("BarsCategoryName")), QStringLiteral("Nombre de la &Categoría:"));
    EXPECT_EQ(widgets::uiText(QStringLiteral("BarsNavigatorCategory")), QStringLiteral("DB Navigator"));
    EXPECT_EQ(widgets::uiText(QStringLiteral("GridRangeLastYear")), QStringLiteral("Útimo año"));
    // A text outside the tables keeps its own wording.
    EXPECT_EQ(widgets::uiText(QStringLiteral("Something Else")), QStringLiteral("Something Else"));
    // Qt's own texts come in Spanish.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Copiar"));
}
