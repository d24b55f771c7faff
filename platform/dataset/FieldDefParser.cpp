/*
 * Turns a column declaration text into field definitions in one pass from left to right, without a
 * token list. run() reads the columns and their separators, and column() reads one declaration
 * with word() and quoted() for its parts. They share the position m_pos, which each of them moves
 * past what it has read. Errors go through fail(), which throws, so a caller gets the complete
 * list or nothing.
 */
#include "platform/dataset/FieldDefParser.h"

#include "platform/core/Exception.h"

namespace dataset {

namespace {

// Holds the text by reference, so the text must outlive the parser. m_pos is not reset, so an
// instance serves a single run().
class Parser {
public:
    explicit Parser(const QString& text) : m_text(text) {}

    QList<Field> run()
    {
        QList<Field> fields;
        skipBlanks();
        // Blank text declares no columns. From here on a ";" must be followed by a column: "a i;"
        // fails, while "a i." is accepted.
        if (atEnd())
            return fields;
        for (;;) {
            fields.append(column());
            skipBlanks();
            if (atEnd())
                break;
            if (peek() == u'.') {
                ++m_pos;
                skipBlanks();
                if (!atEnd())
                    fail(QStringLiteral("text after the final \".\""));
                break;
            }
            if (peek() != u';')
                fail(QStringLiteral("expected \";\" between columns"));
            ++m_pos;
            skipBlanks();
        }
        return fields;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    // Past the end this gives a null character, which equals none of the characters tested for, so
    // callers may compare without checking the end first.
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }

    void skipBlanks()
    {
        while (!atEnd() && peek().isSpace())
            ++m_pos;
    }

    // Reports the current m_pos. Callers that find a problem only after reading a word set m_pos
    // back to the word's start first.
    [[noreturn]] void fail(const QString& what) const
    {
        QString where = m_column.isEmpty() ? QString() : QStringLiteral(" in column %1").arg(m_column);
        throw core::FormatError(QStringLiteral("Column declaration error at position %1%2: %3").arg(m_pos + 1).arg(where, what));
    }

    // The result may be empty; the caller decides whether that is an error or the end of a list.
    QString word()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && (peek().isLetterOrNumber() || peek() == u'_'))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    QString quoted()
    {
        skipBlanks();
        if (peek() != u'"')
            fail(QStringLiteral("expected a quoted text"));
        ++m_pos;
        QString out;
        for (;;) {
            if (atEnd())
                fail(QStringLiteral("unterminated quoted text"));
            const QChar c = m_text[m_pos++];
            if (c == u'"')
                return out;
            // The character after a backslash is consumed here, so an escaped quote does not end
            // the text.
            if (c == u'\\') {
                if (atEnd())
                    fail(QStringLiteral("unterminated quoted text"));
                const QChar e = m_text[m_pos++];
                if (e == u'n')
                    out += u'\n';
                else if (e == u't')
                    out += u'\t';
                else if (e == u'"' || e == u'\\')
                    out += e;
                else
                    fail(QStringLiteral("unknown escape \\%1").arg(e));
            } else {
                out += c;
            }
        }
    }

    Field column()
    {
        // Cleared first, so that an error in this name is not blamed on the column before.
        m_column.clear();
        bool backtick = false;
        if (peek() == u'`') {
            backtick = true;
            ++m_pos;
        }
        // Inside backticks a name may hold blanks, as some of the system's column names do.
        QString name = word();
        // Takes one blank per round and needs a word after it, so two blanks in a row, or one
        // before the closing backtick, are refused.
        while (backtick && peek() == u' ') {
            ++m_pos;
            const QString more = word();
            if (more.isEmpty())
                fail(QStringLiteral("expected a closing backtick"));
            name += u' ' + more;
        }
        if (name.isEmpty())
            fail(QStringLiteral("expected a column name"));
        if (backtick) {
            if (peek() != u'`')
                fail(QStringLiteral("expected a closing backtick"));
            ++m_pos;
        }
        m_column = name;
        skipBlanks();
        const qsizetype typeStart = m_pos;
        const QString type = word();
        FieldType fieldType = FieldType::String;
        int size = 0;
        core::Variant defaultValue;
        if (type.size() > 1 && type[0] == u't' && type[1].isDigit()) {
            bool ok = false;
            // "t20" gives size 20. "t0", "t20x" and a number too large for an int are refused.
            size = type.mid(1).toInt(&ok);
            if (!ok || size <= 0) {
                m_pos = typeStart;
                fail(QStringLiteral("bad text size \"%1\"").arg(type));
            }
        } else if (type == u"i") {
            fieldType = FieldType::Integer;
        } else if (type == u"li") {
            fieldType = FieldType::LargeInt;
        } else if (type == u"r") {
            fieldType = FieldType::Float;
        } else if (type == u"dt") {
            fieldType = FieldType::DateTime;
        } else if (type == u"b" || type == u"b0" || type == u"b1") {
            fieldType = FieldType::Boolean;
            // "b" leaves the default unassigned, "b0" sets false and "b1" true. A default clause
            // further on replaces it.
            if (type != u"b")
                defaultValue = type == u"b1";
        } else if (type == u"m") {
            fieldType = FieldType::Memo;
        } else if (type == u"bl") {
            fieldType = FieldType::Blob;
        } else if (type == u"g") {
            fieldType = FieldType::Guid;
        } else if (type == u"ai") {
            fieldType = FieldType::AutoInc;
        } else if (type == u"u") {
            fieldType = FieldType::Variant;
        } else {
            m_pos = typeStart;
            fail(type.isEmpty() ? QStringLiteral("expected a type") : QStringLiteral("unknown type \"%1\"").arg(type));
        }
        FieldFlags flags;
        if (name.startsWith(QLatin1String("RV_")))
            flags |= FieldFlag::NotLogged;
        QString label;
        bool haveDefault = false;
        // Reads word by word until none is left, and leaves the separator to run(). The words
        // default and label are tested before the marks; marks may come in groups, "K R" being the
        // same as "KR".
        for (;;) {
            skipBlanks();
            const qsizetype at = m_pos;
            const QString token = word();
            if (token.isEmpty())
                break;
            if (token == u"default") {
                // haveDefault is kept apart from defaultValue because b0 and b1 have already
                // filled the latter.
                if (haveDefault || !label.isEmpty()) {
                    m_pos = at;
                    fail(QStringLiteral("misplaced default"));
                }
                defaultValue = quoted();
                haveDefault = true;
            } else if (token == u"label") {
                if (!label.isEmpty()) {
                    m_pos = at;
                    fail(QStringLiteral("second label"));
                }
                label = quoted();
                if (label.isEmpty()) {
                    m_pos = at;
                    fail(QStringLiteral("empty label"));
                }
            } else {
                if (haveDefault || !label.isEmpty()) {
                    m_pos = at;
                    fail(QStringLiteral("marks must come before default and label"));
                }
                for (const QChar c : token) {
                    if (c == u'K')
                        flags |= FieldFlag::Key;
                    else if (c == u'R')
                        flags |= FieldFlag::Required;
                    else if (c == u'C')
                        flags |= FieldFlag::Calculated;
                    else if (c == u'L')
                        flags |= FieldFlag::Lookup;
                    else if (c == u'N')
                        flags |= FieldFlag::NotLogged;
                    else {
                        m_pos = at;
                        fail(QStringLiteral("unknown mark \"%1\"").arg(token));
                    }
                }
            }
        }
        // A date default is written as a day count.
        if (fieldType == FieldType::DateTime && defaultValue.kind() == core::VariantKind::String) {
            // A text that is not a number stays as it is, for Field::convert() to read or refuse.
            bool ok = false;
            const double days = defaultValue.toString().toDouble(&ok);
            if (ok)
                defaultValue = core::DateTime(days);
        }
        Field field(name, fieldType, size, flags);
        try {
            // Converts to the column's type, so a default that does not fit comes out as a
            // FormatError like the other problems. The position is then where the declaration
            // ended.
            field.setDefaultValue(defaultValue);
        } catch (const core::ConversionError& e) {
            fail(QStringLiteral("bad default: %1").arg(e.message()));
        }
        field.setDisplayLabel(label);
        return field;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
    QString m_column;
};

} // namespace

QList<Field> FieldDefParser::parse(const QString& text)
{
    return Parser(text).run();
}

} // namespace dataset
