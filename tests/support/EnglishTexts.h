#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace testsupport {

// Texts of the UI platform and of Qt in English: none may show in the Spanish program. Whole
// texts (a caption or a button, without its '&') and parts of longer ones.
inline const QStringList& englishWholeTexts()
{
    static const QStringList texts = {
        QStringLiteral("Yes"),           QStringLiteral("No to All"),       QStringLiteral("Yes to All"),   QStringLiteral("Cancel"),
        QStringLiteral("Close"),         QStringLiteral("Apply"),           QStringLiteral("Save"),         QStringLiteral("Open"),
        QStringLiteral("Discard"),       QStringLiteral("Retry"),           QStringLiteral("Ignore"),       QStringLiteral("Abort"),
        QStringLiteral("True"),          QStringLiteral("False"),           QStringLiteral("equals"),       QStringLiteral("Save As"),
        QStringLiteral("Look in:"),      QStringLiteral("File name:"),      QStringLiteral("Files of type:"), QStringLiteral("Confirm"),
        QStringLiteral("Today"),         QStringLiteral("Clear"),           QStringLiteral("Refresh"),      QStringLiteral("Grand Total"),
        QStringLiteral("Sort Ascending"), QStringLiteral("Sort Descending"), QStringLiteral("Best Fit"),    QStringLiteral("Group By Box"),
        QStringLiteral("Select the date"), QStringLiteral("Customize..."),
    };
    return texts;
}

inline const QStringList& englishTextParts()
{
    static const QStringList parts = {
        QStringLiteral("No data to display"), QStringLiteral("Filter builder"),      QStringLiteral("Show rows where"),
        QStringLiteral("Add Condition"),      QStringLiteral("not found on PATH"),   QStringLiteral("Delete record?"),
        QStringLiteral("Drag a column header"), QStringLiteral("Click here to define"),
    };
    return parts;
}

// Whether the shown text (a caption, a button, a message) is one of those English texts.
inline bool isEnglishText(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    if (englishWholeTexts().contains(text))
        return true;
    for (const QString& part : englishTextParts())
        if (text.contains(part))
            return true;
    return false;
}

} // namespace testsupport
