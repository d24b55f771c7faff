#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/Delta.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldValue.h"
#include "platform/dataset/FilterExpression.h"
#include "platform/dataset/OrderedIndex.h"
#include "platform/dataset/TableStore.h"

#include <QtCore/QFlags>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace dataset {

class MemTable;

// Fills a table when it opens (the remote adapters).
class TableFetcher {
public:
    virtual void fetch(MemTable& table) = 0;

protected:
    ~TableFetcher() = default;
};

// A client memory table: typed fields in declared order, rows with a cursor, browse, edit and
// insert states, a change log, a filter, an index order, locate, clones that share the rows,
// master-detail links and chainable event handlers. The objectName is the component name.
// A table belongs to the thread that made it: nothing inside is locked.
class MemTable : public QObject, private StoreListener {
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };

    using TableHandler = std::function<void(MemTable&)>;
    using FieldHandler = std::function<void(MemTable&, const Field&)>;

    // The table-wide event handlers, to be saved and put back as a whole.
    struct Handlers {
        TableHandler beforeOpen;
        TableHandler afterOpen;
        TableHandler beforePost;   // may throw: the row stays in edit or insert
        TableHandler beforeDelete; // may throw: nothing is deleted
        TableHandler newRecord;    // after the defaults of a new row
        TableHandler calcFields;   // writes the calculated fields of the row being calculated
        TableHandler afterScroll;
    };
    struct FieldHandlerEntry {
        QString fieldName;
        FieldHandler handler;
    };
    struct Param {
        QString name;
        core::Variant value;
    };
    // Stays valid while its row exists and the table is not reloaded.
    struct Bookmark {
        quint64 generation = 0;
        RowId row = -1;
        bool isNull() const { return row < 0; }
        bool operator==(const Bookmark& other) const = default;
    };
    enum class LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)
    struct SortKey {
        QString field;
        bool descending = false;
        bool operator==(const SortKey& other) const = default;
    };

    explicit MemTable(QObject* parent = nullptr);
    ~MemTable() override;

    const QString& logicalName() const { return m_logicalName; }
    void setLogicalName(const QString& name) { m_logicalName = name; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Fields. The declared fields can change only while the table is closed; while open,
    // fields() are those of the rows (a stream may bring its own).
    void setFields(const QList<Field>& fields);
    void addField(const Field& field);
    const QList<Field>& declaredFields() const { return m_declared; }
    const QList<Field>& fields() const;
    int fieldCount() const { return int(fields().size()); }
    // Case-insensitive; -1 when unknown.
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // DatasetError when unknown.
    const Field& field(const QString& name) const;
    const Field& field(int index) const { return fields()[index]; }
    QList<int> keyFieldIndexes() const;

    // Ordered name and value pairs that go with a fetch.
    const QList<Param>& params() const { return m_params; }
    // Adds the parameter at the end when it is new.
    void setParam(const QString& name, const core::Variant& value);
    std::optional<core::Variant> param(const QString& name) const;
    void setParams(const QList<Param>& params) { m_params = params; }
    void clearParams() { m_params.clear(); }

    // Open: before-open handler, the fetcher when there is one and fetching is on, otherwise
    // empty rows of the declared fields; then after-open and, with rows, after-scroll.
    void open();
    // Drops the rows (clones keep theirs) and any edit in progress.
    void close();
    // Fetches the rows again into the open table (opens a closed one), an edit in progress posted
    // first: the before-open handler, which prepares the fetch, runs, the after-open one not. The
    // rows fetched replace those held with one reset of the views, none when they are the same
    // rows; the cursor stays at its position where the rows still reach it.
    void refresh();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    void setFetcher(TableFetcher* fetcher) { m_fetcher = fetcher; }
    TableFetcher* fetcher() const { return m_fetcher; }
    void setFetchEnabled(bool on) { m_fetchEnabled = on; }
    bool fetchEnabled() const { return m_fetchEnabled; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }

    // Cursor over the rows shown (filter, master link and order applied).
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    // 1-based; 0 when empty.
    int recNo() const;
    void setRecNo(int recNo);
    // The current row's creation number: 1, 2, 3 ... in the order the rows were added since the
    // table was last opened or loaded; deleting rows renumbers nothing. 0 with no current row and
    // while a row is being inserted.
    int recId() const;
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void last();
    void next();
    void prior();
    // Moves by up to distance rows; returns how far it moved.
    int moveBy(int distance);
    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark& bookmark) const;
    // DatasetError when the bookmark is not valid.
    void gotoBookmark(const Bookmark& bookmark);

    // Editing. Edit and insert hold the row in a buffer until post; append posts an edit in
    // progress first. An edit buffers only the fields set (the others read the row) and its post
    // writes only those.
    void edit();
    void append();
    void insert(); // before the current row
    void post();
    void cancel();
    void deleteRecord();
    // Whether a value was set since the edit or insert began (the new-record handler's not counted).
    bool isModified() const { return m_modified; }

    // The current row's value (the buffer while editing). Inactive or empty: unassigned.
    core::Variant value(int field) const;
    core::Variant value(const QString& field) const { return value(checkedIndex(field)); }
    // Only in edit or insert state, or on a calculated field inside the calc-fields handler.
    void setValue(int field, const core::Variant& value);
    void setValue(const QString& field, const core::Variant& value) { setValue(checkedIndex(field), value); }
    // A shown row's value without moving the cursor (0-based position).
    core::Variant valueAt(int position, int field) const;
    // Every field of the current row, in field order.
    FieldValues rowValues() const;

    // Change log, shared with clones.
    bool logChanges() const;
    void setLogChanges(bool on);
    bool hasChanges() const;
    const ChangeLog& changeLog() const;
    // Forgets the logged changes: the current values become the base.
    void clearChanges();
    // Puts every logged row back as it was and forgets the changes.
    void cancelChanges();
    // The logged changes restricted to the logged fields.
    Delta delta() const;
    // Writes the server's answers: a resolved change takes the server's values and leaves the
    // log; a failed one stays with the server's message. Neither is logged nor raises events.
    void applyChangeResults(const QList<ChangeResult>& results);

    // Filter over the rows. Setting a text while filtered compiles it at once: FilterError, and
    // the table keeps its previous filter.
    const QString& filter() const { return m_filterText; }
    void setFilter(const QString& text);
    bool isFiltered() const { return m_filtered; }
    void setFiltered(bool on);
    bool filterCaseInsensitive() const { return m_filterCaseInsensitive; }
    void setFilterCaseInsensitive(bool on);

    // Index order: field names joined by ";", each optionally followed by " DESC" (or " ASC").
    // Empty: the natural order. DatasetError for an unknown field.
    QString indexFieldNames() const;
    void setIndexFieldNames(const QString& names);
    const QList<SortKey>& sortKeys() const { return m_sortKeys; }
    void setSortKeys(const QList<SortKey>& keys);

    // Locate on fields joined by ";", one value per field: moves to the first matching row
    // shown, in the current order. A null value matches null cells. Texts compare whole and
    // with letter case unless told otherwise.
    bool locate(const QString& fields, const QList<core::Variant>& values, LocateOptions options = {});
    bool locate(const QString& field, const core::Variant& value, LocateOptions options = {})
    {
        return locate(field, QList<core::Variant>{value}, options);
    }
    // The 1-based record number of that row, without moving.
    std::optional<int> find(const QString& fields, const QList<core::Variant>& values, LocateOptions options = {}) const;
    // The result field of the first exact match, without moving; null when none.
    core::Variant lookup(const QString& fields, const QList<core::Variant>& values, const QString& resultField) const;

    // Shares the rows and change log of an open source, with a cursor, filter and order of its
    // own; this table's declared fields give way to the source's.
    void cloneCursor(MemTable& source);
    bool isClone() const { return m_clone; }

    // Shows only the rows whose detail fields equal the master's current values, following its
    // cursor; new rows take the master's values. Field names joined by ";".
    void setMasterLink(MemTable* master, const QString& masterFields, const QString& detailFields);
    void clearMasterLink();
    MemTable* master() const { return m_master.data(); }

    // The value of a lookup field: resultField of the first row the source shows whose
    // lookupKeyFields equal this row's keyFields (field names joined by ";"); null while a key
    // field is null. Without a source (or switched off, or with the source closed) a lookup field
    // holds nothing. A lookup field is never written, logged or streamed. The value is read as it
    // is asked for; when the source's rows change, this table's order and filter are worked out
    // again and its views are told to reread everything.
    void setLookupSource(const QString& field, MemTable* source, const QString& keyFields,
                         const QString& lookupKeyFields, const QString& resultField);
    void setLookupEnabled(const QString& field, bool on);
    struct LookupDefinition {
        MemTable* source = nullptr;
        QStringList keyFields;
        QStringList lookupKeyFields;
        QString resultField;
        bool enabled = true;
    };
    // What setLookupSource gave the field; none when it was never given a source.
    std::optional<LookupDefinition> lookupDefinition(const QString& field) const;

    // Nesting counter: while above zero, bound views and details are not told of changes; the
    // last enable tells them to reread everything (a reset and the current row's signal), or,
    // when only values of the row current throughout changed (the same row, in the same state or
    // its edit or insertion posted or cancelled since), tells that row's change once, naming the
    // fields whose values differ from those the controls last heard of. Rows inserted, removed or
    // moved meanwhile still come as a reset, its current-row signal naming those fields when the
    // row the controls showed is current again and its values were kept (it was frozen while
    // edited or inserted). A cursor that only moved (a loop over the rows) comes as the current
    // row's signal alone, the rows kept.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }
    // Inside a rowChanged or currentChanged handler: false only when the table knows the change
    // left the field's value as it was.
    bool rowChangeConcerns(int field) const;

    // Handlers; install one that calls the previous (handlers().afterScroll) to chain.
    const Handlers& handlers() const { return m_handlers; }
    void setHandlers(const Handlers& handlers) { m_handlers = handlers; }
    void setHandlers(Handlers&& handlers) { m_handlers = std::move(handlers); }
    // Every handler taken out at once (none left), to be put back by setHandlers.
    Handlers takeHandlers() { return std::exchange(m_handlers, {}); }
    TableHandler beforeOpen() const { return m_handlers.beforeOpen; }
    void setBeforeOpen(TableHandler h) { m_handlers.beforeOpen = std::move(h); }
    TableHandler afterOpen() const { return m_handlers.afterOpen; }
    void setAfterOpen(TableHandler h) { m_handlers.afterOpen = std::move(h); }
    TableHandler beforePost() const { return m_handlers.beforePost; }
    void setBeforePost(TableHandler h) { m_handlers.beforePost = std::move(h); }
    TableHandler beforeDelete() const { return m_handlers.beforeDelete; }
    void setBeforeDelete(TableHandler h) { m_handlers.beforeDelete = std::move(h); }
    TableHandler newRecord() const { return m_handlers.newRecord; }
    void setNewRecord(TableHandler h) { m_handlers.newRecord = std::move(h); }
    TableHandler calcFields() const { return m_handlers.calcFields; }
    void setCalcFields(TableHandler h) { m_handlers.calcFields = std::move(h); }
    TableHandler afterScroll() const { return m_handlers.afterScroll; }
    void setAfterScroll(TableHandler h) { m_handlers.afterScroll = std::move(h); }
    // Runs after a field's value changed through setValue.
    FieldHandler fieldChangeHandler(const QString& field) const;
    void setFieldChangeHandler(const QString& field, FieldHandler handler);
    // The fields that have a change handler, with it.
    QList<FieldHandlerEntry> fieldChangeHandlers() const;
    void restoreFieldChangeHandlers(const QList<FieldHandlerEntry>& handlers);
    // Every field's change handler taken out at once (none left), and put back as they were; a
    // handler given meanwhile stays.
    using FieldHandlerSet = QHash<QString, FieldHandler>;
    FieldHandlerSet takeFieldChangeHandlers() { return std::exchange(m_fieldHandlers, {}); }
    void putBackFieldChangeHandlers(FieldHandlerSet handlers);

    // Every shown row from the first, as field name and value pairs; the cursor ends past the
    // last row.
    QList<FieldValues> extractRows();
    // Appends one row per entry, setting the named fields, and posts each; with deleteFirst,
    // deletes every shown row before.
    void insertRows(const QList<FieldValues>& rows, bool deleteFirst);
    // Takes every shown row of source, in order, as append, setValue and post would with no
    // handler, no change log and no events per row: only while this table is in browse state and
    // holds no rows, shown or not; otherwise false and nothing changes. columns pairs a field of
    // source with a stored field of this table, whose value it converts as setValue does
    // (core::ConversionError, and nothing changes, when one does not fit); the other fields take
    // what a new row takes (default, temporary key, the master's values). With moveCells the
    // cells that fit as they are leave source, which is closed then.
    bool adoptRows(MemTable& source, const QList<std::pair<int, int>>& columns, bool moveCells);
    // Runs the calc-fields handler again on every row.
    void recalculate();

Q_SIGNALS:
    // Positions are 0-based among the rows shown. The about-to signals come while the rows
    // shown are still the old ones.
    void reset();
    void rowAboutToBeInserted(int position);
    void rowInserted(int position);
    void rowAboutToBeRemoved(int position);
    void rowRemoved(int position);
    void rowChanged(int position);
    // A value of the row being inserted (not shown until posted) was set.
    void insertedRowChanged();
    void currentChanged(int position);
    void stateChanged();

private:
    friend class TableStream;

    // A mark a field, a byte each rather than a bit: read field by field in the loops of a post and
    // of a thaw.
    using FieldMarks = std::vector<quint8>;

    void storeChanged(StoreEvent event, RowId row) override;
    int checkedIndex(const QString& field) const;
    void requireActive(const char* what) const;
    void checkBrowseMode();
    void requireEditable(const char* what) const;
    QString displayName() const;
    void attach(std::shared_ptr<TableStore> store);
    void detach();
    // Takes rows decoded elsewhere (streams): replaces the content of the rows this table
    // shares, or opens the table on them; nothing is logged and no handler runs. An open table in
    // browse state, without logged changes, given the same rows it holds keeps them: no event.
    void loadStore(std::unique_ptr<TableStore> store);

    // The shown rows, rebuilt on demand.
    void ensureView() const;
    void rebuildView() const;
    bool passes(RowId row) const;
    bool rowLess(RowId a, RowId b) const;
    void viewFromIndex() const;
    // The index over the sort fields of the rows now held.
    void rekeyIndex();
    int positionOf(RowId row) const;
    void resolveSortKeys(const QList<SortKey>& keys, const QList<Field>& fields, std::vector<int>& columns,
                         std::vector<bool>& descending) const;
    int insertionPoint(RowId row) const;
    void setPosition(int position, bool fireScroll);
    // Tells the views (or, frozen, notes) where the cursor stands, then the after-scroll handler.
    void announcePosition(bool fireScroll);
    void afterCursorMoved(bool fireScroll);
    void emitOrDefer(const std::function<void()>& emitter);
    // Whether the row the frozen controls showed is current again with values they can compare,
    // and which of them differ (before: the values kept when frozen).
    bool frozenRowChanges(const std::vector<core::Variant>& before, bool afterReset, FieldMarks& changed);
    // The change handler of a field, by its name in any case; null when it has none.
    const FieldHandler* findFieldHandler(const QString& field) const;
    // rowChanged of the current row's position, or, frozen, noted as a change of its values.
    void emitCurrentRowChanged();
    void viewReset();
    // The cursor on the first shown row, or on none when none is shown; no handler runs.
    void toFirstShownRow();

    void compileFilter();
    struct MasterLinkValues {
        std::vector<int> columns;
        QList<core::Variant> values;
        bool hasRow = false;
    };
    MasterLinkValues currentMasterLink() const;
    void refreshMasterValues();
    bool updateMasterValues();
    bool masterMatches(RowId row) const;
    // The text compiled on the table's fields with its case option; the kept one when it matches.
    FilterExpression compiledFilter(const QString& text) const;
    std::vector<int> resolveFieldList(const QString& names) const;
    // The position among the rows shown of the first that matches.
    std::optional<int> findRow(const std::vector<int>& fields, const QList<core::Variant>& values, LocateOptions options) const;
    // The shown rows of a filter that needs an integer or text field to hold one value that few
    // rows hold: those rows, from the store's index of the field, in order. False, and nothing
    // done, when there is no such field.
    bool viewFromKeyIndex() const;
    // The text field's own order, for searches of it in another order; null until its second
    // such search since the rows last changed.
    const OrderedIndex* searchIndex(int column) const;
    // Whether row a comes before row b among the rows shown.
    bool shownBefore(RowId a, RowId b) const;

    core::Variant cellValue(RowId row, int field) const;
    core::Variant lookupFieldValue(int field, RowId row, bool fromBuffer) const;
    void connectLookupSources();
    void lookupSourceChanged();
    void lookupValuesChanged();
    void runCalcOnBuffer();
    void runCalcOnRow(RowId row);
    // fresh: the row's cells are all null, as a new row's are.
    void writeBuffer(RowId row, bool fresh = false);
    void initBuffer(bool newRow);
    core::Variant bufferValue(int field) const;
    void setBufferValue(int field, core::Variant value);
    void setState(State state);

    QString m_logicalName;
    int m_tag = 0;
    QList<Field> m_declared;
    QList<Param> m_params;
    State m_state = State::Inactive;
    TableFetcher* m_fetcher = nullptr;
    bool m_fetchEnabled = true;
    bool m_readOnly = false;
    bool m_clone = false;
    bool m_logChanges = true;

    std::shared_ptr<TableStore> m_store;
    // The store of the last close, when it held few rows of the declared fields and no one else
    // held it: emptied, its room kept for the next open.
    std::shared_ptr<TableStore> m_spare;

    // The view: shown rows in order, with the cursor.
    mutable std::vector<RowId> m_view;
    mutable bool m_viewDirty = true;
    mutable int m_pos = -1;
    mutable RowId m_current = -1;
    bool m_bof = true;
    bool m_eof = true;

    // Edit buffer (one value per field) and the row it edits (-1 for a new row). Editing a stored
    // row copies none of its values: m_held marks the fields set since (m_heldFields lists them),
    // the others are read from the row and hold nothing in the buffer, and posting writes only the
    // held ones.
    std::vector<core::Variant> m_buffer;
    FieldMarks m_held;
    std::vector<int> m_heldFields;
    RowId m_editRow = -1;
    RowId m_insertBefore = -1;
    bool m_modified = false;
    // The row whose calculated fields are being written, or -1; -2 for the buffer.
    RowId m_calcRow = -1;

    QString m_filterText;
    bool m_filtered = false;
    bool m_filterCaseInsensitive = false;
    FilterExpression m_filter;
    // The last filter compiled, kept for its text, case option and the very field list it was
    // compiled on (held, so that the list's identity stands for its contents): turning the
    // filter off and on again does not compile it again.
    struct KeptFilter {
        QString text;
        bool caseInsensitive = false;
        QList<Field> fields;
        FilterExpression compiled;
    };
    mutable KeptFilter m_keptFilter;
    FilterExpression::VirtualValue m_virtualValue;

    QList<SortKey> m_sortKeys;
    std::vector<int> m_sortColumns;
    std::vector<bool> m_sortDescending;
    // Every row in the sort order, while there is one; the view is drawn from it.
    OrderedIndex m_index;
    struct SearchIndex {
        int column = -1;
        int searches = 0;
        OrderedIndex index;
    };
    mutable std::vector<SearchIndex> m_searchIndexes;

    QPointer<MemTable> m_master;
    QStringList m_masterFieldNames;
    QStringList m_detailFieldNames;
    std::vector<int> m_detailColumns;
    QList<core::Variant> m_masterValues;
    bool m_masterHasRow = false;
    QList<QMetaObject::Connection> m_masterConnections;

    struct LookupSource {
        QPointer<MemTable> source;
        QStringList keyFields;
        QStringList lookupKeyFields;
        QString resultField;
        bool enabled = true;
    };
    QHash<QString, LookupSource> m_lookups; // upper-case field name
    QList<QMetaObject::Connection> m_lookupConnections;
    bool m_lookupResetting = false;

    int m_disableCount = 0;
    bool m_pendingReset = false;
    // While frozen: values of the current row changed (and nothing else, unless m_pendingReset).
    bool m_pendingValues = false;
    // While frozen: the cursor moved.
    bool m_pendingMove = false;
    // The row current when the controls were frozen and its state. A row frozen as stored (in
    // browse state) keeps no values: this table's own posts to it keep what each cell they change
    // held before (m_frozenOld, marked in m_frozenChanged), and any other change to it
    // (m_frozenForeign) has everything read again. Any other frozen row keeps its values, to be
    // compared when the controls are enabled.
    RowId m_frozenRow = -1;
    // The row this table's post of the insertion frozen made, and the store's generation then.
    RowId m_frozenPosted = -1;
    quint64 m_frozenGeneration = 0;
    State m_frozenState = State::Inactive;
    bool m_frozenTracked = false;
    bool m_frozenForeign = false;
    FieldMarks m_frozenChanged;
    std::vector<std::pair<int, core::Variant>> m_frozenOld;
    std::vector<core::Variant> m_frozenValues;
    // While this table posts: the store's update it tells is its own.
    bool m_posting = false;
    // During the row change told when the controls are enabled: the fields it concerns.
    FieldMarks m_changedFields;
    Handlers m_handlers;
    FieldHandlerSet m_fieldHandlers; // upper-case field name
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MemTable::LocateOptions)

} // namespace dataset
