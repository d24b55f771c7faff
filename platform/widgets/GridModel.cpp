/*
 * Turns a table's records into the flat rows a grid view shows: filtered, sorted, grouped, or with
 * an insert row at the end. rebuild() derives it all in turn: included positions, their order,
 * groups over runs of rows, then the flat list of headers and open rows. Later table signals patch
 * m_rows, its inverse m_rowOfPos and the groups in place, or fall back to rebuild(). With no
 * filter and no sort or group key the model is in identity mode, where a data row is the table
 * position and both vectors stay empty. Table position, data row and flat row are separate
 * numberings.
 */
#include "platform/widgets/GridModel.h"

#include "platform/core/Amount.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QCollator>
#include <QtCore/QDateTime>
#include <QtCore/QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace widgets {

namespace {

// The grid's filter on the row at a position among those the table shows, read as the table
// shows it (the edit buffer on the row being edited).
bool rowPasses(const dataset::FilterExpression& filter, const dataset::MemTable& table, int position)
{
    return filter.matches(position, [&table](dataset::RowId p, int field) { return table.valueAt(p, field); });
}

// Kinds that numberOf() turns into a double, so that two of them compare by value even when the
// kinds differ, as an integer 1 and a true do.
bool isNumericKind(core::VariantKind k)
{
    return k == core::VariantKind::Integer || k == core::VariantKind::Int64 || k == core::VariantKind::Double
        || k == core::VariantKind::DateTime || k == core::VariantKind::Boolean;
}

// Dates count as days with the time as the fraction and booleans as 1 or 0, which puts the numeric
// kinds on one scale.
double numberOf(const core::Variant& v)
{
    if (v.kind() == core::VariantKind::DateTime)
        return v.toDateTime().days();
    if (v.kind() == core::VariantKind::Boolean)
        return v.toBool() ? 1.0 : 0.0;
    return v.toDouble();
}

// Decides from the field's type, before a value is read, whether a sort key is kept as doubles; a
// type outside the list is ordered by its text.
bool numericField(dataset::FieldType t)
{
    switch (t) {
    case dataset::FieldType::Integer:
    case dataset::FieldType::LargeInt:
    case dataset::FieldType::Float:
    case dataset::FieldType::DateTime:
    case dataset::FieldType::Boolean:
    case dataset::FieldType::AutoInc: return true;
    default: return false;
    }
}

// Three-way comparison of two values: an empty one comes before a filled one and equals another
// empty one. Two numeric kinds compare as doubles; a mix with another kind compares as text, so a
// number 10 comes before a text 9. Without a collator the text goes by its code units.
int compareVariants(const core::Variant& a, const core::Variant& b, const QCollator* collator)
{
    const bool an = a.isEmpty(), bn = b.isEmpty();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (isNumericKind(a.kind()) && isNumericKind(b.kind())) {
        const double x = numberOf(a), y = numberOf(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const QString sa = a.toString(), sb = b.toString();
    const int r = collator ? collator->compare(sa, sb) : QString::compare(sa, sb);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// The value rows are grouped by: dates in a column tagged Fecha lose their time, those in one
// tagged Hora are cut to the full hour, and other values pass unchanged. Rows that differ only in
// the part cut off share a group.
core::Variant groupingKey(const core::Variant& v, int tag)
{
    if (v.kind() != core::VariantKind::DateTime)
        return v;
    const double days = v.toDateTime().days();
    if (tag == ColumnTag::Fecha)
        return core::DateTime(std::floor(days));
    if (tag == ColumnTag::Hora) {
        // The small addend keeps a time on the hour out of the hour before when the product comes
        // out just under a whole number. For 10.4 days the product is 249.6, floored to 249, and
        // 249 / 24 gives 10.375, nine o'clock of the same day.
        const double hours = std::floor(days * 24.0 + 1e-9);
        return core::DateTime(hours / 24.0);
    }
    return v;
}

// Sort index of a group: a quintptr holding a group or row under a parent.
constexpr quintptr topId = 0;

} // namespace

// One sort key's values for the included rows, in vectors indexed by a row's place among them. The
// vector that belongs to the kind is filled, and nulls beside it; nulls has to be looked at first,
// since a null row holds a mere filler in the other.
struct GridModel::KeyData {
    enum class Kind { Number, Text, Collated };
    Kind kind = Kind::Number;
    bool descending = false;
    std::vector<double> numbers;
    std::vector<QString> texts;
    // The first units of each text packed so that they order as the texts do: eight of a byte
    // each when those of every text are Latin-1, else four.
    std::vector<quint64> heads;
    // Leading UTF-16 units held by a head. One width serves the whole key, as heads packed with
    // different widths could not be compared.
    int headUnits = 4;
    std::vector<QCollatorSortKey> collated;
    std::vector<quint8> nulls;

    void packHeads()
    {
        // Starts with the wide form and drops to four units at the first unit of 0x100 or more
        // among the leading eight of a text.
        headUnits = 8;
        for (const QString& t : texts)
            for (qsizetype i = 0, n = std::min<qsizetype>(t.size(), 8); i < n && headUnits == 8; ++i)
                if (t[i].unicode() >= 0x100)
                    headUnits = 4;
        const int bits = headUnits == 8 ? 8 : 16;
        heads.resize(texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            quint64 h = 0;
            const QString& t = texts[i];
            // Earlier units go to higher bits and short texts are padded with zeros, so comparing
            // two heads as integers compares the texts unit by unit. In the eight-unit form the
            // text ab becomes 0x6162000000000000.
            for (qsizetype k = 0; k < headUnits; ++k)
                h = (h << bits) | (k < t.size() ? quint64(t[k].unicode()) : 0);
            heads[i] = h;
        }
    }

    // Orders two rows by this key alone; a and b are places among the included rows, not table
    // positions. Nulls come first, but descending negates the whole result and so puts them last.
    int compare(int a, int b) const
    {
        const bool an = nulls[size_t(a)], bn = nulls[size_t(b)];
        int r = 0;
        if (an || bn) {
            r = an == bn ? 0 : (an ? -1 : 1);
        } else {
            switch (kind) {
            case Kind::Number: {
                const double x = numbers[size_t(a)], y = numbers[size_t(b)];
                r = x < y ? -1 : (y < x ? 1 : 0);
                break;
            }
            case Kind::Text: {
                const quint64 x = heads[size_t(a)], y = heads[size_t(b)];
                if (x != y) {
                    r = x < y ? -1 : 1;
                    break;
                }
                // Texts that fit their heads whole differ only in length.
                const qsizetype m = texts[size_t(a)].size(), n = texts[size_t(b)].size();
                if (m <= headUnits && n <= headUnits) {
                    r = m < n ? -1 : (n < m ? 1 : 0);
                    break;
                }
                // At least one text runs past its head, so equal heads say nothing about the rest.
                const int c = QString::compare(texts[size_t(a)], texts[size_t(b)]);
                r = c < 0 ? -1 : (c > 0 ? 1 : 0);
                break;
            }
            case Kind::Collated: {
                const int c = collated[size_t(a)].compare(collated[size_t(b)]);
                r = c < 0 ? -1 : (c > 0 ? 1 : 0);
                break;
            }
            }
        }
        return descending ? -r : r;
    }

    // The key of a row packed so that packed keys order as compare() does, ties aside: a null
    // first, then the number's bits or the text's head, then the text's length up to one past
    // its head (texts longer than their heads that share them tie, and are compared whole).
    struct Packed {
        quint64 head = 0;
        // 0 for a null, 1 for a number, and for a text one more than its capped length. An empty
        // text thus gets 1 and follows a null, although both heads are 0.
        quint32 tail = 0;
        // The row's place among the included rows. These are collected in table order, so
        // comparing it breaks ties in table order.
        int index = 0;
    };

    // False for a key that cannot be packed (collated, or a number that is not a number).
    bool pack(std::vector<Packed>& out) const
    {
        if (kind == Kind::Collated)
            return false;
        const size_t n = nulls.size();
        out.resize(n);
        // With eight-unit heads this is 9: a text of 3 units gets tail 4, one of 8 units gets 9,
        // and longer ones share 10.
        const quint32 longText = quint32(headUnits + 1);
        for (size_t i = 0; i < n; ++i) {
            Packed& p = out[i];
            p.index = int(i);
            if (nulls[i]) {
                p.head = 0;
                p.tail = 0;
            } else if (kind == Kind::Number) {
                double x = numbers[i];
                // A NaN compares as equal to every number, which no packed value can express. The
                // output is left partly filled here and the caller clears it.
                if (std::isnan(x))
                    return false;
                if (x == 0)
                    x = 0; // -0 equals 0
                quint64 bits = 0;
                std::memcpy(&bits, &x, sizeof bits);
                // The bits of positive doubles rise with the value, those of negative ones fall.
                // Setting the sign bit of the former and inverting the latter gives unsigned
                // integers in numeric order, with negatives below zero.
                p.head = (bits >> 63) ? ~bits : bits | (quint64(1) << 63);
                p.tail = 1;
            } else {
                p.head = heads[i];
                p.tail = 1 + std::min(quint32(texts[i].size()), longText);
            }
            // Inverting both parts reverses the order, nulls included. The index is left alone, so
            // equal rows keep table order under a descending key too.
            if (descending) {
                p.head = ~p.head;
                p.tail = ~p.tail;
            }
        }
        return true;
    }

    // Whether two rows whose packed keys are equal may still differ: texts longer than their heads.
    bool mayDiffer(const Packed& p) const
    {
        // The highest tail pack() gives a text, shared by those longer than their heads.
        // Descending tails are inverted back before the test.
        const quint32 longTail = 1 + quint32(headUnits + 1);
        return kind == Kind::Text && (descending ? ~p.tail : p.tail) == longTail;
    }

    static bool samePacked(const Packed& a, const Packed& b) { return a.head == b.head && a.tail == b.tail; }
};

GridModel::GridModel(GridTableView* view) : QAbstractItemModel(view), m_view(view)
{
}

// The old connections are cut first, so that signals of the former table no longer touch rows
// built from the new one. A null table is accepted and leaves the model without data rows.
void GridModel::setTable(dataset::MemTable* table)
{
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_table = table;
    connectTable();
    rebuild();
}

void GridModel::connectTable()
{
    dataset::MemTable* t = m_table.data();
    if (!t)
        return;
    // The about-to and done signals of an insertion or removal belong together: the first sets
    // m_pending and may open Qt's begin call, the second closes both. With one of a pair missing
    // the rows could no longer be patched in place.
    m_connections = {
        connect(t, &dataset::MemTable::reset, this, &GridModel::onReset),
        connect(t, &dataset::MemTable::rowAboutToBeInserted, this, &GridModel::onAboutToInsert),
        connect(t, &dataset::MemTable::rowInserted, this, &GridModel::onInserted),
        connect(t, &dataset::MemTable::rowAboutToBeRemoved, this, &GridModel::onAboutToRemove),
        connect(t, &dataset::MemTable::rowRemoved, this, &GridModel::onRemoved),
        connect(t, &dataset::MemTable::rowChanged, this, &GridModel::onChanged),
        connect(t, &dataset::MemTable::currentChanged, this, &GridModel::tablePositionChanged),
        connect(t, &dataset::MemTable::stateChanged, this, &GridModel::updateInsertRow),
        connect(t, &dataset::MemTable::insertedRowChanged, this, [this] {
            // The insert row lies outside the sorted rows and the summaries, so announcing its
            // cells as changed is enough.
            if (m_insertShown && columnCount() > 0)
                Q_EMIT dataChanged(index(insertRow(), 0), index(insertRow(), columnCount() - 1));
        }),
        connect(t, &QObject::destroyed, this, [this] {
            // rebuild() must find no table here: when destroyed is emitted, just the QObject part
            // of it is left.
            m_table = nullptr;
            m_connections.clear();
            rebuild();
        }),
    };
}

// Negative for a column out of range and for one not bound to a field; cellValue() and keyValue()
// then give an empty value.
int GridModel::fieldOf(int column) const
{
    return column >= 0 && column < int(m_columnFields.size()) ? m_columnFields[size_t(column)].field : -1;
}

// Grouping columns come first and in level order, so the entry at index L is the key of group
// level L; buildGroups(), placeOf() and stillInPlace() depend on that. Sort keys whose column is
// gone or already groups are left out.
std::vector<GridModel::SortKey> GridModel::sortKeys() const
{
    std::vector<SortKey> entries;
    for (GridColumn* c : m_view->m_groupColumns) {
        SortKey s;
        s.column = c->index();
        s.field = fieldOf(s.column);
        s.tag = c->tag();
        s.descending = m_view->groupDescending(c);
        s.grouping = true;
        entries.push_back(s);
    }
    for (const GridTableView::SortKey& k : m_view->m_sortKeys) {
        if (!k.column || m_view->m_groupColumns.contains(k.column.data()))
            continue;
        SortKey s;
        s.column = k.column->index();
        s.field = fieldOf(s.column);
        s.tag = k.column->tag();
        s.descending = k.descending;
        entries.push_back(s);
    }
    return entries;
}

// Reads the key from the table at the moment of the call. Grouping entries get the shortened date
// of groupingKey(), while plain sort entries keep the full value.
core::Variant GridModel::keyValue(int position, const SortKey& entry) const
{
    if (entry.field < 0 || !m_table)
        return core::Variant::null();
    const core::Variant v = m_table->valueAt(position, entry.field);
    return entry.grouping ? groupingKey(v, entry.tag) : v;
}

void GridModel::columnsReset()
{
    rebuild();
}

// Works out the kinds again and leaves fields, rows and groups alone, so a change to the set or
// order of columns has to go through columnsReset().
void GridModel::columnsChanged()
{
    for (size_t i = 0; i < m_columnFields.size(); ++i)
        if (const GridColumn* c = m_view->column(int(i)))
            m_columnFields[i].kind = c->kindFor(m_columnFields[i].type);
}

// The rows of a rebuild in their order: the sort keys' data of the rows the filter lets through,
// the first key packed (empty when it cannot be), and the rows by their index among those.
struct GridModel::Ordering {
    std::vector<KeyData> keys;
    // When a run of ties is sorted again in order, the index in a slot may no longer match it;
    // head and tail still do, as they are equal throughout the run.
    std::vector<KeyData::Packed> packed; // in the order of the rows once sorted
    // These are places among the included rows; rebuild() maps them to table positions.
    std::vector<int> order;
};

// Derives the rows, groups and insert row anew inside one model reset. Group numbers do not
// survive it, so open groups are remembered by their paths and found again at the end.
void GridModel::rebuild()
{
    beginResetModel();
    // Collected before the vectors are cleared, since groupPath() reads m_groups.
    QSet<QString> openPaths;
    for (int g = 0; g < int(m_groups.size()); ++g)
        if (m_expanded[size_t(g)])
            openPaths.insert(groupPath(g));
    m_summaryCache.clear();
    m_rows.clear();
    m_rowOfPos.clear();
    m_groups.clear();
    m_topGroups.clear();
    m_leafGroups.clear();
    m_groupLevels = 0;
    // Drops a half-done insertion or removal. Its done signal, if still to come, finds no matching
    // pending state and rebuilds once more.
    m_pending = Pending::None;
    m_filterError.clear();

    dataset::MemTable* t = m_table.data();
    const bool active = t && t->isActive();
    readColumnFields(active);
    readRowFilter(active);
    const std::vector<SortKey> entries = active ? sortKeys() : std::vector<SortKey>();
    // Needs readRowFilter() to have run. A filter that failed to convert is empty too, so the
    // table's records are then shown unfiltered.
    m_identity = m_rowFilter.isEmpty() && entries.empty();
    m_identityCount = active ? t->recordCount() : 0;

    if (active && !m_identity) {
        const int n = t->recordCount();
        std::vector<int> included;
        included.reserve(size_t(n));
        for (int p = 0; p < n; ++p)
            if (rowPasses(m_rowFilter, *t, p))
                included.push_back(p);
        const int count = int(included.size());

        const Ordering ordering = orderRows(included, entries);
        m_rows.resize(size_t(count));
        // Positions the filter rejects keep -1. If records 0, 2 and 3 of four pass and sort as 3,
        // 0, 2, then m_rows is {3, 0, 2} and m_rowOfPos is {1, -1, 2, 0}.
        m_rowOfPos.assign(size_t(n), -1);
        for (int i = 0; i < count; ++i) {
            const int pos = included[size_t(ordering.order[size_t(i)])];
            m_rows[size_t(i)] = pos;
            m_rowOfPos[size_t(pos)] = i;
        }

        m_groupLevels = int(m_view->m_groupColumns.size());
        if (m_groupLevels > 0 && count > 0)
            buildGroups(ordering, entries);
    }
    // Groups start closed; those whose path was open before are opened again, and a group with a
    // new key stays closed. flatten() has to follow, as it reads these flags.
    m_expanded.assign(m_groups.size(), 0);
    if (!openPaths.isEmpty())
        for (int g = 0; g < int(m_groups.size()); ++g)
            m_expanded[size_t(g)] = openPaths.contains(groupPath(g)) ? 1 : 0;
    flatten();
    // Set within the reset, so the insert row needs no announcement of its own. The answer depends
    // on m_groupLevels, which is final by now.
    m_insertShown = insertRowWanted();
    endResetModel();
    // Closes an update announced by rowsAboutToUpdate() that this rebuild cut short. The flag is
    // dropped before the signal goes out, so a listener that triggers another rebuild gets no
    // second one.
    if (std::exchange(m_updating, false))
        Q_EMIT rowsUpdated();
    Q_EMIT rebuilt();
}

// Makes one entry per view column in the view's order, so that a column number indexes
// m_columnFields. Without an active table the fields are -1 and kindFor() decides from a type left
// at its default.
void GridModel::readColumnFields(bool active)
{
    m_columnFields.clear();
    dataset::MemTable* t = m_table.data();
    for (GridColumn* c : m_view->m_columns) {
        ColumnField cf;
        cf.field = active ? t->fieldIndex(c->fieldName()) : -1;
        if (cf.field >= 0) {
            const dataset::Field& f = t->field(cf.field);
            cf.type = f.type();
            cf.writable = f.isStored() && !f.isReadOnly();
        }
        cf.kind = c->kindFor(cf.type);
        m_columnFields.push_back(cf);
    }
}

// Translates the view's filter for the table's fields. A conversion error does not leave this
// method: the filter stays empty and the reason is kept in m_filterError.
void GridModel::readRowFilter(bool active)
{
    m_rowFilter = dataset::FilterExpression();
    if (!active || m_view->m_filter.isEmpty())
        return;
    try {
        const GridTableView::Options& o = m_view->m_options;
        m_rowFilter = dataset::FilterExpression::fromGridFilter(
            m_view->m_filter, m_table->fields(), {o.filterCaseInsensitive, o.filterSoftNull, o.filterSoftCompare, o.filterIgnoreNull});
    } catch (const core::ConversionError& e) {
        m_filterError = e.message();
    }
}

// Extracts one key for the included rows up front, so that sorting compares vectors instead of
// asking the table for values at each comparison.
GridModel::KeyData GridModel::keyData(const std::vector<int>& included, const SortKey& s, const QCollator& collator) const
{
    const size_t count = included.size();
    KeyData d;
    d.descending = s.descending;
    // A column without a field yields nulls for its rows, which tie whatever the kind.
    const dataset::FieldType type = s.field >= 0 ? m_table->field(s.field).type() : dataset::FieldType::String;
    d.kind = numericField(type) ? KeyData::Kind::Number
        : (m_view->m_options.localeSort ? KeyData::Kind::Collated : KeyData::Kind::Text);
    d.nulls.resize(count);
    if (d.kind == KeyData::Kind::Number)
        d.numbers.resize(count);
    else if (d.kind == KeyData::Kind::Text)
        d.texts.resize(count);
    else
        d.collated.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const core::Variant v = keyValue(included[i], s);
        const bool null = v.isEmpty();
        d.nulls[i] = null;
        switch (d.kind) {
        case KeyData::Kind::Number:
            // A value of another kind in a numeric field counts as 0, and a null leaves the 0 from
            // the resize.
            if (!null)
                d.numbers[i] = isNumericKind(v.kind()) ? numberOf(v) : 0.0;
            break;
        case KeyData::Kind::Text:
            if (!null)
                d.texts[i] = v.toString();
            break;
        case KeyData::Kind::Collated:
            // Pushed for nulls as well, to keep the vector in step with the rows. QCollatorSortKey
            // has no default constructor, so the slots cannot be made beforehand.
            d.collated.push_back(collator.sortKey(null ? QString() : v.toString()));
            break;
        }
    }
    if (d.kind == KeyData::Kind::Text)
        d.packHeads();
    return d;
}

// Sorts places among the included rows and hands back the keys as well, which buildGroups() needs
// to find the group borders.
GridModel::Ordering GridModel::orderRows(const std::vector<int>& included, const std::vector<SortKey>& entries) const
{
    Ordering o;
    o.order.resize(included.size());
    std::iota(o.order.begin(), o.order.end(), 0);
    o.keys.resize(entries.size());
    // With a filter alone the included rows are already in table order, and the sequence from
    // iota() is the answer.
    if (entries.empty())
        return o;
    QCollator collator;
    collator.setNumericMode(false);
    for (size_t k = 0; k < entries.size(); ++k)
        o.keys[k] = keyData(included, entries[k], collator);

    const std::vector<KeyData>& keys = o.keys;
    const auto before = [&keys](int a, int b) {
        for (const KeyData& d : keys) {
            const int r = d.compare(a, b);
            if (r != 0)
                return r < 0;
        }
        return false;
    };
    // By the first key packed in one array, its ties in table order; then each run of
    // ties that another key or a long text may order, by the whole comparison.
    std::vector<KeyData::Packed>& packed = o.packed;
    std::vector<int>& order = o.order;
    if (keys.front().pack(packed)) {
        std::sort(packed.begin(), packed.end(), [](const KeyData::Packed& a, const KeyData::Packed& b) {
            if (a.head != b.head)
                return a.head < b.head;
            if (a.tail != b.tail)
                return a.tail < b.tail;
            // Makes the order total, so that std::sort(), which is not stable, still leaves equal
            // rows in table order.
            return a.index < b.index;
        });
        for (size_t i = 0; i < packed.size(); ++i)
            order[i] = packed[i].index;
        for (size_t begin = 0; begin < packed.size();) {
            size_t end = begin + 1;
            while (end < packed.size() && KeyData::samePacked(packed[end], packed[begin]))
                ++end;
            // A run needs more work just when a further key or the rest of a long text can
            // separate its rows. The stable sort starts from table order, so rows equal on every
            // key keep it.
            if (end - begin >= 2 && (keys.size() > 1 || keys.front().mayDiffer(packed[begin])))
                std::stable_sort(order.begin() + qsizetype(begin), order.begin() + qsizetype(end), before);
            begin = end;
        }
    } else {
        // pack() may have filled it in part before it gave up. An empty array tells buildGroups()
        // to compare the first key the long way.
        packed.clear();
        std::stable_sort(order.begin(), order.end(), before);
    }
    return o;
}

// Walks the sorted rows once. Where a key differs from the row before, the groups of that level
// and those within it are closed and new ones opened. Rows (A,x), (A,y), (B,y) give the groups 0
// A, 1 x, 2 y, 3 B and 4 y, with 0 and 3 at the top and 1, 2 and 4 as leaves.
void GridModel::buildGroups(const Ordering& ordering, const std::vector<SortKey>& entries)
{
    const std::vector<KeyData>& keys = ordering.keys;
    const std::vector<KeyData::Packed>& packed = ordering.packed;
    const std::vector<int>& order = ordering.order;
    const int count = int(m_rows.size());
    // The group being filled at each level, or -1 if none is.
    std::vector<int> open(size_t(m_groupLevels), -1);
    // A group's count is known once it ends: end is the first row no longer in it.
    auto close = [this, &open](int level, int end) {
        const int g = open[size_t(level)];
        if (g >= 0)
            m_groups[size_t(g)].count = end - m_groups[size_t(g)].first;
        open[size_t(level)] = -1;
    };
    for (int i = 0; i < count; ++i) {
        int change = m_groupLevels;
        if (i == 0) {
            change = 0;
        } else {
            for (int L = 0; L < m_groupLevels; ++L) {
                // The outermost level can use the packed keys of neighbouring slots, which spares
                // most full comparisons. Two long texts with equal packed keys may still differ
                // and are compared whole.
                const bool differ = L == 0 && !packed.empty()
                    ? !KeyData::samePacked(packed[size_t(i - 1)], packed[size_t(i)])
                        || (keys.front().mayDiffer(packed[size_t(i)]) && keys.front().compare(order[size_t(i - 1)], order[size_t(i)]) != 0)
                    : keys[size_t(L)].compare(order[size_t(i - 1)], order[size_t(i)]) != 0;
                if (differ) {
                    change = L;
                    break;
                }
            }
        }
        for (int L = m_groupLevels - 1; L >= change; --L)
            close(L, i);
        // Outer levels open first, so a parent's number stands in open before its child looks it
        // up.
        for (int L = change; L < m_groupLevels; ++L) {
            Group g;
            g.level = L;
            g.parent = L == 0 ? -1 : open[size_t(L - 1)];
            g.first = i;
            // The shortened key of the first row stands for the whole group.
            g.key = keyValue(m_rows[size_t(i)], entries[size_t(L)]);
            const int id = int(m_groups.size());
            if (g.parent < 0)
                m_topGroups.push_back(id);
            else
                m_groups[size_t(g.parent)].children.push_back(id);
            m_groups.push_back(std::move(g));
            open[size_t(L)] = id;
            // Leaves are added in row order, which the binary search in leafGroupOf() relies on.
            if (L == m_groupLevels - 1)
                m_leafGroups.push_back(id);
        }
    }
    for (int L = m_groupLevels - 1; L >= 0; --L)
        close(L, count);
}

// Gives -1 for the insert row too, as its number lies just past the data rows.
int GridModel::tablePosition(int dataRow) const
{
    if (dataRow < 0 || dataRow >= dataRowCount())
        return -1;
    return m_identity ? dataRow : m_rows[size_t(dataRow)];
}

// The inverse of tablePosition(); -1 also for a record the filter hides.
int GridModel::dataRowOfPosition(int position) const
{
    if (m_identity)
        return position >= 0 && position < m_identityCount ? position : -1;
    if (position < 0 || position >= int(m_rowOfPos.size()))
        return -1;
    return m_rowOfPos[size_t(position)];
}

// Finds the last leaf that starts at or before the row. With leaves starting at 0, 3 and 7, row 5
// makes upper_bound() stop at the one at 7, and the leaf before it is the answer. The leaf's end
// is not checked, so a row past the last one gets the last leaf.
int GridModel::leafGroupOf(int dataRow) const
{
    if (m_leafGroups.empty() || dataRow < 0)
        return -1;
    auto it = std::upper_bound(m_leafGroups.begin(), m_leafGroups.end(), dataRow,
                               [this](int row, int g) { return row < m_groups[size_t(g)].first; });
    if (it == m_leafGroups.begin())
        return -1;
    return *(it - 1);
}

// Without groups the insert row has an index as well. With groups the index is invalid while the
// row's leaf, or a group above it, is closed.
QModelIndex GridModel::indexOfDataRow(int dataRow, int column) const
{
    if (m_groupLevels == 0)
        return dataRow >= 0 && dataRow < rowCount() ? createIndex(dataRow, column, topId) : QModelIndex();
    if (dataRow < 0 || dataRow >= dataRowCount())
        return {};
    const int g = leafGroupOf(dataRow);
    if (g < 0)
        return {};
    const int flat = flatRowIn(g, dataRow);
    return flat >= 0 ? createIndex(flat, column, topId) : QModelIndex();
}

QModelIndex GridModel::indexOfGroup(int group, int column) const
{
    if (group < 0 || group >= int(m_groups.size()))
        return {};
    const int flat = m_flatRowOfGroup[size_t(group)];
    return flat >= 0 ? createIndex(flat, column, topId) : QModelIndex();
}

// Flat entries below zero are complements of group numbers: group 0 is stored as -1 and so stays
// apart from data row 0.
int GridModel::groupOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || m_groupLevels == 0)
        return -1;
    const int v = index.internalId() == topId && index.row() < int(m_flatRows.size()) ? m_flatRows[size_t(index.row())] : 0;
    return v < 0 ? ~v : -1;
}

int GridModel::dataRowOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    const quintptr id = index.internalId();
    if (m_groupLevels == 0)
        return id == topId && index.row() < rowCount() ? index.row() : -1;
    // A header's entry is negative, and qMax() brings it to -1: group 3 is stored as -4 and gives
    // -1.
    return id == topId && index.row() < int(m_flatRows.size()) ? qMax(-1, m_flatRows[size_t(index.row())]) : -1;
}

QModelIndex GridModel::index(int row, int column, const QModelIndex& parent) const
{
    // Asked for every row a view lays out: the counts read here rather than through the virtual calls.
    if (row < 0 || column < 0 || column >= int(m_view->m_columns.size()))
        return {};
    if (!parent.isValid()) {
        if (m_groupLevels == 0)
            return row < dataRowCount() + (m_insertShown ? 1 : 0) ? createIndex(row, column, topId) : QModelIndex();
        return row < int(m_flatRows.size()) ? createIndex(row, column, topId) : QModelIndex();
    }
    return {};
}

// Headers and data rows alike lie at the top level; the nesting of groups shows in the order of
// m_flatRows alone.
QModelIndex GridModel::parent(const QModelIndex&) const
{
    return {};
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid()) {
        if (m_groupLevels == 0)
            return dataRowCount() + (m_insertShown ? 1 : 0);
        return int(m_flatRows.size());
    }
    return 0;
}

int GridModel::columnCount(const QModelIndex&) const
{
    return int(m_view->m_columns.size());
}

// The insert row has no table position, so it is read through value(), which takes just a field;
// other rows are read by position. A cell without row, field or table gives an empty value.
core::Variant GridModel::cellValue(int dataRow, int column) const
{
    const int field = fieldOf(column);
    if (dataRow >= 0 && dataRow == insertRow())
        return field >= 0 && m_table ? m_table->value(field) : core::Variant();
    const int pos = tablePosition(dataRow);
    if (pos < 0 || field < 0 || !m_table)
        return core::Variant();
    return m_table->valueAt(pos, field);
}

core::Variant GridModel::cellValue(const QModelIndex& index) const
{
    return cellValue(dataRowOf(index), index.column());
}

bool GridModel::isCellEditable(const QModelIndex& index) const
{
    return dataRowOf(index) >= 0 && isColumnEditable(index.column());
}

// Asked for every row a view lays out: the cheap answers first.
bool GridModel::isColumnEditable(int column) const
{
    if (!m_view->m_options.editing || column < 0 || column >= int(m_columnFields.size()))
        return false;
    const ColumnField& cf = m_columnFields[size_t(column)];
    const GridColumn* col = m_view->column(column);
    const dataset::MemTable* t = m_table.data();
    return cf.writable && cf.kind != GridColumn::Kind::Image && col && col->isEditable() && t && t->isActive()
        && !t->isReadOnly();
}

std::optional<dataset::FieldType> GridModel::fieldTypeOf(int column) const
{
    return column >= 0 && column < int(m_columnFields.size()) ? m_columnFields[size_t(column)].type : std::nullopt;
}

// The kind worked out from the field's type goes first; the column's own kind serves a column that
// readColumnFields() has not yet entered.
GridColumn::Kind GridModel::columnKind(int column) const
{
    if (column >= 0 && column < int(m_columnFields.size()))
        return m_columnFields[size_t(column)].kind;
    const GridColumn* col = m_view->column(column);
    return col ? col->kind() : GridColumn::Kind::Text;
}

void GridModel::setCellValue(const QModelIndex& index, const core::Variant& value)
{
    if (!isCellEditable(index))
        return;
    dataset::MemTable* t = m_table.data();
    const int row = dataRowOf(index);
    // In the insert row the value is set but not posted here, so that further cells of the new
    // record can be filled in.
    if (row == insertRow() && t->state() == dataset::MemTable::State::Insert) {
        t->setValue(fieldOf(index.column()), value);
        return;
    }
    const int pos = tablePosition(row);
    // The edit applies to the table's current record, which therefore has to be this row first.
    // recNo() counts from 1, positions from 0.
    if (t->recNo() != pos + 1)
        t->setRecNo(pos + 1);
    t->edit();
    t->setValue(fieldOf(index.column()), value);
    t->post();
}

// A data cell resolved once for the roles asked of it; its value is read when first needed.
struct GridModel::CellRef {
    int row = -1;
    int column = -1;
    const GridColumn* col = nullptr;
    GridColumn::Kind kind = GridColumn::Kind::Text;
    // Filled by valueOf() on first use: a role such as the alignment reads nothing from the table,
    // and several roles that need the value share one read.
    mutable std::optional<core::Variant> value;
};

// False for a header, an invalid row or an unknown column. The cell is then filled in part and
// must not go on to cellData().
bool GridModel::resolve(const QModelIndex& index, CellRef& cell) const
{
    cell.row = dataRowOf(index);
    cell.column = index.column();
    cell.col = m_view->column(cell.column);
    if (cell.row < 0 || !cell.col)
        return false;
    cell.kind = columnKind(cell.column);
    return true;
}

// The reference points into the cell and is valid no longer than the cell itself.
const core::Variant& GridModel::valueOf(const CellRef& cell) const
{
    if (!cell.value)
        cell.value = cellValue(cell.row, cell.column);
    return *cell.value;
}

QVariant GridModel::cellData(const CellRef& cell, int role) const
{
    const GridColumn* col = cell.col;
    switch (role) {
    case Qt::DisplayRole:
        // These kinds are shown without text; EditRole still gives their value.
        if (cell.kind == GridColumn::Kind::CheckBox || cell.kind == GridColumn::Kind::Image)
            return {};
        return col->textFor(valueOf(cell), cell.kind);
    case Qt::EditRole: return valueOf(cell).toQVariant();
    case Qt::TextAlignmentRole: return int(col->alignmentFor(fieldTypeOf(cell.column)) | Qt::AlignVCenter);
    case Qt::DecorationRole:
        if (cell.kind == GridColumn::Kind::ImageCombo) {
            const GridColumn::ImageItem* item = col->imageItemOf(valueOf(cell));
            // An item may name no image or one past the list, and then there is no decoration.
            if (item && item->imageIndex >= 0 && item->imageIndex < col->images().size())
                return col->images()[item->imageIndex];
        }
        return {};
    default: return {};
    }
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int g = groupOf(index);
    // Headers have to be handled before resolve(), which knows data rows alone. Their text sits in
    // column 0 and other cells and roles stay empty.
    if (g >= 0) {
        if (role == Qt::DisplayRole && index.column() == 0)
            return groupText(g);
        return {};
    }
    CellRef cell;
    if (!resolve(index, cell))
        return {};
    return cellData(cell, role);
}

// Fetches text and alignment with one resolve(), sharing cellData() with data() so that both give
// the same answers. Headers and invalid indexes give nullopt.
std::optional<GridModel::CellText> GridModel::cellText(const QModelIndex& index) const
{
    CellRef cell;
    if (!index.isValid() || groupOf(index) >= 0 || !resolve(index, cell))
        return std::nullopt;
    return CellText{cellData(cell, Qt::DisplayRole), Qt::Alignment(cellData(cell, Qt::TextAlignmentRole).toInt())};
}

// What data() answers for each role, with the cell found once.
void GridModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const
{
    const int g = index.isValid() ? groupOf(index) : -1;
    CellRef cell;
    const bool isCell = index.isValid() && g < 0 && resolve(index, cell);
    for (QModelRoleData& d : roleDataSpan) {
        if (g >= 0)
            d.setData(d.role() == Qt::DisplayRole && index.column() == 0 ? QVariant(groupText(g)) : QVariant());
        else if (isCell)
            d.setData(cellData(cell, d.role()));
        else
            d.clearData();
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    const GridColumn* col = m_view->column(section);
    if (!col)
        return {};
    if (role == Qt::DisplayRole)
        return col->caption();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    if (m_groupLevels == 0) {
        // Asked twice for every row a view lays out: without groups every row is a data row.
        if (index.internalId() != topId || index.row() >= dataRowCount() + (m_insertShown ? 1 : 0))
            return Qt::NoItemFlags;
    } else if (groupOf(index) >= 0) {
        // A header can be selected but not edited.
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    } else if (dataRowOf(index) < 0) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (isColumnEditable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !isCellEditable(index))
        return false;
    setCellValue(index, core::Variant::fromQVariant(value));
    return true;
}

// Works out one summary over a group's rows, or over the grid's data rows for a group number out
// of range such as -1, and caches it until rows change. Empty values are skipped, except that
// Count counts rows whatever they hold.
core::Variant GridModel::summary(int group, const GridColumn* column, SummaryKind kind) const
{
    if (kind == SummaryKind::None)
        return core::Variant::null();
    // Packs the three arguments into one number: group 2, column 3 gives 3 in the upper half, 4
    // from bit 8 upwards and the kind in the low byte. The added ones make room for no group and
    // no column as 0, and the kind has to fit in eight bits.
    const quint64 key = (quint64(group + 1) << 32) | (quint64(column ? column->index() + 1 : 0) << 8) | quint64(kind);
    const auto cached = m_summaryCache.find(key);
    if (cached != m_summaryCache.end())
        return cached->second;

    int first = 0, count = dataRowCount();
    if (group >= 0 && group < int(m_groups.size())) {
        first = m_groups[size_t(group)].first;
        count = m_groups[size_t(group)].count;
    }
    core::Variant result = core::Variant::null();
    const int field = column ? fieldOf(column->index()) : -1;
    if (kind == SummaryKind::Count) {
        result = count;
    } else if (field >= 0 && m_table) {
        // Money adds up exactly, in thousandths; flags add up as counts of the ticked ones.
        const bool money = column->tag() == ColumnTag::Moneda || column->tag() == ColumnTag::MonedaFactu;
        double sum = 0;
        core::Amount amount;
        int numbers = 0;
        core::Variant best = core::Variant::null();
        for (int r = first; r < first + count; ++r) {
            const core::Variant v = m_table->valueAt(tablePosition(r), field);
            if (v.isEmpty())
                continue;
            if (kind == SummaryKind::Sum || kind == SummaryKind::Average) {
                // Booleans take part in sums but not in averages, and values that are no numbers
                // in neither.
                if (!isNumericKind(v.kind()) || (v.kind() == core::VariantKind::Boolean && kind != SummaryKind::Sum))
                    continue;
                if (v.kind() == core::VariantKind::Boolean)
                    sum += v.toBool() ? 1 : 0;
                else if (money)
                    amount += core::Amount::fromDouble(numberOf(v));
                else
                    sum += numberOf(v);
                ++numbers;
            } else {
                // Min and Max start from the first filled value and replace it on a strict
                // improvement, so the first of equal values stays. Text is compared without a
                // collator.
                if (best.isEmpty()) {
                    best = v;
                } else {
                    const int c = compareVariants(v, best, nullptr);
                    if ((kind == SummaryKind::Min && c < 0) || (kind == SummaryKind::Max && c > 0))
                        best = v;
                }
            }
        }
        // The average of money is divided here while still an exact amount, which is why the
        // branch below does not divide it again.
        if (money)
            sum = (kind == SummaryKind::Average && numbers > 0 ? amount.dividedBy(numbers) : amount).toDouble();
        // With no number to add up, a sum is 0 but an average is null.
        if (kind == SummaryKind::Sum)
            result = numbers > 0 ? core::Variant(sum) : core::Variant(0.0);
        else if (kind == SummaryKind::Average)
            result = numbers > 0 ? core::Variant(money ? sum : sum / numbers) : core::Variant::null();
        else
            result = best;
    }
    m_summaryCache.emplace(key, result);
    return result;
}

// Builds a header as caption : value, followed by the group summaries in brackets, separated by
// commas, when there are some.
QString GridModel::groupText(int group) const
{
    if (group < 0 || group >= int(m_groups.size()))
        return QString();
    const Group& g = m_groups[size_t(group)];
    const GridColumn* col = m_view->m_groupColumns.value(g.level);
    if (!col)
        return QString();
    QString text = col->caption() + QStringLiteral(" : ") + col->textOf(g.key);
    QStringList summaries;
    for (const GridSummaryItem& item : m_view->m_groupItems)
        summaries.append(m_view->summaryText(item, group, true));
    if (!summaries.isEmpty())
        text += QStringLiteral(" (") + summaries.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text;
}

// Names a group by the keys from the top level down to it, so that rebuild() can recognise it
// under a new number. The kind in front of each key keeps a number 1 apart from a text 1.
QString GridModel::groupPath(int group) const
{
    QStringList parts;
    for (int g = group; g >= 0 && g < int(m_groups.size()); g = m_groups[size_t(g)].parent) {
        const core::Variant& k = m_groups[size_t(g)].key;
        // Seventeen significant digits tell any two doubles apart, so times close together do not
        // share a path.
        parts.prepend(QString::number(int(k.kind())) + QLatin1Char(':') + (k.kind() == core::VariantKind::DateTime
                                                                             ? QString::number(k.toDateTime().days(), 'g', 17)
                                                                             : k.toString()));
    }
    return parts.join(QChar(0x1f));
}

// Compares two table positions, not data rows, by the table's present values, as the key vectors
// of the last rebuild are not kept. Ties go to the next entry; 0 means equal on all of them.
int GridModel::compareLive(int a, int b, const std::vector<SortKey>& entries) const
{
    std::optional<QCollator> collator;
    if (m_view->m_options.localeSort)
        collator.emplace();
    for (const SortKey& s : entries) {
        int r = compareVariants(keyValue(a, s), keyValue(b, s), collator ? &*collator : nullptr);
        if (s.descending)
            r = -r;
        if (r != 0)
            return r;
    }
    return 0;
}

// Tells onChanged() whether a changed record can stay where it is: the filter, the order between
// its neighbours and the keys of its groups must all still hold.
bool GridModel::stillInPlace(int position) const
{
    if (position < 0 || position >= int(m_rowOfPos.size()) || !m_table)
        return false;
    const int row = m_rowOfPos[size_t(position)];
    const bool passes = rowPasses(m_rowFilter, *m_table, position);
    // A hidden record is in place as long as the filter rejects it.
    if (row < 0)
        return !passes;
    if (!passes)
        return false;
    const std::vector<SortKey> entries = sortKeys();
    // The other rows are in order among themselves, so comparing with the two neighbours is
    // enough; a tie is accepted.
    if (row > 0 && compareLive(m_rows[size_t(row - 1)], position, entries) > 0)
        return false;
    if (row + 1 < int(m_rows.size()) && compareLive(position, m_rows[size_t(row + 1)], entries) > 0)
        return false;
    // The order alone does not prove the group. If the first row of group B changes its key to A,
    // it still fits between its neighbours, yet belongs to the group before.
    for (int g = leafGroupOf(row); g >= 0; g = m_groups[size_t(g)].parent) {
        const Group& grp = m_groups[size_t(g)];
        if (compareVariants(grp.key, keyValue(position, entries[size_t(grp.level)]), nullptr) != 0)
            return false;
    }
    return true;
}

// Shown while the table inserts and the view may insert, ungrouped.
bool GridModel::insertRowWanted() const
{
    const dataset::MemTable* t = m_table.data();
    const GridTableView::Options& o = m_view->m_options;
    return t && t->isActive() && t->state() == dataset::MemTable::State::Insert && m_groupLevels == 0 && o.editing
        && (o.inserting || o.appending) && !t->isReadOnly();
}

// Brings the insert row in line with the table's state. It compares the wanted state with the
// shown one, so calling it after each kind of change is harmless.
void GridModel::updateInsertRow()
{
    // Between the table's about-to and done signals of a row the change waits for the done one.
    if (m_pending != Pending::None)
        return;
    const bool wanted = insertRowWanted();
    if (wanted == m_insertShown)
        return;
    Q_EMIT insertRowAboutToChange();
    // The insert row comes right after the data rows, so their count must be settled before this
    // is called.
    const int row = dataRowCount();
    if (wanted) {
        beginInsertRows({}, row, row);
        m_insertShown = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, row, row);
        m_insertShown = false;
        endRemoveRows();
    }
    Q_EMIT insertRowChanged();
}

void GridModel::onReset()
{
    rebuild();
}

// A new record may go at the end, so position may equal the row count. In identity mode Qt's
// insertion opens here, before the count changes; otherwise the row's place depends on values that
// onInserted() reads.
void GridModel::onAboutToInsert(int position)
{
    const int rows = m_identity ? m_identityCount : int(m_rowOfPos.size());
    // A signal inside another pair or a position out of range means the vectors cannot be patched;
    // the done signal then rebuilds.
    if (m_pending != Pending::None || position < 0 || position > rows) {
        m_pending = Pending::Broken;
        return;
    }
    m_pending = Pending::Insert;
    if (m_identity)
        beginInsertRows({}, position, position);
}

void GridModel::onInserted(int position)
{
    if (m_pending != Pending::Insert) {
        rebuild();
        return;
    }
    // Cleared before the work below, since updateInsertRow() does nothing while a change is
    // pending.
    m_pending = Pending::None;
    if (m_identity) {
        ++m_identityCount;
        m_summaryCache.clear();
        endInsertRows();
        Q_EMIT summariesChanged();
        updateInsertRow();
        return;
    }
    // Records at and after the new one move up by a position: {3, 0, 2} becomes {4, 0, 3} when one
    // is inserted at 2.
    for (int& p : m_rows)
        if (p >= position)
            ++p;
    // The record starts as hidden; placeRow() gives it a row number if the filter lets it through.
    m_rowOfPos.insert(m_rowOfPos.begin() + position, -1);
    if (!rowPasses(m_rowFilter, *m_table, position)) {
        updateInsertRow();
        return;
    }
    const std::optional<Place> place = placeOf(position);
    // No existing group has this key, and new groups are made by a rebuild.
    if (!place) {
        rebuild();
        return;
    }
    aboutToUpdate();
    placeRow(*place, position);
    rowsUpdatedInPlace({place->group});
}

void GridModel::onAboutToRemove(int position)
{
    const int rows = m_identity ? m_identityCount : int(m_rowOfPos.size());
    if (m_pending != Pending::None || position < 0 || position >= rows) {
        m_pending = Pending::Broken;
        return;
    }
    if (m_identity) {
        m_pending = Pending::Remove;
        beginRemoveRows({}, position, position);
        return;
    }
    const int row = m_rowOfPos[size_t(position)];
    // Taking a group's last row would leave the group empty, so onRemoved() is made to rebuild
    // instead.
    if (row >= 0 && !mayTake(row)) {
        m_pending = Pending::Broken;
        return;
    }
    m_pending = Pending::Remove;
    // Kept for onRemoved(), which still has to close what beginTake() opens here. A hidden record
    // gives -1 and opens nothing.
    m_pendingRow = row;
    if (row >= 0) {
        aboutToUpdate();
        beginTake(row);
    }
}

void GridModel::onRemoved(int position)
{
    if (m_pending != Pending::Remove) {
        rebuild();
        return;
    }
    m_pending = Pending::None;
    if (m_identity) {
        --m_identityCount;
        m_summaryCache.clear();
        endRemoveRows();
        Q_EMIT summariesChanged();
        updateInsertRow();
        return;
    }
    const int row = std::exchange(m_pendingRow, -1);
    // Looked up before takeRow(), after which the same row number may belong to the next leaf.
    const int group = row >= 0 ? leafGroupOf(row) : -1;
    if (row >= 0)
        takeRow(row);
    // takeRow() ran while the removed position still had its slot; now the slot goes and later
    // positions drop by one. Removing position 0 from rows {2, 0, 1} gives {2, 1} and then {1, 0}.
    m_rowOfPos.erase(m_rowOfPos.begin() + position);
    for (int& p : m_rows)
        if (p > position)
            --p;
    if (row < 0) {
        updateInsertRow();
        return;
    }
    endTake();
    rowsUpdatedInPlace({group});
}

void GridModel::onChanged(int position)
{
    // Without filter and sort keys a change cannot move a row, so a repaint and fresh summaries
    // are enough.
    if (m_identity) {
        if (position >= 0 && position < m_identityCount && columnCount() > 0) {
            m_summaryCache.clear();
            Q_EMIT dataChanged(index(position, 0), index(position, columnCount() - 1));
            Q_EMIT summariesChanged();
        }
        return;
    }
    if (!stillInPlace(position)) {
        moveRow(position);
        return;
    }
    m_summaryCache.clear();
    const int row = dataRowOfPosition(position);
    if (row >= 0 && columnCount() > 0 && indexOfDataRow(row, 0).isValid())
        Q_EMIT dataChanged(indexOfDataRow(row, 0), indexOfDataRow(row, columnCount() - 1));
    // Group rows show summaries.
    for (int g = leafGroupOf(row); g >= 0; g = m_groups[size_t(g)].parent) {
        const QModelIndex gi = indexOfGroup(g, 0);
        if (gi.isValid())
            Q_EMIT dataChanged(gi, gi);
    }
    Q_EMIT summariesChanged();
}

// A changed row the filter, the order or the groups no longer hold where it was: taken out of its
// place and put where it now belongs, the other rows left as they are; rebuilt when that takes
// a group away or needs a new one.
void GridModel::moveRow(int position)
{
    if (position < 0 || position >= int(m_rowOfPos.size())) {
        rebuild();
        return;
    }
    const int row = m_rowOfPos[size_t(position)];
    if (row >= 0 && !mayTake(row)) {
        rebuild();
        return;
    }
    std::vector<int> groups;
    aboutToUpdate();
    if (row >= 0) {
        groups.push_back(leafGroupOf(row));
        // The row is taken out before its new place is sought, as placeOf() searches by halving
        // and a row out of order would mislead it.
        beginTake(row);
        takeRow(row);
        endTake();
    }
    if (rowPasses(m_rowFilter, *m_table, position)) {
        const std::optional<Place> place = placeOf(position);
        if (!place) {
            // Closes the update begun above while the rows are consistent again; the rebuild then
            // makes the group the record needs.
            rowsUpdatedInPlace(groups);
            rebuild();
            return;
        }
        placeRow(*place, position);
        groups.push_back(place->group);
    }
    rowsUpdatedInPlace(groups);
}

// takeRow() lowers a group's count but removes no group, so a leaf must keep at least one row.
// Ungrouped rows may go freely.
bool GridModel::mayTake(int row) const
{
    const int group = leafGroupOf(row);
    return group < 0 || m_groups[size_t(group)].count > 1;
}

// Has to run before takeRow(): Qt wants its begin call ahead of the change, and the flat row
// follows from the old vectors. In a closed group the row is not shown, so nothing is announced,
// and m_takeShown tells endTake() so.
void GridModel::beginTake(int row)
{
    const int group = leafGroupOf(row);
    if (flatGrouped()) {
        const int flat = flatRowIn(group, row);
        m_takeShown = flat >= 0;
        if (m_takeShown)
            beginRemoveRows({}, flat, flat);
        return;
    }
    m_takeShown = true;
    beginRemoveRows({}, row, row);
}

void GridModel::endTake()
{
    if (std::exchange(m_takeShown, false))
        endRemoveRows();
}

// Removes a data row from m_rows, its inverse and the counts of the groups around it, then
// flattens again. The caller makes sure of mayTake() and wraps the call in beginTake() and
// endTake().
void GridModel::takeRow(int row)
{
    const int leaf = leafGroupOf(row);
    m_rows.erase(m_rows.begin() + row);
    for (int& r : m_rowOfPos)
        if (r > row)
            --r;
        else if (r == row)
            r = -1;
    if (leaf < 0)
        return;
    for (int g = leaf; g >= 0; g = m_groups[size_t(g)].parent)
        --m_groups[size_t(g)].count;
    // Groups that start after the row move up by one. A group that starts with it keeps its first,
    // where its next row now stands.
    for (Group& g : m_groups)
        if (g.first > row)
            --g.first;
    flatten();
}

// Rows of equal keys keep the table's order, as a rebuild sorts them.
std::optional<GridModel::Place> GridModel::placeOf(int position) const
{
    const std::vector<SortKey> entries = sortKeys();
    // With keys 5, 7, 7 at positions 4, 1, 6, a record at position 3 with key 7 goes after
    // position 1 and before position 6, which is row 2.
    const auto it = std::partition_point(m_rows.begin(), m_rows.end(), [&](int p) {
        const int c = compareLive(p, position, entries);
        return c < 0 || (c == 0 && p < position);
    });
    Place place;
    place.row = int(it - m_rows.begin());
    if (m_groupLevels == 0)
        return place;
    const auto holds = [&](int leaf) {
        for (int g = leaf; g >= 0; g = m_groups[size_t(g)].parent) {
            const Group& grp = m_groups[size_t(g)];
            if (compareVariants(grp.key, keyValue(position, entries[size_t(grp.level)]), nullptr) != 0)
                return false;
        }
        return leaf >= 0;
    };
    // The row joins the group of a row it will stand next to, the one after it first. At a border
    // between two groups their keys decide; if neither fits, nullopt asks the caller for a
    // rebuild.
    for (const int neighbour : {place.row, place.row - 1}) {
        if (neighbour < 0 || neighbour >= int(m_rows.size()))
            continue;
        const int leaf = leafGroupOf(neighbour);
        if (holds(leaf)) {
            place.group = leaf;
            return place;
        }
    }
    return std::nullopt;
}

// Enters a record at a place from placeOf(); the record's slot in m_rowOfPos must exist and be -1.
// With a closed group the flat row is -1, and the vectors change without Qt being told.
void GridModel::placeRow(const Place& place, int position)
{
    const int flat = flatGrouped() ? flatRowIn(place.group, place.row) : place.row;
    if (flat >= 0)
        beginInsertRows({}, flat, flat);
    m_rows.insert(m_rows.begin() + place.row, position);
    for (int& r : m_rowOfPos)
        if (r >= place.row)
            ++r;
    m_rowOfPos[size_t(position)] = place.row;
    if (place.group >= 0) {
        std::vector<quint8> chain(m_groups.size(), 0);
        for (int g = place.group; g >= 0; g = m_groups[size_t(g)].parent) {
            chain[size_t(g)] = 1;
            ++m_groups[size_t(g)].count;
        }
        // Later groups shift by one, but those around the new row do not, even if they start at
        // it. With A at rows 0 to 2 and B from row 3, a row placed at 3 moves B to 4 if it joins
        // A, and becomes B's first if it joins B.
        for (size_t g = 0; g < m_groups.size(); ++g)
            if (!chain[g] && m_groups[g].first >= place.row)
                ++m_groups[g].first;
    }
    if (!flatGrouped()) {
        endInsertRows();
        return;
    }
    flatten();
    if (flat >= 0)
        endInsertRows();
}

// The flag stays set until rowsUpdatedInPlace() or a rebuild sends the closing signal.
void GridModel::aboutToUpdate()
{
    m_updating = true;
    Q_EMIT rowsAboutToUpdate();
}

// Ends an update begun with aboutToUpdate(). The cache is cleared first, so that the headers
// announced next show new summaries, and a leaf of -1 stands for no group. The insert row comes
// last, when the row count is settled.
void GridModel::rowsUpdatedInPlace(const std::vector<int>& leafGroups)
{
    m_updating = false;
    m_summaryCache.clear();
    for (const int leaf : leafGroups)
        for (int g = leaf; g >= 0; g = m_groups[size_t(g)].parent) {
            const QModelIndex gi = indexOfGroup(g, 0);
            if (gi.isValid())
                Q_EMIT dataChanged(gi, gi);
        }
    Q_EMIT summariesChanged();
    Q_EMIT rowsUpdated();
    updateInsertRow();
}

bool GridModel::isExpanded(int group) const
{
    return group >= 0 && group < int(m_expanded.size()) && m_expanded[size_t(group)];
}

// Adds a group's header and, if the group is open, what lies under it: data rows for a leaf, child
// groups for the others. A closed group hides the open ones inside it without changing their
// flags.
void GridModel::appendFlat(int group, std::vector<int>& rows) const
{
    rows.push_back(~group);
    if (!m_expanded[size_t(group)])
        return;
    const Group& g = m_groups[size_t(group)];
    if (g.level == m_groupLevels - 1)
        for (int d = g.first; d < g.first + g.count; ++d)
            rows.push_back(d);
    else
        for (const int child : g.children)
            appendFlat(child, rows);
}

// Derives the flat list and its index by group from the groups and their flags. It has to run
// after each change to either, between Qt's begin and end calls; groups under a closed parent keep
// -1.
void GridModel::flatten()
{
    m_flatRows.clear();
    m_flatRowOfGroup.clear();
    if (!flatGrouped())
        return;
    m_flatRowOfGroup.assign(m_groups.size(), -1);
    for (const int top : m_topGroups)
        appendFlat(top, m_flatRows);
    for (int f = 0; f < int(m_flatRows.size()); ++f)
        if (m_flatRows[size_t(f)] < 0)
            m_flatRowOfGroup[size_t(~m_flatRows[size_t(f)])] = f;
}

// The row after the last one of the leaf is allowed, as placeRow() asks for the place of a row to
// be appended. With the header at flat row 4 and first at 10, data row 12 gives 4 + 1 + 12 - 10 =
// 7.
int GridModel::flatRowIn(int leaf, int dataRow) const
{
    if (leaf < 0 || !m_expanded[size_t(leaf)] || m_flatRowOfGroup[size_t(leaf)] < 0)
        return -1;
    return m_flatRowOfGroup[size_t(leaf)] + 1 + dataRow - m_groups[size_t(leaf)].first;
}

void GridModel::setExpanded(int group, bool expanded)
{
    if (group < 0 || group >= int(m_groups.size()) || bool(m_expanded[size_t(group)]) == expanded)
        return;
    const int at = flatGrouped() ? m_flatRowOfGroup[size_t(group)] : -1;
    // The header is not on show, so just the flag is kept until a parent opens.
    if (at < 0) {
        m_expanded[size_t(group)] = expanded ? 1 : 0;
        return;
    }
    std::vector<int> block;
    // The flag is set for a moment to list what the open group would show, then reset, as the rows
    // may appear only after beginInsertRows().
    if (expanded) {
        m_expanded[size_t(group)] = 1;
        appendFlat(group, block);
        m_expanded[size_t(group)] = 0;
    } else {
        appendFlat(group, block);
    }
    // The header is on show already and is not counted. A leaf of 3 rows at flat row 4 gives a
    // block of 4 and inserts the rows 5 to 7.
    const int shown = int(block.size()) - 1;
    if (expanded)
        beginInsertRows({}, at + 1, at + shown);
    else
        beginRemoveRows({}, at + 1, at + shown);
    m_expanded[size_t(group)] = expanded ? 1 : 0;
    flatten();
    if (expanded)
        endInsertRows();
    else
        endRemoveRows();
}

// One reset replaces a row insertion for each group.
void GridModel::expandAll()
{
    beginResetModel();
    m_expanded.assign(m_groups.size(), 1);
    flatten();
    endResetModel();
}

void GridModel::collapseAll()
{
    beginResetModel();
    m_expanded.assign(m_groups.size(), 0);
    flatten();
    endResetModel();
}

void GridModel::expandTo(int dataRow)
{
    std::vector<int> chain;
    for (int g = leafGroupOf(dataRow); g >= 0; g = m_groups[size_t(g)].parent)
        chain.push_back(g);
    // Opens from the top group down, so that each header is on show when its turn comes. A row
    // without a group leaves the chain empty.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        setExpanded(*it, true);
}

} // namespace widgets
