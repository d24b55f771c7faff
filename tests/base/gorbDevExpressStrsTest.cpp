/*
 * Checks that Spanish texts replace the English defaults of the widgets and of Qt itself. The
 * first test goes through the tables of keys and texts; the others call TraduceTextosPlataforma
 * and then read what is shown, directly or in dialogs. Installed texts outlast the call that sets
 * them, so each of these tests holds a TextsGuard. Modal windows block their caller, so a timer
 * started beforehand inspects and closes them from inside their event loop.
 */
#include "base/gorbDevExpressStrs.h"

#include "base/gorbDevExpressStrsTablas.h"
#include "base/gorbSistema.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/GridFilterDialog.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/UiTexts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// A template, as the callers have lists of QAbstractButton and of QPushButton. In Qt "&" marks the
// shortcut letter; it is removed from a copy of the text, so the buttons keep theirs.
template <class Button>
QStringList plainTexts(const QList<Button*>& buttons)
{
    QStringList out;
    for (const Button* b : buttons)
        out.append(b->text().remove(u'&'));
    return out;
}

// Drops the installed texts however the test ends.
class TextsGuard {
public:
    ~TextsGuard()
    {
        // Two separate things are undone, the widget library's texts and Qt's own translations. A
        // failed ASSERT returns from the test early, and the destructor still runs then.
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
    // The set is shared by the six tables, so a key found in two of them is caught as well as one
    // repeated within a table.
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
// VELDA_UI_TEXTS applies this macro to its list of texts, and #id turns the identifier into the
// key to look for. The macro brings its own semicolon, so none follows the use. Keys in the tables
// beyond that list are accepted.
#define VELDA_CHECK_KEY(id, text) EXPECT_TRUE(keys.contains(QStringLiteral(#id))) << #id;
    VELDA_UI_TEXTS(VELDA_CHECK_KEY)
#undef VELDA_CHECK_KEY
}

TEST(gorbDevExpressStrs, AfterStartUpThePlatformSpeaksSpanish)
{
    TextsGuard guard;
    // The default is read first, which shows that the Spanish seen next comes from the call and is
    // not left over from an earlier test.
    EXPECT_EQ(widgets::uiText(widgets::UiText::GridNoDataToDisplay), QStringLiteral("<No data to display>"));
    TraduceTextosPlataforma();
    using widgets::UiText;
    EXPECT_EQ(widgets::uiText(UiText::GridNoDataToDisplay), QStringLiteral("<No hay datos a mostrar>"));
    EXPECT_EQ(widgets::uiText(UiText::GridDeleteRecord), QStringLiteral("¿Borrar registro?"));
    EXPECT_EQ(widgets::uiText(UiText::FilterEquals), QStringLiteral("igual"));
    EXPECT_EQ(widgets::uiText(UiText::FilterNotEquals), QStringLiteral("no es igual"));
    EXPECT_EQ(widgets::uiText(UiText::FilterLike), QStringLiteral("parece"));
    EXPECT_EQ(widgets::uiText(UiText::PivotGrandTotal), QStringLiteral("Total"));
    // These are asked for by their key as a string. The text comes back as stored, with its "&",
    // as in "Nombre de la &Categoría:".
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

TEST(gorbDevExpressStrs, TheStandardButtonsAndTheEmptyGridReadInSpanish)
{
    TextsGuard guard;
    TraduceTextosPlataforma();
    struct Case {
        int flags;
        QStringList buttons;
    };
    const Case cases[] = {
        {MB_YESNO, {QStringLiteral("Sí"), QStringLiteral("No")}},
        {MB_YESNOCANCEL, {QStringLiteral("Sí"), QStringLiteral("No"), QStringLiteral("Cancelar")}},
        {MB_OKCANCEL, {QStringLiteral("Aceptar"), QStringLiteral("Cancelar")}},
        {MB_OK, {QStringLiteral("Aceptar")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        QStringList seen;
        // The timer has to be set before MuestraMensaje, which does not return until the box is
        // closed. With a delay of 0 it fires once the box's event loop runs.
        QTimer::singleShot(0, qApp, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QList<QAbstractButton*> buttons;
            // Asking in a fixed order makes the result independent of how the platform lays the
            // buttons out. button() gives null for one the box lacks, so MB_OKCANCEL yields Ok and
            // then Cancel.
            for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::No, QMessageBox::Cancel})
                if (box->button(b))
                    buttons.append(box->button(b));
            seen = plainTexts(buttons);
            // A click on a standard button ends the box; without it MuestraMensaje would keep
            // waiting.
            box->buttons().constFirst()->click();
        });
        MuestraMensaje(QStringLiteral("Confirmación"), QStringLiteral("¿Seguro?"), MB_ICONQUESTION, c.flags);
        EXPECT_EQ(seen, c.buttons);
    }
    widgets::GridTableView view;
    EXPECT_EQ(view.noDataText(), QStringLiteral("<No hay datos a mostrar>"));
}

TEST(gorbDevExpressStrs, TheFilterBuilderSpeaksSpanishAndANewConditionHasAColumn)
{
    TextsGuard guard;
    TraduceTextosPlataforma();
    dataset::MemTable table;
    // The labels become the column captions, so the builder offers "Código" and not V_COD.
    table.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t6 label \"Código\"; V_NOM t60 label \"Nombre\"")));
    table.open();
    widgets::GridTableView view;
    view.setTable(&table);
    view.createColumnsFromFields();
    widgets::GridFilterDialog dialog(view);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Constructor de filtros"));
    QStringList labels;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        labels.append(l->text());
    EXPECT_TRUE(labels.contains(QStringLiteral("Mostrar filas donde:"))) << labels.join(u'|').toStdString();
    const QStringList buttons = plainTexts(dialog.findChildren<QPushButton*>());
    for (const QString& english : {QStringLiteral("Add Condition"), QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Clear All")})
        EXPECT_FALSE(buttons.contains(english)) << buttons.join(u'|').toStdString();
    dialog.addCondition();
    const QList<QComboBox*> combos = dialog.findChildren<QComboBox*>();
    QStringList current;
    // Each combo box gives its current choice. The new condition starts on the column "Código" and
    // on "igual", the text of FilterEquals, with nothing picked by hand.
    for (QComboBox* c : combos)
        current.append(c->currentText());
    EXPECT_TRUE(current.contains(QStringLiteral("Código"))) << current.join(u'|').toStdString();
    EXPECT_TRUE(current.contains(QStringLiteral("igual"))) << current.join(u'|').toStdString();
}

TEST(gorbDevExpressStrs, TheFileDialogSpeaksSpanishAndOpensInTheLastFolderChosen)
{
    TextsGuard guard;
    TraduceTextosPlataforma();
    // The last folder is remembered between dialogs, so it is cleared first. With none remembered
    // the dialog has to open in the home folder.
    widgets::FileDialog::setLastFolder(QString());
    QStringList texts;
    QString folder;
    QTimer::singleShot(0, qApp, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        texts.append(dialog->windowTitle());
        // isVisibleTo leaves out labels that are hidden inside the dialog, whether or not the
        // dialog itself is on screen yet.
        for (QLabel* l : dialog->findChildren<QLabel*>())
            if (l->isVisibleTo(dialog))
                texts.append(l->text().remove(u'&'));
        texts += plainTexts(dialog->findChildren<QPushButton*>());
        folder = dialog->directory().absolutePath();
        // Rejecting closes the dialog and lets save() return, with an empty result since no file
        // was chosen.
        dialog->reject();
    });
    EXPECT_TRUE(widgets::FileDialog::save(nullptr, QString(), QStringLiteral("*.xls")).isEmpty());
    EXPECT_EQ(folder, QDir::homePath());
    for (const QString& spanish : {QStringLiteral("Guardar como"), QStringLiteral("Ver en:"), QStringLiteral("Nombre de fichero:"),
                                   QStringLiteral("Ficheros de tipo:"), QStringLiteral("Guardar"), QStringLiteral("Cancelar")})
        EXPECT_TRUE(texts.contains(spanish)) << spanish.toStdString() << " in " << texts.join(u'|').toStdString();
    for (const QString& english : {QStringLiteral("Save As"), QStringLiteral("Look in:"), QStringLiteral("File name:"), QStringLiteral("Cancel"),
                                   QStringLiteral("Detail View"), QStringLiteral("List View"), QStringLiteral("Back")})
        EXPECT_FALSE(texts.contains(english)) << english.toStdString();
}
