#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/Field.h"
#include "platform/remoting/DataParameterArray.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <utility>

namespace server {

class Database;

// The stored procedures that ExecuteCommandEx runs, by name (case-insensitive), declared as data
// (service/catalogues/procedures.tsv, the format is described there): inputs and outputs with
// their kinds, in order, a validation and statements over the server's SQLite tables. The engine
// knows no procedure of its own.
class Procedures {
public:
    // The statements read the caller's session through velda_session.
    struct Call {
        Database& db;
        const remoting::DataParameterArray& inputs;
    };
    struct Parameter {
        QString name;
        dataset::FieldType kind = dataset::FieldType::String;
        // Where the client takes the value from (a parameter file's SOURCE: "tbEnvios.V_OBS" ...).
        QString source;
    };
    // Outputs set to values ("iCodErrorOut=12").
    using Answer = QList<std::pair<QString, core::Variant>>;
    struct Statement {
        QString sql;
        // On the caller's read connection, which sees only the rows the session may read; else on
        // the writer, which sees every row.
        bool read = false;
        // Run again while it changes rows, each run a bounded piece of a long list ("repeat"):
        // once the call has held the write turn for Database::stepHold, the pieces so far are
        // checked and committed and the next go on in a transaction of their own.
        bool repeat = false;
    };
    struct Declaration {
        QString name;
        QList<Parameter> inputs;
        QList<Parameter> outputs;
        QString refuse; // read as the caller: a text ends the call with a ServerError
        QString check;  // read as the caller: a code other than 0 ends the call with it
        QList<Statement> statements;
        // Every statement a SELECT: the call reads its last committed rows outside a write
        // transaction, so it never waits for a writer (the progress polls of a running upload).
        bool readsOnly() const;
        // A call must send every input, in order, each of its kind, null or with no value.
        bool strict = false;
        // Inputs replaced, in order, by what a query read as the caller answers ("set NAME SQL").
        QList<std::pair<QString, QString>> sets;
        // Rights on tables beyond the session's (upper-case table: TableRights bits), for the rows
        // the session may see ("grants TABLE RIGHTS").
        QHash<QString, int> grants;
        // The answer of a call whose writes the gate refuses ("denied"), and of one whose
        // statement breaks a unique key or a note in use ("conflict"); none: a ServerError.
        Answer denied;
        Answer conflict;
        // The answer of a call that would store a value its column cannot hold ("bounds"): a
        // date out of the program's, a count or an amount below 0; none: a ServerError.
        Answer bounds;
        // The input that keys the call against a resend (server/ResentCalls.h) and the answer of
        // a call under a key used for another ("resent INPUT OUT=VALUE ..."); empty for none.
        QString resent;
        Answer resentOther;
        // "resent INPUT new": a call whose INPUT is blank (a new row) is keyed by all its inputs,
        // so the login's last such call sent again answers the first answer; every other call runs.
        bool resentNew = false;
        // The index of an input or an output by its name in any case; -1 for none.
        int inputIndex(QByteArrayView name) const { return indexIn(m_inputIndex, name); }
        int outputIndex(QByteArrayView name) const { return indexIn(m_outputIndex, name); }

        // Who binds a statement by this declaration's inputs (SqliteStatement::Plan): the same
        // for its copies, another for every other declaration.
        quint64 binder() const { return m_binder; }
        // The input each "set" line replaces, and the one that keys a resend (-1 for none).
        int setInput(qsizetype set) const { return m_setInputs.value(set, -1); }
        int resentInput() const { return m_resentInput; }

    private:
        friend class Procedures;
        void index();
        static int indexIn(const QHash<QByteArray, int>& index, QByteArrayView name);
        bool statementsReadOnly() const;
        quint64 m_binder = 0;
        bool m_readsOnly = false;
        int m_resentInput = -1;
        QList<int> m_setInputs;
        QHash<QByteArray, int> m_inputIndex; // upper-case UTF-8 names
        QHash<QByteArray, int> m_outputIndex;
    };
    // What the refusal and the check of a call say: the refusal's text, else the check's code.
    struct Verdict {
        QString refusal;
        qint64 code = 0;
    };
    // The text of a parameter file that a declaration names ("params FILE").
    using ParamsReader = std::function<QString(const QString& file)>;

    // core::FormatError naming the line when the text is not sound. A "params" line reads its
    // file through paramsReader (the server's own files when none is given).
    static Procedures parse(const QString& text, const QString& sourceName, const ParamsReader& paramsReader = {});
    // The text of one of the parameter files built into the server.
    static QString standardParams(const QString& file);
    // The declarations built into the server.
    static Procedures standard();
    // The declarations the service methods run themselves (server/method-procedures.tsv).
    static Procedures ofMethods();

    // Those of other added; a procedure of the same name is replaced.
    void merge(const Procedures& other);
    const Declaration* find(const QString& name) const;

    // The outputs in declared order. ServerError "Unknown procedure" for a name nobody declared,
    // and for an input the procedure does not declare; nothing of a failed call stays. Rows the
    // statements insert into the catalogue's tables get a U_GUID and a row version.
    remoting::DataParameterArray run(const QString& name, const Call& call) const;
    // The same with the inputs given by name, in order; the outputs by name.
    QHash<QString, core::Variant> run(const QString& name, Database& db, const QList<std::pair<QString, core::Variant>>& inputs) const;
    // The refusal and the check of the procedure (after its "set" lines) for the inputs by name
    // (the others null), read as the caller; nothing is written.
    Verdict validate(const QString& name, Database& db, const QHash<QString, core::Variant>& inputs) const;
    // The same for the inputs in declared order.
    Verdict validate(const Declaration& declaration, Database& db, QList<core::Variant> inputs) const;

    // The longest text an input may hold that no column bounds.
    static constexpr int maxInputText = 8000;
    // The bound of a memo input (a list of keys): a fetch's longest fragment.
    static constexpr int maxMemoText = 4000000;

private:
    QHash<QString, Declaration> m_procedures; // upper-case name
};

} // namespace server
