#pragma once

#include "platform/dataset/Field.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <array>
#include <optional>
#include <utility>

namespace server {

struct TableDef;
class TableCatalog;

// Who may read and write each logical table, read from a line-oriented text file
// (server/rights.tsv), one rule a line, tab-separated:
//
//   TABLE  WHO  RIGHTS  ROWS  [WRITTEN ROWS  [DELETED ROWS  [INSERTED ROWS]]]
//   TABLE  lookup
//
// TABLE is a logical name. WHO is one kind of session, or several joined by ",": branch (user
// type 1), region (2), admin (3), customer (4), department (5). RIGHTS are letters of r (read), i
// (insert), u (update), d (delete), or "-". ROWS is "*" (every row) or conditions joined by blanks,
// all of which a row must meet; a condition is one or more COLUMN=VALUE joined by "|", any of
// which it meets. VALUE is a value of the session (branch, customer, department, centre: the
// session's regional centre; region: a branch of that centre), none (the column null or empty), a
// number or a text in single quotes (blanks inside it too). WRITTEN ROWS, of the same form, narrows the rows the kind
// inserts, updates, deletes and leaves below those it reads (a branch reads every branch's routes
// and writes its own); "-" there keeps those it reads. DELETED ROWS narrows the rows it deletes
// likewise (a pickup only of the requesting branch, while not read), and INSERTED ROWS the rows it
// inserts ("-" in either keeps those it writes): a branch enters a pickup it requests for another
// branch but changes only those it is charged with. A later line of a table and
// kind replaces an earlier one. "lookup" marks a table that every kind reads whole and only the
// administrators write. Every stored table of the catalogue has rules; a kind that a table's rules
// do not name may do nothing with it. A read-only copy reads its stored table's rows under that
// table's rules; lines of its own, reading only, narrow them further, their conditions on the
// stored table's columns, and a kind they do not name reads nothing of the copy (a master term
// naming the copy's own stored table keeps every row that table's rules give). A
// condition "@MASTER" keeps the rows whose master row (the row of table MASTER with the same
// values of MASTER's key columns) is one the session may read: a shipment's detail rows follow
// the shipment. "@MASTER=COLUMN" finds the master row by COLUMN alone, which holds the master's key
// columns joined, each but the last at its full size (a shipment's message names it by the
// 22-character code of its charge branch, origin branch and delivery note).
// "@MASTER=COLUMN,COLUMN..." finds it by those columns, one for each of the master's key columns
// in their order (an invoice's tax bases name it by I_NUM_FACT and V_SERIE_FACT). "@@MASTER" (and
// "@@MASTER=COLUMN") keeps the rows whose master row is one the session may write: a shipment's
// notices and references are written by those who may change the shipment. Either may end in
// ":MCOL=VALUE", a condition on the master row's own column: "@RECOGIDAS=V_COD_REC:V_COD_AGE_ORI=branch"
// keeps the proofs of the pickups the session's branch collects. A condition
// "!DETAIL=COLUMN:DCOL=VALUE" keeps the rows that no row of DETAIL names (its COLUMN holding the
// row's key) with DCOL equal to VALUE: a pickup none of whose states is a read one. A VALUE
// "var:NAME" is the general variable's value (CONS_VAR_GEN), which matches nothing when there is
// no such variable. A term "COLUMN!in('TEXT',...)" holds for the rows whose COLUMN, in any case and
// without the blanks around it, is none of the texts (null is none): the general variables of the
// backup server's account are kept from customers.
// A term "menu:NAME=VALUE" holds for every row while the session's profile gives
// the window of menu name NAME the right VALUE (a text in quotes): the standing pickups are written
// only with "LE" on their window.
//
// A line "TABLE  hides  COLUMN[,COLUMN...]  FLAG" keeps those columns from the sessions whose flag
// (a session value, "1" when set) is not set: they read them null (an amount 0), their updates
// keep the stored values and their inserts store those.
//
// A line "TABLE  WHO  columns  ROWS  COLUMN[,COLUMN...]" lets the kinds update, of the rows meeting
// ROWS before and after the change, those columns alone, where the rows they write (above) do not
// hold the row: the destination branch of a pickup changes its courier but not its customer. Such
// lines of a table and kind add up. A line "TABLE  fixed  COLUMN[,COLUMN...]  WHO" refuses any
// update of the kinds that changes one of those columns (an existing pickup keeps its charge
// branch). A line "TABLE  keeps  COLUMN[,COLUMN...]  WHO" marks the server's columns, which the
// rows those kinds send never set: a client's update keeps the stored values and its insert stores
// null (an amount 0) unless the server's road gives them (validation, read marks, courier).
//
// The rules apply from the thread's Access: the server itself may do anything, a client without a
// session nothing; no rules at all let everyone do anything. Columns whose name starts with V_PASS
// are never read by a client, whatever the rules.
class TableRights {
public:
    enum Right { Read = 1, Insert = 2, Update = 4, Delete = 8 };

    // core::FormatError naming the line when the text is not sound.
    static TableRights parse(const QString& text, const QString& sourceName);

    bool isEmpty() const { return m_tables.isEmpty(); }
    // The other's tables, each replacing the rules of a table of the same name.
    void merge(const TableRights& other);
    // core::FormatError when a table of the catalogue has no rules, a rule names a column that its
    // table lacks, or a master that is no table of the catalogue or whose key its table lacks;
    // notes the masters' keys.
    void check(const TableCatalog& catalog);

    // The thread's access may do that with the table.
    bool allows(const TableDef& table, Right right) const { return rightsOf(table) & right; }
    // What the thread's access may do with the table: Right bits.
    int rightsOf(const TableDef& table) const;
    // A client may not read every row of the table.
    bool restricts(const TableDef& table) const;
    // A kind of session: 0 to 4 for user types 1 to 5; everyKind for a condition of every kind.
    static constexpr int everyKind = -1;
    // The kind of the thread's access: everyKind but for a session of a known user type.
    static int kindOfAccess();

    // An SQL condition on the table's row under the alias "r_", true for the rows that the
    // thread's access may read and keeps when it writes. It calls velda_session (Access::value)
    // and reads main."AGENCIAS" for the regional centre's branches. Of one kind, it holds only
    // that kind's rules, and no row for an access of another kind: a shorter text that SQLite
    // runs several times faster where the rules reach master rows.
    QString rowCondition(const TableDef& table, int kind = everyKind) const { return rowCondition(table, QStringLiteral("r_"), 0, false, false, kind); }
    // As rowCondition, for the rows the thread's access may insert, update or delete (and leave),
    // whichever rights it holds on them.
    QString writeCondition(const TableDef& table, int kind = everyKind) const
    {
        return rowCondition(table, QStringLiteral("r_"), 0, true, false, kind);
    }
    // As writeCondition, for the rows it may delete: DELETED ROWS where the rule has them.
    QString deleteCondition(const TableDef& table, int kind = everyKind) const
    {
        return rowCondition(table, QStringLiteral("r_"), 0, true, true, kind);
    }
    // As writeCondition, for the rows it may insert: INSERTED ROWS where the rule has them.
    QString insertCondition(const TableDef& table, int kind = everyKind) const
    {
        return rowCondition(table, rulesOf(table), QStringLiteral("r_"), 0, true, false, kind, false, true);
    }
    // For a read-only copy with lines of its own: an SQL condition on a row of its stored table under
    // the alias "r_", true for the rows those lines let the thread's access read; empty otherwise.
    // It stands outside the tables' views, so its masters are read through the session's own rows
    // of them (their views, by their bare names), never from main.
    QString copyCondition(const TableDef& copy, const TableDef& stored) const;

    // A stored table whose rules follow a master ("@MASTER", "@MASTER=COLUMN"): its rows naming a
    // master row by column (empty: by the master's key columns), unless one of the other masters
    // of that condition holds it too.
    struct Detail {
        const TableDef* table = nullptr;
        QString column;
        QList<std::pair<const TableDef*, QString>> others;
    };
    // The stored tables that follow the master in any kind's rules and that some kind deletes from,
    // each by a column once (set by check).
    QList<Detail> details(const TableDef& master) const;

    static bool isPasswordColumn(const QString& column);

    // The session flag without which the column of the table is kept from a session; empty when
    // it is not.
    QString hiddenUnless(const TableDef& table, const QString& column) const;
    // The thread's access is kept from the column.
    bool hides(const TableDef& table, const QString& column) const;
    // The column is the server's for the rows the thread's access sends (a "keeps" line): the
    // client's value is not written.
    bool keeps(const TableDef& table, const QString& column) const;
    // The server's columns of the table for the thread's access (upper case); null when none.
    const QSet<QString>* keptColumns(const TableDef& table) const;
    // The columns of the table the kind's updates never change (upper case).
    QSet<QString> fixedColumns(const TableDef& table, int kind) const;
    // Where the kind may update only some columns: an SQL condition on the row under the alias
    // "r_", true for the rows it may so change, and those columns (upper case).
    struct PartialWrite {
        QString condition;
        QSet<QString> columns;
    };
    QList<PartialWrite> partialWrites(const TableDef& table, int kind) const;
    // What a session kept from a column of the type reads and inserts, in SQL: 0 for a number or a
    // switch, else NULL.
    static QString hiddenValue(dataset::FieldType type);

private:
    struct Term {
        QString column;
        QString value; // a session value's name, "var:NAME", or a literal already in SQL
        bool literal = false;
        bool master = false; // value names the master table; column, if any, holds its key joined
        bool writtenMaster = false; // with master: a master row the session may write
        bool absent = false; // value names a detail table whose column holds the row's key: no such row
        QString detailColumn = {}; // with absent: that row's column, compared with detailValue; with master: the master's
        QString detailValue = {};
        bool detailLiteral = false;
        bool menu = false; // column is a window's menu name, compared with the session's right on it
        bool notIn = false; // the column is none of the texts of value, an SQL list in upper case
        QStringList keyColumns = {}; // with master: the row's columns holding the master's key columns, in their order
    };
    struct Rows {
        bool all = true;
        QList<QList<Term>> conditions; // all of the groups, any term of a group
    };
    struct Rule {
        int rights = 0;
        Rows read;
        std::optional<Rows> written; // none: those it reads
        std::optional<Rows> deleted; // none: those it writes
        std::optional<Rows> inserted; // none: those it writes
    };
    using Rules = std::array<Rule, 5>; // by user type, "1" to "5"

    const Rules* rulesOf(const TableDef& table) const;
    QString rowCondition(const TableDef& table, const QString& alias, int depth, bool written, bool deleting, int kind) const
    {
        return rowCondition(table, rulesOf(table), alias, depth, written, deleting, kind);
    }
    // sessionMasters: a master is read by its bare name (the session's view of it) rather than from
    // main under its own rules.
    QString rowCondition(const TableDef& table, const Rules* rules, const QString& alias, int depth, bool written, bool deleting,
                         int kind, bool sessionMasters = false, bool inserting = false) const;

    QHash<QString, Rules> m_tables; // upper case; "*" the default
    QHash<QString, QHash<QString, QString>> m_hidden; // table, column (upper case): the session flag
    struct Partial {
        Rows rows;
        QSet<QString> columns;
    };
    QHash<QString, std::array<QList<Partial>, 5>> m_partial; // by table (upper case) and kind
    QHash<QString, std::array<QSet<QString>, 5>> m_fixed;
    QHash<QString, std::array<QSet<QString>, 5>> m_kept;
    QHash<QString, const TableDef*> m_masters; // upper case, set by check
    QHash<QString, QList<Detail>> m_details; // by master, upper case, set by check
};

} // namespace server
