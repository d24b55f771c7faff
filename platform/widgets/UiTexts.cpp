/*
 * Resolves a text in two steps: a run-time table of replacements is searched by key first, and the
 * compiled English default answers when that finds nothing. One macro list generates both the enum
 * and the array here, so an enum value serves directly as the array index. The string overload
 * goes through a key index instead.
 */
#include "platform/widgets/UiTexts.h"

#include <QtCore/QHash>

#include <array>

namespace widgets {

namespace {

struct Entry {
    const char* key;
    const char* english;
};

constexpr std::array kEntries{
#define VELDA_UI_TEXT_ENTRY(id, text) Entry{#id, text},
    VELDA_UI_TEXTS(VELDA_UI_TEXT_ENTRY)
#undef VELDA_UI_TEXT_ENTRY
};

QHash<QString, QString>& replacements()
{
    static QHash<QString, QString> table;
    return table;
}

const QHash<QString, int>& indexByKey()
{
    // Built on first use from the compiled array alone, so installing or clearing replacements
    // changes nothing in it.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < int(kEntries.size()); ++i)
            h.insert(QString::fromLatin1(kEntries[size_t(i)].key), i);
        return h;
    }();
    return index;
}

} // namespace

QString uiTextKey(UiText id)
{
    return QString::fromLatin1(kEntries[size_t(id)].key);
}

QString uiText(UiText id)
{
    const auto it = replacements().constFind(uiTextKey(id));
    // The test is on the key, so a replacement that is an empty string still wins over the
    // default.
    if (it != replacements().constEnd())
        return *it;
    return QString::fromUtf8(kEntries[size_t(id)].english);
}

QString uiText(const QString& key)
{
    const auto it = replacements().constFind(key);
    if (it != replacements().constEnd())
        return *it;
    const auto known = indexByKey().constFind(key);
    if (known != indexByKey().constEnd())
        return QString::fromUtf8(kEntries[size_t(*known)].english);
    return key;
}

void setUiText(const QString& key, const QString& text)
{
    replacements().insert(key, text);
}

bool isUiTextKey(const QString& key)
{
    return indexByKey().contains(key);
}

void clearUiTexts()
{
    replacements().clear();
}

} // namespace widgets
