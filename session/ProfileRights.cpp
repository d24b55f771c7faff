/*
 * Works out which rights a profile may grant, given the rights of the user who edits it, and keeps
 * the option rows in step with the menu. The codes run upwards NV, SA, SL, LE, and capped keeps a
 * row from exceeding the editor's own right. menuEntries flattens the bars into captioned entries;
 * prepareOptions takes that list, drops rows for entries no longer there, adds the missing ones
 * and lowers those above the cap. permissionsQuery builds the tail of the query that reads the
 * rights.
 */
#include "session/ProfileRights.h"

#include "data/FrozenControls.h"
#include "data/QueryText.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "service/LoginCodes.h"

#include <QtCore/QSet>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using querytext::quoted;

// An editor without a row of their own counts as SA. For example, own SA with row LE gives SA, own
// SL with row LE gives SL, and own SA with row NV stays NV. A missing row starts at SA, or at NV
// when the editor has NV, even if the editor has LE.
QString ProfileRights::capped(const std::optional<QString>& own, const std::optional<QString>& row)
{
    if (!row)
        return own && *own == u"NV"_s ? u"NV"_s : u"SA"_s;
    const QString& r = *row;
    const bool weak = r == u"SA"_s || r == u"NV"_s;
    if (!own)
        return weak ? r : u"SA"_s;
    if (*own == u"NV"_s)
        return u"NV"_s;
    if (*own == u"SA"_s)
        return weak ? r : u"SA"_s;
    if (*own == u"SL"_s)
        return r == u"LE"_s ? u"SL"_s : r;
    return r;
}

// Offers the codes from lowest up to the editor's own: SL gives NV, SA, SL, and no right of their
// own gives NV, SA.
QStringList ProfileRights::choices(const std::optional<QString>& own)
{
    QStringList out{u"NV"_s};
    if (!own)
        return out << u"SA"_s;
    if (*own == u"NV"_s)
        return out;
    out << u"SA"_s;
    if (*own == u"SL"_s || *own == u"LE"_s)
        out << u"SL"_s;
    if (*own == u"LE"_s)
        out << u"LE"_s;
    return out;
}

QString ProfileRights::text(const QString& right)
{
    if (right == u"NV"_s)
        return u"No visible"_s;
    if (right == u"SA"_s)
        return u"Sin acceso"_s;
    if (right == u"SL"_s)
        return u"Sólo lectura"_s;
    if (right == u"LE"_s)
        return u"Lectura / Escritura"_s;
    return {};
}

std::optional<QString> ProfileRights::own(const dataset::MemTable& perfiles, const QString& name)
{
    if (!perfiles.isActive())
        return std::nullopt;
    const auto row = perfiles.find(u"V_NOM_MENU"_s, {core::Variant(name)});
    if (!row)
        return std::nullopt;
    // find answers a row number counted from 1, while valueAt counts from 0.
    return perfiles.valueAt(*row - 1, perfiles.fieldIndex(u"V_TIPO"_s)).toString();
}

QList<ProfileRights::MenuEntry> ProfileRights::menuEntries(const QList<widgets::BarItem>& items)
{
    using Kind = widgets::BarItem::Kind;
    QList<MenuEntry> out;
    QSet<QString> seen;
    // Follows the parent names down from each bar, adding captions to the path, as in "A > B" for
    // item B in sub-menu A. Sub-menus give no entry themselves, and an item name met again is
    // skipped, so the first path found is the one kept.
    std::function<void(const QString&, const QString&)> walk = [&](const QString& parent, const QString& path) {
        for (const widgets::BarItem& item : items) {
            if (item.parent != parent || item.kind == Kind::Separator || item.kind == Kind::Bar)
                continue;
            if (item.kind == Kind::SubMenu) {
                walk(item.name, path + item.caption + u" > "_s);
            } else if (!seen.contains(item.name)) {
                seen.insert(item.name);
                out.append({item.name, path + item.caption});
            }
        }
    };
    for (const widgets::BarItem& item : items)
        if (item.kind == Kind::Bar)
            walk(item.name, QString());
    return out;
}

QString ProfileRights::windowPermissionsEntry()
{
    return u"miEstablecePermisos"_s;
}

void ProfileRights::dropRemovedEntries(dataset::MemTable& rows, const QList<MenuEntry>& entries)
{
    QSet<QString> names{windowPermissionsEntry()};
    for (const MenuEntry& e : entries)
        names.insert(e.name);
    const FrozenControls frozen(rows);
    rows.first();
    // Moves on only past a kept row: after a delete the following row takes the current place, and
    // calling next there would skip it unchecked.
    while (!rows.eof()) {
        if (names.contains(rows.value(u"V_NOM_MENU"_s).toString()))
            rows.next();
        else
            rows.deleteRecord();
    }
}

QStringList ProfileRights::prepareOptions(dataset::MemTable& options, const QList<MenuEntry>& entries, const QStringList& exceptions,
                                          const dataset::MemTable& own)
{
    const FrozenControls frozen(options);
    dropRemovedEntries(options, entries);
    QStringList added;
    for (const MenuEntry& e : entries) {
        // Exceptions are neither added nor capped; a row they already have stays as it is.
        if (exceptions.contains(e.name))
            continue;
        const std::optional<QString> mine = ProfileRights::own(own, e.name);
        if (!options.locate(u"V_NOM_MENU"_s, e.name)) {
            options.append();
            options.setValue(u"I_ID_PERF"_s, 0);
            options.setValue(u"V_NOM_MENU"_s, e.name);
            options.setValue(u"V_TIPO"_s, capped(mine, std::nullopt));
            options.post();
            added.append(e.name);
            continue;
        }
        const QString current = options.value(u"V_TIPO"_s).toString();
        const QString right = capped(mine, current);
        // Rows already within the cap are not edited, so they do not count as changes.
        if (right != current) {
            options.edit();
            options.setValue(u"V_TIPO"_s, right);
            options.post();
        }
    }
    return added;
}

QString ProfileRights::permissionsQuery(const QString& tipoUsuario, const QString& codAgencia, const QList<int>& perfiles)
{
    QString sql = u" from ACC_PERFILES_AGE_D P  inner join ACC_PERFILES_AGE P2  on P2.I_ID = P.I_ID_PERF "_s;
    // The branch condition sits in the join, not in the where, so the "or" chain built below
    // cannot bypass it. Profiles 3 and 7 give one "where" test and one "or" test; an empty list
    // adds no where at all.
    if (tipoUsuario == contract::UserType::Branch)
        sql += u" and P2.V_COD_AGE = "_s + quoted(codAgencia);
    else if (tipoUsuario == contract::UserType::Admin)
        sql += u" and P2.V_COD_AGE = "_s + quoted(u" "_s);
    for (int i = 0; i < perfiles.size(); ++i)
        sql += (i == 0 ? u" where P.I_ID_PERF = "_s : u" or P.I_ID_PERF = "_s) + quoted(QString::number(perfiles[i]));
    return sql;
}
