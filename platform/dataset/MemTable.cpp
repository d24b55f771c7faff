/*
 * Gives a cursor, a filtered and sorted view, and an edit buffer over a TableStore that several
 * tables may share. Navigation and reading go through ensureView, which rebuilds the list of shown
 * rows when something has marked it dirty. Edits collect in the buffer until post() writes them to
 * the store and notifies it; storeChanged then brings the view of each listening table up to date.
 * Master links, lookup sources and filters change which rows pass or what they show, so they mark
 * the view dirty. While controls are disabled, signals are only noted, and enableControls sends a
 * summary.
 */
#include "platform/dataset/MemTable.h"

#include "platform/core/Compare.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/FrozenControls.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace dataset {

namespace {

// Names are trimmed and empty parts dropped, so "A; B;;" gives A and B.
QStringList splitNames(const QString& names)
{
    QStringList out;
    for (const QString& part : names.split(u';')) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            out.append(name);
    }
    return out;
}

} // namespace

MemTable::MemTable(QObject* parent) : QObject(parent)
{
    m_virtualValue = [this](RowId row, int field) { return lookupFieldValue(field, row, false); };
}

MemTable::~MemTable()
{
    // Before QObject's part tells the tables that look this one up: none calls back into it.
    for (const QMetaObject::Connection& c : std::as_const(m_lookupConnections))
        disconnect(c);
    // The store may outlive this table when a clone shares it, so the listener has to be taken off
    // here.
    detach();
}

QString MemTable::displayName() const
{
    if (!objectName().isEmpty())
        return objectName();
    return m_logicalName.isEmpty() ? QStringLiteral("(unnamed)") : m_logicalName;
}

// --- fields and parameters ---

void MemTable::setFields(const QList<Field>& fields)
{
    // An open store was built from its own field list, and its columns would no longer match a
    // changed one.
    if (isActive())
        throw DatasetError(QStringLiteral("Cannot change the fields of %1 while it is open").arg(displayName()));
    // Names compare without case: each is kept folded once, so a wide table is checked in one pass.
    QSet<QString> names;
    names.reserve(fields.size());
    for (const Field& field : fields) {
        if (field.name().isEmpty())
            throw DatasetError(QStringLiteral("A field of %1 has no name").arg(displayName()));
        // The set does not grow when a folded name is already in it, so an unchanged size tells a
        // duplicate.
        const qsizetype before = names.size();
        names.insert(field.name().toCaseFolded());
        if (names.size() == before)
            throw DatasetError(QStringLiteral("Field %1 appears twice in %2").arg(field.name(), displayName()));
    }
    m_declared = fields;
    // The spare store was made for the former fields; open() would otherwise put it to use with
    // the new ones.
    m_spare.reset();
}

// The extended list goes through the checks of setFields, which assigns it last, so a duplicate or
// an open table leaves the declared fields as they were.
void MemTable::addField(const Field& field)
{
    QList<Field> fields = m_declared;
    fields.append(field);
    setFields(fields);
}

// While a store is attached its own fields count. They can differ from the declared ones after
// loadStore or cloneCursor, and the declared ones count again after close().
const QList<Field>& MemTable::fields() const
{
    return m_store ? m_store->fields() : m_declared;
}

int MemTable::fieldIndex(const QString& name) const
{
    if (m_store)
        return m_store->fieldIndex(name);
    for (int i = 0; i < m_declared.size(); ++i)
        if (m_declared[i].name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int MemTable::checkedIndex(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DatasetError(QStringLiteral("Field %1 not found in %2").arg(name, displayName()));
    return index;
}

const Field& MemTable::field(const QString& name) const
{
    return fields()[checkedIndex(name)];
}

QList<int> MemTable::keyFieldIndexes() const
{
    QList<int> keys;
    for (int i = 0; i < fieldCount(); ++i)
        if (field(i).isKey())
            keys.append(i);
    return keys;
}

// An existing parameter keeps its place and the spelling of its name; only the value is replaced.
void MemTable::setParam(const QString& name, const core::Variant& value)
{
    for (Param& p : m_params) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
            p.value = value;
            return;
        }
    }
    m_params.append({name, value});
}

std::optional<core::Variant> MemTable::param(const QString& name) const
{
    for (const Param& p : m_params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return p.value;
    return std::nullopt;
}

// --- open and close ---

void MemTable::requireActive(const char* what) const
{
    if (!isActive())
        throw DatasetError(QStringLiteral("Cannot %1: %2 is not open").arg(QLatin1String(what), displayName()));
}

void MemTable::requireEditable(const char* what) const
{
    requireActive(what);
    if (m_readOnly)
        throw DatasetError(QStringLiteral("Cannot %1: %2 is read-only").arg(QLatin1String(what), displayName()));
}

// The cursor starts at -1 because row ids of the former store mean nothing in this one. The index
// made here uses the sort columns as they stand at the moment, so open() and cloneCursor, which
// set theirs afterwards, call rekeyIndex again.
void MemTable::attach(std::shared_ptr<TableStore> store)
{
    detach();
    m_store = std::move(store);
    m_store->addListener(this);
    m_viewDirty = true;
    m_current = -1;
    m_pos = -1;
    rekeyIndex();
}

// The index holds a plain pointer to the store and fixed sort columns, so it has to be made anew
// whenever either changes. Cells are read through cellValue, which lets a table sort by a lookup
// field too.
void MemTable::rekeyIndex()
{
    std::vector<OrderedIndex::Key> keys;
    for (size_t k = 0; k < m_sortColumns.size(); ++k)
        keys.push_back({m_sortColumns[k], bool(m_sortDescending[k])});
    m_index = m_store ? OrderedIndex(m_store.get(), std::move(keys), [this](RowId row, int field) { return cellValue(row, field); })
                      : OrderedIndex();
}

// The indexes are dropped together with the store since they point to it. State, cursor and edit
// buffer are left as they are, for the caller to settle.
void MemTable::detach()
{
    if (m_store) {
        m_store->removeListener(this);
        m_store.reset();
    }
    m_index = OrderedIndex();
    m_searchIndexes.clear();
    m_view.clear();
    m_viewDirty = true;
}

// Setting the state it already has sends no signal, so callers need not check first.
void MemTable::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    // The controls, frozen, hear of it when they are enabled again (a state left as it was
    // frozen, with the row's values).
    if (m_disableCount > 0)
        m_pendingValues = true;
    Q_EMIT stateChanged();
}

void MemTable::open()
{
    if (isActive())
        return;
    // Runs before the fields, sort keys and filter are read, so what the handler changes in them
    // counts for this opening.
    if (m_handlers.beforeOpen)
        m_handlers.beforeOpen(*this);
    // The sort keys and the filter are worked out in locals first. A missing field or a bad filter
    // text throws here, while the table is still closed and nothing is attached.
    std::vector<int> sortColumns;
    std::vector<bool> sortDescending;
    resolveSortKeys(m_sortKeys, m_declared, sortColumns, sortDescending);
    FilterExpression filter;
    if (m_filtered && !m_filterText.isEmpty())
        filter = FilterExpression::compile(m_filterText, m_declared, {m_filterCaseInsensitive});
    // The spare left by close() is taken out of m_spare as it is used, so it cannot serve twice.
    attach(m_spare ? std::exchange(m_spare, {}) : std::make_shared<TableStore>(m_declared));
    m_store->setLogChanges(m_logChanges);
    m_filter = filter;
    m_sortColumns = sortColumns;
    m_sortDescending = sortDescending;
    rekeyIndex();
    m_clone = false;
    setState(State::Browse);
    if (m_fetcher && m_fetchEnabled) {
        // A failed fetch leaves the table closed.
        auto closeOnFailure = qScopeGuard([this] {
            detach();
            setState(State::Inactive);
        });
        // The fetcher gets a table already in browse state. When it throws, the guard detaches the
        // store and sets the state back to Inactive before the exception leaves open().
        m_fetcher->fetch(*this);
        closeOnFailure.dismiss();
    }
    // The master's values must be known before rows are tested: passes() refuses every row of a
    // linked table while m_masterHasRow is false.
    updateMasterValues();
    m_viewDirty = true;
    toFirstShownRow();
    viewReset();
    if (m_handlers.afterOpen)
        m_handlers.afterOpen(*this);
    if (!isEmpty() && m_handlers.afterScroll)
        m_handlers.afterScroll(*this);
}

// Values of an edit or insertion in progress are dropped, not posted. No handler of this table is
// called; listeners hear of the state change and a reset.
void MemTable::close()
{
    if (!isActive())
        return;
    m_buffer.clear();
    m_editRow = -1;
    m_modified = false;
    // A table emptied and filled again and again (a form's New) takes no new room each time.
    constexpr int kSpareSlots = 64;
    std::shared_ptr<TableStore> spare;
    // A use count of one means that no clone shares the store. The test comes before the copy into
    // spare, which raises the count itself. A store whose fields differ from the declared ones, as
    // after a load, is not kept because open() would give it out as a table of the declared
    // fields.
    if (!m_clone && m_store.use_count() == 1 && m_store->slotCount() <= kSpareSlots && m_store->fields() == m_declared)
        spare = m_store;
    detach();
    if (spare) {
        spare->recycle();
        m_spare = std::move(spare);
    }
    m_clone = false;
    m_pos = -1;
    m_current = -1;
    // A closed table stands at both ends, so a loop that runs until eof does not start.
    m_bof = m_eof = true;
    setState(State::Inactive);
    viewReset();
}

void MemTable::refresh()
{
    if (!isActive()) {
        open();
        return;
    }
    // A pending edit is posted before the fetch, since new rows would drop it.
    checkBrowseMode();
    if (!m_fetcher || !m_fetchEnabled)
        return;
    if (m_handlers.beforeOpen)
        m_handlers.beforeOpen(*this);
    const int position = m_pos;
    // The generation tells afterwards whether the rows were replaced. With the cursor at position
    // 4, a fetch that brings 8 rows leads to setRecNo(5); one that brings 3 leaves the cursor
    // where the fetch put it.
    const quint64 generation = m_store->generation();
    m_fetcher->fetch(*this);
    // The same rows kept nothing moved; new rows take the cursor back to where it was.
    if (m_store->generation() != generation && position > 0 && position < recordCount())
        setRecNo(position + 1);
}

void MemTable::loadStore(std::unique_ptr<TableStore> incoming)
{
    // Equal rows change nothing, so the cursor, the view and the bound controls stay as they are.
    // This holds only in browse state and with both change logs empty, as an edit or logged
    // changes have to be dropped by a real load.
    if (m_store && m_state == State::Browse && m_store->changeLog().isEmpty() && incoming->changeLog().isEmpty()
        && m_store->sameRows(*incoming))
        return;
    // Worked out against the incoming fields before anything is touched: a sort key or filter that
    // does not fit them throws with the present rows still in place.
    std::vector<int> sortColumns;
    std::vector<bool> sortDescending;
    resolveSortKeys(m_sortKeys, incoming->fields(), sortColumns, sortDescending);
    FilterExpression filter;
    if (m_filtered && !m_filterText.isEmpty())
        filter = FilterExpression::compile(m_filterText, incoming->fields(), {m_filterCaseInsensitive});

    m_buffer.clear();
    m_editRow = -1;
    m_modified = false;
    m_filter = filter;
    m_sortColumns = sortColumns;
    m_sortDescending = sortDescending;
    // An open table keeps its store object and swaps the content, so clones attached to it go on
    // sharing it. A closed one attaches the incoming store as its own and is no clone.
    if (m_store && isActive()) {
        m_store->replaceContent(std::move(*incoming));
    } else {
        incoming->setLogChanges(m_logChanges);
        attach(std::shared_ptr<TableStore>(incoming.release()));
        m_clone = false;
    }
    // The sort columns may have other numbers in the new fields, so the index is keyed again even
    // when the store object stayed.
    rekeyIndex();
    setState(State::Browse);
    if (m_handlers.calcFields) {
        // The order is copied because the calculation handler runs inside the loop. Its results go
        // straight to the columns, without events, and the Reset below covers them.
        const std::vector<RowId> rows = m_store->order();
        for (RowId r : rows)
            runCalcOnRow(r);
    }
    // The old row id is forgotten, or rebuildView could find an unrelated new row with the same id
    // and put the cursor there.
    m_current = -1;
    m_pos = -1;
    updateMasterValues();
    // Tells the clones; this table's own view is rebuilt below.
    m_store->notify(StoreEvent::Reset);
    // Sets the cursor to the first row with bof on, whatever the listeners of the reset did in
    // between.
    toFirstShownRow();
}

// Shares the source's store but keeps this table's own filter, sort keys and cursor. An edit in
// progress in this table is dropped by close(), once the keys and the filter have proved to fit.
void MemTable::cloneCursor(MemTable& source)
{
    source.requireActive("clone a cursor");
    if (&source == this)
        return;
    // This reference keeps the store alive through the close() below, also when this table was
    // attached to it already.
    std::shared_ptr<TableStore> store = source.m_store;
    std::vector<int> sortColumns;
    std::vector<bool> sortDescending;
    resolveSortKeys(m_sortKeys, store->fields(), sortColumns, sortDescending);
    FilterExpression filter;
    if (m_filtered && !m_filterText.isEmpty())
        filter = FilterExpression::compile(m_filterText, store->fields(), {m_filterCaseInsensitive});
    close();
    attach(store);
    m_filter = filter;
    m_sortColumns = sortColumns;
    m_sortDescending = sortDescending;
    rekeyIndex();
    // Set after attaching because close() clears it. With the mark set, close() does not recycle
    // the store into a spare.
    m_clone = true;
    setState(State::Browse);
    updateMasterValues();
    toFirstShownRow();
    viewReset();
}

// --- the view ---

void MemTable::resolveSortKeys(const QList<SortKey>& keys, const QList<Field>& fields, std::vector<int>& columns,
                               std::vector<bool>& descending) const
{
    columns.clear();
    descending.clear();
    // Names are matched without letter case against the given list rather than the open fields, so
    // a key can be checked against fields that are about to be loaded. The two output vectors run
    // in parallel, one entry per key.
    for (const SortKey& key : keys) {
        int index = -1;
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name().compare(key.field, Qt::CaseInsensitive) == 0)
                index = i;
        if (index < 0)
            throw DatasetError(QStringLiteral("Index field %1 not found in %2").arg(key.field, displayName()));
        columns.push_back(index);
        descending.push_back(key.descending);
    }
}

// The master link is tested ahead of the filter. A table set to filtered with an empty filter text
// has a default expression, which accepts every row. Lookup fields in the filter get their values
// from m_virtualValue.
bool MemTable::passes(RowId row) const
{
    if (m_master && !masterMatches(row))
        return false;
    return !m_filtered || m_filter.matches(*m_store, row, &m_virtualValue);
}

bool MemTable::rowLess(RowId a, RowId b) const
{
    return m_index.compare(a, b) < 0;
}

// Fills m_view by the quickest way that applies: from a key index, from the sort index, as a plain
// copy of the store's order, or by testing each row in that order. Then it finds the cursor again.
// It is const because reading methods call it through ensureView, and it sends no signal.
void MemTable::rebuildView() const
{
    m_view.clear();
    // Cleared before rows are tested. A filter on a lookup field whose source is this same table
    // comes back through ensureView, and would start the rebuild over without end.
    m_viewDirty = false;
    if (!m_store)
        return;
    // On success viewFromKeyIndex has filled m_view already, hence the empty branch; when it
    // returns false it has added nothing.
    if (m_filtered && viewFromKeyIndex()) {
    } else if (!m_sortColumns.empty()) {
        viewFromIndex();
    } else if (!m_master && !m_filtered) {
        m_view = m_store->order();
    } else {
        const std::vector<RowId>& order = m_store->order();
        m_view.reserve(order.size());
        for (RowId r : order)
            if (passes(r))
                m_view.push_back(r);
    }
    // The cursor stays with its row when that is still shown. Otherwise it keeps its position as
    // far as the view reaches: position 5 in a view shrunk to 3 rows becomes 2, and an empty view
    // gives -1.
    int pos = -1;
    if (m_current >= 0) {
        const auto it = std::find(m_view.begin(), m_view.end(), m_current);
        if (it != m_view.end())
            pos = int(it - m_view.begin());
    }
    if (pos < 0 && !m_view.empty())
        pos = std::clamp(m_pos, 0, int(m_view.size()) - 1);
    m_pos = pos;
    m_current = pos >= 0 ? m_view[size_t(pos)] : -1;
}

// The shown rows in the index's order: only those of the ranges that the filter's conditions on
// the leading sort fields leave, each tested unless those conditions are the whole filter.
void MemTable::viewFromIndex() const
{
    // The index holds the rows of the whole store, so without a master or a filter it is the view.
    const std::vector<RowId>& rows = m_index.rows();
    if (!m_master && !m_filtered) {
        m_view = rows;
        return;
    }
    std::vector<OrderedIndex::Condition> conditions;
    bool whole = false;
    if (m_filtered && !m_filter.isEmpty()) {
        const FilterExpression::TextConditions found = m_filter.textConditions();
        // Conditions can narrow the sorted rows only as an unbroken run from the first sort field.
        // Sorted by A, B, C with conditions on A and C, only the one on A is used, because the
        // values of C are ordered merely within equal A and B.
        for (const int column : m_sortColumns) {
            const auto it = std::find_if(found.conditions.begin(), found.conditions.end(),
                                         [column](const FilterExpression::TextCondition& c) { return c.column == column; });
            if (it == found.conditions.end())
                break;
            conditions.push_back({core::Variant(it->text), it->prefix, it->caseInsensitive});
            // Rows that share a prefix can still differ in this field, so the next sort field is
            // not in order among them.
            if (it->prefix)
                break;
        }
        // The test of each row can be skipped only if every condition found has been handed to the
        // index and nothing else is in the filter.
        whole = found.whole && conditions.size() == found.conditions.size();
    }
    const OrderedIndex::Found found = m_index.find(rows, conditions);
    // Rows are tested again for a master link, for parts of the filter that the conditions do not
    // cover, and when the index could use fewer conditions than it was given.
    const bool test = m_master || !whole || found.used < conditions.size();
    for (const OrderedIndex::Range& r : found.ranges)
        for (size_t i = r.begin; i < r.end; ++i)
            if (!test || passes(rows[i]))
                m_view.push_back(rows[i]);
}

// Tries the filter's exact conditions one at a time and builds the view from the first whose value
// few rows hold. False means that no condition served, and rebuildView goes on to another way.
bool MemTable::viewFromKeyIndex() const
{
    if (m_filter.isEmpty())
        return false;
    struct Key {
        int column;
        Column::Storage storage;
        quint64 hash;
    };
    std::vector<Key> keys;
    for (const FilterExpression::IntCondition& c : m_filter.intConditions())
        keys.push_back({c.column, Column::Storage::Int, KeyIndex::withInt(KeyIndex::start(), c.value)});
    // The hash is taken over the characters as they are, so prefixes and conditions without letter
    // case cannot be looked up by it.
    for (const FilterExpression::TextCondition& c : m_filter.textConditions().conditions)
        if (!c.prefix && !c.caseInsensitive)
            keys.push_back({c.column, Column::Storage::Text, KeyIndex::withText(KeyIndex::start(), QStringView(c.text))});
    for (const Key& key : keys) {
        // The hash depends on how the value is held, so a column with another storage is passed
        // over.
        if (!fields()[key.column].isStored() || m_store->column(key.column).storage() != key.storage)
            continue;
        // There may be no index for the column. With one, 800 rows allow up to 100 hits, since 100
        // * 8 is not above 800; with more the next condition is tried.
        const KeyIndex* index = m_store->keyIndex({key.column});
        // A value many rows hold is found as quickly by looking at each row.
        if (!index || index->count(key.hash) * 8 > size_t(m_store->rowCount()))
            continue;
        // The full test is needed: rows with different values can share a hash, and the filter may
        // have further terms.
        index->forEach(key.hash, [this](RowId row) {
            if (passes(row))
                m_view.push_back(row);
        });
        // Rows come out of the hash in no useful order, so they are put into the order the view
        // would have had.
        if (m_sortColumns.empty()) {
            std::sort(m_view.begin(), m_view.end(), [this](RowId a, RowId b) { return m_store->orderKey(a) < m_store->orderKey(b); });
        } else {
            // A row's rank is its place in the sorted index, so two rows are ordered by two
            // numbers instead of by their cells.
            const std::vector<quint32>& ranks = m_index.ranks();
            std::sort(m_view.begin(), m_view.end(), [&ranks](RowId a, RowId b) { return ranks[size_t(a)] < ranks[size_t(b)]; });
        }
        return true;
    }
    return false;
}

// The order of the view for two rows that need not be in it: the store's order without sort
// fields, else the index's.
bool MemTable::shownBefore(RowId a, RowId b) const
{
    return m_sortColumns.empty() ? m_store->orderKey(a) < m_store->orderKey(b) : m_index.compare(a, b) < 0;
}

// Gives an index of the store's rows by one column, whatever the view is sorted by. The first
// search of a column gets null and is only counted; the second gets the index.
const OrderedIndex* MemTable::searchIndex(int column) const
{
    constexpr size_t kMostSearchIndexes = 4;
    auto it = std::find_if(m_searchIndexes.begin(), m_searchIndexes.end(), [column](const SearchIndex& s) { return s.column == column; });
    if (it == m_searchIndexes.end()) {
        // At the limit the index that was added first goes, however often it has been used.
        if (m_searchIndexes.size() >= kMostSearchIndexes)
            m_searchIndexes.erase(m_searchIndexes.begin());
        m_searchIndexes.push_back({column, 0,
                                   OrderedIndex(m_store.get(), {{column, false}},
                                                [this](RowId row, int field) { return cellValue(row, field); })});
        // push_back may have moved the elements, so the iterator is taken anew.
        it = m_searchIndexes.end() - 1;
    }
    // A field searched once may never be searched again: its rows are sorted when it is.
    if (!it->index.isBuilt() && ++it->searches < 2)
        return nullptr;
    // The pointer lasts until the list changes, through another column's search or a store reset,
    // so it is for immediate use.
    return &it->index;
}

void MemTable::ensureView() const
{
    if (m_viewDirty)
        rebuildView();
}

// Walks the view, so its cost grows with the rows shown; -1 means that the row is not among them.
// The view must be up to date.
int MemTable::positionOf(RowId row) const
{
    const auto it = std::find(m_view.begin(), m_view.end(), row);
    return it == m_view.end() ? -1 : int(it - m_view.begin());
}

// Finds the place by binary search, which relies on m_view being in order already and on the row
// not being in it: storeChanged takes a moved row out before asking.
int MemTable::insertionPoint(RowId row) const
{
    if (m_sortColumns.empty()) {
        const double key = m_store->orderKey(row);
        return int(std::lower_bound(m_view.begin(), m_view.end(), key,
                                    [this](RowId r, double k) { return m_store->orderKey(r) < k; })
                   - m_view.begin());
    }
    return int(m_index.insertionPoint(m_view, row));
}

// While frozen the emitter is dropped, not queued: one pending reset stands for whatever happened.
void MemTable::emitOrDefer(const std::function<void()>& emitter)
{
    if (m_disableCount > 0) {
        m_pendingReset = true;
    } else {
        // The field marks belong to the one signal of enableControls. Left in place, they would
        // make rowChangeConcerns deny changes that this signal is about.
        m_changedFields.clear();
        emitter();
    }
}

// Frozen, this notes a change of values rather than of rows, so enableControls can answer with a
// single rowChanged, or with nothing if the values are back to what they were.
void MemTable::emitCurrentRowChanged()
{
    if (m_disableCount > 0) {
        m_pendingValues = true;
    } else {
        m_changedFields.clear();
        Q_EMIT rowChanged(m_pos);
    }
}

// Sends no signal and runs no handler; open(), cloneCursor and refreshMasterValues follow it with
// viewReset().
void MemTable::toFirstShownRow()
{
    ensureView();
    m_pos = m_view.empty() ? -1 : 0;
    m_current = m_pos >= 0 ? m_view[0] : -1;
    m_bof = true;
    m_eof = m_view.empty();
}

// The view may still be dirty here. A listener that asks for rows during reset has it rebuilt
// through ensureView, so the position sent next is then the new one.
void MemTable::viewReset()
{
    emitOrDefer([this] {
        Q_EMIT reset();
        Q_EMIT currentChanged(m_pos);
    });
}

// Receives the store's events, from this table's own writes and from those of clones. It keeps the
// indexes, the view and the cursor in step with them and tells the bound controls.
void MemTable::storeChanged(StoreEvent event, RowId row)
{
    // The marks set by writeBuffer cover this table's own posts to the frozen row. An event for
    // that row from elsewhere, or a reset, makes them incomplete, and enableControls must then not
    // rely on them.
    if (m_disableCount > 0 && m_frozenTracked && (event == StoreEvent::Reset || (row == m_frozenRow && !(event == StoreEvent::Updated && m_posting))))
        m_frozenForeign = true;
    // Changed rows are sorted again when searched twice more; replaced ones may have other fields.
    if (event == StoreEvent::Reset) {
        m_searchIndexes.clear();
    } else {
        for (SearchIndex& s : m_searchIndexes) {
            if (s.index.isBuilt())
                s.index.invalidate();
            s.searches = 0;
        }
    }
    // The index is told before the view is handled, since rowLess and insertionPoint read it
    // below. It is told for a dirty view too, because it outlives the view.
    switch (event) {
    case StoreEvent::Inserted: m_index.inserted(row); break;
    case StoreEvent::Removed: m_index.removed(row); break;
    case StoreEvent::Updated: m_index.updated(row); break;
    case StoreEvent::Reset: m_index.invalidate(); break;
    }
    if (event == StoreEvent::Reset) {
        m_viewDirty = true;
        viewReset();
        return;
    }
    // A dirty view will be built from the store as a whole, with this change in it.
    if (m_viewDirty)
        return;
    // Kept to find out at the end whether the cursor has moved.
    const RowId current = m_current;
    const int oldPos = m_pos;
    // A cursor below the removed row moves up by one. A cursor on it keeps its position and so
    // lands on the following row: removing position 2 leaves it at 2. If it was the last row, the
    // cursor takes the new last one, or -1 when none is left.
    auto removeAt = [this](int p) {
        emitOrDefer([this, p] { Q_EMIT rowAboutToBeRemoved(p); });
        m_view.erase(m_view.begin() + p);
        if (m_pos > p)
            --m_pos;
        else if (m_pos == p && m_pos >= int(m_view.size()))
            m_pos = int(m_view.size()) - 1;
        m_current = m_pos >= 0 ? m_view[size_t(m_pos)] : -1;
        emitOrDefer([this, p] { Q_EMIT rowRemoved(p); });
    };
    // Unless it follows the new row, the cursor stays with its own: at position 3, an insertion at
    // 3 moves it to 4. In an empty view it takes the new row.
    auto insertRow = [this](RowId r, bool follow) {
        const int p = insertionPoint(r);
        emitOrDefer([this, p] { Q_EMIT rowAboutToBeInserted(p); });
        m_view.insert(m_view.begin() + p, r);
        if (follow || m_pos < 0)
            m_pos = p;
        else if (m_pos >= p)
            ++m_pos;
        m_current = m_view[size_t(m_pos)];
        emitOrDefer([this, p] { Q_EMIT rowInserted(p); });
    };
    switch (event) {
    case StoreEvent::Inserted:
        // post() makes the new row current before it notifies the store, so the cursor of the
        // posting table follows it while clones keep theirs.
        if (passes(row))
            insertRow(row, row == m_current);
        break;
    case StoreEvent::Removed: {
        const int p = positionOf(row);
        if (p >= 0)
            removeAt(p);
        break;
    }
    case StoreEvent::Updated: {
        const int p = positionOf(row);
        const bool pass = passes(row);
        if (p >= 0 && pass) {
            // Only the changed row can be out of place, so comparing it with its two neighbours is
            // enough. Without sort fields the order does not depend on the cells.
            const bool inOrder = m_sortColumns.empty()
                || ((p == 0 || !rowLess(row, m_view[size_t(p - 1)]))
                    && (p + 1 >= int(m_view.size()) || !rowLess(m_view[size_t(p + 1)], row)));
            if (inOrder && row == m_current) {
                emitCurrentRowChanged();
            } else if (inOrder) {
                emitOrDefer([this, p] { Q_EMIT rowChanged(p); });
            } else {
                // Noted before removeAt, which moves the cursor off the row.
                const bool follow = row == current;
                removeAt(p);
                insertRow(row, follow);
            }
        } else if (p >= 0) {
            // The change made the row fail the filter or the master link.
            removeAt(p);
        } else if (pass) {
            insertRow(row, row == current);
        }
        break;
    }
    case StoreEvent::Reset:
        break;
    }
    // The row or its position may have changed, and both are told by one signal after the rows
    // have settled.
    if (m_current != current || m_pos != oldPos)
        emitOrDefer([this] { Q_EMIT currentChanged(m_pos); });
}

// --- cursor ---

void MemTable::checkBrowseMode()
{
    // The moves, searches and filter changes below start with this, so leaving a row saves it. An
    // exception out of post() stops the move with the edit still open, if it was thrown before the
    // state changed.
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

// Counts the rows shown, after filter and master link, not those in the store. A row being
// inserted is not among them until it is posted.
int MemTable::recordCount() const
{
    if (!isActive())
        return 0;
    ensureView();
    return int(m_view.size());
}

// Counts from 1; an empty view has m_pos -1 and so gives 0.
int MemTable::recNo() const
{
    if (!isActive())
        return 0;
    ensureView();
    return m_pos + 1;
}

// Derived from the row id, not the position, so sorting or filtering does not change it for a row.
// A row being inserted has no id yet and gives 0.
int MemTable::recId() const
{
    if (!isActive() || m_state == State::Insert)
        return 0;
    ensureView();
    return m_current >= 0 ? int(m_current) + 1 : 0;
}

// Takes any number and clamps it to the view. It leaves bof and eof alone, so callers settle those
// first.
void MemTable::setPosition(int position, bool fireScroll)
{
    ensureView();
    m_pos = m_view.empty() ? -1 : std::clamp(position, 0, int(m_view.size()) - 1);
    m_current = m_pos >= 0 ? m_view[size_t(m_pos)] : -1;
    announcePosition(fireScroll);
}

void MemTable::announcePosition(bool fireScroll)
{
    // Frozen, a move is told as one at the enable: the rows stand.
    if (m_disableCount > 0) {
        m_pendingMove = true;
    } else {
        m_changedFields.clear();
        Q_EMIT currentChanged(m_pos);
    }
    // The scroll handler runs even while controls are frozen; only the signal is held back.
    if (fireScroll && m_handlers.afterScroll)
        m_handlers.afterScroll(*this);
}

// Counts from 1, as recNo() does. With 10 rows shown, 25 goes to the last one without an error and
// without setting eof.
void MemTable::setRecNo(int recNo)
{
    requireActive("move");
    checkBrowseMode();
    m_bof = m_eof = false;
    setPosition(recNo - 1, true);
}

void MemTable::first()
{
    requireActive("move");
    checkBrowseMode();
    m_bof = true;
    // Every row shown, in the order held: the first is known without drawing the view, which a
    // filter set next (off, its text, on again) draws anew.
    if (m_viewDirty && m_store && !m_master && !m_filtered) {
        // The view stays dirty here. The row is noted in m_current as well as the position, so
        // that a later rebuild can find it.
        const std::vector<RowId>& all = m_sortColumns.empty() ? m_store->order() : m_index.rows();
        m_eof = all.empty();
        m_pos = all.empty() ? -1 : 0;
        m_current = all.empty() ? -1 : all.front();
        announcePosition(true);
        return;
    }
    ensureView();
    m_eof = m_view.empty();
    setPosition(0, true);
}

void MemTable::last()
{
    requireActive("move");
    checkBrowseMode();
    ensureView();
    // The cursor stands on the last row with eof set, so a loop going forward from here does not
    // run; prior() clears the mark.
    m_eof = true;
    m_bof = m_view.empty();
    setPosition(int(m_view.size()) - 1, true);
}

// Returns how far the cursor moved, which can be less than asked. On the last of 3 rows, moveBy(1)
// aims at position 3, is taken back to 2, sets eof and returns 0. That mark is what ends a loop of
// next() calls.
int MemTable::moveBy(int distance)
{
    requireActive("move");
    checkBrowseMode();
    ensureView();
    int moved = 0;
    // At an end already, a further step in the same direction leaves the cursor and the marks
    // alone.
    if ((distance > 0 && !m_eof) || (distance < 0 && !m_bof)) {
        m_bof = m_eof = false;
        const int size = int(m_view.size());
        int target = m_pos + distance;
        if (target >= size) {
            target = size - 1;
            m_eof = true;
        }
        if (target < 0) {
            target = 0;
            m_bof = true;
        }
        if (size == 0)
            m_bof = m_eof = true;
        moved = target - m_pos;
        // The handler is held back here because it runs below, once, whether or not the cursor
        // moved.
        setPosition(target, false);
    }
    if (m_handlers.afterScroll)
        m_handlers.afterScroll(*this);
    return moved;
}

void MemTable::next()
{
    moveBy(1);
}

void MemTable::prior()
{
    moveBy(-1);
}

// A row id with the store's generation, so it stays with its row through sorting and through
// changes of other rows. With no current row the bookmark is null.
MemTable::Bookmark MemTable::bookmark() const
{
    if (!isActive())
        return {};
    ensureView();
    if (m_current < 0)
        return {};
    return {m_store->generation(), m_current};
}

bool MemTable::bookmarkValid(const Bookmark& bookmark) const
{
    // The generation is compared first, since after a replacement of the rows the same id may
    // belong to another one.
    if (!isActive() || bookmark.isNull() || bookmark.generation != m_store->generation() || !m_store->isAlive(bookmark.row))
        return false;
    ensureView();
    // A row that is alive but hidden by the filter or the master link does not count as valid.
    return positionOf(bookmark.row) >= 0;
}

void MemTable::gotoBookmark(const Bookmark& bookmark)
{
    requireActive("go to a bookmark");
    // A pending edit is posted before the check, because posting can change which rows are shown
    // and where.
    checkBrowseMode();
    if (!bookmarkValid(bookmark))
        throw DatasetError(QStringLiteral("Bookmark not found in %1").arg(displayName()));
    m_bof = m_eof = false;
    setPosition(positionOf(bookmark.row), true);
}

// --- values ---

core::Variant MemTable::cellValue(RowId row, int field) const
{
    // Reads what is stored, not the edit buffer. A lookup field has no cell of its own and is
    // worked out from the row's keys.
    if (fields()[field].isLookup())
        return lookupFieldValue(field, row, false);
    return m_store->value(row, field);
}

// Reads from one of three places: the row under calculation, the edit buffer or the current row.
core::Variant MemTable::value(int field) const
{
    if (!isActive())
        return core::Variant();
    if (field < 0 || field >= fieldCount())
        throw DatasetError(QStringLiteral("Field number %1 out of range in %2").arg(field).arg(displayName()));
    // m_calcRow is -1 outside a calculation, -2 while the buffer is calculated, and a row id while
    // that stored row is. In the last case the stored row is read even if an edit is open.
    const bool buffered = m_calcRow == -2 || (m_calcRow == -1 && (m_state == State::Edit || m_state == State::Insert));
    if (fields()[field].isLookup())
        return lookupFieldValue(field, m_calcRow >= 0 ? m_calcRow : m_current, buffered);
    if (buffered)
        return bufferValue(field);
    if (m_calcRow >= 0)
        return m_store->value(m_calcRow, field);
    ensureView();
    if (m_current < 0)
        return core::Variant();
    return m_store->value(m_current, field);
}

// A position or field out of range gives an empty variant instead of an exception, unlike value().
core::Variant MemTable::valueAt(int position, int field) const
{
    ensureView();
    if (!isActive() || position < 0 || position >= int(m_view.size()) || field < 0 || field >= fieldCount())
        return core::Variant();
    // The current row shows its unposted values while it is edited. An insertion has no position
    // in the view, so in that state the stored cells are read.
    if (position == m_pos && m_state == State::Edit) {
        if (fields()[field].isLookup())
            return lookupFieldValue(field, m_current, true);
        return bufferValue(field);
    }
    return cellValue(m_view[size_t(position)], field);
}

FieldValues MemTable::rowValues() const
{
    FieldValues values;
    for (int i = 0; i < fieldCount(); ++i)
        values.append({field(i).name(), value(i)});
    return values;
}

// Finds the source's row by this row's keys and gives one of its fields. Null is the answer when
// the lookup is undefined or disabled, when its source is gone or closed, and when a key is
// missing or empty.
core::Variant MemTable::lookupFieldValue(int field, RowId row, bool fromBuffer) const
{
    const auto it = m_lookups.constFind(fields()[field].name().toUpper());
    if (it == m_lookups.constEnd() || !it->enabled || !it->source || !it->source->isActive())
        return core::Variant::null();
    QList<core::Variant> keys;
    for (const QString& name : it->keyFields) {
        const int index = fieldIndex(name);
        // A key that is itself a lookup field is refused, so one lookup of this table does not
        // hang on another.
        if (index < 0 || fields()[index].isLookup())
            return core::Variant::null();
        if (fromBuffer)
            keys.append(bufferValue(index));
        else if (row >= 0 && m_store && m_store->isAlive(row))
            keys.append(m_store->value(row, index));
        else
            return core::Variant::null();
        // A search for a null key would find the source's rows without a key.
        if (keys.last().isEmpty())
            return core::Variant::null();
    }
    // The source searches its shown rows for exact values and does not move its cursor, so a
    // filter on the source also limits what is found here.
    return it->source->lookup(it->lookupKeyFields.join(u';'), keys, it->resultField);
}

void MemTable::setLookupSource(const QString& field, MemTable* source, const QString& keyFields,
                               const QString& lookupKeyFields, const QString& resultField)
{
    LookupSource s;
    s.source = source;
    s.keyFields = splitNames(keyFields);
    s.lookupKeyFields = splitNames(lookupKeyFields);
    s.resultField = resultField;
    // Checked before the definition is stored, so a bad call leaves the former one in force.
    if (s.keyFields.size() != s.lookupKeyFields.size() || s.keyFields.isEmpty())
        throw DatasetError(QStringLiteral("Lookup field %1 of %2 needs as many key fields as lookup key fields").arg(field, displayName()));
    m_lookups.insert(field.toUpper(), s);
    connectLookupSources();
    lookupValuesChanged();
}

// An unknown field changes nothing in the definitions, but the view is still drawn anew.
void MemTable::setLookupEnabled(const QString& field, bool on)
{
    const auto it = m_lookups.find(field.toUpper());
    if (it != m_lookups.end())
        it->enabled = on;
    lookupValuesChanged();
}

std::optional<MemTable::LookupDefinition> MemTable::lookupDefinition(const QString& field) const
{
    const auto it = m_lookups.constFind(field.toUpper());
    if (it == m_lookups.constEnd())
        return std::nullopt;
    return LookupDefinition{it->source.data(), it->keyFields, it->lookupKeyFields, it->resultField, it->enabled};
}

void MemTable::connectLookupSources()
{
    // The connections are made again from nothing, so a source that no field uses any more is let
    // go.
    for (const QMetaObject::Connection& c : std::as_const(m_lookupConnections))
        disconnect(c);
    m_lookupConnections.clear();
    QList<MemTable*> sources;
    // A source that serves several fields is connected once, and this table is left out since its
    // own signals would lead back to it.
    for (const LookupSource& s : std::as_const(m_lookups))
        if (s.source && s.source != this && !sources.contains(s.source.data()))
            sources.append(s.source.data());
    // The cursor of a source does not change what it finds: its moves are not followed.
    for (MemTable* source : std::as_const(sources)) {
        auto changed = [this] { lookupSourceChanged(); };
        m_lookupConnections.append(connect(source, &MemTable::reset, this, changed));
        m_lookupConnections.append(connect(source, &MemTable::rowInserted, this, changed));
        m_lookupConnections.append(connect(source, &MemTable::rowRemoved, this, changed));
        m_lookupConnections.append(connect(source, &MemTable::rowChanged, this, changed));
        m_lookupConnections.append(connect(source, &QObject::destroyed, this, changed));
    }
}

void MemTable::lookupSourceChanged()
{
    // Two tables that look each other up tell each other once.
    if (!isActive() || m_lookupResetting)
        return;
    // When A and B look each other up, A's reset reaches B, whose reset reaches A again; the flag
    // ends the round there. The guard clears it also when a listener throws.
    m_lookupResetting = true;
    const auto done = qScopeGuard([this] { m_lookupResetting = false; });
    lookupValuesChanged();
}

void MemTable::lookupValuesChanged()
{
    // A column without storage is one whose values are worked out, so an order by it may be wrong
    // now. An index by stored columns alone does not depend on the sources and is kept.
    if (m_store && std::any_of(m_sortColumns.begin(), m_sortColumns.end(),
                               [this](int column) { return m_store->column(column).storage() == Column::Storage::None; }))
        m_index.invalidate();
    m_viewDirty = true;
    viewReset();
}

// --- editing ---

void MemTable::initBuffer(bool newRow)
{
    // Prepares the buffer for a new row or for an edit. An edit starts with empty slots marked as
    // not held, and bufferValue reads through to the store until a field is set; a new row holds
    // all its slots from the start.
    const QList<Field>& fs = fields();
    // A stored row's values are read where they lie until set.
    m_held.assign(size_t(fs.size()), newRow);
    m_heldFields.clear();
    if (!newRow) {
        m_buffer.clear();
        m_buffer.resize(size_t(fs.size()));
        return;
    }
    m_buffer.assign(size_t(fs.size()), core::Variant::null());
    for (int i = 0; i < fs.size(); ++i) {
        const Field& f = fs[i];
        if (f.isLookup())
            continue;
        // A default takes precedence over a temporary key, so an auto-increment field with a
        // default spends none.
        if (!f.defaultValue().isUnassigned())
            m_buffer[size_t(i)] = f.defaultValue();
        else if (f.type() == FieldType::AutoInc)
            m_buffer[size_t(i)] = m_store->nextTemporaryId();
    }
    // Written after the defaults and over them, so that a new detail row belongs to the master's
    // current row and passes the link when it is posted.
    if (m_master && m_masterHasRow) {
        for (int k = 0; k < m_detailFieldNames.size() && k < m_masterValues.size(); ++k) {
            const int index = fieldIndex(m_detailFieldNames[k]);
            if (index >= 0)
                m_buffer[size_t(index)] = m_masterValues[k];
        }
    }
}

// For a stored row this falls through to the store, so a clone's change to a field not yet set
// here is seen during the edit.
core::Variant MemTable::bufferValue(int field) const
{
    const size_t i = size_t(field);
    if (i < m_held.size() && !m_held[i] && m_editRow >= 0)
        return m_store->value(m_editRow, field);
    return m_buffer[i];
}

void MemTable::setBufferValue(int field, core::Variant value)
{
    const size_t i = size_t(field);
    m_buffer[i] = std::move(value);
    // A field enters the list the first time it is set and not again, so writeBuffer writes it
    // once, with its last value.
    if (i < m_held.size() && !m_held[i]) {
        m_held[i] = true;
        m_heldFields.push_back(field);
    }
}

void MemTable::edit()
{
    requireEditable("edit");
    // An edit or insertion already open goes on with its values.
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    ensureView();
    if (m_current < 0)
        throw DatasetError(QStringLiteral("Cannot edit: %1 is empty").arg(displayName()));
    initBuffer(false);
    m_editRow = m_current;
    m_modified = false;
    setState(State::Edit);
}

// The cursor stays on its row while the new one lives in the buffer alone; post() gives it a row
// id and a place.
void MemTable::append()
{
    requireEditable("append");
    checkBrowseMode();
    ensureView();
    initBuffer(true);
    m_editRow = -1;
    m_insertBefore = -1;
    m_modified = false;
    // The state comes before the handler because setValue refuses to write outside edit and
    // insert.
    setState(State::Insert);
    if (m_handlers.newRecord)
        m_handlers.newRecord(*this);
    // What the new-record handler writes is the row's own start, not a change.
    m_modified = false;
    // Calculated after the handler, so that the results rest on the values it has set.
    runCalcOnBuffer();
    if (m_handlers.afterScroll)
        m_handlers.afterScroll(*this);
}

void MemTable::insert()
{
    requireEditable("insert");
    checkBrowseMode();
    ensureView();
    // The row is taken after a pending edit has been posted and put into m_insertBefore after
    // append(), which sets that to -1. In an empty view it is -1, and the row goes to the end.
    const RowId before = m_current;
    append();
    m_insertBefore = before;
}

// Has two modes. During a calculation it takes calculated fields only and writes them without
// handler or signal. Otherwise it takes the fields a user may change and runs the field's handler
// and the calculation after the write.
void MemTable::setValue(int field, const core::Variant& value)
{
    requireActive("set a value");
    if (field < 0 || field >= fieldCount())
        throw DatasetError(QStringLiteral("Field number %1 out of range in %2").arg(field).arg(displayName()));
    const Field& f = fields()[field];
    if (m_calcRow != -1) {
        if (!f.isCalculated())
            throw DatasetError(QStringLiteral("Only calculated fields can be set while %1 calculates; %2 is not one").arg(displayName(), f.name()));
        // Converted first, so a value that does not fit its field throws before anything is
        // written.
        core::Variant converted = f.convert(value);
        if (m_calcRow == -2)
            setBufferValue(field, std::move(converted));
        else
            m_store->column(field).set(m_calcRow, converted);
        return;
    }
    if (m_state != State::Edit && m_state != State::Insert)
        throw DatasetError(QStringLiteral("Cannot set %1: %2 is not in edit or insert state").arg(f.name(), displayName()));
    if (f.isLookup() || f.isCalculated() || f.isReadOnly())
        throw DatasetError(QStringLiteral("Field %1 of %2 cannot be modified").arg(f.name(), displayName()));
    setBufferValue(field, f.convert(value));
    m_modified = true;
    // The handler runs with the new value in the buffer. It may set other fields, which comes back
    // through setValue and runs their handlers in turn.
    if (const FieldHandler* handler = findFieldHandler(f.name()); handler && *handler) {
        const FieldHandler h = *handler; // a copy: the handler may replace itself
        h(*this, f);
    }
    runCalcOnBuffer();
    // The state is read anew since the handler may have posted or cancelled. A row being inserted
    // has no position to report, hence a signal of its own.
    if (m_state == State::Edit && m_pos >= 0)
        emitCurrentRowChanged();
    else if (m_state == State::Insert)
        emitOrDefer([this] { Q_EMIT insertedRowChanged(); });
}

void MemTable::writeBuffer(RowId row, bool fresh)
{
    const QList<Field>& fs = fields();
    // This table's own write to the row its frozen controls track marks the cells it changes.
    const bool tracked = m_disableCount > 0 && m_frozenTracked && row == m_frozenRow && m_frozenChanged.size() == size_t(fs.size());
    const auto write = [&](int i) {
        const size_t k = size_t(i);
        Column& c = m_store->column(i);
        // The old value is kept at the first real change, so later writes cannot replace what the
        // controls last showed. A cell that goes from 5 to 7 and back to 5 is compared with 5 in
        // the end and counts as unchanged.
        if (tracked && !m_frozenChanged[k] && !c.equals(row, m_buffer[k])) {
            m_frozenChanged[k] = true;
            m_frozenOld.emplace_back(i, c.get(row));
        }
        c.set(row, m_buffer[k]);
    };
    // A stored row's edit writes the fields set, as they were set.
    if (!fresh && m_editRow >= 0 && m_held.size() == size_t(fs.size())) {
        // Fields that were not set are left alone, so what a clone wrote to them during the edit
        // is not overwritten.
        for (const int i : m_heldFields)
            if (!fs[i].isLookup())
                write(i);
        return;
    }
    // A new row takes the whole buffer except nulls, which leave the cells as the store made them.
    for (int i = 0; i < fs.size(); ++i) {
        const size_t k = size_t(i);
        if (fs[i].isLookup() || (k < m_held.size() && !m_held[k]) || (fresh && m_buffer[k].isNull()))
            continue;
        write(i);
    }
}

// Writes the buffer to the store, logs the change and notifies the listeners, in that order.
// Outside edit and insert it does nothing.
void MemTable::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    if (m_handlers.beforePost)
        m_handlers.beforePost(*this);
    if (m_state != State::Edit && m_state != State::Insert)
        return; // the handler cancelled
    // Run again after beforePost, which may have changed values that calculated fields depend on.
    runCalcOnBuffer();
    const bool log = m_store->logChanges();
    if (m_state == State::Insert) {
        // The row to insert before may have been removed since, through a clone for instance; the
        // new one then goes to the end.
        const RowId row = m_insertBefore >= 0 && m_store->isAlive(m_insertBefore) ? m_store->insertRowBefore(m_insertBefore)
                                                                                   : m_store->appendRow();
        writeBuffer(row, true);
        if (log)
            m_store->changeLog().logInsert(row, m_store->snapshot(row, m_buffer));
        m_buffer.clear();
        m_insertBefore = -1;
        m_modified = false;
        // Made current before the notification, because storeChanged moves the cursor to an
        // inserted row only if it is already m_current.
        m_current = row;
        if (m_disableCount > 0 && m_frozenState == State::Insert && m_frozenPosted < 0)
            m_frozenPosted = row;
        // Browse state comes before the notification: listeners read values at once, and in insert
        // state value() would go to the buffer just cleared.
        setState(State::Browse);
        m_store->notify(StoreEvent::Inserted, row);
    } else {
        const RowId row = m_editRow;
        // A clone can delete the row during the edit. The exception leaves the table in edit state
        // with its buffer, which cancel() lets go.
        if (!m_store->isAlive(row))
            throw DatasetError(QStringLiteral("The row being edited in %1 no longer exists").arg(displayName()));
        if (!log) {
            writeBuffer(row);
        } else {
            // Has to be taken before writeBuffer, since an edit writes into the same cells.
            const QList<core::Variant> before = m_store->snapshot(row);
            writeBuffer(row);
            const QList<core::Variant> after = m_store->snapshot(row, m_buffer);
            // Only logged fields count, so a post that leaves them as they were adds no entry to
            // the log. The cells are written and the listeners told all the same.
            bool changed = false;
            for (int i = 0; i < fieldCount() && !changed; ++i)
                changed = field(i).isLogged() && !(before[i] == after[i]);
            if (changed)
                m_store->changeLog().logUpdate(row, before, after);
        }
        m_buffer.clear();
        m_editRow = -1;
        m_modified = false;
        setState(State::Browse);
        // Tells storeChanged that this update is the table's own, whose cells writeBuffer has
        // marked. The guard clears it also when a listener throws.
        m_posting = true;
        const auto told = qScopeGuard([this] { m_posting = false; });
        m_store->notify(StoreEvent::Updated, row);
    }
    ensureView();
    // A new row hidden by the filter became current without entering the view, so the cursor goes
    // back to the row at its old position.
    if (m_pos < 0 || m_view[size_t(m_pos)] != m_current)
        setPosition(m_pos, false); // the posted row is not shown
    m_bof = m_eof = false;
}

// The buffer is dropped and the store was not touched, so nothing has to be written back.
void MemTable::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    const bool wasInsert = m_state == State::Insert;
    m_buffer.clear();
    m_editRow = -1;
    m_insertBefore = -1;
    m_modified = false;
    setState(State::Browse);
    // The controls have shown the unposted values of an edit and must read the row again. After an
    // insertion the former row is current once more, which the scroll handler is told.
    if (!wasInsert && m_pos >= 0)
        emitCurrentRowChanged();
    if (wasInsert && m_handlers.afterScroll)
        m_handlers.afterScroll(*this);
}

// Deletes the current row, or just drops an insertion that has not been posted. An edit of the row
// is dropped with it.
void MemTable::deleteRecord()
{
    requireEditable("delete");
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    ensureView();
    if (m_current < 0)
        throw DatasetError(QStringLiteral("Cannot delete: %1 is empty").arg(displayName()));
    if (m_handlers.beforeDelete)
        m_handlers.beforeDelete(*this);
    // The state is looked at again because beforeDelete may have started an insertion, and the row
    // to delete is read again below since the handler may have moved the cursor.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    m_buffer.clear();
    m_editRow = -1;
    m_modified = false;
    setState(State::Browse);
    ensureView();
    const RowId row = m_current;
    if (row < 0)
        return;
    // The snapshot is taken while the row is still alive; cancelChanges restores the row from it.
    if (m_store->logChanges())
        m_store->changeLog().logDelete(row, m_store->snapshot(row));
    m_store->removeRow(row);
    // storeChanged takes the row out of the view and puts the cursor on the row that follows, or
    // on the new last one.
    m_store->notify(StoreEvent::Removed, row);
    ensureView();
    // bof comes on when the cursor ends on the first row or the view is empty, so eof is on only
    // with nothing left.
    m_bof = m_pos <= 0;
    m_eof = m_view.empty();
    if (m_handlers.afterScroll)
        m_handlers.afterScroll(*this);
}

// --- calculated fields ---

void MemTable::runCalcOnRow(RowId row)
{
    if (!m_handlers.calcFields)
        return;
    // With m_calcRow set, value() and setValue() in the handler work on this row instead of the
    // current one. The former value comes back at the end, also after an exception, so a
    // calculation within another returns to the outer one.
    const auto restore = qScopeGuard([this, saved = std::exchange(m_calcRow, row)] { m_calcRow = saved; });
    m_handlers.calcFields(*this);
}

void MemTable::runCalcOnBuffer()
{
    // Left out while a calculation is running, which would otherwise turn to the buffer in the
    // middle of its row.
    if (!m_handlers.calcFields || m_calcRow != -1)
        return;
    const auto restore = qScopeGuard([this, saved = std::exchange(m_calcRow, RowId(-2))] { m_calcRow = saved; });
    m_handlers.calcFields(*this);
}

void MemTable::recalculate()
{
    if (!isActive() || !m_handlers.calcFields)
        return;
    const std::vector<RowId> rows = m_store->order();
    for (RowId r : rows)
        runCalcOnRow(r);
    // One reset for the whole table, where an Updated event per row would have the view handled
    // row by row.
    m_store->notify(StoreEvent::Reset);
}

// --- change log ---

bool MemTable::logChanges() const
{
    // The open store decides, because a clone sharing it may have switched the log there.
    return m_store ? m_store->logChanges() : m_logChanges;
}

void MemTable::setLogChanges(bool on)
{
    // Remembered for stores opened later and set on the open one, where it holds for its clones
    // too.
    m_logChanges = on;
    if (m_store)
        m_store->setLogChanges(on);
}

bool MemTable::hasChanges() const
{
    return m_store && !m_store->changeLog().isEmpty();
}

const ChangeLog& MemTable::changeLog() const
{
    // A closed table gives a reference to one shared empty log, so callers need no check.
    static const ChangeLog empty;
    return m_store ? m_store->changeLog() : empty;
}

void MemTable::clearChanges()
{
    if (m_store)
        m_store->changeLog().clear();
}

void MemTable::cancelChanges()
{
    if (!m_store)
        return;
    // The open edit goes first, as its row may be about to disappear.
    cancel();
    const std::vector<Change> changes = m_store->changeLog().changes();
    // Undone from the newest to the oldest, so each entry meets its row as the change left it. For
    // a row inserted and then updated, the old values come back first and then the row is removed.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        switch (it->type) {
        case ChangeType::Insert:
            m_store->removeRow(it->row);
            break;
        case ChangeType::Update:
            // A row that is no longer alive is skipped here; the entry of its deletion is what
            // brings a row back.
            if (m_store->isAlive(it->row)) {
                m_store->restore(it->row, it->oldValues);
                runCalcOnRow(it->row);
            }
            break;
        case ChangeType::Delete:
            m_store->restore(it->row, it->oldValues);
            m_store->reviveRow(it->row);
            // Calculated fields are worked out anew from the values put back.
            runCalcOnRow(it->row);
            break;
        }
    }
    m_store->changeLog().clear();
    // Restoring sends no events of its own, so this one reset covers the whole undo.
    m_store->notify(StoreEvent::Reset);
}

// Reduces the log to the logged fields: the values of each change stand in the same order as
// d.fields. A closed table gives a delta with its name and nothing else.
Delta MemTable::delta() const
{
    Delta d;
    d.tableName = m_logicalName;
    if (!m_store)
        return d;
    std::vector<int> logged;
    for (int i = 0; i < fieldCount(); ++i) {
        if (field(i).isLogged()) {
            logged.push_back(i);
            d.fields.append(field(i));
        }
    }
    auto pick = [&logged](const QList<core::Variant>& values) {
        QList<core::Variant> out;
        // A change without values on one side keeps an empty list, not a list of nulls, so the two
        // stay apart.
        if (values.isEmpty())
            return out;
        out.reserve(qsizetype(logged.size()));
        for (int i : logged)
            out.append(values.value(i));
        return out;
    };
    for (const Change& c : m_store->changeLog().changes())
        d.changes.append({c.id, c.type, c.status, c.message, pick(c.oldValues), pick(c.newValues)});
    return d;
}

void MemTable::applyChangeResults(const QList<ChangeResult>& results)
{
    if (!m_store)
        return;
    ChangeLog& log = m_store->changeLog();
    for (const ChangeResult& result : results) {
        // A change no longer in the log, for instance after clearChanges(), is passed over.
        const Change* change = log.findById(result.changeId);
        if (!change)
            continue;
        if (result.status != ChangeStatus::Resolved) {
            // The change stays in the log with its status and message.
            log.setResult(result.changeId, result.status, result.message);
            continue;
        }
        // What is needed of the change is read before log.remove, after which the pointer must not
        // be used.
        const RowId row = change->row;
        const bool write = change->type != ChangeType::Delete && m_store->isAlive(row) && !result.serverValues.isEmpty();
        log.remove(result.changeId);
        if (!write)
            continue;
        for (const FieldValue& fv : result.serverValues) {
            const int index = fieldIndex(fv.fieldName);
            // Written straight to the column, past the edit buffer and the log, so values received
            // as a result do not become a new change.
            if (index >= 0 && field(index).isStored())
                m_store->column(index).set(row, field(index).convert(fv.value));
        }
        runCalcOnRow(row);
        m_store->notify(StoreEvent::Updated, row);
    }
}

// --- filter and index ---

void MemTable::compileFilter()
{
    m_filter = m_filtered && !m_filterText.isEmpty() && isActive()
        ? FilterExpression::compile(m_filterText, fields(), {m_filterCaseInsensitive})
        : FilterExpression();
}

FilterExpression MemTable::compiledFilter(const QString& text) const
{
    const QList<Field>& fs = fields();
    KeptFilter& k = m_keptFilter;
    // The kept field list shares its data with the one it was copied from, and a changed list gets
    // data of its own. The same address and size therefore mean the same fields, without comparing
    // them one by one.
    if (!k.compiled.isEmpty() && k.text == text && k.caseInsensitive == m_filterCaseInsensitive && k.fields.constData() == fs.constData()
        && k.fields.size() == fs.size())
        return k.compiled;
    FilterExpression compiled = FilterExpression::compile(text, fs, {m_filterCaseInsensitive});
    k = {text, m_filterCaseInsensitive, fs, compiled};
    return compiled;
}

// On an open filtered table the new text takes effect at once and the cursor goes to the first
// row. Otherwise it is only stored, and an error in it shows when the filter is switched on or the
// table opened.
void MemTable::setFilter(const QString& text)
{
    if (text == m_filterText)
        return;
    if (m_filtered && isActive()) {
        checkBrowseMode();
        // Compiled before the members change, so a text with an error leaves the former filter at
        // work.
        const FilterExpression compiled = text.isEmpty() ? FilterExpression() : compiledFilter(text);
        m_filterText = text;
        m_filter = compiled;
        m_viewDirty = true;
        m_bof = true;
        viewReset();
        first();
        return;
    }
    m_filterText = text;
}

void MemTable::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    if (!isActive()) {
        // On a closed table only the flag is kept; open() compiles the text against the fields it
        // has then.
        m_filtered = on;
        return;
    }
    checkBrowseMode();
    if (on) {
        // An error in the text throws before m_filtered is set, so the table stays unfiltered.
        const FilterExpression compiled = m_filterText.isEmpty() ? FilterExpression() : compiledFilter(m_filterText);
        m_filter = compiled;
    } else {
        m_filter = FilterExpression();
    }
    m_filtered = on;
    m_viewDirty = true;
    viewReset();
    first();
}

void MemTable::setFilterCaseInsensitive(bool on)
{
    if (on == m_filterCaseInsensitive)
        return;
    m_filterCaseInsensitive = on;
    if (m_filtered && isActive()) {
        // Letter case is settled when the expression is compiled, so the text has to be compiled
        // again.
        compileFilter();
        m_viewDirty = true;
        viewReset();
        first();
    }
}

QString MemTable::indexFieldNames() const
{
    QStringList parts;
    for (const SortKey& k : m_sortKeys)
        parts.append(k.descending ? k.field + QStringLiteral(" DESC") : k.field);
    return parts.join(u';');
}

// Reads the form that indexFieldNames() writes: "City DESC;Name" sorts by City downwards and then
// by Name.
void MemTable::setIndexFieldNames(const QString& names)
{
    QList<SortKey> keys;
    for (QString part : splitNames(names)) {
        SortKey key;
        // The blank belongs to the ending, so a field whose name merely ends in DESC is not cut.
        // Five characters go for " DESC" and four for " ASC".
        if (part.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            key.descending = true;
            part.chop(5);
        } else if (part.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            part.chop(4);
        }
        key.field = part.trimmed();
        keys.append(key);
    }
    setSortKeys(keys);
}

void MemTable::setSortKeys(const QList<SortKey>& keys)
{
    std::vector<int> columns;
    std::vector<bool> descending;
    // An unknown field throws before anything is assigned, so the former order stays, also on a
    // closed table.
    resolveSortKeys(keys, fields(), columns, descending);
    m_sortKeys = keys;
    if (!isActive())
        return;
    checkBrowseMode();
    // The same order keeps the rows shown as they stand.
    if (columns != m_sortColumns || descending != m_sortDescending) {
        m_sortColumns = columns;
        m_sortDescending = descending;
        rekeyIndex();
        m_viewDirty = true;
    }
    viewReset();
}

// --- locate ---

std::vector<int> MemTable::resolveFieldList(const QString& names) const
{
    // One name as it stands, the usual search, needs no list.
    if (!names.isEmpty() && !names.contains(u';') && !names.front().isSpace() && !names.back().isSpace())
        return {checkedIndex(names)};
    std::vector<int> indexes;
    for (const QString& name : splitNames(names))
        indexes.push_back(checkedIndex(name));
    if (indexes.empty())
        throw DatasetError(QStringLiteral("No field named in a search of %1").arg(displayName()));
    return indexes;
}

// Gives the position in the view, from 0, of the first shown row whose cells match. It tries the
// store's key index, then the order of the view or a separate index of a text field, and last goes
// through what is left. The ways differ in speed, and matches() has the final word in each.
std::optional<int> MemTable::findRow(const std::vector<int>& columns, const QList<core::Variant>& values, LocateOptions options) const
{
    if (!isActive())
        return std::nullopt;
    if (qsizetype(columns.size()) != values.size())
        throw DatasetError(QStringLiteral("A search of %1 names %2 fields but gives %3 values").arg(displayName()).arg(columns.size()).arg(values.size()));
    struct Target {
        int column = -1;
        Column::Storage storage = Column::Storage::None;
        bool empty = true;
        core::Variant value;
        qint64 i = 0;
        double d = 0;
        QString s;
        QByteArray latin1;
        TextView view; // s, as Latin-1 when it is Latin-1
    };
    std::vector<Target> targets;
    const Qt::CaseSensitivity cs = options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const bool partial = options.testFlag(LocateOption::PartialKey);
    for (size_t k = 0; k < columns.size(); ++k) {
        const Field& f = fields()[columns[k]];
        Target t;
        t.column = columns[k];
        t.storage = m_store->column(columns[k]).storage();
        t.empty = values[qsizetype(k)].isEmpty();
        // The wanted value is converted to the field's type once, not for each row. An empty
        // value, or one that is empty after conversion, looks for cells without a value.
        if (!t.empty) {
            t.value = f.convert(values[qsizetype(k)]);
            t.empty = t.value.isEmpty();
            if (!t.empty) {
                if (t.storage == Column::Storage::Int)
                    t.i = t.value.toInt64();
                else if (t.storage == Column::Storage::Real)
                    t.d = t.value.toDouble();
                else if (t.storage == Column::Storage::Text)
                    t.s = t.value.toString();
            }
        }
        targets.push_back(std::move(t));
    }
    // Done in a second pass because the view points into the target's own text, and the targets
    // must have stopped moving by then.
    for (Target& t : targets) {
        if (TextView::fitsLatin1(t.s)) {
            t.latin1 = t.s.toLatin1();
            t.view = QLatin1StringView(t.latin1);
        } else {
            t.view = TextView(t.s);
        }
    }
    // Positions are given in the view, so it has to be current before the search.
    ensureView();
    auto matches = [&](RowId row) {
        bool match = true;
        for (const Target& t : targets) {
            const Column& c = m_store->column(t.column);
            if (t.storage == Column::Storage::None) {
                const core::Variant v = cellValue(row, t.column);
                // A worked-out value has no typed cell to read. A partial match applies when both
                // sides are texts; other kinds must be equal.
                match = t.empty ? v.isEmpty() : (v.kind() == core::VariantKind::String && t.value.kind() == core::VariantKind::String
                                                     ? (partial ? v.toString().startsWith(t.value.toString(), cs)
                                                                : v.toString().compare(t.value.toString(), cs) == 0)
                                                     : v == t.value);
            } else if (t.empty) {
                match = !c.hasValue(row);
            } else if (!c.hasValue(row)) {
                match = false;
            } else {
                // The partial option has an effect on text alone: 12 does not find 123 in an
                // integer field.
                switch (t.storage) {
                case Column::Storage::Int: match = c.intAt(row) == t.i; break;
                case Column::Storage::Real: match = c.realAt(row) == t.d; break;
                case Column::Storage::Text:
                    match = partial ? c.textAt(row).startsWith(t.view, cs)
                                    : (cs == Qt::CaseSensitive ? c.textAt(row) == t.view : c.textAt(row).compare(t.view, cs) == 0);
                    break;
                case Column::Storage::Bytes: match = c.bytesAt(row) == t.value.toBytes(); break;
                case Column::Storage::Variant: match = c.variantAt(row) == t.value; break;
                case Column::Storage::None: break;
                }
            }
            if (!match)
                break;
        }
        return match;
    };
    // Exact values of stored integer and text fields: the rows the store's index holds for them.
    const auto indexed = [this](const Target& t) {
        return (t.storage == Column::Storage::Int || t.storage == Column::Storage::Text) && fields()[t.column].isStored();
    };
    if (!partial && cs == Qt::CaseSensitive && !targets.empty() && std::all_of(targets.begin(), targets.end(), indexed)) {
        if (const KeyIndex* index = m_store->keyIndex(columns)) {
            // Parts go in by the order of the columns, since the same values in another order give
            // another hash. An empty value has its own mark.
            quint64 hash = KeyIndex::start();
            for (const Target& t : targets)
                hash = t.empty ? KeyIndex::withNoValue(hash)
                    : t.storage == Column::Storage::Int ? KeyIndex::withInt(hash, t.i)
                                                        : t.view.visit([hash](auto text) { return KeyIndex::withText(hash, text); });
            // The rows of a key that many share are found as quickly in order, below.
            constexpr size_t kMostRowsOfKey = 8;
            if (index->count(hash) <= kMostRowsOfKey) {
                // The index gives its rows in no view order, so the smallest position among the
                // matches is kept. Rows not shown have position -1 and are left out. No match here
                // settles the search without a scan.
                std::optional<int> first;
                index->forEach(hash, [&](RowId row) {
                    if (!matches(row))
                        return;
                    const int p = positionOf(row);
                    if (p >= 0 && (!first || p < *first))
                        first = p;
                });
                return first;
            }
        }
    }
    // The rows that the values of the leading sort fields leave, in order.
    std::vector<OrderedIndex::Condition> conditions;
    // As in viewFromIndex, only an unbroken run of leading sort fields helps. In a view sorted by
    // City and Name, a search by Name alone gives no condition.
    for (const int column : m_sortColumns) {
        const auto t = std::find_if(targets.begin(), targets.end(), [column](const Target& t) { return t.column == column; });
        if (t == targets.end())
            break;
        const bool prefix = partial && !t->empty && t->storage == Column::Storage::Text;
        conditions.push_back({t->empty ? core::Variant::null() : t->storage == Column::Storage::Text ? core::Variant(t->s) : t->value,
                              prefix, cs == Qt::CaseInsensitive});
        // After a prefix the following sort field is not in order, so the run ends.
        if (prefix)
            break;
    }
    // A text searched in another order: the first shown of the rows its field's own order gives.
    constexpr size_t kSearchedRows = 64;
    const auto text = std::find_if(targets.begin(), targets.end(), [this](const Target& t) {
        return t.storage == Column::Storage::Text && !t.empty && fields()[t.column].isStored();
    });
    // Small views are quick enough to go through, and conditions on the sort order would narrow
    // the search already.
    if (conditions.empty() && m_view.size() >= kSearchedRows && text != targets.end()) {
        // Null at the first search of a column; the scan below then does the work.
        if (const OrderedIndex* index = searchIndex(text->column)) {
            const std::vector<RowId>& rows = index->rows();
            const OrderedIndex::Found found = index->find(rows, {{core::Variant(text->s), partial, cs == Qt::CaseInsensitive}});
            size_t candidates = 0;
            for (const OrderedIndex::Range& r : found.ranges)
                candidates += r.end - r.begin;
            // Many rows of the text are found as quickly in order, below.
            if (found.used == 1 && candidates * 8 <= m_view.size()) {
                // In a view of 640 rows up to 80 candidates are looked at. The index covers the
                // whole store, so passes() leaves out rows not shown. The comparison with the best
                // row so far comes first and spares the two tests for rows that could not win.
                std::optional<RowId> first;
                for (const OrderedIndex::Range& r : found.ranges)
                    for (size_t i = r.begin; i < r.end; ++i)
                        if ((!first || shownBefore(rows[i], *first)) && matches(rows[i]) && passes(rows[i]))
                            first = rows[i];
                if (!first)
                    return std::nullopt;
                // The view is ordered by shownBefore, so the position is found by binary search.
                const auto at = std::lower_bound(m_view.begin(), m_view.end(), *first,
                                                 [this](RowId a, RowId b) { return shownBefore(a, b); });
                if (at != m_view.end() && *at == *first)
                    return int(at - m_view.begin());
            }
        }
    }
    // The ranges run in the order of the view, so the first match is the first one shown. Rows in
    // them are still tested, as the conditions may cover only part of the search.
    for (const OrderedIndex::Range& r : m_index.find(m_view, conditions).ranges)
        for (size_t i = r.begin; i < r.end; ++i)
            if (matches(m_view[i]))
                return int(i);
    return std::nullopt;
}

bool MemTable::locate(const QString& fieldNames, const QList<core::Variant>& values, LocateOptions options)
{
    requireActive("locate");
    checkBrowseMode();
    // Without a match the cursor, bof and eof stay as they are, though a pending edit has been
    // posted by then.
    const std::optional<int> position = findRow(resolveFieldList(fieldNames), values, options);
    if (!position)
        return false;
    m_bof = m_eof = false;
    setPosition(*position, true);
    return true;
}

// Like locate() but without moving the cursor or posting an edit. The result counts from 1, as
// recNo() does, and a closed table finds nothing.
std::optional<int> MemTable::find(const QString& fieldNames, const QList<core::Variant>& values, LocateOptions options) const
{
    const std::optional<int> position = findRow(resolveFieldList(fieldNames), values, options);
    if (!position)
        return std::nullopt;
    return *position + 1;
}

core::Variant MemTable::lookup(const QString& fieldNames, const QList<core::Variant>& values, const QString& resultField) const
{
    // Checked ahead of the search, so a wrong result field throws even when no row would match.
    const int result = checkedIndex(resultField);
    const std::optional<int> position = findRow(resolveFieldList(fieldNames), values, {});
    return position ? cellValue(m_view[size_t(*position)], result) : core::Variant::null();
}

// --- master-detail ---

void MemTable::setMasterLink(MemTable* master, const QString& masterFields, const QString& detailFields)
{
    // The former link goes first; if the new one is refused below, the table is left without a
    // link.
    clearMasterLink();
    if (!master)
        return;
    const QStringList m = splitNames(masterFields), d = splitNames(detailFields);
    if (m.isEmpty() || m.size() != d.size())
        throw DatasetError(QStringLiteral("The master link of %1 needs as many master fields as detail fields").arg(displayName()));
    if (master == this)
        throw DatasetError(QStringLiteral("%1 cannot be its own master").arg(displayName()));
    m_master = master;
    m_masterFieldNames = m;
    m_detailFieldNames = d;
    auto follow = [this] {
        refreshMasterValues();
    };
    m_masterConnections.append(connect(master, &MemTable::currentChanged, this, follow));
    m_masterConnections.append(connect(master, &MemTable::reset, this, follow));
    // The state matters because a master that starts an insertion has new key values without its
    // cursor moving.
    m_masterConnections.append(connect(master, &MemTable::stateChanged, this, follow));
    m_masterConnections.append(connect(master, &MemTable::rowChanged, this, [this](int position) {
        // A change in another row of the master does not affect the link, so only its current row
        // is followed.
        if (m_master && position == m_master->recNo() - 1)
            refreshMasterValues();
    }));
    m_masterConnections.append(connect(master, &QObject::destroyed, this, [this] { clearMasterLink(); }));
    // A closed table takes the master's values when it opens.
    if (isActive())
        updateMasterValues();
    m_viewDirty = true;
    viewReset();
}

void MemTable::clearMasterLink()
{
    for (const QMetaObject::Connection& c : std::as_const(m_masterConnections))
        disconnect(c);
    m_masterConnections.clear();
    // When the master is destroyed its pointer may be null already, so the field names also tell
    // that there was a link.
    const bool had = !m_master.isNull() || !m_masterFieldNames.isEmpty();
    m_master.clear();
    m_masterFieldNames.clear();
    m_detailFieldNames.clear();
    m_detailColumns.clear();
    m_masterValues.clear();
    m_masterHasRow = false;
    if (had && isActive()) {
        m_viewDirty = true;
        viewReset();
    }
}

MemTable::MasterLinkValues MemTable::currentMasterLink() const
{
    MasterLinkValues link;
    // A master row being inserted counts even in an empty master, so details can already be shown
    // for the keys typed there.
    link.hasRow = m_master->isActive() && (m_master->state() == State::Insert || !m_master->isEmpty());
    for (int k = 0; k < m_detailFieldNames.size(); ++k) {
        const int index = fieldIndex(m_detailFieldNames[k]);
        if (index < 0)
            throw DatasetError(QStringLiteral("Detail field %1 not found in %2").arg(m_detailFieldNames[k], displayName()));
        link.columns.push_back(index);
        // Converted to the detail field's type, so that masterMatches compares like with like.
        // Without a master row the columns are still resolved and the values stay empty.
        if (link.hasRow)
            link.values.append(field(index).convert(m_master->value(m_master->checkedIndex(m_masterFieldNames[k]))));
    }
    return link;
}

// Stores the link's present values and says whether they differ from before. It marks the view
// dirty but neither draws it nor sends a signal.
bool MemTable::updateMasterValues()
{
    if (!m_master || !isActive())
        return false;
    MasterLinkValues link = currentMasterLink();
    if (link.hasRow == m_masterHasRow && link.values == m_masterValues && link.columns == m_detailColumns)
        return false;
    m_detailColumns = std::move(link.columns);
    m_masterValues = std::move(link.values);
    m_masterHasRow = link.hasRow;
    m_viewDirty = true;
    return true;
}

void MemTable::refreshMasterValues()
{
    if (!m_master || !isActive())
        return;
    // Compared before anything is done: the master signals often without a change of its keys, and
    // an edit in this table must not be posted for that.
    const MasterLinkValues link = currentMasterLink();
    if (link.hasRow == m_masterHasRow && link.values == m_masterValues && link.columns == m_detailColumns)
        return;
    // The pending row is posted while the former master values still hold, so it is tested against
    // the master row it was entered for.
    checkBrowseMode();
    // Posting can have led back here through signals and brought the values up to date already.
    if (!updateMasterValues())
        return;
    toFirstShownRow();
    viewReset();
    if (m_handlers.afterScroll)
        m_handlers.afterScroll(*this);
}

bool MemTable::masterMatches(RowId row) const
{
    // Without a master row no detail is shown, rather than all of them.
    if (!m_masterHasRow)
        return false;
    for (size_t k = 0; k < m_detailColumns.size(); ++k) {
        const core::Variant& want = m_masterValues[qsizetype(k)];
        const Column& c = m_store->column(m_detailColumns[k]);
        // An empty master value matches cells without a value.
        if (want.isEmpty() ? c.hasValue(row) : !c.equals(row, want))
            return false;
    }
    return true;
}

// --- controls and handlers ---

void MemTable::disableControls()
{
    // Calls may nest; only the outermost records what the controls show at this moment.
    if (m_disableCount++ > 0)
        return;
    m_frozenState = m_state;
    m_frozenValues.clear();
    m_frozenChanged.clear();
    m_frozenOld.clear();
    m_frozenTracked = false;
    m_frozenForeign = false;
    m_frozenRow = -1;
    m_frozenPosted = -1;
    if (!isActive())
        return;
    ensureView();
    // Compared at the end, as the row id noted next means the same row only within one generation.
    m_frozenGeneration = m_store->generation();
    m_frozenRow = m_current;
    // A row being inserted keeps its values even into an empty table: its post is compared.
    if (m_frozenRow < 0 && m_state != State::Insert)
        return;
    const int count = fieldCount();
    // A stored row shown as stored: its own posts tell what they change.
    m_frozenTracked = m_state == State::Browse && m_calcRow == -1;
    if (m_frozenTracked) {
        // Marks take the place of a copy of the values: writeBuffer sets them as cells change, so
        // freezing a table in browse state costs little even with many fields.
        m_frozenChanged.assign(size_t(count), false);
        return;
    }
    // As value() reads them: a field of the buffer as it stands, unless it is looked up or is a
    // stored row's cell not set since its edit began.
    const bool buffered = m_calcRow == -2 || (m_calcRow == -1 && (m_state == State::Edit || m_state == State::Insert));
    const QList<Field>& all = fields();
    m_frozenValues.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const size_t k = size_t(i);
        if (buffered && !all[i].isLookup() && (m_editRow < 0 || k >= m_held.size() || m_held[k]))
            m_frozenValues.push_back(m_buffer[k]);
        else
            m_frozenValues.push_back(value(i));
    }
}

// Finds which fields of the row differ from what the controls showed when they were frozen. False
// means that this cannot be told, because the row, the state or the rows themselves have changed,
// and the caller then has to report a reset.
bool MemTable::frozenRowChanges(const std::vector<core::Variant>& before, bool afterReset, FieldMarks& changed)
{
    if (!isActive() || m_frozenState == State::Inactive || m_store->generation() != m_frozenGeneration)
        return false;
    ensureView();
    const int count = fieldCount();
    // An edit or insertion posted (or an edit cancelled) leaves the same row current in browse
    // state, where the editors may write as they could before.
    const bool posted = m_state == State::Browse && (m_frozenState == State::Edit || m_frozenState == State::Insert);
    // A freeze begun during an insertion had no row id to remember, so the first row posted since
    // takes its place.
    const RowId row = posted && m_frozenState == State::Insert ? m_frozenPosted : m_frozenRow;
    if ((m_state != m_frozenState && !posted) || row < 0 || m_current != row || m_pos < 0)
        return false;
    changed.assign(size_t(count), false);
    if (m_frozenTracked) {
        // A reset may have changed what the row looks up, which its own posts do not track.
        if (afterReset || m_frozenForeign || m_frozenChanged.size() != size_t(count))
            return false;
        // A cell written over is compared with what it held before (it may be back).
        bool any = false;
        for (const auto& [i, old] : m_frozenOld) {
            changed[size_t(i)] = !m_store->column(i).equals(m_current, old);
            any = any || changed[size_t(i)];
        }
        m_frozenOld.clear();
        // A looked-up value follows the row's keys: told with any change of the row.
        if (any) {
            const QList<Field>& all = fields();
            for (int i = 0; i < count; ++i)
                if (all[i].isLookup())
                    changed[size_t(i)] = true;
        }
        return true;
    }
    // Nothing was recorded, or the number of fields has changed since.
    if (before.size() != size_t(count))
        return false;
    // A stored cell compares where it lies; a looked-up value, or a row still being edited, as read.
    const QList<Field>& all = fields();
    const bool stored = m_state == State::Browse;
    for (int i = 0; i < count; ++i) {
        const core::Variant& old = before[size_t(i)];
        changed[size_t(i)] = stored && !all[i].isLookup() ? !m_store->column(i).equals(m_current, old) : !(value(i) == old);
    }
    return true;
}

void MemTable::enableControls()
{
    // An extra call without a matching disableControls() does nothing, and inner ones only count
    // down.
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    std::vector<core::Variant> before;
    // Taken out of the member before signals go out, since a listener may freeze the table again
    // and record new values there.
    before.swap(m_frozenValues);
    // The next freeze fills the same storage again.
    const auto spare = qScopeGuard([&] {
        before.clear();
        if (m_frozenValues.capacity() == 0)
            m_frozenValues.swap(before);
    });
    // The notes are cleared as they are read, so changes made by listeners below are noted afresh.
    const bool values = std::exchange(m_pendingValues, false);
    const bool rows = std::exchange(m_pendingReset, false);
    const bool moved = std::exchange(m_pendingMove, false);
    if (!values && !rows) {
        // Only the cursor moved (a loop over the rows): the views hear where it is, their rows kept.
        if (moved)
            Q_EMIT currentChanged(isActive() ? recNo() - 1 : -1);
        return;
    }
    FieldMarks changed;
    const bool compared = frozenRowChanges(before, rows, changed);
    // A successful comparison also means that the same row is current, so a move noted in between
    // has ended where it began. If no field differs, nothing is sent.
    if (!rows && compared) {
        if (std::find(changed.begin(), changed.end(), quint8(1)) != changed.end()) {
            m_changedFields = std::move(changed);
            const auto told = qScopeGuard([this] { m_changedFields.clear(); });
            Q_EMIT rowChanged(m_pos);
        }
        return;
    }
    Q_EMIT reset();
    // The row current throughout: its current-row signal names the fields whose values differ
    // (none, at times) from those the controls last heard of.
    if (compared)
        m_changedFields = std::move(changed);
    const auto told = qScopeGuard([this] { m_changedFields.clear(); });
    Q_EMIT currentChanged(isActive() ? recNo() - 1 : -1);
}

// Without marks every field counts as concerned, so signals sent outside enableControls make the
// editors read again. A field number beyond the marks is answered with true as well.
bool MemTable::rowChangeConcerns(int field) const
{
    return m_changedFields.empty() || field < 0 || size_t(field) >= m_changedFields.size() || m_changedFields[size_t(field)];
}

// Gives a pointer into the table of handlers, which holds until that changes; setValue therefore
// copies the handler before it runs it.
const MemTable::FieldHandler* MemTable::findFieldHandler(const QString& field) const
{
    if (m_fieldHandlers.isEmpty())
        return nullptr;
    // Most names come in upper case already: those need no upper-case copy.
    auto found = m_fieldHandlers.constFind(field);
    if (found == m_fieldHandlers.cend())
        found = m_fieldHandlers.constFind(field.toUpper());
    return found == m_fieldHandlers.cend() ? nullptr : &*found;
}

MemTable::FieldHandler MemTable::fieldChangeHandler(const QString& field) const
{
    const FieldHandler* handler = findFieldHandler(field);
    return handler ? *handler : FieldHandler();
}

// Kept under the upper-case name, which makes the field's spelling irrelevant. An empty handler
// removes the entry.
void MemTable::setFieldChangeHandler(const QString& field, FieldHandler handler)
{
    if (handler)
        m_fieldHandlers.insert(field.toUpper(), std::move(handler));
    else
        m_fieldHandlers.remove(field.toUpper());
}

QList<MemTable::FieldHandlerEntry> MemTable::fieldChangeHandlers() const
{
    // In field order; a handler of a field the table does not have is left out.
    std::vector<std::pair<int, FieldHandler>> found;
    for (auto it = m_fieldHandlers.cbegin(); it != m_fieldHandlers.cend(); ++it)
        if (const int index = fieldIndex(it.key()); index >= 0 && it.value())
            found.emplace_back(index, it.value());
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<FieldHandlerEntry> out;
    out.reserve(qsizetype(found.size()));
    const QList<Field>& fs = fields();
    // The stored key is upper case, so the name is taken from the field itself.
    for (auto& [index, handler] : found)
        out.append({fs[index].name(), std::move(handler)});
    return out;
}

void MemTable::putBackFieldChangeHandlers(FieldHandlerSet handlers)
{
    // Handlers set in the meantime win over those put back for the same field.
    for (auto it = m_fieldHandlers.cbegin(); it != m_fieldHandlers.cend(); ++it)
        handlers.insert(it.key(), it.value());
    m_fieldHandlers = std::move(handlers);
}

void MemTable::restoreFieldChangeHandlers(const QList<FieldHandlerEntry>& handlers)
{
    for (const FieldHandlerEntry& e : handlers)
        setFieldChangeHandler(e.fieldName, e.handler);
}

// --- rows in and out ---

QList<FieldValues> MemTable::extractRows()
{
    requireActive("read the rows");
    QList<FieldValues> rows;
    const FrozenControls frozen(*this);
    // first() posts a pending edit. The cursor is not put back afterwards: it ends on the last row
    // with eof set, and the scroll handler runs for every step.
    first();
    while (!eof()) {
        rows.append(rowValues());
        next();
    }
    return rows;
}

// Sends each row through append, setValue and post, so handlers, defaults and the change log work
// as for typed rows. An exception leaves the rows posted before it in place.
void MemTable::insertRows(const QList<FieldValues>& rows, bool deleteFirst)
{
    requireEditable("insert rows");
    const FrozenControls frozen(*this);
    if (deleteFirst) {
        // Deletes the rows shown, one after the other through deleteRecord; those hidden by a
        // filter or master link stay.
        first();
        while (!isEmpty())
            deleteRecord();
    }
    for (const FieldValues& row : rows) {
        append();
        for (const FieldValue& fv : row) {
            const int index = checkedIndex(fv.fieldName);
            // Names of lookup and other unstored fields are accepted and skipped, while an unknown
            // name throws.
            if (field(index).isStored())
                setValue(index, fv.value);
        }
        post();
    }
}

// Takes the source's shown rows column by column instead of cell by cell. The pairs give a source
// column and the field here that receives it. False means that the tables do not allow it, and
// nothing has been changed.
bool MemTable::adoptRows(MemTable& source, const QList<std::pair<int, int>>& columns, bool moveCells)
{
    requireEditable("take rows");
    source.requireActive("give rows");
    // This store must not have a slot in use, since its content is replaced, and neither table may
    // have an edit open.
    if (m_state != State::Browse || m_store->slotCount() > 0 || source.m_store == m_store || source.m_state != State::Browse)
        return false;
    source.ensureView();
    const std::vector<RowId> rows = source.m_view;
    TableStore& from = *source.m_store;
    // True when the view shows every slot in the order 0, 1, 2 and so on, so that whole columns
    // fit as they are. A view of 2, 0, 1, or one with a row left out, needs its cells picked one
    // by one.
    bool natural = rows.size() == size_t(from.slotCount());
    for (size_t k = 0; natural && k < rows.size(); ++k)
        natural = rows[k] == RowId(k);
    // Columns may be emptied only if no clone uses the source's store.
    const bool move = moveCells && natural && source.m_store.use_count() == 1;
    const QList<Field>& fs = fields();
    const int n = int(rows.size());

    std::vector<int> mapped(size_t(fs.size()), -1);
    // Pairs out of range and fields without storage are ignored. If a field is named twice, the
    // later pair counts.
    for (const auto& [s, l] : columns)
        if (l >= 0 && l < fs.size() && s >= 0 && s < from.columnCount() && fs[l].isStored())
            mapped[size_t(l)] = s;
    QHash<int, core::Variant> masterValues;
    if (m_master && m_masterHasRow) {
        for (int k = 0; k < m_detailFieldNames.size() && k < m_masterValues.size(); ++k) {
            const int index = fieldIndex(m_detailFieldNames[k]);
            if (index >= 0)
                masterValues.insert(index, m_masterValues[k]);
        }
    }
    // A new row spends a temporary key on every auto-increment field without a default, in field
    // order, whatever is written over it then.
    std::vector<int> temporaryKeys;
    for (int i = 0; i < fs.size(); ++i)
        if (!fs[i].isLookup() && fs[i].defaultValue().isUnassigned() && fs[i].type() == FieldType::AutoInc)
            temporaryKeys.push_back(i);

    // The converted and filled columns first: a value that does not fit changes nothing.
    auto store = std::make_unique<TableStore>(fs);
    std::vector<bool> built(size_t(fs.size()), false);
    // Looked up without being spent; the numbers are taken by skipTemporaryIds once the
    // conversions have succeeded.
    const int firstKey = m_store->upcomingTemporaryId();
    for (int i = 0; i < fs.size(); ++i) {
        const Field& f = fs[i];
        const int j = mapped[size_t(i)];
        if (f.isLookup() || (j >= 0 && natural && cellsFit(from.fields()[j], f)))
            continue;
        Column c(f.type(), false);
        c.resize(size_t(n));
        if (j >= 0) {
            // May throw on a value that does not fit. The new columns are still apart, and none
            // has been moved out of the source.
            convertCells(c, f, from.column(j), rows);
        } else if (masterValues.contains(i) || !f.defaultValue().isUnassigned()) {
            // The master's value goes before the default, as in initBuffer.
            const core::Variant v = masterValues.contains(i) ? masterValues.value(i) : f.defaultValue();
            for (RowId r = 0; r < n; ++r)
                c.set(r, v);
        } else if (f.type() == FieldType::AutoInc) {
            // Gives the numbers that appending row by row would have given. With a first key of -1
            // and two such fields, row 0 gets -1 and -2 and row 1 gets -3 and -4.
            const int position = int(std::find(temporaryKeys.begin(), temporaryKeys.end(), i) - temporaryKeys.begin());
            const int stride = int(temporaryKeys.size());
            for (RowId r = 0; r < n; ++r)
                c.setInt(r, qint64(firstKey) - qint64(r) * stride - position);
        }
        store->column(i) = std::move(c);
        built[size_t(i)] = true;
    }
    for (int i = 0; i < fs.size(); ++i) {
        const int j = mapped[size_t(i)];
        if (built[size_t(i)] || j < 0 || fs[i].isLookup())
            continue;
        // Moving waits for this second loop, when no conversion can fail any more and leave the
        // source half empty.
        if (move)
            store->column(i) = std::move(from.column(j));
        else
            store->column(i) = from.column(j);
    }
    if (n > 0)
        store->appendRows(n);
    // Fields filled from the source count too, which keeps later temporary keys clear of those
    // given out here.
    m_store->skipTemporaryIds(n * int(temporaryKeys.size()));

    m_store->replaceContent(std::move(*store));
    // The source has lost its columns to the move, so it cannot stay open.
    if (move)
        source.close();
    // The cursor is forgotten before the reset, so that no former row id is looked for among the
    // new rows.
    m_current = -1;
    m_pos = -1;
    updateMasterValues();
    m_store->notify(StoreEvent::Reset);
    toFirstShownRow();
    return true;
}

} // namespace dataset
