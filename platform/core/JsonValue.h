#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <vector>

namespace core {

// A JSON value whose objects keep their members in insertion order, written compactly in the
// notation the server's report filters read: no blanks; texts in the Windows-1252 code page with
// every byte outside letters, digits, the blank and @ ! $ ' ( ) * - . _ / written as \u00XX
// (upper-case hex), \b \t \n \f \r \" \\ for their characters, and "/" after "<" as \/.
class JsonValue {
public:
    enum class Kind { Null, Bool, Integer, String, Array, Object };

    JsonValue() = default;
    JsonValue(bool value);
    JsonValue(int value);
    JsonValue(qint64 value);
    JsonValue(const QString& value);
    JsonValue(const char*) = delete; // would silently become a bool

    static JsonValue array();
    static JsonValue object();

    Kind kind() const { return m_kind; }
    bool toBool() const { return m_integer != 0; }
    qint64 toInteger() const { return m_integer; }
    const QString& toString() const { return m_string; }

    // Elements of an array, values of an object's members.
    int size() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    const JsonValue& at(int index) const { return m_items.at(std::size_t(index)); }
    // Empties an array or object.
    void clear();

    // Arrays.
    void append(JsonValue value);

    // Objects. A name already present keeps its place and takes the new value.
    void insert(const QString& name, JsonValue value);
    const QString& nameAt(int index) const { return m_names.at(std::size_t(index)); }
    // Null when there is no such member.
    const JsonValue* value(const QString& name) const;

    QByteArray toJson() const;
    // A text as the writer quotes it.
    static QByteArray quote(const QString& text);

private:
    void write(QByteArray& out) const;

    Kind m_kind = Kind::Null;
    qint64 m_integer = 0;
    QString m_string;
    std::vector<QString> m_names; // objects: one per item
    std::vector<JsonValue> m_items;
};

} // namespace core
