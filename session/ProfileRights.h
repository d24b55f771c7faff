#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace dataset {
class MemTable;
}
namespace widgets {
struct BarItem;
}

// The rights of the access profiles, weakest first: "NV" (hidden), "SA" (shown, no access), "SL"
// (read only), "LE" (read and write). An editor grants at most his own right; an entry he has no
// row for counts as "SA" for what he may grant.
class ProfileRights {
public:
    // A leaf entry of the main menu: its component name and its path of captions.
    struct MenuEntry {
        QString name;
        QString path;
    };

    // The right of a profile row capped to the editor's own; row none: a new row ("SA", or "NV"
    // when the editor's own right is "NV").
    static QString capped(const std::optional<QString>& own, const std::optional<QString>& row);
    // The rights offered when a row is edited, in their order.
    static QStringList choices(const std::optional<QString>& own);
    // "No visible", "Sin acceso", "Sólo lectura", "Lectura / Escritura"; empty for another value.
    static QString text(const QString& right);
    // The editor's right on the entry in a profile table (V_NOM_MENU, V_TIPO); none without a row.
    static std::optional<QString> own(const dataset::MemTable& perfiles, const QString& name);
    // The leaf entries of the bar items in menu order, each once (the first occurrence), separators
    // left out; the path is the captions of the sub-menus down to the item, each followed by " > ",
    // and the item's caption.
    static QList<MenuEntry> menuEntries(const QList<widgets::BarItem>& items);
    // The component name of the window-permissions entry, kept in every profile.
    static QString windowPermissionsEntry();
    // Deletes the rows (V_NOM_MENU) of entries neither in the menu nor the window-permissions one.
    static void dropRemovedEntries(dataset::MemTable& rows, const QList<MenuEntry>& entries);
    // Brings a profile's rights rows (I_ID_PERF, V_NOM_MENU, V_TIPO) in line with the menu: drops
    // rows of entries no longer in it, adds a row for each entry (not an exception) without one,
    // and caps every such entry's right to the editor's own (own: V_NOM_MENU, V_TIPO). Returns the
    // entries whose rows were added.
    static QStringList prepareOptions(dataset::MemTable& options, const QList<MenuEntry>& entries, const QStringList& exceptions,
                                      const dataset::MemTable& own);
    // The query text of the permissions report by option: the joined tables, the branch condition
    // by user type ("1": the branch; "3": the general profiles) and the selected profiles.
    static QString permissionsQuery(const QString& tipoUsuario, const QString& codAgencia, const QList<int>& perfiles);
};
